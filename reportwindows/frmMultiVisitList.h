#pragma once
#include <QWidget>
#include <memory>

class ListPages;
class ListViewFill;

namespace Ui {
class frmMultiVisitList;
}

// "180 MultiVisit Visit": pick a group with visits in the next 180 days and
// preview its 180-day multi-visit schedule. One row per group.
//
// Controls: lvGroup (GID, Group Name, City, State, Contact), lblID,
// lblGroup, lblCity, lblContact, proBar, cmdReport, cmdClear, cmdExit.
class frmMultiVisitList : public QWidget
{
    Q_OBJECT

public:
    explicit frmMultiVisitList(QWidget *parent = nullptr);
    ~frmMultiVisitList() override;

    ListViewFill *list() const { return m_list; }
    ListPages *pages() const { return m_pages; }

    void Form_Load();
    void lvGroup_Click();
    void cmdReport_Click();
    void cmdClear_Click();
    void cmdExit_Click();

private:
    void LoadGroupList();

    std::unique_ptr<Ui::frmMultiVisitList> ui;
    ListViewFill *m_list = nullptr;
    ListPages *m_pages = nullptr;
};
