// The event/function worksheet: its load, input rules, Clear, and the save
// with its confirmation, stored row, print offer, refusals and failures.
#include "contracts/ContractsModule.h"
#include "ContractTestKit.h"

#include "contracts/frmAddEvent.h"
#include "platform/Printing.h"
#include "reports/ReportsModule.h"
#include "reports/engine/ReportProtocol.h"
#include "shared/modShared.h"
#include "shell/EntryForm.h"
#include "shell/FocusColours.h"
#include "support/LocaleForms.h"
#include "zelvo/Schema.h"

#include <QDateEdit>
#include <QTextEdit>
#include <QTimeEdit>
#include <QtTest>

using namespace ContractTestKit;

namespace {

// The first box of every save that passes the input rules; the tests compare whole texts, so its
// spacing matters.
const QString kConfirm = QStringLiteral("Is all the information correct?");
// Shown once the row is stored. Yes prints the contract; No leads to kLater. The "\n\n" and the
// trailing space are part of the compared text.
const QString kSaved = QStringLiteral("The Contract record has been saved! \n\nDo you want to print the contract now? ");
// The third box of a save whose print offer is answered No, naming where the contract can be
// printed later.
const QString kLater = QStringLiteral("You can review and print the contract later by selecting: \n"
                                      "Reports > Contracts > Event / Function Contracts > Select Event / Function "
                                      "Contract  \nat the Orvanta main screen. ");
// The hotel sentence of the example stay (rooms at $100.00 for 3 nights,
// 8 % tax, one comp'd), its amounts in the locale's forms.
QString sentence(int rooms = 2, double total = 648)
{
    using LocaleForms::shown;
    // With the defaults, 2 rooms for 3 nights at $100.00 plus 8 % is $108.00 a night, and 2 × 3 ×
    // 108 = 648. A call such as sentence(4, 1296) gives the 4-room form. The amounts go through
    // LocaleForms::shown, so the text matches the form's output in any locale.
    return QStringLiteral("%1 rooms for 3 night(s) @ %2 each = %3 (Includes %4 Tax) with 1 room(s) comp'd.  "
                          "Room Block: NONE")
        .arg(QString::number(rooms), shown(100, QStringLiteral("$##0.00")),
             shown(total, QStringLiteral("$##,##0.00")), shown(0.08, QStringLiteral("0.0%")));
}

// Holds one worksheet for a test, opened on the test's database, with lookups of its boxes by
// object name.
struct Window
{
    // Owns the form, which is destroyed when the Window goes out of scope at the end of the test.
    std::unique_ptr<frmAddEvent> w;
    explicit Window(const QString &file)
    {
        // Set before the form is built, so whatever the form reads while it is constructed comes
        // from this test's file.
        DataComponent::setDatabaseFile(file);
        w = std::make_unique<frmAddEvent>();
        // Shows and activates the form; the focus checks read the focused widget's name, which
        // needs an active window.
        showActive(w.get());
    }
    // Lets a test call the form's own members as win->cmdSave_Click() and so on.
    frmAddEvent *operator->() const { return w.get(); }
    // One QDateTimeEdit type serves both the date boxes (0, 2, 6) and the time boxes (1, 3, 4, 5,
    // 7) that the tests read.
    QDateTimeEdit *datBox(int i) const { return child<QDateTimeEdit>(w.get(), QStringLiteral("datBox(%1)").arg(i)); }
    QTextEdit *rtBox(int i) const { return child<QTextEdit>(w.get(), QStringLiteral("rtBox(%1)").arg(i)); }
    QLineEdit *txt(int i) const { return txtBox(w.get(), i); }
    QComboBox *cbo(int i) const { return cboBox(w.get(), i); }

    // Fills in the example stay that sentence() describes.
    void fill() const { fillExampleStay(w.get()); }
    // Save: Yes to the confirmation, No to the print, OK to where it is found later.
    void saveWithoutPrint() const
    {
        // The three answers are queued in the order the save asks: confirmation, print offer, then
        // the "review later" notice.
        MsgBox::Script::answers({MsgBox::Answer::Yes, MsgBox::Answer::No, MsgBox::Answer::Ok});
        w->cmdSave_Click();
    }
};

// Returns the tblEvents row stored under one account number, as a map from column name to value.
QVariantMap eventRow(const QString &file, const QString &acctNo)
{
    return DbProbe::record(file, QStringLiteral("SELECT * FROM tblEvents WHERE AcctNo = ?"), {acctNo});
}

// Collects the shown boxes' texts in order, so a test can compare the whole sequence of a save's
// messages in one check.
QStringList texts(const QList<MsgBox::Box> &boxes)
{
    QStringList all;
    for (const MsgBox::Box &box : boxes)
        all << box.text;
    return all;
}

} // namespace

class TestAddEvent : public QObject
{
    Q_OBJECT

private slots:
    // Registered once for the run, so that the print offer can produce a contract.
    void initTestCase() { registerReports(); }
    // Each test has its own database: the reports' data environment goes with it.
    void cleanup()
    {
        // Each test opens a new database file, so neither the reports' environment nor DataAccess
        // may carry the previous file into the next test.
        ReportProtocol::shutdown();
        DataAccess.reset();
    }

    // Caption, lists, tax rate, dates, times and the defaults of a first opening.
    void loads()
    {
        TestEnv env;
        // The standard fixture, dated T; the agent added next joins its agents.
        const QString file = Fixture::build(env.dataDir(), T);
        Fixture::Writer(file).add(Fixture::Agent{.id = QStringLiteral("A8"), .name = QStringLiteral("Abe Zee")});
        Window win(file);
        QCOMPARE(win->windowTitle(), QStringLiteral("Event/Function Worksheet"));
        // The agent list is sorted by name, so the added "Abe Zee" comes first and "UNASSIGNED"
        // last.
        QCOMPARE(items(win.cbo(3)), (QStringList{"Abe Zee", "Ann Ito", "Maria Lopez", "Tom Becker", "UNASSIGNED"}));
        const QStringList states = items(win.cbo(0));
        // The state list holds the states, then a "-Canada-" separator, then the provinces.
        QVERIFY(states.indexOf(QStringLiteral("NV")) < states.indexOf(QStringLiteral("-Canada-")));
        QVERIFY(states.indexOf(QStringLiteral("-Canada-")) < states.indexOf(QStringLiteral("ON")));
        QCOMPARE(win.cbo(0)->currentIndex(), -1);
        QCOMPARE(win.cbo(3)->currentIndex(), -1);
        // The rate the form loads on first opening.
        QCOMPARE(win->taxRate(), 0.0825);
        QStringList percents;
        // Both percent lists hold ".10" through ".30", which is 21 entries.
        for (int n = 10; n <= 30; ++n)
            percents << QStringLiteral(".%1").arg(n);
        QCOMPARE(items(win.cbo(1)), percents);
        QCOMPARE(items(win.cbo(2)), percents);
        QCOMPARE(win.cbo(1)->currentText(), QString());
        // The three date boxes start at T and cannot be set before it.
        for (int i : {0, 2, 6}) {
            QCOMPARE(win.datBox(i)->date(), T);
            QCOMPARE(win.datBox(i)->minimumDate(), T);
        }
        // The time boxes' defaults, paired by position with the box numbers below.
        const QList<QTime> times = {QTime(19, 0), QTime(0, 0), QTime(19, 0), QTime(0, 0), QTime(12, 0)};
        const int timeBoxes[] = {1, 3, 4, 5, 7};
        for (int k = 0; k < 5; ++k)
            QCOMPARE(win.datBox(timeBoxes[k])->time(), times.at(k));
        // Count boxes start at "0"; boxes 14, 19, 18 and 23 start empty.
        for (int i : {12, 13, 15, 21})
            QCOMPARE(win.txt(i)->text(), QStringLiteral("0"));
        for (int i : {14, 19, 18, 23})
            QCOMPARE(win.txt(i)->text(), QString());
        // Opening the form must not raise any message.
        QVERIFY(MsgBox::Script::shown().isEmpty());
    }

    // The check boxes set their counts, a bar percent chosen is the food
    // percent too, the set-up date follows the start date.
    void inputRules()
    {
        TestEnv env;
        Window win(Fixture::build(env.dataDir(), T));
        QWidget *f = win.w.get();
        win.txt(15)->setText(QStringLiteral("4"));
        // Checking the box sets its count to 1 whatever was typed (here 4); unchecking it sets 0.
        chkBox(f, 0)->setChecked(true);
        QCOMPARE(win.txt(15)->text(), QStringLiteral("1"));
        chkBox(f, 0)->setChecked(false);
        QCOMPARE(win.txt(15)->text(), QStringLiteral("0"));
        chkBox(f, 5)->setChecked(true);
        QCOMPARE(win.txt(21)->text(), QStringLiteral("1"));
        // A bar percent that is picked is copied into the food percent. The reverse does not hold,
        // so picking .20 for food leaves the bar at .15.
        pick(win.cbo(1), QStringLiteral(".15"));
        QCOMPARE(win.cbo(2)->currentText(), QStringLiteral(".15"));
        pick(win.cbo(2), QStringLiteral(".20"));
        QCOMPARE(win.cbo(1)->currentText(), QStringLiteral(".15"));
        // The set-up date follows the start date when the start moves past it: set-up T+2 and
        // start T+5 gives a set-up of T+5.
        win.datBox(6)->setDate(T.addDays(2));
        win.datBox(0)->setDate(T.addDays(5));
        QCOMPARE(win.datBox(6)->date(), T.addDays(5));
        // A start date before the minimum is held at T.
        win.datBox(0)->setDate(T.addDays(-1));
        QCOMPARE(win.datBox(0)->date(), T);
    }

    void enterChain_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        // Each row names the box that gets Enter and the box that must hold the focus afterwards,
        // both by object name.
        QTest::newRow("sponsor") << "txtBox(0)" << "txtBox(1)";
        QTest::newRow("city") << "txtBox(3)" << "cboBox(0)";
        QTest::newRow("telephone") << "mskBox(0)" << "txtBox(22)";
        QTest::newRow("in charge") << "txtBox(9)" << "datBox(0)";
        QTest::newRow("rate amount") << "txtBox(19)" << "cboBox(0)";
        QTest::newRow("block") << "txtBox(20)" << "cboBox(1)";
        QTest::newRow("bartenders") << "txtBox(21)" << "rtBox(0)";
        QTest::newRow("menu amount") << "txtBox(23)" << "rtBox(2)";
        // Enter on a check box leaves the focus where it was.
        QTest::newRow("a check box keeps it") << "chkBox(0)" << "chkBox(0)";
    }

    // Enter moves along the chain, swallowed; a check box has no Enter of its own.
    void enterChain()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        TestEnv env;
        Window win(Fixture::build(env.dataDir(), T));
        QWidget *box = child<QWidget>(win.w.get(), from);
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Return);
        // focusName() is the object name of the widget that has the focus after the key press.
        QCOMPARE(focusName(), to);
    }

    // While the menu amount has the focus its caption is red and the menu
    // heading blue; both black after.
    void menuAmountCaptions()
    {
        TestEnv env;
        Window win(Fixture::build(env.dataDir(), T));
        auto *caption = child<QLabel>(win.w.get(), QStringLiteral("lblLabel(38)"));
        auto *heading = child<QLabel>(win.w.get(), QStringLiteral("lblLabel(26)"));
        win.txt(23)->setFocus();
        // The menu amount's own caption turns red and the menu heading turns blue while box 23 has
        // the focus.
        QCOMPARE(FocusColours::foreColour(caption), EntryForm::Red);
        QCOMPARE(FocusColours::foreColour(heading), FocusColours::Blue);
        win.txt(0)->setFocus();
        QCOMPARE(FocusColours::foreColour(caption), FocusColours::Black);
        QCOMPARE(FocusColours::foreColour(heading), FocusColours::Black);
        // With the focus in the sponsor box, lblLabel(0) is blue, and the two menu labels are back
        // to black.
        QCOMPARE(FocusColours::foreColour(child<QLabel>(win.w.get(), QStringLiteral("lblLabel(0)"))), FocusColours::Blue);
    }

    // Clear: "00.00" in the two amounts, the lists kept with nothing chosen,
    // the focus in the sponsor box.
    void clears()
    {
        TestEnv env;
        Window win(Fixture::build(env.dataDir(), T));
        // The fill, the date and the time are changed first, so that the checks below show Clear
        // resetting them.
        win.fill();
        win.datBox(0)->setDate(T.addDays(9));
        win.datBox(1)->setTime(QTime(8, 0));
        win->cmdClear_Click();
        // The locale's "00.00", which the rules read as a number.
        QCOMPARE(win.txt(14)->text(), LocaleForms::shown(0, QStringLiteral("00.00")));
        QCOMPARE(win.txt(19)->text(), LocaleForms::shown(0, QStringLiteral("00.00")));
        // The cleared amount has to pass the numeric rule, or a save straight after Clear would be
        // refused.
        QVERIFY(EntryForm::isNumeric(win.txt(19)->text()));
        QCOMPARE(win.txt(15)->text(), QStringLiteral("0"));
        QCOMPARE(win.txt(0)->text(), QString());
        QCOMPARE(win.txt(18)->text(), QString());
        QVERIFY(!chkBox(win.w.get(), 0)->isChecked());
        QCOMPARE(win.cbo(0)->currentIndex(), -1);
        // Clear empties the choice but keeps the state list's entries.
        QVERIFY(win.cbo(0)->count() > 60);
        QCOMPARE(win.datBox(0)->date(), T);
        // Clear puts the start time back to its 19:00 default.
        QCOMPARE(win.datBox(1)->time(), QTime(19, 0));
        QCOMPARE(focusName(), QStringLiteral("txtBox(0)"));
    }

    void refusals_data()
    {
        QTest::addColumn<int>("box");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        // box -1 means a pick in the state list, -2 means the bar percent typed with check box 1
        // on, and any other value is a text box number.
        QTest::newRow("state -Canada-") << -1 << "-Canada-" << "Please reselect the State or Province" << "cboBox(0)";
        // A count of 0 guests is refused, not taken as a valid number.
        QTest::newRow("guests 0") << 18 << "0" << "Enter the number of guests expected!   " << "txtBox(18)";
        QTest::newRow("room rate 100abc") << 14 << "100abc" << "Enter the Hotel Room Rate!   " << "txtBox(14)";
        QTest::newRow("bar percent 0.5") << -2 << "0.5" << "Select the Beverage Service Fee Percent!   " << "cboBox(1)";
        QTest::newRow("menu amount -5") << 23 << "-5" << "Enter Menu Amount or 0.00 for No-Charge!   " << "txtBox(23)";
    }

    // The first broken rule's message and focus; nothing stored.
    void refusals()
    {
        QFETCH(int, box);
        QFETCH(QString, text);
        TestEnv env;
        const QString file = emptyDatabase(env.dataDir());
        Window win(file);
        win.fill();
        // Only one rule is broken on top of the otherwise valid fill, so its message is the one
        // expected.
        if (box == -1) {
            pick(win.cbo(0), text);
        } else if (box == -2) {
            // Check box 1 is turned on before "0.5", a value outside the list, is typed as the bar
            // percent.
            chkBox(win.w.get(), 1)->setChecked(true);
            win.cbo(1)->setEditText(text);
        } else {
            win.txt(box)->setText(text);
            // The menu box gets text in each text-box case, alongside the broken amount.
            win.rtBox(2)->setPlainText(QStringLiteral("Buffet"));
        }
        // One Ok, for the refusal box.
        MsgBox::Script::answer(MsgBox::Answer::Ok);
        win->cmdSave_Click();
        // Exactly one box was shown, so the confirmation was never asked.
        QCOMPARE(MsgBox::Script::shown().size(), 1);
        QTEST(MsgBox::Script::last().text, "message");
        QCOMPARE(MsgBox::Script::last().icon, MsgBox::Icon::Exclamation);
        QTEST(focusName(), "focus");
        QCOMPARE(DbProbe::count(file, QStringLiteral("SELECT COUNT(*) FROM tblEvents")), 0);
    }

    // The example stay on an empty database: the row the contract prints.
    void storesTheContract()
    {
        TestEnv env;
        const QString file = emptyDatabase(env.dataDir());
        Window win(file);
        win.fill();
        // A typed "15", not a listed ".15", is stored as 0.15 (see BevTipPercent below).
        win.cbo(1)->setEditText(QStringLiteral("15"));
        MsgBox::Script::answers({MsgBox::Answer::Yes, MsgBox::Answer::No, MsgBox::Answer::Ok});
        win->cmdSave_Click();
        QCOMPARE(texts(MsgBox::Script::shown()), (QStringList{kConfirm, kSaved, kLater}));
        // The confirmation's default button is the one at index 1.
        QCOMPARE(MsgBox::Script::shown().at(0).defaultButton, 1);
        QCOMPARE(MsgBox::Script::last().icon, MsgBox::Icon::Information);
        // The account number given to the first event on an empty database; the row is looked up
        // under it.
        QCOMPARE(win->lastAcctNo(), QStringLiteral("8.1"));
        const QVariantMap row = eventRow(file, QStringLiteral("8.1"));
        QCOMPARE(row.value("EventID").toInt(), 1);
        // 100 plus 8 % gives 108 a room-night, and 2 rooms × 3 nights × 108 gives 648.
        QCOMPARE(row.value("RoomAfterTax").toDouble(), 108.0);
        QCOMPARE(row.value("RoomsTotal").toDouble(), 648.0);
        QCOMPARE(row.value("HotelNeed").toString(), sentence());
        // "NONE " is stored with its trailing space.
        QCOMPARE(row.value("RoomBlock").toString(), QStringLiteral("NONE "));
        QCOMPARE(row.value("Contact2").toString(), QStringLiteral("Pat Jones"));
        QCOMPARE(row.value("Phone1").toString(), QStringLiteral("702-555-0123"));
        // An empty fax is stored as its blank mask.
        QCOMPARE(row.value("Fax").toString(), QStringLiteral("___-___-____"));
        // The area code is taken from the telephone 702-555-0123.
        QCOMPARE(row.value("AreaCode").toInt(), 702);
        // City, comma, state, two spaces, then the zip code.
        QCOMPARE(row.value("FullCity").toString(), QStringLiteral("Reno, NV  89501"));
        QCOMPARE(row.value("BevTipPercent").toDouble(), 0.15);
        // Times are stored as hh:mm:ss text.
        QCOMPARE(row.value("PartyStartTime").toString(), QStringLiteral("19:00:00"));
        // The inputs stay; the contact was copied into "In Charge:".
        QCOMPARE(win.txt(9)->text(), QStringLiteral("Pat Jones"));
        QCOMPARE(win.txt(0)->text(), QStringLiteral("Acme Corp"));
        // The print offer was declined, so nothing was printed.
        QVERIFY(Printing::Script::printedFiles().isEmpty());
    }

    // Yes prints the contract of the number just stored.
    void printsOnYes()
    {
        TestEnv env;
        const QString file = emptyDatabase(env.dataDir());
        Window win(file);
        win.fill();
        // Yes to the print offer ends the save after two boxes, without the "review later" notice.
        MsgBox::Script::answers({MsgBox::Answer::Yes, MsgBox::Answer::Yes});
        win->cmdSave_Click();
        QCOMPARE(MsgBox::Script::shown().size(), 2);
        QCOMPARE(Printing::Script::printedFiles().size(), 1);
        // The text is extracted from the printed PDF, so the checks read what the contract
        // actually shows.
        const QString text = pdfText(Printing::Script::printedFiles().first());
        QVERIFY(text.contains(QLatin1String("Acme Corp")));
        QVERIFY(text.contains(QLatin1String("8.1")));
        // The telephone as typed, its area code once.
        QVERIFY2(text.contains(QLatin1String("702-555-0123")), qPrintable(text));
        // The printed telephone must not also carry a bracketed area code in front of it.
        QVERIFY2(!text.contains(QLatin1String("(702)")), qPrintable(text));
    }

    // No at the confirmation: nothing stored, the typed hotel notes back as they were.
    void noKeepsTheNotes()
    {
        TestEnv env;
        const QString file = emptyDatabase(env.dataDir());
        Window win(file);
        win.fill();
        win.rtBox(4)->setPlainText(QStringLiteral("Late check-out"));
        // No at the confirmation, so only one box is shown.
        MsgBox::Script::answer(MsgBox::Answer::No);
        win->cmdSave_Click();
        QCOMPARE(texts(MsgBox::Script::shown()), QStringList{kConfirm});
        // The box's text is back as typed, with no hotel sentence added.
        QCOMPARE(win.rtBox(4)->toPlainText(), QStringLiteral("Late check-out"));
        QCOMPARE(DbProbe::count(file, QStringLiteral("SELECT COUNT(*) FROM tblEvents")), 0);
    }

    // The five notes boxes headed "(250 characters max)" take 250: typing
    // stops there, and a longer text put in otherwise (a screen reader, a
    // paste from code) is refused naming the box, nothing stored.
    void notesTakeTheirHeadedLimit_data()
    {
        QTest::addColumn<int>("box");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("name");
        QTest::newRow("beverage and bar") << 0 << "BevNeed" << "Beverage & Bar requirements (250 characters max)";
        QTest::newRow("public area") << 1 << "PublicNeed" << "Public area setup requirements & notes (250 characters max)";
        QTest::newRow("menu") << 2 << "Menu"
                              << "Menu items and quantities. Leave blank if no menu offered (250 characters max)";
        QTest::newRow("staffing") << 3 << "SpecialNeed" << "Staffing - Security - Transportation";
        QTest::newRow("other") << 5 << "Notes" << "Notes";
    }
    void notesTakeTheirHeadedLimit()
    {
        QFETCH(int, box);
        QFETCH(QString, column);
        QFETCH(QString, name);
        TestEnv env;
        const QString file = emptyDatabase(env.dataDir());
        Window win(file);
        win.fill();
        QTextEdit *notes = win.rtBox(box);
        // One character past the limit, put in by code rather than by typing.
        notes->setPlainText(QString(251, QLatin1Char('n')));
        // OK to the refusal; No to a question, which a refused save never asks.
        MsgBox::Script::respond([](const MsgBox::Box &b) {
            return b.buttons == MsgBox::Buttons::Ok ? MsgBox::Answer::Ok : MsgBox::Answer::No;
        });
        win->cmdSave_Click();
        // The message quotes the box's heading. Staffing and Other have headings without "(250
        // characters max)" but the same limit.
        QCOMPARE(texts(MsgBox::Script::shown()),
                 QStringList{QStringLiteral("The %1 box holds 251 characters, more than the 250 it takes.  \n"
                                            "Shorten its text.  ")
                                 .arg(name)});
        QCOMPARE(DbProbe::count(file, QStringLiteral("SELECT COUNT(*) FROM tblEvents")), 0);

        // Typing 251 keys into the emptied box leaves 250, so typing alone cannot break the limit.
        notes->clear();
        notes->setFocus();
        QTest::keyClicks(notes, QString(251, QLatin1Char('t')));
        QCOMPARE(notes->toPlainText(), QString(250, QLatin1Char('t')));
        // Forgets the refusal, so the next check sees only the second save's boxes.
        MsgBox::Script::clearShown();
        win.saveWithoutPrint();
        QCOMPARE(texts(MsgBox::Script::shown()), (QStringList{kConfirm, kSaved, kLater}));
        // The full 250 characters reach the box's own column.
        QCOMPARE(eventRow(file, win->lastAcctNo()).value(column).toString(), QString(250, QLatin1Char('t')));
    }

    // Two saves: two numbers, each with one sentence of its own figures in
    // front of the user's notes; a second save without the hotel stay
    // stores those notes alone, the first save's sentence taken off the box.
    void twoSaves_data()
    {
        QTest::addColumn<bool>("hotel");
        QTest::addColumn<QString>("hotelNeed");
        // With 4 rooms, 4 × 3 × 108 = 1296; the notes follow the sentence after three spaces.
        QTest::newRow("4 rooms the second time") << true << sentence(4, 1296) + "   Late check-out";
        QTest::newRow("no hotel stay the second time") << false << "Late check-out";
    }
    void twoSaves()
    {
        QFETCH(bool, hotel);
        QFETCH(QString, hotelNeed);
        TestEnv env;
        const QString file = emptyDatabase(env.dataDir());
        Window win(file);
        win.fill();
        win.rtBox(4)->setPlainText(QStringLiteral("Late check-out"));
        // The first save puts its sentence in front of the notes; the second save must not stack a
        // second sentence on top of it.
        win.saveWithoutPrint();
        const QString first = win->lastAcctNo();
        // Rooms go from 2 to 4 for the second save.
        win.txt(12)->setText(QStringLiteral("4"));
        chkBox(win.w.get(), 0)->setChecked(hotel);
        win.saveWithoutPrint();
        QCOMPARE(first, QStringLiteral("8.1"));
        // The second number differs from the first, and the row's EventID is 2.
        QCOMPARE(win->lastAcctNo(), QStringLiteral("13.5"));
        QCOMPARE(eventRow(file, first).value("HotelNeed").toString(),
                 sentence() + QStringLiteral("   Late check-out"));
        const QVariantMap second = eventRow(file, QStringLiteral("13.5"));
        QCOMPARE(second.value("HotelNeed").toString(), hotelNeed);
        QCOMPARE(second.value("Hotel").toString(), hotel ? QStringLiteral("YES") : QStringLiteral("NO"));
        QCOMPARE(second.value("EventID").toInt(), 2);
        // With no hotel stay, the box is left holding just the user's notes again.
        if (!hotel)
            QCOMPARE(win.rtBox(4)->toPlainText(), QStringLiteral("Late check-out"));
    }

    // An amount that is no number as a whole is stored as 0 where no rule
    // needs it; an amount typed in the locale's form is read as such.
    void amountsFromTexts_data()
    {
        QTest::addColumn<int>("box");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("column");
        QTest::addColumn<double>("stored");
        QTest::addColumn<double>("roomAfterTax");
        QTest::addColumn<QString>("refusal");
        // A text that is no number as a whole is refused, never stored as 0.
        QTest::newRow("room rate 100abc") << 14 << "100abc" << "RoomRate" << 0.0 << 0.0
                                          << "Enter the Hotel Room Rate!   ";
        QTest::newRow("room rate 100") << 14 << "100" << "RoomRate" << 100.0 << 108.0 << "";
        // The rate typed in the locale's own form: 79.5 × 1.08 = 85.86.
        QTest::newRow("room rate in the locale's form")
            << 14 << QLocale().toString(79.5, 'f', 2) << "RoomRate" << 79.5 << 85.86 << "";
        QTest::newRow("menu amount 12abc") << 23 << "12abc" << "MenuTotal" << 0.0 << 0.0
                                           << "Enter Menu Amount or 0.00 for No-Charge!   ";
        // 12 is stored as the menu total. The rate box is empty, so RoomAfterTax is 0.
        QTest::newRow("menu amount 12") << 23 << "12" << "MenuTotal" << 12.0 << 0.0 << "";
    }
    void amountsFromTexts()
    {
        QFETCH(int, box);
        QFETCH(QString, text);
        QFETCH(QString, column);
        TestEnv env;
        const QString file = emptyDatabase(env.dataDir());
        Window win(file);
        win.fill();
        // The hotel is unchecked, counts 12 and 13 are set to 0 and the rate is cleared, so only
        // the box under test holds an amount.
        chkBox(win.w.get(), 0)->setChecked(false);
        for (int index : {12, 13})
            win.txt(index)->setText(QStringLiteral("0"));
        win.txt(14)->clear();
        win.txt(box)->setText(text);
        QFETCH(QString, refusal);
        if (!refusal.isEmpty()) {
            MsgBox::Script::answer(MsgBox::Answer::Ok);
            win->cmdSave_Click();
            QCOMPARE(texts(MsgBox::Script::shown()), QStringList{refusal});
            QCOMPARE(DbProbe::count(file, QStringLiteral("SELECT COUNT(*) FROM tblEvents")), 0);
            return;
        }
        win.saveWithoutPrint();
        // Confirmation, the saved notice and the "review later" notice.
        QCOMPARE(MsgBox::Script::shown().size(), 3);
        const QVariantMap row = eventRow(file, QStringLiteral("8.1"));
        QTEST(row.value(column).toDouble(), "stored");
        QTEST(row.value("RoomAfterTax").toDouble(), "roomAfterTax");
    }

    // The component refuses a number on record: the save's message, nothing stored, the inputs stay.
    void refusedAdd()
    {
        TestEnv env;
        const QString file = Fixture::build(env.dataDir(), T);
        // The event counter is set back to 1, so the next number is one the fixture already has on
        // record.
        Fixture::Writer(file).setCounter(KeyFamily::Event, 1);
        Window win(file);
        win.fill();
        MsgBox::Script::answers({MsgBox::Answer::Yes, MsgBox::Answer::Ok});
        win->cmdSave_Click();
        // The component's refusal ends the save with a cancelled message after the confirmation.
        QCOMPARE(texts(MsgBox::Script::shown()), (QStringList{kConfirm, QStringLiteral("This transaction was canceled!   ")}));
        QCOMPARE(MsgBox::Script::last().icon, MsgBox::Icon::Exclamation);
        // The fixture's two events are still the only rows.
        QCOMPARE(DbProbe::count(file, QStringLiteral("SELECT COUNT(*) FROM tblEvents")), 2);
        QCOMPARE(win.txt(0)->text(), QStringLiteral("Acme Corp"));
    }

    // No printer: the save's box and log entry; the contract stored once.
    void noPrinter()
    {
        TestEnv env;
        // Printing is diverted to the test's print directory, set up as a run with no printer.
        Printing::Script::divertTo(env.printDir(), true);
        const QString file = emptyDatabase(env.dataDir());
        Window win(file);
        win.fill();
        MsgBox::Script::answers({MsgBox::Answer::Yes, MsgBox::Answer::Yes, MsgBox::Answer::Ok});
        win->cmdSave_Click();
        // Confirmation, the print offer, then the error box.
        QCOMPARE(MsgBox::Script::shown().size(), 3);
        QCOMPARE(MsgBox::Script::last().icon, MsgBox::Icon::Critical);
        // The error box names the form and the procedure where the failure happened.
        QVERIFY(MsgBox::Script::last().text.endsWith(
            QLatin1String("In the: Event/Function Worksheet code module\nProcedure: cmdSave")));
        QVERIFY(logText().contains(QLatin1String("Add Event-Function Procedure")));
        // The print failure neither undoes the stored row nor stores it a second time.
        QCOMPARE(DbProbe::count(file, QStringLiteral("SELECT COUNT(*) FROM tblEvents")), 1);
    }

    // 40000 guests, beyond a count's 16 bits: refused by the guests' rule,
    // nothing stored, nothing logged, no question.
    void tooManyGuestsAreRefused()
    {
        TestEnv env;
        const QString file = emptyDatabase(env.dataDir());
        Window win(file);
        win.fill();
        // 40000 is above 32767, the largest signed 16-bit count.
        win.txt(18)->setText(QStringLiteral("40000"));
        MsgBox::Script::answer(MsgBox::Answer::Ok);
        win->cmdSave_Click();
        QCOMPARE(MsgBox::Script::shown().size(), 1);
        QCOMPARE(MsgBox::Script::last().text, QStringLiteral("Enter the number of guests expected!   "));
        // The guests rule refuses the value before anything is written to the log.
        QCOMPARE(logText(), QString());
        QCOMPARE(DbProbe::count(file, QStringLiteral("SELECT COUNT(*) FROM tblEvents")), 0);
    }
};

// Builds a main() that runs every private slot of TestAddEvent.
QTEST_MAIN(TestAddEvent)
#include "test_addEvent.moc"
