#include "property/frmAddCasino.h"
#include "ui_CasinoWindow.h"

#include "platform/Cursor.h"
#include "platform/MessageBox.h"
#include "shared/modShared.h"
#include "shell/EntryForm.h"
#include "zelvo/DataComponent.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QLineEdit>

namespace {

const QString kHoursTip = QStringLiteral(" Format like: 7:00 AM - 3:00 AM ");

} // namespace

frmAddCasino::frmAddCasino(QWidget *parent) : CasinoWindow(CasinoRules::AddFirst, parent)
{
    setObjectName(QStringLiteral("frmAddCasino"));
    // Where the first entry differs from the information window.
    ui->Label18->setText(QStringLiteral("Sales Department "));
    ui->Label6->setText(QStringLiteral("Hotel Department "));
    ui->Label6->setToolTip(QStringLiteral(" Front Desk - Hotel Sales, etc. "));
    txtBox(1)->setToolTip(QStringLiteral(" Name of department responsible for tour group sales "));
    txtBox(13)->setToolTip(QStringLiteral(" Front Desk - Hotel Sales, etc. "));
    for (int box : {4, 16})
        txtBox(box)->setToolTip(QStringLiteral(" Postal ZIP code "));
    for (int box : {8, 9, 10, 20, 21, 22})
        txtBox(box)->setMaxLength(20);
    for (int box : {8, 9, 10})
        txtBox(box)->setToolTip(kHoursTip);
    txtBox(20)->setToolTip(QStringLiteral(" Sunday - Thursday Check In Hour if different from 1:00 PM "));
    txtBox(21)->setToolTip(QStringLiteral(" Friday - Saturday Check In Hour if different from 4:00 PM "));
    txtBox(22)->setToolTip(QStringLiteral(" Check Out Hour if different from 11:00 AM "));
    chkBox(0)->setToolTip(QStringLiteral(" Click here if your casino is open 24/7 Monday - Friday "));
    chkBox(1)->setToolTip(QStringLiteral(" Click here if your casino is open 24/7 Saturday "));
    chkBox(2)->setToolTip(QStringLiteral(" Click here if your casino is open 24/7 Sunday "));
    chkBox(5)->setToolTip(chkBox(3)->toolTip());

    // A window of its own with a close box only. Its title bar names it:
    // a desktop shows the program's file name on a window without one.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("Casino and Hotel Information"));
    EntryForm::escapeRuns(this, [this] { close(); });
    connect(ui->cmdSave, &QPushButton::clicked, this, &frmAddCasino::cmdSave_Click);
    connect(ui->cmdExit, &QPushButton::clicked, this, &frmAddCasino::cmdExit_Click);
    Form_Load();
}

// Empty inputs, no state chosen, nothing ticked: no record is read.
void frmAddCasino::Form_Load()
{
    HourglassGuard hourglass;
    loadLists();
}

void frmAddCasino::cmdSave_Click()
{
    save(QStringLiteral("Your casino information has been saved. "), [](const CasinoInput &input) {
        return dataAccess().AddCasinoInfo(CasinoRules::addTexts(input), CasinoRules::amount(input.texts.at(24)),
                                          CasinoRules::amount(input.texts.at(25)));
    });
}

// Leaves only while the inputs pass the rules; nothing is stored.
void frmAddCasino::cmdExit_Click()
{
    if (ValidateCasino()) {
        close();
        return;
    }
    MsgBox::ok(QStringLiteral("Please enter your casino information before exiting. "), MsgBox::Icon::Critical);
}

// Centred before it is shown (see EntryForm::centreOnScreen).
void frmAddCasino::setVisible(bool visible)
{
    if (visible && !isVisible())
        EntryForm::centreOnScreen(this);
    CasinoWindow::setVisible(visible);
}

void frmAddCasino::closeEvent(QCloseEvent *event)
{
    Cursor::reset();
    event->accept();
}
