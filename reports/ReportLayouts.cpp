#include "reports/ReportRegistry.h"

void registerReportLayouts(ReportRegistry &registry)
{
    Q_UNUSED(registry);
}
