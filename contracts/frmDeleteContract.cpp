/*
 * Builds the window that lists saved tour-operator contracts and deletes the one picked. The
 * constructor hands the list view, progress bar, columns and selection rules to
 * ContractLists::make, and each button handler then works through the ListSelect it returns. That
 * ListSelect holds the selection, clears it, reads the list again after a delete or a refusal, and
 * closes the window. A pick copies its group name, arrival date, active flag and group ID into the
 * labels. The hidden group ID is passed with the contract number when deleting.
 */
#include "contracts/frmDeleteContract.h"
#include "ui_frmDeleteContract.h"

#include "contracts/ContractLists.h"
#include "platform/Cursor.h"
#include "platform/MessageBox.h"
#include "shared/modShared.h"
#include "shell/EntryForm.h"
#include "shell/EntrySave.h"
#include "zelvo/DataComponent.h"

using namespace ContractLists;

frmDeleteContract::frmDeleteContract(QWidget *parent) : QWidget(parent), ui(std::make_unique<Ui::frmDeleteContract>())
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("frmDeleteContract"));
    EntryForm::setUp(this, {
        .font = arialFont(8.25, true),
        .buttons = {ui->cmdDelete, ui->cmdClear, ui->cmdExit},
    });
    paint(this, Look::Delete, {ui->lblTitle, ui->Label1, ui->Label2, ui->Label3, ui->Label4},
          {ui->lblID, ui->lblGroupName, ui->lblDate, ui->lblActive});
    // Hidden, yet filled from the GroupID field on each pick; cmdDelete_Click reads its text as
    // the group key for DeleteContract.
    ui->lblGroupID->hide();

    using L = ListViewFill;
    // keyField ContractID makes the contract number the selection, shown in lblID and returned by
    // selected(); picking a row moves focus to Delete.
    m_select = make(this, {
        .list = ui->lvContract,
        .progress = ui->proBar,
        .columns = {column("GID", 1200, "GroupID", L::asKey()), column("Group Name", 3000, "GroupName"),
                    column("Contract No.", 1200, "ContractID", L::asKey()),
                    column("Arrive Date", 1300, "ArriveDate", L::asShortDate()),
                    column("Arrive Time", 1300, "ArriveTime", asLongTime()),
                    column("Depart Date", 1300, "DepartDate", L::asShortDate()),
                    column("Depart Time", 1300, "DepartTime", asLongTime()), column("Sales Agent", 1800, "Agent"),
                    column("Conf. No.", 1000, "ConfNo", L::asKey(), Qt::AlignHCenter),
                    column("GID", 1200, "GroupID", L::asKey()),
                    column("Active", 800, "Active", L::asText(), Qt::AlignHCenter)},
        .keyField = QStringLiteral("ContractID"),
        .select = {
            .selection = ui->lblID,
            .read = [] { return dataAccess().GetContractList(); },
            .emptyWarning = QStringLiteral("All Contract Records have been deleted!   "),
            .readError = ErrorHandler::logged(QStringLiteral("Load Contract List Procedure"),
                                         QStringLiteral("LoadContractList")),
            .copies = {{ui->lblGroupName, {QStringLiteral("GroupName")}},
                       {ui->lblDate, {QStringLiteral("ArriveDate")}},
                       {ui->lblActive, {QStringLiteral("Active")}},
                       {ui->lblGroupID, {QStringLiteral("GroupID")}}},
            .noSelection = QStringLiteral("No Contract record selected!  \nClick on a record to select it.  "),
            .picked = [this] { ui->cmdDelete->setFocus(); },
        },
    });

    connect(ui->cmdDelete, &QPushButton::clicked, this, &frmDeleteContract::cmdDelete_Click);
    connect(ui->cmdClear, &QPushButton::clicked, this, &frmDeleteContract::cmdClear_Click);
    connect(ui->cmdExit, &QPushButton::clicked, this, &frmDeleteContract::cmdExit_Click);
    // Focus given to the window goes to the list, so keyboard use starts on the rows.
    setFocusProxy(ui->lvContract);

    // Runs after the connects, so the buttons already answer once the list is filled through
    // m_select.
    load(this, QStringLiteral("Delete Operator Contracts"), m_select);
}

frmDeleteContract::~frmDeleteContract() = default;

ListViewFill *frmDeleteContract::list() const
{
    return m_select->list();
}

// Deletes the chosen contract at once; then another (the list read again)
// or the window closes. A refused delete reads the list again.
void frmDeleteContract::cmdDelete_Click()
{
    // No pick means nothing is deleted and nothing else changes.
    if (!m_select->hasSelection())
        return;
    // The contract number comes from the selection and the group ID from the hidden label filled
    // by the same pick, so both name one row.
    const QString contractId = m_select->selected();
    const QString groupId = ui->lblGroupID->text();
    const ErrorHandler onError =
        ErrorHandler::logged(QStringLiteral("Delete Group Contract Procedure"), QStringLiteral("cmdDelete"));
    runGuarded(onError, this, [&] {
        bool deleted = false;
        {
            // The hourglass lasts only for the component call; its scope ends before any message
            // box.
            HourglassGuard hourglass;
            deleted = dataAccess().DeleteContract(contractId, groupId);
        }
        // False is a refusal from the component; thrown errors go to onError through runGuarded
        // instead, logged under cmdDelete.
        if (!deleted) {
            MsgBox::show(EntrySave::changedMeanwhile(EntrySave::warning(QStringLiteral("This contract record was was not deleted!  "))));
            m_select->afterRefusal();
            return;
        }
        MsgBox::ok(QStringLiteral("Contract Number: ") + contractId + QStringLiteral(" has been deleted!  "),
                   MsgBox::Icon::Information);
        // No is the default answer, so accepting the box closes the window rather than staying.
        if (MsgBox::show(EntrySave::question(QStringLiteral("Would you like to delete another contract?  "),
                                             MsgBox::Answer::No))
            == MsgBox::Answer::Yes) {
            // Clearing first empties the labels and selection before the list is read again, so no
            // label still names the deleted contract.
            cmdClear_Click();
            m_select->afterSuccess();
        } else {
            m_select->exit();
        }
    });
    // Reached on every path out of the guarded block, after an error box too.
    Cursor::reset();
}

void frmDeleteContract::cmdClear_Click()
{
    m_select->clearSelection();
    ui->lvContract->setFocus();
}

void frmDeleteContract::cmdExit_Click()
{
    m_select->exit();
}
