/*
 * Hands frmDaysReport the design of the "Past Visit History" window: its name, captions, the
 * prompt for the number of days, the report rptPastVisits and its log title, from which
 * frmDaysReport builds the window.
 */
#include "reportwindows/frmPastVisits.h"

frmDaysReport::Design frmPastVisits::windowDesign()
{
    Design design;
    design.name = QStringLiteral("frmPastVisits");
    design.caption = QStringLiteral("Past Visit History");
    design.heading = QStringLiteral("Past Visit History");
    design.prompt = QStringLiteral("Days past to list visit history: ");
    design.toolTip = QStringLiteral(" Number of days back from current date ");
    design.report = QStringLiteral("rptPastVisits");
    design.logTitle = QStringLiteral("Past Visits Report Procedure");
    return design;
}

frmPastVisits::frmPastVisits(QWidget *parent) : frmDaysReport(windowDesign(), parent) {}
