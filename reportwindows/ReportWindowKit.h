#pragma once
#include "shared/ErrorLog.h"

#include <QDate>
#include <QString>

#include <initializer_list>
#include <utility>

class DataComponent;
class QWidget;

// What the report-selection windows share.
namespace ReportWindowKit {

// The current data-access component; a fresh one when none is open (a
// window's load that could not open the database leaves none). Throws
// AppError when the database cannot be opened.
DataComponent &dataAccess();

// The handler of a window procedure that reports its failures: the error
// log entry under `logTitle` (none when empty) and the critical box
// "In the: <caption> code module", "Procedure: <procedure>".
ErrorHandler handler(const QString &logTitle, const QString &procedure);

// A window's load: a fresh DataAccess. A database that cannot be opened is
// not said now: the first run that needs it reports the failure.
void replaceDataAccess();

// A date as the messages and the report commands write it: the system's
// short date form with a four-digit year.
QString shortDate(const QDate &date);

// Closes the row set of each command that is open and unloads each report's
// preview, given as {command, report} pairs, going on past anything that fails.
void closeReports(std::initializer_list<std::pair<const char *, const char *>> commandsAndReports);

}
