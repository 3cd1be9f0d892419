// Every Reports-menu entry on the large sample database: each opens its
// report or warns, and the time from the click to the first page on the
// screen is printed for each. The aim is under two seconds for every entry;
// entries over it are named in a warning, and the test fails only past a
// far wider bound that catches a report gone badly slow.
//
// ORVANTA_LARGE_SAMPLE may name a large sample written beforehand with
// zelvo-sample (same today, 2026-12-15); otherwise the test writes one.
#include "reports/ReportsModule.h"
#include "support/TestSupport.h"

#include "platform/MessageBox.h"
#include "reports/engine/DataReport.h"
#include "reports/engine/ReportPreview.h"
#include "reports/engine/ReportProtocol.h"
#include "reportwindows/ReportMenu.h"
#include "shared/modShared.h"
#include "shell/WindowRegistry.h"
#include "zelvo/DataComponent.h"
#include "zelvo/testing/Fixture.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTest>

#include <algorithm>
#include <limits>
#include <memory>

namespace {
constexpr qint64 kTargetMs = 2000;
constexpr qint64 kBoundMs = 15000;
}

class TestReportMenuTiming : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void everyEntryOpensQuickly();

private:
    std::unique_ptr<TestEnv> m_env;
};

void TestReportMenuTiming::initTestCase()
{
    registerReports();
    registerReportMenu();
    m_env = std::make_unique<TestEnv>();
    QString file = qEnvironmentVariable("ORVANTA_LARGE_SAMPLE");
    if (file.isEmpty() || !QFile::exists(file)) {
        QElapsedTimer written;
        written.start();
        file = Fixture::buildLarge(m_env->dataDir(), T);
        qInfo("large sample written in %lld ms", written.elapsed());
    }
    DataComponent::setDatabaseFile(file);
    CreateDataAccess();
    DataReport::release();
    CasinoDisplayName = QStringLiteral("Silver Mesa Casino");
}

void TestReportMenuTiming::cleanupTestCase()
{
    ReportProtocol::shutdown();
    DataAccess.reset();
    m_env.reset();
}

void TestReportMenuTiming::everyEntryOpensQuickly()
{
    struct Timing
    {
        QString menu;
        QString report;
        qint64 ms = 0;
        int pages = 0;
    };
    QList<Timing> timings;
    for (const ReportMenu::Entry &entry : ReportMenu::entries()) {
        // Each entry is clicked twice and the quicker click counts, so that
        // a busy machine does not decide the figure alone.
        Timing best{entry.menuName, entry.report, std::numeric_limits<qint64>::max(), 0};
        for (int click = 0; click < 2; ++click) {
            MsgBox::Script::begin();
            MsgBox::Script::answer(MsgBox::Answer::Ok);
            QElapsedTimer clock;
            clock.start();
            WindowRegistry::run(entry.menuName);
            ReportPreview *preview = ReportProtocol::previewOf(entry.report);
            if (!preview) {
                // Nothing of that kind in the sample: the entry's own warning.
                QCOMPARE(MsgBox::Script::shown().size(), 1);
                QCOMPARE(MsgBox::Script::last().text, entry.warning);
                best = {entry.menuName, entry.report + QStringLiteral(", warned"), clock.elapsed(), 0};
                break;
            }
            QCoreApplication::processEvents();
            preview->grab(); // the first page drawn
            const qint64 ms = clock.elapsed();
            if (ms < best.ms)
                best = {entry.menuName, entry.report, ms, preview->model().pageCount()};
            QVERIFY(MsgBox::Script::shown().isEmpty());
            // One preview at a time, as a user reading them in turn.
            ReportProtocol::unload(entry.report);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        timings.append(best);
    }
    std::sort(timings.begin(), timings.end(), [](const Timing &a, const Timing &b) { return a.ms > b.ms; });
    for (const Timing &t : timings)
        qInfo("%6lld ms %6d pages  %s (%s)", t.ms, t.pages, qPrintable(t.menu), qPrintable(t.report));
    // Where the time of the slowest goes: the check, the command, the pages.
    for (int i = 0; i < qMin(3, int(timings.size())); ++i) {
        const ReportMenu::Entry *entry = ReportMenu::find(timings.at(i).menu);
        const ReportFactory *factory = ReportProtocol::reports().find(entry->report);
        const QString command = (*factory)().command;
        QElapsedTimer part;
        part.start();
        if (entry->hasRows)
            entry->hasRows();
        const qint64 check = part.restart();
        const ReportRows rows = DataReport::instance().query(command);
        const qint64 query = part.restart();
        ReportProtocol::layOut(entry->report);
        const qint64 both = part.elapsed();
        qInfo("%s: check %lld ms, command %lld ms (%d rows), command and pages %lld ms", qPrintable(entry->menuName),
              check, query, rows.rowCount(), both);
    }
    for (const Timing &t : timings)
        if (t.ms >= kTargetMs)
            qWarning("over %lld ms: %s (%s) %lld ms", kTargetMs, qPrintable(t.menu), qPrintable(t.report), t.ms);
    QVERIFY2(timings.first().ms < kBoundMs,
             qPrintable(QStringLiteral("%1 took %2 ms").arg(timings.first().menu).arg(timings.first().ms)));
}

QTEST_MAIN(TestReportMenuTiming)
#include "bench_reportMenu.moc"
