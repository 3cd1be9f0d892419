#pragma once

// Error numbers of the report engine and its data environment.
namespace ReportError {
constexpr int ItemNotFound = 3265;      // no command, report or field of that name
constexpr int BadArguments = 3001;      // wrong number of parameter values
constexpr int RowSetClosed = 3704;      // the command's row set is not open
}
