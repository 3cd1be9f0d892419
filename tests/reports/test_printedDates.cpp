// Every registered report on the fixture, printed to PDF and read back:
// each date on its pages reads, in the order in which the locale writes
// day, month and year, as a date that the report's rows, its parameters,
// today or tomorrow hold. A date printed month first where the locale puts
// the day first (12/20/2026, or 01/04/2027 read as 1 April) fails.
#include "reports/ReportsModule.h"
#include "support/TestSupport.h"

#include "CommandTestKit.h"

#include "platform/Printing.h"
#include "reports/engine/DataReport.h"
#include "reports/engine/Renderer.h"
#include "reports/engine/ReportProtocol.h"
#include "shared/Format.h"
#include "shared/modShared.h"
#include "zelvo/DataComponent.h"
#include "zelvo/testing/Fixture.h"

#include <QDir>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

#include <algorithm>
#include <memory>

namespace {

// Every date among a report's rows, group heads and parameters, and today
// and tomorrow (the page frame's date, the buses due tomorrow).
QSet<QDate> datesOf(const ReportRows &rows, const QVariantList &parameters)
{
    QSet<QDate> dates = {T, T.addDays(1)};
    auto add = [&](const QVariant &value) {
        // A date, a moment or ISO text: its text begins with the ISO date.
        const QDate date = QDate::fromString(value.toString().left(10), Qt::ISODate);
        if (date.isValid())
            dates.insert(date);
    };
    for (int r = 0; r < rows.rowCount(); ++r)
        for (const QVariant &value : rows.row(r))
            add(value);
    for (const ReportRows::Group &group : rows.groups())
        for (const QVariant &value : group.parent)
            add(value);
    for (const QVariant &value : parameters)
        add(value);
    return dates;
}

// Where day, month and year stand in a locale's date format, from 0 to 2.
struct FieldOrder
{
    int day = 0, month = 0, year = 0;
};

FieldOrder orderOf(const QString &format)
{
    QList<std::pair<qsizetype, char>> at = {{format.indexOf(QLatin1Char('d')), 'd'},
                                            {format.indexOf(QLatin1Char('M')), 'M'},
                                            {format.indexOf(QLatin1Char('y')), 'y'}};
    std::sort(at.begin(), at.end());
    FieldOrder order;
    for (int i = 0; i < 3; ++i)
        (at.at(i).second == 'd' ? order.day : at.at(i).second == 'M' ? order.month : order.year) = i;
    return order;
}

int yearOf(const QString &digits)
{
    const int year = digits.toInt();
    return digits.size() == 2 ? year + (year < 30 ? 2000 : 1900) : year;
}

// Each date written in digits (3/5/2026, 05.03.26) or with a month name
// (15 December 2026, December 15, 2026) in the text, and the date it is
// when read in the locale's order; a text that is no date so read maps to
// an invalid date.
QList<std::pair<QString, QDate>> datesRead(const QString &text)
{
    QList<std::pair<QString, QDate>> out;
    const QLocale locale = ReportFormat::locale();

    static const QRegularExpression numeric(
        QStringLiteral("(?<![\\d.,/-])(\\d{1,4})([/.-])(\\d{1,2})\\2(\\d{4}|\\d{2})(?![\\d])"));
    const FieldOrder order = orderOf(locale.dateFormat(QLocale::ShortFormat));
    for (auto it = numeric.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QStringList parts = {m.captured(1), m.captured(3), m.captured(4)};
        out.append({m.captured(), QDate(yearOf(parts.at(order.year)), parts.at(order.month).toInt(),
                                        parts.at(order.day).toInt())});
    }

    QStringList names;
    for (int month = 1; month <= 12; ++month)
        names << locale.monthName(month, QLocale::LongFormat) << locale.monthName(month, QLocale::ShortFormat);
    QStringList escaped;
    for (const QString &n : names)
        escaped << QRegularExpression::escape(n);
    const QString name = QStringLiteral("(%1)").arg(escaped.join(QLatin1Char('|')));
    const QRegularExpression dayFirst(QStringLiteral("(?<!\\d)(\\d{1,2})\\.? %1 (\\d{4})").arg(name));
    const QRegularExpression monthFirst(QStringLiteral("\\b%1 (\\d{1,2}), (\\d{4})").arg(name));
    auto month = [&](const QString &n) { return int(names.indexOf(n) / 2 + 1); };
    static const QRegularExpression weekday(QStringLiteral("d{3,}"));
    const QString longFormat = locale.dateFormat(QLocale::LongFormat).remove(weekday);
    const bool localeDayFirst = longFormat.indexOf(QLatin1Char('d')) < longFormat.indexOf(QLatin1Char('M'));
    for (auto it = dayFirst.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        out.append({m.captured(), localeDayFirst ? QDate(m.captured(3).toInt(), month(m.captured(2)), m.captured(1).toInt())
                                                 : QDate()});
    }
    for (auto it = monthFirst.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        out.append({m.captured(), localeDayFirst ? QDate() : QDate(m.captured(3).toInt(), month(m.captured(1)),
                                                                   m.captured(2).toInt())});
    }
    return out;
}

}

class TestPrintedDates : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void everyDateReadsInTheLocalesOrder_data();
    void everyDateReadsInTheLocalesOrder();
    void printedDatesReadBack_data();
    void printedDatesReadBack();

private:
    std::unique_ptr<TestEnv> m_env;
};

void TestPrintedDates::initTestCase()
{
    registerReports();
    m_env = std::make_unique<TestEnv>();
    const QString database = Fixture::build(m_env->dataDir(), T);
    QVERIFY(!database.isEmpty());
    DataComponent::setDatabaseFile(database);
    CasinoDisplayName = QStringLiteral("Silver Mesa Casino");
}

void TestPrintedDates::cleanupTestCase()
{
    ReportProtocol::shutdown();
    DataAccess.reset();
    m_env.reset();
}

void TestPrintedDates::everyDateReadsInTheLocalesOrder_data()
{
    QTest::addColumn<QString>("report");
    for (const QString &name : ReportProtocol::reports().names())
        QTest::newRow(qPrintable(name)) << name;
}

void TestPrintedDates::everyDateReadsInTheLocalesOrder()
{
    QFETCH(QString, report);
    const Report::ReportDef definition = (*ReportProtocol::reports().find(report))();
    const QVariantList parameters = CommandTestKit::reportParameters(report, definition.command);
    const auto model = ReportProtocol::layOut(report, parameters);
    const QString path = QDir(m_env->printDir()).filePath(report + QStringLiteral(".pdf"));
    QVERIFY(Printing::writePdf(ReportRenderer::printJob(model), path));
    const QString text = pdfText(path).simplified().remove(QStringLiteral("Orvanta v3.0.10"));

    const QSet<QDate> known = datesOf(DataReport::instance().query(definition.command, parameters), parameters);
    const auto read = datesRead(text);
    QVERIFY2(!read.isEmpty(), qPrintable(report + QStringLiteral(" prints no date")));
    QStringList wrong;
    for (const auto &[written, date] : read)
        if (!known.contains(date))
            wrong << written;
    QVERIFY2(wrong.isEmpty(), qPrintable(report + QStringLiteral(": ") + wrong.join(QStringLiteral(" | "))));
}

void TestPrintedDates::printedDatesReadBack_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QDate>("date");
    for (const char *pattern : {"M/d/yyyy", "MM/dd/yyyy", "M/d/yy", "Short Date"})
        for (const QDate &date : {QDate(2027, 1, 4), QDate(2026, 12, 20)})
            QTest::addRow("%s %s", pattern, qPrintable(date.toString(Qt::ISODate))) << QString::fromLatin1(pattern) << date;
}

// What a report prints in digits, typed into a date box, is the same day.
void TestPrintedDates::printedDatesReadBack()
{
    QFETCH(QString, pattern);
    QFETCH(QDate, date);
    QCOMPARE(ReportFormat::parseDate(ReportFormat::format(date, pattern)), date);
}

QTEST_MAIN(TestPrintedDates)
#include "test_printedDates.moc"
