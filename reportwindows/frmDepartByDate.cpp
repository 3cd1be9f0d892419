/*
 * Runs the single-date departures window. The load sets the picker to today with its floor 550
 * days back. The report button takes any date still being typed, refuses a date after today, then
 * looks for departures on that date. With none it says so and stays open; with some it previews
 * rptDepartByDate for the date and unloads itself.
 */
#include "reportwindows/frmDepartByDate.h"
#include "ui_frmDepartByDate.h"

#include "platform/Clock.h"
#include "platform/Cursor.h"
#include "platform/Error.h"
#include "platform/MessageBox.h"
#include "reports/engine/ReportProtocol.h"
#include "reportwindows/ReportWindowKit.h"
#include "shared/Format.h"
#include "shared/modShared.h"
#include "shell/DateTyping.h"
#include "shell/WindowRegistry.h"
#include "zelvo/DataComponent.h"

frmDepartByDate::frmDepartByDate(QWidget *parent) : QWidget(parent), ui(std::make_unique<Ui::frmDepartByDate>())
{
    ui->setupUi(this);
    // The date picker shows the system's short date, as the reports print it.
    ui->datBox->setDisplayFormat(ReportFormat::shortDateFormat());
    setObjectName(QStringLiteral("frmDepartByDate"));
    ui->cmdReport->setAutoDefault(true);
    ui->cmdExit->setAutoDefault(true);
    connect(ui->cmdReport, &QPushButton::clicked, this, &frmDepartByDate::cmdReport_Click);
    connect(ui->cmdExit, &QPushButton::clicked, this, &frmDepartByDate::cmdExit_Click);
    setFocusProxy(ui->datBox);
    Form_Load();
}

frmDepartByDate::~frmDepartByDate() = default;

// Hourglass, caption, a fresh DataAccess, the picker on today with its
// earliest date 550 days back (no latest date: the button checks that),
// default pointer.
void frmDepartByDate::Form_Load()
{
    HourglassGuard hourglass;
    setWindowTitle(QStringLiteral("Departures By Selected Date"));
    ReportWindowKit::replaceDataAccess();
    const QDate today = Clock::today();
    ui->datBox->setMinimumDate(today.addDays(-DaysBack));
    ui->datBox->setDate(today);
}

void frmDepartByDate::cmdReport_Click()
{
    if (!DateTyping::takeTyped(this))
        return;
    const QDate day = ui->datBox->date();
    // The picker has no latest date, so a future date is caught here; today itself passes.
    if (day > Clock::today()) {
        MsgBox::ok(QStringLiteral("The date selected is later than the current date"), MsgBox::Icon::Critical);
        return;
    }
    // Set only when the report was previewed; the unload waits until the hourglass guard has
    // ended, outside the guarded run.
    bool shown = false;
    {
        HourglassGuard hourglass;
        runGuarded(ErrorHandler::logged(QStringLiteral("Departures By Date Report Procedure"), QStringLiteral("cmdReport")),
                   this, [&] {
                       RowSet rows = ReportWindowKit::dataAccess().GetDeparturesOnDate(day);
                       // bof and eof together mean the row set is empty. The rows are closed on
                       // both paths because they serve only to test for any departure; the report
                       // is handed just the date.
                       if (rows.bof() && rows.eof()) {
                           rows.close();
                           ReportWindowKit::sayNoneFound(QStringLiteral("No Group records were found with a departure date of: ")
                                                         + ReportWindowKit::shortDate(day));
                           return;
                       }
                       rows.close();
                       ReportProtocol::preview(QStringLiteral("rptDepartByDate"), {day});
                       shown = true;
                   });
    }
    // Unloads only when the preview was reached; an empty date leaves the window open for another
    // pick.
    if (shown)
        WindowRegistry::unload(this);
}

void frmDepartByDate::cmdExit_Click()
{
    Cursor::reset();
    WindowRegistry::unload(this);
}
