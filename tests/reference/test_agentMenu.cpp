// The four sales agent entries of the menus, and the agent windows used one
// after the other as a new user would.
#include "reference/ReferenceModule.h"
#include "AgentTestKit.h"

#include "platform/Clock.h"
#include "reference/frmAddAgent.h"
#include "reference/frmDeleteAgent.h"
#include "reference/frmReplaceAgent.h"
#include "reference/frmUpdateAgent.h"
#include "shell/WindowRegistry.h"
#include "shell/frmMain.h"
#include "zelvo/Schema.h"

#include <QMdiSubWindow>

using namespace AgentTestKit;

namespace {

// Each entry pairs a menu action, the window it opens, and the warning shown instead when the
// window cannot open.
struct Entry
{
    const char *menu;
    const char *window;
    const char *warning;
};

// The order must match the opens lists in entries_data. Add has no warning because it opens in
// every row.
const Entry kEntries[] = {
    {"mnuAddAgent", "frmAddAgent", ""},
    {"mnuEditAgent", "frmUpdateAgent", "No Agent records were found to update! "},
    {"mnuEditReassignAgent", "frmReplaceAgent", "You must have at least two agents before you can reassign them! "},
    {"mnuDeleteAgent", "frmDeleteAgent", "No Agent records were found to delete! "},
};

} // namespace

class TestAgentMenu : public QObject
{
    Q_OBJECT

private slots:
    // The reference windows are registered so that the menu actions can open them by name.
    void initTestCase() { registerReference(); }

    void cleanup()
    {
        // Unloading every window and flushing deferred deletes makes sure no window outlives its
        // test.
        WindowRegistry::unloadAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        DataAccess.reset();
    }

    void entries_data()
    {
        QTest::addColumn<int>("agents"); // real agents besides the placeholder; -1: the fixture
        QTest::addColumn<QList<bool>>("opens");
        // Update and delete need one agent and reassign needs two, so one agent opens every entry
        // except reassign.
        QTest::newRow("fresh database") << 0 << QList<bool>{true, false, false, false};
        QTest::newRow("one agent") << 1 << QList<bool>{true, true, false, true};
        QTest::newRow("two agents") << 2 << QList<bool>{true, true, true, true};
        QTest::newRow("fixture") << -1 << QList<bool>{true, true, true, true};
    }

    // Each entry opens its window as a child, or warns and opens nothing.
    void entries()
    {
        QFETCH(int, agents);
        QFETCH(QList<bool>, opens);
        TestEnv env;
        QString file;
        if (agents < 0) {
            file = Fixture::build(env.dataDir(), Clock::today());
        } else {
            file = Schema::createDatabase(env.dataDir());
            // The ids A2, A4 and so on follow the keys the add window itself assigns, as newUser
            // shows.
            for (int i = 1; i <= agents; ++i)
                Fixture::Writer(file).add(Fixture::Agent{.id = QStringLiteral("A%1").arg(2 * i),
                                                         .name = QStringLiteral("Agent %1").arg(i)});
        }
        // The main frame reads the database set here, so it must be set before the frame is built.
        DataComponent::setDatabaseFile(file);
        frmMain frame;
        frame.show();
        for (int i = 0; i < 4; ++i) {
            const Entry &entry = kEntries[i];
            MsgBox::Script::clearShown();
            if (!opens.at(i))
                MsgBox::Script::answer(MsgBox::Answer::Ok);
            QVERIFY(trigger(&frame, QString::fromLatin1(entry.menu)));
            QWidget *window = WindowRegistry::find(QString::fromLatin1(entry.window));
            QCOMPARE(window != nullptr, opens.at(i));
            if (opens.at(i)) {
                // The opened window's parent is an MDI subwindow, which makes it a child of the
                // main frame.
                QVERIFY(qobject_cast<QMdiSubWindow *>(window->parentWidget()));
                QVERIFY(MsgBox::Script::shown().isEmpty());
            } else {
                QCOMPARE(MsgBox::Script::shown().size(), 1);
                QCOMPARE(MsgBox::Script::last().text, QString::fromLatin1(entry.warning));
                QCOMPARE(MsgBox::Script::last().icon, MsgBox::Icon::Exclamation);
            }
        }
        WindowRegistry::unloadAll();
    }

    // Two agents added, one renamed, its group handed to the other, then
    // deleted: the group ends with the second agent, the first is gone.
    void newUser()
    {
        TestEnv env;
        const QString file = Schema::createDatabase(env.dataDir());
        {
            Window<frmAddAgent> add(file);
            // Two Oks are queued, one for the message after each of the two adds.
            MsgBox::Script::answers({MsgBox::Answer::Ok, MsgBox::Answer::Ok});
            for (const char *name : {"Ruth Kim", "Omar Diaz"}) {
                add.box(0)->setText(QString::fromLatin1(name));
                add.box(1)->setText(QStringLiteral("Sales"));
                add->cmdSave_Click();
            }
        }
        // The agents get A2 and A4 in the order they were added; the placeholder A0 is left out.
        QCOMPARE(DbProbe::texts(file, QStringLiteral("SELECT AgentID, AgentName FROM tblAgents WHERE AgentID <> 'A0' "
                                                     "ORDER BY AgentID")),
                 (QList<QStringList>{{"A2", "Ruth Kim"}, {"A4", "Omar Diaz"}}));
        // The group is written directly for A2, so the later steps have a group to follow.
        Fixture::Writer(file).add(Fixture::Group{.id = QStringLiteral("B2.67"), .name = QStringLiteral("Bingo Club"),
                                                 .agentId = QStringLiteral("A2")});
        {
            Window<frmUpdateAgent> update(file);
            update.click(QStringLiteral("A2"));
            update.box(0)->setText(QStringLiteral("Ruth Kim-Lee"));
            // Yes answers the update confirmation and Ok closes the result message.
            MsgBox::Script::answers({MsgBox::Answer::Yes, MsgBox::Answer::Ok});
            update->cmdSave_Click();
        }
        // The group row shows the agent's new name through its agent id.
        QCOMPARE(DbProbe::texts(file, kGroups), (QList<QStringList>{{"B2.67", "A2", "Ruth Kim-Lee"}}));
        {
            Window<frmReplaceAgent> replace(file);
            // The old agent is chosen in one list and the new agent in the other.
            replace.click(QStringLiteral("A2"), "lvOldAgents");
            replace.click(QStringLiteral("A4"), "lvNewAgents");
            MsgBox::Script::answer(MsgBox::Answer::Ok);
            replace->cmdSave_Click();
        }
        QCOMPARE(DbProbe::texts(file, kGroups), (QList<QStringList>{{"B2.67", "A4", "Omar Diaz"}}));
        {
            Window<frmDeleteAgent> remove(file);
            remove.click(QStringLiteral("A2"));
            MsgBox::Script::answer(MsgBox::Answer::Ok);
            remove->cmdDelete_Click();
            // After the delete, the list shows only the remaining agent.
            QCOMPARE(column(remove.list(), 0), (QStringList{"A4"}));
        }
        // The deleted agent's name appears in capitals in the message.
        QCOMPARE(MsgBox::Script::last().text, QStringLiteral("RUTH KIM-LEE has been deleted! "));
        QCOMPARE(DbProbe::texts(file, QStringLiteral("SELECT AgentID FROM tblAgents ORDER BY AgentID")),
                 (QList<QStringList>{{"A0"}, {"A4"}}));
        // Every answer that was queued has been used up, so no box was skipped.
        QCOMPARE(MsgBox::Script::pending(), 0);
    }
};

QTEST_MAIN(TestAgentMenu)
#include "test_agentMenu.moc"
