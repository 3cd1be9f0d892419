/*
 * Creates the QApplication, registers the modules, then exits with whatever Main() returns.
 */
#include "app/Modules.h"
#include "shell/modMain.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    registerModules();
    return Main();
}
