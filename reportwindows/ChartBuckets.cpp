/*
 * Holds the bar tables of the five charts and counts a column's values into them. Each table is a
 * function-local static, built once on first use and then shared. chartBuckets picks a table by
 * kind. bucketOf maps one value to a column index, by exact text for the text charts or by
 * calendar month for the month chart. countBuckets adds up bucketOf over all the rows.
 */
#include "reportwindows/ChartBuckets.h"

#include <QDate>
#include <QDateTime>

namespace {

// Builds a text-chart bucket that counts every listed text. Its month stays 0, and bucketOf never
// reads it for a text chart.
ChartBucket text(std::initializer_list<const char *> values, const char *legend, int r, int g, int b)
{
    ChartBucket bucket;
    for (const char *value : values)
        bucket.values << QString::fromLatin1(value);
    bucket.legend = QString::fromLatin1(legend);
    bucket.colour = QColor(r, g, b);
    return bucket;
}

// Builds a month-chart bucket. Its values list stays empty, so only the month number decides what
// counts here.
ChartBucket month(int m, const char *legend, int r, int g, int b)
{
    ChartBucket bucket;
    bucket.month = m;
    bucket.legend = QString::fromLatin1(legend);
    bucket.colour = QColor(r, g, b);
    return bucket;
}

const ChartBuckets &scheduleBuckets()
{
    // The order of entries fixes both column order and legend order. "Irregular" and "Other" share
    // the last bucket, so this chart has 13 columns for 14 stored texts.
    static const ChartBuckets chart{ChartKind::ScheduleType, QStringLiteral("Schedule"), {
        text({"Daily"}, "Daily", 255, 0, 0),
        text({"2 Times A Week"}, "2 Times Week", 0, 255, 0),
        text({"3 Times A Week"}, "3 Times Week", 0, 0, 255),
        text({"4 Times A Week"}, "4 Times Week", 255, 255, 0),
        text({"5 Times A Week"}, "5 Times Week", 255, 0, 255),
        text({"6 Times A Week"}, "6 Times Week", 0, 255, 255),
        text({"Weekly"}, "Weekly", 64, 64, 64),
        text({"SemiMonthly"}, "Semi Monthly", 128, 0, 0),
        text({"Monthly"}, "Monthly", 0, 128, 0),
        text({"Quarterly"}, "Quarterly", 0, 0, 128),
        text({"SemiAnnual"}, "Semi Annual", 128, 128, 0),
        text({"Annual"}, "Annually", 128, 0, 128),
        // Irregular schedules have no bar of their own.
        text({"Irregular", "Other"}, "Other", 0, 128, 128),
    }};
    return chart;
}

const ChartBuckets &tripTypeBuckets()
{
    static const ChartBuckets chart{ChartKind::TripType, QStringLiteral("TripType"), {
        text({"Day Trip"}, "Day Trip", 255, 0, 0),
        text({"Overnight"}, "Overnight", 0, 255, 0),
        text({"Tournament"}, "Tournament", 0, 0, 255),
        text({"Golf Outing"}, "Golf Outing", 192, 192, 50),
        text({"Tennis Outing"}, "Tennis Outing", 255, 0, 255),
        text({"Meeting"}, "Meeting", 128, 128, 255),
        text({"Convention"}, "Convention", 64, 64, 64),
        text({"Cruise"}, "Cruise", 64, 192, 192),
        text({"Party"}, "Party", 0, 128, 0),
        text({"Sporting Event"}, "Sporting Event", 222, 105, 0),
        text({"Other"}, "Other", 172, 135, 80),
    }};
    return chart;
}

const ChartBuckets &dayBuckets()
{
    static const ChartBuckets chart{ChartKind::DayType, QStringLiteral("PrefDay"), {
        text({"Sunday"}, "Sunday", 255, 0, 0),
        text({"Monday"}, "Monday", 0, 255, 0),
        text({"Tuesday"}, "Tuesday", 0, 0, 255),
        text({"Wednesday"}, "Wednesday", 255, 128, 0),
        text({"Thursday"}, "Thursday", 255, 0, 255),
        text({"Friday"}, "Friday", 10, 100, 100),
        text({"Saturday"}, "Saturday", 0, 160, 240),
        text({"No Preference"}, "No Preference", 128, 0, 0),
    }};
    return chart;
}

const ChartBuckets &timeBuckets()
{
    static const ChartBuckets chart{ChartKind::TimeType, QStringLiteral("PrefTime"), {
        text({"Morning"}, "Morning", 255, 0, 0),
        text({"Afternoon"}, "Afternoon", 0, 192, 0),
        text({"Evening"}, "Evening", 0, 0, 255),
        text({"Late Night"}, "Late Night", 0, 0, 112),
        text({"No Preference"}, "No Preference", 255, 0, 255),
    }};
    return chart;
}

const ChartBuckets &monthBuckets()
{
    // There is one bucket per calendar month, from 1 to 12, so the column index is always the
    // month minus one: March goes to column 2.
    static const ChartBuckets chart{ChartKind::LastVisit, QStringLiteral("LastVisit"), {
        month(1, "Jan", 255, 0, 0),
        month(2, "Feb", 192, 0, 0),
        month(3, "Mar", 0, 0, 255),
        month(4, "Apr", 0, 192, 0),
        month(5, "May", 255, 0, 255),
        month(6, "Jun", 64, 192, 192),
        month(7, "Jul", 64, 64, 64),
        month(8, "Aug", 128, 0, 0),
        month(9, "Sep", 255, 160, 160),
        month(10, "Oct", 255, 160, 50),
        month(11, "Nov", 128, 128, 0),
        month(12, "Dec", 255, 128, 255),
    }};
    return chart;
}

// Date values are used as they are, and date-times keep only their date part. Text is read only in
// ISO form (yyyy-MM-dd). Every other type gives an invalid date, which bucketOf counts nowhere.
QDate dateOf(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::QDate:
        return value.toDate();
    case QMetaType::QDateTime:
        return value.toDateTime().date();
    case QMetaType::QString:
        return QDate::fromString(value.toString(), Qt::ISODate);
    default:
        return QDate();
    }
}

} // namespace

const ChartBuckets &chartBuckets(ChartKind kind)
{
    switch (kind) {
    case ChartKind::ScheduleType: return scheduleBuckets();
    case ChartKind::TripType: return tripTypeBuckets();
    case ChartKind::DayType: return dayBuckets();
    case ChartKind::TimeType: return timeBuckets();
    case ChartKind::LastVisit: return monthBuckets();
    }
    // Not reached for any of the five listed kinds. It falls back to the schedule table only if
    // kind holds a value outside the enum.
    return scheduleBuckets();
}

int bucketOf(const ChartBuckets &chart, const QVariant &value)
{
    // A database NULL and a default-constructed QVariant both stop here, before any conversion.
    if (!value.isValid() || value.isNull())
        return -1;
    if (chart.kind == ChartKind::LastVisit) {
        const QDate date = dateOf(value);
        if (!date.isValid())
            return -1;
        // The first bucket whose month equals the date's month wins, and the year plays no part.
        // Dates in month 12 of any year all go to column 11.
        for (int k = 0; k < chart.buckets.size(); ++k) {
            if (chart.buckets.at(k).month == date.month())
                return k;
        }
        return -1;
    }
    // Non-text values are compared through their text form. The integer 5 becomes "5" and matches
    // no bucket here. Empty text also matches nothing, since no bucket lists it.
    const QString text = value.toString();
    for (int k = 0; k < chart.buckets.size(); ++k) {
        if (chart.buckets.at(k).values.contains(text, Qt::CaseSensitive))
            return k;
    }
    return -1;
}

QList<int> countBuckets(const ChartBuckets &chart, const QVariantList &values)
{
    // There is one zero per column. Values that count nowhere are dropped, so the counts can add
    // up to fewer than the number of rows.
    QList<int> counts(chart.buckets.size(), 0);
    for (const QVariant &value : values) {
        const int k = bucketOf(chart, value);
        if (k >= 0)
            ++counts[k];
    }
    return counts;
}
