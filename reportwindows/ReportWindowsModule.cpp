/*
 * Registers the selection windows, then the year-to-date charts, then the Reports-menu entries.
 */
#include "reportwindows/ReportWindowsModule.h"

#include "reportwindows/ChartsModule.h"
#include "reportwindows/ReportMenu.h"
#include "reportwindows/ReportSelectionModule.h"

void registerReportWindows()
{
    registerReportSelection();
    registerCharts();
    registerReportMenu();
}
