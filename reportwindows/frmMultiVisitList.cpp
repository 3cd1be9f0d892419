/*
 * Runs a pick-a-group window for the 180-day multi-visit report. The constructor styles the window
 * and its display labels, sets up a four-column list filled page by page from the multi-visit
 * group source, and wires the list and buttons. The load fills the first page. Clicking a row
 * copies its key and three columns into the labels, and the report button previews
 * rpt180DayMultiVisit for the group ID shown in lblID. Clear empties the labels, which the report
 * button then checks through isPicked.
 */
#include "reportwindows/frmMultiVisitList.h"
#include "ui_frmMultiVisitList.h"

#include "platform/Cursor.h"
#include "reportwindows/ReportWindowKit.h"
#include "shared/modShared.h"
#include "shell/EntryForm.h"
#include "shell/FocusColours.h"
#include "shell/ListPages.h"
#include "shell/ListViewFill.h"
#include "shell/WindowRegistry.h"
#include "zelvo/DataComponent.h"


namespace {

// One handler, built afresh each time, serves both the first load and the page reads as the list
// scrolls, all under one log title.
ErrorHandler loadError()
{
    return ErrorHandler::logged(QStringLiteral("Load MultiVisit Groups Procedure"), QStringLiteral("LoadGroupList"));
}

} // namespace

frmMultiVisitList::frmMultiVisitList(QWidget *parent) : QWidget(parent), ui(std::make_unique<Ui::frmMultiVisitList>())
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("frmMultiVisitList"));
    EntryForm::fixedSingleBorder(this);
    setFont(arialFont(9.75, true));
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, FocusColours::LightGrey); // &H00E0E0E0&
    setPalette(palette);
    // The caption labels take the palette's tool-tip base colour as their background; the display
    // labels below get white with blue text.
    for (QLabel *caption : {ui->Label1, ui->Label2, ui->Label3, ui->Label4}) {
        QPalette p = caption->palette();
        p.setColor(QPalette::Window, p.color(QPalette::ToolTipBase));
        caption->setPalette(p);
    }
    for (QLabel *display : {ui->lblID, ui->lblGroup, ui->lblCity, ui->lblContact}) {
        QPalette p = display->palette();
        p.setColor(QPalette::Window, Qt::white);
        display->setPalette(p);
        display->setFont(arialFont(9, true));
        FocusColours::setForeColour(display, FocusColours::Blue);
    }

    using L = ListViewFill;
    m_list = new ListViewFill(ui->lvGroup,
                              {
                                  {QStringLiteral("GID"), 1500, Qt::AlignLeft, {QStringLiteral("GroupID")}, L::asKey()},
                                  {QStringLiteral("Group Name"), 3500, Qt::AlignLeft, {QStringLiteral("GroupName")}},
                                  {QStringLiteral("City, State"), 3500, Qt::AlignLeft,
                                   {QStringLiteral("City"), QStringLiteral("State")}, L::joined(QStringLiteral(", "))},
                                  {QStringLiteral("Contact"), 2500, Qt::AlignLeft, {QStringLiteral("Contact")}},
                              },
                              ui->proBar);
    m_list->setKeyField(QStringLiteral("GroupID"));
    // A group a line, read a page at a time as the list scrolls.
    m_pages = new ListPages(this, {.list = m_list,
                                   .source = ListPages::longList(DataComponent::LongList::MultiVisitGroups),
                                   .readError = loadError()});

    // The buttons turn green with the focus and back to the button face.
    FocusColours::colourButtons({ui->cmdReport, ui->cmdClear, ui->cmdExit}, QColor());
    connect(m_list, &ListViewFill::picked, this, &frmMultiVisitList::lvGroup_Click);
    connect(ui->cmdReport, &QPushButton::clicked, this, &frmMultiVisitList::cmdReport_Click);
    connect(ui->cmdClear, &QPushButton::clicked, this, &frmMultiVisitList::cmdClear_Click);
    connect(ui->cmdExit, &QPushButton::clicked, this, &frmMultiVisitList::cmdExit_Click);
    setFocusProxy(ui->lvGroup);

    Form_Load();
}

frmMultiVisitList::~frmMultiVisitList() = default;

void frmMultiVisitList::Form_Load()
{
    HourglassGuard hourglass;
    setWindowTitle(QStringLiteral("180 MultiVisit Visit"));
    LoadGroupList();
}

// One row per group; no rows give an empty list without a word. A failure
// is logged and said.
void frmMultiVisitList::LoadGroupList()
{
    // CreateDataAccess runs inside the rows function, so each list load makes a fresh data access
    // just before the first page is read.
    ReportWindowKit::loadList(this, loadError(), {.list = m_list, .rows = [this] {
                                  CreateDataAccess();
                                  return m_pages->firstPage();
                              }});
}

void frmMultiVisitList::lvGroup_Click()
{
    HourglassGuard hourglass;
    const QTreeWidgetItem *row = ui->lvGroup->currentItem();
    // A click that leaves no current row changes nothing in the labels.
    if (!row)
        return;
    // Columns 1 to 3 are group name, city and state, and contact, in the order set up in the
    // constructor.
    ui->lblID->setText(ListViewFill::keyOf(row));
    ui->lblGroup->setText(row->text(1));
    ui->lblCity->setText(row->text(2));
    ui->lblContact->setText(row->text(3));
}

void frmMultiVisitList::cmdReport_Click()
{
    // The ID comes from the label, not the list, so a row still highlighted after Clear does not
    // count as picked.
    const QString groupId = ui->lblID->text();
    if (!ReportWindowKit::isPicked(groupId, QStringLiteral("No Group record selected!  \nClick a record to select it.  ")))
        return;
    ReportWindowKit::previewReport(this, ErrorHandler::logged(QStringLiteral("MultiVisit Schedule Report Procedure"), QStringLiteral("cmdReport")),
                                   QStringLiteral("rpt180DayMultiVisit"), {groupId});
}

void frmMultiVisitList::cmdClear_Click()
{
    // The list keeps its selection; only the labels are emptied.
    for (QLabel *label : {ui->lblID, ui->lblGroup, ui->lblCity, ui->lblContact})
        label->clear();
}

void frmMultiVisitList::cmdExit_Click()
{
    WindowRegistry::unload(this);
}
