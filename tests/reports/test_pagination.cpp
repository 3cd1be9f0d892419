// A report laid out in the background gives exactly the pages of the one
// laid out at once, for every registered report on the fixture, whether its
// rows are all there first or read as the layout goes (flat commands); its
// first pages come before the rest, with the page count still open.
#include "CommandTestKit.h"
#include "support/TestSupport.h"

#include "platform/Clock.h"
#include "reports/ReportsModule.h"
#include "reports/engine/DataReport.h"
#include "reports/engine/Pagination.h"
#include "reports/engine/ReportProtocol.h"
#include "shared/modShared.h"
#include "zelvo/DataComponent.h"
#include "zelvo/testing/Fixture.h"

#include <QtTest>

#include <memory>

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
    void goingAwayStopsTheLayout();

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
        const bool flat = !DataReport::instance().commands().find(definition.command)->grouping;
        for (int first : {1, 2}) {
            QTest::addRow("%s, first %d", qPrintable(name), first) << name << first << false;
            if (flat)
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
    }
    QVERIFY(pagination->isFinished());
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

QTEST_MAIN(TestPagination)
#include "test_pagination.moc"
