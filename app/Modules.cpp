#include "app/Modules.h"

#include "groups/GroupsModule.h"
#include "reports/ReportsModule.h"
#include "reportwindows/ReportWindowsModule.h"

void registerModules()
{
    registerReports();
    registerReportWindows();
    registerGroups();
}
