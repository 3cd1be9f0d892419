#pragma once

class ReportRegistry;

// Registers the program's report definitions: the list reports, the data
// sheets and the contracts.
void registerReportLayouts(ReportRegistry &registry);
