// The menu entries whose check asks whether any group exists, on a large
// sample, each in a fresh process: the check alone, cold (the database file
// dropped from the page cache) and warm, and for the entries that open a
// list window the menu action through its check to the window shown with
// its first rows, cold and warm. Figures print beside their targets (a
// check under 5 ms, a window under 500 ms); nothing fails on a figure.
//
//   bench_menuChecks [--sample FILE]   (run with QT_QPA_PLATFORM=offscreen)
//
// Without --sample: a copy of the large sample ORVANTA_BENCH_SAMPLE names,
// or one written afresh.
#include "BenchTable.h"
#include "support/TestSupport.h"

#include "groups/GroupsModule.h"
#include "platform/Clock.h"
#include "platform/MessageBox.h"
#include "reports/ReportsModule.h"
#include "reportwindows/ChartsModule.h"
#include "shared/modShared.h"
#include "shell/WindowRegistry.h"
#include "visits/VisitsModule.h"
#include "zelvo/DataComponent.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <limits>

namespace {

constexpr double kCheckMs = 5;
constexpr double kWindowMs = 500;

using Read = DataComponent::Read;

struct Entry
{
    const char *name;
    const char *menu;   // "" for a check alone
    const char *window;
    // What the entry's check reads.
    std::function<void()> check;
};

const QList<Entry> &entries()
{
    static const QList<Entry> all = {
        {"Update > Existing Tour Group", "mnuUpdateBusCo", "frmUpdateGroup",
         [] { dataAccess().GetGroups(QString(), Read::FirstRow); }},
        {"Delete > Existing Group", "mnuDeleteBusCo", "frmDeleteGroup",
         [] { dataAccess().GetGroups(QString(), Read::FirstRow); }},
        {"Add > New Visit For Existing Group", "mnuAddNewVisit", "frmAddVisit",
         [] { dataAccess().GetGroupRowsForVisit(Read::FirstRow); }},
        {"Charts: a group exists", "", "", [] { dataAccess().GetGroups(QString(), Read::FirstRow); }},
        {"Charts: a visit of the past year departed", "", "",
         [] { dataAccess().GetLastVisitsSince(Clock::today().addDays(-366), Read::FirstRow); }},
    };
    return all;
}

double msOf(const std::function<void()> &run)
{
    QElapsedTimer clock;
    clock.start();
    run();
    return double(clock.nsecsElapsed()) / 1e6;
}

// The menu action until the window is painted with its first rows; the
// rows listed then.
double click(const Entry &entry, int *rows)
{
    const double ms = msOf([&] {
        WindowRegistry::run(QString::fromLatin1(entry.menu));
        QCoreApplication::processEvents();
        if (QWidget *window = WindowRegistry::find(QString::fromLatin1(entry.window)))
            window->grab();
    });
    QWidget *window = WindowRegistry::find(QString::fromLatin1(entry.window));
    if (!window)
        return -1;
    const auto *list = window->findChild<QTreeWidget *>();
    *rows = list ? list->topLevelItemCount() : 0;
    WindowRegistry::unload(window);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return ms;
}

// One entry in this process: "check-cold check-warm click-cold click-warm rows".
int runEntry(const QString &file, int index)
{
    TestEnv env;
    registerReports();
    registerGroups();
    registerVisits();
    registerCharts();
    DataComponent::setDatabaseFile(file);
    CreateDataAccess(); // the connection is open before the click, as in the program
    MsgBox::Script::begin();
    const Entry &entry = entries().at(index);
    // The first cold run, and the median of five (after the first the
    // disk's own cache may hold the pages the page cache let go); the
    // quickest of five warm runs.
    QList<double> cold;
    for (int i = 0; i < 5; ++i) {
        Bench::dropFromPageCache(file);
        cold << msOf(entry.check);
    }
    const double checkCold = cold.first();
    std::sort(cold.begin(), cold.end());
    const double checkColdMedian = cold.at(2);
    double checkWarm = std::numeric_limits<double>::max();
    for (int i = 0; i < 5; ++i)
        checkWarm = std::min(checkWarm, msOf(entry.check));
    double clickCold = 0, clickWarm = 0;
    int rows = 0;
    if (*entry.menu) {
        Bench::dropFromPageCache(file);
        clickCold = click(entry, &rows);
        clickWarm = click(entry, &rows);
    }
    if (!MsgBox::Script::shown().isEmpty()) {
        std::printf("warned: %s\n", qPrintable(MsgBox::Script::last().text));
        return 3;
    }
    std::printf("%.3f %.3f %.1f %.1f %d %.3f\n", checkCold, checkWarm, clickCold, clickWarm, rows, checkColdMedian);
    WindowRegistry::unloadAll();
    DataAccess.reset();
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    QString file;
    int entry = -1;
    for (int i = 0; i + 1 < args.size(); ++i) {
        if (args.at(i) == QLatin1String("--sample"))
            file = args.at(++i);
        else if (args.at(i) == QLatin1String("--entry"))
            entry = args.at(++i).toInt();
    }
    if (entry >= 0)
        return runEntry(file, entry);

    QTemporaryDir scratch;
    if (file.isEmpty() || !QFile::exists(file)) {
        std::printf("Taking the large sample ...\n");
        std::fflush(stdout);
        file = Bench::largeSample(scratch.path(), T);
    }
    std::printf("Database: %s\nEach entry in a fresh process; milliseconds; cold: the database file dropped from the "
                "page cache; the window: from the menu action through its check to the window painted with its "
                "first rows\n\n",
                qPrintable(file));
    std::printf("| %-44s | %10s | %11s | %10s | %11s | %11s | %6s |\n", "entry", "check cold", "median of 5",
                "check warm", "window cold", "window warm", "rows");
    std::printf("|%s|%s|%s|%s|%s|%s|%s|\n", "----------------------------------------------", "------------",
                "-------------", "------------", "-------------", "-------------", "--------");
    for (int i = 0; i < entries().size(); ++i) {
        const Entry &e = entries().at(i);
        QString failure;
        const QStringList f = Bench::inFreshProcess(
            {QStringLiteral("--sample"), file, QStringLiteral("--entry"), QString::number(i)}, &failure);
        if (f.size() < 6) {
            std::printf("| %-44s | failed: %s\n", e.name, qPrintable(failure));
            continue;
        }
        const bool window = *e.menu;
        std::printf("| %-44s | %10s | %11s | %10s | %11s | %11s | %6s |\n", e.name, qPrintable(f.at(0)),
                    qPrintable(f.at(5)), qPrintable(f.at(1)), window ? qPrintable(f.at(2)) : "",
                    window ? qPrintable(f.at(3)) : "", window ? qPrintable(f.at(4)) : "");
        std::fflush(stdout);
        const QString name = QString::fromLatin1(e.name);
        Bench::result(name + QStringLiteral(": check, cold"), f.at(0).toDouble(), kCheckMs);
        Bench::result(name + QStringLiteral(": check, warm"), f.at(1).toDouble(), kCheckMs);
        if (window)
            Bench::result(name + QStringLiteral(": menu to window with first rows, cold"), f.at(2).toDouble(), kWindowMs);
    }
    return 0;
}
