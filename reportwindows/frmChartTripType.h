#pragma once
#include "reportwindows/frmChart.h"

// The chart of the groups by their usual trip type.
class frmChartTripType : public frmChart
{
    Q_OBJECT

public:
    explicit frmChartTripType(QWidget *parent = nullptr);
    static Design chartDesign();
};
