// How long the group lists take on the large sample database (20,000
// groups, 250,000 visits): the member's query and the list's fill are timed
// apart, each the fastest of three runs, with the window shown.
#include "BenchTable.h"
#include "reports/ReportsModule.h"
#include "ReportWindowTestKit.h"

#include "groups/frmDeleteGroup.h"
#include "groups/frmUpdateGroup.h"
#include "visits/frmAddVisit.h"

#include "reportwindows/frmMultiVisitList.h"
#include "reportwindows/frmSelectVisitsByGroup.h"

#include <QElapsedTimer>
#include <QProgressBar>

using namespace ReportWindowTestKit;

namespace {

// The fill may take this long at most.
constexpr qint64 kFillLimitMs = 500;

struct Timing
{
    qint64 query = std::numeric_limits<qint64>::max();
    qint64 fill = std::numeric_limits<qint64>::max();
    int rows = 0;
};

// Fills the window's list afresh from the member's rows, three times.
Timing timeFill(ListViewFill *list, const std::function<RowSet()> &member)
{
    Timing t;
    for (int run = 0; run < 3; ++run) {
        list->clear();
        QCoreApplication::processEvents();
        QElapsedTimer timer;
        timer.start();
        RowSet rows = member();
        t.query = std::min(t.query, timer.elapsed());
        timer.restart();
        t.rows = list->fill(rows);
        QCoreApplication::processEvents();
        t.fill = std::min(t.fill, timer.elapsed());
    }
    return t;
}

} // namespace

class TestListFillTiming : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TestEnv> m_env;

private slots:
    void initTestCase()
    {
        registerReports();
        m_env = std::make_unique<TestEnv>();
        QElapsedTimer timer;
        timer.start();
        useDatabase(Bench::largeSample(m_env->dataDir(), T));
        qInfo("large sample ready in %lld ms", timer.elapsed());
    }

    void cleanupTestCase()
    {
        release();
        m_env.reset();
    }

    // Every group: 20,000 rows of the groups' list.
    void allGroups()
    {
        QWidget window;
        auto *tree = new QTreeWidget(&window);
        auto *bar = new QProgressBar(&window);
        tree->setGeometry(8, 8, 665, 361);
        bar->setGeometry(8, 380, 300, 20);
        window.resize(689, 469);
        using L = ListViewFill;
        auto *list = new ListViewFill(tree,
                                      {{QStringLiteral("GID"), 1000, Qt::AlignLeft, {QStringLiteral("GroupID")}, L::asKey()},
                                       {QStringLiteral("Group Name"), 3500, Qt::AlignLeft, {QStringLiteral("GroupName")}},
                                       {QStringLiteral("Type"), 1000, Qt::AlignHCenter, {QStringLiteral("Junket")}},
                                       {QStringLiteral("Active"), 1000, Qt::AlignHCenter, {QStringLiteral("Active")}}},
                                      bar);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        CreateDataAccess();
        const Timing t = timeFill(list, [] { return DataAccess->GetGroups(QString()); });
        qInfo("every group: %d rows, query %lld ms, fill %lld ms", t.rows, t.query, t.fill);
        Bench::result(QStringLiteral("list fill: every group (query + fill)"), t.query + t.fill, kFillLimitMs);
        QCOMPARE(t.rows, 20000);
        // Here even the query and the fill together.
        QVERIFY2(t.query + t.fill < kFillLimitMs, qPrintable(QString::number(t.query + t.fill)));
    }

    // "Select Group Visits": one row per group with visits, a page at a
    // time: the window opened with its first rows.
    void groupsWithVisits()
    {
        QElapsedTimer opening;
        opening.start();
        frmSelectVisitsByGroup window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const qint64 opened = opening.elapsed();
        qInfo("groups with visits: opened with its first %d rows in %lld ms", window.list()->list()->topLevelItemCount(),
              opened);
        Bench::result(QStringLiteral("list fill: Select Group Visits, window opened"), opened, kFillLimitMs);
        QVERIFY(window.list()->list()->topLevelItemCount() > 0);
    }

    // "180 MultiVisit Visit": the groups with visits in the next 181 days.
    void multiVisitGroups()
    {
        frmMultiVisitList window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const Timing t = timeFill(window.list(), [] { return DataAccess->GetMultiVisitGroups(); });
        qInfo("multi-visit groups: %d rows, query %lld ms, fill %lld ms", t.rows, t.query, t.fill);
        Bench::result(QStringLiteral("list fill: 180 MultiVisit groups (query + fill)"), t.query + t.fill, kFillLimitMs);
        QVERIFY(t.rows > 10000);
        QVERIFY2(t.fill < kFillLimitMs, qPrintable(QString::number(t.fill)));
    }

    // "Update Group Records": every group with its next open visit, 32
    // columns and the values a click copies.
    void updateGroupList()
    {
        QElapsedTimer opening;
        opening.start();
        frmUpdateGroup window;
        const qint64 opened = opening.elapsed();
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        qInfo("update window: opened with its first %d rows in %lld ms", window.list()->list()->topLevelItemCount(),
              opened);
        Bench::result(QStringLiteral("list fill: Update Group Records, window opened"), opened, kFillLimitMs);
        QVERIFY2(opened < kFillLimitMs, qPrintable(QString::number(opened)));
    }

    // "Delete Tour Group": every group, 16 columns, a page at a time: the
    // window opened with its first rows.
    void deleteGroupList()
    {
        QElapsedTimer opening;
        opening.start();
        frmDeleteGroup window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const qint64 opened = opening.elapsed();
        qInfo("delete window: opened with its first %d rows in %lld ms", window.list()->list()->topLevelItemCount(),
              opened);
        Bench::result(QStringLiteral("list fill: Delete Tour Group, window opened"), opened, kFillLimitMs);
        QVERIFY(window.list()->list()->topLevelItemCount() > 0);
    }

    // "Add New Visit": every group, 15 columns, in name order until a
    // header is clicked.
    void bookingList()
    {
        QElapsedTimer opening;
        opening.start();
        frmAddVisit window;
        const qint64 opened = opening.elapsed();
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        qInfo("booking window: opened with its first %d rows in %lld ms", window.list()->list()->topLevelItemCount(),
              opened);
        Bench::result(QStringLiteral("list fill: Add New Visit, window opened"), opened, kFillLimitMs);
        QVERIFY2(opened < kFillLimitMs, qPrintable(QString::number(opened)));
    }
};

QTEST_MAIN(TestListFillTiming)
#include "bench_listFill.moc"
