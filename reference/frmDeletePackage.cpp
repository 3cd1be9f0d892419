/*
 * Lists the offer packages and deletes the one clicked. m_list draws seven columns from
 * GetPackageList and keeps the raw Starts and Expires values. m_select holds the key in lblID,
 * copies the name and contents into labels, and runs lvPackages_Click on each pick to fill the
 * value and dates. cmdDelete_Click passes the key, name and a refusal reason to
 * ReferenceForms::deleteChosen, with cmdClear_Click and lvPackages_Click as its cleared and
 * refused steps.
 */
#include "reference/frmDeletePackage.h"
#include "ui_frmDeletePackage.h"

#include "platform/Cursor.h"
#include "platform/MessageBox.h"
#include "reference/ReferenceForms.h"
#include "shared/ErrorLog.h"
#include "shared/Format.h"
#include "shared/modShared.h"
#include "shell/EntryForm.h"
#include "shell/ListSelect.h"
#include "shell/ListViewFill.h"
#include "zelvo/DataComponent.h"
#include "zelvo/Schema.h"

#include <QTreeWidget>

namespace {

// "$1000.50": no group separator.
const QString kValueFormat = QStringLiteral("\"$\"####0.00");
// Position of the Value column below, counted from zero: ID #, Offer Package, Value.
constexpr int kValueColumn = 2;

} // namespace

frmDeletePackage::frmDeletePackage(QWidget *parent) : QWidget(parent), ui(std::make_unique<Ui::frmDeletePackage>())
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("frmDeletePackage"));
    // The heading and buttons get the same setup as in the transportation deletion window.
    ReferenceForms::setUpDeletionWindow(this, ui->Label2, {ui->cmdDelete, ui->cmdClear, ui->cmdExit});
    ui->lblID->setFont(arialFont(6.75));

    using L = ListViewFill;
    const auto field = [](const char *name) { return QStringList{QString::fromLatin1(name)}; };
    m_list = new ListViewFill(ui->lvPackages, {
        {QStringLiteral("ID #"), 1200, Qt::AlignLeft, field("PackageID"), L::asKey()},
        {QStringLiteral("Offer Package"), 4500, Qt::AlignLeft, field("Package")},
        {QStringLiteral("Value"), 1500, Qt::AlignHCenter, field("PackageValue"), L::asAmount(kValueFormat)},
        {QStringLiteral("Starts"), 1500, Qt::AlignLeft, field("Starts"), L::asShortDate()},
        {QStringLiteral("Ends"), 1500, Qt::AlignLeft, field("Expires"), L::asShortDate()},
        {QStringLiteral("Contents"), 6500, Qt::AlignLeft, field("Contents")},
        {QStringLiteral("Code"), 2000, Qt::AlignLeft, field("PackageCode")},
    }, ui->proBar);
    m_list->setKeyField(QStringLiteral("PackageID"));
    // Kept so lvPackages_Click can read the two dates through m_select->value instead of the
    // listed text.
    m_list->setKeptFields({QStringLiteral("Starts"), QStringLiteral("Expires")});

    // Unlike the agent window, an empty list warns here, and each pick runs lvPackages_Click.
    m_select = new ListSelect(this, {
        .list = m_list,
        .selection = ui->lblID,
        .read = [] { return dataAccess().GetPackageList(); },
        .emptyWarning = QStringLiteral("No Offers Packages were found!  "),
        .readError = ReferenceForms::listReadError(QStringLiteral("Load Package List Procedure")),
        .copies = {{ui->lblPackage, {QStringLiteral("Package")}}, {ui->lblContents, {QStringLiteral("Contents")}}},
        .noSelection = QStringLiteral("No Offer Package record selected!  \nClick on a record to select it."),
        .picked = [this] { lvPackages_Click(); },
    });

    connect(ui->cmdDelete, &QPushButton::clicked, this, &frmDeletePackage::cmdDelete_Click);
    connect(ui->cmdClear, &QPushButton::clicked, this, &frmDeletePackage::cmdClear_Click);
    connect(ui->cmdExit, &QPushButton::clicked, this, &frmDeletePackage::cmdExit_Click);
    setFocusProxy(ui->lvPackages);

    Form_Load();
}

frmDeletePackage::~frmDeletePackage() = default;

void frmDeletePackage::Form_Load()
{
    HourglassGuard hourglass;
    setWindowTitle(QStringLiteral("Delete Promotion Offer"));
    DataAccess.reset();
    // The component is reset before m_select reads the list.
    m_select->fill();
}

// The value as listed and the dates from the row's stored values.
void frmDeletePackage::lvPackages_Click()
{
    // If no row has the chosen key, the value label is left empty.
    const QTreeWidgetItem *row = m_list->rowWithKey(m_select->selected());
    ui->lblValue->setText(row ? row->text(kValueColumn) : QString());
    // A stored Starts value is formatted by ReportFormat::shortDate, not copied from the column
    // text.
    ui->lblStart->setText(ReportFormat::shortDate(m_select->value(QStringLiteral("Starts")).toDate()));
    ui->lblEnd->setText(ReportFormat::shortDate(m_select->value(QStringLiteral("Expires")).toDate()));
}

// Deletes the selected package; the component refuses one that visits to
// come still name, the placeholder, or one that is gone.
void frmDeletePackage::cmdDelete_Click()
{
    const QString key = TrimBlanks(m_select->selected());
    // The trimmed key is compared without regard to case against the placeholder's key. It only
    // chooses the reason; the delete is still asked for.
    const bool placeholder = key.compare(Schema::PlaceholderPackageID, Qt::CaseInsensitive) == 0;
    // The remove lambda captures the key by value, so clearing lblID afterwards does not change
    // what is deleted.
    ReferenceForms::deleteChosen(this, m_select, {
        .name = TrimBlanks(ui->lblPackage->text()),
        .remove = [key] { return dataAccess().DeletePackage(key); },
        .refusal = QStringLiteral("This record was not deleted!  "),
        .reason = placeholder ? QStringLiteral("%1 stands for a visit without an offer package and cannot be deleted.  ")
                                    .arg(Schema::PlaceholderPackage)
                              : QStringLiteral("A package that visits to come name cannot be deleted.  "),
        .cleared = [this] { cmdClear_Click(); },
        .refused = [this] { lvPackages_Click(); },
    });
}

// The labels and the selection emptied; the list stays.
void frmDeletePackage::cmdClear_Click()
{
    ClearForm(this);
    // Each label is emptied by name, lblID included, so no key stays behind.
    for (QLabel *label : {ui->lblID, ui->lblPackage, ui->lblValue, ui->lblStart, ui->lblEnd, ui->lblContents})
        label->clear();
}

void frmDeletePackage::cmdExit_Click()
{
    m_select->exit();
}
