#pragma once
#include <QWidget>
#include <memory>

class ListViewFill;

namespace Ui {
class frmTransCoReport;
}

// "Motor Coach Company Report": pick a transportation company from the list
// and preview the groups it carries. The list is filled once, at load.
//
// Controls: lvTransCo (TID, Motor Coach Company Name, City, State, Contact,
// TID), proBar, lblID, lblTransCo, lblCity, cmdReport, cmdClear, cmdExit.
class frmTransCoReport : public QWidget
{
    Q_OBJECT

public:
    explicit frmTransCoReport(QWidget *parent = nullptr);
    ~frmTransCoReport() override;

    ListViewFill *list() const { return m_list; }

    void Form_Load();
    void lvTransCo_Click();
    void cmdReport_Click();
    void cmdClear_Click();
    void cmdExit_Click();

private:
    void LoadCompanyList();

    std::unique_ptr<Ui::frmTransCoReport> ui;
    ListViewFill *m_list = nullptr;
};
