/*
 * Builds report layouts from plain specs. addPageFrame puts the title, heading, optional date row
 * and page footer into a ReportDef, and returns where column captions may start. addColumns
 * spreads captions and detail boxes across the page width. addLine and addSummary place controls
 * left to right or top to bottom, and Piece's factories describe one control for addLine.
 * buildFlatList chains them for a simple list: the frame, then columns in the page header, then
 * totals in the report footer, then orderSections(). Every size is in the units of
 * page.reportWidth, and each helper only ever raises a section's height.
 */
#include "reports/engine/PageFrame.h"

#include "version.h"

namespace Report {

namespace {

// The rows stack from the top: the title takes 0 to 495, the heading 495 to 885, and the date row
// 885 to 1170.
constexpr int kTitleHeight = 495;
constexpr int kHeadingHeight = 390;
constexpr int kDateHeight = 285;
constexpr int kFooterHeight = 345;
constexpr int kDateWidth = 4500;

Font sized(double size, bool bold)
{
    return arial(size, bold ? Bold : Plain);
}

}

QString productLine()
{
    // The product name and version are joined at compile time from the version.h macros.
    return QStringLiteral(ORVANTA_PRODUCT " v" ORVANTA_VERSION);
}

int addPageFrame(ReportDef &report, const FrameSpec &spec)
{
    const int width = report.page.reportWidth;
    // The title block goes into the report header or the page header, as the spec asks.
    Section &top = report.section(spec.titleInReportHeader ? SectionKind::ReportHeader : SectionKind::PageHeader);
    top.label(0, 0, width, kTitleHeight, QStringLiteral("%i"), arial(20.25, Bold), Align::Center).named(QStringLiteral("lblTitle"));
    top.label(0, kTitleHeight, width, kHeadingHeight, spec.heading, arial(spec.headingSize, Bold), Align::Center)
        .named(QStringLiteral("lblHeading"));
    int y = kTitleHeight + kHeadingHeight;
    // The date row is reserved when either the date label or extra date controls are asked for.
    if (spec.dateUnderHeading || !spec.dateLine.isEmpty()) {
        if (spec.dateUnderHeading)
            top.label(width - kDateWidth, y, kDateWidth, kDateHeight, QStringLiteral("%D"),
                      sized(spec.dateSize, spec.dateBold), Align::Right)
                .named(QStringLiteral("lblDate"));
        for (Control c : spec.dateLine) {
            // The tops of dateLine controls are relative to the date row, so each copy is shifted
            // down by y.
            c.top += y;
            top.controls.append(c);
        }
        y += kDateHeight;
    }
    // The header is left 60 below its last row: 945 without a date row, 1230 with one.
    top.height = qMax(top.height, y + 60);
    if (spec.titleInReportHeader)
        report.section(SectionKind::PageHeader); // holds what the layout adds

    Section &footer = report.section(SectionKind::PageFooter);
    footer.height = qMax(footer.height, kFooterHeight);
    footer.line(0, 0, width, 0).named(QStringLiteral("linFooter"));
    const Font numbers = arial(spec.footerSize, Bold);
    // The footer labels sit 60 below the rule drawn along the footer's top.
    footer.label(0, 60, 3600, 270, spec.pageWord ? QStringLiteral("Page: %p of %P") : QStringLiteral("%p of %P"),
                 numbers, Align::Left)
        .named(QStringLiteral("lblPage"));
    // A 4000-wide label starting at width / 2 - 2000 is centered on the page.
    footer.label(width / 2 - 2000, 60, 4000, 270, productLine(), arial(8.25, Italic), Align::Center)
        .named(QStringLiteral("lblProduct"));
    footer.label(width - 2400, 60, 2400, 270, QStringLiteral("%d"), arial(8.25, Bold), Align::Right)
        .named(QStringLiteral("lblPrinted"));
    if (spec.footerTime)
        footer.label(width - 4600, 60, 2200, 270, QStringLiteral("%T"), arial(8.25, Bold), Align::Right)
            .named(QStringLiteral("lblTime"));
    // The captions go under the title block in the page header, or at its top when the title is in
    // the report header.
    return spec.titleInReportHeader ? 0 : y + 60;
}

void addColumns(const ReportDef &report, Section &captions, int top, Section &detail, const QList<Column> &columns,
                const ColumnsSpec &spec)
{
    const int width = report.page.reportWidth;
    int fixed = 0;
    int shared = 0;
    int lines = 1;
    for (const Column &c : columns) {
        // A width of 0 or less marks a column that shares the space left over.
        if (c.width > 0)
            fixed += c.width;
        else
            ++shared;
        lines = qMax(lines, c.lines);
    }
    // The remainder is split evenly with a floor of 300. For example, width 10000 with 4000 fixed
    // and two shared columns gives 3000 each; if the fixed widths exceed the page, each shared
    // column still gets 300.
    const int share = shared ? qMax(300, (width - fixed) / shared) : 0;
    // Every detail row is as tall as the column that asks for the most lines needs.
    const int rowHeight = spec.rowHeight * lines;
    captions.line(0, top, width, top).named(QStringLiteral("linCaptionsTop"));
    int x = 0;
    for (const Column &c : columns) {
        const int w = c.width > 0 ? c.width : share;
        // The caption starts 30 below the top rule, so it does not touch it.
        captions.label(x, top + 30, w, spec.captionHeight - 30, c.caption, spec.captionFont, Align::Center);
        Control &value = detail.textBox(x, 0, w, rowHeight, c.field, c.format, c.font ? c.font : spec.detailFont, c.align);
        value.canGrow = c.canGrow;
        x += w;
    }
    captions.line(0, top + spec.captionHeight, width, top + spec.captionHeight).named(QStringLiteral("linCaptionsBottom"));
    captions.height = qMax(captions.height, top + spec.captionHeight + 30);
    detail.height = qMax(detail.height, rowHeight);
    detail.keepTogether = spec.keepTogether;
}

Piece Piece::label(const QString &caption, int width, std::optional<Font> font, Align align)
{
    Piece p;
    p.kind = ControlKind::Label;
    p.text = caption;
    p.width = width;
    p.font = font;
    p.align = align;
    return p;
}

Piece Piece::field(const QString &field, int width, const QString &format, std::optional<Font> font, Align align)
{
    Piece p;
    p.kind = ControlKind::TextBox;
    p.text = field;
    p.format = format;
    p.width = width;
    p.font = font;
    p.align = align;
    return p;
}

Piece Piece::function(Aggregate aggregate, const QString &field, int width, const QString &format,
                      std::optional<Font> font, Align align)
{
    Piece p;
    p.kind = ControlKind::Function;
    p.aggregate = aggregate;
    p.text = field;
    p.format = format;
    p.width = width;
    p.font = font;
    p.align = align;
    return p;
}

int addLine(Section &section, int left, int top, int height, const QList<Piece> &pieces, int gap)
{
    // Returns the right edge of the last piece, without the trailing gap, or left when there are
    // no pieces.
    int x = left;
    int right = left;
    for (const Piece &p : pieces) {
        switch (p.kind) {
        case ControlKind::Label:
            section.label(x, top, p.width, height, p.text, p.font, p.align);
            break;
        case ControlKind::TextBox:
            section.textBox(x, top, p.width, height, p.text, p.format, p.font, p.align);
            break;
        case ControlKind::Function:
            section.function(x, top, p.width, height, p.aggregate, p.text, p.format, p.font, p.align);
            break;
        default:
            break;
        }
        // A piece of any other kind still takes its width, which leaves a blank.
        right = x + p.width;
        x = right + gap;
    }
    section.height = qMax(section.height, top + height);
    return right;
}

int addSummary(Section &section, int left, int top, const QList<SummaryItem> &items, int labelWidth, int valueWidth,
               const Font &labelFont, const Font &valueFont, Align valueAlign, int lineHeight)
{
    // Each item takes one line; its label is right-aligned and ends 60 before the value. The
    // result is the y just below the last line.
    int y = top;
    for (const SummaryItem &item : items) {
        if (!item.label.isEmpty())
            section.label(left, y, labelWidth, lineHeight, item.label, labelFont, Align::Right);
        section.function(left + labelWidth + 60, y, valueWidth, lineHeight, item.function, item.field, item.format,
                         valueFont, valueAlign);
        y += lineHeight;
    }
    section.height = qMax(section.height, y + 30);
    return y;
}

ReportDef buildFlatList(const FlatList &list)
{
    ReportDef report;
    report.name = list.name;
    report.displayName = list.displayName;
    report.command = list.command;
    report.page = list.page;
    // The result is where addColumns puts its top rule.
    const int captionsTop = addPageFrame(report, list.frame);
    Section &detail = report.section(SectionKind::Detail);
    addColumns(report, report.section(SectionKind::PageHeader), captionsTop, detail, list.columns, list.columnsSpec);
    if (!list.totals.isEmpty()) {
        Section &footer = report.section(SectionKind::ReportFooter);
        footer.line(0, 60, report.page.reportWidth, 60);
        // The totals start 120 down, 60 below the rule drawn at 60.
        addSummary(footer, 0, 120, list.totals, 4500, 2000, list.totalsFont, list.totalsFont, Align::Left);
    }
    // Called after all sections exist, so it sees every one of them.
    orderSections(report);
    return report;
}

}
