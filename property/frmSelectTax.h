#pragma once
#include <QDialog>
#include <memory>

namespace Ui {
class frmSelectTax;
}

// The sales-tax rate dialog: shows the rate in effect, offers the common
// rates (a typed one too) and stores the chosen rate. A modal dialog
// without a title bar, centred on the screen.
//
// Controls (objectName): lblTaxRate the stored rate as text, lblPercent as a
// percentage, cboBox the rate to store, lblClick its percentage, lblLoadTax
// the help text, cmdSave, cmdExit.
class frmSelectTax : public QDialog
{
    Q_OBJECT

public:
    explicit frmSelectTax(QWidget *parent = nullptr);
    ~frmSelectTax() override;

    // The rate read when the window loaded (0 when none could be read).
    double keptRate() const { return m_rate; }

    void cmdSave_Click();
    void cmdExit_Click();

    // Esc and every close request leave as Exit does.
    void reject() override;
    void setVisible(bool visible) override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void Form_Load();
    void ShowCurrentTaxRate();
    void cboBox_Change(const QString &text);
    void showRate(double rate);

    std::unique_ptr<Ui::frmSelectTax> ui;
    double m_rate = 0;
};
