// Every Reports-menu entry on a large sample, each in a fresh process: the
// check alone, the first click (cold) and a second click (warm), from the
// menu action to the first page painted, and the process's peak memory.
// Then Group Profiles with its export to PDF: when the progress shows, the
// longest the window's event loop waits meanwhile, and the memory before,
// at the peak and after the preview has closed. Figures print beside their
// targets; nothing fails on a figure.
//
//   bench_reportMenu [--sample DIR]      (run with QT_QPA_PLATFORM=offscreen)
//
// --sample names a folder written by zelvo-sample (its Zelvo.mdb, around
// 2026-12-15); without it the large sample is written first.
#include "reports/ReportsModule.h"
#include "support/TestSupport.h"

#include "platform/MessageBox.h"
#include "reports/engine/DataReport.h"
#include "reports/engine/ReportPreview.h"
#include "reports/engine/ReportProtocol.h"
#include "reportwindows/ReportMenu.h"
#include "shared/modShared.h"
#include "shell/WindowRegistry.h"
#include "zelvo/DataComponent.h"
#include "zelvo/testing/Fixture.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QProgressDialog>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <memory>

namespace {

// The process's resident memory now and at its peak, in megabytes.
double statusMb(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(int(qstrlen(field))).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return 0;
}
double rssMb() { return statusMb("VmRSS:"); }
double peakMb() { return statusMb("VmHWM:"); }

void useSample(const QString &file)
{
    registerReports();
    registerReportMenu();
    DataComponent::setDatabaseFile(file);
    CreateDataAccess();
    DataReport::release();
    CasinoDisplayName = QStringLiteral("Silver Mesa Casino");
}

void closeEverything()
{
    ReportProtocol::shutdown();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    DataAccess.reset();
    std::fflush(stdout);
}

// A click on the entry until its first page is painted; -1 when it warned.
double click(const ReportMenu::Entry &entry, int *pages)
{
    MsgBox::Script::begin();
    MsgBox::Script::answer(MsgBox::Answer::Ok);
    QElapsedTimer clock;
    clock.start();
    WindowRegistry::run(entry.menuName);
    ReportPreview *preview = ReportProtocol::previewOf(entry.report);
    if (!preview)
        return -1;
    QCoreApplication::processEvents();
    preview->grab();
    const double ms = clock.nsecsElapsed() / 1e6;
    *pages = preview->model().pageCount();
    ReportProtocol::unload(entry.report);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return ms;
}

// One entry in this process: "check cold warm pages peak".
int runEntry(const QString &file, const QString &menu)
{
    TestEnv env;
    useSample(file);
    const ReportMenu::Entry *entry = ReportMenu::find(menu);
    if (!entry)
        return 2;
    double check = 0;
    if (entry->hasRows) {
        dataAccess(); // the connection is open before the click, as in the program
        QElapsedTimer t;
        t.start();
        entry->hasRows();
        check = t.nsecsElapsed() / 1e6;
    }
    int pages = 0;
    const double cold = click(*entry, &pages);
    const double warm = click(*entry, &pages);
    std::printf("%.2f %.1f %.1f %d %.0f\n", check, cold, warm, pages, peakMb());
    closeEverything();
    return 0;
}

// Group Profiles and its export, with an event-loop probe.
void exportProfiles(const QString &file)
{
    TestEnv env;
    useSample(file);
    const double before = rssMb();
    ReportPreview *preview = ReportProtocol::preview(QStringLiteral("rptProfiles"));
    const double afterCommand = rssMb();
    const int pages = preview->model().pageCount(); // waits for every page
    QTemporaryDir dir;
    const QString pdf = QDir(dir.path()).filePath(QStringLiteral("profiles.pdf"));

    QElapsedTimer clock;
    double shownAt = -1;
    double longestWait = 0;
    qint64 last = 0;
    QTimer probe;
    probe.setInterval(10);
    QObject::connect(&probe, &QTimer::timeout, [&] {
        const qint64 now = clock.elapsed();
        longestWait = qMax(longestWait, double(now - last - 10));
        last = now;
        if (shownAt < 0) {
            const auto *dialog = preview->findChild<QProgressDialog *>();
            if (dialog && dialog->isVisible())
                shownAt = double(now);
        }
    });
    clock.start();
    probe.start();
    const bool written = preview->exportPdf(pdf);
    probe.stop();
    const double exportMs = double(clock.elapsed());
    const double peak = peakMb();
    closeEverything();
    const double after = rssMb();
    std::printf("\nGroup Profiles, %d pages, exported to PDF %s in %.0f ms\n", pages, written ? "" : "(FAILED)",
                exportMs);
    std::printf("  progress shown after %.0f ms (target 200); longest event-loop wait %.0f ms (target 100)\n",
                shownAt, longestWait);
    std::printf("  memory: %.0f MB before, %.0f MB with the rows, peak %.0f MB (target: rows + 64 = %.0f MB), "
                "%.0f MB after closing (target: within 50 of before)\n",
                before, afterCommand, peak, afterCommand + 64, after);
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    QString sample, entry;
    for (int i = 0; i + 1 < args.size(); ++i) {
        if (args.at(i) == QLatin1String("--sample"))
            sample = args.at(++i);
        else if (args.at(i) == QLatin1String("--entry"))
            entry = args.at(++i);
    }
    QTemporaryDir scratch;
    QString file = sample.isEmpty() ? QString() : QDir(sample).absoluteFilePath(QStringLiteral("Zelvo.mdb"));
    if (file.isEmpty() || !QFile::exists(file)) {
        std::printf("Writing the large sample ...\n");
        std::fflush(stdout);
        file = Fixture::buildLarge(scratch.path(), T);
        sample = scratch.path();
    }
    if (!entry.isEmpty())
        return runEntry(file, entry);

    std::printf("Database: %s\nEach entry in a fresh process; milliseconds from the menu action to the first page "
                "painted; peak resident memory in MB\n\n",
                qPrintable(file));
    std::printf("| %-32s | %8s | %8s | %8s | %6s | %7s |\n", "entry", "check", "cold", "warm", "pages", "peak MB");
    std::printf("|%s|%s|%s|%s|%s|%s|\n", "----------------------------------", "----------", "----------",
                "----------", "--------", "---------");
    double worstCold = 0, worstCheck = 0;
    QString slowest, slowestCheck;
    for (const ReportMenu::Entry &e : ReportMenu::entries()) {
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--sample"), sample, QStringLiteral("--entry"), e.menuName});
        child.waitForFinished(600000);
        const QStringList f = QString::fromUtf8(child.readAllStandardOutput()).trimmed().split(QLatin1Char('\n')).last()
                                  .split(QLatin1Char(' '));
        if (f.size() < 5) {
            std::printf("| %-32s | failed: %s\n", qPrintable(e.menuName), child.readAllStandardError().constData());
            continue;
        }
        const bool warned = f.at(1).toDouble() < 0;
        std::printf("| %-32s | %8s | %8s | %8s | %6s | %7s |\n", qPrintable(e.menuName), qPrintable(f.at(0)),
                    warned ? "warned" : qPrintable(f.at(1)), warned ? "" : qPrintable(f.at(2)), qPrintable(f.at(3)),
                    qPrintable(f.at(4)));
        std::fflush(stdout);
        if (f.at(1).toDouble() > worstCold) {
            worstCold = f.at(1).toDouble();
            slowest = e.menuName;
        }
        if (f.at(0).toDouble() > worstCheck) {
            worstCheck = f.at(0).toDouble();
            slowestCheck = e.menuName;
        }
    }
    std::printf("\nSlowest first click: %.0f ms, %s (target 500 at 1x, 1000 at 4x)\n", worstCold, qPrintable(slowest));
    std::printf("Slowest check: %.2f ms, %s (target 5 at 1x, 10 at 4x)\n", worstCheck, qPrintable(slowestCheck));
    exportProfiles(file);
    return 0;
}
