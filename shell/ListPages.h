#pragma once
#include "shared/ErrorLog.h"
#include "shell/ListViewFill.h"
#include "zelvo/DataComponent.h"
#include "zelvo/ListOrder.h"
#include "zelvo/RowSet.h"

#include <QObject>
#include <QPointer>
#include <atomic>
#include <functional>
#include <memory>

class QWidget;

// A long list read a page at a time as it scrolls into view, so that a
// window with tens of thousands of rows opens as fast as one with a hundred:
//
//     m_pages = new ListPages(this, {
//         .list = m_list,                       // the window's ListViewFill
//         .source = ListPages::longList(DataComponent::LongList::CancellableVisits),
//         .readError = visitsReadError(),
//     });
//     m_select = new ListSelect(this, {.list = m_list, .read = [this] { return m_pages->firstPage(); }, ...});
//
// The source gives `count` rows (-1: all the rest) from row `first` (0-based)
// of one fixed order, so that the pages read one after the other are the
// whole selection. firstPage() starts over in that order (the list's own
// fill adds its rows); scrolling the list to within one screen of its end
// adds the next page.
//
// A header click on a list longer than its first page has the database sort
// it: a worker thread reads the places of the first page's rows in the order
// the list would give them (the clicked column, ties in the order the
// earlier clicks gave, then the list's own order; ListViewFill's order of
// cells), while the window goes on answering; the list starts over with that
// page. The worker then reads the place of every row in that order, and the
// list scrolls through it page by page; scrolled to its end before that
// order is in, the list has another worker read the places of its next page
// as the first page's were, and adds that page when they come. Pages are
// added one after the other: a scroll while one is being added asks again
// once it is in. A list read whole in
// its first page sorts itself, as any list does; so does one with a column
// whose cells the database cannot order (a window's own cell function): it
// reads the rest first. A page or a sort that fails to read is logged and
// shown with `readError`, and no more pages are read until the next
// firstPage().
class ListPages : public QObject
{
    Q_OBJECT

public:
    static constexpr int DefaultPageRows = 100;

    // Where the rows come from.
    struct Source
    {
        // `count` rows (-1: the rest) from row `first` in the list's own order.
        std::function<RowSet(int first, int count)> page;
        // Runs on a worker thread, with a connection of its own: the places
        // of the first `count` rows (-1: of every row) in the order given
        // (empty once `stop` is set).
        std::function<QList<qint64>(const ListOrder &order, int count, const std::atomic_bool &stop)> order;
        // The rows at those places, in that order.
        std::function<RowSet(const QList<qint64> &places)> rows;
    };
    // One of the data component's long lists.
    static Source longList(DataComponent::LongList list);
    // How the database orders a column as the list orders its cells;
    // nothing for a cell made by a window's own function.
    static std::optional<ListSortKey> sortKey(const ListViewFill::Column &column, Qt::SortOrder order);

    struct Setup
    {
        ListViewFill *list = nullptr;
        Source source;
        ErrorHandler readError;
        int pageRows = DefaultPageRows;
    };

    // The helper belongs to the window (whose caption a failed read shows).
    ListPages(QWidget *window, Setup setup);
    ~ListPages() override;

    // The first page in the list's own order, the count of rows read
    // starting over (a sort still running is given up).
    RowSet firstPage();
    // True while more rows may follow the ones listed.
    bool hasMore() const { return m_more; }
    int pageRows() const { return m_setup.pageRows; }
    int rowsRead() const { return m_read; }
    // True from a header click until the sorted first page is listed.
    bool isSorting() const { return m_job && !m_restPending; }
    // True from a header click until the whole sorted order is in.
    bool isReadingOrder() const { return m_job != nullptr; }
    // The order the list was last sorted in by the database (empty: its own).
    const ListOrder &order() const { return m_order; }

    // Adds the next `count` rows (-1: all the rest) to the list. False when
    // the read failed, or when the rows follow later: a page is being added,
    // or a sort's first page is listed and the places of the rows asked for
    // are still being read.
    bool showMore(int count);

signals:
    // The list holds the first page of a sort by the database.
    void sortedPageShown();

private:
    struct Job;

    using Done = void (ListPages::*)(const std::shared_ptr<Job> &);
    using Answer = std::function<void(Done)>;
    using Reader = std::function<void(const std::shared_ptr<Job> &, const Source &, const Answer &)>;

    RowSet readPage(int count);
    bool addPage(int count);
    void lookAgain();
    void scrolled(int value);
    bool sort(int column, Qt::SortOrder order);
    void read(const std::shared_ptr<Job> &job, Reader reading, Done done);
    void readOrderPage(int rows);
    void orderPageRead(const std::shared_ptr<Job> &page);
    void firstPageSorted(const std::shared_ptr<Job> &job);
    void sortDone(const std::shared_ptr<Job> &job);
    void orderIn(const QList<qint64> &places);
    void readFailed(const AppError &error);
    void appendPlaces(const QList<qint64> &places);
    void giveUpSort();

    QPointer<QWidget> m_window;
    QPointer<ListViewFill> m_list;
    Setup m_setup;
    int m_read = 0;
    bool m_more = false;
    // Set when the first page was full: the list is longer than a page.
    bool m_long = false;
    // The clicks so far, the latest first, one a column.
    ListOrder m_order;
    QList<int> m_orderColumns;
    // The places of the rows in the database's order (sorted lists only).
    QList<qint64> m_places;
    bool m_sorted = false;
    std::shared_ptr<Job> m_job;
    // Set while a sort's first page is listed and the rest of its order is
    // still being read; the rows asked for meanwhile (0: none, -1: all).
    bool m_restPending = false;
    int m_asked = 0;
    // The read of a page of the sort's order asked for meanwhile.
    std::shared_ptr<Job> m_pageJob;
    // Set while a page is being added; a page asked for then is asked for
    // again once it is in.
    bool m_adding = false;
    bool m_lookAgain = false;
};
