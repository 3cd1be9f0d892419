/*
 * Provides one shared thread pool for database reads, made on first request with at least four
 * threads, or the ideal count if higher. A post routine waits for it when the application object
 * is destroyed, so no read outlives the application.
 */
#include "platform/Workers.h"

#include <QCoreApplication>
#include <QThread>
#include <QThreadPool>

#include <algorithm>

namespace {

constexpr int kLeastThreads = 4;

QThreadPool *g_reads = nullptr;

void waitForReads()
{
    if (g_reads)
        g_reads->waitForDone();
}

} // namespace

QThreadPool *Workers::database()
{
    static QThreadPool *const pool = [] {
        auto *made = new QThreadPool;
        made->setMaxThreadCount(std::max(kLeastThreads, QThread::idealThreadCount()));
        g_reads = made;
        qAddPostRoutine(waitForReads);
        return made;
    }();
    return pool;
}
