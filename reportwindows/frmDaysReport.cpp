/*
 * Runs the shared ask-for-days window. The constructor applies the design to the controls, wires
 * the buttons and runs the load. cmdDays reads a day count from the box, previews the design's
 * report with it and empties the box again, while clear and exit reset the box or unload the
 * window. m_Days holds the count only while the preview is being started and is set back to 0
 * after it.
 */
#include "reportwindows/frmDaysReport.h"
#include "ui_frmDaysReport.h"

#include "platform/Cursor.h"
#include "platform/Error.h"
#include "reportwindows/DayCount.h"
#include "reportwindows/ReportWindowKit.h"
#include "shared/modShared.h"
#include "shell/FocusColours.h"
#include "shell/WindowRegistry.h"

#include <QCloseEvent>

frmDaysReport::frmDaysReport(const Design &design, QWidget *parent)
    : QWidget(parent), m_design(design), ui(std::make_unique<Ui::frmDaysReport>())
{
    ui->setupUi(this);
    setObjectName(m_design.name);
    ui->Label10->setText(m_design.heading);
    ui->lblDays->setText(m_design.prompt);
    ui->txtBox->setToolTip(m_design.toolTip);

    // Enter in the box runs the report once the box has had the focus.
    FocusColours::highlight(ui->txtBox, {.label = ui->lblDays, .labelColour = QColor(), .button = ui->cmdDays,
                                         .colourButton = false, .keepDefault = true});
    FocusColours::colourButtons({ui->cmdDays, ui->cmdClear, ui->cmdExit});
    FocusColours::enterPressesDefault(this);

    connect(ui->cmdDays, &QPushButton::clicked, this, &frmDaysReport::cmdDays_Click);
    connect(ui->cmdClear, &QPushButton::clicked, this, &frmDaysReport::cmdClear_Click);
    connect(ui->cmdExit, &QPushButton::clicked, this, &frmDaysReport::cmdExit_Click);
    setFocusProxy(ui->txtBox);

    Form_Load();
}

frmDaysReport::~frmDaysReport() = default;

// Hourglass, caption, a fresh DataAccess (the window itself reads nothing
// through it; the reports read the database themselves), default pointer.
void frmDaysReport::Form_Load()
{
    HourglassGuard hourglass;
    setWindowTitle(m_design.caption);
    ReportWindowKit::replaceDataAccess();
}

void frmDaysReport::cmdDays_Click()
{
    // readDayCount gives no value when the box holds no usable count; then nothing runs and the
    // box keeps its text.
    const std::optional<int> count = readDayCount(ui->txtBox);
    if (!count)
        return;
    m_Days = *count;
    ReportWindowKit::previewReport(this, ErrorHandler::logged(m_design.logTitle, QStringLiteral("cmdDays")),
                                   m_design.report, {m_Days});
    // The box is emptied and m_Days zeroed once the preview call returns, so the window is ready
    // for the next run without a Clear.
    ui->txtBox->clear();
    m_Days = 0;
}

void frmDaysReport::cmdClear_Click()
{
    ui->txtBox->clear();
    m_Days = 0;
    ui->txtBox->setFocus();
}

void frmDaysReport::cmdExit_Click()
{
    Cursor::reset();
    WindowRegistry::unload(this);
}

void frmDaysReport::closeEvent(QCloseEvent *event)
{
    // A close from the title bar resets the pointer as well and is always accepted.
    Cursor::reset();
    event->accept();
}
