#pragma once
#include "shared/ErrorLog.h"
#include "zelvo/RowSet.h"

#include <QObject>
#include <QPointer>
#include <functional>

class ListViewFill;
class QWidget;

// A long list read a page at a time as it scrolls into view, so that a
// window with tens of thousands of rows opens as fast as one with a hundred:
//
//     m_pages = new ListPages(this, {
//         .list = m_list,                       // the window's ListViewFill
//         .read = [](int first, int count) { return dataAccess().GetCancellableVisitsPage(Clock::today(), first, count); },
//         .readError = visitsReadError(),
//     });
//     m_select = new ListSelect(this, {.list = m_list, .read = [this] { return m_pages->firstPage(); }, ...});
//
// `read(first, count)` gives `count` rows (-1: all the rest) from row
// `first` (0-based) of one fixed order, so that the pages read one after
// the other are the whole selection. firstPage() starts over (the list's
// own fill adds its rows); scrolling the list to within one screen of its
// end adds the next page; a header click while rows remain unread reads
// them all first and then sorts every row in the order clicked. A page
// that fails to read is logged and shown with `readError` and no more
// pages are read until the next firstPage().
class ListPages : public QObject
{
    Q_OBJECT

public:
    static constexpr int DefaultPageRows = 100;

    struct Setup
    {
        ListViewFill *list = nullptr;
        std::function<RowSet(int first, int count)> read;
        ErrorHandler readError;
        int pageRows = DefaultPageRows;
    };

    // The helper belongs to the window (whose caption a failed read shows).
    ListPages(QWidget *window, Setup setup);

    // The first page, the count of rows read starting over.
    RowSet firstPage();
    // True while the last page read was full (more rows may follow).
    bool hasMore() const { return m_more; }
    int pageRows() const { return m_setup.pageRows; }
    int rowsRead() const { return m_read; }

    // Adds the next `count` rows (-1: all the rest) to the list. False when
    // the read failed.
    bool showMore(int count);

private:
    RowSet readPage(int count);
    void scrolled(int value);
    void sorted(int column, Qt::SortOrder order);

    QPointer<QWidget> m_window;
    QPointer<ListViewFill> m_list;
    Setup m_setup;
    int m_read = 0;
    bool m_more = false;
};
