/*
 * Moves groups from one sales agent to another. Both lists come from one GetAgentList(true) read
 * in LoadList. A click on the old list copies the agent's name into lblOldAgent; a click on the
 * new list copies its key and name into lblNewID and lblNewAgent. cmdSave_Click passes those three
 * labels to ReassignAgent through EntrySave, with bothChosen as the check before the confirmation.
 * After a refusal, bothOnRecord decides whether the warning says the records changed.
 */
#include "reference/frmReplaceAgent.h"
#include "ui_frmReplaceAgent.h"

#include "platform/Cursor.h"
#include "platform/MessageBox.h"
#include "shared/ErrorLog.h"
#include "shared/modShared.h"
#include "shell/EntryForm.h"
#include "shell/EntrySave.h"
#include "shell/ListViewFill.h"
#include "shell/WindowRegistry.h"
#include "zelvo/DataComponent.h"

namespace {

// Shared by the list read and by the save's error log.
const QString kLogTitle = QStringLiteral("Replace Sales Agent Procedure");

// Three columns keyed on AgentID. Both lists are built the same way, so column 1 is the name in
// each.
ListViewFill *agentList(QTreeWidget *list)
{
    using L = ListViewFill;
    const auto field = [](const char *name) { return QStringList{QString::fromLatin1(name)}; };
    auto *fill = new ListViewFill(list, {
        {QStringLiteral("AID"), 1500, Qt::AlignLeft, field("AgentID"), L::asKey()},
        {QStringLiteral("Agent's Name"), 3500, Qt::AlignLeft, field("AgentName")},
        {QStringLiteral("Department"), 5500, Qt::AlignLeft, field("Dept")},
    });
    fill->setKeyField(QStringLiteral("AgentID"));
    return fill;
}

} // namespace

frmReplaceAgent::frmReplaceAgent(QWidget *parent) : QWidget(parent), ui(std::make_unique<Ui::frmReplaceAgent>())
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("frmReplaceAgent"));
    EntryForm::setUp(this, {
        .font = arialFont(9.75, true),
        .captionBoxes = {ui->Label1, ui->Label2},
        .buttons = {ui->cmdSave, ui->cmdClear, ui->cmdExit},
        .buttonColour = QColor(),
    });
    ui->Label1->setFont(arialFont(11.25, true));
    ui->Label2->setFont(arialFont(11.25, true));
    m_oldAgents = agentList(ui->lvOldAgents);
    m_newAgents = agentList(ui->lvNewAgents);

    // The handlers return on a null row.
    connect(m_oldAgents, &ListViewFill::picked, this, &frmReplaceAgent::lvOldAgents_Click);
    connect(m_newAgents, &ListViewFill::picked, this, &frmReplaceAgent::lvNewAgents_Click);
    connect(ui->cmdSave, &QPushButton::clicked, this, &frmReplaceAgent::cmdSave_Click);
    connect(ui->cmdClear, &QPushButton::clicked, this, &frmReplaceAgent::cmdClear_Click);
    connect(ui->cmdExit, &QPushButton::clicked, this, &frmReplaceAgent::cmdExit_Click);
    setFocusProxy(ui->lvOldAgents);

    Form_Load();
}

frmReplaceAgent::~frmReplaceAgent() = default;

void frmReplaceAgent::Form_Load()
{
    HourglassGuard hourglass;
    setWindowTitle(QStringLiteral("Sales Agent Reassignment"));
    DataAccess.reset();
    LoadList();
}

// Both lists from one read, the placeholder included, so groups can go to
// and from it. A read that fails leaves the lists empty; it is logged.
void frmReplaceAgent::LoadList()
{
    HourglassGuard hourglass;
    m_oldAgents->clear();
    m_newAgents->clear();
    RowSet rows = rowsOrNone(kLogTitle, [] { return dataAccess().GetAgentList(true); });
    m_oldAgents->fill(rows);
    // The first fill walks the rows, and rewinding lets the second list get them all too.
    rows.moveFirst();
    m_newAgents->fill(rows);
    // Closed only after both fills.
    rows.close();
}

void frmReplaceAgent::lvOldAgents_Click(QTreeWidgetItem *row)
{
    if (!row)
        return;
    // Only the name is kept for the old agent, and the save identifies it by this name.
    ui->lblOldAgent->setText(row->text(1));
}

void frmReplaceAgent::lvNewAgents_Click(QTreeWidgetItem *row)
{
    if (!row)
        return;
    // The new agent keeps its key too, taken from the row's key column.
    ui->lblNewID->setText(ListViewFill::keyOf(row));
    ui->lblNewAgent->setText(row->text(1));
}

// Both sides chosen, and two different names (compared exactly).
bool frmReplaceAgent::bothChosen() const
{
    const QString oldName = ui->lblOldAgent->text();
    const QString newName = ui->lblNewAgent->text();
    if (oldName.isEmpty() || newName.isEmpty()) {
        MsgBox::ok(QStringLiteral("You must select an Agent in both lists!  \nClick on a record to make a selection.  "),
                   MsgBox::Icon::Exclamation);
        return false;
    }
    // The comparison is exact, so names differing only in case pass this test.
    if (oldName == newName) {
        MsgBox::ok(QStringLiteral("You can't replace ") + oldName + QStringLiteral(" with ") + newName
                       + QStringLiteral("  "),
                   MsgBox::Icon::Exclamation);
        return false;
    }
    return true;
}

// Whether the agent named oldName and the agent newId named newName are
// both on record, as the lists showed them.
bool frmReplaceAgent::bothOnRecord(const QString &oldName, const QString &newName, const QString &newId)
{
    bool oldListed = false;
    bool newListed = false;
    // A fresh read, placeholder included, as the lists were filled.
    RowSet rows = dataAccess().GetAgentList(true);
    for (rows.moveFirst(); !rows.eof(); rows.moveNext()) {
        const QString name = rows.text(QStringLiteral("AgentName"));
        // The old agent is matched by name without regard to case; the new one needs an equal key
        // and an exact name. Example: old "ABC" matches a row named "abc", but the new side fails
        // if its name now reads "abc". Every row is scanned.
        oldListed = oldListed || name.compare(oldName, Qt::CaseInsensitive) == 0;
        newListed = newListed || (rows.text(QStringLiteral("AgentID")) == newId && name == newName);
    }
    return oldListed && newListed;
}

// Whatever the component answers, the choices are emptied and both lists
// read again; only a failure leaves the window as it was.
void frmReplaceAgent::cmdSave_Click()
{
    Cursor::reset();
    // Read before the save runs, since cmdClear_Click empties these labels. The write lambda
    // captures them and save by reference, and both stay alive until run returns.
    const QString oldName = ui->lblOldAgent->text();
    const QString newName = ui->lblNewAgent->text();
    const QString newId = ui->lblNewID->text();
    EntrySave::Pattern save;
    save.beforeConfirm = [this] { return bothChosen(); };
    save.refused = EntrySave::warning(QStringLiteral("This transaction was canceled!  "));
    save.write = [&] {
        // Success ends the write, and the refusal path below only changes the warning text.
        if (dataAccess().ReassignAgent(oldName, newName, newId))
            return true;
        // An agent renamed or removed meanwhile (rather than one without
        // groups): the refusal the save shows next says so.
        if (!bothOnRecord(oldName, newName, newId))
            save.refused = EntrySave::changedMeanwhile(save.refused);
        return false;
    };
    save.afterRefusal = [this] { cmdClear_Click(); };
    MsgBox::Box replaced;
    // Built from the labels as read at the click, upper-cased.
    replaced.text = oldName.toUpper() + QStringLiteral("\nis replaced with\n") + newName.toUpper();
    replaced.icon = MsgBox::Icon::Information;
    save.saved = replaced;
    save.finish = [this] { cmdClear_Click(); };
    save.onError.logTitle = kLogTitle;
    save.onError.wording = BoxWording::InTheModule;
    save.onError.procedureName = QStringLiteral("cmdSave");
    EntrySave::run(save, this);
}

// Both choices emptied and both lists read again.
void frmReplaceAgent::cmdClear_Click()
{
    ClearForm(this);
    ui->lblOldAgent->clear();
    ui->lblNewAgent->clear();
    ui->lblNewID->clear();
    // The new key label is hidden again once emptied.
    ui->lblNewID->hide();
    LoadList();
}

void frmReplaceAgent::cmdExit_Click()
{
    Cursor::reset();
    WindowRegistry::unload(this);
}
