#pragma once
#include "reportwindows/frmChart.h"

// The chart of the groups by their preferred day of arrival.
class frmChartDayType : public frmChart
{
    Q_OBJECT

public:
    explicit frmChartDayType(QWidget *parent = nullptr);
    static Design chartDesign();
};
