/*
 * Gives the future-arrivals window its design; frmDaysReport supplies the box, the buttons and the
 * run, which previews rptFutureArrivals with the day count typed in.
 */
#include "reportwindows/frmFutureVisits.h"

frmDaysReport::Design frmFutureVisits::windowDesign()
{
    Design design;
    design.name = QStringLiteral("frmFutureVisits");
    design.caption = QStringLiteral("List Future Arrivals");
    design.heading = QStringLiteral("Future Visits");
    design.prompt = QStringLiteral("Days out to list future arrivals: ");
    design.toolTip = QStringLiteral(" Number of days forward from current date ");
    design.report = QStringLiteral("rptFutureArrivals");
    design.logTitle = QStringLiteral("Future Visits Report Procedure");
    return design;
}

// Adds nothing but the design; the base constructor already runs the load.
frmFutureVisits::frmFutureVisits(QWidget *parent) : frmDaysReport(windowDesign(), parent) {}
