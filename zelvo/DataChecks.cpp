// Pre-check and count members of the menu entries.
#include "zelvo/DataComponent.h"

#include "platform/Clock.h"
#include "zelvo/Selections.h"

namespace {

// These are the nine columns of every visit pre-check and visit list here; they are qualified with
// v, so the from clause must name its visit table v.
const QString VisitFields = QStringLiteral(
    "v.GroupID, v.GroupName, v.ConfNo, v.NextVisit, v.ArriveTime, v.Patrons, v.Buses, v.Junket, v.Cancel");
const QString GroupFields = QStringLiteral("GroupID, GroupName, Junket, Active");

const QString ByArrival = QStringLiteral("v.NextVisit, v.ArriveTime, v.GroupName");

// Builds SELECT fields FROM from WHERE where ORDER BY order. The multi-argument arg() fills %1 to
// %4 in one pass, so a percent sign inside the condition text is not substituted again. The
// condition's ? marks are bound by the caller in their written order.
QString visitsWhere(const QString &where, const QString &order = ByArrival,
                    const QString &from = QStringLiteral("tblNewVisits v"))
{
    return QStringLiteral("SELECT %1 FROM %2 WHERE %3 ORDER BY %4").arg(VisitFields, from, where, order);
}

// Group rows from tblMain, always ordered by GroupName.
QString groupsWhere(const QString &where)
{
    return QStringLiteral("SELECT %1 FROM tblMain WHERE %2 ORDER BY GroupName").arg(GroupFields, where);
}

} // namespace

// An empty groupId uses the condition 1 = 1, so one builder serves both the unfiltered and the
// single-group case. limitedTo wraps the finished statement, so Read::FirstRow cuts only the row
// count, not the selection.
RowSet DataComponent::GetGroups(const QString &groupId, Read read) const
{
    if (groupId.isEmpty())
        return query(QStringLiteral("GetGroups"), limitedTo(groupsWhere(QStringLiteral("1 = 1")), read));
    return query(QStringLiteral("GetGroups"), limitedTo(groupsWhere(QStringLiteral("GroupID = ?")), read), {groupId});
}

RowSet DataComponent::GetGroupRowsForVisit(Read read) const
{
    // Every group can be booked (see GetGroupsForVisit).
    return query(QStringLiteral("GetGroupRowsForVisit"), limitedTo(groupsWhere(QStringLiteral("1 = 1")), read));
}

// Clock::today() is bound as the one value of the NeedingContract condition.
RowSet DataComponent::GetGroupsNeedingContract(Read read) const
{
    return query(QStringLiteral("GetGroupsNeedingContract"), limitedTo(visitsWhere(Selections::NeedingContract), read),
                 {Clock::today()});
}

// BETWEEN includes both ends. For example, days 7 selects eight dates, today through today + 7.
// This member has no Read argument and always reads every row.
RowSet DataComponent::GetUpcomingVisits(int days) const
{
    // Cancelled visits count: the advance schedules list them.
    const QDate today = Clock::today();
    return query(QStringLiteral("GetUpcomingVisits"), visitsWhere(QStringLiteral("v.NextVisit BETWEEN ? AND ?")),
                 {today, today.addDays(days)});
}

RowSet DataComponent::GetAllVisits(Read read) const
{
    return query(QStringLiteral("GetAllVisits"), limitedTo(visitsWhere(QStringLiteral("1 = 1")), read));
}

// The rows come from Selections::OpenVisits, not tblNewVisits. The window runs from day minus
// DepartureDays through day, both ends included.
RowSet DataComponent::GetDepartureCandidateRows(const QDate &day, Read read) const
{
    return query(QStringLiteral("GetDepartureCandidateRows"),
                 limitedTo(visitsWhere(Selections::DepartureCandidates, ByArrival, Selections::OpenVisits), read),
                 {day.addDays(-Selections::DepartureDays), day});
}

// from and to are bound in that order to the ManifestMissing condition.
RowSet DataComponent::GetVisitsWithoutManifest(const QDate &from, const QDate &to, Read read) const
{
    return query(QStringLiteral("GetVisitsWithoutManifest"), limitedTo(visitsWhere(Selections::ManifestMissing), read),
                 {from, to});
}

// Contracts are ordered by arrival date, then group name.
RowSet DataComponent::GetContractRows(Read read) const
{
    return query(QStringLiteral("GetContractRows"),
                 limitedTo(QStringLiteral("SELECT ContractID, GroupID, GroupName, ConfNo FROM tblContract "
                                          "ORDER BY ArriveDate, GroupName"), read));
}

// An invalid startsAfter drops the filter altogether. A valid one keeps only events whose
// PartyStart is strictly later.
RowSet DataComponent::GetEventList(const QDate &startsAfter, Read read) const
{
    const QString fields = QStringLiteral("SELECT EventID, AcctNo, Company, PartyStart, Guests, Agent FROM tblEvents ");
    const QString order = QStringLiteral(" ORDER BY PartyStart, Company");
    if (!startsAfter.isValid())
        return query(QStringLiteral("GetEventList"), limitedTo(fields + order, read));
    return query(QStringLiteral("GetEventList"), limitedTo(fields + QStringLiteral("WHERE PartyStart > ?") + order, read),
                 {startsAfter});
}

RowSet DataComponent::GetAgentRows() const
{
    return query(QStringLiteral("GetAgentRows"), QStringLiteral("SELECT AgentID, AgentName FROM tblAgents ORDER BY AgentName"));
}

RowSet DataComponent::GetPackageRows() const
{
    return query(QStringLiteral("GetPackageRows"), QStringLiteral("SELECT PackageID, Package FROM tblPackages ORDER BY Package"));
}

// The int argument is ignored; every company, the placeholder included, is returned.
RowSet DataComponent::GetTransCoRows(int) const
{
    return query(QStringLiteral("GetTransCoRows"), QStringLiteral("SELECT TransCoID, TransCo FROM tblTransCo ORDER BY TransCo"));
}

// These are exactly GetCasinoInfo's rows.
RowSet DataComponent::GetCasinoInfoRows() const
{
    return GetCasinoInfo();
}

// Every row of tblTaxRate is returned.
RowSet DataComponent::GetTaxRate() const
{
    return query(QStringLiteral("GetTaxRate"), QStringLiteral("SELECT TaxRate FROM tblTaxRate"));
}

// ---- Report pre-checks ----

RowSet DataComponent::GetGroupsDueToday(const QDate &today) const
{
    // GetGroupsDueToday and GetGroupsDueTomorrow run the same statement; only the bound day
    // differs.
    return query(QStringLiteral("GetGroupsDueToday"), visitsWhere(QStringLiteral("v.NextVisit = ?")), {today});
}

RowSet DataComponent::GetGroupsDueTomorrow(const QDate &tomorrow) const
{
    return query(QStringLiteral("GetGroupsDueTomorrow"), visitsWhere(QStringLiteral("v.NextVisit = ?")), {tomorrow});
}

// The window is open at from and closed at to. For example, (today - 91, today + 90) selects today
// - 90 through today + 90, as the class's date-window rule describes.
RowSet DataComponent::GetCancellations(const QDate &from, const QDate &to) const
{
    return query(QStringLiteral("GetCancellations"),
                 QStringLiteral("SELECT GroupID, GroupName, ConfNo, CancelDate FROM tblCancel "
                                "WHERE CancelDate > ? AND CancelDate <= ? ORDER BY CancelDate DESC"),
                 {from, to});
}

// Both ends are included. For example, days 7 gives eight dates, today - 7 through today.
RowSet DataComponent::GetRecentDepartures(int days) const
{
    const QDate today = Clock::today();
    return query(QStringLiteral("GetRecentDepartures"),
                 QStringLiteral("SELECT GroupID, GroupName, ConfNo, DepartDate FROM tblDepartures "
                                "WHERE DepartDate BETWEEN ? AND ? ORDER BY DepartDate, DepartTime, GroupName"),
                 {today.addDays(-days), today});
}

// Both dates are ignored; the window starts at the clock's today and has no end.
RowSet DataComponent::GetVisitsWithoutContract(const QDate &, const QDate &) const
{
    return query(QStringLiteral("GetVisitsWithoutContract"), visitsWhere(Selections::NeedingContract), {Clock::today()});
}

RowSet DataComponent::GetVisitsWithoutTaxForm(const QDate &, const QDate &) const
{
    // The dates are ignored. The 'NO' and 'YES' texts must match the stored values exactly.
    return query(QStringLiteral("GetVisitsWithoutTaxForm"), groupsWhere(QStringLiteral("W9 = 'NO' AND Active = 'YES'")));
}

// IFNULL makes a missing Insurance value count as not verified. A group marked 'YES' with no
// InsExpires is not selected, because NULL <= today is never true.
RowSet DataComponent::GetUninsuredGroups(const QDate &today) const
{
    return query(QStringLiteral("GetUninsuredGroups"),
                 groupsWhere(QStringLiteral("Active = 'YES' AND (IFNULL(Insurance, '') <> 'YES' OR InsExpires <= ?)")),
                 {today});
}

RowSet DataComponent::GetCommissionsPaid() const
{
    // Rounding to cents first keeps the 0.01 starting marker out. For example, 0.01 is not
    // selected, while 0.02 is.
    return query(QStringLiteral("GetCommissionsPaid"), groupsWhere(QStringLiteral("ROUND(TotalPaidPerHead, 2) > 0.01")));
}

RowSet DataComponent::GetRadiusGroups() const
{
    return query(QStringLiteral("GetRadiusGroups"), groupsWhere(QStringLiteral("1 = 1")));
}

RowSet DataComponent::GetActiveBusGroups() const
{
    return query(QStringLiteral("GetActiveBusGroups"), groupsWhere(QStringLiteral("Active = 'YES' AND Junket = 'BUS'")));
}

RowSet DataComponent::GetAirJunketGroups() const
{
    return query(QStringLiteral("GetAirJunketGroups"), groupsWhere(QStringLiteral("Junket = 'AIR' AND Active = 'YES'")));
}

RowSet DataComponent::GetInactiveGroups() const
{
    return query(QStringLiteral("GetInactiveGroups"), groupsWhere(QStringLiteral("Active = 'NO' OR Reserve = 'YES'")));
}

// Both ends are included, so 366 dates are covered. Rows are ordered by name, then by the latest
// deletion first.
RowSet DataComponent::GetDeletedGroups() const
{
    const QDate today = Clock::today();
    return query(QStringLiteral("GetDeletedGroups"),
                 QStringLiteral("SELECT GroupID, GroupName, DeleteDate FROM tblDeletes WHERE DeleteDate BETWEEN ? AND ? "
                                "ORDER BY GroupName, DeleteDate DESC"),
                 {today.addDays(-365), today});
}

// Each band includes its lower bound and excludes its upper bound, so every total lands in at most
// one band. For example, exactly 50000 is counted by GetTop50KGroups, not GetTop100KGroups.
RowSet DataComponent::GetTop100KGroups() const
{
    return query(QStringLiteral("GetTop100KGroups"), groupsWhere(QStringLiteral("TotalCoinIn >= 100000")));
}

RowSet DataComponent::GetTop50KGroups() const
{
    return query(QStringLiteral("GetTop50KGroups"), groupsWhere(QStringLiteral("TotalCoinIn >= 50000 AND TotalCoinIn < 100000")));
}

RowSet DataComponent::GetTop10KGroups() const
{
    return query(QStringLiteral("GetTop10KGroups"), groupsWhere(QStringLiteral("TotalCoinIn >= 10000 AND TotalCoinIn < 50000")));
}

// This band begins at 1000.
RowSet DataComponent::GetTop5KGroups() const
{
    return query(QStringLiteral("GetTop5KGroups"), groupsWhere(QStringLiteral("TotalCoinIn >= 1000 AND TotalCoinIn < 10000")));
}

// The company keyed '0000' is left out.
RowSet DataComponent::GetInsuranceExpirations() const
{
    return query(QStringLiteral("GetInsuranceExpirations"),
                 QStringLiteral("SELECT TransCoID, TransCo, InsEnds FROM tblTransCo WHERE TransCoID <> '0000' "
                                "ORDER BY InsEnds, TransCo"));
}

// The inner join drops any group whose State has no tblStates row.
RowSet DataComponent::GetGroupsInKnownStates() const
{
    return query(QStringLiteral("GetGroupsInKnownStates"),
                 QStringLiteral("SELECT m.GroupID, m.GroupName, m.State, s.StateFull FROM tblMain m "
                                "JOIN tblStates s ON s.State = m.State ORDER BY m.State, m.GroupName"));
}

// The window is today + 1 through today + days + 1. For example, days 7 covers today + 1 through
// today + 8. The qint64 cast keeps days + 1 from overflowing int before addDays.
RowSet DataComponent::GetHotelArrivalsWithinDays(int days, const QString &groupId) const
{
    const QDate today = Clock::today();
    QString where = QStringLiteral("v.Hotel = 'YES' AND v.Active = 'YES' AND v.Cancel = 'NO' AND v.NextVisit BETWEEN ? AND ?");
    QVariantList values{today.addDays(1), today.addDays(qint64(days) + 1)};
    // The group test is appended last and its value pushed last, so the ? marks and the values
    // stay in the same order.
    if (!groupId.isEmpty()) {
        where += QStringLiteral(" AND v.GroupID = ?");
        values << groupId;
    }
    return query(QStringLiteral("GetHotelArrivalsWithinDays"), visitsWhere(where), values);
}

RowSet DataComponent::GetHotelArrivalsOnDate(const QDate &day, const QString &groupId) const
{
    QString where = QStringLiteral("v.Hotel = 'YES' AND v.Active = 'YES' AND v.Cancel = 'NO' AND v.NextVisit = ?");
    QVariantList values{day};
    if (!groupId.isEmpty()) {
        where += QStringLiteral(" AND v.GroupID = ?");
        values << groupId;
    }
    return query(QStringLiteral("GetHotelArrivalsOnDate"), visitsWhere(where), values);
}

RowSet DataComponent::GetDeparturesOnDate(const QDate &day) const
{
    return query(QStringLiteral("GetDeparturesOnDate"),
                 QStringLiteral("SELECT GroupID, GroupName, ConfNo, DepartDate FROM tblDepartures "
                                "WHERE DepartDate = ? ORDER BY DepartTime, GroupName"),
                 {day});
}
