// The list reports on the standard fixture: every bound field names a
// column of its command, every report renders, and the pages read as the
// layouts say.
#include "reports/ReportsModule.h"
#include "support/DbProbe.h"
#include "support/TestSupport.h"

#include "CommandTestKit.h"

#include "platform/Printing.h"
#include "reports/engine/DataReport.h"
#include "reports/engine/Renderer.h"
#include "reports/engine/ReportProtocol.h"
#include "reports/layouts/ListLayouts.h"
#include "shared/Format.h"
#include "shared/modShared.h"
#include "zelvo/DataComponent.h"
#include "zelvo/testing/Fixture.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

#include <memory>

namespace {

using CommandTestKit::parametersOf;

// Builds a report definition from its registered factory. An unknown name gives a default
// definition, whose empty name fails the checks in everyListReportIsRegistered.
Report::ReportDef definitionOf(const QString &report)
{
    const ReportFactory *factory = ReportProtocol::reports().find(report);
    if (!factory)
        return {};
    return (*factory)();
}

// One page of a PDF's text per entry.
QStringList pdfPages(const QString &path)
{
    // Trailing blank entries are dropped so that a page break after the last page is not counted
    // as an extra page.
    QStringList pages = pdfText(path).split(QLatin1Char('\f'));
    while (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

// The text with runs of blanks made one blank.
QString simplified(const QString &text)
{
    // QString::simplified also trims both ends and treats newlines as blanks, so text that wraps
    // across lines in the PDF still matches a one-line expectation.
    return text.simplified();
}

}

class TestListLayouts : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void everyListReportIsRegistered();
    void bindingsNameColumnsOfTheCommand_data();
    void bindingsNameColumnsOfTheCommand();
    void everyReportRendersToPdf_data();
    void everyReportRendersToPdf();

    void dayScheduleHasCoverAndOnePagePerDate();
    void stateWithBusAndAirGroupsIsTwoGroups();
    void radiusSummaryMatchesTheDatabase();
    void coinInSummaryMatchesTheDatabase();
    void landscapeAndPortraitPages_data();
    void landscapeAndPortraitPages();
    void longPackageContentsGrowTheRow();
    void familiesShareOneLayout();
    void busesDueTodayCarriesTheDateInItsName();

private:
    // Lays out the report, writes it as a PDF in the print folder and returns the path. An earlier
    // file for the same report is overwritten.
    QString render(const QString &report, const QVariantList &parameters = {});

    std::unique_ptr<TestEnv> m_env;
    // The fixture is built once for the whole class, so a test that adds rows deletes them again
    // before it ends.
    QString m_database;
};

// The order matters: reports are registered, the fixture is built around the test's today T, the
// data component is pointed at it, and the display name that every page prints is set.
void TestListLayouts::initTestCase()
{
    registerReports();
    m_env = std::make_unique<TestEnv>();
    m_database = Fixture::build(m_env->dataDir(), T);
    QVERIFY(!m_database.isEmpty());
    DataComponent::setDatabaseFile(m_database);
    CasinoDisplayName = QStringLiteral("Silver Mesa Casino");
}

void TestListLayouts::cleanupTestCase()
{
    // The report protocol is shut down before the data access object and the environment it
    // depends on are released.
    ReportProtocol::shutdown();
    DataAccess.reset();
    m_env.reset();
}

void TestListLayouts::init()
{
    // Each test sees the database as it is now.
    DataReport::release();
}

// The layout model is built from the registered report and the given parameters, then printed
// through the renderer's print job.
QString TestListLayouts::render(const QString &report, const QVariantList &parameters)
{
    const auto model = ReportProtocol::layOut(report, parameters);
    const QString path = QDir(m_env->printDir()).filePath(report + QStringLiteral(".pdf"));
    Printing::writePdf(ReportRenderer::printJob(model), path);
    // A folder to keep the files in, for looking at them.
    const QString keep = qEnvironmentVariable("ORVANTA_KEEP_PDFS");
    if (!keep.isEmpty()) {
        // The old copy is removed first because QFile::copy does not overwrite an existing file.
        QFile::remove(QDir(keep).filePath(report + QStringLiteral(".pdf")));
        QFile::copy(path, QDir(keep).filePath(report + QStringLiteral(".pdf")));
    }
    return path;
}

// 48 names and 48 distinct names mean there are no duplicates. Each definition must carry its own
// name, a command the data environment knows and a display name.
void TestListLayouts::everyListReportIsRegistered()
{
    const QStringList names = ListLayouts::names();
    QCOMPARE(names.size(), 48);
    QCOMPARE(QSet<QString>(names.cbegin(), names.cend()).size(), 48);
    for (const QString &name : names) {
        const Report::ReportDef def = definitionOf(name);
        QVERIFY2(def.name == name, qPrintable(name));
        QVERIFY2(DataReport::instance().commands().contains(def.command), qPrintable(name + QStringLiteral(" ") + def.command));
        QVERIFY2(!def.displayName.isEmpty(), qPrintable(name));
    }
}

// One row per list report; everyReportRendersToPdf_data reuses this table.
void TestListLayouts::bindingsNameColumnsOfTheCommand_data()
{
    QTest::addColumn<QString>("report");
    for (const QString &name : ListLayouts::names())
        QTest::newRow(qPrintable(name)) << name;
}

// Every text box and function names a column its command returns: a
// misspelt binding anywhere fails here.
void TestListLayouts::bindingsNameColumnsOfTheCommand()
{
    QFETCH(QString, report);
    const Report::ReportDef def = definitionOf(report);
    // The command runs with the parameters the test kit supplies for it. At least one row is
    // required so the check below runs against real columns.
    const ReportRows rows = DataReport::instance().query(def.command, parametersOf(def.command));
    QVERIFY2(rows.rowCount() > 0, qPrintable(def.command + QStringLiteral(" has no rows on the fixture")));
    QStringList missing;
    for (const Report::Section &section : def.sections)
        for (const Report::Control &c : section.controls) {
            // Only text boxes and functions bind to data; labels and other controls are skipped.
            if (c.kind != Report::ControlKind::TextBox && c.kind != Report::ControlKind::Function)
                continue;
            if (c.field.isEmpty()) {
                // Only a count of the rows or the groups may name no field.
                const bool counts = c.kind == Report::ControlKind::Function
                                    && (c.function == Report::Aggregate::RowCount
                                        || c.function == Report::Aggregate::GroupCount);
                if (!counts)
                    missing.append(QStringLiteral("(empty)"));
                continue;
            }
            // A field passes if it is a column of the rows or, for a grouped row set, one of its
            // parent columns; both lookups return a negative index when the name is absent.
            if (rows.columnIndex(c.field) < 0 && rows.parentColumnIndex(c.field) < 0)
                missing.append(c.field);
        }
    QVERIFY2(missing.isEmpty(), qPrintable(report + QStringLiteral(": ") + missing.join(QStringLiteral(", "))));
}

void TestListLayouts::everyReportRendersToPdf_data()
{
    bindingsNameColumnsOfTheCommand_data();
}

// Every report must render at least one page, and its text must include the display name set in
// initTestCase and the version string.
void TestListLayouts::everyReportRendersToPdf()
{
    QFETCH(QString, report);
    const Report::ReportDef def = definitionOf(report);
    const QString path = render(report, parametersOf(def.command));
    QVERIFY(pdfPageCount(path) >= 1);
    const QString text = simplified(pdfText(path));
    QVERIFY2(text.contains(QStringLiteral("Silver Mesa Casino")), qPrintable(report));
    QVERIFY2(text.contains(QStringLiteral("Orvanta v3.0.10")), qPrintable(report));
}

void TestListLayouts::dayScheduleHasCoverAndOnePagePerDate()
{
    // Visits dated T (8.4), T+1 (10.08), T+5 (11.76), T+10 (13.44), T+20 (20.16).
    const QString path = render(QStringLiteral("rpt30DaySchedule"));
    const QStringList pages = pdfPages(path);
    QCOMPARE(pdfPageCount(path), 6);
    QCOMPARE(pages.size(), 6);

    const QString cover = simplified(pages.first());
    QVERIFY(cover.contains(QStringLiteral("30 Day Schedule Report - Group Visits")));
    QVERIFY(cover.contains(QStringLiteral("Dates not listed in this report indicate no visits scheduled for the missing date(s)")));
    QVERIFY(cover.contains(QStringLiteral("Page 1 of 6")));
    // The upper-case heading appears only on the date pages, never on the cover.
    QVERIFY(!cover.contains(QStringLiteral("30 DAY SCHEDULE REPORT")));

    const QList<QDate> dates = {T, T.addDays(1), T.addDays(5), T.addDays(10), T.addDays(20)};
    for (int i = 0; i < dates.size(); ++i) {
        // Page 0 is the cover, so date i is on page i + 1.
        const QString page = simplified(pages.at(i + 1));
        QVERIFY2(page.contains(QStringLiteral("30 DAY SCHEDULE REPORT")), qPrintable(page));
        QVERIFY2(page.contains(QStringLiteral("Visit Date: ") + ReportFormat::shortDate(dates.at(i))),
                 qPrintable(page));
        QVERIFY2(page.contains(QStringLiteral("Groups due on selected date: 1")), qPrintable(page));
        QVERIFY2(page.contains(QStringLiteral("Book Date")), qPrintable(page));
        // Only this date's visit on the page.
        QCOMPARE(page.count(QStringLiteral("Visit Date:")), 1);
    }
    // The 180-day schedule has no booking date column.
    const QString longer = simplified(pdfText(render(QStringLiteral("rpt180DaySchedule"))));
    QVERIFY(!longer.contains(QStringLiteral("Book Date")));
    QVERIFY(longer.contains(QStringLiteral("180 Day Schedule Report - Group Visits")));
}

void TestListLayouts::stateWithBusAndAirGroupsIsTwoGroups()
{
    {
        // The writer lives in its own block, so the new row is written before the report reads the
        // database.
        Fixture::Writer w(m_database);
        // The test expects Nevada to already have a BUS group, so this AIR group splits the state
        // into two groups keyed by state and junket.
        w.add(Fixture::Group{.id = QStringLiteral("A40.2"), .name = QStringLiteral("High Desert Air Club"),
                             .junket = QStringLiteral("AIR"), .city = QStringLiteral("Reno"), .state = QStringLiteral("NV"),
                             .zip = QStringLiteral("89501"), .areaCode = 775});
    }
    const QString path = render(QStringLiteral("rptStates"));
    const QStringList pages = pdfPages(path);
    QStringList nevada;
    for (const QString &page : pages) {
        const QString p = simplified(page);
        if (p.contains(QStringLiteral("State: Nevada")))
            nevada.append(p);
    }
    QCOMPARE(nevada.size(), 2);
    // Exactly one of the two Nevada pages shows BUS.
    QVERIFY(nevada.at(0).contains(QStringLiteral("BUS")) != nevada.at(1).contains(QStringLiteral("BUS")));
    for (const QString &p : nevada)
        QVERIFY2(p.contains(QStringLiteral("1 Groups from: Nevada")), qPrintable(p));

    // The summary counts the groups of every state with a row in tblStates,
    // and Nevada twice.
    const QList<QVariantList> summary =
        DbProbe::values(m_database, QStringLiteral("SELECT COUNT(*), COUNT(DISTINCT m.State || '|' || m.Junket) FROM tblMain m "
                                                   "JOIN tblStates s ON s.State = m.State"));
    QCOMPARE(summary.size(), 1);
    const int groups = summary.first().at(0).toInt();
    const int combos = summary.first().at(1).toInt();
    const QString last = simplified(pages.last());
    QVERIFY2(last.contains(QStringLiteral("Summary")), qPrintable(last));
    QVERIFY2(last.contains(QStringLiteral("%1 Groups from %2 States").arg(groups).arg(combos)), qPrintable(last));

    {
        // The added group is removed because the fixture is shared by the later tests.
        Fixture::Writer w(m_database);
        w.exec(QStringLiteral("DELETE FROM tblMain WHERE GroupID = ?"), {QStringLiteral("A40.2")});
    }
}

// The totals are read straight from the database and compared with the rendered text in the
// report's locale. The average is shown with two decimals.
void TestListLayouts::radiusSummaryMatchesTheDatabase()
{
    const QList<QVariantList> miles =
        DbProbe::values(m_database, QStringLiteral("SELECT SUM(Miles), MIN(Miles), MAX(Miles), AVG(Miles) FROM tblMain"));
    QCOMPARE(miles.size(), 1);
    const qlonglong total = miles.first().at(0).toLongLong();
    const int shortest = miles.first().at(1).toInt();
    const int longest = miles.first().at(2).toInt();
    const double average = miles.first().at(3).toDouble();
    // Numbers with the locale's separators.
    const QLocale locale = ReportFormat::locale();
    const QString text = simplified(pdfText(render(QStringLiteral("rptRadius"))));
    QVERIFY2(text.contains(QStringLiteral("*Total Miles Traveled (All Groups) ") + locale.toString(total)), qPrintable(text));
    QVERIFY(text.contains(QStringLiteral("Shortest Distance Traveled ") + locale.toString(shortest)));
    QVERIFY(text.contains(QStringLiteral("Longest Distance Traveled ") + locale.toString(longest)));
    QVERIFY(text.contains(QStringLiteral("Average Distance Traveled ") + locale.toString(average, 'f', 2)));
    QVERIFY(text.contains(QStringLiteral("* Total miles is for one-way distance, not round trip.")));
}

void TestListLayouts::coinInSummaryMatchesTheDatabase()
{
    // The fixture's one group over $100K: 125,000.00.
    const QString text = simplified(pdfText(render(QStringLiteral("rptTop100K"))));
    QVERIFY(text.contains(QStringLiteral("GROUPS WITH TOTAL COIN-IN OVER $100,000.00")));
    QVERIFY2(text.contains(QStringLiteral("Total Groups......................... 1")), qPrintable(text));
    const QString amount = ReportFormat::format(125000.0, QStringLiteral("\"$\"#,##0.00")); // $125,000.00 in en_US
    QVERIFY(text.contains(QStringLiteral("Total Coin In - All Groups ") + amount));
    QVERIFY(text.contains(QStringLiteral("Avg Coin In Per Group........ ") + amount));
    // The heading of rptTop5K is read from its definition's lblHeading caption rather than from a
    // rendered page.
    QString top5k;
    for (const Report::Section &section : definitionOf(QStringLiteral("rptTop5K")).sections)
        for (const Report::Control &c : section.controls)
            if (c.name == QLatin1String("lblHeading"))
                top5k = simplified(c.caption);
    QCOMPARE(top5k, QStringLiteral("GROUPS WITH COIN-IN BETWEEN $1,000 AND $9,999"));
    QVERIFY(text.contains(QStringLiteral("Sunset Seniors Club")));
    QVERIFY(!text.contains(QStringLiteral("Valley Bingo Friends")));
}

void TestListLayouts::landscapeAndPortraitPages_data()
{
    QTest::addColumn<QString>("report");
    QTest::addColumn<bool>("landscape");
    // The true rows expect landscape pages and the false rows portrait pages.
    QTest::newRow("active groups") << QStringLiteral("rptActiveBusCo") << true;
    QTest::newRow("day schedule") << QStringLiteral("rpt7DaySchedule") << true;
    QTest::newRow("departures") << QStringLiteral("rptDepartsPast30Days") << true;
    QTest::newRow("companies with groups") << QStringLiteral("rptTransCoGroups") << true;
    QTest::newRow("states") << QStringLiteral("rptStates") << false;
    QTest::newRow("coin-in") << QStringLiteral("rptTop5K") << false;
    QTest::newRow("packages") << QStringLiteral("rptPackages") << false;
}

void TestListLayouts::landscapeAndPortraitPages()
{
    QFETCH(QString, report);
    QFETCH(bool, landscape);
    const Report::ReportDef def = definitionOf(report);
    const QString path = render(report, parametersOf(def.command));
    QProcess info;
    // The external tool prints a line "Page size: W x H"; the regex captures W and H in points.
    info.start(QStringLiteral("pdfinfo"), {path});
    QVERIFY(info.waitForFinished());
    const QString out = QString::fromLocal8Bit(info.readAllStandardOutput());
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("Page size:\\s+([\\d.]+) x ([\\d.]+)")).match(out);
    QVERIFY2(m.hasMatch(), qPrintable(out));
    const double width = m.captured(1).toDouble();
    const double height = m.captured(2).toDouble();
    // A page wider than it is tall is landscape.
    QCOMPARE(width > height, landscape);
    // The layout spends the paper's width.
    QCOMPARE(def.page.reportWidth, landscape ? Report::PageSettings::landscape().reportWidth
                                             : Report::PageSettings::portrait().reportWidth);
    // US Letter either way.
    QCOMPARE(qRound(qMax(width, height)), 792);
    QCOMPARE(qRound(qMin(width, height)), 612);
}

// The package's contents are long enough to need more lines than the two the design allows for, so
// the row must grow to hold them.
void TestListLayouts::longPackageContentsGrowTheRow()
{
    const QString contents = QStringLiteral(
        "Two buffet vouchers, one free play card worth ten dollars, a souvenir deck of cards, priority seating "
        "at the evening show, a discount on the hotel spa and a farewell drink at the lounge bar ENDOFCONTENTS");
    {
        Fixture::Writer w(m_database);
        w.add(Fixture::Package{.id = QStringLiteral("P9.9"), .name = QStringLiteral("GRAND TOUR"),
                               .code = QStringLiteral("GT-1"), .value = 40, .starts = T.addDays(-10),
                               .expires = T.addDays(60), .contents = contents});
    }
    const auto model = ReportProtocol::layOut(QStringLiteral("rptPackages"));
    // The contents take more lines than the two of the design.
    int contentLines = 0;
    // Counts the text items on the first page that are pieces of the contents. Items of three
    // characters or fewer are skipped so short fragments that happen to appear in the contents are
    // not counted.
    for (const Report::PageItem &item : model->pages.front().items())
        if (item.kind == Report::PageItem::Kind::Text && contents.contains(item.text) && item.text.size() > 3)
            ++contentLines;
    QVERIFY2(contentLines > 2, qPrintable(QString::number(contentLines)));
    const QString text = simplified(pdfText(render(QStringLiteral("rptPackages"))));
    QVERIFY(text.contains(QStringLiteral("ENDOFCONTENTS")));
    QVERIFY(text.contains(QStringLiteral("GRAND TOUR")));
    QVERIFY(text.contains(ReportFormat::format(40.0, QStringLiteral("\"$\"#,##0.00"))));

    // This writer is not in a block; it lives until the function returns, after the rendering
    // checks.
    Fixture::Writer w(m_database);
    w.exec(QStringLiteral("DELETE FROM tblPackages WHERE PackageID = ?"), {QStringLiteral("P9.9")});
}

// The families are built by functions that take a day count or a flag. Bound fields must match
// across members, while command, texts and top margin may differ.
void TestListLayouts::familiesShareOneLayout()
{
    // Members of a family differ only in name, command, texts and the few
    // settings their reports name.
    const Report::ReportDef d14 = ListLayouts::departureList(14);
    const Report::ReportDef d30 = ListLayouts::departureList(30);
    const Report::ReportDef d180 = ListLayouts::departureList(180);
    QCOMPARE(d14.command, QStringLiteral("cmdDepartReport"));
    QCOMPARE(d30.command, QStringLiteral("cmdDepartsPast30Days"));
    QCOMPARE(d14.boundFields(), d180.boundFields());
    QCOMPARE(d30.page.topMargin, 1440);
    QCOMPARE(d180.page.topMargin, 500);

    // The 14-day departure list is rendered to check its title, its "1 of 1" page count without a
    // "Page:" label, and its total.
    const QString text14 = simplified(pdfText(render(QStringLiteral("rptDepart"))));
    QVERIFY(text14.contains(QStringLiteral("DEPARTURES - PAST 14 DAYS")));
    QVERIFY(!text14.contains(QStringLiteral("Page:")));
    QVERIFY(text14.contains(QStringLiteral("1 of 1")));
    QVERIFY(text14.contains(QStringLiteral("Total Departures.: 1")));
    QVERIFY(text14.contains(QStringLiteral("10:30:00 AM"))); // the time in its footer

    const Report::ReportDef s7 = ListLayouts::daySchedule(7);
    const Report::ReportDef s180 = ListLayouts::daySchedule(180);
    QCOMPARE(s7.command, QStringLiteral("cmd7DayVisit_Grouping"));
    // The 7-day schedule binds AddDate, which the 180-day one leaves out, matching the missing
    // "Book Date" column seen in dayScheduleHasCoverAndOnePagePerDate.
    QVERIFY(s7.boundFields().contains(QStringLiteral("AddDate")));
    QVERIFY(!s180.boundFields().contains(QStringLiteral("AddDate")));

    QCOMPARE(ListLayouts::coinInList(1).command, QStringLiteral("cmdTop5K"));
    QCOMPARE(ListLayouts::coinInList(1).boundFields(), ListLayouts::coinInList(100).boundFields());
    QVERIFY(ListLayouts::arrivalProfile(false).boundFields().size() == ListLayouts::arrivalProfile(true).boundFields().size());
}

// The display name is built when the definition is made, from the long form of T or T plus one
// day.
void TestListLayouts::busesDueTodayCarriesTheDateInItsName()
{
    // "Tuesday, December 15, 2026" in en_US.
    QCOMPARE(definitionOf(QStringLiteral("rptBusesDueToday")).displayName,
             QStringLiteral("Buses Due Today: ") + ReportFormat::longDate(T));
    QCOMPARE(definitionOf(QStringLiteral("rptBusesDueTomorrow")).displayName,
             QStringLiteral("Buses Due Tomorrow: ") + ReportFormat::longDate(T.addDays(1)));
    // The first page must carry the heading, the long date, the count and the fixture group due
    // today.
    const QStringList pages = pdfPages(render(QStringLiteral("rptBusesDueToday")));
    const QString first = simplified(pages.first());
    QVERIFY(first.contains(QStringLiteral("GROUPS DUE TODAY")));
    QVERIFY(first.contains(ReportFormat::longDate(T)));
    QVERIFY(first.contains(QStringLiteral("Groups Due Today: 1")));
    QVERIFY(first.contains(QStringLiteral("Sunset Seniors Club")));
}

// Unlike the data test, this uses QTEST_MAIN, which creates a GUI-capable application when Qt's
// GUI module is linked.
QTEST_MAIN(TestListLayouts)
#include "test_listLayouts.moc"
