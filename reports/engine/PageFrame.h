#pragma once
#include "reports/engine/ReportDef.h"

// Generators of the layouts: the page frame every list report and data
// sheet shares, rows of column captions over detail values, lines of
// labels and values, and summary lines. A layout is a table of these calls;
// every position they choose is in twips across the report width.
namespace Report {

// ----------------------------------------------------------- the frame
//
// Page header: the title "%i" (Arial 20.25 bold, centred), the heading
// (Arial 14.25 bold, centred), the date line ("%D" at the right edge);
// page footer: a rule, then "Page: %p of %P" at the left, the product line
// "Orvanta v3.0.10" centred in italics and "%d" at the right.
struct FrameSpec
{
    QString heading;
    double headingSize = 14.25;

    bool dateUnderHeading = true;  // false: no "%D" line under the heading
    double dateSize = 9.75;
    bool dateBold = true;
    // Further controls on the date line (their top is relative to the line),
    // e.g. "SALES COPY" at the left.
    QList<Control> dateLine;

    bool pageWord = true;          // false: "%p of %P" without "Page: "
    double footerSize = 8.25;      // the page numbers' size
    bool footerTime = false;       // "%T" right-aligned to the left of the date

    // Title, heading and date once in the report header; the page header
    // then holds only what the layout adds (the column captions).
    bool titleInReportHeader = false;
};

// The product line of the footer: "Orvanta v3.0.10".
QString productLine();

// Adds the frame's page header (or report header) and page footer. Returns
// the top, within the page header, where the layout goes on (the column
// captions); the page header is that high until the layout adds more.
int addPageFrame(ReportDef &report, const FrameSpec &spec);

// ------------------------------------------------------------- columns

struct Column
{
    QString caption;
    QString field;
    QString format;
    int width = 0;                  // 0: an equal share of the width left over
    Align align = Align::Center;    // of the detail value
    std::optional<Font> font;       // the detail value's font, else ColumnsSpec::detailFont
    bool canGrow = false;
    int lines = 1;                  // lines of the detail row this value may fill
};

struct ColumnsSpec
{
    Font captionFont = arial(8.25, Bold);
    Font detailFont = arial(8.25);
    int captionHeight = 300;
    int rowHeight = 240;            // one line of detail; more when a column takes several
    bool keepTogether = true;
};

// Places the captions in `captions` at `top` (centred, bold, ruled above and
// below; the section grows to hold them) and one detail row in `detail`,
// across the report width.
void addColumns(const ReportDef &report, Section &captions, int top, Section &detail, const QList<Column> &columns,
                const ColumnsSpec &spec = ColumnsSpec());

// --------------------------------------------------- lines of controls

// One piece of a line: a label, a field or a function, with its width.
struct Piece
{
    ControlKind kind = ControlKind::Label;
    QString text;                 // the caption, or the field
    QString format;
    Aggregate aggregate = Aggregate::RowCount;
    int width = 1500;
    Align align = Align::Left;
    std::optional<Font> font;

    static Piece label(const QString &caption, int width, std::optional<Font> font = std::nullopt,
                       Align align = Align::Left);
    static Piece field(const QString &field, int width, const QString &format = QString(),
                       std::optional<Font> font = std::nullopt, Align align = Align::Left);
    static Piece function(Aggregate aggregate, const QString &field, int width, const QString &format = QString(),
                          std::optional<Font> font = std::nullopt, Align align = Align::Left);
};

// Places the pieces left to right from `left`, `gap` apart; the section
// grows to hold the line. Returns the right edge of the last piece.
int addLine(Section &section, int left, int top, int height, const QList<Piece> &pieces, int gap = 60);

// One summary line: the label, then the aggregate (label right-aligned in
// labelWidth, value in valueWidth).
struct SummaryItem
{
    QString label;
    Aggregate function = Aggregate::RowCount;
    QString field;
    QString format;
};

// Lines of summaries, one per line, from `top`; returns the top under them.
int addSummary(Section &section, int left, int top, const QList<SummaryItem> &items, int labelWidth, int valueWidth,
               const Font &labelFont, const Font &valueFont, Align valueAlign = Align::Right, int lineHeight = 270);

// ------------------------------------------------------------ flat list

// A flat list: the frame, the column captions as the last row of the page
// header, one detail row per record, totals in the report footer.
struct FlatList
{
    QString name;
    QString displayName;
    QString command;
    PageSettings page = PageSettings::landscape();
    FrameSpec frame;
    QList<Column> columns;
    ColumnsSpec columnsSpec;
    QList<SummaryItem> totals;
    Font totalsFont = arial(9.75, Bold);
};

ReportDef buildFlatList(const FlatList &list);

}
