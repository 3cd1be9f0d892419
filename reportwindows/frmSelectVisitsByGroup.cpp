#include "reportwindows/frmSelectVisitsByGroup.h"
#include "ui_frmSelectVisitsByGroup.h"

#include "platform/Cursor.h"
#include "platform/MessageBox.h"
#include "reports/engine/ReportProtocol.h"
#include "reportwindows/ReportWindowKit.h"
#include "shared/modShared.h"
#include "shell/ListViewFill.h"
#include "shell/WindowRegistry.h"
#include "zelvo/DataComponent.h"

#include <QCoreApplication>

namespace {

QFont arial(qreal points)
{
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(points);
    font.setBold(true);
    return font;
}

void paint(QLabel *label, QPalette::ColorRole background)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, background == QPalette::Base ? QColor(Qt::white) : palette.color(background));
    label->setPalette(palette);
    label->setFont(arial(9));
}

} // namespace

frmSelectVisitsByGroup::frmSelectVisitsByGroup(QWidget *parent)
    : QWidget(parent), ui(std::make_unique<Ui::frmSelectVisitsByGroup>())
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("frmSelectVisitsByGroup"));
    setFont(arial(8.25));
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(0xC0, 0xFF, 0xFF)); // &H00FFFFC0&
    setPalette(palette);
    for (QLabel *caption : {ui->Label1, ui->Label2, ui->Label3, ui->Label4, ui->Label5})
        paint(caption, QPalette::ToolTipBase);
    for (QLabel *display : {ui->lblID, ui->lblBusCo, ui->lblPatrons, ui->lblContact, ui->lblConfNo})
        paint(display, QPalette::Base);
    ui->lblDate->hide();
    ui->lblBuses->hide();
    for (QPushButton *button : {ui->cmdReport, ui->cmdClear, ui->cmdExit}) {
        button->setFont(arial(9));
        button->setAutoDefault(true);
    }

    using L = ListViewFill;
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
    m_list->setKeyField(QStringLiteral("GroupID"));

    connect(ui->lvBusCo, &QTreeWidget::itemClicked, this, &frmSelectVisitsByGroup::lvBusCo_Click);
    connect(ui->cmdReport, &QPushButton::clicked, this, &frmSelectVisitsByGroup::cmdReport_Click);
    connect(ui->cmdClear, &QPushButton::clicked, this, &frmSelectVisitsByGroup::cmdClear_Click);
    connect(ui->cmdExit, &QPushButton::clicked, this, &frmSelectVisitsByGroup::cmdExit_Click);
    setFocusProxy(ui->lvBusCo);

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
    HourglassGuard hourglass;
    runGuarded(ReportWindowKit::handler(QStringLiteral("Load Visit List Procedure"), QStringLiteral("LoadVisitList")), this,
               [this] {
                   CreateDataAccess();
                   RowSet rows = DataAccess->GetGroupsWithVisits();
                   if (rows.bof() && rows.eof()) {
                       rows.close();
                       Cursor::reset();
                       MsgBox::ok(QStringLiteral("No Groups records were found!  "), MsgBox::Icon::Exclamation);
                       return;
                   }
                   m_list->fill(rows);
                   rows.close();
                   QCoreApplication::processEvents();
               });
}

void frmSelectVisitsByGroup::lvBusCo_Click()
{
    m_GroupID.clear();
    HourglassGuard hourglass;
    const QTreeWidgetItem *row = ui->lvBusCo->currentItem();
    if (!row)
        return;
    ui->lblID->setText(ListViewFill::keyOf(row));
    ui->lblBusCo->setText(row->text(1));
    ui->lblDate->setText(row->text(6));
    ui->lblPatrons->setText(row->text(4));
    ui->lblBuses->setText(row->text(5));
    ui->lblContact->setText(row->text(2));
    ui->lblConfNo->setText(row->text(3));
    m_GroupID = TrimBlanks(ui->lblID->text());
}

void frmSelectVisitsByGroup::cmdReport_Click()
{
    if (ui->lblID->text().isEmpty()) {
        MsgBox::ok(QStringLiteral("No Group record selected!  ") + QStringLiteral("\n")
                       + QStringLiteral("Click on a record to select it.  "),
                   MsgBox::Icon::Exclamation);
        return;
    }
    Cursor::hourglass();
    const QString groupId = m_GroupID;
    runGuarded(ReportWindowKit::handler(QStringLiteral("Group Visits Report Procedure"), QStringLiteral("cmdReport")), this,
               [&] { ReportProtocol::preview(QStringLiteral("rptSelectVisitsByBus"), {groupId}); });
    Cursor::reset();
}

void frmSelectVisitsByGroup::cmdClear_Click()
{
    for (QLabel *label : {ui->lblID, ui->lblBusCo, ui->lblContact, ui->lblPatrons, ui->lblConfNo, ui->lblDate, ui->lblBuses})
        label->clear();
}

void frmSelectVisitsByGroup::cmdExit_Click()
{
    WindowRegistry::unload(this);
}
