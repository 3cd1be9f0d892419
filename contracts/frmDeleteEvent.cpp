/*
 * Builds the window that lists saved event/function contracts and deletes the one picked by
 * account number. ContractLists::make turns the list view, columns and selection rules into the
 * ListSelect held in m_select, and each button handler works through it. A successful delete asks
 * nothing further: it clears the pick and reads the list again.
 */
#include "contracts/frmDeleteEvent.h"
#include "ui_frmDeleteEvent.h"

#include "contracts/ContractLists.h"
#include "platform/Cursor.h"
#include "platform/MessageBox.h"
#include "shared/modShared.h"
#include "shell/EntryForm.h"
#include "shell/EntrySave.h"
#include "zelvo/DataComponent.h"

using namespace ContractLists;

frmDeleteEvent::frmDeleteEvent(QWidget *parent) : QWidget(parent), ui(std::make_unique<Ui::frmDeleteEvent>())
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("frmDeleteEvent"));
    EntryForm::setUp(this, {
        .font = arialFont(8.25, true),
        .buttons = {ui->cmdDelete, ui->cmdClear, ui->cmdExit},
    });
    paint(this, Look::Delete, {ui->lblTitle, ui->Label1, ui->Label2, ui->Label3, ui->Label4},
          {ui->lblCoName, ui->lblDate, ui->lblAcct, ui->lblAgent});

    using L = ListViewFill;
    // keyField AcctNo makes the account number the selection, shown in lblAcct and passed to
    // DeleteEventContract; no picked action is given here.
    m_select = make(this, {
        .list = ui->lvEvents,
        .progress = ui->proBar,
        .columns = {column("EID", 800, "EventID", L::asNumber()),
                    column("Acct. No.", 1200, "AcctNo", L::asKey(), Qt::AlignHCenter),
                    column("Company or Sponsor", 3600, "Company"),
                    column("Event Date", 1400, "PartyStart", L::asShortDate()), column("Sales Agent", 2000, "Agent")},
        .keyField = QStringLiteral("AcctNo"),
        .select = {
            .selection = ui->lblAcct,
            .read = [] { return dataAccess().GetEventList(); },
            .emptyWarning = QStringLiteral("All Contract Records have been deleted!   "),
            .readError = ErrorHandler::logged(QStringLiteral("Load Event List Procedure"), QStringLiteral("LoadEventList")),
            .copies = {{ui->lblCoName, {QStringLiteral("Company")}},
                       {ui->lblDate, {QStringLiteral("PartyStart")}},
                       {ui->lblAgent, {QStringLiteral("Agent")}}},
            .noSelection = QStringLiteral("No Event contract record selected!\nClick on a record to select it.  "),
        },
    });

    connect(ui->cmdDelete, &QPushButton::clicked, this, &frmDeleteEvent::cmdDelete_Click);
    connect(ui->cmdClear, &QPushButton::clicked, this, &frmDeleteEvent::cmdClear_Click);
    connect(ui->cmdExit, &QPushButton::clicked, this, &frmDeleteEvent::cmdExit_Click);
    // Focus given to the window goes to the list of events.
    setFocusProxy(ui->lvEvents);

    load(this, QStringLiteral("Delete Event/Function Contracts"), m_select);
}

frmDeleteEvent::~frmDeleteEvent() = default;

ListViewFill *frmDeleteEvent::list() const
{
    return m_select->list();
}

// Deletes the chosen contract at once and reads the list again; a refused
// delete reads it again too.
void frmDeleteEvent::cmdDelete_Click()
{
    // Reset before anything, so a cursor left by earlier work does not stay over the selection
    // check or its message.
    Cursor::reset();
    if (!m_select->hasSelection())
        return;
    // Only the account number keys this delete; no group ID is read.
    const QString acctNo = m_select->selected();
    const ErrorHandler onError =
        ErrorHandler::logged(QStringLiteral("Delete Event/Function Contract Procedure"), QStringLiteral("cmdDelete"));
    runGuarded(onError, this, [&] {
        bool deleted = false;
        {
            // The hourglass lasts only for the component call; its scope ends before the message
            // boxes.
            HourglassGuard hourglass;
            deleted = dataAccess().DeleteEventContract(acctNo);
        }
        // False is a refusal from the component; thrown errors go to onError through runGuarded
        // and are logged under cmdDelete.
        if (!deleted) {
            MsgBox::show(EntrySave::changedMeanwhile(EntrySave::warning(QStringLiteral("This record was not deleted!  "))));
            m_select->afterRefusal();
            return;
        }
        MsgBox::ok(QStringLiteral("Event/Function Contract No: ") + acctNo
                       + QStringLiteral(" has been deleted!  "),
                   MsgBox::Icon::Information);
        // Clearing also resets the cursor and focuses the list, then afterSuccess reads the list
        // again without the deleted contract.
        cmdClear_Click();
        m_select->afterSuccess();
    });
    // Reached on every path out of the guarded block, after an error box too.
    Cursor::reset();
}

void frmDeleteEvent::cmdClear_Click()
{
    // Reset here too because cmdDelete_Click calls this after a delete.
    Cursor::reset();
    m_select->clearSelection();
    ui->lvEvents->setFocus();
}

void frmDeleteEvent::cmdExit_Click()
{
    m_select->exit();
}
