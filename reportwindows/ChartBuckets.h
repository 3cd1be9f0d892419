#pragma once
#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

// The buckets of the five year-to-date charts and the counting of a
// column's values into them. Plain functions of the values: no window, no
// database.
enum class ChartKind {
    ScheduleType, // tblMain.Schedule
    TripType,     // tblMain.TripType
    DayType,      // tblMain.PrefDay
    TimeType,     // tblMain.PrefTime
    LastVisit,    // the calendar month of a visit's LastVisit
};

// One bar of a chart: the values counted in it, its legend text and colour.
struct ChartBucket
{
    QStringList values; // stored texts counted here, compared exactly (text charts)
    int month = 0;      // calendar month counted here, 1..12 (month chart)
    QString legend;
    QColor colour;
};

struct ChartBuckets
{
    ChartKind kind;
    QString field;             // the column the chart reads
    QList<ChartBucket> buckets; // in column order, the legend's order too
};

const ChartBuckets &chartBuckets(ChartKind kind);

// The column (0-based) a value is counted in, or -1 when it counts nowhere.
// Texts compare whole and case-sensitive, without trimming: "daily",
// " Daily" and "Daily " count nowhere. The month chart takes the month of a
// date and ignores its year. Null, empty and unknown values count nowhere.
int bucketOf(const ChartBuckets &chart, const QVariant &value);

// The count of each column over the values, one per row.
QList<int> countBuckets(const ChartBuckets &chart, const QVariantList &values);
