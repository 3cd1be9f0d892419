/*
 * Starts the program: a maximized main window titled with the product name and version from
 * version.h, holding an MDI area.
 */
#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>

#include "version.h"

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral(" " ORVANTA_PRODUCT "  v" ORVANTA_VERSION));
    window.setCentralWidget(new QMdiArea);
    window.showMaximized();
    return app.exec();
}
