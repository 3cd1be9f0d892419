// The transportation company update window: the click (nothing of the
// company before stays), the rules, the update with and without its sheet
// and what it rewrites, a refusal and a failure.
#include "reference/ReferenceModule.h"
#include "CompanyTestKit.h"

#include "platform/MessageBox.h"
#include "platform/Printing.h"
#include "platform/System.h"
#include "reference/frmUpdateTransCo.h"
#include "reports/ReportsModule.h"
#include "reports/engine/DataReport.h"
#include "shell/EntryForm.h"
#include "shared/ErrorLog.h"

#include <QComboBox>

using namespace CompanyTestKit;

namespace {

using UpdateWindow = Window<frmUpdateTransCo>;

// The confirmation that cmdSave_Click shows first whenever a company is chosen; rules compares the
// first box against it exactly, trailing spaces included.
const QString kConfirm = QStringLiteral("Is all the information correct?   ");

// Selects the list row whose key matches, as a user's click would. A missing key fails the test,
// but QVERIFY inside this void helper returns only from the helper, so the caller's later checks
// still run.
void click(const UpdateWindow &win, const QString &key)
{
    QVERIFY(clickRow(win.list("lvTransCo"), key));
}

// What typing does to a box: the new text, marked as changed by the user.
void edit(QLineEdit *box, const QString &text)
{
    box->setText(text);
    box->setModified(true);
}

// Looks up the state or province box by its object name on every call, so it always returns the
// window's current child.
QComboBox *states(const UpdateWindow &win)
{
    return child<QComboBox>(win.get(), QStringLiteral("cboBox"));
}

} // namespace

// Each private slot is one test. cleanup runs after every test function and every data row, so no
// data access or report state carries into the next test's fixture file.
class TestUpdateTransCo : public QObject
{
    Q_OBJECT

private slots:
    // Report registration happens once for the whole run, before any test opens a window.
    void initTestCase() { registerReports(); }
    void cleanup()
    {
        // The data access is reset and the shared report released, so the next test opens only its
        // own fixture file.
        DataAccess.reset();
        DataReport::release();
    }

    // The company 4 shown first leaves nothing behind in a company with
    // no telephone, no dates and a state the list does not hold.
    void clickReplacesEverything()
    {
        // Each TestEnv gives a fresh data folder, and the fixture is built for day T.
        TestEnv env;
        const QString file = Fixture::build(env.dataDir(), T);
        // Company 10 holds only a name, the state 'XX' and an empty telephone; 'XX' is the state
        // the list does not hold.
        Fixture::Writer(file).exec(QStringLiteral(
            "INSERT INTO tblTransCo (TransCoID, TransCo, TransCoState, TransCoPhone) VALUES ('10', 'Bare Bus', 'XX', '')"));
        // Company 4 gets extra address, email, fax, notes and an insurance start, so every field
        // has something to leave behind.
        Fixture::Writer(file).exec(QStringLiteral(
            "UPDATE tblTransCo SET TransCoAdd2 = 'Suite 9', TransCoEmail = 'a@b.c', TransCoFAX = '702-555-0199', "
            "TransNotes = 'old', InsBegins = '2024-01-01' WHERE TransCoID = '4'"));
        UpdateWindow win(file);
        // The company list is expected to have 15 columns.
        QCOMPARE(win.list("lvTransCo")->columnCount(), 15);
        click(win, QStringLiteral("4"));
        QCOMPARE(win.box(0)->text(), QStringLiteral("Desert Sun Coaches"));
        QCOMPARE(states(win)->currentText(), QStringLiteral("NV"));
        // The first date comes from InsBegins set above. The second is the fixture's own value for
        // company 4, 200 days after T.
        QCOMPARE(win.date("datBox(0)")->date(), QDate(2024, 1, 1));
        QCOMPARE(win.date("datBox(1)")->date(), T.addDays(200));
        QCOMPARE(mskBox(win.get(), 1)->text(), QStringLiteral("702-555-0199"));
        click(win, QStringLiteral("10"));
        QCOMPARE(win.label("lblID"), QStringLiteral("10"));
        QCOMPARE(win.box(0)->text(), QStringLiteral("Bare Bus"));
        // Boxes 1 to 6 must all be empty, because company 10 has no value for any of them.
        for (int index : {1, 2, 3, 4, 5, 6})
            QCOMPARE(win.box(index)->text(), QString());
        // A state not in the list leaves no selection (index -1) rather than keeping NV.
        QCOMPARE(states(win)->currentIndex(), -1);
        QCOMPARE(EntryForm::maskedText(mskBox(win.get(), 0)), QString());
        QCOMPARE(EntryForm::maskedText(mskBox(win.get(), 1)), QString());
        QCOMPARE(win.notes()->toPlainText(), QString());
        // Missing dates fall back to T in both date boxes.
        QCOMPARE(win.date("datBox(0)")->date(), T);
        QCOMPARE(win.date("datBox(1)")->date(), T);
        // Focus ends in the name box after the click.
        QCOMPARE(focusName(), QStringLiteral("txtBox(0)"));
    }

    // Each row breaks one rule on company 4. It names the control to change, the value to give it,
    // the second message expected, and the control that should hold focus afterwards.
    void rules_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        // A name of a single space counts as blank.
        QTest::newRow("name blank") << "txtBox(0)" << " " << "Enter a valid Motor Coach Company Name.  " << "txtBox(0)";
        QTest::newRow("name undecided") << "txtBox(0)" << "Undecided" << "Only one UNDECIDED is allowed!  "
                                        << "txtBox(0)";
        QTest::newRow("address empty") << "txtBox(1)" << ""
                                       << "Enter company's main address in first Address field. " << "txtBox(1)";
        QTest::newRow("city empty") << "txtBox(3)" << "" << "Enter the City name.  " << "txtBox(3)";
        QTest::newRow("separator chosen") << "cboBox" << "-Canada-" << "Please reselect the State or Province"
                                          << "cboBox";
        QTest::newRow("no state") << "cboBox" << "" << "Select a State or Province.  " << "cboBox";
        // Four digits fail, while the update test shows that a six-character Canadian code passes.
        QTest::newRow("ZIP of four") << "txtBox(4)" << "8910" << "Enter a valid Postal ZIP code.  " << "txtBox(4)";
        QTest::newRow("contact empty") << "txtBox(5)" << "" << "Enter a Contact name.  " << "txtBox(5)";
        QTest::newRow("telephone half typed") << "mskBox(0)" << "702555" << "Enter a complete Telephone number or none.  "
                                              << "mskBox(0)";
        QTest::newRow("fax half typed") << "mskBox(1)" << "7" << "Enter a complete Fax number or none.  " << "mskBox(1)";
        // The value is unused here. rules sets this date to T, so insurance that ends today
        // already counts as expired, and this is the only row that beeps.
        QTest::newRow("insurance ends today") << "datBox(1)" << "" << "WARNING - Insurance Has Expired - WARNING "
                                              << "datBox(1)";
    }

    // Company 4 is first made valid, then one control is broken. The confirmation is answered Yes
    // and the rule's message Ok, so exactly two boxes appear, the database rows stay as before,
    // and the company stays chosen.
    void rules()
    {
        QFETCH(QString, control);
        QFETCH(QString, value);
        TestEnv env;
        const QString file = Fixture::build(env.dataDir(), T);
        const QStringList before = companies(file);
        UpdateWindow win(file);
        click(win, QStringLiteral("4"));
        // findText returns -1 for text not in the list, so the "no state" row clears the
        // selection, while "-Canada-" picks the separator entry.
        if (control == QLatin1String("cboBox"))
            states(win)->setCurrentIndex(states(win)->findText(value));
        else if (control == QLatin1String("datBox(1)"))
            win.date("datBox(1)")->setDate(T);
        else
            edit(child<QLineEdit>(win.get(), control), value);
        // The beep count is read before saving, because only the difference made by this save is
        // checked.
        const int beeps = Sound::beeps();
        // Scripted answers are consumed in the order the boxes appear.
        MsgBox::Script::answers({MsgBox::Answer::Yes, MsgBox::Answer::Ok});
        win->cmdSave_Click();
        const QList<MsgBox::Box> shown = MsgBox::Script::shown();
        QCOMPARE(shown.size(), 2);
        QCOMPARE(shown.at(0).text, kConfirm);
        QTEST(shown.at(1).text, "message");
        QCOMPARE(Sound::beeps() - beeps, control == QLatin1String("datBox(1)") ? 1 : 0);
        QTEST(focusName(), "focus");
        QCOMPARE(companies(file), before);
        QCOMPARE(win.label("lblID"), QStringLiteral("4"));
    }

    void update_data()
    {
        QTest::addColumn<bool>("print");
        QTest::newRow("printed") << true;
        QTest::newRow("not printed") << false;
    }

    // A rename reaches the company's groups, not their visits; the web
    // address stays; a telephone the mask cannot show goes back as stored.
    // Then the window is empty and the list read again.
    void update()
    {
        QFETCH(bool, print);
        TestEnv env;
        const QString file = Fixture::build(env.dataDir(), T);
        Fixture::Writer(file).exec(QStringLiteral(
            "UPDATE tblTransCo SET TransCoURL = 'http://desert.example', TransCoPhone = '5551234' WHERE TransCoID = '4'"));
        // The visits are captured before saving, so the comparison after saving proves the rename
        // left them untouched.
        const QStringList visits = DbProbe::rows(file, QStringLiteral("SELECT * FROM tblNewVisits ORDER BY ConfNo"));
        UpdateWindow win(file);
        click(win, QStringLiteral("4"));
        win.box(0)->setText(QStringLiteral("  Desert Star "));
        win.box(4)->setText(QStringLiteral("m5h 2n2"));
        win.box(6)->setText(QStringLiteral("Desk@Star.Example"));
        // The second answer, to the print question, decides whether a data sheet is printed.
        MsgBox::Script::answers({MsgBox::Answer::Yes, print ? MsgBox::Answer::Yes : MsgBox::Answer::No});
        win->cmdSave_Click();
        const QList<MsgBox::Box> shown = MsgBox::Script::shown();
        QCOMPARE(shown.size(), 2);
        QCOMPARE(shown.at(1).text, QStringLiteral("Desert Star has been Updated!  \n\n"
                                                  "Do you want to print the updated Data Sheet?   "));
        QCOMPARE(shown.at(1).defaultButton, 2);
        QCOMPARE(DbProbe::rows(file, QStringLiteral("SELECT TransCo, TransCoZip, TransCoEmail, TransCoPhone, TransCoURL "
                                           "FROM tblTransCo WHERE TransCoID = '4'")),
                 QStringList{"Desert Star|M5H 2N2|desk@star.example|5551234|http://desert.example"});
        // Group B2.67 belongs to company 4 in the fixture, so its copy of the company name follows
        // the rename.
        QCOMPARE(DbProbe::rows(file, QStringLiteral("SELECT TransCo FROM tblMain WHERE GroupID = 'B2.67'")),
                 QStringList{"Desert Star"});
        QCOMPARE(DbProbe::rows(file, QStringLiteral("SELECT * FROM tblNewVisits ORDER BY ConfNo")), visits);
        QCOMPARE(Printing::Script::printedFiles().size(), print ? 1 : 0);
        if (print)
            QVERIFY(pdfText(Printing::Script::printedFiles().first()).contains(QLatin1String("Desert Star")));
        QCOMPARE(win.label("lblID"), QString());
        QCOMPARE(win.box(0)->text(), QString());
        // The reread list holds the new name exactly once, in column 1.
        QCOMPARE(column(win.list("lvTransCo"), 1).count(QStringLiteral("Desert Star")), 1);
    }

    // Update without a chosen company: the warning, no question.
    void noSelection()
    {
        TestEnv env;
        // No row is clicked, so nothing is chosen when saving.
        UpdateWindow win(Fixture::build(env.dataDir(), T));
        MsgBox::Script::answer(MsgBox::Answer::Ok);
        win->cmdSave_Click();
        // Only the warning appears, with no confirmation before it.
        QCOMPARE(MsgBox::Script::shown().size(), 1);
        QCOMPARE(MsgBox::Script::last().text,
                 QStringLiteral("No Motor Coach record selected!\nClick a record to select it.  "));
    }

    // Deleted meanwhile: the critical refusal; every input kept.
    void refusedKeepsTheInputs()
    {
        TestEnv env;
        const QString file = Fixture::build(env.dataDir(), T);
        UpdateWindow win(file);
        click(win, QStringLiteral("4"));
        win.box(5)->setText(QStringLiteral("Night Desk"));
        // The row is deleted after the click but before saving, so the save finds nothing to
        // update.
        Fixture::Writer(file).exec(QStringLiteral("DELETE FROM tblTransCo WHERE TransCoID = '4'"));
        MsgBox::Script::answers({MsgBox::Answer::Yes, MsgBox::Answer::Ok});
        win->cmdSave_Click();
        QCOMPARE(MsgBox::Script::last().text, changedMeanwhile(QStringLiteral("Record Was NOT Updated!   ")));
        QCOMPARE(MsgBox::Script::last().icon, MsgBox::Icon::Critical);
        QCOMPARE(win.box(0)->text(), QStringLiteral("Desert Sun Coaches"));
        QCOMPARE(win.box(5)->text(), QStringLiteral("Night Desk"));
        QCOMPARE(states(win)->currentText(), QStringLiteral("NV"));
        // Unlike the rule failures, the refusal drops the choice while keeping the typed inputs.
        QCOMPARE(win.label("lblID"), QString());
        // The list ends with two rows.
        QCOMPARE(win.list("lvTransCo")->topLevelItemCount(), 2);
    }

    // A failing write: logged, the box, inputs and choice kept.
    void failureIsLogged()
    {
        TestEnv env;
        const QString file = Fixture::build(env.dataDir(), T);
        // Any UPDATE on tblTransCo now fails, so the save reaches its error path.
        breakWrites(file, QStringLiteral("tblTransCo"), QStringLiteral("UPDATE"));
        UpdateWindow win(file);
        click(win, QStringLiteral("4"));
        MsgBox::Script::answers({MsgBox::Answer::Yes, MsgBox::Answer::Ok});
        win->cmdSave_Click();
        QCOMPARE(MsgBox::Script::last().icon, MsgBox::Icon::Critical);
        // QVERIFY2 prints the whole message if its ending differs.
        QVERIFY2(MsgBox::Script::last().text.endsWith(
                     QLatin1String("\nIn the: Update Transportation Company code module\nProcedure: cmdSave")),
                 qPrintable(MsgBox::Script::last().text));
        QVERIFY(logText().contains(QLatin1String("Update MotorCoach Procedure\n---\n")));
        // A write failure keeps the choice, unlike the refusal.
        QCOMPARE(win.label("lblID"), QStringLiteral("4"));
        QCOMPARE(win.box(0)->text(), QStringLiteral("Desert Sun Coaches"));
    }
};

// QTEST_MAIN supplies main. The moc include is needed because this Q_OBJECT class is declared in a
// .cpp file.
QTEST_MAIN(TestUpdateTransCo)
#include "test_updateTransCo.moc"
