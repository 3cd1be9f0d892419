// The transportation company entry window: its rules, the first company
// with and without its data sheet, a failing printer, a refused add and a
// failure.
#include "reference/ReferenceModule.h"
#include "CompanyTestKit.h"

#include "platform/MessageBox.h"
#include "platform/Printing.h"
#include "platform/System.h"
#include "reference/frmAddTransport.h"
#include "reports/ReportsModule.h"
#include "reports/engine/DataReport.h"
#include "shared/ErrorLog.h"

#include <QComboBox>

using namespace CompanyTestKit;

namespace {

using EntryWindow = Window<frmAddTransport>;

// The confirm question is asked before anything is checked, so every save needs a Yes first.
const QString kConfirm = QStringLiteral("Is everything correct? ");
// This question follows each successful add; Yes keeps the window open and No closes it, as
// failingPrinter shows.
const QString kAnother = QStringLiteral("Do you want to add another Transportation Company? ");

// A company that passes every rule.
void fillValid(const EntryWindow &win)
{
    // This is a company that passes every rule, with the ZIP and e-mail given in mixed case so the
    // stored forms show how they are changed.
    win.box(0)->setText(QStringLiteral("Mesa Motorcoach"));
    win.box(1)->setText(QStringLiteral("1 Depot Road"));
    win.box(3)->setText(QStringLiteral("Mesa"));
    // pick chooses AZ in the state combo by its text.
    pick(child<QComboBox>(win.get(), QStringLiteral("cboBox")), QStringLiteral("AZ"));
    win.box(4)->setText(QStringLiteral("m5h 2n2"));
    win.box(5)->setText(QStringLiteral("Al Reyes"));
    win.box(6)->setText(QStringLiteral("Dispatch@Mesa.Example"));
    // Ten digits fill the telephone mask completely; they are stored as 555-123-4567.
    mskBox(win.get(), 0)->setText(QStringLiteral("5551234567"));
    // Insurance ends tomorrow, so it has not expired; the insurance row moves it to T.
    win.date("datBox(1)")->setDate(T.addDays(1));
    win.notes()->setPlainText(QStringLiteral("two\nlines"));
}

} // namespace

// Qt Test runs each private slot as a test; the rules and firstCompany tests run once per row of
// their _data slots.
class TestAddTransport : public QObject
{
    Q_OBJECT

private slots:
    // Reports are registered once, before any test, so the data sheet can be printed.
    void initTestCase() { registerReports(); }
    // Data access and the report engine are both released after every test, so no state carries
    // over to the next.
    void cleanup()
    {
        DataAccess.reset();
        DataReport::release();
    }

    // The selected column says whether the refused text should be left selected in its line edit.
    void rules_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        QTest::addColumn<bool>("selected");
        QTest::newRow("name blank") << "txtBox(0)" << "  " << "Enter a valid Transportation Company Name.  "
                                    << "txtBox(0)" << false;
        // The name is refused in lower case and with blanks around it, and its trimmed text is
        // left selected.
        QTest::newRow("name undecided") << "txtBox(0)" << " undecided " << "Only one UNDECIDED is allowed!  "
                                        << "txtBox(0)" << true;
        QTest::newRow("address empty") << "txtBox(1)" << ""
                                       << "Enter company's main address in first Address field.  " << "txtBox(1)"
                                       << false;
        QTest::newRow("city empty") << "txtBox(3)" << "" << "Enter the City name.  " << "txtBox(3)" << false;
        // "-Canada-" is a separator entry in the state list, and choosing it counts as no real
        // choice.
        QTest::newRow("separator chosen") << "cboBox" << "-Canada-" << "Please reselect the State or Province"
                                          << "cboBox" << false;
        // findText("") finds no state name, so the combo is left without a state.
        QTest::newRow("no state") << "cboBox" << "" << "Select a State or Province.  " << "cboBox" << false;
        QTest::newRow("ZIP of four") << "txtBox(4)" << "8910" << "Enter a valid Postal ZIP code.  " << "txtBox(4)"
                                     << true;
        QTest::newRow("contact empty") << "txtBox(5)" << "" << "Enter a Contact name.  " << "txtBox(5)" << false;
        // A partly filled mask is refused, while a mask left empty passes, as "or none" in the
        // message says.
        QTest::newRow("telephone half typed") << "mskBox(0)" << "702555" << "Enter a complete Telephone number or none.  "
                                              << "mskBox(0)" << false;
        QTest::newRow("fax half typed") << "mskBox(1)" << "702555012" << "Enter a complete Fax number or none.  "
                                        << "mskBox(1)" << false;
        // Insurance that ends today counts as expired: the only row with a Critical icon and a
        // beep.
        QTest::newRow("insurance ends today") << "datBox(1)" << ""
                                              << "WARNING - Insurance Has Expired - WARNING " << "datBox(1)" << false;
    }

    // Each rule alone after the question: its message and focus (the text
    // selected where it says so), nothing stored. Only the insurance beeps.
    void rules()
    {
        QFETCH(QString, control);
        QFETCH(QString, value);
        QFETCH(bool, selected);
        TestEnv env;
        const QString file = Fixture::build(env.dataDir(), T);
        const QStringList before = companies(file);
        EntryWindow win(file);
        fillValid(win);
        if (control == QLatin1String("cboBox")) {
            auto *states = child<QComboBox>(win.get(), control);
            states->setCurrentIndex(states->findText(value));
        } else if (control == QLatin1String("datBox(1)")) {
            win.date("datBox(1)")->setDate(T);
        } else {
            type(win.get(), control, value);
        }
        // The beep count is read before the save, so only the beeps this save makes are counted.
        const int beeps = Sound::beeps();
        // Yes answers the confirm question and Ok closes the rule's message.
        MsgBox::Script::answers({MsgBox::Answer::Yes, MsgBox::Answer::Ok});
        win->cmdSave_Click();
        const QList<MsgBox::Box> shown = MsgBox::Script::shown();
        QCOMPARE(shown.size(), 2);
        QCOMPARE(shown.at(0).text, kConfirm);
        QTEST(shown.at(1).text, "message");
        const bool insurance = control == QLatin1String("datBox(1)");
        QCOMPARE(shown.at(1).icon, insurance ? MsgBox::Icon::Critical : MsgBox::Icon::Exclamation);
        QCOMPARE(Sound::beeps() - beeps, insurance ? 1 : 0);
        QTEST(focusName(), "focus");
        if (selected)
            QCOMPARE(child<QLineEdit>(win.get(), control)->selectedText(), TrimBlanks(value));
        QCOMPARE(companies(file), before);
        // The contact box is left as it was unless it is the control under test, which shows the
        // entries are kept.
        QCOMPARE(win.box(5)->text(), control == QLatin1String("txtBox(5)") ? value : QStringLiteral("Al Reyes"));
    }

    void firstCompany_data()
    {
        // The print column is the answer given to the data sheet question.
        QTest::addColumn<bool>("print");
        QTest::newRow("printed") << true;
        QTest::newRow("not printed") << false;
    }

    // Fresh database: the first key, ZIP upper, e-mail lower, the telephone
    // with its hyphens, the fixed web address; the sheet only on Yes, the
    // window cleared after printing, then the question of another.
    void firstCompany()
    {
        QFETCH(bool, print);
        TestEnv env;
        const QString file = Schema::createDatabase(env.dataDir());
        EntryWindow win(file);
        fillValid(win);
        // The answers are Yes to confirm, then the print choice, then Yes to adding another, which
        // keeps the window open.
        MsgBox::Script::answers({MsgBox::Answer::Yes, print ? MsgBox::Answer::Yes : MsgBox::Answer::No,
                                 MsgBox::Answer::Yes});
        win->cmdSave_Click();
        const QList<MsgBox::Box> shown = MsgBox::Script::shown();
        QCOMPARE(shown.size(), 3);
        QCOMPARE(shown.at(1).text, QStringLiteral("Mesa Motorcoach has been added to the database! \n\n"
                                                  "Do you want to print the data sheet now? "));
        // Both questions are checked to default to their second button.
        QCOMPARE(shown.at(1).defaultButton, 2);
        QCOMPARE(shown.at(2).text, kAnother);
        QCOMPARE(shown.at(2).defaultButton, 2);
        QCOMPARE(DbProbe::rows(file, QStringLiteral("SELECT TransCoID, TransCo, TransCoZip, TransCoEmail, TransCoPhone, "
                                           "TransCoFAX, TransCoURL, InsBegins, InsEnds, TransNotes FROM tblTransCo "
                                           "WHERE TransCoID <> '0000'")),
                 QStringList{"4|Mesa Motorcoach|M5H 2N2|dispatch@mesa.example|555-123-4567||http://www.|2026-12-15|"
                             "2026-12-16|two\nlines"});
        // A sheet is printed only when the answer is Yes, and it is a single page naming the
        // company.
        QCOMPARE(Printing::Script::printedFiles().size(), print ? 1 : 0);
        if (print) {
            QCOMPARE(pdfPageCount(Printing::Script::printedFiles().first()), 1);
            const QString sheet = pdfText(Printing::Script::printedFiles().first());
            QVERIFY2(sheet.contains(QLatin1String("Mesa Motorcoach")), qPrintable(sheet));
            QVERIFY(sheet.contains(QLatin1String("MOTOR COACH / AIR LINE COMPANY DATA SHEET")));
        }
        // The window is cleared in both cases and stays visible after the Yes to adding another.
        QCOMPARE(win.box(0)->text(), QString());
        QVERIFY(win->isVisible());
    }

    // No printer: stored once, the box and the log entry, a cleared window,
    // then the question of another (No closes).
    void failingPrinter()
    {
        TestEnv env;
        // Printing is diverted so that it fails; the test expects a Critical box between the print
        // question and the question of another.
        Printing::Script::divertTo(env.printDir(), true);
        const QString file = Schema::createDatabase(env.dataDir());
        EntryWindow win(file);
        fillValid(win);
        // The answers are Yes to confirm, Yes to print, Ok to the error box and No to adding
        // another.
        MsgBox::Script::answers({MsgBox::Answer::Yes, MsgBox::Answer::Yes, MsgBox::Answer::Ok, MsgBox::Answer::No});
        // A raw pointer is kept so the window can still be checked once the No has closed it.
        QWidget *window = win.get();
        win->cmdSave_Click();
        const QList<MsgBox::Box> shown = MsgBox::Script::shown();
        QCOMPARE(shown.size(), 4);
        QCOMPARE(shown.at(2).icon, MsgBox::Icon::Critical);
        QVERIFY2(shown.at(2).text.endsWith(
                     QLatin1String("\nIn the: Add Transportation Company code module\nProcedure: cmdSave")),
                 qPrintable(shown.at(2).text));
        QVERIFY(logText().contains(QLatin1String("Add Trans. Co. Procedure\n---\n")));
        QCOMPARE(shown.at(3).text, kAnother);
        // The count includes the '0000' row, so a count of 2 means the company was stored exactly
        // once despite the failed print.
        QCOMPARE(DbProbe::rows(file, QStringLiteral("SELECT COUNT(*) FROM tblTransCo")), QStringList{"2"});
        QCOMPARE(txtBox(window, 0)->text(), QString());
        QVERIFY(!window->isVisible());
    }

    // The key drawn is taken (a counter set back): refused, no question, the entries kept.
    void refusedKeepsTheEntries()
    {
        TestEnv env;
        const QString file = Fixture::build(env.dataDir(), T);
        // Setting the counter back to 1 makes the drawn key one already in use, so the add is
        // refused.
        Fixture::Writer(file).setCounter(KeyFamily::TransCo, 1);
        const QStringList before = companies(file);
        EntryWindow win(file);
        fillValid(win);
        MsgBox::Script::answers({MsgBox::Answer::Yes, MsgBox::Answer::Ok});
        win->cmdSave_Click();
        // Only the confirm question and the cancel message appear: no print question and no
        // question of another.
        QCOMPARE(MsgBox::Script::shown().size(), 2);
        QCOMPARE(MsgBox::Script::last().text, QStringLiteral("This transaction was canceled! "));
        QCOMPARE(MsgBox::Script::last().icon, MsgBox::Icon::Exclamation);
        QCOMPARE(companies(file), before);
        QCOMPARE(win.box(0)->text(), QStringLiteral("Mesa Motorcoach"));
        QCOMPARE(child<QComboBox>(win.get(), QStringLiteral("cboBox"))->currentText(), QStringLiteral("AZ"));
        QVERIFY(Printing::Script::printedFiles().isEmpty());
    }

    // A failing write: logged, the box, the entries kept, no further question.
    void failureIsLogged()
    {
        TestEnv env;
        const QString file = Fixture::build(env.dataDir(), T);
        // Every INSERT into tblTransCo fails from here on, so the save reaches its error path.
        breakWrites(file, QStringLiteral("tblTransCo"), QStringLiteral("INSERT"));
        EntryWindow win(file);
        fillValid(win);
        MsgBox::Script::answers({MsgBox::Answer::Yes, MsgBox::Answer::Ok});
        win->cmdSave_Click();
        // The confirm question and the error box are the only two boxes; the data sheet and the
        // question of another never appear.
        QCOMPARE(MsgBox::Script::shown().size(), 2);
        QCOMPARE(MsgBox::Script::last().icon, MsgBox::Icon::Critical);
        QVERIFY(logText().contains(QLatin1String("Add Trans. Co. Procedure\n---\n")));
        QCOMPARE(win.box(0)->text(), QStringLiteral("Mesa Motorcoach"));
    }
};

QTEST_MAIN(TestAddTransport)
#include "test_addTransport.moc"
