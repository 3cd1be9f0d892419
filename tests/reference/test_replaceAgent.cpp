// The sales agent reassignment window: both lists, the choices it refuses,
// a replacement, an agent without groups, and a failure.
#include "reference/ReferenceModule.h"
#include "AgentTestKit.h"

#include "platform/Clock.h"
#include "reference/frmReplaceAgent.h"

using namespace AgentTestKit;

namespace {

using ReplaceWindow = Window<frmReplaceAgent>;

// These are the object names of the upper list (the agent to replace) and the lower list (the
// replacement). win.click and win.list use them to pick a side.
const char *kOld = "lvOldAgents";
const char *kNew = "lvNewAgents";

} // namespace

// Each test slot starts from a fresh fixture, clicks one or both lists and calls cmdSave_Click. It
// then compares the scripted box and the group rows with snapshots taken before the window opened.
class TestReplaceAgent : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this after every test function and data row, so each test opens its file with
    // DataAccess reset.
    void cleanup() { DataAccess.reset(); }

    // The same agents above and below, the placeholder among them; each
    // click chooses its own side.
    void listsAndClicks()
    {
        TestEnv env;
        ReplaceWindow win(Fixture::build(env.dataDir(), Clock::today()));
        QCOMPARE(win->windowTitle(), QStringLiteral("Sales Agent Reassignment"));
        QCOMPARE(captions(win.list(kOld)), (QStringList{"AID", "Agent's Name", "Department"}));
        // Both lists show these four names in name order, with UNASSIGNED included as a choice.
        const QStringList names{"Ann Ito", "Maria Lopez", "Tom Becker", "UNASSIGNED"};
        QCOMPARE(column(win.list(kOld), 1), names);
        QCOMPARE(column(win.list(kNew), 1), names);
        // A4 is clicked above and A6 below, and each label follows only its own list.
        win.click(QStringLiteral("A4"), kOld);
        win.click(QStringLiteral("A6"), kNew);
        QCOMPARE(win.label("lblOldAgent"), QStringLiteral("Tom Becker"));
        QCOMPARE(win.label("lblNewAgent"), QStringLiteral("Ann Ito"));
        QCOMPARE(win.label("lblNewID"), QStringLiteral("A6"));
        // lblNewID holds the chosen ID but stays hidden.
        QVERIFY(!child<QLabel>(win.get(), QStringLiteral("lblNewID"))->isVisible());
    }

    // An empty key means that side is never clicked.
    void refusedChoices_data()
    {
        QTest::addColumn<QString>("oldKey");
        QTest::addColumn<QString>("newKey");
        QTest::addColumn<QString>("message");
        // Three rows share this text. Only the row with the same agent on both sides gets its own
        // message, which shows the name twice: A4 is Tom Becker.
        const QString both = QStringLiteral("You must select an Agent in both lists!  \nClick on a record to make a selection.  ");
        QTest::newRow("upper only") << "A4" << "" << both;
        QTest::newRow("lower only") << "" << "A6" << both;
        QTest::newRow("neither") << "" << "" << both;
        QTest::newRow("one agent on both sides") << "A4" << "A4" << "You can't replace Tom Becker with Tom Becker  ";
    }

    // The warning; nothing sent, the choices stay.
    void refusedChoices()
    {
        QFETCH(QString, oldKey);
        QFETCH(QString, newKey);
        TestEnv env;
        const QString file = Fixture::build(env.dataDir(), Clock::today());
        // The groups are read before the window opens, so the comparison at the end shows that a
        // refusal sends nothing.
        const QList<QStringList> groups = DbProbe::texts(file, kGroups);
        ReplaceWindow win(file);
        if (!oldKey.isEmpty())
            win.click(oldKey, kOld);
        if (!newKey.isEmpty())
            win.click(newKey, kNew);
        // The upper label is read before the save. It is empty when nothing was clicked above, so
        // one comparison afterwards covers every row.
        const QString oldName = win.label("lblOldAgent");
        MsgBox::Script::answer(MsgBox::Answer::Ok);
        win->cmdSave_Click();
        QCOMPARE(MsgBox::Script::shown().size(), 1);
        QTEST(MsgBox::Script::last().text, "message");
        QCOMPARE(MsgBox::Script::last().icon, MsgBox::Icon::Exclamation);
        QCOMPARE(win.label("lblOldAgent"), oldName);
        QCOMPARE(DbProbe::texts(file, kGroups), groups);
    }

    // A4's groups go to A6 and nothing else changes; the window empties and
    // reads its lists again; A4 can then be deleted.
    void replaces()
    {
        TestEnv env;
        const QString file = Fixture::build(env.dataDir(), Clock::today());
        // This is not const, because the expected rows are edited below once the save has run.
        QList<QStringList> groups = DbProbe::texts(file, kGroups);
        const QList<QStringList> visits = DbProbe::texts(file, kVisits);
        ReplaceWindow win(file);
        win.click(QStringLiteral("A4"), kOld);
        win.click(QStringLiteral("A6"), kNew);
        MsgBox::Script::answer(MsgBox::Answer::Ok);
        win->cmdSave_Click();
        QCOMPARE(MsgBox::Script::shown().size(), 1);
        // Both names are upper-cased and joined by newlines.
        QCOMPARE(MsgBox::Script::last().text, QStringLiteral("TOM BECKER\nis replaced with\nANN ITO"));
        QCOMPARE(MsgBox::Script::last().icon, MsgBox::Icon::Information);
        // Only A8.01 and B10.68 named A4 in the fixture. Their expected rows become A6 and Ann
        // Ito, and every other group must come back exactly as it was read.
        for (QStringList &group : groups)
            if (group.at(0) == QLatin1String("A8.01") || group.at(0) == QLatin1String("B10.68"))
                group = QStringList{group.at(0), "A6", "Ann Ito"};
        QCOMPARE(DbProbe::texts(file, kGroups), groups);
        QCOMPARE(DbProbe::texts(file, kVisits), visits);
        QCOMPARE(win.label("lblOldAgent"), QString());
        QCOMPARE(win.label("lblNewAgent"), QString());
        QCOMPARE(win.label("lblNewID"), QString());
        // The list still has four agents: A4 itself stays, and only its groups moved.
        QCOMPARE(win.list(kNew)->topLevelItemCount(), 4);
        // A separate DataComponent can delete A4 once its groups have moved.
        QVERIFY(DataComponent(file).DeleteAgent(QStringLiteral("A4")));
    }

    // An agent without groups: the refusal, then the window emptied too.
    void agentWithoutGroups()
    {
        TestEnv env;
        const QString file = Fixture::build(env.dataDir(), Clock::today());
        // A8, Lee Park, is added with no group naming him.
        Fixture::Writer(file).add(Fixture::Agent{.id = QStringLiteral("A8"), .name = QStringLiteral("Lee Park")});
        const QList<QStringList> groups = DbProbe::texts(file, kGroups);
        ReplaceWindow win(file);
        win.click(QStringLiteral("A8"), kOld);
        win.click(QStringLiteral("A6"), kNew);
        MsgBox::Script::answer(MsgBox::Answer::Ok);
        win->cmdSave_Click();
        QCOMPARE(MsgBox::Script::shown().size(), 1);
        // With no group to move, the save reports a cancellation and still empties the choices.
        QCOMPARE(MsgBox::Script::last().text, QStringLiteral("This transaction was canceled!  "));
        QCOMPARE(win.label("lblOldAgent"), QString());
        QCOMPARE(win.label("lblNewID"), QString());
        QCOMPARE(DbProbe::texts(file, kGroups), groups);
    }

    // The agent chosen below deleted by another user meanwhile: the refusal
    // says so; no group moves.
    void agentGoneMeanwhile()
    {
        TestEnv env;
        const QString file = Fixture::build(env.dataDir(), Clock::today());
        Fixture::Writer(file).add(Fixture::Agent{.id = QStringLiteral("A8"), .name = QStringLiteral("Lee Park")});
        const QList<QStringList> groups = DbProbe::texts(file, kGroups);
        ReplaceWindow win(file);
        win.click(QStringLiteral("A4"), kOld);
        win.click(QStringLiteral("A8"), kNew);
        // A8 is deleted through a separate DataComponent after both clicks, so the window still
        // holds A8 as the replacement.
        QVERIFY(DataComponent(file).DeleteAgent(QStringLiteral("A8")));
        MsgBox::Script::answer(MsgBox::Answer::Ok);
        win->cmdSave_Click();
        QCOMPARE(MsgBox::Script::shown().size(), 1);
        QCOMPARE(MsgBox::Script::last().text, changedMeanwhile(QStringLiteral("This transaction was canceled!  ")));
        QCOMPARE(DbProbe::texts(file, kGroups), groups);
        // Four agents rather than five: the fixture's four plus A8, less A8, so the lower list was
        // read again.
        QCOMPARE(win.list(kNew)->topLevelItemCount(), 4);
    }

    // One log entry and one box; the choices stay.
    void failure()
    {
        TestEnv env;
        const QString file = Fixture::build(env.dataDir(), Clock::today());
        // UPDATE on tblMain is made to fail for this file before the window opens.
        failWrites(file, "UPDATE", "tblMain");
        ReplaceWindow win(file);
        win.click(QStringLiteral("A4"), kOld);
        win.click(QStringLiteral("A6"), kNew);
        MsgBox::Script::answer(MsgBox::Answer::Ok);
        win->cmdSave_Click();
        // The logged procedure name, the module line and the procedure cmdSave are checked
        // together.
        checkFailure(QStringLiteral("Replace Sales Agent Procedure"),
                     QStringLiteral("In the: Sales Agent Reassignment module"), QStringLiteral("cmdSave"));
        // After the failure both choices remain, so the user can retry without clicking again.
        QCOMPARE(win.label("lblOldAgent"), QStringLiteral("Tom Becker"));
        QCOMPARE(win.label("lblNewID"), QStringLiteral("A6"));
    }
};

QTEST_MAIN(TestReplaceAgent)
#include "test_replaceAgent.moc"
