#pragma once
#include "reportwindows/frmChart.h"

// The chart of the groups by their preferred time of arrival.
class frmChartTimeType : public frmChart
{
    Q_OBJECT

public:
    explicit frmChartTimeType(QWidget *parent = nullptr);
    static Design chartDesign();
};
