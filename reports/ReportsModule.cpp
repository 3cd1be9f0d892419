/*
 * Puts the program's report commands and layouts into their registries on the first call only; the
 * flag is set before registering.
 */
#include "reports/ReportsModule.h"

#include "reports/commands/ReportCommands.h"
#include "reports/engine/DataReport.h"
#include "reports/engine/ReportProtocol.h"
#include "reports/layouts/ReportLayouts.h"

void registerReports()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    registerReportCommands(DataReport::programCommands());
    registerReportLayouts(ReportProtocol::reports());
}
