// The Add menu's "New Tour Operator Contract" on the large sample: its
// check, the list of visits needing a contract as the component reads it,
// and the contract worksheet loaded with that list, each timed apart and
// printed beside its target (run it with QT_QPA_PLATFORM=offscreen).
//
// ORVANTA_LARGE_SAMPLE may name a large sample written beforehand with
// zelvo-sample (same today, 2026-12-15); otherwise one is written.
#include "BenchTable.h"
#include "contracts/ContractsModule.h"
#include "contracts/frmAddContract.h"
#include "support/TestSupport.h"

#include "platform/MessageBox.h"
#include "shared/modShared.h"
#include "shell/ListViewFill.h"
#include "zelvo/DataComponent.h"
#include "zelvo/testing/Fixture.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTreeWidget>

#include <algorithm>
#include <functional>

namespace {

// The median of five runs, in milliseconds.
double medianMs(const std::function<void()> &run)
{
    QList<double> times;
    for (int i = 0; i < 5; ++i) {
        QElapsedTimer timer;
        timer.start();
        run();
        times << timer.nsecsElapsed() / 1e6;
    }
    std::sort(times.begin(), times.end());
    return times.at(2);
}

void report(const char *what, double ms, double targetMs)
{
    std::printf("%-52s %9.1f ms   target %6.0f ms  %s\n", what, ms, targetMs, ms <= targetMs ? "ok" : "OVER");
    Bench::result(QStringLiteral("contracts: ") + QString::fromUtf8(what), ms, targetMs);
}

void inform(const char *what, double ms)
{
    std::printf("%-52s %9.1f ms   (no target)\n", what, ms);
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    TestEnv env;
    QString file = qEnvironmentVariable("ORVANTA_LARGE_SAMPLE");
    if (file.isEmpty() || !QFile::exists(file))
        file = Bench::largeSample(env.dataDir(), T);
    DataComponent::setDatabaseFile(file);
    registerContracts();

    DataComponent data;
    const int visits = data.GetGroupsNeedingContract().recordCount();
    std::printf("visits needing a contract: %d\n", visits);

    report("check (GetGroupsNeedingContract, first row)",
           medianMs([&] { data.GetGroupsNeedingContract(DataComponent::Read::FirstRow); }), 50);
    int rows = 0;
    report("worksheet loaded and its list filled", medianMs([&] {
               frmAddContract window;
               rows = window.list()->list()->topLevelItemCount();
           }),
           500);
    std::printf("list rows shown at load: %d\n", rows);
    inform("a page of the list (100 rows)",
           medianMs([&] { data.GetVisitsNeedingContractPage(0, frmAddContract::PageRows); }));
    // What a header click reads before it sorts: every visit.
    QElapsedTimer whole;
    whole.start();
    data.GetVisitsNeedingContract(QString(), QString());
    inform("the whole list (GetVisitsNeedingContract \"\", \"\"), once", whole.nsecsElapsed() / 1e6);
    DataAccess.reset();
    return 0;
}
