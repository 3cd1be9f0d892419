#include "property/frmSelectTax.h"
#include "ui_frmSelectTax.h"

#include "platform/Cursor.h"
#include "platform/MessageBox.h"
#include "property/TaxRate.h"
#include "shared/ErrorLog.h"
#include "shared/modShared.h"
#include "shell/EntryForm.h"
#include "shell/EntrySave.h"
#include "shell/FocusColours.h"
#include "shell/ListLoaders.h"
#include "zelvo/DataComponent.h"

#include <QApplication>
#include <QLineEdit>
#include <QPainter>

namespace {

const QString kHelpText = QStringLiteral(
    " If you do not see your tax rate in the list you must "
    "enter it in the EXACT format as shown in the list.  Do NOT type "
    "a percent (%) sign and do NOT leave out leading or trailing zeros "
    " or the decimal point. "
    "\n\n"
    "For example if the current rate at your location is set at "
    "6.33% you would then enter 0.0633 and click the Save button."
    "\n\n"
    "The tax rate only needs to be changed when the tax rate changes in "
    "your area (State - County/Parish - City).");

const QColor kBackground{0xE0, 0xE0, 0xE0};

void fill(QWidget *widget, QPalette::ColorRole role, const QColor &colour)
{
    QPalette palette = widget->palette();
    palette.setColor(role, colour);
    widget->setPalette(palette);
}

} // namespace

frmSelectTax::frmSelectTax(QWidget *parent) : QDialog(parent), ui(std::make_unique<Ui::frmSelectTax>())
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("frmSelectTax"));
    // The buttons' colour after the focus is the tool-tip background, their design colour.
    EntryForm::setUp(this, {
        .font = arialFont(9.75),
        .buttons = {ui->cmdSave, ui->cmdExit},
        .buttonColour = QApplication::palette().color(QPalette::ToolTipBase),
        .escape = [this] { reject(); },
    });
    // No title bar: a single drawn border instead (paintEvent).
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setWindowTitle(QString());
    setAutoFillBackground(true);
    fill(this, QPalette::Window, kBackground);
    ui->Label8->setFont(arialFont(12, true));
    for (QLabel *white : {ui->lblTaxRate, ui->lblLoadTax}) {
        white->setAutoFillBackground(true);
        fill(white, QPalette::Window, Qt::white);
    }
    fill(ui->lblTaxRate, QPalette::WindowText, FocusColours::Blue);
    // Enter in the combo box presses nothing and adds nothing to its list.
    for (QPushButton *button : {ui->cmdSave, ui->cmdExit}) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }
    ui->cboBox->setInsertPolicy(QComboBox::NoInsert);
    ui->cboBox->setCurrentIndex(-1);
    ui->cboBox->setEditText(QString());

    connect(ui->cmdSave, &QPushButton::clicked, this, &frmSelectTax::cmdSave_Click);
    connect(ui->cmdExit, &QPushButton::clicked, this, &frmSelectTax::cmdExit_Click);
    connect(ui->cboBox, &QComboBox::editTextChanged, this, &frmSelectTax::cboBox_Change);

    Form_Load();
}

frmSelectTax::~frmSelectTax() = default;

void frmSelectTax::Form_Load()
{
    HourglassGuard hourglass;
    ui->lblLoadTax->setText(kHelpText);
    passOver(QStringLiteral("Sales Tax Load Procedure"), [] { CreateDataAccess(); });
    ShowCurrentTaxRate();
}

// The stored rate into the two labels and the kept rate; when it cannot be
// read the labels stay as they are and the kept rate is 0.
void frmSelectTax::ShowCurrentTaxRate()
{
    m_rate = 0;
    HourglassGuard hourglass;
    passOver(QStringLiteral("Sales Tax Load Procedure"), [this] {
        m_rate = ListLoaders::LoadTaxRate();
        showRate(m_rate);
    });
}

// The rate as text in lblTaxRate, and as a percentage beside it.
void frmSelectTax::showRate(double rate)
{
    ui->lblTaxRate->setText(TaxRate::asText(rate));
    ui->lblPercent->setText(TaxRate::percentage(rate));
}

// Every edit, and every rate picked from the list: its percentage, nothing
// while the text is no rate.
void frmSelectTax::cboBox_Change(const QString &text)
{
    const auto rate = TaxRate::read(text);
    ui->lblClick->setText(rate ? TaxRate::percentage(*rate) : QString());
}

void frmSelectTax::cmdSave_Click()
{
    Cursor::reset();
    std::optional<double> rate;
    EntrySave::Pattern save;
    save.validate = [this, &rate] {
        rate = TaxRate::read(ui->cboBox->currentText());
        if (rate)
            return true;
        MsgBox::ok(QStringLiteral("No tax rate was selected or the rate \nentered was not in the correct format!  "),
                   MsgBox::Icon::Exclamation);
        ui->cboBox->setFocus();
        return false;
    };
    save.write = [&rate] { return dataAccess().SetTaxRate(*rate); };
    save.refused = EntrySave::warning(QStringLiteral("This transaction was canceled!  "));
    save.afterRefusal = [this] { showRate(m_rate); };
    save.savedMessage = [this, &rate] {
        showRate(*rate);
        MsgBox::Box box;
        box.text = QStringLiteral("A Tax Rate of %1 is now in effect!  ").arg(TaxRate::percentage(*rate));
        box.icon = MsgBox::Icon::Information;
        return box;
    };
    save.finish = [this] { cmdExit_Click(); };
    save.onError.logTitle = QStringLiteral("Add Sales Tax Procedure");
    save.onError.wording = BoxWording::InTheCodeModule;
    save.onError.procedureName = QStringLiteral("cmdSave");
    EntrySave::run(save, this);
}

// Closes as its close box does (not while a box it asked is open).
void frmSelectTax::cmdExit_Click()
{
    Cursor::reset();
    close();
}

void frmSelectTax::reject()
{
    Cursor::reset();
    QDialog::reject();
}

// Centred before it is shown (see EntryForm::centreOnScreen).
void frmSelectTax::setVisible(bool visible)
{
    if (visible && !isVisible())
        EntryForm::centreOnScreen(this);
    QDialog::setVisible(visible);
}

void frmSelectTax::paintEvent(QPaintEvent *event)
{
    QDialog::paintEvent(event);
    QPainter painter(this);
    painter.setPen(Qt::black);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}
