// The cancellation and manifest windows and the Update-menu entries of the
// visits: what each lists, a click, the action with its refusals, and the
// checks before the windows open.
#include "visits/VisitsModule.h"

#include "platform/MessageBox.h"
#include "shared/Format.h"
#include "shared/modShared.h"
#include "shell/ListPages.h"
#include "shell/ListViewFill.h"
#include "shell/WindowRegistry.h"
#include "VisitTestKit.h"
#include "visits/frmCancelVisit.h"
#include "visits/frmUpdateManifest.h"
#include "zelvo/DataComponent.h"
#include "zelvo/Schema.h"
#include "zelvo/SqlConnection.h"
#include "zelvo/testing/Fixture.h"

#include <QLabel>
#include <QScrollBar>
#include <QSqlQuery>
#include <QTreeWidget>
#include <QtTest>

using namespace WindowTestKit;
using namespace VisitTestKit;

namespace {

// The database file is set before the window is built and shown, so every row the window reads
// while opening comes from the given file; the caller owns the returned window.
template<class Window>
std::unique_ptr<Window> openWindow(const QString &file)
{
    DataComponent::setDatabaseFile(file);
    auto w = std::make_unique<Window>();
    showActive(w.get());
    return w;
}

// A long list shows its first page and more to come; scrolled to its end,
// it adds the second.
void checkFirstTwoPages(QTreeWidget *list, const ListPages *pages)
{
    // The list must start with exactly one page of rows; moving the bar to its maximum must add
    // the next page at once, since the count is checked with no event processing between.
    const int page = ListPages::DefaultPageRows;
    QCOMPARE(list->topLevelItemCount(), page);
    QVERIFY(pages->hasMore());
    list->verticalScrollBar()->setValue(list->verticalScrollBar()->maximum());
    QCOMPARE(list->topLevelItemCount(), 2 * page);
}

// Scrolls the list until it holds every row.
void scrollToTheEnd(QTreeWidget *list, const ListPages *pages)
{
    // Each pass moves the bar to its end to ask for the next page; events are processed between
    // passes so whatever the scroll queued can run before hasMore is checked again.
    while (pages->hasMore()) {
        list->verticalScrollBar()->setValue(list->verticalScrollBar()->maximum());
        QCoreApplication::processEvents();
    }
}

// Both texts are compared exactly, so their trailing spaces must match the windows' messages.
const QString kNotCancelled = QStringLiteral("This visit was not canceled!  ");
const QString kNoMoreToCancel = QStringLiteral("No more visits to cancel! ");

} // namespace

// Qt Test runs initTestCase once before the first test and cleanup after each test; every test
// builds its own database in a fresh TestEnv.
class TestVisitLists : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { registerVisits(); }
    // Resetting DataAccess after each test keeps anything it holds from the last database file out
    // of the next test.
    void cleanup() { DataAccess.reset(); }

    // The visits that can be cancelled, by date; the row's values on a click.
    void cancelListAndClick()
    {
        TestEnv env;
        // The fixture is built relative to the test date T, so which visits lie ahead, and can be
        // cancelled, follows from T.
        auto w = openWindow<frmCancelVisit>(Fixture::build(env.dataDir(), T));
        QCOMPARE(w->windowTitle(), QStringLiteral("Cancel Group Visits"));
        const auto *list = child<QTreeWidget>(w.get(), QStringLiteral("lvBusCo"));
        QCOMPARE(list->columnCount(), 13);
        QCOMPARE(list->headerItem()->text(1), QStringLiteral("           Tour Group Name"));
        // keys returns the lines' keys in their shown order, so this checks both which seven
        // visits are listed and their order.
        QCOMPARE(keys(list), (QStringList{"8.4", "10.08", "11.76", "20.16", "15.12", "16.8", "18.48"}));
        clickLine(w->list()->list(), QStringLiteral("11.76"));
        QCOMPARE(labelText(w.get(), QStringLiteral("lblGroup")), QStringLiteral("Lakeside Church Group"));
        QCOMPARE(labelText(w.get(), QStringLiteral("lblGroupID")), QStringLiteral("B10.68"));
        QCOMPARE(labelText(w.get(), QStringLiteral("lblConfNo")), QStringLiteral("11.76"));
        QCOMPARE(labelText(w.get(), QStringLiteral("lblGuests")), QStringLiteral("40"));
        // Opening the window and clicking a line must not show any message box.
        QVERIFY(MsgBox::Script::shown().isEmpty());
    }

    // A long list comes a page at a time as it scrolls: a line of a later
    // page is clicked and cancelled like any; "Visit Date" clicked lists the
    // latest visits first, and the rest in that order as the list scrolls.
    void cancelListInPages()
    {
        TestEnv env;
        const QString file = Fixture::build(env.dataDir(), T);
        // Visit i of the 250 added falls on T + 30 + i days; for example, i = 150 gives T + 180,
        // the date checked below.
        Fixture::Writer(file).addVisits(Fixture::Ids::SunsetSeniors, 250, [](int i) { return T.addDays(30 + i); });
        auto w = openWindow<frmCancelVisit>(file);
        QTreeWidget *list = w->list()->list();
        checkFirstTwoPages(list, w->pages());
        const int page = ListPages::DefaultPageRows;

        // 900.150 lies on the second page, which is loaded only because checkFirstTwoPages
        // scrolled to the end.
        clickLine(list, QStringLiteral("900.150"));
        QCOMPARE(labelText(w.get(), QStringLiteral("lblGuests")), QStringLiteral("151"));
        QCOMPARE(labelText(w.get(), QStringLiteral("lblDate")), ReportFormat::shortDate(T.addDays(180)));
        // Yes to "another?" keeps the window open and reads the list again, so it starts over with
        // a single page.
        MsgBox::Script::answer(MsgBox::Answer::Yes);
        w->cmdCancel_Click();
        QCOMPARE(MsgBox::Script::last().text, QStringLiteral("Would you like to cancel another visit?  "));
        QCOMPARE(scalar(file, QStringLiteral("SELECT Cancel FROM tblNewVisits WHERE ConfNo = '900.150'")),
                 QStringLiteral("YES"));
        QCOMPARE(list->topLevelItemCount(), page);

        // Sorting runs in the background, so the test waits until isSorting is false before
        // reading the rows.
        clickHeader(list, 2);
        QTRY_VERIFY(!w->pages()->isSorting());
        QCOMPARE(list->topLevelItemCount(), page);
        // Latest first puts the last added visit on top: i = 249 falls on T + 279, later than
        // every fixture visit.
        QCOMPARE(ListViewFill::keyOf(list->topLevelItem(0)), QStringLiteral("900.249"));
        scrollToTheEnd(list, w->pages());
        // 7 fixture visits plus the 249 added ones still uncancelled give 256 rows; row 255 is the
        // last, the earliest visit 8.4.
        QCOMPARE(list->topLevelItemCount(), 7 + 249);
        QCOMPARE(ListViewFill::keyOf(list->topLevelItem(255)), QStringLiteral("8.4"));
        QVERIFY(!keys(list).contains(QStringLiteral("900.150")));
    }

    // Every row cancels 11.76; the meanwhile SQL turns the last two into refusals, and the
    // empty-guests row still cancels.
    void cancelOutcomes_data()
    {
        QTest::addColumn<QString>("confNo");
        QTest::addColumn<QString>("meanwhile");  // SQL run after the list was read
        QTest::addColumn<int>("another");        // the answer to "another?": 0 none asked, 1 Yes, 2 No
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("open");
        QTest::addColumn<bool>("listed");        // the visit still listed after
        QTest::newRow("Yes: cleared and read again") << "11.76" << "" << 1
                                                   << "Would you like to cancel another visit?  " << true << false;
        QTest::newRow("No: closed") << "11.76" << "" << 2 << "Would you like to cancel another visit?  " << false << false;
        QTest::newRow("empty guests") << "11.76" << "UPDATE tblNewVisits SET Patrons = NULL WHERE ConfNo = '11.76'" << 1
                                      << "Would you like to cancel another visit?  " << true << false;
        QTest::newRow("cancelled meanwhile") << "11.76" << "UPDATE tblNewVisits SET Cancel = 'YES' WHERE ConfNo = '11.76'"
                                             << 0 << changedMeanwhile(kNotCancelled) << true << false;
        QTest::newRow("departed meanwhile") << "11.76" << "UPDATE tblNewVisits SET VisitID = 'V9.1' WHERE ConfNo = '11.76'"
                                            << 0 << changedMeanwhile(kNotCancelled) << true << false;
    }

    // A cancellation asks for another; a refusal says so and reads the list again.
    void cancelOutcomes()
    {
        QFETCH(QString, confNo);
        QFETCH(QString, meanwhile);
        QFETCH(int, another);
        QFETCH(QString, message);
        QFETCH(bool, open);
        QFETCH(bool, listed);
        TestEnv env;
        const QString file = Fixture::build(env.dataDir(), T);
        auto w = openWindow<frmCancelVisit>(file);
        clickLine(w->list()->list(), confNo);
        // The change runs after the click and before the cancel, so the window acts on the values
        // it read earlier.
        if (!meanwhile.isEmpty())
            Fixture::Writer(file).exec(meanwhile);
        // A refusal shows a single box answered with Ok; a cancellation shows the question,
        // answered Yes or No.
        MsgBox::Script::answer(another == 0 ? MsgBox::Answer::Ok
                                            : another == 1 ? MsgBox::Answer::Yes : MsgBox::Answer::No);
        w->cmdCancel_Click();
        // Exactly one box is shown: either the question or the refusal, never both.
        QCOMPARE(MsgBox::Script::shown().size(), 1);
        QCOMPARE(MsgBox::Script::last().text, message);
        // Only the question carries a default button, and it must be the second one.
        if (another)
            QCOMPARE(MsgBox::Script::last().defaultButton, 2);
        // The window counts as open while the registry still lists it or it is still visible; No
        // must close it.
        QCOMPARE(WindowRegistry::isLoaded(QStringLiteral("frmCancelVisit")) || w->isVisible(), open);
        if (open) {
            QCOMPARE(keys(w->list()->list()).contains(confNo), listed);
            // After a cancellation or a refusal the list is read again and the labels of the
            // clicked line are cleared.
            QCOMPARE(labelText(w.get(), QStringLiteral("lblConfNo")), QString());
        }
        // Only a completed cancellation writes a row to tblCancel: "Yes" and "No" give one, the
        // two refusals none.
        QCOMPARE(scalar(file, QStringLiteral("SELECT COUNT(*) FROM tblCancel WHERE ConfNo = ?"), {confNo}),
                 QString::number(another ? 1 : 0));
    }

    // Nothing selected: the two lines, nothing called; the last visit
    // cancelled: the window stays open and empty.
    void cancelWithoutSelectionAndLastVisit()
    {
        TestEnv env;
        // An empty schema with one group and one visit on T makes the first cancellation also the
        // last.
        const QString file = Schema::createDatabase(env.dataDir());
        Fixture::Writer writer(file);
        writer.add(Fixture::Group{.id = QStringLiteral("B2.67"), .name = QStringLiteral("Only Club")});
        writer.add(Fixture::Visit{.groupId = QStringLiteral("B2.67"), .confNo = QStringLiteral("3.36"), .date = T});
        auto w = openWindow<frmCancelVisit>(file);
        MsgBox::Script::answer(MsgBox::Answer::Ok);
        w->cmdCancel_Click();
        QCOMPARE(MsgBox::Script::last().text, QStringLiteral("No record selected!\nClick on a record to select it. "));
        // With no line clicked the cancel stops after its message and leaves the visit's Cancel
        // value at NO.
        QCOMPARE(scalar(file, QStringLiteral("SELECT Cancel FROM tblNewVisits")), QStringLiteral("NO"));
        clickLine(w->list()->list(), QStringLiteral("3.36"));
        // Two answers are queued: Yes to "another?", then Ok to the notice that nothing is left to
        // cancel.
        MsgBox::Script::answers({MsgBox::Answer::Yes, MsgBox::Answer::Ok});
        w->cmdCancel_Click();
        QCOMPARE(MsgBox::Script::last().text, kNoMoreToCancel);
        QVERIFY(w->isVisible());
        QCOMPARE(w->list()->list()->topLevelItemCount(), 0);
    }

    // The visits without manifest; Save marks only the clicked one.
    void manifestSave()
    {
        TestEnv env;
        const QString file = Fixture::build(env.dataDir(), T);
        auto w = openWindow<frmUpdateManifest>(file);
        QCOMPARE(w->windowTitle(), QStringLiteral("Update Manifest Received"));
        // Only the fixture visits without a manifest are listed; column 2 holds the city.
        QCOMPARE(keys(w->list()->list()), (QStringList{"8.4", "11.76", "20.16", "15.12"}));
        QCOMPARE(w->list()->list()->topLevelItem(0)->text(2), QStringLiteral("Las Vegas, NV"));
        MsgBox::Script::answer(MsgBox::Answer::Ok);
        w->cmdSave_Click();
        QCOMPARE(MsgBox::Script::last().text, QStringLiteral("No group visit selected! "));
        // The fixture already has four visits marked, and the refused save leaves that count at
        // four.
        QCOMPARE(scalar(file, QStringLiteral("SELECT COUNT(*) FROM tblNewVisits WHERE Manifest = 'YES'")), QStringLiteral("4"));

        clickLine(w->list()->list(), QStringLiteral("11.76"));
        QCOMPARE(labelText(w.get(), QStringLiteral("lblLabel(0)")), QStringLiteral("B10.68"));
        QCOMPARE(labelText(w.get(), QStringLiteral("lblLabel(4)")), QStringLiteral("11.76"));
        MsgBox::Script::answer(MsgBox::Answer::Yes);
        w->cmdSave_Click();
        QCOMPARE(MsgBox::Script::last().text, QStringLiteral("Record Updated.  Update another record? "));
        QCOMPARE(MsgBox::defaultAnswer(MsgBox::Script::last()), MsgBox::Answer::No);
        // Leaving out the four visits marked by the fixture, only the clicked 11.76 may now be
        // YES, so the save touched no other row.
        QCOMPARE(scalar(file, QStringLiteral("SELECT group_concat(ConfNo, ' ') FROM tblNewVisits WHERE Manifest = 'YES' "
                                             "AND ConfNo NOT IN ('3.36', '5.04', '6.72', '10.08')")),
                 QStringLiteral("11.76"));
        // Yes to "another?" reads the list again without the visit just marked and clears the
        // labels.
        QCOMPARE(keys(w->list()->list()), (QStringList{"8.4", "20.16", "15.12"}));
        QCOMPARE(labelText(w.get(), QStringLiteral("lblLabel(0)")), QString());

        // Marked meanwhile: the refusal, then the list read again.
        clickLine(w->list()->list(), QStringLiteral("8.4"));
        // Marked after the click, 8.4 no longer matches what the window read, so the save is
        // refused and the list read again drops it.
        Fixture::Writer(file).exec(QStringLiteral("UPDATE tblNewVisits SET Manifest = 'YES' WHERE ConfNo = '8.4'"));
        MsgBox::Script::answer(MsgBox::Answer::Ok);
        w->cmdSave_Click();
        QCOMPARE(MsgBox::Script::last().text, changedMeanwhile(QStringLiteral("This transaction was canceled! ")));
        QVERIFY(w->isVisible());
        QCOMPARE(keys(w->list()->list()), (QStringList{"20.16", "15.12"}));
    }

    // A failing save: the critical box naming the window and "cmdSave",
    // nothing logged, the window open with its selection, nothing marked.
    void manifestSaveFails()
    {
        TestEnv env;
        const QString file = Fixture::build(env.dataDir(), T);
        auto w = openWindow<frmUpdateManifest>(file);
        clickLine(w->list()->list(), QStringLiteral("11.76"));
        // The trigger aborts every update of tblNewVisits, so the save fails inside the database
        // with the message "forced".
        Fixture::Writer(file).exec(QStringLiteral("CREATE TRIGGER fails BEFORE UPDATE ON tblNewVisits "
                                                  "BEGIN SELECT RAISE(ABORT, 'forced'); END"));
        MsgBox::Script::answer(MsgBox::Answer::Ok);
        w->cmdSave_Click();
        QCOMPARE(MsgBox::Script::shown().size(), 1);
        const MsgBox::Box box = MsgBox::Script::last();
        QCOMPARE(box.icon, MsgBox::Icon::Critical);
        // The box starts with the error number, carries the database's message and ends naming the
        // module and the procedure.
        QVERIFY2(box.text.startsWith(QStringLiteral("ERROR #3146\n\n")), qPrintable(box.text));
        QVERIFY2(box.text.contains(QStringLiteral("forced")), qPrintable(box.text));
        QVERIFY2(box.text.endsWith(QStringLiteral("\nSee the Update Manifest Received module\nProcedure: cmdSave")),
                 qPrintable(box.text));
        QCOMPARE(logText(), QString());
        QVERIFY(w->isVisible());
        QCOMPARE(labelText(w.get(), QStringLiteral("lblLabel(4)")), QStringLiteral("11.76"));
        // The aborted update leaves the clicked visit's Manifest at NO.
        QCOMPARE(scalar(file, QStringLiteral("SELECT Manifest FROM tblNewVisits WHERE ConfNo = '11.76'")), QStringLiteral("NO"));
    }

    // A long list comes a page at a time as it scrolls, visits of one day
    // and one group in the order they were booked across the pages; a line
    // of a later page is marked like any, and the list starts over without it.
    void manifestListInPages()
    {
        TestEnv env;
        const QString file = Fixture::build(env.dataDir(), T);
        const int added = 250;
        // Visit i falls on T + 1 + i % 5 days, so the 250 visits spread over five days, 50 on
        // each.
        Fixture::Writer(file).addVisits(Fixture::Ids::SunsetSeniors, added, [](int i) { return T.addDays(1 + i % 5); });
        auto w = openWindow<frmUpdateManifest>(file);
        QTreeWidget *list = w->list()->list();
        checkFirstTwoPages(list, w->pages());
        const int page = ListPages::DefaultPageRows;

        // 900.3 has i = 3 and so falls on T + 4 days, as the date label must show.
        const QString marked = QStringLiteral("900.3");
        clickLine(list, marked);
        QCOMPARE(labelText(w.get(), QStringLiteral("lblLabel(3)")), ReportFormat::shortDate(T.addDays(4)));
        MsgBox::Script::answer(MsgBox::Answer::Yes);
        w->cmdSave_Click();
        QCOMPARE(MsgBox::Script::last().text, QStringLiteral("Record Updated.  Update another record? "));
        QCOMPARE(scalar(file, QStringLiteral("SELECT Manifest FROM tblNewVisits WHERE ConfNo = ?"), {marked}),
                 QStringLiteral("YES"));
        // After Yes the list starts over from its first page.
        QCOMPARE(list->topLevelItemCount(), page);

        scrollToTheEnd(list, w->pages());
        QStringList booked;
        // The expected order takes the days in turn and within each day the visits in booking
        // order, e.g. day 0 gives 900.0, 900.5, up to 900.245.
        for (int day = 0; day < 5; ++day)
            for (int i = day; i < added; i += 5)
                booked << QStringLiteral("900.%1").arg(i);
        booked.removeOne(marked);
        const QStringList listed = keys(list);
        QCOMPARE(listed.filter(QStringLiteral("900.")), booked);
        // 4 fixture visits plus the 249 added ones still unmarked.
        QCOMPARE(listed.size(), 4 + added - 1);
    }

    // "Visit Date" clicked twice sorts by date: descending first, then ascending.
    void manifestSortsByDate()
    {
        TestEnv env;
        auto w = openWindow<frmUpdateManifest>(Fixture::build(env.dataDir(), T));
        // Column 3 is the visit date in this window; the first click must give the reverse of the
        // second.
        clickHeader(w->list()->list(), 3);
        const QStringList first = keys(w->list()->list());
        clickHeader(w->list()->list(), 3);
        const QStringList second = keys(w->list()->list());
        QStringList reversed(first.rbegin(), first.rend());
        QCOMPARE(second, reversed);
        // The second, ascending order matches the order the window first lists.
        QCOMPARE(second, QStringList({"8.4", "11.76", "20.16", "15.12"}));
    }

    // The entries: open on the fixture, warn on an empty database; Cancel
    // Visits also when nothing can be cancelled any more.
    void entries_data()
    {
        QTest::addColumn<QString>("menu");
        // fixture is the full fixture database; empty is a bare schema; past holds visits none of
        // which can be cancelled.
        QTest::addColumn<QString>("data");  // fixture, empty, past
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("warning");
        // 0 in rows without a warning, where the icon is not checked.
        QTest::addColumn<int>("icon");
        const int exclamation = int(MsgBox::Icon::Exclamation);
        const QString manifest = QStringLiteral("No records were found indicating a manifest has not been \n"
                                                "received for visits scheduled up to 60 days in advance! ");
        QTest::newRow("cancel, fixture") << "mnuUpdateCancelVisits" << "fixture" << "frmCancelVisit" << "" << 0;
        QTest::newRow("cancel, empty") << "mnuUpdateCancelVisits" << "empty" << ""
                                       << "No visit records were found to cancel! " << exclamation;
        // In "past", one visit is before T, one is already cancelled and one has a departure, so
        // the entry must refuse with the same text as the window's last cancellation.
        QTest::newRow("cancel, nothing left") << "mnuUpdateCancelVisits" << "past" << "" << kNoMoreToCancel << exclamation;
        QTest::newRow("manifest, fixture") << "mnuManifestReceipt" << "fixture" << "frmUpdateManifest" << "" << 0;
        QTest::newRow("manifest, empty") << "mnuManifestReceipt" << "empty" << "" << manifest
                                         << int(MsgBox::Icon::Information);
    }

    void entries()
    {
        QFETCH(QString, menu);
        QFETCH(QString, data);
        QFETCH(QString, window);
        QFETCH(QString, warning);
        QFETCH(int, icon);
        TestEnv env;
        QString file;
        if (data == QLatin1String("fixture")) {
            file = Fixture::build(env.dataDir(), T);
        } else {
            file = Schema::createDatabase(env.dataDir());
            if (data == QLatin1String("past")) {
                Fixture::Writer w(file);
                w.add(Fixture::Group{.id = QStringLiteral("B2.67"), .name = QStringLiteral("Only Club")});
                // A visit dated one day before T.
                w.add(Fixture::Visit{.groupId = QStringLiteral("B2.67"), .confNo = QStringLiteral("3.36"), .date = T.addDays(-1)});
                w.add(Fixture::Visit{.groupId = QStringLiteral("B2.67"), .confNo = QStringLiteral("5.04"), .date = T,
                                     .cancel = QStringLiteral("YES")});
                w.add(Fixture::Visit{.groupId = QStringLiteral("B2.67"), .confNo = QStringLiteral("6.72"), .date = T.addDays(3)});
                // The departure row for 6.72 makes that visit departed even though its date is
                // after T.
                w.add(Fixture::Departure{.groupId = QStringLiteral("B2.67"), .confNo = QStringLiteral("6.72"),
                                         .departDate = T.addDays(3)});
            }
        }
        DataComponent::setDatabaseFile(file);
        // Ok is queued only when a warning is expected; otherwise no box may be shown at all.
        if (!warning.isEmpty())
            MsgBox::Script::answer(MsgBox::Answer::Ok);
        WindowRegistry::run(menu);
        if (warning.isEmpty()) {
            QVERIFY(MsgBox::Script::shown().isEmpty());
            QVERIFY(WindowRegistry::isLoaded(window));
            // The opened window is unloaded so it does not outlive this row of data.
            WindowRegistry::unload(WindowRegistry::find(window));
        } else {
            QCOMPARE(MsgBox::Script::shown().size(), 1);
            QCOMPARE(MsgBox::Script::last().text, warning);
            QCOMPARE(int(MsgBox::Script::last().icon), icon);
        }
    }
};

// QTEST_MAIN creates the application and runs every private slot of TestVisitLists in order.
QTEST_MAIN(TestVisitLists)
#include "test_visitLists.moc"
