#pragma once
#include <QWidget>
#include <memory>

class ListPages;
class ListSelect;
class ListViewFill;

namespace Ui {
class frmCancelVisit;
}

// "Cancel Group Visits": the visits that can still be cancelled in a list
// (read a page at a time as it scrolls);
// a click selects one and shows its group, date, guests, confirmation
// number and contact; Cancel Visit cancels it without a question first. A
// child window of the main window.
//
// Controls: lvBusCo (13 columns), Label4/lblGroupID, Label9/lblConfNo (the
// selection: the visit's confirmation number), Label8/lblGroup,
// Label7/lblDate, Label1/lblGuests, Label2/lblContact, the hidden lblID,
// lblTID, lblBuses, lblPhone, lblAC, lblJunket, lblAgent, lblTransCo, ProBar,
// cmdCancel, cmdClear, cmdExit.
class frmCancelVisit : public QWidget
{
    Q_OBJECT

public:
    explicit frmCancelVisit(QWidget *parent = nullptr);
    ~frmCancelVisit() override;

    ListViewFill *list() const { return m_list; }
    ListPages *pages() const { return m_pages; }

    void cmdCancel_Click();
    void cmdClear_Click();
    void cmdExit_Click();

private:
    void Form_Load();

    std::unique_ptr<Ui::frmCancelVisit> ui;
    ListViewFill *m_list = nullptr;
    ListPages *m_pages = nullptr;
    ListSelect *m_select = nullptr;
};
