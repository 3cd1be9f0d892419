#pragma once
#include "zelvo/Moments.h"

#include <QString>

// The selections that a pre-check and the list it guards share, so that a
// menu entry never opens an empty window nor refuses a full one. Each is the
// WHERE clause over tblNewVisits (alias v) or tblMain; the comment names the
// bound values in order.
namespace Selections {

// What a report lists: its table (with any join) and the condition on its
// rows. The report's command and its menu entry's check are both written
// over it, so the check finds something exactly when the report lists
// something. A condition may name the program clock's moment as :Now
// ("yyyy-MM-dd HH:mm:ss") and its date as :Today, and takes no other value.
struct Selection
{
    QString from;
    QString where;
};


// Visits that need a tour-operator contract: not cancelled, no contract yet,
// dated today or later. Values: today.
inline const QString NeedingContract = QStringLiteral(
    "v.Contract = 'NO' AND v.Cancel = 'NO' AND v.NextVisit >= ?");

// A visit has departed when it carries its visit key: RecordDeparture writes
// it with the departure.

// The open visits, neither cancelled nor departed, by date, arrival time
// and name: the index that holds just them, named because the planner
// would take the unique visit-key index instead, which it takes to hold one
// row for IS NULL where most visits have no key. A selection read through
// it states both conditions as the index does.
inline const QString OpenVisits = QStringLiteral("tblNewVisits v INDEXED BY ixVisitsOpenByDate");

// Visits waiting for their departure record: not cancelled, not departed,
// dated since through today; read through OpenVisits, so that only the
// visits still waiting are read, not every visit of those days. Values:
// since, today.
inline const QString DepartureCandidates = QStringLiteral(
    "v.Cancel = 'NO' AND v.NextVisit BETWEEN ? AND ? AND v.VisitID IS NULL");

// The departure window lists visits dated today - this many days through today.
inline constexpr int DepartureDays = 91;

// Visits that can be cancelled: not cancelled, not departed, dated today or
// later. Values: today.
inline const QString Cancellable = QStringLiteral(
    "v.Cancel = 'NO' AND v.NextVisit >= ? AND v.VisitID IS NULL");

// Visits not cancelled whose manifest is missing, dated after from through
// to. Values: from, to.
inline const QString ManifestMissing = QStringLiteral(
    "v.Manifest = 'NO' AND v.Cancel = 'NO' AND v.NextVisit > ? AND v.NextVisit <= ?");

// The manifest window lists visits dated today through today + this many days.
inline constexpr int ManifestDays = 61;

// The multi-visit window lists groups with visits dated today through today
// + this many days, the span of its report.
inline constexpr int MultiVisitDays = 180;
// Its visits, as a selection (its check).
inline const Selection MultiVisits{QStringLiteral("tblNewVisits"),
                                   QStringLiteral("NextVisit BETWEEN :Today AND date(:Today, '+%1 days')").arg(MultiVisitDays)};

namespace Reports {

inline const Selection AllGroups{QStringLiteral("tblMain"), QStringLiteral("1 = 1")};
inline const Selection AllVisits{QStringLiteral("tblNewVisits"), QStringLiteral("1 = 1")};
// Groups whose state code has a row in tblStates, joined to it as m and s.
inline const Selection GroupsInKnownStates{QStringLiteral("tblMain m JOIN tblStates s ON m.State = s.State"),
                                           QStringLiteral("1 = 1")};

inline const Selection BusesDueToday{QStringLiteral("tblNewVisits"), QStringLiteral("NextVisit = date(:Now)")};
inline const Selection BusesDueTomorrow{QStringLiteral("tblNewVisits"), QStringLiteral("NextVisit = date(:Now, '+1 day')")};
// Cancellations from the past 90 days to 90 days forward.
inline const Selection Cancellations{
    QStringLiteral("tblCancel"),
    QStringLiteral("CancelDate BETWEEN date(:Today, '-90 days') AND date(:Today, '+90 days')")};
// Visits needing a contract: dated today or later, still coming.
inline const Selection NoContract{QStringLiteral("tblNewVisits"),
                                  QStringLiteral("Contract = 'NO' AND Cancel = 'NO' AND NextVisit >= :Today")};
inline const Selection NoTaxForm{QStringLiteral("tblMain"), QStringLiteral("W9 = 'NO' AND Active = 'YES'")};
// Active groups whose insurance is not verified, or ended today or earlier.
inline const Selection Uninsured{
    QStringLiteral("tblMain"),
    QStringLiteral("Active = 'YES' AND (IFNULL(Insurance, '') <> 'YES' OR %1)")
        .arg(Moments::onOrBefore(QStringLiteral("InsExpires"), Moments::nowPlus(0)))};
// Every company but the placeholder.
inline const Selection Companies{QStringLiteral("tblTransCo"), QStringLiteral("TransCoID <> '0000'")};
inline const Selection CommissionsPaid{QStringLiteral("tblMain"), QStringLiteral("ROUND(TotalPaidPerHead, 2) > 0.01")};
// Events whose first day lies within the past 365 days or later.
inline const Selection RecentEvents{QStringLiteral("tblEvents"),
                                    Moments::after(QStringLiteral("PartyStart"), Moments::nowPlus(-366))};
inline const Selection ActiveBusGroups{QStringLiteral("tblMain"), QStringLiteral("Active = 'YES' AND Junket = 'BUS'")};
inline const Selection AirJunkets{QStringLiteral("tblMain"), QStringLiteral("Junket = 'AIR' AND Active = 'YES'")};
inline const Selection InactiveGroups{QStringLiteral("tblMain"), QStringLiteral("Active = 'NO' OR Reserve = 'YES'")};
inline const Selection DeletedGroups{QStringLiteral("tblDeletes"),
                                     QStringLiteral("DeleteDate BETWEEN date(:Today, '-365 days') AND :Today")};

// The coin-in tiers: groups whose TotalCoinIn lies in [from, below).
inline const Selection Top5K{QStringLiteral("tblMain"), QStringLiteral("TotalCoinIn >= 1000 AND TotalCoinIn < 10000")};
inline const Selection Top10K{QStringLiteral("tblMain"), QStringLiteral("TotalCoinIn >= 10000 AND TotalCoinIn < 50000")};
inline const Selection Top50K{QStringLiteral("tblMain"), QStringLiteral("TotalCoinIn >= 50000 AND TotalCoinIn < 100000")};
inline const Selection Top100K{QStringLiteral("tblMain"), QStringLiteral("TotalCoinIn >= 100000")};

// Visits dated today through today + days, cancelled ones too (the advance
// schedules).
inline Selection upcomingVisits(int days)
{
    return {QStringLiteral("tblNewVisits"),
            Moments::between(QStringLiteral("NextVisit"), Moments::nowPlus(-1), Moments::nowPlus(days))};
}

// Visits not cancelled whose manifest is missing, dated today through
// today + days.
inline Selection manifestMissing(int days)
{
    return {QStringLiteral("tblNewVisits"),
            QStringLiteral("Manifest = 'NO' AND Cancel = 'NO' AND %1")
                .arg(Moments::between(QStringLiteral("NextVisit"), Moments::nowPlus(-1), Moments::nowPlus(days)))};
}

// Departures dated since the moment days before now, through today.
inline Selection departedWithin(int days)
{
    return {QStringLiteral("tblDepartures"),
            Moments::between(QStringLiteral("DepartDate"), Moments::nowPlus(-days), Moments::nowPlus(0))};
}

} // namespace Reports

} // namespace Selections
