/*
 * Window for cancelling a booked group visit. The constructor builds a ListViewFill over lvBusCo,
 * fed a page at a time by ListPages from the component's cancellable-visits long list. It also
 * builds a ListSelect that keys the selection by ConfNo into lblConfNo and copies the picked row's
 * fields into the detail labels. Form_Load resets the data component and fills the list. cmdCancel
 * hands the selected row's values to CancelVisit, then offers another cancellation or closes the
 * window through m_select.
 */
#include "visits/frmCancelVisit.h"
#include "ui_frmCancelVisit.h"

#include "platform/Cursor.h"
#include "platform/MessageBox.h"
#include "shared/ErrorLog.h"
#include "shared/modShared.h"
#include "shell/EntryForm.h"
#include "shell/EntrySave.h"
#include "shell/ListPages.h"
#include "shell/ListSelect.h"
#include "shell/ListViewFill.h"
#include "zelvo/DataComponent.h"

namespace {

// Bundles a message wording and a procedure name into the ErrorHandler that the list reads and the
// cancel guard report with.
ErrorHandler handler(BoxWording wording, const QString &procedure)
{
    ErrorHandler h;
    h.wording = wording;
    h.procedureName = procedure;
    return h;
}

} // namespace

frmCancelVisit::frmCancelVisit(QWidget *parent) : QWidget(parent), ui(std::make_unique<Ui::frmCancelVisit>())
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("frmCancelVisit"));
    // The heading labels in the tool-tip colour.
    for (QLabel *heading : {ui->Label4, ui->Label9, ui->Label8, ui->Label7, ui->Label1, ui->Label2}) {
        // Only the copy's Window role changes, so the label keeps its other palette colours.
        QPalette tooltip = heading->palette();
        tooltip.setColor(QPalette::Window, tooltip.color(QPalette::ToolTipBase));
        heading->setPalette(tooltip);
        // Without auto-fill the label paints no background and the Window colour would not show.
        heading->setAutoFillBackground(true);
    }
    EntryForm::setUp(this, {
        .font = arialFont(8.25, true),
        .buttons = {ui->cmdCancel, ui->cmdClear, ui->cmdExit},
        .buttonColour = QColor(),
    });

    using L = ListViewFill;
    // Each column takes a list of field names because one column may join several, as Telephone
    // joins AreaCode and Phone1 with "-".
    const auto field = [](const char *name) { return QStringList{QString::fromLatin1(name)}; };
    m_list = new ListViewFill(ui->lvBusCo, {
        {QStringLiteral("GID"), 1440, Qt::AlignLeft, field("GroupID"), L::asKey()},
        {QStringLiteral("           Tour Group Name"), 3500, Qt::AlignLeft, field("GroupName")},
        {QStringLiteral("   Visit Date"), 1500, Qt::AlignLeft, field("NextVisit"), L::asShortDate()},
        {QStringLiteral("Guests"), 1200, Qt::AlignHCenter, field("Patrons"), L::asNumber()},
        {QStringLiteral("Buses"), 1050, Qt::AlignHCenter, field("Buses"), L::asNumber()},
        {QStringLiteral("Contact"), 2500, Qt::AlignHCenter, field("Contact")},
        {QStringLiteral("Conf. No."), 1500, Qt::AlignHCenter, field("ConfNo"), L::asKey()},
        {QStringLiteral("GID"), 1000, Qt::AlignHCenter, field("GroupID"), L::asKey()},
        {QStringLiteral("Sales Agent"), 2000, Qt::AlignHCenter, field("Agent")},
        {QStringLiteral("Transportation Co."), 3500, Qt::AlignHCenter, field("TransCo")},
        {QStringLiteral("Type"), 1000, Qt::AlignHCenter, field("Junket")},
        {QStringLiteral("Telephone"), 1800, Qt::AlignHCenter, {QStringLiteral("AreaCode"), QStringLiteral("Phone1")},
         L::joined(QStringLiteral("-"))},
        {QStringLiteral("TID"), 1440, Qt::AlignHCenter, field("TransCoID"), L::asKey()},
    }, ui->ProBar);
    // One line a visit: its confirmation number is the selection.
    m_list->setKeyField(QStringLiteral("ConfNo"));

    // Tens of thousands of visits may be open: they come a page at a time.
    const ErrorHandler readError = handler(BoxWording::InTheModule, QStringLiteral("LoadGroup"));
    // The pager and the selector share readError, so a failed read from either names LoadGroup.
    m_pages = new ListPages(this, {
        .list = m_list,
        .source = ListPages::longList(DataComponent::LongList::CancellableVisits),
        .readError = readError,
    });

    const auto copy = [](QLabel *label, const char *name) {
        return ListSelect::Copy{label, {QString::fromLatin1(name)}};
    };
    // Every fill reads through m_pages->firstPage, so it restarts at the first page. GroupID is
    // copied to both lblID and lblGroupID.
    m_select = new ListSelect(this, {
        .list = m_list,
        .selection = ui->lblConfNo,
        .read = [this] { return m_pages->firstPage(); },
        .emptyWarning = QStringLiteral("No more visits to cancel! "),
        .readError = readError,
        .copies = {copy(ui->lblGroup, "GroupName"), copy(ui->lblDate, "NextVisit"), copy(ui->lblGuests, "Patrons"),
                   copy(ui->lblBuses, "Buses"), copy(ui->lblContact, "Contact"), copy(ui->lblID, "GroupID"),
                   copy(ui->lblGroupID, "GroupID"), copy(ui->lblAgent, "Agent"), copy(ui->lblTransCo, "TransCo"),
                   copy(ui->lblJunket, "Junket"), copy(ui->lblAC, "AreaCode"), copy(ui->lblPhone, "Phone1"),
                   copy(ui->lblTID, "TransCoID")},
        .noSelection = QStringLiteral("No record selected!\nClick on a record to select it. "),
    });
    // The rows keep the component's order; the first header click sorts descending.
    m_list->setSortOrder(Qt::AscendingOrder);

    connect(ui->cmdCancel, &QPushButton::clicked, this, &frmCancelVisit::cmdCancel_Click);
    connect(ui->cmdClear, &QPushButton::clicked, this, &frmCancelVisit::cmdClear_Click);
    connect(ui->cmdExit, &QPushButton::clicked, this, &frmCancelVisit::cmdExit_Click);
    // Focusing the window passes focus to the visit list.
    setFocusProxy(ui->lvBusCo);

    // Runs last because m_select->fill reads through m_pages, so both must already exist.
    Form_Load();
}

frmCancelVisit::~frmCancelVisit() = default;

// A fresh data component, then the list.
void frmCancelVisit::Form_Load()
{
    HourglassGuard hourglass;
    setWindowTitle(QStringLiteral("Cancel Group Visits"));
    // The component is reset before the list is read, so the read uses a fresh one.
    DataAccess.reset();
    m_select->fill();
}

// Cancels the selected visit with the values of its row; the component
// refuses one cancelled, departed or gone meanwhile.
void frmCancelVisit::cmdCancel_Click()
{
    // The cursor is reset before the selection check, so the early return also leaves it reset.
    Cursor::reset();
    if (!m_select->hasSelection())
        return;
    // Both helpers read the selected row's field by name; count converts it to an int for the bus
    // and guest counts.
    const auto text = [this](const char *field) { return m_select->value(QString::fromLatin1(field)).toString(); };
    const auto count = [this](const char *field) { return m_select->value(QString::fromLatin1(field)).toInt(); };
    runGuarded(handler(BoxWording::InTheCodeModule, QStringLiteral("cmdCancel")), this, [&] {
        bool cancelled = false;
        {
            // The hourglass is scoped to the component call alone, so it is gone before any
            // message box opens.
            HourglassGuard hourglass;
            // selected() is the row's ConfNo, the list's key field. AreaCode goes through as the
            // raw value, not as text.
            cancelled = dataAccess().CancelVisit(text("GroupID"), text("GroupName"),
                                                 m_select->value(QStringLiteral("NextVisit")).toDate(), m_select->selected(),
                                                 text("Contact"), text("TransCo"), text("Agent"),
                                                 m_select->value(QStringLiteral("AreaCode")), text("Phone1"), count("Buses"),
                                                 count("Patrons"), text("Junket"), text("TransCoID"));
        }
        // False means the component refused the cancellation; m_select then handles the list
        // through afterRefusal.
        if (!cancelled) {
            MsgBox::show(EntrySave::changedMeanwhile(EntrySave::warning(QStringLiteral("This visit was not canceled!  "))));
            m_select->afterRefusal();
            return;
        }
        // No is the default answer. Yes clears the selection and lets m_select refresh through
        // afterSuccess; any other answer closes the window.
        if (MsgBox::show(EntrySave::question(QStringLiteral("Would you like to cancel another visit?  "), MsgBox::Answer::No))
            == MsgBox::Answer::Yes) {
            cmdClear_Click();
            m_select->afterSuccess();
            return;
        }
        cmdExit_Click();
    });
    // Resets the cursor again after the guarded run, on every path out of it.
    Cursor::reset();
}

// The selection and its labels emptied; the list stays.
void frmCancelVisit::cmdClear_Click()
{
    // Clears the selection and its copied labels; the list rows stay.
    m_select->clearSelection();
    Cursor::reset();
}

void frmCancelVisit::cmdExit_Click()
{
    m_select->exit();
}
