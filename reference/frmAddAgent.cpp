/*
 * The Add Sales Agent window. The constructor builds the form, names its indexed controls, sets
 * fonts, highlights and the Enter chain, connects the buttons and runs Form_Load. Save runs an
 * EntrySave::Pattern in this order: the entry rules, then a check that the name is free, then a
 * write that draws a key and stores the agent. After that it shows a message and clears the form.
 * nameIsFree keeps the trimmed name in m_AgentName for the write and the message; m_AgentID
 * changes only when a store succeeds.
 */
#include "reference/frmAddAgent.h"
#include "ui_frmAddAgent.h"

#include "platform/Cursor.h"
#include "platform/MessageBox.h"
#include "reference/AgentRules.h"
#include "shared/modShared.h"
#include "shell/EntryForm.h"
#include "shell/EntryRules.h"
#include "shell/EntrySave.h"
#include "shell/FocusColours.h"
#include "shell/WindowRegistry.h"
#include "zelvo/DataComponent.h"
#include "zelvo/Keys.h"

frmAddAgent::frmAddAgent(QWidget *parent) : QWidget(parent), ui(std::make_unique<Ui::frmAddAgent>())
{
    ui->setupUi(this);
    // Runs before the txtBox calls below, which look controls up by their indexed name through
    // EntryForm::indexed.
    EntryForm::nameIndexedControls(this);
    setObjectName(QStringLiteral("frmAddAgent"));
    EntryForm::setUp(this, {
        .font = arialFont(9.75, true),
        .captionBoxes = {ui->lblAgent, ui->lblDept, ui->lblNotes},
        .buttons = {ui->cmdSave, ui->cmdClear, ui->cmdExit},
        .highlights = {{txtBox(0), {.label = ui->lblAgent, .labelColour = FocusColours::Blue}},
                       {txtBox(1), {.label = ui->lblDept, .labelColour = FocusColours::Blue}}},
        .enterChain = {{txtBox(0), txtBox(1)}, {txtBox(1), ui->rtBox}},
    });
    EntryForm::limitNotes(ui->rtBox);

    connect(ui->cmdSave, &QPushButton::clicked, this, &frmAddAgent::cmdSave_Click);
    connect(ui->cmdClear, &QPushButton::clicked, this, &frmAddAgent::cmdClear_Click);
    connect(ui->cmdExit, &QPushButton::clicked, this, &frmAddAgent::cmdExit_Click);
    // Focus given to the window goes to the name box.
    setFocusProxy(txtBox(0));

    Form_Load();
}

frmAddAgent::~frmAddAgent() = default;

QLineEdit *frmAddAgent::txtBox(int index) const
{
    return EntryForm::indexed<QLineEdit>(this, "txtBox", index);
}

void frmAddAgent::Form_Load()
{
    HourglassGuard hourglass;
    setWindowTitle(QStringLiteral("Add Sales Agent"));
    DataAccess.reset();
}

bool frmAddAgent::ValidateEntries()
{
    // The boxes are read untrimmed; the rules trim for themselves.
    return EntryRules::validate(this, AgentRules::entry(), AgentInput{txtBox(0)->text(), txtBox(1)->text()});
}

// A name on record (in any case) is refused before a key is drawn; the
// inputs stay for mending and the focus where it was.
bool frmAddAgent::nameIsFree()
{
    // m_AgentName is set here, so the name check must run before writeAgent and the saved message,
    // which both read it.
    m_AgentName = TrimBlanks(txtBox(0)->text());
    bool taken = false;
    {
        HourglassGuard hourglass;
        // A non-empty lookup result means another agent holds the name; the hourglass ends before
        // the warning appears.
        taken = !dataAccess().FindAgentByName(m_AgentName).isEmpty();
    }
    if (!taken)
        return true;
    MsgBox::ok(AgentRules::nameTaken(m_AgentName), MsgBox::Icon::Exclamation);
    return false;
}

// The next agent key; a counter that reads as no number ends the save.
QString frmAddAgent::MakeAgentID()
{
    RowSet counter = dataAccess().GetNewAgentID();
    // The counter's rows are closed once the key is made from them.
    const QString id = Keys::fromCounter(KeyFamily::Agent, counter.value(QStringLiteral("NewAgentID")));
    counter.close();
    return id;
}

bool frmAddAgent::writeAgent()
{
    const QString id = MakeAgentID();
    const bool stored = dataAccess().AddAgent(m_AgentName, id, TrimBlanks(txtBox(1)->text()),
                                              EntryForm::notesText(ui->rtBox));
    // A failed store leaves m_AgentID at the last key stored, so lastAgentId keeps reporting it.
    if (stored)
        m_AgentID = id;
    return stored;
}

ErrorHandler frmAddAgent::saveHandler() const
{
    ErrorHandler handler;
    handler.logTitle = QStringLiteral("Add Sales Agent Procedure");
    handler.wording = BoxWording::InTheModule;
    handler.procedureName = QStringLiteral("cmdSave");
    return handler;
}

void frmAddAgent::cmdSave_Click()
{
    EntrySave::Pattern save;
    save.validate = [this] { return ValidateEntries(); };
    save.check = [this] { return nameIsFree(); };
    save.write = [this] { return writeAgent(); };
    save.refused = EntrySave::warning(QStringLiteral("This transaction was canceled!  "));
    save.savedMessage = [this] {
        MsgBox::Box box;
        box.text = m_AgentName.toUpper() + QStringLiteral(" has been added to the database! \n\nThe Agent ID Number is ")
                   + m_AgentID;
        box.icon = MsgBox::Icon::Information;
        return box;
    };
    // After a successful save the form is emptied for the next agent.
    save.finish = [this] { cmdClear_Click(); };
    save.onError = saveHandler();
    EntrySave::run(save, this);
}

// Every input emptied, the focus back in the name box.
void frmAddAgent::cmdClear_Click()
{
    ClearForm(this);
    // The focus is set after clearing, so typing starts in the name box.
    txtBox(0)->setFocus();
}

void frmAddAgent::cmdExit_Click()
{
    Cursor::reset();
    WindowRegistry::unload(this);
}
