/*
 * Fills in the monthly-visits chart's design and hands it to frmChart, which builds the chart and
 * does the reading and counting.
 */
#include "reportwindows/frmChartLastVisit.h"

#include "platform/Clock.h"
#include "zelvo/DataComponent.h"

frmChart::Design frmChartLastVisit::chartDesign()
{
    Design design;
    design.name = QStringLiteral("frmChartLastVisit");
    design.kind = ChartKind::LastVisit;
    design.caption = QStringLiteral("Year-To-Date Visits By Month");
    design.title = QStringLiteral("Y-T-D Monthly Visits");
    design.valueAxisTitle = QStringLiteral("Visits");
    design.logTitle = QStringLiteral("Load Last Visit Chart Procedure");
    design.boldLegend = true;
    // Reads the rows from 366 days before today on; each row stands for the number of visits in
    // its Visits field, not for one.
    design.rows = [](const DataComponent &data) { return data.GetLastVisitDaysSince(Clock::today().addDays(-366)); };
    design.countField = QStringLiteral("Visits");
    return design;
}

frmChartLastVisit::frmChartLastVisit(QWidget *parent) : frmChart(chartDesign(), parent)
{
    Form_Load();
}
