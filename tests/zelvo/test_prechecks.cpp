// The pre-check, count and list members of the menu entries and report
// windows, each at the edges of its window with a fixed clock: one small
// database per case, holding just the record that shows the edge. Where a
// pre-check guards a window's list, both must agree.
#include "support/TestSupport.h"

#include "platform/Clock.h"
#include "zelvo/DataComponent.h"
#include "zelvo/Schema.h"
#include "zelvo/testing/Fixture.h"

#include <QDir>
#include <QFile>
#include <QtTest>

#include <functional>

namespace {

using Member = std::function<RowSet(DataComponent &, const QDate &)>;

// Maps each name used in the tables below to a call taking the component and today; names with a
// suffix fix an argument, e.g. GetUpcomingVisits30 calls GetUpcomingVisits(30), and window members
// derive their bounds from today.
const QMap<QString, Member> &members()
{
    // Built once and shared by edges and standardFixture.
    static const QMap<QString, Member> all = {
        {"GetGroups", [](DataComponent &d, const QDate &) { return d.GetGroups(QString(), DataComponent::Read::FirstRow); }},
        {"GetGroupRowsForVisit",
         [](DataComponent &d, const QDate &) { return d.GetGroupRowsForVisit(DataComponent::Read::FirstRow); }},
        {"GetGroupsForVisit", [](DataComponent &d, const QDate &) { return d.GetGroupsForVisit(); }},
        {"GetGroupList", [](DataComponent &d, const QDate &) { return d.GetGroupList(QStringLiteral("Update")); }},
        {"GetGroupDeleteList", [](DataComponent &d, const QDate &) { return d.GetGroupDeleteList(); }},
        {"GetGroupsNeedingContract", [](DataComponent &d, const QDate &) { return d.GetGroupsNeedingContract(); }},
        {"GetVisitsNeedingContract", [](DataComponent &d, const QDate &) { return d.GetVisitsNeedingContract({}, {}); }},
        {"GetUpcomingVisits", [](DataComponent &d, const QDate &) { return d.GetUpcomingVisits(); }},
        {"GetUpcomingVisits7", [](DataComponent &d, const QDate &) { return d.GetUpcomingVisits(7); }},
        {"GetUpcomingVisits30", [](DataComponent &d, const QDate &) { return d.GetUpcomingVisits(30); }},
        {"GetUpcomingVisits60", [](DataComponent &d, const QDate &) { return d.GetUpcomingVisits(60); }},
        {"GetUpcomingVisits90", [](DataComponent &d, const QDate &) { return d.GetUpcomingVisits(90); }},
        {"GetMultiVisitGroups", [](DataComponent &d, const QDate &) { return d.GetMultiVisitGroups(); }},
        {"GetAllVisits", [](DataComponent &d, const QDate &) { return d.GetAllVisits(); }},
        {"GetGroupsWithVisits", [](DataComponent &d, const QDate &) { return d.GetGroupsWithVisits(); }},
        {"GetCancellableVisits", [](DataComponent &d, const QDate &t) { return d.GetCancellableVisits(t); }},
        {"GetDepartureCandidateRows", [](DataComponent &d, const QDate &t) { return d.GetDepartureCandidateRows(t); }},
        {"GetDepartureCandidates",
         [](DataComponent &d, const QDate &t) { return d.GetDepartureCandidates(t, t.addDays(-91), QString()); }},
        {"GetVisitsWithoutManifest61",
         [](DataComponent &d, const QDate &t) { return d.GetVisitsWithoutManifest(t.addDays(-1), t.addDays(61)); }},
        {"GetVisitsWithoutManifest91",
         [](DataComponent &d, const QDate &t) { return d.GetVisitsWithoutManifest(t.addDays(-1), t.addDays(91)); }},
        {"GetManifestPendingVisits", [](DataComponent &d, const QDate &) { return d.GetManifestPendingVisits(); }},
        {"GetContractRows", [](DataComponent &d, const QDate &) { return d.GetContractRows(); }},
        {"GetContractList", [](DataComponent &d, const QDate &) { return d.GetContractList(); }},
        {"GetEventList", [](DataComponent &d, const QDate &) { return d.GetEventList(); }},
        {"GetEventList12Months", [](DataComponent &d, const QDate &t) { return d.GetEventList(t.addDays(-366)); }},
        {"GetGroupsDueToday", [](DataComponent &d, const QDate &t) { return d.GetGroupsDueToday(t); }},
        {"GetGroupsDueTomorrow", [](DataComponent &d, const QDate &t) { return d.GetGroupsDueTomorrow(t.addDays(1)); }},
        {"GetCancellations",
         [](DataComponent &d, const QDate &t) { return d.GetCancellations(t.addDays(-121), t.addDays(121)); }},
        {"GetRecentDepartures14", [](DataComponent &d, const QDate &) { return d.GetRecentDepartures(14); }},
        {"GetRecentDepartures30", [](DataComponent &d, const QDate &) { return d.GetRecentDepartures(30); }},
        {"GetRecentDepartures60", [](DataComponent &d, const QDate &) { return d.GetRecentDepartures(60); }},
        {"GetRecentDepartures90", [](DataComponent &d, const QDate &) { return d.GetRecentDepartures(90); }},
        {"GetRecentDepartures180", [](DataComponent &d, const QDate &) { return d.GetRecentDepartures(180); }},
        {"GetVisitsWithoutContract",
         [](DataComponent &d, const QDate &t) { return d.GetVisitsWithoutContract(t.addDays(-1), t.addDays(121)); }},
        {"GetVisitsWithoutTaxForm",
         [](DataComponent &d, const QDate &t) { return d.GetVisitsWithoutTaxForm(t.addDays(-1), t.addDays(91)); }},
        {"GetUninsuredGroups", [](DataComponent &d, const QDate &t) { return d.GetUninsuredGroups(t); }},
        {"GetCommissionsPaid", [](DataComponent &d, const QDate &) { return d.GetCommissionsPaid(); }},
        {"GetRadiusGroups", [](DataComponent &d, const QDate &) { return d.GetRadiusGroups(); }},
        {"GetActiveBusGroups", [](DataComponent &d, const QDate &) { return d.GetActiveBusGroups(); }},
        {"GetAirJunketGroups", [](DataComponent &d, const QDate &) { return d.GetAirJunketGroups(); }},
        {"GetInactiveGroups", [](DataComponent &d, const QDate &) { return d.GetInactiveGroups(); }},
        {"GetDeletedGroups", [](DataComponent &d, const QDate &) { return d.GetDeletedGroups(); }},
        {"GetTop100KGroups", [](DataComponent &d, const QDate &) { return d.GetTop100KGroups(); }},
        {"GetTop50KGroups", [](DataComponent &d, const QDate &) { return d.GetTop50KGroups(); }},
        {"GetTop10KGroups", [](DataComponent &d, const QDate &) { return d.GetTop10KGroups(); }},
        {"GetTop5KGroups", [](DataComponent &d, const QDate &) { return d.GetTop5KGroups(); }},
        {"GetInsuranceExpirations", [](DataComponent &d, const QDate &) { return d.GetInsuranceExpirations(); }},
        {"GetGroupsInKnownStates", [](DataComponent &d, const QDate &) { return d.GetGroupsInKnownStates(); }},
        {"GetHotelArrivalsWithinDays3", [](DataComponent &d, const QDate &) { return d.GetHotelArrivalsWithinDays(3); }},
        {"GetHotelArrivalsOnDate+5", [](DataComponent &d, const QDate &t) { return d.GetHotelArrivalsOnDate(t.addDays(5)); }},
        {"GetDeparturesOnDate-3", [](DataComponent &d, const QDate &t) { return d.GetDeparturesOnDate(t.addDays(-3)); }},
        {"GetArrivalsWithinDays7", [](DataComponent &d, const QDate &) { return d.GetArrivalsWithinDays(7); }},
        {"GetArrivalsOnDate+3", [](DataComponent &d, const QDate &t) { return d.GetArrivalsOnDate(t.addDays(3)); }},
        {"GetLastVisitsSince", [](DataComponent &d, const QDate &t) { return d.GetLastVisitsSince(t.addDays(-366)); }},
        {"GetLastVisitsSinceFirstRow",
         [](DataComponent &d, const QDate &t) { return d.GetLastVisitsSince(t.addDays(-366), DataComponent::Read::FirstRow); }},
        {"GetLastVisitDaysSince", [](DataComponent &d, const QDate &t) { return d.GetLastVisitDaysSince(t.addDays(-366)); }},
    };
    // With GetCancellations given today - 121 and today + 121, the edge rows expect records on
    // today - 120 through today + 121 and none on today - 121.
    return all;
}

// Every case record uses this group and visit key, so any row a member returns is the case's
// record.
const QString Group = QStringLiteral("B2.67");
// setUp's visit lambda forces this conference number on every visit.
const QString Conf = QStringLiteral("3.36");

// Writes the one record a case needs; p is a day offset from today, or an
// amount in cents where the kind says so.
void setUp(Fixture::Writer &w, const QString &kind, qint64 p, const QDate &T)
{
    const QDate day = T.addDays(p);
    const QString yes = QStringLiteral("YES");
    const QString no = QStringLiteral("NO");
    auto group = [&](Fixture::Group g) {
        if (g.id.isEmpty())
            g.id = Group;
        if (g.name.isEmpty())
            g.name = QStringLiteral("Test Group");
        w.add(g);
    };
    auto visit = [&](Fixture::Visit v) {
        v.groupId = Group;
        v.confNo = Conf;
        v.date = day;
        w.add(v);
    };
    // The database stays as the template left it.
    if (kind == QLatin1String("nothing"))
        return;
    if (kind == QLatin1String("visit")) {
        group({});
        visit({});
    } else if (kind == QLatin1String("visitCancelled")) {
        group({});
        visit({.cancel = yes});
    } else if (kind == QLatin1String("visitManifest")) {
        group({});
        visit({.manifest = yes});
    } else if (kind == QLatin1String("visitContract")) {
        group({});
        visit({.contract = yes});
    } else if (kind == QLatin1String("visitInactive")) {
        group({.active = no});
        visit({});
    } else if (kind == QLatin1String("visitHotel")) {
        group({});
        visit({.hotel = yes, .nights = 1, .rooms = 10});
    } else if (kind == QLatin1String("visitHotelCancelled")) {
        group({});
        visit({.hotel = yes, .nights = 1, .rooms = 10, .cancel = yes});
    } else if (kind == QLatin1String("visitHotelInactive")) {
        group({.active = no});
        visit({.hotel = yes, .nights = 1, .rooms = 10});
    } else if (kind == QLatin1String("visitDeparted") || kind == QLatin1String("departure")) {
        group({});
        visit({});
        w.add(Fixture::Departure{.groupId = Group, .confNo = Conf, .departDate = day, .departureId = QStringLiteral("D2.6"),
                                 .visitId = QStringLiteral("V2.6")});
    } else if (kind == QLatin1String("cancellation")) {
        group({});
        visit({});
        w.add(Fixture::Cancellation{.groupId = Group, .confNo = Conf, .cancelledOn = day});
    } else if (kind == QLatin1String("contract")) {
        group({});
        visit({});
        w.add(Fixture::Contract{.contractId = QStringLiteral("3.52"), .groupId = Group, .confNo = Conf});
    } else if (kind == QLatin1String("event")) {
        w.add(Fixture::Event{.acctNo = QStringLiteral("8.1"), .eventId = 1, .company = QStringLiteral("Test Party"),
                             .partyStart = day});
    } else if (kind == QLatin1String("deletion")) {
        w.add(Fixture::Deletion{.groupId = Group, .groupName = QStringLiteral("Gone Group"), .deleteDate = day});
    } else if (kind == QLatin1String("insured")) {
        group({.insurance = yes, .insExpires = day});
    } else if (kind == QLatin1String("notInsured")) {
        group({.insurance = no, .insExpires = day});
    } else if (kind == QLatin1String("insuredInactive")) {
        group({.active = no, .insurance = yes, .insExpires = day});
    } else if (kind == QLatin1String("notInsuredInactive")) {
        group({.active = no, .insurance = no, .insExpires = day});
    } else if (kind == QLatin1String("paid")) {
        // p is in cents here: 2 becomes a paid amount of 0.02.
        group({.totalPaidPerHead = double(p) / 100.0});
    } else if (kind == QLatin1String("coinIn")) {
        // 100000 cents becomes a coin-in of 1000.00.
        group({.totalCoinIn = double(p) / 100.0});
    } else if (kind == QLatin1String("busActive")) {
        group({});
    } else if (kind == QLatin1String("busInactive")) {
        group({.active = no});
    } else if (kind == QLatin1String("airActive")) {
        // The air cases use their own group key with an AIR junket; they add no visit.
        group({.id = QStringLiteral("A2.67"), .junket = QStringLiteral("AIR")});
    } else if (kind == QLatin1String("airInactive")) {
        group({.id = QStringLiteral("A2.67"), .junket = QStringLiteral("AIR"), .active = no});
    } else if (kind == QLatin1String("reserve")) {
        group({.reserve = yes});
    } else if (kind == QLatin1String("w9NoActive")) {
        group({.w9 = no});
    } else if (kind == QLatin1String("w9NoInactive")) {
        group({.active = no, .w9 = no});
    } else if (kind == QLatin1String("w9Yes")) {
        group({.w9 = yes});
    } else if (kind == QLatin1String("stateNV")) {
        group({.state = QStringLiteral("NV")});
    } else if (kind == QLatin1String("stateXX")) {
        group({.state = QStringLiteral("XX")});
    } else if (kind == QLatin1String("stateON")) {
        group({.state = QStringLiteral("ON")});
    } else if (kind == QLatin1String("company")) {
        w.add(Fixture::Company{.id = QStringLiteral("4"), .name = QStringLiteral("Test Coaches"), .insEnds = day});
    } else {
        // An unknown kind fails the case instead of testing an empty database.
        QFAIL(qPrintable(QStringLiteral("unknown case kind ") + kind));
    }
}

} // namespace

class TestPrechecks : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void edges_data();
    void edges();
    void countsIncludeThePlaceholder_data();
    void countsIncludeThePlaceholder();
    void standardFixture_data();
    void standardFixture();
    void taxRateAndCasino();

private:
    // Removed with the test object, and the template with it.
    QTemporaryDir m_templateDir;
    // A fresh database made once in initTestCase; each edges case copies it instead of creating a
    // new schema.
    QString m_template;
};

void TestPrechecks::initTestCase()
{
    m_template = Schema::createDatabase(m_templateDir.path());
}

void TestPrechecks::edges_data()
{
    QTest::addColumn<QString>("member");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<qint64>("p");
    QTest::addColumn<bool>("found");
    // Empty when the member guards no list; otherwise the named list must be empty exactly when
    // the member is.
    QTest::addColumn<QString>("guarded"); // the list the pre-check guards: same emptiness

    // guarded defaults to an empty string, so rows without a guarded list name only four fields.
    struct Row { const char *member; const char *kind; qint64 p; bool found; const char *guarded = ""; };
    // Each row sets up one record at offset p and says whether the member finds it, e.g. a visit
    // on today - 1 is not due today and one on today is.
    const Row rows[] = {
        // Buses due: today's and tomorrow's visits, cancelled ones too.
        {"GetGroupsDueToday", "visit", -1, false}, {"GetGroupsDueToday", "visit", 0, true},
        {"GetGroupsDueToday", "visit", 1, false}, {"GetGroupsDueToday", "visitCancelled", 0, true},
        {"GetGroupsDueTomorrow", "visit", 0, false}, {"GetGroupsDueTomorrow", "visit", 1, true},
        {"GetGroupsDueTomorrow", "visit", 2, false},
        // Cancellations dated today - 120 through today + 121.
        {"GetCancellations", "cancellation", -121, false}, {"GetCancellations", "cancellation", -120, true},
        {"GetCancellations", "cancellation", 121, true}, {"GetCancellations", "cancellation", 122, false},
        // Departures of the past n days, through today.
        {"GetRecentDepartures14", "departure", -15, false}, {"GetRecentDepartures14", "departure", -14, true},
        {"GetRecentDepartures14", "departure", 0, true}, {"GetRecentDepartures14", "departure", 1, false},
        {"GetRecentDepartures30", "departure", -31, false}, {"GetRecentDepartures30", "departure", -30, true},
        {"GetRecentDepartures60", "departure", -61, false}, {"GetRecentDepartures60", "departure", -60, true},
        {"GetRecentDepartures90", "departure", -91, false}, {"GetRecentDepartures90", "departure", -90, true},
        {"GetRecentDepartures180", "departure", -181, false}, {"GetRecentDepartures180", "departure", -180, true},
        {"GetRecentDepartures180", "departure", 0, true}, {"GetRecentDepartures180", "departure", 1, false},
        // Missing manifests of visits not cancelled, today through the window's end.
        {"GetVisitsWithoutManifest61", "visit", -1, false, "GetManifestPendingVisits"},
        {"GetVisitsWithoutManifest61", "visit", 0, true, "GetManifestPendingVisits"},
        {"GetVisitsWithoutManifest61", "visit", 61, true, "GetManifestPendingVisits"},
        {"GetVisitsWithoutManifest61", "visit", 62, false, "GetManifestPendingVisits"},
        {"GetVisitsWithoutManifest61", "visitManifest", 10, false, "GetManifestPendingVisits"},
        {"GetVisitsWithoutManifest61", "visitCancelled", 10, false, "GetManifestPendingVisits"},
        {"GetVisitsWithoutManifest91", "visit", 91, true}, {"GetVisitsWithoutManifest91", "visit", 92, false},
        // Visits without a contract from today on, not cancelled; groups without a tax form.
        {"GetVisitsWithoutContract", "visit", -1, false}, {"GetVisitsWithoutContract", "visit", 0, true},
        {"GetVisitsWithoutContract", "visit", 400, true}, {"GetVisitsWithoutContract", "visitCancelled", 5, false},
        {"GetVisitsWithoutContract", "visitContract", 5, false},
        {"GetVisitsWithoutTaxForm", "w9NoActive", 0, true}, {"GetVisitsWithoutTaxForm", "w9NoInactive", 0, false},
        {"GetVisitsWithoutTaxForm", "w9Yes", 0, false},
        // The advance schedules: today through today + n, cancelled visits too.
        {"GetUpcomingVisits7", "visit", -1, false}, {"GetUpcomingVisits7", "visit", 0, true},
        {"GetUpcomingVisits7", "visit", 7, true}, {"GetUpcomingVisits7", "visit", 8, false},
        {"GetUpcomingVisits7", "visitCancelled", 3, true},
        {"GetUpcomingVisits30", "visit", 30, true}, {"GetUpcomingVisits30", "visit", 31, false},
        {"GetUpcomingVisits60", "visit", 60, true}, {"GetUpcomingVisits60", "visit", 61, false},
        {"GetUpcomingVisits90", "visit", 90, true}, {"GetUpcomingVisits90", "visit", 91, false},
        {"GetUpcomingVisits", "visit", -1, false, "GetMultiVisitGroups"},
        {"GetUpcomingVisits", "visit", 0, true, "GetMultiVisitGroups"},
        {"GetUpcomingVisits", "visit", 180, true, "GetMultiVisitGroups"},
        {"GetUpcomingVisits", "visit", 181, false, "GetMultiVisitGroups"},
        {"GetUpcomingVisits", "visitCancelled", 100, true, "GetMultiVisitGroups"},
        // Insurance of active groups: not verified, or ended today or earlier.
        {"GetUninsuredGroups", "insured", 0, true}, {"GetUninsuredGroups", "insured", 1, false},
        {"GetUninsuredGroups", "insured", -30, true}, {"GetUninsuredGroups", "notInsured", 30, true},
        {"GetUninsuredGroups", "insuredInactive", -30, false}, {"GetUninsuredGroups", "notInsuredInactive", 30, false},
        // Commission paid beyond the 0.01 marker (amounts in cents).
        {"GetCommissionsPaid", "paid", 1, false}, {"GetCommissionsPaid", "paid", 2, true},
        // Coin-in tiers (amounts in cents).
        {"GetTop5KGroups", "coinIn", 99999, false}, {"GetTop5KGroups", "coinIn", 100000, true},
        {"GetTop5KGroups", "coinIn", 999999, true}, {"GetTop5KGroups", "coinIn", 1000000, false},
        {"GetTop10KGroups", "coinIn", 999999, false}, {"GetTop10KGroups", "coinIn", 1000000, true},
        {"GetTop10KGroups", "coinIn", 4999999, true}, {"GetTop10KGroups", "coinIn", 5000000, false},
        {"GetTop50KGroups", "coinIn", 4999999, false}, {"GetTop50KGroups", "coinIn", 5000000, true},
        {"GetTop50KGroups", "coinIn", 9999999, true}, {"GetTop50KGroups", "coinIn", 10000000, false},
        {"GetTop100KGroups", "coinIn", 9999999, false}, {"GetTop100KGroups", "coinIn", 10000000, true},
        // Group lists by flags.
        {"GetActiveBusGroups", "busActive", 0, true}, {"GetActiveBusGroups", "busInactive", 0, false},
        {"GetActiveBusGroups", "airActive", 0, false},
        {"GetAirJunketGroups", "airActive", 0, true}, {"GetAirJunketGroups", "airInactive", 0, false},
        {"GetAirJunketGroups", "busActive", 0, false},
        {"GetInactiveGroups", "busInactive", 0, true}, {"GetInactiveGroups", "reserve", 0, true},
        {"GetInactiveGroups", "busActive", 0, false},
        {"GetRadiusGroups", "busInactive", 0, true}, {"GetRadiusGroups", "nothing", 0, false},
        {"GetDeletedGroups", "deletion", -366, false}, {"GetDeletedGroups", "deletion", -365, true},
        {"GetDeletedGroups", "deletion", 0, true}, {"GetDeletedGroups", "nothing", 0, false},
        {"GetGroupsInKnownStates", "stateNV", 0, true}, {"GetGroupsInKnownStates", "stateON", 0, true},
        {"GetGroupsInKnownStates", "stateXX", 0, false},
        {"GetInsuranceExpirations", "nothing", 0, false}, {"GetInsuranceExpirations", "company", 30, true},
        // Hotel arrivals: active groups' hotel stays, not cancelled, today + 1 through today + n + 1.
        {"GetHotelArrivalsWithinDays3", "visitHotel", 0, false}, {"GetHotelArrivalsWithinDays3", "visitHotel", 1, true},
        {"GetHotelArrivalsWithinDays3", "visitHotel", 4, true}, {"GetHotelArrivalsWithinDays3", "visitHotel", 5, false},
        {"GetHotelArrivalsWithinDays3", "visit", 2, false},
        {"GetHotelArrivalsWithinDays3", "visitHotelCancelled", 2, false},
        {"GetHotelArrivalsWithinDays3", "visitHotelInactive", 2, false},
        {"GetHotelArrivalsOnDate+5", "visitHotel", 4, false}, {"GetHotelArrivalsOnDate+5", "visitHotel", 5, true},
        {"GetHotelArrivalsOnDate+5", "visitHotel", 6, false},
        {"GetDeparturesOnDate-3", "departure", -4, false}, {"GetDeparturesOnDate-3", "departure", -3, true},
        {"GetDeparturesOnDate-3", "departure", -2, false},
        // Events: all for the windows, from today - 365 on for the 12-month review.
        {"GetEventList", "event", -1000, true}, {"GetEventList", "nothing", 0, false},
        {"GetEventList12Months", "event", -366, false}, {"GetEventList12Months", "event", -365, true},
        {"GetEventList12Months", "event", 300, true},
        // Groups for the windows that work on any group.
        {"GetGroups", "busInactive", 0, true, "GetGroupList"}, {"GetGroups", "nothing", 0, false, "GetGroupList"},
        {"GetGroups", "busInactive", 0, true, "GetGroupDeleteList"},
        {"GetGroupRowsForVisit", "busInactive", 0, true, "GetGroupsForVisit"},
        {"GetGroupRowsForVisit", "nothing", 0, false, "GetGroupsForVisit"},
        {"GetAllVisits", "visit", -500, true, "GetGroupsWithVisits"},
        {"GetAllVisits", "nothing", 0, false, "GetGroupsWithVisits"},
        // Visits that can be cancelled, that wait for a departure, that need a contract.
        {"GetCancellableVisits", "visit", -1, false}, {"GetCancellableVisits", "visit", 0, true},
        {"GetCancellableVisits", "visitCancelled", 5, false}, {"GetCancellableVisits", "visitDeparted", 0, false},
        {"GetDepartureCandidateRows", "visit", -92, false, "GetDepartureCandidates"},
        {"GetDepartureCandidateRows", "visit", -91, true, "GetDepartureCandidates"},
        {"GetDepartureCandidateRows", "visit", 0, true, "GetDepartureCandidates"},
        {"GetDepartureCandidateRows", "visit", 1, false, "GetDepartureCandidates"},
        {"GetDepartureCandidateRows", "visitDeparted", -5, false, "GetDepartureCandidates"},
        {"GetDepartureCandidateRows", "visitCancelled", -5, false, "GetDepartureCandidates"},
        {"GetGroupsNeedingContract", "visit", -1, false, "GetVisitsNeedingContract"},
        {"GetGroupsNeedingContract", "visit", 0, true, "GetVisitsNeedingContract"},
        {"GetGroupsNeedingContract", "visitContract", 5, false, "GetVisitsNeedingContract"},
        {"GetGroupsNeedingContract", "visitCancelled", 5, false, "GetVisitsNeedingContract"},
        {"GetContractRows", "contract", 10, true, "GetContractList"},
        {"GetContractRows", "nothing", 0, false, "GetContractList"},
        // Arrival profiles: visits not cancelled, today + 1 through today + n, or on the date.
        {"GetArrivalsWithinDays7", "visit", 0, false}, {"GetArrivalsWithinDays7", "visit", 1, true},
        {"GetArrivalsWithinDays7", "visit", 7, true}, {"GetArrivalsWithinDays7", "visit", 8, false},
        {"GetArrivalsWithinDays7", "visitCancelled", 3, false},
        {"GetArrivalsOnDate+3", "visit", 2, false}, {"GetArrivalsOnDate+3", "visit", 3, true},
        {"GetArrivalsOnDate+3", "visit", 4, false},
        // The month chart: departed visits from today - 366 on.
        {"GetLastVisitsSince", "visitDeparted", -367, false}, {"GetLastVisitsSince", "visitDeparted", -366, true},
        {"GetLastVisitsSince", "visit", -10, false},
        {"GetLastVisitsSinceFirstRow", "visitDeparted", -367, false, "GetLastVisitsSince"},
        {"GetLastVisitsSinceFirstRow", "visitDeparted", -366, true, "GetLastVisitsSince"},
        {"GetLastVisitDaysSince", "visitDeparted", -367, false}, {"GetLastVisitDaysSince", "visitDeparted", -366, true},
        {"GetLastVisitDaysSince", "visit", -10, false},
    };
    // A row name looks like "GetGroupsDueToday visit -1"; %+lld writes the sign, so a zero offset
    // shows as +0.
    for (const Row &r : rows)
        QTest::addRow("%s %s %+lld", r.member, r.kind, static_cast<long long>(r.p))
            << QString::fromLatin1(r.member) << QString::fromLatin1(r.kind) << r.p << r.found
            << QString::fromLatin1(r.guarded);
}

// Copies the template, writes the case's single record, then checks the member finds it or not,
// and that the guarded list agrees.
void TestPrechecks::edges()
{
    QFETCH(QString, member);
    QFETCH(QString, kind);
    QFETCH(qint64, p);
    QFETCH(bool, found);
    QFETCH(QString, guarded);
    TestEnv env;
    // Today is read once and used for both the record's day and the member's window, so the
    // offsets line up.
    const QDate T = Clock::today();
    const QString file = QDir(env.dataDir()).filePath(QStringLiteral("Zelvo.mdb"));
    QVERIFY(QFile::copy(m_template, file));
    // Makes the copy writable by its owner before the writer opens it.
    QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
    {
        // The writer is closed when its scope ends, before the component opens the file.
        Fixture::Writer w(file);
        setUp(w, kind, p, T);
    }
    DataComponent dc(file);
    // Checked first because value() on a missing name yields an empty std::function, and calling
    // that throws.
    QVERIFY2(members().contains(member), qPrintable(member));
    const RowSet rs = members().value(member)(dc, T);
    QCOMPARE(!rs.isEmpty(), found);
    // An empty row set must sit at both its start and its end, and a non-empty one not.
    QCOMPARE(rs.bof() && rs.eof(), !found);
    if (!guarded.isEmpty()) {
        QVERIFY2(members().contains(guarded), qPrintable(guarded));
        QCOMPARE(!members().value(guarded)(dc, T).isEmpty(), found);
    }
}

// The agent, package and company readers return one placeholder row beside the real ones, so n
// real rows give n + 1, and a table emptied completely gives 0.
void TestPrechecks::countsIncludeThePlaceholder_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<int>("real");
    QTest::addColumn<bool>("dropPlaceholder");
    QTest::addColumn<int>("count");

    // Four rows per table: placeholder only, one and two real records, and an emptied table.
    for (const char *table : {"tblAgents", "tblPackages", "tblTransCo"}) {
        QTest::addRow("%s, placeholder only", table) << QString::fromLatin1(table) << 0 << false << 1;
        QTest::addRow("%s, one real record", table) << QString::fromLatin1(table) << 1 << false << 2;
        QTest::addRow("%s, two real records", table) << QString::fromLatin1(table) << 2 << false << 3;
        QTest::addRow("%s, empty table", table) << QString::fromLatin1(table) << 0 << true << 0;
    }
    QTest::newRow("300 companies") << "tblTransCo" << 300 << false << 301;
}

void TestPrechecks::countsIncludeThePlaceholder()
{
    QFETCH(QString, table);
    QFETCH(int, real);
    QFETCH(bool, dropPlaceholder);
    QFETCH(int, count);
    TestEnv env;
    const QString file = Schema::createDatabase(env.dataDir());
    {
        Fixture::Writer w(file);
        // The inserts, up to 300 of them, go in as one transaction.
        w.begin();
        for (int i = 1; i <= real; ++i) {
            // Agent keys start at 1, package and company keys at 2, so key 1 is never used for
            // those two.
            if (table == QLatin1String("tblAgents"))
                w.add(Fixture::Agent{.id = Keys::make(KeyFamily::Agent, i), .name = QStringLiteral("Agent %1").arg(i)});
            else if (table == QLatin1String("tblPackages"))
                w.add(Fixture::Package{.id = Keys::make(KeyFamily::Package, i + 1), .name = QStringLiteral("PACKAGE %1").arg(i)});
            else
                w.add(Fixture::Company{.id = Keys::make(KeyFamily::TransCo, i + 1), .name = QStringLiteral("Coaches %1").arg(i)});
        }
        // Only set with no real records, so the delete leaves the table empty.
        if (dropPlaceholder)
            w.exec(QStringLiteral("DELETE FROM %1").arg(table));
        w.commit();
    }
    DataComponent dc(file);
    RowSet rs = table == QLatin1String("tblAgents") ? dc.GetAgentRows()
                : table == QLatin1String("tblPackages") ? dc.GetPackageRows()
                                                         : dc.GetTransCoRows(0);
    QCOMPARE(rs.recordCount(), count);
    // Counted row by row as the menu counts.
    int walked = 0;
    // An empty set is walked zero times without calling moveFirst.
    if (!(rs.bof() && rs.eof()))
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            ++walked;
    QCOMPARE(walked, count);
    // The company list counts only real companies: 300 added means 300 listed against 301 rows
    // read.
    if (table == QLatin1String("tblTransCo")) // the company list leaves the placeholder out
        QCOMPARE(dc.GetTransCoList().recordCount(), real);
}

// Each row gives a member, the field to read from each row and the values the standard fixture
// must yield, in any order.
void TestPrechecks::standardFixture_data()
{
    QTest::addColumn<QString>("member");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QStringList>("values");

    QTest::newRow("due today") << "GetGroupsDueToday" << "ConfNo" << QStringList{"8.4"};
    QTest::newRow("due tomorrow") << "GetGroupsDueTomorrow" << "ConfNo" << QStringList{"10.08"};
    QTest::newRow("cancellations") << "GetCancellations" << "ConfNo" << QStringList{"13.44"};
    QTest::newRow("departures, 14 days") << "GetRecentDepartures14" << "ConfNo" << QStringList{"5.04"};
    QTest::newRow("departures, 180 days") << "GetRecentDepartures180" << "ConfNo" << QStringList{"3.36", "5.04"};
    QTest::newRow("no manifest, 60 days")
        << "GetVisitsWithoutManifest61" << "ConfNo" << QStringList{"8.4", "11.76", "15.12", "20.16"};
    QTest::newRow("no manifest, 90 days")
        << "GetVisitsWithoutManifest91" << "ConfNo" << QStringList{"8.4", "11.76", "15.12", "16.8", "20.16"};
    QTest::newRow("7 day schedule") << "GetUpcomingVisits7" << "ConfNo" << QStringList{"8.4", "10.08", "11.76"};
    QTest::newRow("180 day schedule")
        << "GetUpcomingVisits" << "ConfNo" << QStringList{"8.4", "10.08", "11.76", "13.44", "15.12", "16.8", "20.16"};
    QTest::newRow("multi-visit groups") << "GetMultiVisitGroups" << "GroupID"
                                        << QStringList{"A8.01", "B10.68", "B13.35", "B16.02", "B2.67", "B5.34"};
    QTest::newRow("uninsured") << "GetUninsuredGroups" << "GroupID" << QStringList{"A8.01", "B16.02", "B5.34"};
    QTest::newRow("no contract") << "GetVisitsWithoutContract" << "ConfNo"
                                 << QStringList{"8.4", "11.76", "15.12", "16.8", "18.48", "20.16"};
    QTest::newRow("commissions paid") << "GetCommissionsPaid" << "GroupID" << QStringList{"A8.01", "B2.67"};
    QTest::newRow("over 100K") << "GetTop100KGroups" << "GroupID" << QStringList{"B2.67"};
    QTest::newRow("50K to 100K") << "GetTop50KGroups" << "GroupID" << QStringList{"A8.01"};
    QTest::newRow("10K to 50K") << "GetTop10KGroups" << "GroupID" << QStringList{"B10.68"};
    QTest::newRow("1K to 10K") << "GetTop5KGroups" << "GroupID" << QStringList{"B5.34"};
    QTest::newRow("active bus") << "GetActiveBusGroups" << "GroupID" << QStringList{"B13.35", "B16.02", "B2.67", "B5.34"};
    QTest::newRow("air") << "GetAirJunketGroups" << "GroupID" << QStringList{"A8.01"};
    QTest::newRow("inactive or reserve") << "GetInactiveGroups" << "GroupID" << QStringList{"B10.68", "B13.35"};
    QTest::newRow("no tax form") << "GetVisitsWithoutTaxForm" << "GroupID" << QStringList{"B5.34"};
    QTest::newRow("known states") << "GetGroupsInKnownStates" << "GroupID"
                                  << QStringList{"A8.01", "B10.68", "B13.35", "B2.67", "B5.34"};
    QTest::newRow("deleted") << "GetDeletedGroups" << "GroupID" << QStringList{"B18.69"};
    QTest::newRow("events, 12 months") << "GetEventList12Months" << "AcctNo" << QStringList{"8.1"};
    QTest::newRow("events, all") << "GetEventList" << "AcctNo" << QStringList{"13.5", "8.1"};
    QTest::newRow("hotel within 3 days") << "GetHotelArrivalsWithinDays3" << "ConfNo" << QStringList{"10.08"};
    // The fixture holds no hotel arrival on today + 5, so the list must come back empty.
    QTest::newRow("hotel on today + 5") << "GetHotelArrivalsOnDate+5" << "ConfNo" << QStringList{};
    QTest::newRow("cancellable") << "GetCancellableVisits" << "ConfNo"
                                 << QStringList{"10.08", "11.76", "15.12", "16.8", "18.48", "20.16", "8.4"};
    QTest::newRow("departure candidates") << "GetDepartureCandidates" << "ConfNo" << QStringList{"6.72", "8.4"};
    QTest::newRow("needing contract") << "GetVisitsNeedingContract" << "ConfNo"
                                      << QStringList{"11.76", "15.12", "16.8", "18.48", "20.16", "8.4"};
    QTest::newRow("contracts") << "GetContractList" << "ContractID" << QStringList{"3.52", "5.28"};
    QTest::newRow("arrivals within 7 days") << "GetArrivalsWithinDays7" << "ConfNo" << QStringList{"10.08", "11.76"};
    QTest::newRow("companies") << "GetInsuranceExpirations" << "TransCoID" << QStringList{"4", "6", "8"};
    // The last visits are read as ISO dates, T - 120 and T - 7.
    QTest::newRow("last visits") << "GetLastVisitsSince" << "LastVisit"
                                 << QStringList{T.addDays(-120).toString(Qt::ISODate), T.addDays(-7).toString(Qt::ISODate)};
    QTest::newRow("last visit days") << "GetLastVisitDaysSince" << "LastVisit"
                                     << QStringList{T.addDays(-120).toString(Qt::ISODate), T.addDays(-7).toString(Qt::ISODate)};
}

void TestPrechecks::standardFixture()
{
    QFETCH(QString, member);
    QFETCH(QString, field);
    QFETCH(QStringList, values);
    TestEnv env;
    // The fixture is built for the same day the members are then called with.
    DataComponent dc(Fixture::build(env.dataDir(), Clock::today()));
    RowSet rs = members().value(member)(dc, Clock::today());
    QStringList got;
    // An empty row set is not walked, so got stays empty.
    if (!rs.isEmpty())
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            got << rs.text(field);
    // Both sides are sorted, so the member's row order does not matter.
    got.sort();
    values.sort();
    QCOMPARE(got, values);
}

void TestPrechecks::taxRateAndCasino()
{
    TestEnv env;
    DataComponent dc(Fixture::build(env.dataDir(), Clock::today()));
    RowSet rate = dc.GetTaxRate();
    QCOMPARE(rate.recordCount(), 1);
    // The fixture's rate; the fresh database below holds 0.0.
    QCOMPARE(rate.number(QStringLiteral("TaxRate")), 0.0825);
    QCOMPARE(dc.GetCasinoInfoRows().recordCount(), 1);
    QCOMPARE(dc.GetCasinoInfo().fieldNames().size(), 29); // the 28 values and the row version
    QCOMPARE(dc.casinoName(), QStringLiteral("Silver Mesa Casino"));
    QVERIFY(dc.GetStates().recordCount() >= 51); // the states and the District of Columbia at least
    QCOMPARE(dc.GetStates().text(QStringLiteral("State")), QStringLiteral("AL")); // standing on its first row
    QCOMPARE(dc.GetProvinces().recordCount(), 13);
    QCOMPARE(dc.GetSchedules().text(QStringLiteral("Schedule")), QStringLiteral("Daily"));
    // A second database made in its own folder under the root, away from the fixture's file, to
    // show what a new file holds.
    DataComponent fresh(Schema::createDatabase(QDir(env.root()).filePath(QStringLiteral("fresh"))));
    // A new file has no casino name yet.
    QCOMPARE(fresh.casinoName(), QString());
    QCOMPARE(fresh.GetTaxRate().number(QStringLiteral("TaxRate")), 0.0);
}

QTEST_GUILESS_MAIN(TestPrechecks)
#include "test_prechecks.moc"
