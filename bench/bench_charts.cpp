// The year-to-date charts on four times the large sample, each in a fresh
// process with the database file dropped from the page cache:
// - from the menu action of the shown main window to the chart window
//   painted in it (its figures still being read), and the longest stretch in which the window answered no
//   event (a timer ticking every millisecond) from then until the figures
//   are in the chart;
// - from the menu action to the chart painted with its figures;
// and start-up on a copy of that sample of the older layout 5: from the
// start to the splash shown, and to the main window shown with the file
// brought to the current layout.
// Figures print beside their targets; nothing fails on a figure.
//
//   bench_charts [--sample FILE]   (run with QT_QPA_PLATFORM=offscreen)
//
// Without --sample: the sample at 4x ORVANTA_BENCH_SAMPLE_X4 names, or one
// written afresh. The sample is never written: the cases run on a copy
// brought to the program's layout first.
#include "BenchTable.h"
#include "support/TestSupport.h"

#include "app/Modules.h"
#include "platform/MessageBox.h"
#include "platform/Paths.h"
#include "platform/System.h"
#include "reportwindows/frmChart.h"
#include "shared/modShared.h"
#include "shell/frmMain.h"
#include "shell/frmSplash.h"
#include "shell/modMain.h"
#include "shell/WindowRegistry.h"
#include "zelvo/DataComponent.h"
#include "zelvo/Schema.h"
#include "zelvo/SqlConnection.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <numeric>

namespace {

constexpr double kShownMs = 100;
constexpr double kAnswerMs = 100;
constexpr double kFiguresMs = 500;
constexpr double kSplashMs = 500;

struct Chart
{
    const char *name;
    const char *menu;
    const char *window;
};

const QList<Chart> kCharts = {
    {"YTD Visitation Schedules", "mnuVisitChart", "frmChartScheduleType"},
    {"YTD Trip Types", "mnuChartsTripType", "frmChartTripType"},
    {"YTD Preferred Days", "mnuChartsDays", "frmChartDayType"},
    {"YTD Preferred Times", "mnuChartTimes", "frmChartTimeType"},
    {"YTD Visits By Month", "mnuChartsLastVisit", "frmChartLastVisit"},
};

double msSince(const QElapsedTimer &clock)
{
    return double(clock.nsecsElapsed()) / 1e6;
}

// A chart: "shown longest-wait figures counted".
int runChart(const QString &file, int index)
{
    TestEnv env;
    registerModules();
    DataComponent::setDatabaseFile(file);
    MsgBox::Script::begin();
    // The program as the user has it: the main window loaded and shown.
    frmMain *main = frmMain::instance();
    main->load();
    main->show();
    main->grab();
    const Chart &c = kCharts.at(index);
    Bench::dropFromPageCache(file);

    QElapsedTimer clock;
    QElapsedTimer sinceTick;
    double longest = 0;
    bool watching = false;
    QTimer ticks;
    ticks.setInterval(1);
    QObject::connect(&ticks, &QTimer::timeout, [&] {
        if (watching)
            longest = std::max(longest, msSince(sinceTick));
        sinceTick.restart();
    });
    ticks.start();

    clock.start();
    WindowRegistry::run(QString::fromLatin1(c.menu));
    auto *window = qobject_cast<frmChart *>(WindowRegistry::find(QString::fromLatin1(c.window)));
    if (!window) {
        DataAccess.reset();
        return 2;
    }
    main->grab();
    const double shown = msSince(clock);
    watching = true;
    sinceTick.restart();
    QEventLoop loop;
    QObject::connect(window, &frmChart::readDone, &loop, &QEventLoop::quit);
    if (window->isReading())
        loop.exec();
    main->grab();
    const double figures = msSince(clock);
    longest = std::max(longest, msSince(sinceTick));
    const QList<int> values = window->columnValues();
    std::printf("%.1f %.1f %.1f %d\n", shown, longest, figures, std::accumulate(values.cbegin(), values.cend(), 0));
    WindowRegistry::unloadAll();
    delete main;
    DataAccess.reset();
    return MsgBox::Script::shown().isEmpty() ? 0 : 3;
}

// Start-up on a copy of the sample taken back to layout 5 (the indexes the
// later layouts added dropped): "splash running".
int runStartup(const QString &file)
{
    TestEnv env;
    QTemporaryDir runtime;
    qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
    const QString copy = Schema::filePath(env.dataDir());
    if (!QFile::copy(file, copy))
        return 2;
    QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner);
    {
        SqlConnection db(copy);
        for (const char *index : {"ixVisitsManifestDue", "ixMainCharts"})
            db.exec(QStringLiteral("DROP INDEX IF EXISTS %1").arg(QLatin1String(index)), {}, QStringLiteral("bench"));
        db.exec(QStringLiteral("PRAGMA user_version = 5"), {}, QStringLiteral("bench"));
    }
    {
        QFile settings(Paths::settingsFile());
        if (!settings.open(QIODevice::WriteOnly))
            return 2;
        settings.write("[DataBase]\nPath=" + QDir(env.dataDir()).absolutePath().toUtf8() + "\n");
    }
    registerModules();
    MsgBox::Script::begin();
    setShutDownHook([] {});
    Bench::dropFromPageCache(copy);

    QElapsedTimer clock;
    double splash = -1;
    // The splash's bar waits for the clock between its steps: the first
    // wait is the splash on the screen; the waits themselves take no time.
    Wait::setWaiter([&](double) {
        if (splash >= 0)
            return;
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (qobject_cast<frmSplash *>(widget) && widget->isVisible())
                splash = msSince(clock);
        }
    });
    clock.start();
    const StartupResult result = Startup();
    const double running = msSince(clock);
    Wait::resetWaiter();
    int version = -1;
    {
        SqlConnection db(copy);
        QSqlQuery q = db.exec(QStringLiteral("PRAGMA user_version"), {}, QStringLiteral("bench"));
        if (q.next())
            version = q.value(0).toInt();
    }
    ShutDown();
    if (result != StartupResult::Running || version != Schema::CurrentVersion)
        return 3;
    std::printf("%.1f %.1f\n", splash, running);
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    QString file;
    int chart = -1;
    bool startup = false;
    for (int i = 0; i < args.size(); ++i) {
        if (args.at(i) == QLatin1String("--sample") && i + 1 < args.size())
            file = args.at(++i);
        else if (args.at(i) == QLatin1String("--chart") && i + 1 < args.size())
            chart = args.at(++i).toInt();
        else if (args.at(i) == QLatin1String("--startup"))
            startup = true;
    }
    if (chart >= 0)
        return runChart(file, chart);
    if (startup)
        return runStartup(file);

    QTemporaryDir scratch;
    std::printf("Taking the sample at 4x ...\n");
    std::fflush(stdout);
    if (file.isEmpty() || !QFile::exists(file))
        file = Bench::timesFourSample(scratch.path(), T);
    if (QFileInfo(file).absolutePath() != QDir(scratch.path()).absolutePath()) {
        const QString copy = Schema::filePath(scratch.path());
        if (!QFile::copy(file, copy)) {
            std::printf("The sample %s cannot be copied.\n", qPrintable(file));
            return 1;
        }
        QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner);
        file = copy;
    }
    // Brought to the program's layout here, not in a case.
    { DataComponent upToDate(file); }
    std::printf("Database: %s\nEach case in a fresh process, the database file dropped from the page cache; "
                "milliseconds\n\n",
                qPrintable(file));
    std::printf("| %-28s | %14s | %12s | %14s | %8s |\n", "chart", "window shown", "longest wait", "figures shown",
                "counted");
    std::printf("|%s|%s|%s|%s|%s|\n", "------------------------------", "----------------", "--------------",
                "----------------", "----------");
    for (int i = 0; i < kCharts.size(); ++i) {
        QString failure;
        const QStringList f = Bench::inFreshProcess(
            {QStringLiteral("--sample"), file, QStringLiteral("--chart"), QString::number(i)}, &failure);
        if (f.size() < 4) {
            std::printf("| %-28s | failed: %s\n", kCharts.at(i).name, qPrintable(failure));
            continue;
        }
        std::printf("| %-28s | %14s | %12s | %14s | %8s |\n", kCharts.at(i).name, qPrintable(f.at(0)),
                    qPrintable(f.at(1)), qPrintable(f.at(2)), qPrintable(f.at(3)));
        std::fflush(stdout);
        const QString name = QString::fromLatin1(kCharts.at(i).name);
        Bench::result(name + QStringLiteral(" at 4x: menu to window shown, cold"), f.at(0).toDouble(), kShownMs);
        Bench::result(name + QStringLiteral(" at 4x: longest wait while reading, cold"), f.at(1).toDouble(), kAnswerMs);
        Bench::result(name + QStringLiteral(" at 4x: menu to figures shown, cold"), f.at(2).toDouble(), kFiguresMs);
    }

    QString failure;
    const QStringList f = Bench::inFreshProcess({QStringLiteral("--sample"), file, QStringLiteral("--startup")}, &failure);
    if (f.size() < 2) {
        std::printf("\nstart-up on layout 5: failed: %s\n", qPrintable(failure));
        return 0;
    }
    std::printf("\nstart-up on a file of layout 5: splash shown %s ms, main window shown %s ms (the splash's "
                "waits take no time here)\n",
                qPrintable(f.at(0)), qPrintable(f.at(1)));
    Bench::result(QStringLiteral("start-up on layout 5 at 4x: to the splash shown, cold"), f.at(0).toDouble(), kSplashMs);
    return 0;
}
