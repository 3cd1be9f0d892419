/*
 * Defines registerReportCommands with a body that leaves the registry unchanged.
 */
#include "reports/ReportCommands.h"

#include "reports/DataReport.h"

void registerReportCommands(CommandRegistry &registry)
{
    Q_UNUSED(registry);
}
