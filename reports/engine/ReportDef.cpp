/*
 * Implements the report definition's builders and queries. The section adders append controls and
 * return a reference for chained settings. Sections are looked up by kind, created on demand, and
 * sorted into print order. A report's bound fields are collected from its text boxes and
 * functions. Label captions have their insert codes expanded, with "%p" and "%P" left in place
 * until the page count is known.
 */
#include "reports/engine/ReportDef.h"

#include "shared/Format.h"

#include <QDateTime>

namespace Report {

// Only size and style are set, so the family stays Font's default. The style bits combine: Bold |
// Italic sets both.
Font arial(double size, int style)
{
    Font f;
    f.size = size;
    f.bold = style & Bold;
    f.italic = style & Italic;
    return f;
}

namespace {

// A new control of a kind at its place in the section, appended last.
Control &append(QList<Control> &controls, ControlKind kind, int left, int top, int width, int height)
{
    Control c;
    c.kind = kind;
    c.left = left;
    c.top = top;
    c.width = width;
    c.height = height;
    controls.append(c);
    return controls.last();
}

} // namespace

Control &Section::label(int left, int top, int width, int height, const QString &caption, std::optional<Font> font,
                        Align align)
{
    Control &c = append(controls, ControlKind::Label, left, top, width, height);
    c.caption = caption;
    c.font = font;
    c.align = align;
    return c;
}

Control &Section::textBox(int left, int top, int width, int height, const QString &field, const QString &format,
                          std::optional<Font> font, Align align)
{
    Control &c = append(controls, ControlKind::TextBox, left, top, width, height);
    c.field = field;
    c.format = format;
    c.font = font;
    c.align = align;
    return c;
}

Control &Section::function(int left, int top, int width, int height, Aggregate function, const QString &field,
                           const QString &format, std::optional<Font> font, Align align)
{
    Control &c = append(controls, ControlKind::Function, left, top, width, height);
    c.function = function;
    c.field = field;
    c.format = format;
    c.font = font;
    c.align = align;
    return c;
}

Control &Section::line(int x1, int y1, int x2, int y2, int lineWidth)
{
    // The end point is stored as differences, which may be negative: line(100, 200, 50, 200) gives
    // width -50.
    Control &c = append(controls, ControlKind::Line, x1, y1, x2 - x1, y2 - y1);
    c.lineWidth = lineWidth;
    return c;
}

Control &Section::box(int left, int top, int width, int height, int lineWidth)
{
    Control &c = append(controls, ControlKind::Box, left, top, width, height);
    c.lineWidth = lineWidth;
    return c;
}

// A negative height (a line rising from its start) counts only its top, so a line from (0, 500) to
// (100, 200) gives 500. With no controls the result is 0.
int Section::contentBottom() const
{
    int bottom = 0;
    for (const Control &c : controls)
        bottom = qMax(bottom, c.top + qMax(c.height, 0));
    return bottom;
}

PageSettings PageSettings::landscape()
{
    PageSettings p;
    p.reportWidth = 14595;
    p.orientation = QPageLayout::Landscape;
    return p;
}

PageSettings PageSettings::portrait()
{
    PageSettings p;
    p.reportWidth = 11175;
    p.orientation = QPageLayout::Portrait;
    return p;
}

Section &ReportDef::section(SectionKind kind)
{
    for (Section &s : sections)
        if (s.kind == kind)
            return s;
    Section s;
    s.kind = kind;
    // Room for every kind, so a reference to one section stays good while
    // the others are added.
    sections.reserve(qMax<qsizetype>(sections.size() + 1, 8));
    sections.append(s);
    return sections.last();
}

// The pointer points into sections, so it holds only while that list is unchanged.
const Section *ReportDef::find(SectionKind kind) const
{
    for (const Section &s : sections)
        if (s.kind == kind)
            return &s;
    return nullptr;
}

// Only the first section of each kind is kept, since find returns the first match. Later
// duplicates of a kind are dropped.
void orderSections(ReportDef &report)
{
    QList<Section> ordered;
    for (SectionKind kind : {SectionKind::ReportHeader, SectionKind::PageHeader, SectionKind::GroupHeader,
                             SectionKind::Detail, SectionKind::GroupFooter, SectionKind::PageFooter,
                             SectionKind::ReportFooter})
        if (const Section *s = report.find(kind))
            ordered.append(*s);
    report.sections = ordered;
}

// Fields keep the spelling and order of their first use, and duplicates are matched without regard
// to case. A GroupCount's field is skipped because it counts groups, not values.
QStringList ReportDef::boundFields() const
{
    QStringList fields;
    for (const Section &s : sections)
        for (const Control &c : s.controls)
            if ((c.kind == ControlKind::TextBox || c.kind == ControlKind::Function) && !c.field.isEmpty()
                && !(c.kind == ControlKind::Function && c.function == Aggregate::GroupCount)
                && !fields.contains(c.field, Qt::CaseInsensitive))
                fields.append(c.field);
    return fields;
}

QString unknownPageCount()
{
    return QStringLiteral("...");
}

// Example: "Page %p of %P" with page 3 and pages 10 gives "Page 3 of 10". With page 0 it is
// returned unchanged, and with pages -1 it gives "Page 3 of ...".
QString expandInsertCodes(const QString &caption, const QString &title, const QDateTime &now, int page, int pages)
{
    if (!caption.contains(QLatin1Char('%')))
        return caption;
    QString out;
    out.reserve(caption.size() + 16);
    for (int i = 0; i < caption.size(); ++i) {
        const QChar c = caption.at(i);
        // A "%" at the very end has no code letter and prints as it is.
        if (c != QLatin1Char('%') || i + 1 >= caption.size()) {
            out += c;
            continue;
        }
        const QChar code = caption.at(i + 1);
        switch (code.unicode()) {
        case 'i': out += title; break;
        case 'D': out += ReportFormat::longDate(now.date()); break;
        case 'd': out += ReportFormat::shortDate(now.date()); break;
        case 'T': out += ReportFormat::longTime(now.time()); break;
        case 'p':
            // The code is kept verbatim so hasPageCodes still finds it once the page count is
            // known.
            if (page < 1) {
                out += QStringLiteral("%p");
            } else {
                out += QString::number(page);
            }
            break;
        case 'P':
            if (page < 1) {
                out += QStringLiteral("%P");
            } else if (pages < 0) {
                out += unknownPageCount();
            } else {
                out += QString::number(pages);
            }
            break;
        default:
            // The letter is not skipped, so it prints on the next pass. A second "%" starts a code
            // of its own: "%%p" gives "%" followed by the page number.
            out += c; // not a code: the percent sign prints as it is
            continue;
        }
        // Skips the code letter just expanded.
        ++i;
    }
    return out;
}

// A plain substring test, so an escaped-looking "%%p" counts as well.
bool hasPageCodes(const QString &caption)
{
    return caption.contains(QLatin1String("%p")) || caption.contains(QLatin1String("%P"));
}

}
