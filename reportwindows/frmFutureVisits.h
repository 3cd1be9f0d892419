#pragma once
#include "reportwindows/frmDaysReport.h"

// "List Future Arrivals": the visits of the next so many days.
class frmFutureVisits : public frmDaysReport
{
    Q_OBJECT

public:
    explicit frmFutureVisits(QWidget *parent = nullptr);
    static Design windowDesign();
};
