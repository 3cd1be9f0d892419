#pragma once
#include <QColor>
#include <QList>
#include <QPageLayout>
#include <QString>
#include <QStringList>

#include <optional>

// A report definition held as data: page settings, sections in print order
// and the controls of each section. Every position and size is in twips
// (1/1440 inch); a control's left and top are measured from the section's
// top-left corner, which lies on the left margin.
//
// Sections print as follows:
// - report header: once, at the top of page 1, above the page header. When
//   it is marked page break after, page 1 is a cover page: it holds the
//   report header alone, without page header and page footer (the cover
//   carries its own page mark if it wants one);
// - page header: at the top of every page but a cover page; page footer: at
//   the foot of every page but a cover page (above the bottom margin);
// - group header / group footer: before and after each group of a grouped
//   command (ReportRows::groups()); over a flat result they print once around
//   all rows (not at all when there are no rows);
// - detail: once per row (the child rows of a grouped command);
// - report footer: once after the last group.
// keepTogether moves a band that does not fit to the next page instead of
// splitting it; a band taller than a page is split all the same, between
// lines of text. pageBreakBefore starts the band on a new page unless the
// page is still empty; pageBreakAfter starts the next band on a new page,
// so no break ever leaves a blank page. A hidden section does not print.
//
// Label captions may hold insert codes: "%i" the report's title
// (CasinoDisplayName when it was loaded), "%D" today's long date, "%d"
// today's short date, "%T" the time, "%p" the page number, "%P" the number
// of pages. Text boxes print a field of the current row; functions an
// aggregate of a field over the rows in scope (a group's rows in its group
// header and footer, all rows elsewhere); both through a data format
// (Format.h), where Null prints as nothing.

namespace Report {

enum class SectionKind { ReportHeader, PageHeader, GroupHeader, Detail, GroupFooter, PageFooter, ReportFooter };
enum class ControlKind { Label, TextBox, Function, Line, Box };
enum class Align { Left, Center, Right };

// Sum, Average, Minimum and Maximum pass over Nulls (and, for Sum and
// Average, over values that are not numbers); RowCount counts the rows in
// scope, ValueCount the rows whose field is not Null, GroupCount the groups
// in scope.
enum class Aggregate { Sum, Average, Minimum, Maximum, RowCount, ValueCount, GroupCount };

struct Font
{
    QString family = QStringLiteral("Arial");
    double size = 8.25; // points
    bool bold = false;
    bool italic = false;

    bool operator==(const Font &) const = default;
};

// Shorthands: Report::arial(9.75, Bold), arial(8.25, Bold | Italic).
enum FontStyle { Plain = 0, Bold = 1, Italic = 2 };
Font arial(double size, int style = Plain);

struct Control
{
    ControlKind kind = ControlKind::Label;
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;          // a line runs from (left, top) to (left + width, top + height)
    QString caption;         // label
    QString field;           // text box and function
    QString format;          // text box and function: data format, empty = as stored
    Aggregate function = Aggregate::RowCount;
    Align align = Align::Left;
    std::optional<Font> font; // none: the report font
    QColor color = Qt::black;
    bool canGrow = false;    // the control grows downwards to show all its text
    // Text that does not fit its box prints in a smaller font, at most down
    // to this size (points); 0: never smaller.
    double shrinkTo = 0;
    // A growing control grows at most this many twips; text beyond ends its
    // last line with "…". -1: no limit.
    int growAtMost = -1;
    bool border = false;     // a text control drawn in a box; its text keeps boxMargin() from the box
    int lineWidth = 15;      // lines, boxes and borders
    QString name;            // optional, to find the control again

    // Chaining setters for the tables of layouts.
    Control &withFormat(const QString &f) { format = f; return *this; }
    Control &withAlign(Align a) { align = a; return *this; }
    Control &withFont(const Font &f) { font = f; return *this; }
    Control &withColor(const QColor &c) { color = c; return *this; }
    Control &growing(bool on = true) { canGrow = on; return *this; }
    Control &shrinking(double smallest) { shrinkTo = smallest; return *this; }
    Control &boxed(bool on = true) { border = on; return *this; }
    Control &named(const QString &n) { name = n; return *this; }
};

struct Section
{
    SectionKind kind = SectionKind::Detail;
    int height = 0;
    bool keepTogether = false;
    bool pageBreakBefore = false;
    bool pageBreakAfter = false;
    bool visible = true;
    QList<Control> controls;

    // Adders; each returns the new control for further settings.
    Control &label(int left, int top, int width, int height, const QString &caption,
                   std::optional<Font> font = std::nullopt, Align align = Align::Left);
    Control &textBox(int left, int top, int width, int height, const QString &field, const QString &format = QString(),
                     std::optional<Font> font = std::nullopt, Align align = Align::Left);
    Control &function(int left, int top, int width, int height, Aggregate function, const QString &field,
                      const QString &format = QString(), std::optional<Font> font = std::nullopt,
                      Align align = Align::Left);
    Control &line(int x1, int y1, int x2, int y2, int lineWidth = 15);
    Control &box(int left, int top, int width, int height, int lineWidth = 15);

    // The lowest bottom edge of the controls.
    int contentBottom() const;
};

struct PageSettings
{
    int reportWidth = 11175;
    int leftMargin = 400;
    int rightMargin = 500;
    int topMargin = 500;
    int bottomMargin = 1000;
    QPageLayout::Orientation orientation = QPageLayout::Portrait; // paper is US Letter

    // The two page kinds of the list reports: landscape, width 14595;
    // portrait, width 11175. Both with the margins above.
    static PageSettings landscape();
    static PageSettings portrait();
};

struct ReportDef
{
    QString name;         // "rptActiveBusCo"
    QString displayName;  // the preview window's title
    QString command;      // the data environment's command it is bound to
    PageSettings page;
    Font font;            // the report font
    QList<Section> sections;

    // The section of a kind, added (empty, visible) when missing.
    Section &section(SectionKind kind);
    const Section *find(SectionKind kind) const;
    // Every field that a text box or a function of the report names.
    QStringList boundFields() const;
};

// Sorts the sections of a definition into print order: report header, page
// header, group header, detail, group footer, page footer, report footer.
void orderSections(ReportDef &report);

// What "%P" prints on a page laid out before the page count is known.
QString unknownPageCount();

// Replaces the insert codes of a caption. page < 1 leaves "%p" and "%P" in
// place (the paginator fills them once the page count is known); pages < 0
// prints unknownPageCount() for "%P".
QString expandInsertCodes(const QString &caption, const QString &title, const QDateTime &now, int page = 0,
                          int pages = 0);
bool hasPageCodes(const QString &caption);

}
