/*
 * Shorthands the list layouts use to build report definitions: col and flat fill Column and
 * FlatList values, text, value, count and groups make line pieces, with text sized by textWidth's
 * estimate, and pair places a caption beside a value. buildGroupedList turns a GroupedList into a
 * definition with group header, detail and group footer bands inside the page frame, and
 * addGroupSummary adds a report footer; both call orderSections after adding their bands.
 */
#include "reports/layouts/ListLayoutsKit.h"

#include <cmath>

namespace ListLayouts::Kit {

Column col(const QString &caption, const QString &field, const QString &format, int width, Align align)
{
    Column c;
    c.caption = caption;
    c.field = field;
    c.format = format;
    c.width = width;
    c.align = align;
    return c;
}

Column col(const QString &caption, const QString &field, const QString &format, int width, Align align,
           const Font &font)
{
    Column c = col(caption, field, format, width, align);
    c.font = font;
    return c;
}

FlatList flat(const QString &name, const QString &displayName, const QString &command, const QString &heading,
              const Font &captions, const Font &detail, PageSettings page)
{
    FlatList list;
    list.name = name;
    list.displayName = displayName;
    list.command = command;
    list.page = page;
    list.frame.heading = heading;
    list.columnsSpec.captionFont = captions;
    list.columnsSpec.detailFont = detail;
    return list;
}

// font.size * 20 is the em in twentieths of a point; bold adds about 7% per character, and 90 more
// is added as padding. For "Summary" in 12 bold: em 240, 148.8 per character, 7 characters give
// 1041.6, rounded up to 1042, plus 90 is 1132.
int textWidth(const QString &text, const Font &font)
{
    // An average bold Arial character is a little over half the em; dots
    // and blanks are narrower, capitals wider. Err on the wide side.
    const double em = font.size * 20.0;
    const double perChar = em * (font.bold ? 0.62 : 0.58);
    return int(std::ceil(text.size() * perChar)) + 90;
}

Piece text(const QString &caption, const Font &font, Align align)
{
    return Piece::label(caption, textWidth(caption, font), font, align);
}

Piece value(const QString &field, int width, const Font &font, const QString &format, Align align)
{
    return Piece::field(field, width, format, font, align);
}

Piece count(const QString &field, int width, const Font &font, const QString &format, Align align)
{
    return Piece::function(Aggregate::RowCount, field, width, format, font, align);
}

Piece groups(int width, const Font &font, const QString &format)
{
    return Piece::function(Aggregate::GroupCount, QString(), width, format, font, Align::Left);
}

// The value starts 60 past the caption; with left 0, caption 2300 and value 2900 it sits at 2360
// and 5260 is returned. The section's height only ever grows to fit.
int pair(Section &section, int left, int top, int captionWidth, const QString &caption, int valueWidth,
         const QString &field, const Font &font, const QString &format, Align valueAlign, int height)
{
    section.label(left, top, captionWidth, height, caption, font, Align::Left);
    section.textBox(left + captionWidth + 60, top, valueWidth, height, field, format, font, valueAlign);
    section.height = qMax(section.height, top + height);
    return left + captionWidth + 60 + valueWidth;
}

ReportDef buildGroupedList(const GroupedList &list)
{
    ReportDef report;
    report.name = list.name;
    report.displayName = list.displayName;
    report.command = list.command;
    report.page = list.page;
    addPageFrame(report, list.frame);
    const int width = report.page.reportWidth;

    Section &header = report.section(SectionKind::GroupHeader);
    header.pageBreakBefore = list.headerStartsPage;
    addLine(header, 0, 60, list.headerLineHeight, list.headerLine);
    if (!list.headerRight.isEmpty()) {
        int w = 0;
        for (const Piece &p : list.headerRight)
            w += p.width + 60;
        // The start is the report width less the pieces' widths and the 60 between them, so the
        // last piece ends at the right edge; pieces of 900 and 1200 on a width of 10000 give w
        // 2220 and a start of 7840.
        addLine(header, width - w + 60, 60, list.headerLineHeight, list.headerRight);
    }
    Section &detail = report.section(SectionKind::Detail);
    // The captions start below the header line: 60 + 360 + 60 = 480 with the default line height.
    addColumns(report, header, 60 + list.headerLineHeight + 60, detail, list.columns, list.columnsSpec);

    Section &footer = report.section(SectionKind::GroupFooter);
    footer.pageBreakAfter = list.footerEndsPage;
    footer.line(0, 30, width, 30);
    addLine(footer, 0, 90, 300, list.footerLine);
    if (!list.footerSecondLine.isEmpty())
        addLine(footer, 0, 420, 300, list.footerSecondLine);
    // Leaves 60 of space below the lowest footer line.
    footer.height += 60;

    orderSections(report);
    return report;
}

void addGroupSummary(ReportDef &report, const QString &between, const QString &noun)
{
    const Font bold = arial(9.75, Bold);
    Section &footer = report.section(SectionKind::ReportFooter);
    footer.label(0, 60, 2000, 330, QStringLiteral("Summary"), arial(12, Bold), Align::Left);
    addLine(footer, 0, 450, 300,
            {count(QString(), 900, bold, kWhole, Align::Right), text(between, bold), groups(900, bold), text(noun, bold)});
    footer.height += 60;
    orderSections(report);
}

}
