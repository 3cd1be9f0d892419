/*
 * Lists visits whose manifest has not yet been received, read a page at a time. ListSelect fills
 * the list from the pager's first page and copies a picked row's group ID, name, city and state,
 * and visit date into labels 0 to 3. The confirmation number, the selection, goes into label 4.
 * Saving marks that visit's manifest received. A refusal warns and hands back to ListSelect, while
 * a success offers another record or closes the window.
 */
#include "visits/frmUpdateManifest.h"
#include "ui_frmUpdateManifest.h"

#include "platform/Cursor.h"
#include "platform/Error.h"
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

// Finds the label by the indexed name that nameIndexedControls gives it; an unknown index yields
// null.
QLabel *label(QWidget *window, int index)
{
    return window->findChild<QLabel *>(QStringLiteral("lblLabel(%1)").arg(index));
}

} // namespace

frmUpdateManifest::frmUpdateManifest(QWidget *parent) : QWidget(parent), ui(std::make_unique<Ui::frmUpdateManifest>())
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("frmUpdateManifest"));
    EntryForm::nameIndexedControls(this);
    // Only a font is set up: this window has no inputs to highlight or chain.
    EntryForm::setUp(this, {.font = arialFont(8.25, true)});

    using L = ListViewFill;
    const auto field = [](const char *name) { return QStringList{QString::fromLatin1(name)}; };
    // The City, State ZIP column joins City and State with a comma and a space.
    m_list = new ListViewFill(ui->lvGroup, {
        {QStringLiteral("G I D"), 1440, Qt::AlignLeft, field("GroupID"), L::asKey()},
        {QStringLiteral("Group Name"), 3500, Qt::AlignLeft, field("GroupName")},
        {QStringLiteral("City, State ZIP"), 2500, Qt::AlignLeft, {QStringLiteral("City"), QStringLiteral("State")},
         L::joined(QStringLiteral(", "))},
        {QStringLiteral("Visit Date"), 1500, Qt::AlignLeft, field("NextVisit"), L::asShortDate()},
        {QStringLiteral("Conf. No."), 1440, Qt::AlignLeft, field("ConfNo"), L::asKey()},
        {QStringLiteral("Contact"), 2500, Qt::AlignLeft, field("Contact")},
        {QStringLiteral("Motor Coach Company"), 3000, Qt::AlignLeft, field("TransCo")},
        {QStringLiteral("Agent"), 2000, Qt::AlignLeft, field("Agent")},
        {QStringLiteral("G I D"), 1440, Qt::AlignLeft, field("GroupID"), L::asKey()},
    }, ui->proBar);
    // One line a visit: its confirmation number is the selection.
    m_list->setKeyField(QStringLiteral("ConfNo"));

    // The pager and ListSelect share this handler, so a failed read is reported under
    // LoadMissingManifests either way.
    ErrorHandler readError;
    readError.wording = BoxWording::InTheModule;
    readError.procedureName = QStringLiteral("LoadMissingManifests");
    // Two months of visits may be waiting: they come a page at a time.
    m_pages = new ListPages(this, {
        .list = m_list,
        .source = ListPages::longList(DataComponent::LongList::ManifestPending),
        .readError = readError,
    });
    // Label 2 gets both City and State from the picked row; label 4 holds the selection and is
    // cleared separately.
    m_select = new ListSelect(this, {
        .list = m_list,
        .selection = label(this, 4),
        .read = [this] { return m_pages->firstPage(); },
        .emptyWarning = QStringLiteral("No visit records without manifests were found!  "),
        .readError = readError,
        .copies = {{label(this, 0), {QStringLiteral("GroupID")}},
                   {label(this, 1), {QStringLiteral("GroupName")}},
                   {label(this, 2), {QStringLiteral("City"), QStringLiteral("State")}},
                   {label(this, 3), {QStringLiteral("NextVisit")}}},
        .noSelection = QStringLiteral("No group visit selected! "),
    });
    // The rows keep the component's order; the first header click sorts descending.
    m_list->setSortOrder(Qt::AscendingOrder);

    connect(ui->cmdSave, &QPushButton::clicked, this, &frmUpdateManifest::cmdSave_Click);
    connect(ui->cmdClear, &QPushButton::clicked, this, &frmUpdateManifest::cmdClear_Click);
    connect(ui->cmdExit, &QPushButton::clicked, this, &frmUpdateManifest::cmdExit_Click);
    setFocusProxy(ui->lvGroup);

    Form_Load();
}

frmUpdateManifest::~frmUpdateManifest() = default;

// A fresh data component, then the list.
void frmUpdateManifest::Form_Load()
{
    HourglassGuard hourglass;
    setWindowTitle(QStringLiteral("Update Manifest Received"));
    DataAccess.reset();
    // The first page is read through ListSelect, which warns when no visit is waiting.
    m_select->fill();
}

// Marks the manifest of the visit the labels show; nothing is asked first.
void frmUpdateManifest::cmdSave_Click()
{
    // Returns at once when ListSelect reports no selection.
    if (!m_select->hasSelection())
        return;
    // The group ID and confirmation number are read before any box can change the labels.
    const QString groupId = label(this, 0)->text();
    const QString confNo = label(this, 4)->text();
    ErrorHandler onError;
    onError.wording = BoxWording::SeeTheModule;
    onError.procedureName = QStringLiteral("cmdSave");
    onError.skip = {ErrorNumber::TypeMismatch};
    runGuarded(onError, this, [&] {
        // A type mismatch in the call is passed over: nothing marked.
        bool marked = false;
        skippable(onError, [&] {
            HourglassGuard hourglass;
            marked = dataAccess().SetManifestReceived(groupId, confNo);
        });
        // Refused or skipped, the warning shows and ListSelect handles the refusal.
        if (!marked) {
            MsgBox::show(EntrySave::changedMeanwhile(EntrySave::warning(QStringLiteral("This transaction was canceled! "))));
            m_select->afterRefusal();
            return;
        }
        // Yes clears and goes on through ListSelect; No, the default, closes the window.
        if (MsgBox::show(EntrySave::question(QStringLiteral("Record Updated.  Update another record? "), MsgBox::Answer::No))
            == MsgBox::Answer::Yes) {
            HourglassGuard hourglass;
            cmdClear_Click();
            m_select->afterSuccess();
            return;
        }
        cmdExit_Click();
    });
}

// The five labels emptied; the list stays.
void frmUpdateManifest::cmdClear_Click()
{
    m_select->clearSelection();
    // Label 4 holds the confirmation number, so it is emptied here as well.
    label(this, 4)->clear();
}

void frmUpdateManifest::cmdExit_Click()
{
    // Closing goes through ListSelect rather than straight to the window registry.
    m_select->exit();
}
