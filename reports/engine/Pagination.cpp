/*
 * Runs paginate on a worker thread and lets callers use the first pages before the rest are laid
 * out. The constructor blocks until the worker reports its first pages or ends, rethrowing a
 * failure that comes first. After that, current() gives the first-pages model until the whole
 * model replaces it. All results pass between threads under m_mutex and m_changed; the worker sets
 * m_done last and then queues finished(). Streamed rows are read kBatch at a time as the layout
 * asks and are kept for takeRows, while rows given whole are dropped at the end.
 */
#include "reports/engine/Pagination.h"

#include "reports/engine/DataReport.h"
#include "reports/engine/Release.h"

#include <QMetaObject>
#include <QPointer>

#include <utility>

namespace Report {

namespace {
// Rows read at a time while the layout waits for them.
constexpr int kBatch = 64;
}

Pagination::Pagination(ReportDef definition, ReportRows rows, PaginateOptions options, int firstPages)
{
    start(std::move(definition), std::move(rows), nullptr, std::move(options), firstPages);
}

Pagination::Pagination(ReportDef definition, std::unique_ptr<RowSource> stream, PaginateOptions options, int firstPages)
{
    ReportRows rows = stream->empty();
    start(std::move(definition), std::move(rows), std::move(stream), std::move(options), firstPages);
}

void Pagination::start(ReportDef definition, ReportRows rows, std::shared_ptr<RowSource> stream,
                       PaginateOptions options, int firstPages)
{
    options.firstPages = firstPages;
    // These point at members, so the worker can see a cancel and report its page count while it
    // runs; the destructor's join keeps them valid.
    options.cancelled = &m_cancelled;
    options.pagesDone = &m_pagesDone;
    options.onFirstPages = [this](PageModel first) {
        const std::lock_guard lock(m_mutex);
        m_first = std::make_shared<const PageModel>(std::move(first));
        m_changed.notify_all();
    };
    m_worker = std::thread(&Pagination::work, this, std::move(definition), std::move(rows), std::move(stream),
                           std::move(options));
    std::unique_lock lock(m_mutex);
    // If the work ends first without an error, as on a cancel, construction simply returns and
    // current() may be null.
    m_changed.wait(lock, [this] { return m_first || m_done; });
    if (m_done && m_error) {
        lock.unlock();
        m_worker.join();
        std::rethrow_exception(m_error);
    }
}

Pagination::~Pagination()
{
    // Set before the join, so a running layout can stop early instead of finishing every page.
    m_cancelled = true;
    if (m_worker.joinable())
        m_worker.join();
    releaseLater([rows = std::move(m_rows), first = std::move(m_first), whole = std::move(m_whole)] {});
}

void Pagination::work(ReportDef definition, ReportRows rows, std::shared_ptr<RowSource> stream,
                      PaginateOptions options)
{
    std::shared_ptr<const PageModel> whole;
    std::exception_ptr error;
    // Captures rows and stream by reference, so it is valid only during this call.
    if (stream)
        options.moreRows = [&rows, &stream] { return stream->read(rows, kBatch); };
    try {
        try {
            whole = std::make_shared<const PageModel>(paginate(definition, rows, options));
        } catch (const RowSource::GroupsApart &) {
            // A parent's rows came apart: its groups need every row, and
            // the layout starts again over them.
            rows = stream->regroup(rows);
            // After regrouping every row is present, so the second pass reads no more.
            options.moreRows = nullptr;
            whole = std::make_shared<const PageModel>(paginate(definition, rows, options));
        }
    } catch (const PaginationCancelled &) {
    } catch (...) {
        error = std::current_exception();
    }
    const bool keep = stream != nullptr;
    stream.reset(); // its connection closes
    if (!keep)
        rows = ReportRows();
    {
        const std::lock_guard lock(m_mutex);
        if (keep)
            m_rows = std::move(rows);
        m_whole = std::move(whole);
        m_error = error;
        m_done = true;
        // From here current() returns m_whole, which is null after a cancel.
        m_first.reset();
    }
    m_changed.notify_all();
    // Queued, so finished() is emitted on the object's own thread rather than the worker's.
    QMetaObject::invokeMethod(this, [this] { emit finished(); }, Qt::QueuedConnection);
}

ReportRows Pagination::takeRows()
{
    wait();
    const std::lock_guard lock(m_mutex);
    // Leaves m_rows empty, so a second call gets no rows.
    return std::exchange(m_rows, ReportRows());
}

bool Pagination::isFinished() const
{
    const std::lock_guard lock(m_mutex);
    return m_done;
}

bool Pagination::waitFor(std::chrono::milliseconds timeout) const
{
    std::unique_lock lock(m_mutex);
    return m_changed.wait_for(lock, timeout, [this] { return m_done; });
}

std::shared_ptr<const PageModel> Pagination::current() const
{
    const std::lock_guard lock(m_mutex);
    return m_whole ? m_whole : m_first;
}

std::shared_ptr<const PageModel> Pagination::wait()
{
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [this] { return m_done; });
    if (m_error)
        std::rethrow_exception(m_error);
    return m_whole;
}

}
