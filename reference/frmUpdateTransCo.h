#pragma once
#include <QWidget>
#include <memory>

class ListSelect;
class ListViewFill;
class QDateEdit;
class QLineEdit;

namespace Ui {
class frmUpdateTransCo;
}

// "Update Transportation Company": the companies in a list (lvTransCo, 15
// columns); a click copies one into the inputs, Update writes it back and
// offers its data sheet. A child window of the main window.
//
// Controls (objectName): txtBox(0) name, txtBox(1) and txtBox(2) address,
// txtBox(3) city, cboBox state or province, txtBox(4) ZIP, txtBox(5)
// contact, txtBox(6) e-mail, mskBox(0) telephone, mskBox(1) fax, datBox(0)
// and datBox(1) insurance begins and ends, rtBox notes, lblID the selected
// company's key (hidden), proBar, cmdSave ("&Update"), cmdClear, cmdExit.
class frmUpdateTransCo : public QWidget
{
    Q_OBJECT

public:
    explicit frmUpdateTransCo(QWidget *parent = nullptr);
    ~frmUpdateTransCo() override;

    ListViewFill *list() const { return m_list; }

    void cmdSave_Click();
    void cmdClear_Click();
    void cmdExit_Click();

private:
    void Form_Load();
    void lvTransCo_Click();
    void setPickers();
    void showDate(QDateEdit *picker, const QDate &date);
    void showPhone(QLineEdit *box, const QString &stored);
    QString phoneOf(const QLineEdit *box, const char *field) const;
    bool writeCompany();

    QLineEdit *txtBox(int index) const;
    QLineEdit *mskBox(int index) const;
    QDateEdit *datBox(int index) const;

    std::unique_ptr<Ui::frmUpdateTransCo> ui;
    ListViewFill *m_list = nullptr;
    ListSelect *m_select = nullptr;
};
