#include "reports/layouts/ReportLayouts.h"

#include "reports/layouts/ListLayouts.h"
#include "reports/layouts/SheetLayouts.h"

// Every report definition of the program, registered by family.
void registerReportLayouts(ReportRegistry &registry)
{
    registerListLayouts(registry);
    registerSheetLayouts(registry);
}
