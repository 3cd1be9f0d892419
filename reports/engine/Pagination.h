#pragma once
#include "reports/engine/Paginator.h"

#include <QObject>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>

class RowSource;

namespace Report {

// A report laid out in the background: the pages come from paginate() on a
// worker thread, so the finished model is the one paginate() makes. The
// constructor returns as soon as the first pages are laid out (or all of
// them, when there are no more); finished() is emitted, on the thread that
// made the object, once the whole model is there. The rows are let go when
// the layout is done.
class Pagination : public QObject
{
    Q_OBJECT

public:
    // Throws what paginate() throws while the first pages are laid out.
    Pagination(ReportDef definition, ReportRows rows, PaginateOptions options, int firstPages = 2);
    // The rows are read on the worker as the layout needs them, so that the
    // first pages come as soon as their rows are read (a RowStream reads
    // them from the database); a failed read: as paginate() throwing.
    Pagination(ReportDef definition, std::unique_ptr<RowSource> stream, PaginateOptions options, int firstPages = 2);
    // Stops a layout still running and waits for the worker.
    ~Pagination() override;

    bool isFinished() const;
    // Waits up to the timeout for the whole model; true once it is there
    // (or the layout failed: wait() throws then).
    bool waitFor(std::chrono::milliseconds timeout) const;
    // The pages laid out so far.
    int pagesLaidOut() const { return m_pagesDone.load(std::memory_order_relaxed); }
    // The whole model when finished, else the first pages ("%P" not yet known).
    std::shared_ptr<const PageModel> current() const;
    // Waits for the whole model; throws what paginate() threw.
    std::shared_ptr<const PageModel> wait();
    // The streamed rows, all of them, once laid out (waits; handed over
    // once). Throws what paginate() threw.
    ReportRows takeRows();

signals:
    void finished();

private:
    void start(ReportDef definition, ReportRows rows, std::shared_ptr<RowSource> stream, PaginateOptions options,
               int firstPages);
    void work(ReportDef definition, ReportRows rows, std::shared_ptr<RowSource> stream, PaginateOptions options);

    mutable std::mutex m_mutex;
    mutable std::condition_variable m_changed;
    std::shared_ptr<const PageModel> m_first;
    std::shared_ptr<const PageModel> m_whole;
    std::exception_ptr m_error;
    ReportRows m_rows; // streamed rows, kept for takeRows()
    bool m_done = false;
    std::atomic<bool> m_cancelled{false};
    std::atomic<int> m_pagesDone{0};
    std::thread m_worker;
};

}
