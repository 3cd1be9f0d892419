#pragma once
// What every benchmark shares: the large sample it runs on and the lines
// bench/run-all gathers into its one table.
#include "zelvo/testing/Fixture.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QString>

#include <cmath>
#include <cstdio>

namespace Bench {

// The large sample: a copy of the database ORVANTA_BENCH_SAMPLE names (so
// that a benchmark that writes leaves the shared file as it was), else one
// written afresh into the folder.
inline QString largeSample(const QString &folder, const QDate &today)
{
    const QString shared = qEnvironmentVariable("ORVANTA_BENCH_SAMPLE");
    if (!shared.isEmpty() && QFile::exists(shared)) {
        const QString copy = QDir(folder).filePath(QStringLiteral("Zelvo.mdb"));
        QFile::remove(copy);
        if (QFile::copy(shared, copy)) {
            QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner);
            return copy;
        }
    }
    return Fixture::buildLarge(folder, today);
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

// A line of the table in megabytes.
inline void resultMb(const QString &what, double measuredMb, double targetMb)
{
    result(what, measuredMb, targetMb, NAN, "MB");
}

} // namespace Bench
