// The page frame of the list reports and its variants, as laid out.
#include "reports/engine/PageFrame.h"
#include "reports/engine/Paginator.h"
#include "support/LocaleForms.h"

#include <QTest>

#include <optional>

using namespace Report;

namespace {

// A fixed day serves both as the layout's "now" and as the source of every expected date string,
// so the expected lines do not change with the day the test runs.
const QDate kToday(2026, 12, 15);

// Each value switches on one frame setting on top of the defaults in layOut; TitleOnce has no row
// in variants_data and is used only by titleOnceInTheReportHeader.
enum Variant { Standard, NoPageWord, TimeInFooter, NoDate, DateCaption, LargeHeading, TitleOnce };

// Row i holds "B<i>" and "Group <i>" under the two field names the columns in layOut bind to, so
// row 1 prints as "B1 Group 1"; with count 0 the loop adds nothing.
ReportRows rows(int count)
{
    ReportRows r({QStringLiteral("GroupID"), QStringLiteral("GroupName")});
    for (int i = 1; i <= count; ++i)
        r.appendRow({QStringLiteral("B%1").arg(i), QStringLiteral("Group %1").arg(i)});
    return r;
}

// Builds a landscape list with a fixed heading and two columns, applies the one variant, and
// paginates with a fixed title and a time of 10:30, so every text on the page can be predicted.
PageModel layOut(Variant variant, int rowCount)
{
    FlatList list;
    list.name = QStringLiteral("rptFrame");
    list.command = QStringLiteral("cmdFrame");
    list.page = PageSettings::landscape();
    list.frame.heading = QStringLiteral("ACTIVE  GROUPS  -  BUS");
    switch (variant) {
    case Standard: break;
    // This variant also raises the footer size to 9.75, which fonts() checks as 195 on the bare "1
    // of 1".
    case NoPageWord: list.frame.pageWord = false; list.frame.footerSize = 9.75; break;
    case TimeInFooter: list.frame.footerTime = true; break;
    case NoDate: list.frame.dateUnderHeading = false; break;
    // The braces give the local Control its own scope, since a case label may not jump past its
    // initialisation.
    case DateCaption: {
        Control date;
        date.caption = QStringLiteral("Date:");
        date.width = 1000;
        date.height = 285;
        date.font = arial(9, Bold);
        list.frame.dateLine.append(date);
        break;
    }
    case LargeHeading: list.frame.headingSize = 15.75; break;
    case TitleOnce: list.frame.titleInReportHeader = true; break;
    }
    Column id;
    id.caption = QStringLiteral("GID");
    id.field = QStringLiteral("GroupID");
    id.width = 1500;
    Column name;
    name.caption = QStringLiteral("Group Name");
    name.field = QStringLiteral("GroupName");
    list.columns = {id, name};
    PaginateOptions options;
    options.title = QStringLiteral("Lucky Star Casino");
    // 10:30 is the time the "time in footer" row expects through LocaleForms::longTime(QTime(10,
    // 30)).
    options.now = QDateTime(kToday, QTime(10, 30));
    return paginate(buildFlatList(list), rows(rowCount), options);
}

// Returns a copy of the first text item whose text matches exactly, skipping lines and boxes;
// nullopt lets check() fail with the missing text in its message.
std::optional<PageItem> itemWithText(const Page &page, const QString &text)
{
    for (const PageItem &item : page.items())
        if (item.kind == PageItem::Kind::Text && item.text == text)
            return item;
    return std::nullopt;
}

}

class TestPageFrame : public QObject
{
    Q_OBJECT

private slots:
    void variants_data();
    void variants();
    void fonts();
    void titleOnceInTheReportHeader();
};

void TestPageFrame::variants_data()
{
    // The variant travels as an int and is cast back in variants(); the lines are the page's
    // expected lines from top to bottom.
    QTest::addColumn<int>("variant");
    QTest::addColumn<QStringList>("lines");
    const QString title = QStringLiteral("Lucky Star Casino");
    const QString heading = QStringLiteral("ACTIVE  GROUPS  -  BUS");
    const QString date = LocaleForms::longDate(kToday);
    const QString shortDate = LocaleForms::shortDate(kToday);
    const QString captions = QStringLiteral("GID Group Name");
    const QString row = QStringLiteral("B1 Group 1");
    // Texts that share a line are joined by single spaces: this footer is three items, the page
    // numbers, the version text and the short date, which fonts() looks up one by one.
    const QString footer = QStringLiteral("Page: 1 of 1 Orvanta v3.0.10 ") + shortDate;
    QTest::newRow("standard") << int(Standard) << QStringList{title, heading, date, captions, row, footer};
    QTest::newRow("no Page word") << int(NoPageWord)
                                  << QStringList{title, heading, date, captions, row, QStringLiteral("1 of 1 Orvanta v3.0.10 ") + shortDate};
    QTest::newRow("time in footer") << int(TimeInFooter)
                                    << QStringList{title, heading, date, captions, row,
                                                   QStringLiteral("Page: 1 of 1 Orvanta v3.0.10 %1 %2").arg(LocaleForms::longTime(QTime(10, 30)), shortDate)};
    // Only the date line drops out; the other five lines are those of the standard row.
    QTest::newRow("no date") << int(NoDate) << QStringList{title, heading, captions, row, footer};
    QTest::newRow("caption on the date line") << int(DateCaption)
                                              << QStringList{title, heading, QStringLiteral("Date: ") + date, captions, row, footer};
    // The larger heading changes only its size, so the lines match the standard row; fonts()
    // checks the size.
    QTest::newRow("larger heading") << int(LargeHeading) << QStringList{title, heading, date, captions, row, footer};
}

void TestPageFrame::variants()
{
    QFETCH(int, variant);
    QFETCH(QStringList, lines);
    // One row fits on one page, so the whole frame is on pages[0].
    const PageModel model = layOut(Variant(variant), 1);
    QCOMPARE(model.pageCount(), 1);
    QCOMPARE(model.pages[0].lines(), lines);
}

void TestPageFrame::fonts()
{
    const PageModel standard = layOut(Standard, 1);
    auto check = [&](const PageModel &model, const QString &text, int twips, bool bold, bool italic) {
        const std::optional<PageItem> item = itemWithText(model.pages[0], text);
        QVERIFY2(item, qPrintable(text));
        // An item holds an index into model.fonts rather than a font of its own.
        const QFont &font = model.fonts.at(item->font);
        // The pixel size carries the size in twips, so 8.25 points gives 8.25 x 20 = 165.
        QCOMPARE(font.pixelSize(), twips); // points x 20
        QCOMPARE(font.bold(), bold);
        QCOMPARE(font.italic(), italic);
        QCOMPARE(font.family(), QStringLiteral("Arial"));
    };
    check(standard, QStringLiteral("Lucky Star Casino"), 405, true, false);                 // 20.25 bold
    check(standard, QStringLiteral("ACTIVE  GROUPS  -  BUS"), 285, true, false);            // 14.25 bold
    check(standard, LocaleForms::longDate(kToday), 195, true, false);                      // 9.75 bold
    check(standard, QStringLiteral("Page: 1 of 1"), 165, true, false);                      // 8.25 bold
    check(standard, QStringLiteral("Orvanta v3.0.10"), 165, false, true);                   // 8.25 italic
    check(standard, LocaleForms::shortDate(kToday), 165, true, false);
    check(layOut(LargeHeading, 1), QStringLiteral("ACTIVE  GROUPS  -  BUS"), 315, true, false); // 15.75
    // With the page word off, the footer is 9.75 points, 9.75 x 20 = 195, and the text loses
    // "Page: ".
    check(layOut(NoPageWord, 1), QStringLiteral("1 of 1"), 195, true, false);              // 9.75

    // Title and heading centred across the report width; the date and the
    // printing date flush right; the page numbers flush left.
    const Page &page = standard.pages[0];
    // The report area spans 400 to 14995, so its centre is (400 + 14995) / 2 = 7697.5.
    const double left = 400, right = 400 + 14595;
    const std::optional<PageItem> title = itemWithText(page, QStringLiteral("Lucky Star Casino"));
    QVERIFY(title);
    const double titleWidth = textWidth(title->text, arial(20.25, Bold));
    // Checking textWidth against Qt's own metrics for the stored font shows that the model's font
    // is the Arial 20.25 bold the centring below is measured with.
    QVERIFY(qAbs(titleWidth - QFontMetricsF(standard.fonts.at(title->font)).horizontalAdvance(title->text)) < 1);
    // The title's midpoint must lie within 2 of 7697.5, that is x ≈ 7697.5 - titleWidth / 2.
    QVERIFY(qAbs((title->x + titleWidth / 2) - (left + right) / 2) < 2);
    const std::optional<PageItem> date = itemWithText(page, LocaleForms::longDate(kToday));
    QVERIFY(date);
    const double dateWidth = textWidth(date->text, arial(9.75, Bold));
    // The date's right edge must land within 1 of the area's right edge less the text padding.
    QVERIFY(qAbs(date->x + dateWidth - (right - textPadding())) < 1);
    const std::optional<PageItem> pageNumber = itemWithText(page, QStringLiteral("Page: 1 of 1"));
    QVERIFY(pageNumber);
    // Exact float equality: the page number starts at 400 + 30 = 430.
    QCOMPARE(pageNumber->x, float(left + 30));
}

void TestPageFrame::titleOnceInTheReportHeader()
{
    // 120 rows force a second page, which the next line requires.
    const PageModel model = layOut(TitleOnce, 120);
    QVERIFY(model.pageCount() >= 2);
    const QStringList first = model.pages[0].lines();
    // The first page opens with the title, the heading and the date, once, ahead of the captions
    // and the first row.
    QCOMPARE(first.mid(0, 5), QStringList({QStringLiteral("Lucky Star Casino"), QStringLiteral("ACTIVE  GROUPS  -  BUS"),
                                           LocaleForms::longDate(kToday), QStringLiteral("GID Group Name"),
                                           QStringLiteral("B1 Group 1")}));
    const QStringList second = model.pages[1].lines();
    // On later pages the captions come first, with no title, heading or date above them.
    QCOMPARE(second.first(), QStringLiteral("GID Group Name")); // only the captions repeat
    // Only the prefix is checked, so the test does not depend on how many pages 120 rows take.
    QVERIFY(second.last().startsWith(QStringLiteral("Page: 2 of ")));
}

QTEST_MAIN(TestPageFrame)
#include "test_pageFrame.moc"
