#pragma once
#include "reportwindows/frmDaysReport.h"

// "Past Visit History": the visits of the last so many days.
class frmPastVisits : public frmDaysReport
{
    Q_OBJECT

public:
    explicit frmPastVisits(QWidget *parent = nullptr);
    static Design windowDesign();
};
