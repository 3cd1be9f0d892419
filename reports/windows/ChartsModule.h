#pragma once

// The year-to-date charts: registers the five chart windows and the entries
// of the main menu's "Year To Date Charts" submenu. Runs by itself when the
// program starts; calling it again changes nothing.
void orvantaRegisterModule_charts();
