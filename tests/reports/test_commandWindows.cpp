// The day windows of the report commands, at their edges. A probe database
// holds one row a day from T - 400 to T + 560 in every dated column the
// commands select by; each case names the first and last day a command
// selects, so the day before, on and after each bound are all checked.
#include "CommandTestKit.h"
#include "reports/ReportsModule.h"
#include "support/TestSupport.h"

#include "platform/Clock.h"
#include "shared/Format.h"
#include "zelvo/Schema.h"
#include "zelvo/testing/Fixture.h"

#include <QtTest>

#include <set>

using namespace CommandTestKit;

namespace {

// The probe spans T - 400 through T + 560, which is 961 days. A case whose bound equals one of
// these means the command reaches past the probe on that side.
constexpr int FirstDay = -400;
constexpr int LastDay = 560;
// Every probe visit, departure and cancellation belongs to this group, and the group commands take
// it as their parameter.
const QString Probe = QStringLiteral("B2.67");

// Builds per-day keys and names, for example ("C", -3) gives "C-3" and ("G", 0) gives "G0", so
// each day's rows are unique.
QString probeName(const char *prefix, int d)
{
    return QStringLiteral("%1%2").arg(QString::fromLatin1(prefix)).arg(d);
}

// All rows are written in one transaction. For every day d there is one visit, departure and
// cancellation sharing confirmation C<d>, one group G<d> whose insurance expires that day, a
// deletion D<d>, an event E<d> and a package P<d>, each dated T + d.
QString buildProbe(const QString &folder)
{
    Fixture::Writer w(Schema::createDatabase(folder));
    w.begin();
    w.add(Fixture::Group{.id = Probe, .name = QStringLiteral("Probe Group"), .insurance = QStringLiteral("YES")});
    for (int d = FirstDay; d <= LastDay; ++d) {
        const QDate date = T.addDays(d);
        const QString conf = probeName("C", d);
        w.add(Fixture::Visit{.groupId = Probe, .confNo = conf, .date = date, .hotel = QStringLiteral("YES"),
                             .nights = 1, .rooms = 1, .compRate = 50});
        w.add(Fixture::Departure{.groupId = Probe, .confNo = conf, .departDate = date});
        w.insert(QStringLiteral("tblCancel"), {{"GroupID", Probe}, {"GroupName", "Probe Group"}, {"ConfNo", conf},
                                               {"CancelDate", date}});
        w.add(Fixture::Group{.id = probeName("G", d), .name = probeName("Insured ", d),
                             .insurance = QStringLiteral("YES"), .insExpires = date});
        w.add(Fixture::Deletion{.groupId = probeName("D", d), .groupName = probeName("Deleted ", d), .deleteDate = date});
        w.add(Fixture::Event{.acctNo = probeName("E", d), .company = probeName("Event ", d), .partyStart = date});
        w.add(Fixture::Package{.id = probeName("P", d), .name = probeName("PACKAGE ", d), .expires = date});
    }
    // Only the G groups become no-shows, each dated on its insurance expiry, so no-shows also run
    // one a day. The probe group B2.67 does not match LIKE 'G%'.
    w.exec(QStringLiteral("UPDATE tblMain SET NoShow = 'YES', NoShowTimes = 1, NoShowDate = InsExpires "
                          "WHERE GroupID LIKE 'G%'"));
    w.commit();
    // The path returned is that of the database just filled.
    return Schema::filePath(folder);
}

// A day as the windows write it: the locale's short date.
QString shortDate(int offset)
{
    // Commands that take a date as text get it in this form, so their parsing matches what the
    // windows write.
    return ReportFormat::shortDate(T.addDays(offset));
}

} // namespace

// One probe database is built for all rows in initTestCase and is read by every row through m_env.
class TestCommandWindows : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void window_data();
    void window();

private:
    std::unique_ptr<TestEnv> m_test;
    std::unique_ptr<DataReport> m_env;
};

void TestCommandWindows::initTestCase()
{
    registerReports();
    m_test = std::make_unique<TestEnv>();
    m_env = environment(buildProbe(m_test->dataDir()));
}

void TestCommandWindows::cleanupTestCase()
{
    // The report environment is released before the TestEnv that owns the folder holding its
    // database.
    m_env.reset();
    m_test.reset();
}

void TestCommandWindows::window_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QVariantList>("values");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QTime>("at");      // the time of day on T
    QTest::addColumn<int>("first");     // first and last day selected, as T + n;
    QTest::addColumn<int>("last");      // first > last: nothing

    const QTime morning(10, 30);
    const QTime midnight(0, 0);
    const QTime lastSecond(23, 59, 59);
    auto row = [](const char *tag, const char *command, QVariantList values, const char *column, QTime at, int first,
                  int last) {
        QTest::newRow(tag) << QString::fromLatin1(command) << values << QString::fromLatin1(column) << at << first << last;
    };
    // Any pair with first > last means no rows are expected; None and Nothing only name that case.
    constexpr int None = 1, Nothing = 0; // first > last

    // Visit lists by a day count: from tomorrow through Days ahead...
    row("future 1", "cmdFutureVisits", {1}, "NextVisit", morning, 1, 1);
    // At 10:30 a count of 30 selects T+1 through T+30, which is 30 rows.
    row("future 30", "cmdFutureVisits", {30}, "NextVisit", morning, 1, 30);
    row("future 1 before midnight", "cmdFutureVisits", {1}, "NextVisit", lastSecond, 1, 1);
    // ... and at exactly midnight a bound on midnight is met.
    row("future 1 at midnight", "cmdFutureVisits", {1}, "NextVisit", midnight, 0, 1);
    // Days - 1 dates ending today.
    row("past 1", "cmdPastVisitsDays", {1}, "LastVisit", morning, None, Nothing);
    // A count of 3 gives T-1 and T, two dates; 100 gives T-98 through T, 99 dates. At midnight the
    // window gains one earlier day.
    row("past 3", "cmdPastVisitsDays", {3}, "LastVisit", morning, -1, 0);
    row("past 100", "cmdPastVisitsDays", {100}, "LastVisit", morning, -98, 0);
    row("past 3 at midnight", "cmdPastVisitsDays", {3}, "LastVisit", midnight, -2, 0);
    // Hotel arrivals: one date more than the future visits.
    row("hotel 3", "cmdHotelArrivalsDays", {3}, "NextVisit", morning, 1, 4);
    row("hotel 3 at midnight", "cmdHotelArrivalsDays", {3}, "NextVisit", midnight, 0, 3);
    row("hotel on a date", "cmdHotelArrivalsDate", {T.addDays(4)}, "NextVisit", morning, 4, 4);
    // Arrival profile of one visit: T + 1 through T + Days.
    row("profile, day 0", "cmdArrivalProfileDays", {3, Probe, "C0"}, "NextVisit", morning, None, Nothing);
    row("profile, day 1", "cmdArrivalProfileDays", {3, Probe, "C1"}, "NextVisit", morning, 1, 1);
    row("profile, day 3", "cmdArrivalProfileDays", {3, Probe, "C3"}, "NextVisit", morning, 3, 3);
    row("profile, day 4", "cmdArrivalProfileDays", {3, Probe, "C4"}, "NextVisit", morning, None, Nothing);
    row("profile on its date", "cmdArrivalProfileDate", {T.addDays(2), Probe, "C2"}, "NextVisit", morning, 2, 2);
    row("profile on another date", "cmdArrivalProfileDate", {T.addDays(2), Probe, "C3"}, "NextVisit", morning, None,
        Nothing);
    // Groups due today and tomorrow, at any time of the day.
    row("today", "cmdBusesToday", {}, "NextVisit", morning, 0, 0);
    row("today at midnight", "cmdBusesToday", {}, "NextVisit", midnight, 0, 0);
    row("today before midnight", "cmdBusesToday", {}, "NextVisit", lastSecond, 0, 0);
    row("tomorrow", "cmdBusesDueTomorrow", {}, "NextVisit", morning, 1, 1);
    row("tomorrow at midnight", "cmdBusesDueTomorrow", {}, "NextVisit", midnight, 1, 1);
    row("hotel stay", "cmdHotelStay", {}, "NextVisit", morning, 0, 7);
    row("no manifest", "cmdArrivalsNoManifest", {}, "NextVisit", morning, 0, 61);
    row("no contract", "cmdNoContract", {}, "NextVisit", morning, 0, LastDay);
    // Advance schedules: today through n days ahead.
    row("7 day schedule", "cmd7DayVisit_Grouping", {}, "NextVisit", morning, 0, 7);
    // At midnight the 7-day schedule also reaches back to T-1.
    row("7 day schedule at midnight", "cmd7DayVisit_Grouping", {}, "NextVisit", midnight, -1, 7);
    row("30 day schedule", "cmd30DayVisit_Grouping", {}, "NextVisit", morning, 0, 30);
    row("60 day schedule", "cmd60DayVisit_Grouping", {}, "NextVisit", morning, 0, 60);
    row("90 day schedule", "cmd90DayVisit_Grouping", {}, "NextVisit", morning, 0, 90);
    row("180 day schedule", "cmd180DayVisit_Grouping", {}, "NextVisit", morning, 0, 180);
    row("180 day list", "cmd180DayFullReport", {}, "NextVisit", morning, 0, 180);
    row("550 day schedule", "cmdMultiVisitReport_Grouping", {}, "NextVisit", morning, 0, 550);
    row("group's 180 days", "cmd180DayListByGroup_Grouping", {Probe}, "NextVisit", morning, 0, 180);
    row("group's 180 days at midnight", "cmd180DayListByGroup_Grouping", {Probe}, "NextVisit", midnight, 0, 180);
    row("group's visits", "cmdSelectVisitsByGroup", {Probe}, "NextVisit", morning, FirstDay, LastDay);
    row("bus schedule", "cmdBusSchedule_Grouping", {T.addDays(2), T.addDays(5)}, "NextVisit", morning, 2, 5);
    // Bounds given in reverse order select the same days, T+2 through T+5.
    row("bus schedule reversed", "cmdBusSchedule_Grouping", {T.addDays(5), T.addDays(2)}, "NextVisit", morning, 2, 5);
    // Departures: from n days back through today; one recorded for tomorrow waits.
    row("departures 14", "cmdDepartReport", {}, "DepartDate", morning, -14, 0);
    row("departures 14 before midnight", "cmdDepartReport", {}, "DepartDate", lastSecond, -14, 0);
    row("departures 30", "cmdDepartsPast30Days", {}, "DepartDate", morning, -30, 0);
    row("departures 60", "cmdDepartsPast60Days", {}, "DepartDate", morning, -60, 0);
    row("departures 90", "cmdDepartsPast90Days", {}, "DepartDate", morning, -90, 0);
    row("departures 180", "cmdDepartsPast180Days", {}, "DepartDate", morning, -180, 0);
    // The date is passed as text in the short form, here for T-1.
    row("departures on a date", "cmdDepartByDate", {shortDate(-1)}, "DepartDate", morning, -1, -1);
    row("departure sheet", "cmdPast7DayReport", {Probe, shortDate(0)}, "DepartDate", morning, 0, 0);
    // Cancellations: the past 90 days to 90 days forward.
    row("cancellations", "cmdCancel", {}, "CancelDate", morning, -90, 90);
    row("cancellations at midnight", "cmdCancel", {}, "CancelDate", midnight, -90, 90);
    // Groups, packages, deletions and events.
    row("insurance ended", "cmdInsurance", {}, "InsExpires", morning, FirstDay, 0);
    // No-shows run from a year back through tomorrow.
    row("no-shows", "cmdNoShow", {}, "NoShowDate", morning, -365, 1);
    row("current packages", "cmdPackages", {}, "Expires", morning, 0, LastDay);
    row("deleted groups", "cmdGroupsDeleted", {}, "DeleteDate", morning, -365, 0);
    row("events", "cmdEventsReport", {}, "PartyStart", morning, -365, LastDay);
    row("events at midnight", "cmdEventsReport", {}, "PartyStart", midnight, -365, LastDay);
}

void TestCommandWindows::window()
{
    QFETCH(QString, command);
    QFETCH(QVariantList, values);
    QFETCH(QString, column);
    QFETCH(QTime, at);
    QFETCH(int, first);
    QFETCH(int, last);

    // The fixed clock sets today and the time of day for every command that reads Clock.
    Clock::setFixed(QDateTime(T, at));
    const ReportRows rows = m_env->query(command, values);
    const int index = rows.columnIndex(column);
    QVERIFY(index >= 0);
    // Day offsets from T are collected in a set, which sorts them and merges duplicates; that is
    // why the row count is checked on its own below.
    std::set<int> days;
    for (int r = 0; r < rows.rowCount(); ++r) {
        const QVariant v = rows.value(r, index);
        // Every selected value must be a QDate, not a string or date-time.
        QCOMPARE(v.typeId(), int(QMetaType::QDate));
        days.insert(int(T.daysTo(v.toDate())));
    }
    if (first > last) {
        // When nothing is expected, the failure message names the earliest day that was selected.
        QVERIFY2(days.empty(), qPrintable(QStringLiteral("selected T%1").arg(days.empty() ? 0 : *days.begin())));
        return;
    }
    QVERIFY(!days.empty());
    QCOMPARE(*days.begin(), first);
    QCOMPARE(*days.rbegin(), last);
    // Every day in between, and one row a day.
    QCOMPARE(int(days.size()), last - first + 1);
    QCOMPARE(rows.rowCount(), last - first + 1);
}

// QTEST_MAIN supplies main, and the moc include compiles the Q_OBJECT class declared in this file.
QTEST_MAIN(TestCommandWindows)
#include "test_commandWindows.moc"
