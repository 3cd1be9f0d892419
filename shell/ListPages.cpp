#include "shell/ListPages.h"

#include "platform/Cursor.h"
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

// One sort by the database: run on a worker of the global pool (which the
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
    QThreadPool::globalInstance()->waitForDone();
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
    if (m_job) {
        // The rows follow once the sorted order is in (none while the sort's
        // first page is still to come).
        if (m_restPending && m_read >= m_places.size()) {
            m_asked = count < 0 || m_asked < 0 ? -1 : std::max(m_asked, count);
            m_list->list()->viewport()->setCursor(Qt::BusyCursor);
        }
        return false;
    }
    HourglassGuard hourglass;
    const bool read = runGuarded(m_setup.readError, m_window, [this, count] {
        RowSet rows = readPage(count);
        m_list->fill(rows);
        rows.close();
    });
    if (!read)
        m_more = false;
    return read;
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
    const auto orderOf = m_setup.source.order;
    QPointer<ListPages> self(this);
    QThreadPool::globalInstance()->start([job, orderOf, self] {
        const Reading reading(&job->stop);
        const auto answer = [&job, &self](void (ListPages::*done)(const std::shared_ptr<Job> &)) {
            QMetaObject::invokeMethod(
                self.data(), [self, job, done] {
                    if (self)
                        (self.data()->*done)(job);
                },
                Qt::QueuedConnection);
        };
        try {
            // The first page at once: the database keeps its rows as it
            // reads rather than sorting every row first.
            job->firstPlaces = orderOf(job->order, job->firstRows, job->stop);
            if (job->stop)
                return;
            answer(&ListPages::firstPageSorted);
            job->places = orderOf(job->order, -1, job->stop);
        } catch (const AppError &e) {
            job->failed = true;
            job->error = e;
        }
        if (job->stop)
            return;
        answer(&ListPages::sortDone);
    });
    return true;
}

void ListPages::giveUpSort()
{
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
    const bool read = runGuarded(m_setup.readError, m_window, [this] {
        RowSet rows = readPage(m_setup.pageRows);
        m_list->fill(rows);
        rows.close();
    });
    if (!read) {
        giveUpSort();
        m_more = false;
    }
    QHeaderView *header = tree->header();
    header->setSortIndicatorShown(true);
    header->setSortIndicator(column, order);
    if (QTreeWidgetItem *row = current.isEmpty() ? nullptr : m_list->rowWithKey(current))
        tree->setCurrentItem(row);
    tree->scrollToTop();
    emit sortedPageShown();
}

// Every place in the new order (or the sort's failure): the list goes on
// after the rows it lists, and adds the rows asked for meanwhile.
void ListPages::sortDone(const std::shared_ptr<Job> &job)
{
    if (job != m_job || !m_list)
        return;
    const int asked = m_asked;
    m_job.reset();
    m_restPending = false;
    m_asked = 0;
    m_list->list()->viewport()->unsetCursor();
    if (job->failed) {
        m_more = false;
        runGuarded(m_setup.readError, m_window, [&job] { throw job->error; });
        return;
    }
    // The rows listed stay first, so that a row another user moved between
    // the two reads is neither listed twice nor left out.
    const QSet<qint64> listed(m_places.cbegin(), m_places.cend());
    for (qint64 place : std::as_const(job->places))
        if (!listed.contains(place))
            m_places.append(place);
    m_more = m_read < m_places.size();
    if (asked != 0 && m_more)
        showMore(asked);
}
