#include "reports/engine/Pagination.h"

#include <QMetaObject>
#include <QPointer>

namespace Report {

Pagination::Pagination(ReportDef definition, ReportRows rows, PaginateOptions options, int firstPages)
{
    options.firstPages = firstPages;
    options.cancelled = &m_cancelled;
    options.onFirstPages = [this](PageModel first) {
        const std::lock_guard lock(m_mutex);
        m_first = std::make_shared<const PageModel>(std::move(first));
        m_changed.notify_all();
    };
    m_worker = std::thread(&Pagination::work, this, std::move(definition), std::move(rows), std::move(options));
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [this] { return m_first || m_done; });
    if (m_done && m_error) {
        lock.unlock();
        m_worker.join();
        std::rethrow_exception(m_error);
    }
}

Pagination::~Pagination()
{
    m_cancelled = true;
    if (m_worker.joinable())
        m_worker.join();
}

void Pagination::work(ReportDef definition, ReportRows rows, PaginateOptions options)
{
    std::shared_ptr<const PageModel> whole;
    std::exception_ptr error;
    try {
        whole = std::make_shared<const PageModel>(paginate(definition, rows, options));
    } catch (const PaginationCancelled &) {
    } catch (...) {
        error = std::current_exception();
    }
    rows = ReportRows();
    {
        const std::lock_guard lock(m_mutex);
        m_whole = std::move(whole);
        m_error = error;
        m_done = true;
        m_first.reset();
    }
    m_changed.notify_all();
    QMetaObject::invokeMethod(this, [this] { emit finished(); }, Qt::QueuedConnection);
}

bool Pagination::isFinished() const
{
    const std::lock_guard lock(m_mutex);
    return m_done;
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
