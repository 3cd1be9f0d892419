// The main-menu entries that open the report-selection windows: their
// pre-checks and warnings, opening as child windows, bringing an open
// window forward, and the two entries that load their window afresh once
// its report has run.
#include "reports/ReportsModule.h"
#include "ReportWindowTestKit.h"

#include "reportwindows/frmDaysReport.h"
#include "reportwindows/ReportSelectionModule.h"
#include "shell/frmMain.h"

#include <QAction>
#include <QDateEdit>
#include <QMdiSubWindow>

using namespace ReportWindowTestKit;

namespace {

struct Entry
{
    const char *menu;
    const char *window;
    const char *warning;
};

const Entry kEntries[] = {
    {"mnuReportsDeparturesByDate", "frmDepartByDate", "No Group records were found! "},
    {"mnuAddHotelArrivals", "frmHotelArrivals", "No Group records were found! "},
    {"mnuActivityArrival", "frmArrivalProfile", "No Group records were found! "},
    {"mnu180DayMultiVisitList", "frmMultiVisitList", "No Group Visit records were found! "},
    {"mnuTransCo", "frmTransCoReport", "No Group records were found! "},
    {"mnuReportsBusesDue", "frmFutureVisits", "No Group records were found! "},
    {"mnuPastVisits", "frmPastVisits", "No Group records were found! "},
};

// The main window, hosting the child windows and the previews.
struct Frame
{
    frmMain frame;

    Frame()
    {
        frame.show();
        CreateDataAccess();
    }
    void choose(const QString &menu) const
    {
        if (!trigger(&frame, menu))
            qFatal("menu entry %s is not available", qPrintable(menu));
    }
};

} // namespace

class TestSelectionMenu : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { registerReports(); registerReportSelection(); }
    void cleanup() { release(); }

    void entries_data()
    {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("warning");
        for (const Entry &e : kEntries)
            QTest::newRow(e.menu) << QString::fromLatin1(e.menu) << QString::fromLatin1(e.window)
                                  << QString::fromLatin1(e.warning);
    }

    // On the fixture the entry opens its window as a child of the main
    // window; choosing it again brings the same window forward.
    void entries()
    {
        QFETCH(QString, menu);
        QFETCH(QString, window);
        TestEnv env;
        useFixture(env);
        Frame f;
        f.choose(menu);
        QVERIFY(MsgBox::Script::shown().isEmpty());
        QWidget *opened = WindowRegistry::find(window);
        QVERIFY(opened);
        QCOMPARE(opened->objectName(), window);
        QVERIFY(qobject_cast<QMdiSubWindow *>(opened->parentWidget()));
        QVERIFY(opened->isVisible());

        f.choose(menu);
        QCOMPARE(WindowRegistry::find(window), opened);
    }

    void entriesWarn_data() { entries_data(); }

    // An empty database: the entry's warning, and no window.
    void entriesWarn()
    {
        QFETCH(QString, menu);
        QFETCH(QString, window);
        QFETCH(QString, warning);
        TestEnv env;
        useDatabase(Schema::createDatabase(env.dataDir()));
        Frame f;
        MsgBox::Script::answer(MsgBox::Answer::Ok);
        f.choose(menu);
        QCOMPARE(MsgBox::Script::shown().size(), 1);
        const MsgBox::Box box = MsgBox::Script::last();
        QCOMPARE(box.text, warning);
        QCOMPARE(box.icon, MsgBox::Icon::Exclamation);
        QCOMPARE(box.buttons, MsgBox::Buttons::Ok);
        QVERIFY(!WindowRegistry::find(window));
    }

    // "Future Visits" while its window is open keeps the window as it is;
    // "Past Visits" after its report has run loads its window afresh.
    void pastVisitsLoadsAfreshAfterItsReport()
    {
        TestEnv env;
        useFixture(env);
        Frame f;
        f.choose(QStringLiteral("mnuReportsBusesDue"));
        QWidget *future = WindowRegistry::find(QStringLiteral("frmFutureVisits"));
        type(future, QStringLiteral("txtBox"), QStringLiteral("12"));
        f.choose(QStringLiteral("mnuReportsBusesDue"));
        QCOMPARE(child<QLineEdit>(future, QStringLiteral("txtBox"))->text(), QStringLiteral("12"));

        f.choose(QStringLiteral("mnuPastVisits"));
        QPointer<QWidget> past = WindowRegistry::find(QStringLiteral("frmPastVisits"));
        type(past, QStringLiteral("txtBox"), QStringLiteral("5"));
        f.choose(QStringLiteral("mnuPastVisits"));
        QCOMPARE(WindowRegistry::find(QStringLiteral("frmPastVisits")), past.data());
        QCOMPARE(child<QLineEdit>(past, QStringLiteral("txtBox"))->text(), QStringLiteral("5"));

        click(past, QStringLiteral("cmdDays"));
        QVERIFY(DataReport::instance().isOpen(QStringLiteral("cmdPastVisitsDays")));
        type(past, QStringLiteral("txtBox"), QStringLiteral("8"));
        f.choose(QStringLiteral("mnuPastVisits"));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(past.isNull());
        QWidget *fresh = WindowRegistry::find(QStringLiteral("frmPastVisits"));
        QVERIFY(fresh);
        QCOMPARE(child<QLineEdit>(fresh, QStringLiteral("txtBox"))->text(), QString());
        QVERIFY(!DataReport::instance().isOpen(QStringLiteral("cmdPastVisitsDays")));
        // The preview stays open.
        QVERIFY(ReportProtocol::isLoaded(QStringLiteral("rptPastVisits")));
    }

    void departuresByDateLoadsAfreshAfterItsReport()
    {
        TestEnv env;
        useFixture(env);
        Frame f;
        f.choose(QStringLiteral("mnuReportsDeparturesByDate"));
        QPointer<QWidget> window = WindowRegistry::find(QStringLiteral("frmDepartByDate"));
        child<QDateEdit>(window, QStringLiteral("datBox"))->setDate(T.addDays(-3));
        f.choose(QStringLiteral("mnuReportsDeparturesByDate"));
        QCOMPARE(child<QDateEdit>(window, QStringLiteral("datBox"))->date(), T.addDays(-3));

        // The report has run (from this window, which closed itself, or
        // another): the entry loads the window afresh.
        DataReport::instance().run(QStringLiteral("cmdDepartByDate"), {T.addDays(-7)});
        f.choose(QStringLiteral("mnuReportsDeparturesByDate"));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(window.isNull());
        QWidget *fresh = WindowRegistry::find(QStringLiteral("frmDepartByDate"));
        QVERIFY(fresh);
        QCOMPARE(child<QDateEdit>(fresh, QStringLiteral("datBox"))->date(), T);
        QVERIFY(!DataReport::instance().isOpen(QStringLiteral("cmdDepartByDate")));
    }

    // The window's report previews as a cascaded child of the main window.
    void reportsPreviewInsideTheMainWindow()
    {
        TestEnv env;
        useFixture(env);
        Frame f;
        f.choose(QStringLiteral("mnuReportsBusesDue"));
        QWidget *future = WindowRegistry::find(QStringLiteral("frmFutureVisits"));
        type(future, QStringLiteral("txtBox"), QStringLiteral("30"));
        click(future, QStringLiteral("cmdDays"));
        ReportPreview *preview = ReportProtocol::previewOf(QStringLiteral("rptFutureArrivals"));
        QVERIFY(preview);
        auto *sub = qobject_cast<QMdiSubWindow *>(preview->parentWidget());
        QVERIFY(sub);
        QCOMPARE(sub->windowTitle(), QStringLiteral("Future Group Arrivals"));
    }

    // Groups gone, visits left: the visit windows still open; the company
    // window, whose reports list groups, warns.
    void visitsWithoutGroupsStillOpenTheVisitWindows()
    {
        TestEnv env;
        const QString file = useFixture(env);
        {
            Fixture::Writer w(file);
            w.exec(QStringLiteral("DELETE FROM tblMain"));
        }
        Frame f;
        for (const char *menu : {"mnuReportsBusesDue", "mnuPastVisits", "mnuAddHotelArrivals", "mnuActivityArrival",
                                 "mnuReportsDeparturesByDate", "mnu180DayMultiVisitList"})
            f.choose(QString::fromLatin1(menu));
        QVERIFY(MsgBox::Script::shown().isEmpty());
        MsgBox::Script::answer(MsgBox::Answer::Ok);
        f.choose(QStringLiteral("mnuTransCo"));
        QCOMPARE(MsgBox::Script::last().text, QStringLiteral("No Group records were found! "));
    }

    // A picture of each window on the fixture, with a search run and a row
    // picked where it has a list, in the build folder's screenshots/.
    void screenshots()
    {
        TestEnv env;
        useFixture(env);
        const QStringList names{"frmFutureVisits",  "frmPastVisits",          "frmHotelArrivals",  "frmDepartByDate",
                                "frmTransCoReport", "frmSelectVisitsByGroup", "frmMultiVisitList", "frmArrivalProfile"};
        for (const QString &name : names) {
            QWidget *window = WindowRegistry::load(name);
            QVERIFY2(window, qPrintable(name));
            window->show();
            QVERIFY(QTest::qWaitForWindowExposed(window));
            if (name == QLatin1String("frmArrivalProfile")) {
                type(window, QStringLiteral("txtDays"), QStringLiteral("60"));
                click(window, QStringLiteral("cmdDays"));
            }
            if (auto *list = window->findChild<QTreeWidget *>()) {
                if (list->topLevelItemCount() > 0)
                    QVERIFY(clickRow(list, list->topLevelItem(1)->text(0)));
            }
            // The picture looked at is the one grabbed: copies of the test
            // running at once write the same file.
            const QPixmap shot = window->grab();
            QVERIFY(shot.save(screenshotPath(name + QStringLiteral(".png"))));
            QVERIFY(shot.width() > 300);
            WindowRegistry::unload(name);
        }
    }

    // The opener no menu entry calls.
    void selectVisitsByGroupOpener()
    {
        TestEnv env;
        useDatabase(Schema::createDatabase(env.dataDir()));
        Frame f;
        MsgBox::Script::answer(MsgBox::Answer::Ok);
        openSelectVisitsByGroup();
        QCOMPARE(MsgBox::Script::last().text, QStringLiteral("No Group records were found! "));
        QVERIFY(!WindowRegistry::find(QStringLiteral("frmSelectVisitsByGroup")));

        const QString folder = QDir(env.root()).filePath(QStringLiteral("fixture"));
        QDir().mkpath(folder);
        useDatabase(Fixture::build(folder, T));
        CreateDataAccess();
        openSelectVisitsByGroup();
        QCOMPARE(MsgBox::Script::shown().size(), 1);
        QWidget *window = WindowRegistry::find(QStringLiteral("frmSelectVisitsByGroup"));
        QVERIFY(window);
        QCOMPARE(child<QTreeWidget>(window, QStringLiteral("lvBusCo"))->topLevelItemCount(), 6);
    }
};

QTEST_MAIN(TestSelectionMenu)
#include "test_selectionMenu.moc"
