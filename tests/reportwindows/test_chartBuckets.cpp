// The counting of a column's values into the buckets of each year-to-date
// chart: which values count where, and which count nowhere.
#include "reportwindows/ChartBuckets.h"

#include <QDate>
#include <QtTest>

// Registers ChartKind as a meta-type so QTest::addColumn<ChartKind> and QFETCH can carry it
// through the data table.
Q_DECLARE_METATYPE(ChartKind)

namespace {

// A null QVariant stands for a database Null in a values list; every case below expects it to land
// in no bucket.
QVariant null() { return QVariant(); }
// Wraps a UTF-8 literal as a QString variant, so a row looks like a text field read from the
// database.
QVariant t(const char *text) { return QString::fromUtf8(text); }

// Counts as a list with the given columns (1-based) set.
QList<int> counts(int columns, std::initializer_list<std::pair<int, int>> set)
{
    // Every column starts at zero, so a case lists only the buckets it expects filled; counts(13,
    // {{7, 3}, {9, 1}}) gives 13 entries with 3 at index 6 and 1 at index 8.
    QList<int> result(columns, 0);
    // Columns are given 1-based, so column 7 is written at index 6.
    for (const auto &[column, count] : set)
        result[column - 1] = count;
    return result;
}

} // namespace

class TestChartBuckets : public QObject
{
    Q_OBJECT

private slots:
    void countsRows_data()
    {
        QTest::addColumn<ChartKind>("kind");
        QTest::addColumn<QVariantList>("values");
        QTest::addColumn<QList<int>>("expected");

        const auto S = ChartKind::ScheduleType;
        // Fourteen stored values fill thirteen columns: each of the first twelve gets 1, and
        // Irregular and Other both count in the last column, which gives 2.
        QTest::newRow("schedule: one of each, Irregular with Other")
            << S
            << QVariantList{t("Daily"), t("2 Times A Week"), t("3 Times A Week"), t("4 Times A Week"),
                            t("5 Times A Week"), t("6 Times A Week"), t("Weekly"), t("SemiMonthly"), t("Monthly"),
                            t("Quarterly"), t("SemiAnnual"), t("Annual"), t("Irregular"), t("Other")}
            << QList<int>{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2};
        // The legend's spellings are not the stored spellings, and buckets match only stored
        // values, so none of these four is counted.
        QTest::newRow("schedule: legend texts are not stored values")
            << S << QVariantList{t("2 Times Week"), t("Semi Monthly"), t("Semi Annual"), t("Annually")}
            << counts(13, {});
        // Matching is exact: another case, a leading or trailing blank, a near name, an empty
        // string or Null each fall outside every bucket.
        QTest::newRow("schedule: other case, stray blanks, Null, empty, unknown count nowhere")
            << S
            << QVariantList{t("daily"), t("DAILY"), t(" Daily"), t("Daily "), t("weekly"), null(), t(""),
                            t("Biweekly"), t("irregular"), t(" Other")}
            << counts(13, {});
        // Three Weekly land in column 7 and one Monthly in column 9; the Null among them is
        // skipped without moving any count.
        QTest::newRow("schedule: repeated values add up")
            << S << QVariantList{t("Weekly"), t("Weekly"), null(), t("Weekly"), t("Monthly")}
            << counts(13, {{7, 3}, {9, 1}});
        QTest::newRow("schedule: no rows") << S << QVariantList{} << counts(13, {});
        // 40,000 rows in one bucket check that a count above 32,767, the largest 16-bit signed
        // value, is kept whole.
        QVariantList many(40000, t("Weekly"));
        QTest::newRow("schedule: a bucket of more than 32,767 rows") << S << many << counts(13, {{7, 40000}});

        const auto T = ChartKind::TripType;
        // Eleven values give one count in each column, in the order the trip-type chart lists its
        // buckets.
        QTest::newRow("trip type: one of each")
            << T
            << QVariantList{t("Day Trip"), t("Overnight"), t("Tournament"), t("Golf Outing"), t("Tennis Outing"),
                            t("Meeting"), t("Convention"), t("Cruise"), t("Party"), t("Sporting Event"), t("Other")}
            << QList<int>{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
        QTest::newRow("trip type: case, blanks, Null, unknown")
            << T << QVariantList{t("day trip"), t("Day Trip "), t(" Cruise"), null(), t("Daytrip"), t("Irregular")}
            << counts(11, {});

        const auto D = ChartKind::DayType;
        // Sunday is column 1 and Saturday column 7; the two No Preference rows give 2 in column 8.
        QTest::newRow("day: the week, Sunday first, and no preference")
            << D
            << QVariantList{t("Sunday"), t("Monday"), t("Tuesday"), t("Wednesday"), t("Thursday"), t("Friday"),
                            t("Saturday"), t("No Preference"), t("No Preference")}
            << QList<int>{1, 1, 1, 1, 1, 1, 1, 2};
        QTest::newRow("day: abbreviations, case, blanks, Null")
            << D << QVariantList{t("Sun"), t("monday"), t("No preference"), t("Friday "), null()} << counts(8, {});

        const auto M = ChartKind::TimeType;
        QTest::newRow("time: each")
            << M << QVariantList{t("Morning"), t("Afternoon"), t("Evening"), t("Late Night"), t("No Preference")}
            << QList<int>{1, 1, 1, 1, 1};
        QTest::newRow("time: case, blanks, Null, unknown")
            << M << QVariantList{t("morning"), t("Late night"), t(" Evening"), null(), t("Noon")} << counts(5, {});

        const auto L = ChartKind::LastVisit;
        // The 28th exists in every month, so all twelve dates are valid and each lands in its own
        // month's column.
        QVariantList everyMonth;
        for (int m = 1; m <= 12; ++m)
            everyMonth << QDate(2026, m, 28);
        QTest::newRow("month: one date in each month")
            << L << everyMonth << QList<int>{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
        // Only the month picks the column: the three December dates of 2025 and 2026 give 3 in
        // column 12, and 1 January gives 1 in column 1.
        QTest::newRow("month: the year is not looked at")
            << L << QVariantList{QDate(2025, 12, 12), QDate(2026, 12, 13), QDate(2025, 12, 31), QDate(2026, 1, 1)}
            << counts(12, {{1, 1}, {12, 3}});
        // Both ends of March count in March, giving 2, and 28 February counts in February; edge
        // days are not moved to a neighbouring month.
        QTest::newRow("month: first and last day of a month")
            << L << QVariantList{QDate(2026, 3, 1), QDate(2026, 3, 31), QDate(2026, 2, 28)}
            << counts(12, {{2, 1}, {3, 2}});
        // An invalid QDate, empty text and text that is no date, such as month 13 or a word, count
        // nowhere, like Null.
        QTest::newRow("month: Null and dates that are no dates count nowhere")
            << L << QVariantList{null(), QVariant(QDate()), t(""), t("2026-13-01"), t("soon")} << counts(12, {});
        // A date-time counts by its date, in July, and the ISO text "2026-05-17" is read as a date
        // and counted in May.
        QTest::newRow("month: date and time, and a date written as text")
            << L << QVariantList{QDateTime(QDate(2026, 7, 4), QTime(23, 59)), t("2026-05-17")}
            << counts(12, {{5, 1}, {7, 1}});
    }

    void countsRows()
    {
        QFETCH(ChartKind, kind);
        QFETCH(QVariantList, values);
        QFETCH(QList<int>, expected);
        // Each data row's values are counted with its chart kind's bucket table and compared
        // column by column with the expected list.
        QCOMPARE(countBuckets(chartBuckets(kind), values), expected);
    }

    // The columns and fields of the five charts.
    void shapes_data()
    {
        QTest::addColumn<ChartKind>("kind");
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("columns");
        QTest::newRow("schedule") << ChartKind::ScheduleType << "Schedule" << 13;
        QTest::newRow("trip type") << ChartKind::TripType << "TripType" << 11;
        QTest::newRow("day") << ChartKind::DayType << "PrefDay" << 8;
        QTest::newRow("time") << ChartKind::TimeType << "PrefTime" << 5;
        QTest::newRow("month") << ChartKind::LastVisit << "LastVisit" << 12;
    }

    void shapes()
    {
        QFETCH(ChartKind, kind);
        QFETCH(QString, field);
        QFETCH(int, columns);
        // A chart kind's table names the field it reads and holds one bucket per chart column.
        const ChartBuckets &chart = chartBuckets(kind);
        QCOMPARE(chart.field, field);
        QCOMPARE(chart.buckets.size(), columns);
        // Every stored value has one bucket only; only "Other" of the
        // schedules collects two values.
        QStringList seen;
        // seen gathers every stored value across all buckets, so a value listed twice fails the
        // test with that value as the message.
        for (const ChartBucket &bucket : chart.buckets) {
            for (const QString &value : bucket.values) {
                QVERIFY2(!seen.contains(value), qPrintable(value));
                seen << value;
            }
            // A bucket holding two or more stored values must be the one whose legend reads Other.
            QVERIFY(bucket.values.size() <= 1 || bucket.legend == QLatin1String("Other"));
        }
    }
};

// Only counting is tested here, so the run needs no GUI application.
QTEST_GUILESS_MAIN(TestChartBuckets)
#include "test_chartBuckets.moc"
