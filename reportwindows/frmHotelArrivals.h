#pragma once
#include <QDate>
#include <QVariantList>
#include <QWidget>
#include <functional>
#include <memory>

class RowSet;

namespace Ui {
class frmHotelArrivals;
}

// "Future Hotel Arrivals": the visits with hotel guests due within a number
// of days, or on one date from today on. Each run first closes both of the
// window's report previews, whichever was shown before; when nothing is
// due it says so instead of running a report.
//
// Controls: Label10, lblDays, txtBox, cmdDays, lblDate, datBox, cmdDate,
// cmdClear, cmdExit.
class frmHotelArrivals : public QWidget
{
    Q_OBJECT

public:
    explicit frmHotelArrivals(QWidget *parent = nullptr);
    ~frmHotelArrivals() override;

    int days() const { return m_Days; }
    QDate chosenDate() const { return m_Date; }

    void Form_Load();
    void cmdDays_Click();
    void cmdDate_Click();
    void cmdClear_Click();
    void cmdExit_Click();

protected:
    void closeEvent(QCloseEvent *event) override; // Form_QueryUnload

private:
    // Previews the report unless the rows are none (said instead); the
    // window's open reports are closed either way. `procedure` names the
    // run in an error box. Returns whether the report was started.
    bool RunHotelArrivals(const QString &procedure, const std::function<RowSet()> &rows, const QString &noneFound,
                          const QString &report, const QVariantList &parameters);
    void CloseHotelArrivalReports();

    std::unique_ptr<Ui::frmHotelArrivals> ui;
    int m_Days = 0;
    QDate m_Date;
};
