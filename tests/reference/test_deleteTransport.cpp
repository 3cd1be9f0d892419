// The transportation company deletion window: a deletion and what it does
// to the company's groups, nothing chosen, a refusal and a failure.
#include "reference/ReferenceModule.h"
#include "CompanyTestKit.h"

#include "platform/MessageBox.h"
#include "reference/frmDeleteTransport.h"
#include "shared/ErrorLog.h"

using namespace CompanyTestKit;

namespace {

using DeleteWindow = Window<frmDeleteTransport>;

} // namespace

// Each test slot builds its own environment and fixture file and opens a fresh window. Message box
// answers are queued before the call that shows the box, and the database is then read back
// through DbProbe.
class TestDeleteTransport : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls cleanup after every test function and every data row, so DataAccess is reset
    // before the next test opens its own file.
    void cleanup() { DataAccess.reset(); }

    // Announced in capitals; its groups go to the placeholder, visits keep
    // their copies; the labels emptied, the focus on Exit, the list read again.
    void deletes()
    {
        TestEnv env;
        const QString file = Fixture::build(env.dataDir(), T);
        // The visits are read before the window opens, so the comparison after the deletion shows
        // tblNewVisits came through row for row unchanged.
        const QStringList visits = DbProbe::rows(file, QStringLiteral("SELECT * FROM tblNewVisits ORDER BY ConfNo"));
        DeleteWindow win(file);
        QTreeWidget *list = win.list("lvTransCo");
        QCOMPARE(win->windowTitle(), QStringLiteral("Delete Transportation Company"));
        QCOMPARE(captions(list), (QStringList{"TID", "Transportation Company", "Contact", "City", "State", "Tracking"}));
        // The placeholder TID 0000 is not offered in the list, so it can never be chosen for
        // deletion here.
        QVERIFY(!column(list, 0).contains(QStringLiteral("0000")));
        QVERIFY(clickRow(list, QStringLiteral("8")));
        QCOMPARE(win.label("lblTransCo"), QStringLiteral("Canyon Express"));
        QCOMPARE(win.label("lblCity"), QStringLiteral("St. George, UT"));
        // The answer has to be queued before cmdRemove_Click, because the box is shown inside that
        // call.
        MsgBox::Script::answer(MsgBox::Answer::Ok);
        win->cmdRemove_Click();
        QCOMPARE(MsgBox::Script::shown().size(), 1);
        // The company name is upper-cased, so "Canyon Express" becomes "CANYON EXPRESS", and it is
        // followed by two spaces that the exact comparison includes.
        QCOMPARE(MsgBox::Script::last().text, QStringLiteral("CANYON EXPRESS has been deleted!  "));
        QCOMPARE(MsgBox::Script::last().icon, MsgBox::Icon::Information);
        // Both groups that named company 8 now carry 0000 and UNDECIDED. Their InsExpires is null,
        // so the deletion also empties that column on every group it moves.
        QCOMPARE(DbProbe::rows(file, QStringLiteral("SELECT GroupID, TransCoID, TransCo, InsExpires FROM tblMain "
                                           "WHERE GroupID IN ('B10.68', 'B13.35') ORDER BY GroupID")),
                 (QStringList{"B10.68|0000|UNDECIDED|<null>", "B13.35|0000|UNDECIDED|<null>"}));
        QCOMPARE(DbProbe::rows(file, QStringLiteral("SELECT * FROM tblNewVisits ORDER BY ConfNo")), visits);
        // Only 6 and 4 remain: the list was read again, 8 is gone and 0000 is still left out.
        QCOMPARE(column(list, 0), (QStringList{"6", "4"}));
        QCOMPARE(win.label("lblID"), QString());
        QCOMPARE(win.label("lblCity"), QString());
        QCOMPARE(focusName(), QStringLiteral("cmdExit"));
    }

    // These two rows reach the same empty choice, one before any click and one where Clear undoes
    // a click.
    void nothingChosen_data()
    {
        QTest::addColumn<bool>("clickThenClear");
        QTest::newRow("before any click") << false;
        QTest::newRow("after Clear") << true;
    }

    void nothingChosen()
    {
        QFETCH(bool, clickThenClear);
        TestEnv env;
        const QString file = Fixture::build(env.dataDir(), T);
        DeleteWindow win(file);
        if (clickThenClear) {
            QVERIFY(clickRow(win.list("lvTransCo"), QStringLiteral("8")));
            win->cmdClear_Click();
            // This confirms that Clear emptied the chosen name, so the removal below finds nothing
            // selected.
            QCOMPARE(win.label("lblTransCo"), QString());
        }
        MsgBox::Script::answer(MsgBox::Answer::Ok);
        win->cmdRemove_Click();
        QCOMPARE(MsgBox::Script::shown().size(), 1);
        QCOMPARE(MsgBox::Script::last().text, QStringLiteral("No record selected!\nClick on a record to select it.  "));
        // The count stays at four, so the warning path deleted nothing.
        QCOMPARE(DbProbe::rows(file, QStringLiteral("SELECT COUNT(*) FROM tblTransCo")), QStringList{"4"});
    }

    // Deleted meanwhile: refused; the list read again without it.
    void refused()
    {
        TestEnv env;
        const QString file = Fixture::build(env.dataDir(), T);
        DeleteWindow win(file);
        QVERIFY(clickRow(win.list("lvTransCo"), QStringLiteral("6")));
        // A separate writer deletes company 6 after the click, so the window still holds 6 as its
        // choice when the removal runs.
        Fixture::Writer(file).exec(QStringLiteral("DELETE FROM tblTransCo WHERE TransCoID = '6'"));
        MsgBox::Script::answer(MsgBox::Answer::Ok);
        win->cmdRemove_Click();
        QCOMPARE(MsgBox::Script::last().text, changedMeanwhile(QStringLiteral("This record was not deleted!  ")));
        QCOMPARE(MsgBox::Script::last().icon, MsgBox::Icon::Exclamation);
        // The list was read again: 6 is missing, and 8 and 4 keep their order.
        QCOMPARE(column(win.list("lvTransCo"), 0), (QStringList{"8", "4"}));
    }

    // A failing deletion: only the box, no log entry; the choice stays.
    void failureShowsTheBox()
    {
        TestEnv env;
        const QString file = Fixture::build(env.dataDir(), T);
        // DELETE on tblTransCo is made to fail for this file before the window opens.
        breakWrites(file, QStringLiteral("tblTransCo"), QStringLiteral("DELETE"));
        DeleteWindow win(file);
        QVERIFY(clickRow(win.list("lvTransCo"), QStringLiteral("8")));
        MsgBox::Script::answer(MsgBox::Answer::Ok);
        win->cmdRemove_Click();
        QCOMPARE(MsgBox::Script::last().icon, MsgBox::Icon::Critical);
        // Only the ending of the text is fixed, naming the module and the procedure cmdDelete.
        // QVERIFY2 prints the whole text if the check fails.
        QVERIFY2(MsgBox::Script::last().text.endsWith(
                     QLatin1String("\nIn the: Delete Transportation Company code module\nProcedure: cmdDelete")),
                 qPrintable(MsgBox::Script::last().text));
        // The failure writes nothing to the log, unlike the package update window's failure.
        QCOMPARE(logText(), QString());
        QCOMPARE(win.label("lblID"), QStringLiteral("8"));
        // Group B10.68 still names company 8, so its move to the placeholder was not written
        // either.
        QCOMPARE(DbProbe::rows(file, QStringLiteral("SELECT TransCoID FROM tblMain WHERE GroupID = 'B10.68'")), QStringList{"8"});
    }
};

// The moc include is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestDeleteTransport)
#include "test_deleteTransport.moc"
