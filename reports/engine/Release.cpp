/*
 * Runs handed-over release functions one at a time, in queue order, on a single background thread
 * that releaseLater starts the first time it is needed or after a stop. releaseLater and run share
 * the queue, the stopping flag and the thread under one mutex. stop sets the flag, then joins, and
 * run only ends once the queue is empty, so releaseNow returns after every queued function has
 * run. On glibc, memory is trimmed each time the queue runs dry.
 */
#include "reports/engine/Release.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace Report {

namespace {

struct Releaser
{
    std::mutex mutex;
    std::condition_variable changed;
    std::deque<std::function<void()>> queue;
    std::thread thread;
    bool stopping = false;

    ~Releaser() { stop(); }

    void stop()
    {
        {
            const std::lock_guard lock(mutex);
            if (!thread.joinable())
                return;
            stopping = true;
        }
        changed.notify_one();
        thread.join();
        thread = std::thread();
    }

    void run()
    {
        std::unique_lock lock(mutex);
        for (;;) {
            // Once woken, an empty queue can only mean stopping was set, so the thread ends; while
            // work remains, stopping does not end it.
            changed.wait(lock, [this] { return stopping || !queue.empty(); });
            if (queue.empty())
                return;
            std::function<void()> next = std::move(queue.front());
            queue.pop_front();
            // Unlocked while the release runs, so releaseLater can queue more without waiting for
            // a slow free.
            lock.unlock();
            if (next)
                next();
            next = nullptr; // what it held is freed here
            lock.lock();
            if (queue.empty()) {
#ifdef __GLIBC__
                // Trimming can be slow too, so it runs unlocked.
                lock.unlock();
                malloc_trim(0);
                lock.lock();
#endif
            }
        }
    }
};

Releaser &releaser()
{
    static Releaser r;
    return r;
}

}

void releaseLater(std::function<void()> release)
{
    Releaser &r = releaser();
    const std::lock_guard lock(r.mutex);
    r.queue.push_back(std::move(release));
    if (!r.thread.joinable()) {
        // Cleared so that a thread started after a stop does not end at once.
        r.stopping = false;
        r.thread = std::thread(&Releaser::run, &r);
    }
    r.changed.notify_one();
}

void releaseNow()
{
    releaser().stop();
}

}
