/*
 * Lists the sales agents and writes one agent's edited name, department and notes back under the
 * same key. ListViewFill shows the rows, and ListSelect keeps the chosen key in lblID and calls
 * lvAgents_Click when a row is picked. Clicking a row unlocks the name and department boxes and
 * fills all three inputs from that row's kept fields. Update hands EntrySave::run a pattern made
 * of a selection check, a question, validation, a name check and the write. The name check must
 * run before the write, because only nameIsFree sets m_AgentName, which the write and the saved
 * message read.
 */
#include "reference/frmUpdateAgent.h"
#include "ui_frmUpdateAgent.h"

#include "platform/Cursor.h"
#include "platform/MessageBox.h"
#include "reference/AgentRules.h"
#include "shared/modShared.h"
#include "shell/EntryForm.h"
#include "shell/EntryRules.h"
#include "shell/EntrySave.h"
#include "shell/FocusColours.h"
#include "shell/ListSelect.h"
#include "shell/ListViewFill.h"
#include "zelvo/DataComponent.h"

namespace {

// Every error box and log entry from this form carries the same title. Only the procedure name
// differs, for example "LoadList" for the list read and "cmdSave" for the update.
ErrorHandler handler(const QString &procedure)
{
    return ErrorHandler::logged(QStringLiteral("Update Sales Agent Procedure"), procedure, BoxWording::InTheModule);
}

} // namespace

frmUpdateAgent::frmUpdateAgent(QWidget *parent) : QWidget(parent), ui(std::make_unique<Ui::frmUpdateAgent>())
{
    ui->setupUi(this);
    // Runs before setUp, whose highlight entries already call txtBox(0) and txtBox(1); txtBox
    // finds its boxes by the name "txtBox" and an index.
    EntryForm::nameIndexedControls(this);
    setObjectName(QStringLiteral("frmUpdateAgent"));
    EntryForm::setUp(this, {
        .font = arialFont(9.75, true),
        .captionBoxes = {ui->lblAgent, ui->lblDept, ui->lblNotes},
        .buttons = {ui->cmdSave, ui->cmdClear, ui->cmdExit},
        .buttonColour = QColor(),
        // No Enter chain.
        .highlights = {{txtBox(0), {.label = ui->lblAgent, .labelColour = FocusColours::Blue}},
                       {txtBox(1), {.label = ui->lblDept, .labelColour = FocusColours::Blue}}},
    });
    // After setUp, the three buttons get 11.25-point bold Arial in place of the form's 9.75
    // points.
    for (QPushButton *button : {ui->cmdSave, ui->cmdClear, ui->cmdExit})
        button->setFont(arialFont(11.25, true));
    EntryForm::limitNotes(ui->rtBox);

    using L = ListViewFill;
    const auto field = [](const char *name) { return QStringList{QString::fromLatin1(name)}; };
    // The AgentID column is the key. The name, department and notes are kept with each row, and
    // lvAgents_Click reads exactly those three back through m_select->value.
    m_list = new ListViewFill(ui->lvAgents, {
        {QStringLiteral("ID #"), 1500, Qt::AlignLeft, field("AgentID"), L::asKey()},
        {QStringLiteral("Agent Name"), 4000, Qt::AlignLeft, field("AgentName")},
        {QStringLiteral("Department"), 4500, Qt::AlignLeft, field("Dept")},
        {QStringLiteral("Notes"), 5000, Qt::AlignLeft, field("Notes")},
    }, ui->proBar);
    m_list->setKeyField(QStringLiteral("AgentID"));
    m_list->setKeptFields({QStringLiteral("AgentName"), QStringLiteral("Dept"), QStringLiteral("Notes")});

    // Rows come from GetAgentList. "RowVersion" is the field whose value pickedVersion later
    // passes to UpdateAgent.
    m_select = new ListSelect(this, {
        .list = m_list,
        .selection = ui->lblID,
        .read = [] { return dataAccess().GetAgentList(); },
        .emptyWarning = QStringLiteral("No Agents on record "),
        .readError = handler(QStringLiteral("LoadList")),
        .noSelection = QStringLiteral("No Agent record selected!\nClick on a record to select it.  "),
        .picked = [this] { lvAgents_Click(); },
        .version = QStringLiteral("RowVersion"),
    });

    connect(ui->cmdSave, &QPushButton::clicked, this, &frmUpdateAgent::cmdSave_Click);
    connect(ui->cmdClear, &QPushButton::clicked, this, &frmUpdateAgent::cmdClear_Click);
    connect(ui->cmdExit, &QPushButton::clicked, this, &frmUpdateAgent::cmdExit_Click);
    setFocusProxy(ui->lvAgents);

    // Runs last because Form_Load calls m_select->fill(), so m_select must already exist.
    Form_Load();
}

frmUpdateAgent::~frmUpdateAgent() = default;

QLineEdit *frmUpdateAgent::txtBox(int index) const
{
    return EntryForm::indexed<QLineEdit>(this, "txtBox", index);
}

// A fresh data component, the agents, the name and department locked.
void frmUpdateAgent::Form_Load()
{
    HourglassGuard hourglass;
    setWindowTitle(QStringLiteral("Update Sales Agent"));
    DataAccess.reset();
    m_select->fill();
    // Just after filling, no row is chosen, so the name and department stay read-only until a
    // click.
    LockTextBoxes();
}

// The notes box is never locked.
void frmUpdateAgent::LockTextBoxes(bool locked)
{
    txtBox(0)->setReadOnly(locked);
    txtBox(1)->setReadOnly(locked);
}

// The clicked agent into the inputs, the caret at the end of the name.
void frmUpdateAgent::lvAgents_Click()
{
    LockTextBoxes(false);
    const auto text = [this](const char *field) { return m_select->value(QString::fromLatin1(field)).toString(); };
    txtBox(0)->setText(text("AgentName"));
    txtBox(1)->setText(text("Dept"));
    ui->rtBox->setPlainText(text("Notes"));
    Cursor::reset();
    txtBox(0)->setFocus();
    txtBox(0)->deselect();
    txtBox(0)->end(false);
}

bool frmUpdateAgent::ValidateEntries()
{
    // Only the name and department go through AgentRules::update(); the notes are not checked.
    return EntryRules::validate(this, AgentRules::update(), AgentInput{txtBox(0)->text(), txtBox(1)->text()});
}

// Another agent holding the name in any case refuses it; the agent's own
// name in another case passes.
bool frmUpdateAgent::nameIsFree()
{
    // writeAgent and the saved message both read m_AgentName, so the trimmed name that is written
    // is the one checked here.
    m_AgentName = TrimBlanks(txtBox(0)->text());
    const QString id = TrimBlanks(m_select->selected());
    bool taken = false;
    {
        HourglassGuard hourglass;
        RowSet found = dataAccess().FindAgentByName(m_AgentName);
        // Each row found is compared with the chosen key, ignoring case. With key "7" and rows 7
        // and 12 found, row 12 sets taken, while row 7 alone would pass.
        for (; !found.eof(); found.moveNext())
            if (found.text(QStringLiteral("AgentID")).compare(id, Qt::CaseInsensitive) != 0)
                taken = true;
    }
    if (!taken)
        return true;
    MsgBox::ok(AgentRules::nameTaken(m_AgentName), MsgBox::Icon::Exclamation);
    txtBox(0)->setFocus();
    return false;
}

bool frmUpdateAgent::writeAgent()
{
    // The key and department are trimmed here; the name was already trimmed in nameIsFree.
    // pickedVersion is the row version as clicked, which is how a change made meanwhile reaches
    // save.refused.
    return dataAccess().UpdateAgent(TrimBlanks(m_select->selected()), m_AgentName, TrimBlanks(txtBox(1)->text()),
                                    EntryForm::notesText(ui->rtBox), m_select->pickedVersion());
}

// The list read again; nothing chosen, the name and department emptied and
// locked. The notes stay.
void frmUpdateAgent::afterUpdate()
{
    m_select->afterSuccess();
    txtBox(0)->clear();
    txtBox(1)->clear();
    LockTextBoxes();
}

void frmUpdateAgent::cmdSave_Click()
{
    EntrySave::Pattern save;
    // With no agent chosen, the save stops before the question is asked.
    save.beforeConfirm = [this] { return m_select->hasSelection(); };
    save.confirm = EntrySave::question(QStringLiteral("Is everything correct? "), MsgBox::Answer::Yes);
    save.confirmBeforeValidation = true;
    save.validate = [this] { return ValidateEntries(); };
    save.check = [this] { return nameIsFree(); };
    save.write = [this] { return writeAgent(); };
    // An agent changed or removed meanwhile: the inputs stay, the list is read again.
    save.refused = EntrySave::changedMeanwhile(EntrySave::warning(QStringLiteral("This transaction was canceled! ")));
    save.afterRefusal = [this] { m_select->afterRefusal(); };
    // The name is upper-cased for the message, so "Jo Smith" gives "JO SMITH has been updated!".
    save.savedMessage = [this] {
        MsgBox::Box box;
        box.text = m_AgentName.toUpper() + QStringLiteral(" has been updated!  ");
        box.icon = MsgBox::Icon::Information;
        return box;
    };
    save.finish = [this] { afterUpdate(); };
    save.onError = handler(QStringLiteral("cmdSave"));
    EntrySave::run(save, this);
}

// The inputs and the choice emptied, the name and department locked; the
// list stays and the focus does not move.
void frmUpdateAgent::cmdClear_Click()
{
    ClearForm(this);
    m_select->clearSelection();
    // ClearForm empties the boxes but does not lock them, so they are locked again here.
    LockTextBoxes();
}

void frmUpdateAgent::cmdExit_Click()
{
    m_select->exit();
}
