#pragma once
#include <QString>

// Dates are stored as "yyyy-MM-dd" without a time of day; ":Now" is the
// program clock's moment "yyyy-MM-dd HH:mm:ss". A day window measured from
// the present moment compares a bare date d with a moment m exactly:
//   d >= m  holds from the first midnight at or after m (the next day,
//           unless m is itself a midnight),
//   d >  m  from the day after m's date,
//   d <= m  up to m's date,
//   d <  m  up to the day before the first midnight at or after m.
// So "NextVisit between now and now + 7" run at 10:30 on day T selects
// T + 1 through T + 7, and run at exactly midnight also T. Each bound is
// a constant of the statement, so an index on the date column serves it.
namespace Moments {


// The moment now + days (days: a whole number, or any SQL expression that
// gives one, such as ":Days + 1").
inline QString nowPlus(int days)
{
    if (days == 0)
        return QStringLiteral(":Now");
    return QStringLiteral("datetime(:Now, '%1%2 days')").arg(days > 0 ? QStringLiteral("+") : QString()).arg(days);
}

inline QString nowPlus(const QString &daysExpression)
{
    return QStringLiteral("datetime(:Now, (%1) || ' days')").arg(daysExpression);
}

// The date of the first midnight at or after the moment m.
inline QString ceilingDate(const QString &moment)
{
    return QStringLiteral("(CASE WHEN time(%1) = '00:00:00' THEN date(%1) ELSE date(%1, '+1 day') END)").arg(moment);
}

inline QString onOrAfter(const QString &column, const QString &moment)
{
    return QStringLiteral("%1 >= %2").arg(column, ceilingDate(moment));
}

inline QString after(const QString &column, const QString &moment)
{
    return QStringLiteral("%1 > date(%2)").arg(column, moment);
}

inline QString onOrBefore(const QString &column, const QString &moment)
{
    return QStringLiteral("%1 <= date(%2)").arg(column, moment);
}

inline QString before(const QString &column, const QString &moment)
{
    return QStringLiteral("%1 < %2").arg(column, ceilingDate(moment));
}

// Both ends included, whichever of the two moments is the earlier.
inline QString between(const QString &column, const QString &a, const QString &b)
{
    const QString lower = QStringLiteral("min(%1, %2)").arg(a, b);
    const QString upper = QStringLiteral("max(%1, %2)").arg(a, b);
    return QStringLiteral("(%1 AND %2)").arg(onOrAfter(column, lower), onOrBefore(column, upper));
}

} // namespace Moments
