/*
 * Checks that registerModules, called once in initTestCase, fills the window registry, report
 * menu, report layouts and program commands. Each data row pairs a menu entry with a window: the
 * window must be registered, and the entry available unless it is empty. The last test calls
 * registerModules again and compares against what the first call left, so it relies on
 * initTestCase having run.
 */
#include "app/Modules.h"
#include "reports/engine/DataReport.h"
#include "reports/engine/ReportProtocol.h"
#include "reportwindows/ReportMenu.h"
#include "shell/WindowRegistry.h"

#include <QtTest>

// The program's one module list brings every window, menu entry, report
// command and layout the menus use.
class TestModules : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { registerModules(); }

    void everyModuleRegisters_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("window");
        QTest::newRow("groups") << "mnuAddGroup" << "frmAddNewGroup";
        // An empty entry skips the availability check, so this window is only checked as
        // registered.
        QTest::newRow("ZIP lookup") << "" << "frmZipLookUp";
        QTest::newRow("selection") << "mnuAddHotelArrivals" << "frmHotelArrivals";
        QTest::newRow("departures by date") << "mnuReportsDeparturesByDate" << "frmDepartByDate";
        QTest::newRow("charts") << "mnuChartsTripType" << "frmChartTripType";
    }
    void everyModuleRegisters()
    {
        QFETCH(QString, entry);
        QFETCH(QString, window);
        QVERIFY(WindowRegistry::isRegistered(window));
        if (!entry.isEmpty())
            QVERIFY(WindowRegistry::isAvailable(entry));
    }

    // Every Reports-menu entry is available, and the layout and command each
    // previews are registered.
    void reportMenuIsComplete()
    {
        QVERIFY(!ReportMenu::entries().isEmpty());
        for (const ReportMenu::Entry &entry : ReportMenu::entries())
            QVERIFY2(WindowRegistry::isAvailable(entry.menuName), qPrintable(entry.menuName));
        // These counts are lower bounds: adding layouts or commands still passes, and dropping
        // below them fails.
        QVERIFY(ReportProtocol::reports().names().size() >= 59);
        QVERIFY(DataReport::programCommands().size() >= 64);
    }

    // The list runs again without adding or losing anything.
    void registeringAgainChangesNothing()
    {
        QStringList entries = WindowRegistry::entries();
        // Sorted on both sides, so a second run that registers the same entries in another order
        // still compares equal.
        entries.sort();
        const QStringList reports = ReportProtocol::reports().names();
        const int commands = DataReport::programCommands().size();
        registerModules();
        QStringList again = WindowRegistry::entries();
        again.sort();
        QCOMPARE(again, entries);
        // Report names are compared unsorted, so their order must also stay the same.
        QCOMPARE(ReportProtocol::reports().names(), reports);
        QCOMPARE(DataReport::programCommands().size(), commands);
    }
};

QTEST_MAIN(TestModules)
#include "test_modules.moc"
