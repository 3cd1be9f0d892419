#pragma once
#include <QWidget>
#include <memory>

class QComboBox;
class QDateEdit;
class QLineEdit;

namespace Ui {
class frmAddTransport;
}

// "Add Transportation Company": a new motor-coach company is typed in,
// stored, and its data sheet offered for printing. A child window of the
// main window.
//
// Controls (objectName): txtBox(0) name, txtBox(1) and txtBox(2) address,
// txtBox(3) city, cboBox state or province, txtBox(4) ZIP, txtBox(5)
// contact, txtBox(6) e-mail, mskBox(0) telephone, mskBox(1) fax, datBox(0)
// and datBox(1) insurance begins and ends, rtBox notes, cmdSave, cmdClear,
// cmdExit.
class frmAddTransport : public QWidget
{
    Q_OBJECT

public:
    explicit frmAddTransport(QWidget *parent = nullptr);
    ~frmAddTransport() override;

    // The key of the last company this window stored ("" before the first).
    QString lastTransCoId() const { return m_TransCoID; }

    void cmdSave_Click();
    void cmdClear_Click();
    void cmdExit_Click();

private:
    void Form_Load();
    void setPickers();
    bool writeCompany();

    QLineEdit *txtBox(int index) const;
    QLineEdit *mskBox(int index) const;
    QDateEdit *datBox(int index) const;

    std::unique_ptr<Ui::frmAddTransport> ui;
    QString m_TransCoID;
    bool m_printChosen = false;
};
