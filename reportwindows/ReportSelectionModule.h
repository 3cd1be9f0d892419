#pragma once

// The report-selection windows: registers the windows in which a report's
// days, date, company or group is chosen, and the menu entries that open
// them. Calling it again changes nothing.
void registerReportSelection();

// Opens the group visit-list window "Select Group Visits" when visits are
// on record; otherwise warns "No Group records were found! ". No menu entry
// calls it.
void openSelectVisitsByGroup();
