/*
 * Calls the register function of each of the seven modules in a fixed order; main() makes this
 * single call before handing control to the shell.
 */
#include "app/Modules.h"

#include "contracts/ContractsModule.h"
#include "groups/GroupsModule.h"
#include "property/PropertyModule.h"
#include "reference/ReferenceModule.h"
#include "reports/ReportsModule.h"
#include "reportwindows/ReportWindowsModule.h"
#include "visits/VisitsModule.h"

void registerModules()
{
    registerReports();
    registerReportWindows();
    registerGroups();
    registerVisits();
    registerContracts();
    registerReference();
    registerProperty();
}
