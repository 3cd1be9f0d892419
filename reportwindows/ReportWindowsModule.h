#pragma once

// The report windows: the report-selection windows, the year-to-date charts
// and the Reports-menu entries that preview a list report. Registers their
// windows and menu entries; calling it again changes nothing.
void registerReportWindows();
