#pragma once
#include <QString>

// The selections that a pre-check and the list it guards share, so that a
// menu entry never opens an empty window nor refuses a full one. Each is the
// WHERE clause over tblNewVisits (alias v) or tblMain; the comment names the
// bound values in order.
namespace Selections {

// Visits that need a tour-operator contract: not cancelled, no contract yet,
// dated today or later. Values: today.
inline const QString NeedingContract = QStringLiteral(
    "v.Contract = 'NO' AND v.Cancel = 'NO' AND v.NextVisit >= ?");

// A visit has departed when it carries its visit key: RecordDeparture writes
// it with the departure.

// Visits waiting for their departure record: not cancelled, not departed,
// dated since through today. Values: since, today.
inline const QString DepartureCandidates = QStringLiteral(
    "v.Cancel = 'NO' AND v.NextVisit BETWEEN ? AND ? AND v.VisitID IS NULL");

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

} // namespace Selections
