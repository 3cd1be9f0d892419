#include "reportwindows/frmHotelArrivals.h"
#include "ui_frmHotelArrivals.h"

#include "platform/Clock.h"
#include "platform/Cursor.h"
#include "platform/Error.h"
#include "platform/MessageBox.h"
#include "reports/engine/ReportProtocol.h"
#include "reportwindows/DayCount.h"
#include "reportwindows/ReportWindowKit.h"
#include "shared/modShared.h"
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
    Cursor::hourglass();
    const std::optional<int> count = dayCount(ui->txtBox->text());
    if (!count) {
        Cursor::reset();
        ui->txtBox->clear();
        ui->txtBox->setFocus();
        return;
    }
    m_Days = *count;
    bool ran = false;
    runGuarded(ReportWindowKit::handler(kLogTitle, QStringLiteral("cmdDays")), this, [&] {
        const RowSet rows = ReportWindowKit::dataAccess().GetHotelArrivalsWithinDays(m_Days, QString());
        if (rows.bof() && rows.eof()) {
            Cursor::reset();
            MsgBox::ok(QStringLiteral("No groups with Hotel guests due to arrive during the next ")
                           + QString::number(m_Days) + QStringLiteral(" days were found!  "),
                       MsgBox::Icon::Exclamation);
            CloseHotelArrivalReports();
            return;
        }
        CloseHotelArrivalReports();
        Cursor::reset();
        ran = true;
        ReportProtocol::preview(QStringLiteral("rptHotelArrivalsDays"), {m_Days});
    });
    Cursor::reset();
    if (ran) {
        ui->txtBox->clear();
        m_Days = 0;
    }
}

void frmHotelArrivals::cmdDate_Click()
{
    Cursor::hourglass();
    m_Date = ui->datBox->date();
    ui->txtBox->clear();
    m_Days = 0;
    runGuarded(ReportWindowKit::handler(kLogTitle, QStringLiteral("cmdDate")), this, [&] {
        const RowSet rows = ReportWindowKit::dataAccess().GetHotelArrivalsOnDate(m_Date, QString());
        if (rows.bof() && rows.eof()) {
            Cursor::reset();
            MsgBox::ok(QStringLiteral("No groups with Hotel guests due to arrive on ") + ReportWindowKit::shortDate(m_Date)
                           + QStringLiteral(" were found!  "),
                       MsgBox::Icon::Exclamation);
            CloseHotelArrivalReports();
            return;
        }
        CloseHotelArrivalReports();
        ReportProtocol::preview(QStringLiteral("rptHotelArrivalsDate"), {m_Date});
    });
    Cursor::reset();
}

// Closes both report previews of the window and their row sets, going on
// past anything that fails.
void frmHotelArrivals::CloseHotelArrivalReports()
{
    HourglassGuard hourglass;
    ReportWindowKit::closeReports({
        {"cmdHotelArrivalsDays", "rptHotelArrivalsDays"},
        {"cmdHotelArrivalsDate", "rptHotelArrivalsDate"},
    });
}

void frmHotelArrivals::cmdClear_Click()
{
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
    Cursor::reset();
    event->accept();
}
