// The sales agent entry window: its rules, the save with the key it draws,
// a name on record, a refused add, failures, and the keys and colours.
#include "reference/ReferenceModule.h"
#include "AgentTestKit.h"

#include "platform/Clock.h"
#include "reference/frmAddAgent.h"
#include "shell/FocusColours.h"
#include "zelvo/Schema.h"

#include <QLabel>

using namespace AgentTestKit;
using Prepare = std::function<void(const QString &)>;
// Registered so QFETCH can carry a preparation step in the failures data column.
Q_DECLARE_METATYPE(Prepare)

namespace {

using AddWindow = Window<frmAddAgent>;

// Compared verbatim, including the line break and the trailing blanks.
const QString kRequired = QStringLiteral(
    "One of the two required fields are empty.\nThe cursor will be located in the field requiring input.  ");

// Box 0 takes the name, box 1 the department and rtBox the notes, which are left empty by default.
void fill(const AddWindow &win, const QString &name, const QString &dept, const QString &notes = QString())
{
    win.box(0)->setText(name);
    win.box(1)->setText(dept);
    win.notes()->setPlainText(notes);
}

} // namespace

class TestAddAgent : public QObject
{
    Q_OBJECT

private slots:
    // DataAccess is reset after every test function, so the next test starts without this one's
    // state.
    void cleanup() { DataAccess.reset(); }

    void rules_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("dept");
        QTest::addColumn<QString>("focus");
        // Each row leaves exactly one field wrong: an empty, one-letter or blank name sends the
        // focus to txtBox(0), and a one-letter department with a valid padded name sends it to
        // txtBox(1).
        QTest::newRow("no name") << "" << "Sales" << "txtBox(0)";
        QTest::newRow("one letter") << "a" << "Sales" << "txtBox(0)";
        QTest::newRow("blanks") << "  " << "Sales" << "txtBox(0)";
        QTest::newRow("one-letter department") << " Test Agent " << "S" << "txtBox(1)";
    }

    // One message, the focus on the box to mend; nothing read or stored.
    void rules()
    {
        QFETCH(QString, name);
        QFETCH(QString, dept);
        TestEnv env;
        const QString file = Schema::createDatabase(env.dataDir());
        AddWindow win(file);
        fill(win, name, dept);
        MsgBox::Script::answer(MsgBox::Answer::Ok);
        win->cmdSave_Click();
        QCOMPARE(MsgBox::Script::shown().size(), 1);
        QCOMPARE(MsgBox::Script::last().text, kRequired);
        QCOMPARE(MsgBox::Script::last().icon, MsgBox::Icon::Exclamation);
        QTEST(focusName(), "focus");
        // Only the row the fresh schema already holds is there, and the counter still reads 0, so
        // no key was drawn.
        QCOMPARE(DbProbe::texts(file, kAgents).size(), 1);
        QCOMPARE(DbProbe::texts(file, kCounter), (QList<QStringList>{{"0"}}));
        QCOMPARE(win.box(0)->text(), name);
    }

    // The trimmed name as typed, the drawn key named, notes without carriage
    // returns; the window emptied for the next agent. The same name again,
    // in any case, is refused before a key is drawn.
    void saves()
    {
        TestEnv env;
        const QString file = Schema::createDatabase(env.dataDir());
        AddWindow win(file);
        // A padded lowercase name: the box shows it trimmed and upper-cased, while the row keeps
        // it trimmed with its case as typed.
        fill(win, QStringLiteral(" test agent "), QStringLiteral("Sales"), QStringLiteral("first line\nsecond line"));
        MsgBox::Script::answer(MsgBox::Answer::Ok);
        win->cmdSave_Click();
        QCOMPARE(MsgBox::Script::shown().size(), 1);
        QCOMPARE(MsgBox::Script::last().text,
                 QStringLiteral("TEST AGENT has been added to the database! \n\nThe Agent ID Number is A2"));
        QCOMPARE(MsgBox::Script::last().icon, MsgBox::Icon::Information);
        QCOMPARE(DbProbe::texts(file, kAgents).last(), (QStringList{"A2", "test agent", "Sales", "first line\nsecond line"}));
        QCOMPARE(win->lastAgentId(), QStringLiteral("A2"));
        QCOMPARE(win.box(0)->text(), QString());
        QCOMPARE(win.box(1)->text(), QString());
        QCOMPARE(win.notes()->toPlainText(), QString());
        QCOMPARE(focusName(), QStringLiteral("txtBox(0)"));

        // Clears the list of boxes shown, so the size check counts only the second save's box.
        MsgBox::Script::clearShown();
        // The same name in another case with another department, to show the duplicate check
        // ignores case.
        fill(win, QStringLiteral("Test Agent"), QStringLiteral("Hotel"));
        win.box(1)->setFocus(); // the refusal leaves the focus where it is
        MsgBox::Script::answer(MsgBox::Answer::Ok);
        win->cmdSave_Click();
        QCOMPARE(MsgBox::Script::shown().size(), 1);
        QCOMPARE(MsgBox::Script::last().text, QStringLiteral("TEST AGENT is already in the database! "));
        QCOMPARE(DbProbe::texts(file, kAgents).size(), 2);
        // The counter still reads 1 and there are still two agents: the duplicate was refused
        // before a key was drawn.
        QCOMPARE(DbProbe::texts(file, kCounter), (QList<QStringList>{{"1"}}));
        QCOMPARE(win.box(0)->text(), QStringLiteral("Test Agent"));
        QCOMPARE(win.box(1)->text(), QStringLiteral("Hotel"));
        QCOMPARE(focusName(), QStringLiteral("txtBox(1)"));
    }

    void failures_data()
    {
        QTest::addColumn<Prepare>("prepare");
        QTest::addColumn<QString>("message"); // "" for the error box
        // Each row breaks one step. A2, the first key a fresh database draws (as saves shows),
        // already taken gives the cancellation message. A failing insert or a failing counter
        // update gives the error box and one log entry.
        QTest::newRow("the drawn key is taken") << Prepare([](const QString &file) {
            Fixture::Writer(file).add(Fixture::Agent{.id = QStringLiteral("A2"), .name = QStringLiteral("Old Hand")});
        }) << "This transaction was canceled!  ";
        QTest::newRow("the write fails") << Prepare([](const QString &file) { failWrites(file, "INSERT", "tblAgents"); })
                                         << "";
        QTest::newRow("no key can be drawn")
            << Prepare([](const QString &file) { failWrites(file, "UPDATE", "tblCounters"); }) << "";
    }

    // Nothing stored; the typed agent stays in the window.
    void failures()
    {
        QFETCH(Prepare, prepare);
        QFETCH(QString, message);
        TestEnv env;
        const QString file = Schema::createDatabase(env.dataDir());
        // Runs before the snapshot, so the agent it adds is part of the table the test expects to
        // find unchanged.
        prepare(file);
        const QList<QStringList> agents = DbProbe::texts(file, kAgents);
        AddWindow win(file);
        fill(win, QStringLiteral("New Person"), QStringLiteral("Sales"), QStringLiteral("kept"));
        MsgBox::Script::answer(MsgBox::Answer::Ok);
        win->cmdSave_Click();
        if (message.isEmpty()) {
            checkFailure(QStringLiteral("Add Sales Agent Procedure"), QStringLiteral("In the: Add Sales Agent module"),
                         QStringLiteral("cmdSave"));
        } else {
            QCOMPARE(MsgBox::Script::shown().size(), 1);
            QCOMPARE(MsgBox::Script::last().text, message);
            QCOMPARE(MsgBox::Script::last().icon, MsgBox::Icon::Exclamation);
        }
        // The table is exactly as before the save, and all three typed entries are still in the
        // window.
        QCOMPARE(DbProbe::texts(file, kAgents), agents);
        QCOMPARE(win.box(0)->text(), QStringLiteral("New Person"));
        QCOMPARE(win.box(1)->text(), QStringLiteral("Sales"));
        QCOMPARE(win.notes()->toPlainText(), QStringLiteral("kept"));
    }

    // Enter goes name, department, notes, where it starts a new line; the
    // focused box's caption is blue, the focused button green.
    void keysAndColours()
    {
        TestEnv env;
        AddWindow win(Schema::createDatabase(env.dataDir()));
        QCOMPARE(win->windowTitle(), QStringLiteral("Add Sales Agent"));
        // The window has this fixed size when shown.
        QCOMPARE(win->size(), QSize(489, 242));
        QLabel *agent = child<QLabel>(win.get(), QStringLiteral("lblAgent"));
        win.box(0)->setFocus();
        QCOMPARE(FocusColours::foreColour(agent), FocusColours::Blue);
        // Return moves the focus from the name to the department; the blue caption follows the
        // focus from lblAgent to lblDept.
        QTest::keyClick(win.box(0), Qt::Key_Return);
        QCOMPARE(focusName(), QStringLiteral("txtBox(1)"));
        QCOMPARE(FocusColours::foreColour(agent), FocusColours::Black);
        QCOMPARE(FocusColours::foreColour(child<QLabel>(win.get(), QStringLiteral("lblDept"))), FocusColours::Blue);
        QTest::keyClick(win.box(1), Qt::Key_Return);
        QCOMPARE(focusName(), QStringLiteral("rtBox"));
        QTest::keyClicks(win.notes(), QStringLiteral("a"));
        // In the notes, Return starts a new line instead of moving the focus.
        QTest::keyClick(win.notes(), Qt::Key_Return);
        QCOMPARE(win.notes()->toPlainText(), QStringLiteral("a\n"));
        QPushButton *save = button(win.get(), QStringLiteral("cmdSave"));
        save->setFocus();
        QCOMPARE(FocusColours::backColour(save), FocusColours::Green);
        button(win.get(), QStringLiteral("cmdExit"))->setFocus();
        // Once the focus leaves Save, its background goes back to light grey.
        QCOMPARE(FocusColours::backColour(save), FocusColours::LightGrey);
    }
};

QTEST_MAIN(TestAddAgent)
#include "test_addAgent.moc"
