/*
 * Builds the "Select Group Visits" window around a paged list of groups that have visits. The
 * constructor sets colours, fonts and columns, wires ListViewFill and ListPages together, connects
 * the buttons and ends by calling Form_Load, so the first page is read while the window is being
 * constructed. A pick copies the row's columns into the display labels and keeps the trimmed id in
 * m_GroupID. Report previews rptSelectVisitsByBus for that id, Clear empties the labels, and Exit
 * unloads the window through WindowRegistry.
 */
#include "reportwindows/frmSelectVisitsByGroup.h"
#include "ui_frmSelectVisitsByGroup.h"

#include "platform/Cursor.h"
#include "reportwindows/ReportWindowKit.h"
#include "shared/modShared.h"
#include "shell/EntryForm.h"
#include "shell/ListPages.h"
#include "shell/ListViewFill.h"
#include "shell/WindowRegistry.h"
#include "zelvo/DataComponent.h"

namespace {


// One handler shared by the page reads of ListPages and by LoadVisitList, so a failure in either
// is logged under the same title and names the same procedure in its box.
ErrorHandler loadError()
{
    return ErrorHandler::logged(QStringLiteral("Load Visit List Procedure"), QStringLiteral("LoadVisitList"));
}

// Sets the label's Window colour and a bold 9-point Arial font; QPalette::Base stands for plain
// white, any other role takes that role's colour from the label's own palette.
void paint(QLabel *label, QPalette::ColorRole background)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, background == QPalette::Base ? QColor(Qt::white) : palette.color(background));
    label->setPalette(palette);
    label->setFont(arialFont(9, true));
}

} // namespace

frmSelectVisitsByGroup::frmSelectVisitsByGroup(QWidget *parent)
    : QWidget(parent), ui(std::make_unique<Ui::frmSelectVisitsByGroup>())
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("frmSelectVisitsByGroup"));
    EntryForm::fixedSingleBorder(this);
    setFont(arialFont(8.25, true));
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(0xC0, 0xFF, 0xFF)); // &H00FFFFC0&
    setPalette(palette);
    // The caption labels take their palette's tooltip background; the display labels below are
    // painted white.
    for (QLabel *caption : {ui->Label1, ui->Label2, ui->Label3, ui->Label4, ui->Label5})
        paint(caption, QPalette::ToolTipBase);
    for (QLabel *display : {ui->lblID, ui->lblBusCo, ui->lblPatrons, ui->lblContact, ui->lblConfNo})
        paint(display, QPalette::Base);
    // Both labels stay hidden but are still filled on each pick, holding the Next Visit and Buses
    // values of the row.
    ui->lblDate->hide();
    ui->lblBuses->hide();
    for (QPushButton *button : {ui->cmdReport, ui->cmdClear, ui->cmdExit}) {
        button->setFont(arialFont(9, true));
        button->setAutoDefault(true);
    }

    using L = ListViewFill;
    // GID and Conf. # are treated as keys and Guests and Buses as numbers, and Next Visit prints
    // as a short date; the column order fixes the indexes lvBusCo_Click reads back.
    m_list = new ListViewFill(ui->lvBusCo,
                              {
                                  {QStringLiteral("GID"), 1000, Qt::AlignLeft, {QStringLiteral("GroupID")}, L::asKey()},
                                  {QStringLiteral("Group Name"), 3500, Qt::AlignHCenter, {QStringLiteral("GroupName")}},
                                  {QStringLiteral("Contact"), 2500, Qt::AlignHCenter, {QStringLiteral("Contact")}},
                                  {QStringLiteral("Conf. #"), 1500, Qt::AlignHCenter, {QStringLiteral("ConfNo")}, L::asKey()},
                                  {QStringLiteral("Guests"), 1000, Qt::AlignHCenter, {QStringLiteral("Patrons")}, L::asNumber()},
                                  {QStringLiteral("Buses"), 1000, Qt::AlignHCenter, {QStringLiteral("Buses")}, L::asNumber()},
                                  {QStringLiteral("Next Visit"), 1500, Qt::AlignHCenter, {QStringLiteral("NextVisit")},
                                   L::asShortDate()},
                              },
                              ui->ProBar);
    // Rows are identified by their GroupID, the value ListViewFill::keyOf returns for the picked
    // row.
    m_list->setKeyField(QStringLiteral("GroupID"));
    // A group a line, read a page at a time as the list scrolls.
    m_pages = new ListPages(this, {.list = m_list,
                                   .source = ListPages::longList(DataComponent::LongList::GroupsWithVisits),
                                   .readError = loadError()});

    // The list's own picked signal drives the click handler, so a row is read only once
    // ListViewFill reports a pick.
    connect(m_list, &ListViewFill::picked, this, &frmSelectVisitsByGroup::lvBusCo_Click);
    connect(ui->cmdReport, &QPushButton::clicked, this, &frmSelectVisitsByGroup::cmdReport_Click);
    connect(ui->cmdClear, &QPushButton::clicked, this, &frmSelectVisitsByGroup::cmdClear_Click);
    connect(ui->cmdExit, &QPushButton::clicked, this, &frmSelectVisitsByGroup::cmdExit_Click);
    // Focus given to the window goes straight to the list.
    setFocusProxy(ui->lvBusCo);

    // Runs last, after the list, the pager and the connections exist, because loading fills m_list
    // through m_pages.
    Form_Load();
}

frmSelectVisitsByGroup::~frmSelectVisitsByGroup() = default;

void frmSelectVisitsByGroup::Form_Load()
{
    HourglassGuard hourglass;
    setWindowTitle(QStringLiteral("Select Group Visits"));
    LoadVisitList();
}

// One row per group; with no group having visits, the window says so and
// opens with an empty list. A failure is logged and said.
void frmSelectVisitsByGroup::LoadVisitList()
{
    // ReportWindowKit::loadList runs the rows callback, fills m_list with what it returns and
    // shows noneFound when nothing comes back; the callback reads only the first page, and later
    // pages come from ListPages as the list scrolls.
    ReportWindowKit::loadList(this, loadError(),
                              {.list = m_list,
                               .rows = [this] {
                                   // The data access is created before the first page is read.
                                   CreateDataAccess();
                                   return m_pages->firstPage();
                               },
                               .noneFound = QStringLiteral("No Groups records were found!  ")});
}

void frmSelectVisitsByGroup::lvBusCo_Click()
{
    // Cleared before the row is read, so with no current row the window keeps no group id.
    m_GroupID.clear();
    HourglassGuard hourglass;
    const QTreeWidgetItem *row = ui->lvBusCo->currentItem();
    if (!row)
        return;
    // The id comes from the row's key, not from its displayed text; the other labels take columns
    // 1 to 6 as laid out in the constructor.
    ui->lblID->setText(ListViewFill::keyOf(row));
    ui->lblBusCo->setText(row->text(1));
    ui->lblDate->setText(row->text(6));
    ui->lblPatrons->setText(row->text(4));
    ui->lblBuses->setText(row->text(5));
    ui->lblContact->setText(row->text(2));
    ui->lblConfNo->setText(row->text(3));
    // The trimmed key is what the report receives as its only argument.
    m_GroupID = TrimBlanks(ui->lblID->text());
}

void frmSelectVisitsByGroup::cmdReport_Click()
{
    // The test is on lblID's text, so after Clear the report asks for a new pick even though
    // m_GroupID still holds the last id.
    if (!ReportWindowKit::isPicked(ui->lblID->text(),
                                   QStringLiteral("No Group record selected!  \nClick on a record to select it.  ")))
        return;
    // The report is previewed with this window as its owner; a failure is logged as the group
    // visits report procedure and names cmdReport.
    ReportWindowKit::previewReport(this, ErrorHandler::logged(QStringLiteral("Group Visits Report Procedure"), QStringLiteral("cmdReport")),
                                   QStringLiteral("rptSelectVisitsByBus"), {m_GroupID});
}

void frmSelectVisitsByGroup::cmdClear_Click()
{
    // The hidden labels are cleared as well; m_GroupID is left as it is.
    for (QLabel *label : {ui->lblID, ui->lblBusCo, ui->lblContact, ui->lblPatrons, ui->lblConfNo, ui->lblDate, ui->lblBuses})
        label->clear();
}

void frmSelectVisitsByGroup::cmdExit_Click()
{
    // WindowRegistry closes and forgets the window.
    WindowRegistry::unload(this);
}
