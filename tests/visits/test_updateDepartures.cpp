// The departure window: its rules and figures without a window, then the
// list, a click, and the save with its refusals and its printout.
#include "visits/VisitsModule.h"

#include "platform/MessageBox.h"
#include "platform/Printing.h"
#include "reports/ReportsModule.h"
#include "reports/engine/DataReport.h"
#include "shared/modShared.h"
#include "shell/EntryForm.h"
#include "shell/FocusColours.h"
#include "shell/ListViewFill.h"
#include "support/LocaleForms.h"
#include "VisitTestKit.h"
#include "visits/DepartureRules.h"
#include "visits/VisitBooking.h"
#include "visits/frmUpdateDepartures.h"
#include "zelvo/DataComponent.h"
#include "zelvo/SqlConnection.h"
#include "zelvo/testing/Fixture.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTreeWidget>
#include <QtTest>

#include <condition_variable>
#include <mutex>

using namespace WindowTestKit;
using namespace VisitTestKit;
using DepartureRules::Input;
using LocaleForms::typed;

namespace {

// Inputs that pass every rule: no hotel stay, arrival 8:00, departure 13:00.
Input passing()
{
    // Counts and amounts are strings, as the window's boxes hold them; the hotel figures are "0"
    // to match no hotel stay.
    Input in;
    in.guests = QStringLiteral("40");
    in.coinIn = QStringLiteral("1000");
    in.hours = QStringLiteral("6");
    in.nights = in.rooms = in.compRooms = in.rate = QStringLiteral("0");
    // The same day from 8:00 to 13:00, so the date and time rules pass.
    in.arriveDate = in.departDate = T;
    in.arriveTime = QTime(8, 0);
    in.departTime = QTime(13, 0);
    return in;
}

} // namespace

class TestUpdateDepartures : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Registers the report and visit modules once for all tests.
        registerReports();
        registerVisits();
    }
    void cleanup()
    {
        // Drops the shared data access and the report engine's state after each test, so the next
        // test starts without them.
        DataAccess.reset();
        DataReport::release();
    }

    void rules_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        // Each row holds space-separated changes to the passing inputs, then the message of the
        // first rule expected to break (empty when all pass), then the control expected to take
        // the focus (empty when the rule keeps it).
        QTest::newRow("guests abc") << "guests=abc" << "Enter a valid number of Patrons.  " << "txtBox(0)";
        QTest::newRow("guests empty") << "guests=" << "One or more required fields are empty.\n"
                                                      "The cursor will be located in the field requiring input.  "
                                      << "txtBox(0)";
        QTest::newRow("hours x") << "hours=x" << "Coin In and Hours Stay fields must contain numbers.  " << "txtBox(2)";
        // The rate is typed in the locale's form, while the message always shows it as 0.00.
        QTest::newRow("rate 0.00 with rooms") << "hotel nights=2 rooms=3 rate=" + typed(0)
                                              << "You have Rooms = 3 but Room Rate = 0.00 " << "txtBox(6)";
        // Numbers no office enters.
        QTest::newRow("coin-in below 0") << "coin=-" + typed(5) << "Enter zero or more for the Coin In.  " << "txtBox(1)";
        // Both 1e308 and inf fail the same numeric rule as plain text does.
        QTest::newRow("coin-in 1e308") << "coin=1e308" << "Coin In and Hours Stay fields must contain numbers.  "
                                       << "txtBox(1)";
        QTest::newRow("coin-in inf") << "coin=inf" << "Coin In and Hours Stay fields must contain numbers.  "
                                     << "txtBox(1)";
        QTest::newRow("coin-in 0 passes") << "coin=0" << "" << "";
        QTest::newRow("no hotel, rooms emptied") << "rooms=" << "" << "";
        QTest::newRow("no hotel, nights 2") << "nights=2" << "Hotel Stay is not checked but Nights in Hotel = 2" << "txtBox(3)";
        QTest::newRow("hotel, rooms text") << "hotel nights=2 rooms=abc" << "Hotel Stay is checked but Rooms = 0  " << "txtBox(4)";
        // The part named 13:00 sets the departure time to 8:00 on the arrival day, equal to the
        // arrival. This rule names no control, so its focus is compared as empty.
        QTest::newRow("same date and time") << "depart=0 13:00=08:00" << "Arrive Date & Time are the same as Depart Date & Time!  "
                                            << "";
        QTest::newRow("a day before arrival") << "depart=-1" << "Depart Date & Time are earlier than Arrive Date & Time!  "
                                              << "datBox(1)";
        // Every figure is a number of the locale, not below 0, a count a whole
        // number, and the total commission fits the booking's box.
        QTest::newRow("luggage fee 1e308") << "bag=1e308" << "Enter a valid Luggage Fee amount (0.00 or more).  "
                                           << "txtBagFee";
        QTest::newRow("commission -5") << "commission=-5" << "Enter a valid Commission amount (0.00 or more).  "
                                       << "txtBox(7)";
        // 999999 times the 40 guests is 39999960, shown in the locale's form and too large for the
        // box.
        QTest::newRow("commission too large for 40 guests")
            << "commission=999999"
            << "The Total Commission of " + typed(39999960) + " does not fit its box.  \n"
                   "Check the number of Guests and the Commission fee amount.  "
            << "txtBox(7)";
        QTest::newRow("comp'd rooms abc") << "comp=abc" << "Enter a valid number of Comp'd Rooms (0 or more).  "
                                          << "txtBox(5)";
        QTest::newRow("buses abc") << "buses=abc" << "Enter a valid number of Total Buses (0 or more).  " << "txtBox(8)";
        QTest::newRow("hours below 0") << "hours=-1" << "Enter a whole number of hours (0 or more) for the Hours Stay.  "
                                       << "txtBox(2)";
        // A count is a whole number: a fraction is refused, never rounded.
        QTest::newRow("patrons 2.50") << "guests=" + typed(2.5) << "Enter a valid number of Patrons.  " << "txtBox(0)";
        QTest::newRow("hours 2.50") << "hours=" + typed(2.5)
                                    << "Enter a whole number of hours (0 or more) for the Hours Stay.  " << "txtBox(2)";
        QTest::newRow("comp'd rooms 2.50") << "comp=" + typed(2.5) << "Enter a valid number of Comp'd Rooms (0 or more).  "
                                           << "txtBox(5)";
        // A dollar sign does not rescue a fractional count.
        QTest::newRow("buses $2.50") << "buses=$" + typed(2.5) << "Enter a valid number of Total Buses (0 or more).  "
                                     << "txtBox(8)";
        // Written as 2 in the locale's form, the count passes because its value is whole.
        QTest::newRow("buses 2.00 passes") << "buses=" + typed(2) << "" << "";
        QTest::newRow("typed package") << "package=none" << "Select a Comp Offer Package.  " << "cboBox(0)";
        QTest::newRow("typed agent") << "agent=none" << "Select a Sales Agent.  " << "cboBox(1)";
    }

    // The first rule that fails, its message and the control it names.
    void rules()
    {
        QFETCH(QString, change);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        Input in = passing();
        // Each part is name=value, and section(1) keeps everything after the first '='. hotel,
        // package and agent use no value.
        for (const QString &part : change.split(QLatin1Char(' '))) {
            const QString name = part.section(QLatin1Char('='), 0, 0);
            const QString value = part.section(QLatin1Char('='), 1);
            if (name == QLatin1String("hotel")) in.hotel = true;
            else if (name == QLatin1String("guests")) in.guests = value;
            else if (name == QLatin1String("coin")) in.coinIn = value;
            else if (name == QLatin1String("hours")) in.hours = value;
            else if (name == QLatin1String("nights")) in.nights = value;
            else if (name == QLatin1String("rooms")) in.rooms = value;
            else if (name == QLatin1String("rate")) in.rate = value;
            else if (name == QLatin1String("comp")) in.compRooms = value;
            else if (name == QLatin1String("bag")) in.luggageFee = value;
            else if (name == QLatin1String("commission")) in.commission = value;
            else if (name == QLatin1String("buses")) in.buses = value;
            else if (name == QLatin1String("depart")) in.departDate = T.addDays(value.toInt());
            else if (name == QLatin1String("13:00")) in.departTime = QTime::fromString(value, QStringLiteral("hh:mm"));
            else if (name == QLatin1String("package")) in.packagePicked = false;
            else if (name == QLatin1String("agent")) in.agentPicked = false;
        }
        const auto rules = DepartureRules::rules(in);
        // Gives the index of the first failing rule, or a negative number when all pass.
        const int broken = EntryRules::firstBroken(rules, in);
        QCOMPARE(broken < 0 ? QString() : rules.at(broken).message, message);
        if (broken >= 0)
            QCOMPARE(rules.at(broken).keepsFocus ? QString() : rules.at(broken).control, focus);
    }

    void figures_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("stored");
        // 1000 over 3 guests is 333.33.
        QTest::newRow("3 guests, 1000") << "guests=3 coin=1000" << "coin 1000.00 avg 333.33";
        // 2 paid rooms plus 1 comp'd room make 3, and 237.00 is 3 times 79.00.
        QTest::newRow("rooms 2 + 1 at 79.00, 3 nights") << "hotel nights=3 rooms=2 comp=1 rate=" + typed(79)
                                                         << "rooms 3 amount 237.00 nights 3";
        // In every locale a dollar sign is read, and the number stored is
        // the one the rules read.
        QTest::newRow("40 guests, $2.50") << "bag=$" + typed(2.5) << "fee 2.50 luggage 100.00";
        // 1000.50 written with digit groups reads back as 1000.50; over 40 guests that is 25.0125,
        // stored as 25.01.
        QTest::newRow("coin-in with digit groups") << "coin=" + LocaleForms::shown(1000.5, QStringLiteral("#,##0.00"))
                                                   << "coin 1000.50 avg 25.01";
        // Empty fee boxes store zeros, and with no commission the paid per head is 0.00.
        QTest::newRow("no luggage fee, no commission") << "bag= commission=" << "fee 0.00 luggage 0.00 paid 0.00";
        // An empty buses box stores 1, an empty bus number "---", and empty comp'd rooms 0.
        QTest::newRow("empty buses, bus number, comp'd") << "buses= busno= comp=" << "buses 1 busno --- comp 0";
    }

    // What the save hands over for the inputs.
    void figures()
    {
        QFETCH(QString, change);
        QFETCH(QString, stored);
        Input in = passing();
        // Buses and bus number start set, so the empty-field row shows the defaults that replace
        // them.
        in.buses = QStringLiteral("2");
        in.busNo = QStringLiteral("12");
        for (const QString &part : change.split(QLatin1Char(' '))) {
            const QString name = part.section(QLatin1Char('='), 0, 0);
            const QString value = part.section(QLatin1Char('='), 1);
            if (name == QLatin1String("hotel")) in.hotel = true;
            else if (name == QLatin1String("guests")) in.guests = value;
            else if (name == QLatin1String("coin")) in.coinIn = value;
            else if (name == QLatin1String("nights")) in.nights = value;
            else if (name == QLatin1String("rooms")) in.rooms = value;
            else if (name == QLatin1String("comp")) in.compRooms = value;
            else if (name == QLatin1String("rate")) in.rate = value;
            else if (name == QLatin1String("bag")) in.luggageFee = value;
            else if (name == QLatin1String("commission")) in.commission = value;
            else if (name == QLatin1String("buses")) in.buses = value;
            else if (name == QLatin1String("busno")) in.busNo = value;
        }
        const DepartureRules::Figures f = DepartureRules::figures(in);
        const QMap<QString, QString> all = {
            {"coin", QString::number(f.coinIn, 'f', 2)}, {"avg", QString::number(f.avgCoinIn, 'f', 2)},
            {"rooms", QString::number(f.totalRooms)}, {"amount", QString::number(f.totalRoomAmt, 'f', 2)},
            {"nights", QString::number(f.nights)}, {"fee", QString::number(f.luggageFee, 'f', 2)},
            {"luggage", QString::number(f.totalLuggage, 'f', 2)}, {"paid", QString::number(f.paidPerHead, 'f', 2)},
            {"buses", QString::number(f.buses)}, {"busno", f.busNo}, {"comp", QString::number(f.compRooms)}};
        // stored is read as name and value pairs. Each name is looked up in the figures map and
        // compared as text, and a failure reports the name with the value found.
        const QStringList words = stored.split(QLatin1Char(' '));
        for (int i = 0; i + 1 < words.size(); i += 2)
            QVERIFY2(all.value(words.at(i)) == words.at(i + 1),
                     qPrintable(words.at(i) + QStringLiteral(": ") + all.value(words.at(i))));
    }

    // The waiting visits; a click copies the row's values.
    void loadAndClick()
    {
        TestEnv env;
        // Each window test builds its own fixture file and points the data component at it before
        // the window opens.
        DataComponent::setDatabaseFile(Fixture::build(env.dataDir(), T));
        frmUpdateDepartures w;
        showActive(&w);
        QCOMPARE(w.windowTitle(), QStringLiteral("Update Departure Record"));
        QCOMPARE(w.list()->list()->columnCount(), 24);
        // Only the two waiting visits are listed.
        QCOMPARE(keys(w.list()->list()), (QStringList{"6.72", "8.4"}));
        clickLine(w.list()->list(), QStringLiteral("6.72"));
        QCOMPARE(labelText(&w, QStringLiteral("lblBusCo")), QStringLiteral("Valley Bingo Friends"));
        QCOMPARE(txtBox(&w, 0)->text(), QStringLiteral("40"));
        // Amounts come in the locale's form, as the rules read them back.
        QCOMPARE(txtBox(&w, 1)->text(), typed(0));
        // The shown text must pass the same numeric check the rules apply.
        QVERIFY(EntryForm::isNumeric(txtBox(&w, 1)->text()));
        QCOMPARE(child<QDateEdit>(&w, QStringLiteral("datBox(1)"))->date(), T.addDays(-3));
        // After the click the focus is on the arrival date.
        QCOMPARE(focusName(), QStringLiteral("datBox(0)"));
        // Neither loading nor the click shows a message box.
        QVERIFY(MsgBox::Script::shown().isEmpty());
    }

    void enterChain_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        // Each pair is the control Enter is pressed in and the control expected to hold the focus
        // afterwards. txtBox(9) leads back to txtBox(8), and txtBagFee leads on to rtBox.
        const char *const chain[][2] = {
            {"txtBox(0)", "txtBox(8)"}, {"txtBox(8)", "txtBox(1)"}, {"txtBox(1)", "txtBox(2)"},
            {"txtBox(2)", "chkBox"},    {"chkBox", "txtBox(3)"},    {"txtBox(3)", "txtBox(4)"},
            {"txtBox(4)", "txtBox(5)"}, {"txtBox(5)", "txtBox(6)"}, {"txtBox(6)", "txtBox(7)"},
            {"txtBox(7)", "txtBagFee"}, {"txtBagFee", "rtBox"},     {"txtBox(9)", "txtBox(8)"},
            // No Enter of their own: the focus stays.
            {"cboBox(0)", "cboBox(0)"}, {"datBox(0)", "datBox(0)"}, {"timBox(1)", "timBox(1)"},
        };
        for (const auto &[from, to] : chain)
            QTest::newRow(from) << QString::fromLatin1(from) << QString::fromLatin1(to);
    }

    // Enter moves the focus along the chain and is swallowed (no save).
    void enterChain()
    {
        QFETCH(QString, from);
        TestEnv env;
        DataComponent::setDatabaseFile(Fixture::build(env.dataDir(), T));
        frmUpdateDepartures w;
        QVERIFY(showActive(&w));
        clickLine(w.list()->list(), QStringLiteral("6.72"));
        QWidget *source = child<QWidget>(&w, from);
        source->setFocus();
        // After Enter the focus must be on the row's "to" control. No message box means no save
        // was started.
        QTest::keyClick(source, Qt::Key_Return);
        QTEST(focusName(), "to");
        QVERIFY(MsgBox::Script::shown().isEmpty());
    }

    void focusColours_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("caption");
        // Each input is paired with the caption that colours with it; the check box is its own
        // caption.
        const char *const pairs[][2] = {
            {"txtBox(0)", "lblPatrons"},  {"txtBox(1)", "lblCoinIn"},      {"txtBox(2)", "lblHours"},
            {"txtBox(3)", "lblNights"},   {"txtBox(4)", "lblRooms"},       {"txtBox(5)", "lblComps"},
            {"txtBox(6)", "lblRate"},     {"txtBox(7)", "lblPerHead"},     {"txtBox(8)", "lblBuses"},
            {"txtBox(9)", "lblBusNo"},    {"txtBagFee", "lblLuggage"},     {"cboBox(0)", "lblOffer"},
            {"cboBox(1)", "lblSalesAgent"}, {"datBox(0)", "lblArriveDate"}, {"datBox(1)", "lblDepartDate"},
            {"timBox(0)", "lblArriveTime"}, {"timBox(1)", "lblDepartTime"}, {"chkBox", "chkBox"},
        };
        for (const auto &[input, caption] : pairs)
            QTest::newRow(input) << QString::fromLatin1(input) << QString::fromLatin1(caption);
    }

    // An input's caption is blue while the input has the focus, black after;
    // every other caption stays black.
    void focusColours()
    {
        QFETCH(QString, input);
        QFETCH(QString, caption);
        TestEnv env;
        DataComponent::setDatabaseFile(Fixture::build(env.dataDir(), T));
        frmUpdateDepartures w;
        QVERIFY(showActive(&w));
        child<QWidget>(&w, input)->setFocus();
        QCOMPARE(EntryForm::captionColour(child<QWidget>(&w, caption)), FocusColours::Blue);
        // Picks a caption other than the one under test, so every row checks that a different
        // caption stays black.
        const QString other = caption == QLatin1String("lblPatrons") ? QStringLiteral("lblCoinIn") : QStringLiteral("lblPatrons");
        QCOMPARE(EntryForm::captionColour(child<QWidget>(&w, other)), FocusColours::Black);
        // Moving the focus to the list takes it from the input, so its caption turns black again.
        w.list()->list()->setFocus();
        QCOMPARE(EntryForm::captionColour(child<QWidget>(&w, caption)), FocusColours::Black);
    }

    // A button is green while it has the focus, then the system's face again.
    void buttonColours()
    {
        TestEnv env;
        DataComponent::setDatabaseFile(Fixture::build(env.dataDir(), T));
        frmUpdateDepartures w;
        QVERIFY(showActive(&w));
        for (const char *name : {"cmdSave", "cmdClear", "cmdExit"}) {
            QPushButton *b = button(&w, QString::fromLatin1(name));
            // An invalid colour means the button has no colour of its own and shows the system
            // face.
            QVERIFY(!FocusColours::backColour(b).isValid());
            b->setFocus();
            QCOMPARE(FocusColours::backColour(b), FocusColours::Green);
            // Moving the focus to a text box takes it off the button.
            txtBox(&w, 0)->setFocus();
            QVERIFY2(!FocusColours::backColour(b).isValid(), name);
        }
    }

    void hotelStayOnLeavingNights_data()
    {
        QTest::addColumn<bool>("hotel");
        QTest::addColumn<int>("left");     // the box the focus leaves
        QTest::addColumn<bool>("typed");   // the nights typed, or as the row click left them
        QTest::addColumn<QStringList>("after");
        const QStringList kept{"2", "3", "1", "79.00"};
        const QStringList zeros{"0", "0", "0", "0"};
        // With Hotel Stay off, leaving nights zeroes all four boxes whether the value was typed or
        // not. With it on, or when leaving paid rooms, they keep 2, 3, 1 and 79.00.
        QTest::newRow("no hotel stay, nights typed") << false << 3 << true << zeros;
        QTest::newRow("no hotel stay, nights passed through") << false << 3 << false << zeros;
        QTest::newRow("hotel stay, nights") << true << 3 << true << kept;
        QTest::newRow("no hotel stay, paid rooms") << false << 4 << true << kept;
    }

    // Leaving the nights box without Hotel Stay makes nights, paid rooms,
    // comp'd rooms and rate "0"; with Hotel Stay, or leaving another box,
    // they stay.
    void hotelStayOnLeavingNights()
    {
        QFETCH(bool, hotel);
        QFETCH(int, left);
        QFETCH(bool, typed);
        QFETCH(QStringList, after);
        TestEnv env;
        DataComponent::setDatabaseFile(Fixture::build(env.dataDir(), T));
        frmUpdateDepartures w;
        QVERIFY(showActive(&w));
        clickLine(w.list()->list(), QStringLiteral("6.72"));
        child<QCheckBox>(&w, QStringLiteral("chkBox"))->setChecked(hotel);
        const QStringList values{"2", "3", "1", "79.00"};
        // txtBox 3 to 6 are nights, paid rooms, comp'd rooms and rate, as their captions in
        // focusColours show.
        for (int i = 0; i < 4; ++i)
            txtBox(&w, 3 + i)->setText(values.at(i));
        QLineEdit *box = txtBox(&w, left);
        box->setFocus();
        if (typed) {
            box->clear();
            // Retypes the value the box already held, so only typing versus not typing differs
            // between rows.
            QTest::keyClicks(box, values.at(left - 3));
        }
        // Moving to txtBox(7) makes the focus leave the chosen box, which is when the reset runs.
        txtBox(&w, 7)->setFocus();
        QStringList got;
        for (int i = 3; i <= 6; ++i)
            got << txtBox(&w, i)->text();
        QCOMPARE(got, after);
    }

    // Stored with the drawn keys; Yes prints that sheet; the list read again.
    void saveAndPrint()
    {
        TestEnv env;
        const QString file = Fixture::build(env.dataDir(), T);
        DataComponent::setDatabaseFile(file);
        // Printouts go to the test's print folder instead of a printer.
        Printing::Script::divertTo(env.printDir());
        frmUpdateDepartures w;
        showActive(&w);
        clickLine(w.list()->list(), QStringLiteral("6.72"));
        txtBox(&w, 1)->setText(QStringLiteral("1000"));
        txtBox(&w, 7)->setText(typed(2.5));
        // Both of the save's questions are answered Yes; the second one gets the sheet printed.
        MsgBox::Script::answers({MsgBox::Answer::Yes, MsgBox::Answer::Yes});
        w.cmdSave_Click();
        QCOMPARE(MsgBox::Script::shown().size(), 2);
        QVERIFY(MsgBox::Script::last().text.startsWith(QStringLiteral("Valley Bingo Friends has been updated!\n\n")));
        QCOMPARE(scalar(file, QStringLiteral("SELECT DepartureID || ' ' || VisitID FROM tblDepartures WHERE ConfNo = '6.72'")),
                 QStringLiteral("D5.2 V5.2"));
        // 40 guests at 2.50 a head give the stored TripPerHead of 100.
        QCOMPARE(scalar(file, QStringLiteral("SELECT TripPerHead FROM tblNewVisits WHERE ConfNo = '6.72'")),
                 QStringLiteral("100"));
        // Waits for the background printing to end before the printed files are read.
        Printing::finishPrinting(); // the sheet prints in the background
        const QStringList printed = Printing::Script::printedFiles();
        QCOMPARE(printed.size(), 1);
        QVERIFY(pdfText(printed.first()).contains(QStringLiteral("Valley Bingo Friends")));
        // The saved visit has left the list, and the window is cleared.
        QCOMPARE(keys(w.list()->list()), QStringList{"8.4"});
        QCOMPARE(labelText(&w, QStringLiteral("lblBusCo")), QString());
        Printing::Script::end();
    }

    // A booking's notes as its save stored them, the user's 250 characters
    // with both insurance notes at their head, leave the departure free to
    // be saved; they are stored as they were.
    void bookingNotesWithInsuranceNotes()
    {
        TestEnv env;
        const QString file = Fixture::build(env.dataDir(), T);
        // NotesLimit characters of user text with the expired note and the past-visit note added,
        // as a booking's save would store them.
        const QString notes = VisitRules::withNote(
            VisitRules::withNote(QString(VisitRules::NotesLimit, QLatin1Char('n')), VisitRules::expiredNote()),
            VisitRules::pastVisitNote(QDate(2026, 12, 28)));
        Fixture::Writer(file).exec(QStringLiteral("UPDATE tblNewVisits SET Notes = ? WHERE ConfNo = '6.72'"), {notes});
        DataComponent::setDatabaseFile(file);
        Printing::Script::divertTo(env.printDir());
        frmUpdateDepartures w;
        showActive(&w);
        clickLine(w.list()->list(), QStringLiteral("6.72"));
        txtBox(&w, 1)->setText(QStringLiteral("1000"));
        MsgBox::Script::answers({MsgBox::Answer::Yes, MsgBox::Answer::Yes});
        w.cmdSave_Click();
        QVERIFY2(MsgBox::Script::last().text.startsWith(QStringLiteral("Valley Bingo Friends has been updated!")),
                 qPrintable(MsgBox::Script::last().text));
        // The notes are stored unchanged apart from trimming.
        QCOMPARE(scalar(file, QStringLiteral("SELECT Notes FROM tblNewVisits WHERE ConfNo = '6.72'")), notes.trimmed());
        Printing::finishPrinting();
        Printing::Script::end();
    }

    // The window is back to the user before its sheet prints: with the
    // printing worker still busy on an earlier printout, the save has
    // stored, cleared the window and read its list again, and the sheet
    // prints once the worker gets to it.
    void backBeforeTheSheetPrints()
    {
        TestEnv env;
        const QString file = Fixture::build(env.dataDir(), T);
        DataComponent::setDatabaseFile(file);
        std::mutex mutex;
        std::condition_variable changed;
        bool busy = true;
        // Queues an earlier print job whose producer blocks until busy is false. This keeps the
        // printing worker occupied for the whole save.
        Printing::printLater({[&] {
                                  std::unique_lock lock(mutex);
                                  // wait rechecks !busy under the lock, so a wakeup before the
                                  // flag is cleared goes back to waiting.
                                  changed.wait(lock, [&] { return !busy; });
                                  PrintJob earlier;
                                  earlier.title = QStringLiteral("Earlier");
                                  return earlier;
                              }},
                             {});
        frmUpdateDepartures w;
        showActive(&w);
        clickLine(w.list()->list(), QStringLiteral("6.72"));
        MsgBox::Script::answers({MsgBox::Answer::Yes, MsgBox::Answer::Yes});
        // busy is cleared only after this call, so the call has to return while the worker is
        // still blocked; a save that waited for its printout would hang here.
        w.cmdSave_Click();
        QCOMPARE(scalar(file, QStringLiteral("SELECT COUNT(*) FROM tblDepartures WHERE ConfNo = '6.72'")), QStringLiteral("1"));
        QCOMPARE(keys(w.list()->list()), QStringList{"8.4"});
        QCOMPARE(labelText(&w, QStringLiteral("lblBusCo")), QString());
        // Nothing has printed yet, because the earlier job is still held.
        QVERIFY(Printing::Script::printedTitles().isEmpty());
        {
            // The flag changes under the lock, and notify_all follows once the lock is released.
            const std::lock_guard lock(mutex);
            busy = false;
        }
        changed.notify_all();
        Printing::finishPrinting();
        // The earlier job prints first and the departure sheet second, in the order they were
        // queued.
        QCOMPARE(Printing::Script::printedTitles(), (QStringList{"Earlier", "Departure Update Data Sheet"}));
        QVERIFY(pdfText(Printing::Script::printedFiles().last()).contains(QStringLiteral("Valley Bingo Friends")));
    }

    // A sheet that fails after the window is back says so in the save's
    // box, naming the window; the departure stays recorded once.
    void sheetFailingLater()
    {
        TestEnv env;
        const QString file = Fixture::build(env.dataDir(), T);
        DataComponent::setDatabaseFile(file);
        // The print folder does not exist, so the sheet fails after the save has stored.
        Printing::Script::divertTo(QDir(env.root()).filePath(QStringLiteral("no such folder")));
        frmUpdateDepartures w;
        showActive(&w);
        clickLine(w.list()->list(), QStringLiteral("6.72"));
        // The third answer, Ok, closes the error box.
        MsgBox::Script::answers({MsgBox::Answer::Yes, MsgBox::Answer::Yes, MsgBox::Answer::Ok});
        w.cmdSave_Click();
        // The error arrives from the background, so QTRY_COMPARE polls until the third box has
        // been shown.
        QTRY_COMPARE(MsgBox::Script::shown().size(), 3);
        const MsgBox::Box box = MsgBox::Script::last();
        QCOMPARE(box.icon, MsgBox::Icon::Critical);
        QVERIFY2(box.text.startsWith(QStringLiteral("ERROR #75")), qPrintable(box.text));
        QVERIFY(box.text.contains(QStringLiteral("In the: ") + w.windowTitle() + QStringLiteral(" module")));
        QVERIFY(box.text.endsWith(QStringLiteral("Procedure: cmdSave")));
        // The failure is also written to the log.
        QVERIFY(logText().contains(QStringLiteral("Save Departures Procedure")));
        // The failed sheet does not get the departure stored a second time.
        QCOMPARE(scalar(file, QStringLiteral("SELECT COUNT(*) FROM tblDepartures WHERE ConfNo = '6.72'")), QStringLiteral("1"));
        QVERIFY(Printing::Script::printedFiles().isEmpty());
    }

    void refusals_data()
    {
        QTest::addColumn<QString>("meanwhile");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("counter");  // the departure counter after
        // The value record stands for a departure written to the file after the click; any other
        // value is SQL run directly on the file.
        QTest::newRow("recorded meanwhile") << "record" << "This Group departure has already been recorded. " << "3";
        QTest::newRow("cancelled meanwhile") << "UPDATE tblNewVisits SET Cancel = 'YES' WHERE ConfNo = '6.72'"
                                             << changedMeanwhile(QStringLiteral("This transaction was canceled! ")) << "4";
    }

    // Refused: the message, the inputs kept, the list read again.
    void refusals()
    {
        QFETCH(QString, meanwhile);
        QFETCH(QString, message);
        QFETCH(QString, counter);
        TestEnv env;
        const QString file = Fixture::build(env.dataDir(), T);
        DataComponent::setDatabaseFile(file);
        frmUpdateDepartures w;
        showActive(&w);
        clickLine(w.list()->list(), QStringLiteral("6.72"));
        // A typed value that must survive the refusal.
        txtBox(&w, 1)->setText(QStringLiteral("777"));
        if (meanwhile == QLatin1String("record")) {
            Fixture::Writer(file).add(Fixture::Departure{.groupId = Fixture::Ids::ValleyBingo,
                                                         .confNo = QStringLiteral("6.72"), .departDate = T.addDays(-3)});
        } else {
            Fixture::Writer(file).exec(meanwhile);
        }
        // Yes confirms the save, and Ok closes the refusal.
        MsgBox::Script::answers({MsgBox::Answer::Yes, MsgBox::Answer::Ok});
        w.cmdSave_Click();
        QCOMPARE(MsgBox::Script::last().text, message);
        QCOMPARE(txtBox(&w, 1)->text(), QStringLiteral("777"));
        QCOMPARE(scalar(file, QStringLiteral("SELECT COUNT(*) FROM tblDepartures WHERE ConfNo = '6.72' AND BusNo = '---' "
                                             "AND DepartureID IS NOT NULL")),
                 QStringLiteral("0"));
        QCOMPARE(scalar(file, QStringLiteral("SELECT Value FROM tblCounters WHERE Family = 'NewDepartureID'")), counter);
        // Only the cancellation row checks the list, which has been read again without 6.72.
        if (meanwhile != QLatin1String("record"))
            QCOMPARE(keys(w.list()->list()), QStringList{"8.4"});
    }

    // No printer: the box; stored once, then cleared and read again.
    void noPrinter()
    {
        TestEnv env;
        const QString file = Fixture::build(env.dataDir(), T);
        DataComponent::setDatabaseFile(file);
        // The second argument makes the diverted printer count as missing.
        Printing::Script::divertTo(env.printDir(), true);
        frmUpdateDepartures w;
        showActive(&w);
        clickLine(w.list()->list(), QStringLiteral("6.72"));
        MsgBox::Script::answers({MsgBox::Answer::Yes, MsgBox::Answer::Yes, MsgBox::Answer::Ok});
        w.cmdSave_Click();
        // The printer box is the last one shown, after the save has stored.
        QCOMPARE(MsgBox::Script::last().title, QStringLiteral("  PRINTER NOT FOUND"));
        QCOMPARE(scalar(file, QStringLiteral("SELECT COUNT(*) FROM tblDepartures WHERE ConfNo = '6.72'")), QStringLiteral("1"));
        // The departure is stored once, and the list is read again even without a printer.
        QCOMPARE(keys(w.list()->list()), QStringList{"8.4"});
        Printing::Script::end();
    }
};

QTEST_MAIN(TestUpdateDepartures)
#include "test_updateDepartures.moc"
