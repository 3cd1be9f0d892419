// The five year-to-date chart windows on the standard fixture and on an
// empty database, the failures of their load, and the menu entries that
// open them. Each window's screenshot goes to the build folder.
#include "platform/Clock.h"
#include "platform/MessageBox.h"
#include "platform/Workers.h"
#include "reports/ReportsModule.h"
#include "reportwindows/ChartsModule.h"
#include "reportwindows/frmChartDayType.h"
#include "reportwindows/frmChartLastVisit.h"
#include "reportwindows/frmChartScheduleType.h"
#include "reportwindows/frmChartTimeType.h"
#include "reportwindows/frmChartTripType.h"
#include "shared/ErrorLog.h"
#include "shared/modShared.h"
#include "shell/frmMain.h"
#include "shell/WindowRegistry.h"
#include "support/WindowTestKit.h"
#include "zelvo/DataComponent.h"
#include "zelvo/Schema.h"
#include "zelvo/testing/Fixture.h"

#include <QAction>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QDir>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsTextItem>
#include <QLegend>
#include <QLegendMarker>
#include <QMdiSubWindow>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QThreadPool>
#include <QValueAxis>
#include <QtTest>

using namespace WindowTestKit;

namespace {

using Factory = std::function<frmChart *()>;

// What a chart window should show once built: caption is the window title, title the chart's
// title, valueAxis and categoryAxis the axis titles, and legend and colours one entry per bar set,
// in column order.
struct Expected
{
    QString caption;
    QString title;
    QString valueAxis;
    QString categoryAxis;
    QString rowLabel; // empty: none shown
    QStringList legend;
    QList<QColor> colours;
    bool legendBold;
};

// Maps a window's object name to a function that builds a fresh window of that class; a name that
// matches none builds the month chart.
Factory factoryOf(const QString &name)
{
    if (name == QLatin1String("frmChartScheduleType"))
        return [] { return new frmChartScheduleType; };
    if (name == QLatin1String("frmChartTripType"))
        return [] { return new frmChartTripType; };
    if (name == QLatin1String("frmChartDayType"))
        return [] { return new frmChartDayType; };
    if (name == QLatin1String("frmChartTimeType"))
        return [] { return new frmChartTimeType; };
    return [] { return new frmChartLastVisit; };
}

// Builds colours from red, green and blue triples, keeping their order so they line up with the
// legend by index.
QList<QColor> rgb(std::initializer_list<std::array<int, 3>> colours)
{
    QList<QColor> result;
    for (const auto &c : colours)
        result << QColor(c[0], c[1], c[2]);
    return result;
}

// Gives each window's designed texts, legend and colours, again falling back to the month chart;
// titles keep their leading and trailing blanks because they are compared exactly, and only the
// month chart has a bold legend and a Visits value axis.
Expected expectedOf(const QString &name)
{
    if (name == QLatin1String("frmChartScheduleType"))
        return {"Year-to-Date Schedules", " Y-T-D Visitation Schedules ", "Groups", "Schedule Type", "",
                {"Daily", "2 Times Week", "3 Times Week", "4 Times Week", "5 Times Week", "6 Times Week", "Weekly",
                 "Semi Monthly", "Monthly", "Quarterly", "Semi Annual", "Annually", "Other"},
                rgb({{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 0}, {255, 0, 255}, {0, 255, 255}, {64, 64, 64},
                     {128, 0, 0}, {0, 128, 0}, {0, 0, 128}, {128, 128, 0}, {128, 0, 128}, {0, 128, 128}}),
                false};
    if (name == QLatin1String("frmChartTripType"))
        return {"Year-To-Date Trip Types", " Y-T-D Trip Types ", "Groups", "", "Trip Type",
                {"Day Trip", "Overnight", "Tournament", "Golf Outing", "Tennis Outing", "Meeting", "Convention",
                 "Cruise", "Party", "Sporting Event", "Other"},
                rgb({{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {192, 192, 50}, {255, 0, 255}, {128, 128, 255},
                     {64, 64, 64}, {64, 192, 192}, {0, 128, 0}, {222, 105, 0}, {172, 135, 80}}),
                false};
    if (name == QLatin1String("frmChartDayType"))
        return {"Year-To-Date Preferred Arrival Day", " Y-T-D Preferred Arrival Day of Week ", "Groups", "", "",
                {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "No Preference"},
                rgb({{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 128, 0}, {255, 0, 255}, {10, 100, 100},
                     {0, 160, 240}, {128, 0, 0}}),
                false};
    if (name == QLatin1String("frmChartTimeType"))
        return {"Year-To-Date Preferred Arrival Time", " Y-T-D Preferred Arrival Time of Day", "Groups", "", "",
                {"Morning", "Afternoon", "Evening", "Late Night", "No Preference"},
                rgb({{255, 0, 0}, {0, 192, 0}, {0, 0, 255}, {0, 0, 112}, {255, 0, 255}}),
                false};
    return {"Year-To-Date Visits By Month", "Y-T-D Monthly Visits", "Visits", "", "",
            {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"},
            rgb({{255, 0, 0}, {192, 0, 0}, {0, 0, 255}, {0, 192, 0}, {255, 0, 255}, {64, 192, 192}, {64, 64, 64},
                 {128, 0, 0}, {255, 160, 160}, {255, 160, 50}, {128, 128, 0}, {255, 128, 255}}),
            true};
}

// One zero per chart column, the counts of a window with no rows.
QList<int> zeros(int n) { return QList<int>(n, 0); }

// value(0) gives nullptr when the chart has no series, and qobject_cast gives nullptr for a series
// that is not a bar series, so callers check the result.
QBarSeries *seriesOf(const frmChart &window)
{
    return qobject_cast<QBarSeries *>(window.chart()->series().value(0));
}

// Unloads every registered window, then delivers pending deferred deletions, so windows closed
// with deleteLater are gone before the next test begins.
void releaseWindows()
{
    WindowRegistry::unloadAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The fixture without the column the trip-type chart reads.
QString fixtureWithoutTripTypes(const TestEnv &env)
{
    // Builds the standard fixture dated today, then renames TripType so that only the trip-type
    // chart's read of its field fails.
    const QString file = Fixture::build(env.dataDir(), Clock::today());
    Fixture::Writer w(file);
    w.exec(QStringLiteral("ALTER TABLE tblMain RENAME COLUMN TripType TO TripKind"));
    return file;
}

// A schedule chart whose reading of one row fails with the given error.
class FailingChart : public frmChart
{
public:
    // Form_Load starts the load from the constructor, so the tests can wait on isReading() right
    // after construction.
    FailingChart(int failingRow, int error) : frmChart(failingDesign(failingRow, error)) { Form_Load(); }

private:
    // Copies the schedule chart's design and swaps only its row reader: the row at position
    // failingRow throws AppError with the given number, and every other row returns its Schedule
    // field.
    static Design failingDesign(int failingRow, int error)
    {
        Design design = frmChartScheduleType::chartDesign();
        design.fieldValue = [failingRow, error](const RowSet &rows) {
            if (rows.position() == failingRow)
                throw AppError(error, QStringLiteral("Probe failure"));
            return rows.value(QStringLiteral("Schedule"));
        };
        return design;
    }
};

} // namespace

class TestChartWindows : public QObject
{
    Q_OBJECT

private slots:
    // Registers the report and chart windows once for the whole run, so the menu entries and
    // WindowRegistry can find them.
    void initTestCase()
    {
        registerReports();
        registerCharts();
    }

    // After each test, every window is closed and DataAccess reset, so the next test starts on its
    // own database.
    void cleanup()
    {
        releaseWindows();
        DataAccess.reset();
    }

    void opensOnFixture_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QList<int>>("values");
        // Fixture groups, by name: Lakeside (Quarterly, Meeting), Maple Leaf
        // (SemiAnnual, Cruise), Northern Lights (Irregular, Tournament,
        // Late Night), O'Brien's (Other, Other), Sunset (Weekly, Day Trip,
        // Tuesday, Morning), Valley (Monthly, Overnight, Friday, Evening);
        // preferences not given are "No Preference". Departures: T-120
        // (August) and T-7 (December).
        QTest::newRow("schedule") << "frmChartScheduleType" << QList<int>{0, 0, 0, 0, 0, 0, 1, 0, 1, 1, 1, 0, 2};
        QTest::newRow("trip type") << "frmChartTripType" << QList<int>{1, 1, 1, 0, 0, 1, 0, 1, 0, 0, 1};
        // Tuesday is column 3 and Friday column 6; the other four groups give no day, so column 8
        // has 4.
        QTest::newRow("day") << "frmChartDayType" << QList<int>{0, 0, 1, 0, 0, 1, 0, 4};
        QTest::newRow("time") << "frmChartTimeType" << QList<int>{1, 0, 1, 1, 3};
        // The two departures fall in August and December, columns 8 and 12.
        QTest::newRow("month") << "frmChartLastVisit" << QList<int>{0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 1};
    }

    // The window as designed, filled with the counts of the fixture.
    void opensOnFixture()
    {
        QFETCH(QString, name);
        QFETCH(QList<int>, values);
        TestEnv env;
        DataComponent::setDatabaseFile(Fixture::build(env.dataDir(), Clock::today()));
        const Expected expected = expectedOf(name);

        std::unique_ptr<frmChart> window(factoryOf(name)());
        QCOMPARE(window->objectName(), name);
        QCOMPARE(window->windowTitle(), expected.caption);
        // The rows are counted off the GUI thread; QTRY_VERIFY keeps processing events until
        // reading ends or its timeout fails the test.
        QTRY_VERIFY(!window->isReading());
        QCOMPARE(window->columnValues(), values);
        QVERIFY(MsgBox::Script::shown().isEmpty());

        QChart *chart = window->chart();
        QCOMPARE(chart->title(), expected.title);
        QCOMPARE(chart->titleFont().family(), QStringLiteral("Arial"));
        QVERIFY(chart->titleFont().bold());
        QBarSeries *series = seriesOf(*window);
        QVERIFY(series);
        // There is one bar set per column, each holding a single value, so each column is its own
        // coloured bar and legend entry.
        QCOMPARE(series->count(), expected.legend.size());
        for (int k = 0; k < series->count(); ++k) {
            QCOMPARE(series->barSets().at(k)->label(), expected.legend.at(k));
            QCOMPARE(series->barSets().at(k)->color(), expected.colours.at(k));
            QCOMPARE(series->barSets().at(k)->count(), 1);
        }

        // The legend at the right: one entry per column, in column order.
        QLegend *legend = chart->legend();
        QVERIFY(legend->isVisible());
        QCOMPARE(legend->alignment(), Qt::AlignRight);
        QCOMPARE(legend->font().bold(), expected.legendBold);
        QStringList markers;
        for (QLegendMarker *marker : legend->markers())
            markers << marker->label();
        QCOMPARE(markers, expected.legend);

        auto *values_ = qobject_cast<QValueAxis *>(chart->axes(Qt::Vertical).value(0));
        QVERIFY(values_);
        QCOMPARE(values_->titleText(), expected.valueAxis);
        QCOMPARE(values_->min(), 0.0);
        // The value axis starts at 0 and reaches at least the largest count, so no bar is cut off
        // at the top.
        QVERIFY(values_->max() >= *std::max_element(values.cbegin(), values.cend()));
        auto *rows = qobject_cast<QBarCategoryAxis *>(chart->axes(Qt::Horizontal).value(0));
        QVERIFY(rows);
        // The category axis has one category; its trimmed text must equal rowLabel, which is empty
        // for charts that show no row name.
        QCOMPARE(rows->categories().size(), 1);
        QCOMPARE(rows->categories().constFirst().trimmed(), expected.rowLabel);
        // The category axis title shows only for charts that have one, which here is the schedule
        // chart alone.
        QCOMPARE(rows->isTitleVisible(), !expected.categoryAxis.isEmpty());
        if (!expected.categoryAxis.isEmpty())
            QCOMPARE(rows->titleText(), expected.categoryAxis);

        auto *proBar = window->findChild<QProgressBar *>(QStringLiteral("proBar"));
        QVERIFY(proBar);
        // The progress bar ends full at the rows read: six groups for the group charts and two
        // departed visits for the month chart.
        const int rowCount = name == QLatin1String("frmChartLastVisit") ? 2 : 6;
        QCOMPARE(proBar->maximum(), rowCount);
        QCOMPARE(proBar->value(), rowCount);
        auto *cmdExit = window->findChild<QPushButton *>(QStringLiteral("cmdExit"));
        QVERIFY(cmdExit);
        QCOMPARE(cmdExit->text(), QStringLiteral("e&Xit"));
        QVERIFY(window->findChild<QChartView *>(QStringLiteral("chtChart")));
        // Only the trip-type chart view carries a tooltip; the others have an empty one.
        QCOMPARE(window->findChild<QChartView *>(QStringLiteral("chtChart"))->toolTip(),
                 name == QLatin1String("frmChartTripType") ? QStringLiteral(" Year-To-Date trip types ") : QString());

        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        // The picture looked at is the one grabbed: copies of the test
        // running at once write the same file.
        const QPixmap shot = window->grab();
        QVERIFY(shot.save(screenshotPath(name + QStringLiteral(".png"))));
        // A grabbed width above 600 pixels checks that the shown window is laid out at full size.
        QVERIFY(shot.width() > 600);
    }

    void textUnderTheBars_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("texts");
        QTest::newRow("schedule") << "frmChartScheduleType" << QStringList{"Schedule Type"};
        QTest::newRow("trip type") << "frmChartTripType" << QStringList{"Trip Type"};
        QTest::newRow("day") << "frmChartDayType" << QStringList{};
        QTest::newRow("time") << "frmChartTimeType" << QStringList{};
        QTest::newRow("month") << "frmChartLastVisit" << QStringList{};
    }

    // What the shown chart draws under its bars: the name of its one row
    // once, where it has one, and no label of the chart's own making.
    void textUnderTheBars()
    {
        QFETCH(QString, name);
        QFETCH(QStringList, texts);
        TestEnv env;
        DataComponent::setDatabaseFile(Fixture::build(env.dataDir(), Clock::today()));
        std::unique_ptr<frmChart> window(factoryOf(name)());
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QTRY_VERIFY(!window->isReading());
        auto *view = window->findChild<QChartView *>(QStringLiteral("chtChart"));
        // Processing events once more lets the chart lay out its items after the counts arrive, so
        // their scene positions are final.
        QCoreApplication::processEvents();

        // The plot area mapped into scene coordinates; its bottom edge is the line under the bars.
        const QRectF bars = window->chart()->mapToScene(window->chart()->plotArea()).boundingRect();
        QStringList drawn;
        for (const QGraphicsItem *item : view->scene()->items()) {
            // Hidden items and items whose top lies above the bottom of the plot area are skipped,
            // so only what is drawn below the bars is looked at.
            if (!item->isVisible() || item->sceneBoundingRect().top() < bars.bottom())
                continue;
            QString text;
            // Text can come from simple or rich text items; any other item leaves text empty and
            // is dropped below.
            if (const auto *simple = dynamic_cast<const QGraphicsSimpleTextItem *>(item))
                text = simple->text();
            else if (const auto *rich = dynamic_cast<const QGraphicsTextItem *>(item))
                text = rich->toPlainText();
            // Blank labels such as the padded empty category do not count, so a chart with no row
            // name yields an empty list.
            if (!text.trimmed().isEmpty())
                drawn << text;
        }
        QCOMPARE(drawn, texts);
    }

    void opensEmpty_data()
    {
        QTest::addColumn<QString>("name");
        for (const char *name : {"frmChartScheduleType", "frmChartTripType", "frmChartDayType", "frmChartTimeType",
                                 "frmChartLastVisit"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }

    // No rows: the designed chart, every bar 0 with its legend entry, the
    // progress bar empty, and no message.
    void opensEmpty()
    {
        QFETCH(QString, name);
        TestEnv env;
        // A database with the schema and no rows, so every chart reads nothing.
        DataComponent::setDatabaseFile(Schema::createDatabase(env.dataDir()));
        const Expected expected = expectedOf(name);

        std::unique_ptr<frmChart> window(factoryOf(name)());
        QCOMPARE(window->windowTitle(), expected.caption);
        QTRY_VERIFY(!window->isReading());
        QCOMPARE(window->columnValues(), zeros(expected.legend.size()));
        QCOMPARE(window->chart()->title(), expected.title);
        QCOMPARE(window->chart()->legend()->markers().size(), expected.legend.size());
        QCOMPARE(window->findChild<QProgressBar *>(QStringLiteral("proBar"))->value(), 0);
        QVERIFY(MsgBox::Script::shown().isEmpty());
        // No error log file may appear for a chart that simply has no rows.
        QVERIFY(!QFile::exists(ErrorLog::path()));

        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        // The -empty suffix keeps this picture from overwriting the fixture's screenshot of the
        // same window.
        window->grab().save(screenshotPath(name + QStringLiteral("-empty.png")));
    }

    // The window is built and can be shown before its rows are read: its
    // designed chart under a busy pointer, every bar 0, until the counts
    // arrive; then the pointer is the window's own again.
    void showsBeforeTheCounts()
    {
        TestEnv env;
        DataComponent::setDatabaseFile(Fixture::build(env.dataDir(), Clock::today()));
        frmChartTimeType window;
        window.show();
        auto *view = window.findChild<QChartView *>(QStringLiteral("chtChart"));
        // Right after show the read is still going: the chart view has the busy pointer and every
        // count is still 0.
        QVERIFY(window.isReading());
        QCOMPARE(view->cursor().shape(), Qt::BusyCursor);
        QCOMPARE(window.columnValues(), zeros(5));
        // The spy is attached after construction; by the end readDone must have been emitted
        // exactly once.
        QSignalSpy done(&window, &frmChart::readDone);

        QTRY_VERIFY(!window.isReading());
        QCOMPARE(done.size(), 1);
        QCOMPARE(window.columnValues(), (QList<int>{1, 0, 1, 1, 3}));
        // WA_SetCursor unset means the busy pointer was removed, not merely swapped for another.
        QVERIFY(!view->testAttribute(Qt::WA_SetCursor));
    }

    // A window closed while its rows are read: the worker's counts and its
    // failure are dropped, nothing is shown or logged.
    void closedWhileReading()
    {
        TestEnv env;
        // Without the TripType column the read fails, so any message or log entry would come from
        // the dropped failure.
        DataComponent::setDatabaseFile(fixtureWithoutTripTypes(env));

        auto *window = new frmChartTripType;
        QVERIFY(window->isReading());
        delete window;
        // Waiting for the database pool lets the worker finish, and processing events then
        // delivers whatever it posted back to the deleted window.
        Workers::database()->waitForDone();
        QCoreApplication::processEvents();
        QVERIFY(MsgBox::Script::shown().isEmpty());
        QVERIFY(!QFile::exists(ErrorLog::path()));
    }

    // Run on 13 December, the month chart reaches back to 12 December of the
    // year before; that December and this one share the December bar.
    void monthChartJoinsBothDecembers()
    {
        TestEnv env;
        const QDate today(2026, 12, 13);
        // With today fixed at 13 December 2026, the year counted back begins on 12 December 2025.
        Clock::setFixed(QDateTime(today, QTime(9, 0)));
        const QString file = Schema::createDatabase(env.dataDir());
        {
            Fixture::Writer w(file);
            w.add(Fixture::Group{.id = QStringLiteral("B2.67"), .name = QStringLiteral("Test Group")});
            int conf = 0;
            // 11 December 2025 falls before that year; 12 December 2025 and 1 and 12 December 2026
            // give 3 in December, and 15 June gives 1 in June, so four rows are read.
            for (const QDate &day : {QDate(2025, 12, 11), QDate(2025, 12, 12), QDate(2026, 6, 15),
                                     QDate(2026, 12, 1), QDate(2026, 12, 12)}) {
                const QString confNo = QString::number(++conf);
                // Each visit gets a departure on the same day, since the month chart counts
                // departed visits.
                w.add(Fixture::Visit{.groupId = QStringLiteral("B2.67"), .confNo = confNo, .date = day});
                w.add(Fixture::Departure{.groupId = QStringLiteral("B2.67"), .confNo = confNo, .departDate = day,
                                         .departureId = QStringLiteral("D") + confNo,
                                         .visitId = QStringLiteral("V") + confNo});
            }
            // A visit not yet departed has no last-visit date.
            w.add(Fixture::Visit{.groupId = QStringLiteral("B2.67"), .confNo = QStringLiteral("9"),
                                 .date = today.addDays(-2)});
        }
        DataComponent::setDatabaseFile(file);

        frmChartLastVisit window;
        QTRY_VERIFY(!window.isReading());
        QCOMPARE(window.columnValues(), (QList<int>{0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 3}));
        QCOMPARE(window.findChild<QProgressBar *>(QStringLiteral("proBar"))->value(), 4);
    }

    // Visits departed on one day each count in their month's bar and on
    // the progress bar.
    void monthChartCountsEveryVisitOfADay()
    {
        TestEnv env;
        const QString file = Schema::createDatabase(env.dataDir());
        {
            Fixture::Writer w(file);
            w.add(Fixture::Group{.id = QStringLiteral("B2.67"), .name = QStringLiteral("Test Group")});
            int conf = 0;
            // Three visits depart on one day; each is its own row, so that day's month gets 3, not
            // 1.
            for (const QDate &day : {T.addDays(-3), T.addDays(-3), T.addDays(-3), T.addDays(-40)}) {
                const QString confNo = QString::number(++conf);
                w.add(Fixture::Visit{.groupId = QStringLiteral("B2.67"), .confNo = confNo, .date = day});
                w.add(Fixture::Departure{.groupId = QStringLiteral("B2.67"), .confNo = confNo, .departDate = day,
                                         .departureId = QStringLiteral("D") + confNo,
                                         .visitId = QStringLiteral("V") + confNo});
            }
        }
        DataComponent::setDatabaseFile(file);

        frmChartLastVisit window;
        QTRY_VERIFY(!window.isReading());
        QCOMPARE(window.columnValues(), (QList<int>{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 3}));
        auto *proBar = window.findChild<QProgressBar *>(QStringLiteral("proBar"));
        // The progress bar's maximum is the four departed visits, one step per row whether or not
        // rows share a day.
        QCOMPARE(proBar->maximum(), 4);
        QCOMPARE(proBar->value(), 4);
    }

    void failingRow_data()
    {
        QTest::addColumn<int>("error");
        QTest::addColumn<QList<int>>("values");
        QTest::addColumn<int>("bar");
        QTest::addColumn<bool>("reported");
        // Rows by group name; row 2 is Northern Lights (Irregular).
        const QList<int> others{0, 0, 0, 0, 0, 0, 1, 0, 1, 1, 1, 0, 1};
        // Errors 3021 and 380 skip the failing row only, so the other five are counted and the
        // progress bar still reaches 6.
        QTest::newRow("no current record: row skipped") << 3021 << others << 6 << false;
        QTest::newRow("invalid property value: row skipped") << 380 << others << 6 << false;
        // Error 91 ends the load at row 2 without a message: no count is kept and the progress bar
        // stops at 2.
        QTest::newRow("missing data: load ends silently") << 91 << zeros(13) << 2 << false;
        // Any other number also ends the load at row 2 with no counts, but the error is logged and
        // shown.
        QTest::newRow("any other error: logged and shown") << 3146 << zeros(13) << 2 << true;
    }

    void failingRow()
    {
        QFETCH(int, error);
        QFETCH(QList<int>, values);
        QFETCH(int, bar);
        QFETCH(bool, reported);
        TestEnv env;
        DataComponent::setDatabaseFile(Fixture::build(env.dataDir(), Clock::today()));
        // The scripted Ok answers the one expected message box so it does not block the test.
        if (reported)
            MsgBox::Script::answer(MsgBox::Answer::Ok);

        FailingChart window(2, error);
        QTRY_VERIFY(!window.isReading());
        QCOMPARE(window.columnValues(), values);
        QCOMPARE(window.findChild<QProgressBar *>(QStringLiteral("proBar"))->value(), bar);
        QCOMPARE(MsgBox::Script::shown().size(), reported ? 1 : 0);
        QCOMPARE(QFile::exists(ErrorLog::path()), reported);
        if (!reported)
            return;
        const MsgBox::Box box = MsgBox::Script::last();
        QCOMPARE(box.icon, MsgBox::Icon::Critical);
        // The box gives the error number, the message, the window's caption as module and the
        // procedure name, each on its own line.
        QCOMPARE(box.text, QStringLiteral("ERROR #3146\n\nProbe failure\nIn the: Year-to-Date Schedules code module\n"
                                          "Procedure: LoadChart"));
        QCOMPARE(ErrorProcedureName, QStringLiteral("LoadChart"));
        const QString log = logText();
        // The log entry holds the number, the chart's own procedure description, a separator line
        // and the message.
        QVERIFY(log.contains(QStringLiteral("Error: 3146\nLoad Schedule Type Chart Procedure\n---\nProbe failure\n")));
    }

    // A database the member cannot read: the error is logged and shown with
    // the window's own texts, and the window opens with its design.
    void unreadableColumnIsReported()
    {
        TestEnv env;
        DataComponent::setDatabaseFile(fixtureWithoutTripTypes(env));
        MsgBox::Script::answer(MsgBox::Answer::Ok);

        frmChartTripType window;
        QTRY_VERIFY(!window.isReading());
        // After the failure the window keeps its designed chart, with all eleven counts at 0.
        QCOMPARE(window.columnValues(), zeros(11));
        QCOMPARE(MsgBox::Script::shown().size(), 1);
        QVERIFY(MsgBox::Script::last().text.contains(QStringLiteral("In the: Year-To-Date Trip Types code module\n"
                                                                    "Procedure: LoadChart")));
        QVERIFY(logText().contains(QStringLiteral("Load Trip Type Chart Procedure")));
    }

    // A database that cannot be opened is said, with the database's message,
    // instead of a silently empty chart.
    void databaseThatCannotOpenIsReported()
    {
        TestEnv env;
        // A file in a folder that does not exist, so the database cannot be opened.
        DataComponent::setDatabaseFile(QDir(env.dataDir()).filePath(QStringLiteral("gone/Zelvo.mdb")));
        MsgBox::Script::answer(MsgBox::Answer::Ok);

        frmChartDayType window;
        QCOMPARE(window.windowTitle(), QStringLiteral("Year-To-Date Preferred Arrival Day"));
        // These checks run without waiting on the read, so by the time construction returns the
        // open has failed and been reported.
        QCOMPARE(window.columnValues(), zeros(8));
        QCOMPARE(MsgBox::Script::shown().size(), 1);
        // The box begins with the number for a database that cannot be opened.
        QVERIFY(MsgBox::Script::last().text.startsWith(QStringLiteral("ERROR #%1\n\n").arg(ErrorNumber::DatabaseCannotOpen)));
        QVERIFY(logText().contains(QStringLiteral("Load Day-Of-Week Chart Procedure")));
    }

    void menuEntries_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("window");
        QTest::newRow("YTD Trip Types") << "mnuChartsTripType" << "frmChartTripType";
        QTest::newRow("YTD Visitation Schedules") << "mnuVisitChart" << "frmChartScheduleType";
        QTest::newRow("YTD Preferred Days") << "mnuChartsDays" << "frmChartDayType";
        QTest::newRow("YTD Preferred Times") << "mnuChartTimes" << "frmChartTimeType";
        QTest::newRow("YTD Visits By Month") << "mnuChartsLastVisit" << "frmChartLastVisit";
    }

    // With groups on record the entry opens its chart as a child window; a
    // second choice brings the open window forward without counting again.
    void menuEntries()
    {
        QFETCH(QString, entry);
        QFETCH(QString, window);
        TestEnv env;
        const QString file = Fixture::build(env.dataDir(), Clock::today());
        DataComponent::setDatabaseFile(file);
        frmMain frame;
        frame.show();
        CreateDataAccess();

        QAction *action = frame.findChild<QAction *>(entry);
        QVERIFY(action);
        QVERIFY(action->isEnabled());
        action->trigger();
        QVERIFY(MsgBox::Script::shown().isEmpty());
        auto *chart = qobject_cast<frmChart *>(WindowRegistry::find(window));
        QVERIFY(chart);
        // The chart's parent is a QMdiSubWindow, so it opens as a child window inside the main
        // frame.
        QVERIFY(qobject_cast<QMdiSubWindow *>(chart->parentWidget()));
        QVERIFY(chart->isVisible());
        QTRY_VERIFY(!chart->isReading());
        const QList<int> first = chart->columnValues();

        {
            // The data changes so that a fresh count would differ from the first one.
            Fixture::Writer w(file);
            w.exec(QStringLiteral("UPDATE tblMain SET Schedule = 'Daily', TripType = 'Party', PrefDay = 'Monday', "
                                  "PrefTime = 'Afternoon'"));
            w.exec(QStringLiteral("UPDATE tblNewVisits SET LastVisit = ? WHERE LastVisit IS NOT NULL"),
                   {Clock::today().addMonths(-1)});
        }
        action->trigger();
        // The second trigger finds the open window, starts no read and leaves its counts as they
        // were.
        QCOMPARE(WindowRegistry::find(window), chart);
        QVERIFY(!chart->isReading());
        QCOMPARE(chart->columnValues(), first);

        // Closed with its exit button and chosen again, it counts afresh.
        QTest::mouseClick(chart->findChild<QPushButton *>(QStringLiteral("cmdExit")), Qt::LeftButton);
        // The exit button's close deletes the window later; delivering deferred deletions removes
        // it from the registry before the check.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!WindowRegistry::find(window));
        action->trigger();
        chart = qobject_cast<frmChart *>(WindowRegistry::find(window));
        QVERIFY(chart);
        QTRY_VERIFY(!chart->isReading());
        // A new window counts the changed data, so its counts differ from the first window's.
        QVERIFY(chart->columnValues() != first);
        // The windows are released while frame still exists.
        releaseWindows();
    }

    // Without groups every chart entry warns and opens nothing.
    void menuEntriesWarnWithoutGroups()
    {
        QFETCH(QString, entry);
        QFETCH(QString, window);
        TestEnv env;
        DataComponent::setDatabaseFile(Schema::createDatabase(env.dataDir()));
        frmMain frame;
        frame.show();
        CreateDataAccess();
        MsgBox::Script::answer(MsgBox::Answer::Ok);

        QVERIFY(trigger(&frame, entry));
        QCOMPARE(MsgBox::Script::shown().size(), 1);
        const MsgBox::Box box = MsgBox::Script::last();
        // The text, trailing blank included, is compared exactly.
        QCOMPARE(box.text, QStringLiteral("No Group records were found! "));
        QCOMPARE(box.icon, MsgBox::Icon::Exclamation);
        QCOMPARE(box.buttons, MsgBox::Buttons::Ok);
        // The box may have no title or the application's title.
        QVERIFY(box.title.isEmpty() || box.title == MsgBox::appTitle());
        QVERIFY(!WindowRegistry::find(window));
    }
    // Uses the same five entries and windows as menuEntries.
    void menuEntriesWarnWithoutGroups_data() { menuEntries_data(); }

    // Visits of the past year whose group is gone still open the month
    // chart; the charts of the groups warn.
    void monthEntryCountsVisitsOfDeletedGroups()
    {
        TestEnv env;
        const QString file = Fixture::build(env.dataDir(), Clock::today());
        {
            Fixture::Writer w(file);
            // The groups are deleted, but their visits and departures stay.
            w.exec(QStringLiteral("DELETE FROM tblMain"));
        }
        DataComponent::setDatabaseFile(file);
        frmMain frame;
        frame.show();
        CreateDataAccess();

        QVERIFY(trigger(&frame, QStringLiteral("mnuChartsLastVisit")));
        QVERIFY(MsgBox::Script::shown().isEmpty());
        auto *chart = qobject_cast<frmChart *>(WindowRegistry::find(QStringLiteral("frmChartLastVisit")));
        QVERIFY(chart);
        QTRY_VERIFY(!chart->isReading());
        // The remaining departures still fill August and December.
        QCOMPARE(chart->columnValues(), (QList<int>{0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 1}));

        MsgBox::Script::answer(MsgBox::Answer::Ok);
        // The schedule chart reads groups, so with none left its entry warns and opens no window.
        QVERIFY(trigger(&frame, QStringLiteral("mnuVisitChart")));
        QCOMPARE(MsgBox::Script::last().text, QStringLiteral("No Group records were found! "));
        QVERIFY(!WindowRegistry::find(QStringLiteral("frmChartScheduleType")));
        releaseWindows();
    }
};

// QTEST_MAIN builds a full GUI application, since the windows are shown and grabbed.
QTEST_MAIN(TestChartWindows)
#include "test_chartWindows.moc"
