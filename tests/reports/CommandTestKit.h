#pragma once
// Shared by the report command tests: a data environment on a database of
// one's own, the rows of a run as short texts that a test compares, and
// parameters that give each command rows on the fixture.
#include "reports/commands/ReportCommands.h"
#include "reports/engine/DataReport.h"
#include "support/TestSupport.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QLocale>
#include <QStringList>
#include <QTime>

#include <memory>

namespace CommandTestKit {

// The ISO text of day T (the tests' today) + offset.
inline QString day(int offset)
{
    return T.addDays(offset).toString(Qt::ISODate);
}

inline std::unique_ptr<DataReport> environment(const QString &databaseFile)
{
    CommandRegistry registry;
    registerReportCommands(registry);
    return std::make_unique<DataReport>(databaseFile, std::move(registry));
}

// A cell as text: dates ISO, times HH:mm:ss, numbers as written, Null "-".
inline QString cell(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return QStringLiteral("-");
    switch (v.typeId()) {
    case QMetaType::QDate:
        return v.toDate().toString(Qt::ISODate);
    case QMetaType::QTime:
        return v.toTime().toString(QStringLiteral("HH:mm:ss"));
    case QMetaType::QDateTime:
        return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    case QMetaType::Double:
        return QString::number(v.toDouble(), 'g', 15);
    default:
        return v.toString();
    }
}

// Each row as the named columns' cells joined by "|".
inline QStringList rows(const ReportRows &set, const QStringList &columns)
{
    QStringList out;
    for (int r = 0; r < set.rowCount(); ++r) {
        QStringList cells;
        for (const QString &c : columns) {
            const int index = set.columnIndex(c);
            cells << (index < 0 ? QStringLiteral("?%1").arg(c) : cell(set.value(r, index)));
        }
        out << cells.join(QLatin1Char('|'));
    }
    return out;
}

inline QStringList parents(const ReportRows &set)
{
    QStringList out;
    for (int g = 0; g < set.groupCount(); ++g) {
        QStringList cells;
        for (const QVariant &v : set.group(g).parent)
            cells << cell(v);
        out << cells.join(QLatin1Char('|'));
    }
    return out;
}

// Values for the commands that take parameters, chosen so that the
// fixture has rows for them.
inline QVariantList parametersOf(const QString &command)
{
    static const QHash<QString, QVariantList> values = {
        {QStringLiteral("cmdPastVisitsDays"), {30}},
        {QStringLiteral("cmdFutureVisits"), {60}},
        {QStringLiteral("cmdHotelArrivalsDays"), {60}},
        {QStringLiteral("cmdHotelArrivalsDate"), {T.addDays(1)}},
        {QStringLiteral("cmdTransCoGroups_Grouping"), {QStringLiteral("8")}},
        {QStringLiteral("cmdDepartByDate"), {T.addDays(-7)}},
        {QStringLiteral("cmdSelectVisitsByGroup"), {QStringLiteral("B2.67")}},
        {QStringLiteral("cmd180DayListByGroup_Grouping"), {QStringLiteral("A8.01")}},
        {QStringLiteral("cmdArrivalProfileDays"), {60, QStringLiteral("A8.01"), QStringLiteral("15.12")}},
        {QStringLiteral("cmdArrivalProfileDate"), {T.addDays(45), QStringLiteral("A8.01"), QStringLiteral("15.12")}},
    };
    return values.value(command);
}

// Parameters that give each report rows on the fixture.
inline QVariantList reportParameters(const QString &report, const QString &command)
{
    static const QHash<QString, QVariantList> byReport = {
        {QStringLiteral("rptNewGroup"), {QStringLiteral("B2.67")}},
        {QStringLiteral("rptUpdateGroup"), {QStringLiteral("B2.67")}},
        {QStringLiteral("rptNewBusCo"), {QStringLiteral("B5.34"), QStringLiteral("10.08")}},
        {QStringLiteral("rptHotelDataSheet"), {QStringLiteral("B5.34"), QStringLiteral("10.08")}},
        {QStringLiteral("rptHotelNotice"), {QStringLiteral("B5.34"), QStringLiteral("10.08")}},
        {QStringLiteral("rptHotelCancellation"), {QStringLiteral("B5.34"), QStringLiteral("10.08")}},
        {QStringLiteral("rptNewTransCo"), {QStringLiteral("4")}},
        {QStringLiteral("rptDepartureUpDate"), {QStringLiteral("B2.67"), QDate(2026, 12, 8)}},
        {QStringLiteral("rptContract"), {QStringLiteral("3.52")}},
        {QStringLiteral("rptContractNoHotel"), {QStringLiteral("5.28")}},
        {QStringLiteral("rptEvent"), {QStringLiteral("8.1")}},
    };
    return byReport.contains(report) ? byReport.value(report) : parametersOf(command);
}

} // namespace CommandTestKit
