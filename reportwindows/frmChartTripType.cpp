/*
 * Fills in the trip-type chart's design and hands it to frmChart, which builds the chart and does
 * the reading and counting.
 */
#include "reportwindows/frmChartTripType.h"

#include "zelvo/DataComponent.h"

frmChart::Design frmChartTripType::chartDesign()
{
    Design design;
    design.name = QStringLiteral("frmChartTripType");
    design.kind = ChartKind::TripType;
    design.caption = QStringLiteral("Year-To-Date Trip Types");
    design.title = QStringLiteral(" Y-T-D Trip Types ");
    design.valueAxisTitle = QStringLiteral("Groups");
    // Gives the bars a label under their group and the chart control a tool tip; each group row
    // counts once.
    design.rowLabel = QStringLiteral("Trip Type");
    design.logTitle = QStringLiteral("Load Trip Type Chart Procedure");
    design.toolTip = QStringLiteral(" Year-To-Date trip types ");
    design.rows = [](const DataComponent &data) { return data.GetGroupTripTypes(); };
    return design;
}

frmChartTripType::frmChartTripType(QWidget *parent) : frmChart(chartDesign(), parent)
{
    Form_Load();
}
