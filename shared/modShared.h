#pragma once
#include "zelvo/RowSet.h"

#include <QString>
#include <functional>
#include <memory>

class QFont;
class QWidget;
class DataComponent;

// Program-wide values, living for the whole run on the window thread.

// The casino's name, every report's title.
extern QString CasinoDisplayName;

// The one current data-access component. Windows that load their lists
// replace it with a fresh instance (see CreateDataAccess).
extern std::unique_ptr<DataComponent> DataAccess;

// Opens a fresh component on the located database into DataAccess,
// releasing the previous one. Throws AppError when it cannot be opened.
DataComponent &CreateDataAccess();

// The current component; a fresh one when none is open (a window's load
// that could not open the database leaves none). Throws AppError when the
// database cannot be opened.
DataComponent &dataAccess();

// The rows a member reads, for a search or a list whose failure counts as
// finding nothing: the failure is written to the error log under the title.
RowSet rowsOrNone(const QString &logTitle, const std::function<RowSet()> &member);

// The text cleaners of the saves. Each removes every occurrence of its
// character from the caller's text and returns it without leading and
// trailing blanks (the caller's variable keeps the blanks).
QString StripCarriageReturns(QString &text);
QString StripPeriods(QString &text);
QString StripBlanks(QString &text);
QString StripHyphens(QString &text);
QString StripAsterisks(QString &text);
QString StripCommas(QString &text);

// The part before the first comma; the caller's text is shortened too.
QString TextBeforeComma(QString &text);

// Removes leading and trailing blanks (only blanks; tabs and line breaks stay).
QString TrimBlanks(const QString &text);

// The windows' type face at a size in points (fractions as the windows
// were designed: 8.25, 9.75, 11.25).
QFont arialFont(double points, bool bold = false);

// The product's title face, "Comic Sans MS" bold; where it is not installed,
// a bold upright family takes its place (never a calligraphic italic).
QFont titleFont(double points);

// Form utilities over every control of a window, by kind.
void LockForm(QWidget *frm);
void UnlockForm(QWidget *frm);
void TrimTextBoxes(QWidget *frm);
void ClearForm(QWidget *frm);
