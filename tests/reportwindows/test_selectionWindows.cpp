// The report windows for a day count, a date or a company on the fixture
// database: what each refuses and says, the report it previews, and what
// it says when a report cannot be run.
#include "reports/ReportsModule.h"
#include "ReportWindowTestKit.h"

#include "platform/Clock.h"
#include "platform/Cursor.h"
#include "reportwindows/DayCount.h"
#include "reportwindows/frmDepartByDate.h"
#include "reportwindows/frmFutureVisits.h"
#include "reportwindows/frmHotelArrivals.h"
#include "reportwindows/frmPastVisits.h"
#include "reportwindows/frmTransCoReport.h"
#include "shared/Format.h"
#include "shell/FocusColours.h"

#include <QDateEdit>
#include <QProgressBar>

using namespace ReportWindowTestKit;

namespace {

// Builds one of the two day-count windows by name: frmFutureVisits gets its own class, and any
// other name gets frmPastVisits. The unique_ptr owns the window, so it is destroyed when the test
// function returns.
std::unique_ptr<frmDaysReport> makeDaysWindow(const QString &name)
{
    if (name == QLatin1String("frmFutureVisits"))
        return std::make_unique<frmFutureVisits>();
    return std::make_unique<frmPastVisits>();
}

// Finds the window's date picker, named datBox, which the hotel and departures windows both have;
// child() looks the control up by object name.
QDateEdit *picker(const QWidget *window)
{
    return child<QDateEdit>(window, QStringLiteral("datBox"));
}

} // namespace

// Each slot is a test run by QTest: initTestCase once before all of them, cleanup after each one.
// A slot whose name ends in _data supplies the rows for the slot of the same name.
class TestSelectionWindows : public QObject
{
    Q_OBJECT

private slots:
    // Registers the reports once for the whole class, so every window below can preview its
    // report.
    void initTestCase() { registerReports(); }

    // Runs release() after every test, so the windows, previews and scripted boxes of one test do
    // not carry into the next.
    void cleanup() { release(); }

    // Rows of typed text and the day count it must give. Accepted counts run from 1 to 999, blanks
    // around the number are ignored, and fractions round half to even.
    void dayCountRule_data()
    {
        QTest::addColumn<QString>("text");
        // No valid count is 0, so 0 can mark a refusal without clashing with a real result.
        QTest::addColumn<int>("count"); // 0: refused
        QTest::newRow("one") << "1" << 1;
        QTest::newRow("largest") << "999" << 999;
        QTest::newRow("blanks around") << " 7 " << 7;
        // 2.5 lies halfway between 2 and 3 and goes to the even 2; 1.5 lies between 1 and 2 and
        // also goes to 2.
        QTest::newRow("half to even, down") << "2.5" << 2;
        QTest::newRow("half to even, up") << "1.5" << 2;
        // 1.4 is below the half and rounds down to 1.
        QTest::newRow("below a half") << "1.4" << 1;
        QTest::newRow("zero") << "0" << 0;
        QTest::newRow("negative") << "-5" << 0;
        QTest::newRow("letters") << "abc" << 0;
        QTest::newRow("blanks") << "   " << 0;
        QTest::newRow("empty") << "" << 0;
        // .5 rounds half to even down to 0, which is below one, so it is refused rather than run
        // as zero days.
        QTest::newRow("below one") << ".5" << 0;
        QTest::newRow("number and letters") << "5d" << 0;
        // One past the largest accepted count of 999.
        QTest::newRow("too many days") << "1000" << 0;
    }

    // dayCount returns an optional; value_or(0) turns a refusal into the 0 that the table uses for
    // it.
    void dayCountRule()
    {
        QFETCH(QString, text);
        QFETCH(int, count);
        // For example, " 7 " trims to 7 and the optional holds 7; "abc" gives an empty optional,
        // which value_or makes 0.
        QCOMPARE(dayCount(text).value_or(0), count);
    }

    // Crosses both day windows with four bad entries, giving eight rows named like "frmPastVisits
    // abc".
    void daysWindowRefuses_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("entry");
        for (const char *window : {"frmFutureVisits", "frmPastVisits"})
            for (const char *entry : {"0", "-5", "abc", "   "})
                QTest::addRow("%s %s", window, entry) << QString::fromLatin1(window) << QString::fromLatin1(entry);
    }

    // A bad entry runs nothing and says nothing: the box empties and keeps
    // the focus.
    void daysWindowRefuses()
    {
        QFETCH(QString, window);
        QFETCH(QString, entry);
        TestEnv env;
        useFixture(env);
        auto w = makeDaysWindow(window);
        w->show();
        // The focus check at the end only holds in an active window, so the test waits for the
        // window to become active before typing.
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        type(w.get(), QStringLiteral("txtBox"), entry);
        click(w.get(), QStringLiteral("cmdDays"));
        QVERIFY(MsgBox::Script::shown().isEmpty());
        // design().report is the name of the window's report; no preview of it may be loaded after
        // a refused entry.
        QVERIFY(!ReportProtocol::isLoaded(w->design().report));
        QCOMPARE(child<QLineEdit>(w.get(), QStringLiteral("txtBox"))->text(), QString());
        QVERIFY(child<QLineEdit>(w.get(), QStringLiteral("txtBox"))->hasFocus());
        // The hourglass cursor must not be left on after an early return.
        QVERIFY(!Cursor::isHourglass());
    }

    // Each row gives the window, the typed count, the data command whose rows are checked, the
    // field read from those rows in order, the expected values, and the preview's title.
    void daysWindowPreviews_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QString>("title");
        // Future: the visits of the active groups dated tomorrow through the
        // count's last day, cancelled ones included (the report marks them).
        QTest::newRow("future, 1 day: tomorrow only") << "frmFutureVisits" << "1" << "cmdFutureVisits" << "GroupName"
                                                      << QStringList{"Valley Bingo Friends"} << "Future Group Arrivals";
        // By the dayCount rule 2.5 runs as 2 days, which still reaches only tomorrow's visit.
        QTest::newRow("future, 2.5 days run as 2") << "frmFutureVisits" << "2.5" << "cmdFutureVisits" << "GroupName"
                                                   << QStringList{"Valley Bingo Friends"} << "Future Group Arrivals";
        // Twenty days reach three groups, listed in the order the command returns them.
        QTest::newRow("future, 20 days")
            << "frmFutureVisits" << "20" << "cmdFutureVisits" << "GroupName"
            << QStringList{"Valley Bingo Friends", "Northern Lights Air Club", Fixture::Ids::OBriensName}
            << "Future Group Arrivals";
        // Past: last visits dated today - days + 2 through today (T-7 with 9 days).
        QTest::newRow("past, 1 day: none") << "frmPastVisits" << "1" << "cmdPastVisitsDays" << "GroupName" << QStringList{}
                                           << "Past Visits History";
        // By the formula above, 9 days start at T-7. With 1 day the start would be T+1, after
        // today, so the 1-day row finds nothing.
        QTest::newRow("past, 9 days") << "frmPastVisits" << "9" << "cmdPastVisitsDays" << "GroupName"
                                      << QStringList{"Sunset Seniors Club"} << "Past Visits History";
    }

    // A valid count previews the report over that many days; the box
    // empties and the window stays open for the next run.
    void daysWindowPreviews()
    {
        QFETCH(QString, window);
        QFETCH(QString, entry);
        QFETCH(QString, command);
        QFETCH(QString, field);
        QFETCH(QStringList, rows);
        QFETCH(QString, title);
        TestEnv env;
        useFixture(env);
        auto w = makeDaysWindow(window);
        // The window's own title differs from the title of its preview, which is checked below.
        QCOMPARE(w->windowTitle(), window == QLatin1String("frmFutureVisits") ? QStringLiteral("List Future Arrivals")
                                                                               : QStringLiteral("Past Visit History"));
        type(w.get(), QStringLiteral("txtBox"), entry);
        click(w.get(), QStringLiteral("cmdDays"));
        QVERIFY(MsgBox::Script::shown().isEmpty());
        QCOMPARE(previewTitle(w->design().report), title);
        // commandColumn reads the field from every row of the command, so this checks both which
        // visits matched and their order.
        QCOMPARE(commandColumn(command, field), rows);
        QCOMPARE(child<QLineEdit>(w.get(), QStringLiteral("txtBox"))->text(), QString());
        // After a run the window's count is back to 0, along with the emptied box.
        QCOMPARE(w->days(), 0);
        QVERIFY(!Cursor::isHourglass());

        // A second run replaces the first preview.
        QPointer<ReportPreview> first = ReportProtocol::previewOf(w->design().report);
        // 999 is the largest count dayCount accepts, so this second run is sure to preview.
        type(w.get(), QStringLiteral("txtBox"), QStringLiteral("999"));
        click(w.get(), QStringLiteral("cmdDays"));
        // The replaced preview goes away through a deferred delete, so posted deletions are
        // flushed before the QPointer is checked; until then it would still point at the old
        // preview.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(first.isNull());
        QVERIFY(ReportProtocol::previewOf(w->design().report));
    }

    void daysWindowControls()
    {
        TestEnv env;
        useFixture(env);
        frmPastVisits w;
        // Label10 carries the same text as the window title checked in daysWindowPreviews.
        QCOMPARE(labelText(&w, QStringLiteral("Label10")), QStringLiteral("Past Visit History"));
        QCOMPARE(labelText(&w, QStringLiteral("lblDays")), QStringLiteral("Days past to list visit history: "));
        QLineEdit *box = child<QLineEdit>(&w, QStringLiteral("txtBox"));
        // Three characters hold the largest count, 999; dayCount still refuses 1000 when the text
        // is set directly.
        QCOMPARE(box->maxLength(), 3);
        QCOMPARE(box->toolTip(), QStringLiteral(" Number of days back from current date "));
        QCOMPARE(child<QPushButton>(&w, QStringLiteral("cmdDays"))->text(), QStringLiteral("&Days"));
        QCOMPARE(child<QPushButton>(&w, QStringLiteral("cmdClear"))->text(), QStringLiteral("&Clear"));
        QCOMPARE(child<QPushButton>(&w, QStringLiteral("cmdExit"))->text(), QStringLiteral("e&Xit"));

        // Enter in the box runs the report; Clear empties the box.
        w.show();
        // Focus and default-button state only hold in an active window.
        QVERIFY(QTest::qWaitForWindowActive(&w));
        box->setFocus();
        // Focus in the box makes Days the default button, which is why the Return below runs the
        // report.
        QVERIFY(child<QPushButton>(&w, QStringLiteral("cmdDays"))->isDefault());
        QTest::keyClicks(box, QStringLiteral("7"));
        QTest::keyClick(box, Qt::Key_Return);
        QVERIFY(ReportProtocol::isLoaded(QStringLiteral("rptPastVisits")));
        // setText fills the box without key events, since only Clear's effect is under test here.
        box->setText(QStringLiteral("12"));
        click(&w, QStringLiteral("cmdClear"));
        QCOMPARE(box->text(), QString());
    }

    // A report that cannot be run is logged and said instead of leaving the
    // user with nothing.
    void daysWindowSaysWhenTheReportFails()
    {
        TestEnv env;
        useFixture(env);
        // After failReports(env), running the report fails, so the click below goes down the error
        // path.
        failReports(env);
        frmFutureVisits w;
        type(&w, QStringLiteral("txtBox"), QStringLiteral("30"));
        // The answer is set before the click, because the box appears during it.
        MsgBox::Script::answer(MsgBox::Answer::Ok);
        click(&w, QStringLiteral("cmdDays"));
        QCOMPARE(MsgBox::Script::shown().size(), 1);
        const MsgBox::Box box = MsgBox::Script::last();
        QCOMPARE(box.icon, MsgBox::Icon::Critical);
        QVERIFY(box.text.startsWith(QStringLiteral("ERROR #")));
        // The box ends with the window's title, "List Future Arrivals" as checked in
        // daysWindowPreviews, and the slot that failed.
        QVERIFY(box.text.endsWith(QStringLiteral("\nIn the: List Future Arrivals code module\nProcedure: cmdDays")));
        // The log entry is headed with a procedure name of its own rather than the window title.
        QVERIFY(logText().contains(QStringLiteral("\nFuture Visits Report Procedure\n---\n")));
        // The box is emptied even when the run fails.
        QCOMPARE(child<QLineEdit>(&w, QStringLiteral("txtBox"))->text(), QString());
    }

    void hotelByDays_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QStringList>("confNos");
        // Hotel stays of active groups, not cancelled, from tomorrow through
        // the count's day after: 10.08 (T+1), 15.12 (T+45); 11.76 (T+5) is an
        // inactive group's, 13.44 (T+10) cancelled.
        QTest::newRow("1 day") << "1" << QStringList{"10.08"};
        // Thirty days end at T+31, short of the T+45 stay, so only 10.08 is listed.
        QTest::newRow("30 days") << "30" << QStringList{"10.08"};
        // Forty-four days end at T+45 under the rule above, taking in the 15.12 stay.
        QTest::newRow("44 days") << "44" << QStringList{"10.08", "15.12"};
    }

    void hotelByDays()
    {
        QFETCH(QString, entry);
        QFETCH(QStringList, confNos);
        TestEnv env;
        useFixture(env);
        frmHotelArrivals w;
        QCOMPARE(w.windowTitle(), QStringLiteral("Future Hotel Arrivals"));
        // The picked date is set to T+3 so the end of the test can show that a run by days leaves
        // it alone.
        picker(&w)->setDate(T.addDays(3));
        type(&w, QStringLiteral("txtBox"), entry);
        click(&w, QStringLiteral("cmdDays"));
        QVERIFY(MsgBox::Script::shown().isEmpty());
        QCOMPARE(previewTitle(QStringLiteral("rptHotelArrivalsDays")), QStringLiteral("Group Arrivals With Hotel Guests"));
        // Only 10.08 and 15.12 can appear: the T+5 stay belongs to an inactive group and the T+10
        // one is cancelled.
        QCOMPARE(commandColumn(QStringLiteral("cmdHotelArrivalsDays"), QStringLiteral("ConfNo")), confNos);
        QCOMPARE(child<QLineEdit>(&w, QStringLiteral("txtBox"))->text(), QString());
        QCOMPARE(w.days(), 0);
        // Running by days leaves the picked date in place.
        QCOMPARE(picker(&w)->date(), T.addDays(3));
    }

    // Each run closes both previews of the window first; a run that finds
    // nothing says so and closes them too.
    void hotelClosesItsPreviews()
    {
        TestEnv env;
        // useFixture returns the database file, which the Writer below needs to change it.
        const QString file = useFixture(env);
        frmHotelArrivals w;
        type(&w, QStringLiteral("txtBox"), QStringLiteral("5"));
        click(&w, QStringLiteral("cmdDays"));
        QVERIFY(ReportProtocol::isLoaded(QStringLiteral("rptHotelArrivalsDays")));

        picker(&w)->setDate(T.addDays(1));
        type(&w, QStringLiteral("txtBox"), QStringLiteral("12"));
        // The box holds 12 here, but Date runs by the picked date and ignores it.
        click(&w, QStringLiteral("cmdDate"));
        QVERIFY(!ReportProtocol::isLoaded(QStringLiteral("rptHotelArrivalsDays")));
        // The days preview and its data command are both closed when the date run starts.
        QVERIFY(!DataReport::instance().isOpen(QStringLiteral("cmdHotelArrivalsDays")));
        QCOMPARE(previewTitle(QStringLiteral("rptHotelArrivalsDate")), QStringLiteral("Group Arrivals With Hotel Guests"));
        QCOMPARE(commandColumn(QStringLiteral("cmdHotelArrivalsDate"), QStringLiteral("GroupName")),
                 QStringList{"Valley Bingo Friends"});
        // Running by date empties the day box and keeps the date.
        QCOMPARE(child<QLineEdit>(&w, QStringLiteral("txtBox"))->text(), QString());
        QCOMPARE(picker(&w)->date(), T.addDays(1));

        // No hotel stay within 30 days any more.
        {
            // The braces end the Writer's life before the window runs its next search.
            Fixture::Writer writer(file);
            // With 10.08 no longer a hotel stay, the only stay left is 15.12 at T+45, beyond the
            // 30 days run next.
            writer.exec(QStringLiteral("UPDATE tblNewVisits SET Hotel = 'NO' WHERE ConfNo = '10.08'"));
        }
        type(&w, QStringLiteral("txtBox"), QStringLiteral("30"));
        MsgBox::Script::answer(MsgBox::Answer::Ok);
        click(&w, QStringLiteral("cmdDays"));
        QCOMPARE(MsgBox::Script::shown().size(), 1);
        QCOMPARE(MsgBox::Script::last().text,
                 QStringLiteral("No groups with Hotel guests due to arrive during the next 30 days were found!  "));
        QCOMPARE(MsgBox::Script::last().icon, MsgBox::Icon::Exclamation);
        // Both previews were closed, including the date preview opened earlier, even though this
        // run found nothing.
        QVERIFY(!ReportProtocol::isLoaded(QStringLiteral("rptHotelArrivalsDate")));
        QVERIFY(!ReportProtocol::isLoaded(QStringLiteral("rptHotelArrivalsDays")));
        QVERIFY(!Cursor::isHourglass());
    }

    void hotelByDateFindsNothing()
    {
        TestEnv env;
        useFixture(env);
        frmHotelArrivals w;
        // The visit of T+10 is cancelled.
        picker(&w)->setDate(T.addDays(10));
        MsgBox::Script::answer(MsgBox::Answer::Ok);
        click(&w, QStringLiteral("cmdDate"));
        QCOMPARE(MsgBox::Script::last().text,
                 QStringLiteral("No groups with Hotel guests due to arrive on ") + ReportFormat::shortDate(QDate(2026, 12, 25))
                     + QStringLiteral(" were found!  "));
        QCOMPARE(MsgBox::Script::last().icon, MsgBox::Icon::Exclamation);
        QVERIFY(!ReportProtocol::isLoaded(QStringLiteral("rptHotelArrivalsDate")));
    }

    // The caption beside the date picker spells the date's form with day
    // and month in the order the picker shows them.
    void hotelDateCaptionFollowsThePicker()
    {
        TestEnv env;
        useFixture(env);
        frmHotelArrivals w;
        // Day 4 and month 1 are different numbers, so the text shows which comes first.
        picker(&w)->setDate(QDate(2027, 1, 4));
        struct Shown
        {
            QString caption;
            QString date;
        };
        const QHash<QString, Shown> byLocale = {
            {QStringLiteral("en_US"), {QStringLiteral("Date to list  (M-D-YYYY): "), QStringLiteral("1/4/2027")}},
            {QStringLiteral("en_GB"), {QStringLiteral("Date to list  (D/M/YYYY): "), QStringLiteral("04/01/2027")}},
            {QStringLiteral("de_DE"), {QStringLiteral("Date to list  (D.M.YYYY): "), QStringLiteral("04.01.2027")}},
        };
        // The system locale decides the caption and the date text; on a locale missing from the
        // table the test fails and names that locale.
        const QString locale = QLocale::system().name();
        QVERIFY2(byLocale.contains(locale), qPrintable(locale));
        // The caption spells the order the picker uses, for example D/M/YYYY where en_GB shows
        // 04/01/2027.
        QCOMPARE(labelText(&w, QStringLiteral("lblDate")), byLocale.value(locale).caption);
        QCOMPARE(picker(&w)->text(), byLocale.value(locale).date);
    }

    void hotelRefusesBadCountsAndPastDates()
    {
        TestEnv env;
        useFixture(env);
        frmHotelArrivals w;
        // Each bad count is refused in turn in the same window, emptying the box each time without
        // a box or a report.
        for (const char *entry : {"0", "-5", "abc", "   "}) {
            type(&w, QStringLiteral("txtBox"), QString::fromLatin1(entry));
            click(&w, QStringLiteral("cmdDays"));
            QCOMPARE(child<QLineEdit>(&w, QStringLiteral("txtBox"))->text(), QString());
        }
        QVERIFY(MsgBox::Script::shown().isEmpty());
        QVERIFY(!ReportProtocol::isLoaded(QStringLiteral("rptHotelArrivalsDays")));

        // The picker cannot go before today; Clear puts it back on today.
        QCOMPARE(picker(&w)->date(), T);
        // Yesterday lies before the picker's minimum of today, so the picker stays on T.
        picker(&w)->setDate(T.addDays(-1));
        QCOMPARE(picker(&w)->date(), T);
        picker(&w)->setDate(T.addDays(9));
        type(&w, QStringLiteral("txtBox"), QStringLiteral("4"));
        // Clear empties the day box and puts the picker back on T from T+9.
        click(&w, QStringLiteral("cmdClear"));
        QCOMPARE(picker(&w)->date(), T);
        QCOMPARE(picker(&w)->minimumDate(), T);
        // chosenDate reads what the picker holds.
        QCOMPARE(w.chosenDate(), T);
        QCOMPARE(child<QLineEdit>(&w, QStringLiteral("txtBox"))->text(), QString());
    }

    // The box's focus makes Days the default button and colours it and its
    // caption; the picker does the same for Date.
    void hotelFocusColours()
    {
        TestEnv env;
        useFixture(env);
        frmHotelArrivals w;
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        auto *days = child<QPushButton>(&w, QStringLiteral("cmdDays"));
        auto *date = child<QPushButton>(&w, QStringLiteral("cmdDate"));
        child<QLineEdit>(&w, QStringLiteral("txtBox"))->setFocus();
        // Focus in the box makes Days the default button, colours its back green and the Days
        // caption blue.
        QVERIFY(days->isDefault());
        QCOMPARE(FocusColours::backColour(days), FocusColours::Green);
        QCOMPARE(FocusColours::foreColour(child<QLabel>(&w, QStringLiteral("lblDays"))), FocusColours::Blue);
        picker(&w)->setFocus();
        // Moving focus to the picker hands the default to Date and puts Days and its caption back
        // to grey and black.
        QVERIFY(!days->isDefault());
        QVERIFY(date->isDefault());
        QCOMPARE(FocusColours::backColour(days), FocusColours::LightGrey);
        QCOMPARE(FocusColours::foreColour(child<QLabel>(&w, QStringLiteral("lblDays"))), FocusColours::Black);
        QCOMPARE(FocusColours::foreColour(child<QLabel>(&w, QStringLiteral("lblDate"))), FocusColours::Blue);
        // Enter in the picker runs the date search.
        picker(&w)->setDate(T.addDays(1));
        // Date is now the default button, so Return in the picker runs the search by date.
        QTest::keyClick(picker(&w), Qt::Key_Return);
        QVERIFY(ReportProtocol::isLoaded(QStringLiteral("rptHotelArrivalsDate")));
    }

    void departuresOnADate()
    {
        TestEnv env;
        useFixture(env);
        // Registers the window's factory as a Child kind, so WindowRegistry::show can create it by
        // name.
        WindowRegistry::registerWindow(QStringLiteral("frmDepartByDate"), [] { return new frmDepartByDate; },
                                       WindowRegistry::Kind::Child);
        // qobject_cast gives null if show returned some other kind of widget, and the QVERIFY
        // below catches that.
        auto *w = qobject_cast<frmDepartByDate *>(WindowRegistry::show(QStringLiteral("frmDepartByDate")));
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QStringLiteral("Departures By Selected Date"));
        QCOMPARE(labelText(w, QStringLiteral("Label1")), QStringLiteral(" Select Date to view departures: "));
        QCOMPARE(child<QPushButton>(w, QStringLiteral("cmdReport"))->text(), QStringLiteral("&Show Report"));
        QCOMPARE(picker(w)->date(), T);
        // The picker reaches back 550 days from today.
        QCOMPARE(picker(w)->minimumDate(), T.addDays(-550));

        // Tomorrow: refused, the window stays.
        picker(w)->setDate(T.addDays(1));
        MsgBox::Script::answer(MsgBox::Answer::Ok);
        click(w, QStringLiteral("cmdReport"));
        QCOMPARE(MsgBox::Script::last().text, QStringLiteral("The date selected is later than the current date"));
        // A future date is refused with a Critical box, and no report runs.
        QCOMPARE(MsgBox::Script::last().icon, MsgBox::Icon::Critical);

        // Today runs, but nobody departed today.
        picker(w)->setDate(T);
        MsgBox::Script::answer(MsgBox::Answer::Ok);
        click(w, QStringLiteral("cmdReport"));
        QCOMPARE(MsgBox::Script::last().text,
                 QStringLiteral("No Group records were found with a departure date of: ") + ReportFormat::shortDate(T));
        QCOMPARE(MsgBox::Script::last().icon, MsgBox::Icon::Exclamation);
        // After a run that finds nothing the window is still loaded, so the user can pick another
        // date.
        QVERIFY(WindowRegistry::isLoaded(QStringLiteral("frmDepartByDate")));
        QVERIFY(!ReportProtocol::isLoaded(QStringLiteral("rptDepartByDate")));

        // A week ago: the report of that date, headed with it, and the window closes.
        picker(w)->setDate(T.addDays(-7));
        click(w, QStringLiteral("cmdReport"));
        // The count stays at the two earlier boxes, so a run that finds rows shows no box.
        QCOMPARE(MsgBox::Script::shown().size(), 2);
        QCOMPARE(previewTitle(QStringLiteral("rptDepartByDate")), QStringLiteral("Departures"));
        QCOMPARE(commandColumn(QStringLiteral("cmdDepartByDate"), QStringLiteral("ConfNo")), QStringList{"5.04"});
        const QString page = ReportProtocol::previewOf(QStringLiteral("rptDepartByDate"))->model().text();
        // The preview's page is headed with the picked date in long form and not with today's, so
        // the heading follows the picker.
        QVERIFY2(page.contains(ReportFormat::longDate(T.addDays(-7))), qPrintable(page));
        QVERIFY(!page.contains(ReportFormat::longDate(T)));
        // After a successful run the window unloads itself.
        QVERIFY(!WindowRegistry::isLoaded(QStringLiteral("frmDepartByDate")));
        QVERIFY(!Cursor::isHourglass());
    }

    // The database cannot be read: said and logged, the window stays.
    void departuresSayWhenTheDatabaseFails()
    {
        TestEnv env;
        // The file lies in a folder that does not exist, so opening the database fails.
        useDatabase(QDir(env.dataDir()).filePath(QStringLiteral("gone/Zelvo.mdb")));
        frmDepartByDate w;
        picker(&w)->setDate(T.addDays(-7));
        MsgBox::Script::answer(MsgBox::Answer::Ok);
        click(&w, QStringLiteral("cmdReport"));
        QCOMPARE(MsgBox::Script::shown().size(), 1);
        // The box starts with the DatabaseCannotOpen error number followed by a blank line.
        QVERIFY(MsgBox::Script::last().text.startsWith(QStringLiteral("ERROR #%1\n\n").arg(ErrorNumber::DatabaseCannotOpen)));
        // The box ends with the window title and the slot, cmdReport, where the error arose.
        QVERIFY(MsgBox::Script::last().text.endsWith(
            QStringLiteral("In the: Departures By Selected Date code module\nProcedure: cmdReport")));
        QVERIFY(logText().contains(QStringLiteral("Departures By Date Report Procedure")));
    }

    void companyList()
    {
        TestEnv env;
        useFixture(env);
        frmTransCoReport w;
        QCOMPARE(w.windowTitle(), QStringLiteral("Motor Coach Company Report"));
        QCOMPARE(labelText(&w, QStringLiteral("Label1")), QStringLiteral("SELECT MOTOR COACH / TRANSPORTATION COMPANY"));
        auto *list = child<QTreeWidget>(&w, QStringLiteral("lvTransCo"));
        // TID is both the first and the last caption, six columns in all.
        QCOMPARE(captions(list), (QStringList{"TID", "Motor Coach Company Name", "City", "State", "Contact", "TID"}));
        // The three companies come in order of their names, with TID repeated in the last column.
        QCOMPARE(w.list()->texts(),
                 (QList<QStringList>{{"6", "Blue Line Motorcoach", "Phoenix", "AZ", "Dispatch", "6"},
                                     {"8", "Canyon Express", "St. George", "UT", "Dispatch", "8"},
                                     {"4", "Desert Sun Coaches", "Las Vegas", "NV", "Dispatch", "4"}}));
        auto *bar = child<QProgressBar>(&w, QStringLiteral("proBar"));
        // The bar's maximum is the number of companies loaded, and its value shows that all three
        // were loaded.
        QCOMPARE(bar->maximum(), 3);
        QCOMPARE(bar->value(), 3);
        QCOMPARE(bar->toolTip(), QStringLiteral(" Progress indicator "));

        // Header clicks: one way, then the other.
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // The first click on a column sorts it up, the next click sorts it down.
        clickHeader(list, 0);
        QCOMPARE(column(list, 0), (QStringList{"4", "6", "8"}));
        clickHeader(list, 0);
        QCOMPARE(column(list, 0), (QStringList{"8", "6", "4"}));
        // A click on a different column sorts that column up first.
        clickHeader(list, 2);
        QCOMPARE(column(list, 2), (QStringList{"Las Vegas", "Phoenix", "St. George"}));
    }

    void companyReport()
    {
        TestEnv env;
        useFixture(env);
        frmTransCoReport w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));

        // Report before a row is picked.
        MsgBox::Script::answer(MsgBox::Answer::Ok);
        // With no row picked, Report warns instead of running.
        click(&w, QStringLiteral("cmdReport"));
        QCOMPARE(MsgBox::Script::last().text,
                 QStringLiteral("No record has been selected!  \nClick on a record to select it.  "));
        QCOMPARE(MsgBox::Script::last().icon, MsgBox::Icon::Exclamation);

        // Picking the row with TID 4 fills the labels, joining city and state as "City, ST".
        QVERIFY(clickRow(child<QTreeWidget>(&w, QStringLiteral("lvTransCo")), QStringLiteral("4")));
        QCOMPARE(labelText(&w, QStringLiteral("lblID")), QStringLiteral("4"));
        QCOMPARE(labelText(&w, QStringLiteral("lblTransCo")), QStringLiteral("Desert Sun Coaches"));
        QCOMPARE(labelText(&w, QStringLiteral("lblCity")), QStringLiteral("Las Vegas, NV"));
        // The focus moves to Report, so the user can run it at once.
        QVERIFY(child<QPushButton>(&w, QStringLiteral("cmdReport"))->hasFocus());

        click(&w, QStringLiteral("cmdReport"));
        // Still only the earlier warning: a run that finds groups shows no box.
        QCOMPARE(MsgBox::Script::shown().size(), 1);
        QCOMPARE(previewTitle(QStringLiteral("rptTransCoGroups")), QStringLiteral("Motor Coach Company With Groups"));
        const ReportRows &rows = DataReport::instance().rows(QStringLiteral("cmdTransCoGroups_Grouping"));
        // The grouping command holds one company group, the picked company.
        QCOMPARE(rows.groupCount(), 1);
        QVERIFY(ReportProtocol::previewOf(QStringLiteral("rptTransCoGroups"))->model().text().contains(
            QStringLiteral("Sunset Seniors Club")));
        // A run empties the picked company's labels.
        QCOMPARE(labelText(&w, QStringLiteral("lblID")), QString());
        QCOMPARE(labelText(&w, QStringLiteral("lblTransCo")), QString());

        // Nothing picked any more.
        MsgBox::Script::answer(MsgBox::Answer::Ok);
        // With the labels empty, Report warns again, bringing the count to two.
        click(&w, QStringLiteral("cmdReport"));
        QCOMPARE(MsgBox::Script::shown().size(), 2);

        // Clear empties the labels.
        QVERIFY(clickRow(child<QTreeWidget>(&w, QStringLiteral("lvTransCo")), QStringLiteral("6")));
        // Clear empties the labels filled by the last pick.
        click(&w, QStringLiteral("cmdClear"));
        QCOMPARE(labelText(&w, QStringLiteral("lblCity")), QString());
    }

    // A list that cannot be read is said and logged; the window opens empty.
    void companyListSaysWhenItFails()
    {
        TestEnv env;
        useDatabase(QDir(env.dataDir()).filePath(QStringLiteral("gone/Zelvo.mdb")));
        // The window reads its list while it is built, so the answer to its error box is set
        // before construction.
        MsgBox::Script::answer(MsgBox::Answer::Ok);
        frmTransCoReport w;
        QCOMPARE(MsgBox::Script::shown().size(), 1);
        QVERIFY(MsgBox::Script::last().text.endsWith(
            QStringLiteral("In the: Motor Coach Company Report code module\nProcedure: LoadCompanyList")));
        QVERIFY(logText().contains(QStringLiteral("Load Company List Procedure")));
        // The failed read leaves the list with no rows, while the window still opens.
        QCOMPARE(child<QTreeWidget>(&w, QStringLiteral("lvTransCo"))->topLevelItemCount(), 0);
    }
};

// QTEST_MAIN supplies main() for the class; the .moc include is needed because the Q_OBJECT class
// is declared in this .cpp file.
QTEST_MAIN(TestSelectionWindows)
#include "test_selectionWindows.moc"
