// Departures, cancellations and manifests of booked visits.
#include "zelvo/DataComponent.h"

#include "platform/Clock.h"
#include "zelvo/Money.h"
#include "zelvo/Selections.h"
#include "zelvo/SqlConnection.h"

#include <algorithm>

namespace {

// Invalid values go to the database as null rather than as an invalid date or time. Unlike the
// contract path, times here keep their seconds.
QVariant dateOrNull(const QDate &d) { return d.isValid() ? QVariant(d) : QVariant(); }
QVariant timeOrNull(const QTime &t) { return t.isValid() ? QVariant(t) : QVariant(); }

// A visit that can still depart, be cancelled or be marked: booked, neither
// cancelled nor departed.
const QString OpenVisit = QStringLiteral("GroupID = ? AND ConfNo = ? AND Cancel = 'NO' AND VisitID IS NULL");

// The visits that can still be cancelled, by date, arrival time, name and
// confirmation number (a full order, so that pages read one after the other
// make the whole list). Values: today.
const QString CancellableFields = QStringLiteral(
    "v.GroupID, v.GroupName, v.NextVisit, v.Patrons, v.Buses, v.Contact, "
    "v.ConfNo, v.Agent, v.TransCo, v.Junket, v.AreaCode, v.Phone1, v.TransCoID");
// The index holding the open visits with these columns, in this order but
// for the last; the planner would pass it over for the key index (it takes
// VisitID IS NULL for one row).
const QString OpenVisitsByDate = QStringLiteral("tblNewVisits v INDEXED BY ixVisitsOpenByDate");
// The one placeholder takes today. The same text serves the whole read through limitedTo and the
// paged read with LIMIT and OFFSET appended.
const QString CancellableInOrder =
    QStringLiteral("SELECT %1 FROM %2 WHERE %3 ORDER BY v.NextVisit, v.ArriveTime, v.GroupName, v.ConfNo")
        .arg(CancellableFields, OpenVisitsByDate, Selections::Cancellable);

// The visits waiting for their departure record, by date, arrival time,
// name and confirmation number (a full order, read through OpenVisits).
// Values: since, today.
const QString DepartureFields = QStringLiteral(
    "v.GroupID, v.GroupName, v.Contact, v.Agent, v.NextVisit, v.ArriveTime, v.Patrons, v.Package, v.Notes, "
    "v.Nights, v.CoinIn, v.StayLength, v.Rooms, v.CompRooms, v.CompRate, v.Hotel, v.PaidPerHead, "
    "v.PackageValue, v.Buses, v.Junket, v.ConfNo, v.PackageID, v.LuggageFee");
// The leading space lets the ORDER BY follow the WHERE clause directly.
const QString DepartureOrder = QStringLiteral(" ORDER BY v.NextVisit, v.ArriveTime, v.GroupName, v.ConfNo");

// The window runs back DepartureDays from today. For example, with 7 days and today the 10th, the
// values are the 3rd and the 10th, in the order since, today that DepartureCandidates expects.
QVariantList departureSpan(const QDate &today)
{
    return {today.addDays(-Selections::DepartureDays), today};
}

} // namespace

// The caller chooses since here instead of getting departureSpan. A group key narrows the list
// with an appended AND, and its value is added last so it follows since and today.
RowSet DataComponent::GetDepartureCandidates(const QDate &today, const QDate &since, const QString &groupId) const
{
    QString where = Selections::DepartureCandidates;
    QVariantList values{since, today};
    if (!groupId.isEmpty()) {
        where += QStringLiteral(" AND v.GroupID = ?");
        values << groupId;
    }
    return query(QStringLiteral("GetDepartureCandidates"),
                 QStringLiteral("SELECT %1 FROM %2 WHERE %3").arg(DepartureFields, Selections::OpenVisits, where)
                     + DepartureOrder,
                 values);
}

// The values are since and today from departureSpan, then count and first. For example, first 0
// and count 20 return the first twenty rows.
RowSet DataComponent::GetDepartureCandidatesPage(const QDate &today, int first, int count) const
{
    return query(QStringLiteral("GetDepartureCandidates"),
                 QStringLiteral("SELECT %1 FROM %2 WHERE %3")
                         .arg(DepartureFields, Selections::OpenVisits, Selections::DepartureCandidates)
                     + DepartureOrder + QStringLiteral(" LIMIT ? OFFSET ?"),
                 departureSpan(today) + QVariantList{count, first});
}

DataComponent::LongListSql DataComponent::departureListSql(const QDate &today)
{
    // Sorted, the visits are read from the index that holds every column
    // the list shows, not from the table a row at a time.
    return visitListSql(QStringLiteral("GetDepartureCandidates"), DepartureFields,
                        QStringLiteral("tblNewVisits v INDEXED BY ixVisitsOpenColumns"),
                        Selections::DepartureCandidates, departureSpan(today),
                        QStringLiteral("NextVisit, ArriveTime, GroupName COLLATE NOCASE, ConfNo COLLATE NOCASE"));
}

// How the Read value narrows the query is left to limitedTo. The selection itself binds only
// today.
RowSet DataComponent::GetCancellableVisits(const QDate &today, Read read) const
{
    return query(QStringLiteral("GetCancellableVisits"), limitedTo(CancellableInOrder, read), {today});
}

RowSet DataComponent::GetCancellableVisitsPage(const QDate &today, int first, int count) const
{
    return query(QStringLiteral("GetCancellableVisits"), CancellableInOrder + QStringLiteral(" LIMIT ? OFFSET ?"),
                 {today, count, first});
}

// The arrival time is also selected under the alias ByTime, and that alias is the second sort key
// in place of ArriveTime.
DataComponent::LongListSql DataComponent::cancellableListSql(const QDate &today)
{
    return visitListSql(QStringLiteral("GetCancellableVisits"), CancellableFields, OpenVisitsByDate,
                        Selections::Cancellable, {today},
                        QStringLiteral("NextVisit, ByTime, GroupName COLLATE NOCASE, ConfNo COLLATE NOCASE"),
                        QStringLiteral("v.ArriveTime AS ByTime, "));
}

// The middle argument is ignored. A departure is found by group and confirmation number alone.
RowSet DataComponent::FindDeparture(const QString &groupId, const QString &, const QString &confNo) const
{
    return query(QStringLiteral("FindDeparture"),
                 QStringLiteral("SELECT GroupID, ConfNo, DepartureID FROM tblDepartures WHERE GroupID = ? AND ConfNo = ?"),
                 {groupId, confNo});
}

int DataComponent::PrepareDeparture(const QString &, QDate &) const
{
    return 0;
}

// The steps run in order within one transaction: check that the visit is still open, check the
// package and agent, check that the keys are free, insert the departure, update the visit, update
// the group's totals, refresh the group's next visit, then commit. Any false return before the
// commit leaves the whole departure uncommitted.
bool DataComponent::RecordDeparture(const Departure &d)
{
    const QString member = QStringLiteral("RecordDeparture");
    SqlTransaction transaction(*m_db, member);
    const RowSet visit = query(member,
                               QStringLiteral("SELECT PackageID, Agent FROM tblNewVisits WHERE %1").arg(OpenVisit),
                               {d.groupId, d.confNo});
    // An empty result means the visit is cancelled, already departed (its VisitID is set) or no
    // longer exists.
    if (visit.isEmpty())
        return false;
    // The package and agent the window listed may have been deleted since:
    // the visit never keeps the key of a package that is gone, nor takes the
    // name of an agent that is gone. Its own agent, unchanged, stays as booked.
    if (!d.packageId.isEmpty()
        && query(member, QStringLiteral("SELECT 1 FROM tblPackages WHERE PackageID = ?"), {d.packageId}).isEmpty())
        return false;
    // The agent is checked only when it differs from the visit's stored one. An unchanged agent
    // passes even if that agent's row is gone.
    if (d.agent != visit.text(QStringLiteral("Agent"))
        && query(member, QStringLiteral("SELECT 1 FROM tblAgents WHERE AgentName = ?"), {d.agent}).isEmpty())
        return false;
    // Keys are never overwritten nor issued twice.
    const RowSet taken = query(member,
                               QStringLiteral("SELECT 1 FROM tblDepartures WHERE DepartureID = ? OR (GroupID = ? AND "
                                              "ConfNo = ?) UNION ALL SELECT 1 FROM tblNewVisits WHERE VisitID = ?"),
                               {d.departureId, d.groupId, d.confNo, d.visitId});
    // The departure is refused if any of these rows exists: a departure with the same DepartureID,
    // a departure for the same group and confirmation, or a visit already holding this VisitID. It
    // is also refused if either new key is empty.
    if (!taken.isEmpty() || d.departureId.isEmpty() || d.visitId.isEmpty())
        return false;

    execute(member,
            QStringLiteral("INSERT INTO tblDepartures (GroupID, GroupName, ConfNo, ArriveDate, ArriveTime, DepartDate, "
                           "DepartTime, Patrons, BusNo, StayLength, DepartureID, VisitID) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {d.groupId, d.groupName, d.confNo, dateOrNull(d.arriveDate), timeOrNull(d.arriveTime),
             dateOrNull(d.departDate), timeOrNull(d.departTime), d.patrons, d.busNo, d.stayLength, d.departureId,
             d.visitId});

    // The commission is rounded to cents, for example 12.50 per head times 41 patrons gives
    // 512.50. It is stored as the visit's TripPerHead and added to the group's TotalPaidPerHead.
    const double commission = Money::roundToCents(d.paidPerHead * d.patrons);
    // Setting VisitID here means the visit no longer matches OpenVisit, so it cannot depart or be
    // cancelled again.
    execute(member,
            QStringLiteral("UPDATE tblNewVisits SET ArriveDate = ?, ArriveTime = ?, DepartDate = ?, DepartTime = ?, "
                           "Patrons = ?, Package = ?, PackageValue = ?, PackageID = ?, Agent = ?, CoinIn = ?, Notes = ?, "
                           "StayLength = ?, Nights = ?, Hotel = ?, Rooms = ?, CompRooms = ?, CompRate = ?, "
                           "TotalRoomAmt = ?, AvgCoinIn = ?, PaidPerHead = ?, TripPerHead = ?, Buses = ?, "
                           "LuggageFee = ?, VisitID = ? WHERE GroupID = ? AND ConfNo = ?"),
            {dateOrNull(d.arriveDate), timeOrNull(d.arriveTime), dateOrNull(d.departDate), timeOrNull(d.departTime),
             d.patrons, d.package, d.packageValue, d.packageId, d.agent, d.coinIn, d.notes, d.stayLength, d.nights,
             d.hotel, d.rooms, d.compRooms, d.compRate, d.totalRoomAmt, d.avgCoinIn, d.paidPerHead, commission,
             d.buses, d.luggageFee, d.visitId, d.groupId, d.confNo});
    // Another package brings its code and end date, another agent its key.
    if (d.packageId != visit.text(QStringLiteral("PackageID")))
        execute(member,
                QStringLiteral("UPDATE tblNewVisits SET PackageCode = p.PackageCode, PackageExpires = p.Expires "
                               "FROM tblPackages p WHERE p.PackageID = ? AND tblNewVisits.GroupID = ? "
                               "AND tblNewVisits.ConfNo = ?"),
                {d.packageId, d.groupId, d.confNo});
    // The key is taken from the tblAgents row whose AgentName matches. The earlier check made sure
    // such a row exists.
    if (d.agent != visit.text(QStringLiteral("Agent")))
        execute(member,
                QStringLiteral("UPDATE tblNewVisits SET AgentID = a.AgentID FROM tblAgents a WHERE a.AgentName = ? "
                               "AND tblNewVisits.GroupID = ? AND tblNewVisits.ConfNo = ?"),
                {d.agent, d.groupId, d.confNo});

    // The group's running totals; a group deleted meanwhile has none.
    const RowSet group = query(member,
                               QStringLiteral("SELECT Trips, TotalPatrons, TotalCoinIn, TotalPaidPerHead, LastVisit "
                                              "FROM tblMain WHERE GroupID = ?"),
                               {d.groupId});
    // The group's totals are read and rewritten inside the transaction, so a second departure of
    // the same group adds to the new figures.
    if (!group.isEmpty()) {
        const int trips = group.value(QStringLiteral("Trips")).toInt() + 1;
        const int patrons = group.value(QStringLiteral("TotalPatrons")).toInt() + d.patrons;
        const double coinIn = Money::roundToCents(group.value(QStringLiteral("TotalCoinIn")).toDouble() + d.coinIn);
        const double paid = Money::roundToCents(group.value(QStringLiteral("TotalPaidPerHead")).toDouble() + commission);
        // The average is rounded to cents, for example a coin-in of 5000.00 over 400 patrons gives
        // 12.50. Zero patrons gives 0 instead of dividing by zero.
        const double average = patrons > 0 ? Money::roundToCents(coinIn / patrons) : 0.0;
        const QDate stored = group.value(QStringLiteral("LastVisit")).toDate();
        // The later of the stored LastVisit and this arrival is kept. For example, a stored 5 May
        // and an arrival on 1 May keep 5 May. An invalid stored date gives way to the arrival
        // date.
        const QDate last = stored.isValid() && stored > d.arriveDate ? stored : d.arriveDate;
        execute(member,
                QStringLiteral("UPDATE tblMain SET Trips = ?, TotalPatrons = ?, TotalCoinIn = ?, TotalPaidPerHead = ?, "
                               "AvgCoinIn = ?, LastVisit = ? WHERE GroupID = ?"),
                {trips, patrons, coinIn, paid, average, dateOrNull(last), d.groupId});
        // The visit copies the group's new Trips, TotalCoinIn and LastVisit so it carries the same
        // figures.
        execute(member,
                QStringLiteral("UPDATE tblNewVisits SET Trips = ?, TotalCoinIn = ?, LastVisit = ? "
                               "WHERE GroupID = ? AND ConfNo = ?"),
                {trips, coinIn, dateOrNull(last), d.groupId, d.confNo});
        // The refresh runs under the same member name and before the commit, so it sees this
        // departure.
        refreshNextVisit(d.groupId, member);
    }
    transaction.commit();
    return true;
}

// Only the group and confirmation keys are used. Every other field of the cancellation record is
// copied from the stored visit, CancelDate takes NextVisit, and CancelledOn takes today. Today is
// bound first because its placeholder sits in the SELECT list, ahead of the two in the WHERE
// clause.
bool DataComponent::CancelVisit(const QString &groupId, const QString &, const QDate &, const QString &confNo,
                                const QString &, const QString &, const QString &, const QVariant &, const QString &,
                                int, int, const QString &, const QString &)
{
    const QString member = QStringLiteral("CancelVisit");
    SqlTransaction transaction(*m_db, member);
    const int copied = execute(member,
                               QStringLiteral("INSERT INTO tblCancel (GroupID, GroupName, ConfNo, TransCo, TransCoID, "
                                              "Contact, Agent, Junket, AreaCode, Phone1, Patrons, CancelDate, CancelledOn) "
                                              "SELECT GroupID, GroupName, ConfNo, TransCo, TransCoID, Contact, Agent, "
                                              "Junket, AreaCode, Phone1, Patrons, NextVisit, ? FROM tblNewVisits WHERE %1")
                                   .arg(OpenVisit),
                               {Clock::today(), groupId, confNo});
    // Copying anything other than one row means the visit was not open. Nothing is cancelled and
    // nothing is committed.
    if (copied != 1)
        return false;
    execute(member, QStringLiteral("UPDATE tblNewVisits SET Cancel = 'YES' WHERE GroupID = ? AND ConfNo = ?"),
            {groupId, confNo});
    // The group's next visit is refreshed inside the same transaction, after this visit is flagged
    // as cancelled.
    refreshNextVisit(groupId, member);
    transaction.commit();
    return true;
}

bool DataComponent::SetManifestReceived(const QString &groupId, const QString &confNo)
{
    const QString member = QStringLiteral("SetManifestReceived");
    SqlTransaction transaction(*m_db, member);
    // A visit that is already marked or is cancelled updates nothing, so the result is false. The
    // transaction is committed either way.
    const int marked = execute(member,
                               QStringLiteral("UPDATE tblNewVisits SET Manifest = 'YES' WHERE GroupID = ? AND ConfNo = ? "
                                              "AND Cancel = 'NO' AND Manifest <> 'YES'"),
                               {groupId, confNo});
    transaction.commit();
    return marked == 1;
}
