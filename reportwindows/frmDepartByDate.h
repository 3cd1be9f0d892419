#pragma once
#include <QWidget>
#include <memory>

namespace Ui {
class frmDepartByDate;
}

// "Departures By Selected Date": the departures recorded for one date, at
// most 550 days back and not after today. The window closes itself once
// its report is shown.
//
// Controls: Label1, datBox, cmdReport, cmdExit.
class frmDepartByDate : public QWidget
{
    Q_OBJECT

public:
    // How far back the picker goes.
    static constexpr int DaysBack = 550;

    explicit frmDepartByDate(QWidget *parent = nullptr);
    ~frmDepartByDate() override;

    void Form_Load();
    void cmdReport_Click();
    void cmdExit_Click();

private:
    std::unique_ptr<Ui::frmDepartByDate> ui;
};
