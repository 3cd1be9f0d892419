/*
 * Runs the hotel-arrivals window, which previews one of two reports: one over a number of days
 * typed in the box, one for a date picked no earlier than today. Both buttons funnel into
 * RunHotelArrivals. It fetches the rows with the function it is given, closes both of the window's
 * previews, then either says nothing is due or starts the chosen report. m_Days and m_Date keep
 * the last inputs, and clear puts the box, the date and the picker's floor back on today.
 */
#include "reportwindows/frmHotelArrivals.h"
#include "ui_frmHotelArrivals.h"

#include "platform/Clock.h"
#include "platform/Cursor.h"
#include "platform/Error.h"
#include "reports/engine/ReportProtocol.h"
#include "reportwindows/DayCount.h"
#include "reportwindows/ReportWindowKit.h"
#include "shared/Format.h"
#include "shared/modShared.h"
#include "shell/DateTyping.h"
#include "shell/FocusColours.h"
#include "shell/WindowRegistry.h"
#include "zelvo/DataComponent.h"

#include <QCloseEvent>

namespace {

const QString kLogTitle = QStringLiteral("Hotel Arrivals Report Procedure");

} // namespace

frmHotelArrivals::frmHotelArrivals(QWidget *parent) : QWidget(parent), ui(std::make_unique<Ui::frmHotelArrivals>())
{
    ui->setupUi(this);
    // The date picker shows the system's short date, as the reports print it;
    // its caption spells the date's form in the same order of day and month.
    ui->datBox->setDisplayFormat(ReportFormat::shortDateFormat());
    ui->lblDate->setText(QStringLiteral("Date to list  (%1): ").arg(ReportFormat::inReaderOrder(QStringLiteral("M-D-YYYY"))));
    setObjectName(QStringLiteral("frmHotelArrivals"));

    FocusColours::highlight(ui->txtBox, {.label = ui->lblDays, .button = ui->cmdDays});
    FocusColours::highlight(ui->datBox, {.label = ui->lblDate, .button = ui->cmdDate});
    FocusColours::colourButtons({ui->cmdDays, ui->cmdDate, ui->cmdClear, ui->cmdExit});
    FocusColours::enterPressesDefault(this);

    connect(ui->cmdDays, &QPushButton::clicked, this, &frmHotelArrivals::cmdDays_Click);
    connect(ui->cmdDate, &QPushButton::clicked, this, &frmHotelArrivals::cmdDate_Click);
    connect(ui->cmdClear, &QPushButton::clicked, this, &frmHotelArrivals::cmdClear_Click);
    connect(ui->cmdExit, &QPushButton::clicked, this, &frmHotelArrivals::cmdExit_Click);
    setFocusProxy(ui->txtBox);

    Form_Load();
}

frmHotelArrivals::~frmHotelArrivals() = default;

// Hourglass, caption, a fresh DataAccess, the picker on today (also its
// earliest date), default pointer. A database that cannot be opened now is
// said when a run needs it.
void frmHotelArrivals::Form_Load()
{
    HourglassGuard hourglass;
    setWindowTitle(QStringLiteral("Future Hotel Arrivals"));
    ReportWindowKit::replaceDataAccess();
    m_Date = Clock::today();
    ui->datBox->setMinimumDate(m_Date);
    ui->datBox->setDate(m_Date);
}

void frmHotelArrivals::cmdDays_Click()
{
    const std::optional<int> count = readDayCount(ui->txtBox);
    if (!count)
        return;
    m_Days = *count;
    const int days = m_Days;
    // The box is emptied and m_Days zeroed only when a report was started; with nothing due, or a
    // failed read, both keep the count.
    if (RunHotelArrivals(QStringLiteral("cmdDays"),
                         [days] { return ReportWindowKit::dataAccess().GetHotelArrivalsWithinDays(days, QString()); },
                         QStringLiteral("No groups with Hotel guests due to arrive during the next ") + QString::number(days)
                             + QStringLiteral(" days were found!  "),
                         QStringLiteral("rptHotelArrivalsDays"), {days})) {
        ui->txtBox->clear();
        m_Days = 0;
    }
}

void frmHotelArrivals::cmdDate_Click()
{
    if (!DateTyping::takeTyped(this))
        return;
    m_Date = ui->datBox->date();
    // A date run empties the day box and zeroes m_Days first, so after it only the date holds a
    // value; unlike the day run, the date is kept whatever the outcome.
    ui->txtBox->clear();
    m_Days = 0;
    const QDate day = m_Date;
    // The returned flag is not looked at: the picker keeps the date either way.
    RunHotelArrivals(QStringLiteral("cmdDate"),
                     [day] { return ReportWindowKit::dataAccess().GetHotelArrivalsOnDate(day, QString()); },
                     QStringLiteral("No groups with Hotel guests due to arrive on ") + ReportWindowKit::shortDate(day)
                         + QStringLiteral(" were found!  "),
                     QStringLiteral("rptHotelArrivalsDate"), {day});
}

bool frmHotelArrivals::RunHotelArrivals(const QString &procedure, const std::function<RowSet()> &rows,
                                        const QString &noneFound, const QString &report, const QVariantList &parameters)
{
    // The hourglass covers the row read, the closing of previews and the start of the report;
    // started stays false unless the rows passed the empty test.
    HourglassGuard hourglass;
    bool started = false;
    runGuarded(ErrorHandler::logged(kLogTitle, procedure), this, [&] {
        const RowSet found = rows();
        if (found.bof() && found.eof()) {
            ReportWindowKit::sayNoneFound(noneFound);
            // Both previews are closed even when nothing is due, so a report from an earlier run
            // is not left showing beside the message.
            CloseHotelArrivalReports();
            return;
        }
        CloseHotelArrivalReports();
        started = true;
        ReportProtocol::preview(report, parameters);
    });
    return started;
}

// Closes both report previews of the window and their row sets, going on
// past anything that fails.
void frmHotelArrivals::CloseHotelArrivalReports()
{
    HourglassGuard hourglass;
    // The two reports are the ones the day run and the date run preview.
    ReportWindowKit::closeReports({
        {"cmdHotelArrivalsDays", "rptHotelArrivalsDays"},
        {"cmdHotelArrivalsDate", "rptHotelArrivalsDate"},
    });
}

void frmHotelArrivals::cmdClear_Click()
{
    // Clearing also moves the picker's floor to today, so a window left open past midnight stops
    // offering yesterday.
    m_Date = Clock::today();
    ui->txtBox->clear();
    ui->datBox->setMinimumDate(m_Date);
    ui->datBox->setDate(m_Date);
    m_Days = 0;
    ui->txtBox->setFocus();
}

void frmHotelArrivals::cmdExit_Click()
{
    Cursor::reset();
    WindowRegistry::unload(this);
}

void frmHotelArrivals::closeEvent(QCloseEvent *event)
{
    // A close from the title bar resets the pointer as well and is always accepted.
    Cursor::reset();
    event->accept();
}
