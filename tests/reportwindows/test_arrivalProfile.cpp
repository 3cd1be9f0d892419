// The arrival profile window on the fixture database: its lock states, the
// searches by days and by date, the picked visit's details, which report
// Review opens, sorting, and what it says when nothing is found or the
// report fails.
#include "reports/ReportsModule.h"
#include "ReportWindowTestKit.h"

#include "platform/Cursor.h"
#include "reportwindows/frmArrivalProfile.h"
#include "shell/FocusColours.h"
#include "support/LocaleForms.h"

#include <QDateEdit>
#include <QProgressBar>

using namespace ReportWindowTestKit;
using LocaleForms::longDate;
using LocaleForms::shown;

namespace {

// Wraps one frmArrivalProfile that is shown and active. Its helpers act as a user would: type a
// number of days and press the days button, or set the date picker and press the date button. They
// also read back the twelve detail labels.
struct Window
{
    frmArrivalProfile w;
    // Declared after w, so the window already exists when this initialiser looks up its list.
    QTreeWidget *list = child<QTreeWidget>(&w, QStringLiteral("lvBusCo"));

    Window()
    {
        w.show();
        // Waits until the window is active, so focus checks see real focus. A window that never
        // activates ends the whole run.
        if (!QTest::qWaitForWindowActive(&w))
            qFatal("window not shown");
    }
    bool enabled(const char *name) const { return child(&w, QString::fromLatin1(name))->isEnabled(); }
    QDateEdit *picker() const { return child<QDateEdit>(&w, QStringLiteral("datBox")); }
    void searchDays(const QString &days)
    {
        type(&w, QStringLiteral("txtDays"), days);
        click(&w, QStringLiteral("cmdDays"));
    }
    void searchDate(const QDate &day)
    {
        picker()->setDate(day);
        click(&w, QStringLiteral("cmdDate"));
    }
    QStringList display() const
    {
        QStringList texts;
        // This label order fixes the order of every expected detail list in the tests: ID,
        // company, city, contact, agent, package, date, time, patrons, buses, type (lblJunket,
        // showing BUS) and confirmation number.
        for (const char *name : {"lblID", "lblBusCo", "lblCity", "lblContact", "lblAgent", "lblPackage", "lblDate",
                                 "lblTime", "lblPatrons", "lblBuses", "lblJunket", "lblConfNo"})
            texts << labelText(&w, QString::fromLatin1(name));
        return texts;
    }
};

} // namespace

// Each test builds its own TestEnv and fixture and opens a fresh Window. cleanup then clears
// whatever the test left behind.
class TestArrivalProfile : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { registerReports(); }

    // release unloads every window, shuts the report protocol down, runs pending deletions and
    // resets DataAccess. No preview or row set survives into the next test.
    void cleanup() { release(); }

    // Locked at opening: only the searches and Exit can be used; a search
    // unlocks the window, Clear locks it again.
    void lockStates()
    {
        TestEnv env;
        useFixture(env);
        Window a;
        QCOMPARE(a.w.windowTitle(), QStringLiteral("Future Arrivals - Profiles"));
        QVERIFY(!a.enabled("lvBusCo"));
        QVERIFY(!a.enabled("cmdReview"));
        QVERIFY(!a.enabled("cmdClear"));
        for (const char *name : {"txtDays", "cmdDays", "datBox", "cmdDate", "cmdExit"})
            QVERIFY2(a.enabled(name), name);
        QVERIFY(!child<QLineEdit>(&a.w, QStringLiteral("txtDays"))->isReadOnly());
        // cmdDays is the default button, so Return in the days box runs a days search;
        // focusColours relies on this.
        QVERIFY(child<QPushButton>(&a.w, QStringLiteral("cmdDays"))->isDefault());
        QCOMPARE(a.list->topLevelItemCount(), 0);

        a.searchDays(QStringLiteral("7"));
        for (const char *name : {"lvBusCo", "cmdReview", "cmdClear", "txtDays", "cmdDays", "cmdDate", "cmdExit"})
            QVERIFY2(a.enabled(name), name);

        // The date picker is moved and a row is picked first, so Clear can be shown to reset both:
        // the date goes back to T, the fixture's build date, and the labels empty.
        a.picker()->setDate(T.addDays(20));
        QVERIFY(clickRow(a.list, QStringLiteral("B5.34")));
        click(&a.w, QStringLiteral("cmdClear"));
        QCOMPARE(a.list->topLevelItemCount(), 0);
        QVERIFY(!a.enabled("lvBusCo"));
        QVERIFY(!a.enabled("cmdReview"));
        QVERIFY(!a.enabled("cmdClear"));
        QVERIFY(a.enabled("cmdDays"));
        QVERIFY(a.enabled("cmdDate"));
        QCOMPARE(a.picker()->date(), T);
        // QStringList(12) is twelve empty strings, one for each label that display() reads.
        QCOMPARE(a.display(), QStringList(12));
        QCOMPARE(child<QProgressBar>(&a.w, QStringLiteral("proBar"))->value(), 0);
        QVERIFY(child<QLineEdit>(&a.w, QStringLiteral("txtDays"))->hasFocus());
        QVERIFY(!child<QLabel>(&a.w, QStringLiteral("lblConfNo"))->isVisible());
        // Clear also drops the pick and resets the stored day count to zero.
        QVERIFY(!a.w.isSelected());
        QCOMPARE(a.w.days(), 0);
    }

    void searchByDays()
    {
        TestEnv env;
        useFixture(env);
        Window a;
        // Visits not cancelled dated tomorrow through seven days ahead.
        a.searchDays(QStringLiteral("7"));
        // No message box, because the search found rows.
        QVERIFY(MsgBox::Script::shown().isEmpty());
        QCOMPARE(a.w.days(), 7);
        // Fourteen captions, with GID both first and last.
        QCOMPARE(captions(a.list), (QStringList{"GID", "Group Name", "City", "State", "Contact", "Agent", "Arrive Date",
                                                "Package", "Guests", "Arrive Time", "Buses", "Type", "Conf No", "GID"}));
        // Uses the same LocaleForms helper and pattern as the window, so the expected time text
        // holds under any locale.
        const QString ten = shown(QTime(10, 0), QStringLiteral("h:mm AMPM"));
        // Within seven days, only B5.34 (one day out) and B10.68 (five days out) are listed,
        // earlier date first.
        QCOMPARE(a.w.list()->texts(),
                 (QList<QStringList>{{"B5.34", "Valley Bingo Friends", "Phoenix", "AZ", "Gil Ortiz", "Maria Lopez",
                                      longDate(T.addDays(1)), "GOLD PLAY", "40", ten, "1", "BUS", "10.08", "B5.34"},
                                     {"B10.68", "Lakeside Church Group", "Fresno", "CA", "Rev. Amos Hall", "Tom Becker",
                                      longDate(T.addDays(5)), "NO OFFER", "40", ten, "1", "BUS", "11.76", "B10.68"}}));
        auto *bar = child<QProgressBar>(&a.w, QStringLiteral("proBar"));
        // The progress bar counts one step per listed row: two rows give a maximum and a value of
        // 2.
        QCOMPARE(bar->maximum(), 2);
        QCOMPARE(bar->value(), 2);

        // 1.5 and 2.5 both search two days.
        a.searchDays(QStringLiteral("1.5"));
        QCOMPARE(a.w.days(), 2);
        a.searchDays(QStringLiteral("2.5"));
        QCOMPARE(a.w.days(), 2);
        // With two days, only B5.34, one day out, remains.
        QCOMPARE(a.list->topLevelItemCount(), 1);
    }

    // A bad days box is emptied and focused; nothing is listed and the
    // labels keep their values.
    void refusesBadDays()
    {
        TestEnv env;
        useFixture(env);
        Window a;
        a.searchDays(QStringLiteral("7"));
        // A row is picked first, so the loop can show that a refused entry leaves the picked
        // details alone.
        QVERIFY(clickRow(a.list, QStringLiteral("B10.68")));
        const QStringList picked = a.display();
        // Zero, a negative number, letters and blanks are each refused in turn.
        for (const char *entry : {"0", "-3", "abc", "   "}) {
            a.searchDays(QString::fromLatin1(entry));
            QCOMPARE(child<QLineEdit>(&a.w, QStringLiteral("txtDays"))->text(), QString());
            QVERIFY(child<QLineEdit>(&a.w, QStringLiteral("txtDays"))->hasFocus());
            QCOMPARE(a.display(), picked);
            QCOMPARE(a.list->topLevelItemCount(), 2);
        }
        // None of the refusals shows a message box.
        QVERIFY(MsgBox::Script::shown().isEmpty());
    }

    void pickAndReviewByDays()
    {
        TestEnv env;
        useFixture(env);
        Window a;
        // Review before any pick does nothing.
        a.searchDays(QStringLiteral("30"));
        // Review with no pick loads no report.
        click(&a.w, QStringLiteral("cmdReview"));
        QVERIFY(!ReportProtocol::isLoaded(QStringLiteral("rptArrivalsDays")));

        QVERIFY(clickRow(a.list, QStringLiteral("B5.34")));
        QCOMPARE(a.display(), (QStringList{"B5.34", "Valley Bingo Friends", "Phoenix, AZ", "Gil Ortiz", "Maria Lopez",
                                           "GOLD PLAY", longDate(T.addDays(1)),
                                           shown(QTime(10, 0), QStringLiteral("h:mm AMPM")), "40", "1", "BUS", "10.08"}));
        QVERIFY(a.w.isSelected());
        // Picking a row moves the focus to Review; lblConfNo stays hidden even though display()
        // reads its text.
        QVERIFY(child<QPushButton>(&a.w, QStringLiteral("cmdReview"))->hasFocus());
        QVERIFY(!child<QLabel>(&a.w, QStringLiteral("lblConfNo"))->isVisible());

        click(&a.w, QStringLiteral("cmdReview"));
        QVERIFY(MsgBox::Script::shown().isEmpty());
        QCOMPARE(previewTitle(QStringLiteral("rptArrivalsDays")), QStringLiteral("Arrival Profile Report (Days Out)"));
        // The days report's command holds only the picked visit's row, 10.08.
        QCOMPARE(commandColumn(QStringLiteral("cmdArrivalProfileDays"), QStringLiteral("ConfNo")), QStringList{"10.08"});
        QVERIFY(!ReportProtocol::isLoaded(QStringLiteral("rptArrivalsDate")));
        // After Review the labels empty and the pick is dropped, which is why the second Review
        // below changes nothing.
        QCOMPARE(a.display(), QStringList(12));
        QVERIFY(!a.w.isSelected());

        // A second Review without a new pick does nothing.
        QPointer<ReportPreview> shown = ReportProtocol::previewOf(QStringLiteral("rptArrivalsDays"));
        click(&a.w, QStringLiteral("cmdReview"));
        QCOMPARE(ReportProtocol::previewOf(QStringLiteral("rptArrivalsDays")), shown.data());

        // A search closes the open profile.
        a.searchDays(QStringLiteral("30"));
        // Runs the closed preview's deferred deletion, so the QPointer shows whether the preview
        // is really gone.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(shown.isNull());
        QVERIFY(!ReportProtocol::isLoaded(QStringLiteral("rptArrivalsDays")));
        QVERIFY(!DataReport::instance().isOpen(QStringLiteral("cmdArrivalProfileDays")));
        // The hourglass cursor has been restored.
        QVERIFY(!Cursor::isHourglass());
    }

    // A date search after a days search: the days box empties and Review
    // opens the date report.
    void reviewByDate()
    {
        TestEnv env;
        useFixture(env);
        Window a;
        a.searchDays(QStringLiteral("7"));
        // A date search after a days search empties the days box and sets the day count to zero.
        a.searchDate(T.addDays(45));
        QCOMPARE(child<QLineEdit>(&a.w, QStringLiteral("txtDays"))->text(), QString());
        QCOMPARE(a.w.days(), 0);
        QCOMPARE(a.w.searchDate(), T.addDays(45));
        QCOMPARE(ListViewFill::rowTexts(a.list->topLevelItem(0)).mid(0, 2),
                 (QStringList{"A8.01", "Northern Lights Air Club"}));
        QVERIFY(clickRow(a.list, QStringLiteral("A8.01")));
        click(&a.w, QStringLiteral("cmdReview"));
        QCOMPARE(previewTitle(QStringLiteral("rptArrivalsDate")), QStringLiteral("Arrival Profile Report (Date)"));
        // The command's single row is the picked A8.01 visit, confirmation 15.12.
        QCOMPARE(commandColumn(QStringLiteral("cmdArrivalProfileDate"), QStringLiteral("ConfNo")), QStringList{"15.12"});
        QVERIFY(!ReportProtocol::isLoaded(QStringLiteral("rptArrivalsDays")));
    }

    void nothingFound()
    {
        TestEnv env;
        useFixture(env);
        Window a;
        // Queues the answer to the scripted message box before the search shows it.
        MsgBox::Script::answer(MsgBox::Answer::Ok);
        a.searchDate(T.addDays(2));
        // The text gives the day in the locale's short date form and ends with two blanks.
        QCOMPARE(MsgBox::Script::last().text, QStringLiteral("No Groups due on %1 were found!  ").arg(LocaleForms::shortDate(T.addDays(2))));
        QCOMPARE(MsgBox::Script::last().icon, MsgBox::Icon::Exclamation);
        QVERIFY(a.picker()->hasFocus());
        QCOMPARE(a.list->topLevelItemCount(), 0);
        QVERIFY(a.enabled("lvBusCo")); // searched: the window stays unlocked

        TestEnv empty;
        // Switches to a new database that has the schema but no rows. DataAccess is then reset, as
        // release does.
        useDatabase(Schema::createDatabase(empty.dataDir()));
        DataAccess.reset();
        MsgBox::Script::answer(MsgBox::Answer::Ok);
        a.searchDays(QStringLiteral("7"));
        QCOMPARE(MsgBox::Script::last().text, QStringLiteral("No Groups due within 7 days were found!  "));
        QVERIFY(child<QLineEdit>(&a.w, QStringLiteral("txtDays"))->hasFocus());
    }

    // Arrive dates sort by date (their long texts would not), one way and
    // then the other.
    void sortsArriveDatesByDate()
    {
        TestEnv env;
        useFixture(env);
        Window a;
        // Sixty days lists four visits, in arrive-date order.
        a.searchDays(QStringLiteral("60"));
        QCOMPARE(column(a.list, 12), (QStringList{"10.08", "11.76", "20.16", "15.12"}));
        // Sorting by group name first, so the date clicks below start from an order that is not by
        // date.
        clickHeader(a.list, 1);
        QCOMPARE(column(a.list, 12), (QStringList{"11.76", "15.12", "20.16", "10.08"}));
        // The first click on Arrive Date sorts one way; the second reverses it, which brings back
        // the opening order.
        clickHeader(a.list, 6);
        QCOMPARE(column(a.list, 12), (QStringList{"15.12", "20.16", "11.76", "10.08"}));
        clickHeader(a.list, 6);
        QCOMPARE(column(a.list, 12), (QStringList{"10.08", "11.76", "20.16", "15.12"}));
    }

    void focusColours()
    {
        TestEnv env;
        useFixture(env);
        Window a;
        auto *days = child<QPushButton>(&a.w, QStringLiteral("cmdDays"));
        auto *box = child<QLineEdit>(&a.w, QStringLiteral("txtDays"));
        // While the days box has focus, the days button turns green and the Look For label blue.
        box->setFocus();
        QCOMPARE(FocusColours::backColour(days), FocusColours::Green);
        QCOMPARE(FocusColours::foreColour(child<QLabel>(&a.w, QStringLiteral("lblLookFor"))), FocusColours::Blue);
        QTest::keyClicks(box, QStringLiteral("7"));
        QTest::keyClick(box, Qt::Key_Return);
        QCOMPARE(a.list->topLevelItemCount(), 2);
        // Moving focus to the date picker takes the default away from cmdDays and turns it light
        // grey.
        a.picker()->setFocus();
        QVERIFY(!days->isDefault());
        QCOMPARE(FocusColours::backColour(days), FocusColours::LightGrey);
        QCOMPARE(FocusColours::foreColour(child<QLabel>(&a.w, QStringLiteral("lblLookFor"))), FocusColours::Black);
    }

    // Review is the step that shows the error box; it names the window and
    // "cmdReview" and writes no log entry.
    void reviewFailureShowsTheBox()
    {
        TestEnv env;
        useFixture(env);
        Window a;
        a.searchDays(QStringLiteral("7"));
        QVERIFY(clickRow(a.list, QStringLiteral("B5.34")));
        // The list is filled and the row picked while the fixture still works. Only then do the
        // reports switch to a file that is not there, so the failure comes from Review.
        failReports(env);
        MsgBox::Script::answer(MsgBox::Answer::Ok);
        click(&a.w, QStringLiteral("cmdReview"));
        QCOMPARE(MsgBox::Script::shown().size(), 1);
        const MsgBox::Box box = MsgBox::Script::last();
        QCOMPARE(box.icon, MsgBox::Icon::Critical);
        // The box ends by naming the window caption as the module and cmdReview as the procedure.
        QVERIFY(box.text.endsWith(QStringLiteral("\nIn the: Future Arrivals - Profiles code module\nProcedure: cmdReview")));
        // No error log file is written.
        QVERIFY(!QFile::exists(ErrorLog::path()));
        QVERIFY(!Cursor::isHourglass());
    }

    // A search that cannot read the database is said and logged.
    void searchFailureIsSaid()
    {
        TestEnv env;
        // Points at a file that is not there before the window opens. Opening the window alone
        // shows no box.
        useDatabase(QDir(env.dataDir()).filePath(QStringLiteral("gone/Zelvo.mdb")));
        Window a;
        QVERIFY(MsgBox::Script::shown().isEmpty());
        MsgBox::Script::answer(MsgBox::Answer::Ok);
        a.searchDays(QStringLiteral("7"));
        QCOMPARE(MsgBox::Script::shown().size(), 1);
        QVERIFY(MsgBox::Script::last().text.endsWith(
            QStringLiteral("In the: Future Arrivals - Profiles code module\nProcedure: LoadArrivalsByDays")));
        // Unlike the Review failure, this one is also written to the error log.
        QVERIFY(logText().contains(QStringLiteral("Load Arrivals Procedure")));
    }
};

// QTEST_MAIN supplies main() and runs the private slots in declaration order, calling cleanup
// after each one.
QTEST_MAIN(TestArrivalProfile)
#include "test_arrivalProfile.moc"
