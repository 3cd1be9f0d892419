#pragma once
#include "groups/GroupEntry.h"
#include "shared/ErrorLog.h"
#include "shell/ListLoaders.h"

#include <QDate>
#include <QWidget>
#include <memory>

class DataComponent;
class RowSet;
class QCheckBox;
class QComboBox;
class QLineEdit;

namespace Ui {
class frmAddNewGroup;
}

// The window in which a new tour group is typed in; a child window of the
// main window. Controls (objectName): cboBox(0) company, txtBox(0) name,
// txtBox(1) contact, txtBox(2) and txtBox(3) address, txtBox(4) ZIP with
// cmdZip, cboBox(1) state or province, cboBox(2) city with cmdCity,
// mskBox(0) area code, mskBox(1) telephone, mskBox(2) fax, txtBox(6) e-mail,
// txtBox(7) web site, cboBox(3) schedule with lblTripsYear, cboBox(4) agent,
// chkBox(0) insurance verified with lblInsExp and datBox, chkBox(1) reserve,
// txtBox(8) miles, chkBox(2) leisure, txtBox(9) tax id, chkBox(3) air
// junket, chkBox(4) incorporated, cboBox(5) arrival time, cboBox(6) trip
// type, cboBox(7) arrival day, rtBox notes, proBar, cmdSave, cmdClear (Esc),
// cmdExit. Each company of cboBox(0) carries its key and its insurance end
// date as item data.
class frmAddNewGroup : public QWidget
{
    Q_OBJECT

public:
    // The roles of cboBox(0)'s item data.
    static constexpr int TransCoIdRole = ListLoaders::TransCoIdRole;
    static constexpr int InsEndsRole = ListLoaders::InsEndsRole;

    explicit frmAddNewGroup(QWidget *parent = nullptr);
    ~frmAddNewGroup() override;

    double taxRate() const { return m_TaxRate; }
    // The key of the last group this window stored ("" before the first).
    QString lastGroupId() const { return m_GroupID; }

    void cmdSave_Click();
    void cmdClear_Click();
    void cmdExit_Click();
    void cmdZip_Click();
    void cmdCity_Click();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void Form_Load();

    void cboBox_Click(int index);
    void companyPicked();
    void schedulePicked();
    void cityPicked();
    void setInsuranceDate(const QDate &date);
    void FindZip(const QString &zip);
    void FindCity(const QString &city);
    void showFoundPlaces(RowSet &rows);
    void selectState(const QString &code);

    bool ValidateGroup();
    GroupEntry readInputs() const;
    bool writeGroup();
    ErrorHandler saveHandler() const;

    QComboBox *cboBox(int index) const;
    QLineEdit *txtBox(int index) const;
    QLineEdit *mskBox(int index) const;
    QCheckBox *chkBox(int index) const;

    std::unique_ptr<Ui::frmAddNewGroup> ui;
    double m_TaxRate = 0;
    QString m_GroupID;
    // The chosen company has no insurance end date (and the picker has not
    // been changed since): the group then stores none.
    bool m_noInsuranceDate = false;
    bool m_settingDate = false;
};
