/*
 * Builds the "Motor Coach Company Report" window: a list of transportation companies filled once
 * by Form_Load, three labels showing the picked company, and buttons to preview, clear or leave. A
 * pick clears the labels, fills them from the row and moves focus to Report. Report reads the id
 * from lblID, clears the labels and previews rptTransCoGroups for that id; Exit resets the pointer
 * and unloads the window.
 */
#include "reportwindows/frmTransCoReport.h"
#include "ui_frmTransCoReport.h"

#include "platform/Cursor.h"
#include "reportwindows/ReportWindowKit.h"
#include "shared/modShared.h"
#include "shell/FocusColours.h"
#include "shell/ListViewFill.h"
#include "shell/WindowRegistry.h"
#include "zelvo/DataComponent.h"

frmTransCoReport::frmTransCoReport(QWidget *parent) : QWidget(parent), ui(std::make_unique<Ui::frmTransCoReport>())
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("frmTransCoReport"));
    // The display labels get a white Window colour; the buttons are coloured by FocusColours
    // instead.
    for (QLabel *label : {ui->lblID, ui->lblTransCo, ui->lblCity}) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::Window, Qt::white);
        label->setPalette(palette);
    }

    using L = ListViewFill;
    // TID appears twice, first and last, both as keys; lvTransCo_Click reads the id from the last
    // one, column 5.
    m_list = new ListViewFill(ui->lvTransCo,
                              {
                                  {QStringLiteral("TID"), 700, Qt::AlignLeft, {QStringLiteral("TransCoID")}, L::asKey()},
                                  {QStringLiteral("Motor Coach Company Name"), 3500, Qt::AlignLeft, {QStringLiteral("TransCo")}},
                                  {QStringLiteral("City"), 2000, Qt::AlignLeft, {QStringLiteral("TransCoCity")}},
                                  {QStringLiteral("State"), 800, Qt::AlignHCenter, {QStringLiteral("TransCoState")}},
                                  {QStringLiteral("Contact"), 2500, Qt::AlignLeft, {QStringLiteral("TransCoContact")}},
                                  {QStringLiteral("TID"), 700, Qt::AlignHCenter, {QStringLiteral("TransCoID")}, L::asKey()},
                              },
                              ui->proBar);

    // The three buttons are handed to FocusColours for their colouring.
    FocusColours::colourButtons({ui->cmdReport, ui->cmdClear, ui->cmdExit});
    connect(m_list, &ListViewFill::picked, this, &frmTransCoReport::lvTransCo_Click);
    connect(ui->cmdReport, &QPushButton::clicked, this, &frmTransCoReport::cmdReport_Click);
    connect(ui->cmdClear, &QPushButton::clicked, this, &frmTransCoReport::cmdClear_Click);
    connect(ui->cmdExit, &QPushButton::clicked, this, &frmTransCoReport::cmdExit_Click);
    // Focus given to the window goes straight to the company list.
    setFocusProxy(ui->lvTransCo);

    // The list is filled here, once, after all connections exist.
    Form_Load();
}

frmTransCoReport::~frmTransCoReport() = default;

void frmTransCoReport::Form_Load()
{
    HourglassGuard hourglass;
    setWindowTitle(QStringLiteral("Motor Coach Company Report"));
    LoadCompanyList();
}

// Every company the member returns, in its order. A failure (the database
// cannot be opened or read) is logged and said; the window opens with
// what was listed.
void frmTransCoReport::LoadCompanyList()
{
    // Every row comes from one GetTransCoList call on a fresh data access; a failure is logged
    // under the company list procedure and named LoadCompanyList.
    ReportWindowKit::loadList(
        this, ErrorHandler::logged(QStringLiteral("Load Company List Procedure"), QStringLiteral("LoadCompanyList")),
        {.list = m_list, .rows = [] { return CreateDataAccess().GetTransCoList(); }, .paintNow = false});
}

void frmTransCoReport::lvTransCo_Click()
{
    HourglassGuard hourglass;
    // Clearing first means a click with no current row leaves the labels empty rather than showing
    // the last company.
    cmdClear_Click();
    const QTreeWidgetItem *row = ui->lvTransCo->currentItem();
    if (!row)
        return;
    ui->lblID->setText(row->text(5));
    ui->lblTransCo->setText(row->text(1));
    // City and state are joined into one line, as in "City, ST".
    ui->lblCity->setText(row->text(2) + QStringLiteral(", ") + row->text(3));
    // After a pick the Report button has the focus.
    ui->cmdReport->setFocus();
}

void frmTransCoReport::cmdReport_Click()
{
    // The id is copied before cmdClear_Click empties lblID; the preview below uses this copy.
    const QString id = ui->lblID->text();
    if (!ReportWindowKit::isPicked(id, QStringLiteral("No record has been selected!  \nClick on a record to select it.  ")))
        return;
    // The labels are emptied before the preview, so a second Report press asks for a new pick.
    cmdClear_Click();
    ReportWindowKit::previewReport(this, ErrorHandler::logged(QStringLiteral("Motor Coach Company Report Procedure"), QStringLiteral("cmdReport")),
                                   QStringLiteral("rptTransCoGroups"), {id});
}

void frmTransCoReport::cmdClear_Click()
{
    ui->lblID->clear();
    ui->lblTransCo->clear();
    ui->lblCity->clear();
}

void frmTransCoReport::cmdExit_Click()
{
    // The pointer is reset before the window goes, so no hourglass remains after it closes.
    Cursor::reset();
    WindowRegistry::unload(this);
}
