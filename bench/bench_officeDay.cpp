// The office's day of the acceptance test on the large sample: the same
// steps through the same windows, each timed from its menu entry to its
// filled window ("open") and through its save with what it prints
// ("save"; a booking and a departure cold, from Save until the window is
// back, their sheets printing after); then every Reports-menu entry to its
// first page and every chart. Targets: a list window filled in 500 ms, a
// save in 100 ms (the window back in 300 ms where sheets print after), a
// report's first page in 2 s. The machine may be shared: the figures are
// one run's, not the best of several.
//   ORVANTA_BENCH_SAMPLE=/work/large/Zelvo.mdb  (a copy is used; the file
//   named is never written) or, without it, a sample written afresh.
#include "OfficeDay.h"
#include "BenchTable.h"

#include "app/Modules.h"
#include "reports/engine/ReportPreview.h"
#include "reports/engine/ReportProtocol.h"
#include "reportwindows/ReportMenu.h"
#include "reportwindows/frmChart.h"
#include "shared/modShared.h"
#include "shell/frmMain.h"
#include "zelvo/DataComponent.h"
#include "zelvo/SqlConnection.h"

#include <QElapsedTimer>
#include <QSqlQuery>

using namespace OfficeDay;

namespace {

constexpr double kListMs = 500;
constexpr double kSaveMs = 100;
constexpr double kWindowBackMs = 300; // a save whose sheets print after it
constexpr double kFirstPageMs = 500; // from the click to a report's first page

QString g_file;

QString one(const QString &sql, const QVariantList &values = {})
{
    SqlConnection db(g_file);
    QSqlQuery q = db.exec(sql, values, QStringLiteral("bench"));
    return q.next() ? q.value(0).toString() : QString();
}

// Times a step's laps: "open" against the list target, "save" against the
// save target, each from the step's start or the lap before. A save whose
// sheets print after it is timed cold from its "filled" lap (the database
// file dropped from the page cache there) until the window is back,
// against that target.
void timed(const QString &step, const std::function<void()> &run)
{
    QElapsedTimer clock;
    clock.start();
    qint64 last = 0;
    bool cold = false;
    lapHook() = [&](const char *what) {
        if (qstrcmp(what, "filled") == 0) {
            Bench::dropFromPageCache(g_file);
            cold = true;
            last = clock.elapsed();
            return;
        }
        const qint64 now = clock.elapsed();
        const bool open = qstrcmp(what, "open") == 0;
        if (cold)
            Bench::result(QStringLiteral("office day: %1 (save, cold, until the window is back)").arg(step),
                          double(now - last), kWindowBackMs);
        else
            Bench::result(QStringLiteral("office day: %1 (%2)").arg(step, QLatin1String(what)), double(now - last),
                          open ? kListMs : kSaveMs);
        cold = false;
        last = now;
    };
    run();
    lapHook() = nullptr;
}

} // namespace

class BenchOfficeDay : public QObject
{
    Q_OBJECT

private slots:
    void day()
    {
        registerModules();
        TestEnv env;
        g_file = Bench::largeSample(env.dataDir(), T);
        DataComponent::setDatabaseFile(g_file);
        CreateDataAccess();
        frmMain main;
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));

        timed(QStringLiteral("sales-tax rate"), [&] { setTaxRate(&main, QStringLiteral("0.0850"), true); });
        const QList<std::pair<QString, QString>> people = {{QStringLiteral("Bench Agent One"), QStringLiteral("Sales")},
                                                           {QStringLiteral("Bench Agent Two"), QStringLiteral("Sales")}};
        timed(QStringLiteral("two agents"), [&] { addAgents(&main, people); });
        const QString oldAgent = one(QStringLiteral("SELECT AgentID FROM tblAgents WHERE AgentName = ?"), {people.at(0).first});
        const QString newAgent = one(QStringLiteral("SELECT AgentID FROM tblAgents WHERE AgentName = ?"), {people.at(1).first});
        Company coaches = company(T);
        coaches.name = QStringLiteral("Bench Coaches");
        timed(QStringLiteral("coach company"), [&] { addCompany(&main, coaches); });
        Package offer = package(T);
        offer.name = QStringLiteral("Bench Play");
        offer.code = QStringLiteral("BP-1");
        timed(QStringLiteral("offer package"), [&] { addPackage(&main, offer); });

        Group first = groupByCity(), second = groupByZip();
        for (Group *g : {&first, &second}) {
            g->company = coaches.name;
            g->agent = people.at(0).first;
            g->name.prepend(QStringLiteral("Bench "));
        }
        timed(QStringLiteral("group, city search"), [&] { addGroup(&main, first); });
        timed(QStringLiteral("group, ZIP search"), [&] { addGroup(&main, second); });
        const QString firstId = one(QStringLiteral("SELECT GroupID FROM tblMain WHERE GroupName = ?"), {first.name});
        const QString secondId = one(QStringLiteral("SELECT GroupID FROM tblMain WHERE GroupName = ?"), {second.name});
        timed(QStringLiteral("group updated"), [&] { changeGroupAgent(&main, secondId, people.at(1).first); });
        close("frmUpdateGroup");

        Visit stay = hotelStay(firstId, T), trip = dayTrip(secondId, T);
        stay.package = trip.package = offer.name.toUpper();
        timed(QStringLiteral("hotel stay booked, contract printed"), [&] { bookVisit(&main, stay, true); });
        timed(QStringLiteral("day trip booked"), [&] { bookVisit(&main, trip, false); });
        const QString stayConf = one(QStringLiteral("SELECT ConfNo FROM tblNewVisits WHERE GroupID = ?"), {firstId});
        const QString tripConf = one(QStringLiteral("SELECT ConfNo FROM tblNewVisits WHERE GroupID = ?"), {secondId});
        timed(QStringLiteral("event contract"), [&] { addEvent(&main, people.at(0).first); });
        timed(QStringLiteral("manifest received"), [&] { markManifest(&main, tripConf); });
        close("frmUpdateManifest");
        timed(QStringLiteral("departure recorded"),
              [&] { recordDeparture(&main, tripConf, QStringLiteral("12000"), QStringLiteral("2.50")); });
        timed(QStringLiteral("visit cancelled"), [&] { cancelVisit(&main, stayConf); });
        close("frmCancelVisit");
        timed(QStringLiteral("agent reassigned"), [&] { reassignAgent(&main, oldAgent, newAgent); });
        timed(QStringLiteral("agent deleted"), [&] {
            deleteLine(&main, "mnuDeleteAgent", "frmDeleteAgent", "lvAgents", oldAgent, "cmdDelete");
        });
        const QString packageId = one(QStringLiteral("SELECT PackageID FROM tblPackages WHERE Package = ?"), {stay.package});
        timed(QStringLiteral("package deletion refused"), [&] {
            deleteLine(&main, "mnuDeletePackage", "frmDeletePackage", "lvPackages", packageId, "cmdDelete");
        });
        timed(QStringLiteral("group deleted"), [&] {
            deleteLine(&main, "mnuDeleteBusCo", "frmDeleteGroup", "lvBusCo", firstId, "cmdDelete");
        });

        // Every Reports-menu entry, from the click to its first page.
        for (const ReportMenu::Entry &entry : ReportMenu::entries()) {
            MsgBox::Script::begin();
            MsgBox::Script::answers({A::Ok, A::Ok});
            QElapsedTimer clock;
            clock.start();
            choose(&main, entry.menuName.toLatin1().constData());
            const double ms = double(clock.elapsed());
            if (ReportProtocol::previewOf(entry.report))
                Bench::result(QStringLiteral("office day: report %1 (first page)").arg(entry.menuName), ms, kFirstPageMs);
            ReportProtocol::unload(entry.report);
        }
        // The entries that ask first: from the button that shows the report
        // to its first page.
        for (const SelectionWindow &w : selectionWindows(T)) {
            MsgBox::Script::begin();
            MsgBox::Script::answers({A::Ok, A::Ok});
            QWidget *opened = open(&main, w.entry, w.window);
            QElapsedTimer clock;
            clock.start();
            w.ask(opened);
            const double ms = double(clock.elapsed());
            if (!main.findChildren<ReportPreview *>().isEmpty())
                Bench::result(QStringLiteral("office day: report window %1 (first page)").arg(QLatin1String(w.window)), ms,
                              kFirstPageMs);
            WindowRegistry::unloadAll();
            ReportProtocol::shutdown();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        MsgBox::Script::begin();
        const char *const charts[][2] = {
            {"mnuChartsTripType", "frmChartTripType"}, {"mnuVisitChart", "frmChartScheduleType"},
            {"mnuChartsDays", "frmChartDayType"},      {"mnuChartTimes", "frmChartTimeType"},
            {"mnuChartsLastVisit", "frmChartLastVisit"},
        };
        for (const auto &[entry, name] : charts) {
            QElapsedTimer clock;
            clock.start();
            const auto *chart = qobject_cast<frmChart *>(open(&main, entry, name));
            // To the figures in the chart.
            QTest::qWaitFor([chart] { return !chart || !chart->isReading(); }, 60000);
            Bench::result(QStringLiteral("office day: chart %1").arg(QLatin1String(name)), double(clock.elapsed()), kListMs);
            close(name);
        }
        WindowRegistry::unloadAll();
        ReportProtocol::shutdown();
        DataAccess.reset();
    }
};

QTEST_MAIN(BenchOfficeDay)
#include "bench_officeDay.moc"
