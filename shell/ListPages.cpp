#include "shell/ListPages.h"

#include "platform/Cursor.h"
#include "platform/Workers.h"
#include "shared/modShared.h"
#include "shell/ListViewFill.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QMutex>
#include <QSet>
#include <QScrollBar>
#include <QThreadPool>
#include <QTreeWidget>
#include <QWidget>

#include <algorithm>
#include <utility>

// One sort by the database: run on a worker of the database reads (which the
// program waits for when it ends), its answers (the first page's places,
// then every place) handed back on the window's thread. A sort given up is
// told to stop and its answers dropped.
struct ListPages::Job
{
    ListOrder order;
    int firstRows = 0;
    std::atomic_bool stop = false;
    QList<qint64> firstPlaces;
    QList<qint64> places;
    bool failed = false;
    AppError error{0, QString()};
};

namespace {

// The sorts reading on the pool's workers. As the program ends, Qt closes
// every database connection before it waits for the pool; this routine runs
// before that clean-up (the routines run latest first, and the first sort
// comes after the first connection): it tells the sorts still reading to
// stop and waits for them.
QMutex g_readingMutex;
QSet<std::atomic_bool *> g_reading;

void stopSortsAndWait()
{
    {
        QMutexLocker lock(&g_readingMutex);
        for (std::atomic_bool *stop : std::as_const(g_reading))
            *stop = true;
    }
    Workers::database()->waitForDone();
}

// Keeps a sort's stop flag in g_reading while its worker reads.
class Reading
{
public:
    explicit Reading(std::atomic_bool *stop) : m_stop(stop)
    {
        static const bool waited = (qAddPostRoutine(stopSortsAndWait), true);
        Q_UNUSED(waited);
        QMutexLocker lock(&g_readingMutex);
        g_reading.insert(m_stop);
    }
    ~Reading()
    {
        QMutexLocker lock(&g_readingMutex);
        g_reading.remove(m_stop);
    }
    Reading(const Reading &) = delete;
    Reading &operator=(const Reading &) = delete;

private:
    std::atomic_bool *m_stop;
};

} // namespace

ListPages::Source ListPages::longList(DataComponent::LongList list)
{
    return {
        .page = [list](int first, int count) { return dataAccess().GetLongListPage(list, first, count); },
        .order = [list](const ListOrder &order, int count, const std::atomic_bool &stop) {
            DataComponent worker;
            return worker.GetLongListOrder(list, order, &stop, count);
        },
        .rows = [list](const QList<qint64> &places) { return dataAccess().GetLongListRows(list, places); },
    };
}

std::optional<ListSortKey> ListPages::sortKey(const ListViewFill::Column &column, Qt::SortOrder order)
{
    if (!column.format.described)
        return std::nullopt;
    ListSortKey key;
    key.fields = column.fields;
    key.byValue = column.format.sortBy == ListViewFill::SortBy::Value;
    key.separators = column.format.separators;
    key.descending = order == Qt::DescendingOrder;
    return key;
}

ListPages::ListPages(QWidget *window, Setup setup)
    : QObject(window), m_window(window), m_list(setup.list), m_setup(std::move(setup))
{
    ListViewFill *list = m_setup.list;
    connect(list->list()->verticalScrollBar(), &QScrollBar::valueChanged, this, &ListPages::scrolled);
    list->setSorter([this](int column, Qt::SortOrder order) { return sort(column, order); });
}

ListPages::~ListPages()
{
    giveUpSort();
}

RowSet ListPages::firstPage()
{
    giveUpSort();
    m_read = 0;
    m_more = false;
    m_sorted = false;
    m_places.clear();
    m_order.clear();
    m_orderColumns.clear();
    RowSet rows = readPage(m_setup.pageRows);
    m_long = m_more;
    return rows;
}

RowSet ListPages::readPage(int count)
{
    RowSet rows;
    if (m_sorted) {
        const QList<qint64> places = m_places.mid(m_read, count);
        rows = m_setup.source.rows(places);
        m_read += int(places.size());
        m_more = m_read < m_places.size() || m_restPending;
        return rows;
    }
    rows = m_setup.source.page(m_read, count);
    const int got = rows.isEmpty() ? 0 : rows.recordCount();
    m_read += got;
    m_more = count >= 0 && got == count;
    return rows;
}

bool ListPages::showMore(int count)
{
    if (!m_list)
        return false;
    if (m_adding) {
        // A page is being added: the next one follows it, never lands
        // before it.
        m_lookAgain = true;
        return false;
    }
    if (m_job) {
        // The sort's first page is still to come: nothing before it.
        if (!m_restPending)
            return false;
        // Beyond the places in: the rows follow once the page of the order
        // they belong to is read (all of them: once the whole order is in).
        if (count < 0 || m_read >= m_places.size()) {
            m_asked = count < 0 || m_asked < 0 ? -1 : std::max(m_asked, count);
            m_list->list()->viewport()->setCursor(Qt::BusyCursor);
            if (m_asked > 0)
                readOrderPage(m_read + m_asked);
            return false;
        }
    }
    return addPage(count);
}

// Reads the next `count` rows and adds them to the list. The scroll bar may
// move while they are added (the view lays its rows out as the progress bar
// repaints the window): a page asked for meanwhile is asked for again once
// these rows are in, so the pages are listed one after the other in the
// list's order.
bool ListPages::addPage(int count)
{
    HourglassGuard hourglass;
    m_adding = true;
    const bool read = runGuarded(m_setup.readError, m_window, [this, count] {
        RowSet rows = readPage(count);
        m_list->fill(rows);
        rows.close();
    });
    m_adding = false;
    if (!read) {
        // No more pages until the list starts over.
        giveUpSort();
        m_more = false;
    }
    if (std::exchange(m_lookAgain, false) && m_more)
        QMetaObject::invokeMethod(this, &ListPages::lookAgain, Qt::QueuedConnection);
    return read;
}

// A scroll that came while a page was being added, looked at again with the
// view's rows laid out.
void ListPages::lookAgain()
{
    if (!m_list || m_adding)
        return;
    QTreeWidget *tree = m_list->list();
    tree->doItemsLayout();
    scrolled(tree->verticalScrollBar()->value());
}

// Within one screen of the end: the next page. (A list just emptied moves
// its bar to the top: no page then, the fill that follows reads its own.)
void ListPages::scrolled(int value)
{
    if (!m_more || isSorting() || !m_list || m_list->list()->topLevelItemCount() == 0)
        return;
    const QScrollBar *bar = m_list->list()->verticalScrollBar();
    if (value >= bar->maximum() - bar->pageStep())
        showMore(m_setup.pageRows);
}

// A header click (the list has reversed its order and shows the indicator).
// True when the database sorts; false to have the list sort what it holds.
bool ListPages::sort(int column, Qt::SortOrder order)
{
    if (!m_list || !m_long)
        return false;
    const std::optional<ListSortKey> key = sortKey(m_list->columns().at(column), order);
    if (!key || !m_setup.source.order) {
        // The database cannot sort this column: every row read, then sorted
        // here.
        if (m_more && !m_job && showMore(-1))
            m_long = false;
        return false;
    }
    const qsizetype earlier = m_orderColumns.indexOf(column);
    if (earlier >= 0) {
        m_orderColumns.removeAt(earlier);
        m_order.removeAt(earlier);
    }
    m_orderColumns.prepend(column);
    m_order.prepend(*key);

    giveUpSort();
    auto job = std::make_shared<Job>();
    job->order = m_order;
    job->firstRows = m_setup.pageRows;
    m_job = job;
    m_list->list()->viewport()->setCursor(Qt::BusyCursor);
    read(job, [](const std::shared_ptr<Job> &job, const Source &source, const Answer &answer) {
        // The first page at once: the database keeps its rows as it reads
        // rather than sorting every row first.
        job->firstPlaces = source.order(job->order, job->firstRows, job->stop);
        if (job->stop)
            return;
        answer(&ListPages::firstPageSorted);
        job->places = source.order(job->order, -1, job->stop);
    }, &ListPages::sortDone);
    return true;
}

// Runs `reading` on a worker of the database reads, then `done` on the
// window's thread (a failure kept in the job); nothing once the job is
// given up.
void ListPages::read(const std::shared_ptr<Job> &job, Reader reading, Done done)
{
    QPointer<ListPages> self(this);
    Workers::database()->start([job, source = m_setup.source, reading, done, self] {
        const Reading guard(&job->stop);
        const Answer answer = [&job, &self](Done answered) {
            QMetaObject::invokeMethod(
                self.data(), [self, job, answered] {
                    if (self)
                        (self.data()->*answered)(job);
                },
                Qt::QueuedConnection);
        };
        try {
            reading(job, source, answer);
        } catch (const AppError &e) {
            job->failed = true;
            job->error = e;
        }
        if (job->stop)
            return;
        answer(done);
    });
}

// Scrolled beyond the places in while the whole order is still being read:
// the places of the first `rows` rows of the order, read as the first
// page's are, so that the next page comes without waiting for every row.
void ListPages::readOrderPage(int rows)
{
    if (m_pageJob)
        return; // its answer asks again if it falls short
    auto page = std::make_shared<Job>();
    page->order = m_job->order;
    page->firstRows = rows;
    m_pageJob = page;
    read(page, [](const std::shared_ptr<Job> &page, const Source &source, const Answer &) {
        page->places = source.order(page->order, page->firstRows, page->stop);
    }, &ListPages::orderPageRead);
}

// The places of a page of the order: those not listed yet follow the
// places in, and the rows asked for meanwhile are added.
void ListPages::orderPageRead(const std::shared_ptr<Job> &page)
{
    if (page != m_pageJob)
        return;
    m_pageJob.reset();
    if (!m_job || !m_restPending || !m_list)
        return;
    if (page->failed) {
        readFailed(page->error);
        return;
    }
    if (page->places.size() < page->firstRows) {
        // Fewer rows than asked for: that is the whole order.
        orderIn(page->places);
        return;
    }
    appendPlaces(page->places);
    const int asked = std::exchange(m_asked, 0);
    m_list->list()->viewport()->unsetCursor();
    if (asked != 0)
        showMore(asked);
}

// Places the list does not hold yet, after those it holds: the rows listed
// stay first, so that a row another user moved between two reads is
// neither listed twice nor left out.
void ListPages::appendPlaces(const QList<qint64> &places)
{
    const QSet<qint64> known(m_places.cbegin(), m_places.cend());
    for (qint64 place : places)
        if (!known.contains(place))
            m_places.append(place);
}

void ListPages::giveUpSort()
{
    if (m_pageJob) {
        m_pageJob->stop = true;
        m_pageJob.reset();
    }
    if (!m_job)
        return;
    m_job->stop = true;
    m_job.reset();
    m_restPending = false;
    m_asked = 0;
    if (m_list)
        m_list->list()->viewport()->unsetCursor();
}

// The first page's places in the new order: the list starts over with that
// page; a line that was current stays current when it is listed.
void ListPages::firstPageSorted(const std::shared_ptr<Job> &job)
{
    if (job != m_job || !m_list)
        return;
    QTreeWidget *tree = m_list->list();
    tree->viewport()->unsetCursor();
    HourglassGuard hourglass;
    const QString current = ListViewFill::keyOf(tree->currentItem());
    const int column = m_list->sortColumn();
    const Qt::SortOrder order = m_list->sortOrder();
    m_sorted = true;
    m_places = job->firstPlaces;
    m_restPending = true;
    m_read = 0;
    m_list->clear();
    addPage(m_setup.pageRows);
    QHeaderView *header = tree->header();
    header->setSortIndicatorShown(true);
    header->setSortIndicator(column, order);
    if (QTreeWidgetItem *row = current.isEmpty() ? nullptr : m_list->rowWithKey(current))
        tree->setCurrentItem(row);
    tree->scrollToTop();
    emit sortedPageShown();
}

// Every place in the new order (or the sort's failure).
void ListPages::sortDone(const std::shared_ptr<Job> &job)
{
    if (job != m_job || !m_list)
        return;
    if (job->failed) {
        readFailed(job->error);
        return;
    }
    orderIn(job->places);
}

// A sort's read that failed: said once, and no more pages until the list
// starts over.
void ListPages::readFailed(const AppError &error)
{
    giveUpSort();
    m_more = false;
    runGuarded(m_setup.readError, m_window, [&error] { throw error; });
}

// The whole order is in: the list goes on after the rows it lists, and adds
// the rows asked for meanwhile.
void ListPages::orderIn(const QList<qint64> &places)
{
    const int asked = m_asked;
    giveUpSort();
    appendPlaces(places);
    m_more = m_read < m_places.size();
    if (asked != 0 && m_more)
        showMore(asked);
}
