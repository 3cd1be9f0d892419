// A report laid out in the background gives exactly the pages of the one
// laid out at once, for every registered report on the fixture, whether its
// rows are all there first or read as the layout goes; its first pages come
// before the rest, with the page count still open.
#include "CommandTestKit.h"
#include "support/TestSupport.h"

#include "platform/Clock.h"
#include "reports/ReportsModule.h"
#include "reports/engine/DataReport.h"
#include "reports/engine/Pagination.h"
#include "reports/engine/Release.h"
#include "reports/engine/ReportProtocol.h"
#include "shared/modShared.h"
#include "zelvo/DataComponent.h"
#include "zelvo/testing/Fixture.h"

#include <QtTest>

#include <memory>
#include <mutex>
#include <thread>

namespace {

bool sameItem(const Report::PageItem &a, const Report::PageItem &b)
{
    return a.kind == b.kind && a.align == b.align && a.clip == b.clip && a.pageCodes == b.pageCodes && a.font == b.font
           && a.color == b.color && a.penWidth == b.penWidth && a.box == b.box && a.x == b.x && a.baseline == b.baseline
           && a.text == b.text;
}

// Where two models differ first ("" when they do not).
QString difference(const Report::PageModel &a, const Report::PageModel &b, int pages)
{
    if (a.name != b.name || a.displayName != b.displayName || a.title != b.title || a.paper != b.paper
        || a.orientation != b.orientation || a.fonts != b.fonts)
        return QStringLiteral("the model's frame");
    for (int p = 0; p < pages; ++p) {
        const auto x = a.pages[size_t(p)].items();
        const auto y = b.pages[size_t(p)].items();
        if (x.size() != y.size())
            return QStringLiteral("page %1: %2 items, not %3").arg(p + 1).arg(x.size()).arg(y.size());
        for (size_t i = 0; i < x.size(); ++i)
            if (!sameItem(x[i], y[i]))
                return QStringLiteral("page %1, item %2: \"%3\", not \"%4\"").arg(p + 1).arg(i).arg(x[i].text, y[i].text);
    }
    return QString();
}

} // namespace

class TestPagination : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void sameAsAtOnce_data();
    void sameAsAtOnce();
    void parentsApartAreGroupedAgain();
    void goingAwayStopsTheLayout();
    void freedOnAThreadOfItsOwn();

private:
    std::unique_ptr<TestEnv> m_env;
};

void TestPagination::initTestCase()
{
    registerReports();
    m_env = std::make_unique<TestEnv>();
    DataComponent::setDatabaseFile(Fixture::build(m_env->dataDir(), T));
    CasinoDisplayName = QStringLiteral("Silver Mesa Casino");
}

void TestPagination::cleanupTestCase()
{
    ReportProtocol::shutdown();
    m_env.reset();
}

void TestPagination::sameAsAtOnce_data()
{
    QTest::addColumn<QString>("report");
    QTest::addColumn<int>("firstPages");
    QTest::addColumn<bool>("streamed");
    for (const QString &name : ReportProtocol::reports().names()) {
        const Report::ReportDef definition = (*ReportProtocol::reports().find(name))();
        const bool streams = DataReport::instance().canStream(definition.command);
        for (int first : {1, 2}) {
            QTest::addRow("%s, first %d", qPrintable(name), first) << name << first << false;
            if (streams)
                QTest::addRow("%s, first %d, streamed", qPrintable(name), first) << name << first << true;
        }
    }
}

void TestPagination::sameAsAtOnce()
{
    QFETCH(QString, report);
    QFETCH(int, firstPages);
    QFETCH(bool, streamed);
    const Report::ReportDef definition = (*ReportProtocol::reports().find(report))();
    const QVariantList parameters = CommandTestKit::reportParameters(report, definition.command);
    const ReportRows rows = DataReport::instance().query(definition.command, parameters);
    Report::PaginateOptions options;
    options.title = CasinoDisplayName;
    options.now = Clock::now();
    const Report::PageModel atOnce = Report::paginate(definition, rows, options);

    const auto pagination =
        streamed ? std::make_unique<Report::Pagination>(
                       definition, DataReport::instance().stream(definition.command, parameters), options, firstPages)
                 : std::make_unique<Report::Pagination>(definition, rows, options, firstPages);
    const auto first = pagination->current();
    QVERIFY(first);
    const auto whole = pagination->wait();
    if (streamed) {
        const ReportRows read = pagination->takeRows();
        QCOMPARE(read.rowCount(), rows.rowCount());
        for (int r = 0; r < rows.rowCount(); ++r)
            QCOMPARE(read.row(r), rows.row(r));
        QCOMPARE(read.groupCount(), rows.groupCount());
        for (int g = 0; g < rows.groupCount(); ++g) {
            QCOMPARE(read.group(g).parent, rows.group(g).parent);
            QCOMPARE(read.group(g).first, rows.group(g).first);
            QCOMPARE(read.group(g).count, rows.group(g).count);
        }
    }
    QVERIFY(pagination->isFinished());
    if (streamed) {
        // Read a row at a time, so that parents and pages end between reads.
        const auto stream = DataReport::instance().stream(definition.command, parameters);
        ReportRows oneByOne = stream->empty();
        Report::PaginateOptions rowByRow = options;
        rowByRow.moreRows = [&] { return stream->read(oneByOne, 1); };
        const Report::PageModel laidOut = Report::paginate(definition, oneByOne, rowByRow);
        QCOMPARE(laidOut.pageCount(), atOnce.pageCount());
        const QString differs = difference(laidOut, atOnce, atOnce.pageCount());
        QVERIFY2(differs.isEmpty(), qPrintable(differs));
    }
    QCOMPARE(whole->pageCount(), atOnce.pageCount());
    QCOMPARE(whole->cuts, atOnce.cuts);
    const QString differs = difference(*whole, atOnce, atOnce.pageCount());
    QVERIFY2(differs.isEmpty(), qPrintable(differs));

    // The first pages, when shown before the rest: the same pages, but for
    // the page count, which is not known yet.
    if (first != whole) {
        QCOMPARE(first->pageCount(), firstPages);
        for (int p = 0; p < firstPages; ++p) {
            QStringList early = first->pages[size_t(p)].lines();
            early.replaceInStrings(QStringLiteral(" of ") + Report::unknownPageCount(),
                                   QStringLiteral(" of %1").arg(atOnce.pageCount()));
            QCOMPARE(early, whole->pages[size_t(p)].lines());
        }
    }
    QVERIFY(first == whole || atOnce.pageCount() >= firstPages);
}

// A command said to keep each parent's rows together whose rows come
// apart after all: reading them as they come stops at the first row of an
// earlier parent, the rows are grouped again as a whole, and the layout
// starts over: the rows and pages are those of a run.
void TestPagination::parentsApartAreGroupedAgain()
{
    const Report::ReportDef agents = (*ReportProtocol::reports().find(QStringLiteral("rptAgentGroups")))();
    CommandDef apart = *DataReport::instance().commands().find(agents.command);
    apart.name = QStringLiteral("cmdAgentsByGroupName");
    apart.sql.replace(QStringLiteral("ORDER BY Agent, GroupName, GroupID"), QStringLiteral("ORDER BY GroupName, GroupID"));
    QVERIFY(apart.grouping->rowsTogether);
    DataReport::instance().commands().add(apart);
    Report::ReportDef definition = agents;
    definition.command = apart.name;

    const auto stream = DataReport::instance().stream(apart.name);
    ReportRows rows = stream->empty();
    bool cameApart = false;
    try {
        while (stream->read(rows, 1)) {
        }
    } catch (const RowStream::GroupsApart &) {
        cameApart = true;
    }
    QVERIFY(cameApart);
    const ReportRows regrouped = stream->regroup(rows);
    QVERIFY(stream->isDone());
    const ReportRows expected = DataReport::instance().query(apart.name);
    QVERIFY(expected.groupCount() > 1);
    QCOMPARE(regrouped.groupCount(), expected.groupCount());
    for (int g = 0; g < expected.groupCount(); ++g) {
        QCOMPARE(regrouped.group(g).parent, expected.group(g).parent);
        QCOMPARE(regrouped.group(g).count, expected.group(g).count);
    }
    QCOMPARE(regrouped.rowCount(), expected.rowCount());
    for (int r = 0; r < expected.rowCount(); ++r)
        QCOMPARE(regrouped.row(r), expected.row(r));

    Report::PaginateOptions options;
    options.title = CasinoDisplayName;
    options.now = Clock::now();
    const Report::PageModel atOnce = Report::paginate(definition, expected, options);
    Report::Pagination pagination(definition, DataReport::instance().stream(apart.name), options, 1);
    const auto whole = pagination.wait();
    QCOMPARE(whole->pageCount(), atOnce.pageCount());
    const QString differs = difference(*whole, atOnce, atOnce.pageCount());
    QVERIFY2(differs.isEmpty(), qPrintable(differs));
    QCOMPARE(pagination.takeRows().groupCount(), expected.groupCount());
}

// A layout still running when its preview goes is stopped, and the model
// is let go.
void TestPagination::goingAwayStopsTheLayout()
{
    const Report::ReportDef definition = (*ReportProtocol::reports().find(QStringLiteral("rptProfiles")))();
    const ReportRows rows = DataReport::instance().query(definition.command);
    for (int run = 0; run < 20; ++run) {
        auto pagination = std::make_unique<Report::Pagination>(definition, rows, Report::PaginateOptions{}, 1);
        QVERIFY(pagination->current());
        pagination.reset();
    }
}

// What a closing report hands over is freed on another thread, in the
// order handed over; releaseNow() waits for all of it.
void TestPagination::freedOnAThreadOfItsOwn()
{
    std::mutex mutex;
    QList<int> freed;
    QList<std::thread::id> threads;
    for (int i = 0; i < 3; ++i) {
        std::shared_ptr<int> held(new int(i), [&](int *value) {
            const std::lock_guard lock(mutex);
            freed.append(*value);
            threads.append(std::this_thread::get_id());
            delete value;
        });
        Report::releaseLater([held = std::move(held)] {});
    }
    Report::releaseLater({});
    Report::releaseNow();
    QCOMPARE(freed, QList<int>({0, 1, 2}));
    for (const std::thread::id &id : threads)
        QVERIFY(id != std::this_thread::get_id());

    // A layout let go of: its rows and pages go the same way.
    const Report::ReportDef definition = (*ReportProtocol::reports().find(QStringLiteral("rptProfiles")))();
    auto pagination = std::make_unique<Report::Pagination>(definition, DataReport::instance().stream(definition.command),
                                                           Report::PaginateOptions{}, 1);
    const std::weak_ptr<const Report::PageModel> model = pagination->wait();
    pagination.reset();
    Report::releaseNow();
    QVERIFY(model.expired());
}

QTEST_MAIN(TestPagination)
#include "test_pagination.moc"
