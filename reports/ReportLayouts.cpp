#include "reports/ReportRegistry.h"

#include "reports/ListLayouts.h"
#include "reports/SheetLayouts.h"

// Every report definition of the program, registered by family.
void registerReportLayouts(ReportRegistry &registry)
{
    registerListLayouts(registry);
    registerSheetLayouts(registry);
}
