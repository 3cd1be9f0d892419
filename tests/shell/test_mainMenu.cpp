// The main window's menu bar against the menu tree as designed: every entry
// in its order, caption, name, separators and hidden state; which entries
// are live before any window module has registered.
#include "reports/ReportsModule.h"
#include "shell/frmMain.h"
#include "shell/WindowRegistry.h"
#include "support/TestSupport.h"

#include <QAction>
#include <QMenu>
#include <QMdiArea>
#include <QMenuBar>
#include <QtTest>

namespace {

// One menu entry flattened out: walk and the bar loop produce these from the live menus, kTree
// lists the expected ones, and the two lists are compared position by position.
struct Row
{
    int depth; // 0 the menu bar, 1 a menu's entries, 2 and 3 nested submenus
    QString caption;
    QString name;
    // True when the action is not visible; separators never become rows, so a hidden separator
    // leaves no trace here.
    bool hidden;
};

// QCOMPARE on two Rows needs this; all four fields must match, so a changed caption, a renamed
// object or a flipped hidden state each fails the row.
bool operator==(const Row &a, const Row &b)
{
    return a.depth == b.depth && a.caption == b.caption && a.name == b.name && a.hidden == b.hidden;
}

// QTest finds this overload to print both sides of a failed Row comparison; r(1, "Tips",
// "mnuHelpTips") prints as 1 "Tips" mnuHelpTips, and a hidden row gets " (hidden)" appended.
char *toString(const Row &row)
{
    return QTest::toString(QStringLiteral("%1 \"%2\" %3%4").arg(row.depth).arg(row.caption, row.name,
                                                                 row.hidden ? QStringLiteral(" (hidden)") : QString()));
}

// Shorthand for kTree: captions are read as UTF-8, names as Latin-1, and hidden defaults to false,
// so only hidden entries spell it out.
Row r(int depth, const char *caption, const char *name, bool hidden = false)
{
    return Row{depth, QString::fromUtf8(caption), QString::fromLatin1(name), hidden};
}

// The menu tree, top to bottom.
const QList<Row> kTree = {
    r(0, "&Add", "mnuAdd"),
    r(1, "New Visit For Existing Group", "mnuAddNewVisit"),
    r(1, "New Tour Operator Contract", "mnuAddContract"),
    r(1, "New Tour Group", "mnuAddGroup"),
    r(1, "New Transportation Company", "mnuAddTransCo"),
    r(1, "New Event / Function Contract", "mnuAddFunction"),
    r(1, "New Promotion Offer Package", "mnuAddPackage"),
    r(1, "New Sales Agent", "mnuAddAgent"),
    r(1, "Add / Change Sales Tax Rate", "mnuAddTaxRate"),
    r(1, "eXit", "mnuFileExit"),
    r(0, "&Update", "mnuEdit"),
    r(1, "Departures", "mnuDepartures"),
    r(1, "Manifest Received", "mnuManifestReceipt"),
    r(1, "Cancel Visits", "mnuUpdateCancelVisits"),
    r(1, "Existing Tour Group", "mnuUpdateBusCo"),
    r(1, "Motor Coach / Transportation Co.", "mnuEditTransCo"),
    r(1, "Promotion Offer Package", "mnuEditPackage"),
    r(1, "Sales Agent Record", "mnuEditAgent"),
    r(1, "Sales Agent Reassignment", "mnuEditReassignAgent"),
    r(1, "No-Show Groups", "mnuEditNoShow", true),
    r(1, "Casino Information", "mnuUpdateCasino", true),
    r(0, "&Delete", "mnuDelete"),
    r(1, "Existing Group", "mnuDeleteBusCo"),
    r(1, "Sales Agent", "mnuDeleteAgent"),
    r(1, "Promotion Offer", "mnuDeletePackage"),
    r(1, "Transportation Company", "mnuDeleteTransCo"),
    r(1, "Event / Function Contract", "mnuReviewDeleteEvent"),
    r(1, "Tour Operator Contract", "mnuRemoveGroupContract"),
    r(0, "&Reports", "mnuReports"),
    r(1, "Group Arrival / Departures Reports", "mnuCheckIn"),
    r(2, "Groups Due Today", "mnuReportsBusesDueToday"),
    r(2, "Groups Due Tomorrow", "mnuReportsBusesDueTomorrow"),
    r(2, "Cancellations", "mnuArrivalsReportCancellations"),
    r(2, "Departures", "mnuReportsDeparturesMenu"),
    r(3, "Departures - Past 14 Days", "mnuReportsDepartures"),
    r(3, "Departures - Past 30 Days", "mnuReportsDeparturesPast30Days"),
    r(3, "Departures - Past 60 Days", "mnuReportsDeparturesPast60Days"),
    r(3, "Departures - Past 90 Days", "mnuReportsDeparturesPast90Days"),
    r(3, "Departures - Past 180 Days", "mnuReportsDeparturesPast180Days"),
    r(3, "Departures By Date", "mnuReportsDeparturesByDate"),
    r(2, "Arrivals", "mnuArrivals"),
    r(3, "Arrivals - No Contract Prepared", "mnuArrivalsNoContract"),
    r(3, "Arrivals - No Manifest Received", "mnuActivityNoManifest"),
    r(3, "Arrivals - No Tax Form On File", "mnuReportsNoTaxForm"),
    r(3, "Arrivals - Hotel Guests", "mnuAddHotelArrivals"),
    r(3, "Arrivals - Profile Report", "mnuActivityArrival"),
    r(1, "Advance Schedules", "mnuAdvanceSchedules"),
    r(2, "7 Day Schedule", "mnu7DaySchedule"),
    r(2, "30 Day Schedule", "mnuActivityBusSchedule"),
    r(2, "60 Day Schedule", "mnu60DaySchedule"),
    r(2, "90 Day Schedule", "mnu90DaySchedule"),
    r(2, "180 Day Schedule", "mnu180DaySchedule"),
    r(2, "180 Day Advance List", "mnu180DayAdvanceList"),
    r(2, "180 Day MultiVisit List By Group", "mnu180DayMultiVisitList"),
    r(1, "Insurance and Commissions Reports", "mnuReportsInsurance"),
    r(2, "Expired and Unverified Insurance", "mnuReportsNoInsurance"),
    r(2, "Insurance Expiration Dates", "mnuReportsInsuranceExpDate"),
    r(2, "Year-To-Date Commissions Paid", "mnuSpreadSheet"),
    r(1, "Contracts", "mnuContracts"),
    r(2, "Tour Operator Contracts", "mnuFileReviewContracts"),
    r(2, "Event / Function Contracts", "mnuAddEventFunction"),
    r(3, "Select Event / Function Contract", "mnuReviewEvents"),
    r(3, "12 Month Review (All Contracts)", "mnuReviewEventsAll"),
    r(1, "Miscellaneous", "mnuMiscReports"),
    r(2, "Agent Assignments", "mnuReportsAgents"),
    r(2, "Current Promotion Packages", "mnuReportsPackages"),
    r(2, "Distance Traveled (Radius) Report", "mnuDistanceTraveled"),
    r(2, "Year To Date Charts", "mnuCharts"),
    r(3, "YTD Trip Types", "mnuChartsTripType"),
    r(3, "YTD Visitation Schedules", "mnuVisitChart"),
    r(3, "YTD Preferred Days", "mnuChartsDays"),
    r(3, "YTD Preferred Times", "mnuChartTimes"),
    r(3, "YTD Visits By Month", "mnuChartsLastVisit"),
    r(1, "Group Reports", "mnuBusGroups"),
    r(2, "Active Groups - BUS", "mnuReportsBusCo"),
    r(2, "Active Groups - AIR", "mnuActiveAirJunkets"),
    r(2, "Group Profiles", "mnuReportsProfiles"),
    r(2, "Groups By Schedule", "mnuReportsSchedule"),
    r(2, "Groups By ZIP Code", "mnuReportsZipCode"),
    r(2, "Groups By State", "mnuReportsState"),
    r(2, "Groups By Area Code", "mnuReportsAreaCode"),
    r(2, "Inactive / Reserve Groups", "mnuReportsInactive"),
    r(2, "Motor Coach With With Groups", "mnuTransCo"),
    r(2, "Motor Coach Only", "mnuTransCoOnly"),
    r(2, "Groups Deleted - Past Year", "mnuGroupsDeleted"),
    r(1, "Coin-In Reports", "mnuCoinIn"),
    r(2, "Groups Over $100K", "mnuCheckInTop100List"),
    r(2, "Groups $50K to $100K", "mnuCheckInTop50List"),
    r(2, "Groups $10K to $50K", "mnuCheckInTop10List"),
    r(2, "Groups $1K to $10K", "mnuCheckInTop1List"),
    r(2, "Theoretical", "mnuTheo", true),
    r(1, "Visits", "mnuVisits"),
    r(2, "Future Visits", "mnuReportsBusesDue"),
    r(2, "Past Visits", "mnuPastVisits"),
    r(2, "Group Visits - Year To Date", "mnuPastVisitsByYear", true),
    r(2, "Y-T-D No-Show Report", "mnuReportsNoShow", true),
    r(0, "&Window", "mnuWindows"),
    r(1, "Cascade", "mnuWindowsCascade"),
    r(1, "Tile Vertically", "mnuWindowsTile_V"),
    r(1, "Tile Horizontally", "mnuWindowsTile_H"),
    r(1, "Arrange Icons", "mnuWindowsIcons"),
    r(0, "&Help", "mnuHelpContents"),
    r(1, "Help Contents", "mnuHelp"),
    r(1, "Locara", "mnuLocara"),
    r(1, "Tips", "mnuHelpTips"),
    r(1, "Orvanta", "mnuOVN"),
    r(2, "Updates and Downloads", "mnuWebSiteDL"),
    r(2, "Report Errors / Bugs", "mnuWebSiteBug"),
    r(2, "General Information", "mnuWebSiteGI"),
    r(1, "About", "mnuHelpAbout"),
    r(0, "e&Xit", "mnuExit"),
};

// Walks one menu: entries with their separators. Every separator must sit
// between two entries and be hidden exactly when the entry after it is.
void walk(QMenu *menu, int depth, QList<Row> &rows, QStringList &faults)
{
    // The menu's actions in their shown order, separators included; entries must sit at even
    // positions with a separator between each pair.
    const QList<QAction *> actions = menu->actions();
    for (int i = 0; i < actions.size(); ++i) {
        QAction *action = actions.at(i);
        // For three entries the actions must be entry, separator, entry, separator, entry: five
        // actions, separators at positions 1 and 3.
        const bool shouldBeSeparator = i % 2 == 1;
        // A misplaced action is recorded, not failed at once, so a single run lists every
        // misplaced item across all menus; the action adds no row.
        if (action->isSeparator() != shouldBeSeparator) {
            faults << QStringLiteral("%1: item %2 %3").arg(menu->objectName()).arg(i)
                          .arg(shouldBeSeparator ? QStringLiteral("should be a separator")
                                                 : QStringLiteral("is a separator"));
            continue;
        }
        if (action->isSeparator()) {
            // A trailing separator has no entry after it; otherwise the separator must share the
            // visibility of the entry that follows, so hiding an entry also hides the separator
            // above it.
            if (i + 1 >= actions.size())
                faults << menu->objectName() + QStringLiteral(" ends with a separator");
            else if (action->isVisible() != actions.at(i + 1)->isVisible())
                faults << menu->objectName() + QStringLiteral(": separator before ") + actions.at(i + 1)->objectName()
                              + QStringLiteral(" does not follow its visibility");
            continue;
        }
        // No menu entry may carry a keyboard shortcut.
        if (!action->shortcut().isEmpty())
            faults << action->objectName() + QStringLiteral(" has a shortcut");
        // Rows record visibility only; whether an entry is enabled is judged in
        // onlyServedEntriesAreEnabled.
        rows << Row{depth, action->text(), action->objectName(), !action->isVisible()};
        // Recursing right after the parent's row puts a submenu's entries directly below it at
        // depth + 1, the same top-to-bottom order kTree uses.
        if (QMenu *submenu = action->menu()) {
            // The submenu and the action that opens it must carry the same object name.
            if (submenu->objectName() != action->objectName())
                faults << QStringLiteral("submenu %1 is named %2").arg(action->objectName(), submenu->objectName());
            walk(submenu, depth + 1, rows, faults);
        }
    }
}

} // namespace

class TestMainMenu : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before the first slot, so every frmMain built below sees the report registrations.
    void initTestCase() { registerReports(); }

    void menuTreeAsDesigned()
    {
        TestEnv env;
        frmMain window;
        QList<Row> rows;
        QStringList faults;
        // Bar actions are depth 0; only those with a menu are walked, so mnuExit stands as a
        // single depth-0 row.
        for (QAction *top : window.menuBar()->actions()) {
            // Unlike walk's collected faults, a separator on the bar fails the test at once.
            QVERIFY2(!top->isSeparator(), "the menu bar holds no separators");
            rows << Row{0, top->text(), top->objectName(), !top->isVisible()};
            if (top->menu())
                walk(top->menu(), 1, rows, faults);
        }
        // All structural faults are reported together, one per line, before any row is compared.
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
        // Comparing the counts first names a missing or extra entry as such; the per-row loop then
        // stops at the first differing row and prints both via toString.
        QCOMPARE(rows.size(), kTree.size());
        for (int i = 0; i < rows.size(); ++i)
            QCOMPARE(rows.at(i), kTree.at(i));
    }

    void exitSitsOnTheBarWithoutMenu()
    {
        TestEnv env;
        frmMain window;
        // Exit must be the bar's last action, a plain command with no menu, and live without any
        // module registered.
        QAction *exit = window.menuBar()->actions().constLast();
        QCOMPARE(exit->objectName(), QStringLiteral("mnuExit"));
        QVERIFY(!exit->menu());
        QVERIFY(exit->isEnabled());
    }

    // Before any window module registers, only the entries the shell serves
    // itself are live; everything else is visibly disabled.
    void onlyServedEntriesAreEnabled()
    {
        TestEnv env;
        frmMain window;
        // The twelve names the shell serves itself: both exit entries, the four window
        // arrangements and six help entries.
        const QSet<QString> live = {
            QStringLiteral("mnuFileExit"), QStringLiteral("mnuExit"),
            QStringLiteral("mnuWindowsCascade"), QStringLiteral("mnuWindowsTile_V"),
            QStringLiteral("mnuWindowsTile_H"), QStringLiteral("mnuWindowsIcons"),
            QStringLiteral("mnuHelp"), QStringLiteral("mnuHelpTips"), QStringLiteral("mnuWebSiteDL"),
            QStringLiteral("mnuWebSiteBug"), QStringLiteral("mnuWebSiteGI"), QStringLiteral("mnuHelpAbout"),
        };
        int leaves = 0;
        for (const Row &row : kTree) {
            // Every kTree name must resolve to a QAction somewhere under the window; findChild
            // searches all descendants by object name.
            QAction *action = window.findChild<QAction *>(row.name);
            QVERIFY2(action, qPrintable(row.name));
            // Entries that open submenus are not judged; only leaves run commands.
            if (action->menu())
                continue;
            ++leaves;
            // Enabled exactly when listed: a served entry left off fails just as an unserved entry
            // left on.
            QVERIFY2(action->isEnabled() == live.contains(row.name), qPrintable(row.name));
        }
        // Equals the kTree rows whose actions open no submenu, mnuExit included, so adding or
        // removing a leaf in kTree means changing this number too.
        QCOMPARE(leaves, 92);
    }

    // A module's registration turns its entry on, also while the window is up.
    void registeringEnablesTheEntry()
    {
        TestEnv env;
        frmMain window;
        QAction *entry = window.findChild<QAction *>(QStringLiteral("mnuAddAgent"));
        QVERIFY(!entry->isEnabled());
        // registerEntry binds the menu name to a handler and a window name, but the entry stays
        // off while that window is unknown.
        WindowRegistry::registerEntry(QStringLiteral("mnuAddAgent"), [] {}, QStringLiteral("frmMenuProbeAgent"));
        QVERIFY2(!entry->isEnabled(), "its window is not registered yet");
        // Registering the named window turns the entry on in a window already built, without
        // rebuilding its menus.
        WindowRegistry::registerWindow(QStringLiteral("frmMenuProbeAgent"), [] { return new QWidget; },
                                       WindowRegistry::Kind::Child);
        QVERIFY(entry->isEnabled());
        // The next main window finds it registered as well.
        frmMain second;
        QVERIFY(second.findChild<QAction *>(QStringLiteral("mnuAddAgent"))->isEnabled());
    }

    void locaraWaitsForTheLookupWindow()
    {
        TestEnv env;
        frmMain window;
        QAction *locara = window.findChild<QAction *>(QStringLiteral("mnuLocara"));
        QVERIFY(!locara->isEnabled());
        int loads = 0;
        // The factory counts its calls; Kind::Separate asks for a top-level window rather than a
        // child of the MDI area.
        WindowRegistry::registerWindow(QStringLiteral("frmZipLookUp"), [&loads] {
            ++loads;
            auto *lookup = new QWidget;
            lookup->setWindowTitle(QStringLiteral(" Locara v1.2"));
            return lookup;
        }, WindowRegistry::Kind::Separate);
        // Registering the window alone turns this entry on, with no registerEntry call as in the
        // previous test.
        QVERIFY(locara->isEnabled());
        window.show();
        locara->trigger();
        // find returns the instance the trigger made.
        QWidget *lookup = WindowRegistry::find(QStringLiteral("frmZipLookUp"));
        QVERIFY(lookup);
        QVERIFY(lookup->isVisible());
        QVERIFY2(lookup->isWindow(), "a separate window, not a child window");
        // A separate window never enters the main window's child area.
        QCOMPARE(window.mdiArea()->subWindowList().size(), 0);
        // A second trigger reuses the loaded window, so the factory has still run once.
        locara->trigger();
        QCOMPARE(loads, 1);
        // Unloading keeps the lookup window from outliving this test.
        WindowRegistry::unload(lookup);
    }

    void windowStartsMaximisedWithGreenBackground()
    {
        TestEnv env;
        frmMain window;
        // frmMain starts maximised on construction; the area's background brush must be RGB 0,
        // 128, 0.
        QVERIFY(window.windowState() & Qt::WindowMaximized);
        QCOMPARE(window.mdiArea()->background().color(), QColor(0x00, 0x80, 0x00));
    }
};

QTEST_MAIN(TestMainMenu)
#include "test_mainMenu.moc"
