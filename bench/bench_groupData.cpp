// How long the group data takes: loading the shipped postal data into a
// fresh database, the component's city and ZIP searches, the new-group
// window's city search and the list filler on 20,000 rows. Each figure is
// the fastest of three runs, printed beside its target; the program always
// exits 0 (run it with QT_QPA_PLATFORM=offscreen).
#include "BenchTable.h"
#include "GroupTestKit.h"
#include "ListFillTestKit.h"

#include "reports/ReportsModule.h"
#include "zelvo/DataComponent.h"
#include "zelvo/Schema.h"
#include "zelvo/SqlConnection.h"

#include <QApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <limits>

using namespace GroupTestKit;

namespace {

constexpr int kRuns = 3;

// Processor time of this process: less disturbed than the wall clock when
// other work shares the machine.
double cpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

struct Timing
{
    double wall = std::numeric_limits<double>::max(); // ms
    double cpu = std::numeric_limits<double>::max();  // ms
    int count = 0;                                    // what the last run found
};

// The fastest of kRuns runs of `run`, each after its `prepare` (not timed);
// `run` returns what it found.
Timing fastest(const std::function<int()> &run, const std::function<void(int)> &prepare = {})
{
    Timing t;
    for (int i = 0; i < kRuns; ++i) {
        if (prepare)
            prepare(i);
        QElapsedTimer timer;
        timer.start();
        const double cpu = cpuMs();
        t.count = run();
        t.cpu = std::min(t.cpu, cpuMs() - cpu);
        t.wall = std::min(t.wall, timer.nsecsElapsed() / 1e6);
    }
    return t;
}

enum class Measure { Wall, Processor };

void report(const char *what, const Timing &t, int expected, double targetMs, Measure measure)
{
    const double measured = measure == Measure::Wall ? t.wall : t.cpu;
    std::printf("%-34s %6d %s %8.1f ms %8.1f ms %6.0f ms (%s)  %s\n", what, t.count, t.count == expected ? "  " : "!!",
                t.wall, t.cpu, targetMs, measure == Measure::Wall ? "elapsed" : "processor",
                measured <= targetMs ? "within" : "OVER");
    Bench::result(QStringLiteral("group data: %1 (%2)").arg(QString::fromUtf8(what), measure == Measure::Wall ? QStringLiteral("elapsed") : QStringLiteral("processor")),
                  measured, targetMs);
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    registerReports();
    TestEnv env;

    std::printf("%-34s %6s    %11s %11s %s\n", "fastest of 3", "found", "elapsed", "processor", "   target");

    // The shipped postal data into a fresh database, in one transaction.
    QString freshFile;
    const Timing load = fastest(
        [&] {
            SqlConnection db(freshFile);
            SqlTransaction transaction(db, QStringLiteral("bench"));
            const int places = Schema::loadZipCodes(db, shippedZipCodes());
            transaction.commit();
            return places;
        },
        [&](int run) {
            freshFile = Schema::createDatabase(QDir(env.dataDir()).filePath(QStringLiteral("fresh%1").arg(run)),
                                               env.root() + QStringLiteral("/none.txt"));
        });
    report("load the postal data", load, 42555, 1000, Measure::Processor);

    // The component's searches on a database holding the postal data.
    {
        DataComponent data(postalDatabase(QDir(env.dataDir()).filePath(QStringLiteral("postal"))));
        report("FindZipByCity(\"S\")", fastest([&] { return data.FindZipByCity(QStringLiteral("S")).recordCount(); }),
               4332, 300, Measure::Wall);
        report("FindCityByZip(\"891\")", fastest([&] { return data.FindCityByZip(QStringLiteral("891")).recordCount(); }),
               79, 50, Measure::Wall);
    }

    // The new-group window's city search, from the click to the filled list.
    {
        DataComponent::setDatabaseFile(fixtureWithPostalData(QDir(env.dataDir()).filePath(QStringLiteral("window"))));
        frmAddNewGroup window;
        if (!showActive(&window))
            std::printf("the new-group window was not shown\n");
        QComboBox *city = cboBox(&window, 2);
        const Timing search = fastest(
            [&] {
                window.cmdCity_Click();
                return city->count();
            },
            [&](int) { city->setEditText(QStringLiteral("S")); });
        report("new-group window: city \"S\"", search, 4332, 300, Measure::Wall);
        DataAccess.reset();
    }

    // The list filler on 20,000 keyed rows of seven columns, shown.
    {
        ListFillTestKit::ListWindow w;
        w.list->setKeyField(QStringLiteral("GroupID"));
        w.window.show();
        if (!QTest::qWaitForWindowExposed(&w.window))
            std::printf("the list's window was not shown\n");
        RowSet rows = ListFillTestKit::keyedRows(20000);
        const Timing fill = fastest(
            [&] {
                const int filled = w.list->fill(rows);
                QCoreApplication::processEvents();
                return filled;
            },
            [&](int) {
                w.list->clear();
                QCoreApplication::processEvents();
            });
        report("ListViewFill::fill, keyed rows", fill, 20000, 500, Measure::Wall);
    }
    return 0;
}
