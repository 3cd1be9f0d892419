/*
 * Fills in the time-of-day chart's design and hands it to frmChart, which builds the chart and
 * does the reading and counting.
 */
#include "reportwindows/frmChartTimeType.h"

#include "zelvo/DataComponent.h"

frmChart::Design frmChartTimeType::chartDesign()
{
    Design design;
    design.name = QStringLiteral("frmChartTimeType");
    design.kind = ChartKind::TimeType;
    design.caption = QStringLiteral("Year-To-Date Preferred Arrival Time");
    design.title = QStringLiteral(" Y-T-D Preferred Arrival Time of Day");
    design.valueAxisTitle = QStringLiteral("Groups");
    design.logTitle = QStringLiteral("Load Time-Of-Day Chart Procedure");
    // No countField or fieldValue is set, so each group row counts as one on the chart's own
    // field.
    design.rows = [](const DataComponent &data) { return data.GetGroupPrefTimes(); };
    return design;
}

frmChartTimeType::frmChartTimeType(QWidget *parent) : frmChart(chartDesign(), parent)
{
    Form_Load();
}
