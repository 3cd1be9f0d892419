/*
 * Lists transportation companies and deletes the one clicked. m_list draws six columns from
 * GetTransCoList. m_select keeps the key in lblID and copies the name, and the city with the
 * state, into labels. cmdRemove_Click hands the key and shown name to
 * ReferenceForms::deleteChosen, whose remove step calls DeleteTransCo with both.
 */
#include "reference/frmDeleteTransport.h"
#include "ui_frmDeleteTransport.h"

#include "platform/Cursor.h"
#include "platform/MessageBox.h"
#include "reference/ReferenceForms.h"
#include "shared/ErrorLog.h"
#include "shared/modShared.h"
#include "shell/EntryForm.h"
#include "shell/ListSelect.h"
#include "shell/ListViewFill.h"
#include "zelvo/DataComponent.h"

frmDeleteTransport::frmDeleteTransport(QWidget *parent)
    : QWidget(parent), ui(std::make_unique<Ui::frmDeleteTransport>())
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("frmDeleteTransport"));
    // Label12 is the heading handed to the shared deletion setup.
    ReferenceForms::setUpDeletionWindow(this, ui->Label12, {ui->cmdRemove, ui->cmdClear, ui->cmdExit});

    using L = ListViewFill;
    const auto field = [](const char *name) { return QStringList{QString::fromLatin1(name)}; };
    // TransCoID is drawn twice, as TID and as Tracking, both as keys.
    m_list = new ListViewFill(ui->lvTransCo, {
        {QStringLiteral("TID"), 1200, Qt::AlignLeft, field("TransCoID"), L::asKey()},
        {QStringLiteral("Transportation Company"), 5500, Qt::AlignLeft, field("TransCo")},
        {QStringLiteral("Contact"), 4000, Qt::AlignLeft, field("TransCoContact")},
        {QStringLiteral("City"), 2500, Qt::AlignLeft, field("TransCoCity")},
        {QStringLiteral("State"), 1200, Qt::AlignHCenter, field("TransCoState")},
        {QStringLiteral("Tracking"), 1440, Qt::AlignHCenter, field("TransCoID"), L::asKey()},
    }, ui->proBar);
    m_list->setKeyField(QStringLiteral("TransCoID"));

    m_select = new ListSelect(this, {
        .list = m_list,
        .selection = ui->lblID,
        .read = [] { return dataAccess().GetTransCoList(); },
        .emptyWarning = QStringLiteral("No transportation company records were found!"),
        .readError = ReferenceForms::listReadError(QStringLiteral("Load Company List Procedure")),
        .copies = {{ui->lblTransCo, {QStringLiteral("TransCo")}},
                   {ui->lblCity, {QStringLiteral("TransCoCity"), QStringLiteral("TransCoState")}}},
        .noSelection = QStringLiteral("No record selected!\nClick on a record to select it.  "),
    });

    connect(ui->cmdRemove, &QPushButton::clicked, this, &frmDeleteTransport::cmdRemove_Click);
    connect(ui->cmdClear, &QPushButton::clicked, this, &frmDeleteTransport::cmdClear_Click);
    connect(ui->cmdExit, &QPushButton::clicked, this, &frmDeleteTransport::cmdExit_Click);
    // Focusing the window focuses the list.
    setFocusProxy(ui->lvTransCo);

    Form_Load();
}

frmDeleteTransport::~frmDeleteTransport() = default;

void frmDeleteTransport::Form_Load()
{
    HourglassGuard hourglass;
    setWindowTitle(QStringLiteral("Delete Transportation Company"));
    // The component is reset before m_select reads the list.
    DataAccess.reset();
    m_select->fill();
}

// Deletes the selected company; its groups go to the placeholder company.
void frmDeleteTransport::cmdRemove_Click()
{
    // Both values are copied into the remove lambda, so clearing the labels afterwards does not
    // change the call.
    const QString key = m_select->selected();
    const QString name = ui->lblTransCo->text();
    ReferenceForms::deleteChosen(this, m_select, {
        .name = name,
        .remove = [key, name] { return dataAccess().DeleteTransCo(key, name); },
        .refusal = QStringLiteral("This record was not deleted!  "),
        .cleared = [this] { cmdClear_Click(); },
    });
}

// The selection and its labels emptied; the list stays.
void frmDeleteTransport::cmdClear_Click()
{
    // Only m_select clears here, and the focus then goes to Exit rather than the list.
    m_select->clearSelection();
    Cursor::reset();
    ui->cmdExit->setFocus();
}

void frmDeleteTransport::cmdExit_Click()
{
    m_select->exit();
}
