#pragma once
#include "reports/engine/DataReport.h"
#include "zelvo/Moments.h"
#include "zelvo/Selections.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <initializer_list>
#include <optional>
#include <utility>

// Building blocks for the text of the report commands.
//
// The day windows measured from the present moment: see Moments.h.
namespace CommandSql {

using Moments::after;
using Moments::before;
using Moments::between;
using Moments::nowPlus;
using Moments::onOrAfter;
using Moments::onOrBefore;

// "FROM <table> WHERE <condition>" of a report's selection.
inline QString from(const Selections::Selection &selection)
{
    return QStringLiteral("FROM %1 WHERE %2").arg(selection.from, selection.where);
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
// the command that gives each parent's rows. Its order keeps each parent's
// rows together unless said otherwise.
inline CommandDef grouped(const char *name, const QString &sql, const char *child, QStringList by,
                          QList<CommandParameter> parameters = {})
{
    return {QString::fromLatin1(name), sql, std::move(parameters),
            GroupSpec{QString::fromLatin1(child), std::move(by), {}, {}, true}};
}

} // namespace CommandSql

// The command definitions, by the table family they read; the program's
// registry takes them in the order of the data environment.
QList<CommandDef> visitReportCommands();
QList<CommandDef> groupReportCommands();
