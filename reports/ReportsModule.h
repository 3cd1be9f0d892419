#pragma once

// The program's reports: puts its report commands into the data
// environment's command list and its layouts into the report list, before
// either is first used. Calling it again changes nothing.
void registerReports();
