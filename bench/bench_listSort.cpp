// The long lists on a large sample, each in a fresh process:
// - a header click on each list read a page at a time, cold (the database
//   file dropped from the page cache) and warm: from the click to the first
//   page of the sorted order painted, and the longest stretch in which the
//   window answered no event (a timer ticking every millisecond) from the
//   click to that paint;
// - the group list windows and the manifest list, cold and warm: from the
//   menu action (or the window's opening where no menu entry opens it)
//   through its check to the window painted with its first rows; and the
//   deletion of a group on a copy of the sample, from the click on Delete
//   to the list filled again.
// Figures print beside their targets; nothing fails on a figure.
//
//   bench_listSort [--sample FILE]   (run with QT_QPA_PLATFORM=offscreen)
//
// Without --sample: a copy of the large sample ORVANTA_BENCH_SAMPLE names,
// or one written afresh. The sample is never written: the deletion runs on
// a copy.
#include "BenchTable.h"
#include "support/TestSupport.h"

#include "app/Modules.h"
#include "groups/frmDeleteGroup.h"
#include "platform/MessageBox.h"
#include "shared/modShared.h"
#include "shell/ListPages.h"
#include "shell/WindowRegistry.h"
#include "zelvo/DataComponent.h"
#include "zelvo/SqlConnection.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QHeaderView>
#include <QLabel>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>

#include <algorithm>
#include <cstdio>

namespace {

constexpr double kSortedPageMs = 500;
constexpr double kAnswerMs = 100;

struct Click
{
    const char *name;
    const char *menu;
    const char *window;
    int column; // the header clicked: a text column, the costliest order
};

const QList<Click> kClicks = {
    {"contract worksheet, Group Name", "mnuAddContract", "frmAddContract", 1},
    {"Cancel Visits, Tour Group Name", "mnuUpdateCancelVisits", "frmCancelVisit", 1},
    {"Cancel Visits, Visit Date", "mnuUpdateCancelVisits", "frmCancelVisit", 2},
    {"Manifest Received, Group Name", "mnuManifestReceipt", "frmUpdateManifest", 1},
    {"Update Group Records, Group Name", "mnuUpdateBusCo", "frmUpdateGroup", 1},
    {"New Visit For Existing Group, Group Name", "mnuAddNewVisit", "frmAddVisit", 1},
};

struct ListWindow
{
    const char *name;
    const char *menu;   // "" when no menu entry opens it
    const char *window;
};

const QList<ListWindow> kWindows = {
    {"180 Day MultiVisit List By Group", "mnu180DayMultiVisitList", "frmMultiVisitList"},
    {"Select Group Visits", "", "frmSelectVisitsByGroup"},
    {"Delete > Existing Group", "mnuDeleteBusCo", "frmDeleteGroup"},
    {"Update > Manifest Received", "mnuManifestReceipt", "frmUpdateManifest"},
};

double msSince(const QElapsedTimer &clock)
{
    return double(clock.nsecsElapsed()) / 1e6;
}

void setUp(const QString &file)
{
    registerModules();
    DataComponent::setDatabaseFile(file);
    CreateDataAccess();
    MsgBox::Script::begin();
}

// A header click: "sorted-page longest-stall rows".
std::pair<double, double> clickHeader(QWidget *window, int column)
{
    auto *pages = window->findChild<ListPages *>();
    auto *tree = window->findChild<QTreeWidget *>();
    QElapsedTimer clock;
    QElapsedTimer sinceTick;
    double longest = 0;
    QTimer ticks;
    ticks.setInterval(1);
    QObject::connect(&ticks, &QTimer::timeout, [&] {
        longest = std::max(longest, msSince(sinceTick));
        sinceTick.restart();
    });
    QEventLoop loop;
    QObject::connect(pages, &ListPages::sortedPageShown, &loop, &QEventLoop::quit);
    ticks.start();
    clock.start();
    sinceTick.start();
    emit tree->header()->sectionClicked(column);
    if (pages->isSorting())
        loop.exec();
    window->grab();
    const double ms = msSince(clock);
    longest = std::max(longest, msSince(sinceTick));
    return {ms, longest};
}

int runClick(const QString &file, int index)
{
    TestEnv env;
    setUp(file);
    const Click &c = kClicks.at(index);
    WindowRegistry::run(QString::fromLatin1(c.menu));
    QWidget *window = WindowRegistry::find(QString::fromLatin1(c.window));
    if (!window) {
        DataAccess.reset();
        return 2;
    }
    QCoreApplication::processEvents();
    Bench::dropFromPageCache(file);
    const auto cold = clickHeader(window, c.column);
    const auto warm = clickHeader(window, c.column);
    const int rows = window->findChild<QTreeWidget *>()->topLevelItemCount();
    std::printf("%.1f %.1f %.1f %.1f %d\n", cold.first, cold.second, warm.first, warm.second, rows);
    WindowRegistry::unloadAll();
    DataAccess.reset();
    return 0;
}

double openWindow(const ListWindow &w, int *rows)
{
    QElapsedTimer clock;
    clock.start();
    if (*w.menu)
        WindowRegistry::run(QString::fromLatin1(w.menu));
    else
        WindowRegistry::show(QString::fromLatin1(w.window));
    QCoreApplication::processEvents();
    QWidget *window = WindowRegistry::find(QString::fromLatin1(w.window));
    if (window)
        window->grab();
    const double ms = msSince(clock);
    *rows = window ? window->findChild<QTreeWidget *>()->topLevelItemCount() : -1;
    return ms;
}

// A list window: "cold warm rows [delete]".
int runWindow(const QString &file, int index)
{
    TestEnv env;
    const ListWindow &w = kWindows.at(index);
    const bool deletes = QString::fromLatin1(w.window) == QLatin1String("frmDeleteGroup");
    QTemporaryDir copyDir;
    QString used = file;
    if (deletes) {
        used = QDir(copyDir.path()).filePath(QStringLiteral("Zelvo.mdb"));
        if (!QFile::copy(file, used))
            return 2;
        QFile::setPermissions(used, QFile::ReadOwner | QFile::WriteOwner);
    }
    setUp(used);
    int rows = 0;
    Bench::dropFromPageCache(used);
    const double cold = openWindow(w, &rows);
    WindowRegistry::unloadAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const double warm = openWindow(w, &rows);
    double deleted = 0;
    if (deletes) {
        // A group that can go: its visits still to come cancelled first.
        QString groupId;
        {
            SqlConnection db(used);
            QSqlQuery q = db.exec(QStringLiteral("SELECT GroupID FROM tblMain ORDER BY GroupName LIMIT 1 OFFSET 500"), {},
                                  QStringLiteral("bench"));
            if (q.next())
                groupId = q.value(0).toString();
            q.finish();
            db.exec(QStringLiteral("UPDATE tblNewVisits SET Cancel = 'YES' WHERE GroupID = ? AND NextVisit >= ?"),
                    {groupId, T}, QStringLiteral("bench"));
        }
        auto *window = qobject_cast<frmDeleteGroup *>(WindowRegistry::find(QString::fromLatin1(w.window)));
        if (!window || groupId.isEmpty()) {
            DataAccess.reset();
            return 3;
        }
        window->findChild<QLabel *>(QStringLiteral("lblID"))->setText(groupId);
        MsgBox::Script::answer(MsgBox::Answer::Ok);
        QElapsedTimer clock;
        clock.start();
        window->cmdDelete_Click();
        window->grab();
        deleted = msSince(clock);
        if (!MsgBox::Script::last().text.endsWith(QStringLiteral(" has been deleted!  "))) {
            std::printf("%s\n", qPrintable(MsgBox::Script::last().text));
            DataAccess.reset();
            return 4;
        }
    }
    std::printf("%.1f %.1f %d %.1f\n", cold, warm, rows, deleted);
    WindowRegistry::unloadAll();
    DataAccess.reset();
    return 0;
}

int visitCount(const QString &file)
{
    SqlConnection db(file);
    QSqlQuery q = db.exec(QStringLiteral("SELECT COUNT(*) FROM tblNewVisits"), {}, QStringLiteral("bench"));
    return q.next() ? q.value(0).toInt() : 0;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    QString file;
    int click = -1;
    int window = -1;
    for (int i = 0; i + 1 < args.size(); ++i) {
        if (args.at(i) == QLatin1String("--sample"))
            file = args.at(++i);
        else if (args.at(i) == QLatin1String("--click"))
            click = args.at(++i).toInt();
        else if (args.at(i) == QLatin1String("--window"))
            window = args.at(++i).toInt();
    }
    if (click >= 0)
        return runClick(file, click);
    if (window >= 0)
        return runWindow(file, window);

    QTemporaryDir scratch;
    if (file.isEmpty() || !QFile::exists(file)) {
        std::printf("Taking the large sample ...\n");
        std::fflush(stdout);
        file = Bench::largeSample(scratch.path(), T);
    }
    // The list windows' target: 0.5 s on the large sample, 1 s on four times it.
    const int visits = visitCount(file);
    const double windowMs = visits > 500000 ? 1000 : 500;
    std::printf("Database: %s (%d visits)\nEach case in a fresh process; milliseconds; cold: the database file "
                "dropped from the page cache\n\n",
                qPrintable(file), visits);
    std::printf("| %-44s | %12s | %12s | %12s | %12s | %6s |\n", "header click", "sorted cold", "longest wait",
                "sorted warm", "longest wait", "rows");
    std::printf("|%s|%s|%s|%s|%s|%s|\n", "----------------------------------------------", "--------------",
                "--------------", "--------------", "--------------", "--------");
    for (int i = 0; i < kClicks.size(); ++i) {
        QString failure;
        const QStringList f = Bench::inFreshProcess(
            {QStringLiteral("--sample"), file, QStringLiteral("--click"), QString::number(i)}, &failure);
        if (f.size() < 5) {
            std::printf("| %-44s | failed: %s\n", kClicks.at(i).name, qPrintable(failure));
            continue;
        }
        std::printf("| %-44s | %12s | %12s | %12s | %12s | %6s |\n", kClicks.at(i).name, qPrintable(f.at(0)),
                    qPrintable(f.at(1)), qPrintable(f.at(2)), qPrintable(f.at(3)), qPrintable(f.at(4)));
        std::fflush(stdout);
        const QString name = QString::fromLatin1(kClicks.at(i).name);
        Bench::result(name + QStringLiteral(": header click to sorted first page, cold"), f.at(0).toDouble(), kSortedPageMs);
        Bench::result(name + QStringLiteral(": header click, longest wait, cold"), f.at(1).toDouble(), kAnswerMs);
        Bench::result(name + QStringLiteral(": header click to sorted first page, warm"), f.at(2).toDouble(), kSortedPageMs);
        Bench::result(name + QStringLiteral(": header click, longest wait, warm"), f.at(3).toDouble(), kAnswerMs);
    }
    std::printf("\n| %-44s | %12s | %12s | %6s | %12s |\n", "list window", "first rows cold", "warm", "rows",
                "delete");
    std::printf("|%s|%s|%s|%s|%s|\n", "----------------------------------------------", "--------------",
                "--------------", "--------", "--------------");
    for (int i = 0; i < kWindows.size(); ++i) {
        QString failure;
        const QStringList f = Bench::inFreshProcess(
            {QStringLiteral("--sample"), file, QStringLiteral("--window"), QString::number(i)}, &failure);
        if (f.size() < 4) {
            std::printf("| %-44s | failed: %s\n", kWindows.at(i).name, qPrintable(failure));
            continue;
        }
        std::printf("| %-44s | %15s | %12s | %6s | %12s |\n", kWindows.at(i).name, qPrintable(f.at(0)),
                    qPrintable(f.at(1)), qPrintable(f.at(2)), qPrintable(f.at(3)));
        std::fflush(stdout);
        const QString name = QString::fromLatin1(kWindows.at(i).name);
        Bench::result(name + QStringLiteral(": menu to window with first rows, cold"), f.at(0).toDouble(), windowMs);
        Bench::result(name + QStringLiteral(": menu to window with first rows, warm"), f.at(1).toDouble(), windowMs);
        if (f.at(3).toDouble() > 0)
            Bench::result(name + QStringLiteral(": Delete to the list filled again"), f.at(3).toDouble(), windowMs);
    }
    return 0;
}
