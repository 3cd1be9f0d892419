#include "zelvo/TextOrder.h"

#include <QChar>

#include <sqlite3.h>

namespace {

// Reads a text one code point at a time.
class Utf16Points
{
public:
    explicit Utf16Points(QStringView text) : m_text(text) {}
    bool atEnd() const { return m_at >= m_text.size(); }
    char32_t peek() const
    {
        const QChar c = m_text.at(m_at);
        if (c.isHighSurrogate() && m_at + 1 < m_text.size() && m_text.at(m_at + 1).isLowSurrogate())
            return QChar::surrogateToUcs4(c, m_text.at(m_at + 1));
        return c.unicode();
    }
    void next() { m_at += peek() > 0xFFFF ? 2 : 1; }

private:
    QStringView m_text;
    qsizetype m_at = 0;
};

class Utf8Points
{
public:
    explicit Utf8Points(QByteArrayView text) : m_text(text) {}
    bool atEnd() const { return m_at >= m_text.size(); }
    char32_t peek() const { return decode().first; }
    void next() { m_at += decode().second; }

private:
    // The code point at the reading place and its length in bytes; a byte
    // that starts no valid sequence stands for itself.
    std::pair<char32_t, int> decode() const
    {
        const auto byte = [this](qsizetype i) { return static_cast<unsigned char>(m_text.at(i)); };
        const unsigned char lead = byte(m_at);
        if (lead < 0x80)
            return {lead, 1};
        const int length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        if (length == 1 || m_at + length > m_text.size())
            return {lead, 1};
        char32_t point = lead & (0x3F >> (length - 1));
        for (int k = 1; k < length; ++k) {
            const unsigned char trail = byte(m_at + k);
            if ((trail & 0xC0) != 0x80)
                return {lead, 1};
            point = (point << 6) | (trail & 0x3F);
        }
        return {point, length};
    }

    QByteArrayView m_text;
    qsizetype m_at = 0;
};

bool isDigit(char32_t c)
{
    return c < 0x80 ? (c >= '0' && c <= '9') : QChar::isDigit(c);
}

char32_t folded(char32_t c)
{
    if (c < 0x80)
        return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c;
    return QChar::toCaseFolded(c);
}

// A run of digits: where it starts, its length, its leading zeros (all but
// its last digit at most) and its last digit.
template<class Points>
struct Run
{
    Points start;
    int length = 0;
    int zeros = 0;
    char32_t last = 0;
};

template<class Points>
Run<Points> readRun(Points &points)
{
    Run<Points> run{points};
    bool leading = true;
    while (!points.atEnd() && isDigit(points.peek())) {
        const char32_t c = points.peek();
        if (leading && c == U'0')
            ++run.zeros;
        else
            leading = false;
        run.last = c;
        ++run.length;
        points.next();
    }
    if (run.zeros == run.length)
        --run.zeros;
    return run;
}

// The digits of two runs compared one by one, after skipping `skipA` and
// `skipB` of them; when all tie, the shorter run comes first.
template<class A, class B>
int compareDigits(A a, int lengthA, int skipA, B b, int lengthB, int skipB)
{
    for (int k = 0; k < skipA; ++k)
        a.next();
    for (int k = 0; k < skipB; ++k)
        b.next();
    int restA = lengthA - skipA;
    int restB = lengthB - skipB;
    while (restA > 0 && restB > 0) {
        const char32_t ca = a.peek();
        const char32_t cb = b.peek();
        if (ca != cb)
            return ca < cb ? -1 : 1;
        a.next();
        b.next();
        --restA;
        --restB;
    }
    return restA > 0 ? 1 : restB > 0 ? -1 : 0;
}

template<class A, class B>
int compareTexts(A a, B b)
{
    char32_t beforeA = 0;
    char32_t beforeB = 0;
    while (!a.atEnd() && !b.atEnd()) {
        const char32_t ca = a.peek();
        const char32_t cb = b.peek();
        if (isDigit(ca) && isDigit(cb)) {
            // After a point in both texts the digits are decimals: compared
            // digit by digit ("67" before "7").
            const bool fraction = beforeA == U'.' && beforeB == U'.';
            const Run<A> runA = readRun(a);
            const Run<B> runB = readRun(b);
            int order = 0;
            if (fraction) {
                order = compareDigits(runA.start, runA.length, 0, runB.start, runB.length, 0);
            } else {
                // Whole numbers by value: leading zeros aside, the longer run
                // is the larger number; runs of one length digit by digit.
                const int digitsA = runA.length - runA.zeros;
                const int digitsB = runB.length - runB.zeros;
                order = digitsA != digitsB ? (digitsA < digitsB ? -1 : 1)
                                           : compareDigits(runA.start, runA.length, runA.zeros, runB.start,
                                                           runB.length, runB.zeros);
            }
            if (order != 0)
                return order;
            beforeA = runA.last;
            beforeB = runB.last;
            continue;
        }
        const char32_t fa = folded(ca);
        const char32_t fb = folded(cb);
        if (fa != fb)
            return fa < fb ? -1 : 1;
        beforeA = ca;
        beforeB = cb;
        a.next();
        b.next();
    }
    if (!a.atEnd())
        return 1;
    if (!b.atEnd())
        return -1;
    return 0;
}

int collate(void *, int lengthA, const void *a, int lengthB, const void *b)
{
    return TextOrder::compareUtf8(QByteArrayView(static_cast<const char *>(a), lengthA),
                                  QByteArrayView(static_cast<const char *>(b), lengthB));
}

} // namespace

int TextOrder::compare(QStringView a, QStringView b)
{
    return compareTexts(Utf16Points(a), Utf16Points(b));
}

int TextOrder::compareUtf8(QByteArrayView a, QByteArrayView b)
{
    return compareTexts(Utf8Points(a), Utf8Points(b));
}

bool TextOrder::install(sqlite3 *db)
{
    return db && sqlite3_create_collation_v2(db, Collation, SQLITE_UTF8, nullptr, &collate, nullptr) == SQLITE_OK;
}
