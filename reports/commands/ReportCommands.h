#pragma once

class CommandRegistry;

// Registers the program's report commands (see DataReport.h for the form
// of a command). registerReports() puts them into the program's data
// environment; tests build environments of their own with it.
void registerReportCommands(CommandRegistry &registry);
