#pragma once
#include "reportwindows/frmChart.h"

// The chart of the visits of the past 366 days by the calendar month of their
// last-visit date. The year is not looked at: this December and the December
// a year ago share one bar.
class frmChartLastVisit : public frmChart
{
    Q_OBJECT

public:
    explicit frmChartLastVisit(QWidget *parent = nullptr);
    static Design chartDesign();
};
