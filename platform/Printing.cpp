/*
 * Paints PrintJobs page by page onto the default printer, or into a PDF written through QSaveFile,
 * and runs background printouts on a single worker thread. print and writePdf share paintAll and a
 * point-based scale. printLater queues document makers on the worker, which builds and prints each
 * one with print and hands failures back to the window thread. While diverted, print writes
 * numbered PDFs to a folder and records their paths and titles. divertTo and end both drain the
 * worker first.
 */
#include "platform/Printing.h"

#include "platform/Error.h"

#include <QCoreApplication>
#include <QDir>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QSaveFile>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

namespace {
bool g_diverted = false;
bool g_noPrinter = false;
QString g_folder;
QStringList g_files;
QStringList g_titles;

// False when pageDone stopped the job.
bool paintAll(const PrintJob &job, QPagedPaintDevice &device, QPainter &painter, const Printing::PageDone &pageDone)
{
    for (int page = 0; page < job.pageCount; ++page) {
        // newPage comes only before the second and later pages, since the device already starts on
        // its first page.
        if (page > 0)
            device.newPage();
        // Each page is painted between save and restore, so one page's pen, brush or transform
        // does not carry into the next.
        painter.save();
        job.paintPage(painter, page);
        painter.restore();
        // pageDone gets the count painted so far: for a three-page job it sees 1, 2 and 3.
        // Returning false stops the job before the next page.
        if (pageDone && !pageDone(page + 1))
            return false;
    }
    return true;
}

// The printing worker: one thread that prints what is put aside, in the
// order put aside. It starts with the first printout and ends with the
// program. What is put aside waits until the window thread is back in its
// event loop (or asks for the printing to finish), so the window that asked
// finishes its own work, a list read again say, before the printing competes
// with it for the file.
class Worker
{
public:
    // Sets the stop flag under the lock and wakes the thread, which leaves without printing what
    // is still queued, then joins it.
    ~Worker()
    {
        {
            const std::lock_guard lock(m_mutex);
            m_stopping = true;
        }
        m_changed.notify_all();
        if (m_thread.joinable())
            m_thread.join();
    }

    void add(QList<std::function<PrintJob()>> documents, Printing::Failed failed)
    {
        {
            const std::lock_guard lock(m_mutex);
            QCoreApplication *app = QCoreApplication::instance();
            // A printout is held only when an application exists to release it; without one it is
            // free at once.
            m_queue.push_back({std::move(documents), std::move(failed), app != nullptr});
            // The thread starts lazily, with the first printout.
            if (!m_thread.joinable())
                m_thread = std::thread(&Worker::work, this);
            // The queued release runs when the window thread next returns to its event loop. It
            // frees every held printout, so the caller's own work finishes first.
            if (app)
                QMetaObject::invokeMethod(app, [this] { release(); }, Qt::QueuedConnection);
        }
        m_changed.notify_all();
    }

    void finish()
    {
        // Releases held printouts first; otherwise the wait below could never end, because the
        // worker will not start a held front printout.
        release();
        {
            std::unique_lock lock(m_mutex);
            // Waits until the queue is empty and the worker is not in the middle of a printout.
            m_changed.wait(lock, [this] { return m_queue.empty() && !m_busy; });
        }
        report();
    }

    // The failures not reported yet, each once, on the calling thread.
    void report()
    {
        QList<std::pair<Printing::Failed, AppError>> failures;
        {
            const std::lock_guard lock(m_mutex);
            // Swapping the list out under the lock and calling the callbacks after it means a
            // callback may call add or finish without deadlocking on the non-recursive mutex.
            failures.swap(m_failures);
        }
        for (const auto &[failed, error] : failures)
            failed(error);
    }

private:
    struct Printout
    {
        QList<std::function<PrintJob()>> documents;
        Printing::Failed failed;
        bool held = false; // until the window thread lets it go
    };

    void release()
    {
        {
            const std::lock_guard lock(m_mutex);
            for (Printout &printout : m_queue)
                printout.held = false;
        }
        m_changed.notify_all();
    }

    void work()
    {
        std::unique_lock lock(m_mutex);
        for (;;) {
            // Waits for a stop or for a released front printout. A held front blocks the printouts
            // behind it, which keeps their order.
            m_changed.wait(lock, [this] { return m_stopping || (!m_queue.empty() && !m_queue.front().held); });
            // The program is past its shutdown, which finishes the printing:
            // what is left goes unprinted.
            if (m_stopping)
                return;
            Printout printout = std::move(m_queue.front());
            m_queue.pop_front();
            m_busy = true;
            // The lock is dropped while printing, so add and release can proceed meanwhile.
            lock.unlock();
            std::optional<AppError> error;
            try {
                // The first document that throws ends the loop, so later documents of the same
                // printout are never made.
                for (const std::function<PrintJob()> &document : printout.documents)
                    Printing::print(document());
            } catch (const AppError &e) {
                error = e;
            } catch (const std::exception &e) {
                // Other exceptions become AppError number 0, keeping their text.
                error = AppError(0, QString::fromLocal8Bit(e.what()));
            } catch (...) {
                error = AppError(0, QStringLiteral("Unknown error"));
            }
            Printing::Failed failed = std::move(printout.failed);
            printout = {}; // what it held goes here, not under the lock
            lock.lock();
            // Clearing m_busy and storing the failure in one locked step means finish never sees
            // the worker idle before the failure is in m_failures.
            m_busy = false;
            if (error && failed) {
                m_failures.append({std::move(failed), *error});
                // A queued report delivers the failure from the window thread's event loop. If
                // finish comes first it reports the failure instead, and the swap in report makes
                // each failure reported once.
                if (QCoreApplication *app = QCoreApplication::instance())
                    QMetaObject::invokeMethod(app, [this] { report(); }, Qt::QueuedConnection);
            }
            m_changed.notify_all();
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<Printout> m_queue;
    bool m_busy = false;
    bool m_stopping = false;
    QList<std::pair<Printing::Failed, AppError>> m_failures;
    std::thread m_thread;
};

Worker &worker()
{
    // A function-local static: made on first use and destroyed at program exit, when its
    // destructor stops and joins the thread.
    static Worker printingWorker;
    return printingWorker;
}

// Scale the device so that one unit is one point, measured from the paper's
// corner (the margins are the layout's business, not the device's).
void toPoints(QPainter &painter, const QPagedPaintDevice &device)
{
    // Logical DPI over 72 makes one unit one point; at 300 dpi a unit is 300/72, about 4.17 device
    // pixels.
    painter.scale(device.logicalDpiX() / 72.0, device.logicalDpiY() / 72.0);
}
}

bool Printing::writePdf(const PrintJob &job, const QString &path, const PageDone &pageDone)
{
    QSaveFile file(path);
    // With no direct-write fallback, open fails if a temporary file cannot be used, rather than
    // writing over the target in place.
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly))
        throw AppError(ErrorNumber::PathFileAccess, QStringLiteral("Cannot write the file %1").arg(path));
    QPdfWriter writer(&file);
    writer.setTitle(job.title);
    writer.setCreator(QStringLiteral("Orvanta"));
    writer.setResolution(300);
    QPageLayout layout = job.layout;
    // Zero margins, with the minimum margins zeroed as well, put the painter's origin at the
    // paper's corner; the job's painter code reads its own margins from job.layout.
    layout.setMargins(QMarginsF(0, 0, 0, 0));
    layout.setMinimumMargins(QMarginsF(0, 0, 0, 0));
    writer.setPageLayout(layout);
    QPainter painter;
    if (!painter.begin(&writer))
        throw AppError(ErrorNumber::PathFileAccess, QStringLiteral("Cannot write the file %1").arg(path));
    toPoints(painter, writer);
    if (!paintAll(job, writer, painter, pageDone)) {
        painter.end();
        file.cancelWriting();
        return false;
    }
    painter.end();
    // commit puts the finished temporary file in place of the target; an error at this step
    // becomes an AppError carrying the file's error text.
    if (!file.commit())
        throw AppError(ErrorNumber::PathFileAccess,
                       QStringLiteral("Cannot write the file %1: %2").arg(path, file.errorString()));
    return true;
}

void Printing::printLater(QList<std::function<PrintJob()>> documents, Failed failed)
{
    // Checked at once on the calling thread, so a missing printer is reported before anything is
    // queued.
    if (!hasDefaultPrinter())
        throw AppError(ErrorNumber::PrinterError, QStringLiteral("Printer error"));
    worker().add(std::move(documents), std::move(failed));
}

void Printing::finishPrinting()
{
    worker().finish();
}

bool Printing::hasDefaultPrinter()
{
    // While diverted, the scripted flag decides instead of the real printer list.
    if (g_diverted)
        return !g_noPrinter;
    return !QPrinterInfo::defaultPrinter().isNull();
}

bool Printing::print(const PrintJob &job, const PageDone &pageDone)
{
    if (g_diverted) {
        if (g_noPrinter)
            throw AppError(ErrorNumber::PrinterError, QStringLiteral("Printer error"));
        // Files are numbered from the count so far, zero-padded to three digits: the first job
        // writes print-001.pdf, the eleventh print-011.pdf.
        const QString path = QDir(g_folder).filePath(QStringLiteral("print-%1.pdf").arg(g_files.size() + 1, 3, 10, QLatin1Char('0')));
        if (!writePdf(job, path, pageDone))
            return false;
        // Only finished files are recorded; a stopped job adds nothing and takes no number.
        g_files.append(path);
        g_titles.append(job.title);
        return true;
    }
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull())
        throw AppError(ErrorNumber::PrinterError, QStringLiteral("Printer error"));
    QPrinter printer(info, QPrinter::HighResolution);
    printer.setDocName(job.title);
    QPageLayout layout = job.layout;
    layout.setMinimumMargins(QMarginsF(0, 0, 0, 0));
    layout.setMargins(QMarginsF(0, 0, 0, 0));
    // Full-page mode with zero margins puts the painter's origin at the paper's corner, as
    // PrintJob expects.
    printer.setFullPage(true);
    printer.setPageLayout(layout);
    QPainter painter;
    if (!painter.begin(&printer))
        throw AppError(ErrorNumber::PrinterError, QStringLiteral("Printer error"));
    toPoints(painter, printer);
    if (!paintAll(job, printer, painter, pageDone)) {
        printer.abort();
        painter.end();
        return false;
    }
    // A failed end, or an error state left after painting, counts as a printer failure.
    if (!painter.end() || printer.printerState() == QPrinter::Error)
        throw AppError(ErrorNumber::PrinterError, QStringLiteral("Printer error"));
    return true;
}

void Printing::Script::divertTo(const QString &folder, bool noPrinter)
{
    // Drains the worker first, so printouts put aside earlier print in the mode that was current
    // before the switch.
    finishPrinting();
    g_diverted = true;
    g_noPrinter = noPrinter;
    g_folder = folder;
    g_files.clear();
    g_titles.clear();
}

void Printing::Script::end()
{
    finishPrinting();
    // The recorded files and titles are kept, so a test can read them after end.
    g_diverted = false;
    g_noPrinter = false;
}

QStringList Printing::Script::printedFiles()
{
    return g_files;
}

QStringList Printing::Script::printedTitles()
{
    return g_titles;
}
