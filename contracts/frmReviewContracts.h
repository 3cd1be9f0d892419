#pragma once
#include <QWidget>
#include <memory>

class ListSelect;
class ListViewFill;

namespace Ui {
class frmReviewContracts;
}

// "Review Tour Operator Contracts": the saved tour-operator contracts in a
// list; a click chooses one, Review previews its printed contract (with the
// hotel charges when its Hotel cell says so). A child window of the main
// window.
//
// Controls: lblTitle, lvBusCo (10 columns), Label1..Label4 over lblID
// (the contract number, the selection), lblBusCo, lblDate, lblHotel; proBar,
// cmdReview, cmdClear, cmdExit.
class frmReviewContracts : public QWidget
{
    Q_OBJECT

public:
    explicit frmReviewContracts(QWidget *parent = nullptr);
    ~frmReviewContracts() override;

    ListViewFill *list() const;

    void cmdReview_Click();
    void cmdClear_Click();
    void cmdExit_Click();

private:
    std::unique_ptr<Ui::frmReviewContracts> ui;
    ListSelect *m_select = nullptr;
};
