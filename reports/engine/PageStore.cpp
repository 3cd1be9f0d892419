#include "reports/engine/Paginator.h"

#include <QHash>

#include <algorithm>
#include <cmath>
#include <cstring>

// A page's items are kept as bytes: per item a flags byte, then its
// numbers and its text. Numbers are counted in 1/256 twip, each taken from
// something the reader already has (a box's top from the top before, the
// pen position from the box's left, the baseline from the box's top), and
// written as a varint: the place of that number among the last few of its
// field where it is one of them (most are: a page's columns, widths and
// line heights repeat), else the number zig-zag folded. A number that is
// not a whole count of 1/256 twip (or is -0) goes out as a marker and its
// eight bytes. So every item reads back exactly as it was put. Texts are
// Latin-1 where every character allows it, UTF-16 otherwise.
//
// The items from the first one that holds "%p"/"%P" on start afresh (no
// differences across that point), so that filling in the page numbers
// writes again only those few items at the end of the page.
//
// Items that recur on every page (a page header, captions, rules) are kept
// once for the whole model, and so are the places of values that recur
// with other texts; a page holds their numbers there (and such a value's
// text and start).

namespace Report {

namespace {

constexpr double kScale = 256; // steps a twip

// Flags byte.
constexpr quint8 kKindMask = 0x03;
// In place of a kind: an item shared with other pages follows, as a varint
// (its number, and whether it is taken whole: 0 in the lowest bit; or as a
// place for this page's text: 1, clipped in the next bit, then x and the
// text).
constexpr quint8 kShared = 0x03;
constexpr int kAlignShift = 2;
constexpr quint8 kClip = 0x10;
constexpr quint8 kPageCodes = 0x20;
constexpr quint8 kNewFont = 0x40;
constexpr quint8 kMore = 0x80; // a second byte follows
// Second byte.
constexpr quint8 kNewPen = 0x01;
constexpr quint8 kNewColor = 0x02;

// The last numbers of one field, oldest overwritten first.
struct Recent
{
    static constexpr int kSize = 16;
    qint64 values[kSize] = {};
    int next = 0;

    int find(qint64 v) const
    {
        for (int i = 0; i < kSize; ++i)
            if (values[i] == v)
                return i;
        return -1;
    }
    void add(qint64 v)
    {
        values[next] = v;
        next = (next + 1) % kSize;
    }
};

// A varint's lowest bits: 1 a place among the recent numbers, 00 a
// number, 10 eight bytes follow.
constexpr quint64 kRecent = 1;
constexpr quint64 kWhole = 2;

// What the writer and the reader carry from one item to the next.
struct State
{
    Recent left, top, width, height, x, baseline, pen;
    qint64 lastTop = 0;
    int font = 0;
    float penWidth = 15;
    QRgb color = 0xff000000;
};

// v in steps where it is a whole number of them, else 0.
qint64 stepsOf(double v)
{
    const double scaled = v * kScale;
    return std::fabs(scaled) < 1e15 && scaled == std::floor(scaled) ? qint64(scaled) : 0;
}

class Writer
{
public:
    explicit Writer(QByteArray &out) : m_out(out) {}

    void byte(quint8 b) { m_out.append(char(b)); }

    void varint(quint64 v)
    {
        while (v >= 0x80) {
            byte(quint8(v | 0x80));
            v >>= 7;
        }
        byte(quint8(v));
    }

    // Writes v as its difference from base; returns v in steps, the base
    // of what follows (0 when v went out whole).
    qint64 number(double v, qint64 base, Recent &recent)
    {
        const double scaled = v * kScale;
        if (std::fabs(scaled) < 1e15 && scaled == std::floor(scaled) && !(v == 0 && std::signbit(v))) {
            const qint64 n = qint64(scaled);
            const qint64 d = n - base;
            const int at = recent.find(d);
            if (at >= 0) {
                varint((quint64(at) << 1) | kRecent);
            } else {
                varint(((quint64(d) << 1) ^ quint64(d >> 63)) << 2);
                recent.add(d);
            }
            return n;
        }
        varint(kWhole);
        char raw[sizeof(double)];
        std::memcpy(raw, &v, sizeof raw);
        m_out.append(raw, sizeof raw);
        return 0;
    }

    void text(const QString &s)
    {
        bool latin1 = true;
        for (const QChar ch : s)
            if (ch.unicode() >= 256) {
                latin1 = false;
                break;
            }
        varint((quint64(s.size()) << 1) | (latin1 ? 0 : 1));
        if (latin1) {
            const qsizetype at = m_out.size();
            m_out.resize(at + s.size());
            char *to = m_out.data() + at;
            for (const QChar ch : s)
                *to++ = char(ch.unicode());
        } else {
            m_out.append(reinterpret_cast<const char *>(s.constData()), s.size() * qsizetype(sizeof(QChar)));
        }
    }

private:
    QByteArray &m_out;
};

class Reader
{
public:
    Reader(const char *from, const char *to)
        : m_p(reinterpret_cast<const uchar *>(from)), m_end(reinterpret_cast<const uchar *>(to))
    {
    }

    bool atEnd() const { return m_p >= m_end; }
    quint8 byte() { return *m_p++; }

    quint64 varint()
    {
        quint64 v = 0;
        int shift = 0;
        for (;;) {
            const quint8 b = *m_p++;
            v |= quint64(b & 0x7f) << shift;
            if (!(b & 0x80))
                return v;
            shift += 7;
        }
    }

    double number(qint64 base, Recent &recent, qint64 *steps)
    {
        const quint64 u = varint();
        qint64 d;
        if (u & kRecent) {
            d = recent.values[u >> 1];
        } else if (u & kWhole) {
            double v;
            std::memcpy(&v, m_p, sizeof v);
            m_p += sizeof v;
            *steps = 0;
            return v;
        } else {
            const quint64 z = u >> 2;
            d = qint64(z >> 1) ^ -qint64(z & 1);
            recent.add(d);
        }
        *steps = base + d;
        return double(*steps) / kScale;
    }

    QString text()
    {
        const quint64 head = varint();
        const qsizetype size = qsizetype(head >> 1);
        if (head & 1) {
            QString s(reinterpret_cast<const QChar *>(m_p), size);
            m_p += size * qsizetype(sizeof(QChar));
            return s;
        }
        QString s = QString::fromLatin1(reinterpret_cast<const char *>(m_p), size);
        m_p += size;
        return s;
    }

private:
    const uchar *m_p;
    const uchar *m_end;
};

bool sameBits(double a, double b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// Equal to the last bit, so that a shared item reads back as the page's own.
bool sameItem(const PageItem &a, const PageItem &b)
{
    return a.kind == b.kind && a.align == b.align && a.clip == b.clip && a.pageCodes == b.pageCodes
           && a.font == b.font && a.color == b.color && sameBits(a.penWidth, b.penWidth)
           && sameBits(a.box.x(), b.box.x()) && sameBits(a.box.y(), b.box.y())
           && sameBits(a.box.width(), b.box.width()) && sameBits(a.box.height(), b.box.height())
           && sameBits(a.x, b.x) && sameBits(a.baseline, b.baseline) && a.text == b.text;
}

quint64 placeKey(const PageItem &item)
{
    quint64 x, y;
    const double left = item.box.x(), top = item.box.y();
    std::memcpy(&x, &left, sizeof x);
    std::memcpy(&y, &top, sizeof y);
    return (x * 0x9e3779b97f4a7c15ULL) ^ y ^ quint64(item.kind);
}

// Equal but for what a value changes: its text, where it starts and
// whether it is clipped.
bool samePlace(const PageItem &a, const PageItem &b)
{
    return a.kind == PageItem::Kind::Text && b.kind == a.kind && a.align == b.align && !a.pageCodes && !b.pageCodes
           && a.font == b.font && a.color == b.color && sameBits(a.penWidth, b.penWidth)
           && sameBits(a.box.x(), b.box.x()) && sameBits(a.box.y(), b.box.y())
           && sameBits(a.box.width(), b.box.width()) && sameBits(a.box.height(), b.box.height())
           && sameBits(a.baseline, b.baseline);
}

using Match = bool (*)(const PageItem &, const PageItem &);
using Keyed = std::pair<quint64, const PageItem *>;

bool byKey(const Keyed &x, const Keyed &y)
{
    return x.first < y.first;
}

// Items looked up by their place on the page.
class ItemTable
{
public:
    ItemTable(std::vector<Keyed> found, Match match)
    {
        std::stable_sort(found.begin(), found.end(), byKey);
        for (const auto &[key, item] : found) {
            if (find(*item, match) >= 0)
                continue;
            if (m_keys.empty() || m_keys.back() != key)
                m_first.insert(key, int(m_keys.size()));
            m_keys.push_back(key);
            m_items.push_back(*item);
        }
    }

    int find(const PageItem &item, Match match) const
    {
        const quint64 key = placeKey(item);
        const auto it = m_first.constFind(key);
        if (it == m_first.constEnd())
            return -1;
        for (int i = *it; i < int(m_keys.size()) && m_keys[size_t(i)] == key; ++i)
            if (match(m_items[size_t(i)], item))
                return i;
        return -1;
    }

    const PageItem &at(quint64 i) const { return m_items[size_t(i)]; }

    size_t bytes() const
    {
        size_t n = m_items.size() * (sizeof(PageItem) + sizeof(quint64) + 16);
        for (const PageItem &item : m_items)
            n += size_t(item.text.size()) * sizeof(QChar);
        return n;
    }

private:
    std::vector<PageItem> m_items; // in the order of their keys
    std::vector<quint64> m_keys;
    QHash<quint64, int> m_first;   // where a key's items start
};

} // namespace

struct SharedItems
{
    ItemTable whole;  // items as they are
    ItemTable values; // places whose text changes from page to page
};

std::shared_ptr<const SharedItems> sharedItems(const std::vector<PageItem> &a, const std::vector<PageItem> &b)
{
    std::vector<Keyed> first;
    for (const PageItem &item : a)
        first.emplace_back(placeKey(item), &item);
    std::sort(first.begin(), first.end(), byKey);
    std::vector<Keyed> whole, values;
    for (const PageItem &item : b) {
        if (item.pageCodes)
            continue;
        const Keyed keyed(placeKey(item), &item);
        const auto [from, to] = std::equal_range(first.begin(), first.end(), keyed, byKey);
        if (std::any_of(from, to, [&](const Keyed &other) { return sameItem(item, *other.second); }))
            whole.push_back(keyed);
        else if (std::any_of(from, to, [&](const Keyed &other) { return samePlace(item, *other.second); }))
            values.push_back(keyed);
    }
    if (whole.empty() && values.empty())
        return {};
    return std::make_shared<SharedItems>(SharedItems{ItemTable(std::move(whole), sameItem),
                                                     ItemTable(std::move(values), samePlace)});
}

size_t sharedItemBytes(const SharedItems &shared)
{
    return shared.whole.bytes() + shared.values.bytes();
}

namespace {

void encode(std::vector<PageItem>::const_iterator from, std::vector<PageItem>::const_iterator to,
            const SharedItems *shared, QByteArray &out)
{
    Writer w(out);
    State s;
    for (auto it = from; it != to; ++it) {
        const PageItem &item = *it;
        if (shared) {
            int at = shared->whole.find(item, sameItem);
            if (at >= 0) {
                w.byte(kShared);
                w.varint(quint64(at) << 1);
                continue;
            }
            at = shared->values.find(item, samePlace);
            if (at >= 0) {
                w.byte(kShared);
                w.varint((quint64(at) << 2) | (item.clip ? 2 : 0) | 1);
                w.number(item.x, stepsOf(item.box.x()), s.x);
                w.text(item.text);
                continue;
            }
        }
        quint8 more = 0;
        if (item.penWidth != s.penWidth)
            more |= kNewPen;
        if (item.color != s.color)
            more |= kNewColor;
        quint8 flags = quint8(item.kind) | quint8(quint8(item.align) << kAlignShift);
        if (item.clip)
            flags |= kClip;
        if (item.pageCodes)
            flags |= kPageCodes;
        if (item.font != s.font)
            flags |= kNewFont;
        if (more)
            flags |= kMore;
        w.byte(flags);
        if (more)
            w.byte(more);
        if (flags & kNewFont) {
            w.varint(quint16(item.font));
            s.font = item.font;
        }
        if (more & kNewPen) {
            w.number(item.penWidth, 0, s.pen);
            s.penWidth = item.penWidth;
        }
        if (more & kNewColor) {
            w.varint(item.color);
            s.color = item.color;
        }
        const qint64 left = w.number(item.box.x(), 0, s.left);
        const qint64 top = w.number(item.box.y(), s.lastTop, s.top);
        s.lastTop = top;
        w.number(item.box.width(), 0, s.width);
        w.number(item.box.height(), 0, s.height);
        w.number(item.x, left, s.x);
        w.number(item.baseline, top, s.baseline);
        w.text(item.text);
    }
}

void decode(const char *from, const char *to, const SharedItems *shared, std::vector<PageItem> &items)
{
    Reader r(from, to);
    State s;
    qint64 left, top, unused;
    while (!r.atEnd()) {
        const quint8 flags = r.byte();
        if (flags == kShared) {
            const quint64 u = r.varint();
            if (!(u & 1)) {
                items.push_back(shared->whole.at(u >> 1));
                continue;
            }
            PageItem item = shared->values.at(u >> 2);
            item.clip = u & 2;
            item.x = float(r.number(stepsOf(item.box.x()), s.x, &unused));
            item.text = r.text();
            items.push_back(std::move(item));
            continue;
        }
        PageItem item;
        const quint8 more = (flags & kMore) ? r.byte() : 0;
        item.kind = PageItem::Kind(flags & kKindMask);
        item.align = Align((flags >> kAlignShift) & 0x03);
        item.clip = flags & kClip;
        item.pageCodes = flags & kPageCodes;
        if (flags & kNewFont)
            s.font = qint16(quint16(r.varint()));
        if (more & kNewPen)
            s.penWidth = float(r.number(0, s.pen, &unused));
        if (more & kNewColor)
            s.color = QRgb(r.varint());
        item.font = qint16(s.font);
        item.penWidth = s.penWidth;
        item.color = s.color;
        const double x = r.number(0, s.left, &left);
        const double y = r.number(s.lastTop, s.top, &top);
        s.lastTop = top;
        const double w = r.number(0, s.width, &unused);
        const double h = r.number(0, s.height, &unused);
        item.box = QRectF(x, y, w, h);
        item.x = float(r.number(left, s.x, &unused));
        item.baseline = float(r.number(top, s.baseline, &unused));
        item.text = r.text();
        items.push_back(std::move(item));
    }
}

} // namespace

Page::Page(const std::vector<PageItem> &items)
{
    setItems(items);
}

void Page::setItems(const std::vector<PageItem> &items, std::shared_ptr<const SharedItems> shared)
{
    m_shared = std::move(shared);
    thread_local QByteArray buffer;
    buffer.resize(0);
    const auto codes = std::find_if(items.begin(), items.end(), [](const PageItem &i) { return i.pageCodes; });
    encode(items.begin(), codes, m_shared.get(), buffer);
    m_tail = int(buffer.size());
    m_pageCodes = codes != items.end();
    encode(codes, items.end(), m_shared.get(), buffer);
    m_data = QByteArray(buffer.constData(), buffer.size());
}

std::vector<PageItem> Page::items() const
{
    std::vector<PageItem> items;
    const char *data = m_data.constData();
    decode(data, data + m_tail, m_shared.get(), items);
    decode(data + m_tail, data + m_data.size(), m_shared.get(), items);
    return items;
}

std::vector<PageItem> Page::pageCodeItems() const
{
    std::vector<PageItem> items;
    decode(m_data.constData() + m_tail, m_data.constData() + m_data.size(), m_shared.get(), items);
    return items;
}

void Page::setPageCodeItems(const std::vector<PageItem> &items)
{
    QByteArray data(m_data.constData(), m_tail);
    encode(items.begin(), items.end(), m_shared.get(), data);
    m_data = QByteArray(data.constData(), data.size());
    m_pageCodes = std::any_of(items.begin(), items.end(), [](const PageItem &i) { return i.pageCodes; });
}

size_t PageModel::bytes() const
{
    size_t n = pages.capacity() * sizeof(Page);
    const SharedItems *counted = nullptr;
    for (const Page &page : pages) {
        n += size_t(page.bytes());
        if (page.shared() && page.shared() != counted) {
            counted = page.shared();
            n += sharedItemBytes(*counted);
        }
    }
    return n;
}

}
