/*
 * A list window of the saved tour-operator contracts. The constructor builds a ListSelect through
 * make, with ten columns, rows read from dataAccess().GetContractList() and three labels copied
 * from the chosen row, and then hands it to load under the window's title. Review reads the chosen
 * contract number and the copied Hotel text and runs the contract preview under a logged error
 * handler. Clear drops the selection and Exit passes to the ListSelect's exit. All three buttons
 * use m_select, which the constructor sets before load is called.
 */
#include "contracts/frmReviewContracts.h"
#include "ui_frmReviewContracts.h"

#include "contracts/ContractLists.h"
#include "platform/Cursor.h"
#include "reports/PrintSheets.h"
#include "shared/modShared.h"
#include "shell/EntryForm.h"
#include "zelvo/DataComponent.h"

using namespace ContractLists;

frmReviewContracts::frmReviewContracts(QWidget *parent)
    : QWidget(parent), ui(std::make_unique<Ui::frmReviewContracts>())
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("frmReviewContracts"));
    EntryForm::setUp(this, {
        .font = arialFont(8.25, true),
        .buttons = {ui->cmdReview, ui->cmdClear, ui->cmdExit},
    });
    paint(this, Look::Review, {ui->lblTitle, ui->Label1, ui->Label2, ui->Label3, ui->Label4},
          {ui->lblID, ui->lblBusCo, ui->lblDate, ui->lblHotel});

    using L = ListViewFill;
    // The key field is ContractID, so selected() gives the contract number shown in lblID. The
    // copies fill lblHotel from the row's Hotel cell, and Review later reads that label. After a
    // pick, focus moves to Review.
    m_select = make(this, {
        .list = ui->lvBusCo,
        .progress = ui->proBar,
        .columns = {column("Group #", 1200, "GroupID", L::asKey()), column("Group Name", 3000, "GroupName"),
                    column("Contract No", 1200, "ContractID", L::asKey()),
                    column("Arrive Date", 1300, "ArriveDate", L::asShortDate()),
                    column("Arrive Time", 1300, "ArriveTime", asLongTime()),
                    column("Depart Date", 1300, "DepartDate", L::asShortDate()),
                    column("DepartTime", 1300, "DepartTime", asLongTime()), column("Sales Agent", 1800, "Agent"),
                    column("Conf No.", 1000, "ConfNo", L::asKey()),
                    column("Hotel", 800, "Hotel", L::asText(), Qt::AlignHCenter)},
        .keyField = QStringLiteral("ContractID"),
        .select = {
            .selection = ui->lblID,
            .read = [] { return dataAccess().GetContractList(); },
            .emptyWarning = QStringLiteral("No Contracts were found!  "),
            .readError = ErrorHandler::logged(QStringLiteral("Load Contract List Procedure"),
                                         QStringLiteral("LoadContractList")),
            .copies = {{ui->lblBusCo, {QStringLiteral("GroupName")}},
                       {ui->lblDate, {QStringLiteral("ArriveDate")}},
                       {ui->lblHotel, {QStringLiteral("Hotel")}}},
            .noSelection = QStringLiteral("No Contract record selected!  \nClick a record to select it.  "),
            .picked = [this] { ui->cmdReview->setFocus(); },
        },
    });

    connect(ui->cmdReview, &QPushButton::clicked, this, &frmReviewContracts::cmdReview_Click);
    connect(ui->cmdClear, &QPushButton::clicked, this, &frmReviewContracts::cmdClear_Click);
    connect(ui->cmdExit, &QPushButton::clicked, this, &frmReviewContracts::cmdExit_Click);
    setFocusProxy(ui->lvBusCo);

    // This runs last, once m_select exists and the buttons are connected to it.
    load(this, QStringLiteral("Review Tour Operator Contracts"), m_select);
}

frmReviewContracts::~frmReviewContracts() = default;

ListViewFill *frmReviewContracts::list() const
{
    return m_select->list();
}

// The chosen contract's preview, with or without its hotel charges; the
// window stays as it is.
void frmReviewContracts::cmdReview_Click()
{
    // With no contract chosen there is nothing to preview, so the handler leaves.
    if (!m_select->hasSelection())
        return;
    const QString contractId = m_select->selected();
    // This is the Hotel cell of the chosen row, copied into the label at the pick. The preview
    // gets it together with the contract number and decides from it whether to add the hotel
    // charges.
    const QString hotel = ui->lblHotel->text();
    runGuarded(ErrorHandler::logged(QStringLiteral("Review Contract Procedure"), QStringLiteral("cmdReview")), this,
               [&] { PrintSheets::previewTourContract(contractId, hotel); });
    // Reached once runGuarded has returned, so the cursor is reset after the preview or after its
    // logged error.
    Cursor::reset();
}

void frmReviewContracts::cmdClear_Click()
{
    m_select->clearSelection();
    // Focus goes back to the list so the next pick can be made at once.
    ui->lvBusCo->setFocus();
}

void frmReviewContracts::cmdExit_Click()
{
    // Closing is left to the ListSelect, which holds the list this window was built around.
    m_select->exit();
}
