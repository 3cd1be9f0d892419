#include "reference/frmUpdatePackage.h"
#include "ui_frmUpdatePackage.h"

#include "platform/Clock.h"
#include "platform/Cursor.h"
#include "platform/MessageBox.h"
#include "reference/ReferenceForms.h"
#include "shared/ErrorLog.h"
#include "shared/Format.h"
#include "shared/modShared.h"
#include "shell/EntryForm.h"
#include "shell/EntrySave.h"
#include "shell/ListSelect.h"
#include "shell/ListViewFill.h"
#include "zelvo/DataComponent.h"
#include "zelvo/Schema.h"

#include <QDateEdit>

namespace {

// The value as the list and the value box show it: "1,234.50".
const QString kValueFormat = QStringLiteral("###,##0.00");

} // namespace

frmUpdatePackage::frmUpdatePackage(QWidget *parent) : QWidget(parent), ui(std::make_unique<Ui::frmUpdatePackage>())
{
    ui->setupUi(this);
    EntryForm::nameIndexedControls(this);
    setObjectName(QStringLiteral("frmUpdatePackage"));
    for (int index : {0, 1})
        datPik(index)->setDisplayFormat(ReportFormat::shortDateFormat());

    // No caption changes colour and Enter moves nothing; the buttons go back
    // to the system's button face.
    EntryForm::setUp(this, {
        .font = arialFont(9.75, true),
        .captionBoxes = {ui->lblName, ui->lblStart, ui->lblEnd, ui->lblValue, ui->lblCode},
        .buttons = {ui->cmdSave, ui->cmdClear, ui->cmdExit},
        .buttonColour = QColor(),
    });
    // The offer's name is stored in capitals.
    EntryForm::storedIn(txtBox(0), EntryForm::StoredCase::Capitals);
    EntryForm::limitNotes(ui->rtBox, 254);
    // A value is taken only when the form the list click shows it in fits
    // its box.
    EntryForm::amountForm(txtBox(1), kValueFormat);

    using L = ListViewFill;
    const auto field = [](const char *name) { return QStringList{QString::fromLatin1(name)}; };
    m_list = new ListViewFill(ui->lvPackages, {
        {QStringLiteral("ID #"), 1000, Qt::AlignLeft, field("PackageID"), L::asKey()},
        {QStringLiteral("Offer Name"), 5000, Qt::AlignLeft, field("Package")},
        {QStringLiteral("Start Date"), 1700, Qt::AlignLeft, field("Starts"), L::asShortDate()},
        {QStringLiteral("End Date"), 1700, Qt::AlignLeft, field("Expires"), L::asShortDate()},
        {QStringLiteral("Value"), 1500, Qt::AlignLeft, field("PackageValue"), L::asAmount(kValueFormat)},
        {QStringLiteral("Contents"), 3500, Qt::AlignLeft, field("Contents")},
        {QStringLiteral("Offer Code"), 1440, Qt::AlignLeft, field("PackageCode")},
    }, ui->proBar);
    m_list->setKeyField(QStringLiteral("PackageID"));
    m_list->setKeptFields({QStringLiteral("Package"), QStringLiteral("Starts"), QStringLiteral("Expires"),
                           QStringLiteral("PackageValue"), QStringLiteral("Contents"), QStringLiteral("PackageCode")});

    m_select = new ListSelect(this, {
        .list = m_list,
        .selection = ui->lblID,
        .read = [] { return dataAccess().GetPackageList(); },
        .emptyWarning = QStringLiteral("No Offers Packages were found!  "),
        .readError = ReferenceForms::listReadError(QStringLiteral("Load Package List Procedure")),
        .noSelection = QStringLiteral("No Offer Package record selected!\nClick on a record to select it.  "),
        .picked = [this] { lvPackages_Click(); },
        .version = QStringLiteral("RowVersion"),
    });

    connect(ui->cmdSave, &QPushButton::clicked, this, &frmUpdatePackage::cmdSave_Click);
    connect(ui->cmdClear, &QPushButton::clicked, this, &frmUpdatePackage::cmdClear_Click);
    connect(ui->cmdExit, &QPushButton::clicked, this, &frmUpdatePackage::cmdExit_Click);
    setFocusProxy(ui->lvPackages);

    Form_Load();
}

frmUpdatePackage::~frmUpdatePackage() = default;

QLineEdit *frmUpdatePackage::txtBox(int index) const
{
    return EntryForm::indexed<QLineEdit>(this, "txtBox", index);
}

QDateEdit *frmUpdatePackage::datPik(int index) const
{
    return EntryForm::indexed<QDateEdit>(this, "datPik", index);
}

void frmUpdatePackage::Form_Load()
{
    HourglassGuard hourglass;
    setWindowTitle(QStringLiteral("Update Promotion Offer"));
    DataAccess.reset();
    setPickers();
    m_select->fill();
    LockInputs();
}

// Both pickers from today on: the start today, the end a month ahead.
void frmUpdatePackage::setPickers()
{
    const QDate today = Clock::today();
    datPik(0)->setMinimumDate(today);
    datPik(0)->setDate(today);
    datPik(1)->setMinimumDate(today);
    datPik(1)->setDate(today.addDays(30));
}

// No package chosen: the name, value and code read-only, the pickers off.
void frmUpdatePackage::LockInputs()
{
    ui->lblID->clear();
    for (int index : {0, 1, 2})
        txtBox(index)->setReadOnly(true);
    for (int index : {0, 1})
        datPik(index)->setEnabled(false);
}

void frmUpdatePackage::UnlockInputs()
{
    for (int index : {0, 1, 2})
        txtBox(index)->setReadOnly(false);
    for (int index : {0, 1})
        datPik(index)->setEnabled(true);
}

// A stored date earlier than the picker's first date lowers that limit, so
// a running offer keeps its start. No date shows today.
void frmUpdatePackage::showDate(QDateEdit *picker, const QDate &date)
{
    const QDate shown = date.isValid() ? date : Clock::today();
    if (shown < picker->minimumDate())
        picker->setMinimumDate(shown);
    picker->setDate(shown);
}

// The clicked package's stored values into the inputs; the placeholder is refused.
void frmUpdatePackage::lvPackages_Click()
{
    UnlockInputs();
    const auto text = [this](const char *field) {
        const QVariant value = m_select->value(QString::fromLatin1(field));
        return value.isValid() ? value.toString() : QString();
    };
    txtBox(0)->setText(text("Package"));
    showDate(datPik(0), m_select->value(QStringLiteral("Starts")).toDate());
    showDate(datPik(1), m_select->value(QStringLiteral("Expires")).toDate());
    const QVariant value = m_select->value(QStringLiteral("PackageValue"));
    EntryForm::showAmount(txtBox(1), value);
    txtBox(2)->setText(text("PackageCode"));
    ui->rtBox->setPlainText(text("Contents"));
    if (txtBox(0)->text().toUpper() == Schema::PlaceholderPackage
        || m_select->selected() == Schema::PlaceholderPackageID) {
        Cursor::reset();
        MsgBox::ok(QStringLiteral("This Record Can Not Be Modified"), MsgBox::Icon::Critical);
        cmdClear_Click();
        return;
    }
    Cursor::reset();
    txtBox(0)->setFocus();
    txtBox(0)->deselect();
    txtBox(0)->end(false);
}

// ---- Update ----

PackageInput frmUpdatePackage::readInputs() const
{
    return {txtBox(0)->text(), txtBox(2)->text(), txtBox(1)->text(), datPik(0)->date(), datPik(1)->date(),
            Clock::today()};
}

bool frmUpdatePackage::ValidateEntries()
{
    const PackageInput input = readInputs();
    return EntryRules::validate(this, PackageRules::updateRules(input), input);
}

// No other package may have the new name or code.
bool frmUpdatePackage::isNew()
{
    const PackageInput in = readInputs();
    RowSet found;
    {
        HourglassGuard hourglass;
        found = dataAccess().FindPackage(TrimBlanks(in.name).toUpper(), TrimBlanks(in.code));
    }
    const QString own = m_select->selected();
    for (found.moveFirst(); !found.eof(); found.moveNext()) {
        if (found.text(QStringLiteral("PackageID")) == own)
            continue;
        MsgBox::ok(PackageRules::Duplicate, MsgBox::Icon::Exclamation);
        txtBox(0)->setFocus();
        return false;
    }
    return true;
}

bool frmUpdatePackage::writePackage()
{
    const PackageInput in = readInputs();
    return dataAccess().UpdatePackage(TrimBlanks(m_select->selected()), TrimBlanks(in.name).toUpper(),
                                      EntryForm::valueOf(in.value), in.starts, in.expires,
                                      EntryForm::notesText(ui->rtBox), TrimBlanks(in.code), m_select->pickedVersion());
}

// After a stored update: nothing selected, the name, value and code empty,
// the pickers on today and off, the list read again.
void frmUpdatePackage::afterUpdate()
{
    HourglassGuard hourglass;
    for (int index : {0, 1, 2})
        txtBox(index)->clear();
    for (int index : {0, 1}) {
        datPik(index)->setDate(Clock::today());
        datPik(index)->setEnabled(false);
    }
    m_select->afterSuccess();
}

void frmUpdatePackage::cmdSave_Click()
{
    Cursor::reset();
    if (!m_select->hasSelection())
        return;
    EntrySave::Pattern save;
    save.confirm = EntrySave::question(QStringLiteral("Is all the information correct?   "), MsgBox::Answer::Yes);
    save.confirmBeforeValidation = true;
    save.validate = [this] { return ValidateEntries(); };
    save.check = [this] { return isNew(); };
    save.write = [this] { return writePackage(); };
    save.refused = EntrySave::changedMeanwhile(EntrySave::warning(QStringLiteral("This transaction was canceled! ")));
    // A package changed or removed meanwhile: the inputs stay, the list is read again.
    save.afterRefusal = [this] { m_select->afterRefusal(); };
    save.savedMessage = [this] {
        MsgBox::Box box;
        box.text = TrimBlanks(txtBox(0)->text()).toUpper() + QStringLiteral(" has been updated!  ");
        box.icon = MsgBox::Icon::Information;
        return box;
    };
    save.afterPrint = [this] { afterUpdate(); };
    save.onError.logTitle = QStringLiteral("Update Offer Package Procedure");
    save.onError.wording = BoxWording::InTheModule;
    save.onError.procedureName = QStringLiteral("cmdSave");
    EntrySave::run(save, this);
}

// ---- Clear, Exit ----

// Every input emptied and locked, the pickers on their opening dates; the
// list keeps its rows.
void frmUpdatePackage::cmdClear_Click()
{
    HourglassGuard hourglass;
    ClearForm(this);
    ui->lblID->hide();
    setPickers();
    LockInputs();
}

void frmUpdatePackage::cmdExit_Click()
{
    m_select->exit();
}
