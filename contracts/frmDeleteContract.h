#pragma once
#include <QWidget>
#include <memory>

class ListSelect;
class ListViewFill;

namespace Ui {
class frmDeleteContract;
}

// "Delete Operator Contracts": the saved tour-operator contracts in a list;
// a click chooses one, Delete removes it without a question and offers to
// delete another. A child window of the main window.
//
// Controls: lblTitle, lvContract (11 columns), Label1..Label4 over lblID
// (the contract number, the selection), lblGroupName, lblDate, lblActive;
// the hidden lblGroupID; proBar, cmdDelete, cmdClear, cmdExit.
class frmDeleteContract : public QWidget
{
    Q_OBJECT

public:
    explicit frmDeleteContract(QWidget *parent = nullptr);
    ~frmDeleteContract() override;

    ListViewFill *list() const;

    void cmdDelete_Click();
    void cmdClear_Click();
    void cmdExit_Click();

private:
    std::unique_ptr<Ui::frmDeleteContract> ui;
    ListSelect *m_select = nullptr;
};
