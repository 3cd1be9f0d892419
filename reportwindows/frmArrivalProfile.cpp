/*
 * A search window for visits due: the Days or Date button fills lvBusCo through
 * ReportWindowKit::loadList, a click on a row copies its columns into the display labels and marks
 * it picked, and Review previews that visit's arrival profile. m_Days, m_Date and m_Selected carry
 * the state between these steps: a nonzero m_Days means the last search was by days, so Review
 * opens rptArrivalsDays; otherwise it opens rptArrivalsDate for m_Date. Each search, Review and
 * Clear first closes both profile previews through CloseArrivalReports. Until a search unlocks it,
 * the window is usable only through its search controls, and Clear locks it again.
 */
#include "reportwindows/frmArrivalProfile.h"
#include "ui_frmArrivalProfile.h"

#include "platform/Clock.h"
#include "platform/Cursor.h"
#include "platform/Error.h"
#include "reports/engine/ReportProtocol.h"
#include "reportwindows/DayCount.h"
#include "reportwindows/ReportWindowKit.h"
#include "shared/Format.h"
#include "shared/modShared.h"
#include "shell/DateTyping.h"
#include "shell/EntryForm.h"
#include "shell/FocusColours.h"
#include "shell/ListViewFill.h"
#include "shell/WindowRegistry.h"
#include "zelvo/DataComponent.h"

namespace {


const QColor kDarkBlue(0x00, 0x00, 0xC0); // &H00C00000&
const QColor kBackground(0xC0, 0xFF, 0xFF); // &H00FFFFC0&

// The log title for a failed search; the procedure name passed with it tells a days search from a
// date search.
const QString kLoadTitle = QStringLiteral("Load Arrivals Procedure");

} // namespace

frmArrivalProfile::frmArrivalProfile(QWidget *parent) : QWidget(parent), ui(std::make_unique<Ui::frmArrivalProfile>())
{
    ui->setupUi(this);
    // The date picker shows the system's short date, as the reports print it.
    ui->datBox->setDisplayFormat(ReportFormat::shortDateFormat());
    setObjectName(QStringLiteral("frmArrivalProfile"));
    EntryForm::fixedSingleBorder(this);
    setFont(arialFont(9.75, true));
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, kBackground);
    setPalette(palette);
    ui->Label1->setFont(arialFont(11.25, true));
    for (QLabel *caption : {ui->Label2, ui->Label3, ui->Label4, ui->Label5, ui->Label6, ui->Label7, ui->Label8, ui->Label9}) {
        QPalette p = caption->palette();
        p.setColor(QPalette::Window, p.color(QPalette::ToolTipBase));
        caption->setPalette(p);
    }
    for (QLabel *display : displayLabels()) {
        QPalette p = display->palette();
        p.setColor(QPalette::Window, Qt::white);
        display->setPalette(p);
    }
    for (QLabel *dark : {ui->lblID, ui->lblBusCo, ui->lblCity, ui->lblContact, ui->lblPackage, ui->lblDate})
        FocusColours::setForeColour(dark, kDarkBlue);
    // The confirmation number is held, never seen: hidden, in the window's colours.
    ui->lblConfNo->setAutoFillBackground(false);
    FocusColours::setForeColour(ui->lblConfNo, kBackground);
    ui->lblConfNo->hide();
    for (QPushButton *button : {ui->cmdReview, ui->cmdClear, ui->cmdExit})
        button->setFont(arialFont(11.25, true));

    using L = ListViewFill;
    // lvBusCo_Click reads this column order by index: columns 1 to 11 go to the display labels, 12
    // to the hidden confirmation number and 13, the second GID, to lblID; adding or moving a
    // column shifts every one of those reads.
    m_list = new ListViewFill(
        ui->lvBusCo,
        {
            {QStringLiteral("GID"), 1200, Qt::AlignLeft, {QStringLiteral("GroupID")}, L::asKey()},
            {QStringLiteral("Group Name"), 3500, Qt::AlignLeft, {QStringLiteral("GroupName")}},
            {QStringLiteral("City"), 2500, Qt::AlignLeft, {QStringLiteral("City")}},
            {QStringLiteral("State"), 1000, Qt::AlignHCenter, {QStringLiteral("State")}},
            {QStringLiteral("Contact"), 3000, Qt::AlignLeft, {QStringLiteral("Contact")}},
            {QStringLiteral("Agent"), 2500, Qt::AlignLeft, {QStringLiteral("Agent")}},
            {QStringLiteral("Arrive Date"), 3000, Qt::AlignLeft, {QStringLiteral("NextVisit")}, L::asLongDate()},
            {QStringLiteral("Package"), 3500, Qt::AlignLeft, {QStringLiteral("Package")}},
            {QStringLiteral("Guests"), 1200, Qt::AlignHCenter, {QStringLiteral("Patrons")}, L::asNumber()},
            {QStringLiteral("Arrive Time"), 1500, Qt::AlignLeft, {QStringLiteral("ArriveTime")},
             L::asTime(QStringLiteral("h:mm AMPM"))},
            {QStringLiteral("Buses"), 1100, Qt::AlignHCenter, {QStringLiteral("Buses")}, L::asNumber()},
            {QStringLiteral("Type"), 1100, Qt::AlignHCenter, {QStringLiteral("Junket")}},
            {QStringLiteral("Conf No"), 1000, Qt::AlignHCenter, {QStringLiteral("ConfNo")}, L::asKey()},
            {QStringLiteral("GID"), 1440, Qt::AlignHCenter, {QStringLiteral("GroupID")}, L::asKey()},
        },
        ui->proBar);

    FocusColours::highlight(ui->txtDays, {.label = ui->lblLookFor, .button = ui->cmdDays});
    FocusColours::colourButtons({ui->cmdDays, ui->cmdDate, ui->cmdReview, ui->cmdClear, ui->cmdExit});
    FocusColours::enterPressesDefault(this);

    connect(ui->cmdDays, &QPushButton::clicked, this, &frmArrivalProfile::cmdDays_Click);
    connect(ui->cmdDate, &QPushButton::clicked, this, &frmArrivalProfile::cmdDate_Click);
    connect(m_list, &ListViewFill::picked, this, &frmArrivalProfile::lvBusCo_Click);
    connect(ui->cmdReview, &QPushButton::clicked, this, &frmArrivalProfile::cmdReview_Click);
    connect(ui->cmdClear, &QPushButton::clicked, this, &frmArrivalProfile::cmdClear_Click);
    connect(ui->cmdExit, &QPushButton::clicked, this, &frmArrivalProfile::cmdExit_Click);
    setFocusProxy(ui->txtDays);

    // Runs from the constructor, so the window is locked and the data access replaced before it is
    // first shown.
    Form_Load();
}

frmArrivalProfile::~frmArrivalProfile() = default;

QList<QLabel *> frmArrivalProfile::displayLabels() const
{
    return {ui->lblID,  ui->lblBusCo,  ui->lblCity,    ui->lblPackage, ui->lblContact, ui->lblDate,
            ui->lblTime, ui->lblAgent, ui->lblPatrons, ui->lblBuses,   ui->lblJunket,  ui->lblConfNo};
}

void frmArrivalProfile::clearDisplay()
{
    for (QLabel *label : displayLabels())
        label->clear();
}

void frmArrivalProfile::lockForSearch()
{
    LockForm(this);
    ui->txtDays->setEnabled(true);
    ui->txtDays->setReadOnly(false);
    ui->cmdExit->setEnabled(true);
    ui->cmdDays->setEnabled(true);
    ui->cmdDate->setEnabled(true);
}

// Hourglass, caption, a fresh DataAccess, the window locked but for its
// search controls, Days the default button, default pointer. The picker
// shows today. A database that cannot be opened now is said by the search
// that needs it.
void frmArrivalProfile::Form_Load()
{
    HourglassGuard hourglass;
    setWindowTitle(QStringLiteral("Future Arrivals - Profiles"));
    ReportWindowKit::replaceDataAccess();
    lockForSearch();
    ui->cmdDays->setDefault(true);
    ui->datBox->setDate(Clock::today());
}

void frmArrivalProfile::cmdDays_Click()
{
    // Without a valid count, nothing changes: the list and display keep the earlier search.
    const std::optional<int> count = readDayCount(ui->txtDays);
    if (!count)
        return;
    HourglassGuard hourglass;
    clearDisplay();
    // The window is unlocked before the load and stays unlocked even when the search finds
    // nothing.
    UnlockForm(this);
    // A nonzero m_Days is what makes Review choose the days report; the copy lets the row reader
    // capture the count by value.
    m_Days = *count;
    const int days = m_Days;
    LoadArrivals(QStringLiteral("LoadArrivalsByDays"),
                 [days] { return ReportWindowKit::dataAccess().GetArrivalsWithinDays(days); },
                 QStringLiteral("No Groups due within ") + QString::number(days) + QStringLiteral(" days were found!  "),
                 ui->txtDays);
}

void frmArrivalProfile::cmdDate_Click()
{
    // Stops before anything is cleared when takeTyped returns false.
    if (!DateTyping::takeTyped(this))
        return;
    HourglassGuard hourglass;
    m_Date = ui->datBox->date();
    clearDisplay();
    // Emptying the box and zeroing m_Days marks the last search as by date, so Review opens
    // rptArrivalsDate with m_Date.
    ui->txtDays->clear();
    m_Days = 0;
    UnlockForm(this);
    const QDate day = m_Date;
    LoadArrivals(QStringLiteral("LoadArrivalsByDate"), [day] { return ReportWindowKit::dataAccess().GetArrivalsOnDate(day); },
                 QStringLiteral("No Groups due on ") + ReportWindowKit::shortDate(day) + QStringLiteral(" were found!  "),
                 ui->datBox);
}

// The visits a search found, the open profiles closed; none: said, the
// focus back in the search's box. A failure is logged and said.
void frmArrivalProfile::LoadArrivals(const QString &procedure, const std::function<RowSet()> &rows,
                                     const QString &noneFound, QWidget *focusWhenNone)
{
    // Cleared first, so the rows of an earlier search do not remain when this load finds nothing
    // or fails.
    m_list->clear();
    ReportWindowKit::loadList(this, ErrorHandler::logged(kLoadTitle, procedure),
                              {.list = m_list,
                               .rows = rows,
                               .noneFound = noneFound,
                               .closeShown = [this] { CloseArrivalReports(); },
                               .focusWhenNone = focusWhenNone});
}

void frmArrivalProfile::lvBusCo_Click()
{
    HourglassGuard hourglass;
    const QTreeWidgetItem *row = ui->lvBusCo->currentItem();
    // With no current row nothing changes, and m_Selected keeps its earlier value.
    if (!row)
        return;
    ui->lblBusCo->setText(row->text(1));
    // City and State are joined, for example into "Reno, NV".
    ui->lblCity->setText(row->text(2) + QStringLiteral(", ") + row->text(3));
    ui->lblContact->setText(row->text(4));
    ui->lblAgent->setText(row->text(5));
    ui->lblDate->setText(row->text(6));
    ui->lblPackage->setText(row->text(7));
    ui->lblPatrons->setText(row->text(8));
    ui->lblTime->setText(row->text(9));
    ui->lblBuses->setText(row->text(10));
    ui->lblJunket->setText(row->text(11));
    ui->lblConfNo->setText(row->text(12));
    ui->lblID->setText(row->text(13));
    m_Selected = true;
    ui->cmdReview->setFocus();
}

// The arrival profile of the picked visit, by the kind of the last search.
// A failure shows the error box.
void frmArrivalProfile::cmdReview_Click()
{
    // Review does nothing unless a row has been clicked since the last review or clear.
    if (!m_Selected)
        return;
    HourglassGuard hourglass;
    runGuarded(ErrorHandler::logged(QString(), QStringLiteral("cmdReview")), this, [this] {
        // The ids are read before clearDisplay empties the labels that hold them, and the flag is
        // dropped first, so another Review needs a new click on a row.
        m_Selected = false;
        const QString groupId = TrimBlanks(ui->lblID->text());
        const QString confNo = TrimBlanks(ui->lblConfNo->text());
        clearDisplay();
        CloseArrivalReports();
        // After a seven-day search this previews rptArrivalsDays with {7, groupId, confNo}; after
        // a date search m_Days is 0 and rptArrivalsDate gets {m_Date, groupId, confNo}.
        if (m_Days != 0)
            ReportProtocol::preview(QStringLiteral("rptArrivalsDays"), {m_Days, groupId, confNo});
        else
            ReportProtocol::preview(QStringLiteral("rptArrivalsDate"), {m_Date, groupId, confNo});
    });
}

// Closes both arrival profile previews and their row sets, going on past
// anything that fails.
void frmArrivalProfile::CloseArrivalReports()
{
    // Each report is paired with the command whose row set it reads, so both are closed together.
    ReportWindowKit::closeReports({
        {"cmdArrivalProfileDays", "rptArrivalsDays"},
        {"cmdArrivalProfileDate", "rptArrivalsDate"},
    });
}

void frmArrivalProfile::cmdClear_Click()
{
    HourglassGuard hourglass;
    ClearForm(this);
    ui->lblConfNo->hide();
    m_list->clear();
    // The picker, the progress bar, the flag, the previews and m_Days go back to how Form_Load
    // leaves them, and then the window is locked for a new search.
    ui->datBox->setDate(Clock::today());
    m_Selected = false;
    clearDisplay();
    ui->proBar->setValue(0);
    CloseArrivalReports();
    m_Days = 0;
    lockForSearch();
    ui->txtDays->clear();
    ui->txtDays->setFocus();
}

void frmArrivalProfile::cmdExit_Click()
{
    // The flag is dropped and the pointer reset before the window is unloaded.
    m_Selected = false;
    Cursor::reset();
    WindowRegistry::unload(this);
}
