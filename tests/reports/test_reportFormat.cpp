// The data formats of the layouts and the insert codes of labels.
#include "reports/engine/ReportDef.h"
#include "shared/Format.h"

#include <QDateTime>
#include <QTest>

// Every test here is data-driven: each _data slot declares columns and adds rows, and QtTest runs
// the slot of the same name once per row. Each QFETCH must name a column with exactly the type
// given to addColumn, or the fetch fails when the test runs.
class TestReportFormat : public QObject
{
    Q_OBJECT

private slots:
    void patterns_data();
    void patterns();
    void nullPrintsNothing_data();
    void nullPrintsNothing();
    void insertCodes_data();
    void insertCodes();
    void readerOrder_data();
    void readerOrder();
};

void TestReportFormat::patterns_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("expected");

    // The quoted "$" is a literal in the pattern. A negative amount puts its minus sign ahead of
    // it: -1234.5 gives "-$1,234.50", while the named "Currency" format below writes the same kind
    // of value in parentheses.
    const QString currency = QStringLiteral("\"$\"#,##0.00");
    // 5 March 2026 is a Thursday, as the long-date rows expect. Its day and month differ and are
    // single digits, so a swapped order or a missing zero pad shows in the output.
    const QDate march5(2026, 3, 5);

    // whole numbers: halves round away from zero
    QTest::newRow("0 rounds down") << QVariant(12.4) << "0" << "12";
    // Halves go away from zero, not to even: 12.5 gives 13 and -12.5 gives -13.
    QTest::newRow("0 half up") << QVariant(12.5) << "0" << "13";
    QTest::newRow("0 negative half") << QVariant(-12.5) << "0" << "-13";
    QTest::newRow("0 zero") << QVariant(0) << "0" << "0";
    // -0.4 rounds to zero and must print "0", with no minus sign.
    QTest::newRow("0 small negative") << QVariant(-0.4) << "0" << "0";
    QTest::newRow("0 integer") << QVariant(42) << "0" << "42";
    QTest::newRow("0 no separators") << QVariant(123456) << "0" << "123456";
    // Text that reads as a number is formatted as one; text that does not is printed as it is.
    QTest::newRow("0 numeric text") << QVariant(QStringLiteral("7")) << "0" << "7";
    QTest::newRow("0 plain text") << QVariant(QStringLiteral("n/a")) << "0" << "n/a";
    // thousands
    QTest::newRow("#,##0 millions") << QVariant(1234567) << "#,##0" << "1,234,567";
    QTest::newRow("#,##0 hundreds") << QVariant(999) << "#,##0" << "999";
    QTest::newRow("#,##0 zero") << QVariant(0.0) << "#,##0" << "0";
    // Rounding comes before grouping: 1234.5 becomes 1235, which then prints as "1,235".
    QTest::newRow("#,##0 rounds") << QVariant(1234.5) << "#,##0" << "1,235";
    QTest::newRow("#,##0 negative") << QVariant(-1234567.0) << "#,##0" << "-1,234,567";
    // fixed decimals
    QTest::newRow("0.0") << QVariant(2.25) << "0.0" << "2.3";
    QTest::newRow("0.0 whole") << QVariant(3) << "0.0" << "3.0";
    QTest::newRow("0.0 average") << QVariant(7.0 / 3.0) << "0.0" << "2.3";
    // The double nearest 1.005 lies just below it (1.00499999…), so rounding that stored value
    // alone would give "1.00". The expected "1.01" requires the formatter to round the written
    // decimal.
    QTest::newRow("0.00") << QVariant(1.005) << "0.00" << "1.01";
    QTest::newRow("0.00 whole") << QVariant(2) << "0.00" << "2.00";
    QTest::newRow("0.00 small") << QVariant(0.004) << "0.00" << "0.00";
    // currency
    QTest::newRow("$ amount") << QVariant(1234.5) << currency << "$1,234.50";
    QTest::newRow("$ negative") << QVariant(-1234.5) << currency << "-$1,234.50";
    QTest::newRow("$ zero") << QVariant(0.0) << currency << "$0.00";
    QTest::newRow("$ cent half") << QVariant(0.005) << currency << "$0.01";
    QTest::newRow("$ large") << QVariant(1234567.891) << currency << "$1,234,567.89";
    QTest::newRow("$ paid marker") << QVariant(99.99) << currency << "$99.99";
    QTest::newRow("$ text amount") << QVariant(QStringLiteral("12.5")) << currency << "$12.50";
    // -5 gives "($5.00)": the named format shows a negative in parentheses without a minus sign.
    QTest::newRow("Currency named") << QVariant(-5) << "Currency" << "($5.00)";
    // percents
    QTest::newRow("0.0%") << QVariant(0.15) << "0.0%" << "15.0%";
    QTest::newRow("0.0% rounds") << QVariant(0.1234) << "0.0%" << "12.3%";
    QTest::newRow("0.000%") << QVariant(0.0825) << "0.000%" << "8.250%";
    QTest::newRow("0.000% small") << QVariant(0.07125) << "0.000%" << "7.125%";
    // sections
    QTest::newRow("negative section") << QVariant(-5) << "0;(0)" << "(5)";
    QTest::newRow("zero section") << QVariant(0) << "0;(0);\"none\"" << "none";
    // short dates
    QTest::newRow("M/d/yyyy") << QVariant(march5) << "M/d/yyyy" << "3/5/2026";
    QTest::newRow("MM/dd/yyyy") << QVariant(march5) << "MM/dd/yyyy" << "03/05/2026";
    QTest::newRow("M/d/yy") << QVariant(march5) << "M/d/yy" << "3/5/26";
    QTest::newRow("M/d/yyyy december") << QVariant(QDate(2026, 12, 25)) << "M/d/yyyy" << "12/25/2026";
    // An ISO date held as text is read as a date before it is formatted.
    QTest::newRow("date from ISO text") << QVariant(QStringLiteral("2026-03-05")) << "MM/dd/yyyy" << "03/05/2026";
    QTest::newRow("date of a moment") << QVariant(QDateTime(march5, QTime(18, 45))) << "M/d/yyyy" << "3/5/2026";
    // The named "Short Date" and the code ddddd are expected to print the same month-first text as
    // M/d/yyyy.
    QTest::newRow("Short Date") << QVariant(march5) << "Short Date" << "3/5/2026";
    QTest::newRow("ddddd") << QVariant(march5) << "ddddd" << "3/5/2026";
    // long dates
    QTest::newRow("dddddd") << QVariant(march5) << "dddddd" << "Thursday, March 5, 2026";
    QTest::newRow("Long Date") << QVariant(march5) << "Long Date" << "Thursday, March 5, 2026";
    QTest::newRow("dddd, MMMM dd, yyyy") << QVariant(march5) << "dddd, MMMM dd, yyyy" << "Thursday, March 05, 2026";
    QTest::newRow("MMMM d, yyyy") << QVariant(march5) << "MMMM d, yyyy" << "March 5, 2026";
    // In this pattern, lowercase mmm is the abbreviated month name; in the time rows below, nn and
    // the mm after h are minutes.
    QTest::newRow("mmm") << QVariant(march5) << "dd-mmm-yy" << "05-Mar-26";
    // times
    QTest::newRow("h:nn AM/PM afternoon") << QVariant(QTime(16, 5)) << "h:nn AM/PM" << "4:05 PM";
    // Hour 0 prints as 12 AM and hour 12 as 12 PM.
    QTest::newRow("h:nn AM/PM after midnight") << QVariant(QTime(0, 30)) << "h:nn AM/PM" << "12:30 AM";
    QTest::newRow("h:nn AM/PM noon") << QVariant(QTime(12, 0)) << "h:nn AM/PM" << "12:00 PM";
    // The case of the AM/PM marker follows the pattern: am/pm gives "am".
    QTest::newRow("h:nn am/pm") << QVariant(QTime(9, 15)) << "h:nn am/pm" << "9:15 am";
    QTest::newRow("h:mm AMPM") << QVariant(QTime(9, 7)) << "h:mm AMPM" << "9:07 AM";
    QTest::newRow("h:mm AMPM evening") << QVariant(QTime(23, 59)) << "h:mm AMPM" << "11:59 PM";
    QTest::newRow("time from text") << QVariant(QStringLiteral("14:30:00")) << "h:nn AM/PM" << "2:30 PM";
    QTest::newRow("time of a moment") << QVariant(QDateTime(march5, QTime(8, 5))) << "h:nn AM/PM" << "8:05 AM";
    // Without an AM/PM marker, hh counts the hours up to 23.
    QTest::newRow("hh:mm 24 hours") << QVariant(QTime(16, 5)) << "hh:mm" << "16:05";
    QTest::newRow("Long Time") << QVariant(QTime(16, 5, 9)) << "Long Time" << "4:05:09 PM";
    QTest::newRow("quoted literal") << QVariant(march5) << "\"Due \"M/d" << "Due 3/5";
    // as stored
    QTest::newRow("stored date") << QVariant(march5) << "" << "3/5/2026";
    QTest::newRow("stored time") << QVariant(QTime(16, 5)) << "" << "4:05:00 PM";
    QTest::newRow("stored double") << QVariant(2.5) << "" << "2.5";
    QTest::newRow("stored whole double") << QVariant(40.0) << "" << "40";
    QTest::newRow("stored integer") << QVariant(7) << "" << "7";
    QTest::newRow("stored text") << QVariant(QStringLiteral("YES")) << "" << "YES";
    QTest::newRow("stored text keeps blanks") << QVariant(QStringLiteral("  A  B ")) << "" << "  A  B ";
}

void TestReportFormat::patterns()
{
    QFETCH(QVariant, value);
    QFETCH(QString, pattern);
    QFETCH(QString, expected);
    QCOMPARE(ReportFormat::format(value, pattern), expected);
}

void TestReportFormat::nullPrintsNothing_data()
{
    QTest::addColumn<QString>("pattern");
    // Every pattern, even the zero section that prints "none", must print nothing for a null
    // value. Null is never read as zero.
    for (const char *p : {"", "0", "#,##0", "0.0", "0.00", "\"$\"#,##0.00", "0.0%", "0.000%", "M/d/yyyy", "MM/dd/yyyy",
                          "M/d/yy", "dddddd", "dddd, MMMM dd, yyyy", "MMMM d, yyyy", "h:nn AM/PM", "h:mm AMPM",
                          "Short Date", "Long Date", "0;(0);\"none\""})
        QTest::newRow(*p ? p : "as stored") << QString::fromLatin1(p);
}

void TestReportFormat::nullPrintsNothing()
{
    QFETCH(QString, pattern);
    QCOMPARE(ReportFormat::format(QVariant(), pattern), QString());
    // Besides the variant with no type, variants built from just the date and double meta types
    // must also print nothing.
    QCOMPARE(ReportFormat::format(QVariant(QMetaType::fromType<QDate>()), pattern), QString());
    QCOMPARE(ReportFormat::format(QVariant(QMetaType::fromType<double>()), pattern), QString());
}

void TestReportFormat::insertCodes_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("pages");
    QTest::addColumn<QString>("expected");

    const QString casino = QStringLiteral("Lucky Star Casino");
    QTest::newRow("%i") << "%i" << casino << 1 << 1 << "Lucky Star Casino";
    QTest::newRow("%i empty title") << "%i" << QString() << 1 << 1 << "";
    // %D is the long date and %d the short date of the fixed moment; %T is its time with seconds.
    QTest::newRow("%D") << "%D" << casino << 1 << 1 << "Tuesday, December 15, 2026";
    QTest::newRow("%d") << "%d" << casino << 1 << 1 << "12/15/2026";
    QTest::newRow("%T") << "%T" << casino << 1 << 1 << "10:30:00 AM";
    QTest::newRow("%p") << "%p" << casino << 3 << 12 << "3";
    QTest::newRow("%P") << "%P" << casino << 3 << 12 << "12";
    QTest::newRow("page line") << "Page: %p of %P" << casino << 3 << 12 << "Page: 3 of 12";
    QTest::newRow("page line one page") << "Page: %p of %P" << casino << 1 << 1 << "Page: 1 of 1";
    // With page and pages both 0, the page codes are left as written rather than printed as 0.
    QTest::newRow("pending page codes") << "Page: %p of %P" << casino << 0 << 0 << "Page: %p of %P";
    // A title that contains '%' is inserted as it is and is not scanned again for codes.
    QTest::newRow("title with percent") << "%i" << "100% Fun" << 2 << 5 << "100% Fun";
    QTest::newRow("not a code") << "(100%) percent" << casino << 1 << 1 << "(100%) percent";
    // An unknown code and a '%' not followed by a code letter stay as written.
    QTest::newRow("unknown code") << "%x%" << casino << 1 << 1 << "%x%";
    QTest::newRow("mixed") << "%i - %d" << casino << 1 << 1 << "Lucky Star Casino - 12/15/2026";
}

void TestReportFormat::insertCodes()
{
    QFETCH(QString, caption);
    QFETCH(QString, title);
    QFETCH(int, page);
    QFETCH(int, pages);
    QFETCH(QString, expected);
    // The moment is fixed so the date and time codes give exact texts: 15 December 2026 is a
    // Tuesday.
    const QDateTime now(QDate(2026, 12, 15), QTime(10, 30, 0));
    QCOMPARE(Report::expandInsertCodes(caption, title, now, page, pages), expected);
}

void TestReportFormat::readerOrder_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("expected");

    // A locale that writes the month first keeps every pattern as it is.
    for (const char *p : {"M/d/yyyy", "MM/dd/yyyy", "M-D-YYYY", "dddd, MMMM dd, yyyy", "MMMM d, yyyy", "\"Due \"M/d"})
        QTest::newRow(qPrintable(QStringLiteral("en_US %1").arg(QLatin1String(p)))) << "en_US" << p << p;

    // Day first: the locale's separators, the pattern's digits and year.
    QTest::newRow("en_GB M/d/yyyy") << "en_GB" << "M/d/yyyy" << "d/M/yyyy";
    QTest::newRow("en_GB MM/dd/yyyy") << "en_GB" << "MM/dd/yyyy" << "dd/MM/yyyy";
    QTest::newRow("en_GB M/d/yy") << "en_GB" << "M/d/yy" << "d/M/yy";
    // The capital-letter caption form keeps its letter case. Only the order changes, and the
    // pattern's '-' becomes the locale's '/'.
    QTest::newRow("en_GB caption form") << "en_GB" << "M-D-YYYY" << "D/M/YYYY";
    // A quoted literal stays in front, and a date with no year keeps having none.
    QTest::newRow("en_GB no year") << "en_GB" << "\"Due \"M/d" << "\"Due \"d/M";
    // Only the date part is reordered; the time that follows is left as it is.
    QTest::newRow("en_GB with a time") << "en_GB" << "M/d/yyyy h:nn AM/PM" << "d/M/yyyy h:nn AM/PM";
    QTest::newRow("de_DE M/d/yyyy") << "de_DE" << "M/d/yyyy" << "d.M.yyyy";
    QTest::newRow("de_DE MM/dd/yyyy") << "de_DE" << "MM/dd/yyyy" << "dd.MM.yyyy";
    QTest::newRow("de_DE M/d/yy") << "de_DE" << "M/d/yy" << "d.M.yy";
    QTest::newRow("de_DE caption form") << "de_DE" << "M-D-YYYY" << "D.M.YYYY";
    // Names: the locale's long date, with the pattern's fields.
    QTest::newRow("en_GB weekday and names") << "en_GB" << "dddd, MMMM dd, yyyy" << "dddd, dd MMMM yyyy";
    QTest::newRow("en_GB month name") << "en_GB" << "MMMM d, yyyy" << "d MMMM yyyy";
    QTest::newRow("de_DE weekday and names") << "de_DE" << "dddd, MMMM dd, yyyy" << "dddd, dd. MMMM yyyy";
    QTest::newRow("de_DE month name") << "de_DE" << "MMMM d, yyyy" << "d. MMMM yyyy";
    // The words the locale puts between fields come out escaped with backslashes, so their letters
    // d and e are not read as day fields.
    QTest::newRow("es_ES words between") << "es_ES" << "MMMM d, yyyy" << "d \\d\\e MMMM \\d\\e yyyy";
    // Year first where the locale writes it so.
    QTest::newRow("ja_JP M/d/yyyy") << "ja_JP" << "M/d/yyyy" << "yyyy/M/d";

    // Not month first, or no day: kept.
    QTest::newRow("ISO key") << "en_GB" << "yyyy-MM-dd" << "yyyy-MM-dd";
    QTest::newRow("already day first") << "de_DE" << "d/M/yyyy" << "d/M/yyyy";
    QTest::newRow("card expiry") << "en_GB" << "MM/yyyy" << "MM/yyyy";
    QTest::newRow("time") << "en_GB" << "h:nn AM/PM" << "h:nn AM/PM";
    QTest::newRow("long date code") << "en_GB" << "dddddd" << "dddddd";
}

// A date written month first takes the locale's order of day, month and
// year.
void TestReportFormat::readerOrder()
{
    QFETCH(QString, locale);
    QFETCH(QString, pattern);
    QFETCH(QString, expected);
    // The locale is built from its name, such as "de_DE", and passed in directly, so each row does
    // not depend on the locale of the machine running the test.
    QCOMPARE(ReportFormat::inReaderOrder(pattern, QLocale(locale)), expected);
}

// The formatting and insert-code functions tested here need no widgets, so the test runs without a
// GUI application.
QTEST_GUILESS_MAIN(TestReportFormat)
#include "test_reportFormat.moc"
