#pragma once
#include "reports/engine/DataReport.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <initializer_list>
#include <optional>
#include <utility>

// Building blocks for the text of the report commands.
//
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
namespace CommandSql {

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

// A bare date shifted by whole days ("NextVisit - 30").
inline QString dateMinus(const QString &column, int days)
{
    return QStringLiteral("date(%1, '-%2 days')").arg(column).arg(days);
}

// Texts joined end to end; a missing value counts as empty text. Parts
// that begin with a quote are literals, the others columns.
inline QString joined(std::initializer_list<const char *> parts)
{
    QStringList pieces;
    for (const char *part : parts) {
        const QString p = QString::fromLatin1(part);
        pieces << (p.startsWith(QLatin1Char('\'')) ? p : QStringLiteral("IFNULL(%1, '')").arg(p));
    }
    return QStringLiteral("(%1) COLLATE NOCASE").arg(pieces.join(QStringLiteral(" || ")));
}

inline QString phone(const char *table = nullptr)
{
    if (!table)
        return joined({"AreaCode", "'-'", "Phone1"}) + QStringLiteral(" AS Phone");
    const QString t = QString::fromLatin1(table);
    return QStringLiteral("(IFNULL(%1.AreaCode, '') || '-' || IFNULL(%1.Phone1, '')) COLLATE NOCASE AS Phone").arg(t);
}

// A commission total without the 0.01 that marks a group as unpaid.
inline QString commission(const QString &column)
{
    return QStringLiteral("ROUND(MAX(%1 - 0.01, 0), 2)").arg(column);
}

// A card number as it may be shown: twelve asterisks and the last four
// characters whenever a digit stands before those four, else as stored
// (empty, already masked, or the blank line of a contract).
inline QString maskedCard(const QString &column)
{
    return QStringLiteral("CASE WHEN length(%1) > 4 AND substr(%1, 1, length(%1) - 4) GLOB '*[0-9]*' "
                          "THEN '************' || substr(%1, -4) ELSE %1 END AS %1")
        .arg(column);
}

inline QString list(const QStringList &columns)
{
    return columns.join(QStringLiteral(", "));
}

// Parameters and command definitions, named as the data environment knows them.
inline CommandParameter integer(const char *name) { return {QString::fromLatin1(name), ParamType::Integer}; }
inline CommandParameter date(const char *name) { return {QString::fromLatin1(name), ParamType::Date}; }
inline CommandParameter text(const char *name) { return {QString::fromLatin1(name), ParamType::Text}; }

inline CommandDef plain(const char *name, const QString &sql, QList<CommandParameter> parameters = {})
{
    return {QString::fromLatin1(name), sql, std::move(parameters), std::nullopt};
}

// A command whose rows fall under parents by the columns in by; child names
// the command that gives each parent's rows.
inline CommandDef grouped(const char *name, const QString &sql, const char *child, QStringList by,
                          QList<CommandParameter> parameters = {})
{
    return {QString::fromLatin1(name), sql, std::move(parameters),
            GroupSpec{QString::fromLatin1(child), std::move(by), {}, {}}};
}

} // namespace CommandSql

// The command definitions, by the table family they read; the program's
// registry takes them in the order of the data environment.
QList<CommandDef> visitReportCommands();
QList<CommandDef> groupReportCommands();
