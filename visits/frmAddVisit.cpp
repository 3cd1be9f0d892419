#include "visits/frmAddVisit.h"
#include "ui_frmAddVisit.h"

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
#include "zelvo/Money.h"

#include <QMdiSubWindow>
#include <QTreeWidget>

namespace {

// A loader that fails leaves its list as far as it got; the window opens.
const QString kLoadTitle = QStringLiteral("Add New Visit Load Procedure");

const QColor kWhite{0xFF, 0xFF, 0xFF};
const QColor kGrey{0xC0, 0xC0, 0xC0};

// The group list's columns (the first is the row's key).
enum Column { GID, GroupName, Add1, Add2, City, Telephone, Fax, Contact, TaxNo, InsExp, Transport, Schedule, Agent,
              Miles, TID };

void setBackground(QLabel *label, const QColor &colour)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, colour);
    label->setPalette(palette);
    label->setAutoFillBackground(true);
}

void setTextColour(QLabel *label, const QColor &colour)
{
    FocusColours::setForeColour(label, colour);
}

} // namespace

frmAddVisit::frmAddVisit(QWidget *parent) : QWidget(parent), ui(std::make_unique<Ui::frmAddVisit>())
{
    ui->setupUi(this);
    EntryForm::nameIndexedControls(this);
    setObjectName(QStringLiteral("frmAddVisit"));

    // The date picker: the system's short date with a four-digit year.
    datPik(0)->setDisplayFormat(ReportFormat::shortDateFormat());
    datPik(1)->setDisplayFormat(QStringLiteral("h:mm AP"));
    // The notes take what their tool tip promises; the insurance notes the
    // save puts at their head come on top.
    EntryForm::limitNotes(ui->rtBox, VisitRules::NotesLimit);
    cboBox(3)->addItems({QStringLiteral("Visa"), QStringLiteral("Master Card"), QStringLiteral("Am Express"),
                         QStringLiteral("Discover"), QStringLiteral("Diners Club")});
    for (int index = 0; index <= 11; ++index)
        setBackground(lblData(index), kWhite);
    setBackground(ui->lblTotalAmt, kWhite);
    // The last confirmation number is kept there, unreadable on the window.
    setTextColour(ui->lblConfNo, kGrey);
    lblData(10)->hide();
    ui->lblID->hide();

    const auto red = [](QWidget *label) { return EntryForm::Highlight{.label = label}; };
    EntryForm::setUp(this, {
        .font = arialFont(8.25, true),
        .captionBoxes = {ui->lblGroup, ui->LblAdd1, ui->lblAdd2, ui->lblCity, ui->lblPhone, ui->lblFax,
                         ui->lblContact, ui->lblSchedule, ui->lblTaxID, ui->lblInsExp, ui->lblTransCo, ui->lblAgent,
                         ui->lblOffer, ui->lblBuses, ui->lblGuests, ui->lblNextVisit, ui->lblTime, ui->lblHours,
                         ui->lblNights, ui->lblBagFee, ui->lblRate, ui->lblTotal, ui->lblRooms, ui->lblComp,
                         ui->lblDepAmt, ui->lblPerHead, ui->lblCard, ui->lblAcct, ui->lblNameOnCard, ui->lblExpDate},
        .buttons = {ui->cmdSave, ui->cmdClear, ui->cmdExit, ui->cmdTotalFee},
        .highlights = {
            {txtBox(0), red(ui->lblBuses)}, {txtBox(1), red(ui->lblGuests)}, {txtBox(2), red(ui->lblNights)},
            {txtBox(3), red(ui->lblBagFee)}, {txtBox(4), red(ui->lblRate)}, {txtBox(5), red(ui->lblRooms)},
            {txtBox(6), red(ui->lblComp)}, {txtBox(7), red(ui->lblDepAmt)},
            {txtBox(8), {.label = ui->lblPerHead, .buttons = {ui->cmdTotalFee}}},
            {txtBox(10), red(ui->lblAcct)}, {txtBox(11), red(ui->lblNameOnCard)}, {txtBox(12), red(ui->lblHours)},
            {cboBox(0), red(ui->lblAgent)}, {cboBox(1), red(ui->lblOffer)}, {cboBox(3), red(ui->lblCard)},
            {chkBox(0), red(chkBox(0))}, {chkBox(1), red(chkBox(1))}, {chkBox(2), red(chkBox(2))},
            {chkBox(3), red(chkBox(3))},
            {optbutton(0), red(ui->lblPayType)}, {optbutton(1), red(ui->lblPayType)},
            {optbutton(2), red(ui->lblPayType)},
            {datPik(0), red(ui->lblNextVisit)}, {datPik(1), red(ui->lblTime)},
            {ui->mskBox, {.label = ui->lblExpDate, .caretToStart = true}}, {ui->rtBox, red(ui->lblNotes)},
        },
        .enterChain = {
            {cboBox(0), cboBox(1)}, {cboBox(1), txtBox(0)}, {txtBox(0), txtBox(1)}, {txtBox(1), datPik(0)},
            {datPik(0), datPik(1)}, {datPik(1), txtBox(12)}, {txtBox(12), chkBox(0)}, {chkBox(0), chkBox(1)},
            {chkBox(1), chkBox(2)}, {chkBox(2), chkBox(3)}, {chkBox(3), txtBox(2)}, {txtBox(2), txtBox(3)},
            {txtBox(3), txtBox(4)}, {txtBox(4), txtBox(5)}, {txtBox(5), txtBox(6)}, {txtBox(6), txtBox(7)},
            {txtBox(7), txtBox(8)}, {txtBox(8), txtBox(9)}, {txtBox(9), optbutton(0)}, {optbutton(0), cboBox(3)},
            {optbutton(1), cboBox(3)}, {optbutton(2), cboBox(3)}, {cboBox(3), txtBox(10)}, {txtBox(10), txtBox(11)},
            {txtBox(11), ui->mskBox},
        },
    });
    // The name on the card is stored in capitals.
    EntryForm::storedIn(txtBox(11), EntryForm::StoredCase::Capitals);

    using L = ListViewFill;
    const auto column = [](const char *caption, int width, Qt::Alignment alignment, QStringList fields,
                           L::Format format = L::asText()) {
        return L::Column{QString::fromLatin1(caption), width, alignment, std::move(fields), std::move(format)};
    };
    m_list = new ListViewFill(ui->lvBusCo, {
        column("GID", 1000, Qt::AlignLeft, {QStringLiteral("GroupID")}, L::asKey()),
        column("Group Name", 3000, Qt::AlignLeft, {QStringLiteral("GroupName")}),
        column("Address", 2200, Qt::AlignLeft, {QStringLiteral("Add1")}),
        column("Address", 1500, Qt::AlignLeft, {QStringLiteral("Add2")}),
        // "City, ST Zip"
        column("City", 2500, Qt::AlignLeft, {QStringLiteral("City"), QStringLiteral("State"), QStringLiteral("Zip")},
               L::joined(QStringList{QStringLiteral(", "), QStringLiteral(" ")})),
        column("Telephone", 1400, Qt::AlignLeft, {QStringLiteral("AreaCode"), QStringLiteral("Phone1")},
               L::joined(QStringLiteral("-"))),
        column("FAX", 1400, Qt::AlignLeft, {QStringLiteral("Fax")}),
        column("Contact", 1800, Qt::AlignHCenter, {QStringLiteral("Contact")}),
        column("Tax #", 1400, Qt::AlignHCenter, {QStringLiteral("TaxID")}),
        column("Ins Exp", 1200, Qt::AlignLeft, {QStringLiteral("InsExpires")}, L::asShortDate()),
        column("Transport", 2200, Qt::AlignLeft, {QStringLiteral("TransCo")}),
        column("Schedule", 1200, Qt::AlignHCenter, {QStringLiteral("Schedule")}),
        column("Agent", 1800, Qt::AlignLeft, {QStringLiteral("Agent")}),
        column("Miles", 800, Qt::AlignHCenter, {QStringLiteral("Miles")}, L::asNumber()),
        column("TID", 800, Qt::AlignHCenter, {QStringLiteral("TransCoID")}, L::asKey()),
    }, ui->proBar);
    m_list->setKeyField(QStringLiteral("GroupID"));
    m_list->setKeptFields({QStringLiteral("InsExpires"), QStringLiteral("TransCoID")});

    ErrorHandler readError;
    readError.logTitle = QStringLiteral("Load Groups Procedure");
    readError.wording = BoxWording::SeeTheCodeModule;
    readError.procedureName = QStringLiteral("Load Groups");
    // Every group is listed: on a large file they come a page at a time.
    m_pages = new ListPages(this, {
        .list = m_list,
        .source = ListPages::longList(DataComponent::LongList::GroupsForVisit),
        .readError = readError,
    });
    m_select = new ListSelect(this, {
        .list = m_list,
        .selection = ui->lblID,
        .read = [this] { return m_pages->firstPage(); },
        .emptyWarning = QStringLiteral("No Group records were found!  "),
        .readError = readError,
        .noSelection = QString(),
        .picked = [this] { lvBusCo_Click(); },
        .nothingPicked = [this] { lvBusCo_Click(); },
    });

    connect(ui->cmdSave, &QPushButton::clicked, this, &frmAddVisit::cmdSave_Click);
    connect(ui->cmdClear, &QPushButton::clicked, this, &frmAddVisit::cmdClear_Click);
    connect(ui->cmdExit, &QPushButton::clicked, this, &frmAddVisit::cmdExit_Click);
    connect(ui->cmdTotalFee, &QPushButton::clicked, this, &frmAddVisit::cmdTotalFee_Click);
    for (int index : {0, 1, 2})
        connect(optbutton(index), &QRadioButton::toggled, this, [this, index](bool chosen) {
            if (chosen)
                optbutton_Click(index);
        });
    setFocusProxy(ui->lvBusCo);

    Form_Load();
}

frmAddVisit::~frmAddVisit() = default;

QLabel *frmAddVisit::lblData(int index) const
{
    return EntryForm::indexed<QLabel>(this, "lblData", index);
}

QComboBox *frmAddVisit::cboBox(int index) const
{
    return EntryForm::indexed<QComboBox>(this, "cboBox", index);
}

QLineEdit *frmAddVisit::txtBox(int index) const
{
    return EntryForm::indexed<QLineEdit>(this, "txtBox", index);
}

QCheckBox *frmAddVisit::chkBox(int index) const
{
    return EntryForm::indexed<QCheckBox>(this, "chkBox", index);
}

QRadioButton *frmAddVisit::optbutton(int index) const
{
    return EntryForm::indexed<QRadioButton>(this, "optbutton", index);
}

QDateTimeEdit *frmAddVisit::datPik(int index) const
{
    return EntryForm::indexed<QDateTimeEdit>(this, "datPik", index);
}

// ---- Opening ----

// Caption, a fresh DataAccess, then the tax rate, agents, packages, the
// date defaults and the groups. A list that cannot be read stays as far as
// it got (the failure is logged); the groups say theirs in the error box.
void frmAddVisit::Form_Load()
{
    HourglassGuard hourglass;
    setWindowTitle(QStringLiteral("Add New Visit"));
    passOver(kLoadTitle, [] { CreateDataAccess(); });
    passOver(kLoadTitle, [this] { m_TaxRate = ListLoaders::LoadTaxRate(); });
    passOver(kLoadTitle, [this] { ListLoaders::LoadAgents(cboBox(0)); });
    passOver(kLoadTitle, [this] { ListLoaders::LoadPackages(cboBox(1), ui->proBar); });
    for (int index : {0, 1, 3})
        cboBox(index)->setCurrentIndex(-1);
    SetVisitDateDefaults();
    LoadGroups();
    // The list starts in name order; the first header click sorts the other way.
    m_list->startSortedBy(GroupName);
    ui->lvBusCo->setFocus();
}

// The visit a week ahead (no earlier than today), arriving at 8:00 AM.
void frmAddVisit::SetVisitDateDefaults()
{
    const QDate today = Clock::today();
    datPik(0)->setEnabled(true);
    datPik(0)->setMinimumDate(QDate(1900, 1, 1));
    datPik(0)->setDate(today.addDays(7));
    datPik(0)->setMinimumDate(today);
    datPik(1)->setEnabled(true);
    datPik(1)->setTime(QTime(8, 0));
}

void frmAddVisit::LoadGroups()
{
    m_select->fill();
}

// ---- The row click ----

// Every box, option, list and group label reset, then the picked group's
// data with its warnings in red; the typed numbers stay. A click where no
// group is leaves the group labels empty.
void frmAddVisit::lvBusCo_Click()
{
    resetChoices();
    for (int index = 0; index <= 11; ++index) {
        lblData(index)->clear();
        setTextColour(lblData(index), FocusColours::Black);
    }
    m_insExpires = QDate();
    m_transCoId.clear();
    if (const QTreeWidgetItem *row = m_list->rowWithKey(m_select->selected()))
        showGroup(row);
    txtBox(7)->setText(VisitCalc::amountText(200));
    Cursor::reset();
    cboBox(0)->setFocus();
}

// The group's cells in the labels behind a blank, its agent chosen.
void frmAddVisit::showGroup(const QTreeWidgetItem *row)
{
    const auto cell = [row](int c) { return row->text(c); };
    const QList<std::pair<int, int>> shown = {{0, GroupName}, {1, Add1}, {2, Add2}, {3, City}, {4, Telephone},
                                              {5, Fax}, {6, Contact}, {7, Schedule}};
    for (const auto &[label, c] : shown)
        lblData(label)->setText(QLatin1Char(' ') + cell(c));

    const QString taxId = cell(TaxNo);
    setTextColour(lblData(8), TrimBlanks(taxId) == QLatin1String("NO TAX NUMBER") ? EntryForm::Red
                                                                                  : FocusColours::Black);
    lblData(8)->setText(QLatin1Char(' ') + taxId);

    m_insExpires = m_select->value(QStringLiteral("InsExpires")).toDate();
    setTextColour(lblData(9), m_insExpires.isValid() && m_insExpires < Clock::today() ? EntryForm::Red
                                                                                        : FocusColours::Black);
    if (m_insExpires.isValid())
        lblData(9)->setText(QLatin1Char(' ') + ReportFormat::shortDate(m_insExpires));
    lblData(10)->setText(QLatin1Char(' ') + cell(Miles));

    cboBox(0)->setCurrentIndex(cboBox(0)->findText(cell(Agent), Qt::MatchExactly | Qt::MatchCaseSensitive));
    m_transCoId = m_select->value(QStringLiteral("TransCoID")).toString();
    const QString transCo = cell(Transport);
    setTextColour(lblData(11), transCo == QLatin1String("UNDECIDED") ? EntryForm::Red : FocusColours::Black);
    lblData(11)->setText(QLatin1Char(' ') + transCo);
}

// Check boxes unticked, lists and payment options without a choice, their
// captions black.
void frmAddVisit::resetChoices()
{
    for (int index = 0; index <= 3; ++index) {
        chkBox(index)->setChecked(false);
        EntryForm::setCaptionColour(chkBox(index), FocusColours::Black);
    }
    for (int index : {0, 1, 3})
        cboBox(index)->setCurrentIndex(-1);
    for (int index = 0; index <= 2; ++index) {
        QRadioButton *option = optbutton(index);
        option->setAutoExclusive(false);
        option->setChecked(false);
        option->setAutoExclusive(true);
        EntryForm::setCaptionColour(option, FocusColours::Black);
    }
}

// "Credit Card" offers Visa; a check or cash has no card type.
void frmAddVisit::optbutton_Click(int index)
{
    cboBox(3)->setCurrentIndex(index == 0 ? 0 : -1);
}

// ---- Calculators ----

// The room rate with tax into lblTotalAmt, then on to the paid rooms; a
// rate that is no number gives "0.00" and nothing else.
void frmAddVisit::cmdAddTax_Click()
{
    const QString rate = TrimBlanks(txtBox(4)->text());
    if (rate.isEmpty() || !EntryForm::isNumeric(rate)) {
        ui->lblTotalAmt->setText(VisitCalc::amountText(0));
        return;
    }
    ui->lblTotalAmt->setText(VisitCalc::amountText(VisitCalc::roomWithTax(EntryForm::valueOf(rate), m_TaxRate)));
    Cursor::reset();
    txtBox(5)->setFocus();
}

// Guests times the commission per guest into txtBox(9); the focus stays.
void frmAddVisit::cmdTotalFee_Click()
{
    totalFee();
}

// The commission calculator. A total longer than its box is refused and the
// box emptied, never cut to a smaller number: false then, so that a save
// stops (its rules refuse the other inputs the calculator warns about).
bool frmAddVisit::totalFee()
{
    const QString guests = TrimBlanks(txtBox(1)->text());
    if (guests.isEmpty() || !EntryForm::isNumeric(guests)) {
        MsgBox::ok(QStringLiteral("Please enter the number of Guests expected "), MsgBox::Icon::Exclamation);
        txtBox(1)->setFocus();
        return true;
    }
    const QString fee = TrimBlanks(txtBox(8)->text());
    if (fee.isEmpty() || !EntryForm::isNumeric(fee)) {
        MsgBox::ok(QStringLiteral("Please enter the Commission fee amount "), MsgBox::Icon::Exclamation);
        txtBox(8)->setFocus();
        return true;
    }
    const QString total =
        VisitCalc::amountText(VisitCalc::totalCommission(EntryForm::valueOf(guests), EntryForm::valueOf(fee)));
    const int limit = EntryForm::characterLimit(txtBox(9));
    if (limit > 0 && total.size() > limit) {
        txtBox(9)->clear();
        Cursor::reset();
        MsgBox::ok(VisitCalc::totalTooLarge(total), MsgBox::Icon::Exclamation);
        txtBox(8)->setFocus();
        return false;
    }
    txtBox(9)->setText(total);
    return true;
}

// ---- Save ----

ErrorHandler frmAddVisit::saveHandler() const
{
    ErrorHandler handler;
    handler.logTitle = QStringLiteral("Add New Visit Procedure");
    handler.wording = BoxWording::SeeTheCodeModule;
    handler.procedureName = QStringLiteral("cmdSave");
    handler.printerBox = true;
    return handler;
}

VisitEntry frmAddVisit::readEntry() const
{
    VisitEntry e;
    e.agent = cboBox(0)->currentText();
    e.package = cboBox(1)->currentText();
    e.buses = txtBox(0)->text();
    e.guests = txtBox(1)->text();
    e.visitDate = datPik(0)->date();
    e.insExpires = m_insExpires;
    e.nights = txtBox(2)->text();
    e.luggageFee = txtBox(3)->text();
    e.roomRate = txtBox(4)->text();
    e.roomWithTax = ui->lblTotalAmt->text();
    e.paidRooms = txtBox(5)->text();
    e.compRooms = txtBox(6)->text();
    e.depositAmt = txtBox(7)->text();
    e.commission = txtBox(8)->text();
    e.totalFee = txtBox(9)->text();
    e.hours = txtBox(12)->text();
    e.deposit = chkBox(0)->isChecked();
    e.hotel = chkBox(2)->isChecked();
    e.luggage = chkBox(3)->isChecked();
    e.paymentChosen = optbutton(0)->isChecked() || optbutton(1)->isChecked() || optbutton(2)->isChecked();
    e.cardType = cboBox(3)->currentText();
    e.expiryShown = ui->mskBox->displayText();
    e.expiryTyped = EntryForm::typedCount(ui->mskBox);
    e.today = Clock::today();
    return e;
}

bool frmAddVisit::ValidateVisit()
{
    const VisitEntry entry = readEntry();
    const auto note = [this](const QString &text) {
        const QString notes = ui->rtBox->toPlainText();
        const QString noted = VisitRules::withNote(notes, text);
        EntryForm::setNotesLimit(ui->rtBox, EntryForm::notesLimit(ui->rtBox) + int(noted.size() - notes.size()));
        ui->rtBox->setPlainText(noted);
        return true;
    };
    VisitRules::Actions actions;
    actions.notePastVisit = [note, date = entry.visitDate] { return note(VisitRules::pastVisitNote(date)); };
    actions.noteExpired = [note] { return note(VisitRules::expiredNote()); };
    actions.addTax = [this] { cmdAddTax_Click(); };
    actions.totalFee = [this] { cmdTotalFee_Click(); };
    actions.markPayType = [this] { setTextColour(ui->lblPayType, EntryForm::Red); };
    return EntryRules::validate(this, VisitRules::rules(entry, actions), entry);
}

// Trimmed inputs, a picked group, the day not booked for it already (or
// booked again on purpose), and the two calculators' figures brought up to
// date. False ends the save.
bool frmAddVisit::beforeConfirm()
{
    TrimTextBoxes(this);
    if (TrimBlanks(lblData(0)->text()).isEmpty()) {
        Cursor::reset();
        MsgBox::ok(QStringLiteral("Please select a Group from the list above. "), MsgBox::Icon::Critical);
        ui->lvBusCo->setFocus();
        return false;
    }
    for (int index = 0; index <= 11; ++index)
        lblData(index)->setText(TrimBlanks(lblData(index)->text()));

    const QDate visitDate = datPik(0)->date();
    bool booked = false;
    if (!runGuarded(saveHandler(), this, [&] {
            RowSet found = dataAccess().FindVisit(ui->lblID->text(), lblData(0)->text(), visitDate);
            booked = !found.isEmpty();
        }))
        return false;
    m_sameDayAgreed = booked;
    if (booked && !bookAgain(visitDate))
        return false;
    cmdAddTax_Click();
    // A total commission too large for its box stops the save.
    if (EntryForm::valueOf(txtBox(8)->text()) != 0 && !totalFee())
        return false;
    return true;
}

bool frmAddVisit::bookAgain(const QDate &visitDate) const
{
    Cursor::reset();
    const MsgBox::Answer answer = MsgBox::ask(
        QStringLiteral("This Group is already booked on ") + ReportFormat::longDate(visitDate)
            + QStringLiteral("\n\nDo you want to add this visit for them on the same date? "),
        MsgBox::Buttons::YesNo, MsgBox::Icon::Critical, 2);
    return answer == MsgBox::Answer::Yes;
}

// The booking as stored, read after the rules (which may have added notes).
NewVisit frmAddVisit::readVisit() const
{
    using EntryForm::countOf;
    using EntryForm::valueOf;
    const auto amount = [](const QString &text) { return Money::roundToCents(valueOf(text)); };
    NewVisit v;
    v.groupId = ui->lblID->text();
    v.groupName = TrimBlanks(lblData(0)->text());
    v.contact = TrimBlanks(lblData(6)->text());
    v.transCo = TrimBlanks(lblData(11)->text());
    v.transCoId = m_transCoId;
    v.miles = countOf(lblData(10)->text());
    v.agent = cboBox(0)->currentText();
    v.agentId = cboBox(0)->currentData(ListLoaders::AgentIdRole).toString();
    v.package = cboBox(1)->currentText();
    v.packageId = cboBox(1)->currentData(ListLoaders::PackageIdRole).toString();
    v.deposit = chkBox(0)->isChecked();
    v.meeting = chkBox(1)->isChecked();
    v.hotel = chkBox(2)->isChecked();
    v.luggage = chkBox(3)->isChecked();
    for (int index = 0; index <= 2 && v.payType.isEmpty(); ++index)
        if (optbutton(index)->isChecked())
            v.payType = optbutton(index)->text();
    if (v.payType == QLatin1String("Credit Card")) {
        v.cardType = cboBox(3)->currentText();
        v.cardExpDate = EntryForm::maskedText(ui->mskBox);
        v.cardNumber = VisitCalc::cleanCardNumber(txtBox(10)->text());
        v.nameOnCard = txtBox(11)->text().toUpper();
    }
    v.notes = EntryForm::notesText(ui->rtBox).trimmed();

    v.buses = countOf(txtBox(0)->text());
    v.patrons = countOf(txtBox(1)->text());
    v.stayLength = EntryForm::isNumeric(txtBox(12)->text()) ? countOf(txtBox(12)->text()) : 0;
    v.nights = countOf(txtBox(2)->text());
    v.rooms = countOf(txtBox(5)->text());
    v.compRooms = countOf(txtBox(6)->text());

    v.luggageFee = amount(txtBox(3)->text());
    v.roomRate = amount(txtBox(4)->text());
    v.roomAmt = amount(ui->lblTotalAmt->text());
    v.depAmt = amount(txtBox(7)->text());
    v.paidPerHead = amount(txtBox(8)->text());
    v.tripPerHead = amount(txtBox(9)->text());
    v.totalLuggageFee = Money::roundToCents(v.patrons * v.luggageFee);
    v.totalRoomAmt = v.roomAmt == 0 ? 0 : VisitCalc::totalRoomAmount(v.rooms, v.roomAmt, v.nights);
    v.taxRate = m_TaxRate;

    v.visitDate = datPik(0)->date();
    const QTime arrive = datPik(1)->time();
    v.arriveTime = QTime(arrive.hour(), arrive.minute());
    v.departDate = VisitCalc::departDate(v.visitDate, v.hotel, v.nights);
    return v;
}

// The keys drawn (the hotel number for a hotel stay only), the number shown
// in lblConfNo, one AddVisit. A visit that day booked meanwhile (in another
// window or another copy of the program) refuses it: the question is asked
// again, and Yes books it beside that one with the same keys.
bool frmAddVisit::writeVisit()
{
    NewVisit visit = readVisit();
    visit.sameDayAgreed = m_sameDayAgreed;
    DataComponent &data = dataAccess();
    visit.confNo = Keys::fromCounter(KeyFamily::ConfNo, data.GetNewConfNo().value(QStringLiteral("NewConfNo")));
    if (visit.hotel)
        visit.hotelId = Keys::fromCounter(KeyFamily::Hotel, data.GetNewHotelID().value(QStringLiteral("NewHotelID")));
    ui->lblConfNo->setText(visit.confNo);
    m_confNo = visit.confNo;
    m_hotel = visit.hotel;
    if (data.AddVisit(visit))
        return true;
    if (visit.sameDayAgreed || data.FindVisit(visit.groupId, visit.groupName, visit.visitDate).isEmpty()
        || !bookAgain(visit.visitDate))
        return false;
    m_sameDayAgreed = true;
    visit.sameDayAgreed = true;
    return data.AddVisit(visit);
}

// The contract worksheet for the visit just booked, while this window
// stands aside.
void frmAddVisit::offerContract()
{
    const QString worksheet = QStringLiteral("frmPrintContract");
    if (!WindowRegistry::isRegistered(worksheet))
        return;
    Cursor::reset();
    if (MsgBox::show(EntrySave::question(QStringLiteral("Do you want to print the contract now?  "),
                                         MsgBox::Answer::Yes))
        != MsgBox::Answer::Yes)
        return;
    QWidget *frame = qobject_cast<QMdiSubWindow *>(parentWidget()) ? parentWidget() : this;
    const CloseWatch watch(this);
    frame->hide();
    WindowRegistry::show(worksheet, {{QStringLiteral("GroupID"), ui->lblID->text()},
                                     {QStringLiteral("ConfNo"), m_confNo}});
    Cursor::reset();
    // Closed while the worksheet was open: it stays closed.
    if (watch.closed())
        return;
    frame->show();
}

void frmAddVisit::cmdSave_Click()
{
    const CloseWatch watch(this);
    EntrySave::Pattern save;
    save.beforeConfirm = [this] { return beforeConfirm(); };
    save.confirm = EntrySave::question(QStringLiteral("Is all the information correct?   "), MsgBox::Answer::No);
    save.confirmBeforeValidation = true;
    save.validate = [this] { return ValidateVisit(); };
    save.write = [this] { return writeVisit(); };
    save.refused = EntrySave::changedMeanwhile(EntrySave::warning(QStringLiteral("This transaction was canceled! ")));
    save.afterRefusal = [this] { m_select->afterRefusal(); };
    save.savedMessage = [this] {
        MsgBox::Box box;
        box.text = QStringLiteral("This visit is now saved. \n\nThe Confirmation Number is: ") + m_confNo;
        box.title = QStringLiteral("Confirmation: ") + m_confNo;
        box.icon = MsgBox::Icon::Information;
        return box;
    };
    // The hotel's copy follows the sales copy; a failed sales copy leaves it.
    save.printLater = [this, groupId = ui->lblID->text()](const Printing::Failed &failed) {
        PrintSheets::printVisitSheetsLater(groupId, m_confNo, m_hotel, failed);
    };
    save.afterPrint = [this] { offerContract(); };
    save.offerAnother = EntrySave::question(QStringLiteral("Do you want to add another Visit?  "), MsgBox::Answer::No);
    save.another = [this] {
        cmdClear_Click();
        LoadGroups();
    };
    save.finish = [this] { cmdExit_Click(); };
    save.onError = saveHandler();
    EntrySave::run(save, this);
    if (watch.closed())
        return;
    Cursor::reset();
    FocusColours::setBackColour(ui->cmdSave, FocusColours::LightGrey);
}

// ---- Clear, Exit ----

// Every input empty, the group labels empty and black, nothing chosen, the
// date defaults back, the focus on the group list. The lists keep their
// rows and the last confirmation number stays.
void frmAddVisit::cmdClear_Click()
{
    HourglassGuard hourglass;
    ClearForm(this);
    EntryForm::setNotesLimit(ui->rtBox, VisitRules::NotesLimit);
    lblData(10)->hide();
    ui->lblID->hide();
    resetChoices();
    for (int index = 0; index <= 11; ++index) {
        lblData(index)->clear();
        setTextColour(lblData(index), FocusColours::Black);
    }
    ui->lblTotalAmt->clear();
    m_insExpires = QDate();
    m_transCoId.clear();
    SetVisitDateDefaults();
    ui->lvBusCo->setFocus();
}

void frmAddVisit::cmdExit_Click()
{
    Cursor::reset();
    WindowRegistry::unload(this);
}
