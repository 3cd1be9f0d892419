#pragma once
#include "reference/PackageRules.h"

#include <QWidget>
#include <memory>

class ListSelect;
class ListViewFill;
class QDateEdit;
class QLineEdit;

namespace Ui {
class frmUpdatePackage;
}

// "Update Promotion Offer": the offer packages in a list (lvPackages); a
// click copies one into the inputs, Update writes it back. The placeholder
// package cannot be changed. A child window of the main window.
//
// Controls (objectName): txtBox(0) name, datPik(0) start, datPik(1) end,
// txtBox(1) value, txtBox(2) code, rtBox contents, lblID the selected
// package's key (hidden), proBar, cmdSave ("&Update"), cmdClear, cmdExit.
class frmUpdatePackage : public QWidget
{
    Q_OBJECT

public:
    explicit frmUpdatePackage(QWidget *parent = nullptr);
    ~frmUpdatePackage() override;

    ListViewFill *list() const { return m_list; }

    void cmdSave_Click();
    void cmdClear_Click();
    void cmdExit_Click();

private:
    void Form_Load();
    void lvPackages_Click();
    void LockInputs();
    void UnlockInputs();
    void setPickers();
    void showDate(QDateEdit *picker, const QDate &date);
    PackageInput readInputs() const;
    bool ValidateEntries();
    bool isNew();
    bool writePackage();
    void afterUpdate();

    QLineEdit *txtBox(int index) const;
    QDateEdit *datPik(int index) const;

    std::unique_ptr<Ui::frmUpdatePackage> ui;
    ListViewFill *m_list = nullptr;
    ListSelect *m_select = nullptr;
};
