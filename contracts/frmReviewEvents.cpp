/*
 * A list window of the saved function and event contracts. The constructor builds a ListSelect
 * through make, with six columns, rows from dataAccess().GetEventList() and the company, event
 * date and guest count copied from the chosen row into labels; load then fills it under the
 * window's title. Preview reads the chosen account number and runs the event-contract preview
 * under a logged error handler. Clear drops the selection and Exit passes to the ListSelect's
 * exit. Every button depends on m_select having been made in the constructor.
 */
#include "contracts/frmReviewEvents.h"
#include "ui_frmReviewEvents.h"

#include "contracts/ContractLists.h"
#include "platform/Cursor.h"
#include "reports/PrintSheets.h"
#include "shared/modShared.h"
#include "shell/EntryForm.h"
#include "zelvo/DataComponent.h"

using namespace ContractLists;

frmReviewEvents::frmReviewEvents(QWidget *parent) : QWidget(parent), ui(std::make_unique<Ui::frmReviewEvents>())
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("frmReviewEvents"));
    EntryForm::setUp(this, {
        .font = arialFont(8.25, true),
        .buttons = {ui->cmdPreview, ui->cmdClear, ui->cmdExit},
    });
    paint(this, Look::Review, {ui->lblTitle, ui->Label1, ui->Label2, ui->Label3, ui->Label4},
          {ui->lblAcct, ui->lblCoName, ui->lblDate, ui->lblGuests});

    using L = ListViewFill;
    // AcctNo is the key field, so selected() gives the account number that lblAcct shows, not the
    // EventID of the first column. After a pick, focus moves to Preview.
    m_select = make(this, {
        .list = ui->lvEvents,
        .progress = ui->proBar,
        .columns = {column("ID #", 800, "EventID", L::asNumber()), column("Acct. No", 1200, "AcctNo", L::asKey()),
                    column("Sponsor / Company Name", 3600, "Company", L::asText(), Qt::AlignHCenter),
                    column("Event Date", 1400, "PartyStart", L::asShortDate(), Qt::AlignHCenter),
                    column("Guests", 900, "Guests", L::asNumber(), Qt::AlignHCenter),
                    column("Sales Agent", 2000, "Agent", L::asText(), Qt::AlignHCenter)},
        .keyField = QStringLiteral("AcctNo"),
        .select = {
            .selection = ui->lblAcct,
            .read = [] { return dataAccess().GetEventList(); },
            .emptyWarning = QStringLiteral("No Contract Records Found!   "),
            .readError = ErrorHandler::logged(QStringLiteral("Load Event List Procedure"), QStringLiteral("LoadEventList")),
            .copies = {{ui->lblCoName, {QStringLiteral("Company")}},
                       {ui->lblDate, {QStringLiteral("PartyStart")}},
                       {ui->lblGuests, {QStringLiteral("Guests")}}},
            .noSelection = QStringLiteral("No Contract record selected!  \nClick a record to select it.  "),
            .picked = [this] { ui->cmdPreview->setFocus(); },
        },
    });

    connect(ui->cmdPreview, &QPushButton::clicked, this, &frmReviewEvents::cmdPreview_Click);
    connect(ui->cmdClear, &QPushButton::clicked, this, &frmReviewEvents::cmdClear_Click);
    connect(ui->cmdExit, &QPushButton::clicked, this, &frmReviewEvents::cmdExit_Click);
    setFocusProxy(ui->lvEvents);

    // Called only after m_select is made and the buttons are connected.
    load(this, QStringLiteral("Review Function / Event Contracts"), m_select);
}

frmReviewEvents::~frmReviewEvents() = default;

ListViewFill *frmReviewEvents::list() const
{
    return m_select->list();
}

// The chosen contract's preview; the window stays as it is.
void frmReviewEvents::cmdPreview_Click()
{
    // With no selection there is no account to preview, so nothing runs.
    if (!m_select->hasSelection())
        return;
    const QString acctNo = m_select->selected();
    // Only the account number goes to the preview. Unlike the tour contracts, no hotel choice is
    // passed.
    runGuarded(ErrorHandler::logged(QStringLiteral("Review Event Procedure"), QStringLiteral("cmdPreview")), this,
               [&] { PrintSheets::previewEventContract(acctNo); });
    // Reached after runGuarded returns, whether the preview ran or its error was logged.
    Cursor::reset();
}

void frmReviewEvents::cmdClear_Click()
{
    m_select->clearSelection();
    // Focus goes back to the list, ready for a new pick.
    ui->lvEvents->setFocus();
}

void frmReviewEvents::cmdExit_Click()
{
    m_select->exit();
}
