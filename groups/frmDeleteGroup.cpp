/*
 * Lists every group in a table and deletes the one the user picks. ListViewFill maps row fields to
 * columns, ListPages reads the groups-to-delete list into it, and ListSelect ties the list to
 * lblID and the copied labels. All three share m_list, and the constructor builds them before
 * Form_Load calls m_select->fill(). When the data component refuses a delete, the group is read
 * again to tell booked visits from a group already gone.
 */
#include "groups/frmDeleteGroup.h"
#include "ui_frmDeleteGroup.h"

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

frmDeleteGroup::frmDeleteGroup(QWidget *parent) : QWidget(parent), ui(std::make_unique<Ui::frmDeleteGroup>())
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("frmDeleteGroup"));
    // The window in the tool-tip colour; its labels keep their own colours.
    QPalette tooltip = palette();
    tooltip.setColor(QPalette::Window, tooltip.color(QPalette::ToolTipBase));
    setPalette(tooltip);
    // Without autoFillBackground a child widget does not paint its palette's Window colour, so the
    // tool-tip colour set above would not show.
    setAutoFillBackground(true);
    EntryForm::setUp(this, {
        .font = arialFont(8.25, true),
        .buttons = {ui->cmdDelete, ui->cmdClear, ui->cmdExit},
    });

    using L = ListViewFill;
    // Wraps one field name as the list of fields a column reads; only the telephone column reads
    // two, AreaCode and Phone1, joined with "-".
    const auto field = [](const char *name) { return QStringList{QString::fromLatin1(name)}; };
    m_list = new ListViewFill(ui->lvBusCo, {
        {QStringLiteral("GID"), 1500, Qt::AlignLeft, field("GroupID"), L::asKey()},
        {QStringLiteral("Bus Group "), 3000, Qt::AlignLeft, field("GroupName")},
        {QStringLiteral("Contact"), 2500, Qt::AlignLeft, field("Contact")},
        {QStringLiteral("Address"), 2000, Qt::AlignLeft, field("Add1")},
        {QStringLiteral("Address"), 1500, Qt::AlignLeft, field("Add2")},
        {QStringLiteral("City"), 2500, Qt::AlignHCenter, field("City")},
        {QStringLiteral("ST"), 750, Qt::AlignHCenter, field("State")},
        {QStringLiteral("Zip Code"), 750, Qt::AlignHCenter, field("Zip")},
        {QStringLiteral("Type"), 850, Qt::AlignHCenter, field("Junket")},
        {QStringLiteral("Active"), 850, Qt::AlignHCenter, field("Active")},
        {QStringLiteral("Telephone"), 1440, Qt::AlignLeft, {QStringLiteral("AreaCode"), QStringLiteral("Phone1")},
         L::joined(QStringLiteral("-"))},
        {QStringLiteral("Agent"), 2000, Qt::AlignLeft, field("Agent")},
        {QStringLiteral("AgentID"), 1440, Qt::AlignHCenter, field("AgentID"), L::asKey()},
        {QStringLiteral("Email"), 1500, Qt::AlignLeft, field("Email")},
        {QStringLiteral("Trips"), 850, Qt::AlignHCenter, field("Trips"), L::asNumber()},
        {QStringLiteral("Commission"), 1440, Qt::AlignRight, field("TotalPaidPerHead"), L::asNumber()},
    }, ui->proBar);
    // GroupID is both the first column and the key field, so the value m_select->selected()
    // returns in cmdDelete_Click is passed straight to DeleteGroup.
    m_list->setKeyField(QStringLiteral("GroupID"));

    // Every group is listed: on a large file they come a page at a time.
    const ErrorHandler readError =
        ErrorHandler::logged(QStringLiteral("Load Groups To Delete Procedure"), QStringLiteral("LoadGroupsToDelete"));
    // The same readError is used for the paged reads and for the first read, so a failure is
    // logged under one title wherever it happens.
    m_pages = new ListPages(this, {.list = m_list,
                                   .source = ListPages::longList(DataComponent::LongList::GroupsToDelete),
                                   .readError = readError});
    m_select = new ListSelect(this, {
        .list = m_list,
        .selection = ui->lblID,
        .read = [this] { return m_pages->firstPage(); },
        .emptyWarning = QStringLiteral("All Group records have been deleted!  "),
        .readError = readError,
        .copies = {{ui->lblBusCo, {QStringLiteral("GroupName")}},
                   {ui->lblContact, {QStringLiteral("Contact")}},
                   {ui->lblCity, {QStringLiteral("City"), QStringLiteral("State")}}},
        .noSelection = QStringLiteral("No Group record selected!  \nClick on a record to select it. "),
        .picked = [this] { ui->cmdDelete->setFocus(); },
    });

    connect(ui->cmdDelete, &QPushButton::clicked, this, &frmDeleteGroup::cmdDelete_Click);
    connect(ui->cmdClear, &QPushButton::clicked, this, &frmDeleteGroup::cmdClear_Click);
    connect(ui->cmdExit, &QPushButton::clicked, this, &frmDeleteGroup::cmdExit_Click);
    setFocusProxy(ui->lvBusCo);

    // Runs last because it fills the list through m_select, which must already exist.
    Form_Load();
}

frmDeleteGroup::~frmDeleteGroup() = default;

// A fresh data component, then the list.
void frmDeleteGroup::Form_Load()
{
    HourglassGuard hourglass;
    setWindowTitle(QStringLiteral("Delete Tour Group"));
    DataAccess.reset();
    m_select->fill();
}

// Deletes the selected group; the component refuses one with visits still
// to come, or one that is gone.
void frmDeleteGroup::cmdDelete_Click()
{
    Cursor::reset();
    if (!m_select->hasSelection())
        return;
    const QString groupId = m_select->selected();
    runGuarded(ErrorHandler::logged(QStringLiteral("Delete Group Procedure"), QStringLiteral("cmdDelete")), this, [&] {
        QString name;
        bool deleted = false;
        {
            HourglassGuard hourglass;
            // On success DeleteGroup fills name, which the confirmation box shows in capitals.
            deleted = dataAccess().DeleteGroup(groupId, name);
        }
        if (deleted) {
            MsgBox::ok(name.toUpper() + QStringLiteral(" has been deleted!  "), MsgBox::Icon::Exclamation);
            cmdClear_Click();
            m_select->afterSuccess();
            return;
        }
        MsgBox::Box refusal = EntrySave::warning(QStringLiteral("This Group was not deleted!  "));
        // The group is read again to explain the refusal: if it is still found, it has bookings
        // from today on; if not, it was removed meanwhile and changedMeanwhile rewords the box.
        if (!dataAccess().GetGroups(groupId).isEmpty())
            refusal.text += QStringLiteral("\nIt has visits booked from today on. Cancel them first (Update > Cancel Visits).  ");
        else
            refusal = EntrySave::changedMeanwhile(refusal);
        MsgBox::show(refusal);
        m_select->afterRefusal();
    });
    // Resets the cursor once more after the guarded block, including when that block ended through
    // the error handler.
    Cursor::reset();
}

// The selection and its labels emptied; the list stays.
void frmDeleteGroup::cmdClear_Click()
{
    ClearForm(this);
    // ClearForm empties the labels, and clearSelection also drops the key m_select holds, so a
    // following Delete finds no selection.
    m_select->clearSelection();
}

void frmDeleteGroup::cmdExit_Click()
{
    m_select->exit();
}
