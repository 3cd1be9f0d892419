#pragma once
#include "shared/ErrorLog.h"

#include <QString>
#include <QWidget>
#include <memory>

namespace Ui {
class frmDaysReport;
}

// A window that asks for a number of days and previews a report over that
// many days: the future-visits and past-visits windows are this window with
// their own design. It stays open after each run, with the box emptied.
//
// Controls: Label10 (heading), lblDays, txtBox (at most 3 characters),
// cmdDays, cmdClear, cmdExit.
class frmDaysReport : public QWidget
{
    Q_OBJECT

public:
    struct Design
    {
        QString name;       // the window's objectName
        QString caption;
        QString heading;
        QString prompt;     // the caption of the days box
        QString toolTip;    // of the days box
        QString report;     // previewed with the day count
        QString logTitle;   // of a failed run in the error log
    };

    // Builds the controls and runs the load.
    explicit frmDaysReport(const Design &design, QWidget *parent = nullptr);
    ~frmDaysReport() override;

    const Design &design() const { return m_design; }
    // The day count while a run goes on; 0 while idle.
    int days() const { return m_Days; }

    void Form_Load();
    void cmdDays_Click();
    void cmdClear_Click();
    void cmdExit_Click();

protected:
    void closeEvent(QCloseEvent *event) override; // Form_QueryUnload

private:
    Design m_design;
    std::unique_ptr<Ui::frmDaysReport> ui;
    int m_Days = 0;
};
