// Pagination of small synthetic layouts: page numbers, breaks, splits,
// growing boxes and totals, read back from the laid-out pages.
#include "platform/Error.h"
#include "reports/engine/PageFrame.h"
#include "reports/engine/Paginator.h"
#include "reports/engine/ReportError.h"
#include "support/LocaleForms.h"

#include <QSet>
#include <QTest>

using namespace Report;

namespace {

// A fixed clock and title let every date line and page footer be compared with exact strings built
// from the same two values.
const QDateTime kNow(QDate(2026, 12, 15), QTime(10, 30, 0));
const QString kTitle = QStringLiteral("Lucky Star Casino");

// Every test but the untitled case paginates through here, so each expected frame starts with
// kTitle and shows dates taken from kNow.
PageModel layOut(const ReportDef &def, const ReportRows &rows)
{
    PaginateOptions options;
    options.title = kTitle;
    options.now = kNow;
    return paginate(def, rows, options);
}

// Fills a Column as given; an empty format and a width of 0 are passed through unchanged, and what
// they mean is left to buildFlatList.
Column column(const QString &caption, const QString &field, const QString &format = QString(), int width = 0)
{
    Column c;
    c.caption = caption;
    c.field = field;
    c.format = format;
    c.width = width;
    return c;
}

// A portrait list: name and amount columns, a total in the report footer.
ReportDef listLayout()
{
    FlatList list;
    list.name = QStringLiteral("rptTest");
    list.displayName = QStringLiteral("Test List");
    list.command = QStringLiteral("cmdTest");
    list.page = PageSettings::portrait();
    list.frame.heading = QStringLiteral("TEST  LIST");
    list.columns = {column(QStringLiteral("Name"), QStringLiteral("Name"), QString(), 4000),
                    column(QStringLiteral("Amount"), QStringLiteral("Amount"), QStringLiteral("0"), 2000)};
    // One total, a row count over Name formatted "0", prints as "Total Rows: N"; the tests search
    // for that exact string.
    list.totals = {{QStringLiteral("Total Rows:"), Aggregate::RowCount, QStringLiteral("Name"), QStringLiteral("0")}};
    // The expected frame lines in the tests come out of this definition: title, heading, long
    // date, the captions joined by a blank, and a page footer.
    return buildFlatList(list);
}

// A portrait report of one detail band of the given height.
ReportDef oneBand(int height)
{
    // No frame sections are added, so as in totals() a page holds only what the detail band
    // prints, with no title or page footer lines.
    ReportDef def;
    def.command = QStringLiteral("cmdTest");
    def.page = PageSettings::portrait();
    def.section(SectionKind::Detail).height = height;
    return def;
}

ReportRows numberedRows(int count)
{
    // The Grp column is only read by the grouped layouts; flat layouts ignore it.
    ReportRows rows({QStringLiteral("Name"), QStringLiteral("Amount"), QStringLiteral("Grp")});
    for (int i = 1; i <= count; ++i)
        rows.appendRow({QStringLiteral("Row %1").arg(i, 3, 10, QLatin1Char('0')), i, QStringLiteral("G%1").arg((i - 1) / 3 + 1)});
    return rows;
}

int countLinesWith(const Page &page, const QString &text)
{
    // Counts substring matches, so "Group: G" finds every group header on the page and "Row 0"
    // every row below 100.
    int n = 0;
    for (const QString &line : page.lines())
        if (line.contains(text))
            ++n;
    return n;
}

int pageOf(const PageModel &model, const QString &text)
{
    // Returns the zero-based index of the first page with a matching line, or -1 when none has
    // one.
    for (int p = 0; p < model.pageCount(); ++p)
        if (countLinesWith(model.pages[size_t(p)], text) > 0)
            return p;
    return -1;
}

// A grouped layout: header with the group's name, detail names, footer with
// the group's count that ends its page.
ReportDef groupedLayout(bool breakAfterFooter, bool breakBeforeHeader, bool withReportFooter)
{
    ReportDef def;
    def.name = QStringLiteral("rptGrouped");
    def.command = QStringLiteral("cmdGrouped");
    def.page = PageSettings::portrait();
    FrameSpec frame;
    frame.heading = QStringLiteral("GROUPED  LIST");
    addPageFrame(def, frame);
    Section &header = def.section(SectionKind::GroupHeader);
    header.pageBreakBefore = breakBeforeHeader;
    // The pieces print left to right and read back as one line joined by blanks, e.g. "Group: G1".
    addLine(header, 0, 0, 300, {Piece::label(QStringLiteral("Group:"), 1000), Piece::field(QStringLiteral("Grp"), 1500)});
    Section &detail = def.section(SectionKind::Detail);
    detail.height = 240;
    detail.textBox(300, 0, 3000, 240, QStringLiteral("Name"));
    Section &footer = def.section(SectionKind::GroupFooter);
    footer.pageBreakAfter = breakAfterFooter;
    // RowCount here restarts for each group, as the expected footers "3 rows in G1" and "2 rows in
    // G3" show.
    addLine(footer, 0, 0, 270,
            {Piece::function(Aggregate::RowCount, QStringLiteral("Name"), 600, QStringLiteral("0")),
             Piece::label(QStringLiteral("rows in"), 900), Piece::field(QStringLiteral("Grp"), 1000)});
    if (withReportFooter) {
        Section &summary = def.section(SectionKind::ReportFooter);
        // RowCount over all rows and GroupCount over the whole report; with eight rows this reads
        // "Summary: 8 rows in 3 groups".
        addLine(summary, 0, 0, 270,
                {Piece::label(QStringLiteral("Summary:"), 1200),
                 Piece::function(Aggregate::RowCount, QStringLiteral("Name"), 600, QStringLiteral("0")),
                 Piece::label(QStringLiteral("rows in"), 900),
                 Piece::function(Aggregate::GroupCount, QString(), 600, QStringLiteral("0")),
                 Piece::label(QStringLiteral("groups"), 900)});
    }
    return def;
}

ReportRows groupedRows(int count)
{
    GroupSpec spec;
    // childName is the same string as the grouped layout's command.
    spec.childName = QStringLiteral("cmdGrouped");
    spec.keyColumns = {QStringLiteral("Grp")};
    // Builds the groups from the flat rows keyed on Grp; groupTotals checks that groups keep the
    // order of their first rows.
    return ReportRows::grouped(numberedRows(count), spec);
}

}

// Each private slot is one QTest case; a slot ending in _data supplies the table rows for the slot
// of the same name without that suffix.
class TestPaginator : public QObject
{
    Q_OBJECT

private slots:
    void onePageReport();
    void numberingOverSeveralPages();
    void emptyResultPrintsTheFrame();
    void groupPerPage_data();
    void groupPerPage();
    void coverPage();
    void tallBandSplitsOverTwoPages();
    void keepTogetherMovesTheBand();
    void canGrowBoxGrowsItsBand();
    void textThatDoesNotFit_data();
    void textThatDoesNotFit();
    void boxedTextKeepsItsMargin();
    void textsOfOneLineShareABaseline();
    void totals();
    void groupTotals();
    void unknownFieldIsAnError();
};

void TestPaginator::onePageReport()
{
    const PageModel model = layOut(listLayout(), numberedRows(3));
    QCOMPARE(model.pageCount(), 1);
    // One page for three rows: title, heading, long date, captions, then the first row; the last
    // line is the footer with page count, version text and short date.
    const QStringList lines = model.pages[0].lines();
    QCOMPARE(lines.at(0), kTitle);
    QCOMPARE(lines.at(1), QStringLiteral("TEST  LIST"));
    QCOMPARE(lines.at(2), LocaleForms::longDate(kNow.date()));
    QCOMPARE(lines.at(3), QStringLiteral("Name Amount"));
    QCOMPARE(lines.at(4), QStringLiteral("Row 001 1"));
    QCOMPARE(lines.last(), QStringLiteral("Page: 1 of 1 Orvanta v3.0.10 ") + LocaleForms::shortDate(kNow.date()));
    // Only the presence of the total is checked, not its position among the lines.
    QVERIFY(lines.contains(QStringLiteral("Total Rows: 3")));
}

void TestPaginator::numberingOverSeveralPages()
{
    // 150 rows need at least three pages; the exact count depends on band heights, so the test
    // takes pageCount as found and checks that the pages agree with it.
    const int rowCount = 150;
    const PageModel model = layOut(listLayout(), numberedRows(rowCount));
    const int pages = model.pageCount();
    QVERIFY2(pages >= 3, qPrintable(QString::number(pages)));
    int seen = 0;
    for (int p = 0; p < pages; ++p) {
        const QStringList lines = model.pages[size_t(p)].lines();
        // Every footer shows the final count N, so the total must be known before any page footer
        // is filled in.
        QCOMPARE(lines.last(), QStringLiteral("Page: %1 of %2 Orvanta v3.0.10 %3").arg(p + 1).arg(pages).arg(LocaleForms::shortDate(kNow.date())));
        QCOMPARE(lines.at(0), kTitle);            // the frame on every page
        QCOMPARE(lines.at(3), QStringLiteral("Name Amount"));
        int onPage = 0;
        for (const QString &line : lines) {
            if (line.startsWith(QLatin1String("Row "))) {
                ++seen;
                ++onPage;
                // seen runs across pages, so each row line must carry the next number: if one page
                // ends at Row 050, the next must begin with Row 051, with nothing lost, repeated
                // or reordered at a break.
                QCOMPARE(line, QStringLiteral("Row %1 %2").arg(seen, 3, 10, QLatin1Char('0')).arg(seen));
            }
        }
        // A page without rows is allowed only when it carries the total, i.e. the report footer
        // moved onto a page of its own.
        QVERIFY2(onPage > 0 || lines.contains(QStringLiteral("Total Rows: 150")), "a blank page");
    }
    QCOMPARE(seen, rowCount);
    QCOMPARE(pageOf(model, QStringLiteral("Total Rows: 150")), pages - 1);
}

void TestPaginator::emptyResultPrintsTheFrame()
{
    // Columns without rows still give one page with the full frame, the captions and "Total Rows:
    // 0", and no detail lines in between.
    const PageModel model = layOut(listLayout(), ReportRows({QStringLiteral("Name"), QStringLiteral("Amount")}));
    QCOMPARE(model.pageCount(), 1);
    const QStringList lines = model.pages[0].lines();
    QCOMPARE(lines,
             QStringList({kTitle, QStringLiteral("TEST  LIST"), LocaleForms::longDate(kNow.date()),
                          QStringLiteral("Name Amount"), QStringLiteral("Total Rows: 0"),
                          QStringLiteral("Page: 1 of 1 Orvanta v3.0.10 ") + LocaleForms::shortDate(kNow.date())}));

    // An empty title leaves the title line blank; the rest still prints.
    PaginateOptions options;
    options.now = kNow;
    const PageModel untitled = paginate(listLayout(), numberedRows(1), options);
    QCOMPARE(untitled.pages[0].lines().at(0), QStringLiteral("TEST  LIST"));
}

void TestPaginator::groupPerPage_data()
{
    // breakBefore sets pageBreakBefore on group headers, reportFooter adds the summary band, and
    // pages is the expected count; footers always break after, because groupedLayout gets true
    // first.
    QTest::addColumn<bool>("breakBefore");
    QTest::addColumn<bool>("reportFooter");
    QTest::addColumn<int>("pages");
    // Three groups with a break after each footer give three pages; the break after the last
    // footer starts no empty page.
    QTest::newRow("footer ends its page") << false << false << 3;
    // A header break right after a footer break adds no page: the count stays 3.
    QTest::newRow("and header starts a page") << true << false << 3;
    // The summary follows the last footer's break onto a fourth page.
    QTest::newRow("with a report footer") << false << true << 4;
}

void TestPaginator::groupPerPage()
{
    QFETCH(bool, breakBefore);
    QFETCH(bool, reportFooter);
    QFETCH(int, pages);
    // Eight rows in groups of three: G1 (3), G2 (3), G3 (2).
    const PageModel model = layOut(groupedLayout(true, breakBefore, reportFooter), groupedRows(8));
    QCOMPARE(model.pageCount(), pages);
    const QStringList expectedFooters = {QStringLiteral("3 rows in G1"), QStringLiteral("3 rows in G2"),
                                         QStringLiteral("2 rows in G3")};
    // Page g holds exactly one group header, that of group g + 1, with that group's footer, and
    // numbers itself g + 1 of the total.
    for (int g = 0; g < 3; ++g) {
        const Page &page = model.pages[size_t(g)];
        QCOMPARE(countLinesWith(page, QStringLiteral("Group: G")), 1);
        QCOMPARE(countLinesWith(page, QStringLiteral("Group: G%1").arg(g + 1)), 1);
        QCOMPARE(countLinesWith(page, expectedFooters.at(g)), 1);
        QVERIFY(page.lines().last().startsWith(QStringLiteral("Page: %1 of %2").arg(g + 1).arg(pages)));
    }
    if (reportFooter) {
        const QStringList last = model.pages.back().lines();
        QVERIFY(last.contains(QStringLiteral("Summary: 8 rows in 3 groups")));
    }
    // No page without a body.
    for (const Page &page : model.pages)
        QVERIFY(page.lines().size() > 4);
}

void TestPaginator::coverPage()
{
    // Header breaks are on too, yet the cover's break after and G1's break before together make
    // one page boundary: cover plus three groups is four pages.
    ReportDef def = groupedLayout(true, true, false);
    Section &cover = def.section(SectionKind::ReportHeader);
    // A 13000-twip band followed by a break fills the first page by itself.
    cover.height = 13000;
    cover.pageBreakAfter = true;
    // "%i" prints the title; "%p of %P" prints the page number and the page count, read back as
    // "Page 1 of 4".
    cover.label(0, 0, 11175, 600, QStringLiteral("%i"), arial(27.75, Bold), Align::Center);
    cover.label(0, 12000, 11175, 300, QStringLiteral("Page %p of %P"), arial(8.25), Align::Center);
    const PageModel model = layOut(def, groupedRows(8));
    QCOMPARE(model.pageCount(), 4);
    // The cover page holds only its two labels; the frame's lines begin on page 2.
    QCOMPARE(model.pages[0].lines(), QStringList({kTitle, QStringLiteral("Page 1 of 4")}));
    const QStringList second = model.pages[1].lines();
    QCOMPARE(second.at(0), kTitle);
    QCOMPARE(second.at(1), QStringLiteral("GROUPED  LIST"));
    QCOMPARE(second.at(3), QStringLiteral("Group: G1"));
    QVERIFY(second.last().startsWith(QStringLiteral("Page: 2 of 4")));
}

void TestPaginator::tallBandSplitsOverTwoPages()
{
    ReportDef def;
    def.name = QStringLiteral("rptContractLike");
    def.command = QStringLiteral("cmdTall");
    def.page = PageSettings::portrait();
    Section &header = def.section(SectionKind::PageHeader);
    header.height = 600;
    header.label(0, 0, 11175, 500, QStringLiteral("%i"), arial(20.25, Bold), Align::Center);
    Section &detail = def.section(SectionKind::Detail);
    detail.height = 24348; // two pages' worth
    // Although keepTogether is set, a band taller than one body still splits, as the two-page
    // count shows.
    detail.keepTogether = true;
    detail.box(0, 0, 11175, 24348);
    for (int i = 0; i < 12; ++i)
        detail.label(200, i * 2000, 5000, 300, QStringLiteral("Clause %1").arg(i + 1));
    // Bound to the single row's Name, which prints as "Row 001".
    detail.textBox(200, 23800, 5000, 300, QStringLiteral("Name"));

    const PageModel model = layOut(def, numberedRows(1));
    QCOMPARE(model.pageCount(), 2);
    QStringList all;
    for (const Page &page : model.pages) {
        all += page.lines();
        // The page header repeats on the continuation page, so both pages start with the title.
        QCOMPARE(page.lines().at(0), kTitle);
    }
    for (int i = 0; i < 12; ++i)
        QCOMPARE(all.count(QStringLiteral("Clause %1").arg(i + 1)), 1);
    QVERIFY(all.contains(QStringLiteral("Row 001")));
    QCOMPARE(pageOf(model, QStringLiteral("Clause 1")), 0);
    QCOMPARE(pageOf(model, QStringLiteral("Clause 12")), 1);
    // The box is drawn in two parts, each inside its page's body.
    for (const Page &page : model.pages) {
        int rects = 0;
        for (const PageItem &item : page.items()) {
            if (item.kind != PageItem::Kind::Rect)
                continue;
            ++rects;
            // Each part stays between the body top of keepTogetherMovesTheBand's sum plus this
            // 600-twip page header, and that sum's body bottom, with one twip of tolerance.
            QVERIFY(item.box.top() >= 500 + 600 - 1);
            QVERIFY(item.box.bottom() <= 15840 - 1000 + 1);
        }
        // One rect per page: the single box is drawn as two clipped parts.
        QCOMPARE(rects, 1);
    }
}

void TestPaginator::keepTogetherMovesTheBand()
{
    for (const bool keep : {true, false}) {
        ReportDef def;
        def.command = QStringLiteral("cmdKeep");
        def.page = PageSettings::portrait();
        Section &detail = def.section(SectionKind::Detail);
        detail.height = 1000;
        detail.keepTogether = keep;
        // The items end at 300, 650 and 1000 twips, so after 14 bands the 340 twips left hold only
        // the text box.
        detail.textBox(0, 0, 3000, 300, QStringLiteral("Name"));
        detail.label(0, 350, 3000, 300, QStringLiteral("second line"));
        detail.label(0, 700, 3000, 300, QStringLiteral("third line"));
        // Body 15840 - 500 - 1000 = 14340: 14 bands fill 14000, the 15th does not fit.
        const PageModel model = layOut(def, numberedRows(15));
        QCOMPARE(model.pageCount(), 2);
        if (keep) {
            QCOMPARE(pageOf(model, QStringLiteral("Row 015")), 1);
            // With keep, the whole 15th band moves: page 1 has 14 full bands and Row 015 starts
            // page 2.
            QCOMPARE(countLinesWith(model.pages[0], QStringLiteral("third line")), 14);
        } else {
            // Split between its lines: what fits stays on page 1.
            QCOMPARE(pageOf(model, QStringLiteral("Row 015")), 0);
            // Without keep, Row 015 stays on page 1 but its second and third lines move, so page 1
            // has 14 of each.
            QCOMPARE(countLinesWith(model.pages[0], QStringLiteral("second line")), 14);
        }
        // In both cases page 2 holds exactly one second and one third line, from the 15th band.
        QCOMPARE(countLinesWith(model.pages[1], QStringLiteral("second line")), 1);
        QCOMPARE(countLinesWith(model.pages[1], QStringLiteral("third line")), 1);
    }

    // A band whose text fits and whose rest is empty space makes no page.
    ReportDef def;
    // Only a 300-twip box in a 1000-twip band: the 15th band's text fits in the 340 twips left,
    // and its empty remainder adds no page.
    def.command = QStringLiteral("cmdKeep");
    def.page = PageSettings::portrait();
    Section &detail = def.section(SectionKind::Detail);
    detail.height = 1000;
    detail.textBox(0, 0, 3000, 300, QStringLiteral("Name"));
    const PageModel model = layOut(def, numberedRows(15));
    QCOMPARE(model.pageCount(), 1);
    QCOMPARE(countLinesWith(model.pages[0], QStringLiteral("Row 0")), 15);
}

void TestPaginator::canGrowBoxGrowsItsBand()
{
    const QString contents = QStringLiteral(
        "Two dinner buffets, one show ticket, ten dollars in free play and a souvenir mug for every guest on the coach");
    ReportRows rows({QStringLiteral("Name"), QStringLiteral("Contents")});
    rows.appendRow({QStringLiteral("First"), contents});
    rows.appendRow({QStringLiteral("Second"), QStringLiteral("Short")});

    for (const bool grow : {true, false}) {
        ReportDef def;
        def.command = QStringLiteral("cmdPackages");
        def.page = PageSettings::portrait();
        Section &detail = def.section(SectionKind::Detail);
        detail.height = 300;
        detail.textBox(0, 0, 1500, 240, QStringLiteral("Name"));
        // growing(grow) decides whether the box may grow its band to fit the text.
        detail.textBox(1600, 0, 2500, 240, QStringLiteral("Contents")).growing(grow);
        detail.label(1600, 240, 2500, 60, QString()); // a label under the box moves with it
        detail.line(4200, 0, 4200, 300);               // a rule reaching the band's foot stretches
        const PageModel model = layOut(def, rows);
        const Page &page = model.pages[0];
        const QStringList lines = page.lines();
        // The two Name tops differ by the printed height of the first band.
        double firstTop = -1, secondTop = -1;
        QString shown;
        for (const PageItem &item : page.items()) {
            if (item.text == QLatin1String("First"))
                firstTop = item.box.top();
            if (item.text == QLatin1String("Second"))
                secondTop = item.box.top();
            // Contents items, picked by their left edge and a baseline high on the page, are
            // joined to compare the printed words with the source.
            if (item.kind == PageItem::Kind::Text && item.box.left() >= 400 + 1600 - 1 && item.baseline < 3000)
                shown += item.text + QLatin1Char(' ');
        }
        double ruleBottom = 0;
        // The rule of the first band is the Line item whose top is near the page top.
        for (const PageItem &item : page.items())
            if (item.kind == PageItem::Kind::Line && item.box.top() < 600)
                ruleBottom = item.box.bottom();
        if (grow) {
            // Grown, the first band is taller than 600 and every word prints; simplified() ignores
            // where the lines broke.
            QVERIFY(secondTop - firstTop > 600); // the first row took several lines
            QCOMPARE(shown.simplified(), (contents + QStringLiteral(" Short")).simplified());
            // Without growth the rule ends at 800, a 300-twip band below a body top of 500; grown,
            // it reaches more than 600 past 500.
            QVERIFY(ruleBottom - 500 > 600);
        } else {
            // Without growth each band keeps its 300 twips and the text is cut: its start prints,
            // later words do not.
            QCOMPARE(secondTop - firstTop, 300.0);
            QVERIFY(shown.startsWith(QLatin1String("Two dinner")));
            QVERIFY(!shown.contains(QLatin1String("souvenir")));
            QCOMPARE(ruleBottom, 800.0);
        }
    }
}

void TestPaginator::textThatDoesNotFit_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("grow");
    QTest::addColumn<double>("shrinkTo");
    QTest::addColumn<int>("growAtMost");
    QTest::addColumn<QString>("printed");  // the text items joined by blanks
    QTest::addColumn<double>("size");      // the size it printed in
    QTest::addColumn<int>("cuts");         // entries in PageModel::cuts

    // Far longer than the roughly 25 characters one line of the box holds.
    const QString name = QStringLiteral("Knights of Columbus Council 4471 Social Committee");
    // A box of 2000 × 240 twips holds one line of 8.25 pt: about 25 characters.
    QTest::newRow("fits") << QStringLiteral("Short name") << false << 0.0 << -1 << QStringLiteral("Short name") << 8.25 << 0;
    // Without grow or shrink the text is cut to the words that fit one line, and one cut is
    // recorded in model.cuts.
    QTest::newRow("cut silently, recorded") << name << false << 0.0 << -1 << QStringLiteral("Knights of Columbus") << 8.25
                                            << 1;
    // Growing prints the whole text on more lines at the unchanged size, and records no cut.
    QTest::newRow("grows") << name << true << 0.0 << -1 << name << 8.25 << 0;
    // Shrinking stops at 7 pt, where the text still needs two lines, so it then grows at 7 pt.
    QTest::newRow("shrinks, then grows at 7 pt") << name << true << 7.0 << -1 << name << 7.0 << 0;
    // 7.5 pt is the largest quarter-point size at which it fits one line.
    QTest::newRow("shrinks only as far as it must")
        << QStringLiteral("Knights of Columbus Council") << false << 7.0 << -1 << QStringLiteral("Knights of Columbus Council")
        << 7.5 << 0;
    // growAtMost 240 allows one more 240-twip line; the second line ends with an ellipsis, and no
    // cut is recorded.
    QTest::newRow("grows at most one line, then an ellipsis")
        << name << true << 0.0 << 240 << QStringLiteral("Knights of Columbus Council 4471 Social\u2026") << 8.25 << 0;
}

// A text wider than its box: cut (and recorded), grown, or shrunk to at
// most the smallest size; a limited growth ends with "…".
void TestPaginator::textThatDoesNotFit()
{
    QFETCH(QString, text);
    QFETCH(bool, grow);
    QFETCH(double, shrinkTo);
    QFETCH(int, growAtMost);
    QFETCH(QString, printed);
    QFETCH(double, size);
    QFETCH(int, cuts);

    // The band is exactly as high as the box, so any growth must grow the band.
    ReportDef def = oneBand(240);
    Section &detail = def.section(SectionKind::Detail);
    Control &box = detail.textBox(0, 0, 2000, 240, QStringLiteral("Name")).growing(grow).shrinking(shrinkTo);
    // The rows pass -1 when growth is unlimited, as in the "grows" row that prints the whole text.
    box.growAtMost = growAtMost;
    ReportRows rows({QStringLiteral("Name")});
    rows.appendRow({text});

    const PageModel model = layOut(def, rows);
    QStringList texts;
    double printedSize = 0;
    for (const PageItem &item : model.pages[0].items()) {
        if (item.kind != PageItem::Kind::Text)
            continue;
        texts.append(item.text);
        // pixelSize holds twentieths of a point, so 165 reads as 8.25 pt; all text items of a row
        // share one size, so the last one read decides.
        printedSize = model.fonts.at(item.font).pixelSize() / 20.0;
        // No item relies on clipping: cut or limited text is dropped or shortened before it is
        // placed.
        QVERIFY(!item.clip);
    }
    QCOMPARE(texts.join(QLatin1Char(' ')), printed);
    QCOMPARE(printedSize, size);
    // Only the silent cut adds an entry; growth, shrinking and the ellipsis add none.
    QCOMPARE(model.cuts.size(), cuts);
}

// A boxed text keeps boxMargin() from its box's rules.
void TestPaginator::boxedTextKeepsItsMargin()
{
    ReportDef def = oneBand(1000);
    Section &detail = def.section(SectionKind::Detail);
    // boxed() draws a Rect around the text box and insets its text.
    detail.textBox(0, 0, 4000, 1000, QStringLiteral("Notes")).boxed();
    ReportRows rows({QStringLiteral("Notes")});
    rows.appendRow({QStringLiteral("Call the day before")});

    const PageModel model = layOut(def, rows);
    QRectF rule, text;
    double x = 0;
    // The band has one Rect and one Text, so the last of each kind read is the only one.
    for (const PageItem &item : model.pages[0].items()) {
        if (item.kind == PageItem::Kind::Rect)
            rule = item.box;
        else if (item.kind == PageItem::Kind::Text) {
            text = item.box;
            x = item.x;
        }
    }
    // item.x is where the text starts; its horizontal and vertical insets from the rule both equal
    // boxMargin().
    QCOMPARE(x - rule.left(), double(boxMargin()));
    QCOMPARE(text.top() - rule.top(), double(boxMargin()));
}

// Texts of different sizes that start on one line print on one baseline.
void TestPaginator::textsOfOneLineShareABaseline()
{
    ReportDef def = oneBand(300);
    Section &detail = def.section(SectionKind::Detail);
    // Boxes of equal top and height but fonts of 9, 9.75 and 8.25 pt.
    detail.textBox(0, 0, 3000, 300, QStringLiteral("Name"), {}, arial(9, Bold));
    detail.textBox(3000, 0, 3000, 300, QStringLiteral("Arrives"), {}, arial(9.75, Bold));
    detail.textBox(6000, 0, 1000, 300, QStringLiteral("Guests"), {}, arial(8.25));
    ReportRows rows({QStringLiteral("Name"), QStringLiteral("Arrives"), QStringLiteral("Guests")});
    rows.appendRow({QStringLiteral("Sunset Seniors"), QStringLiteral("12/15/2026"), 40});

    const PageModel model = layOut(def, rows);
    QSet<float> baselines;
    for (const PageItem &item : model.pages[0].items())
        if (item.kind == PageItem::Kind::Text)
            baselines.insert(item.baseline);
    // One distinct baseline means all three texts align on a common baseline rather than each by
    // its own top.
    QCOMPARE(baselines.size(), 1);
}

void TestPaginator::totals()
{
    // Amount mixes an int, a null, a double and a numeric string; Visit mixes dates and a null.
    ReportRows rows({QStringLiteral("Name"), QStringLiteral("Amount"), QStringLiteral("Visit")});
    rows.appendRow({QStringLiteral("a"), 10, QDate(2026, 3, 1)});
    rows.appendRow({QStringLiteral("b"), QVariant(), QVariant()});
    rows.appendRow({QStringLiteral("c"), 30.0, QDate(2026, 1, 9)});
    rows.appendRow({QStringLiteral("d"), QStringLiteral("20.5"), QDate(2026, 12, 31)});

    ReportDef def;
    def.command = QStringLiteral("cmdTotals");
    def.page = PageSettings::portrait();
    def.section(SectionKind::Detail).height = 240;
    Section &footer = def.section(SectionKind::ReportFooter);
    const Font font = arial(8.25);
    addSummary(footer, 0, 0,
               {{QStringLiteral("Sum:"), Aggregate::Sum, QStringLiteral("Amount"), QStringLiteral("0.00")},
                {QStringLiteral("Average:"), Aggregate::Average, QStringLiteral("Amount"), QStringLiteral("0.00")},
                {QStringLiteral("Minimum:"), Aggregate::Minimum, QStringLiteral("Amount"), QStringLiteral("0.00")},
                {QStringLiteral("Maximum:"), Aggregate::Maximum, QStringLiteral("Amount"), QStringLiteral("0.00")},
                {QStringLiteral("Rows:"), Aggregate::RowCount, QStringLiteral("Amount"), QStringLiteral("0")},
                {QStringLiteral("Values:"), Aggregate::ValueCount, QStringLiteral("Amount"), QStringLiteral("0")},
                {QStringLiteral("Earliest:"), Aggregate::Minimum, QStringLiteral("Visit"), QStringLiteral("M/d/yyyy")},
                {QStringLiteral("Latest:"), Aggregate::Maximum, QStringLiteral("Visit"), QStringLiteral("M/d/yyyy")},
                {QStringLiteral("As stored:"), Aggregate::Sum, QStringLiteral("Amount"), QString()}},
               2000, 2000, font, font, Align::Left);
    const QStringList lines = layOut(def, rows).pages[0].lines();
    using LocaleForms::shown;
    // Sum is 10 + 30 + 20.5 = 60.5, counting the string "20.5" as a number and skipping the null;
    // Average is 60.5 / 3 = 20.17; Rows counts all four rows but Values only the three non-null;
    // dates compare as dates.
    QCOMPARE(lines, QStringList({QStringLiteral("Sum: ") + shown(60.5, QStringLiteral("0.00")),
                                 QStringLiteral("Average: ") + shown(20.17, QStringLiteral("0.00")),
                                 QStringLiteral("Minimum: ") + shown(10, QStringLiteral("0.00")),
                                 QStringLiteral("Maximum: ") + shown(30, QStringLiteral("0.00")),
                                 QStringLiteral("Rows: 4"), QStringLiteral("Values: 3"),
                                 QStringLiteral("Earliest: ") + shown(QDate(2026, 1, 9), QStringLiteral("M/d/yyyy")),
                                 QStringLiteral("Latest: ") + shown(QDate(2026, 12, 31), QStringLiteral("M/d/yyyy")),
                                 QStringLiteral("As stored: ") + shown(60.5, QString())}));

    // Over no rows: counts are 0, the others print nothing (sum 0).
    const QStringList empty = layOut(def, ReportRows(rows.columns())).pages[0].lines();
    // Over no rows, Sum prints 0 and the counts 0, while Average, Minimum, Maximum, Earliest and
    // Latest print nothing, leaving the caption without a trailing blank; the unformatted sum
    // prints "0".
    QCOMPARE(empty, QStringList({QStringLiteral("Sum: ") + shown(0, QStringLiteral("0.00")), QStringLiteral("Average:"), QStringLiteral("Minimum:"),
                                 QStringLiteral("Maximum:"), QStringLiteral("Rows: 0"), QStringLiteral("Values: 0"),
                                 QStringLiteral("Earliest:"), QStringLiteral("Latest:"), QStringLiteral("As stored: 0")}));
}

void TestPaginator::groupTotals()
{
    // No breaks and a summary band: the whole report fits one page.
    ReportDef def = groupedLayout(false, false, true);
    Section &footer = def.section(SectionKind::GroupFooter);
    // Per group: G1 (1–3) sums to 6 with maximum 3, G2 (4–6) to 15 with maximum 6, G3 (7–8) to 15
    // with maximum 8.
    footer.function(4000, 0, 1500, 270, Aggregate::Sum, QStringLiteral("Amount"), QStringLiteral("0")).withAlign(Align::Left);
    footer.function(5600, 0, 1500, 270, Aggregate::Maximum, QStringLiteral("Amount"), QStringLiteral("0")).withAlign(Align::Left);
    const PageModel model = layOut(def, groupedRows(8));
    QCOMPARE(model.pageCount(), 1);
    const QStringList lines = model.pages[0].lines();
    QVERIFY(lines.contains(QStringLiteral("3 rows in G1 6 3")));
    QVERIFY(lines.contains(QStringLiteral("3 rows in G2 15 6")));
    QVERIFY(lines.contains(QStringLiteral("2 rows in G3 15 8")));
    QVERIFY(lines.contains(QStringLiteral("Summary: 8 rows in 3 groups")));
    // Groups come in the order of their first rows, each with its own rows.
    QCOMPARE(lines.indexOf(QStringLiteral("Group: G1")) + 1, lines.indexOf(QStringLiteral("Row 001")));
    QCOMPARE(lines.indexOf(QStringLiteral("Group: G3")) + 1, lines.indexOf(QStringLiteral("Row 007")));
}

void TestPaginator::unknownFieldIsAnError()
{
    ReportDef def = listLayout();
    // Binds a text box to a column the rows do not have.
    def.section(SectionKind::Detail).textBox(8000, 0, 1000, 240, QStringLiteral("NoSuchField"));
    try {
        // paginate must throw an AppError numbered ItemNotFound whose description names the field;
        // returning normally fails the test.
        layOut(def, numberedRows(2));
        QFAIL("no error");
    } catch (const AppError &error) {
        QCOMPARE(error.number(), ReportError::ItemNotFound);
        QVERIFY(error.description().contains(QLatin1String("NoSuchField")));
    }
    // The check holds for an empty result too: the columns are known.
    QVERIFY_THROWS_EXCEPTION(AppError, layOut(def, ReportRows({QStringLiteral("Name"), QStringLiteral("Amount")})));
}

// QTEST_MAIN supplies main and runs every slot; the moc include is needed because the Q_OBJECT
// class is declared in this .cpp file.
QTEST_MAIN(TestPaginator)
#include "test_paginator.moc"
