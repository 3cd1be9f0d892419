#include "groups/frmAddNewGroup.h"
#include "ui_frmAddNewGroup.h"

#include "groups/ZipSearch.h"
#include "platform/Clock.h"
#include "platform/Cursor.h"
#include "platform/Error.h"
#include "platform/MessageBox.h"
#include "reports/PrintSheets.h"
#include "shared/Format.h"
#include "shared/modShared.h"
#include "shell/EntryForm.h"
#include "shell/EntryRules.h"
#include "shell/EntrySave.h"
#include "shell/FocusColours.h"
#include "shell/ListLoaders.h"
#include "shell/WindowRegistry.h"
#include "zelvo/DataComponent.h"

#include <QCloseEvent>

namespace {

// A list that cannot be read stays as far as it got; the window opens all the
// same, after the error box.
const QString kLoadTitle = QStringLiteral("Add New Group Load Procedure");

QString fieldText(const RowSet &rows, const char *field)
{
    return rows.text(QString::fromLatin1(field));
}

} // namespace

frmAddNewGroup::frmAddNewGroup(QWidget *parent) : QWidget(parent), ui(std::make_unique<Ui::frmAddNewGroup>())
{
    ui->setupUi(this);
    EntryForm::nameIndexedControls(this);
    setObjectName(QStringLiteral("frmAddNewGroup"));

    // The date picker: the system's short date with a four-digit year.
    ui->datBox->setDisplayFormat(ReportFormat::shortDateFormat());

    EntryForm::setUp(this, {
        .font = arialFont(8.25, true),
        // Captions are boxes in the tool-tip colour, and so are the check boxes.
        .captionBoxes = {ui->lblTransCo, ui->lblBusCo, ui->lblContact, ui->LblAddress1, ui->lblAddress2, ui->lblZip,
                         ui->lblCity, ui->lblPhone, ui->lblFax, ui->lblEmail, ui->lblURL, ui->lblSchedule,
                         ui->lblTrips, ui->lblAgent, ui->lblMiles, ui->lblTaxID, ui->lblArvTime, ui->lblTripType,
                         ui->lblArvDay, ui->lblNotes, chkBox(0), chkBox(1), chkBox(2), chkBox(3), chkBox(4)},
        .buttons = {ui->cmdSave, ui->cmdClear, ui->cmdExit},
        .searchButtons = {ui->cmdZip, ui->cmdCity},
        // The focused input's caption red; the ZIP and city boxes light their search buttons.
        .highlights = {
            {txtBox(0), {.label = ui->lblBusCo}}, {txtBox(1), {.label = ui->lblContact}},
            {txtBox(2), {.label = ui->LblAddress1}}, {txtBox(3), {.label = ui->lblAddress2}},
            {txtBox(6), {.label = ui->lblEmail}}, {txtBox(7), {.label = ui->lblURL}},
            {txtBox(8), {.label = ui->lblMiles}}, {txtBox(9), {.label = ui->lblTaxID}},
            {cboBox(0), {.label = ui->lblTransCo}}, {cboBox(3), {.label = ui->lblSchedule}},
            {cboBox(4), {.label = ui->lblAgent}}, {cboBox(5), {.label = ui->lblArvTime}},
            {cboBox(6), {.label = ui->lblTripType}}, {cboBox(7), {.label = ui->lblArvDay}},
            {ui->rtBox, {.label = ui->lblNotes}},
            {chkBox(0), {.label = chkBox(0)}}, {chkBox(1), {.label = chkBox(1)}}, {chkBox(2), {.label = chkBox(2)}},
            {chkBox(3), {.label = chkBox(3)}}, {chkBox(4), {.label = chkBox(4)}},
            {txtBox(4), {.label = ui->lblZip, .buttons = {ui->cmdZip}}},
            {cboBox(2), {.label = ui->lblCity, .buttons = {ui->cmdCity}}},
            {mskBox(0), {.label = ui->lblPhone, .caretToStart = true}},
            {mskBox(1), {.label = ui->lblPhone, .caretToStart = true}},
            {mskBox(2), {.label = ui->lblFax, .caretToStart = true}},
        },
        // Enter moves along the chain; the state skips the city, the ZIP box runs no search.
        .enterChain = {
            {cboBox(0), txtBox(0)}, {txtBox(0), txtBox(1)}, {txtBox(1), txtBox(2)}, {txtBox(2), txtBox(3)},
            {txtBox(3), txtBox(4)}, {txtBox(4), cboBox(2)}, {cboBox(1), mskBox(0)}, {cboBox(2), mskBox(0)},
            {mskBox(0), mskBox(1)}, {mskBox(1), mskBox(2)}, {mskBox(2), txtBox(6)}, {txtBox(6), txtBox(7)},
            {txtBox(7), cboBox(3)}, {cboBox(3), cboBox(4)}, {cboBox(4), chkBox(0)}, {chkBox(0), chkBox(1)},
            {chkBox(1), chkBox(2)}, {chkBox(2), chkBox(3)}, {chkBox(3), chkBox(4)}, {chkBox(4), txtBox(8)},
            {txtBox(8), txtBox(9)}, {txtBox(9), cboBox(5)}, {cboBox(5), cboBox(6)}, {cboBox(6), cboBox(7)},
            {cboBox(7), ui->rtBox},
        },
        .escape = [this] { cmdClear_Click(); },
    });
    // The ZIP code is stored in capitals (the city too: its rules count
    // it so), the e-mail and web addresses in small letters, as the group
    // update stores them.
    EntryForm::storedIn(txtBox(4), EntryForm::StoredCase::Capitals);
    EntryForm::storedIn(txtBox(6), EntryForm::StoredCase::SmallLetters);
    EntryForm::storedIn(txtBox(7), EntryForm::StoredCase::SmallLetters);

    connect(ui->cmdSave, &QPushButton::clicked, this, &frmAddNewGroup::cmdSave_Click);
    connect(ui->cmdClear, &QPushButton::clicked, this, &frmAddNewGroup::cmdClear_Click);
    connect(ui->cmdExit, &QPushButton::clicked, this, &frmAddNewGroup::cmdExit_Click);
    connect(ui->cmdZip, &QPushButton::clicked, this, &frmAddNewGroup::cmdZip_Click);
    connect(ui->cmdCity, &QPushButton::clicked, this, &frmAddNewGroup::cmdCity_Click);
    // A choice made from code runs the same handler as the user's.
    for (int index : {0, 2, 3})
        connect(cboBox(index), &QComboBox::currentIndexChanged, this, [this, index] { cboBox_Click(index); });
    connect(ui->datBox, &QDateEdit::dateChanged, this, [this] {
        if (!m_settingDate)
            m_noInsuranceDate = false;
    });
    setFocusProxy(cboBox(0));

    Form_Load();
}

frmAddNewGroup::~frmAddNewGroup() = default;

QComboBox *frmAddNewGroup::cboBox(int index) const
{
    return EntryForm::indexed<QComboBox>(this, "cboBox", index);
}

QLineEdit *frmAddNewGroup::txtBox(int index) const
{
    return EntryForm::indexed<QLineEdit>(this, "txtBox", index);
}

QLineEdit *frmAddNewGroup::mskBox(int index) const
{
    return EntryForm::indexed<QLineEdit>(this, "mskBox", index);
}

QCheckBox *frmAddNewGroup::chkBox(int index) const
{
    return EntryForm::indexed<QCheckBox>(this, "chkBox", index);
}

// ---- Opening ----

// Hourglass, caption, a fresh DataAccess, the preferences on their first
// entries, the lists; nothing chosen in the company, state, city, schedule
// and agent boxes. The date picker shows today. A list that cannot be read
// is logged and said in the common error box; the window opens all the same.
void frmAddNewGroup::Form_Load()
{
    HourglassGuard hourglass;
    setWindowTitle(QStringLiteral("Add New Group"));
    for (int index : {5, 6, 7})
        cboBox(index)->setCurrentIndex(0);
    // One component for all the lists, so a busy database is waited for
    // once; a list that still cannot be read is said, not shown empty.
    ErrorHandler onError;
    onError.logTitle = kLoadTitle;
    onError.wording = BoxWording::InTheCodeModule;
    onError.procedureName = QStringLiteral("Form_Load");
    runGuarded(onError, this, [this] {
        CreateDataAccess();
        m_TaxRate = ListLoaders::LoadTaxRate();
        ListLoaders::LoadSchedules(cboBox(3));
        ListLoaders::LoadAgents(cboBox(4));
        ListLoaders::LoadStates(cboBox(1), ui->proBar);
        ListLoaders::LoadProvinces(cboBox(1), ui->proBar);
        ListLoaders::LoadTransCos(cboBox(0), ui->proBar);
    });
    // A pick list selects its first entry when filled; nothing is chosen yet.
    for (int index : {0, 1, 3, 4})
        cboBox(index)->setCurrentIndex(-1);
    setInsuranceDate(Clock::today());
    m_settingDate = true;
    ui->datBox->setMinimumDate(Clock::today().addDays(-731));
    m_settingDate = false;
}

// ---- Picks ----

void frmAddNewGroup::cboBox_Click(int index)
{
    switch (index) {
    case 0:
        companyPicked();
        break;
    case 2:
        cityPicked();
        break;
    case 3:
        schedulePicked();
        break;
    default:
        break;
    }
    Cursor::reset();
}

// The company's insurance end date in the picker and its label. A company
// without an end date leaves the picker on today and stores no date.
void frmAddNewGroup::companyPicked()
{
    const int index = cboBox(0)->currentIndex();
    const QDate ends = index < 0 ? QDate() : cboBox(0)->itemData(index, InsEndsRole).toDate();
    if (!ends.isValid()) {
        setInsuranceDate(Clock::today());
        m_noInsuranceDate = index >= 0;
        ui->lblInsExp->clear();
        return;
    }
    setInsuranceDate(ends);
    ui->lblInsExp->setText(QStringLiteral("Insurance expires on ") + ReportFormat::shortDate(ends)
                           + QStringLiteral("   "));
}

// Sets the picker from code; a date before its earliest date lowers that
// limit, so the picker keeps the true date.
void frmAddNewGroup::setInsuranceDate(const QDate &date)
{
    m_settingDate = true;
    if (date < ui->datBox->minimumDate())
        ui->datBox->setMinimumDate(date);
    ui->datBox->setDate(date);
    m_settingDate = false;
    m_noInsuranceDate = false;
}

void frmAddNewGroup::schedulePicked()
{
    const int index = cboBox(3)->currentIndex();
    ui->lblTripsYear->setText(index < 0 ? QString() : GroupRules::tripsPerYear(cboBox(3)->itemText(index)));
}

// A found place chosen: its ZIP code and state go into their boxes.
void frmAddNewGroup::cityPicked()
{
    const int index = cboBox(2)->currentIndex();
    if (index < 0)
        return;
    if (const auto place = ZipSearch::placeOf(cboBox(2)->itemText(index))) {
        txtBox(4)->setText(place->zip);
        selectState(place->state);
    }
}

void frmAddNewGroup::selectState(const QString &code)
{
    cboBox(1)->setCurrentIndex(cboBox(1)->findText(code, Qt::MatchExactly | Qt::MatchCaseSensitive));
}

// ---- Searches ----

void frmAddNewGroup::cmdZip_Click()
{
    Cursor::reset();
    const QString typed = txtBox(4)->text();
    const QString zip = TrimBlanks(typed);
    if (zip.isEmpty()) {
        cboBox(2)->setFocus();
        return;
    }
    if (!ZipSearch::isZipPrefix(typed)) {
        MsgBox::ok(QStringLiteral("ZIP Code field must contain 3 to 5 NUMBERS  "), MsgBox::Icon::Exclamation);
        FocusColours::setBackColour(ui->cmdZip, FocusColours::LightGrey);
        txtBox(4)->setFocus();
        return;
    }
    FindZip(zip);
}

void frmAddNewGroup::FindZip(const QString &zip)
{
    HourglassGuard hourglass;
    cboBox(2)->clear();
    cboBox(1)->setCurrentIndex(-1);
    RowSet rows = rowsOrNone(QStringLiteral("Find Zip Procedure"), [&zip] { return dataAccess().FindCityByZip(zip); });
    if (rows.isEmpty()) {
        hourglass.release();
        MsgBox::ok(QStringLiteral("Zip Code: ") + zip + QStringLiteral(" was NOT found!  "),
                   MsgBox::Icon::Exclamation);
        txtBox(4)->setFocus();
        return;
    }
    showFoundPlaces(rows);
    hourglass.release();
    mskBox(0)->setFocus();
}

void frmAddNewGroup::cmdCity_Click()
{
    Cursor::reset();
    QString city = TrimBlanks(cboBox(2)->currentText());
    if (city.isEmpty()) {
        MsgBox::ok(QStringLiteral("Enter a city name and try again. "), MsgBox::Icon::Exclamation);
        cboBox(2)->setFocus();
        return;
    }
    TextBeforeComma(city);
    cboBox(2)->clear();
    cboBox(2)->clearEditText();
    FindCity(city);
}

// Lists the places a search found; the ZIP code and state of the last one
// stay in their boxes, and the first entry is chosen.
void frmAddNewGroup::showFoundPlaces(RowSet &rows)
{
    ZipSearch::fillEntries(cboBox(2), ui->proBar, rows);
    rows.moveLast();
    txtBox(4)->setText(fieldText(rows, "ZipCode"));
    selectState(fieldText(rows, "State"));
    cboBox(2)->setCurrentIndex(0);
}

void frmAddNewGroup::FindCity(const QString &city)
{
    HourglassGuard hourglass;
    RowSet rows = rowsOrNone(QStringLiteral("Find City Procedure"), [&city] { return dataAccess().FindZipByCity(city); });
    if (rows.isEmpty()) {
        hourglass.release();
        MsgBox::ok(QStringLiteral("No city name like: ") + city.toUpper() + QStringLiteral(" was found!  "),
                   MsgBox::Icon::Exclamation);
        cboBox(2)->clearEditText();
        txtBox(4)->clear();
        cboBox(1)->setCurrentIndex(-1);
        cboBox(2)->setFocus();
        return;
    }
    showFoundPlaces(rows);
}

// ---- Save ----

GroupEntry frmAddNewGroup::readInputs() const
{
    GroupEntry e;
    const int company = cboBox(0)->currentIndex();
    e.transCo = cboBox(0)->currentText();
    e.transCoId = company < 0 ? QString() : cboBox(0)->itemData(company, TransCoIdRole).toString();
    e.insExpires = m_noInsuranceDate ? QDate() : ui->datBox->date();
    e.groupName = txtBox(0)->text();
    e.contact = txtBox(1)->text();
    e.add1 = txtBox(2)->text();
    e.add2 = txtBox(3)->text();
    e.zip = txtBox(4)->text();
    e.state = cboBox(1)->currentText();
    e.city = cboBox(2)->currentText();
    e.areaCode = EntryForm::maskedText(mskBox(0));
    e.phone = EntryForm::maskedText(mskBox(1));
    e.phoneTyped = EntryForm::typedCount(mskBox(1));
    e.fax = EntryForm::maskedText(mskBox(2));
    e.faxTyped = EntryForm::typedCount(mskBox(2));
    e.email = txtBox(6)->text();
    e.url = txtBox(7)->text();
    e.schedule = cboBox(3)->currentText();
    e.tripsPerYear = ui->lblTripsYear->text();
    e.agent = cboBox(4)->currentText();
    e.insuranceVerified = chkBox(0)->isChecked();
    e.reserve = chkBox(1)->isChecked();
    e.leisure = chkBox(2)->isChecked();
    e.airJunket = chkBox(3)->isChecked();
    e.incorporated = chkBox(4)->isChecked();
    e.miles = txtBox(8)->text();
    e.taxId = txtBox(9)->text();
    e.arrivalTime = cboBox(5)->currentText();
    e.tripType = cboBox(6)->currentText();
    e.arrivalDay = cboBox(7)->currentText();
    e.notes = ui->rtBox->toPlainText();
    e.taxRate = m_TaxRate;
    e.today = Clock::today();
    return e;
}

bool frmAddNewGroup::ValidateGroup()
{
    return EntryRules::validate(this, GroupRules::rules(), readInputs());
}

ErrorHandler frmAddNewGroup::saveHandler() const
{
    ErrorHandler handler;
    handler.logTitle = QStringLiteral("Add New Group Procedure");
    handler.wording = BoxWording::InTheCodeModule;
    handler.procedureName = QStringLiteral("cmdSave");
    handler.skip = {ErrorNumber::TypeMismatch};
    return handler;
}

// The record from the trimmed inputs, the key drawn last, one AddGroup.
bool frmAddNewGroup::writeGroup()
{
    TrimTextBoxes(this);
    GroupRecord record = groupRecord(readInputs());
    RowSet counter = dataAccess().GetNewGroupID();
    const QString key = Keys::fromCounter(KeyFamily::Group, counter.value(QStringLiteral("NewGroupID")),
                                          record.cells.at(GroupCell::Junket));
    counter.close();
    record.cells[GroupCell::GroupID] = key;
    const bool stored = dataAccess().AddGroup(record.cells, record.notes, record.insExpires, record.miles,
                                        record.areaCode, record.tripsPerYear, record.taxRate);
    if (stored)
        m_GroupID = key;
    return stored;
}

void frmAddNewGroup::cmdSave_Click()
{
    EntrySave::Pattern save;
    save.validate = [this] { return ValidateGroup(); };
    save.confirm = EntrySave::question(QStringLiteral("Is all the information correct?   "), MsgBox::Answer::Yes);
    save.write = [this] { return writeGroup(); };
    save.refused = EntrySave::warning(QStringLiteral("This transaction was canceled! "));
    save.offerPrint = EntrySave::question(QStringLiteral("Record Saved\n\nWould you like print the data sheet now? "),
                                          MsgBox::Answer::No);
    save.print = [this] { PrintSheets::printNewGroupSheet(m_GroupID); };
    save.offerAnother = EntrySave::question(QStringLiteral("Would you like to add another Group? "), MsgBox::Answer::No);
    save.another = [this] { cmdClear_Click(); };
    save.finish = [this] { WindowRegistry::unload(this); };
    save.onError = saveHandler();
    EntrySave::run(save, this);
}

// ---- Clear, Exit, closing ----

// Every input emptied, the preferences back on their first entries, the
// focus on the company box. The lists keep their entries (the city box those
// of the last search, with nothing chosen).
void frmAddNewGroup::cmdClear_Click()
{
    HourglassGuard hourglass;
    ClearForm(this);
    FocusColours::setBackColour(ui->cmdCity, FocusColours::LightGrey);
    FocusColours::setBackColour(ui->cmdZip, FocusColours::LightGrey);
    ui->lblInsExp->clear();
    m_settingDate = true;
    ui->datBox->setMinimumDate(Clock::today().addDays(-731));
    m_settingDate = false;
    setInsuranceDate(Clock::today());
    ui->lblTripsYear->clear();
    for (int index : {5, 6, 7})
        cboBox(index)->setCurrentIndex(0);
    cboBox(0)->setFocus();
}

void frmAddNewGroup::cmdExit_Click()
{
    Cursor::reset();
    WindowRegistry::unload(this);
}

void frmAddNewGroup::closeEvent(QCloseEvent *event)
{
    Cursor::reset();
    event->accept();
}
