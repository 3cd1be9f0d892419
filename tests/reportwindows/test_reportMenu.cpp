// The Reports-menu entries: each warns on an empty database and previews
// its report, titled with its display name, on the fixture; the advance
// schedules only log a failure, the others leave it to the menu's handler.
#include "reports/ReportsModule.h"
#include "ReportWindowTestKit.h"

#include "platform/Clock.h"
#include "platform/MessageBox.h"
#include "reports/commands/ReportCommands.h"
#include "reports/engine/DataReport.h"
#include "reports/engine/ReportPreview.h"
#include "reports/engine/ReportProtocol.h"
#include "reportwindows/ReportMenu.h"
#include "shared/ErrorLog.h"
#include "shared/modShared.h"
#include "shell/WindowRegistry.h"
#include "support/LocaleForms.h"
#include "zelvo/DataComponent.h"
#include "zelvo/Schema.h"
#include "zelvo/testing/Fixture.h"

#include <QDir>
#include <QFile>
#include <QPointer>
#include <QTest>

#include <memory>

using namespace ReportWindowTestKit;

// QTest::addColumn and QFETCH need MsgBox::Icon registered as a metatype.
Q_DECLARE_METATYPE(MsgBox::Icon)

namespace {

// One row per menu entry: its object name, the report it opens, the expected preview title, the
// empty-database warning and its icon.
struct Expected
{
    const char *menu;
    const char *report;
    const char *displayName; // "%1": the long date of the day dateOf days after today
    const char *warning; // nullptr: no pre-check
    // Icon::None goes only with a nullptr warning, meaning no box is expected.
    MsgBox::Icon icon;
    // dateOf only matters when displayName holds "%1"; for the rest it stays 0.
    int dateOf = 0;
};

using MsgBox::Icon;

// The entries as the menu presents them.
const Expected kEntries[] = {
    {"mnuReportsBusesDueToday", "rptBusesDueToday", "Buses Due Today: %1", "No Groups are due today! ",
     Icon::Exclamation, 0},
    {"mnuReportsBusesDueTomorrow", "rptBusesDueTomorrow", "Buses Due Tomorrow: %1", "No Groups are due tomorrow! ",
     Icon::Exclamation, 1},
    {"mnuArrivalsReportCancellations", "rptCancellations", "Cancellations Report",
     "No records were found showing any Cancellations  \nfrom the past 90 days and forward to 90 days! ",
     Icon::Information},
    {"mnuReportsDepartures", "rptDepart", "Departures - Past 14 Days", "No departures showing for the past 14 days! ",
     Icon::Exclamation},
    {"mnuReportsDeparturesPast30Days", "rptDepartsPast30Days", "Departures - Past 30 Days",
     "No departures showing for the past 30 days! ", Icon::Exclamation},
    {"mnuReportsDeparturesPast60Days", "rptDepartsPast60Days", "Departures - Past 60 Days",
     "No departures showing for the past 60 days! ", Icon::Exclamation},
    {"mnuReportsDeparturesPast90Days", "rptDepartsPast90Days", "Departures - Past 90 Days",
     "No departures showing for the past 90 days! ", Icon::Exclamation},
    {"mnuReportsDeparturesPast180Days", "rptDepartsPast180Days", "Departures - Past 180 Days",
     "No departures showing for the past 180 days! ", Icon::Exclamation},
    {"mnuArrivalsNoContract", "rptNoContract", "Groups With No Contract Report",
     "No records were found indicating a contract has \nnot been prepared for future visits up to 120 days! ",
     Icon::Information},
    {"mnuActivityNoManifest", "rptNoManifest", "Upcoming Arrivals - No Manifest",
     "No records were found indicating a manifest has \nnot been received for future visits up to 90 days! ",
     Icon::Information},
    {"mnuReportsNoTaxForm", "rptNoTax", "Groups Without Tax Form On File",
     "No records were found indicating a Tax form has \nnot been received for future visits up to 90 days! ",
     Icon::Information},
    {"mnu7DaySchedule", "rpt7DaySchedule", "7 Day Schedule",
     "No records with visits up to 7 days in advance were found! ", Icon::Exclamation},
    {"mnuActivityBusSchedule", "rpt30DaySchedule", "30 Day Schedule",
     "No records with visits up to 30 days in advance were found! ", Icon::Exclamation},
    {"mnu60DaySchedule", "rpt60DaySchedule", "60 Day Schedule", "No records with visits 60 days in advance were found! ",
     Icon::Exclamation},
    {"mnu90DaySchedule", "rpt90DaySchedule", "90 Day Schedule",
     "No records with visits up to 90 days in advance were found! ", Icon::Exclamation},
    {"mnu180DaySchedule", "rpt180DaySchedule", "180 Day Schedule",
     "No records with visits up to 180 days in advance were found! ", Icon::Exclamation},
    {"mnu180DayAdvanceList", "rpt180DayFullSchedule", "180 Day Advance Schedule",
     "No records with visits up to 180 days in advance were found! ", Icon::Exclamation},
    {"mnuReportsNoInsurance", "rptInsurance", "Unverified Insurance Report",
     "No Groups without valid insurance were found. ", Icon::Information},
    {"mnuReportsInsuranceExpDate", "rptInsExpire", "Insurance Expiration Report", "No Group records were found! ",
     Icon::Exclamation},
    {"mnuSpreadSheet", "rptSpreadSheet", "Year-To-Date Commissions Paid",
     "No Group records were found where a commission was paid! ", Icon::Exclamation},
    {"mnuReviewEventsAll", "rptAllEvents", "Functions and Events", "No Event/Function Contract records were found! ",
     Icon::Exclamation},
    {"mnuReportsAgents", "rptAgentGroups", "Sales Agent Assignments", "No Group records were found! ", Icon::Exclamation},
    {"mnuReportsPackages", "rptPackages", "Promotion Offer Packages", nullptr, Icon::None},
    {"mnuDistanceTraveled", "rptRadius", "Radius Report", "No records were found showing miles traveled! ",
     Icon::Exclamation},
    {"mnuReportsBusCo", "rptActiveBusCo", "Active Groups", "No records were found for Bus groups! ", Icon::Exclamation},
    {"mnuActiveAirJunkets", "rptAirJunket", "Air Junkets", "No records were found for Air Junkets! ", Icon::Exclamation},
    {"mnuReportsProfiles", "rptProfiles", "Group Profiles", "No Group records were found! ", Icon::Exclamation},
    {"mnuReportsSchedule", "rptScheduleList", "Group Visits By Schedule", "No Group records were found! ",
     Icon::Exclamation},
    {"mnuReportsZipCode", "rptZipCode", "Groups By ZIP Code", "No Group records were found! ", Icon::Exclamation},
    {"mnuReportsState", "rptStates", "Groups By State", "No Group records were found! ", Icon::Exclamation},
    {"mnuReportsAreaCode", "rptAreaCodes", "Groups By Area Code", "No Group records were found! ", Icon::Exclamation},
    {"mnuReportsInactive", "rptInactive", "Inactive / Reserve Groups", "No Groups are flagged Inactive/Reserve! ",
     Icon::Information},
    {"mnuTransCoOnly", "rptTransportOnly", "Motor Coach Companies", nullptr, Icon::None},
    {"mnuGroupsDeleted", "rptDeletedGroups", "Groups Deleted - Past 365 Days",
     "No Groups have been deleted in the past 365 days ", Icon::Exclamation},
    {"mnuCheckInTop100List", "rptTop100K", "Groups With Coin In Over $100,000",
     "No Groups exist with Coin-In greater than $100,000 ", Icon::Exclamation},
    {"mnuCheckInTop50List", "rptTop50K", "Groups With Coin In Over $50,000",
     "No Groups exist with Coin-In between $50,000 and $100,000 ", Icon::Exclamation},
    {"mnuCheckInTop10List", "rptTop10K", "Groups With Coin In Over $10,000",
     "No Groups exist with Coin-In between $10,000 and 49,999 ", Icon::Exclamation},
    {"mnuCheckInTop1List", "rptTop5K", "Groups With Coin In Over $1,000",
     "No Groups exist with Coin-In between $1,000 and $9,999 ", Icon::Exclamation},
};

// The six schedule entries, each paired with the title line its failure writes to the log; they
// back scheduleFailureIsOnlyLogged.
const char *const kScheduleEntries[][2] = {
    {"mnu7DaySchedule", "7-Day Report - FormMain"},
    {"mnuActivityBusSchedule", "30-Day Report - FormMain"},
    {"mnu60DaySchedule", "60-Day Report - FormMain"},
    {"mnu90DaySchedule", "90-Day Report - FormMain"},
    {"mnu180DaySchedule", "180-Day Report - FormMain"},
    {"mnu180DayAdvanceList", "180-Day AdvanceList - FormMain"},
};

}

// QtTest runs init before every slot and cleanup after it, so each slot starts with a new TestEnv
// and no open previews.
class TestReportMenu : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void everyEntryIsAvailable();
    void emptyDatabaseWarns_data();
    void emptyDatabaseWarns();
    void fixturePreviewsTheReport_data();
    void fixturePreviewsTheReport();
    void warningLeavesAnOlderPreviewOpen();
    void secondClickShowsFreshData();
    void schedulesAskForTheirOwnDays();
    void preChecksAgreeWithTheirReports_data();
    void preChecksAgreeWithTheirReports();
    void airJunketsAskTwice();
    void scheduleFailureIsOnlyLogged_data();
    void scheduleFailureIsOnlyLogged();
    void otherFailureShowsTheCommonBox();

private:
    // QVERIFY in this void helper returns only from the helper on failure, not from the calling
    // slot.
    void useDatabase(const QString &file);

    // Held by pointer so init can build a fresh environment per slot, and cleanup can drop it
    // after the data access is reset.
    std::unique_ptr<TestEnv> m_env;
};

void TestReportMenu::initTestCase()
{
    registerReports();
    registerReportMenu();
    // Set once for the whole run; fixturePreviewsTheReport looks for this name in each preview's
    // text.
    CasinoDisplayName = QStringLiteral("Silver Mesa Casino");
}

void TestReportMenu::init()
{
    m_env = std::make_unique<TestEnv>();
}

void TestReportMenu::cleanup()
{
    // Teardown runs in order: close the previews, flush their deferred deletions, drop the data
    // access, then drop the environment whose dataDir holds the database.
    ReportProtocol::shutdown();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    DataAccess.reset();
    m_env.reset();
}

void TestReportMenu::useDatabase(const QString &file)
{
    QVERIFY(!file.isEmpty());
    DataComponent::setDatabaseFile(file);
    CreateDataAccess();
    DataReport::release();
}

void TestReportMenu::everyEntryIsAvailable()
{
    // The count check and the lookup by name together tie the menu's entries one-to-one to
    // kEntries.
    QCOMPARE(int(ReportMenu::entries().size()), int(std::size(kEntries)));
    for (const Expected &e : kEntries) {
        const QString menu = QString::fromLatin1(e.menu);
        QVERIFY2(WindowRegistry::isAvailable(menu), e.menu);
        const ReportMenu::Entry *entry = ReportMenu::find(menu);
        QVERIFY2(entry, e.menu);
        QCOMPARE(entry->report, QString::fromLatin1(e.report));
        // hasRows is set exactly for the entries that carry a warning, that is, those with a
        // pre-check.
        QCOMPARE(bool(entry->hasRows), e.warning != nullptr);
    }
}

void TestReportMenu::emptyDatabaseWarns_data()
{
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("report");
    QTest::addColumn<QString>("displayName");
    QTest::addColumn<QString>("warning");
    QTest::addColumn<MsgBox::Icon>("icon");
    for (const Expected &e : kEntries) {
        QString displayName = QString::fromLatin1(e.displayName);
        // For example, dateOf 1 turns "Buses Due Tomorrow: %1" into that text with the long date
        // of T.addDays(1).
        if (displayName.contains(QLatin1String("%1")))
            displayName = displayName.arg(LocaleForms::longDate(T.addDays(e.dateOf)));
        // A nullptr warning becomes an empty string, which emptyDatabaseWarns uses to pick its
        // no-pre-check branch.
        QTest::newRow(e.menu) << QString::fromLatin1(e.menu) << QString::fromLatin1(e.report) << displayName
                              << (e.warning ? QString::fromLatin1(e.warning) : QString()) << e.icon;
    }
}

void TestReportMenu::emptyDatabaseWarns()
{
    QFETCH(QString, menu);
    QFETCH(QString, report);
    QFETCH(QString, displayName);
    QFETCH(QString, warning);
    QFETCH(MsgBox::Icon, icon);
    useDatabase(Schema::createDatabase(m_env->dataDir()));

    // Entries without a pre-check must still open a preview on the empty database, with no box.
    if (warning.isEmpty()) {
        // No pre-check: the report opens with its frame and no rows.
        WindowRegistry::run(menu);
        QVERIFY(MsgBox::Script::shown().isEmpty());
        ReportPreview *preview = ReportProtocol::previewOf(report);
        QVERIFY(preview);
        QCOMPARE(preview->windowTitle(), displayName);
        return;
    }
    MsgBox::Script::answer(MsgBox::Answer::Ok);
    WindowRegistry::run(menu);
    QCOMPARE(MsgBox::Script::shown().size(), 1);
    const MsgBox::Box box = MsgBox::Script::last();
    QCOMPARE(box.text, warning);
    QCOMPARE(box.icon, icon);
    // The warning uses the application title and only the Ok button.
    QCOMPARE(box.title, MsgBox::appTitle());
    QCOMPARE(box.buttons, MsgBox::Buttons::Ok);
    // After the warning, the report is never loaded.
    QVERIFY(!ReportProtocol::isLoaded(report));
}

void TestReportMenu::fixturePreviewsTheReport_data()
{
    // The same rows are reused; this test fetches only menu, report and displayName.
    emptyDatabaseWarns_data();
}

void TestReportMenu::fixturePreviewsTheReport()
{
    QFETCH(QString, menu);
    QFETCH(QString, report);
    QFETCH(QString, displayName);
    useDatabase(Fixture::build(m_env->dataDir(), T));

    // No answer is scripted, so any box would fail the test.
    WindowRegistry::run(menu); // an unscripted box would end the test here
    QVERIFY(MsgBox::Script::shown().isEmpty());
    ReportPreview *preview = ReportProtocol::previewOf(report);
    QVERIFY(preview);
    QCOMPARE(preview->windowTitle(), displayName);
    // The preview has at least one page, shows the casino name, and no error-log file was written
    // even though the log's path is set.
    QVERIFY(preview->model().pageCount() >= 1);
    QVERIFY(preview->model().text().contains(QStringLiteral("Silver Mesa Casino")));
    QVERIFY(!ErrorLog::path().isEmpty() && !QFile::exists(ErrorLog::path()));
}

void TestReportMenu::warningLeavesAnOlderPreviewOpen()
{
    // The file path is kept so the Writer can change the same database afterwards.
    const QString file = Fixture::build(m_env->dataDir(), T);
    useDatabase(file);
    WindowRegistry::run(QStringLiteral("mnuReportsBusesDueToday"));
    QPointer<ReportPreview> first = ReportProtocol::previewOf(QStringLiteral("rptBusesDueToday"));
    QVERIFY(first);

    {
        // The braces end the Writer's lifetime before the menu reads the file again.
        Fixture::Writer w(file);
        // Removes every visit due on T, matched by its ISO date text.
        w.exec(QStringLiteral("DELETE FROM tblNewVisits WHERE NextVisit = ?"), {T.toString(Qt::ISODate)});
    }
    MsgBox::Script::answer(MsgBox::Answer::Ok);
    WindowRegistry::run(QStringLiteral("mnuReportsBusesDueToday"));
    QCOMPARE(MsgBox::Script::last().text, QStringLiteral("No Groups are due today! "));
    // Even after deferred deletions are flushed, the earlier preview is alive and still registered
    // for the report.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(first);
    QCOMPARE(ReportProtocol::previewOf(QStringLiteral("rptBusesDueToday")), first.data());
}

void TestReportMenu::secondClickShowsFreshData()
{
    const QString file = Fixture::build(m_env->dataDir(), T);
    useDatabase(file);
    WindowRegistry::run(QStringLiteral("mnuReportsBusCo"));
    QPointer<ReportPreview> first = ReportProtocol::previewOf(QStringLiteral("rptActiveBusCo"));
    QVERIFY(first);
    // This confirms the new group is absent before it is added.
    QVERIFY(!first->model().text().contains(QStringLiteral("Brand New Travelers")));

    {
        Fixture::Writer w(file);
        w.add(Fixture::Group{.id = QStringLiteral("B50.5"), .name = QStringLiteral("Brand New Travelers")});
    }
    WindowRegistry::run(QStringLiteral("mnuReportsBusCo"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ReportPreview *second = ReportProtocol::previewOf(QStringLiteral("rptActiveBusCo"));
    QVERIFY(second);
    // After the flush, the first preview is either deleted or hidden, and the registered one is a
    // different object showing the new group.
    QVERIFY(first.isNull() || !first->isVisible());
    QVERIFY(second != first.data());
    QVERIFY(second->model().text().contains(QStringLiteral("Brand New Travelers")));
}

// The seven-day schedule warns when the only visits lie beyond its week,
// although the longer schedules have them.
void TestReportMenu::schedulesAskForTheirOwnDays()
{
    const QString file = Schema::createDatabase(m_env->dataDir());
    {
        Fixture::Writer w(file);
        w.add(Fixture::Group{.id = QStringLiteral("B2.67"), .name = QStringLiteral("Sunset Seniors Club")});
        // The visit is 20 days ahead: outside the 7-day window but inside the 30-day one.
        w.add(Fixture::Visit{.groupId = QStringLiteral("B2.67"), .confNo = QStringLiteral("3.36"), .date = T.addDays(20)});
    }
    useDatabase(file);
    MsgBox::Script::answer(MsgBox::Answer::Ok);
    WindowRegistry::run(QStringLiteral("mnu7DaySchedule"));
    QCOMPARE(MsgBox::Script::last().text, QStringLiteral("No records with visits up to 7 days in advance were found! "));
    QVERIFY(!ReportProtocol::isLoaded(QStringLiteral("rpt7DaySchedule")));

    // Clearing the shown boxes means the empty check below sees only what the 30-day run shows.
    MsgBox::Script::clearShown();
    WindowRegistry::run(QStringLiteral("mnuActivityBusSchedule"));
    QVERIFY(MsgBox::Script::shown().isEmpty());
    QVERIFY(ReportProtocol::previewOf(QStringLiteral("rpt30DaySchedule")));
}

void TestReportMenu::preChecksAgreeWithTheirReports_data()
{
    QTest::addColumn<QString>("database");
    QTest::newRow("fixture") << "fixture";
    QTest::newRow("edges") << "edges";
    QTest::newRow("empty") << "empty";
}

// A pre-check finds something exactly when its report lists something:
// on the fixture, and on a database of edge cases (a group not insured at
// all, a visit without contract that lies in the past, a cancelled visit
// without contract, a departure recorded for tomorrow, a cancellation and a
// deletion older than the reports' windows, a visit three weeks ahead).
// The one documented exception: the no-manifest check looks further ahead
// than its report. The checks run at 10:30 and at midnight.
void TestReportMenu::preChecksAgreeWithTheirReports()
{
    QFETCH(QString, database);
    QString file;
    if (database == QLatin1String("empty")) {
        file = Schema::createDatabase(m_env->dataDir());
    } else if (database == QLatin1String("edges")) {
        file = Schema::createDatabase(m_env->dataDir());
        // The Writer lives until the end of this branch, so it is gone before useDatabase opens
        // the file.
        Fixture::Writer w(file);
        w.add(Fixture::Group{.id = QStringLiteral("B2.67"), .name = QStringLiteral("Uninsured Travelers"),
                             .insurance = QStringLiteral("NO"), .totalPaidPerHead = 0.01});
        w.add(Fixture::Visit{.groupId = QStringLiteral("B2.67"), .confNo = QStringLiteral("3.36"), .date = T.addDays(-10)});
        w.add(Fixture::Visit{.groupId = QStringLiteral("B2.67"), .confNo = QStringLiteral("5.04"), .date = T.addDays(21),
                             .manifest = QStringLiteral("YES"), .contract = QStringLiteral("YES")});
        w.add(Fixture::Visit{.groupId = QStringLiteral("B2.67"), .confNo = QStringLiteral("6.72"), .date = T.addDays(150),
                             .contract = QStringLiteral("YES")});
        w.add(Fixture::Cancellation{.groupId = QStringLiteral("B2.67"), .confNo = QStringLiteral("6.72"),
                                    .cancelledOn = T.addDays(-100)});
        w.add(Fixture::Visit{.groupId = QStringLiteral("B2.67"), .confNo = QStringLiteral("8.4"), .date = T.addDays(5),
                             .manifest = QStringLiteral("YES"), .cancel = QStringLiteral("YES")});
        w.add(Fixture::Departure{.groupId = QStringLiteral("B2.67"), .confNo = QStringLiteral("3.36"),
                                 .departDate = T.addDays(1)});
        w.add(Fixture::Deletion{.groupId = QStringLiteral("B5.34"), .groupName = QStringLiteral("Long Gone Club"),
                                .deleteDate = T.addDays(-400)});
    } else {
        file = Fixture::build(m_env->dataDir(), T);
    }
    useDatabase(file);
    // Both times of day run against the same date, so a check or report that looks at the clock's
    // time rather than its date shows up as a mismatch at one of them.
    for (const QTime &time : {QTime(10, 30), QTime(0, 0)}) {
        Clock::setFixed(QDateTime(T, time));
        for (const ReportMenu::Entry &entry : ReportMenu::entries()) {
            // Entries with no pre-check have nothing to compare; the no-manifest entry is the
            // documented exception.
            if (!entry.hasRows || entry.report == QLatin1String("rptNoManifest"))
                continue;
            const ReportFactory *factory = ReportProtocol::reports().find(entry.report);
            QVERIFY(factory);
            // The factory builds the report, and that report's own command is run; any row counts
            // as listed.
            const bool listed = DataReport::instance().query((*factory)().command).rowCount() > 0;
            // On a mismatch, the message names the menu entry, which way the report went and the
            // time.
            QVERIFY2(entry.hasRows() == listed,
                     qPrintable(entry.menuName + (listed ? QStringLiteral(" lists rows") : QStringLiteral(" lists none"))
                                + QStringLiteral(" at ") + time.toString()));
        }
    }
}

// The groups asked for a second time: when they have gone meanwhile, the
// second warning shows and no report opens.
void TestReportMenu::airJunketsAskTwice()
{
    useDatabase(Fixture::build(m_env->dataDir(), T));
    int asked = 0;
    MsgBox::Script::answer(MsgBox::Answer::Ok);
    // The predicate says yes on its first call only, so asked reaching 2 shows the groups were
    // asked for again, and the second "no" brings the warning.
    ReportMenu::runAirJunkets([&asked] { return ++asked == 1; });
    QCOMPARE(asked, 2);
    QCOMPARE(MsgBox::Script::shown().size(), 1);
    QCOMPARE(MsgBox::Script::last().text, QStringLiteral("No Groups flagged 'Air Junket' were found! "));
    QCOMPARE(MsgBox::Script::last().icon, MsgBox::Icon::Exclamation);
    QVERIFY(!ReportProtocol::isLoaded(QStringLiteral("rptAirJunket")));

    asked = 0;
    MsgBox::Script::clearShown();
    // Here every call says yes, so both asks pass, no box shows and the preview opens.
    ReportMenu::runAirJunkets([&asked] { return ++asked > 0; });
    QCOMPARE(asked, 2);
    QVERIFY(MsgBox::Script::shown().isEmpty());
    QVERIFY(ReportProtocol::previewOf(QStringLiteral("rptAirJunket")));
}

void TestReportMenu::scheduleFailureIsOnlyLogged_data()
{
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("title");
    for (const auto &entry : kScheduleEntries)
        QTest::newRow(entry[0]) << QString::fromLatin1(entry[0]) << QString::fromLatin1(entry[1]);
}

void TestReportMenu::scheduleFailureIsOnlyLogged()
{
    QFETCH(QString, menu);
    QFETCH(QString, title);
    useDatabase(Fixture::build(m_env->dataDir(), T));
    // Reports fail only after the fixture is in place, so the failure comes from running the
    // schedule.
    failReports(*m_env);

    WindowRegistry::run(menu); // no box: an unscripted one would end the test
    QVERIFY(MsgBox::Script::shown().isEmpty());
    const QStringList lines = logText().split(QLatin1Char('\n'));
    // at must be above 0 so there is a line above the title to check.
    const qsizetype at = lines.indexOf(title);
    QVERIFY2(at > 0, qPrintable(logText()));
    // The report-entry form: the hyphen line under the title.
    QCOMPARE(lines.value(at + 1), QStringLiteral("%") + QString(51, QLatin1Char('-')) + QStringLiteral("%"));
    QVERIFY(lines.value(at - 1).contains(QStringLiteral("Error:")));
    // The title appears once, so the failure is logged a single time.
    QCOMPARE(lines.count(title), 1);
}

void TestReportMenu::otherFailureShowsTheCommonBox()
{
    useDatabase(Fixture::build(m_env->dataDir(), T));
    failReports(*m_env);
    MsgBox::Script::answer(MsgBox::Answer::Ok);
    WindowRegistry::run(QStringLiteral("mnuReportsBusCo"));
    QCOMPARE(MsgBox::Script::shown().size(), 1);
    // Outside the schedules, a failure shows a Critical box starting with "ERROR #", logs the menu
    // name and loads no report.
    QCOMPARE(MsgBox::Script::last().icon, MsgBox::Icon::Critical);
    QVERIFY(MsgBox::Script::last().text.startsWith(QStringLiteral("ERROR #")));
    QVERIFY(logText().contains(QStringLiteral("mnuReportsBusCo")));
    QVERIFY(!ReportProtocol::isLoaded(QStringLiteral("rptActiveBusCo")));
}

QTEST_MAIN(TestReportMenu)
#include "test_reportMenu.moc"
