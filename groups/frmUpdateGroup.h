#pragma once
#include "groups/GroupUpdate.h"
#include "shared/ErrorLog.h"

#include <QDate>
#include <QWidget>
#include <memory>

class ListPages;
class ListSelect;
class ListViewFill;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QRadioButton;

namespace Ui {
class frmUpdateGroup;
}

// "Update Group Records": the tour groups in a list (lvBusCo, 32 columns);
// a click copies the group into the inputs, Save writes it back. A child
// window of the main window.
//
// Controls (objectName): txtBox(0) name, txtBox(1) contact, txtBox(2) and
// txtBox(3) address, txtBox(4) city, cboBox(0) state or province, txtBox(5)
// ZIP, mskBox(0) telephone, mskBox(1) fax, txtBox(8) e-mail, txtBox(9) web
// address, txtBox(10) tax number, txtBox(11) miles, cboBox(1) agent,
// chkBox(0) insurance current, chkBox(1) tax form on file, chkBox(2)
// incorporated, chkBox(3) inactive / reserve, optButton(0) bus group,
// optButton(1) air junket, cboBox(2) trip type, cboBox(3) day, cboBox(4)
// arrival time, cboBox(5) company (its key and insurance end date as item
// data), lblInsExp the expiry date with lblInsNotice, cboBox(6) schedule,
// rtBox notes, lblID the selected group's key, proBar, cmdSave, cmdClear,
// cmdExit.
class frmUpdateGroup : public QWidget
{
    Q_OBJECT

public:
    explicit frmUpdateGroup(QWidget *parent = nullptr);
    ~frmUpdateGroup() override;

    ListViewFill *list() const { return m_list; }
    ListPages *pages() const { return m_pages; }
    // The insurance end date the save writes (invalid: none).
    QDate insuranceExpires() const { return m_insExpires; }

    void cmdSave_Click();
    void cmdClear_Click();
    void cmdExit_Click();

private:
    void Form_Load();
    void lvBusCo_Click();
    void companyPicked();
    void chkBox_Click();
    void setInsuranceExpiry(const QDate &expires);
    void selectEntry(QComboBox *box, const QString &text);

    bool ValidateGroupUpdate();
    GroupUpdate readInputs() const;
    bool writeGroup();
    ErrorHandler saveHandler() const;

    QComboBox *cboBox(int index) const;
    QLineEdit *txtBox(int index) const;
    QLineEdit *mskBox(int index) const;
    QCheckBox *chkBox(int index) const;
    QRadioButton *optButton(int index) const;

    std::unique_ptr<Ui::frmUpdateGroup> ui;
    ListViewFill *m_list = nullptr;
    ListSelect *m_select = nullptr;
    ListPages *m_pages = nullptr;
    QDate m_insExpires;
};
