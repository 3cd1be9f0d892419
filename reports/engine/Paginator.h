#pragma once
#include "reports/engine/ReportDef.h"
#include "reports/engine/ReportRows.h"

#include <QByteArray>
#include <QDateTime>
#include <QFont>
#include <QList>
#include <QPageLayout>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>
#include <memory>
#include <vector>

// The laid-out pages of a report: positioned items in twips from the
// paper's top-left corner. Made once by paginate(), then only read (the
// preview, the printer and PDF export paint the same model).
namespace Report {

struct PageItem
{
    enum class Kind : quint8 { Text, Line, Rect };
    Kind kind = Kind::Text;
    Align align = Align::Left;
    bool clip = false;      // text wider than its box: clipped to box
    bool pageCodes = false; // while paginating: text still holds "%p"/"%P"
    qint16 font = 0;        // index into PageModel::fonts
    QRgb color = 0xff000000;
    float penWidth = 15;    // lines and rects
    QRectF box;             // text: the line's box; line: from topLeft to bottomRight; rect: the rect
    float x = 0;            // text: pen position of the line's start
    float baseline = 0;     // text: baseline
    QString text;           // text: one line
};

// Items that recur from page to page, kept once for a whole model.
struct SharedItems;
// Those of the items of b that a has too (none: null).
std::shared_ptr<const SharedItems> sharedItems(const std::vector<PageItem> &a, const std::vector<PageItem> &b);

// One page's items, kept compactly (a few bytes a box, a text's characters
// in a byte each where they can be, a number for an item it shares with
// other pages); they read back exactly as they were put, in the same order.
class Page
{
public:
    Page() = default;
    explicit Page(const std::vector<PageItem> &items);

    std::vector<PageItem> items() const;
    void setItems(const std::vector<PageItem> &items, std::shared_ptr<const SharedItems> shared = {});

    // While paginating: whether an item still holds "%p"/"%P"; the items
    // from the first such one to the end of the page, and their
    // replacement (as many, in the same order, page numbers filled in).
    bool hasPageCodes() const { return m_pageCodes; }
    std::vector<PageItem> pageCodeItems() const;
    void setPageCodeItems(const std::vector<PageItem> &items);

    qsizetype bytes() const { return m_data.size(); }
    const SharedItems *shared() const { return m_shared.get(); }

    // The page's text in reading order: items on one baseline joined by a
    // blank, lines from the top down.
    QStringList lines() const;

private:
    QByteArray m_data;
    std::shared_ptr<const SharedItems> m_shared;
    int m_tail = 0; // where the items from the first with page codes start
    bool m_pageCodes = false;
};

struct PageModel
{
    QString name;
    QString displayName;
    QString title;
    QSizeF paper;                 // twips, oriented
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QList<QFont> fonts;           // pixel sizes in twips
    std::vector<Page> pages;
    // Every text that did not print whole: a caption or value wider than
    // its box, or with lines beyond its box's last ("field: text" or
    // "\"caption\""). Text ended with "…" on purpose is not among them.
    QStringList cuts;

    int pageCount() const { return int(pages.size()); }
    QPageLayout pageLayout() const; // US Letter, no margins (the items carry them)
    QString text() const;           // every page's lines, pages separated by a form feed
    size_t bytes() const;           // what the pages take in memory
};

struct PaginateOptions
{
    QString title;      // what "%i" prints
    QDateTime now;      // what "%D", "%d" and "%T" print
    // Called once, as soon as this many pages are laid out (not when the
    // report has fewer), with a model of those pages alone; "%P" prints
    // unknownPageCount() there, as the total is not known yet.
    int firstPages = 0;
    std::function<void(PageModel)> onFirstPages;
    // Rows still to come: called when the layout needs a row it has not got
    // (or every row: a total, a page header or footer with values); reads
    // more into the rows paginate() was given, false once there are no
    // more. The pages are the same as with every row there from the start.
    std::function<bool()> moreRows;
    // Looked at between pages: when it turns true, paginate() throws
    // PaginationCancelled.
    const std::atomic<bool> *cancelled = nullptr;
    // Set to the number of pages laid out, after each page. Optional.
    std::atomic<int> *pagesDone = nullptr;
};

struct PaginationCancelled
{
};

// The width of a text in twips, measured as the paginator measures it.
// Text in a label or a text box keeps textPadding() from either edge (a
// tenth of the box in boxes narrower than 600 twips), so a caption fits a
// box at least textWidth() + 2 * textPadding() wide.
double textWidth(const QString &text, const Font &font);
constexpr int textPadding() { return 30; }
// A boxed text's distance from its box's rules, at the left and right and
// above the first line.
constexpr int boxMargin() { return 90; }

// Lays out the rows through the definition. A pure function: no window,
// no printer; the fonts are measured at one fixed resolution. Throws
// AppError (ReportError::ItemNotFound) when a text box or function names a
// field the rows do not have (a count of rows or groups may name none).
PageModel paginate(const ReportDef &definition, const ReportRows &rows, const PaginateOptions &options);

}
