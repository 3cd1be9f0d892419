/*
 * Lists the sales agents and deletes the one clicked. m_list draws four columns from GetAgentList.
 * m_select holds the chosen key in the hidden lblID, copies the name and department into labels,
 * and fills the list. cmdDelete_Click runs DeleteAgent under runGuarded, and on a refusal has
 * m_select read the list again before choosing what the warning says. An event filter on cmdClear
 * keeps that button's colours, since cmdClear is left out of setUp's buttons.
 */
#include "reference/frmDeleteAgent.h"
#include "ui_frmDeleteAgent.h"

#include "platform/Cursor.h"
#include "platform/MessageBox.h"
#include "shared/ErrorLog.h"
#include "shared/modShared.h"
#include "shell/EntryForm.h"
#include "shell/EntrySave.h"
#include "shell/FocusColours.h"
#include "shell/ListSelect.h"
#include "shell/ListViewFill.h"
#include "zelvo/DataComponent.h"

#include <QEvent>

namespace {

// One log title serves the whole window, and only the procedure name differs: LoadList for the
// read, cmdDelete for the delete.
ErrorHandler handler(const QString &procedure)
{
    return ErrorHandler::logged(QStringLiteral("Delete Sales Agent Procedure"), procedure, BoxWording::InTheCodeModule);
}

} // namespace

frmDeleteAgent::frmDeleteAgent(QWidget *parent) : QWidget(parent), ui(std::make_unique<Ui::frmDeleteAgent>())
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("frmDeleteAgent"));
    // The window in the tool-tip colour; its labels keep their own colours.
    QPalette tooltip = palette();
    tooltip.setColor(QPalette::Window, tooltip.color(QPalette::ToolTipBase));
    setPalette(tooltip);
    // Needed for the widget to paint the palette's window colour.
    setAutoFillBackground(true);
    // The Clear button keeps its colour on entry and turns light grey on leaving.
    EntryForm::setUp(this, {
        .font = arialFont(9.75, true),
        .buttons = {ui->cmdDelete, ui->cmdExit},
    });
    FocusColours::setBackColour(ui->cmdClear, FocusColours::LightGrey);
    ui->cmdClear->setAutoDefault(true);
    ui->cmdClear->installEventFilter(this);
    // Set after setUp, so these six controls take the larger font over setUp's 9.75.
    for (QWidget *control : QList<QWidget *>{ui->Label1, ui->Label2, ui->Label3, ui->cmdDelete, ui->cmdClear, ui->cmdExit})
        control->setFont(arialFont(11.25, true));
    ui->lblID->setFont(arialFont(8.25));

    using L = ListViewFill;
    const auto field = [](const char *name) { return QStringList{QString::fromLatin1(name)}; };
    m_list = new ListViewFill(ui->lvAgents, {
        {QStringLiteral("ID #"), 1440, Qt::AlignLeft, field("AgentID"), L::asKey()},
        {QStringLiteral("Agent Name"), 3000, Qt::AlignLeft, field("AgentName")},
        {QStringLiteral("Department"), 2500, Qt::AlignLeft, field("Dept")},
        {QStringLiteral("Notes"), 6000, Qt::AlignLeft, field("Notes")},
    }, ui->proBar);
    m_list->setKeyField(QStringLiteral("AgentID"));

    // An empty list says nothing.
    m_select = new ListSelect(this, {
        .list = m_list,
        .selection = ui->lblID,
        .read = [] { return dataAccess().GetAgentList(); },
        .emptyWarning = QString(),
        .readError = handler(QStringLiteral("LoadList")),
        .copies = {{ui->lblAgent, {QStringLiteral("AgentName")}}, {ui->lblDept, {QStringLiteral("Dept")}}},
        .noSelection = QStringLiteral("No Agent record selected!  \nClick on a record to select it.  "),
    });

    connect(ui->cmdDelete, &QPushButton::clicked, this, &frmDeleteAgent::cmdDelete_Click);
    connect(ui->cmdClear, &QPushButton::clicked, this, &frmDeleteAgent::cmdClear_Click);
    connect(ui->cmdExit, &QPushButton::clicked, this, &frmDeleteAgent::cmdExit_Click);
    setFocusProxy(ui->lvAgents);

    Form_Load();
}

frmDeleteAgent::~frmDeleteAgent() = default;

bool frmDeleteAgent::eventFilter(QObject *watched, QEvent *event)
{
    // Only cmdClear's focus-out is acted on, and every event still goes on to the base filter.
    if (watched == ui->cmdClear && event->type() == QEvent::FocusOut)
        FocusColours::setBackColour(ui->cmdClear, FocusColours::LightGrey);
    return QWidget::eventFilter(watched, event);
}

// A fresh data component, then the list.
void frmDeleteAgent::Form_Load()
{
    HourglassGuard hourglass;
    setWindowTitle(QStringLiteral("Delete Sales Agents"));
    // Reset before m_select reads, so the list comes from the fresh component.
    DataAccess.reset();
    m_select->fill();
}

// Deletes the chosen agent. A refusal reads the list again: the agent is
// still listed when groups still name it (the usual reason), and is no
// longer chosen when it is gone.
void frmDeleteAgent::cmdDelete_Click()
{
    Cursor::reset();
    if (!m_select->hasSelection())
        return;
    // Key and name are read before the guarded block, since cmdClear_Click empties the labels on
    // success.
    const QString agentId = TrimBlanks(m_select->selected());
    const QString name = TrimBlanks(ui->lblAgent->text());
    // A key that is blank after trimming stops the delete without a message.
    if (agentId.isEmpty())
        return;
    runGuarded(handler(QStringLiteral("cmdDelete")), this, [&] {
        bool deleted = false;
        {
            // The hourglass covers only the delete and is gone before the message box.
            HourglassGuard hourglass;
            deleted = dataAccess().DeleteAgent(agentId);
        }
        if (deleted) {
            MsgBox::ok(name.toUpper() + QStringLiteral(" has been deleted! "), MsgBox::Icon::Information);
            // The choice is emptied first, then m_select's afterSuccess runs.
            cmdClear_Click();
            m_select->afterSuccess();
            return;
        }
        // Must come before the selected() test below, because the fresh read decides whether the
        // agent is still chosen.
        m_select->afterRefusal();
        MsgBox::Box refusal = EntrySave::warning(QStringLiteral("This record was not deleted! "));
        // If the agent is still chosen after the re-read, it exists and the groups reason is
        // added. If it is no longer chosen, the record changed meanwhile.
        if (!m_select->selected().isEmpty())
            refusal.text += QStringLiteral("\nAn agent who still has groups cannot be deleted: move them first with "
                                           "Update > Sales Agent Reassignment.  ");
        else
            refusal = EntrySave::changedMeanwhile(refusal);
        MsgBox::show(refusal);
    });
    // Reset again once the guarded block returns, whether the delete succeeded or not.
    Cursor::reset();
}

// The choice and its labels emptied; the list stays.
void frmDeleteAgent::cmdClear_Click()
{
    ClearForm(this);
    ui->lblID->hide();
    m_select->clearSelection();
}

void frmDeleteAgent::cmdExit_Click()
{
    m_select->exit();
}
