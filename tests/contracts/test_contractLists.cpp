// The four contract list windows: their lists and order, the review of
// both contract kinds, the deletions with their refusals, the empty lists,
// and the five menu entries.
#include "contracts/ContractsModule.h"
#include "ContractTestKit.h"
#include "support/LocaleForms.h"

#include "contracts/frmDeleteContract.h"
#include "contracts/frmDeleteEvent.h"
#include "contracts/frmReviewContracts.h"
#include "contracts/frmReviewEvents.h"
#include "platform/Printing.h"
#include "reports/ReportsModule.h"
#include "reports/engine/ReportPreview.h"
#include "reports/engine/ReportProtocol.h"
#include "shared/modShared.h"
#include "shell/ListViewFill.h"
#include "shell/WindowRegistry.h"
#include "shell/frmMain.h"
#include "zelvo/Schema.h"

#include <QMdiSubWindow>
#include <QPointer>
#include <QtTest>

using namespace ContractTestKit;
using LocaleForms::shortDate;

namespace {

// The exact text the review window shows when Review is pressed with no row chosen; it is compared
// verbatim, so the two trailing spaces and the embedded line break must match.
const QString kNotChosen = QStringLiteral("No Contract record selected!  \nClick a record to select it.  ");
// Both delete windows, the contract one and the event one, use this same empty-list warning;
// emptyLists, lastContract, deletesEvents and aNewUsersRound all compare against it.
const QString kAllDeleted = QStringLiteral("All Contract Records have been deleted!   ");
// The question frmDeleteContract asks after each deletion; deletesAContract also expects it to
// carry default button 2.
const QString kAnother = QStringLiteral("Would you like to delete another contract?  ");

// Wraps one window for a test and owns it; the database file is set before the window is
// constructed, because the windows read their lists while being built (emptyLists sees their
// warning during construction).
template<class W>
struct Window
{
    // The window is destroyed when the Window leaves scope at the end of the test slot, before
    // cleanup() unloads the registry.
    std::unique_ptr<W> w;
    explicit Window(const QString &file)
    {
        // This must come before make_unique; otherwise the constructor would read whatever
        // database was set before.
        DataComponent::setDatabaseFile(file);
        w = std::make_unique<W>();
        // Shows and activates the window, so the focus checks made through focusName() see its
        // widgets.
        showActive(w.get());
    }
    W *operator->() const { return w.get(); }
    // The window's list() gives a wrapper whose own list() is the QTreeWidget itself.
    QTreeWidget *list() const { return w->list()->list(); }
    QString label(const char *name) const { return labelText(w.get(), QString::fromLatin1(name)); }
    // Chooses the row found by its key, for example the contract number "3.52" or the account
    // number "8.1", which fills the window's labels.
    void click(const QString &key) const { clickLine(list(), key); }
};

// Returns a new widget that no one owns yet, so callers wrap it in a unique_ptr. Any name other
// than the first three builds frmDeleteEvent.
QWidget *make(const QString &window)
{
    if (window == QLatin1String("frmReviewContracts"))
        return new frmReviewContracts;
    if (window == QLatin1String("frmDeleteContract"))
        return new frmDeleteContract;
    if (window == QLatin1String("frmReviewEvents"))
        return new frmReviewEvents;
    return new frmDeleteEvent;
}

// Adds a second contract, "5.04" for the Northern Lights group with confirmation "15.12", and
// returns its number so the caller can click that row; the returned text must stay equal to
// contractId.
QString hotelContract(const QString &file)
{
    Fixture::Writer(file).add(Fixture::Contract{.contractId = QStringLiteral("5.04"),
                                                .groupId = Fixture::Ids::NorthernLights,
                                                .confNo = QStringLiteral("15.12")});
    return QStringLiteral("5.04");
}

} // namespace

// Each slot builds its own TestEnv and database, so no rows carry over from one test to the next.
class TestContractLists : public QObject
{
    Q_OBJECT

private slots:
    // Registers the report and contract windows once, before any window or menu entry is used.
    void initTestCase()
    {
        registerReports();
        registerContracts();
    }
    // The teardown order matters: windows are unloaded first, their deferred deletions are run,
    // and only then are the report environment and the data access reset, after nothing still uses
    // them.
    void cleanup()
    {
        WindowRegistry::unloadAll();
        // Runs the deleteLater requests now, so the unloaded windows are really destroyed before
        // the data layer goes.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Each test has its own database: the reports' data environment goes with it.
        ReportProtocol::shutdown();
        // Reset last, so the next test opens its own database file.
        DataAccess.reset();
    }

    // One row per window: its caption, its column headings and the first row expected after the
    // default sort. The delete-contracts list shows the GID twice and adds an Active column.
    void lists_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QStringList>("headings");
        QTest::addColumn<QStringList>("firstRow");
        // The expected dates pass through shortDate, so they follow the test locale's short date
        // form rather than a fixed pattern.
        const QString contractDay = shortDate(QDate(2026, 8, 17));
        const QString eventDay = shortDate(QDate(2027, 1, 4));
        // Sunset Seniors Club comes before Valley Bingo Friends because the rows sort by the
        // second column, the group name.
        QTest::newRow("review contracts")
            << "frmReviewContracts" << "Review Tour Operator Contracts"
            << QStringList{"Group #", "Group Name", "Contract No", "Arrive Date", "Arrive Time", "Depart Date",
                           "DepartTime", "Sales Agent", "Conf No.", "Hotel"}
            << QStringList{"B2.67", "Sunset Seniors Club", "5.28", contractDay, "10:00:00 AM", contractDay, "5:00:00 PM",
                           "Maria Lopez", "3.36", "NO"};
        QTest::newRow("delete contracts")
            << "frmDeleteContract" << "Delete Operator Contracts"
            << QStringList{"GID", "Group Name", "Contract No.", "Arrive Date", "Arrive Time", "Depart Date",
                           "Depart Time", "Sales Agent", "Conf. No.", "GID", "Active"}
            << QStringList{"B2.67", "Sunset Seniors Club", "5.28", contractDay, "10:00:00 AM", contractDay, "5:00:00 PM",
                           "Maria Lopez", "3.36", "B2.67", "YES"};
        QTest::newRow("review events")
            << "frmReviewEvents" << "Review Function / Event Contracts"
            << QStringList{"ID #", "Acct. No", "Sponsor / Company Name", "Event Date", "Guests", "Sales Agent"}
            << QStringList{"1", "8.1", "Acme Corp Holiday Party", eventDay, "150", "Maria Lopez"};
        QTest::newRow("delete events")
            << "frmDeleteEvent" << "Delete Event/Function Contracts"
            << QStringList{"EID", "Acct. No.", "Company or Sponsor", "Event Date", "Sales Agent"}
            << QStringList{"1", "8.1", "Acme Corp Holiday Party", eventDay, "Maria Lopez"};
    }

    // Caption, headings, the rows sorted by the second column, nothing chosen.
    void lists()
    {
        // Each data row builds its own environment and fixture database.
        QFETCH(QString, window);
        TestEnv env;
        DataComponent::setDatabaseFile(Fixture::build(env.dataDir(), T));
        // Built without being shown; reading the caption, headings and rows doesn't need the
        // window on screen.
        std::unique_ptr<QWidget> w(make(window));
        QTEST(w->windowTitle(), "caption");
        // The tree's object name depends on the window: both event windows use lvEvents, review
        // contracts uses lvBusCo, and delete contracts uses lvContract.
        auto *list = child<QTreeWidget>(w.get(), window.contains(QLatin1String("Event"))
                                                     ? QStringLiteral("lvEvents")
                                                     : window == QLatin1String("frmReviewContracts")
                                                     ? QStringLiteral("lvBusCo")
                                                     : QStringLiteral("lvContract"));
        QTEST(captions(list), "headings");
        // The fixture holds two rows for each list.
        QCOMPARE(list->topLevelItemCount(), 2);
        QTEST(ListViewFill::rowTexts(list->topLevelItem(0)), "firstRow");
        // A filled list raises no message box.
        QVERIFY(MsgBox::Script::shown().isEmpty());
    }

    // Sorted by the second column until the first header click, which sorts
    // descending; dates sort by date.
    void sorting()
    {
        TestEnv env;
        const QString file = Fixture::build(env.dataDir(), T);
        // The arrive dates are moved so that 5.28 arrives in February and 3.52 in October; the
        // date sort then has a known order to check.
        Fixture::Writer(file).exec(QStringLiteral("UPDATE tblContract SET ArriveDate = '2026-10-05' WHERE ContractID = '3.52'"));
        Fixture::Writer(file).exec(QStringLiteral("UPDATE tblContract SET ArriveDate = '2026-02-05' WHERE ContractID = '5.28'"));
        Window<frmReviewContracts> win(file);
        QCOMPARE(column(win.list(), 1), (QStringList{"Sunset Seniors Club", "Valley Bingo Friends"}));
        // The first click on the group-name column reverses the default ascending order.
        clickHeader(win.list(), 1);
        QCOMPARE(column(win.list(), 1), (QStringList{"Valley Bingo Friends", "Sunset Seniors Club"}));
        // After that, clicking the arrive-date column puts February's 5.28 before October's 3.52,
        // so dates are ordered by date. Column 2, the contract number, identifies the rows.
        clickHeader(win.list(), 3);
        QCOMPARE(column(win.list(), 2), (QStringList{"5.28", "3.52"}));
    }

    // Each window has its own empty-list text; the trailing spaces are part of it.
    void emptyLists_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("warning");
        QTest::newRow("review contracts") << "frmReviewContracts" << "No Contracts were found!  ";
        QTest::newRow("delete contracts") << "frmDeleteContract" << kAllDeleted;
        QTest::newRow("review events") << "frmReviewEvents" << "No Contract Records Found!   ";
        QTest::newRow("delete events") << "frmDeleteEvent" << kAllDeleted;
    }

    // The window's own warning, then the window with an empty list.
    void emptyLists()
    {
        QFETCH(QString, window);
        TestEnv env;
        // createDatabase gives the tables with no rows.
        DataComponent::setDatabaseFile(Schema::createDatabase(env.dataDir()));
        // The Ok answer is queued before construction, because the warning appears while the
        // window is being built.
        MsgBox::Script::answer(MsgBox::Answer::Ok);
        std::unique_ptr<QWidget> w(make(window));
        QCOMPARE(MsgBox::Script::shown().size(), 1);
        QTEST(MsgBox::Script::last().text, "warning");
        QCOMPARE(MsgBox::Script::last().icon, MsgBox::Icon::Exclamation);
        // The window is still built, with an empty tree; findChild takes the first QTreeWidget it
        // finds.
        QVERIFY(w->findChild<QTreeWidget *>()->topLevelItemCount() == 0);
    }

    // These rows expect "YES" in any case, even with surrounding blanks, to choose rptContract;
    // "NO" and the empty text choose rptContractNoHotel.
    void reviewTourContract_data()
    {
        QTest::addColumn<QString>("hotel");
        QTest::addColumn<QString>("report");
        QTest::newRow("YES") << "YES" << "rptContract";
        QTest::newRow("blanks") << " YES " << "rptContract";
        QTest::newRow("yes") << "yes" << "rptContract";
        QTest::newRow("NO") << "NO" << "rptContractNoHotel";
        QTest::newRow("empty") << "" << "rptContractNoHotel";
    }

    // The report that fits the Hotel cell; the window stays with its choice.
    void reviewTourContract()
    {
        QFETCH(QString, hotel);
        TestEnv env;
        const QString file = Fixture::build(env.dataDir(), T);
        // The hotel text is bound to the placeholder, so the empty and blank-padded values are
        // stored exactly as given.
        Fixture::Writer(file).exec(QStringLiteral("UPDATE tblContract SET Hotel = ? WHERE ContractID = '3.52'"), {hotel});
        Window<frmReviewContracts> win(file);
        win.click(QStringLiteral("3.52"));
        // Choosing a row fills the labels with the group name and moves focus to cmdReview.
        QCOMPARE(win.label("lblBusCo"), QStringLiteral("Valley Bingo Friends"));
        QCOMPARE(focusName(), QStringLiteral("cmdReview"));
        win->cmdReview_Click();
        QFETCH(QString, report);
        // The preview is looked up by report name; the QPointer reads as null if the preview has
        // been deleted.
        QPointer<ReportPreview> preview = ReportProtocol::previewOf(report);
        QVERIFY(preview);
        QVERIFY(preview->model().text().contains(QLatin1String("Valley Bingo Friends")));
        // The chosen contract stays shown after the review.
        QCOMPARE(win.label("lblID"), QStringLiteral("3.52"));
        QVERIFY(MsgBox::Script::shown().isEmpty());
        // Closes this preview so it does not outlive the test.
        ReportProtocol::unload(report);
    }

    // Two hotel contracts leave one preview, of the second; after Clear,
    // Review warns and previews nothing.
    void reviewAgainAndAfterClear()
    {
        TestEnv env;
        const QString file = Fixture::build(env.dataDir(), T);
        const QString second = hotelContract(file);
        Window<frmReviewContracts> win(file);
        win.click(QStringLiteral("3.52"));
        win->cmdReview_Click();
        // Kept as a QPointer so the check further down can tell whether this first preview was
        // deleted.
        QPointer<ReportPreview> first = ReportProtocol::previewOf(QStringLiteral("rptContract"));
        win.click(second);
        win->cmdReview_Click();
        // Runs pending deletions, so a first preview removed with deleteLater is really gone
        // before the check.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Either result is accepted: the first preview is deleted or merely hidden.
        QVERIFY(!first || !first->isVisible());
        // Only the second contract's group, Northern Lights, appears in the remaining preview.
        QPointer<ReportPreview> shown = ReportProtocol::previewOf(QStringLiteral("rptContract"));
        QVERIFY(shown);
        QVERIFY(shown->model().text().contains(QLatin1String("Northern Lights Air Club")));
        ReportProtocol::unload(QStringLiteral("rptContract"));

        win->cmdClear_Click();
        QCOMPARE(win.label("lblHotel"), QString());
        // Review with no row chosen raises one warning, answered Ok, and opens no preview.
        MsgBox::Script::answer(MsgBox::Answer::Ok);
        win->cmdReview_Click();
        QCOMPARE(MsgBox::Script::last().text, kNotChosen);
        QVERIFY(!ReportProtocol::previewOf(QStringLiteral("rptContract")));
    }

    // The event's contract in its preview; after Clear the four labels are empty.
    void reviewEvent()
    {
        TestEnv env;
        Window<frmReviewEvents> win(Fixture::build(env.dataDir(), T));
        // Event rows are found by their account number.
        win.click(QStringLiteral("8.1"));
        QCOMPARE(win.label("lblGuests"), QStringLiteral("150"));
        // The event window's button is cmdPreview, not cmdReview.
        win->cmdPreview_Click();
        QPointer<ReportPreview> preview = ReportProtocol::previewOf(QStringLiteral("rptEvent"));
        QVERIFY(preview);
        QVERIFY(preview->model().text().contains(QLatin1String("Acme Corp Holiday Party")));
        ReportProtocol::unload(QStringLiteral("rptEvent"));
        win->cmdClear_Click();
        for (const char *label : {"lblAcct", "lblCoName", "lblDate", "lblGuests"})
            QCOMPARE(win.label(label), QString());
    }

    // Each row renames a column the review needs, so the list still loads but the review fails.
    // boxEnd is the tail of the error box, naming the window and the procedure, and logTitle is
    // the entry expected in the log.
    void failedReview_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("broken");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("boxEnd");
        QTest::addColumn<QString>("logTitle");
        QTest::newRow("tour contract") << "frmReviewContracts"
                                       << "ALTER TABLE tblContract RENAME COLUMN FakeCardNo TO Gone" << "3.52"
                                       << "In the: Review Tour Operator Contracts code module\nProcedure: cmdReview"
                                       << "Review Contract Procedure";
        QTest::newRow("event contract") << "frmReviewEvents" << "ALTER TABLE tblEvents RENAME COLUMN MenuTotal TO Gone"
                                        << "8.1"
                                        << "In the: Review Function / Event Contracts code module\nProcedure: cmdPreview"
                                        << "Review Event Procedure";
    }

    // A review that cannot run is logged and said; the window stays with its choice.
    void failedReview()
    {
        QFETCH(QString, window);
        QFETCH(QString, broken);
        QFETCH(QString, key);
        QFETCH(QString, boxEnd);
        QFETCH(QString, logTitle);
        TestEnv env;
        const QString file = Fixture::build(env.dataDir(), T);
        // The schema is broken before the window opens, so the list itself is read without that
        // column.
        Fixture::Writer(file).exec(broken);
        DataComponent::setDatabaseFile(file);
        std::unique_ptr<QWidget> w(make(window));
        showActive(w.get());
        clickLine(w->findChild<QTreeWidget *>(), key);
        MsgBox::Script::answer(MsgBox::Answer::Ok);
        // A real mouse click, so the button's own connection to its handler is exercised; the
        // button name depends on the window.
        QTest::mouseClick(button(w.get(), window == QLatin1String("frmReviewEvents") ? QStringLiteral("cmdPreview")
                                                                                  : QStringLiteral("cmdReview")),
                          Qt::LeftButton);
        QCOMPARE(MsgBox::Script::shown().size(), 1);
        QCOMPARE(MsgBox::Script::last().icon, MsgBox::Icon::Critical);
        // Only the end is compared, because the box puts the error details first; on failure the
        // whole text is printed.
        QVERIFY2(MsgBox::Script::last().text.endsWith(boxEnd), qPrintable(MsgBox::Script::last().text));
        QVERIFY(logText().contains(logTitle));
        // The window stays open after the error.
        QVERIFY(w->isVisible());
    }

    // Without a question; the number said, the visit back in the
    // worksheet's list; Yes to another reads the list again.
    void deletesAContract()
    {
        TestEnv env;
        const QString file = Fixture::build(env.dataDir(), T);
        Window<frmDeleteContract> win(file);
        win.click(QStringLiteral("3.52"));
        // Contract 3.52 belongs to group B5.34.
        QCOMPARE(win.label("lblGroupID"), QStringLiteral("B5.34"));
        QCOMPARE(focusName(), QStringLiteral("cmdDelete"));
        // Ok answers the confirmation and Yes answers "another?"; no question is asked before the
        // deletion.
        MsgBox::Script::answers({MsgBox::Answer::Ok, MsgBox::Answer::Yes});
        win->cmdDelete_Click();
        const QList<MsgBox::Box> shown = MsgBox::Script::shown();
        QCOMPARE(shown.size(), 2);
        QCOMPARE(shown.at(0).text, QStringLiteral("Contract Number: 3.52 has been deleted!  "));
        QCOMPARE(shown.at(0).icon, MsgBox::Icon::Information);
        QCOMPARE(shown.at(1).text, kAnother);
        QCOMPARE(shown.at(1).defaultButton, 2);
        QCOMPARE(DbProbe::count(file, QStringLiteral("SELECT COUNT(*) FROM tblContract WHERE ContractID = '3.52'")), 0);
        // 10.08 is the confirmation number of the deleted contract; its visit appears again among
        // those needing a contract.
        QVERIFY(visitsNeedingContract(file).contains(QStringLiteral("10.08")));
        // With Yes the list is read again, leaving only 5.28, and the choice is cleared.
        QCOMPARE(win.list()->topLevelItemCount(), 1);
        QCOMPARE(win.label("lblID"), QString());
    }

    // Removed meanwhile: the refusal, the list read again.
    void contractGoneMeanwhile()
    {
        TestEnv env;
        const QString file = Fixture::build(env.dataDir(), T);
        Window<frmDeleteContract> win(file);
        win.click(QStringLiteral("3.52"));
        // The row is removed behind the window's back after it was chosen, so the delete finds
        // nothing to remove.
        Fixture::Writer(file).exec(QStringLiteral("DELETE FROM tblContract WHERE ContractID = '3.52'"));
        MsgBox::Script::answer(MsgBox::Answer::Ok);
        win->cmdDelete_Click();
        QCOMPARE(MsgBox::Script::shown().size(), 1);
        // changedMeanwhile builds the full refusal around the window's own text, which is compared
        // exactly as written.
        QCOMPARE(MsgBox::Script::last().text, changedMeanwhile(QStringLiteral("This contract record was was not deleted!  ")));
        QCOMPARE(MsgBox::Script::last().icon, MsgBox::Icon::Exclamation);
        // After the refusal the list is read again, so only 5.28 remains and the choice is
        // cleared.
        QCOMPARE(win.list()->topLevelItemCount(), 1);
        QCOMPARE(win.label("lblID"), QString());
    }

    void lastContract_data()
    {
        QTest::addColumn<bool>("another");
        QTest::newRow("Yes") << true;
        QTest::newRow("No") << false;
    }

    // The last contract: Yes reads the empty list (its warning, the window
    // open); No closes the window.
    void lastContract()
    {
        QFETCH(bool, another);
        TestEnv env;
        const QString file = Fixture::build(env.dataDir(), T);
        // Leaves 3.52 as the only contract, so deleting it empties the list.
        Fixture::Writer(file).exec(QStringLiteral("DELETE FROM tblContract WHERE ContractID = '5.28'"));
        DataComponent::setDatabaseFile(file);
        // Opened through the registry rather than constructed here, so that closing the window
        // unloads it from the registry; the QPointer becomes null if the window is destroyed.
        QPointer<QWidget> w = WindowRegistry::show(QStringLiteral("frmDeleteContract"));
        QVERIFY(w);
        auto *win = qobject_cast<frmDeleteContract *>(w.data());
        clickLine(child<QTreeWidget>(win, QStringLiteral("lvContract")), QStringLiteral("3.52"));
        // The Yes path needs three answers: the confirmation, "another?", and the empty-list
        // warning. The No path needs only the first two.
        if (another)
            MsgBox::Script::answers({MsgBox::Answer::Ok, MsgBox::Answer::Yes, MsgBox::Answer::Ok});
        else
            MsgBox::Script::answers({MsgBox::Answer::Ok, MsgBox::Answer::No});
        win->cmdDelete_Click();
        // Lets a window closed with deleteLater actually go away before the checks run.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (another) {
            QCOMPARE(MsgBox::Script::last().text, kAllDeleted);
            QVERIFY(w && w->isVisible());
            QCOMPARE(child<QTreeWidget>(win, QStringLiteral("lvContract"))->topLevelItemCount(), 0);
        } else {
            QCOMPARE(MsgBox::Script::shown().size(), 2);
            // Answering No closed the window and removed it from the registry.
            QVERIFY(!WindowRegistry::isLoaded(QStringLiteral("frmDeleteContract")));
        }
    }

    // No question: the number said, the list read again; after the last,
    // the empty list's warning and the window open.
    void deletesEvents()
    {
        TestEnv env;
        const QString file = Fixture::build(env.dataDir(), T);
        Window<frmDeleteEvent> win(file);
        win.click(QStringLiteral("8.1"));
        QCOMPARE(win.label("lblAgent"), QStringLiteral("Maria Lopez"));
        // Unlike the contract window, choosing an event leaves focus on the list.
        QCOMPARE(focusName(), QStringLiteral("lvEvents"));
        // Three Oks are queued: the confirmations of both deletions and the final empty-list
        // warning.
        MsgBox::Script::answers({MsgBox::Answer::Ok, MsgBox::Answer::Ok, MsgBox::Answer::Ok});
        win->cmdDelete_Click();
        // Only the confirmation appears; the event window asks no "another?" question.
        QCOMPARE(MsgBox::Script::shown().size(), 1);
        QCOMPARE(MsgBox::Script::last().text, QStringLiteral("Event/Function Contract No: 8.1 has been deleted!  "));
        QCOMPARE(MsgBox::Script::last().icon, MsgBox::Icon::Information);
        // The list is read again, leaving 13.5, and the labels are cleared.
        QCOMPARE(win.list()->topLevelItemCount(), 1);
        QCOMPARE(win.label("lblAcct"), QString());
        win.click(QStringLiteral("13.5"));
        win->cmdDelete_Click();
        // The second deletion adds its confirmation and the empty-list warning, three boxes in
        // all.
        QCOMPARE(MsgBox::Script::shown().size(), 3);
        QCOMPARE(MsgBox::Script::last().text, kAllDeleted);
        QCOMPARE(win.list()->topLevelItemCount(), 0);
        QVERIFY(win->isVisible());
        QCOMPARE(DbProbe::count(file, QStringLiteral("SELECT COUNT(*) FROM tblEvents")), 0);
    }

    // With fails false the row disappears meanwhile and the window refuses; with fails true a
    // trigger makes the delete itself fail, and the window reports an error.
    void deleteRefusedOrFailed_data()
    {
        QTest::addColumn<bool>("fails");
        QTest::addColumn<QString>("message");
        QTest::newRow("gone meanwhile") << false << changedMeanwhile(QStringLiteral("This record was not deleted!  "));
        QTest::newRow("write fails") << true << "In the: Delete Event/Function Contracts code module\nProcedure: cmdDelete";
    }

    void deleteRefusedOrFailed()
    {
        QFETCH(bool, fails);
        QFETCH(QString, message);
        TestEnv env;
        const QString file = Fixture::build(env.dataDir(), T);
        Window<frmDeleteEvent> win(file);
        win.click(QStringLiteral("8.1"));
        // The trigger aborts every DELETE on tblEvents with an SQLite error, so the window's write
        // fails even though the row exists.
        Fixture::Writer(file).exec(fails ? QStringLiteral("CREATE TRIGGER refuse BEFORE DELETE ON tblEvents "
                                                          "BEGIN SELECT RAISE(ABORT, 'disk is full'); END")
                                         : QStringLiteral("DELETE FROM tblEvents WHERE AcctNo = '8.1'"));
        MsgBox::Script::answer(MsgBox::Answer::Ok);
        win->cmdDelete_Click();
        QCOMPARE(MsgBox::Script::shown().size(), 1);
        QVERIFY2(MsgBox::Script::last().text.endsWith(message), qPrintable(MsgBox::Script::last().text));
        // A failed write is logged and keeps the choice and both rows; a refusal reads the list
        // again, down to one row.
        if (fails) {
            QVERIFY(logText().contains(QLatin1String("Delete Event/Function Contract Procedure")));
            QCOMPARE(win.label("lblAcct"), QStringLiteral("8.1"));
        }
        QCOMPARE(win.list()->topLevelItemCount(), fails ? 2 : 1);
    }

    // As a new user would: write an event contract and print it, find it in
    // the review list and preview it, then delete it.
    void aNewUsersRound()
    {
        TestEnv env;
        // Starts from an empty database, so the new contract is the only event afterwards.
        DataComponent::setDatabaseFile(emptyDatabase(env.dataDir()));
        frmMain frame;
        frame.show();
        // trigger finds the menu action by its object name and must report success.
        QVERIFY(trigger(&frame, QStringLiteral("mnuAddFunction")));
        QWidget *sheet = WindowRegistry::find(QStringLiteral("frmAddEvent"));
        QVERIFY(sheet);
        fillExampleStay(sheet);
        // Saving the worksheet asks two questions, and both are answered Yes; this path prints the
        // contract.
        MsgBox::Script::answers({MsgBox::Answer::Yes, MsgBox::Answer::Yes});
        QTest::mouseClick(button(sheet, QStringLiteral("cmdSave")), Qt::LeftButton);
        // Exactly one file is printed, and its PDF text holds the company name entered.
        QCOMPARE(Printing::Script::printedFiles().size(), 1);
        QVERIFY(pdfText(Printing::Script::printedFiles().first()).contains(QLatin1String("Holiday Party")));

        QVERIFY(trigger(&frame, QStringLiteral("mnuReviewEvents")));
        QWidget *review = WindowRegistry::find(QStringLiteral("frmReviewEvents"));
        QVERIFY(review);
        // The contract written by fillExampleStay is found under account number 8.1.
        clickLine(child<QTreeWidget>(review, QStringLiteral("lvEvents")), QStringLiteral("8.1"));
        QTest::mouseClick(button(review, QStringLiteral("cmdPreview")), Qt::LeftButton);
        QPointer<ReportPreview> preview = ReportProtocol::previewOf(QStringLiteral("rptEvent"));
        QVERIFY(preview && preview->model().text().contains(QLatin1String("Acme Corp")));

        QVERIFY(trigger(&frame, QStringLiteral("mnuReviewDeleteEvent")));
        QWidget *remove = WindowRegistry::find(QStringLiteral("frmDeleteEvent"));
        QVERIFY(remove);
        clickLine(child<QTreeWidget>(remove, QStringLiteral("lvEvents")), QStringLiteral("8.1"));
        // Two Oks answer the deletion's confirmation and then the empty-list warning.
        MsgBox::Script::answers({MsgBox::Answer::Ok, MsgBox::Answer::Ok});
        QTest::mouseClick(button(remove, QStringLiteral("cmdDelete")), Qt::LeftButton);
        QCOMPARE(MsgBox::Script::last().text, kAllDeleted);
        // Four boxes in all: the two questions at saving and the two boxes at deletion.
        QCOMPARE(MsgBox::Script::shown().size(), 4);
        ReportProtocol::unload(QStringLiteral("rptEvent"));
    }

    // Each menu entry's object name, the window it opens, and the warning it gives over an empty
    // database. The new-event worksheet has no warning, and its texts differ from the windows' own
    // empty-list texts.
    void menuEntries_data()
    {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("warning");
        QTest::newRow("review contracts") << "mnuFileReviewContracts" << "frmReviewContracts"
                                          << "No Contract records were found! ";
        QTest::newRow("review events") << "mnuReviewEvents" << "frmReviewEvents"
                                       << "No Event/Function Contract records were found! ";
        QTest::newRow("delete events") << "mnuReviewDeleteEvent" << "frmDeleteEvent"
                                       << "No Event/Function Contract records were found to delete! ";
        QTest::newRow("delete contracts") << "mnuRemoveGroupContract" << "frmDeleteContract"
                                          << "No Contract records were found to delete! ";
        QTest::newRow("new event contract") << "mnuAddFunction" << "frmAddEvent" << "";
    }

    // An empty database: the warning and no window (the worksheet opens
    // always); the standard one: the window, raised again by a second choice.
    void menuEntries()
    {
        QFETCH(QString, menu);
        QFETCH(QString, window);
        QFETCH(QString, warning);
        registerContracts();
        // Each data row runs twice, first over an empty database and then over the standard
        // fixture, each pass with its own environment and frame.
        for (bool empty : {true, false}) {
            TestEnv env;
            DataComponent::setDatabaseFile(empty ? Schema::createDatabase(env.dataDir()) : Fixture::build(env.dataDir(), T));
            frmMain frame;
            frame.show();
            // Ok is queued only when a warning is expected.
            if (empty && !warning.isEmpty())
                MsgBox::Script::answer(MsgBox::Answer::Ok);
            QVERIFY(trigger(&frame, menu));
            QWidget *opened = WindowRegistry::find(window);
            if (empty && !warning.isEmpty()) {
                // Over an empty database the menu warns and builds no window.
                QVERIFY(!opened);
                QCOMPARE(MsgBox::Script::shown().size(), 1);
                QCOMPARE(MsgBox::Script::last().text, warning);
                QCOMPARE(MsgBox::Script::last().icon, MsgBox::Icon::Exclamation);
            } else {
                QVERIFY(opened && opened->isVisible());
                // The window opens inside an MDI sub-window of the frame.
                QVERIFY(qobject_cast<QMdiSubWindow *>(opened->parentWidget()));
                QVERIFY(MsgBox::Script::shown().isEmpty());
                // Choosing the entry again returns the same widget rather than a second window.
                QVERIFY(trigger(&frame, menu));
                QCOMPARE(WindowRegistry::find(window), opened);
            }
            // Each pass tears down as cleanup() does, because the database and frame change within
            // this one test function.
            WindowRegistry::unloadAll();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            DataAccess.reset();
        }
    }
};

QTEST_MAIN(TestContractLists)
#include "test_contractLists.moc"
