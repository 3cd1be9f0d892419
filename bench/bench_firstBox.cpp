// The first message box of a session: from the click on Save of a window
// whose save asks its question before it reads anything, to the box shown
// and exposed, then a second time; each window in a fresh process on the
// standard fixture, with the program's main window up. Target: 50 ms. Run it on a display (a virtual one will do)
// or with QT_QPA_PLATFORM=offscreen.
#include "BenchTable.h"
#include "support/TestSupport.h"

#include "app/Modules.h"
#include "platform/MessageBox.h"
#include "shared/modShared.h"
#include "shell/WindowRegistry.h"
#include "shell/frmMain.h"
#include "zelvo/DataComponent.h"
#include "zelvo/testing/Fixture.h"
#include "support/WindowTestKit.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPushButton>
#include <QTreeWidget>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <cstdio>

namespace {

constexpr double kBoxMs = 50;

// Milliseconds from the click until the box is exposed; the box answered
// No (which ends the save) once it is.
double saveToBox(QWidget *window)
{
    auto *save = window->findChild<QPushButton *>(QStringLiteral("cmdSave"));
    if (!save)
        return -1;
    QElapsedTimer clock;
    double exposed = -1;
    QTimer poll;
    poll.setInterval(0);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || !box->windowHandle() || !box->windowHandle()->isExposed())
            return;
        if (exposed < 0)
            exposed = double(clock.nsecsElapsed()) / 1e6;
        poll.stop();
        box->done(QMessageBox::No);
    });
    poll.start();
    clock.start();
    QTest::mouseClick(save, Qt::LeftButton);
    poll.stop();
    return exposed;
}

// One window in a fresh process: "first second", in milliseconds.
int runWindow(const QString &menu, const QString &name)
{
    TestEnv env;
    MsgBox::Script::end(); // real boxes
    registerModules();
    DataComponent::setDatabaseFile(Fixture::build(env.dataDir(), T));
    CreateDataAccess();
    frmMain main;
    main.show();
    if (!QTest::qWaitForWindowExposed(&main))
        return 2;
    QTest::qWait(200);
    WindowRegistry::run(menu);
    QWidget *window = WindowRegistry::find(name);
    if (!window || !QTest::qWaitForWindowExposed(window))
        return 3;
    // A window that saves a chosen row: its first row chosen.
    if (auto *list = window->findChild<QTreeWidget *>(); list && list->topLevelItemCount() > 0)
        WindowTestKit::clickRow(list, list->topLevelItem(0)->text(0));
    QTest::qWait(200);
    const double first = saveToBox(window);
    QTest::qWait(100);
    const double second = saveToBox(window);
    std::printf("%.1f %.1f\n", first, second);
    WindowRegistry::unloadAll();
    DataAccess.reset();
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 4 && args.at(1) == QLatin1String("--window"))
        return runWindow(args.at(2), args.at(3));
    const QList<std::pair<QString, QString>> windows = {
        {QStringLiteral("Add Transportation Company"), QStringLiteral("mnuAddTransCo frmAddTransport")},
        {QStringLiteral("Departures"), QStringLiteral("mnuDepartures frmUpdateDepartures")},
    };
    std::printf("From the click on Save to the question shown and exposed, each window in a fresh process "
                "(target %.0f ms)\n",
                kBoxMs);
    for (const auto &[title, window] : windows) {
        QString failure;
        const QStringList f = Bench::inFreshProcess(QStringList{QStringLiteral("--window")} + window.split(' '), &failure);
        if (f.size() < 2) {
            std::printf("%s: failed %s\n", qPrintable(title), qPrintable(failure));
            continue;
        }
        std::printf("%-28s first box %6s ms, a later one %6s ms\n", qPrintable(title), qPrintable(f.at(0)),
                    qPrintable(f.at(1)));
        Bench::result(title + QStringLiteral(": Save to the first message box"), f.at(0).toDouble(), kBoxMs);
        Bench::result(title + QStringLiteral(": Save to a later message box"), f.at(1).toDouble(), kBoxMs);
    }
    return 0;
}
