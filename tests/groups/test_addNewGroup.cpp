// The new-group window: its lists, picks, Enter chain, Clear, the eighteen
// rules and the save with its key, record, data sheet and failures.
#include "groups/GroupsModule.h"
#include "GroupTestKit.h"
#include "reports/ReportsModule.h"

#include "platform/Error.h"
#include "platform/MessageBox.h"
#include "platform/Printing.h"
#include "reports/engine/DataReport.h"
#include "shared/ErrorLog.h"
#include "shared/Format.h"
#include "shell/EntryForm.h"
#include "shell/FocusColours.h"
#include "shell/frmMain.h"
#include "shell/WindowRegistry.h"
#include "support/LocaleForms.h"

#include <QDateEdit>
#include <QLabel>
#include <QMdiSubWindow>
#include <QProgressBar>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTextEdit>

using namespace GroupTestKit;
using Setup = std::function<void(QWidget *)>;
// Lets a data row carry a lambda: QTest::addColumn<Setup> and QFETCH need the std::function type
// registered. The Answer declaration below does the same for the QList<MsgBox::Answer> column.
Q_DECLARE_METATYPE(Setup)
Q_DECLARE_METATYPE(MsgBox::Answer)


namespace {

// The database of the window: the standard fixture, or an empty one with one
// agent and one company (insured to `insEnds`).
QString emptyDatabase(const TestEnv &env, const QDate &insEnds = QDate())
{
    // Built without the postal data. The writer adds exactly one agent (A2) and one company (id
    // "4"), insured from three years back. With the default null insEnds the company has no end
    // date, which is why notesLoseTheirCarriageReturns expects a null InsExpires.
    const QString file = Schema::createDatabase(env.dataDir());
    Fixture::Writer w(file);
    w.add(Fixture::Agent{.id = QStringLiteral("A2"), .name = QStringLiteral("Maria Lopez")});
    w.add(Fixture::Company{.id = QStringLiteral("4"), .name = QStringLiteral("Desert Sun Coaches"),
                           .insBegins = Clock::today().addYears(-3), .insEnds = insEnds});
    return file;
}

// Points the data component at the file before the form is built, because the form fills its lists
// while it is constructed. Swapping the two steps would load from whatever file was set before.
// The unique_ptr destroys the window when the test's scope ends.
struct Window
{
    std::unique_ptr<frmAddNewGroup> w;
    explicit Window(const QString &file)
    {
        DataComponent::setDatabaseFile(file);
        w = std::make_unique<frmAddNewGroup>();
        showActive(w.get());
    }
    // Both accessors return a plain QWidget, so tests cast to frmAddNewGroup to reach
    // cmdSave_Click, taxRate or lastGroupId.
    QWidget *operator->() const { return w.get(); }
    QWidget *get() const { return w.get(); }
};

} // namespace

// Each private slot is one test function. A slot named with _data supplies the rows for its
// partner, and the partner runs once per row.
class TestAddNewGroup : public QObject
{
    Q_OBJECT

private slots:
    // Runs once, before the first test function.
    void initTestCase() { registerReports(); }

    // Runs after every test function and after every data row. It drops the shared data access and
    // report state the last window used, so the next row starts against its own fresh database.
    void cleanup()
    {
        DataAccess.reset();
        DataReport::release();
    }

    // The standard fixture gives four companies, with UNDECIDED placed ahead of the rest, and four
    // agents, with UNASSIGNED last. The first five combo boxes open with nothing picked; boxes 5
    // to 7 open on their defaults.
    void loadFillsTheLists()
    {
        TestEnv env;
        Window win(Fixture::build(env.dataDir(), Clock::today()));
        QCOMPARE(win->windowTitle(), QStringLiteral("Add New Group"));
        QCOMPARE(items(cboBox(win.get(), 0)),
                 (QStringList{"UNDECIDED", "Blue Line Motorcoach", "Canyon Express", "Desert Sun Coaches"}));
        const QStringList states = items(cboBox(win.get(), 1));
        // 62 state rows, then one "-Canada-" separator at index 62, then 13 provinces starting at
        // index 63.
        QCOMPARE(states.size(), 62 + 1 + 13);
        QCOMPARE(states.first(), QStringLiteral("AL"));
        QCOMPARE(states.at(62), QStringLiteral("-Canada-"));
        QCOMPARE(states.at(63), QStringLiteral("AB"));
        QCOMPARE(items(cboBox(win.get(), 3)).first(), QStringLiteral("Daily"));
        QCOMPARE(items(cboBox(win.get(), 3)).last(), QStringLiteral("Irregular"));
        QCOMPARE(items(cboBox(win.get(), 4)), (QStringList{"Ann Ito", "Maria Lopez", "Tom Becker", "UNASSIGNED"}));
        for (int i : {0, 1, 2, 3, 4})
            QCOMPARE(cboBox(win.get(), i)->currentIndex(), -1);
        QCOMPARE(cboBox(win.get(), 5)->currentText(), QStringLiteral("No Preference"));
        QCOMPARE(cboBox(win.get(), 6)->currentText(), QStringLiteral("Day Trip"));
        QCOMPARE(cboBox(win.get(), 7)->currentText(), QStringLiteral("No Preference"));
        QCOMPARE(child<QDateEdit>(win.get(), QStringLiteral("datBox"))->date(), Clock::today());
        // The rate comes from tblTaxRate; emptyListsStillOpen shows that an empty table gives 0.0.
        QCOMPARE(static_cast<frmAddNewGroup *>(win.get())->taxRate(), 0.0825);
        // The visible list holds names, while each entry carries its company key under
        // TransCoIdRole. Entry 3 carries key "4".
        QCOMPARE(cboBox(win.get(), 0)->itemData(3, frmAddNewGroup::TransCoIdRole).toString(), QStringLiteral("4"));
    }

    // Emptying the schedules, states and tax rate must not stop the window from opening. The state
    // list still holds "-Canada-", so the window adds the separator itself rather than reading it
    // from the table.
    void emptyListsStillOpen()
    {
        TestEnv env;
        const QString file = Schema::createDatabase(env.dataDir());
        {
            Fixture::Writer w(file);
            w.exec(QStringLiteral("DELETE FROM tblSchedules"));
            w.exec(QStringLiteral("DELETE FROM tblStates"));
            w.exec(QStringLiteral("DELETE FROM tblTaxRate"));
        }
        Window win(file);
        QCOMPARE(cboBox(win.get(), 3)->count(), 0);
        QCOMPARE(items(cboBox(win.get(), 1)), QStringList{QStringLiteral("-Canada-")});
        QCOMPARE(static_cast<frmAddNewGroup *>(win.get())->taxRate(), 0.0);
    }

    // The trips-per-year label follows the schedule: 365 for daily, 3 × 52 = 156, 52 for weekly, 2
    // × 12 = 24 for semimonthly, and 1 for annual, irregular or any name the window does not know.
    void schedulePicks_data()
    {
        QTest::addColumn<QString>("schedule");
        QTest::addColumn<QString>("trips");
        QTest::newRow("Daily") << "Daily" << "365";
        QTest::newRow("3 Times A Week") << "3 Times A Week" << "156";
        QTest::newRow("Weekly") << "Weekly" << "52";
        QTest::newRow("SemiMonthly") << "SemiMonthly" << "24";
        QTest::newRow("Annual") << "Annual" << "1";
        QTest::newRow("Irregular") << "Irregular" << "1";
        QTest::newRow("a new name") << "Every Full Moon" << "1";
    }

    void schedulePicks()
    {
        QFETCH(QString, schedule);
        TestEnv env;
        const QString file = Fixture::build(env.dataDir(), Clock::today());
        // A schedule name present only in the table, with SortOrder 99, shows that an unknown name
        // falls back to 1 trip.
        Fixture::Writer(file).exec(QStringLiteral("INSERT INTO tblSchedules (Schedule, SortOrder) VALUES ('Every Full Moon', 99)"));
        Window win(file);
        pick(cboBox(win.get(), 3), schedule);
        QTEST(labelText(win.get(), "lblTripsYear"), "trips");
    }

    // The third company: its date in the picker and the label (with its three
    // blanks); a date older than the picker's earliest one is kept as it is.
    void companyPicks()
    {
        TestEnv env;
        const QString file = Fixture::build(env.dataDir(), Clock::today());
        const QDate old = Clock::today().addDays(-1000);
        Fixture::Writer(file).exec(QStringLiteral("UPDATE tblTransCo SET InsEnds = ? WHERE TransCoID = '6'"), {old});
        Window win(file);
        auto *date = child<QDateEdit>(win.get(), QStringLiteral("datBox"));
        // Index 2 is the third entry, the company insured until today, so both the picker and the
        // label show today.
        cboBox(win.get(), 0)->setCurrentIndex(2);
        QCOMPARE(date->date(), Clock::today());
        QCOMPARE(labelText(win.get(), "lblInsExp"),
                 QStringLiteral("Insurance expires on ") + ReportFormat::shortDate(Clock::today()) + QStringLiteral("   "));
        pick(cboBox(win.get(), 0), QStringLiteral("Blue Line Motorcoach"));
        // The old end date is shown as stored, not raised to the picker's minimum.
        QCOMPARE(date->date(), old);
        // Picking UNDECIDED empties the insurance label.
        pick(cboBox(win.get(), 0), QStringLiteral("UNDECIDED"));
        QCOMPARE(labelText(win.get(), "lblInsExp"), QString());
    }

    // One row per Enter step, named after its source box. The ZIP box jumps to the city
    // (cboBox(2)), and both the state and the city lead to the area code. txtBox(5) has no place
    // in the chain.
    void enterChain_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        const QList<std::pair<const char *, const char *>> chain = {
            {"cboBox(0)", "txtBox(0)"}, {"txtBox(0)", "txtBox(1)"}, {"txtBox(1)", "txtBox(2)"},
            {"txtBox(2)", "txtBox(3)"}, {"txtBox(3)", "txtBox(4)"}, {"txtBox(4)", "cboBox(2)"},
            {"cboBox(1)", "mskBox(0)"}, {"cboBox(2)", "mskBox(0)"}, {"mskBox(0)", "mskBox(1)"},
            {"mskBox(1)", "mskBox(2)"}, {"mskBox(2)", "txtBox(6)"}, {"txtBox(6)", "txtBox(7)"},
            {"txtBox(7)", "cboBox(3)"}, {"cboBox(3)", "cboBox(4)"}, {"cboBox(4)", "chkBox(0)"},
            {"chkBox(0)", "chkBox(1)"}, {"chkBox(1)", "chkBox(2)"}, {"chkBox(2)", "chkBox(3)"},
            {"chkBox(3)", "chkBox(4)"}, {"chkBox(4)", "txtBox(8)"}, {"txtBox(8)", "txtBox(9)"},
            {"txtBox(9)", "cboBox(5)"}, {"cboBox(5)", "cboBox(6)"}, {"cboBox(6)", "cboBox(7)"},
            {"cboBox(7)", "rtBox"},
        };
        for (const auto &[from, to] : chain)
            QTest::newRow(from) << QString::fromLatin1(from) << QString::fromLatin1(to);
    }

    // Enter moves the focus (no search from the ZIP box, no default button).
    void enterChain()
    {
        QFETCH(QString, from);
        TestEnv env;
        Window win(Fixture::build(env.dataDir(), Clock::today()));
        // A partial three-digit ZIP. Even with it, Enter from the ZIP box must only move the focus
        // and show no box.
        txtBox(win.get(), 4)->setText(QStringLiteral("891"));
        QWidget *source = child(win.get(), from);
        source->setFocus();
        QTest::keyClick(source, Qt::Key_Return);
        QTEST(focusName(), "to");
        QVERIFY(MsgBox::Script::shown().isEmpty());
    }

    // Enter in the editable city box keeps the typed text but adds no list entry (count stays 0).
    // In the notes box, Enter starts a new line.
    void enterInTheCityAddsNothing()
    {
        TestEnv env;
        Window win(Fixture::build(env.dataDir(), Clock::today()));
        QComboBox *city = cboBox(win.get(), 2);
        city->setFocus();
        QTest::keyClicks(city, QStringLiteral("Reno"));
        QTest::keyClick(city, Qt::Key_Return);
        QCOMPARE(city->count(), 0);
        QCOMPARE(city->currentText(), QStringLiteral("Reno"));
        QTextEdit *notes = child<QTextEdit>(win.get(), QStringLiteral("rtBox"));
        notes->setFocus();
        QTest::keyClicks(notes, QStringLiteral("one"));
        QTest::keyClick(notes, Qt::Key_Return);
        QTest::keyClicks(notes, QStringLiteral("two"));
        QCOMPARE(notes->toPlainText(), QStringLiteral("one\ntwo"));
    }

    // A focused box turns its caption red, and a focused button turns green. Moving the focus away
    // returns the ZIP caption to black and its button to light grey.
    void focusColours()
    {
        TestEnv env;
        Window win(Fixture::build(env.dataDir(), Clock::today()));
        txtBox(win.get(), 4)->setFocus();
        QCOMPARE(EntryForm::captionColour(child(win.get(), QStringLiteral("lblZip"))), EntryForm::Red);
        QCOMPARE(FocusColours::backColour(button(win.get(), "cmdZip")), FocusColours::Green);
        chkBox(win.get(), 2)->setFocus();
        QCOMPARE(EntryForm::captionColour(child(win.get(), QStringLiteral("lblZip"))), FocusColours::Black);
        QCOMPARE(FocusColours::backColour(button(win.get(), "cmdZip")), FocusColours::LightGrey);
        QCOMPARE(EntryForm::captionColour(chkBox(win.get(), 2)), EntryForm::Red);
        button(win.get(), "cmdSave")->setFocus();
        QCOMPARE(FocusColours::backColour(button(win.get(), "cmdSave")), FocusColours::Green);
    }

    // Esc clears the window; the lists keep their entries.
    void escapeClears()
    {
        TestEnv env;
        Window win(Fixture::build(env.dataDir(), Clock::today()));
        // A company other than the default is picked so the clear visibly has something to undo.
        fillValidGroup(win.get(), QStringLiteral("Blue Line Motorcoach"));
        chkBox(win.get(), 3)->setChecked(true);
        pick(cboBox(win.get(), 6), QStringLiteral("Cruise"));
        child<QTextEdit>(win.get(), QStringLiteral("rtBox"))->setPlainText(QStringLiteral("notes"));
        mskBox(win.get(), 1)->setFocus();
        QTest::keyClick(mskBox(win.get(), 1), Qt::Key_Escape);

        // After the clear, the focus goes back to the first box, the company list.
        QCOMPARE(focusName(), QStringLiteral("cboBox(0)"));
        for (int i : {0, 1, 3, 4})
            QCOMPARE(cboBox(win.get(), i)->currentIndex(), -1);
        // Clearing resets the picks only; the company and agent lists still hold their four
        // entries.
        QCOMPARE(cboBox(win.get(), 0)->count(), 4);
        QCOMPARE(cboBox(win.get(), 4)->count(), 4);
        QCOMPARE(cboBox(win.get(), 2)->currentText(), QString());
        QCOMPARE(txtBox(win.get(), 0)->text(), QString());
        QCOMPARE(EntryForm::maskedText(mskBox(win.get(), 1)), QString());
        QVERIFY(!chkBox(win.get(), 3)->isChecked());
        QCOMPARE(child<QTextEdit>(win.get(), QStringLiteral("rtBox"))->toPlainText(), QString());
        QCOMPARE(labelText(win.get(), "lblTripsYear"), QString());
        QCOMPARE(labelText(win.get(), "lblInsExp"), QString());
        QCOMPARE(cboBox(win.get(), 5)->currentText(), QStringLiteral("No Preference"));
        QCOMPARE(cboBox(win.get(), 6)->currentText(), QStringLiteral("Day Trip"));
        QCOMPARE(cboBox(win.get(), 7)->currentText(), QStringLiteral("No Preference"));
        auto *date = child<QDateEdit>(win.get(), QStringLiteral("datBox"));
        QCOMPARE(date->date(), Clock::today());
        // The clear also resets the date picker's lower bound to 731 days before today.
        QCOMPARE(date->minimumDate(), Clock::today().addDays(-731));
        QVERIFY(MsgBox::Script::shown().isEmpty());
    }

    // Each row breaks one rule on top of fillValidGroup. Its answers are queued for the boxes in
    // order; message is the first box's text, and focus is where the focus must land. text() sets
    // a one-line box, and unpick() leaves a combo box with nothing picked.
    void rules_data()
    {
        QTest::addColumn<Setup>("setup");
        QTest::addColumn<QList<MsgBox::Answer>>("answers");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        const QList<MsgBox::Answer> ok{MsgBox::Answer::Ok};
        auto text = [](int i, const char *value) {
            return Setup([i, value](QWidget *w) { txtBox(w, i)->setText(QString::fromLatin1(value)); });
        };
        auto unpick = [](int i) { return Setup([i](QWidget *w) { cboBox(w, i)->setCurrentIndex(-1); }); };

        // Everything is cleared, yet the first message concerns the separator pick. The "-Canada-"
        // check therefore runs before the company rule.
        QTest::newRow("all empty, -Canada-")
            << Setup([](QWidget *w) {
                   static_cast<frmAddNewGroup *>(w)->cmdClear_Click();
                   pick(cboBox(w, 1), QStringLiteral("-Canada-"));
               })
            << ok << "Please reselect the State or Province" << "cboBox(1)";
        // This company's insurance ended yesterday. Answering No stops the save and puts the focus
        // on the Clear button.
        QTest::newRow("insured until yesterday, No")
            << Setup([](QWidget *w) { pick(cboBox(w, 0), QStringLiteral("Blue Line Motorcoach")); })
            << QList<MsgBox::Answer>{MsgBox::Answer::No} << GroupRules::InsuranceExpired << "cmdClear";
        // Answering Yes goes on to the next rule, so the two-letter name raises a second box and
        // two answers are used.
        QTest::newRow("insured until yesterday, Yes, two-letter name")
            << Setup([](QWidget *w) {
                   pick(cboBox(w, 0), QStringLiteral("Blue Line Motorcoach"));
                   txtBox(w, 0)->setText(QStringLiteral("ab"));
               })
            << QList<MsgBox::Answer>{MsgBox::Answer::Yes, MsgBox::Answer::Ok} << GroupRules::InsuranceExpired
            << "txtBox(0)";
        QTest::newRow("no company") << unpick(0) << ok << "Select a Transportation Company.  " << "cboBox(0)";
        QTest::newRow("name of two letters") << text(0, "ab") << ok << "Enter a valid Group Name.  " << "txtBox(0)";
        QTest::newRow("contact") << text(1, "Al") << ok << "Enter Group's Contact person.  " << "txtBox(1)";
        QTest::newRow("address") << text(2, "12") << ok << "Enter a valid main address.  " << "txtBox(2)";
        QTest::newRow("ZIP of four") << text(4, "8910") << ok << "Enter a valid Zip Code.  " << "txtBox(4)";
        QTest::newRow("city") << Setup([](QWidget *w) { cboBox(w, 2)->setEditText(QStringLiteral("L")); }) << ok
                              << "Select a City.  " << "cboBox(2)";
        // The city text before ", NV" is 36 characters, one over the limit of 35.
        QTest::newRow("city of 36 before its state")
            << Setup([](QWidget *w) { cboBox(w, 2)->setEditText(QString(36, QLatin1Char('W')) + QStringLiteral(", NV")); })
            << ok << "A City takes at most 35 characters.  \nShorten its name.  " << "cboBox(2)";
        // 1 + 34 = 35 characters fits as typed. Upper case turns "ß" into "SS", making 36, so the
        // check made in capitals refuses it.
        QTest::newRow("city of 35 that grows in capitals")
            << Setup([](QWidget *w) {
                   cboBox(w, 2)->setEditText(QStringLiteral("ß") + QString(34, QLatin1Char('W')) + QStringLiteral(", NV"));
               })
            << ok << "A City takes at most 35 characters once in capitals.  \nShorten its name.  " << "cboBox(2)";
        QTest::newRow("no state") << unpick(1) << ok << "Enter a State or Province.  " << "cboBox(1)";
        QTest::newRow("area code of two")
            << Setup([](QWidget *w) { mskBox(w, 0)->setText(QStringLiteral("70")); }) << ok
            << "Enter a valid Area Code.  " << "mskBox(0)";
        QTest::newRow("telephone 555-12")
            << Setup([](QWidget *w) { mskBox(w, 1)->setText(QStringLiteral("555-12")); }) << ok
            << "Enter a Telephone number! (formatted like 000-0000)  " << "mskBox(1)";
        QTest::newRow("no schedule") << unpick(3) << ok << "Select a Schedule.  " << "cboBox(3)";
        QTest::newRow("no agent") << unpick(4) << ok << "Select a Sales Agent.  " << "cboBox(4)";
        QTest::newRow("no arrival time") << unpick(5) << ok << "Select Preferred Arrival Time.  " << "cboBox(5)";
        QTest::newRow("no trip type") << unpick(6) << ok << "Select a Trip Type.  " << "cboBox(6)";
        QTest::newRow("no arrival day") << unpick(7) << ok << "Select Preferred Arrival Day.  " << "cboBox(7)";
        // Letters and blanks give different messages: "abc" asks for the miles, while three blanks
        // count as not a number.
        QTest::newRow("miles of letters") << text(8, "abc") << ok
                                          << "Enter approximate miles traveled 1-way \nor zero if you don't know.  "
                                          << "txtBox(8)";
        QTest::newRow("miles of three blanks") << text(8, "   ") << ok << "1-Way Miles must be a number!  "
                                               << "txtBox(8)";
    }

    // The first message and the focus; nothing after it is asked.
    void rules()
    {
        QFETCH(Setup, setup);
        QFETCH(QList<MsgBox::Answer>, answers);
        TestEnv env;
        const QString file = Fixture::build(env.dataDir(), Clock::today());
        Window win(file);
        fillValidGroup(win.get());
        setup(win.get());
        // The save button takes the focus first, so the focus checked afterwards is only where the
        // failing rule put it.
        button(win.get(), "cmdSave")->setFocus();
        for (MsgBox::Answer answer : answers)
            MsgBox::Script::answer(answer);
        static_cast<frmAddNewGroup *>(win.get())->cmdSave_Click();
        const QList<MsgBox::Box> shown = MsgBox::Script::shown();
        // Exactly as many boxes as queued answers means nothing was asked after the first failure.
        QCOMPARE(shown.size(), answers.size());
        QTEST(shown.first().text, "message");
        QTEST(focusName(), "focus");
        // The standard fixture holds 6 groups, so a refused save leaves the count unchanged.
        QCOMPARE(groupCount(file), 6);
        // The refusal must not leave the wait cursor showing.
        QVERIFY(!Cursor::isHourglass());
    }

    // Inputs that pass: a name of two letters after a blank, ZIP texts of 5
    // and 6 characters, empty miles, an insurance that ends today.
    void passingInputs_data()
    {
        QTest::addColumn<Setup>("setup");
        QTest::newRow("blank and two letters")
            << Setup([](QWidget *w) { txtBox(w, 0)->setText(QStringLiteral(" ab")); });
        QTest::newRow("postal code of six")
            << Setup([](QWidget *w) { txtBox(w, 4)->setText(QStringLiteral("K1A0B1")); });
        QTest::newRow("miles empty") << Setup([](QWidget *w) { txtBox(w, 8)->clear(); });
        QTest::newRow("insured until today")
            << Setup([](QWidget *w) { pick(cboBox(w, 0), QStringLiteral("Canyon Express")); });
    }

    void passingInputs()
    {
        QFETCH(Setup, setup);
        TestEnv env;
        Window win(Fixture::build(env.dataDir(), Clock::today()));
        fillValidGroup(win.get());
        setup(win.get());
        MsgBox::Script::answer(MsgBox::Answer::No); // the confirmation: the rules held
        static_cast<frmAddNewGroup *>(win.get())->cmdSave_Click();
        // The only box is the confirmation; none of the four inputs tripped a rule.
        QCOMPARE(MsgBox::Script::shown().size(), 1);
        QCOMPARE(MsgBox::Script::last().text, QStringLiteral("Is all the information correct?   "));
    }

    // Key prefixes are "B" for a bus group and "A" for an air junket. The same counter gives the
    // same number part whether the locale writes "." or "," for decimals.
    void keys_data()
    {
        QTest::addColumn<qint64>("counter");
        QTest::addColumn<bool>("air");
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("key");
        QTest::newRow("first bus group") << qint64(0) << false << "en_US" << "B2.67";
        QTest::newRow("first air junket") << qint64(0) << true << "en_US" << "A2.67";
        QTest::newRow("counter 6") << qint64(6) << false << "en_US" << "B18.69";
        QTest::newRow("counter 6, comma locale") << qint64(6) << false << "de_DE" << "B18.69";
        QTest::newRow("counter 6, air") << qint64(6) << true << "de_DE" << "A18.69";
    }

    // An empty database: the key drawn last, "." in any locale; the row
    // keeps the window's quirks, the agent's key and the company's true date.
    void keys()
    {
        QFETCH(qint64, counter);
        QFETCH(bool, air);
        QFETCH(QString, locale);
        QFETCH(QString, key);
        TestEnv env;
        // An end date 800 days ahead means the expired-insurance question is never asked. The
        // three answers go to the confirmation, the print question and the add-another question.
        const QDate old = Clock::today().addDays(800);
        const QString file = emptyDatabase(env, old);
        // The counter is set before the window opens, so the save draws the next key from this
        // value.
        Fixture::Writer(file).setCounter(KeyFamily::Group, counter);
        // The default locale is saved here and restored right after the save. Later rows and tests
        // then run in their usual locale.
        const QLocale before;
        QLocale::setDefault(QLocale(locale));
        Window win(file);
        fillValidGroup(win.get());
        chkBox(win.get(), 3)->setChecked(air);
        MsgBox::Script::answers({MsgBox::Answer::Yes, MsgBox::Answer::No, MsgBox::Answer::Yes});
        static_cast<frmAddNewGroup *>(win.get())->cmdSave_Click();
        QLocale::setDefault(before);
        // lastGroupId still holds the key after Yes to another has cleared the window.
        QCOMPARE(static_cast<frmAddNewGroup *>(win.get())->lastGroupId(), key);
        const QVariantMap row = groupRow(file, key);
        QCOMPARE(row.value(QStringLiteral("Junket")).toString(), air ? QStringLiteral("AIR") : QStringLiteral("BUS"));
        // The row stores the agent's key, not the name picked in the list.
        QCOMPARE(row.value(QStringLiteral("AgentID")).toString(), QStringLiteral("A2"));
    }

    void recordKeepsItsQuirks()
    {
        TestEnv env;
        const QDate old = Clock::today().addDays(-900);
        const QString file = emptyDatabase(env, old);
        Window win(file);
        QWidget *w = win.get();
        fillValidGroup(w);
        // Only the city part is kept from a pick that carries its state and ZIP; it is stored in
        // capitals.
        cboBox(w, 2)->setEditText(QStringLiteral("Las Vegas, NV - 89101"));
        txtBox(w, 0)->setText(QStringLiteral("  Highland Bridge Club  "));
        txtBox(w, 6)->setText(QStringLiteral("Ruth@Example.COM"));
        txtBox(w, 7)->setText(QStringLiteral("WWW.Example.com/Club"));
        pick(cboBox(w, 3), QStringLiteral("Irregular"));
        chkBox(w, 1)->setChecked(true);
        txtBox(w, 8)->setText(QStringLiteral("250"));
        QCOMPARE(child<QDateEdit>(w, QStringLiteral("datBox"))->date(), old);
        // Yes to the expired insurance, the confirmation; no print, no other.
        MsgBox::Script::answers({MsgBox::Answer::Yes, MsgBox::Answer::Yes, MsgBox::Answer::No, MsgBox::Answer::No});
        static_cast<frmAddNewGroup *>(w)->cmdSave_Click();

        const QVariantMap row = groupRow(file, QStringLiteral("B2.67"));
        // The blanks around the name are trimmed; the e-mail and web address are stored in lower
        // case.
        QCOMPARE(row.value(QStringLiteral("GroupName")).toString(), QStringLiteral("Highland Bridge Club"));
        QCOMPARE(row.value(QStringLiteral("City")).toString(), QStringLiteral("LAS VEGAS"));
        // A TaxID with a leading blank and a " - " note are what the window stores when neither
        // was entered.
        QCOMPARE(row.value(QStringLiteral("TaxID")).toString(), QStringLiteral(" NO TAX NUMBER"));
        QCOMPARE(row.value(QStringLiteral("Notes")).toString(), QStringLiteral(" - "));
        QCOMPARE(row.value(QStringLiteral("Email")).toString(), QStringLiteral("ruth@example.com"));
        QCOMPARE(row.value(QStringLiteral("URL")).toString(), QStringLiteral("www.example.com/club"));
        QCOMPARE(row.value(QStringLiteral("TripsPerYear")).toInt(), 1);
        QCOMPARE(row.value(QStringLiteral("Schedule")).toString(), QStringLiteral("Irregular"));
        // Reserve comes from chkBox(1), which is the only box checked; Active is stored as NO.
        QCOMPARE(row.value(QStringLiteral("Reserve")).toString(), QStringLiteral("YES"));
        QCOMPARE(row.value(QStringLiteral("Active")).toString(), QStringLiteral("NO"));
        QCOMPARE(row.value(QStringLiteral("W9")).toString(), QStringLiteral("NO"));
        QCOMPARE(row.value(QStringLiteral("Phone1")).toString(), QStringLiteral("555-1234"));
        QCOMPARE(row.value(QStringLiteral("Fax")).toString(), QString());
        QCOMPARE(row.value(QStringLiteral("AreaCode")).toInt(), 702);
        QCOMPARE(row.value(QStringLiteral("Miles")).toInt(), 250);
        QCOMPARE(row.value(QStringLiteral("AgentID")).toString(), QStringLiteral("A2"));
        QCOMPARE(row.value(QStringLiteral("TransCoID")).toString(), QStringLiteral("4"));
        // The row keeps the company's real end date rather than a date limited by the picker.
        QCOMPARE(row.value(QStringLiteral("InsExpires")).toString(), old.toString(Qt::ISODate));
        QCOMPARE(row.value(QStringLiteral("TotalPaidPerHead")).toDouble(), 0.01);
        QCOMPARE(row.value(QStringLiteral("Cancel")).toString(), QStringLiteral("NO"));
        QVERIFY(Printing::Script::printedFiles().isEmpty());
    }

    // What is typed or pasted into the one-line boxes is stored as typed, one
    // line without control characters, cut at the box's length in characters.
    void typedTextIsStoredAsTyped_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        // The name box holds 50 characters, so 49 'a's leave room for exactly one more character.
        const QString fortyNine(49, QLatin1Char('a'));
        const QString smile = QStringLiteral("\U0001F642");
        QTest::newRow("SQL and LIKE characters") << "' % _ \" ; --" << "' % _ \" ; --";
        QTest::newRow("accents, Chinese, emoji") << QStringLiteral("é ü 中文 ") + smile
                                                 << QStringLiteral("é ü 中文 ") + smile;
        QTest::newRow("300 characters") << QString(300, QLatin1Char('x')) << QString(50, QLatin1Char('x'));
        // The emoji fills two UTF-16 units but counts as one character: 49 + emoji = 50, and the
        // "b" after it is cut.
        QTest::newRow("emoji at the limit") << fortyNine + smile + QStringLiteral("b") << fortyNine + smile;
        // 49 + "b" = 50 characters, so the emoji after it is dropped whole and never split.
        QTest::newRow("emoji beyond the limit") << fortyNine + QStringLiteral("b") + smile
                                                << fortyNine + QStringLiteral("b");
        // The CR-LF pair becomes one blank, the tab becomes one blank and the NUL is removed.
        QTest::newRow("pasted lines, tab and NUL") << QStringLiteral("Line one\r\nLine two\tand") + QChar(0) + QStringLiteral("NUL")
                                                   << "Line one Line two andNUL";
    }
    void typedTextIsStoredAsTyped()
    {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        TestEnv env;
        const QString file = emptyDatabase(env);
        Window win(file);
        fillValidGroup(win.get());
        txtBox(win.get(), 0)->clear();
        txtBox(win.get(), 0)->insert(typed); // as a paste puts it in
        // Yes to the confirmation, then No to printing and No to another, so the row is read
        // straight after.
        MsgBox::Script::answers({MsgBox::Answer::Yes, MsgBox::Answer::No, MsgBox::Answer::No});
        static_cast<frmAddNewGroup *>(win.get())->cmdSave_Click();
        const QVariantMap row = groupRow(file, static_cast<frmAddNewGroup *>(win.get())->lastGroupId());
        QCOMPARE(row.value(QStringLiteral("GroupName")).toString(), stored);
    }

    // A fax with a position left unfilled is refused, not stored as another number.
    void incompleteFaxIsRefused()
    {
        TestEnv env;
        const QString file = emptyDatabase(env);
        Window win(file);
        fillValidGroup(win.get());
        QLineEdit *fax = mskBox(win.get(), 2);
        fax->setFocus();
        // The typing starts at the first position of the mask. Each blank typed leaves one
        // position unfilled, so 8 digits are entered.
        fax->home(false);
        QTest::keyClicks(fax, QStringLiteral("7 2555 123"));
        QCOMPARE(EntryForm::typedCount(fax), 8);
        MsgBox::Script::answers({MsgBox::Answer::Ok});
        static_cast<frmAddNewGroup *>(win.get())->cmdSave_Click();
        QCOMPARE(MsgBox::Script::last().text, QStringLiteral("Enter a complete Fax number or none.  "));
        QCOMPARE(focusName(), QStringLiteral("mskBox(2)"));
        // The empty database had no group, so 0 means the refused fax stored nothing.
        QCOMPARE(groupCount(file), 0);
    }

    // Tab in the notes box moves the focus on; it types no tab.
    void tabLeavesTheNotes()
    {
        TestEnv env;
        Window win(emptyDatabase(env));
        QTextEdit *notes = child<QTextEdit>(win.get(), QStringLiteral("rtBox"));
        notes->setFocus();
        QTest::keyClick(notes, Qt::Key_Tab);
        QVERIFY(!notes->toPlainText().contains(QLatin1Char('\t')));
        QVERIFY(!notes->hasFocus());
    }

    void notesLoseTheirCarriageReturns()
    {
        TestEnv env;
        const QString file = emptyDatabase(env);
        Window win(file);
        fillValidGroup(win.get());
        // Blanks at both ends are trimmed, and the CR of the CR-LF pair is removed.
        child<QTextEdit>(win.get(), QStringLiteral("rtBox"))->setPlainText(QStringLiteral("  first\r\nsecond  "));
        MsgBox::Script::answers({MsgBox::Answer::Yes, MsgBox::Answer::No, MsgBox::Answer::No});
        static_cast<frmAddNewGroup *>(win.get())->cmdSave_Click();
        QCOMPARE(groupRow(file, QStringLiteral("B2.67")).value(QStringLiteral("Notes")).toString(),
                 QStringLiteral("first\nsecond"));
        // A company without an end date stores none.
        QVERIFY(groupRow(file, QStringLiteral("B2.67")).value(QStringLiteral("InsExpires")).isNull());
    }

    void noToTheConfirmationStoresNothing()
    {
        TestEnv env;
        const QString file = emptyDatabase(env);
        Window win(file);
        fillValidGroup(win.get());
        txtBox(win.get(), 0)->setText(QStringLiteral(" Club "));
        MsgBox::Script::answer(MsgBox::Answer::No);
        static_cast<frmAddNewGroup *>(win.get())->cmdSave_Click();
        QCOMPARE(groupCount(file), 0);
        // The box text is left exactly as typed, blanks included, because No only stops the save.
        QCOMPARE(txtBox(win.get(), 0)->text(), QStringLiteral(" Club "));
        // The confirmation's default button is 1, while the print and add-another questions
        // default to 2 (printAndAddAnother).
        QCOMPARE(MsgBox::Script::last().defaultButton, 1);
    }

    // Yes to print: the data sheet of the new key; Yes to another clears.
    void printAndAddAnother()
    {
        TestEnv env;
        const QString file = emptyDatabase(env);
        Window win(file);
        fillValidGroup(win.get());
        // Yes to all three: confirm, print the data sheet, add another.
        MsgBox::Script::answers({MsgBox::Answer::Yes, MsgBox::Answer::Yes, MsgBox::Answer::Yes});
        static_cast<frmAddNewGroup *>(win.get())->cmdSave_Click();
        const QList<MsgBox::Box> shown = MsgBox::Script::shown();
        QCOMPARE(shown.size(), 3);
        QCOMPARE(shown.at(1).text, QStringLiteral("Record Saved\n\nWould you like print the data sheet now? "));
        QCOMPARE(shown.at(1).defaultButton, 2);
        QCOMPARE(shown.at(2).text, QStringLiteral("Would you like to add another Group? "));
        QCOMPARE(shown.at(2).defaultButton, 2);
        QCOMPARE(Printing::Script::printedTitles(), QStringList{QStringLiteral("New Group Data Sheet")});
        // The printed PDF's text must carry the new key and the group name.
        const QString sheet = pdfText(Printing::Script::printedFiles().first());
        QVERIFY2(sheet.contains(QLatin1String("B2.67")), qPrintable(sheet));
        QVERIFY(sheet.contains(QLatin1String("Highland Bridge Club")));
        // Yes to another keeps the window open, empties it and puts the focus back on the first
        // box.
        QVERIFY(win->isVisible());
        QCOMPARE(txtBox(win.get(), 0)->text(), QString());
        QCOMPARE(focusName(), QStringLiteral("cboBox(0)"));
    }

    void noToAnotherCloses()
    {
        TestEnv env;
        const QString file = emptyDatabase(env);
        Window win(file);
        fillValidGroup(win.get());
        // No to another hides the window after the single row is stored.
        MsgBox::Script::answers({MsgBox::Answer::Yes, MsgBox::Answer::No, MsgBox::Answer::No});
        static_cast<frmAddNewGroup *>(win.get())->cmdSave_Click();
        QCOMPARE(groupCount(file), 1);
        QVERIFY(!win->isVisible());
    }

    // The component refuses (an agent deleted meanwhile): nothing stored, the
    // window and its inputs stay.
    void refusedKeepsTheInputs()
    {
        TestEnv env;
        const QString file = emptyDatabase(env);
        Window win(file);
        Fixture::Writer(file).add(Fixture::Agent{.id = QStringLiteral("A4"), .name = QStringLiteral("Tom Becker")});
        fillValidGroup(win.get());
        Fixture::Writer(file).exec(QStringLiteral("DELETE FROM tblAgents WHERE AgentID = 'A2'"));
        // Yes to the confirmation, then Ok to the cancellation box.
        MsgBox::Script::answers({MsgBox::Answer::Yes, MsgBox::Answer::Ok});
        static_cast<frmAddNewGroup *>(win.get())->cmdSave_Click();
        QCOMPARE(MsgBox::Script::last().text, QStringLiteral("This transaction was canceled! "));
        QCOMPARE(MsgBox::Script::last().icon, MsgBox::Icon::Exclamation);
        QCOMPARE(groupCount(file), 0);
        QVERIFY(win->isVisible());
        QCOMPARE(txtBox(win.get(), 0)->text(), QStringLiteral("Highland Bridge Club"));
        QVERIFY(Printing::Script::printedFiles().isEmpty());
    }

    // Another program holds the database locked while the window loads: the
    // lists wait once, then the failure is logged and said in the common
    // box; the window stays open.
    void lockedDatabaseIsSaidOnce()
    {
        TestEnv env;
        const QString file = emptyDatabase(env);
        // A second named SQLite connection to the same file plays the other program. BEGIN
        // EXCLUSIVE holds a lock on the file while the window loads.
        QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other program"));
        {
            other.setDatabaseName(file);
            QVERIFY(other.open());
            QSqlQuery lock(other);
            QVERIFY(lock.exec(QStringLiteral("BEGIN EXCLUSIVE")));
            // One Ok is queued because exactly one box is expected, shown by Form_Load.
            MsgBox::Script::answers({MsgBox::Answer::Ok});
            Window win(file);
            const QList<MsgBox::Box> shown = MsgBox::Script::shown();
            QCOMPARE(shown.size(), 1);
            QCOMPARE(shown.first().icon, MsgBox::Icon::Critical);
            QVERIFY2(shown.first().text.endsWith(QLatin1String("\nIn the: Add New Group code module\nProcedure: Form_Load")),
                     qPrintable(shown.first().text));
            QVERIFY(logText().contains(QLatin1String("Add New Group Load Procedure")));
            QVERIFY(win->isVisible());
            // The lock is released and the connection closed inside the block, while the query and
            // the window still exist.
            QVERIFY(lock.exec(QStringLiteral("ROLLBACK")));
            other.close();
        }
        // The last handle is emptied before removeDatabase. Qt warns and keeps the connection when
        // a QSqlDatabase copy still refers to it.
        other = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("other program"));
    }

    void databaseErrorIsLogged()
    {
        TestEnv env;
        const QString file = emptyDatabase(env);
        // The trigger aborts every insert into tblMain with its own message, so the save fails
        // inside the database.
        Fixture::Writer(file).exec(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON tblMain "
                                                  "BEGIN SELECT RAISE(ABORT, 'disk is full'); END"));
        Window win(file);
        fillValidGroup(win.get());
        MsgBox::Script::answers({MsgBox::Answer::Yes, MsgBox::Answer::Ok});
        static_cast<frmAddNewGroup *>(win.get())->cmdSave_Click();
        const MsgBox::Box box = MsgBox::Script::last();
        QCOMPARE(box.icon, MsgBox::Icon::Critical);
        // The box opens with the error number "#3146" and ends with the module and the procedure.
        QVERIFY2(box.text.startsWith(QLatin1String("ERROR #3146\n\n")), qPrintable(box.text));
        QVERIFY(box.text.endsWith(QLatin1String("\nIn the: Add New Group code module\nProcedure: cmdSave")));
        QFile log(ErrorLog::path());
        QVERIFY(log.open(QIODevice::ReadOnly));
        // The log holds the procedure's header followed by a "---" line.
        QVERIFY(log.readAll().contains("Add New Group Procedure\n---\n"));
        QVERIFY(win->isVisible());
        QCOMPARE(txtBox(win.get(), 0)->text(), QStringLiteral("Highland Bridge Club"));
    }

    // Miles that are no 16-bit whole number ("inf", "nan", beyond 32767, a
    // fraction) are refused by the rule like any other bad miles value:
    // nothing stored.
    void milesOutOfRange_data()
    {
        QTest::addColumn<QString>("miles");
        QTest::addColumn<QString>("message");
        const QString notANumber = QStringLiteral("1-Way Miles must be a number!  ");
        const QString noMiles = QStringLiteral("Enter approximate miles traveled 1-way \nor zero if you don't know.  ");
        // 32767 is the largest 16-bit signed value, so 32768 and 99999 are refused with the
        // not-a-number message.
        QTest::newRow("beyond 16 bits") << "99999" << notANumber;
        QTest::newRow("just beyond") << "32768" << notANumber;
        // The fraction is written in the current locale's decimal form, so the refusal does not
        // depend on "." or ",".
        QTest::newRow("a fraction") << LocaleForms::typed(2.5) << notANumber;
        // "inf", "nan" and "12a" get the other message, the one that asks for the miles.
        QTest::newRow("inf") << "inf" << noMiles;
        QTest::newRow("nan") << "nan" << noMiles;
        QTest::newRow("letters") << "12a" << noMiles;
    }
    void milesOutOfRange()
    {
        QFETCH(QString, miles);
        QFETCH(QString, message);
        TestEnv env;
        const QString file = emptyDatabase(env);
        Window win(file);
        fillValidGroup(win.get());
        txtBox(win.get(), 8)->setText(miles);
        MsgBox::Script::answers({MsgBox::Answer::Ok});
        static_cast<frmAddNewGroup *>(win.get())->cmdSave_Click();
        QCOMPARE(MsgBox::Script::last().text, message);
        QCOMPARE(MsgBox::Script::last().icon, MsgBox::Icon::Exclamation);
        QCOMPARE(focusName(), QStringLiteral("txtBox(8)"));
        QCOMPARE(groupCount(file), 0);
    }

    // No printer: stored once, the failure said, then the question of another.
    void noPrinter()
    {
        TestEnv env;
        // The diverted printer is set before the window opens.
        Printing::Script::divertTo(env.printDir(), true);
        const QString file = emptyDatabase(env);
        Window win(file);
        fillValidGroup(win.get());
        // Answers: confirm, print, Ok to the failure box, No to another.
        MsgBox::Script::answers({MsgBox::Answer::Yes, MsgBox::Answer::Yes, MsgBox::Answer::Ok, MsgBox::Answer::No});
        static_cast<frmAddNewGroup *>(win.get())->cmdSave_Click();
        const QList<MsgBox::Box> shown = MsgBox::Script::shown();
        QCOMPARE(shown.size(), 4);
        QCOMPARE(shown.at(2).icon, MsgBox::Icon::Critical);
        QVERIFY(shown.at(2).text.contains(QLatin1String("Procedure: cmdSave")));
        QCOMPARE(shown.at(3).text, QStringLiteral("Would you like to add another Group? "));
        // The row is stored once, even though printing failed afterwards.
        QCOMPARE(groupCount(file), 1);
        QFile log(ErrorLog::path());
        QVERIFY(log.open(QIODevice::ReadOnly));
        QVERIFY(log.readAll().contains("Add New Group Procedure"));
    }

    // Add > "New Tour Group" opens the window as a child, without a check.
    void menuEntry()
    {
        // Registers the groups module so the main frame's menu holds the entry.
        registerGroups();
        TestEnv env;
        DataComponent::setDatabaseFile(Fixture::build(env.dataDir(), Clock::today()));
        {
            frmMain frame;
            frame.show();
            // trigger fires the menu action by its object name and reports whether the action was
            // found.
            QVERIFY(trigger(&frame, QStringLiteral("mnuAddGroup")));
            QWidget *window = WindowRegistry::find(QStringLiteral("frmAddNewGroup"));
            QVERIFY(window);
            // The window opens inside an MDI sub-window whose frame has no maximize button.
            auto *child = qobject_cast<QMdiSubWindow *>(window->parentWidget());
            QVERIFY(child);
            QVERIFY(window->isVisible());
            QVERIFY(!(child->windowFlags() & Qt::WindowMaximizeButtonHint));
            QCOMPARE(window->size(), QSize(700, 436));
            QVERIFY(MsgBox::Script::shown().isEmpty());
            // Unloading every window inside the block comes before the frame itself is destroyed.
            WindowRegistry::unloadAll();
        }
        // Runs the deleteLater deletions still queued, so no window from this test outlives it.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

// Creates the application object and runs every private slot in turn. The moc include is needed
// because the Q_OBJECT class is defined in this .cpp file.
QTEST_MAIN(TestAddNewGroup)
#include "test_addNewGroup.moc"
