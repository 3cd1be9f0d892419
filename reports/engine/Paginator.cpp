/*
 * Lays a report definition and its rows out into pages of positioned text, line and box items,
 * measured in twips. Paginator::run compiles the sections once (fonts, column indexes, formats)
 * and then walks the report header, page header, each group's header, details and footer, and the
 * report footer. For each band it calls bandFor, which lays the controls out with Measurer's
 * fixed-resolution metrics, and then place, which puts the band on the current page or splits it
 * between text lines. Rows can arrive while the layout runs: hasRow, hasRowOf and hasGroup call
 * options.moreRows only when a band needs a row that has not been read yet. finishPage stores a
 * page's items, reports progress, checks for cancellation and hands out the first pages; the "%p"
 * and "%P" codes are filled in last, once the page total is known.
 */
#include "reports/engine/Paginator.h"

#include "platform/Error.h"
#include "reports/engine/ReportError.h"
#include "shared/Format.h"

#include <QFontMetricsF>
#include <QHash>
#include <QPageSize>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

namespace Report {

namespace {

// kPad is the default left and right inset of text in a box without a border; insetsOf caps it at
// a tenth of the control's width. kEpsilon is the slack in every fit test, so rounding in measured
// widths and heights does not push text onto another line or page.
constexpr double kPad = textPadding(); // twips between a text box's edges and its text
constexpr double kEpsilon = 0.5;   // twips
// The paper's portrait width and height in twips; run swaps them for landscape.
constexpr double kLetterWidth = 12240;
constexpr double kLetterHeight = 15840;

// ------------------------------------------------------------ measuring

// Text metrics at one fixed resolution: fonts are sized in pixels of one
// twip, without hinting or kerning, so that a text's width is the sum of its
// characters' advances and every device breaks lines the same way.
class Measurer
{
public:
    // Each new font is appended to this list in step with m_data, so a font index is also the
    // font's position in the list. The list must outlive the Measurer.
    explicit Measurer(QList<QFont> &fonts) : m_fonts(fonts) {}

    // Equal family, size, bold and italic give the same index, so a font is only created once. The
    // size is converted from points at 20 twips per point: a 10-point font gets a pixel size of
    // 200, and a size below 0.025 is clamped to 1 pixel.
    int fontIndex(const Font &f)
    {
        const QString key = QStringLiteral("%1|%2|%3|%4").arg(f.family).arg(f.size).arg(f.bold).arg(f.italic);
        const auto it = m_index.constFind(key);
        if (it != m_index.constEnd())
            return *it;
        QFont font(f.family);
        font.setPixelSize(qMax(1, int(std::lround(f.size * 20))));
        font.setBold(f.bold);
        font.setItalic(f.italic);
        font.setKerning(false);
        font.setHintingPreference(QFont::PreferNoHinting);
        font.setStyleHint(QFont::SansSerif);
        auto data = std::make_unique<Data>(font);
        const int index = int(m_data.size());
        m_data.push_back(std::move(data));
        m_fonts.append(font);
        m_index.insert(key, index);
        return index;
    }

    // Advances of characters below 256 are cached per font, with -1 meaning not yet measured. Any
    // character from 256 up makes the whole string be measured at once, and the sum built so far
    // is discarded.
    double width(int font, const QString &text)
    {
        Data &d = *m_data[size_t(font)];
        double w = 0;
        for (const QChar ch : text) {
            const ushort u = ch.unicode();
            if (u >= 256)
                return d.metrics.horizontalAdvance(text);
            float a = d.advance[u];
            if (a < 0) {
                a = float(d.metrics.horizontalAdvance(ch));
                d.advance[u] = a;
            }
            w += a;
        }
        return w;
    }

    // Both values are read once, when Data is built for the font.
    double ascent(int font) const { return m_data[size_t(font)]->ascent; }
    double lineSpacing(int font) const { return m_data[size_t(font)]->lineSpacing; }

    // Greedy word wrap; a word longer than the width is broken between
    // characters. Line breaks in the text start new lines.
    QStringList wrap(int font, const QString &text, double maxWidth)
    {
        // CR LF and lone CR become LF, so each kind of line break starts a new paragraph and an
        // empty paragraph gives an empty line. Words are split on single spaces, so a run of
        // spaces yields empty words that still count a space's width each.
        QStringList lines;
        QString normalised = text;
        normalised.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        normalised.replace(QLatin1Char('\r'), QLatin1Char('\n'));
        const QStringList paragraphs = normalised.split(QLatin1Char('\n'));
        const double space = width(font, QStringLiteral(" "));
        for (const QString &paragraph : paragraphs) {
            const QStringList words = paragraph.split(QLatin1Char(' '));
            QString line;
            double lineWidth = 0;
            bool started = false;
            for (const QString &word : words) {
                const double w = width(font, word);
                if (!started) {
                    line = word;
                    lineWidth = w;
                    started = true;
                } else if (lineWidth + space + w <= maxWidth + kEpsilon) {
                    line += QLatin1Char(' ') + word;
                    lineWidth += space + w;
                    continue;
                } else {
                    lines.append(trimmedRight(line));
                    line = word;
                    lineWidth = w;
                }
                // A word wider than the line: break it between characters.
                while (lineWidth > maxWidth + kEpsilon && line.size() > 1) {
                    int n = 1;
                    double taken = width(font, line.left(1));
                    while (n < line.size()) {
                        const double next = taken + width(font, line.mid(n, 1));
                        if (next > maxWidth + kEpsilon)
                            break;
                        taken = next;
                        ++n;
                    }
                    lines.append(line.left(n));
                    line = line.mid(n);
                    lineWidth = width(font, line);
                }
            }
            // The paragraph's last line is trimmed like the inner ones at the wrap points.
            lines.append(trimmedRight(line));
        }
        return lines;
    }

private:
    // Per-font metrics object, the lazily filled advance table for characters 0 to 255, and the
    // ascent and line spacing read when the font is first used.
    struct Data
    {
        explicit Data(const QFont &f) : metrics(f)
        {
            advance.fill(-1.f);
            ascent = metrics.ascent();
            lineSpacing = metrics.lineSpacing();
        }
        QFontMetricsF metrics;
        std::array<float, 256> advance;
        double ascent = 0;
        double lineSpacing = 0;
    };

    // Drops trailing spaces only; tabs and other whitespace are kept.
    static QString trimmedRight(const QString &s)
    {
        qsizetype n = s.size();
        while (n > 0 && s.at(n - 1) == QLatin1Char(' '))
            --n;
        return s.left(n);
    }

    QList<QFont> &m_fonts;
    std::vector<std::unique_ptr<Data>> m_data;
    QHash<QString, int> m_index;
};

// ------------------------------------------------------------- compiled

struct CControl
{
    // A control with its font index and field columns resolved once by compile. A column of -1
    // means the field is not in that set of columns.
    const Control *c = nullptr;
    int font = 0;
    int column = -1;        // the rows' column
    int parentColumn = -1;  // the parent rows' column (grouped results)
    ReportFormat::Pattern pattern;
    bool pageCodes = false;
};

// A laid-out section. height is the design height plus any growth.
struct Band
{
    double height = 0;
    std::vector<PageItem> items; // x on the page, y from the band's top
};

// A static section is laid out once in bandFor and then reused from cache. compile clears isStatic
// for sections with text boxes, functions or growing controls.
struct CSection
{
    const Section *s = nullptr;
    std::vector<CControl> controls;
    bool anyGrow = false;
    bool isStatic = false;   // labels and rules only: laid out once
    bool cached = false;
    Band cache;
};

// What the values of a band are read from.
struct Scope
{
    // row and group are the current row and parent; first and count bound the rows the aggregates
    // run over.
    int row = -1;     // the row for the rows' columns, -1: none
    int group = -1;   // the parent row for parent columns, -1: none
    int first = 0;    // the rows the functions run over
    int count = 0;
    int groups = 0;   // the groups in scope, for GroupCount
};

// ---------------------------------------------------------- aggregates

bool numberOf(const QVariant &v, double *out)
{
    // Numeric values are taken as they are. Strings count when their trimmed text parses, so " 12
    // " gives 12 and "abc" gives false. Every other type is not a number.
    if (ReportFormat::isNumberType(v)) {
        *out = v.toDouble();
        return true;
    }
    if (v.typeId() == QMetaType::QString) {
        bool ok = false;
        *out = v.toString().trimmed().toDouble(&ok);
        return ok;
    }
    return false;
}

// Invalid, null and empty-string values count as null. ValueCount, Minimum and Maximum skip them.
bool isNull(const QVariant &v)
{
    return !v.isValid() || v.isNull() || (v.typeId() == QMetaType::QString && v.toString().isEmpty());
}

// Orders two values of one column: numbers by value, dates and times by
// time, anything else as text without regard to case.
int compareValues(const QVariant &a, const QVariant &b)
{
    // Numbers are compared first, so "10" and 9 compare as 10 > 9. Dates and times are compared as
    // such only when both values have the same type. Everything else falls back to
    // case-insensitive text, where "apple" sorts before "Banana".
    double x, y;
    if (numberOf(a, &x) && numberOf(b, &y))
        return x < y ? -1 : (x > y ? 1 : 0);
    if (a.typeId() == b.typeId()) {
        switch (a.typeId()) {
        case QMetaType::QDate:
            return a.toDate() < b.toDate() ? -1 : (b.toDate() < a.toDate() ? 1 : 0);
        case QMetaType::QTime:
            return a.toTime() < b.toTime() ? -1 : (b.toTime() < a.toTime() ? 1 : 0);
        case QMetaType::QDateTime:
            return a.toDateTime() < b.toDateTime() ? -1 : (b.toDateTime() < a.toDateTime() ? 1 : 0);
        default:
            break;
        }
    }
    return a.toString().compare(b.toString(), Qt::CaseInsensitive);
}

// RowCount and GroupCount come from the scope, so they need no column. Sum and Average skip values
// that are not numbers. Example: 2, "4", "x" and a null give Sum 6 and Average 3 (n = 2). Sum over
// no numbers is 0, while Average is null. Minimum and Maximum start from the first non-null value
// and keep the earliest on ties.
QVariant aggregate(Aggregate fn, const ReportRows &rows, int column, const Scope &scope)
{
    switch (fn) {
    case Aggregate::RowCount:
        return scope.count;
    case Aggregate::GroupCount:
        return scope.groups;
    default:
        break;
    }
    if (column < 0)
        return fn == Aggregate::ValueCount ? QVariant(0) : QVariant();
    const int end = scope.first + scope.count;
    if (fn == Aggregate::ValueCount) {
        int n = 0;
        for (int r = scope.first; r < end; ++r)
            if (!isNull(rows.value(r, column)))
                ++n;
        return n;
    }
    if (fn == Aggregate::Sum || fn == Aggregate::Average) {
        double sum = 0;
        int n = 0;
        for (int r = scope.first; r < end; ++r) {
            double v;
            if (numberOf(rows.value(r, column), &v)) {
                sum += v;
                ++n;
            }
        }
        if (fn == Aggregate::Sum)
            return sum;
        return n ? QVariant(sum / n) : QVariant();
    }
    QVariant best;
    for (int r = scope.first; r < end; ++r) {
        const QVariant v = rows.value(r, column);
        if (isNull(v))
            continue;
        if (!best.isValid()) {
            best = v;
            continue;
        }
        const int c = compareValues(v, best);
        if ((fn == Aggregate::Minimum && c < 0) || (fn == Aggregate::Maximum && c > 0))
            best = v;
    }
    return best;
}

// -------------------------------------------------------------- the pass

class Paginator
{
public:
    // def and rows are held by reference and must outlive the pass. m_measure gets m_model.fonts,
    // which works because m_model is declared, and so built, before m_measure.
    Paginator(const ReportDef &def, const ReportRows &rows, const PaginateOptions &options)
        : m_def(def), m_rows(rows), m_options(options), m_measure(m_model.fonts)
    {
    }

    PageModel run();

private:
    void compile();
    CSection *sectionOf(SectionKind kind);
    QVariant fieldValue(const CControl &cc, const Scope &scope) const;
    QString textOf(const CControl &cc, const Scope &scope);
    void layoutBand(CSection &cs, const Scope &scope, Band &band);
    struct Insets
    {
        double side = 0; // left and right
        double top = 0;  // above the first line
    };
    static Insets insetsOf(const Control &c);
    QStringList wrapped(int font, const QString &text, double width);
    void noteCut(const Control &c, const QString &text);
    // The lines a text prints on in its control, in the font it prints in
    // (smaller when the control may shrink), and how far the control grows.
    QStringList linesOf(const CControl &cc, const QString &text, double *growth, int *font);
    // Without lines, the control lays its text out itself.
    void emitText(const CControl &cc, const QString &text, const QStringList *lines, int font, double top,
                  double extra, Band &band);
    const Band &bandFor(CSection &cs, const Scope &scope, Band &scratch);
    // No current row; the functions run over all rows.
    Scope pageHeaderScope() const;

    // Whether row r is there, reading more rows while it may come.
    bool hasRow(int r);
    // Whether there is a g-th parent; whole: with all its rows.
    bool hasGroup(int g, bool whole);
    // Whether row r is one of the g-th parent's rows.
    bool hasRowOf(int g, int r);
    // Every row read.
    void readAll();
    static bool hasFunction(const CSection *cs);

    void newPage();
    void finishPage();
    void put(const Band &band, double y);
    void place(const Band &band, bool keepTogether);
    void body(CSection *cs, const Scope &scope);
    // "%p" and "%P" of every page; a total below 0 is not known yet.
    void resolvePageCodes(PageModel &model, int total);

    const ReportDef &m_def;
    const ReportRows &m_rows;
    PaginateOptions m_options;
    PageModel m_model;
    Measurer m_measure;
    std::vector<CSection> m_sections;
    Band m_scratch;      // the band being placed
    Band m_frameScratch; // page header and footer
    QHash<int, double> m_rowAscent; // the band's controls by top: the largest ascent
    bool m_allRead = false;

    Page *m_page = nullptr;
    std::vector<PageItem> m_items; // the current page's, until it is finished
    std::vector<PageItem> m_secondPage;
    std::shared_ptr<const SharedItems> m_shared; // what pages from the third on share
    bool m_cover = false;       // the current page is the cover page
    double m_y = 0;
    double m_bodyBottom = 0;
    double m_fullBody = 0;      // body height of an ordinary page
    bool m_bodyUsed = false;
    bool m_breakPending = false;
    double m_left = 0;
};

// The default font is the first one measured, so it gets index 0. cs.s and cc.c point into m_def,
// and sectionOf hands out pointers into m_sections, which is not resized after this.
void Paginator::compile()
{
    m_left = m_def.page.leftMargin;
    const int defaultFont = m_measure.fontIndex(m_def.font);
    m_sections.reserve(size_t(m_def.sections.size()));
    for (const Section &s : m_def.sections) {
        CSection cs;
        cs.s = &s;
        cs.isStatic = true;
        for (const Control &c : s.controls) {
            CControl cc;
            cc.c = &c;
            cc.font = c.font ? m_measure.fontIndex(*c.font) : defaultFont;
            if (c.kind == ControlKind::TextBox || c.kind == ControlKind::Function) {
                cs.isStatic = false;
                // Every named field must exist; counts of rows or groups
                // need not name one.
                const bool needsField = c.kind == ControlKind::TextBox
                                        || (c.function != Aggregate::RowCount && c.function != Aggregate::GroupCount);
                // A field may be found among the row columns, among the parent columns, or both.
                // If it is in neither, an ItemNotFound AppError names the report, the field and
                // the command. A RowCount or GroupCount with an empty field skips the lookup, but
                // one that names a field is still checked.
                if (!c.field.isEmpty() || needsField) {
                    cc.column = m_rows.columnIndex(c.field);
                    cc.parentColumn = m_rows.parentColumnIndex(c.field);
                    if (cc.column < 0 && cc.parentColumn < 0)
                        throw AppError(ReportError::ItemNotFound,
                                       QStringLiteral("%1: the field '%2' is not among the columns of %3")
                                           .arg(m_def.name, c.field, m_def.command));
                }
                cc.pattern = ReportFormat::Pattern(c.format);
            } else if (c.kind == ControlKind::Label) {
                // Captions with page codes keep their raw text until resolvePageCodes.
                cc.pageCodes = hasPageCodes(c.caption);
            }
            // Lines and boxes never grow themselves; layoutBand stretches them instead.
            if (c.canGrow && c.kind != ControlKind::Line && c.kind != ControlKind::Box)
                cs.anyGrow = true;
            cs.controls.push_back(cc);
        }
        if (cs.anyGrow)
            cs.isStatic = false;
        m_sections.push_back(std::move(cs));
    }
}

// Returns the first visible section of the kind, so a hidden section counts as absent and later
// duplicates are ignored.
CSection *Paginator::sectionOf(SectionKind kind)
{
    for (CSection &cs : m_sections)
        if (cs.s->kind == kind && cs.s->visible)
            return &cs;
    return nullptr;
}

// A parent column is used when the field is only among the parent columns, or when there is no
// current row, as in the header of an empty group. Otherwise the current row's value is used. With
// neither available, the result is null.
QVariant Paginator::fieldValue(const CControl &cc, const Scope &scope) const
{
    if (cc.c->kind == ControlKind::Function)
        return aggregate(cc.c->function, m_rows, cc.column, scope);
    if (scope.group >= 0 && cc.parentColumn >= 0 && (cc.column < 0 || scope.row < 0))
        return m_rows.group(scope.group).parent.value(cc.parentColumn);
    if (scope.row >= 0 && cc.column >= 0)
        return m_rows.value(scope.row, cc.column);
    return QVariant();
}

// Labels without page codes expand their insert codes from the options' title and time. Everything
// else is the formatted field or aggregate value.
QString Paginator::textOf(const CControl &cc, const Scope &scope)
{
    if (cc.c->kind == ControlKind::Label) {
        if (cc.pageCodes)
            return cc.c->caption; // filled in once the pages are counted
        return expandInsertCodes(cc.c->caption, m_options.title, m_options.now);
    }
    return cc.pattern.apply(fieldValue(cc, scope));
}

// Bordered controls are inset by boxMargin at the sides and at the top. Others get side insets
// only, capped at a tenth of the width: a 600-twip control gets min(kPad, 60).
Paginator::Insets Paginator::insetsOf(const Control &c)
{
    if (c.border)
        return {double(boxMargin()), double(boxMargin())};
    return {qMin(kPad, c.width / 10.0), 0.0};
}

// Text without line breaks that fits on one line skips wrapping.
QStringList Paginator::wrapped(int font, const QString &text, double width)
{
    if (!text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r'))
        && m_measure.width(font, text) <= width + kEpsilon)
        return {text};
    return m_measure.wrap(font, text, width);
}

// A label is recorded quoted; a field is recorded as "field: text".
void Paginator::noteCut(const Control &c, const QString &text)
{
    m_model.cuts.append(c.kind == ControlKind::Label ? QStringLiteral("\"%1\"").arg(text)
                                                     : QStringLiteral("%1: %2").arg(c.field, text));
}

// Both the inner width and the room are at least 1, and fitCount is at least one line. Example:
// room 480 and spacing 230 give floor(480.5 / 230) = 2 lines.
QStringList Paginator::linesOf(const CControl &cc, const QString &text, double *growth, int *font)
{
    const Control &c = *cc.c;
    const Insets in = insetsOf(c);
    const double inner = qMax(1.0, c.width - 2 * in.side);
    const double room = qMax(1.0, c.height - in.top);
    auto fitCount = [&](int f) { return qMax(1, int(std::floor((room + kEpsilon) / m_measure.lineSpacing(f)))); };

    *font = cc.font;
    QStringList lines = wrapped(cc.font, text, inner);
    // Shrinking happens only when the text overflows and shrinkTo is above 0. The last size tried
    // is kept even if the text still does not fit. Example: a 10-point font with shrinkTo 8 tries
    // 9.75, 9.5 and so on down to 8.
    if (lines.size() > fitCount(cc.font) && c.shrinkTo > 0) {
        // The largest size, in steps of a quarter point, at which the text
        // fits its box; else the smallest allowed.
        Font f = c.font ? *c.font : m_def.font;
        const double from = f.size;
        for (int step = 1; from - step * 0.25 >= c.shrinkTo - 1e-9; ++step) {
            f.size = from - step * 0.25;
            const int index = m_measure.fontIndex(f);
            QStringList smaller = wrapped(index, text, inner);
            *font = index;
            lines = std::move(smaller);
            if (lines.size() <= fitCount(index))
                break;
        }
    }
    const double spacing = m_measure.lineSpacing(*font);
    const int fit = fitCount(*font);
    *growth = 0;
    // growAtMost below 0 lets the control grow without limit. Otherwise the lines are cut to what
    // room plus growAtMost holds, and the last kept line is chopped until it fits with an
    // ellipsis. Example: room 480, spacing 240, 5 lines and growAtMost 300 give need 720 > 300.
    // Then most = floor(780.5 / 240) = 3 lines and growth = 720 - 480 = 240.
    if (c.canGrow) {
        const double need = lines.size() * spacing - room;
        if (c.growAtMost >= 0 && need > c.growAtMost + kEpsilon) {
            const int most = qMax(1, int(std::floor((room + c.growAtMost + kEpsilon) / spacing)));
            lines = lines.mid(0, most);
            QString last = lines.last();
            const QString ellipsis = QStringLiteral("\u2026");
            while (!last.isEmpty() && m_measure.width(*font, last + ellipsis) > inner + kEpsilon)
                last.chop(1);
            lines.last() = last + ellipsis;
            *growth = qMax(0.0, most * spacing - room);
        } else {
            *growth = qMax(0.0, need);
        }
    } else if (lines.size() > fit) {
        // A control that cannot grow loses the lines that do not fit, and the cut is recorded.
        noteCut(c, text);
        lines = lines.mid(0, fit);
    }
    return lines;
}

// The border rectangle is stretched by extra, the control's growth. Empty text draws only the
// border. When lines is null and the text has no page codes, the lines are computed here and their
// growth is discarded.
void Paginator::emitText(const CControl &cc, const QString &text, const QStringList *lines, int font, double top,
                         double extra, Band &band)
{
    const Control &c = *cc.c;
    const double x = m_left + c.left;
    if (c.border) {
        PageItem r;
        r.kind = PageItem::Kind::Rect;
        r.box = QRectF(x, top, c.width, c.height + extra);
        r.penWidth = float(c.lineWidth);
        r.color = c.color.rgba();
        band.items.push_back(r);
    }
    if (text.isEmpty())
        return;
    QStringList own;
    if (!lines && !cc.pageCodes) {
        double growth;
        own = linesOf(cc, text, &growth, &font);
        lines = &own;
    }
    const double spacing = m_measure.lineSpacing(font);
    const double ascent = m_measure.ascent(font);
    const Insets in = insetsOf(c);
    // Moves this text down by the gap between its own ascent and the largest ascent of texts
    // starting at the same top, so they share a baseline. Example: ascents of 200 and 160 move the
    // smaller font's text 40 lower.
    top += qMax(0.0, m_rowAscent.value(c.top, ascent) - ascent);
    const double innerLeft = x + in.side;
    const double innerWidth = qMax(1.0, c.width - 2 * in.side);
    top += in.top;

    auto push = [&](const QString &line, double lineTop, bool pageCodes) {
        PageItem item;
        item.kind = PageItem::Kind::Text;
        item.align = c.align;
        item.font = qint16(font);
        item.color = c.color.rgba();
        item.box = QRectF(x, lineTop, c.width, spacing);
        item.baseline = float(lineTop + ascent);
        item.text = line;
        item.pageCodes = pageCodes;
        // Text wider than the inner width is flagged to be clipped and recorded. A right- or
        // center-aligned line that is too wide gets an x left of innerLeft. Page-code text is
        // positioned later, in resolvePageCodes.
        if (!pageCodes) {
            const double w = m_measure.width(font, line);
            item.clip = w > innerWidth + kEpsilon;
            if (item.clip)
                noteCut(c, line);
            switch (c.align) {
            case Align::Left: item.x = float(innerLeft); break;
            case Align::Right: item.x = float(innerLeft + innerWidth - w); break;
            case Align::Center: item.x = float(innerLeft + (innerWidth - w) / 2); break;
            }
        }
        band.items.push_back(item);
    };

    // Page-code text becomes one item, with no wrapping, until its codes are filled in.
    if (cc.pageCodes) {
        push(text, top, true);
        return;
    }
    for (int i = 0; i < lines->size(); ++i)
        push(lines->at(i), top + i * spacing, false);
}

// m_rowAscent is rebuilt on every call, keyed by control top. Lines and boxes are left out because
// they have no font metrics that matter here.
void Paginator::layoutBand(CSection &cs, const Scope &scope, Band &band)
{
    band.items.clear();
    const Section &s = *cs.s;
    const size_t n = cs.controls.size();
    // Texts that start on one line share one baseline, the lowest of their
    // fonts'.
    m_rowAscent.clear();
    for (const CControl &cc : cs.controls)
        if (cc.c->kind != ControlKind::Line && cc.c->kind != ControlKind::Box)
            m_rowAscent[cc.c->top] = qMax(m_rowAscent.value(cc.c->top), m_measure.ascent(cc.font));

    // With no growing control, every item sits at its design position and the band keeps the
    // section's height.
    if (!cs.anyGrow) {
        for (const CControl &cc : cs.controls) {
            const Control &c = *cc.c;
            if (c.kind == ControlKind::Line || c.kind == ControlKind::Box) {
                PageItem item;
                item.kind = c.kind == ControlKind::Line ? PageItem::Kind::Line : PageItem::Kind::Rect;
                item.box = QRectF(m_left + c.left, c.top, c.width, c.height);
                item.penWidth = float(c.lineWidth);
                item.color = c.color.rgba();
                band.items.push_back(item);
            } else {
                emitText(cc, textOf(cc, scope), nullptr, cc.font, c.top, 0, band);
            }
        }
        band.height = s.height;
        return;
    }

    // Growing controls push the controls under them down and stretch the
    // rules and boxes that reach past them.
    std::vector<QString> texts(n);
    // All texts are measured before any shift is worked out, because a control's shift depends on
    // the growth of controls above it.
    std::vector<QStringList> lines(n);
    std::vector<double> growth(n, 0.0);
    std::vector<int> fonts(n, 0);
    std::vector<double> shift(n, 0.0);
    std::vector<size_t> order(n);
    for (size_t i = 0; i < n; ++i) {
        order[i] = i;
        const CControl &cc = cs.controls[i];
        if (cc.c->kind == ControlKind::Line || cc.c->kind == ControlKind::Box)
            continue;
        texts[i] = textOf(cc, scope);
        fonts[i] = cc.font;
        if (!cc.pageCodes)
            lines[i] = linesOf(cc, texts[i], &growth[i], &fonts[i]);
    }
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return cs.controls[a].c->top < cs.controls[b].c->top; });
    // Returns the furthest that growing controls ending at or above y have pushed down: their own
    // shift plus their growth.
    auto pushBelow = [&](double y) {
        double d = 0;
        for (size_t j = 0; j < n; ++j) {
            const Control &g = *cs.controls[j].c;
            if (growth[j] > 0 && g.top + g.height <= y + kEpsilon)
                d = qMax(d, shift[j] + growth[j]);
        }
        return d;
    };
    double extraHeight = 0;
    // Visiting controls in top order sets each grower's shift before any control below it reads
    // it, so growth cascades down. Example: A has top 0, height 240 and grows 480; B has top 300
    // and is shifted 480; C has top 100, overlaps A and is not shifted.
    for (size_t i : order) {
        const Control &c = *cs.controls[i].c;
        shift[i] = pushBelow(c.top);
        extraHeight = qMax(extraHeight, shift[i] + growth[i]);
    }
    for (size_t i = 0; i < n; ++i) {
        const CControl &cc = cs.controls[i];
        const Control &c = *cc.c;
        if (c.kind == ControlKind::Line || c.kind == ControlKind::Box) {
            // A rule or box moves with its top's shift and stretches by the extra push that its
            // bottom gets beyond that shift. Taking the larger of top and top + height as the
            // bottom handles lines drawn upward with a negative height.
            const double top = c.top + shift[i];
            const double bottom = qMax(c.top, c.top + c.height);
            const double stretch = qMax(0.0, pushBelow(bottom) - shift[i]);
            PageItem item;
            item.kind = c.kind == ControlKind::Line ? PageItem::Kind::Line : PageItem::Kind::Rect;
            if (c.kind == ControlKind::Line) {
                // The lower end moves with what lies above it.
                const double y1 = c.top + shift[i] + (c.height < 0 ? stretch : 0);
                const double y2 = c.top + c.height + shift[i] + (c.height >= 0 ? stretch : 0);
                item.box = QRectF(QPointF(m_left + c.left, y1), QPointF(m_left + c.left + c.width, y2));
            } else {
                item.box = QRectF(m_left + c.left, top, c.width, c.height + stretch);
            }
            item.penWidth = float(c.lineWidth);
            item.color = c.color.rgba();
            band.items.push_back(item);
        } else {
            emitText(cc, texts[i], cc.pageCodes ? nullptr : &lines[i], fonts[i], c.top + shift[i], growth[i], band);
        }
    }
    // The band grows by the largest shift plus growth of any control.
    band.height = s.height + extraHeight;
}

// A static band is laid out once, with the first scope it meets. Any other band goes into scratch
// and is valid only until the next layout into the same scratch. That is why body bands use
// m_scratch and page headers and footers use m_frameScratch, so a newPage during place does not
// overwrite the band being placed.
const Band &Paginator::bandFor(CSection &cs, const Scope &scope, Band &scratch)
{
    if (cs.isStatic) {
        if (!cs.cached) {
            layoutBand(cs, scope, cs.cache);
            cs.cached = true;
        }
        return cs.cache;
    }
    layoutBand(cs, scope, scratch);
    return scratch;
}

// A parent is whole once the next one has begun or every row has been read. Example: g = 0 with
// whole set reads until there are 2 groups.
bool Paginator::hasGroup(int g, bool whole)
{
    // A parent is whole once the next one has begun.
    const int wanted = whole ? g + 2 : g + 1;
    while (m_rows.groupCount() < wanted && !m_allRead)
        m_allRead = !m_options.moreRows();
    return g < m_rows.groupCount();
}

// Reads more only while g is the last parent read so far and row r is not there yet.
bool Paginator::hasRowOf(int g, int r)
{
    // Only the last parent may still grow.
    while (g == m_rows.groupCount() - 1 && r >= m_rows.rowCount() && !m_allRead)
        m_allRead = !m_options.moreRows();
    const ReportRows::Group &group = m_rows.group(g);
    return r < group.first + group.count;
}

// moreRows returning false marks the rows as exhausted, and no more reads are tried after that.
bool Paginator::hasRow(int r)
{
    while (r >= m_rows.rowCount() && !m_allRead)
        m_allRead = !m_options.moreRows();
    return r < m_rows.rowCount();
}

void Paginator::readAll()
{
    while (!m_allRead)
        m_allRead = !m_options.moreRows();
}

// Returns false for a null section.
bool Paginator::hasFunction(const CSection *cs)
{
    if (cs)
        for (const CControl &cc : cs->controls)
            if (cc.c->kind == ControlKind::Function)
                return true;
    return false;
}

// The counts cover the rows read so far. run reads every row first whenever a page header shows
// values, so any counts it prints are final.
Scope Paginator::pageHeaderScope() const
{
    Scope scope;
    scope.count = m_rows.rowCount();
    scope.groups = m_rows.isGrouped() ? m_rows.groupCount() : 0;
    return scope;
}

// Moves each item's box and baseline down by y into the current page.
void Paginator::put(const Band &band, double y)
{
    for (const PageItem &source : band.items) {
        PageItem item = source;
        item.box.translate(0, y);
        item.baseline += float(y);
        m_items.push_back(std::move(item));
    }
}

// The page header is placed at the top margin and advances by its design height. The body ends
// above the page footer's design height.
void Paginator::newPage()
{
    finishPage();
    m_model.pages.emplace_back();
    m_page = &m_model.pages.back();
    m_cover = false;
    m_bodyUsed = false;
    m_breakPending = false;
    m_y = m_def.page.topMargin;
    if (CSection *ph = sectionOf(SectionKind::PageHeader)) {
        put(bandFor(*ph, pageHeaderScope(), m_frameScratch), m_y);
        m_y += ph->s->height;
    }
    const CSection *pf = sectionOf(SectionKind::PageFooter);
    m_bodyBottom = m_model.paper.height() - m_def.page.bottomMargin - (pf ? pf->s->height : 0);
}

// The page footer sits at a fixed position above the bottom margin and is left off a cover page.
// Its scope is the last row read so far, with the count of rows read.
void Paginator::finishPage()
{
    if (!m_page)
        return;
    if (!m_cover) {
        if (CSection *pf = sectionOf(SectionKind::PageFooter)) {
            Scope scope;
            scope.row = m_rows.rowCount() - 1;
            scope.count = m_rows.rowCount();
            put(bandFor(*pf, scope, m_frameScratch), m_model.paper.height() - m_def.page.bottomMargin - pf->s->height);
        }
    }
    // What the second and third pages have in common recurs on most pages:
    // those items are kept once.
    if (m_model.pageCount() == 2) {
        m_secondPage = m_items;
    } else if (m_model.pageCount() == 3) {
        m_shared = sharedItems(m_secondPage, m_items);
        m_secondPage = {};
    }
    m_page->setItems(m_items, m_shared);
    m_items.clear();
    m_page = nullptr;
    // Progress is stored, and the cancel flag is checked, only after the page is stored. A
    // cancelled pass throws PaginationCancelled.
    if (m_options.pagesDone)
        m_options.pagesDone->store(m_model.pageCount(), std::memory_order_relaxed);
    if (m_options.cancelled && m_options.cancelled->load(std::memory_order_relaxed))
        throw PaginationCancelled();
    // Once firstPages pages are done, a copy goes out with page numbers filled in, the total
    // unknown (-1) and the cuts cleared.
    if (m_options.onFirstPages && m_model.pageCount() == m_options.firstPages) {
        PageModel first;
        first.name = m_model.name;
        first.displayName = m_model.displayName;
        first.title = m_model.title;
        first.paper = m_model.paper;
        first.orientation = m_model.orientation;
        first.fonts = m_model.fonts;
        first.pages = m_model.pages;
        resolvePageCodes(first, -1);
        first.cuts.clear();
        m_options.onFirstPages(std::move(first));
    }
}

// Splits a band between lines of text where it does not fit.
void Paginator::place(const Band &input, bool keepTogether)
{
    if (!m_page)
        newPage();
    // A band that fits the rest of the body is placed whole.
    if (input.height <= m_bodyBottom - m_y + kEpsilon) {
        put(input, m_y);
        m_y += input.height;
        return;
    }
    // A band kept together starts a new page when this page already has body content and the band
    // fits an empty body. On an empty page it is split instead.
    if (keepTogether && m_bodyUsed && input.height <= m_fullBody + kEpsilon) {
        newPage();
        put(input, m_y);
        m_y += input.height;
        return;
    }
    // With no body room on any page, printing as it stands avoids starting new pages without end.
    if (m_fullBody <= kEpsilon) { // no room on any page: print what there is
        put(input, m_y);
        m_y += input.height;
        return;
    }
    Band rest = input;
    // The cut starts at the available height and moves up to the top of any text line crossing it,
    // so no line is split. Example: 1000 available and a line from 900 to 1130 give a cut at 900.
    while (rest.height > m_bodyBottom - m_y + kEpsilon) {
        const double available = m_bodyBottom - m_y;
        double cut = available;
        for (const PageItem &item : rest.items)
            if (item.kind == PageItem::Kind::Text && item.box.top() < cut - kEpsilon && item.box.bottom() > cut + kEpsilon)
                cut = qMin(cut, item.box.top());
        // When not even the first line fits: a used page moves the band to a new page; an empty
        // page is cut at the available height, at least 1, so the loop always makes progress.
        if (cut <= kEpsilon) {
            if (m_bodyUsed) {
                newPage();
                continue;
            }
            cut = qMax(available, 1.0); // not even one line fits an empty page
        }
        Band head, tail;
        head.height = cut;
        tail.height = rest.height - cut;
        for (const PageItem &item : rest.items) {
            if (item.kind == PageItem::Kind::Text) {
                if (item.box.top() < cut - kEpsilon) {
                    head.items.push_back(item);
                } else {
                    PageItem moved = item;
                    moved.box.translate(0, -cut);
                    moved.baseline -= float(cut);
                    tail.items.push_back(moved);
                }
                continue;
            }
            // Rules and boxes crossing the cut are split in two. For a crossing item, top < cut <
            // bottom, so the line's end points differ in y and the division below has a nonzero
            // divisor.
            const double top = qMin(item.box.top(), item.box.bottom());
            const double bottom = qMax(item.box.top(), item.box.bottom());
            if (bottom <= cut + kEpsilon) {
                head.items.push_back(item);
            } else if (top >= cut - kEpsilon) {
                PageItem moved = item;
                moved.box.translate(0, -cut);
                tail.items.push_back(moved);
            } else if (item.kind == PageItem::Kind::Rect) {
                PageItem upper = item, lower = item;
                upper.box.setBottom(cut);
                lower.box.setTop(0);
                lower.box.setBottom(bottom - cut);
                head.items.push_back(upper);
                tail.items.push_back(lower);
            } else {
                // A line through the cut: the part above and the part below.
                const QPointF a = item.box.topLeft(), b = item.box.bottomRight();
                // Example: a line from (0,0) to (100,200) cut at 50 gives t = 0.25 and a split
                // point at (25,50).
                const double t = (cut - a.y()) / (b.y() - a.y());
                const QPointF m(a.x() + t * (b.x() - a.x()), cut);
                PageItem upper = item, lower = item;
                const QPointF &aboveEnd = a.y() < b.y() ? a : b;
                const QPointF &belowEnd = a.y() < b.y() ? b : a;
                upper.box = QRectF(aboveEnd, m);
                lower.box = QRectF(QPointF(m.x(), 0), QPointF(belowEnd.x(), belowEnd.y() - cut));
                head.items.push_back(upper);
                tail.items.push_back(lower);
            }
        }
        put(head, m_y);
        m_bodyUsed = true;
        if (tail.items.empty()) {
            // Only empty space is left: it ends this page, not the next.
            m_y = m_bodyBottom;
            return;
        }
        // The tail is shifted to start at 0, and it is tested again against the new page.
        newPage();
        rest = std::move(tail);
    }
    put(rest, m_y);
    m_y += rest.height;
}

// A null section lays out nothing. The band is laid out before any page break, and newPage uses
// the frame scratch, so the band stays intact while it is placed.
void Paginator::body(CSection *cs, const Scope &scope)
{
    if (!cs)
        return;
    const Band &band = bandFor(*cs, scope, m_scratch);
    // A break before the section, or a pending break after the previous one, starts a new page
    // only when this page has body content, so it never leaves a blank page.
    if (m_page && (m_breakPending || cs->s->pageBreakBefore) && m_bodyUsed)
        newPage();
    m_breakPending = false;
    place(band, cs->s->keepTogether);
    // A band with zero height and no items does not count as body content.
    if (band.height > 0 || !band.items.empty())
        m_bodyUsed = true;
    if (cs->s->pageBreakAfter)
        m_breakPending = true;
}

// Page numbers are 1-based, and a total of -1 is passed for first pages, before the count is
// known. Each expanded text is measured again with the pad min(kPad, width / 10) to set its x and
// clip flag, as emitText does for other text.
void Paginator::resolvePageCodes(PageModel &model, int total)
{
    const int count = model.pageCount();
    for (int p = 0; p < count; ++p) {
        Page &page = model.pages[size_t(p)];
        if (!page.hasPageCodes())
            continue;
        std::vector<PageItem> items = page.pageCodeItems();
        for (PageItem &item : items) {
            if (!item.pageCodes)
                continue;
            item.text = expandInsertCodes(item.text, m_options.title, m_options.now, p + 1, total);
            item.pageCodes = false;
            const double pad = qMin(kPad, item.box.width() / 10.0);
            const double innerLeft = item.box.left() + pad;
            const double innerWidth = qMax(1.0, item.box.width() - 2 * pad);
            const double w = m_measure.width(item.font, item.text);
            item.clip = w > innerWidth + kEpsilon;
            if (item.clip)
                model.cuts.append(QStringLiteral("\"%1\"").arg(item.text));
            switch (item.align) {
            case Align::Left: item.x = float(innerLeft); break;
            case Align::Right: item.x = float(innerLeft + innerWidth - w); break;
            case Align::Center: item.x = float(innerLeft + (innerWidth - w) / 2); break;
            }
        }
        page.setPageCodeItems(items);
    }
}

// compile can throw AppError before any page is made.
PageModel Paginator::run()
{
    m_model.name = m_def.name;
    m_model.displayName = m_def.displayName;
    m_model.title = m_options.title;
    m_model.orientation = m_def.page.orientation;
    m_model.paper = m_def.page.orientation == QPageLayout::Landscape ? QSizeF(kLetterHeight, kLetterWidth)
                                                                      : QSizeF(kLetterWidth, kLetterHeight);
    compile();

    CSection *rh = sectionOf(SectionKind::ReportHeader);
    CSection *ph = sectionOf(SectionKind::PageHeader);
    CSection *pf = sectionOf(SectionKind::PageFooter);
    CSection *gh = sectionOf(SectionKind::GroupHeader);
    CSection *gf = sectionOf(SectionKind::GroupFooter);
    CSection *detail = sectionOf(SectionKind::Detail);
    CSection *rf = sectionOf(SectionKind::ReportFooter);
    // The body height of an ordinary page. Example: 15840 minus margins of 1440 each, a 500 header
    // and a 300 footer gives 12160. place uses it to decide whether a kept-together band can fit
    // on a new page.
    m_fullBody = m_model.paper.height() - m_def.page.topMargin - m_def.page.bottomMargin - (ph ? ph->s->height : 0)
                 - (pf ? pf->s->height : 0);

    // Rows still to come are read as the details need them, unless a band
    // laid out before them shows values, which may be totals. A parent's
    // bands look at its own rows only.
    m_allRead = !m_options.moreRows;
    const bool grouped = m_rows.isGrouped();
    auto showsValues = [](const CSection *cs) { return cs && !cs->isStatic; };
    // Headers and footers that show values, a group header over all rows, or detail functions all
    // need every row before they are laid out.
    if (showsValues(rh) || showsValues(ph) || showsValues(pf) || (!grouped && (showsValues(gh) || hasFunction(detail))))
        readAll();
    // A parent whose header or details count or add up its rows waits for
    // all of them.
    const bool wholeGroups = hasFunction(gh) || hasFunction(detail);
    // Rebuilt after each read, because the row and group counts change as rows stream in.
    auto wholeScope = [&] {
        Scope all;
        all.row = m_rows.rowCount() > 0 ? 0 : -1;
        all.group = grouped && m_rows.groupCount() > 0 ? 0 : -1;
        all.first = 0;
        all.count = m_rows.rowCount();
        all.groups = grouped ? m_rows.groupCount() : 0;
        return all;
    };
    Scope all = wholeScope();

    // Page 1: the report header above the page header, or a cover page.
    if (rh && rh->s->pageBreakAfter) {
        m_model.pages.emplace_back();
        m_page = &m_model.pages.back();
        m_cover = true;
        m_y = m_def.page.topMargin;
        m_bodyBottom = m_model.paper.height() - m_def.page.bottomMargin;
        put(bandFor(*rh, all, m_scratch), m_y);
        finishPage();
    } else {
        // Otherwise page 1 starts with the report header, then the page header below it.
        m_model.pages.emplace_back();
        m_page = &m_model.pages.back();
        m_y = m_def.page.topMargin;
        if (rh) {
            const Band &band = bandFor(*rh, all, m_scratch);
            put(band, m_y);
            m_y += band.height;
        }
        if (ph) {
            put(bandFor(*ph, pageHeaderScope(), m_frameScratch), m_y);
            m_y += ph->s->height;
        }
        m_bodyBottom = m_model.paper.height() - m_def.page.bottomMargin - (pf ? pf->s->height : 0);
    }

    if (grouped) {
        // The header's scope covers the group's rows read so far, with its first row as the
        // current row. wholeGroups makes hasGroup wait for the complete group first.
        for (int g = 0; hasGroup(g, wholeGroups); ++g) {
            Scope gs;
            gs.group = g;
            gs.first = m_rows.group(g).first;
            gs.count = m_rows.group(g).count;
            gs.groups = 1;
            gs.row = gs.count > 0 ? gs.first : -1;
            body(gh, gs);
            if (detail) {
                Scope ds = gs;
                for (int r = gs.first; hasRowOf(g, r); ++r) {
                    ds.row = r;
                    body(detail, ds);
                }
            }
            // The group must be complete before the footer recounts its rows; the footer's current
            // row is the group's last.
            hasGroup(g, true);
            gs.count = m_rows.group(g).count;
            gs.row = gs.count > 0 ? gs.first + gs.count - 1 : -1;
            body(gf, gs);
        }
    } else if (hasRow(0)) {
        Scope gs = all;
        gs.groups = 1;
        body(gh, gs);
        if (detail) {
            Scope ds = all;
            for (int r = 0; hasRow(r); ++r) {
                ds.row = r;
                body(detail, ds);
            }
        }
        readAll();
        all = wholeScope();
        gs = all;
        gs.groups = 1;
        gs.row = m_rows.rowCount() - 1;
        body(gf, gs);
    }
    // The report footer sees every row, with the last row and last parent current.
    readAll();
    all = wholeScope();
    const int rowCount = m_rows.rowCount();
    if (rf) {
        Scope fs = all;
        fs.row = rowCount - 1;
        fs.group = grouped && m_rows.groupCount() > 0 ? m_rows.groupCount() - 1 : -1;
        body(rf, fs);
    }
    finishPage();
    // The page total is final only now, so "%P" is filled in last.
    resolvePageCodes(m_model, m_model.pageCount());
    return std::move(m_model);
}

} // namespace

QPageLayout PageModel::pageLayout() const
{
    // Letter paper with zero margins, in points; the report's margins are already in the items'
    // positions.
    return QPageLayout(QPageSize(QPageSize::Letter), orientation, QMarginsF(0, 0, 0, 0), QPageLayout::Point);
}

// Text items are sorted by baseline and grouped while a baseline is within 60 of the group's
// first. Each group is ordered by x and joined with spaces. Example: baselines 1000, 1040 and 1100
// give one line for the first two and a second line for 1100.
QStringList Page::lines() const
{
    const std::vector<PageItem> all = items();
    std::vector<const PageItem *> texts;
    for (const PageItem &item : all)
        if (item.kind == PageItem::Kind::Text && !item.text.isEmpty())
            texts.push_back(&item);
    std::stable_sort(texts.begin(), texts.end(),
                     [](const PageItem *a, const PageItem *b) { return a->baseline < b->baseline; });
    QStringList lines;
    size_t i = 0;
    while (i < texts.size()) {
        const float base = texts[i]->baseline;
        size_t j = i;
        while (j < texts.size() && texts[j]->baseline - base <= 60)
            ++j;
        std::vector<const PageItem *> row(texts.begin() + long(i), texts.begin() + long(j));
        std::stable_sort(row.begin(), row.end(), [](const PageItem *a, const PageItem *b) { return a->x < b->x; });
        QStringList parts;
        for (const PageItem *item : row)
            parts.append(item->text);
        lines.append(parts.join(QLatin1Char(' ')));
        i = j;
    }
    return lines;
}

QString PageModel::text() const
{
    // Lines are joined by newlines and pages by form feeds.
    QStringList out;
    for (const Page &page : pages)
        out.append(page.lines().join(QLatin1Char('\n')));
    return out.join(QLatin1Char('\f'));
}

double textWidth(const QString &text, const Font &font)
{
    // The static font list and Measurer persist across calls, so fonts and cached advances are
    // reused; the indexes belong to this measurer only.
    static QList<QFont> fonts;
    static Measurer measure(fonts);
    return measure.width(measure.fontIndex(font), text);
}

PageModel paginate(const ReportDef &definition, const ReportRows &rows, const PaginateOptions &options)
{
    // Each call runs one fresh Paginator pass over the definition and rows.
    return Paginator(definition, rows, options).run();
}

}
