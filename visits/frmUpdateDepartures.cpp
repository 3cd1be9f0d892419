/*
 * Lists the visits still waiting for a departure record, copies a clicked visit's booked figures
 * into the inputs and saves the corrected figures as a departure. The constructor wires the
 * indexed controls, the 24 list columns, the pager and the signals, then calls Form_Load, which
 * reads the list, the agents and the packages. lvGroup_Click fills m_selected from KeptFields, and
 * input() and the save's write step both compare the package and agent boxes against it. Packages
 * picked from the combo instead take their value from m_packageValues, which Form_Load builds.
 * cmdSave_Click runs one EntrySave::Pattern; its write and printLater steps share the local
 * Departure by reference, so both must run inside EntrySave::run.
 */
#include "visits/frmUpdateDepartures.h"
#include "ui_frmUpdateDepartures.h"

#include "platform/Clock.h"
#include "platform/Cursor.h"
#include "platform/MessageBox.h"
#include "reports/PrintSheets.h"
#include "shared/ErrorLog.h"
#include "shared/Format.h"
#include "shared/modShared.h"
#include "shell/EntryForm.h"
#include "shell/EntryRules.h"
#include "shell/EntrySave.h"
#include "shell/FocusColours.h"
#include "shell/ListLoaders.h"
#include "shell/ListPages.h"
#include "shell/ListViewFill.h"
#include "shell/WindowRegistry.h"
#include "visits/DepartureRules.h"
#include "visits/VisitBooking.h"
#include "zelvo/DataComponent.h"
#include "zelvo/Keys.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QTextEdit>
#include <QTimeEdit>

namespace {

// The row values lvGroup_Click copies into m_selected, and the set handed to the list as kept
// fields. Every field a column reads appears here once; GroupID feeds both the first and the last
// column.
const QStringList KeptFields = {
    QStringLiteral("GroupID"), QStringLiteral("GroupName"), QStringLiteral("Contact"), QStringLiteral("Agent"),
    QStringLiteral("NextVisit"), QStringLiteral("ArriveTime"), QStringLiteral("Patrons"), QStringLiteral("Package"),
    QStringLiteral("Notes"), QStringLiteral("Nights"), QStringLiteral("CoinIn"), QStringLiteral("StayLength"),
    QStringLiteral("Rooms"), QStringLiteral("CompRooms"), QStringLiteral("CompRate"), QStringLiteral("Hotel"),
    QStringLiteral("PaidPerHead"), QStringLiteral("PackageValue"), QStringLiteral("Buses"), QStringLiteral("Junket"),
    QStringLiteral("ConfNo"), QStringLiteral("PackageID"), QStringLiteral("LuggageFee")};

// An amount as the row click copies it into a box: two decimals in the
// locale's form, as the rules and the save read it back.
const QString AmountForm = QStringLiteral("####0.00");

// A null amount gives an empty box rather than a zero, so a figure the visit never stored stays
// blank.
QString amountText(const QVariant &value)
{
    return value.isNull() ? QString() : ReportFormat::format(value, AmountForm);
}

// Null gives an empty box; any other value is shown as a whole number with no grouping.
QString countText(const QVariant &value)
{
    return value.isNull() ? QString() : QString::number(value.toLongLong());
}

// The pager's readError and LoadGroup's guard both use this, so a failed list read is reported
// under LoadGroup either way.
ErrorHandler listReadError()
{
    ErrorHandler onError;
    onError.wording = BoxWording::InTheModule;
    onError.procedureName = QStringLiteral("LoadGroup");
    return onError;
}

} // namespace

frmUpdateDepartures::frmUpdateDepartures(QWidget *parent)
    : QWidget(parent), ui(std::make_unique<Ui::frmUpdateDepartures>())
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("frmUpdateDepartures"));
    // Runs before the lambdas below are used: they find the boxes by name and index, as in txtBox
    // with index 3.
    EntryForm::nameIndexedControls(this);
    const auto txt = [this](int i) { return EntryForm::indexed<QLineEdit>(this, "txtBox", i); };
    const auto cbo = [this](int i) { return EntryForm::indexed<QComboBox>(this, "cboBox", i); };
    const auto dat = [this](int i) { return EntryForm::indexed<QDateEdit>(this, "datBox", i); };
    const auto tim = [this](int i) { return EntryForm::indexed<QTimeEdit>(this, "timBox", i); };
    // Index 0 is the arrival pair and index 1 the departure pair; both use the short date form and
    // a 12-hour time.
    for (int i : {0, 1}) {
        dat(i)->setCalendarPopup(true);
        dat(i)->setDisplayFormat(ReportFormat::shortDateFormat());
        tim(i)->setDisplayFormat(QStringLiteral("h:mm AP"));
    }
    // An agent typed into the box goes into the list in alphabetical place.
    cbo(1)->setInsertPolicy(QComboBox::InsertAlphabetically);
    // The booking's notes as it stored them, insurance notes and all.
    EntryForm::limitNotes(ui->rtBox, VisitRules::storedNotesLimit());
    // The amounts the row click copies in: each box holds the widest figure
    // the booking or this window stores, in the form shown here.
    for (QLineEdit *box : {txt(6), txt(7), ui->txtBagFee})
        EntryForm::amountForm(box, AmountForm);

    const QList<QPushButton *> buttons = {ui->cmdSave, ui->cmdClear, ui->cmdExit};
    // Each highlight pairs an input with the label turned blue while it has focus; the check box
    // is its own label.
    const auto blue = [&](QWidget *label) { return EntryForm::Highlight{.label = label, .labelColour = FocusColours::Blue}; };
    // The Enter chain goes guests, buses, coin-in, hours, Hotel Stay, nights, rooms, comps, rate,
    // commission, luggage fee, notes; the bus number box leads into the buses box.
    EntryForm::setUp(this, {
        .font = arialFont(9.75, true),
        .buttons = buttons,
        .buttonColour = QColor(),
        .highlights = {{txt(0), blue(ui->lblPatrons)}, {txt(1), blue(ui->lblCoinIn)}, {txt(2), blue(ui->lblHours)},
                       {txt(3), blue(ui->lblNights)}, {txt(4), blue(ui->lblRooms)}, {txt(5), blue(ui->lblComps)},
                       {txt(6), blue(ui->lblRate)}, {txt(7), blue(ui->lblPerHead)}, {txt(8), blue(ui->lblBuses)},
                       {txt(9), blue(ui->lblBusNo)}, {ui->txtBagFee, blue(ui->lblLuggage)},
                       {cbo(0), blue(ui->lblOffer)}, {cbo(1), blue(ui->lblSalesAgent)},
                       {dat(0), blue(ui->lblArriveDate)}, {dat(1), blue(ui->lblDepartDate)},
                       {tim(0), blue(ui->lblArriveTime)}, {tim(1), blue(ui->lblDepartTime)},
                       {ui->chkBox, blue(ui->chkBox)}},
        .enterChain = {{txt(0), txt(8)}, {txt(8), txt(1)}, {txt(1), txt(2)}, {txt(2), ui->chkBox},
                       {ui->chkBox, txt(3)}, {txt(3), txt(4)}, {txt(4), txt(5)}, {txt(5), txt(6)},
                       {txt(6), txt(7)}, {txt(7), ui->txtBagFee}, {ui->txtBagFee, ui->rtBox}, {txt(9), txt(8)}},
    });
    for (QPushButton *b : buttons)
        b->setFont(arialFont(11.25, true));

    using L = ListViewFill;
    const auto field = [](const char *name) { return QStringList{QString::fromLatin1(name)}; };
    // The GroupID column appears first and again last; ConfNo and PackageID are also shown as
    // keys.
    m_list = new ListViewFill(ui->lvGroup, {
        {QStringLiteral("GID"), 1764, Qt::AlignLeft, field("GroupID"), L::asKey()},
        {QStringLiteral("Group Name"), 6174, Qt::AlignLeft, field("GroupName")},
        {QStringLiteral("Contact"), 4410, Qt::AlignLeft, field("Contact")},
        {QStringLiteral("Agent"), 3528, Qt::AlignLeft, field("Agent")},
        {QStringLiteral("Arrive Date"), 2205, Qt::AlignLeft, field("NextVisit"), L::asShortDate()},
        {QStringLiteral("Arrive Time"), 2646, Qt::AlignLeft, field("ArriveTime"), L::asTime(QStringLiteral("h:mm AMPM"))},
        {QStringLiteral("Guests"), 1764, Qt::AlignHCenter, field("Patrons"), L::asNumber()},
        {QStringLiteral("Offer Package"), 5292, Qt::AlignHCenter, field("Package")},
        {QStringLiteral("Notes"), 3528, Qt::AlignLeft, field("Notes")},
        {QStringLiteral("Nights"), 1764, Qt::AlignHCenter, field("Nights"), L::asNumber()},
        {QStringLiteral("Coin In"), 1764, Qt::AlignRight, field("CoinIn"), L::asAmount(QStringLiteral("####0.00"))},
        {QStringLiteral("Hours"), 1587, Qt::AlignRight, field("StayLength"), L::asNumber()},
        {QStringLiteral("Rooms"), 1764, Qt::AlignHCenter, field("Rooms"), L::asNumber()},
        {QStringLiteral("Comp Rooms"), 2117, Qt::AlignHCenter, field("CompRooms"), L::asNumber()},
        {QStringLiteral("Room Rate"), 2117, Qt::AlignRight, field("CompRate"), L::asAmount(QStringLiteral("##0.00"))},
        {QStringLiteral("Hotel"), 1764, Qt::AlignHCenter, field("Hotel")},
        {QStringLiteral("Fee"), 1411, Qt::AlignRight, field("PaidPerHead"), L::asAmount(QStringLiteral("##0.00"))},
        {QStringLiteral("Pkg Value"), 2205, Qt::AlignRight, field("PackageValue"), L::asAmount(QStringLiteral("##0.00"))},
        {QStringLiteral("Buses"), 1764, Qt::AlignHCenter, field("Buses"), L::asNumber()},
        {QStringLiteral("Type"), 1764, Qt::AlignHCenter, field("Junket")},
        {QStringLiteral("Conf #"), 2205, Qt::AlignHCenter, field("ConfNo"), L::asKey()},
        {QStringLiteral("Pkg ID"), 1764, Qt::AlignHCenter, field("PackageID"), L::asKey()},
        {QStringLiteral("BagFee"), 1764, Qt::AlignRight, field("LuggageFee"), L::asAmount(QStringLiteral("#0.00"))},
        {QStringLiteral("GID"), 1764, Qt::AlignHCenter, field("GroupID"), L::asKey()},
    }, ui->proBar);
    // Rows are told apart by confirmation number, since the group ID is not the field used as the
    // row key.
    m_list->setKeyField(QStringLiteral("ConfNo"));
    m_list->setKeptFields(KeptFields);
    // Thousands of visits may be waiting: they come a page at a time.
    m_pages = new ListPages(this, {
        .list = m_list,
        .source = ListPages::longList(DataComponent::LongList::DepartureCandidates),
        .readError = listReadError(),
    });

    // A picked row goes straight to lvGroup_Click.
    connect(m_list, &ListViewFill::picked, this, &frmUpdateDepartures::lvGroup_Click);
    // Only unticking Hotel Stay acts: nights, rooms, comps and rate become 0. Ticking it leaves
    // those boxes as they are.
    connect(ui->chkBox, &QCheckBox::toggled, this, [this](bool on) {
        if (!on)
            hotelStayRule();
    });
    // The rows keep the component's order; the first header click sorts descending.
    m_list->setSortOrder(Qt::AscendingOrder);
    connect(ui->cmdSave, &QPushButton::clicked, this, &frmUpdateDepartures::cmdSave_Click);
    connect(ui->cmdClear, &QPushButton::clicked, this, &frmUpdateDepartures::cmdClear_Click);
    connect(ui->cmdExit, &QPushButton::clicked, this, &frmUpdateDepartures::cmdExit_Click);
    // With Hotel Stay off, any nights entry is put back to 0 as the user leaves the box, along
    // with rooms, comps and rate.
    connect(txt(3), &QLineEdit::editingFinished, this, [this] {
        if (!ui->chkBox->isChecked())
            hotelStayRule();
    });
    setFocusProxy(ui->lvGroup);

    // Comes last because LoadGroup needs m_list and m_pages, which are created above.
    Form_Load();
}

frmUpdateDepartures::~frmUpdateDepartures() = default;

// A fresh data component, the visits, the agents and packages, the
// default dates and times; a list that cannot be read leaves the rest.
void frmUpdateDepartures::Form_Load()
{
    HourglassGuard hourglass;
    setWindowTitle(QStringLiteral("Update Departure Record"));
    // Every later dataAccess() call in this window goes to the component made here.
    DataAccess.reset();
    LoadGroup();
    // Each list is loaded through passOver under its own title; the package loader also records
    // every package's value for the save.
    const auto loader = [this](const QString &title, const std::function<void()> &load) { passOver(title, load); };
    loader(QStringLiteral("Load Agents Procedure"),
           [this] { ListLoaders::LoadAgents(EntryForm::indexed<QComboBox>(this, "cboBox", 1)); });
    loader(QStringLiteral("Load Packages Procedure"), [this] {
        ListLoaders::LoadPackages(EntryForm::indexed<QComboBox>(this, "cboBox", 0), ui->proBar);
        // The hash keys on PackageID, so a package listed twice keeps the value of its last row.
        RowSet packages = dataAccess().GetPackageList();
        for (packages.moveFirst(); !packages.eof(); packages.moveNext())
            m_packageValues.insert(packages.text(QStringLiteral("PackageID")),
                                   packages.value(QStringLiteral("PackageValue")).toDouble());
    });
    SetDepartureDateDefaults();
}

// The visits of the last 91 days waiting for their departure record: the
// first page, the rest as the list scrolls.
void frmUpdateDepartures::LoadGroup()
{
    HourglassGuard hourglass;
    m_list->clear();
    // Stays -1 if the guarded read fails, so the "no more" box appears only when the fill really
    // returned zero rows.
    int listed = -1;
    runGuarded(listReadError(), this, [&] {
        RowSet rows = m_pages->firstPage();
        listed = m_list->fill(rows);
    });
    if (listed == 0) {
        // The hourglass is dropped before the box, so the user answers it with the normal cursor.
        hourglass.release();
        MsgBox::ok(QStringLiteral("No more departed Groups found! "), MsgBox::Icon::Exclamation);
    }
}

void frmUpdateDepartures::SetDepartureDateDefaults()
{
    // Both dates become today; arrival defaults to 8:00 AM and departure to 1:00 PM.
    const QDate today = Clock::today();
    for (int i : {0, 1})
        EntryForm::indexed<QDateEdit>(this, "datBox", i)->setDate(today);
    EntryForm::indexed<QTimeEdit>(this, "timBox", 0)->setTime(QTime(8, 0));
    EntryForm::indexed<QTimeEdit>(this, "timBox", 1)->setTime(QTime(13, 0));
}

// The row's own values into the inputs; the departure time and the bus
// number stay as they are.
void frmUpdateDepartures::lvGroup_Click(QTreeWidgetItem *row)
{
    // Returns at once when no row comes with the signal.
    if (!row)
        return;
    HourglassGuard hourglass;
    // Cleared first so nothing from a previously clicked visit survives. Every KeptFields name is
    // then inserted, even one whose value is null.
    m_selected.clear();
    for (const QString &field : KeptFields)
        m_selected.insert(field, m_list->value(row, field));
    const auto v = [this](const char *field) { return m_selected.value(QString::fromLatin1(field)); };
    const auto txt = [this](int i) { return EntryForm::indexed<QLineEdit>(this, "txtBox", i); };
    // lblID and lblBusID both hold the group ID; the save reads lblBusID.
    ui->lblID->setText(v("GroupID").toString());
    ui->lblBusID->setText(v("GroupID").toString());
    ui->lblBusCo->setText(v("GroupName").toString());
    EntryForm::indexed<QComboBox>(this, "cboBox", 1)->setCurrentText(v("Agent").toString());
    EntryForm::indexed<QDateEdit>(this, "datBox", 0)->setDate(v("NextVisit").toDate());
    // A missing or invalid stored time leaves the arrival picker as it was: 8:00 AM, or the
    // previous visit's time.
    if (v("ArriveTime").toTime().isValid())
        EntryForm::indexed<QTimeEdit>(this, "timBox", 0)->setTime(v("ArriveTime").toTime());
    txt(0)->setText(countText(v("Patrons")));
    txt(1)->setText(amountText(v("CoinIn")));
    txt(2)->setText(countText(v("StayLength")));
    txt(3)->setText(countText(v("Nights")));
    // The package value goes to the hidden lblValue and never into an input.
    ui->lblValue->setText(amountText(v("PackageValue")));
    txt(4)->setText(countText(v("Rooms")));
    txt(5)->setText(countText(v("CompRooms")));
    EntryForm::showAmount(txt(6), v("CompRate"));
    ui->rtBox->setPlainText(v("Notes").toString());
    EntryForm::indexed<QComboBox>(this, "cboBox", 0)->setCurrentText(v("Package").toString());
    EntryForm::indexed<QComboBox>(this, "cboBox", 2)->setCurrentText(v("PackageID").toString());
    // The departure date starts at the visit date; the departure time keeps its current value.
    EntryForm::indexed<QDateEdit>(this, "datBox", 1)->setDate(v("NextVisit").toDate());
    // Only the exact text YES ticks the box. This runs after nights, rooms, comps and rate are
    // copied in. If the box was ticked, unticking it fires the toggled handler and those four
    // boxes become 0. If it was already unticked, nothing fires and the copied values stay.
    ui->chkBox->setChecked(v("Hotel").toString() == QLatin1String("YES"));
    EntryForm::showAmount(txt(7), v("PaidPerHead"));
    txt(8)->setText(countText(v("Buses")));
    ui->lblJunket->setText(v("Junket").toString());
    ui->lblConfNo->setText(v("ConfNo").toString());
    EntryForm::showAmount(ui->txtBagFee, v("LuggageFee"));
    // Focus goes to the arrival date, the first thing to correct.
    EntryForm::indexed<QDateEdit>(this, "datBox", 0)->setFocus();
}

// Without a hotel stay there are no nights, rooms or rate.
void frmUpdateDepartures::hotelStayRule()
{
    // These are the nights, paid rooms, comp rooms and room rate boxes; each gets the text 0.
    for (int i : {3, 4, 5, 6})
        EntryForm::indexed<QLineEdit>(this, "txtBox", i)->setText(QStringLiteral("0"));
}

// The inputs as the rules read them; the package and the agent count as
// picked when they are the visit's own or listed ones.
DepartureRules::Input frmUpdateDepartures::input() const
{
    // The rules get the raw box text; all parsing and range checks belong to DepartureRules.
    const auto txt = [this](int i) { return EntryForm::indexed<QLineEdit>(this, "txtBox", i)->text(); };
    const QComboBox *package = EntryForm::indexed<QComboBox>(this, "cboBox", 0);
    const QComboBox *agent = EntryForm::indexed<QComboBox>(this, "cboBox", 1);
    DepartureRules::Input in;
    in.guests = txt(0);
    in.coinIn = txt(1);
    in.hours = txt(2);
    in.nights = txt(3);
    in.rooms = txt(4);
    in.compRooms = txt(5);
    in.rate = txt(6);
    in.commission = txt(7);
    in.buses = txt(8);
    in.busNo = txt(9);
    in.luggageFee = ui->txtBagFee->text();
    in.hotel = ui->chkBox->isChecked();
    in.arriveDate = EntryForm::indexed<QDateEdit>(this, "datBox", 0)->date();
    in.departDate = EntryForm::indexed<QDateEdit>(this, "datBox", 1)->date();
    // Times to the minute, as the pickers show them.
    const auto minute = [](const QTime &t) { return QTime(t.hour(), t.minute()); };
    in.arriveTime = minute(EntryForm::indexed<QTimeEdit>(this, "timBox", 0)->time());
    in.departTime = minute(EntryForm::indexed<QTimeEdit>(this, "timBox", 1)->time());
    // A package counts as picked when it is the visit's own, even if the current package list no
    // longer holds it, or when it exactly matches a listed entry. A free-typed name matching
    // neither does not count.
    in.packagePicked = package->currentText() == m_selected.value(QStringLiteral("Package")).toString()
                       || package->findText(package->currentText(), Qt::MatchExactly) >= 0;
    // The agent box follows the same rule as the package box.
    in.agentPicked = agent->currentText() == m_selected.value(QStringLiteral("Agent")).toString()
                     || agent->findText(agent->currentText(), Qt::MatchExactly) >= 0;
    return in;
}

void frmUpdateDepartures::cmdSave_Click()
{
    // Filled by the write step and read again by printLater; it lives only until this method
    // returns.
    DataComponent::Departure d;
    EntrySave::Pattern save;
    // An empty group-name label means no row has been clicked, so the save stops before the
    // question.
    save.beforeConfirm = [this] {
        Cursor::reset();
        if (!ui->lblBusCo->text().isEmpty())
            return true;
        MsgBox::ok(QStringLiteral("No record has been selected!  \nClick on a record to select it.  "),
                   MsgBox::Icon::Exclamation);
        return false;
    };
    save.confirm = EntrySave::question(QStringLiteral("Is everything correct?   "), MsgBox::Answer::Yes);
    // The "Is everything correct?" question, defaulting to Yes, comes before the rules are
    // checked.
    save.confirmBeforeValidation = true;
    save.validate = [this] {
        // Boxes are trimmed first so the rules and the write step read the same text.
        TrimTextBoxes(this);
        const DepartureRules::Input in = input();
        return EntryRules::validate(this, DepartureRules::rules(in), in);
    };
    // Any departure already found for this group ID, name and confirmation number refuses the
    // save, so a visit is not recorded twice.
    save.check = [this] {
        if (dataAccess().FindDeparture(ui->lblBusID->text(), ui->lblBusCo->text(), ui->lblConfNo->text()).isEmpty())
            return true;
        Cursor::reset();
        MsgBox::ok(QStringLiteral("This Group departure has already been recorded. "), MsgBox::Icon::Exclamation);
        return false;
    };
    save.write = [this, &d] {
        const DepartureRules::Input in = input();
        // The figures come from the input read just above. Setting the nights box to 0 next
        // changes only what is shown, not f.
        const DepartureRules::Figures f = DepartureRules::figures(in);
        if (!in.hotel)
            EntryForm::indexed<QLineEdit>(this, "txtBox", 3)->setText(QStringLiteral("0"));
        const QComboBox *package = EntryForm::indexed<QComboBox>(this, "cboBox", 0);
        d.groupName = ui->lblBusCo->text();
        d.groupId = ui->lblBusID->text();
        d.confNo = ui->lblConfNo->text();
        d.arriveDate = in.arriveDate;
        d.arriveTime = in.arriveTime;
        d.departDate = in.departDate;
        d.departTime = in.departTime;
        d.patrons = f.patrons;
        // The package's name, key and value belong together: the visit's own,
        // or the listed one of that name.
        d.package = package->currentText();
        // The visit's own package keeps its stored key and value. Any other name takes the key
        // stored on the matching combo item and the value loaded in Form_Load. A name found in
        // neither gives an empty key and a value of 0.
        if (d.package == m_selected.value(QStringLiteral("Package")).toString()) {
            d.packageId = m_selected.value(QStringLiteral("PackageID")).toString();
            d.packageValue = m_selected.value(QStringLiteral("PackageValue")).toDouble();
        } else {
            d.packageId = package->itemData(package->findText(d.package, Qt::MatchExactly), ListLoaders::PackageIdRole)
                              .toString();
            d.packageValue = m_packageValues.value(d.packageId);
        }
        d.agent = EntryForm::indexed<QComboBox>(this, "cboBox", 1)->currentText();
        d.rooms = f.rooms;
        d.compRooms = f.compRooms;
        d.compRate = f.compRate;
        d.totalRooms = f.totalRooms;
        d.totalRoomAmt = f.totalRoomAmt;
        d.hotel = f.hotel;
        d.nights = f.nights;
        d.coinIn = f.coinIn;
        d.luggageFee = f.luggageFee;
        d.totalLuggage = f.totalLuggage;
        d.stayLength = f.stayLength;
        d.avgCoinIn = f.avgCoinIn;
        d.buses = f.buses;
        d.busNo = f.busNo;
        d.notes = EntryForm::notesText(ui->rtBox).trimmed();
        d.paidPerHead = f.paidPerHead;
        DataComponent &data = dataAccess();
        // New departure and visit keys are drawn only here, after the question, the rules and the
        // duplicate check have all passed.
        d.departureId = Keys::fromCounter(KeyFamily::Departure, data.GetNewDepartureID().value(QStringLiteral("NewDepartureID")));
        d.visitId = Keys::fromCounter(KeyFamily::Visit, data.GetNewVisitID().value(QStringLiteral("NewVisitID")));
        // PrepareDeparture gets the arrival date in a local it may change; whatever it leaves
        // there is the date recorded.
        QDate arrive = d.arriveDate;
        data.PrepareDeparture(d.groupId, arrive);
        d.arriveDate = arrive;
        // The pattern gets RecordDeparture's result as the outcome of the write.
        return data.RecordDeparture(d);
    };
    save.refused = EntrySave::changedMeanwhile(EntrySave::warning(QStringLiteral("This transaction was canceled! ")));
    // After a refused write the list is read again from its first page.
    save.afterRefusal = [this] { LoadGroup(); };
    // The sheet is found by the group ID and departure date the write step put in d.
    save.printLater = [&d](const Printing::Failed &failed) {
        PrintSheets::printDepartureSheetLater(d.groupId, d.departDate, failed);
    };
    // After a successful save the inputs are cleared and the list is read again, so the recorded
    // visit leaves it.
    save.finish = [this] {
        HourglassGuard hourglass;
        cmdClear_Click();
        LoadGroup();
    };
    save.onError.logTitle = QStringLiteral("Save Departures Procedure");
    save.onError.wording = BoxWording::InTheModule;
    save.onError.procedureName = QStringLiteral("cmdSave");
    // Errors during the save are logged under the save title and shown with the printer box
    // option.
    save.onError.printerBox = true;
    // The print question names the group.
    const QString name = ui->lblBusCo->text();
    save.offerPrint = EntrySave::question(name + QStringLiteral(" has been updated!\n\nY-T-D visits and Commission fees will be "
                                                                "incremented\nand reflected in the Y-T-D Commissions Paid "
                                                                "report.\n\nDo you want to print the Group Departure Data Sheet?  "),
                                          MsgBox::Answer::No);
    EntrySave::run(save, this);
    // The cursor is reset on every path out of the save, refused or not.
    Cursor::reset();
}

// The inputs emptied for the next visit; the lists stay.
void frmUpdateDepartures::cmdClear_Click()
{
    ClearForm(this);
    // Cleared so the next save cannot match the package or agent boxes against a visit no longer
    // selected.
    m_selected.clear();
    for (QLabel *label : {ui->lblBusCo, ui->lblID, ui->lblBusID, ui->lblJunket})
        label->clear();
    // The labels the user never sees stay hidden.
    for (QLabel *hidden : {ui->lblValue, ui->lblID, ui->lblConfNo})
        hidden->hide();
    // The bus number box is cleared here as well as by ClearForm.
    EntryForm::indexed<QLineEdit>(this, "txtBox", 9)->clear();
    // The dates and times go back to today at 8:00 AM and 1:00 PM.
    SetDepartureDateDefaults();
    ui->lvGroup->setFocus();
}

void frmUpdateDepartures::cmdExit_Click()
{
    Cursor::reset();
    // Closes the window through the registry that tracks open windows.
    WindowRegistry::unload(this);
}
