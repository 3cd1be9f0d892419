// The year-to-date charts on four times the large sample, each in a fresh
// process with the database file dropped from the page cache:
// - from the menu action of the shown main window to the chart window
//   painted in it (its figures still being read), and the longest stretch in which the window answered no
//   event (a timer ticking every millisecond) from then until the figures
//   are in the chart;
// - from the menu action to the chart painted with its figures;
// and start-up on a file of the older layout 6 (the large sample and four
// times it, each taken back to that layout), cold, with the splash's own
// waits: to the splash shown, the step that brings the file up to date
// ended, the splash's bar full, the main window shown, and the longest
// stretch in which the window's thread answered no event from the start to
// the main window shown; and the step alone, opening the file.
// Figures print beside their targets; nothing fails on a figure.
//
//   bench_charts [--sample FILE]   (run with QT_QPA_PLATFORM=offscreen)
//
// Without --sample: the sample at 4x ORVANTA_BENCH_SAMPLE_X4 names, or one
// written afresh; the large sample as ORVANTA_BENCH_SAMPLE names it, or one
// written afresh. The samples are never written: the cases run on copies.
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
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <optional>
#include <numeric>

namespace {

constexpr double kShownMs = 100;
constexpr double kAnswerMs = 100;
constexpr double kFiguresMs = 500;
constexpr double kSplashMs = 500;
// The splash's own nine seconds, and with the main window's load.
constexpr double kSplashTimeMs = 9000;
constexpr double kMainMs = 9500;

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

// The moments of start-up, in milliseconds from its start, and the longest
// stretch in which the window's thread answered no event (a timer ticking
// every millisecond) until the main window is shown.
struct StartupMoments
{
    double splash = -1;    // the splash shown (its first event)
    double stepEnded = -1; // the splash's word of the step gone
    double barFull = -1;   // the splash's bar at its last value
    double main = -1;      // the main window shown
    double longest = 0;
};

// Start-up on a copy of a file of layout 6, cold, the splash waiting as it
// does for the user: "splash step-ended bar-full main longest".
int runStartup(const QString &layout6)
{
    TestEnv env;
    Wait::resetWaiter();
    QTemporaryDir runtime;
    qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
    const QString copy = Schema::filePath(env.dataDir());
    if (!QFile::copy(layout6, copy))
        return 2;
    QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner);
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
    QElapsedTimer sinceTick;
    StartupMoments at;
    QPointer<frmSplash> watched;
    // Watches the splash once it is there: its bar's last value and its
    // word of the step hidden.
    class Hidden : public QObject
    {
    public:
        std::function<void()> seen;
        bool eventFilter(QObject *, QEvent *event) override
        {
            if (event->type() == QEvent::Hide)
                seen();
            return false;
        }
    } statusHidden;
    statusHidden.seen = [&] {
        if (at.stepEnded < 0)
            at.stepEnded = msSince(clock);
    };
    QTimer ticks;
    ticks.setInterval(1);
    QObject::connect(&ticks, &QTimer::timeout, [&] {
        at.longest = std::max(at.longest, msSince(sinceTick));
        sinceTick.restart();
        if (watched)
            return;
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            auto *splash = qobject_cast<frmSplash *>(widget);
            if (!splash || !splash->isVisible())
                continue;
            watched = splash;
            at.splash = msSince(clock);
            auto *bar = splash->findChild<QProgressBar *>(QStringLiteral("ProBar"));
            QObject::connect(bar, &QProgressBar::valueChanged, [&at, &clock, bar](int value) {
                if (value == bar->maximum())
                    at.barFull = msSince(clock);
            });
            if (auto *status = splash->findChild<QLabel *>(QStringLiteral("lblStatus")); status && status->isVisible())
                status->installEventFilter(&statusHidden);
            else
                at.stepEnded = at.splash; // ended before the splash answered
        }
    });
    ticks.start();
    clock.start();
    sinceTick.start();
    const StartupResult result = Startup();
    if (MainWindow())
        MainWindow()->grab();
    at.main = msSince(clock);
    at.longest = std::max(at.longest, msSince(sinceTick));
    ticks.stop();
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
    std::printf("%.1f %.1f %.1f %.1f %.1f\n", at.splash, at.stepEnded, at.barFull, at.main, at.longest);
    return 0;
}

// The step alone on a copy of a file of layout 6, cold: opening the file on
// this thread.
int runStep(const QString &layout6)
{
    QTemporaryDir folder;
    const QString copy = Schema::filePath(folder.path());
    if (!QFile::copy(layout6, copy))
        return 2;
    QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner);
    Bench::dropFromPageCache(copy);
    QElapsedTimer clock;
    clock.start();
    DataComponent::bringUpToDate(copy);
    std::printf("%.1f\n", msSince(clock));
    return 0;
}

// A copy of the sample of layout 6 in the folder (the sample itself where
// it lies there).
QString layout6Copy(const QString &sample, const QString &folder)
{
    const QString copy = Schema::filePath(folder);
    if (QFileInfo(sample) != QFileInfo(copy) && (QFile::exists(copy) || !QFile::copy(sample, copy)))
        return QString();
    QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner);
    Fixture::toLayout6(copy);
    return copy;
}

// Start-up at one size: its figures in the table.
void startupFigures(const QString &size, const QString &layout6)
{
    QString failure;
    const QStringList step = Bench::inFreshProcess({QStringLiteral("--step"), layout6}, &failure);
    const QStringList f = Bench::inFreshProcess({QStringLiteral("--startup"), layout6}, &failure);
    if (step.isEmpty() || f.size() < 5) {
        std::printf("| %-4s | failed: %s\n", qPrintable(size), qPrintable(failure));
        return;
    }
    std::printf("| %-4s | %10s | %12s | %11s | %8s | %12s | %12s |\n", qPrintable(size), qPrintable(step.at(0)),
                qPrintable(f.at(0)), qPrintable(f.at(1)), qPrintable(f.at(2)), qPrintable(f.at(3)), qPrintable(f.at(4)));
    std::fflush(stdout);
    const QString on = QStringLiteral("start-up on layout 6 at ") + size;
    Bench::result(on + QStringLiteral(": to the splash shown, cold"), f.at(0).toDouble(), kSplashMs);
    Bench::result(on + QStringLiteral(": step ended, against the splash's bar full"), f.at(1).toDouble(),
                  f.at(2).toDouble());
    Bench::result(on + QStringLiteral(": to the main window shown, cold"), f.at(3).toDouble(), kMainMs);
    Bench::result(on + QStringLiteral(": longest wait, cold"), f.at(4).toDouble(), kAnswerMs);
    Bench::result(QStringLiteral("layout 6 to 7 at ") + size + QStringLiteral(": the step alone, cold"),
                  step.at(0).toDouble(), kSplashTimeMs);
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    QString file;
    int chart = -1;
    std::optional<QString> startup;
    std::optional<QString> step;
    for (int i = 0; i < args.size(); ++i) {
        if (args.at(i) == QLatin1String("--sample") && i + 1 < args.size())
            file = args.at(++i);
        else if (args.at(i) == QLatin1String("--chart") && i + 1 < args.size())
            chart = args.at(++i).toInt();
        else if (args.at(i) == QLatin1String("--startup") && i + 1 < args.size())
            startup = args.at(++i);
        else if (args.at(i) == QLatin1String("--step") && i + 1 < args.size())
            step = args.at(++i);
    }
    if (chart >= 0)
        return runChart(file, chart);
    if (startup)
        return runStartup(*startup);
    if (step)
        return runStep(*step);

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

    QTemporaryDir one;
    QTemporaryDir four;
    std::printf("\nTaking the large sample and the sample at 4x back to layout 6 ...\n");
    std::fflush(stdout);
    const QString layout6AtOne = layout6Copy(Bench::largeSample(one.path(), T), one.path());
    const QString layout6AtFour = layout6Copy(file, four.path());
    if (layout6AtOne.isEmpty() || layout6AtFour.isEmpty()) {
        std::printf("The samples cannot be taken back to layout 6.\n");
        return 1;
    }
    std::printf("Start-up on a file of layout 6, each in a fresh process, cold, the splash waiting its own time; "
                "milliseconds from the start (the longest wait: the longest the window's thread answered no event)\n\n");
    std::printf("| %-4s | %10s | %12s | %11s | %8s | %12s | %12s |\n", "size", "step alone", "splash shown",
                "step ended", "bar full", "main window", "longest wait");
    std::printf("|------|------------|--------------|-------------|----------|--------------|--------------|\n");
    startupFigures(QStringLiteral("1x"), layout6AtOne);
    startupFigures(QStringLiteral("4x"), layout6AtFour);
    return 0;
}
