// The sales agent deletion window: its list and click, Delete with nothing
// chosen, an agent with groups, an agent without, and a failure.
#include "reference/ReferenceModule.h"
#include "AgentTestKit.h"

#include "platform/Clock.h"
#include "reference/frmDeleteAgent.h"
#include "shell/FocusColours.h"

#include <QProgressBar>

using namespace AgentTestKit;

namespace {

using DeleteWindow = Window<frmDeleteAgent>;

// The fixture with an agent whom no group names: A8 "lee Park".
QString fixtureWithLee(const TestEnv &env)
{
    // The fixture is built for today's date from Clock, not for a fixed day.
    const QString file = Fixture::build(env.dataDir(), Clock::today());
    // The lower-case name "lee Park" is deliberate. It shows that the list sorts by name ignoring
    // case, and that the success message turns the name into capitals.
    Fixture::Writer(file).add(Fixture::Agent{.id = QStringLiteral("A8"), .name = QStringLiteral("lee Park")});
    return file;
}

} // namespace

class TestDeleteAgent : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { DataAccess.reset(); }

    // The real agents, the bar full; a click shows name and department.
    void listAndClick()
    {
        TestEnv env;
        DeleteWindow win(fixtureWithLee(env));
        QCOMPARE(win->windowTitle(), QStringLiteral("Delete Sales Agents"));
        QCOMPARE(win.label("Label1"), QStringLiteral("SELECT  SALES  AGENT  TO  DELETE"));
        QCOMPARE(captions(win.list()), (QStringList{"ID #", "Agent Name", "Department", "Notes"}));
        // The list is sorted by name without regard to case, so "lee Park" falls between "Ann Ito"
        // and "Maria Lopez".
        QCOMPARE(column(win.list(), 1), (QStringList{"Ann Ito", "lee Park", "Maria Lopez", "Tom Becker"}));
        QProgressBar *bar = child<QProgressBar>(win.get(), QStringLiteral("proBar"));
        // The bar takes one step per listed agent: four steps for four agents, although the table
        // holds five agent rows.
        QCOMPARE(bar->value(), 4);
        QCOMPARE(bar->maximum(), 4);
        // The ID label stays hidden until a row is chosen.
        QVERIFY(!child<QLabel>(win.get(), QStringLiteral("lblID"))->isVisible());
        win.click(QStringLiteral("A6"));
        QCOMPARE(win.label("lblID"), QStringLiteral("A6"));
        QCOMPARE(win.label("lblAgent"), QStringLiteral("Ann Ito"));
        QCOMPARE(win.label("lblDept"), QStringLiteral("Hotel Sales"));
        QVERIFY(MsgBox::Script::shown().isEmpty());
    }

    void nothingChosen_data()
    {
        QTest::addColumn<bool>("clickThenClear");
        QTest::newRow("just opened") << false;
        QTest::newRow("after Clear") << true;
    }

    // The two lines; no agent deleted.
    void nothingChosen()
    {
        QFETCH(bool, clickThenClear);
        TestEnv env;
        const QString file = fixtureWithLee(env);
        DeleteWindow win(file);
        if (clickThenClear) {
            // After Clear the labels are empty and the ID is hidden, but the list keeps all four
            // rows.
            win.click(QStringLiteral("A8"));
            win->cmdClear_Click();
            QCOMPARE(win.label("lblAgent"), QString());
            QVERIFY(!child<QLabel>(win.get(), QStringLiteral("lblID"))->isVisible());
            QCOMPARE(win.list()->topLevelItemCount(), 4);
        }
        // An Ok answer is queued so the box closes without a click, and shown() then counts
        // exactly one box.
        MsgBox::Script::answer(MsgBox::Answer::Ok);
        win->cmdDelete_Click();
        QCOMPARE(MsgBox::Script::shown().size(), 1);
        QCOMPARE(MsgBox::Script::last().text,
                 QStringLiteral("No Agent record selected!  \nClick on a record to select it.  "));
        // Five agent rows remain, so nothing was deleted.
        QCOMPARE(DbProbe::texts(file, kAgents).size(), 5);
    }

    // An agent with groups stays, still chosen, and the reason is given.
    void agentWithGroups()
    {
        TestEnv env;
        const QString file = fixtureWithLee(env);
        const QList<QStringList> agents = DbProbe::texts(file, kAgents);
        const QList<QStringList> groups = DbProbe::texts(file, kGroups);
        DeleteWindow win(file);
        // Maria Lopez (A2) has groups in the fixture, so her deletion must be refused.
        win.click(QStringLiteral("A2"));
        MsgBox::Script::answer(MsgBox::Answer::Ok);
        win->cmdDelete_Click();
        QCOMPARE(MsgBox::Script::shown().size(), 1);
        QCOMPARE(MsgBox::Script::last().text,
                 QStringLiteral("This record was not deleted! \nAn agent who still has groups cannot be deleted: "
                                "move them first with Update > Sales Agent Reassignment.  "));
        QCOMPARE(MsgBox::Script::last().icon, MsgBox::Icon::Exclamation);
        // Agents and groups, compared whole, are unchanged, and the chosen agent is still shown
        // below.
        QCOMPARE(DbProbe::texts(file, kAgents), agents);
        QCOMPARE(DbProbe::texts(file, kGroups), groups);
        QCOMPARE(win.label("lblID"), QStringLiteral("A2"));
        QCOMPARE(win.label("lblAgent"), QStringLiteral("Maria Lopez"));
    }

    // Gone: its name in capitals; the labels emptied, the list read again.
    void agentWithoutGroups()
    {
        TestEnv env;
        const QString file = fixtureWithLee(env);
        DeleteWindow win(file);
        win.click(QStringLiteral("A8"));
        MsgBox::Script::answer(MsgBox::Answer::Ok);
        win->cmdDelete_Click();
        QCOMPARE(MsgBox::Script::shown().size(), 1);
        QCOMPARE(MsgBox::Script::last().text, QStringLiteral("LEE PARK has been deleted! "));
        QCOMPARE(MsgBox::Script::last().icon, MsgBox::Icon::Information);
        // The list is read again: A8 is gone, and the rest keep their name order.
        QCOMPARE(column(win.list(), 0), (QStringList{"A6", "A2", "A4"}));
        QCOMPARE(win.label("lblID"), QString());
        QCOMPARE(win.label("lblAgent"), QString());
        QCOMPARE(win.label("lblDept"), QString());
        QCOMPARE(DbProbe::texts(file, QStringLiteral("SELECT COUNT(*) FROM tblAgents WHERE AgentID = 'A8'")),
                 (QList<QStringList>{{"0"}}));
    }

    // Deleted by another user since the list was read: the refusal says so,
    // and the list read again lists it no more.
    void agentGoneMeanwhile()
    {
        TestEnv env;
        const QString file = fixtureWithLee(env);
        DeleteWindow win(file);
        win.click(QStringLiteral("A8"));
        // A second DataComponent on the same file deletes A8 behind the window's back, so the
        // window's choice is out of date when Delete runs.
        QVERIFY(DataComponent(file).DeleteAgent(QStringLiteral("A8")));
        MsgBox::Script::answer(MsgBox::Answer::Ok);
        win->cmdDelete_Click();
        QCOMPARE(MsgBox::Script::shown().size(), 1);
        // changedMeanwhile builds the expected text around the usual first line.
        QCOMPARE(MsgBox::Script::last().text, changedMeanwhile(QStringLiteral("This record was not deleted! ")));
        QCOMPARE(column(win.list(), 0), (QStringList{"A6", "A2", "A4"}));
        QCOMPARE(win.label("lblAgent"), QString());
    }

    // One log entry and one box; the choice stays.
    void failure()
    {
        TestEnv env;
        const QString file = fixtureWithLee(env);
        // Makes DELETE on tblAgents fail, so the failure path runs with A8 chosen.
        failWrites(file, "DELETE", "tblAgents");
        DeleteWindow win(file);
        win.click(QStringLiteral("A8"));
        MsgBox::Script::answer(MsgBox::Answer::Ok);
        win->cmdDelete_Click();
        // checkFailure checks the reported failure against the procedure, module and control
        // names.
        checkFailure(QStringLiteral("Delete Sales Agent Procedure"),
                     QStringLiteral("In the: Delete Sales Agents code module"), QStringLiteral("cmdDelete"));
        QCOMPARE(win.label("lblID"), QStringLiteral("A8"));
        QCOMPARE(DbProbe::texts(file, kAgents).size(), 5);
    }

    // Delete and Exit green while focused; Clear only turns light grey on leaving.
    void buttonColours()
    {
        TestEnv env;
        DeleteWindow win(fixtureWithLee(env));
        QPushButton *remove = button(win.get(), QStringLiteral("cmdDelete"));
        QPushButton *clear = button(win.get(), QStringLiteral("cmdClear"));
        remove->setFocus();
        // Delete turns green when focused and goes back to light grey when focus leaves.
        QCOMPARE(FocusColours::backColour(remove), FocusColours::Green);
        clear->setFocus();
        QCOMPARE(FocusColours::backColour(remove), FocusColours::LightGrey);
        // Clear stays light grey even while it has focus.
        QCOMPARE(FocusColours::backColour(clear), FocusColours::LightGrey);
        // Clear is forced green by hand to show that leaving it restores light grey.
        FocusColours::setBackColour(clear, FocusColours::Green);
        remove->setFocus();
        QCOMPARE(FocusColours::backColour(clear), FocusColours::LightGrey);
    }
};

QTEST_MAIN(TestDeleteAgent)
#include "test_deleteAgent.moc"
