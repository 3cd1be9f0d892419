// Every Reports-menu entry on a large sample, each in a fresh process: the
// check alone, the first click (cold: the database file dropped from the
// page cache) and a second click (warm), from the menu action to the first
// page painted; the process's own memory and the database pages mapped into
// it, each at its peak. Then Group Profiles, cold, with its export to PDF
// pressed on the first page while the rest is laid out: when the progress
// shows, the longest the window's event loop waits meanwhile, and the own
// memory before, at the peak and after the preview has closed. Last,
// Export, Print and Last page pressed on the first page of Group Profiles
// and Groups By Schedule while the rest is laid out: the longest the event
// loop waits, and whether the result is the one after the layout. Figures
// print beside their targets; nothing fails on a figure.
//
//   bench_reportMenu [--sample DIR] [--profile MENU,...] [--export] [--pressed-all]
//   (run with QT_QPA_PLATFORM=offscreen)
//
// --sample names a folder written by zelvo-sample (its Zelvo.mdb, around
// 2026-12-15); without it the large sample of ORVANTA_BENCH_SAMPLE (a copy)
// or one written afresh. --profile splits the cold click of each named entry
// into its steps, each in a fresh process. --export runs Group Profiles
// with its export alone, --pressed-all the actions pressed while laying out
// alone.
#include "BenchTable.h"
#include "reports/ReportsModule.h"
#include "support/TestSupport.h"

#include "platform/MessageBox.h"
#include "platform/Printing.h"
#include "reports/engine/DataReport.h"
#include "reports/engine/Pagination.h"
#include "reports/engine/ReportPreview.h"
#include "reports/engine/ReportProtocol.h"
#include "reportwindows/ReportMenu.h"
#include "shared/modShared.h"
#include "shell/WindowRegistry.h"
#include "zelvo/DataComponent.h"
#include "zelvo/testing/Fixture.h"

#include "platform/Clock.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QProgressDialog>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>

#include <malloc.h>

#include <cstdio>
#include <ctime>
#include <unistd.h>
#include <memory>
#include <optional>

namespace {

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

// One entry in this process: "check cold warm pages own-peak database",
// the check and the first click each with the database file dropped from
// the page cache; the process's own memory and the database pages mapped
// into it, each at its peak, in megabytes.
int runEntry(const QString &file, const QString &menu)
{
    TestEnv env;
    useSample(file);
    const ReportMenu::Entry *entry = ReportMenu::find(menu);
    if (!entry)
        return 2;
    double check = 0;
    Bench::OwnPeak own(file);
    if (entry->hasRows) {
        dataAccess(); // the connection is open before the click, as in the program
        Bench::dropFromPageCache(file);
        QElapsedTimer t;
        t.start();
        entry->hasRows();
        check = t.nsecsElapsed() / 1e6;
    }
    int pages = 0;
    Bench::dropFromPageCache(file);
    const double cold = click(*entry, &pages);
    const double warm = click(*entry, &pages);
    const double ownPeak = own.stop();
    std::printf("%.2f %.1f %.1f %d %.0f %.0f\n", check, cold, warm, pages, ownPeak, own.databasePeakMb());
    closeEverything();
    return 0;
}

// How long the process had run before main(), in milliseconds.
double sinceProcessStart()
{
    QFile stat(QStringLiteral("/proc/self/stat"));
    if (!stat.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray text = stat.readAll();
    const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
    const double startTicks = fields.value(19).toDouble(); // field 22 of the whole line
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    return (now.tv_sec + now.tv_nsec / 1e9) * 1000.0 - startTicks * 1000.0 / double(sysconf(_SC_CLK_TCK));
}

// The steps of one cold click, in this fresh process: the command's rows
// (read, then grouped), the first pages (with the fonts' first use), the
// preview built and painted. "step ms" pairs on one line.
int profileEntry(const QString &file, const QString &menu)
{
    const double started = sinceProcessStart();
    TestEnv env;
    useSample(file);
    const ReportMenu::Entry *entry = ReportMenu::find(menu);
    if (!entry)
        return 2;
    Bench::dropFromPageCache(file);
    QElapsedTimer t;
    auto lap = [&t] {
        const double ms = t.nsecsElapsed() / 1e6;
        t.restart();
        return ms;
    };
    t.start();
    dataAccess();
    const double open = lap();
    const bool has = entry->hasRows ? entry->hasRows() : true;
    const double check = lap();
    const Report::ReportDef definition = (*ReportProtocol::reports().find(entry->report))();
    DataReport &environment = DataReport::instance();
    CommandDef flat = *environment.commands().find(definition.command);
    const std::optional<GroupSpec> grouping = flat.grouping;
    flat.grouping.reset();
    flat.name += QStringLiteral("_flat");
    environment.commands().add(flat);
    const QVariantList none;
    if (!flat.parameters.isEmpty() || !has) {
        std::printf("skipped (parameters or no rows)\n");
        return 0;
    }
    ReportRows rows = environment.query(flat.name, none);
    const double read = lap();
    if (grouping)
        rows = ReportRows::grouped(rows, *grouping);
    const double group = lap();
    Report::PaginateOptions options;
    options.title = CasinoDisplayName;
    options.now = Clock::now();
    auto pagination = std::make_shared<Report::Pagination>(definition, std::move(rows), options);
    const double first = lap();
    auto *preview = new ReportPreview(pagination);
    preview->show();
    QCoreApplication::processEvents();
    preview->grab();
    const double shown = lap();
    const ReportRows again = environment.query(flat.name, none);
    const double warmRead = lap();
    const Bench::Memory memory = Bench::memory(file);
    std::printf("start %.0f open %.1f check %.1f rows %.1f grouping %.1f first-pages %.1f preview %.1f | "
                "rows-again %.1f (%d rows) own %.0f MB, database mapped %.0f MB\n",
                started, open, check, read, group, first, shown, warmRead, again.rowCount(), memory.ownMb,
                memory.databaseMb);
    delete preview;
    pagination.reset();
    closeEverything();
    return 0;
}

// Group Profiles and its export pressed on the first page, cold, with an
// event-loop probe.
void exportProfiles(const QString &file)
{
    TestEnv env;
    useSample(file);
    // The rows' size: the heap the command's rows take, read once and let go.
    const QString command = (*ReportProtocol::reports().find(QStringLiteral("rptProfiles")))().command;
    double rowsMb = 0;
    {
        const size_t heap = mallinfo2().uordblks;
        const ReportRows rows = DataReport::instance().query(command);
        rowsMb = double(mallinfo2().uordblks - heap) / (1 << 20);
    }
    malloc_trim(0);
    const double before = Bench::memory().ownMb;
    Bench::OwnPeak own(file);
    Bench::dropFromPageCache(file);
    // Export is pressed on page 1, while the rest is still being laid out.
    ReportPreview *preview = ReportProtocol::preview(QStringLiteral("rptProfiles"));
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
    const int pages = preview->model().pageCount();
    const double peak = own.stop();
    const double database = own.databasePeakMb();
    closeEverything();
    malloc_trim(0);
    const double after = Bench::memory().ownMb;
    Bench::result(QStringLiteral("Group Profiles export: progress shown"), shownAt, 200);
    Bench::result(QStringLiteral("Group Profiles export: longest event-loop wait"), longestWait, 100);
    std::printf("\nGroup Profiles, %d pages, exported to PDF %s in %.0f ms\n", pages, written ? "" : "(FAILED)",
                exportMs);
    std::printf("  progress shown after %.0f ms (target 200); longest event-loop wait %.0f ms (target 100)\n",
                shownAt, longestWait);
    Bench::resultMb(QStringLiteral("Group Profiles preview and export: own peak memory over before"), peak - before,
                    rowsMb + 64);
    Bench::resultMb(QStringLiteral("after closing every preview: own memory over before"), after - before, 50);
    Bench::resultMb(QStringLiteral("Group Profiles preview and export: database pages mapped, peak"), database, 0);
    std::printf("  own memory (anonymous resident): %.0f MB before, the rows %.0f MB, peak %.0f MB (target: before + "
                "rows + 64 = %.0f MB), %.0f MB after closing (target: within 50 of before); database pages mapped "
                "at the peak %.0f MB\n",
                before, rowsMb, peak, before + rowsMb + 64, after, database);
}

// The event loop's longest wait while an action runs: a timer that should
// fire every 10 ms notes how late it comes.
class LoopProbe
{
public:
    LoopProbe()
    {
        m_timer.setInterval(10);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            const qint64 now = m_clock.elapsed();
            m_longest = qMax(m_longest, double(now - m_last - 10));
            m_last = now;
        });
        m_clock.start();
        m_timer.start();
    }
    double longestWait() const { return m_longest; }
    double elapsed() const { return double(m_clock.elapsed()); }

private:
    QElapsedTimer m_clock;
    QTimer m_timer;
    qint64 m_last = 0;
    double m_longest = 0;
};

// A PDF file's bytes but for the moment it was written.
QByteArray withoutDates(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    static const QRegularExpression date(QStringLiteral("\\(D:[0-9Z'+-]*\\)"));
    return QString::fromLatin1(file.readAll()).replace(date, QStringLiteral("(D:)")).toLatin1();
}

// In this fresh process, cold: the report's preview opens and the action
// (Export, Print, Last) is pressed on its first page while the rest is laid
// out. "longest-wait total pages laid-out-when-pressed same" where same is
// 1 when the file is the one an export after the layout writes (Last: the
// last page shows).
int pressWhileLayingOut(const QString &file, const QString &report, const QString &action)
{
    TestEnv env;
    useSample(file);
    Bench::dropFromPageCache(file);
    ReportPreview *preview = ReportProtocol::preview(report);
    const bool layingOut = !preview->isLaidOut();
    QTemporaryDir dir;
    const QString pdf = QDir(dir.path()).filePath(QStringLiteral("pressed.pdf"));
    MsgBox::Script::answer(MsgBox::Answer::Ok);
    LoopProbe probe;
    QString written;
    if (action == QLatin1String("Export")) {
        if (preview->exportPdf(pdf))
            written = pdf;
    } else if (action == QLatin1String("Print")) {
        preview->printReport();
        written = Printing::Script::printedFiles().value(0);
    } else {
        preview->showLastPage();
        QEventLoop loop;
        QTimer poll;
        poll.setInterval(5);
        QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
            if (preview->isLaidOut() && preview->currentPage() == preview->model().pageCount() - 1)
                loop.quit();
        });
        poll.start();
        loop.exec();
    }
    const double longest = probe.longestWait();
    const double total = probe.elapsed();
    const int pages = preview->model().pageCount();
    bool same = preview->currentPage() == pages - 1;
    if (action != QLatin1String("Last")) {
        const QString after = QDir(dir.path()).filePath(QStringLiteral("after.pdf"));
        same = !written.isEmpty() && preview->exportPdf(after) && withoutDates(written) == withoutDates(after);
    }
    std::printf("%.0f %.0f %d %d %d\n", longest, total, pages, layingOut ? 1 : 0, same ? 1 : 0);
    closeEverything();
    return 0;
}

// Export, Print and Last page pressed on page 1 of the two slowest layouts,
// each in a fresh process, cold.
void pressedWhileLayingOut(const QString &sample)
{
    std::printf("\nPressed on page 1 while the rest is laid out (cold, each in a fresh process): the longest the "
                "window's event loop waits (target 100 ms), until done\n");
    const QList<std::pair<QString, QString>> reports = {{QStringLiteral("rptProfiles"), QStringLiteral("Group Profiles")},
                                                        {QStringLiteral("rptScheduleList"),
                                                         QStringLiteral("Groups By Schedule")}};
    for (const auto &[report, name] : reports) {
        for (const QString &action : {QStringLiteral("Export"), QStringLiteral("Print"), QStringLiteral("Last")}) {
            QString failure;
            const QStringList f = Bench::inFreshProcess({QStringLiteral("--sample"), sample, QStringLiteral("--pressed"),
                                                         report + QLatin1Char(',') + action},
                                                        &failure);
            if (f.size() < 5) {
                std::printf("  %s, %s: failed: %s\n", qPrintable(name), qPrintable(action), qPrintable(failure));
                continue;
            }
            std::printf("  %-20s %-7s longest wait %5s ms, done after %6s ms, %5s pages%s; %s\n", qPrintable(name),
                        qPrintable(action), qPrintable(f.at(0)), qPrintable(f.at(1)), qPrintable(f.at(2)),
                        f.at(3) == QLatin1String("1") ? "" : " (laid out before it was pressed)",
                        f.at(4) == QLatin1String("1")
                            ? (action == QLatin1String("Last") ? "the last page shows" : "the same file as after the layout")
                            : "NOT the same result");
            std::fflush(stdout);
            Bench::result(QStringLiteral("%1: %2 pressed while laying out, longest event-loop wait").arg(name, action),
                          f.at(0).toDouble(), 100);
        }
    }
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    QString sample, entry, profile, profiles, pressed;
    for (int i = 0; i + 1 < args.size(); ++i) {
        if (args.at(i) == QLatin1String("--sample"))
            sample = args.at(++i);
        else if (args.at(i) == QLatin1String("--entry"))
            entry = args.at(++i);
        else if (args.at(i) == QLatin1String("--profile-entry"))
            profile = args.at(++i);
        else if (args.at(i) == QLatin1String("--profile"))
            profiles = args.at(++i);
        else if (args.at(i) == QLatin1String("--pressed"))
            pressed = args.at(++i);
    }
    QTemporaryDir scratch;
    QString file = sample.isEmpty() ? QString() : QDir(sample).absoluteFilePath(QStringLiteral("Zelvo.mdb"));
    if (file.isEmpty() || !QFile::exists(file)) {
        std::printf("Taking the large sample ...\n");
        std::fflush(stdout);
        file = Bench::largeSample(scratch.path(), T);
        sample = scratch.path();
    }
    if (!entry.isEmpty())
        return runEntry(file, entry);
    if (!pressed.isEmpty())
        return pressWhileLayingOut(file, pressed.section(QLatin1Char(','), 0, 0), pressed.section(QLatin1Char(','), 1));
    if (args.contains(QLatin1String("--pressed-all"))) {
        pressedWhileLayingOut(sample);
        return 0;
    }
    if (args.contains(QLatin1String("--export"))) {
        exportProfiles(file);
        return 0;
    }
    if (!profile.isEmpty())
        return profileEntry(file, profile);
    if (!profiles.isEmpty()) {
        std::printf("The steps of a cold click, each entry in a fresh process, in milliseconds\n");
        for (const QString &menu : profiles.split(QLatin1Char(','))) {
            QProcess child;
            child.start(QCoreApplication::applicationFilePath(),
                        {QStringLiteral("--sample"), sample, QStringLiteral("--profile-entry"), menu});
            child.waitForFinished(600000);
            std::printf("%-28s %s", qPrintable(menu), child.readAllStandardOutput().constData());
        }
        return 0;
    }

    std::printf("Database: %s\nEach entry in a fresh process; milliseconds from the menu action to the first page "
                "painted, cold with the database file dropped from the page cache; the process's own memory "
                "(anonymous resident) at its peak and the database pages mapped into it, in MB\n\n",
                qPrintable(file));
    std::printf("| %-32s | %8s | %8s | %8s | %6s | %7s | %7s |\n", "entry", "check", "cold", "warm", "pages", "own MB",
                "db MB");
    std::printf("|%s|%s|%s|%s|%s|%s|%s|\n", "----------------------------------", "----------", "----------",
                "----------", "--------", "---------", "---------");
    double worstCold = 0, worstCheck = 0;
    QString slowest, slowestCheck;
    for (const ReportMenu::Entry &e : ReportMenu::entries()) {
        QString failure;
        const QStringList f =
            Bench::inFreshProcess({QStringLiteral("--sample"), sample, QStringLiteral("--entry"), e.menuName}, &failure);
        if (f.size() < 6) {
            std::printf("| %-32s | failed: %s\n", qPrintable(e.menuName), qPrintable(failure));
            continue;
        }
        const bool warned = f.at(1).toDouble() < 0;
        std::printf("| %-32s | %8s | %8s | %8s | %6s | %7s | %7s |\n", qPrintable(e.menuName), qPrintable(f.at(0)),
                    warned ? "warned" : qPrintable(f.at(1)), warned ? "" : qPrintable(f.at(2)), qPrintable(f.at(3)),
                    qPrintable(f.at(4)), qPrintable(f.at(5)));
        std::fflush(stdout);
        if (!warned)
            Bench::result(QStringLiteral("first click, cold: %1").arg(e.menuName), f.at(1).toDouble(), 500);
        if (f.at(1).toDouble() > worstCold) {
            worstCold = f.at(1).toDouble();
            slowest = e.menuName;
        }
        if (f.at(0).toDouble() > worstCheck) {
            worstCheck = f.at(0).toDouble();
            slowestCheck = e.menuName;
        }
    }
    Bench::result(QStringLiteral("Reports menu: slowest first click, cold (%1)").arg(slowest), worstCold, 500);
    Bench::result(QStringLiteral("Reports menu: slowest check (%1)").arg(slowestCheck), worstCheck, 5);
    std::printf("\nSlowest first click: %.0f ms, %s (target 500 at 1x, 1000 at 4x)\n", worstCold, qPrintable(slowest));
    std::printf("Slowest check: %.2f ms, %s (target 5 at 1x, 10 at 4x)\n", worstCheck, qPrintable(slowestCheck));
    exportProfiles(file);
    pressedWhileLayingOut(sample);
    return 0;
}
