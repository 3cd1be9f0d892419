// The sales agent update window: its list, the click, the rules and the
// name check, the update carried to the groups, an agent gone meanwhile,
// and a failure.
#include "reference/ReferenceModule.h"
#include "AgentTestKit.h"

#include "platform/Clock.h"
#include "reference/frmUpdateAgent.h"

using namespace AgentTestKit;

namespace {

using UpdateWindow = Window<frmUpdateAgent>;

// Both required-field rows share this text. It ends with two spaces, which the exact comparison
// includes.
const QString kRequired = QStringLiteral(
    "One or both of the required fields are empty.\nThe cursor will be located in the field requiring input.  ");

// The fixture with an agent whom no group names: A8 "Lee Park".
QString fixtureWithLee(const TestEnv &env)
{
    // Building on the standard fixture adds A8 with a department and notes. No group names him, so
    // saving A8 touches no group.
    const QString file = Fixture::build(env.dataDir(), Clock::today());
    Fixture::Writer(file).add(Fixture::Agent{.id = QStringLiteral("A8"), .name = QStringLiteral("Lee Park"),
                                             .dept = QStringLiteral("Sales"), .notes = QStringLiteral("part time")});
    return file;
}

} // namespace

// Each test opens the window on a fresh fixture, usually clicks one agent and drives cmdSave_Click
// with scripted answers. A confirmation question comes before the rules are checked, and then the
// result or refusal box.
class TestUpdateAgent : public QObject
{
    Q_OBJECT

private slots:
    // DataAccess is reset after every test function and data row, so the next test starts without
    // it.
    void cleanup() { DataAccess.reset(); }

    // The real agents by name; the name and department locked until a click
    // fills them, the caret then at the end of the name.
    void listAndClick()
    {
        TestEnv env;
        UpdateWindow win(fixtureWithLee(env));
        QCOMPARE(win->windowTitle(), QStringLiteral("Update Sales Agent"));
        QCOMPARE(captions(win.list()), (QStringList{"ID #", "Agent Name", "Department", "Notes"}));
        // The list is in name order: Ann Ito, Lee Park, Maria Lopez, Tom Becker. UNASSIGNED, which
        // the reassignment window offers, is left out here.
        QCOMPARE(column(win.list(), 0), (QStringList{"A6", "A8", "A2", "A4"}));
        // The name and department stay read-only until a click, while the notes box is editable
        // from the start.
        QVERIFY(win.box(0)->isReadOnly());
        QVERIFY(win.box(1)->isReadOnly());
        QVERIFY(!win.notes()->isReadOnly());
        // Opening the window shows no box.
        QVERIFY(MsgBox::Script::shown().isEmpty());

        win.click(QStringLiteral("A8"));
        QCOMPARE(win.label("lblID"), QStringLiteral("A8"));
        QCOMPARE(win.box(0)->text(), QStringLiteral("Lee Park"));
        QCOMPARE(win.box(1)->text(), QStringLiteral("Sales"));
        QCOMPARE(win.notes()->toPlainText(), QStringLiteral("part time"));
        QVERIFY(!win.box(0)->isReadOnly());
        QCOMPARE(focusName(), QStringLiteral("txtBox(0)"));
        // 8 is the length of "Lee Park", so the caret sits after its last character.
        QCOMPARE(win.box(0)->cursorPosition(), 8);

        // Clear empties the ID and locks the name again without losing any list rows.
        win->cmdClear_Click();
        QCOMPARE(win.label("lblID"), QString());
        QVERIFY(win.box(0)->isReadOnly());
        QCOMPARE(win.list()->topLevelItemCount(), 4);
    }

    // Nothing chosen: the warning, no question.
    void nothingChosen()
    {
        TestEnv env;
        UpdateWindow win(fixtureWithLee(env));
        MsgBox::Script::answer(MsgBox::Answer::Ok);
        win->cmdSave_Click();
        // There is a single box: without a choice the confirmation question is never asked.
        QCOMPARE(MsgBox::Script::shown().size(), 1);
        QCOMPARE(MsgBox::Script::last().text,
                 QStringLiteral("No Agent record selected!\nClick on a record to select it.  "));
    }

    void checks_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("dept");
        QTest::addColumn<QString>("message"); // "" when it passes
        QTest::addColumn<QString>("focus");
        QTest::newRow("no name") << "" << "Sales" << kRequired << "txtBox(0)";
        // Two spaces count as empty, so the department is checked after trimming, and the focus
        // goes to the department box.
        QTest::newRow("blank department") << "Lee" << "  " << kRequired << "txtBox(1)";
        // One letter in each field is enough to pass.
        QTest::newRow("one letter each") << "A" << "B" << "" << "";
        // The name check ignores case, so "tom becker" clashes with A4. The message shows the name
        // upper-cased, followed by one space.
        QTest::newRow("another agent's name") << "tom becker" << "Sales" << "TOM BECKER is already in the database! "
                                              << "txtBox(0)";
        // The agent's own name in capitals passes, so the duplicate check leaves out the agent
        // being edited.
        QTest::newRow("own name in capitals") << "LEE PARK" << "Sales" << "" << "";
    }

    // After "Is everything correct? " the rules, then the name on record;
    // a refusal sends nothing and keeps the inputs.
    void checks()
    {
        QFETCH(QString, name);
        QFETCH(QString, dept);
        QFETCH(QString, message);
        TestEnv env;
        const QString file = fixtureWithLee(env);
        UpdateWindow win(file);
        win.click(QStringLiteral("A8"));
        win.box(0)->setText(name);
        win.box(1)->setText(dept);
        const QList<QStringList> agents = DbProbe::texts(file, kAgents);
        // Two answers are queued: Yes for the confirmation, then Ok for the box that follows it.
        MsgBox::Script::answers({MsgBox::Answer::Yes, MsgBox::Answer::Ok});
        win->cmdSave_Click();
        const QList<MsgBox::Box> shown = MsgBox::Script::shown();
        QCOMPARE(shown.size(), 2);
        QCOMPARE(shown.at(0).text, QStringLiteral("Is everything correct? "));
        QCOMPARE(shown.at(0).defaultButton, 1);
        if (message.isEmpty()) {
            // On a pass the message upper-cases the name, but the stored name and department are
            // exactly what was typed, for example "A" and "B".
            QCOMPARE(shown.at(1).text, name.toUpper() + QStringLiteral(" has been updated!  "));
            QCOMPARE(DbProbe::texts(file, QStringLiteral("SELECT AgentName, Dept FROM tblAgents WHERE AgentID = 'A8'")),
                     (QList<QStringList>{{name, dept}}));
            return;
        }
        QCOMPARE(shown.at(1).text, message);
        // The focus is compared with the row's focus column: the name box for a missing name or a
        // clash, the department box for a blank department.
        QTEST(focusName(), "focus");
        // The whole agents table matches the snapshot taken before the save, so a refusal writes
        // nothing.
        QCOMPARE(DbProbe::texts(file, kAgents), agents);
        QCOMPARE(win.box(0)->text(), name);
        QCOMPARE(win.label("lblID"), QStringLiteral("A8"));
    }

    // The new name in the list and on the agent's groups; visits keep the
    // old one. Name and department emptied and locked, the notes kept.
    void renames()
    {
        TestEnv env;
        const QString file = Fixture::build(env.dataDir(), Clock::today());
        const QList<QStringList> visits = DbProbe::texts(file, kVisits);
        UpdateWindow win(file);
        win.click(QStringLiteral("A2"));
        // The name is typed with a space on each side. The message and the group rows below show
        // it trimmed to "Maria Vega".
        win.box(0)->setText(QStringLiteral(" Maria Vega "));
        win.notes()->setPlainText(QStringLiteral("new\nnotes"));
        MsgBox::Script::answers({MsgBox::Answer::Yes, MsgBox::Answer::Ok});
        win->cmdSave_Click();
        QCOMPARE(MsgBox::Script::last().text, QStringLiteral("MARIA VEGA has been updated!  "));
        QCOMPARE(MsgBox::Script::last().icon, MsgBox::Icon::Information);
        QVERIFY(column(win.list(), 1).contains(QStringLiteral("Maria Vega")));
        // A2's two groups, B2.67 and B5.34, now carry the exact trimmed name, while tblNewVisits
        // below keeps the old one.
        QCOMPARE(DbProbe::texts(file, QStringLiteral("SELECT GroupID, AgentID FROM tblMain WHERE Agent = 'Maria Vega' "
                                           "ORDER BY GroupID")),
                 (QList<QStringList>{{"B2.67", "A2"}, {"B5.34", "A2"}}));
        QCOMPARE(DbProbe::texts(file, QStringLiteral("SELECT Notes FROM tblAgents WHERE AgentID = 'A2'")),
                 (QList<QStringList>{{"new\nnotes"}}));
        QCOMPARE(DbProbe::texts(file, kVisits), visits);
        QCOMPARE(win.label("lblID"), QString());
        QCOMPARE(win.box(0)->text(), QString());
        QVERIFY(win.box(0)->isReadOnly());
        // The notes stay in the box after the save even though the name, the ID and the lock are
        // reset.
        QCOMPARE(win.notes()->toPlainText(), QStringLiteral("new\nnotes"));
    }

    // Deleted through another component after the click: the refusal, the
    // typed text kept, the list read again without the agent.
    void goneMeanwhile()
    {
        TestEnv env;
        const QString file = fixtureWithLee(env);
        UpdateWindow win(file);
        win.click(QStringLiteral("A8"));
        win.box(0)->setText(QStringLiteral("Lee Parker"));
        // A8 is deleted through a separate DataComponent after the click, so the window still
        // holds A8 when it saves.
        QVERIFY(DataComponent(file).DeleteAgent(QStringLiteral("A8")));
        MsgBox::Script::answers({MsgBox::Answer::Yes, MsgBox::Answer::Ok});
        win->cmdSave_Click();
        // Two boxes are shown: the confirmation is asked first, and the refusal comes after it.
        QCOMPARE(MsgBox::Script::shown().size(), 2);
        QCOMPARE(MsgBox::Script::last().text, changedMeanwhile(QStringLiteral("This transaction was canceled! ")));
        QCOMPARE(win.box(0)->text(), QStringLiteral("Lee Parker"));
        QCOMPARE(win.box(1)->text(), QStringLiteral("Sales"));
        // The list was read again without A8, and the choice is dropped while the typed name and
        // department stay.
        QCOMPARE(column(win.list(), 0), (QStringList{"A6", "A2", "A4"}));
        QCOMPARE(win.label("lblID"), QString());
    }

    // One log entry and one box; the inputs and the choice stay.
    void failure()
    {
        TestEnv env;
        const QString file = fixtureWithLee(env);
        // UPDATE on tblAgents is made to fail for this file before the window opens.
        failWrites(file, "UPDATE", "tblAgents");
        UpdateWindow win(file);
        win.click(QStringLiteral("A8"));
        win.box(1)->setText(QStringLiteral("Hotel"));
        MsgBox::Script::answers({MsgBox::Answer::Yes, MsgBox::Answer::Ok});
        win->cmdSave_Click();
        checkFailure(QStringLiteral("Update Sales Agent Procedure"), QStringLiteral("In the: Update Sales Agent module"),
                     QStringLiteral("cmdSave"));
        // The name was never edited, and it still shows the stored "Lee Park" after the failure.
        QCOMPARE(win.box(0)->text(), QStringLiteral("Lee Park"));
        QCOMPARE(win.box(1)->text(), QStringLiteral("Hotel"));
        QCOMPARE(win.label("lblID"), QStringLiteral("A8"));
        // The stored department is still Sales, so the failed update left the row untouched.
        QCOMPARE(DbProbe::texts(file, QStringLiteral("SELECT Dept FROM tblAgents WHERE AgentID = 'A8'")),
                 (QList<QStringList>{{"Sales"}}));
    }
};

QTEST_MAIN(TestUpdateAgent)
#include "test_updateAgent.moc"
