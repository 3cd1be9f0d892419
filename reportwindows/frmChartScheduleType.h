#pragma once
#include "reportwindows/frmChart.h"

// The chart of the groups by their visit schedule; irregular schedules count with "Other".
class frmChartScheduleType : public frmChart
{
    Q_OBJECT

public:
    explicit frmChartScheduleType(QWidget *parent = nullptr);
    static Design chartDesign();
};
