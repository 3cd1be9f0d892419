// The group deletion window: its list, the click, Delete with its refusals,
// the last group, Clear, a failure, and a look at the window.
#include "groups/GroupsModule.h"
#include "GroupTestKit.h"

#include "groups/frmDeleteGroup.h"
#include "platform/MessageBox.h"
#include "shared/ErrorLog.h"
#include "shell/FocusColours.h"
#include "shell/WindowRegistry.h"
#include "support/LocaleForms.h"

#include <QLabel>
#include <QPushButton>

using namespace GroupTestKit;

namespace {

// The exact text Delete must show when no line is selected; nothingSelected compares it in full,
// so its doubled and trailing spaces and the line break inside it must stay as they are.
const QString kNoSelection = QStringLiteral("No Group record selected!  \nClick on a record to select it. ");
const QString kNotDeleted = QStringLiteral("This Group was not deleted!  ");
// Added after kNotDeleted for a group with a visit from today on; refused_data expects the two
// strings joined in that order.
const QString kVisitsToCome =
    QStringLiteral("\nIt has visits booked from today on. Cancel them first (Update > Cancel Visits).  ");

// Wraps one delete window for one test and owns it, so the form is destroyed when the test
// function returns.
struct Window
{
    std::unique_ptr<frmDeleteGroup> w;
    // The database file is set before the form is made, so whatever the form reads while it is
    // created and shown comes from this test's own file.
    explicit Window(const QString &file)
    {
        DataComponent::setDatabaseFile(file);
        w = std::make_unique<frmDeleteGroup>();
        // The form is shown and made active so the focus and visibility checks below have a real
        // window to look at.
        showActive(w.get());
    }
    // The arrow reaches the form's own members, such as cmdDelete_Click and cmdClear_Click, as
    // though the test had pressed the buttons.
    frmDeleteGroup *operator->() const { return w.get(); }
    // The list and the labels are found by object name, so renaming a widget in the form breaks
    // these lookups.
    QTreeWidget *list() const { return child<QTreeWidget>(w.get(), QStringLiteral("lvBusCo")); }
    QString label(const char *name) const { return child<QLabel>(w.get(), QString::fromLatin1(name))->text(); }
    // Selects the line whose key is given, for example B2.67, through the list's click path rather
    // than by setting the labels.
    void click(const QString &key) const { clickLine(list(), key); }
};

} // namespace

class TestDeleteGroup : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this after every test function, so no DataAccess state carries over into the
    // next test's window.
    void cleanup() { DataAccess.reset(); }

    // Every group, one line each, with the stored values; nothing selected.
    void loadListsTheGroups()
    {
        // Each test gets a fresh TestEnv and its own deletion database, so deletions in one test
        // never show up in another.
        TestEnv env;
        Window win(deletionDatabase(env.dataDir()));
        QCOMPARE(win->windowTitle(), QStringLiteral("Delete Tour Group"));
        // Sixteen columns, matching the sixteen strings expected for the first line.
        QCOMPARE(win.list()->columnCount(), 16);
        QCOMPARE(win.list()->headerItem()->text(1), QStringLiteral("Bus Group "));
        const QList<QStringList> lines = win->list()->texts();
        QCOMPARE(lines.size(), 2);
        // The last cell is built with LocaleForms::shown, so the test follows whatever number
        // format the running locale gives 0.01.
        QCOMPARE(lines.at(0),
                 (QStringList{"B2.67", "kestrel club", "Pat Jones", "1 Club Road", "", "Reno", "NV", "89101", "BUS", "YES",
                              "-555-0100", "UNASSIGNED", "A0", "", "", LocaleForms::shown(0.01, QString())}));
        // An empty lblID means nothing is selected when the window opens.
        QCOMPARE(win.label("lblID"), QString());
        QVERIFY(MsgBox::Script::shown().isEmpty());
    }

    // A click shows the name, the contact and "City, ST", and goes to Delete.
    void clickSelects()
    {
        TestEnv env;
        Window win(deletionDatabase(env.dataDir()));
        win.click(QStringLiteral("B2.67"));
        QCOMPARE(win.label("lblID"), QStringLiteral("B2.67"));
        QCOMPARE(win.label("lblBusCo"), QStringLiteral("kestrel club"));
        QCOMPARE(win.label("lblContact"), QStringLiteral("Pat Jones"));
        // City and state come back joined, as in Reno plus NV giving "Reno, NV".
        QCOMPARE(win.label("lblCity"), QStringLiteral("Reno, NV"));
        // After the click, focus moves to cmdDelete and its back colour turns Green.
        QCOMPARE(focusName(), QStringLiteral("cmdDelete"));
        QCOMPARE(FocusColours::backColour(child<QPushButton>(win.w.get(), QStringLiteral("cmdDelete"))),
                 FocusColours::Green);
    }

    // Two rows: Delete pressed before any click, and Delete pressed after a click followed by
    // Clear; both must lead to the same refusal.
    void nothingSelected_data()
    {
        QTest::addColumn<bool>("clickThenClear");
        QTest::newRow("before any click") << false;
        QTest::newRow("after Clear") << true;
    }

    // The two lines, and nothing is deleted.
    void nothingSelected()
    {
        QFETCH(bool, clickThenClear);
        TestEnv env;
        const QString file = deletionDatabase(env.dataDir());
        Window win(file);
        if (clickThenClear) {
            win.click(QStringLiteral("B2.67"));
            // Clear empties the labels but keeps both lines in the list, so a refusal here can
            // only come from the empty selection.
            win->cmdClear_Click();
            QCOMPARE(win.label("lblBusCo"), QString());
            QCOMPARE(win.list()->topLevelItemCount(), 2);
        }
        // The answer is queued before Delete is pressed so the box returns at once without a user.
        MsgBox::Script::answer(MsgBox::Answer::Ok);
        win->cmdDelete_Click();
        QCOMPARE(MsgBox::Script::shown().size(), 1);
        QCOMPARE(MsgBox::Script::last().text, kNoSelection);
        QCOMPARE(MsgBox::Script::last().icon, MsgBox::Icon::Exclamation);
        // Two groups still stored proves the refusal wrote nothing.
        QCOMPARE(groupCount(file), 2);
    }

    // Announced in capitals; the selection emptied, the list read again.
    void deletes()
    {
        TestEnv env;
        const QString file = deletionDatabase(env.dataDir());
        // History counts are taken before the delete and compared after it, so deleting a group
        // must leave every counted history table unchanged.
        const QList<int> history = historyCounts(file);
        Window win(file);
        win.click(QStringLiteral("B2.67"));
        MsgBox::Script::answer(MsgBox::Answer::Ok);
        win->cmdDelete_Click();
        QCOMPARE(MsgBox::Script::shown().size(), 1);
        // The stored name "kestrel club" is announced upper-cased as "KESTREL CLUB".
        QCOMPARE(MsgBox::Script::last().text, QStringLiteral("KESTREL CLUB has been deleted!  "));
        QCOMPARE(MsgBox::Script::last().icon, MsgBox::Icon::Exclamation);
        // The list is read again after the delete, going from two lines to one, and the labels are
        // cleared.
        QCOMPARE(win->list()->texts().size(), 1);
        QCOMPARE(win.label("lblID"), QString());
        QCOMPARE(win.label("lblCity"), QString());
        // The copy in tblDeletes keeps the joined "Reno, NV" form of the city.
        QCOMPARE(DbProbe::count(file, QStringLiteral("SELECT COUNT(*) FROM tblDeletes WHERE City = 'Reno, NV'")), 1);
        QCOMPARE(historyCounts(file), history);
    }

    void refused_data()
    {
        QTest::addColumn<QString>("groupId");
        QTest::addColumn<bool>("goneMeanwhile");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("lines");
        QTest::addColumn<QString>("selection");
        // B5.34 has a visit from today on, so both lines stay listed and its key stays selected.
        QTest::newRow("a visit today") << "B5.34" << false << kNotDeleted + kVisitsToCome << 2 << "B5.34";
        // The row is deleted behind the window's back after the click; once the list is read again
        // the line is gone, and so is the selection.
        QTest::newRow("deleted meanwhile") << "B2.67" << true << changedMeanwhile(kNotDeleted) << 1 << "";
    }

    // Nothing written; the list read again, a line still listed still selected.
    void refused()
    {
        QFETCH(QString, groupId);
        QFETCH(bool, goneMeanwhile);
        TestEnv env;
        const QString file = deletionDatabase(env.dataDir());
        Window win(file);
        win.click(groupId);
        // The outside delete runs after the click, so the window still holds a key that no longer
        // exists.
        if (goneMeanwhile)
            Fixture::Writer(file).exec(QStringLiteral("DELETE FROM tblMain WHERE GroupID = ?"), {groupId});
        // The counts are taken after the outside delete, so only the window's own attempt is
        // measured.
        const QList<int> history = historyCounts(file);
        MsgBox::Script::answer(MsgBox::Answer::Ok);
        win->cmdDelete_Click();
        QCOMPARE(MsgBox::Script::shown().size(), 1);
        // QTEST compares against the data column of that name for the current row.
        QTEST(MsgBox::Script::last().text, "message");
        QTEST(int(win->list()->texts().size()), "lines");
        QTEST(win.label("lblID"), "selection");
        QCOMPARE(DbProbe::count(file, QStringLiteral("SELECT COUNT(*) FROM tblDeletes")), 0);
        QCOMPARE(historyCounts(file), history);
    }

    // The last group: its message, then the empty list's; the window stays.
    void lastGroup()
    {
        TestEnv env;
        const QString file = deletionDatabase(env.dataDir());
        // Every visit of B5.34 is marked cancelled, so B5.34 can be deleted instead of being
        // refused as in refused.
        Fixture::Writer(file).exec(QStringLiteral("UPDATE tblNewVisits SET Cancel = 'YES' WHERE GroupID = 'B5.34'"));
        Window win(file);
        // Three Ok answers, one for each box: B2.67 deleted, B5.34 deleted, then the notice that
        // every group is gone.
        MsgBox::Script::answers({MsgBox::Answer::Ok, MsgBox::Answer::Ok, MsgBox::Answer::Ok});
        win.click(QStringLiteral("B2.67"));
        win->cmdDelete_Click();
        win.click(QStringLiteral("B5.34"));
        win->cmdDelete_Click();
        const QList<MsgBox::Box> shown = MsgBox::Script::shown();
        QCOMPARE(shown.size(), 3);
        QCOMPARE(shown.at(1).text, QStringLiteral("WREN CLUB has been deleted!  "));
        QCOMPARE(shown.at(2).text, QStringLiteral("All Group records have been deleted!  "));
        QCOMPARE(win.list()->topLevelItemCount(), 0);
        // Emptying the list does not close the window.
        QVERIFY(win->isVisible());
        QCOMPARE(groupCount(file), 0);
    }

    // A failing write: logged, the box of the procedure, nothing deleted.
    void errorIsLogged()
    {
        TestEnv env;
        const QString file = deletionDatabase(env.dataDir());
        // This trigger aborts every DELETE on tblMain with an SQLite error, which forces the
        // window's error path.
        Fixture::Writer(file).exec(QStringLiteral("CREATE TRIGGER refuse BEFORE DELETE ON tblMain "
                                                  "BEGIN SELECT RAISE(ABORT, 'disk is full'); END"));
        Window win(file);
        win.click(QStringLiteral("B2.67"));
        MsgBox::Script::answer(MsgBox::Answer::Ok);
        win->cmdDelete_Click();
        const MsgBox::Box box = MsgBox::Script::last();
        QCOMPARE(box.icon, MsgBox::Icon::Critical);
        // QVERIFY2 prints the whole box text if the check fails; only its ending, naming the
        // module and the procedure, is fixed.
        QVERIFY2(box.text.endsWith(QLatin1String("\nIn the: Delete Tour Group code module\nProcedure: cmdDelete")),
                 qPrintable(box.text));
        QFile log(ErrorLog::path());
        QVERIFY(log.open(QIODevice::ReadOnly));
        // The error log file must contain the heading of the delete procedure.
        QVERIFY(log.readAll().contains("Delete Group Procedure\n---\n"));
        QCOMPARE(groupCount(file), 2);
        // After the failure the selection is kept, so the user can try again.
        QCOMPARE(win.label("lblID"), QStringLiteral("B2.67"));
    }

    void screenshot()
    {
        TestEnv env;
        Window win(deletionDatabase(env.dataDir()));
        win.click(QStringLiteral("B2.67"));
        // The window must keep its 704 by 447 size before the grab is saved.
        QCOMPARE(win->size(), QSize(704, 447));
        // mkpath creates the screenshot directory, whose path comes from a build macro, if it is
        // missing.
        QDir().mkpath(QStringLiteral(ORVANTA_SCREENSHOT_DIR));
        QVERIFY(win->grab().save(QStringLiteral(ORVANTA_SCREENSHOT_DIR "/frmDeleteGroup.png")));
    }
};

// QTEST_MAIN supplies main; the moc include is needed because the Q_OBJECT class is defined in
// this .cpp file.
QTEST_MAIN(TestDeleteGroup)
#include "test_deleteGroup.moc"
