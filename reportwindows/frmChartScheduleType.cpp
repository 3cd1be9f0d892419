/*
 * Fills in the schedule chart's design and hands it to frmChart, which builds the chart and does
 * the reading and counting.
 */
#include "reportwindows/frmChartScheduleType.h"

#include "zelvo/DataComponent.h"

frmChart::Design frmChartScheduleType::chartDesign()
{
    Design design;
    design.name = QStringLiteral("frmChartScheduleType");
    design.kind = ChartKind::ScheduleType;
    design.caption = QStringLiteral("Year-to-Date Schedules");
    design.title = QStringLiteral(" Y-T-D Visitation Schedules ");
    design.valueAxisTitle = QStringLiteral("Groups");
    // Sets a category-axis title, which the other chart designs leave empty; each group row counts
    // once on the chart's own field.
    design.categoryAxisTitle = QStringLiteral("Schedule Type");
    design.logTitle = QStringLiteral("Load Schedule Type Chart Procedure");
    design.rows = [](const DataComponent &data) { return data.GetGroupSchedules(); };
    return design;
}

frmChartScheduleType::frmChartScheduleType(QWidget *parent) : frmChart(chartDesign(), parent)
{
    Form_Load();
}
