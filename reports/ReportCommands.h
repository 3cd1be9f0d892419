#pragma once

class CommandRegistry;

// Registers the program's report commands (see DataReport.h for the form
// of a command). DataReport::instance() calls it once, when the program's
// data environment comes into being.
void registerReportCommands(CommandRegistry &registry);
