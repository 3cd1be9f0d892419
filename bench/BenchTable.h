#pragma once
// What every benchmark shares: the large sample it runs on and the lines
// bench/run-all gathers into its one table.
#include "zelvo/DataComponent.h"
#include "zelvo/testing/Fixture.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QString>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <thread>

namespace Bench {

// Brings a sample written by an older program up to the program's layout
// (as opening it in the program does), so that no case times that step.
inline void toCurrentLayout(const QString &file)
{
    DataComponent opened(file);
}

// The large sample: a copy of the database ORVANTA_BENCH_SAMPLE names (so
// that a benchmark that writes leaves the shared file as it was), brought up
// to the layout, else one written afresh into the folder.
inline QString largeSample(const QString &folder, const QDate &today)
{
    const QString shared = qEnvironmentVariable("ORVANTA_BENCH_SAMPLE");
    if (!shared.isEmpty() && QFile::exists(shared)) {
        const QString copy = QDir(folder).filePath(QStringLiteral("Zelvo.mdb"));
        QFile::remove(copy);
        if (QFile::copy(shared, copy)) {
            QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner);
            toCurrentLayout(copy);
            return copy;
        }
    }
    return Fixture::buildLarge(folder, today);
}

// Every size of the large sample four times over.
inline Fixture::Sizes timesFour()
{
    Fixture::Sizes sizes;
    for (int *size : {&sizes.groups, &sizes.visits, &sizes.agents, &sizes.companies, &sizes.packages,
                      &sizes.contracts, &sizes.events, &sizes.deletedGroups})
        *size *= 4;
    return sizes;
}

// Four times the large sample, for reading only: the database
// ORVANTA_BENCH_SAMPLE_X4 names (bench/run-all writes it once), else one
// written afresh into the folder. A benchmark that writes copies it first.
inline QString timesFourSample(const QString &folder, const QDate &today)
{
    const QString shared = qEnvironmentVariable("ORVANTA_BENCH_SAMPLE_X4");
    if (!shared.isEmpty() && QFile::exists(shared))
        return shared;
    return Fixture::buildLarge(folder, today, timesFour());
}

// One line of the table: what was measured, its figure and its target in
// milliseconds, and where there is one the ratio to the sqlite3 shell.
inline void result(const QString &what, double measuredMs, double targetMs, double shellRatio = NAN,
                   const char *unit = "ms")
{
    std::printf("RESULT|%s|%.1f|%.1f|%s|%s\n", qPrintable(what), measuredMs, targetMs,
                std::isnan(shellRatio) ? "" : qPrintable(QString::number(shellRatio, 'f', 2)), unit);
    std::fflush(stdout);
}

// Runs this benchmark again in a fresh process with the arguments; the
// figures of the last line it prints, split at blanks (none when it failed,
// with what it said in *failure).
inline QStringList inFreshProcess(const QStringList &arguments, QString *failure = nullptr)
{
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), arguments);
    child.waitForFinished(600000);
    const QString out = QString::fromUtf8(child.readAllStandardOutput()).trimmed();
    if (child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0) {
        if (failure)
            *failure = out + QLatin1Char(' ') + QString::fromUtf8(child.readAllStandardError());
        return {};
    }
    return out.split(QLatin1Char('\n')).last().split(QLatin1Char(' '));
}

// A line of the table in megabytes.
inline void resultMb(const QString &what, double measuredMb, double targetMb)
{
    result(what, measuredMb, targetMb, NAN, "MB");
}

// Drops the database file (and a journal beside it) from the page cache,
// so that the next read comes from the disk: what "cold" means in the
// table, not merely a new process. False when the file cannot be opened.
inline bool dropFromPageCache(const QString &file)
{
    bool dropped = false;
    for (const QString &name : {file, file + QStringLiteral("-journal"), file + QStringLiteral("-wal")}) {
        const int fd = ::open(QFile::encodeName(name).constData(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            continue;
        ::fdatasync(fd); // dirty pages stay in the cache
        dropped = ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED) == 0 || dropped;
        ::close(fd);
    }
    return dropped;
}

// The process's memory in megabytes: its own (anonymous resident: heap,
// stacks, rows and pages laid out), the database file's pages mapped into
// it and resident, and every resident page, with the peak of the latter.
struct Memory
{
    double ownMb = 0;
    double databaseMb = 0;
    double residentMb = 0;
    double peakResidentMb = 0;
};

namespace detail {
// The kilobytes of a "Name:   123 kB" line.
inline double kilobytes(const QByteArray &line)
{
    return line.mid(line.indexOf(':') + 1).trimmed().split(' ').value(0).toDouble();
}
} // namespace detail

inline Memory memory(const QString &databaseFile = QString())
{
    Memory m;
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly)) {
        for (const QByteArray &line : status.readAll().split('\n')) {
            if (line.startsWith("RssAnon:"))
                m.ownMb = detail::kilobytes(line) / 1024.0;
            else if (line.startsWith("VmRSS:"))
                m.residentMb = detail::kilobytes(line) / 1024.0;
            else if (line.startsWith("VmHWM:"))
                m.peakResidentMb = detail::kilobytes(line) / 1024.0;
        }
    }
    if (databaseFile.isEmpty())
        return m;
    // The mappings of the database file: each block of /proc/self/smaps
    // starts with a line naming what is mapped, its "Rss:" line follows.
    const QByteArray path = QFile::encodeName(QFileInfo(databaseFile).canonicalFilePath());
    QFile maps(QStringLiteral("/proc/self/smaps"));
    if (path.isEmpty() || !maps.open(QIODevice::ReadOnly))
        return m;
    bool inFile = false;
    for (const QByteArray &line : maps.readAll().split('\n')) {
        const QByteArray first = line.left(line.indexOf(' '));
        if (first.endsWith(':')) {
            if (inFile && first == "Rss:")
                m.databaseMb += detail::kilobytes(line) / 1024.0;
        } else if (!first.isEmpty()) {
            inFile = line.endsWith(path);
        }
    }
    return m;
}

// The peak figures start again from the process's present resident memory.
inline void resetPeak()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

// The peak of the process's own memory (anonymous resident), which the
// kernel does not keep, and with a database file the peak of its pages
// mapped into the process (the pages go when the connection that mapped
// them closes): sampled every few milliseconds on a thread of its own while
// the object lives.
class OwnPeak
{
public:
    explicit OwnPeak(const QString &databaseFile = QString())
        : m_thread([this, databaseFile] {
              while (!m_stop.load()) {
                  const Memory now = memory(databaseFile);
                  raise(m_peak, now.ownMb);
                  raise(m_databasePeak, now.databaseMb);
                  std::this_thread::sleep_for(std::chrono::milliseconds(databaseFile.isEmpty() ? 5 : 20));
              }
          })
    {
    }
    ~OwnPeak() { stop(); }
    OwnPeak(const OwnPeak &) = delete;
    OwnPeak &operator=(const OwnPeak &) = delete;

    // Stops sampling; the peak in megabytes.
    double stop()
    {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
        return std::max(m_peak.load(), memory().ownMb);
    }
    // After stop(): the peak of the database pages mapped, in megabytes.
    double databasePeakMb() const { return m_databasePeak.load(); }

private:
    static void raise(std::atomic<double> &peak, double value)
    {
        double seen = peak.load();
        while (value > seen && !peak.compare_exchange_weak(seen, value)) {
        }
    }


    std::atomic<bool> m_stop{false};
    std::atomic<double> m_peak{0};
    std::atomic<double> m_databasePeak{0};
    std::thread m_thread;
};

} // namespace Bench
