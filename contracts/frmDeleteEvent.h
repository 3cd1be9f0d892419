#pragma once
#include <QWidget>
#include <memory>

class ListSelect;
class ListViewFill;

namespace Ui {
class frmDeleteEvent;
}

// "Delete Event/Function Contracts": the saved event/function contracts in
// a list; a click chooses one, Delete removes it without a question and the
// list is read again. A child window of the main window.
//
// Controls: lblTitle, lvEvents (5 columns), Label1..Label4 over lblCoName,
// lblDate, lblAcct (the account number, the selection), lblAgent; proBar,
// cmdDelete, cmdClear, cmdExit.
class frmDeleteEvent : public QWidget
{
    Q_OBJECT

public:
    explicit frmDeleteEvent(QWidget *parent = nullptr);
    ~frmDeleteEvent() override;

    ListViewFill *list() const;

    void cmdDelete_Click();
    void cmdClear_Click();
    void cmdExit_Click();

private:
    std::unique_ptr<Ui::frmDeleteEvent> ui;
    ListSelect *m_select = nullptr;
};
