// The Update-menu entries of the visits on the large sample database: each
// entry from the click to its filled window, with its check and its list
// (member and fill) timed apart, and each write of those windows once. The
// aims are under 0.5 s for an entry and under 0.1 s for a write; the figures
// are printed beside them, and as lines of bench/run-all's table.
//
// The cancellation and departure lists are read a page at a time as they
// scroll: their figures are those of the first page, which is what the
// window reads on opening; the read and sort of every cancellable visit
// that a header click brings is printed for information.
//
// ORVANTA_BENCH_SAMPLE may name a large sample written beforehand with
// zelvo-sample (same today, 2026-12-15; the program works on a copy);
// otherwise the program writes one.
#include "BenchTable.h"
#include "reports/ReportsModule.h"
#include "support/TestSupport.h"

#include "platform/Clock.h"
#include "platform/MessageBox.h"
#include "shared/modShared.h"
#include "shell/ListPages.h"
#include "shell/ListViewFill.h"
#include "shell/WindowRegistry.h"
#include "visits/VisitsModule.h"
#include "visits/frmCancelVisit.h"
#include "visits/frmUpdateDepartures.h"
#include "visits/frmUpdateManifest.h"
#include "zelvo/DataComponent.h"
#include "zelvo/Keys.h"
#include "zelvo/Selections.h"

#include <QElapsedTimer>
#include <QTest>

#include <functional>
#include <limits>
#include <memory>

namespace {

constexpr double kEntryMs = 500;
constexpr double kWriteMs = 100;

// Milliseconds since the clock started, to the microsecond.
double msSince(const QElapsedTimer &clock)
{
    return double(clock.nsecsElapsed()) / 1e6;
}

// The same, and the clock started again.
double lap(QElapsedTimer &clock)
{
    const double ms = msSince(clock);
    clock.restart();
    return ms;
}

// The quickest of three runs.
double quickest(const std::function<void()> &run)
{
    double best = std::numeric_limits<double>::max();
    for (int i = 0; i < 3; ++i) {
        QElapsedTimer clock;
        clock.start();
        run();
        best = std::min(best, msSince(clock));
    }
    return best;
}

void report(const QString &what, double ms, double target)
{
    qInfo("%8.1f ms (target %.0f ms)%s  %s", ms, target, ms < target ? "" : "  OVER", qPrintable(what));
    Bench::result(what, ms, target);
}

// The entry's name in the figures: "Cancel Visits" for mnuUpdateCancelVisits.
QString entryName(const QString &menu)
{
    if (menu == QLatin1String("mnuUpdateCancelVisits"))
        return QStringLiteral("Cancel Visits");
    if (menu == QLatin1String("mnuManifestReceipt"))
        return QStringLiteral("Manifest Received");
    return QStringLiteral("Departures");
}

} // namespace

class TestUpdateMenuTiming : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        registerReports();
        registerVisits();
        m_env = std::make_unique<TestEnv>();
        QElapsedTimer written;
        written.start();
        const QString file = Bench::largeSample(m_env->dataDir(), T);
        qInfo("large sample ready in %lld ms", written.elapsed());
        DataComponent::setDatabaseFile(file);
        CreateDataAccess();
    }

    void cleanupTestCase()
    {
        DataAccess.reset();
        m_env.reset();
    }

    // Each entry: the click to its filled window; the check; the list's
    // member and its fill.
    void entries_data()
    {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QString>("window");
        QTest::newRow("Cancel Visits") << "mnuUpdateCancelVisits" << "frmCancelVisit";
        QTest::newRow("Manifest Received") << "mnuManifestReceipt" << "frmUpdateManifest";
        QTest::newRow("Departures") << "mnuDepartures" << "frmUpdateDepartures";
    }

    void entries()
    {
        QFETCH(QString, menu);
        QFETCH(QString, window);
        const QString name = entryName(menu);
        MsgBox::Script::clearShown();
        const double click = quickest([&] {
            WindowRegistry::run(menu);
            QCoreApplication::processEvents();
            QVERIFY(WindowRegistry::isLoaded(window));
            WindowRegistry::unload(WindowRegistry::find(window));
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        });
        QVERIFY2(MsgBox::Script::shown().isEmpty(), qPrintable(MsgBox::Script::last().text));
        report(name + QStringLiteral(": click to filled window"), click, kEntryMs);

        const QDate today = Clock::today();
        using Read = DataComponent::Read;
        std::function<RowSet()> member;
        ListViewFill *list = nullptr;
        std::unique_ptr<QWidget> shown;
        double check = 0;
        if (menu == QLatin1String("mnuUpdateCancelVisits")) {
            check = quickest([&] {
                dataAccess().GetAllVisits(Read::FirstRow);
                dataAccess().GetCancellableVisits(today, Read::FirstRow);
            });
            member = [today] { return dataAccess().GetCancellableVisitsPage(today, 0, ListPages::DefaultPageRows); };
            auto *w = new frmCancelVisit;
            list = w->list();
            shown.reset(w);
        } else if (menu == QLatin1String("mnuDepartures")) {
            check = quickest([&] { dataAccess().GetDepartureCandidateRows(today, Read::FirstRow); });
            member = [today] { return dataAccess().GetDepartureCandidatesPage(today, 0, ListPages::DefaultPageRows); };
            auto *w = new frmUpdateDepartures;
            list = w->list();
            shown.reset(w);
        } else {
            check = quickest([&] {
                dataAccess().GetVisitsWithoutManifest(today.addDays(-1), today.addDays(Selections::ManifestDays),
                                                      Read::FirstRow);
            });
            member = [] { return dataAccess().GetManifestPendingVisits(); };
            auto *w = new frmUpdateManifest;
            list = w->list();
            shown.reset(w);
        }
        report(name + QStringLiteral(": check"), check, kEntryMs);
        shown->show();
        QVERIFY(QTest::qWaitForWindowExposed(shown.get()));
        double query = std::numeric_limits<double>::max();
        double fill = std::numeric_limits<double>::max();
        int rows = 0;
        for (int run = 0; run < 3; ++run) {
            list->clear();
            QCoreApplication::processEvents();
            QElapsedTimer clock;
            clock.start();
            RowSet set = member();
            query = std::min(query, lap(clock));
            rows = list->fill(set);
            QCoreApplication::processEvents();
            fill = std::min(fill, msSince(clock));
        }
        qInfo("%s: %d rows", qPrintable(name), rows);
        report(name + QStringLiteral(": list member"), query, kEntryMs);
        report(name + QStringLiteral(": list fill"), fill, kEntryMs);
        if (menu == QLatin1String("mnuUpdateCancelVisits"))
            everyCancellableVisit(static_cast<frmCancelVisit *>(shown.get()));
    }

    // What a header click on the cancellation list costs: the rest of the
    // visits read and every row sorted (no target; for information).
    static void everyCancellableVisit(frmCancelVisit *window)
    {
        ListViewFill *list = window->list();
        list->clear();
        RowSet first = window->pages()->firstPage();
        list->fill(first);
        // The rest's read alone, the quickest of three (the page cache warm).
        const double query = quickest([] {
            RowSet rest = dataAccess().GetCancellableVisitsPage(Clock::today(), ListPages::DefaultPageRows, -1);
            rest.close();
        });
        QElapsedTimer clock;
        clock.start();
        window->pages()->showMore(-1);
        const double added = lap(clock);
        list->sortByColumn(2);
        QCoreApplication::processEvents();
        const double sort = msSince(clock);
        qInfo("Cancel Visits, header click: the rest read in %.1f ms, read and added in %.1f ms (%d rows in all), "
              "sorted by date in %.1f ms",
              query, added, list->list()->topLevelItemCount(), sort);
    }

    // Each write once, on a row its window lists.
    void writes()
    {
        const QDate today = Clock::today();
        DataComponent &data = dataAccess();

        RowSet cancellable = data.GetCancellableVisits(today, DataComponent::Read::FirstRow);
        QVERIFY(!cancellable.isEmpty());
        QElapsedTimer clock;
        clock.start();
        QVERIFY(data.CancelVisit(cancellable.text(QStringLiteral("GroupID")), QString(), QDate(),
                                 cancellable.text(QStringLiteral("ConfNo")), QString(), QString(), QString(), QVariant(),
                                 QString(), 0, 0, QString(), QString()));
        report(QStringLiteral("CancelVisit"), msSince(clock), kWriteMs);

        RowSet pending = data.GetManifestPendingVisits();
        QVERIFY(!pending.isEmpty());
        clock.restart();
        QVERIFY(data.SetManifestReceived(pending.text(QStringLiteral("GroupID")), pending.text(QStringLiteral("ConfNo"))));
        report(QStringLiteral("SetManifestReceived"), msSince(clock), kWriteMs);

        RowSet candidate = data.GetDepartureCandidates(today, today.addDays(-91), QString());
        QVERIFY(!candidate.isEmpty());
        DataComponent::Departure d;
        d.groupId = candidate.text(QStringLiteral("GroupID"));
        d.groupName = candidate.text(QStringLiteral("GroupName"));
        d.confNo = candidate.text(QStringLiteral("ConfNo"));
        d.arriveDate = candidate.value(QStringLiteral("NextVisit")).toDate();
        d.departDate = d.arriveDate;
        d.arriveTime = QTime(8, 0);
        d.departTime = QTime(13, 0);
        d.patrons = 40;
        d.coinIn = 1000;
        d.hotel = QStringLiteral("NO");
        d.packageId = candidate.text(QStringLiteral("PackageID"));
        d.package = candidate.text(QStringLiteral("Package"));
        d.agent = candidate.text(QStringLiteral("Agent"));
        clock.restart();
        d.departureId = Keys::fromCounter(KeyFamily::Departure, data.GetNewDepartureID().value(QStringLiteral("NewDepartureID")));
        d.visitId = Keys::fromCounter(KeyFamily::Visit, data.GetNewVisitID().value(QStringLiteral("NewVisitID")));
        const double keys = lap(clock);
        QVERIFY(data.RecordDeparture(d));
        report(QStringLiteral("GetNewDepartureID and GetNewVisitID"), keys, kWriteMs);
        report(QStringLiteral("RecordDeparture"), msSince(clock), kWriteMs);
    }

private:
    std::unique_ptr<TestEnv> m_env;
};

QTEST_MAIN(TestUpdateMenuTiming)
#include "bench_updateMenu.moc"
