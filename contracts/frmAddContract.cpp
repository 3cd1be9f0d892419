/*
 * Runs the tour contract worksheet: a paged list of visits needing a contract, inputs filled from
 * the clicked visit, and a save that checks, stores and can print the contract. The constructor
 * wires the controls, the list, its pages and the selection, then loads the lists; ListSelect
 * calls lvBusCo_Click on every pick, which resets the inputs and copies in the visit. Save hands
 * EntrySave::Pattern its steps: beforeSave, ValidateContract, the confirmation, the record and
 * last checks, writeContract, then printing, another contract or exit. m_record carries the record
 * from the check step to writing and printing, and m_copiedCard lets the rules leave a copied,
 * masked card number alone.
 */
#include "contracts/frmAddContract.h"
#include "ui_frmAddContract.h"

#include "platform/Clock.h"
#include "platform/Cursor.h"
#include "platform/MessageBox.h"
#include "reports/PrintSheets.h"
#include "shared/Format.h"
#include "shared/modShared.h"
#include "shell/EntryForm.h"
#include "shell/EntrySave.h"
#include "shell/FocusColours.h"
#include "shell/ListLoaders.h"
#include "shell/ListPages.h"
#include "shell/ListSelect.h"
#include "shell/ListViewFill.h"
#include "shell/WindowRegistry.h"
#include "zelvo/DataComponent.h"

#include <QApplication>
#include <QSignalBlocker>
#include <QTime>

namespace {

// The fields a row click copies.
const QStringList kRowFields = {
    QStringLiteral("GroupID"), QStringLiteral("GroupName"), QStringLiteral("Add1"), QStringLiteral("Add2"),
    QStringLiteral("City"), QStringLiteral("State"), QStringLiteral("Zip"), QStringLiteral("AreaCode"),
    QStringLiteral("Phone1"), QStringLiteral("Fax"), QStringLiteral("TransCo"), QStringLiteral("TransCoID"),
    QStringLiteral("Patrons"), QStringLiteral("Buses"), QStringLiteral("NextVisit"), QStringLiteral("ArriveTime"),
    QStringLiteral("Package"), QStringLiteral("Agent"), QStringLiteral("Rooms"), QStringLiteral("CompRooms"),
    QStringLiteral("CompRate"), QStringLiteral("Email"), QStringLiteral("Contact"), QStringLiteral("Hotel"),
    QStringLiteral("LuggageFee"), QStringLiteral("Nights"), QStringLiteral("PackageID"), QStringLiteral("PayType"),
    QStringLiteral("CardType"), QStringLiteral("CardNumber"), QStringLiteral("CardExpDate"),
    QStringLiteral("NameOnCard"), QStringLiteral("DepartTime"), QStringLiteral("DepAmt"), QStringLiteral("StayLength"),
    QStringLiteral("DepartDate"),
};

// Only a copied card type found in this list, matched exactly, switches on the credit option and
// copies the card number, expiry and name on card.
const QStringList kCardTypes = {QStringLiteral("Visa"), QStringLiteral("Master Card"), QStringLiteral("Am Express"),
                                QStringLiteral("Discover"), QStringLiteral("Diners Club")};

// Formats the list's arrive and depart time columns; departAndOfferChecks compares times with a
// pattern of its own spelled the same.
const QString kTimePattern = QStringLiteral("hh:mm AMPM");

// How a list of visits that cannot be read is logged and said.
ErrorHandler visitsReadError()
{
    // The same handler serves the page reads and the selection's first read, so either failure is
    // logged under the same title.
    ErrorHandler handler;
    handler.logTitle = QStringLiteral("Load Visits Needing Contracts Procedure");
    handler.procedureName = QStringLiteral("LoadVisitsNeedingContracts");
    return handler;
}

void setChecked(QRadioButton *option, bool on)
{
    // A checked auto-exclusive radio button cannot be unchecked through setChecked(false), so
    // exclusivity is switched off around the change and then put back as it was.
    const bool exclusive = option->autoExclusive();
    option->setAutoExclusive(false);
    option->setChecked(on);
    option->setAutoExclusive(exclusive);
}

} // namespace

frmAddContract::frmAddContract(QWidget *parent) : QWidget(parent), ui(std::make_unique<Ui::frmAddContract>())
{
    // Names the indexed controls before setUp and before any txtBox(), cboBox() or datBox() lookup
    // further down the constructor.
    ui->setupUi(this);
    EntryForm::nameIndexedControls(this);
    setObjectName(QStringLiteral("frmAddContract"));

    // Each highlight pairs an input with its caption and the blue caption colour; the card-type
    // combo and all three payment options share the pay-type caption.
    const auto blue = [](QWidget *input, QWidget *caption) {
        return std::pair<QWidget *, EntryForm::Highlight>{input, {.label = caption, .labelColour = FocusColours::Blue}};
    };
    EntryForm::setUp(this, {
        .font = arialFont(8.25, true),
        .captionBoxes = {ui->Label25, ui->Label24, ui->Label23, ui->Label22, ui->Label14, ui->Label12, ui->Label6,
                         ui->Label9, ui->Label21, ui->lblOffer, ui->lblAgent, ui->lblHotel, ui->lblNights,
                         ui->lblRooms, ui->lblComps, ui->lblRate, ui->lblDeposit, ui->lblBagFee, ui->lblHours,
                         ui->lblPayType, optButton(0), optButton(1), optButton(2), ui->lblCheckNumber,
                         ui->lblCardNumber, ui->lblExpDate, ui->lblNameOnCard, ui->lblGuests, ui->lblBuses,
                         ui->lblADate, ui->lblDDate, ui->lblATime, ui->lblDTime, ui->lblNotes},
        .buttons = {ui->cmdSave, ui->cmdClear, ui->cmdExit},
        .highlights = {blue(cboBox(0), ui->lblOffer), blue(cboBox(1), ui->lblAgent), blue(cboBox(2), ui->lblHotel),
                       blue(cboBox(3), ui->lblPayType), blue(optButton(0), ui->lblPayType),
                       blue(optButton(1), ui->lblPayType), blue(optButton(2), ui->lblPayType),
                       blue(datBox(0), ui->lblADate), blue(datBox(1), ui->lblDDate), blue(datBox(2), ui->lblATime),
                       blue(datBox(3), ui->lblDTime), blue(ui->mskBox, ui->lblExpDate), blue(ui->rtBox, ui->lblNotes),
                       blue(txtBox(0), ui->lblCardNumber), blue(txtBox(1), ui->lblExpDate),
                       blue(txtBox(2), ui->lblCheckNumber), blue(txtBox(3), ui->lblGuests),
                       blue(txtBox(4), ui->lblBuses), blue(txtBox(5), ui->lblRooms), blue(txtBox(6), ui->lblComps),
                       blue(txtBox(7), ui->lblRate), blue(txtBox(8), ui->lblDeposit), blue(txtBox(9), ui->lblBagFee),
                       blue(txtBox(10), ui->lblNights), blue(txtBox(11), ui->lblNameOnCard),
                       blue(txtBox(12), ui->lblHours)},
        .enterChain = {{txtBox(0), ui->mskBox}, {txtBox(2), txtBox(3)}, {txtBox(3), txtBox(4)},
                       {txtBox(4), datBox(0)}, {txtBox(10), txtBox(5)}, {txtBox(5), txtBox(6)},
                       {txtBox(6), txtBox(7)}, {txtBox(7), txtBox(8)}, {txtBox(8), txtBox(9)},
                       {txtBox(9), ui->rtBox}, {txtBox(11), txtBox(3)}},
    });
    // The notes are limited to 250 characters.
    EntryForm::limitNotes(ui->rtBox, 250);
    // The name on the card is stored in capitals, as the booking stores it.
    EntryForm::storedIn(txtBox(11), EntryForm::StoredCase::Capitals);

    using L = ListViewFill;
    const auto text = [](const char *caption, const char *field, Qt::Alignment align = Qt::AlignLeft,
                         int width = 1440) {
        return L::Column{QString::fromLatin1(caption), width, align, {QString::fromLatin1(field)}};
    };
    // Count columns are centred and sorted as numbers rather than as text.
    const auto count = [](const char *caption, const char *field, int width = 900) {
        return L::Column{QString::fromLatin1(caption), width, Qt::AlignHCenter, {QString::fromLatin1(field)},
                         L::asNumber()};
    };
    const Qt::Alignment left = Qt::AlignLeft;
    const Qt::Alignment centre = Qt::AlignHCenter;
    m_list = new ListViewFill(ui->lvBusCo, {
        {QStringLiteral("GID"), 1000, Qt::AlignLeft, {QStringLiteral("GroupID")}, L::asKey()},
        text("Group Name", "GroupName", left, 3000), text("Address", "Add1", left, 2200), text("Address", "Add2"),
        {QStringLiteral("City, State  ZIP"), 2400, Qt::AlignLeft,
         {QStringLiteral("City"), QStringLiteral("State"), QStringLiteral("Zip")},
         L::joined(QStringList{QStringLiteral(", "), QStringLiteral(" ")})},
        {QStringLiteral("Telephone"), 1440, Qt::AlignLeft, {QStringLiteral("AreaCode"), QStringLiteral("Phone1")},
         L::joined(QStringLiteral("-"))},
        text("FAX", "Fax"), text("Motor Coach Company", "TransCo", left, 2200),
        {QStringLiteral("TID"), 800, Qt::AlignLeft, {QStringLiteral("TransCoID")}, L::asKey()},
        count("Guests", "Patrons"), count("Buses", "Buses"),
        {QStringLiteral("Arrive Date"), 1200, centre, {QStringLiteral("NextVisit")}, L::asShortDate()},
        {QStringLiteral("Arrive Time"), 1200, centre, {QStringLiteral("ArriveTime")}, L::asTime(kTimePattern)},
        text("Package", "Package"), text("Sales Agent", "Agent"), count("Rooms", "Rooms"), count("Comps", "CompRooms"),
        {QStringLiteral("CompRate"), 1000, Qt::AlignRight, {QStringLiteral("CompRate")}, L::asAmount(QStringLiteral("###0.00"))},
        text("Email Address", "Email", left, 2400), text("Group Leader", "Contact", left, 1800), text("Hotel", "Hotel", centre),
        {QStringLiteral("Bag Fee"), 900, Qt::AlignLeft, {QStringLiteral("LuggageFee")}, L::asAmount(QStringLiteral("##0.00"))},
        {QStringLiteral("Confirmation"), 1200, centre, {QStringLiteral("ConfNo")}, L::asKey()},
        count("Total Rooms", "TotalRooms", 1200), count("Nights", "Nights"),
        {QStringLiteral("Pkg ID"), 900, centre, {QStringLiteral("PackageID")}, L::asKey()},
        text("PayType", "PayType", centre), text("CardType", "CardType", centre), text("CardNumber", "CardNumber"),
        text("Card Exp", "CardExpDate"), text("NameOnCard", "NameOnCard"),
        {QStringLiteral("DepartTime"), 1200, Qt::AlignLeft, {QStringLiteral("DepartTime")}, L::asTime(kTimePattern)},
        {QStringLiteral("Deposit"), 1000, Qt::AlignRight, {QStringLiteral("DepAmt")}, L::asAmount(QStringLiteral("###0.00"))},
        {QStringLiteral("GID"), 1000, centre, {QStringLiteral("GroupID")}, L::asKey()},
        count("Hours", "StayLength"),
        {QStringLiteral("Depart Date"), 1200, centre, {QStringLiteral("DepartDate")}, L::asShortDate()},
    }, ui->proBar);
    // One line per visit; the first header click sorts descending.
    m_list->setKeyField(QStringLiteral("ConfNo"));
    m_list->setKeptFields(kRowFields);
    m_list->setSortOrder(Qt::AscendingOrder);

    // Visits are read PageRows at a time from the long list of visits needing a contract;
    // hasMoreVisits reports whether any page is left.
    m_pages = new ListPages(this, {
        .list = m_list,
        .source = ListPages::longList(DataComponent::LongList::VisitsNeedingContract),
        .readError = visitsReadError(),
        .pageRows = PageRows,
    });
    // The selection reads the first page, shows the chosen visit's key in lblConfNo, and runs
    // lvBusCo_Click both on a pick and when nothing is picked, so the inputs are reset either way.
    m_select = new ListSelect(this, {
        .list = m_list,
        .selection = ui->lblConfNo,
        .read = [this] { return m_pages->firstPage(); },
        .emptyWarning = QStringLiteral("No more visits needing contracts!  "),
        .readError = visitsReadError(),
        .noSelection = QString(),
        .picked = [this] { lvBusCo_Click(); },
        .nothingPicked = [this] { lvBusCo_Click(); },
    });

    connect(ui->cmdSave, &QPushButton::clicked, this, &frmAddContract::cmdSave_Click);
    connect(ui->cmdClear, &QPushButton::clicked, this, &frmAddContract::cmdClear_Click);
    connect(ui->cmdExit, &QPushButton::clicked, this, &frmAddContract::cmdExit_Click);
    // Only the hotel combo is connected, which is why cboBox_Click acts on index 2 alone.
    connect(cboBox(2), &QComboBox::currentIndexChanged, this, [this] { cboBox_Click(2); });
    // toggled fires both for the option switched off and the one switched on; only the one turned
    // on runs optbutton_Click, so each switch is handled once.
    for (int index : {0, 1, 2})
        connect(optButton(index), &QRadioButton::toggled, this, [this, index](bool on) {
            if (on)
                optbutton_Click(index);
        });
    setFocusProxy(ui->lvBusCo);

    // Form_Load runs after all connections exist, so anything it changes with signals left on
    // already reaches the handlers above.
    Form_Load();
}

frmAddContract::~frmAddContract() = default;

bool frmAddContract::hasMoreVisits() const
{
    return m_pages->hasMore();
}

QComboBox *frmAddContract::cboBox(int index) const
{
    return EntryForm::indexed<QComboBox>(this, "cboBox", index);
}

QLineEdit *frmAddContract::txtBox(int index) const
{
    return EntryForm::indexed<QLineEdit>(this, "txtBox", index);
}

QLabel *frmAddContract::lblData(int index) const
{
    return EntryForm::indexed<QLabel>(this, "lblData", index);
}

QRadioButton *frmAddContract::optButton(int index) const
{
    return EntryForm::indexed<QRadioButton>(this, "optButton", index);
}

QDateTimeEdit *frmAddContract::datBox(int index) const
{
    return EntryForm::indexed<QDateTimeEdit>(this, "datBox", index);
}

// ---- Opening ----

// Caption, a fresh DataAccess, both dates today and no earlier, the lists,
// nothing chosen. A list that cannot be read is logged and said once; the
// window opens all the same.
void frmAddContract::Form_Load()
{
    HourglassGuard hourglass;
    setWindowTitle(QStringLiteral("Tour Contract WorkSheet"));
    for (int index : {0, 1}) {
        // The minimum of today keeps past dates out of the pickers, and setDateNotBelowMinimum
        // relies on it when copying a visit's dates.
        datBox(index)->setMinimumDate(Clock::today());
        datBox(index)->setDate(Clock::today());
    }
    datBox(0)->setDisplayFormat(ReportFormat::shortDateFormat());
    datBox(1)->setDisplayFormat(ReportFormat::shortDateFormat());
    // Opening times are 8:00 for arrival and 16:00 for departure; a row click replaces them.
    datBox(2)->setTime(QTime(8, 0));
    datBox(3)->setTime(QTime(16, 0));
    ErrorHandler onError;
    onError.logTitle = QStringLiteral("Contract WorkSheet Load Procedure");
    onError.procedureName = QStringLiteral("Form_Load");
    const bool loaded = runGuarded(onError, this, [this] {
        CreateDataAccess();
        LoadPackages();
        LoadAgents();
        LoadTaxRate();
    });
    // The visits are read only when every loading step above finished, so the list is never read
    // without a data access.
    if (loaded)
        LoadVisitsNeedingContracts();
    optionsOff();
    // Nothing chosen, without the hotel handling: the captions stay as designed.
    for (int index = 0; index <= 3; ++index) {
        const QSignalBlocker quiet(cboBox(index));
        cboBox(index)->setCurrentIndex(-1);
    }
}

// Every package, expired ones and the placeholder included, in the
// component's order.
void frmAddContract::LoadPackages()
{
    RowSet rows = dataAccess().GetPackageList();
    // The emptiness test comes before eof, so an empty row set adds no package.
    for (rows.moveFirst(); !rows.isEmpty() && !rows.eof(); rows.moveNext())
        cboBox(0)->addItem(rows.text(QStringLiteral("Package")));
    rows.close();
}

void frmAddContract::LoadAgents()
{
    ListLoaders::LoadAgents(cboBox(1));
    // Sorting the model on its first column puts the agents in ascending order whatever order the
    // loader used.
    cboBox(1)->model()->sort(0);
}

void frmAddContract::LoadTaxRate()
{
    // The rate is read once at opening; readInputs copies it into every worksheet this window
    // saves.
    m_TaxRate = ListLoaders::LoadTaxRate();
}

void frmAddContract::LoadVisitsNeedingContracts()
{
    m_select->fill();
}

// Every payment option off, without their handling; their texts black.
void frmAddContract::optionsOff()
{
    for (int index : {0, 1, 2}) {
        setChecked(optButton(index), false);
        EntryForm::setCaptionColour(optButton(index), FocusColours::Black);
    }
}

// A date picker keeps its date when the new one lies before its lowest.
void frmAddContract::setDateNotBelowMinimum(QDateTimeEdit *picker, const QDate &date)
{
    // An invalid date, or one before the picker's minimum, leaves the picker unchanged, so a visit
    // dated before today keeps the arrive date already shown.
    if (date.isValid() && date >= picker->minimumDate())
        picker->setDate(date);
}

// ---- The row click ----

// Every input reset, then the clicked visit copied in. A click where no
// visit is leaves the visit's labels empty, the deposit at "0.00" and the
// depart date on the arrive date.
void frmAddContract::lvBusCo_Click()
{
    HourglassGuard hourglass;
    // A visit counts as picked only when the selected key names a row still in the list.
    const bool picked = m_list->rowWithKey(m_select->selected()) != nullptr;
    const auto value = [this](const char *field) { return m_select->value(QString::fromLatin1(field)); };
    const auto text = [&value](const char *field) { return ReportFormat::generalText(value(field)); };

    for (int index = 0; index <= 12; ++index)
        txtBox(index)->clear();
    optionsOff();
    // The combos are reset with their signals on, so clearing the hotel combo runs cboBox_Click,
    // which sets the depart date to the arrive date and unmarks the hotel captions.
    for (int index = 0; index <= 3; ++index)
        cboBox(index)->setCurrentIndex(-1);
    // Both times start at the current time; a visit without times therefore leaves the depart time
    // at the current minute, which departAndOfferChecks asks about later.
    datBox(2)->setTime(Clock::now().time());
    datBox(3)->setTime(Clock::now().time());
    ui->mskBox->clear();
    // Cleared before any copy, so a card number typed after a click on a visit without a card goes
    // through the full card rules.
    m_copiedCard.clear();

    ui->lblTransCoID->setText(text("TransCoID"));
    const auto copied = [picked](QLabel *label, const QString &value) {
        // A picked value is shown after one blank and an unpicked one as nothing; readInputs reads
        // these labels as they stand, blank included.
        label->setText(picked ? QLatin1Char(' ') + value : QString());
    };
    copied(lblData(0), text("GroupName"));
    copied(lblData(1), text("Add1"));
    copied(lblData(2), text("Add2"));
    copied(lblData(3), text("City") + QStringLiteral(", ") + text("State") + QLatin1Char(' ') + text("Zip"));
    copied(lblData(4), text("AreaCode") + QLatin1Char('-') + text("Phone1"));
    copied(lblData(5), text("Fax"));
    copied(lblData(6), text("Email"));
    copied(lblData(7), text("TransCo"));
    copied(lblData(8), text("Contact"));
    copied(lblData(9), text("PackageID"));
    copied(ui->lblID, text("GroupID"));

    txtBox(3)->setText(text("Patrons"));
    txtBox(4)->setText(text("Buses"));
    txtBox(5)->setText(text("Rooms"));
    txtBox(6)->setText(text("CompRooms"));
    txtBox(7)->setText(ReportFormat::format(value("CompRate"), QStringLiteral("###0.00")));
    setDateNotBelowMinimum(datBox(0), value("NextVisit").toDate());
    setDateNotBelowMinimum(datBox(1), value("DepartDate").toDate());
    if (value("ArriveTime").toTime().isValid())
        datBox(2)->setTime(value("ArriveTime").toTime());

    const auto select = [](QComboBox *box, const QString &entry) {
        // findText gives -1 when nothing matches exactly, so an unknown package, agent or hotel
        // answer leaves that combo with nothing chosen.
        box->setCurrentIndex(box->findText(entry, Qt::MatchExactly | Qt::MatchCaseSensitive));
    };
    select(cboBox(0), text("Package"));
    select(cboBox(1), text("Agent"));
    select(cboBox(2), text("Hotel"));
    // The deposit shows 0.00 first and is replaced only for a picked visit further down.
    txtBox(8)->setText(ReportFormat::format(0, QStringLiteral("0.00")));
    setHotelCaptions(cboBox(2)->currentText() == QLatin1String("YES"));

    txtBox(9)->setText(ReportFormat::format(value("LuggageFee"), QStringLiteral("##0.00")));
    txtBox(10)->setText(text("Nights"));
    if (picked)
        txtBox(8)->setText(ReportFormat::format(value("DepAmt"), QStringLiteral("###0.00")));
    if (value("DepartTime").toTime().isValid())
        datBox(3)->setTime(value("DepartTime").toTime());

    const QDate arrive = datBox(0)->date();
    // Recomputed after the nights are copied, and from the row's hotel answer rather than the
    // combo: with arrival on day D, "YES" and 3 nights, departure becomes D + 3; otherwise it
    // becomes D.
    if (text("Hotel") == QLatin1String("YES"))
        setDateNotBelowMinimum(datBox(1), arrive.addDays(qint64(EntryForm::leadingNumber(txtBox(10)->text()))));
    else
        setDateNotBelowMinimum(datBox(1), arrive);

    const QString payType = text("PayType");
    // Setting an option runs optbutton_Click, which clears the card fields, so the card details
    // have to be copied after this step and not before.
    if (payType == QLatin1String("Cash"))
        optButton(0)->setChecked(true);
    else if (payType == QLatin1String("Check"))
        optButton(1)->setChecked(true);
    else if (payType == QLatin1String("Credit Card"))
        optButton(2)->setChecked(true);

    const QString cardType = text("CardType");
    if (kCardTypes.contains(cardType)) {
        optButton(2)->setChecked(true);
        select(cboBox(3), cardType);
        // The copied number is kept so the rules can tell the masked number has not been touched
        // since.
        m_copiedCard = text("CardNumber");
        txtBox(0)->setText(m_copiedCard);
        ui->mskBox->setText(text("CardExpDate"));
        txtBox(11)->setText(text("NameOnCard"));
    }
    txtBox(12)->setText(text("StayLength"));
    FocusColours::setForeColour(ui->lblPayType, FocusColours::Blue);
}

// ---- Inputs ----

// The hotel stay: "YES" keeps a later depart date (else the day after the
// arrival) and marks the hotel captions; otherwise the depart date is the
// arrive date.
void frmAddContract::cboBox_Click(int index)
{
    if (index != 2)
        return;
    const QDate arrive = datBox(0)->date();
    // With arrival and departure both on day D, choosing "YES" moves departure to D + 1, while a
    // departure of D + 4 stays; "NO" or no choice sets departure back to D.
    if (cboBox(2)->currentText() == QLatin1String("YES")) {
        if (datBox(1)->date() <= arrive)
            datBox(1)->setDate(arrive.addDays(1));
        setHotelCaptions(true);
    } else {
        datBox(1)->setDate(arrive);
        setHotelCaptions(false);
    }
}

void frmAddContract::setHotelCaptions(bool marked)
{
    // The asterisk marks the four stay boxes that the hotel rules require when the answer is
    // "YES".
    const QString mark = marked ? QStringLiteral("* ") : QString();
    ui->lblRate->setText(mark + QStringLiteral("Room Rate:"));
    ui->lblComps->setText(mark + QStringLiteral("Comp'd Rooms:"));
    ui->lblRooms->setText(mark + QStringLiteral("Paid Rooms:"));
    ui->lblNights->setText(mark + QStringLiteral("Nights In Hotel:"));
}

void frmAddContract::setCardCaptions(bool marked)
{
    const QString mark = marked ? QStringLiteral("* ") : QString();
    ui->lblCardNumber->setText(mark + QStringLiteral("Card Number "));
    ui->lblNameOnCard->setText(mark + QStringLiteral("Name On Card "));
}

// A payment option switched on: its text blue, the others black; the card
// fields it does not use emptied; the focus to Save.
void frmAddContract::optbutton_Click(int index)
{
    for (int option : {0, 1, 2})
        EntryForm::setCaptionColour(optButton(option),
                                    optButton(option)->isChecked() ? FocusColours::Blue : FocusColours::Black);
    // The card number and name are cleared on every switch, even back to credit; after that the
    // card box no longer matches m_copiedCard, so the full card rules apply to whatever is typed
    // next.
    txtBox(0)->clear();
    txtBox(11)->clear();
    if (index != 1)
        txtBox(2)->clear();
    if (index != 2) {
        ui->mskBox->clear();
        cboBox(3)->setCurrentIndex(-1);
    }
    setCardCaptions(index == 2);
    ui->cmdSave->setFocus();
}

// ---- Save ----

TourContract::Worksheet frmAddContract::readInputs() const
{
    TourContract::Worksheet w;
    w.groupName = lblData(0)->text();
    w.groupId = ui->lblID->text();
    w.transCo = lblData(7)->text();
    w.transCoId = ui->lblTransCoID->text();
    w.add1 = lblData(1)->text();
    w.add2 = lblData(2)->text();
    w.city = lblData(3)->text();
    w.phone = lblData(4)->text();
    w.fax = lblData(5)->text();
    w.email = lblData(6)->text();
    w.contact = lblData(8)->text();
    w.packageId = lblData(9)->text();
    w.confNo = ui->lblConfNo->text();
    w.cardNumber = txtBox(0)->text();
    w.copiedCardNumber = m_copiedCard;
    w.checkNumber = txtBox(2)->text();
    w.nameOnCard = txtBox(11)->text();
    w.guests = txtBox(3)->text();
    w.buses = txtBox(4)->text();
    w.rooms = txtBox(5)->text();
    w.compRooms = txtBox(6)->text();
    w.nights = txtBox(10)->text();
    w.hours = txtBox(12)->text();
    w.roomRate = txtBox(7)->text();
    w.deposit = txtBox(8)->text();
    w.bagFee = txtBox(9)->text();
    w.package = cboBox(0)->currentText();
    w.agent = cboBox(1)->currentText();
    w.hotel = cboBox(2)->currentText();
    w.cardType = cboBox(3)->currentText();
    w.cash = optButton(0)->isChecked();
    w.check = optButton(1)->isChecked();
    w.credit = optButton(2)->isChecked();
    // Counts the digits actually typed into the mask, so an untouched "__/____" gives 0 and fails
    // the expiry rule for credit.
    w.expiryDigits = EntryForm::typedCount(ui->mskBox);
    w.expiry = ui->mskBox->displayText();
    w.arriveDate = datBox(0)->date();
    w.departDate = datBox(1)->date();
    w.arriveTime = datBox(2)->time();
    w.departTime = datBox(3)->time();
    QString notes = EntryForm::notesText(ui->rtBox);
    w.notes = StripCarriageReturns(notes);
    w.taxRate = m_TaxRate;
    w.today = Clock::today();
    return w;
}

// The same handler serves the duplicate check in beforeSave and the save pattern's own errors.
ErrorHandler frmAddContract::saveHandler() const
{
    ErrorHandler handler;
    handler.logTitle = QStringLiteral("Save Contract Procedure");
    handler.wording = BoxWording::InTheCodeModule;
    handler.procedureName = QStringLiteral("cmdSave");
    return handler;
}

bool frmAddContract::ContractExists(const QString &confNo)
{
    RowSet rows = dataAccess().FindContract(confNo);
    // A contract counts as existing whenever the search returns any row.
    const bool found = !rows.isEmpty();
    rows.close();
    return found;
}

// The boxes trimmed and a visit without a contract.
bool frmAddContract::beforeSave()
{
    // goOn stays false both when a contract already exists and when the guarded block fails.
    bool goOn = false;
    runGuarded(saveHandler(), this, [this, &goOn] {
        HourglassGuard hourglass;
        // Boxes are trimmed before the duplicate check and before the rules read them, so leading
        // and trailing blanks never reach a rule or the record.
        TrimTextBoxes(this);
        if (ContractExists(ui->lblConfNo->text())) {
            // The hourglass is released before the message so the box shows with the normal
            // cursor.
            hourglass.release();
            MsgBox::ok(QStringLiteral("A contract has already been prepared for this group. "),
                       MsgBox::Icon::Exclamation);
            return;
        }
        goOn = true;
    });
    return goOn;
}

// The rules; when they pass, the room boxes that hold no number show 0.
bool frmAddContract::ValidateContract()
{
    const TourContract::Worksheet w = readInputs();
    // Yes on the deposit question moves the focus to the deposit box and returns false, which ends
    // the check and the save there.
    const auto changeDeposit = [this] {
        txtBox(8)->setFocus();
        return false;
    };
    if (!EntryRules::validate(this, TourContract::rules(w, changeDeposit), w))
        return false;
    // Only after the rules pass: an empty paid-rooms box shows 0 and empty rate or deposit boxes
    // show 0.00.
    if (!EntryForm::isNumeric(txtBox(5)->text()))
        txtBox(5)->setText(QStringLiteral("0"));
    for (int index : {7, 8})
        if (!EntryForm::isNumeric(txtBox(index)->text()))
            txtBox(index)->setText(ReportFormat::format(0, QStringLiteral("0.00")));
    return true;
}

// After the confirmation: a depart time left at the current minute, and an
// offer whose terms are in the notes.
bool frmAddContract::departAndOfferChecks()
{
    const QString pattern = QStringLiteral("hh:mm AMPM");
    // Both times are compared as formatted text, so they match whenever they fall in the same
    // minute; answering No keeps the time and goes on.
    if (ReportFormat::format(datBox(3)->time(), pattern) == ReportFormat::format(Clock::now().time(), pattern)) {
        Cursor::reset();
        const MsgBox::Box question = EntrySave::question(
            QStringLiteral("The Depart Time is showing the same as or close to the current time. \n\n"
                           "Do you want to change the time to the actual departure time? "),
            MsgBox::Answer::Yes);
        if (MsgBox::show(question) == MsgBox::Answer::Yes) {
            datBox(3)->setFocus();
            return false;
        }
    }
    // The "SEE NOTES" offer needs notes with something other than blanks in them.
    if (cboBox(0)->currentText() == QLatin1String("SEE NOTES") && TrimBlanks(ui->rtBox->toPlainText()).isEmpty()) {
        Cursor::reset();
        MsgBox::ok(QStringLiteral("Enter Promotion Offer information in the NOTES field below"));
        ui->rtBox->setFocus();
        return false;
    }
    return true;
}

bool frmAddContract::writeContract()
{
    const TourContract::Record &r = *m_record;
    // The key is drawn only now, when the record is about to be written, and is kept in
    // m_contractId for printing.
    m_contractId = TourContract::MakeContractID();
    return dataAccess().AddContract(r.texts, r.counts, r.amounts, r.dates, r.package, r.notes, r.taxRate, m_contractId,
                                    r.confNo, r.hotel);
}

// Asked after a stored contract; No says where to find it later.
void frmAddContract::printContract()
{
    Cursor::reset();
    const MsgBox::Box offer =
        EntrySave::question(QStringLiteral("Do you want to print the Contract now?"), MsgBox::Answer::No);
    if (MsgBox::show(offer) != MsgBox::Answer::Yes) {
        MsgBox::ok(QStringLiteral("You can review and print the contract later by selecting:  \n"
                                  "Reports > Contracts > Tour Operator Contracts\n"
                                  "on the menu bar at the Orvanta main screen."),
                   MsgBox::Icon::Information);
        return;
    }
    HourglassGuard hourglass;
    // Only the key and the hotel answer are needed to print, and both are read before the
    // worksheet is cleared and the list read again.
    const QString hotel = m_record->hotel;
    cmdClear_Click();
    LoadVisitsNeedingContracts();
    PrintSheets::printTourContract(m_contractId, hotel);
}

void frmAddContract::cmdSave_Click()
{
    Cursor::reset();
    // A picked visit's label holds at least its leading blank, so an empty label means no visit is
    // chosen.
    if (lblData(0)->text().isEmpty()) {
        MsgBox::ok(QStringLiteral("Please select a Group from the list above"), MsgBox::Icon::None);
        return;
    }
    // Emptied at the start and end of each save, so no step ever reads a record left over from an
    // earlier attempt.
    m_record.reset();
    EntrySave::Pattern save;
    save.beforeConfirm = [this] { return beforeSave(); };
    save.validate = [this] { return ValidateContract(); };
    save.confirm = EntrySave::question(QStringLiteral("Is all the information correct?   "), MsgBox::Answer::Yes);
    // The record of inputs the rules passed (no count beyond its 16 bits);
    // the zeros the rules show in empty boxes read as the empty boxes did.
    save.check = [this] {
        m_record = TourContract::record(readInputs());
        return departAndOfferChecks();
    };
    save.write = [this] { return writeContract(); };
    save.refused = EntrySave::warning(QStringLiteral("Transaction canceled - Contract NOT Saved! "));
    save.refused.title = QStringLiteral("Contract Not Saved");
    save.refused = EntrySave::changedMeanwhile(save.refused);
    // The visit was cancelled or contracted meanwhile: the inputs stay, the list is read again.
    save.afterRefusal = [this] { m_select->afterRefusal(); };
    save.print = [this] { printContract(); };
    save.offerAnother = EntrySave::question(QStringLiteral("Do you want to add another contract? "), MsgBox::Answer::No);
    save.another = [this] {
        cmdClear_Click();
        LoadVisitsNeedingContracts();
    };
    save.finish = [this] { cmdExit_Click(); };
    save.onError = saveHandler();
    EntrySave::run(save, this);
    m_record.reset();
}

// ---- Clear, Exit ----

// Every input and the chosen visit emptied; the list stays.
void frmAddContract::cmdClear_Click()
{
    // ClearForm runs first; the hidden labels, hidden boxes and the chosen visit are then cleared
    // and hidden explicitly.
    ClearForm(this);
    for (QWidget *hidden : {static_cast<QWidget *>(lblData(9)), static_cast<QWidget *>(lblData(10)),
                            static_cast<QWidget *>(ui->lblID), static_cast<QWidget *>(ui->lblTransCoID),
                            static_cast<QWidget *>(txtBox(1))})
        hidden->hide();
    for (int index = 0; index <= 10; ++index)
        lblData(index)->clear();
    optionsOff();
    // With signals on, clearing the hotel combo runs cboBox_Click again, which puts the depart
    // date back on the arrive date and unmarks the hotel captions.
    for (int index = 0; index <= 3; ++index)
        cboBox(index)->setCurrentIndex(-1);
    ui->mskBox->clear();
    setHotelCaptions(false);
    m_select->clearSelection();
    ui->lblID->clear();
    m_copiedCard.clear();
    for (int index : {0, 1}) {
        // The minimum is set to today again here, as well as at opening.
        datBox(index)->setMinimumDate(Clock::today());
        datBox(index)->setDate(Clock::today());
    }
    for (int index : {2, 3})
        datBox(index)->setTime(QTime(0, 0));
    FocusColours::setForeColour(ui->lblPayType, FocusColours::Black);
    ui->lvBusCo->setFocus();
}

void frmAddContract::cmdExit_Click()
{
    // Leaving goes through the selection's exit rather than closing the window directly.
    m_select->exit();
}
