// The contract worksheet: its menu entry, load, row copy, inputs and the
// save with its record, contract printout and failures.
#include "contracts/ContractsModule.h"
#include "contracts/frmAddContract.h"
#include "reports/ReportsModule.h"

#include "platform/Clock.h"
#include "platform/MessageBox.h"
#include "platform/Printing.h"
#include "reports/engine/DataReport.h"
#include "shared/Format.h"
#include "shared/modShared.h"
#include "shell/EntryForm.h"
#include "shell/FocusColours.h"
#include "shell/ListViewFill.h"
#include "shell/WindowRegistry.h"
#include "shell/frmMain.h"
#include "support/LocaleForms.h"
#include "support/WindowTestKit.h"
#include "zelvo/DataComponent.h"
#include "zelvo/Schema.h"
#include "support/DbProbe.h"
#include "zelvo/testing/Fixture.h"

#include <QDateEdit>
#include <QFile>
#include <QMdiSubWindow>
#include <QRegularExpression>
#include <QRadioButton>
#include <QScrollBar>
#include <QTextEdit>
#include <QTimeEdit>

using namespace WindowTestKit;
using LocaleForms::typed;
using MsgBox::Answer;

namespace {

// Holds the worksheet under test. The database file is set before the window is made and shown, so
// whatever the window loads comes from this file. The unique_ptr destroys the window when the
// test's scope ends.
struct Window
{
    std::unique_ptr<frmAddContract> w;
    // Order matters here: with the file set after make_unique, the window would load from whatever
    // database the previous test left set.
    explicit Window(const QString &file)
    {
        DataComponent::setDatabaseFile(file);
        w = std::make_unique<frmAddContract>();
        showActive(w.get());
    }
    // Lets a test call the worksheet's own members through win->, such as cmdSave_Click, taxRate
    // and hasMoreVisits.
    frmAddContract *operator->() const { return w.get(); }
    frmAddContract *get() const { return w.get(); }
};

// The worksheet's list of visits needing a contract. It is found by object name, and its rows are
// clicked by their group key.
QTreeWidget *visits(const QWidget *w)
{
    return child<QTreeWidget>(w, QStringLiteral("lvBusCo"));
}

// Object names copy an indexed-control style, "optButton(2)" for i = 2. rowCopy shows option 2
// checked for a card payment and option 1 for a check.
QRadioButton *option(const QWidget *w, int i)
{
    return child<QRadioButton>(w, QStringLiteral("optButton(%1)").arg(i));
}

// Pickers 0 and 1 hold the arrive and depart dates, 2 and 3 the arrive and depart times, as
// loadFillsTheWorksheet and rowCopy read them.
QDateTimeEdit *picker(const QWidget *w, int i)
{
    return child<QDateTimeEdit>(w, QStringLiteral("datBox(%1)").arg(i));
}

// One stored contract looked up by its key, with the key bound as a parameter. The result maps
// each column name to its value.
QVariantMap contractRow(const QString &file, const QString &contractId)
{
    return DbProbe::record(file, QStringLiteral("SELECT * FROM tblContract WHERE ContractID = ?"), {contractId});
}

// Counts every stored contract. Tests take it before and after a save to show whether a row was
// stored.
int contractCount(const QString &file)
{
    return DbProbe::count(file, QStringLiteral("SELECT COUNT(*) FROM tblContract"));
}

// Visit 11.76 (hotel, 2 nights, 10 rooms at 79.00) picked and completed,
// paid by the card typed.
void fillLakeside(QWidget *w, const QString &card = QStringLiteral("4111 1111 1111 1234"))
{
    // Copies visit 11.76 into the worksheet. Each line below then completes or overrides what the
    // copy left.
    QVERIFY(clickRow(visits(w), Fixture::Ids::LakesideChurch));
    // Option 2 is the card payment, so the card type, number, name and expiry below are the inputs
    // it calls for.
    option(w, 2)->setChecked(true);
    pick(cboBox(w, 3), QStringLiteral("Visa"));
    type(w, QStringLiteral("txtBox(0)"), card);
    type(w, QStringLiteral("txtBox(11)"), QStringLiteral("Pat Jones"));
    // The expiry is always June of the year after T, so it is never in the past relative to the
    // test date.
    child<QLineEdit>(w, QStringLiteral("mskBox"))->setText(QStringLiteral("06/%1").arg(T.year() + 1));
    // txtBox(8) is the deposit. At 200, saveAndPrint's balance comes to 1830.40 - 200 = 1630.40.
    type(w, QStringLiteral("txtBox(8)"), typed(200));
    // txtBox(9) holds the luggage fee, the field rowCopy fills from LuggageFee.
    type(w, QStringLiteral("txtBox(9)"), typed(3));
    // The copy leaves a depart time the visit lacks at the current minute.
    picker(w, 3)->setTime(QTime(16, 0));
}

} // namespace

// Each test builds its own TestEnv, so its database and print folder are its own. Message box
// answers are queued before the action that raises them, and the shown boxes are read back
// afterwards.
class TestAddContract : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before the first test function, not before each one.
    void initTestCase()
    {
        registerReports();
        registerContracts();
    }

    // Runs after every test function. It closes windows a test left open and resets the shared
    // data and report objects, so none of them carries into the next test.
    void cleanup()
    {
        WindowRegistry::unloadAll();
        DataAccess.reset();
        DataReport::release();
    }

    // Add > "New Tour Operator Contract": a warning on a database without
    // such visits, the worksheet as a child window otherwise.
    void menuEntry_data()
    {
        // Two runs of menuEntry: one against a fresh empty schema, one against the full fixture.
        QTest::addColumn<bool>("fixture");
        QTest::newRow("empty database") << false;
        QTest::newRow("fixture") << true;
    }
    void menuEntry()
    {
        QFETCH(bool, fixture);
        TestEnv env;
        // Schema::createDatabase alone gives tables with no visits, which is the case that must
        // warn rather than open the worksheet.
        DataComponent::setDatabaseFile(fixture ? Fixture::build(env.dataDir(), T) : Schema::createDatabase(env.dataDir()));
        // The warning box is answered from this queue, so the answer must be queued before the
        // menu is triggered.
        if (!fixture)
            MsgBox::Script::answer(Answer::Ok);
        {
            // The frame lives in an inner scope so it is destroyed before the deferred deletions
            // below are flushed.
            frmMain frame;
            frame.show();
            QVERIFY(trigger(&frame, QStringLiteral("mnuAddContract")));
            QWidget *window = WindowRegistry::find(QStringLiteral("frmAddContract"));
            if (fixture) {
                QVERIFY(window);
                // The worksheet opens as an MDI child, so its direct parent is a QMdiSubWindow.
                QVERIFY(qobject_cast<QMdiSubWindow *>(window->parentWidget()));
                QVERIFY(MsgBox::Script::shown().isEmpty());
            } else {
                QVERIFY(!window);
                QCOMPARE(MsgBox::Script::shown().size(), 1);
                // The trailing blank is part of the message, and QCOMPARE matches it exactly.
                QCOMPARE(MsgBox::Script::last().text, QStringLiteral("No Groups needing contracts were found! "));
                QCOMPARE(MsgBox::Script::last().icon, MsgBox::Icon::Exclamation);
            }
            // Unloads the worksheet while the frame still exists, before the frame's destructor
            // runs.
            WindowRegistry::unloadAll();
        }
        // Runs the deleteLater deletions now, while TestEnv's folder still exists, rather than at
        // some later event loop turn.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void loadFillsTheWorksheet()
    {
        TestEnv env;
        Window win(Fixture::build(env.dataDir(), T));
        // Loads the fixture with no message shown, as the last check confirms.
        QCOMPARE(win->windowTitle(), QStringLiteral("Tour Contract WorkSheet"));
        // Every package, expired ones and the placeholder too.
        const QStringList packages = items(cboBox(win.get(), 0));
        QVERIFY(packages.contains(QStringLiteral("NO OFFER")));
        QVERIFY(packages.contains(QStringLiteral("SPRING FLING")));
        // Agents come sorted, with the UNASSIGNED entry among them.
        QCOMPARE(items(cboBox(win.get(), 1)), (QStringList{"Ann Ito", "Maria Lopez", "Tom Becker", "UNASSIGNED"}));
        // The fixture's rate is 0.0825. emptyDatabase in ContractTestKit writes 0.08, so the value
        // shows which database was read.
        QCOMPARE(win->taxRate(), 0.0825);
        // Column 22 holds confirmation numbers in load order, not sorted.
        // headerSortsDescendingFirst starts from this order.
        QCOMPARE(column(visits(win.get()), 22),
                 (QStringList{"8.4", "11.76", "20.16", "15.12", "16.8", "18.48"}));
        // 36 columns, some of which are not among those read here.
        QCOMPARE(visits(win.get())->columnCount(), 36);
        // Both date pickers start on T and refuse any earlier date.
        for (int i : {0, 1}) {
            QCOMPARE(picker(win.get(), i)->date(), T);
            QCOMPARE(picker(win.get(), i)->minimumDate(), T);
        }
        // Default times before any visit is copied: arrive 8:00, depart 16:00.
        QCOMPARE(picker(win.get(), 2)->time(), QTime(8, 0));
        QCOMPARE(picker(win.get(), 3)->time(), QTime(16, 0));
        for (int i : {0, 1, 2})
            QVERIFY(!option(win.get(), i)->isChecked());
        QVERIFY(MsgBox::Script::shown().isEmpty());
    }

    void emptyListStaysOpen()
    {
        TestEnv env;
        const QString file = Fixture::build(env.dataDir(), T);
        // Marks every visit as contracted, leaving none that needs a contract.
        Fixture::Writer(file).exec(QStringLiteral("UPDATE tblNewVisits SET Contract = 'YES'"));
        // Queued before the window is made, because the message appears while the Window helper
        // builds and shows the worksheet.
        MsgBox::Script::answer(Answer::Ok);
        Window win(file);
        QCOMPARE(MsgBox::Script::shown().size(), 1);
        QCOMPARE(MsgBox::Script::last().text, QStringLiteral("No more visits needing contracts!  "));
        QCOMPARE(MsgBox::Script::last().icon, MsgBox::Icon::Exclamation);
        // Unlike the menu path with no visits, the directly made worksheet stays open with an
        // empty list.
        QVERIFY(win->isVisible());
        QCOMPARE(visits(win.get())->topLevelItemCount(), 0);
        // The package list still loads when there are no visits.
        QVERIFY(cboBox(win.get(), 0)->count() > 0);
    }

    // The clicked visit's values, labels with their leading blank; the
    // hotel stay's depart date follows its nights.
    void rowCopy()
    {
        TestEnv env;
        const QString file = Fixture::build(env.dataDir(), T);
        // Gives visit 11.76 card payment data and fees, so the copy has payment fields to fill.
        Fixture::Writer(file).exec(QStringLiteral("UPDATE tblNewVisits SET PayType = 'Credit Card', CardType = 'Am Express', "
                                                  "CardNumber = '************0005', CardExpDate = '07/2028', "
                                                  "NameOnCard = 'PAT JONES', LuggageFee = 2.5, DepAmt = 150 "
                                                  "WHERE ConfNo = '11.76'"));
        Window win(file);
        QVERIFY(clickRow(visits(win.get()), Fixture::Ids::LakesideChurch));
        // Copied labels carry a leading blank, but lblConfNo and lblTransCoID do not.
        QCOMPARE(labelText(win.get(), QStringLiteral("lblData(0)")), QStringLiteral(" Lakeside Church Group"));
        QCOMPARE(labelText(win.get(), QStringLiteral("lblID")), QStringLiteral(" B10.68"));
        QCOMPARE(labelText(win.get(), QStringLiteral("lblConfNo")), QStringLiteral("11.76"));
        QCOMPARE(labelText(win.get(), QStringLiteral("lblTransCoID")), QStringLiteral("8"));
        QCOMPARE(cboBox(win.get(), 2)->currentText(), QStringLiteral("YES"));
        // Hotel YES adds the asterisk to the rate caption, and later to the nights caption.
        QCOMPARE(labelText(win.get(), QStringLiteral("lblRate")), QStringLiteral("* Room Rate:"));
        QCOMPARE(txtBox(win.get(), 7)->text(), typed(79));
        // typed() formats a number as the form shows it. The deposit comes from DepAmt 150, the
        // fee from LuggageFee 2.5.
        QCOMPARE(txtBox(win.get(), 8)->text(), typed(150));
        QCOMPARE(txtBox(win.get(), 9)->text(), typed(2.5));
        // Arrival is T+5, and depart T+7 comes from the stay's 2 nights.
        QCOMPARE(picker(win.get(), 0)->date(), T.addDays(5));
        QCOMPARE(picker(win.get(), 1)->date(), T.addDays(7));
        QVERIFY(option(win.get(), 2)->isChecked());
        QCOMPARE(cboBox(win.get(), 3)->currentText(), QStringLiteral("Am Express"));
        QCOMPARE(txtBox(win.get(), 0)->text(), QStringLiteral("************0005"));
        QCOMPARE(child<QLineEdit>(win.get(), QStringLiteral("mskBox"))->text(), QStringLiteral("07/2028"));
        QCOMPARE(txtBox(win.get(), 11)->text(), QStringLiteral("PAT JONES"));
        QCOMPARE(labelText(win.get(), QStringLiteral("lblCardNumber")), QStringLiteral("* Card Number "));
        // After a copy the focus is left on the save button.
        QCOMPARE(focusName(), QStringLiteral("cmdSave"));

        // A visit without a hotel stay paid by check: depart = arrive, no card data.
        QVERIFY(clickRow(visits(win.get()), QStringLiteral("B13.35")));
        QCOMPARE(cboBox(win.get(), 2)->currentText(), QStringLiteral("NO"));
        QCOMPARE(labelText(win.get(), QStringLiteral("lblRate")), QStringLiteral("Room Rate:"));
        QCOMPARE(picker(win.get(), 1)->date(), T.addDays(90));
        QVERIFY(option(win.get(), 1)->isChecked());
        // The card number and type from the previous copy are cleared, not kept.
        QCOMPARE(txtBox(win.get(), 0)->text(), QString());
        QCOMPARE(cboBox(win.get(), 3)->currentIndex(), -1);
    }

    // Group names and companies show whole in their columns.
    void namesShowWhole()
    {
        TestEnv env;
        Window win(Fixture::build(env.dataDir(), T));
        // Columns 1 and 7 hold the group name and the company. Each must be at least as wide as
        // its widest content.
        QTreeWidget *list = visits(win.get());
        // sizeHintForColumn is called through the QAbstractItemView pointer because QTreeView
        // declares its override protected, while the base class declares it public.
        const QAbstractItemView *view = list;
        for (int column : {1, 7})
            QVERIFY2(view->sizeHintForColumn(column) <= list->columnWidth(column),
                     qPrintable(QStringLiteral("column %1: %2 for %3")
                                    .arg(column)
                                    .arg(view->sizeHintForColumn(column))
                                    .arg(list->columnWidth(column))));
    }

    // A click below the visits, after a visit was copied and in an empty
    // list: every input emptied, no visit chosen, the deposit "0.00", the
    // plain hotel captions, the depart date on the arrive date.
    void clickWhereNoVisitIs_data()
    {
        QTest::addColumn<bool>("visits");
        QTest::newRow("after a visit") << true;
        QTest::newRow("empty list") << false;
    }
    void clickWhereNoVisitIs()
    {
        // This local bool shadows the visits() helper, which is why the list below is reached as
        // ::visits.
        QFETCH(bool, visits);
        TestEnv env;
        const QString file = Fixture::build(env.dataDir(), T);
        if (!visits) {
            Fixture::Writer(file).exec(QStringLiteral("UPDATE tblNewVisits SET Contract = 'YES'"));
            MsgBox::Script::answer(Answer::Ok);
        }
        // Counted before the window is made, so the final check shows the refused save stored
        // nothing.
        const int contracts = contractCount(file);
        Window win(file);
        QTreeWidget *list = ::visits(win.get());
        if (visits) {
            QVERIFY(clickRow(list, Fixture::Ids::LakesideChurch));
            QCOMPARE(cboBox(win.get(), 2)->currentText(), QStringLiteral("YES"));
            QVERIFY(picker(win.get(), 1)->date() > picker(win.get(), 0)->date());
        }
        // A hand-typed input, so the click is shown to empty inputs the user typed, not only
        // copied ones.
        type(win.get(), QStringLiteral("txtBox(2)"), QStringLiteral("1042"));
        clickBelowLines(list);
        // txtBox 0 to 12 are all empty except 8, the deposit, which shows typed(0).
        for (int i = 0; i <= 12; ++i)
            QVERIFY2(i == 8 || txtBox(win.get(), i)->text().isEmpty(), qPrintable(QString::number(i)));
        QCOMPARE(txtBox(win.get(), 8)->text(), typed(0));
        for (const QString &label : {QStringLiteral("lblData(0)"), QStringLiteral("lblData(4)"),
                                     QStringLiteral("lblID"), QStringLiteral("lblConfNo")})
            QCOMPARE(labelText(win.get(), label), QString());
        QVERIFY(list->selectedItems().isEmpty());
        for (int i = 0; i <= 2; ++i)
            QVERIFY(!option(win.get(), i)->isChecked());
        // No combo keeps a selection, including the card type at index 3.
        for (int i = 0; i <= 3; ++i)
            QCOMPARE(cboBox(win.get(), i)->currentIndex(), -1);
        QCOMPARE(labelText(win.get(), QStringLiteral("lblRate")), QStringLiteral("Room Rate:"));
        QCOMPARE(labelText(win.get(), QStringLiteral("lblNights")), QStringLiteral("Nights In Hotel:"));
        // With hotel back to plain, the depart date falls back onto the arrive date.
        QCOMPARE(picker(win.get(), 1)->date(), picker(win.get(), 0)->date());
        // With no visit chosen the save asks for one.
        MsgBox::Script::answer(Answer::Ok);
        win->cmdSave_Click();
        QCOMPARE(MsgBox::Script::last().text, QStringLiteral("Please select a Group from the list above"));
        QCOMPARE(contractCount(file), contracts);
    }

    // Hotel "YES" moves an equal depart date a day on and keeps a later
    // one; "NO" brings it back to the arrival.
    void hotelChoice()
    {
        TestEnv env;
        Window win(Fixture::build(env.dataDir(), T));
        // Depart starts on T, equal to arrival, so YES moves it to T+1.
        pick(cboBox(win.get(), 2), QStringLiteral("YES"));
        QCOMPARE(picker(win.get(), 1)->date(), T.addDays(1));
        // Trace: T+4 is set, NO brings it back to T, so YES meets an equal date again and gives
        // T+1.
        picker(win.get(), 1)->setDate(T.addDays(4));
        pick(cboBox(win.get(), 2), QStringLiteral("NO"));
        pick(cboBox(win.get(), 2), QStringLiteral("YES"));
        QCOMPARE(picker(win.get(), 1)->date(), T.addDays(1));
        QCOMPARE(labelText(win.get(), QStringLiteral("lblNights")), QStringLiteral("* Nights In Hotel:"));
        pick(cboBox(win.get(), 2), QStringLiteral("NO"));
        QCOMPARE(picker(win.get(), 1)->date(), T);
    }

    void headerSortsDescendingFirst()
    {
        TestEnv env;
        Window win(Fixture::build(env.dataDir(), T));
        // The first click sorts descending, and numerically: as text, "8.4" would come before
        // "20.16".
        clickHeader(visits(win.get()), 22);
        QCOMPARE(column(visits(win.get()), 22), (QStringList{"20.16", "18.48", "16.8", "15.12", "11.76", "8.4"}));
        // A second click on the same header turns the order ascending.
        clickHeader(visits(win.get()), 22);
        QCOMPARE(column(visits(win.get()), 22).first(), QStringLiteral("8.4"));
    }

    // A long list comes a page at a time as it scrolls; a header click
    // lists the first page of every visit sorted, the rest as it scrolls.
    void longListInPages()
    {
        TestEnv env;
        const QString file = Fixture::build(env.dataDir(), T);
        // Adds 250 visits to the fixture's 6, all arriving at T+30, so the list needs several
        // pages.
        Fixture::Writer(file).addVisits(Fixture::Ids::SunsetSeniors, 250, [](int) { return T.addDays(30); });
        Window win(file);
        QTreeWidget *list = visits(win.get());
        // Only the first page is listed at load time.
        QCOMPARE(list->topLevelItemCount(), frmAddContract::PageRows);
        QVERIFY(win->hasMoreVisits());
        // Scrolling to the bottom lists exactly one more page.
        list->verticalScrollBar()->setValue(list->verticalScrollBar()->maximum());
        QCOMPARE(list->topLevelItemCount(), 2 * frmAddContract::PageRows);
        // The header click lists the first page again, sorted. QTRY_COMPARE lets events run until
        // the sorted top row shows.
        clickHeader(list, 9);
        QTRY_COMPARE(list->topLevelItem(0)->text(9), QStringLiteral("250"));
        QCOMPARE(list->topLevelItemCount(), frmAddContract::PageRows);
        // Events are processed after each scroll so every further page is listed before
        // hasMoreVisits is checked again.
        while (win->hasMoreVisits()) {
            list->verticalScrollBar()->setValue(list->verticalScrollBar()->maximum());
            QCoreApplication::processEvents();
        }
        // 6 fixture visits plus 250 added gives 256. With the descending sort, the last row shows
        // "1".
        QCOMPARE(list->topLevelItemCount(), 256);
        QCOMPARE(list->topLevelItem(255)->text(9), QStringLiteral("1"));
    }

    // The save of visit 11.76: one row under the key drawn, the amounts,
    // trimmed cells, the card masked; the contract printed with the hotel
    // charges; the visit off the list; the full number nowhere.
    void saveAndPrint()
    {
        TestEnv env;
        // Printed output goes to files in this folder, so the contract's text can be read back.
        Printing::Script::divertTo(env.printDir());
        const QString file = Fixture::build(env.dataDir(), T);
        Window win(file);
        fillLakeside(win.get());
        // Answers in order: Yes to the confirmation, Yes to printing, No to another contract.
        MsgBox::Script::answers({Answer::Yes, Answer::Yes, Answer::No});
        win->cmdSave_Click();
        const QList<MsgBox::Box> shown = MsgBox::Script::shown();
        QCOMPARE(shown.size(), 3);
        QCOMPARE(shown.at(0).text, QStringLiteral("Is all the information correct?   "));
        // The confirmation defaults to its first button, the print question to its second.
        QCOMPARE(shown.at(0).defaultButton, 1);
        QCOMPARE(shown.at(1).text, QStringLiteral("Do you want to print the Contract now?"));
        QCOMPARE(shown.at(1).defaultButton, 2);
        QCOMPARE(shown.at(2).text, QStringLiteral("Do you want to add another contract? "));

        // The fixture holds two contracts, and this save draws the key "7.04", bringing the count
        // to 3.
        const QVariantMap row = contractRow(file, QStringLiteral("7.04"));
        QCOMPARE(row.value("GroupID").toString(), QStringLiteral("B10.68"));
        QCOMPARE(row.value("GroupName").toString(), QStringLiteral("Lakeside Church Group"));
        QCOMPARE(row.value("ConfNo").toString(), QStringLiteral("11.76"));
        QCOMPARE(row.value("Hotel").toString(), QStringLiteral("YES"));
        QCOMPARE(row.value("PayType").toString(), QStringLiteral("Credit Card"));
        // Both card columns keep 12 asterisks and the last four digits. The name is stored
        // upper-cased from "Pat Jones".
        QCOMPARE(row.value("CardNumber").toString(), QStringLiteral("************1234"));
        QCOMPARE(row.value("FakeCardNo").toString(), QStringLiteral("************1234"));
        QCOMPARE(row.value("NameOnCard").toString(), QStringLiteral("PAT JONES"));
        // Tax per room night is 79 x 0.0825 = 6.5175, rounded to 6.52. Rooms come to (79 + 6.52) x
        // 2 nights x 10 rooms = 1710.40. The balance is 1830.40 - 200 deposit = 1630.40.
        QCOMPARE(row.value("TaxAmt").toDouble(), 6.52);
        QCOMPARE(row.value("TotalRoomAmt").toDouble(), 1710.40);
        QCOMPARE(row.value("TotalAmt").toDouble(), 1830.40);
        QCOMPARE(row.value("BalanceDue").toDouble(), 1630.40);
        QCOMPARE(row.value("ArriveDate").toString(), T.addDays(5).toString(Qt::ISODate));
        QCOMPARE(contractCount(file), 3);
        // The stored visit no longer needs a contract, so it drops out of the same query the
        // worksheet lists.
        RowSet list = DataComponent(file).GetVisitsNeedingContract(QString(), QString());
        for (list.moveFirst(); !list.eof(); list.moveNext())
            QVERIFY(list.text(QStringLiteral("ConfNo")) != QLatin1String("11.76"));

        QCOMPARE(Printing::Script::printedFiles().size(), 1);
        const QString page = pdfText(Printing::Script::printedFiles().first());
        QVERIFY(page.contains(QLatin1String("Room Charge After Tax:")));
        QVERIFY(page.contains(QLatin1String("************1234")));
        // The manifest is due a week before the arrival.
        const QString due = ReportFormat::format(T.addDays(5 - 7), QStringLiteral("dddd, MMMM dd, yyyy"));
        QVERIFY(page.contains(QRegularExpression(QStringLiteral("Manifest is due on or before:\\s+") + QRegularExpression::escape(due))));
        // The typed number, with and without its blanks, must appear nowhere: not in the raw
        // database bytes, the printout or the log.
        for (const QByteArray &full : {QByteArray("4111111111111234"), QByteArray("4111 1111 1111 1234")}) {
            QFile db(file);
            QVERIFY(db.open(QIODevice::ReadOnly));
            QVERIFY(!db.readAll().contains(full));
            QVERIFY(!page.toLatin1().contains(full));
            QVERIFY(!logText().toLatin1().contains(full));
        }
        // The No to another contract closes the worksheet.
        QVERIFY(!WindowRegistry::isLoaded(QStringLiteral("frmAddContract")));
    }

    // A visit without a hotel stay prints the contract without its charges.
    void noHotelLayout()
    {
        TestEnv env;
        Printing::Script::divertTo(env.printDir());
        const QString file = Fixture::build(env.dataDir(), T);
        Window win(file);
        QVERIFY(clickRow(visits(win.get()), QStringLiteral("B13.35")));
        // Moves the depart time off the current minute, so the depart-time question is not raised.
        picker(win.get(), 3)->setTime(QTime(16, 0));
        // The last Yes asks for another contract: the worksheet stays, cleared, and its list is
        // read again.
        MsgBox::Script::answers({Answer::Yes, Answer::Yes, Answer::Yes});
        win->cmdSave_Click();
        QCOMPARE(contractRow(file, QStringLiteral("7.04")).value("Hotel").toString(), QStringLiteral("NO"));
        QCOMPARE(Printing::Script::printedFiles().size(), 1);
        QVERIFY(!pdfText(Printing::Script::printedFiles().first()).contains(QLatin1String("Room Charge After Tax:")));
        // Another contract: the worksheet cleared, its list without the visit.
        QCOMPARE(labelText(win.get(), QStringLiteral("lblData(0)")), QString());
        QVERIFY(!column(visits(win.get()), 22).contains(QStringLiteral("16.8")));
    }

    // Questions that stop the save with nothing stored: the deposit of a
    // hotel stay left at 0 (its No goes on), a depart time at the current
    // minute, an offer whose terms belong in the notes.
    void questionsStopTheSave()
    {
        TestEnv env;
        const QString file = Fixture::build(env.dataDir(), T);
        // An offer whose terms go in the notes, so choosing it stops the save with the notes
        // message.
        Fixture::Writer(file).add(Fixture::Package{.id = QStringLiteral("P9.6"), .name = QStringLiteral("SEE NOTES")});
        Window win(file);
        fillLakeside(win.get());

        // A hotel stay's deposit at 0 raises a question. Yes stops the save, with focus on the
        // deposit.
        type(win.get(), QStringLiteral("txtBox(8)"), QStringLiteral("0"));
        MsgBox::Script::answer(Answer::Yes);
        win->cmdSave_Click();
        QCOMPARE(MsgBox::Script::shown().size(), 1);
        QCOMPARE(MsgBox::Script::last().defaultButton, 1);
        QCOMPARE(focusName(), QStringLiteral("txtBox(8)"));
        MsgBox::Script::clearShown();
        // No to the deposit question goes on to the confirmation, and No there stops the save.
        MsgBox::Script::answers({Answer::No, Answer::No});
        win->cmdSave_Click();
        QCOMPARE(MsgBox::Script::last().text, QStringLiteral("Is all the information correct?   "));

        // A depart time at the current minute raises its question. Focus then lands on the time
        // picker, datBox(3).
        picker(win.get(), 3)->setTime(Clock::now().time());
        MsgBox::Script::answers({Answer::No, Answer::Yes, Answer::Yes});
        win->cmdSave_Click();
        QVERIFY(MsgBox::Script::last().text.startsWith(QLatin1String("The Depart Time is showing the same")));
        QCOMPARE(focusName(), QStringLiteral("datBox(3)"));

        picker(win.get(), 3)->setTime(QTime(16, 0));
        pick(cboBox(win.get(), 0), QStringLiteral("SEE NOTES"));
        // The notes message is the last box shown, and focus goes to the notes field rtBox.
        MsgBox::Script::answers({Answer::No, Answer::Yes, Answer::Ok});
        win->cmdSave_Click();
        QCOMPARE(MsgBox::Script::last().text, QStringLiteral("Enter Promotion Offer information in the NOTES field below"));
        QCOMPARE(focusName(), QStringLiteral("rtBox"));
        // Still only the fixture's two contracts, so none of the three stopped saves stored a row.
        QCOMPARE(contractCount(file), 2);
    }

    // Declined print: where to find the contract later.
    void printDeclined()
    {
        TestEnv env;
        Printing::Script::divertTo(env.printDir());
        Window win(Fixture::build(env.dataDir(), T));
        fillLakeside(win.get());
        // Yes to the confirmation, No to printing, Ok to the reminder below, No to another
        // contract.
        MsgBox::Script::answers({Answer::Yes, Answer::No, Answer::Ok, Answer::No});
        win->cmdSave_Click();
        QCOMPARE(MsgBox::Script::shown().at(2).text,
                 QStringLiteral("You can review and print the contract later by selecting:  \n"
                                "Reports > Contracts > Tour Operator Contracts\n"
                                "on the menu bar at the Orvanta main screen."));
        QVERIFY(Printing::Script::printedFiles().isEmpty());
    }

    // Refusals before anything is stored: no visit chosen, a contract made
    // meanwhile, a visit cancelled meanwhile (the inputs stay, the list is
    // read again, nothing more is asked).
    void refusals()
    {
        TestEnv env;
        const QString file = Fixture::build(env.dataDir(), T);
        Window win(file);
        MsgBox::Script::answer(Answer::Ok);
        win->cmdSave_Click();
        QCOMPARE(MsgBox::Script::last().text, QStringLiteral("Please select a Group from the list above"));
        QCOMPARE(MsgBox::Script::last().icon, MsgBox::Icon::None);

        fillLakeside(win.get());
        // The cancellation is stored after the worksheet was filled, so it is seen only by the
        // save itself.
        Fixture::Writer(file).add(Fixture::Cancellation{.groupId = Fixture::Ids::LakesideChurch,
                                                        .confNo = QStringLiteral("11.76"), .cancelledOn = T});
        MsgBox::Script::clearShown();
        MsgBox::Script::answers({Answer::Yes, Answer::Ok});
        win->cmdSave_Click();
        // Two boxes: the confirmation, then the refusal. No further question follows.
        QCOMPARE(MsgBox::Script::shown().size(), 2);
        QCOMPARE(MsgBox::Script::last().text, changedMeanwhile(QStringLiteral("Transaction canceled - Contract NOT Saved! ")));
        QCOMPARE(MsgBox::Script::last().title, QStringLiteral("Contract Not Saved"));
        QCOMPARE(contractCount(file), 2);
        // The refusal keeps the inputs, including the full typed card number, while the list is
        // read again without 11.76.
        QCOMPARE(labelText(win.get(), QStringLiteral("lblData(0)")), QStringLiteral(" Lakeside Church Group"));
        QCOMPARE(txtBox(win.get(), 0)->text(), QStringLiteral("4111 1111 1111 1234"));
        QVERIFY(!column(visits(win.get()), 22).contains(QStringLiteral("11.76")));

        // A contract stored for the visit meanwhile.
        QVERIFY(clickRow(visits(win.get()), QStringLiteral("B13.35")));
        // A contract for visit 16.8 stored under key 9.9 after the click. The save refuses with
        // its single box, before any confirmation.
        Fixture::Writer(file).add(Fixture::Contract{.contractId = QStringLiteral("9.9"), .groupId = QStringLiteral("B13.35"),
                                                    .confNo = QStringLiteral("16.8")});
        MsgBox::Script::clearShown();
        MsgBox::Script::answer(Answer::Ok);
        win->cmdSave_Click();
        QCOMPARE(MsgBox::Script::shown().size(), 1);
        QCOMPARE(MsgBox::Script::last().text, QStringLiteral("A contract has already been prepared for this group. "));
        // Three contracts: the fixture's two plus the one written directly above, none from the
        // worksheet.
        QCOMPARE(contractCount(file), 3);
    }

    // No printer: stored once, the failure logged and said, then the
    // question of another contract.
    void noPrinter()
    {
        TestEnv env;
        // The second argument sets up the missing-printer case this test covers.
        Printing::Script::divertTo(env.printDir(), true);
        const QString file = Fixture::build(env.dataDir(), T);
        Window win(file);
        fillLakeside(win.get());
        // Yes to the confirmation, Yes to printing, Ok to the error box, No to another contract.
        MsgBox::Script::answers({Answer::Yes, Answer::Yes, Answer::Ok, Answer::No});
        win->cmdSave_Click();
        const QList<MsgBox::Box> shown = MsgBox::Script::shown();
        QCOMPARE(shown.size(), 4);
        // The print failure shows as a critical box naming cmdSave.
        QCOMPARE(shown.at(2).icon, MsgBox::Icon::Critical);
        QVERIFY(shown.at(2).text.contains(QLatin1String("Procedure: cmdSave")));
        QCOMPARE(shown.at(3).text, QStringLiteral("Do you want to add another contract? "));
        // The row is stored once, before the print fails, and the failure is logged.
        QCOMPARE(contractCount(file), 3);
        QVERIFY(logText().contains(QLatin1String("Save Contract Procedure")));
    }
};

// QTEST_MAIN makes the application and runs every private slot. The moc include is needed because
// this Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(TestAddContract)
#include "test_addContract.moc"
