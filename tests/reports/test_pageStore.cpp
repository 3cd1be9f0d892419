// A page gives back exactly the items it was given, whatever they hold.
#include "reports/engine/Paginator.h"

#include <QTest>

#include <cmath>
#include <limits>
#include <vector>

using namespace Report;

// Registering the vector lets QTest carry it as a data column in roundTrip_data.
Q_DECLARE_METATYPE(std::vector<Report::PageItem>)

namespace {

// The box is 2000 wide and 276.5625 high, x sits 30 in from the left and the baseline 221.25 below
// the top; text(400, 300, ...) gives x 430 and baseline 521.25.
PageItem text(double left, double top, const QString &s, Align align = Align::Left, int font = 0)
{
    PageItem item;
    item.kind = PageItem::Kind::Text;
    item.align = align;
    item.font = qint16(font);
    item.box = QRectF(left, top, 2000, 276.5625);
    item.x = float(left + 30);
    item.baseline = float(top + 221.25);
    item.text = s;
    return item;
}

// QRectF(from, to) keeps a negative size when to lies above or left of from: (400, 2000) to (300,
// 1500) gives width -100 and height -500.
PageItem rule(PageItem::Kind kind, QPointF from, QPointF to, float pen = 15, QRgb color = 0xff000000)
{
    PageItem item;
    item.kind = kind;
    item.box = QRectF(from, to);
    item.penWidth = pen;
    item.color = color;
    return item;
}

// Unlike ==, this tells 0.0 from -0.0 by the sign bit and counts two NaNs as equal; floats widen
// to double exactly, so nothing is lost.
bool sameNumber(double a, double b)
{
    return (a == b && std::signbit(a) == std::signbit(b)) || (std::isnan(a) && std::isnan(b));
}

// Every field, bit for bit where it is a number.
QString difference(const PageItem &a, const PageItem &b)
{
    // Names the first group of fields that differ so a failure points at them; an empty string
    // means the items match.
    if (a.kind != b.kind || a.align != b.align || a.clip != b.clip || a.pageCodes != b.pageCodes)
        return QStringLiteral("kind or flags");
    if (a.font != b.font || a.color != b.color || !sameNumber(a.penWidth, b.penWidth))
        return QStringLiteral("font, colour or pen");
    if (!sameNumber(a.box.x(), b.box.x()) || !sameNumber(a.box.y(), b.box.y())
        || !sameNumber(a.box.width(), b.box.width()) || !sameNumber(a.box.height(), b.box.height()))
        return QStringLiteral("box");
    if (!sameNumber(a.x, b.x) || !sameNumber(a.baseline, b.baseline))
        return QStringLiteral("x or baseline");
    if (a.text != b.text)
        return QStringLiteral("text");
    return QString();
}

// Compares sizes first, then reports the index of the first item that differs.
QString difference(const std::vector<PageItem> &a, const std::vector<PageItem> &b)
{
    if (a.size() != b.size())
        return QStringLiteral("%1 items, not %2").arg(a.size()).arg(b.size());
    for (size_t i = 0; i < a.size(); ++i) {
        const QString d = difference(a[i], b[i]);
        if (!d.isEmpty())
            return QStringLiteral("item %1: %2").arg(i).arg(d);
    }
    return QString();
}

}

class TestPageStore : public QObject
{
    Q_OBJECT

private slots:
    void roundTrip_data();
    void roundTrip();
    void pageNumbersFilledIn();
    void itemsSharedWithOtherPages();
};

void TestPageStore::roundTrip_data()
{
    QTest::addColumn<std::vector<PageItem>>("items");
    using Kind = PageItem::Kind;

    // An empty page must also come back empty.
    QTest::newRow("no items") << std::vector<PageItem>{};
    // Latin-1 letters, an empty string, 5000 characters and a leading NUL with a tab test how text
    // is kept.
    QTest::newRow("latin-1, empty and long texts")
        << std::vector<PageItem>{text(720, 720, QStringLiteral("Caf\u00e9 \u00bd price, \u00ff")),
                                 text(720, 1000, QString()),
                                 text(720, 1300, QString(5000, QLatin1Char('x'))),
                                 text(720, 1600, QString(QChar(0)) + QStringLiteral(" and \t"))};
    // Characters beyond Latin-1, including one outside the Basic Multilingual Plane that takes a
    // surrogate pair, followed by plain text again.
    QTest::newRow("other characters")
        << std::vector<PageItem>{text(0, 0, QStringLiteral("\u20ac 12.50 \u2026")),
                                 text(0, 300, QStringLiteral("\u6f22\u5b57 \U0001F3B2 \u03a9")),
                                 text(0, 600, QStringLiteral("plain again"))};
    // A line drawn backwards, a box with a translucent colour and a 7.5 pen, and a zero-size box
    // with pen and colour 0.
    QTest::newRow("every kind")
        << std::vector<PageItem>{rule(Kind::Line, {400, 1440}, {11840, 1440}),
                                 rule(Kind::Line, {400, 2000}, {300, 1500}, 30, 0xffff0000),
                                 rule(Kind::Rect, {400, 2000}, {5000, 2600}, 7.5f, 0x80123456),
                                 text(490, 2090, QStringLiteral("boxed")), rule(Kind::Rect, {0, 0}, {0, 0}, 0, 0)};
    // Three alignments on one spot with fonts 0, 2 and 300; 300 does not fit in one byte.
    PageItem aligned[3] = {text(400, 300, QStringLiteral("left")),
                           text(400, 300, QStringLiteral("centre"), Align::Center, 2),
                           text(400, 300, QStringLiteral("right"), Align::Right, 300)};
    aligned[1].x = 1234.5f;
    // x values that are not left + 30, but are exact in binary.
    aligned[2].x = 2399.984375f;
    aligned[2].clip = true;
    PageItem codes = text(400, 15000, QStringLiteral("Page %p of %P"), Align::Right, 1);
    codes.pageCodes = true;
    QTest::newRow("every flag and font") << std::vector<PageItem>{aligned[0], aligned[1], aligned[2], codes};

    // A top of -0.0 must come back with its sign, and a width of 1/3 has no exact binary form.
    PageItem odd = text(-12.5, -0.0, QStringLiteral("off the page"));
    odd.box.setWidth(1.0 / 3);
    odd.x = float(-1.0 / 3);
    odd.baseline = 0.1f;
    // A top of 3e15, a height of 1e300 that is far beyond float range, the largest float x and the
    // negative smallest denormal baseline.
    PageItem far = text(1e9, 3e15, QStringLiteral("far"));
    far.box.setHeight(1e300);
    far.x = std::numeric_limits<float>::max();
    far.baseline = -std::numeric_limits<float>::denorm_min();
    PageItem cut = rule(Kind::Line, {400, 2000}, {7123.456789, 2400.0009});
    cut.penWidth = 1.0f / 3;
    QTest::newRow("negative, fractional and large numbers")
        << std::vector<PageItem>{odd, far, cut, text(720, 720, QStringLiteral("after"))};
}

void TestPageStore::roundTrip()
{
    QFETCH(std::vector<PageItem>, items);
    // Each of construction, copying and setItems with shared items must give back the same items.
    const Page page(items);
    QCOMPARE(difference(page.items(), items), QString());
    const Page copy = page;
    QCOMPARE(difference(copy.items(), items), QString());

    // Kept as items shared with other pages, they read back the same.
    Page sharing;
    // A list shared with itself has every item in common, so each item can come from the shared
    // set.
    sharing.setItems(items, sharedItems(items, items));
    QCOMPARE(difference(sharing.items(), items), QString());
}

// The items from the first with page codes on come out to be filled in;
// what goes back takes their place, and the items before stay as they were.
void TestPageStore::pageNumbersFilledIn()
{
    PageItem top = text(400, 300, QStringLiteral("Page %p"));
    top.pageCodes = true;
    const std::vector<PageItem> items = {text(400, 0, QStringLiteral("Lucky Star Casino"), Align::Center, 1), top,
                                         text(400, 600, QStringLiteral("Sunset Seniors")),
                                         text(400, 15000, QStringLiteral("%P pages"), Align::Right)};
    Page page(items);
    QVERIFY(page.hasPageCodes());
    // The items come out from the first one with page codes to the end, here items 1 to 3,
    // including the plain "Sunset Seniors" between the coded ones.
    std::vector<PageItem> tail = page.pageCodeItems();
    QCOMPARE(difference(tail, {items.begin() + 1, items.end()}), QString());

    // Text, flag, start and clipping all change, and every change must survive the write-back.
    tail[0].text = QStringLiteral("Page 3");
    tail[0].pageCodes = false;
    tail[0].x = 431.5f;
    tail[0].clip = true;
    page.setPageCodeItems(tail);
    // Once its only coded item comes back with the flag off, the page has no page codes left.
    QVERIFY(!page.hasPageCodes());
    std::vector<PageItem> expected = items;
    expected[1] = tail[0];
    QCOMPARE(difference(page.items(), expected), QString());

    const Page none({text(400, 0, QStringLiteral("no codes"))});
    QVERIFY(!none.hasPageCodes());
}

// Only items equal to the last bit are shared; the others stay the page's.
void TestPageStore::itemsSharedWithOtherPages()
{
    // The caption, the line and the page-code item are equal on both pages; only the telephone
    // value differs.
    const PageItem caption = text(400, 2866.96875, QStringLiteral("Telephone"));
    const PageItem line = rule(PageItem::Kind::Line, {400, 2146.96875}, {11575, 2146.96875});
    PageItem codes = text(400, 14555, QStringLiteral("Page: %p of %P"));
    codes.pageCodes = true;
    const std::vector<PageItem> second = {caption, line, text(3760, 2866.96875, QStringLiteral("559-555-3304")), codes};
    const std::vector<PageItem> third = {caption, line, text(3760, 2866.96875, QStringLiteral("602-555-5045")), codes};
    const auto shared = sharedItems(second, third);
    QVERIFY(shared);
    // Two lists with no item in common give no shared items.
    QVERIFY(!sharedItems({caption}, {line}));

    PageItem nearly = caption;
    // One float step above the caption's baseline, so it is not equal and must be kept as the
    // page's own.
    nearly.baseline = std::nextafter(caption.baseline, 1e9f);
    PageItem zero = line;
    // -0.0 and 0.0 compare equal under ==, yet this item must come back with the negative width.
    zero.box = QRectF(400, 2146.96875, -0.0, 300);
    PageItem zeroShared = line;
    zeroShared.box = QRectF(400, 2146.96875, 0.0, 300);
    // The value's place is shared, its text, start and clipping are the page's.
    PageItem wide = text(3760, 2866.96875, QStringLiteral("415-555-0101 extension 2204 after five"));
    wide.x = 3700.25f;
    wide.clip = true;
    // The items come in another order than the shared ones, and they mix exact matches with near
    // ones.
    const std::vector<PageItem> items = {text(3760, 2866.96875, QStringLiteral("415-555-0101")), caption, nearly,
                                         line, wide, codes};
    Page own(items);
    Page page;
    page.setItems(items, shared);
    QCOMPARE(difference(page.items(), items), QString());
    // Taking the equal items from the shared set makes the page smaller than one that keeps them
    // all itself.
    QVERIFY(page.bytes() < own.bytes());

    Page zeroPage;
    const std::vector<PageItem> zeros = {zero};
    // The shared set holds the 0.0 width; the page must still give back -0.0.
    zeroPage.setItems(zeros, sharedItems({zeroShared}, {zeroShared}));
    QCOMPARE(difference(zeroPage.items(), zeros), QString());
}

QTEST_GUILESS_MAIN(TestPageStore)
#include "test_pageStore.moc"
