#pragma once
#include "shared/ErrorLog.h"
#include "zelvo/RowSet.h"

#include <QDate>
#include <QFont>
#include <QString>
#include <QVariantList>

#include <functional>
#include <initializer_list>
#include <utility>

class DataComponent;
class ListViewFill;
class QWidget;

// What the report-selection windows share.
namespace ReportWindowKit {

// The current data-access component; a fresh one when none is open (a
// window's load that could not open the database leaves none). Throws
// AppError when the database cannot be opened.
DataComponent &dataAccess();

// A window's load: a fresh DataAccess. A database that cannot be opened is
// not said now: the first run that needs it reports the failure.
void replaceDataAccess();

// A date as the messages and the report commands write it: the system's
// short date form with a four-digit year.
QString shortDate(const QDate &date);

// Closes the row set of each command that is open and unloads each report's
// preview, given as {command, report} pairs, going on past anything that fails.
void closeReports(std::initializer_list<std::pair<const char *, const char *>> commandsAndReports);


// Drops the hourglass and says, in an exclamation box, that nothing was
// found.
void sayNoneFound(const QString &message);

// How a pick-from-list window fills its list.
struct ListLoad
{
    ListViewFill *list = nullptr;
    // Reads the rows (opening the data access as the window does).
    std::function<RowSet()> rows{};
    // Said when there are no rows; empty: an empty list without a word.
    QString noneFound{};
    // Closes what the window shows of an earlier run, once the rows are
    // read (with rows: after the fill).
    std::function<void()> closeShown{};
    // Gets the focus after the word that there are none.
    QWidget *focusWhenNone = nullptr;
    // Lets the filled list paint before the load returns.
    bool paintNow = true;
};

// Fills the list under the hourglass; a failure is logged and said through
// the handler. Returns false when the load failed.
bool loadList(QWidget *window, const ErrorHandler &onError, const ListLoad &load);

// True when a row is picked (its id is not empty); otherwise says
// `notPicked` in an exclamation box.
bool isPicked(const QString &id, const QString &notPicked);

// Previews the report with the parameters under the hourglass; a failure is
// logged and said through the handler. Returns false when the run failed.
bool previewReport(QWidget *window, const ErrorHandler &onError, const QString &report,
                   const QVariantList &parameters);

}
