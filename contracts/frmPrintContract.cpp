/*
 * Builds a modal dialog that shows one tour visit awaiting a contract, lets the user finish the
 * departure, amounts and notes, then stores the contract and prints it. The constructor takes
 * GroupID and ConfNo from the arguments map, and Form_Load fills the labels and boxes from that
 * visit. Printing goes from cmdPrint_Click to printClick to storeContract, which checks the
 * inputs, computes charges through TourContract and adds the contract through the data component;
 * PrintSheets then prints it by its new ID. m_arriveDate, m_arriveTime and m_TaxRate carry values
 * from loading to printing. Once m_contractId is set, later clicks print again without storing.
 */
#include "contracts/frmPrintContract.h"
#include "ui_frmPrintContract.h"

#include "contracts/TourContract.h"
#include "platform/Clock.h"
#include "platform/Cursor.h"
#include "platform/MessageBox.h"
#include "reports/PrintSheets.h"
#include "shared/Format.h"
#include "shared/modShared.h"
#include "shell/DateTyping.h"
#include "shell/EntryForm.h"
#include "shell/EntryRules.h"
#include "shell/EntrySave.h"
#include "shell/FocusColours.h"
#include "shell/ListLoaders.h"
#include "zelvo/DataComponent.h"

#include <QDateTimeEdit>

namespace {

// Used to show the arrival time and to compare the departure time with the clock as displayed
// text, so that comparison is to the minute.
const QString kTimePattern = QStringLiteral("hh:mm AMPM");

} // namespace

frmPrintContract::frmPrintContract(const QVariantMap &arguments, QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::frmPrintContract>())
{
    ui->setupUi(this);
    // Must run before any txtBox, lblData or datBox lookup, since those find controls by the
    // indexed names set here.
    EntryForm::nameIndexedControls(this);
    setObjectName(QStringLiteral("frmPrintContract"));
    setModal(true);

    // Pairs an input with its caption so focus on the input colours that caption blue; used for
    // departure date, departure time and notes.
    const auto blue = [](QWidget *input, QWidget *caption) {
        return std::pair<QWidget *, EntryForm::Highlight>{input, {.label = caption, .labelColour = FocusColours::Blue}};
    };
    EntryForm::setUp(this, {
        .font = arialFont(8.25, true),
        .captionBoxes = {ui->lblGroupName, ui->lblAdd1, ui->lblAdd2, ui->lblCity, ui->lblPhone, ui->lblFax,
                         ui->lblEmail, ui->lblTransCo, ui->lblContact, ui->lblOffer, ui->lblAgent, ui->lblGuests,
                         ui->lblBuses, ui->lblADate, ui->lblATime, ui->lblDDate, ui->lblDTime, ui->lblHotel,
                         ui->lblNights, ui->lblRooms, ui->lblComps, ui->lblRate, ui->lblDeposit, ui->lblBagFee,
                         ui->lblPayType, ui->lblCheckNumber, ui->lblCardNumber, ui->lblExpDate, ui->lblNameOnCard,
                         ui->Label2, ui->lblNotes},
        .buttons = {ui->cmdPrint, ui->cmdExit},
        .highlights = {blue(datBox(0), ui->lblDDate), blue(datBox(1), ui->lblDTime), blue(ui->rtBox, ui->lblNotes)},
        .escape = [this] { reject(); },
    });
    EntryForm::limitNotes(ui->rtBox, 250);
    // The departure date shows in the same short form as the arrival date label.
    datBox(0)->setDisplayFormat(ReportFormat::shortDateFormat());

    connect(ui->cmdPrint, &QPushButton::clicked, this, &frmPrintContract::cmdPrint_Click);
    connect(ui->cmdExit, &QPushButton::clicked, this, &frmPrintContract::cmdExit_Click);

    // A missing key reads as an empty string, which LoadVisitForContract treats as no visit.
    Form_Load(arguments.value(QStringLiteral("GroupID")).toString(),
              arguments.value(QStringLiteral("ConfNo")).toString());
}

frmPrintContract::~frmPrintContract() = default;

QLineEdit *frmPrintContract::txtBox(int index) const
{
    return EntryForm::indexed<QLineEdit>(this, "txtBox", index);
}

QLabel *frmPrintContract::lblData(int index) const
{
    return EntryForm::indexed<QLabel>(this, "lblData", index);
}

QDateTimeEdit *frmPrintContract::datBox(int index) const
{
    return EntryForm::indexed<QDateTimeEdit>(this, "datBox", index);
}

// ---- Opening ----

// A fresh DataAccess, the visit, the tax rate. Nothing here stops the
// window: what cannot be read stays empty (and is logged).
void frmPrintContract::Form_Load(const QString &groupId, const QString &confNo)
{
    HourglassGuard hourglass;
    setWindowTitle(QStringLiteral("Print Contract WorkSheet"));
    const QString logTitle = QStringLiteral("Print Contract Load Procedure");
    // Three separate passOver calls, so a failure in one step does not skip the next; the data
    // access comes first because the visit read goes through it.
    passOver(logTitle, [] { CreateDataAccess(); });
    passOver(logTitle, [&] { LoadVisitForContract(groupId, confNo); });
    passOver(logTitle, [this] { m_TaxRate = ListLoaders::LoadTaxRate(); });
}

void frmPrintContract::LoadVisitForContract(const QString &groupId, const QString &confNo)
{
    // Told no visit, it shows none (both keys empty would ask for every visit).
    if (groupId.isEmpty() || confNo.isEmpty())
        return;
    // Only the first row is shown; any further rows are left unread.
    RowSet visit = dataAccess().GetVisitsNeedingContract(groupId, confNo);
    if (visit.isEmpty())
        return;
    visit.moveFirst();
    const auto text = [&visit](const char *field) { return ReportFormat::generalText(visit.value(QString::fromLatin1(field))); };
    lblData(0)->setText(text("GroupName"));
    lblData(1)->setText(text("Add1"));
    lblData(2)->setText(text("Add2"));
    // Joins the parts as "city, state zip"; an empty part still leaves its separator.
    lblData(3)->setText(text("City") + QStringLiteral(", ") + text("State") + QLatin1Char(' ') + text("Zip"));
    lblData(4)->setText(text("AreaCode") + QLatin1Char('-') + text("Phone1"));
    lblData(5)->setText(text("Fax"));
    lblData(7)->setText(text("TransCo"));
    ui->lblTransCoID->setText(text("TransCoID"));
    txtBox(3)->setText(text("Patrons"));
    txtBox(4)->setText(text("Buses"));
    // Arrival is kept as date and time values, not only as label text, because storeContract
    // builds the contract from them and rejects an invalid date.
    m_arriveDate = visit.date(QStringLiteral("NextVisit"));
    m_arriveTime = visit.time(QStringLiteral("ArriveTime"));
    lblData(16)->setText(ReportFormat::shortDate(m_arriveDate));
    lblData(17)->setText(ReportFormat::format(m_arriveTime, kTimePattern));
    // Each departure value replaces the box value only when the visit holds a valid one; otherwise
    // the box keeps what it had.
    if (visit.date(QStringLiteral("DepartDate")).isValid())
        datBox(0)->setDate(visit.date(QStringLiteral("DepartDate")));
    if (visit.time(QStringLiteral("DepartTime")).isValid())
        datBox(1)->setTime(visit.time(QStringLiteral("DepartTime")));
    lblData(13)->setText(text("Package"));
    lblData(9)->setText(text("PackageID"));
    lblData(14)->setText(text("Agent"));
    txtBox(5)->setText(text("Rooms"));
    txtBox(6)->setText(text("CompRooms"));
    // Shown with two decimals, so 89.5 appears as 89.50.
    txtBox(7)->setText(ReportFormat::format(visit.value(QStringLiteral("CompRate")), QStringLiteral("###0.00")));
    lblData(6)->setText(text("Email"));
    lblData(8)->setText(text("Contact"));
    lblData(15)->setText(text("Hotel"));
    txtBox(9)->setText(ReportFormat::format(visit.value(QStringLiteral("LuggageFee")), QStringLiteral("##0.00")));
    ui->lblConfNo->setText(text("ConfNo"));
    txtBox(10)->setText(text("Nights"));
    lblData(19)->setText(text("PayType"));
    lblData(18)->setText(text("CardType"));
    txtBox(0)->setText(text("CardNumber"));
    lblData(12)->setText(text("CardExpDate"));
    txtBox(11)->setText(text("NameOnCard"));
    txtBox(8)->setText(text("DepAmt"));
    ui->lblID->setText(text("GroupID"));
    txtBox(12)->setText(text("StayLength"));
    // For a hotel stay the departure date becomes arrival plus Nights, overriding DepartDate:
    // arrival on day 10 with 3 nights gives day 13.
    if (text("Hotel") == QLatin1String("YES"))
        datBox(0)->setDate(m_arriveDate.addDays(visit.integer(QStringLiteral("Nights"))));
    visit.close();
}

// ---- Print ----

// Stores the contract once: a later click after a failed print prints the
// stored one again. False when the component refused it.
bool frmPrintContract::storeContract()
{
    using namespace TourContract;
    // One string per ContractText slot, sized by Count, so each index assigned below exists.
    QStringList texts(ContractText::Count);
    texts[ContractText::GroupName] = lblData(0)->text();
    texts[ContractText::GroupID] = ui->lblID->text();
    texts[ContractText::TransCo] = lblData(7)->text();
    texts[ContractText::TransCoID] = ui->lblTransCoID->text();
    texts[ContractText::Add1] = lblData(1)->text();
    texts[ContractText::Add2] = lblData(2)->text();
    texts[ContractText::City] = lblData(3)->text();
    texts[ContractText::Phone] = lblData(4)->text();
    texts[ContractText::Fax] = lblData(5)->text();
    texts[ContractText::Email] = lblData(6)->text();
    texts[ContractText::Contact] = lblData(8)->text();
    texts[ContractText::PayType] = lblData(19)->text();
    // The visit holds its card number masked; it is stored masked whatever it holds.
    const QString masked = maskedCardNumber(txtBox(0)->text());
    // Each slot gets its own placeholder when the masked number is empty.
    texts[ContractText::CardNumber] = masked.isEmpty() ? NoCardNumber : masked;
    texts[ContractText::FakeCardNo] = masked.isEmpty() ? QStringLiteral("************") : masked;
    // Empty expiry and check number are stored as their placeholders, never as blank text.
    texts[ContractText::ExpDate] = lblData(12)->text().isEmpty() ? NoExpiry : lblData(12)->text();
    texts[ContractText::CheckNumber] = txtBox(2)->text().isEmpty() ? NoCheckNumber : txtBox(2)->text();
    texts[ContractText::Agent] = lblData(14)->text();
    texts[ContractText::PackageID] = lblData(9)->text();
    texts[ContractText::CardType] = lblData(18)->text();
    // The card name is stored in upper case whatever was typed.
    texts[ContractText::NameOnCard] = txtBox(11)->text().toUpper();

    PrintedContract c;
    c.package = lblData(13)->text();
    c.hotel = lblData(15)->text();
    QString notes = EntryForm::notesText(ui->rtBox);
    // Carriage returns are stripped before the notes are stored.
    c.notes = StripCarriageReturns(notes);
    // Counts are read from the boxes' text; charges below are computed from these same values.
    c.patrons = countReading(txtBox(3)->text());
    c.buses = countReading(txtBox(4)->text());
    c.rooms = countReading(txtBox(5)->text());
    c.compRooms = countReading(txtBox(6)->text());
    c.nights = countReading(txtBox(10)->text());
    c.stayLength = countReading(txtBox(12)->text());

    ChargeInputs in;
    in.patrons = c.patrons;
    in.rooms = c.rooms;
    in.compRooms = c.compRooms;
    in.nights = c.nights;
    in.roomRate = amountReading(txtBox(7)->text());
    in.deposit = amountReading(txtBox(8)->text());
    in.bagFee = amountReading(txtBox(9)->text());
    in.taxRate = m_TaxRate;
    // Charges come from the counts, the rate, deposit and bag fee in the boxes, and the tax rate
    // read at opening; the contract stores the results beside the raw room rate, bag fee and tax
    // rate.
    const Charges charges = ComputeContractCharges(in);
    c.totalRooms = charges.totalRooms;
    c.roomRate = in.roomRate;
    c.depositAmt = charges.depositAmt;
    c.bagFee = in.bagFee;
    c.taxAmt = charges.taxAmt;
    c.totalTax = charges.totalTax;
    c.roomAfterTax = charges.roomAfterTax;
    c.totalRoomAmt = charges.totalRoomAmt;
    c.porterage = charges.porterage;
    c.totalAmt = charges.totalAmt;
    c.balanceDue = charges.balanceDue;
    c.taxRate = m_TaxRate;

    // A window that found no visit has no arrival to contract.
    if (!m_arriveDate.isValid())
        throw AppError(ErrorNumber::TypeMismatch, QStringLiteral("Type mismatch"));
    c.arriveDate = m_arriveDate;
    // Seconds are dropped: the contract keeps hour and minute only.
    c.arriveTime = QTime(m_arriveTime.hour(), m_arriveTime.minute());
    c.departDate = datBox(0)->date();
    c.departTime = QTime(datBox(1)->time().hour(), datBox(1)->time().minute());
    c.confNo = ui->lblConfNo->text();

    // What the boxes show of the amounts read.
    if (!EntryForm::isNumeric(txtBox(5)->text()))
        txtBox(5)->setText(QStringLiteral("0"));
    // Rate (7) and deposit (8) boxes that are not numbers show 0.00, as rooms shows 0; the values
    // stored were read above, before this.
    for (int index : {7, 8})
        if (!EntryForm::isNumeric(txtBox(index)->text()))
            txtBox(index)->setText(ReportFormat::format(0, QStringLiteral("0.00")));

    // A departure time that formats the same as the clock, both 02:15 PM for example, raises the
    // question below.
    if (ReportFormat::format(Clock::now().time(), kTimePattern) == ReportFormat::format(datBox(1)->time(), kTimePattern)) {
        Cursor::reset();
        const MsgBox::Box question = EntrySave::question(
            QStringLiteral("The departure time is the same as the current time. \n\n"
                           "Do you want to change it to the actual departure time? "),
            MsgBox::Answer::Yes);
        if (MsgBox::show(question) == MsgBox::Answer::Yes) {
            // Yes stops without storing and puts focus on the departure time, so it can be changed
            // and Print clicked again.
            datBox(1)->setFocus();
            return false;
        }
        // Hourglass back on for the store, since the question reset it.
        Cursor::hourglass();
    }

    // The ID is made just before the add and kept only when the add succeeds.
    c.contractId = MakeContractID();
    if (!dataAccess().AddPrintedContract(texts, c)) {
        Cursor::reset();
        MsgBox::Box refused = EntrySave::warning(QStringLiteral("Transaction canceled - Contract NOT Saved! "));
        refused.title = QStringLiteral("Contract Not Saved");
        MsgBox::show(refused);
        return false;
    }
    // Setting m_contractId makes printClick skip the checks and the store on later clicks.
    m_contractId = c.contractId;
    return true;
}

// True when the contract was printed.
bool frmPrintContract::printClick()
{
    HourglassGuard hourglass;
    TrimTextBoxes(this);
    // Checks run in order: texts fit, then hours rules against the stay length in txtBox(12), then
    // storing; any false stops before printing.
    if (m_contractId.isEmpty()
        && (!EntryRules::textsFit(this)
            || !EntryRules::validate(this, TourContract::hoursRules(), txtBox(12)->text()) || !storeContract()))
        return false;
    // The hotel name is trimmed and upper-cased before it reaches the printed sheet.
    PrintSheets::printTourContract(m_contractId, TrimBlanks(lblData(15)->text()).toUpper());
    return true;
}

void frmPrintContract::cmdPrint_Click()
{
    // When takeTyped reports false the click stops before any box is read.
    if (!DateTyping::takeTyped(this))
        return;
    // Errors thrown in printClick, such as the type mismatch for a missing arrival, are reported
    // through this handler under cmdPrint.
    ErrorHandler onError;
    onError.logTitle = QStringLiteral("Print Contract Procedure");
    onError.wording = BoxWording::InTheCodeModule;
    onError.procedureName = QStringLiteral("cmdPrint");
    bool printed = false;
    runGuarded(onError, this, [this, &printed] { printed = printClick(); });
    // The dialog closes as accepted only after a print; a refusal, an answered question or an
    // error leaves it open.
    if (printed)
        done(QDialog::Accepted);
}

// Closes as its close box does (not while a box it asked is open).
void frmPrintContract::cmdExit_Click()
{
    // The cursor is reset first, so no hourglass stays after the window closes.
    Cursor::reset();
    close();
}
