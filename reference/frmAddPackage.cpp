/*
 * Takes a new offer package from three text boxes and two date pickers and stores it under a
 * freshly drawn key. The constructor wires the controls and ends in Form_Load, which resets the
 * data component and sets the pickers. cmdSave_Click hands ValidateEntries, isNew and writePackage
 * to EntrySave::run as its validate, check and write steps. Each of those reads the entries
 * through readInputs, so all three see the same fields. A stored package reports its name and
 * clears the window through cmdClear_Click for the next one.
 */
#include "reference/frmAddPackage.h"
#include "ui_frmAddPackage.h"

#include "platform/Clock.h"
#include "platform/Cursor.h"
#include "platform/MessageBox.h"
#include "shared/Format.h"
#include "shared/modShared.h"
#include "shell/EntryForm.h"
#include "shell/EntrySave.h"
#include "shell/FocusColours.h"
#include "shell/WindowRegistry.h"
#include "zelvo/DataComponent.h"

#include <QDateEdit>

frmAddPackage::frmAddPackage(QWidget *parent) : QWidget(parent), ui(std::make_unique<Ui::frmAddPackage>())
{
    ui->setupUi(this);
    // Runs before the picker loop and every txtBox or datPik call, since those find their controls
    // through EntryForm::indexed by name and index.
    EntryForm::nameIndexedControls(this);
    setObjectName(QStringLiteral("frmAddPackage"));
    for (int index : {0, 1})
        datPik(index)->setDisplayFormat(ReportFormat::shortDateFormat());

    const auto blue = [](QWidget *input, QWidget *label) {
        return std::pair<QWidget *, EntryForm::Highlight>{input, {.label = label, .labelColour = FocusColours::Blue}};
    };
    // No Enter chain: Enter stays where it is.
    EntryForm::setUp(this, {
        .font = arialFont(9.75, true),
        .captionBoxes = {ui->lblOffer, ui->lblCode, ui->lblValue, ui->lblStarts, ui->lblEnds},
        .buttons = {ui->cmdSave, ui->cmdClear, ui->cmdExit},
        .highlights = {blue(txtBox(0), ui->lblOffer), blue(txtBox(1), ui->lblCode), blue(txtBox(2), ui->lblValue),
                       blue(datPik(0), ui->lblStarts), blue(datPik(1), ui->lblEnds)},
    });
    // The offer's name is stored in capitals.
    EntryForm::storedIn(txtBox(0), EntryForm::StoredCase::Capitals);
    EntryForm::limitNotes(ui->rtBox, 254);

    connect(ui->cmdSave, &QPushButton::clicked, this, &frmAddPackage::cmdSave_Click);
    connect(ui->cmdClear, &QPushButton::clicked, this, &frmAddPackage::cmdClear_Click);
    connect(ui->cmdExit, &QPushButton::clicked, this, &frmAddPackage::cmdExit_Click);
    // Focusing the window puts the caret in the name box.
    setFocusProxy(txtBox(0));

    // Runs last, once the controls and buttons are set up.
    Form_Load();
}

frmAddPackage::~frmAddPackage() = default;

QLineEdit *frmAddPackage::txtBox(int index) const
{
    return EntryForm::indexed<QLineEdit>(this, "txtBox", index);
}

QDateEdit *frmAddPackage::datPik(int index) const
{
    return EntryForm::indexed<QDateEdit>(this, "datPik", index);
}

void frmAddPackage::Form_Load()
{
    setWindowTitle(QStringLiteral("Add Promotion Offer"));
    DataAccess.reset();
    setPickers();
}

// The start from a year back, today by default; the end from today on, a
// month ahead by default.
void frmAddPackage::setPickers()
{
    // With today as day D, the start may go back to D-365 and shows D, while the end may not go
    // before D and shows D+30.
    const QDate today = Clock::today();
    datPik(0)->setMinimumDate(today.addDays(-365));
    datPik(0)->setDate(today);
    datPik(1)->setMinimumDate(today);
    datPik(1)->setDate(today.addDays(30));
}

PackageInput frmAddPackage::readInputs() const
{
    // Today travels with the entries so the rules get a day to compare the dates against.
    return {txtBox(0)->text(), txtBox(1)->text(), txtBox(2)->text(), datPik(0)->date(), datPik(1)->date(),
            Clock::today()};
}

bool frmAddPackage::ValidateEntries()
{
    return EntryRules::validate(this, PackageRules::entryRules(), readInputs());
}

// No other package may have the name or the code.
bool frmAddPackage::isNew()
{
    const PackageInput in = readInputs();
    RowSet found;
    {
        // The hourglass covers only the search and is gone before any message box.
        HourglassGuard hourglass;
        // The name is trimmed and upper-cased and the code only trimmed, the same forms
        // writePackage stores, so the search compares like with like.
        found = dataAccess().FindPackage(TrimBlanks(in.name).toUpper(), TrimBlanks(in.code));
    }
    if (found.isEmpty())
        return true;
    MsgBox::ok(PackageRules::Duplicate, MsgBox::Icon::Exclamation);
    // Focus goes back to the name for correcting.
    txtBox(0)->setFocus();
    return false;
}

// The key drawn last, then one AddPackage.
bool frmAddPackage::writePackage()
{
    const PackageInput in = readInputs();
    RowSet counter = dataAccess().GetNewPackageID();
    const QString key = Keys::fromCounter(KeyFamily::Package, counter.value(QStringLiteral("NewPackageID")));
    // The counter rows are closed once the key is made, before AddPackage runs.
    counter.close();
    // The end date (expires) is passed before the start, and the notes come from rtBox.
    const bool stored = dataAccess().AddPackage(TrimBlanks(in.name).toUpper(), EntryForm::valueOf(in.value),
                                                in.expires, in.starts, EntryForm::notesText(ui->rtBox),
                                                TrimBlanks(in.code), key);
    // Only a stored package changes m_PackageID, so lastPackageId keeps the earlier key after a
    // failed write.
    if (stored)
        m_PackageID = key;
    return stored;
}

void frmAddPackage::cmdSave_Click()
{
    EntrySave::Pattern save;
    save.validate = [this] { return ValidateEntries(); };
    save.check = [this] { return isNew(); };
    save.write = [this] { return writePackage(); };
    save.refused = EntrySave::warning(QStringLiteral("This transaction was cancelled! "));
    save.savedMessage = [this] {
        MsgBox::Box box;
        // Read from the box when the message is built, trimmed and upper-cased like the stored
        // name.
        box.text = TrimBlanks(txtBox(0)->text()).toUpper() + QStringLiteral(" has been added to the database!  ");
        box.icon = MsgBox::Icon::Information;
        return box;
    };
    save.finish = [this] { cmdClear_Click(); };
    save.onError.logTitle = QStringLiteral("Add Offer Package Procedure");
    save.onError.wording = BoxWording::InTheModule;
    save.onError.procedureName = QStringLiteral("cmdSave");
    EntrySave::run(save, this);
}

// Every input emptied, the pickers on their opening dates, the focus on the name.
void frmAddPackage::cmdClear_Click()
{
    ClearForm(this);
    // setPickers after ClearForm puts back the opening dates and their minimums.
    setPickers();
    txtBox(0)->setFocus();
}

void frmAddPackage::cmdExit_Click()
{
    Cursor::reset();
    WindowRegistry::unload(this);
}
