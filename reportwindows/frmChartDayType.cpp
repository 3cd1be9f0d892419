/*
 * Fills in the day-of-week chart's design and hands it to frmChart, which builds the chart and
 * does the reading and counting.
 */
#include "reportwindows/frmChartDayType.h"

#include "zelvo/DataComponent.h"

frmChart::Design frmChartDayType::chartDesign()
{
    Design design;
    design.name = QStringLiteral("frmChartDayType");
    design.kind = ChartKind::DayType;
    design.caption = QStringLiteral("Year-To-Date Preferred Arrival Day");
    design.title = QStringLiteral(" Y-T-D Preferred Arrival Day of Week ");
    design.valueAxisTitle = QStringLiteral("Groups");
    design.logTitle = QStringLiteral("Load Day-Of-Week Chart Procedure");
    // No countField or fieldValue is set, so each group row counts as one on the chart's own
    // field.
    design.rows = [](const DataComponent &data) { return data.GetGroupPrefDays(); };
    return design;
}

frmChartDayType::frmChartDayType(QWidget *parent) : frmChart(chartDesign(), parent)
{
    Form_Load();
}
