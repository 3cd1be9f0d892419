#pragma once
#include <QWidget>
#include <memory>

class ListSelect;
class ListViewFill;

namespace Ui {
class frmReviewEvents;
}

// "Review Function / Event Contracts": the saved event/function contracts in
// a list; a click chooses one, Review previews its printed contract. A child
// window of the main window.
//
// Controls: lblTitle, lvEvents (6 columns), Label1..Label4 over lblAcct (the
// account number, the selection), lblCoName, lblDate, lblGuests; proBar,
// cmdPreview, cmdClear, cmdExit.
class frmReviewEvents : public QWidget
{
    Q_OBJECT

public:
    explicit frmReviewEvents(QWidget *parent = nullptr);
    ~frmReviewEvents() override;

    ListViewFill *list() const;

    void cmdPreview_Click();
    void cmdClear_Click();
    void cmdExit_Click();

private:
    std::unique_ptr<Ui::frmReviewEvents> ui;
    ListSelect *m_select = nullptr;
};
