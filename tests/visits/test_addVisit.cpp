// The booking window: its lists, the group click, the calculators, the
// rules, the save with its stored visit, data sheets and questions, the
// failures, and the menu entry.
#include "reports/ReportsModule.h"
#include "visits/VisitsModule.h"

#include "platform/Clock.h"
#include "platform/MessageBox.h"
#include "platform/Printing.h"
#include "reports/engine/DataReport.h"
#include "shared/Format.h"
#include "shared/modShared.h"
#include "shell/EntryForm.h"
#include "shell/FocusColours.h"
#include "shell/ListLoaders.h"
#include "shell/ListViewFill.h"
#include "shell/WindowRegistry.h"
#include "shell/frmMain.h"
#include "support/DbProbe.h"
#include "support/LocaleForms.h"
#include "support/WindowTestKit.h"
#include "visits/VisitBooking.h"
#include "visits/frmAddVisit.h"
#include "zelvo/DataComponent.h"
#include "zelvo/Schema.h"
#include "zelvo/testing/Fixture.h"

#include <QAbstractSpinBox>
#include <QAccessible>
#include <QDateTimeEdit>
#include <QDialog>
#include <QMdiSubWindow>
#include <QPointer>
#include <QRadioButton>
#include <QTextCursor>
#include <QTextEdit>

using namespace WindowTestKit;
using LocaleForms::typed;
using Fill = std::function<void(QWidget *)>;
using Change = std::function<void(VisitEntry &)>;
// QTest data columns can hold only types known to Qt's meta-type system. Declaring the two
// std::function aliases and the icon enum lets the data tables carry a preparing step, a change to
// an entry and an expected icon, just as they carry strings and dates.
Q_DECLARE_METATYPE(Fill)
Q_DECLARE_METATYPE(Change)
Q_DECLARE_METATYPE(MsgBox::Icon)

namespace {

// The one group the booking database holds. fillBooking clicks it, the fixture visits are added
// for it, and the stored visit's GroupID and the worksheet's GroupID argument are compared with
// it.
const QString kGroup = QStringLiteral("B2.67");

// The booking window under test, owned by a unique_ptr so that it is destroyed when the test's
// Window goes out of scope. The accessors find its controls by object name, so a renamed control
// makes them return nothing.
struct Window
{
    std::unique_ptr<frmAddVisit> w;
    // The database file is set before the window is built and shown, because the load that fills
    // the lists reads that file: loadWithoutGroups sees its warning while this constructor runs.
    explicit Window(const QString &file)
    {
        DataComponent::setDatabaseFile(file);
        w = std::make_unique<frmAddVisit>();
        EntryForm::nameBoxesByCaptions(w.get()); // as the registry names every window it builds
        // The window is made visible and active so that focus moves made by the window's handlers
        // can be read back through focusName in the tests.
        showActive(w.get());
    }
    // The arrow gives the window's own members, such as cmdSave_Click, list(), taxRate() and
    // windowTitle(). get() hands the plain widget to the kit helpers (txtBox, cboBox, chkBox),
    // which look children up by name.
    frmAddVisit *operator->() const { return w.get(); }
    QWidget *get() const { return w.get(); }
    QTreeWidget *list() const { return child<QTreeWidget>(w.get(), QStringLiteral("lvBusCo")); }
    QLabel *label(const QString &name) const { return child<QLabel>(w.get(), name); }
    // The data labels follow the "name(index)" pattern. For example, data(9) finds "lblData(9)",
    // which a group click fills with the insurance expiry, and data(11) finds the one for the
    // transport company.
    QLabel *data(int i) const { return label(QStringLiteral("lblData(%1)").arg(i)); }
    // From the tests: option(0) is Credit Card (it offers Visa as card type), option(1) is Check
    // (stored as PayType "Check"), and option(2) also clears the card type.
    QRadioButton *option(int i) const { return child<QRadioButton>(w.get(), QStringLiteral("optbutton(%1)").arg(i)); }
    // picker(0) holds the visit date (a week ahead by default, never before the start date) and
    // picker(1) holds the arrival time (8:00 by default).
    QDateTimeEdit *picker(int i) const { return child<QDateTimeEdit>(w.get(), QStringLiteral("datPik(%1)").arg(i)); }
    QLineEdit *expiry() const { return child<QLineEdit>(w.get(), QStringLiteral("mskBox")); }
    QTextEdit *notes() const { return child<QTextEdit>(w.get(), QStringLiteral("rtBox")); }
    // Finds the line through the window's own rowWithKey, makes it current and emits itemClicked
    // directly. This runs the window's group-click handler without a mouse event. A missing key
    // calls qFatal, which ends the whole test run, not just the current test.
    void click(const QString &key) const
    {
        QTreeWidgetItem *row = w->list()->rowWithKey(key);
        if (!row)
            qFatal("no group %s", qPrintable(key));
        list()->setCurrentItem(row);
        emit list()->itemClicked(row, 0);
    }
};

// A database with nothing booked and its counters at the start: one group
// (B2.67, insured to T+200, agent A2, company 4), the package GOLD PLAY and
// a tax rate of 0.0825.
QString bookingDatabase(const QString &folder)
{
    // createDatabase gives the path of a new empty database in the folder. Everything below is
    // written into that file through one Writer, and the window opens it afterwards.
    const QString file = Schema::createDatabase(folder);
    Fixture::Writer w(file);
    // The rate used by the tax calculator and the room amount. For example, a room rate of 80
    // becomes 80 × 1.0825 = 86.60, the RoomAmt that storesTheVisit and commaDecimalLocale expect.
    w.setTaxRate(0.0825);
    w.add(Fixture::Agent{.id = QStringLiteral("A2"), .name = QStringLiteral("Maria Lopez")});
    // The company's insurance end and the package's expiry are placed relative to T.
    // storesTheVisit reads them back from the stored visit as T+200 and T+90.
    w.add(Fixture::Company{.id = QStringLiteral("4"), .name = QStringLiteral("Desert Sun Coaches"),
                           .insEnds = T.addDays(200)});
    w.add(Fixture::Package{.id = QStringLiteral("P3.2"), .name = QStringLiteral("GOLD PLAY"),
                           .code = QStringLiteral("GP-100"), .value = 25, .expires = T.addDays(90)});
    // The group is insured to T+200. A visit on the default day T+7 therefore raises no insurance
    // question, and fillBooking's answers start with the confirmation.
    w.add(Fixture::Group{.id = kGroup, .name = QStringLiteral("Sunset Seniors Club"), .insurance = QStringLiteral("YES"),
                         .insExpires = T.addDays(200), .city = QStringLiteral("Henderson"),
                         .taxId = QStringLiteral("88-1234567"), .schedule = QStringLiteral("Weekly"),
                         .agentId = QStringLiteral("A2"), .transCoId = QStringLiteral("4")});
    return file;
}

// A booking that passes every rule: the group, the package, 2 buses, 40
// guests, 6 hours, the deposit of 200.00 required, paid by check.
void fillBooking(const Window &win)
{
    // The group is clicked first because a group click resets the boxes, options and lists (see
    // secondClickResets). Anything set before it would be lost.
    win.click(kGroup);
    // txtBox(0) is the bus count, txtBox(1) the guests and txtBox(12) the hours to stay. The rule
    // messages in rules_data name these same controls as their focus.
    pick(cboBox(win.get(), 1), QStringLiteral("GOLD PLAY"));
    txtBox(win.get(), 0)->setText(QStringLiteral("2"));
    txtBox(win.get(), 1)->setText(QStringLiteral("40"));
    txtBox(win.get(), 12)->setText(QStringLiteral("6"));
    // chkBox(0) is Deposit Required. The 200.00 amount is not typed here: the window writes it
    // into txtBox(7) itself, as secondClickResets and clickWhereNoGroupIs check.
    chkBox(win.get(), 0)->setChecked(true);
    win.option(1)->setChecked(true);
}

// The booking database on 2026-03-01, its group's insurance ended the day
// before.
QString uninsuredBookingDatabase(const QString &folder)
{
    // The clock is fixed before the database and window exist. With today at 2026-03-01, the
    // insurance end of 2026-02-28 lies before both today and the visit of 2026-03-15, which brings
    // the insurance questions and notes.
    Clock::setFixed(QDateTime(QDate(2026, 3, 1), QTime(10, 30)));
    const QString file = bookingDatabase(folder);
    // The statement has no WHERE, so it changes every row of tblMain. Here that is only the one
    // group that bookingDatabase wrote.
    Fixture::Writer(file).exec(QStringLiteral("UPDATE tblMain SET InsExpires = ?"), {QDate(2026, 2, 28)});
    return file;
}

// A booking for 2026-03-15 that passes every rule but the payment: none is
// chosen.
void fillUnpaidBooking(const Window &win)
{
    fillBooking(win);
    // A checked radio button in an auto-exclusive set ignores setChecked(false). Exclusivity is
    // switched off for the uncheck and back on after it, which leaves no payment type chosen.
    win.option(1)->setAutoExclusive(false);
    win.option(1)->setChecked(false);
    win.option(1)->setAutoExclusive(true);
    // The date is set after fillBooking, whose group click would otherwise leave the default
    // week-ahead date, so the visit falls on 2026-03-15 as the notes expect.
    win.picker(0)->setDate(QDate(2026, 3, 15));
}

void hotelStay(const Window &win, const QString &nights)
{
    // chkBox(2) is Hotel Stay and txtBox(2) the nights. The rate of 80 (txtBox(4)) and 10 paid
    // rooms (txtBox(5)) give 86.60 a room with tax, and 86.60 × 10 × 3 nights = 2598.00 for a
    // three-night stay.
    chkBox(win.get(), 2)->setChecked(true);
    txtBox(win.get(), 2)->setText(nights);
    // typed() writes the rate in the current locale's form, so the window reads it the same way
    // under any default locale.
    txtBox(win.get(), 4)->setText(typed(80));
    txtBox(win.get(), 5)->setText(QStringLiteral("10"));
}

QList<QVariantMap> visits(const QString &file)
{
    // Ordered by rowid so that the first record is the oldest one inserted. The fixture's visit
    // comes before the one the window saves.
    return DbProbe::records(file, QStringLiteral("SELECT * FROM tblNewVisits ORDER BY rowid"));
}

// Reads one family's counter from tblCounters. A family with no row gives 0, so "never drawn" and
// "no row yet" read the same, which is what the paths rows with 0 drawn rely on.
qint64 counter(const QString &file, const char *family)
{
    const auto found = DbProbe::records(file, QStringLiteral("SELECT Value FROM tblCounters WHERE Family = ?"),
                            {QString::fromLatin1(family)});
    return found.isEmpty() ? 0 : found.first().value(QStringLiteral("Value")).toLongLong();
}

// The first rule that stops (or asks) for an entry; the filling rules go on.
const EntryRules::Rule<VisitEntry> *firstStop(const QList<EntryRules::Rule<VisitEntry>> &rules, const VisitEntry &e)
{
    // firstBroken returns the index of the first broken rule at or after the start, or a negative
    // number when none is. The loop walks every broken rule in order and skips those that only
    // fill values. The pointer returned points into the caller's list, which must outlive it.
    for (int i = EntryRules::firstBroken(rules, e); i >= 0; i = EntryRules::firstBroken(rules, e, i + 1))
        if (!rules.at(i).fills)
            return &rules.at(i);
    return nullptr;
}

// An entry that passes every rule (a visit on 15 March 2026, today 1 March
// 2026, insured to the end of the year, a card that runs to 03/2026).
VisitEntry validEntry()
{
    // Each field sits just inside its rule. Deposit is checked with an amount, a payment is
    // chosen, the insured date is after the visit, and the expiry shows all six digits typed. The
    // expiry 03/2026 runs through the visit's month, while 02/2026 in rules_data is refused.
    VisitEntry e;
    e.agent = QStringLiteral("Maria Lopez");
    e.package = QStringLiteral("GOLD PLAY");
    e.buses = QStringLiteral("2");
    e.guests = QStringLiteral("40");
    e.visitDate = QDate(2026, 3, 15);
    e.today = QDate(2026, 3, 1);
    e.insExpires = QDate(2026, 12, 31);
    e.hours = QStringLiteral("6");
    e.deposit = true;
    e.depositAmt = typed(200);
    e.paymentChosen = true;
    e.cardType = QStringLiteral("Visa");
    e.expiryShown = QStringLiteral("03/2026");
    e.expiryTyped = 6;
    return e;
}

// A stand-in for the contract worksheet: notes what it was told and closes.
QVariantMap g_worksheetArguments;
// Counts only worksheets that were visible when their timer fired, which tells a worksheet that
// was shown from one that was merely built. Both globals outlive every test, and only
// contractWorksheet sets them.
int g_worksheetShown = 0;

} // namespace

// Each private slot is one test, run in the order declared. QTest calls initTestCase once before
// all of them, and cleanup after each test function, including after every data row of a
// data-driven test.
class TestAddVisit : public QObject
{
    Q_OBJECT

private slots:
    // The report and visit modules are registered once for the whole run, before any test opens a
    // window or triggers a menu entry.
    void initTestCase()
    {
        registerReports();
        registerVisits();
    }

    // Runs after every test. It closes any windows still open, drops the data access object and
    // the report engine, then performs pending deleteLater calls at once. Without this, windows
    // scheduled for deletion would still exist while the next test opens its own database.
    void cleanup()
    {
        WindowRegistry::unloadAll();
        DataAccess.reset();
        DataReport::release();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The lists on the fixture: packages on offer today or later, every
    // group in name order with its 15 columns, nothing chosen, the dates
    // a week ahead at 8:00 AM. The first header click sorts descending.
    void loadFillsTheLists()
    {
        TestEnv env;
        // Fixture::build writes the standard fixture into this test's folder. Its six groups, four
        // agents and three current packages are what the counts below expect.
        Window win(Fixture::build(env.dataDir(), T));
        QVERIFY(MsgBox::Script::shown().isEmpty());
        QCOMPARE(win->windowTitle(), QStringLiteral("Add New Visit"));
        QCOMPARE(items(cboBox(win.get(), 1)),
                 (QStringList{QStringLiteral("GOLD PLAY"), QStringLiteral("NO OFFER"), QStringLiteral("SILVER SLOTS")}));
        QCOMPARE(cboBox(win.get(), 0)->count(), 4);
        // The agent, package and card-type boxes (indices 0, 1 and 3) start with no entry chosen,
        // so nothing is booked until the user picks.
        for (int i : {0, 1, 3})
            QCOMPARE(cboBox(win.get(), i)->currentIndex(), -1);
        QCOMPARE(win->taxRate(), 0.0825);
        QCOMPARE(win.picker(0)->date(), T.addDays(7));
        // The earliest date the picker accepts is T itself, and its default is a week later.
        QCOMPARE(win.picker(0)->minimumDate(), T);
        QCOMPARE(win.picker(1)->time(), QTime(8, 0));
        QCOMPARE(captions(win.list()),
                 (QStringList{"GID", "Group Name", "Address", "Address", "City", "Telephone", "FAX", "Contact", "Tax #",
                              "Ins Exp", "Transport", "Schedule", "Agent", "Miles", "TID"}));
        QStringList names = column(win.list(), 1);
        QCOMPARE(names.size(), 6);
        QStringList sorted = names;
        // The window's name order is checked against a case-insensitive sort. A plain compare
        // would place lowercase names after every uppercase one.
        std::sort(sorted.begin(), sorted.end(), [](const QString &a, const QString &b) {
            return a.compare(b, Qt::CaseInsensitive) < 0;
        });
        QCOMPARE(names, sorted);
        // rowTexts gives the line's column texts in header order. Column 4 (City) joins the city,
        // state and ZIP, and column 9 (Ins Exp) holds the short date of the insurance end.
        const QStringList sunset = ListViewFill::rowTexts(win->list()->rowWithKey(kGroup));
        QCOMPARE(sunset.at(4), QStringLiteral("Las Vegas, NV 89101"));
        QCOMPARE(sunset.at(9), ReportFormat::shortDate(T.addDays(200)));
        // A single click on the name header must give exactly the reverse of the ascending order
        // just checked.
        clickHeader(win.list(), 1);
        std::reverse(sorted.begin(), sorted.end());
        QCOMPARE(column(win.list(), 1), sorted);
    }

    // No group: the warning during the load, the window open all the same.
    void loadWithoutGroups()
    {
        TestEnv env;
        // The answer is queued before the Window is built, because the warning comes during the
        // load inside its constructor. The text is compared with its two trailing blanks.
        MsgBox::Script::answer(MsgBox::Answer::Ok);
        Window win(Schema::createDatabase(env.dataDir()));
        QCOMPARE(MsgBox::Script::last().text, QStringLiteral("No Group records were found!  "));
        QCOMPARE(MsgBox::Script::last().icon, MsgBox::Icon::Exclamation);
        QVERIFY(win->isVisible());
        QCOMPARE(win.list()->topLevelItemCount(), 0);
    }

    // A group list that cannot be read: logged and said in the error box,
    // the window open with the other lists filled.
    void loadFailure()
    {
        TestEnv env;
        const QString file = bookingDatabase(env.dataDir());
        // Renaming the Schedule column makes the group query fail while the package and agent
        // queries, which do not read tblMain's Schedule, still succeed.
        Fixture::Writer(file).exec(QStringLiteral("ALTER TABLE tblMain RENAME COLUMN Schedule TO Schedule2"));
        MsgBox::Script::answer(MsgBox::Answer::Ok);
        Window win(file);
        const MsgBox::Box box = MsgBox::Script::last();
        QCOMPARE(box.icon, MsgBox::Icon::Critical);
        // The error box names the window and the failing procedure on lines of their own, and the
        // log names the same procedure. Together they place the failure for whoever reads either.
        QVERIFY2(box.text.contains(QStringLiteral("\nSee the Add New Visit code module\nProcedure: Load Groups")),
                 qPrintable(box.text));
        QVERIFY(logText().contains(QStringLiteral("Load Groups Procedure")));
        QVERIFY(win->isVisible());
        QVERIFY(items(cboBox(win.get(), 1)).contains(QStringLiteral("GOLD PLAY")));
    }

    void groupClickFlags_data()
    {
        QTest::addColumn<QString>("taxId");
        QTest::addColumn<QDate>("insExpires");
        QTest::addColumn<QString>("company");
        // One flag per label, in this order: tax number (lblData(8)), insurance (lblData(9)) and
        // company (lblData(11)).
        QTest::addColumn<QList<bool>>("red"); // tax number, insurance, company
        // A tax ID of " NO TAX NUMBER", with its leading blank, is red. A real number such as
        // "77-1" is not.
        QTest::newRow("no tax number, blank ahead") << " NO TAX NUMBER" << T << "Desert Sun" << QList<bool>{true, false, false};
        // Insured to the day before T is red. Insured to T+5 or to 1 October of the next year is
        // not.
        QTest::newRow("insured to yesterday") << "77-1" << T.addDays(-1) << "Desert Sun" << QList<bool>{false, true, false};
        QTest::newRow("insured to 1 October next year")
            << "77-1" << QDate(T.year() + 1, 10, 1) << "Desert Sun" << QList<bool>{false, false, false};
        // Only the uppercase "UNDECIDED" marks the company red. The lowercase row below shows the
        // match is case-sensitive.
        QTest::newRow("UNDECIDED") << "77-1" << T.addDays(5) << "UNDECIDED" << QList<bool>{false, false, true};
        QTest::newRow("undecided") << "77-1" << T.addDays(5) << "undecided" << QList<bool>{false, false, false};
    }
    // The group's warnings in red; the labels show the values behind a blank.
    void groupClickFlags()
    {
        QFETCH(QString, taxId);
        QFETCH(QDate, insExpires);
        QFETCH(QString, company);
        QFETCH(QList<bool>, red);
        TestEnv env;
        const QString file = bookingDatabase(env.dataDir());
        // The placeholders bind in order: tax ID, insurance end, company, then the group key for
        // the WHERE.
        Fixture::Writer(file).exec(QStringLiteral("UPDATE tblMain SET TaxID = ?, InsExpires = ?, TransCo = ? WHERE GroupID = ?"),
                                   {taxId, insExpires, company, kGroup});
        Window win(file);
        win.click(kGroup);
        const auto isRed = [&](int i) { return FocusColours::foreColour(win.data(i)) == EntryForm::Red; };
        QCOMPARE((QList<bool>{isRed(8), isRed(9), isRed(11)}), red);
        // Every data label starts with one blank before its value. That is why the tax ID row with
        // a leading blank shows two.
        QCOMPARE(win.data(0)->text(), QStringLiteral(" Sunset Seniors Club"));
        QCOMPARE(win.data(8)->text(), QLatin1Char(' ') + taxId);
        QCOMPARE(win.data(9)->text(), QLatin1Char(' ') + ReportFormat::shortDate(insExpires));
        QCOMPARE(win.data(11)->text(), QLatin1Char(' ') + company);
        QCOMPARE(cboBox(win.get(), 0)->currentText(), QStringLiteral("Maria Lopez"));
        // After the click the focus moves to the agent box, which the group click has already set
        // to the group's own agent.
        QCOMPARE(focusName(), QStringLiteral("cboBox(0)"));
    }

    // A second group click resets the boxes, options and lists, keeps the
    // typed numbers and writes the deposit again; each agent's name brings
    // its own key.
    void secondClickResets()
    {
        TestEnv env;
        const QString file = bookingDatabase(env.dataDir());
        {
            // The inner braces end this Writer before the window opens the file, so the window
            // reads the two extra agents and the second group.
            Fixture::Writer w(file);
            w.add(Fixture::Agent{.id = QStringLiteral("A4"), .name = QStringLiteral("adams")});
            w.add(Fixture::Agent{.id = QStringLiteral("A6"), .name = QStringLiteral("Baker")});
            // The second group's agent is A6, Baker. Clicking it must replace Maria Lopez in the
            // agent box along with that agent's key.
            w.add(Fixture::Group{.id = QStringLiteral("B5.34"), .name = QStringLiteral("Valley Bingo"),
                                 .agentId = QStringLiteral("A6")});
        }
        Window win(file);
        fillBooking(win);
        // Choosing Credit Card fills the card-type box with Visa. The second group click must then
        // clear both the option and the card type.
        win.option(0)->setChecked(true);
        QCOMPARE(cboBox(win.get(), 3)->currentText(), QStringLiteral("Visa"));
        // The deposit is changed to 50 here and must be back at 200 after the second click. The
        // guests (40), by contrast, are kept.
        txtBox(win.get(), 7)->setText(QStringLiteral("50"));
        win.click(QStringLiteral("B5.34"));
        for (int i = 0; i <= 3; ++i)
            QVERIFY(!chkBox(win.get(), i)->isChecked());
        for (int i = 0; i <= 2; ++i)
            QVERIFY(!win.option(i)->isChecked());
        QCOMPARE(cboBox(win.get(), 1)->currentIndex(), -1);
        QCOMPARE(cboBox(win.get(), 3)->currentIndex(), -1);
        QCOMPARE(txtBox(win.get(), 1)->text(), QStringLiteral("40"));
        QCOMPARE(txtBox(win.get(), 7)->text(), typed(200));
        QCOMPARE(cboBox(win.get(), 0)->currentText(), QStringLiteral("Baker"));
        QCOMPARE(cboBox(win.get(), 0)->currentData(ListLoaders::AgentIdRole).toString(), QStringLiteral("A6"));
        // The two new agents differ in case and order ("adams", "Baker"). Each name must still
        // bring its own key, A4 or A6, through the AgentIdRole data.
        pick(cboBox(win.get(), 0), QStringLiteral("adams"));
        QCOMPARE(cboBox(win.get(), 0)->currentData(ListLoaders::AgentIdRole).toString(), QStringLiteral("A4"));
        // Check and Cash clear the card type; Credit Card offers Visa again.
        pick(cboBox(win.get(), 3), QStringLiteral("Discover"));
        // From Discover, option(2) clears the card type, and returning to Credit Card (option(0))
        // offers Visa again.
        win.option(2)->setChecked(true);
        QCOMPARE(cboBox(win.get(), 3)->currentIndex(), -1);
        win.option(0)->setChecked(true);
        QCOMPARE(cboBox(win.get(), 3)->currentText(), QStringLiteral("Visa"));
    }

    // A click below the groups, after a group was chosen and in an empty
    // list: the boxes, options and group labels cleared, the deposit
    // "200.00", the typed numbers kept; the save then asks for a group.
    void clickWhereNoGroupIs_data()
    {
        QTest::addColumn<bool>("groups");
        QTest::newRow("after a group") << true;
        QTest::newRow("empty list") << false;
    }
    void clickWhereNoGroupIs()
    {
        QFETCH(bool, groups);
        TestEnv env;
        // With no groups, the empty database warns during the load, so its answer must be queued
        // before the window is built.
        if (!groups)
            MsgBox::Script::answer(MsgBox::Answer::Ok);
        Window win(groups ? bookingDatabase(env.dataDir()) : Schema::createDatabase(env.dataDir()));
        if (groups) {
            fillBooking(win);
            QCOMPARE(win.data(0)->text(), QStringLiteral(" Sunset Seniors Club"));
        } else {
            // Without a group to click, the guests, deposit and payment are set directly so the
            // test can show which of them the empty click clears and which it keeps.
            txtBox(win.get(), 1)->setText(QStringLiteral("40"));
            chkBox(win.get(), 0)->setChecked(true);
            win.option(1)->setChecked(true);
        }
        txtBox(win.get(), 7)->setText(QStringLiteral("50"));
        // A click below the last line, or anywhere in an empty list, works like choosing no group:
        // every group label, box and option is cleared.
        clickBelowLines(win.list());
        for (int i = 0; i <= 11; ++i)
            QVERIFY2(win.data(i)->text().isEmpty(), qPrintable(QString::number(i)));
        QVERIFY(win.label(QStringLiteral("lblID"))->text().isEmpty());
        QVERIFY(win.list()->selectedItems().isEmpty());
        for (int i = 0; i <= 3; ++i)
            QVERIFY(!chkBox(win.get(), i)->isChecked());
        for (int i = 0; i <= 2; ++i)
            QVERIFY(!win.option(i)->isChecked());
        for (int i : {0, 1, 3})
            QCOMPARE(cboBox(win.get(), i)->currentIndex(), -1);
        // The deposit goes back to 200 with two decimals in the current locale's form, not to the
        // 50 typed.
        QCOMPARE(txtBox(win.get(), 7)->text(), QLocale().toString(200.0, 'f', 2));
        QCOMPARE(txtBox(win.get(), 1)->text(), QStringLiteral("40"));
        MsgBox::Script::answer(MsgBox::Answer::Ok);
        win->cmdSave_Click();
        QCOMPARE(MsgBox::Script::last().text, QStringLiteral("Please select a Group from the list above. "));
        // With no group the save stops at its first message, so no visit is stored.
        QVERIFY(visits(DataComponent::databaseFile()).isEmpty());
    }

    // Enter walks the inputs in their order from the agent to the card's
    // expiry, where it stops.
    void enterChain()
    {
        TestEnv env;
        Window win(bookingDatabase(env.dataDir()));
        win.click(kGroup);
        // The name of the focused control. A date picker is reported by its own name, since Qt
        // gives focus to the line edit inside it.
        const auto focused = [] {
            QWidget *w = QApplication::focusWidget();
            // A date picker's focus is its inner text box.
            if (w && qobject_cast<QAbstractSpinBox *>(w->parentWidget()))
                w = w->parentWidget();
            return w ? w->objectName() : QString();
        };
        QStringList seen{focused()};
        // 24 presses of Return give 25 names: 23 steps from the agent box to the expiry box, then
        // one more press that stays on the expiry box.
        for (int i = 0; i < 24; ++i) {
            // The key goes to whatever holds the focus now, as a user's keystroke would, so each
            // step starts from where the previous Enter left the focus.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            seen << focused();
        }
        QCOMPARE(seen, (QStringList{"cboBox(0)", "cboBox(1)", "txtBox(0)", "txtBox(1)", "datPik(0)", "datPik(1)",
                                    "txtBox(12)", "chkBox(0)", "chkBox(1)", "chkBox(2)", "chkBox(3)", "txtBox(2)",
                                    "txtBox(3)", "txtBox(4)", "txtBox(5)", "txtBox(6)", "txtBox(7)", "txtBox(8)",
                                    "txtBox(9)", "optbutton(0)", "cboBox(3)", "txtBox(10)", "txtBox(11)", "mskBox",
                                    "mskBox"}));
        // At the end the expiry box's heading is red, because it holds the focus. The agent
        // heading is black again, because the focus has left it.
        QCOMPARE(FocusColours::foreColour(win.label(QStringLiteral("lblExpDate"))), EntryForm::Red);
        QCOMPARE(FocusColours::foreColour(win.label(QStringLiteral("lblAgent"))), FocusColours::Black);
    }

    void calculators_data()
    {
        QTest::addColumn<double>("taxRate");
        QTest::addColumn<QString>("rate");
        QTest::addColumn<QString>("totalAmt");
        QTest::addColumn<QString>("focus"); // "" unchanged
        // 100 × 1.0825 = 108.25, and the focus moves on to the paid rooms box.
        QTest::newRow("100") << 0.0825 << "100" << typed(108.25) << "txtBox(5)";
        // 50 × 1.0825 = 54.125, shown as 54.13, so the half cent rounds up.
        QTest::newRow("50, half a cent up") << 0.0825 << "50" << typed(54.13) << "txtBox(5)";
        // Without a tax row the rate is 0, so 100 stays 100.
        QTest::newRow("100, no tax row") << 0.0 << "100" << typed(100) << "txtBox(5)";
        // An empty or non-numeric rate shows a total of 0 and leaves the focus where it was.
        QTest::newRow("empty") << 0.0825 << "" << typed(0) << "";
        QTest::newRow("letters") << 0.0825 << "abc" << typed(0) << "";
    }
    void calculators()
    {
        QFETCH(double, taxRate);
        QFETCH(QString, rate);
        QFETCH(QString, totalAmt);
        QFETCH(QString, focus);
        TestEnv env;
        const QString file = bookingDatabase(env.dataDir());
        // Deleting the only tax row lets the window load a rate of 0.
        if (taxRate == 0)
            Fixture::Writer(file).exec(QStringLiteral("DELETE FROM tblTaxRate"));
        Window win(file);
        // The focus is put on txtBox(3) first, so rows with an empty focus can show that the
        // calculator leaves it there.
        txtBox(win.get(), 3)->setFocus();
        txtBox(win.get(), 4)->setText(rate);
        win->cmdAddTax_Click();
        QCOMPARE(win.label(QStringLiteral("lblTotalAmt"))->text(), totalAmt);
        QCOMPARE(focusName(), focus.isEmpty() ? QStringLiteral("txtBox(3)") : focus);
        QVERIFY(MsgBox::Script::shown().isEmpty());
    }

    void totalFee_data()
    {
        QTest::addColumn<QString>("guests");
        QTest::addColumn<QString>("commission");
        QTest::addColumn<QString>("total");   // txtBox(9) after
        QTest::addColumn<QString>("message"); // "" none
        QTest::addColumn<QString>("focus");
        // 40 guests × 5 = 200. Guests of 0 give 0, with no message.
        QTest::newRow("40 x 5") << "40" << "5" << typed(200) << "" << "txtBox(3)";
        QTest::newRow("0 x 5") << "0" << "5" << typed(0) << "" << "txtBox(3)";
        // A commission typed with a thousands separator is read: 5 × 1,000 = 5,000.
        QTest::newRow("5 x 1,000") << "5" << LocaleForms::shown(1000, QStringLiteral("#,##0")) << typed(5000) << ""
                                   << "txtBox(3)";
        // The total's box takes 8 characters: a longer total is refused, never cut.
        QTest::newRow("just fits its box") << "1000" << typed(99.99) << typed(99990) << "" << "txtBox(3)";
        // 9,999 × 99,999 = 999,890,001, which does not fit. The box is emptied, the message names
        // the total, and the focus goes to the commission.
        QTest::newRow("too large for its box")
            << "9999" << "99999" << ""
            << QStringLiteral("The Total Commission of %1 does not fit its box.  \n"
                              "Check the number of Guests and the Commission fee amount.  ")
                   .arg(typed(999890001))
            << "txtBox(8)";
        // A missing guest count or commission leaves the 9.99 already in the total box untouched
        // and sends the focus to the missing input.
        QTest::newRow("no guests") << "" << "5" << "9.99" << "Please enter the number of Guests expected " << "txtBox(1)";
        QTest::newRow("no commission") << "40" << "" << "9.99" << "Please enter the Commission fee amount "
                                       << "txtBox(8)";
    }
    void totalFee()
    {
        QFETCH(QString, guests);
        QFETCH(QString, commission);
        QFETCH(QString, total);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        TestEnv env;
        Window win(bookingDatabase(env.dataDir()));
        txtBox(win.get(), 3)->setFocus();
        txtBox(win.get(), 1)->setText(guests);
        txtBox(win.get(), 8)->setText(commission);
        // 9.99 is written first so each row can show whether the total box was rewritten, emptied
        // or left alone.
        txtBox(win.get(), 9)->setText(QStringLiteral("9.99"));
        // An answer is queued only for rows that expect a message box.
        if (!message.isEmpty())
            MsgBox::Script::answer(MsgBox::Answer::Ok);
        win->cmdTotalFee_Click();
        QCOMPARE(txtBox(win.get(), 9)->text(), total);
        QCOMPARE(focusName(), focus);
        if (!message.isEmpty())
            QCOMPARE(MsgBox::Script::last().text, message);
    }

    void rules_data()
    {
        QTest::addColumn<Change>("change");
        QTest::addColumn<QString>("message");
        QTest::addColumn<MsgBox::Icon>("icon");
        QTest::addColumn<QString>("focus");
        using I = MsgBox::Icon;
        // Builds one data row. The icon is Exclamation unless the row names another one, and the
        // focus is the expected control's object name.
        const auto row = [](const char *name, Change change, const QString &message, const char *focus,
                            I icon = I::Exclamation) {
            QTest::newRow(name) << change << message << icon << QString::fromLatin1(focus);
        };
        // The shared start of three expiry messages: "See Credit Card Expire Date." followed by
        // two line breaks.
        const QString card = QStringLiteral("See Credit Card Expire Date.  \n\n");
        // The buses are cleared too, to show that the agent rule comes before the bus rule.
        row("1 no agent", [](VisitEntry &e) { e.agent.clear(); e.buses.clear(); }, "Select a Sales Agent.  ", "cboBox(0)");
        row("2 no package", [](VisitEntry &e) { e.package.clear(); }, "Select a Comp Offer Package.  ", "cboBox(1)");
        // Clearing the insurance date as well shows that the bus rule stops the entry before the
        // insurance question is reached.
        row("3 no buses, before any question", [](VisitEntry &e) { e.buses.clear(); e.insExpires = {}; },
            "Enter number of buses expected for this visit.  ", "txtBox(0)");
        row("3 buses -1", [](VisitEntry &e) { e.buses = "-1"; }, "Enter number of buses expected for this visit.  ",
            "txtBox(0)");
        // A count is a whole number: a fraction is refused, never rounded.
        row("3 buses 2.50", [](VisitEntry &e) { e.buses = typed(2.5); }, "Enter number of buses expected for this visit.  ",
            "txtBox(0)");
        // Insured until 10 March is before the 15 March visit, so the entry stops at a question,
        // with the focus on cmdClear. An empty insurance date asks the same question.
        row("4 insured until before the visit", [](VisitEntry &e) { e.insExpires = QDate(2026, 3, 10); },
            VisitRules::InsuranceBeforeVisit, "cmdClear", I::Question);
        row("4 no insurance date asks", [](VisitEntry &e) { e.insExpires = {}; }, VisitRules::InsuranceBeforeVisit,
            "cmdClear", I::Question);
        row("6 guests abc", [](VisitEntry &e) { e.guests = "abc"; }, "Enter number of Guests expected!  ", "txtBox(1)");
        row("7 nights", [](VisitEntry &e) { e.nights = "x"; }, "Enter number of Nights in Hotel!  ", "txtBox(2)");
        row("8 paid rooms", [](VisitEntry &e) { e.paidRooms = "x"; }, "Enter number of Paid Rooms Required in Hotel!  ",
            "txtBox(5)");
        row("9 comp rooms", [](VisitEntry &e) { e.compRooms = "x"; }, "Enter number of Comp'd Rooms!  ", "txtBox(6)");
        row("9 comp rooms $2.50", [](VisitEntry &e) { e.compRooms = "$" + typed(2.5); }, "Enter number of Comp'd Rooms!  ",
            "txtBox(6)");
        // Two comp rooms against an empty paid-rooms count exceed the rooms required.
        row("10 comp 2, paid empty", [](VisitEntry &e) { e.compRooms = "2"; },
            "Number of Comp'd Rooms exceed Rooms Required!  ", "txtBox(6)");
        row("11 room rate", [](VisitEntry &e) { e.roomRate = "x"; }, "Enter a valid Room Rate amount $.  ", "txtBox(4)");
        row("13 commission", [](VisitEntry &e) { e.commission = "x"; }, "Enter a valid Commission Fee amount!   ",
            "txtBox(8)");
        row("15 hours of blanks", [](VisitEntry &e) { e.hours = "   "; }, "Enter the Hours to Stay number!   ",
            "txtBox(12)");
        row("16 hours abc", [](VisitEntry &e) { e.hours = "abc"; }, "Enter a valid Hours to Stay number!   ",
            "txtBox(12)");
        row("17 deposit checked, none", [](VisitEntry &e) { e.depositAmt.clear(); },
            "Deposit Required is checked but no Deposit amount entered!  ", "txtBox(7)");
        // Unchecking Deposit Required while 200 is still entered stops the entry with the amount
        // named in its message.
        row("18 deposit untouched, box unchecked", [](VisitEntry &e) { e.deposit = false; },
            "Deposit Required is not checked but\nyou entered a Deposit amount of $" + typed(200) + "  ", "txtBox(7)");
        row("19 deposit abc", [](VisitEntry &e) { e.deposit = false; e.depositAmt = "abc"; },
            "Enter zero or a valid Deposit amount!  ", "txtBox(7)");
        // Hotel Stay checked with the nights left empty is refused. A later passing row shows that
        // nights of 0 are accepted.
        row("20 hotel without nights", [](VisitEntry &e) { e.hotel = true; },
            "Hotel Stay is checked but \nno Nights in Hotel are listed. ", "txtBox(2)");
        row("21 nights without hotel", [](VisitEntry &e) { e.nights = "2"; },
            "Hotel Stay is not checked but \nNights in Hotel is showing 2", "txtBox(2)");
        row("22 luggage fee abc", [](VisitEntry &e) { e.luggageFee = "abc"; },
            "Luggage Assistance is checked but \nno Luggage Fee Amount is listed or \nthe amount is not a valid number. ",
            "txtBox(3)");
        // Even a luggage fee of 0 is refused while Luggage Assistance is unchecked, so any amount
        // typed counts.
        row("23 luggage fee 0 unchecked", [](VisitEntry &e) { e.luggageFee = "0"; },
            "Luggage Assistance is not checked but \nLuggage Fee Amount is showing $0", "txtBox(3)");
        row("24 no payment", [](VisitEntry &e) { e.paymentChosen = false; }, "Please select a Payment Type",
            "optbutton(0)");
        // An untouched mask shows its placeholders, "__/____", with no digits typed. Four typed
        // digits give "12/20__", which is refused with a Critical icon.
        row("25 expiry untyped", [](VisitEntry &e) { e.expiryShown = "__/____"; e.expiryTyped = 0; },
            "Please enter the Credit Card Expiration Date. ", "mskBox");
        row("26 12/20__", [](VisitEntry &e) { e.expiryShown = "12/20__"; e.expiryTyped = 4; },
            "Check the Credit Card Expire Date", "mskBox", I::Critical);
        // A card running to 02/2026 ends before the 15 March 2026 visit.
        row("27 02/2026", [](VisitEntry &e) { e.expiryShown = "02/2026"; },
            card + "The card will expire before the visit date! ", "mskBox", I::Critical);
        row("28 13/2027", [](VisitEntry &e) { e.expiryShown = "13/2027"; }, card + "There is no Month number 13 ",
            "mskBox", I::Critical);
        // With today at 2026-03-01, 05/2037 is refused while 05/2036 passes in the row below, so
        // the year's upper bound lies between them.
        row("29 05/2037", [](VisitEntry &e) { e.expiryShown = "05/2037"; }, card + "The Year is incorrect! 2037 ",
            "mskBox", I::Critical);
        row("passes: 05/2036, hotel with nights 0, no card type", [](VisitEntry &e) {
            e.expiryShown = "05/2036"; e.hotel = true; e.nights = "0"; }, QString(), "");
        // With Check chosen and no card type, even the impossible expiry 13/1999 passes, so the
        // expiry rules apply only with a card type.
        row("passes: check without card type", [](VisitEntry &e) { e.cardType.clear(); e.expiryShown = "13/1999"; },
            QString(), "");
    }
    // The first rule each entry breaks, with its message, icon and focus.
    void rules()
    {
        QFETCH(Change, change);
        QFETCH(QString, message);
        QFETCH(MsgBox::Icon, icon);
        QFETCH(QString, focus);
        // Each row starts from the passing entry and changes only what it tests, so the rule it
        // breaks is the first one to stop.
        VisitEntry entry = validEntry();
        change(entry);
        // The rules are built from the entry itself, and the list lives to the end of the test, so
        // the pointer that firstStop returns stays valid.
        const QList<EntryRules::Rule<VisitEntry>> rules = VisitRules::rules(entry);
        const EntryRules::Rule<VisitEntry> *stop = firstStop(rules, entry);
        if (message.isEmpty()) {
            QVERIFY2(!stop, stop ? qPrintable(stop->message) : "");
            return;
        }
        QVERIFY(stop);
        QCOMPARE(stop->message, message);
        // A rule that asks is shown as a Question whatever icon it carries, so the expected icon
        // is compared with that in mind.
        QCOMPARE(stop->asks ? MsgBox::Icon::Question : stop->icon, icon);
        QCOMPARE(stop->control, focus);
    }

    // Notes typed to their limit take the insurance notes on top of them: a
    // Save refused after the notes came, then one with the payment chosen,
    // stores them all, and typing in between cuts nothing of them.
    void notesAtTheLimitTakeTheInsuranceNotes()
    {
        TestEnv env;
        // The uninsured database makes the save add the expired-insurance note and the past-visit
        // note ahead of the notes typed.
        const QString file = uninsuredBookingDatabase(env.dataDir());
        // Sheets go to files in the test's print folder, and the save that succeeds later prints
        // to them.
        Printing::Script::divertTo(env.printDir());
        Window win(file);
        fillUnpaidBooking(win);
        // Inside this test, typed is a string of NotesLimit "n" characters, hiding the typed()
        // helper.
        const QString typed(VisitRules::NotesLimit, QLatin1Char('n'));
        win.notes()->setFocus();
        // Five more keys are pressed than the limit allows, and the box keeps exactly the limit.
        QTest::keyClicks(win.notes(), typed + QStringLiteral("nnnnn"));
        QCOMPARE(win.notes()->toPlainText(), typed);
        using A = MsgBox::Answer;
        // Yes to the confirmation and the two questions before the payment rule, then Ok to
        // "Please select a Payment Type".
        MsgBox::Script::answers({A::Yes, A::Yes, A::Yes, A::Ok});
        win->cmdSave_Click();
        QCOMPARE(MsgBox::Script::last().text, QStringLiteral("Please select a Payment Type"));
        const QString noted = win.notes()->toPlainText();
        // The two insurance notes sit above the typed notes, each on its own line. This is longer
        // than the limit, since they were added by the window and not typed.
        QCOMPARE(noted, VisitRules::expiredNote() + QLatin1Char('\n') + VisitRules::pastVisitNote(QDate(2026, 3, 15))
                            + QLatin1Char('\n') + typed);
        win.notes()->setFocus();
        win.notes()->moveCursor(QTextCursor::End);
        // A key typed at the end of the notes, which are already past the limit, adds nothing and
        // removes none of what is there.
        QTest::keyClicks(win.notes(), QStringLiteral("x"));
        QCOMPARE(win.notes()->toPlainText(), noted);

        win.option(1)->setChecked(true);
        MsgBox::Script::clearShown();
        // Ok for boxes that have only Ok, No to the offers to print or to add another visit, and
        // Yes to every other question. This lets the save run to its end without printing or
        // reopening.
        MsgBox::Script::respond([](const MsgBox::Box &box) {
            const bool offer = box.text.contains(QLatin1String("print"), Qt::CaseInsensitive)
                               || box.text.contains(QLatin1String("another"), Qt::CaseInsensitive);
            return box.buttons == MsgBox::Buttons::Ok ? A::Ok : offer ? A::No : A::Yes;
        });
        win->cmdSave_Click();
        // No box with an Exclamation icon appeared, so no rule stopped this second save.
        for (const MsgBox::Box &box : MsgBox::Script::shown())
            QVERIFY2(box.icon != MsgBox::Icon::Exclamation, qPrintable(box.text));
        // The stored notes are the window's notes with blanks trimmed, so nothing was cut on the
        // way to tblNewVisits.
        QCOMPARE(DbProbe::value(file, QStringLiteral("SELECT Notes FROM tblNewVisits ORDER BY rowid DESC LIMIT 1")),
                 QVariant(TrimBlanks(noted)));
    }

    // Through the window: the expiry read as shown, the payment heading red
    // with the focus on "Credit Card" (not chosen), the insurance notes
    // added once whatever the Saves, and No to a question ending it all.
    void validationOnTheWindow()
    {
        TestEnv env;
        const QString file = uninsuredBookingDatabase(env.dataDir());
        Window win(file);
        fillUnpaidBooking(win);
        // These notes stand for anything typed before the save, and the insurance notes must go on
        // top of them.
        win.notes()->setPlainText(QStringLiteral("Bring the banner"));
        const QString notes = VisitRules::expiredNote() + QLatin1Char('\n')
                              + VisitRules::pastVisitNote(QDate(2026, 3, 15)) + QStringLiteral("\nBring the banner");
        using A = MsgBox::Answer;
        // Twice: Yes, Yes to the insurance, then no payment chosen. The
        // second Save trims the notes (their leading blank) and adds nothing.
        for (const QString &expected : {notes, notes.mid(1)}) {
            MsgBox::Script::answers({A::Yes, A::Yes, A::Yes, A::Ok});
            win->cmdSave_Click();
            QCOMPARE(MsgBox::Script::last().text, QStringLiteral("Please select a Payment Type"));
            QCOMPARE(win.notes()->toPlainText(), expected);
        }
        // The payment heading turns red, and the focus sits on the Credit Card option without
        // choosing it.
        QCOMPARE(FocusColours::foreColour(win.label(QStringLiteral("lblPayType"))), EntryForm::Red);
        QCOMPARE(focusName(), QStringLiteral("optbutton(0)"));
        QVERIFY(!win.option(0)->isChecked());

        // The card expiry as the box shows it, untyped positions included.
        win.option(0)->setChecked(true);
        // Typed into the expiry mask: six digits show 02/2026, which is before the visit, while
        // four show 12/20__ with the year unfinished. Both are refused and the focus returns to
        // the mask.
        for (const auto &[typed, message] : {std::pair<QString, QString>{"022026", "expire before the visit date! "},
                                              {"1220", "Check the Credit Card Expire Date"}}) {
            win.expiry()->setText(typed);
            MsgBox::Script::answers({A::Yes, A::Yes, A::Yes, A::Ok});
            win->cmdSave_Click();
            QVERIFY2(MsgBox::Script::last().text.endsWith(message), qPrintable(MsgBox::Script::last().text));
            QCOMPARE(focusName(), QStringLiteral("mskBox"));
        }

        // No to the insurance question: focus on Clear, nothing stored.
        MsgBox::Script::clearShown();
        // Yes to the confirmation, then No to the insurance question, which ends the save.
        MsgBox::Script::answers({A::Yes, A::No});
        win->cmdSave_Click();
        QCOMPARE(MsgBox::Script::last().text, VisitRules::InsuranceBeforeVisit);
        QCOMPARE(focusName(), QStringLiteral("cmdClear"));
        QVERIFY(visits(file).isEmpty());
        // Nothing stored and no confirmation number drawn, because the save stopped before its
        // write.
        QCOMPARE(counter(file, "NewConfNo"), 0);
    }

    void storesTheVisit_data()
    {
        QTest::addColumn<bool>("hotel");
        QTest::newRow("day trip, check") << false;
        QTest::newRow("hotel stay of 3 nights, card") << true;
    }
    // The visit as stored, its number said and both sheets printed for a
    // hotel stay; the card number nowhere in full.
    void storesTheVisit()
    {
        QFETCH(bool, hotel);
        TestEnv env;
        const QString file = bookingDatabase(env.dataDir());
        Window win(file);
        fillBooking(win);
        // The number holds blanks, a dash and a dot, so the check at the end covers the typed form
        // as well as the digits alone.
        const QString card = QStringLiteral("1234 5678-9012.3456");
        if (hotel) {
            hotelStay(win, QStringLiteral("3"));
            win.option(0)->setChecked(true);
            txtBox(win.get(), 10)->setText(card);
            txtBox(win.get(), 11)->setText(QStringLiteral("Ruth Miller"));
            win.expiry()->setText(QStringLiteral("122027"));
        }
        using A = MsgBox::Answer;
        // Yes to the confirmation, Ok to the saved message, and No to another visit, which closes
        // the window.
        MsgBox::Script::answers({A::Yes, A::Ok, A::No});
        win->cmdSave_Click();

        // The second box shown is the saved message, after the confirmation question.
        const MsgBox::Box saved = MsgBox::Script::shown().at(1);
        QCOMPARE(saved.text, QStringLiteral("This visit is now saved. \n\nThe Confirmation Number is: 3.36"));
        QCOMPARE(saved.title, QStringLiteral("Confirmation: 3.36"));
        QCOMPARE(saved.icon, MsgBox::Icon::Information);
        QCOMPARE(MsgBox::Script::last().text, QStringLiteral("Do you want to add another Visit?  "));
        QCOMPARE(win.label(QStringLiteral("lblConfNo"))->text(), QStringLiteral("3.36"));
        QVERIFY(!win->isVisible());

        const QList<QVariantMap> stored = visits(file);
        QCOMPARE(stored.size(), 1);
        const QVariantMap v = stored.first();
        // The visit is on the picker's default day, T+7, at the default 8:00 arrival. It was added
        // on T.
        const QDate day = T.addDays(7);
        QCOMPARE(v.value("ConfNo").toString(), QStringLiteral("3.36"));
        QCOMPARE(v.value("GroupID").toString(), kGroup);
        QCOMPARE(v.value("NextVisit").toString(), day.toString(Qt::ISODate));
        QCOMPARE(v.value("ArriveTime").toString(), QStringLiteral("08:00:00"));
        QCOMPARE(v.value("AddDate").toString(), T.toString(Qt::ISODate));
        // The departure date is the visit date plus the nights: T+10 for the three-night stay, T+7
        // for the day trip.
        QCOMPARE(v.value("DepartDate").toString(), day.addDays(hotel ? 3 : 0).toString(Qt::ISODate));
        QCOMPARE(v.value("HotelID"), hotel ? QVariant(QStringLiteral("3.34")) : QVariant());
        QCOMPARE(counter(file, "NewHotelID"), hotel ? 2 : 0); // the first number drawn is 2 x 1.67
        QCOMPARE(v.value("Buses").toInt(), 2);
        QCOMPARE(v.value("Patrons").toInt(), 40);
        QCOMPARE(v.value("StayLength").toInt(), 6);
        QCOMPARE(v.value("Deposit").toString(), QStringLiteral("YES"));
        QCOMPARE(v.value("DepAmt").toDouble(), 200.0);
        QCOMPARE(v.value("Hotel").toString(), hotel ? QStringLiteral("YES") : QStringLiteral("NO"));
        // 80 × 1.0825 = 86.60 a room, and 86.60 × 10 rooms × 3 nights = 2,598.00.
        QCOMPARE(v.value("RoomAmt").toDouble(), hotel ? 86.6 : 0.0);
        QCOMPARE(v.value("TotalRoomAmt").toDouble(), hotel ? 2598.0 : 0.0);
        QCOMPARE(v.value("PayType").toString(), hotel ? QStringLiteral("Credit Card") : QStringLiteral("Check"));
        // Only the last four digits are kept, behind twelve asterisks, and the name on the card is
        // stored in uppercase.
        QCOMPARE(v.value("CardNumber").toString(), hotel ? QStringLiteral("************3456") : QString());
        QCOMPARE(v.value("CardExpDate").toString(), hotel ? QStringLiteral("12/2027") : QString());
        QCOMPARE(v.value("NameOnCard").toString(), hotel ? QStringLiteral("RUTH MILLER") : QString());
        // The group's and the package's copies, the keys, the flags.
        QCOMPARE(v.value("GroupName").toString(), QStringLiteral("Sunset Seniors Club"));
        QCOMPARE(v.value("City").toString(), QStringLiteral("Henderson"));
        QCOMPARE(v.value("TaxID").toString(), QStringLiteral("88-1234567"));
        QCOMPARE(v.value("Schedule").toString(), QStringLiteral("Weekly"));
        QCOMPARE(v.value("InsExpires").toString(), T.addDays(200).toString(Qt::ISODate));
        QCOMPARE(v.value("Agent").toString(), QStringLiteral("Maria Lopez"));
        QCOMPARE(v.value("TransCo").toString(), QStringLiteral("Desert Sun Coaches"));
        QCOMPARE(v.value("Package").toString(), QStringLiteral("GOLD PLAY"));
        QCOMPARE(v.value("PackageCode").toString(), QStringLiteral("GP-100"));
        QCOMPARE(v.value("PackageValue").toDouble(), 25.0);
        QCOMPARE(v.value("PackageExpires").toString(), T.addDays(90).toString(Qt::ISODate));
        QCOMPARE((QStringList{v.value("AgentID").toString(), v.value("PackageID").toString(),
                              v.value("TransCoID").toString()}),
                 (QStringList{"A2", "P3.2", "4"}));
        QCOMPARE((QStringList{v.value("Manifest").toString(), v.value("Contract").toString(),
                              v.value("Cancel").toString()}),
                 (QStringList{"NO", "NO", "NO"}));
        // Saving also writes the new visit's day into the group's NextVisit.
        QCOMPARE(DbProbe::records(file, QStringLiteral("SELECT NextVisit FROM tblMain")).first().value("NextVisit").toString(),
                 day.toString(Qt::ISODate));

        QStringList titles{QStringLiteral("Group Data Sheet - Sales")};
        if (hotel)
            titles << QStringLiteral("Group Data Sheet - Hotel");
        // The sheets print after the save returns. finishPrinting waits for them before their
        // titles and files are read.
        Printing::finishPrinting(); // the sheets print in the background
        QCOMPARE(Printing::Script::printedTitles(), titles);
        const QString sheet = pdfText(Printing::Script::printedFiles().first());
        QVERIFY(sheet.contains(QStringLiteral("3.36")));
        // The full card number is nowhere: not in the file, the log or the sheets.
        QFile database(file);
        QVERIFY(database.open(QIODevice::ReadOnly));
        const QByteArray bytes = database.readAll();
        for (const QString &full : {card, QStringLiteral("1234567890123456")}) {
            QVERIFY(!bytes.contains(full.toUtf8()));
            QVERIFY(!logText().contains(full));
            for (const QString &pdf : Printing::Script::printedFiles())
                QVERIFY(!pdfText(pdf).contains(full));
        }
    }

    // A total commission too large for its box stops the save before its
    // question: nothing is stored with a cut total.
    void totalTooLargeStopsTheSave()
    {
        TestEnv env;
        const QString file = bookingDatabase(env.dataDir());
        Window win(file);
        fillBooking(win);
        // 99,999 × 40 guests = 3,999,960, too large for the total box, so the save stops with this
        // message before the confirmation question.
        txtBox(win.get(), 8)->setText(QStringLiteral("99999"));
        MsgBox::Script::answers({MsgBox::Answer::Ok});
        win->cmdSave_Click();
        // Exactly one box: the confirmation question never came.
        QCOMPARE(MsgBox::Script::shown().size(), 1);
        QVERIFY(MsgBox::Script::last().text.startsWith(QStringLiteral("The Total Commission of ") + typed(3999960)));
        QCOMPARE(txtBox(win.get(), 9)->text(), QString());
        QCOMPARE(focusName(), QStringLiteral("txtBox(8)"));
        QVERIFY(visits(file).isEmpty());
    }

    // Texts a screen reader puts in through the window's own accessibility
    // interface, whatever typing would keep: a box beyond its limit or a
    // one-line box with a control character is refused at the save, naming
    // the box, with nothing stored; an ordinary note is stored.
    void textsAScreenReaderGives_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("refusal"); // its start; "" when the visit is stored
        // Three control characters. In the notes row, 9,997 "n" characters plus these make 10,000,
        // well beyond the 250 the notes allow.
        const QString controls = QStringLiteral("\u0001\u0007\u001b");
        QTest::newRow("notes of 10,000 characters")
            << "rtBox" << QString(9997, QLatin1Char('n')) + controls << "The Notes box holds 10000 characters, more than the 250";
        // 10,000 digits of 6 in a box that takes 3.
        QTest::newRow("hours of 10,000 characters")
            << "txtBox(12)" << QString(10000, QLatin1Char('6')) << "The Hours to Stay box holds 10000 characters, more than the 3";
        QTest::newRow("name on card with control characters")
            << "txtBox(11)" << QStringLiteral("Pat") + controls + QStringLiteral("Jones")
            << "The Name on Card box holds a line break, a tab or another control character.";
        QTest::newRow("ordinary notes") << "rtBox" << QStringLiteral("Window seats, please.") << "";
    }
    void textsAScreenReaderGives()
    {
        QFETCH(QString, box);
        QFETCH(QString, text);
        QFETCH(QString, refusal);
        TestEnv env;
        const QString file = bookingDatabase(env.dataDir());
        Window win(file);
        fillBooking(win);
        QWidget *target = child(win.get(), box);
        // The accessibility interface changes the text directly, bypassing the keys and the limits
        // that typing meets. Only the save's own check can refuse what arrives this way.
        QAccessibleInterface *spoken = QAccessible::queryAccessibleInterface(target);
        QVERIFY(spoken && spoken->editableTextInterface() && spoken->textInterface());
        // The box's whole text is deleted first, so the inserted text replaces it entirely.
        spoken->editableTextInterface()->deleteText(0, spoken->textInterface()->characterCount());
        spoken->editableTextInterface()->insertText(0, text);
        // Ok for single-button boxes, No to the print and another-visit offers, Yes to the rest.
        // The save therefore runs to its end whenever the text is accepted.
        MsgBox::Script::respond([](const MsgBox::Box &b) {
            if (b.buttons != MsgBox::Buttons::YesNo)
                return MsgBox::Answer::Ok;
            const bool offer = b.text.contains(QLatin1String("print"), Qt::CaseInsensitive)
                               || b.text.contains(QLatin1String("another"), Qt::CaseInsensitive);
            return offer ? MsgBox::Answer::No : MsgBox::Answer::Yes;
        });
        win->cmdSave_Click();
        if (refusal.isEmpty()) {
            QCOMPARE(visits(file).size(), 1);
            QCOMPARE(visits(file).constFirst().value(QStringLiteral("Notes")).toString(), text);
            return;
        }
        QVERIFY2(MsgBox::Script::last().text.startsWith(refusal), qPrintable(MsgBox::Script::last().text));
        // A refusal puts the focus on the box it names.
        QCOMPARE(focusName(), box);
        QVERIFY(visits(file).isEmpty());
    }

    void nextVisitRule_data()
    {
        QTest::addColumn<QDate>("booked"); // an open visit the group has already
        QTest::addColumn<QDate>("next");
        // A visit already on T+3 stays the group's next one, since the new visit on T+7 comes
        // later.
        QTest::newRow("earlier visit stays next") << T.addDays(3) << T.addDays(3);
        QTest::newRow("the new visit comes first") << T.addDays(30) << T.addDays(7);
        // A visit in the past does not count, so the new T+7 visit becomes the next one.
        QTest::newRow("only a past visit") << T.addDays(-3) << T.addDays(7);
    }
    void nextVisitRule()
    {
        QFETCH(QDate, booked);
        QFETCH(QDate, next);
        TestEnv env;
        const QString file = bookingDatabase(env.dataDir());
        // The group's existing visit, with confirmation number 99, is on the day given by the row.
        Fixture::Writer(file).add(Fixture::Visit{.groupId = kGroup, .confNo = QStringLiteral("99"), .date = booked});
        Window win(file);
        fillBooking(win);
        MsgBox::Script::answers({MsgBox::Answer::Yes, MsgBox::Answer::Ok, MsgBox::Answer::No});
        win->cmdSave_Click();
        // Both visits are stored. Only the group's NextVisit depends on which of them is earlier
        // and still ahead.
        QCOMPARE(visits(file).size(), 2);
        QCOMPARE(DbProbe::records(file, QStringLiteral("SELECT NextVisit FROM tblMain")).first().value("NextVisit").toString(),
                 next.toString(Qt::ISODate));
    }

    // The visit's day and arrival time typed from the keyboard in the
    // locale's form are the ones booked, the save pressed with the cursor
    // still in the date; a date that does not exist books nothing.
    void typedDateIsBooked()
    {
        TestEnv env;
        const QString file = bookingDatabase(env.dataDir());
        Window win(file);
        fillBooking(win);
        const QDate day(2027, 1, 5);
        // Focusing a QAbstractSpinBox by Tab selects its text, so the keys typed next replace the
        // whole time and date instead of adding to them.
        win.picker(1)->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(win.picker(1), QStringLiteral("9:15 AM"));
        win.picker(0)->setFocus(Qt::TabFocusReason);
        // The date is typed in the locale's short form, and the save follows with the cursor still
        // inside it.
        QTest::keyClicks(win.picker(0), LocaleForms::shortDate(day));
        MsgBox::Script::answers({MsgBox::Answer::Yes, MsgBox::Answer::Ok, MsgBox::Answer::No});
        win->cmdSave_Click();
        QCOMPARE(visits(file).size(), 1);
        QCOMPARE(visits(file).first().value("NextVisit").toString(), day.toString(Qt::ISODate));
        QCOMPARE(visits(file).first().value("ArriveTime").toString(), QStringLiteral("09:15:00"));
    }
    void nonexistentDateBooksNothing()
    {
        TestEnv env;
        const QString file = bookingDatabase(env.dataDir());
        Window win(file);
        fillBooking(win);
        // 1 February 2027 written in the locale's short form becomes 30 February. "01" covers
        // padded forms and "/1/" covers unpadded ones, and neither occurs in the year 2027.
        QString february30 = LocaleForms::shortDate(QDate(2027, 2, 1));
        february30.replace(QStringLiteral("01"), QStringLiteral("30")).replace(QStringLiteral("/1/"), QStringLiteral("/30/"));
        win.picker(0)->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(win.picker(0), february30);
        MsgBox::Script::answer(MsgBox::Answer::Ok);
        win->cmdSave_Click();
        // The message quotes the text as typed, the focus stays in the date picker, and nothing is
        // stored.
        QVERIFY2(MsgBox::Script::last().text.contains(february30), qPrintable(MsgBox::Script::last().text));
        QVERIFY(win.picker(0)->hasFocus());
        QVERIFY(visits(file).isEmpty());
    }

    // Under a comma-decimal locale the rate is written and read back alike.
    void commaDecimalLocale()
    {
        TestEnv env;
        // The default locale is saved so it can be restored once the window's scope has closed.
        const QLocale before;
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        const QString file = bookingDatabase(env.dataDir());
        {
            Window win(file);
            fillBooking(win);
            hotelStay(win, QStringLiteral("3"));
            // "80,00" is 80 in the German form, and the window must read it as 80, not as 8,000 or
            // 0.
            txtBox(win.get(), 4)->setText(QStringLiteral("80,00"));
            MsgBox::Script::answers({MsgBox::Answer::Yes, MsgBox::Answer::Ok, MsgBox::Answer::No});
            win->cmdSave_Click();
            // 80 × 1.0825 = 86.60, shown here with a decimal comma.
            QCOMPARE(win.label(QStringLiteral("lblTotalAmt"))->text(), QStringLiteral("86,60"));
        }
        QLocale::setDefault(before);
        const QVariantMap v = visits(file).value(0);
        // The numbers are stored as numbers, not as German text. That is why they read back the
        // same after the locale is restored.
        QCOMPARE(v.value("CompRate").toDouble(), 80.0);
        QCOMPARE(v.value("RoomAmt").toDouble(), 86.6);
        QCOMPARE(v.value("TotalRoomAmt").toDouble(), 2598.0);
        QCOMPARE(v.value("DepAmt").toDouble(), 200.0);
    }

    void paths_data()
    {
        QTest::addColumn<Fill>("prepare");
        QTest::addColumn<QList<MsgBox::Answer>>("answers");
        QTest::addColumn<QString>("message"); // shown at some point
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("drawn");       // the confirmation counter after: 0 none drawn, 2 the first
        using A = MsgBox::Answer;
        QTest::newRow("no group") << Fill([](QWidget *w) {
            // Clear empties the group, so the save stops at the group message with nothing stored
            // or drawn.
            child<QPushButton>(w, QStringLiteral("cmdClear"))->click();
        }) << QList<A>{A::Ok} << "Please select a Group from the list above. " << 0 << 0;
        // No to the same-day question leaves only the fixture's visit stored, and no confirmation
        // number is drawn.
        QTest::newRow("booked that day, No") << Fill([](QWidget *) {
            Fixture::Writer(DataComponent::databaseFile())
                .add(Fixture::Visit{.groupId = kGroup, .confNo = QStringLiteral("99"), .date = T.addDays(7)});
        }) << QList<A>{A::No} << "This Group is already booked on " + ReportFormat::longDate(T.addDays(7))
                                     + "\n\nDo you want to add this visit for them on the same date? "
                                 << 1 << 0;
        // With Yes to both questions the second visit is stored, and the counter shows the first
        // number drawn.
        QTest::newRow("booked that day, Yes") << Fill([](QWidget *) {
            Fixture::Writer(DataComponent::databaseFile())
                .add(Fixture::Visit{.groupId = kGroup, .confNo = QStringLiteral("99"), .date = T.addDays(7)});
        }) << QList<A>{A::Yes, A::Yes, A::Ok, A::No} << "Do you want to add another Visit?  " << 2 << 2;
        // Another copy of the program books the group that day while the
        // confirmation is asked: the question comes at the write.
        for (const A meanwhile : {A::No, A::Yes}) {
            QTest::addRow("booked meanwhile, %s", meanwhile == A::Yes ? "Yes" : "No") << Fill([meanwhile](QWidget *) {
                // The fixture visit is added while the confirmation is being answered, so it
                // exists only when the save writes. The counter shows a number drawn in both rows,
                // stored or not.
                MsgBox::Script::respond([meanwhile](const MsgBox::Box &box) {
                    if (box.text == QLatin1String("Is all the information correct?   ")) {
                        Fixture::Writer(DataComponent::databaseFile())
                            .add(Fixture::Visit{.groupId = kGroup, .confNo = QStringLiteral("99"), .date = T.addDays(7)});
                        return A::Yes;
                    }
                    if (box.text.startsWith(QLatin1String("This Group is already booked on ")))
                        return meanwhile;
                    // Every other question is answered No and every plain box Ok, so no printing
                    // or new visit follows.
                    return box.buttons == MsgBox::Buttons::YesNo ? A::No : A::Ok;
                });
            }) << QList<A>{} << "This Group is already booked on " + ReportFormat::longDate(T.addDays(7))
                                    + "\n\nDo you want to add this visit for them on the same date? "
               << (meanwhile == A::Yes ? 2 : 1) << 2;
        }
        QTest::newRow("No to the confirmation") << Fill([](QWidget *) {})
                                                << QList<A>{A::No} << "Is all the information correct?   " << 0 << 0;
        // The bus count is cleared. The answers are Yes to the confirmation and Ok to the bus
        // rule's message.
        QTest::newRow("a rule fails") << Fill([](QWidget *w) { txtBox(w, 0)->clear(); })
                                      << QList<A>{A::Yes, A::Ok} << "Enter number of buses expected for this visit.  "
                                      << 0 << 0;
        // The package disappears before the write, so the number is drawn but nothing is stored.
        // The drawn number is not given back.
        QTest::newRow("package deleted meanwhile") << Fill([](QWidget *) {
            Fixture::Writer(DataComponent::databaseFile())
                .exec(QStringLiteral("DELETE FROM tblPackages WHERE PackageID = 'P3.2'"));
        }) << QList<A>{A::Yes, A::Ok} << changedMeanwhile(QStringLiteral("This transaction was canceled! ")) << 0 << 2;
        // With no printer the visit is still stored. The printer box is answered Ok before the
        // another-visit question.
        QTest::newRow("no printer") << Fill([](QWidget *) {
            Printing::Script::divertTo(QDir::tempPath(), true);
        }) << QList<A>{A::Yes, A::Ok, A::Ok, A::No} << printerNotFoundText() << 1 << 2;
    }
    // Each way a save ends: what was shown, stored and drawn; a refused or
    // failed save keeps the inputs.
    void paths()
    {
        QFETCH(Fill, prepare);
        QFETCH(QList<MsgBox::Answer>, answers);
        QFETCH(QString, message);
        QFETCH(int, stored);
        QFETCH(int, drawn);
        TestEnv env;
        const QString file = bookingDatabase(env.dataDir());
        Window win(file);
        fillBooking(win);
        // The row's preparation runs after the booking is filled and before the save, so it sees
        // the full entry.
        prepare(win.get());
        for (MsgBox::Answer answer : answers)
            MsgBox::Script::answer(answer);
        win->cmdSave_Click();
        // Every queued answer was used, so the save showed exactly as many boxes as the row
        // scripted.
        QCOMPARE(MsgBox::Script::pending(), 0);
        QStringList texts;
        for (const MsgBox::Box &box : MsgBox::Script::shown())
            texts << box.text;
        // The expected message may appear anywhere among the boxes shown. The joined texts are
        // printed when it is missing.
        QVERIFY2(texts.contains(message), qPrintable(texts.join(QStringLiteral(" | "))));
        QCOMPARE(visits(file).size(), stored);
        QCOMPARE(counter(file, "NewConfNo"), drawn);
        if (QTest::currentDataTag() == QLatin1String("no group")) {
            QCOMPARE(MsgBox::Script::last().icon, MsgBox::Icon::Critical);
            QCOMPARE(focusName(), QStringLiteral("lvBusCo"));
        }
        if (QTest::currentDataTag() == QLatin1String("package deleted meanwhile")) {
            // After the save failed, the guests and group stay as entered, and the window remains
            // open.
            QCOMPARE(txtBox(win.get(), 1)->text(), QStringLiteral("40"));
            QCOMPARE(win.data(0)->text(), QStringLiteral("Sunset Seniors Club"));
            QVERIFY(win->isVisible());
        }
        if (QTest::currentDataTag() == QLatin1String("no printer")) {
            // The printer box is the third shown, after the confirmation and the saved message.
            const MsgBox::Box printer = MsgBox::Script::shown().at(2);
            QCOMPARE(printer.title, QStringLiteral("  PRINTER NOT FOUND"));
            QCOMPARE(printer.icon, MsgBox::Icon::Exclamation);
            QVERIFY(logText().contains(QStringLiteral("Add New Visit Procedure")));
            QCOMPARE(MsgBox::Script::last().text, QStringLiteral("Do you want to add another Visit?  "));
        }
    }

    // The sheets print after the window is back; when the sales copy then
    // fails, the save's box says so once, naming the window, and the hotel
    // copy after it is not printed. The visit is stored once.
    void sheetsFailingLater()
    {
        TestEnv env;
        const QString file = bookingDatabase(env.dataDir());
        // A folder that does not exist makes writing the sales sheet fail after the save has
        // returned.
        Printing::Script::divertTo(QDir(env.root()).filePath(QStringLiteral("no such folder")));
        Window win(file);
        fillBooking(win);
        hotelStay(win, QStringLiteral("3"));
        // Yes to the confirmation, Ok to the saved message, No to another visit, and Ok to the
        // printing error.
        MsgBox::Script::answers({MsgBox::Answer::Yes, MsgBox::Answer::Ok, MsgBox::Answer::No, MsgBox::Answer::Ok});
        win->cmdSave_Click();
        // QTRY_COMPARE keeps the event loop running until the fourth box appears, because the
        // failing print happens in the background.
        QTRY_COMPARE(MsgBox::Script::shown().size(), 4);
        Printing::finishPrinting();
        // Still four boxes after printing finishes: the hotel sheet adds no second error.
        QCOMPARE(MsgBox::Script::shown().size(), 4);
        QCOMPARE(MsgBox::Script::shown().at(2).text, QStringLiteral("Do you want to add another Visit?  "));
        const MsgBox::Box box = MsgBox::Script::last();
        QCOMPARE(box.icon, MsgBox::Icon::Critical);
        QVERIFY2(box.text.startsWith(QStringLiteral("ERROR #75")), qPrintable(box.text));
        QVERIFY(box.text.contains(QStringLiteral("See the Add New Visit code module\nProcedure: cmdSave")));
        QVERIFY(logText().contains(QStringLiteral("Add New Visit Procedure")));
        QCOMPARE(visits(file).size(), 1);
        QVERIFY(Printing::Script::printedFiles().isEmpty());
    }

    // Yes to another visit: the window emptied and its groups read again;
    // the number just drawn stays in lblConfNo.
    void anotherVisit()
    {
        TestEnv env;
        Window win(bookingDatabase(env.dataDir()));
        fillBooking(win);
        // A room rate is typed, and the new visit's window must show no total amount from it.
        txtBox(win.get(), 4)->setText(QStringLiteral("79"));
        // Yes to another visit keeps the window open, emptied and ready.
        MsgBox::Script::answers({MsgBox::Answer::Yes, MsgBox::Answer::Ok, MsgBox::Answer::Yes});
        win->cmdSave_Click();
        QVERIFY(win->isVisible());
        for (int i = 0; i <= 11; ++i)
            QVERIFY(win.data(i)->text().isEmpty());
        QVERIFY(txtBox(win.get(), 1)->text().isEmpty());
        QVERIFY(win.label(QStringLiteral("lblTotalAmt"))->text().isEmpty());
        // lblData(10) is hidden again after the reset.
        QVERIFY(!win.data(10)->isVisible());
        QCOMPARE(win.picker(0)->date(), T.addDays(7));
        // Reading the groups again lists the one group in the database.
        QCOMPARE(win.list()->topLevelItemCount(), 1);
        QCOMPARE(win.label(QStringLiteral("lblConfNo"))->text(), QStringLiteral("3.36"));
        QCOMPARE(focusName(), QStringLiteral("lvBusCo"));
    }

    void menuEntry_data()
    {
        QTest::addColumn<bool>("groups");
        QTest::newRow("empty database") << false;
        QTest::newRow("fixture") << true;
    }
    void menuEntry()
    {
        QFETCH(bool, groups);
        TestEnv env;
        // The database is set before the frame exists, because the menu entry checks for groups
        // before it opens the window.
        DataComponent::setDatabaseFile(groups ? Fixture::build(env.dataDir(), T)
                                              : Schema::createDatabase(env.dataDir()));
        if (!groups)
            MsgBox::Script::answer(MsgBox::Answer::Ok);
        {
            // The frame lives only within the braces. unloadAll closes its windows before the
            // frame itself is destroyed.
            frmMain frame;
            frame.show();
            QVERIFY(trigger(&frame, QStringLiteral("mnuAddNewVisit")));
            QWidget *opened = WindowRegistry::find(QStringLiteral("frmAddVisit"));
            if (!groups) {
                // With no groups the menu refuses to open the window and says why.
                QVERIFY(!opened);
                QCOMPARE(MsgBox::Script::last().text,
                         QStringLiteral("No existing Group records were found! \nAdd Groups before adding visits. "));
                QCOMPARE(MsgBox::Script::last().icon, MsgBox::Icon::Exclamation);
            } else {
                QVERIFY(opened && opened->isVisible());
                // An opened window sits inside an MDI subwindow of the frame.
                QVERIFY(qobject_cast<QMdiSubWindow *>(opened->parentWidget()));
                QVERIFY(MsgBox::Script::shown().isEmpty());
            }
            WindowRegistry::unloadAll();
        }
    }

    // The booking window closed while its contract worksheet is open: the
    // closing is dropped, the booking comes back once the worksheet has
    // closed and ends as usual; the visit is stored once.
    void closedUnderTheWorksheet()
    {
        bool stayed = false;
        WindowRegistry::registerWindow(QStringLiteral("frmPrintContract"), [&stayed](const QVariantMap &) -> QWidget * {
            auto *dialog = new QDialog;
            QTimer::singleShot(0, dialog, [dialog, &stayed] {
                WindowRegistry::unload(QStringLiteral("frmAddVisit"));
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                stayed = WindowRegistry::find(QStringLiteral("frmAddVisit")) != nullptr;
                dialog->accept();
            });
            return dialog;
        }, WindowRegistry::Kind::Modal);
        TestEnv env;
        DataComponent::setDatabaseFile(bookingDatabase(env.dataDir()));
        frmMain frame;
        frame.show();
        QVERIFY(trigger(&frame, QStringLiteral("mnuAddNewVisit")));
        // The QPointer becomes null once the window is deleted. That is how the test sees it go
        // after the worksheet has closed.
        QPointer<frmAddVisit> booking = qobject_cast<frmAddVisit *>(WindowRegistry::find(QStringLiteral("frmAddVisit")));
        QVERIFY(booking);
        QWidget *w = booking.data();
        QTreeWidget *list = child<QTreeWidget>(w, QStringLiteral("lvBusCo"));
        // clickRow clicks the group's line through the kit rather than through Window::click,
        // since this window is opened from the menu.
        QVERIFY(clickRow(list, kGroup));
        pick(cboBox(w, 1), QStringLiteral("GOLD PLAY"));
        txtBox(w, 0)->setText(QStringLiteral("2"));
        txtBox(w, 1)->setText(QStringLiteral("40"));
        txtBox(w, 12)->setText(QStringLiteral("6"));
        chkBox(w, 0)->setChecked(true);
        child<QRadioButton>(w, QStringLiteral("optbutton(1)"))->setChecked(true);
        using A = MsgBox::Answer;
        MsgBox::Script::answers({A::Yes, A::Ok, A::Yes, A::No});
        booking->cmdSave_Click();
        // The unload sent while the worksheet was open left the booking window in place.
        QVERIFY(stayed);
        // Performing the pending deletions now removes the window that closed after its No to
        // another visit.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!booking);
        QVERIFY(!WindowRegistry::find(QStringLiteral("frmAddVisit")));
        // Four boxes, one for each queued answer, and exactly one visit stored.
        QCOMPARE(MsgBox::Script::shown().size(), 4);
        QCOMPARE(MsgBox::Script::last().text, QStringLiteral("Do you want to add another Visit?  "));
        QCOMPARE(visits(DataComponent::databaseFile()).size(), 1);
    }

    // With the contract worksheet there, Yes opens it for the visit just
    // booked while the booking window stands aside. (Last: the stand-in
    // stays registered.)
    void contractWorksheet()
    {
        WindowRegistry::registerWindow(QStringLiteral("frmPrintContract"), [](const QVariantMap &arguments) -> QWidget * {
            g_worksheetArguments = arguments;
            auto *dialog = new QDialog;
            QTimer::singleShot(0, dialog, [dialog] {
                g_worksheetShown += dialog->isVisible() ? 1 : 0;
                dialog->accept();
            });
            return dialog;
        }, WindowRegistry::Kind::Modal);
        TestEnv env;
        Window win(bookingDatabase(env.dataDir()));
        fillBooking(win);
        using A = MsgBox::Answer;
        // Yes to the confirmation, Ok to the saved message, Yes to the contract, and Yes to
        // another visit, which keeps the booking window visible.
        MsgBox::Script::answers({A::Yes, A::Ok, A::Yes, A::Yes});
        win->cmdSave_Click();
        const QList<MsgBox::Box> shown = MsgBox::Script::shown();
        QCOMPARE(shown.at(2).text, QStringLiteral("Do you want to print the contract now?  "));
        QCOMPARE(shown.at(2).defaultButton, 1);
        QCOMPARE(g_worksheetShown, 1);
        QCOMPARE(g_worksheetArguments.value("GroupID").toString(), kGroup);
        // The worksheet receives the group and the confirmation number just drawn.
        QCOMPARE(g_worksheetArguments.value("ConfNo").toString(), QStringLiteral("3.36"));
        QVERIFY(win->isVisible());
    }
};

QTEST_MAIN(TestAddVisit)
#include "test_addVisit.moc"
