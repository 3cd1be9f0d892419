#pragma once
#include <QString>
#include <QWidget>
#include <memory>

class ListPages;
class ListViewFill;

namespace Ui {
class frmSelectVisitsByGroup;
}

// "Select Group Visits": pick a group from the list of groups with visits
// and preview its booked visits. One row per group, showing the values of
// the group's last visit in the member's order.
//
// Controls: lvBusCo (GID, Group Name, Contact, Conf. #, Guests, Buses,
// Next Visit), lblID, lblBusCo, lblPatrons, lblContact, lblConfNo, the
// hidden lblDate and lblBuses, ProBar, cmdReport, cmdClear, cmdExit.
class frmSelectVisitsByGroup : public QWidget
{
    Q_OBJECT

public:
    explicit frmSelectVisitsByGroup(QWidget *parent = nullptr);
    ~frmSelectVisitsByGroup() override;

    ListViewFill *list() const { return m_list; }
    ListPages *pages() const { return m_pages; }
    // The trimmed group id of the last clicked row.
    QString groupId() const { return m_GroupID; }

    void Form_Load();
    void lvBusCo_Click();
    void cmdReport_Click();
    void cmdClear_Click();
    void cmdExit_Click();

private:
    void LoadVisitList();

    std::unique_ptr<Ui::frmSelectVisitsByGroup> ui;
    ListViewFill *m_list = nullptr;
    ListPages *m_pages = nullptr;
    QString m_GroupID;
};
