#include "contracts/frmAddEvent.h"
#include "ui_frmAddEvent.h"

#include "platform/Clock.h"
#include "platform/Cursor.h"
#include "platform/Error.h"
#include "platform/MessageBox.h"
#include "reports/PrintSheets.h"
#include "contracts/ContractLists.h"
#include "shared/Format.h"
#include "shared/modShared.h"
#include "shell/EntryForm.h"
#include "shell/EntryRules.h"
#include "shell/EntrySave.h"
#include "shell/FocusColours.h"
#include "shell/ListLoaders.h"
#include "shell/WindowRegistry.h"
#include "zelvo/DataComponent.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QTextEdit>
#include <QTimeEdit>

namespace {

const QString kLoadTitle = QStringLiteral("Add Event Load Procedure");

} // namespace

frmAddEvent::frmAddEvent(QWidget *parent) : QWidget(parent), ui(std::make_unique<Ui::frmAddEvent>())
{
    ui->setupUi(this);
    EntryForm::nameIndexedControls(this);
    setObjectName(QStringLiteral("frmAddEvent"));
    for (int index : {0, 2, 6})
        qobject_cast<QDateEdit *>(datBox(index))->setDisplayFormat(ReportFormat::shortDateFormat());

    const auto label = [this](int index) {
        return EntryForm::indexed<QLabel>(this, "lblLabel", index);
    };
    QList<QWidget *> captions;
    for (QLabel *caption : findChildren<QLabel *>())
        captions.append(caption);
    for (int index = 0; index <= 5; ++index)
        captions.append(chkBox(index));

    // The focused input's captions blue (the menu amount's own caption red).
    QList<std::pair<QWidget *, EntryForm::Highlight>> highlights;
    const auto blue = [&](QWidget *input, QWidget *caption) {
        highlights.append({input, {.label = caption, .labelColour = FocusColours::Blue}});
    };
    for (int index : {0, 1, 2, 3, 8, 9})
        blue(txtBox(index), label(index));
    blue(txtBox(4), label(5));
    for (int index = 10; index <= 15; ++index)
        blue(txtBox(index), label(index + 4));
    const std::pair<int, int> others[] = {{17, 31}, {18, 36}, {19, 32}, {20, 33}, {22, 37}, {21, 34}};
    for (const auto &[box, caption] : others)
        blue(txtBox(box), label(caption));
    blue(txtBox(21), label(24));
    blue(txtBox(23), label(26));
    highlights.append({txtBox(23), {.label = label(38), .labelColour = EntryForm::Red}});
    blue(mskBox(0), label(6));
    blue(mskBox(1), label(7));
    const int comboCaptions[] = {4, 20, 21, 30};
    for (int index = 0; index <= 3; ++index)
        blue(cboBox(index), label(comboCaptions[index]));
    for (int index = 0; index <= 5; ++index)
        blue(chkBox(index), chkBox(index));
    blue(chkBox(5), label(24));
    for (int index = 0; index <= 3; ++index)
        blue(datBox(index), label(10 + index));
    blue(datBox(4), label(22));
    blue(datBox(5), label(23));
    for (int index : {4, 5})
        blue(datBox(index), label(24));
    for (int index : {6, 7}) {
        blue(datBox(index), label(25));
        blue(datBox(index), label(35));
    }
    for (int index = 0; index <= 5; ++index)
        blue(rtBox(index), label(24 + index));

    EntryForm::setUp(this, {
        .font = arialFont(8.25, true),
        .captionBoxes = captions,
        .buttons = {ui->cmdSave, ui->cmdClear, ui->cmdExit},
        .highlights = highlights,
        // Each piece of the chain ends at a list, check box, picker or notes box.
        .enterChain = {
            {txtBox(0), txtBox(1)}, {txtBox(1), txtBox(2)}, {txtBox(2), txtBox(3)}, {txtBox(3), cboBox(0)},
            {txtBox(4), mskBox(0)}, {mskBox(0), txtBox(22)}, {txtBox(22), mskBox(1)}, {mskBox(1), txtBox(17)},
            {txtBox(17), cboBox(3)}, {txtBox(8), txtBox(9)}, {txtBox(9), datBox(0)}, {txtBox(10), txtBox(11)},
            {txtBox(11), txtBox(18)}, {txtBox(18), txtBox(19)}, {txtBox(19), cboBox(0)}, {txtBox(14), txtBox(15)},
            {txtBox(15), txtBox(12)}, {txtBox(12), txtBox(13)}, {txtBox(13), txtBox(20)}, {txtBox(20), cboBox(1)},
            {txtBox(21), rtBox(0)}, {txtBox(23), rtBox(2)},
        },
    });
    // The room block and the extension are stored in capitals, the e-mail
    // address in small letters.
    EntryForm::storedIn(txtBox(20), EntryForm::StoredCase::Capitals);
    EntryForm::storedIn(txtBox(22), EntryForm::StoredCase::Capitals);
    EntryForm::storedIn(txtBox(17), EntryForm::StoredCase::SmallLetters);
    // The notes boxes headed "(250 characters max)"; the hotel notes, which
    // this window writes its own sentence into, are not among them.
    for (int index : {0, 1, 2, 3, 5})
        EntryForm::limitNotes(rtBox(index), 250);

    connect(ui->cmdSave, &QPushButton::clicked, this, &frmAddEvent::cmdSave_Click);
    connect(ui->cmdClear, &QPushButton::clicked, this, &frmAddEvent::cmdClear_Click);
    connect(ui->cmdExit, &QPushButton::clicked, this, &frmAddEvent::cmdExit_Click);
    for (int index : {0, 5})
        connect(chkBox(index), &QCheckBox::toggled, this, [this, index] { chkBox_Click(index); });
    // A bar percent chosen from the list (not typed) is the food percent too.
    connect(cboBox(1), &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index >= 0)
            cboBox(2)->setEditText(cboBox(1)->itemText(index));
    });
    // The set-up date follows the start date.
    connect(datBox(0), &QDateTimeEdit::dateChanged, this, [this](const QDate &date) { datBox(6)->setDate(date); });
    setFocusProxy(txtBox(0));

    Form_Load();
}

frmAddEvent::~frmAddEvent() = default;

QLineEdit *frmAddEvent::txtBox(int index) const
{
    return EntryForm::indexed<QLineEdit>(this, "txtBox", index);
}

QLineEdit *frmAddEvent::mskBox(int index) const
{
    return EntryForm::indexed<QLineEdit>(this, "mskBox", index);
}

QComboBox *frmAddEvent::cboBox(int index) const
{
    return EntryForm::indexed<QComboBox>(this, "cboBox", index);
}

QCheckBox *frmAddEvent::chkBox(int index) const
{
    return EntryForm::indexed<QCheckBox>(this, "chkBox", index);
}

QDateTimeEdit *frmAddEvent::datBox(int index) const
{
    return EntryForm::indexed<QDateTimeEdit>(this, "datBox", index);
}

QTextEdit *frmAddEvent::rtBox(int index) const
{
    return EntryForm::indexed<QTextEdit>(this, "rtBox", index);
}

// ---- Opening ----

// Hourglass, caption, a fresh DataAccess, the sales persons (sorted), the
// states, "-Canada-" and the provinces, the tax rate; the dates and times.
// The lists share one component; a list that cannot be read is logged and
// said in the common error box, and the window opens all the same.
void frmAddEvent::Form_Load()
{
    HourglassGuard hourglass;
    setWindowTitle(QStringLiteral("Event/Function Worksheet"));
    runGuarded(ErrorHandler::logged(kLoadTitle, QStringLiteral("Form_Load")), this, [this] {
        CreateDataAccess();
        ListLoaders::LoadAgents(cboBox(3));
        cboBox(3)->model()->sort(0);
        ListLoaders::LoadStates(cboBox(0));
        ListLoaders::LoadProvinces(cboBox(0));
        m_TaxRate = ListLoaders::LoadTaxRate();
    });
    for (int index = 0; index <= 3; ++index)
        cboBox(index)->setCurrentIndex(-1);
    for (int index : {1, 2})
        cboBox(index)->clearEditText();
    setDatesAndTimes();
}

// Start, end and set-up dates today and no earlier; the five times.
void frmAddEvent::setDatesAndTimes()
{
    const QDate today = Clock::today();
    for (int index : {0, 2, 6}) {
        datBox(index)->setMinimumDate(today);
        datBox(index)->setDate(today);
    }
    const std::pair<int, QTime> times[] = {
        {1, QTime(19, 0)}, {3, QTime(0, 0)}, {4, QTime(19, 0)}, {5, QTime(0, 0)}, {7, QTime(12, 0)}};
    for (const auto &[index, time] : times)
        datBox(index)->setTime(time);
}

// ---- Inputs ----

// Hotel Stay sets the nights, Bartender Needed the bartenders: "1" checked, "0" not.
void frmAddEvent::chkBox_Click(int index)
{
    const QString count = chkBox(index)->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    if (index == 0)
        txtBox(15)->setText(count);
    else if (index == 5)
        txtBox(21)->setText(count);
}

// ---- Clear and Exit ----

void frmAddEvent::cmdClear_Click()
{
    {
        HourglassGuard hourglass;
        ClearForm(this);
        m_hotelSentence.clear();
        setDatesAndTimes();
        for (int index : {12, 13, 15, 21})
            txtBox(index)->setText(QStringLiteral("0"));
        for (int index : {14, 19})
            txtBox(index)->setText(ReportFormat::format(0, QStringLiteral("00.00")));
    }
    txtBox(0)->setFocus();
}

void frmAddEvent::cmdExit_Click()
{
    Cursor::reset();
    WindowRegistry::unload(this);
}

// ---- Save ----

EventEntry frmAddEvent::readInputs() const
{
    EventEntry e;
    e.sponsor = txtBox(0)->text();
    e.add1 = txtBox(1)->text();
    e.add2 = txtBox(2)->text();
    e.city = txtBox(3)->text();
    e.state = cboBox(0)->currentText();
    e.zip = txtBox(4)->text();
    e.phone = mskBox(0)->displayText();
    e.fax = mskBox(1)->displayText();
    e.extension = txtBox(22)->text();
    e.email = txtBox(17)->text();
    e.agent = cboBox(3)->currentText();
    e.contact = txtBox(8)->text();
    e.inCharge = txtBox(9)->text();
    e.start = datBox(0)->date();
    e.startTime = datBox(1)->time();
    e.end = datBox(2)->date();
    e.endTime = datBox(3)->time();
    e.functionType = txtBox(10)->text();
    e.location = txtBox(11)->text();
    e.guests = txtBox(18)->text();
    e.eventRate = txtBox(19)->text();
    e.hotel = chkBox(0)->isChecked();
    e.roomRate = txtBox(14)->text();
    e.nights = txtBox(15)->text();
    e.paidRooms = txtBox(12)->text();
    e.compRooms = txtBox(13)->text();
    e.block = txtBox(20)->text();
    e.barFee = chkBox(1)->isChecked();
    e.barPercent = TrimBlanks(cboBox(1)->currentText());
    e.foodFee = chkBox(2)->isChecked();
    e.foodPercent = TrimBlanks(cboBox(2)->currentText());
    e.security = chkBox(3)->isChecked();
    e.transport = chkBox(4)->isChecked();
    e.barOpen = datBox(4)->time();
    e.barClose = datBox(5)->time();
    e.bartender = chkBox(5)->isChecked();
    e.bartenders = txtBox(21)->text();
    e.setUpDate = datBox(6)->date();
    e.setUpTime = datBox(7)->time();
    e.menuAmount = txtBox(23)->text();
    for (int k = 0; k <= 5; ++k)
        e.notes.append(EntryForm::notesText(rtBox(k)).trimmed());
    e.taxRate = m_TaxRate;
    return e;
}

// Every box trimmed, then the rules in their order.
bool frmAddEvent::ValidateEvent()
{
    TrimTextBoxes(this);
    return EntryRules::validate(this, EventRules::rules(), readInputs());
}

ErrorHandler frmAddEvent::saveHandler() const
{
    ErrorHandler handler = ErrorHandler::logged(QStringLiteral("Add Event-Function Procedure"), QStringLiteral("cmdSave"));
    handler.skip = {ErrorNumber::TypeMismatch};
    return handler;
}

// The user's hotel notes are what follows this window's own sentence; a
// hotel stay puts one fresh sentence in front of them, and without one the
// sentence of an earlier save is taken off.
void frmAddEvent::gather()
{
    HourglassGuard hourglass;
    m_record = eventRecord(readInputs());
    if (txtBox(9)->text().isEmpty())
        txtBox(9)->setText(txtBox(8)->text());
    const QString notes = userHotelNotes();
    if (!chkBox(0)->isChecked()) {
        if (!m_hotelSentence.isEmpty())
            rtBox(4)->setPlainText(notes);
        m_hotelSentence.clear();
        return;
    }
    m_hotelSentence = hotelSentence(m_record);
    const QString blanks = m_record.texts.at(EventCell::RoomBlock).endsWith(QLatin1Char(' '))
        ? QStringLiteral("   ")
        : QStringLiteral("  ");
    rtBox(4)->setPlainText(m_hotelSentence + blanks + notes);
}

QString frmAddEvent::userHotelNotes() const
{
    const QString notes = rtBox(4)->toPlainText();
    if (m_hotelSentence.isEmpty() || !notes.startsWith(m_hotelSentence))
        return notes;
    return TrimBlanks(notes.mid(m_hotelSentence.size()));
}

// The notes as they stand, the account number drawn last, one AddEventContract.
bool frmAddEvent::writeEvent()
{
    for (int k = 0; k <= 5; ++k)
        m_record.notes[k] = EntryForm::notesText(rtBox(k)).trimmed();
    RowSet counter = dataAccess().GetNewEventID();
    const QString acctNo = Keys::fromCounter(KeyFamily::Event, counter.value(QStringLiteral("NewEventID")));
    counter.close();
    m_record.texts[EventCell::AcctNo] = acctNo;
    const EventRecord &r = m_record;
    const bool stored = dataAccess().AddEventContract(
        r.texts, r.counts, r.dates, r.roomRate, r.bevTipPercent, r.foodTipPercent, r.notes, r.eventRate,
        r.charges.roomAfterTax, r.charges.roomsTotal, r.taxRate, r.agent, r.fullCity, r.menuTotal);
    if (stored)
        m_AcctNo = acctNo;
    return stored;
}

// Yes prints the contract (a failure is logged and said; nothing is stored
// again); No says where it can be printed later.
void frmAddEvent::offerPrint()
{
    const MsgBox::Box offer = EntrySave::question(
        QStringLiteral("The Contract record has been saved! \n\nDo you want to print the contract now? "),
        MsgBox::Answer::Yes);
    if (MsgBox::show(offer) == MsgBox::Answer::Yes) {
        runGuarded(saveHandler(), this, [this] {
            HourglassGuard hourglass;
            PrintSheets::printEventContract(m_AcctNo);
        });
        return;
    }
    MsgBox::ok(QStringLiteral("You can review and print the contract later by selecting: \n"
                              "Reports > Contracts > Event / Function Contracts > Select Event / Function Contract  \n"
                              "at the Orvanta main screen. "),
               MsgBox::Icon::Information);
}

// Validate, gather (the hotel sentence written), confirm, store, offer the
// print. The inputs stay; a refusal or No keeps the user's hotel notes.
void frmAddEvent::cmdSave_Click()
{
    EntrySave::Pattern save;
    save.validate = [this] { return ValidateEvent() && runGuarded(saveHandler(), this, [this] { gather(); }); };
    save.confirm = EntrySave::question(QStringLiteral("Is all the information correct?"), MsgBox::Answer::Yes);
    save.write = [this] { return writeEvent(); };
    save.refused = EntrySave::warning(QStringLiteral("This transaction was canceled!   "));
    save.afterPrint = [this] { offerPrint(); };
    save.onError = saveHandler();
    if (EntrySave::run(save, this) == EntrySave::Result::NotConfirmed && !m_hotelSentence.isEmpty()) {
        // The user's own notes come back without the sentence.
        rtBox(4)->setPlainText(userHotelNotes());
        m_hotelSentence.clear();
    }
    Cursor::reset();
}
