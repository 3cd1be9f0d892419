// The long lists on the large sample and on four times it:
// - a click on every column header of every list read a page at a time
//   (each list in a fresh process, its window opened afresh for each
//   column), cold (the database file dropped from the page cache) and again
//   warm (the reverse order): from the click to the first page of the
//   sorted order painted, and the longest stretch in which the window
//   answered no event (a timer ticking every millisecond) from the click to
//   that paint; after the cold click the list is dragged to its end at once,
//   as a user does: from there to its next page painted, and from the click
//   to the whole order in with the longest wait until then; after the warm
//   click, a second click on the next column;
// - the group list windows and the manifest list, each in a fresh process,
//   cold and warm: from the menu action (or the window's opening where no
//   menu entry opens it) through its check to the window painted with its
//   first rows; and the deletion of a group on a copy of the sample, from
//   the click on Delete to the list filled again.
// Figures print beside their targets; nothing fails on a figure.
//
//   bench_listSort [--sample FILE] [--sample4 FILE]
//                  (run it with QT_QPA_PLATFORM=offscreen)
//
// Without --sample: a copy of the large sample ORVANTA_BENCH_SAMPLE names,
// or one written afresh; without --sample4: the sample at four times the
// size ORVANTA_BENCH_SAMPLE_X4 names (bench/run-all writes it once), or one
// written afresh. Each is brought up to the program's layout before
// anything is timed; the deletion runs on a copy.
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
#include <QScrollBar>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>
#include <QUrl>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

constexpr double kSortedPageMs = 500;
constexpr double kAnswerMs = 100;

struct ListWindow
{
    const char *name;
    const char *menu;   // "" when no menu entry opens it
    const char *window;
};

// Every window whose list is read a page at a time: each of its columns is
// clicked.
const QList<ListWindow> kLongLists = {
    {"Update Group Records", "mnuUpdateBusCo", "frmUpdateGroup"},
    {"Delete > Existing Group", "mnuDeleteBusCo", "frmDeleteGroup"},
    {"New Visit For Existing Group", "mnuAddNewVisit", "frmAddVisit"},
    {"Departures", "mnuDepartures", "frmUpdateDepartures"},
    {"Cancel Visits", "mnuUpdateCancelVisits", "frmCancelVisit"},
    {"Manifest Received", "mnuManifestReceipt", "frmUpdateManifest"},
    {"contract worksheet", "mnuAddContract", "frmAddContract"},
    {"Select Group Visits", "", "frmSelectVisitsByGroup"},
    {"180 Day MultiVisit List By Group", "mnu180DayMultiVisitList", "frmMultiVisitList"},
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

// The window's answers: a timer ticking every millisecond notes the longest
// stretch in which no tick came.
class Stalls
{
public:
    Stalls()
    {
        m_ticks.setInterval(1);
        QObject::connect(&m_ticks, &QTimer::timeout, [this] {
            m_longest = std::max(m_longest, msSince(m_since));
            m_since.restart();
        });
        m_since.start();
        m_ticks.start();
    }
    double longest() const { return std::max(m_longest, msSince(m_since)); }

private:
    QTimer m_ticks;
    QElapsedTimer m_since;
    double m_longest = 0;
};

// Runs the window's events until `done` holds, looked at every millisecond.
void waitUntil(const std::function<bool()> &done)
{
    if (done())
        return;
    QEventLoop loop;
    QTimer poll;
    poll.setInterval(1);
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done())
            loop.quit();
    });
    poll.start();
    loop.exec();
}

struct Click
{
    double sorted = 0;       // the click to the sorted first page painted
    double longest = 0;      // the longest wait meanwhile
    double nextPage = -1;    // scrolled to the end at once: to the next page painted
    double orderIn = -1;     // the click to the whole order in
    double longestToOrder = -1; // the longest wait until then
};

// A header click. With `follow`, the list is then scrolled to its end as a
// user drags it there at once, until its next page is painted, and the
// window kept until the whole order is in.
Click clickHeader(QWidget *window, int column, bool follow = false)
{
    auto *pages = window->findChild<ListPages *>();
    auto *tree = window->findChild<QTreeWidget *>();
    Click click;
    QElapsedTimer clock;
    const Stalls stalls;
    QEventLoop loop;
    QObject::connect(pages, &ListPages::sortedPageShown, &loop, &QEventLoop::quit);
    clock.start();
    emit tree->header()->sectionClicked(column);
    if (pages->isSorting())
        loop.exec();
    window->grab();
    click.sorted = msSince(clock);
    click.longest = stalls.longest();
    if (!follow || !pages->isReadingOrder())
        return click;
    QElapsedTimer scrolled;
    scrolled.start();
    const int target = tree->topLevelItemCount() + pages->pageRows();
    waitUntil([&] {
        if (tree->topLevelItemCount() >= target || !pages->hasMore())
            return true;
        QScrollBar *bar = tree->verticalScrollBar();
        bar->setValue(bar->maximum());
        return false;
    });
    window->grab();
    click.nextPage = msSince(scrolled);
    waitUntil([pages] { return !pages->isReadingOrder(); });
    click.orderIn = msSince(clock);
    click.longestToOrder = stalls.longest();
    return click;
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

// Every column header of a long list's window clicked in turn, the window
// opened afresh for each and the file dropped from the page cache first:
// one figure a column, "column:caption:cold:longest:warm:longest:rows" (the
// caption percent-encoded).
int runList(const QString &file, int index)
{
    TestEnv env;
    setUp(file);
    const ListWindow &w = kLongLists.at(index);
    int rows = 0;
    openWindow(w, &rows);
    QWidget *window = WindowRegistry::find(QString::fromLatin1(w.window));
    const int columns = window ? window->findChild<QTreeWidget *>()->columnCount() : 0;
    QStringList figures;
    for (int column = 0; column < columns; ++column) {
        if (column > 0) {
            WindowRegistry::unloadAll();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            openWindow(w, &rows);
            window = WindowRegistry::find(QString::fromLatin1(w.window));
            if (!window)
                break;
        }
        QCoreApplication::processEvents();
        Bench::dropFromPageCache(file);
        const Click cold = clickHeader(window, column, true);
        const Click warm = clickHeader(window, column);
        // A user's second click, on the next column.
        const Click second = clickHeader(window, (column + 1) % columns);
        auto *tree = window->findChild<QTreeWidget *>();
        const auto ms = [](double value) { return QString::number(value, 'f', 1); };
        figures << QStringList{QString::number(column),
                               QString::fromLatin1(QUrl::toPercentEncoding(tree->headerItem()->text(column).trimmed())),
                               ms(cold.sorted), ms(cold.longest), ms(warm.sorted), ms(warm.longest),
                               QString::number(tree->topLevelItemCount()), ms(cold.nextPage), ms(cold.orderIn),
                               ms(cold.longestToOrder), ms(second.sorted), ms(second.longest)}
                       .join(QLatin1Char(':'));
    }
    WindowRegistry::unloadAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    DataAccess.reset();
    if (figures.size() != columns || columns == 0)
        return 2;
    std::printf("%s\n", qPrintable(figures.join(QLatin1Char(' '))));
    return 0;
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

// The header clicks of every long list on one sample, each list in a fresh
// process; `scale` names the sample in the table ("1x", "4x").
void clickEveryHeader(const QString &file, const QString &scale)
{
    std::printf("\nHeader clicks at %s: %s (%d visits)\n\n", qPrintable(scale), qPrintable(file), visitCount(file));
    std::printf("| %-52s | %12s | %12s | %12s | %12s | %12s | %12s | %12s | %12s | %12s | %6s |\n", "header click",
                "sorted cold", "longest wait", "next page", "order in", "longest wait", "sorted warm", "longest wait",
                "2nd click", "longest wait", "rows");
    std::printf("|%s|%s|%s|%s|%s|%s|%s|%s|%s|%s|%s|\n", "------------------------------------------------------",
                "--------------", "--------------", "--------------", "--------------", "--------------",
                "--------------", "--------------", "--------------", "--------------", "--------");
    std::fflush(stdout);
    for (int i = 0; i < kLongLists.size(); ++i) {
        const QString list = QString::fromLatin1(kLongLists.at(i).name);
        QString failure;
        const QStringList columns = Bench::inFreshProcess(
            {QStringLiteral("--sample"), file, QStringLiteral("--list"), QString::number(i)}, &failure);
        if (columns.isEmpty()) {
            std::printf("| %-52s | failed: %s\n", qPrintable(list), qPrintable(failure));
            continue;
        }
        double slowestWarm = 0;
        double longestWait = 0;
        double longestUntilOrder = 0;
        double slowestSecond = 0;
        for (const QString &column : columns) {
            const QStringList f = column.split(QLatin1Char(':'));
            if (f.size() < 12)
                continue;
            const QString name = QStringLiteral("%1, %2 (column %3)")
                                     .arg(list, QUrl::fromPercentEncoding(f.at(1).toLatin1()))
                                     .arg(f.at(0).toInt() + 1);
            std::printf("| %-52s | %12s | %12s | %12s | %12s | %12s | %12s | %12s | %12s | %12s | %6s |\n",
                        qPrintable(name), qPrintable(f.at(2)), qPrintable(f.at(3)), qPrintable(f.at(7)),
                        qPrintable(f.at(8)), qPrintable(f.at(9)), qPrintable(f.at(4)), qPrintable(f.at(5)),
                        qPrintable(f.at(10)), qPrintable(f.at(11)), qPrintable(f.at(6)));
            Bench::result(QStringLiteral("%1 at %2: header click to sorted first page, cold").arg(name, scale),
                          f.at(2).toDouble(), kSortedPageMs);
            if (f.at(7).toDouble() >= 0)
                Bench::result(QStringLiteral("%1 at %2: scrolled to the end after the click, next page, cold")
                                  .arg(name, scale),
                              f.at(7).toDouble(), kSortedPageMs);
            slowestWarm = std::max(slowestWarm, f.at(4).toDouble());
            longestWait = std::max({longestWait, f.at(3).toDouble(), f.at(5).toDouble()});
            longestUntilOrder = std::max(longestUntilOrder, f.at(9).toDouble());
            slowestSecond = std::max(slowestSecond, f.at(10).toDouble());
            longestWait = std::max(longestWait, f.at(11).toDouble());
        }
        std::fflush(stdout);
        Bench::result(QStringLiteral("%1 at %2: slowest header click, warm").arg(list, scale), slowestWarm,
                      kSortedPageMs);
        Bench::result(QStringLiteral("%1 at %2: slowest second click on another column").arg(list, scale),
                      slowestSecond, kSortedPageMs);
        Bench::result(QStringLiteral("%1 at %2: longest wait in a header click").arg(list, scale), longestWait,
                      kAnswerMs);
        Bench::result(QStringLiteral("%1 at %2: longest wait until the whole order is in").arg(list, scale),
                      longestUntilOrder, kAnswerMs);
    }
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    QString file;
    QString fileTimesFour;
    int list = -1;
    int window = -1;
    for (int i = 0; i + 1 < args.size(); ++i) {
        if (args.at(i) == QLatin1String("--sample"))
            file = args.at(++i);
        else if (args.at(i) == QLatin1String("--sample4"))
            fileTimesFour = args.at(++i);
        else if (args.at(i) == QLatin1String("--list"))
            list = args.at(++i).toInt();
        else if (args.at(i) == QLatin1String("--window"))
            window = args.at(++i).toInt();
    }
    if (list >= 0)
        return runList(file, list);
    if (window >= 0)
        return runWindow(file, window);

    QTemporaryDir scratch;
    if (file.isEmpty() || !QFile::exists(file)) {
        std::printf("Taking the large sample ...\n");
        std::fflush(stdout);
        file = Bench::largeSample(scratch.path(), T);
    }
    QTemporaryDir scratchTimesFour;
    if (fileTimesFour.isEmpty() || !QFile::exists(fileTimesFour)) {
        std::printf("Taking the sample at four times the size ...\n");
        std::fflush(stdout);
        fileTimesFour = Bench::timesFourSample(scratchTimesFour.path(), T);
    }
    // A sample written by an older program is brought up to the layout
    // now, not inside the first case timed.
    Bench::toCurrentLayout(file);
    Bench::toCurrentLayout(fileTimesFour);

    std::printf("Each case in a fresh process; milliseconds; cold: the database file dropped from the page cache\n");
    clickEveryHeader(file, QStringLiteral("1x"));
    clickEveryHeader(fileTimesFour, QStringLiteral("4x"));

    // The list windows on the large sample; their target: 0.5 s on it, 1 s
    // on four times it.
    const int visits = visitCount(file);
    const double windowMs = visits > 500000 ? 1000 : 500;
    std::printf("\nList windows: %s (%d visits)\n", qPrintable(file), visits);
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
