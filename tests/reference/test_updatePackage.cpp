// The offer package update window: the list, the placeholder, the rules,
// what an update keeps and sends, a refusal and a failure.
#include "reference/ReferenceModule.h"
#include "CompanyTestKit.h"

#include "platform/MessageBox.h"
#include "reference/frmUpdatePackage.h"
#include "shared/ErrorLog.h"
#include "shared/Format.h"
#include "support/LocaleForms.h"

using namespace CompanyTestKit;
using LocaleForms::shown;

namespace {

using UpdateWindow = Window<frmUpdatePackage>;

// The value as the list and the box show it.
const char *const kValueFormat = "###,##0.00";

// DbProbe::rows returns each row as one string with its columns joined by "|", so the stored
// column of update_data is written in that form.
const QString kSelect = QStringLiteral("SELECT PackageID, Package, PackageCode, PackageValue, Starts, Expires, Contents "
                                       "FROM tblPackages WHERE PackageID = 'P3.2'");

// A failing QVERIFY inside this helper returns only from the helper: the test is marked failed,
// but the caller goes on with its next line.
void click(const UpdateWindow &win, const QString &key)
{
    QVERIFY(clickRow(win.list("lvPackages"), key));
}

} // namespace

// Each test opens the window on a fresh fixture and usually clicks P3.2 or P4.8. cmdSave_Click
// asks "Is all the information correct?" before the rules, the duplicate check and the write; the
// tests check the box, the focus, the stored row and what the window keeps.
class TestUpdatePackage : public QObject
{
    Q_OBJECT

private slots:
    // DataAccess is reset after each test function and data row.
    void cleanup() { DataAccess.reset(); }

    // Every package, the value with group separators; nothing chosen, inputs locked.
    void opens()
    {
        TestEnv env;
        const QString file = Fixture::build(env.dataDir(), T);
        // P4.8's value is set to 1234.5, so the list has to show it with a group separator.
        Fixture::Writer(file).exec(QStringLiteral("UPDATE tblPackages SET PackageValue = 1234.5 WHERE PackageID = 'P4.8'"));
        UpdateWindow win(file);
        QCOMPARE(win->windowTitle(), QStringLiteral("Update Promotion Offer"));
        QTreeWidget *list = win.list("lvPackages");
        QCOMPARE(captions(list), (QStringList{"ID #", "Offer Name", "Start Date", "End Date", "Value", "Contents",
                                              "Offer Code"}));
        QCOMPARE(list->topLevelItemCount(), 4);
        // Row index 2 is P4.8. Its dates and value are built with ReportFormat::shortDate and
        // shown with kValueFormat, so the expectation follows the same formatting as the window.
        QCOMPARE(ListViewFill::rowTexts(list->topLevelItem(2)),
                 (QStringList{"P4.8", "SILVER SLOTS", ReportFormat::shortDate(T.addDays(-90)), ReportFormat::shortDate(T),
                              shown(1234.5, kValueFormat), "$10 slot play", "SS-50"}));
        QVERIFY(win.box(0)->isReadOnly());
        QVERIFY(!win.date("datPik(0)")->isEnabled());
        QCOMPARE(win.label("lblID"), QString());
    }

    // The placeholder: the critical box, then empty, locked inputs.
    void placeholderRefused()
    {
        TestEnv env;
        UpdateWindow win(Fixture::build(env.dataDir(), T));
        MsgBox::Script::answer(MsgBox::Answer::Ok);
        // The answer is queued before the click, because clicking the placeholder shows the box at
        // once.
        click(win, QStringLiteral("PK0000"));
        QCOMPARE(MsgBox::Script::last().text, QStringLiteral("This Record Can Not Be Modified"));
        QCOMPARE(MsgBox::Script::last().icon, MsgBox::Icon::Critical);
        QCOMPARE(win.label("lblID"), QString());
        for (int index : {0, 1, 2}) {
            QCOMPARE(win.box(index)->text(), QString());
            QVERIFY(win.box(index)->isReadOnly());
        }
        // The start picker is back at T and the end picker 30 days after it, both locked.
        QCOMPARE(win.date("datPik(0)")->date(), T);
        QCOMPARE(win.date("datPik(1)")->date(), T.addDays(30));
        QVERIFY(!win.date("datPik(1)")->isEnabled());
        // The click lowered the pickers' first date to the stored one; Clear puts today back.
        QCOMPARE(win.date("datPik(0)")->minimumDate(), T);
        QCOMPARE(win.list("lvPackages")->topLevelItemCount(), 4);
    }

    // control names the input that is changed. "clock" and "datPik(0)" are handled apart in
    // rules(), and every other name is typed into with the row's value.
    void rules_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        const QString required = QStringLiteral("One or more required fields are empty.\nThe cursor will be located "
                                                "in the field requiring input.  ");
        const QString badValue = QStringLiteral("Enter Package Value or a zero for no value. ");
        // A single space counts as empty, so the name is checked after trimming.
        QTest::newRow("name blank") << "txtBox(0)" << " " << required << "txtBox(0)";
        QTest::newRow("value empty") << "txtBox(1)" << "" << required << "txtBox(1)";
        QTest::newRow("code blank") << "txtBox(2)" << "  " << required << "txtBox(2)";
        // Negative values, text, 1e308 and inf all get the same value message, with the focus on
        // the value box.
        QTest::newRow("value negative") << "txtBox(1)" << "-1" << badValue << "txtBox(1)";
        QTest::newRow("value no number") << "txtBox(1)" << "ten" << badValue << "txtBox(1)";
        QTest::newRow("value 1e308") << "txtBox(1)" << "1e308" << badValue << "txtBox(1)";
        QTest::newRow("value inf") << "txtBox(1)" << "inf" << badValue << "txtBox(1)";
        // The end date is set to T and the clock then moves one day on, so the end lies 1 day
        // before today and the message gives that count.
        QTest::newRow("end yesterday (a day later)") << "clock" << ""
                                                     << "End Date is 1 day(s) earlier than today!  " << "datPik(1)";
        // The start is moved 95 days past T, beyond P3.2's end, and the focus goes to the end
        // picker rather than the start.
        QTest::newRow("end before start") << "datPik(0)" << ""
                                          << "End Date is earlier than the Start date!  " << "datPik(1)";
        // SS-50 is P4.8's code and "spring fling" clashes by name ignoring case. Both rows send
        // the focus to the name box, even when only the code clashed.
        QTest::newRow("another's code") << "txtBox(2)" << "SS-50"
                                        << "There is already an Offer Package or Offer Code matching this one in "
                                           "the database!  "
                                        << "txtBox(0)";
        QTest::newRow("another's name") << "txtBox(0)" << "spring fling"
                                        << "There is already an Offer Package or Offer Code matching this one in "
                                           "the database!  "
                                        << "txtBox(0)";
    }

    // Each rule alone after the question: its message and focus, nothing
    // written, the choice and the inputs kept.
    void rules()
    {
        QFETCH(QString, control);
        QFETCH(QString, value);
        TestEnv env;
        const QString file = Fixture::build(env.dataDir(), T);
        // packages(file) is read before the window opens, so the comparison after the refusal
        // shows nothing was written.
        const QStringList before = packages(file);
        UpdateWindow win(file);
        click(win, QStringLiteral("P3.2"));
        if (control == QLatin1String("clock")) {
            win.date("datPik(1)")->setDate(T);
            // The end date is set first and the clock moved afterwards, so only the day of the
            // save makes the end date earlier than today.
            daysLater(1);
        } else if (control == QLatin1String("datPik(0)")) {
            win.date("datPik(0)")->setDate(T.addDays(95));
        } else {
            type(win.get(), control, value);
        }
        MsgBox::Script::answers({MsgBox::Answer::Yes, MsgBox::Answer::Ok});
        win->cmdSave_Click();
        const QList<MsgBox::Box> shown = MsgBox::Script::shown();
        QCOMPARE(shown.size(), 2);
        // The question ends with three spaces.
        QCOMPARE(shown.at(0).text, QStringLiteral("Is all the information correct?   "));
        QCOMPARE(shown.at(0).defaultButton, 1);
        QTEST(shown.at(1).text, "message");
        QTEST(focusName(), "focus");
        QCOMPARE(packages(file), before);
        QCOMPARE(win.label("lblID"), QStringLiteral("P3.2"));
        // Box 2 keeps the typed code on the code rows and otherwise still shows P3.2's own code,
        // GP-100.
        QCOMPARE(win.box(2)->text(),
                 control == QLatin1String("txtBox(2)") ? value : QStringLiteral("GP-100"));
    }

    void update_data()
    {
        QTest::addColumn<QString>("typedValue");
        QTest::addColumn<QString>("stored");
        // The value box is left as displayed: 12345678 shown with separators is read back and
        // stored as 12345678.
        QTest::newRow("untouched") << "" << "P3.2|GOLD PLAY|GP-100|12345678|2026-10-16|2027-03-15|new contents";
        // The separated text for 1234.5 is typed in, and it is stored as 1234.5.
        QTest::newRow("group separators") << shown(1234.5, kValueFormat)
                                          << "P3.2|GOLD PLAY|GP-100|1234.5|2026-10-16|2027-03-15|new contents";
    }

    // A running offer keeps its start, an untouched value survives, a value
    // with separators is read; then nothing is chosen and the list is read again.
    void update()
    {
        QFETCH(QString, typedValue);
        TestEnv env;
        const QString file = Fixture::build(env.dataDir(), T);
        // 12345678 has three digit groups, so its display carries separators that the save has to
        // read back.
        Fixture::Writer(file).exec(
            QStringLiteral("UPDATE tblPackages SET PackageValue = 12345678 WHERE PackageID = 'P3.2'"));
        UpdateWindow win(file);
        click(win, QStringLiteral("P3.2"));
        // The start is 60 days before T. The click keeps it, and the stored row keeps it too, so a
        // running offer is not moved to today.
        QCOMPARE(win.date("datPik(0)")->date(), T.addDays(-60));
        QCOMPARE(win.box(1)->text(), shown(12345678, kValueFormat));
        if (!typedValue.isEmpty())
            win.box(1)->setText(typedValue);
        win.notes()->setPlainText(QStringLiteral("new contents"));
        MsgBox::Script::answers({MsgBox::Answer::Yes, MsgBox::Answer::Ok});
        win->cmdSave_Click();
        QCOMPARE(MsgBox::Script::last().text, QStringLiteral("GOLD PLAY has been updated!  "));
        QCOMPARE(MsgBox::Script::last().icon, MsgBox::Icon::Information);
        // The first row of kSelect is compared with the row's stored column.
        QTEST(DbProbe::rows(file, kSelect).value(0), "stored");
        QCOMPARE(win.label("lblID"), QString());
        QCOMPARE(win.box(0)->text(), QString());
        QVERIFY(!win.date("datPik(0)")->isEnabled());
        // Column 5 is Contents, and exactly one row now shows "new contents", so the list was read
        // again after the save.
        QVERIFY(win.list("lvPackages")->findItems(QStringLiteral("new contents"), Qt::MatchExactly, 5).size() == 1);
    }

    // No answer to the question, no click: nothing written.
    void noSelection()
    {
        TestEnv env;
        UpdateWindow win(Fixture::build(env.dataDir(), T));
        MsgBox::Script::answer(MsgBox::Answer::Ok);
        win->cmdSave_Click();
        // Only one box is shown, so without a choice the confirmation question is never asked.
        QCOMPARE(MsgBox::Script::shown().size(), 1);
        QCOMPARE(MsgBox::Script::last().text,
                 QStringLiteral("No Offer Package record selected!\nClick on a record to select it.  "));
    }

    // Deleted meanwhile: the refusal, the inputs kept, the list read again.
    void refusedKeepsTheInputs()
    {
        TestEnv env;
        const QString file = Fixture::build(env.dataDir(), T);
        UpdateWindow win(file);
        click(win, QStringLiteral("P4.8"));
        win.box(0)->setText(QStringLiteral("Silver Slots Two"));
        // P4.8 is deleted behind the window after the click and the typing, so the window still
        // holds it as its choice.
        Fixture::Writer(file).exec(QStringLiteral("DELETE FROM tblPackages WHERE PackageID = 'P4.8'"));
        MsgBox::Script::answers({MsgBox::Answer::Yes, MsgBox::Answer::Ok});
        win->cmdSave_Click();
        QCOMPARE(MsgBox::Script::last().text, changedMeanwhile(QStringLiteral("This transaction was canceled! ")));
        QCOMPARE(win.box(0)->text(), QStringLiteral("Silver Slots Two"));
        // Four packages less P4.8 leaves three, so the list was read again.
        QCOMPARE(win.list("lvPackages")->topLevelItemCount(), 3);
    }

    // A failing write: logged, the box of the procedure, inputs and choice kept.
    void failureIsLogged()
    {
        TestEnv env;
        const QString file = Fixture::build(env.dataDir(), T);
        // UPDATE on tblPackages is made to fail for this file before the window opens.
        breakWrites(file, QStringLiteral("tblPackages"), QStringLiteral("UPDATE"));
        UpdateWindow win(file);
        click(win, QStringLiteral("P3.2"));
        win.box(2)->setText(QStringLiteral("GP-200"));
        MsgBox::Script::answers({MsgBox::Answer::Yes, MsgBox::Answer::Ok});
        win->cmdSave_Click();
        QCOMPARE(MsgBox::Script::last().icon, MsgBox::Icon::Critical);
        QVERIFY2(MsgBox::Script::last().text.endsWith(
                     QLatin1String("\nIn the: Update Promotion Offer module\nProcedure: cmdSave")),
                 qPrintable(MsgBox::Script::last().text));
        // This failure is logged: the procedure name is followed by a line of three dashes, unlike
        // the transport deletion's failure.
        QVERIFY(logText().contains(QLatin1String("Update Offer Package Procedure\n---\n")));
        QCOMPARE(win.box(2)->text(), QStringLiteral("GP-200"));
        // The choice stays on P3.2, along with the edited code above, so the save can be repeated.
        QCOMPARE(win.label("lblID"), QStringLiteral("P3.2"));
    }
};

QTEST_MAIN(TestUpdatePackage)
#include "test_updatePackage.moc"
