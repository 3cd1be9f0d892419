#pragma once

// The year-to-date charts: registers the five chart windows and the entries
// of the main menu's "Year To Date Charts" submenu. Calling it again changes
// nothing.
void registerCharts();
