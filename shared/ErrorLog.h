#pragma once
#include "platform/Error.h"

#include <QList>
#include <QString>
#include <functional>

class QWidget;

// The error log "error.log" and the critical error box: the one failure
// convention of every guarded procedure.
enum class LogVariant { Standard, ReportEntry, StartUp };

// The four wordings of the box's window line.
enum class BoxWording { InTheCodeModule, InTheModule, SeeTheModule, SeeTheCodeModule };

namespace ErrorLog {
// Appends one entry, creating the log with its banner first when missing.
// A log that cannot be written is left alone: the program goes on.
void writeEntry(const QString &title, int number, const QString &description,
                LogVariant variant = LogVariant::Standard);
// Deletes the log. True when no log is left.
bool purge();
QString path();
}

// The procedure name the last error box showed.
extern QString ErrorProcedureName;

// The text of the critical error box.
QString errorBoxText(int number, const QString &description, BoxWording wording,
                     const QString &caption, const QString &procedure);
QString errorBoxText(int number, const QString &description, const QString &windowLine, const QString &procedure);

// What a guarded procedure's handler does with an error it does not skip.
struct ErrorHandler
{
    QString logTitle;            // empty: the handler does not log
    LogVariant variant = LogVariant::Standard;
    bool showsBox = true;
    BoxWording wording = BoxWording::InTheCodeModule;
    QString procedureName;       // put into ErrorProcedureName
    QList<int> skip;             // error numbers a step may skip
    QString fixedBoxText;        // replaces the window line (lead, caption, tail) when set
    bool printerBox = false;     // a printer error shows printerNotFoundBox() instead of the box

    // The usual handler of a window's procedure: logged under the title
    // (none when empty), the box naming the procedure.
    static ErrorHandler logged(const QString &logTitle, const QString &procedure,
                               BoxWording wording = BoxWording::InTheCodeModule)
    {
        ErrorHandler handler;
        handler.logTitle = logTitle;
        handler.wording = wording;
        handler.procedureName = procedure;
        return handler;
    }
};

// The box a save shows when its data sheet finds no printer: the
// exclamation icon, the title "  PRINTER NOT FOUND" and five lines.
QString printerNotFoundText();
void printerNotFoundBox();

// Handles an error as the handler says: pointer back to the default, log
// entry, then the box naming the window's caption.
void reportError(const ErrorHandler &handler, const AppError &error, const QWidget *window);
// The same, naming the window by its caption (a window that may be gone).
void reportError(const ErrorHandler &handler, const AppError &error, const QString &caption);

// Runs a guarded procedure: an error ends it and is reported; returns false
// then. Errors of other kinds are reported as number 0 with their text.
bool runGuarded(const ErrorHandler &handler, const QWidget *window, const std::function<void()> &body);

// Runs a step whose failure is passed over: the program goes on as if the
// step had done nothing, and the failure is written to the error log under
// the title (AppErrors with their number, anything else as number 0).
void passOver(const QString &logTitle, const std::function<void()> &step);

// Runs one step of a guarded procedure whose errors of the handler's skip
// list are passed over (the procedure goes on with its next step); any other
// error goes on to the procedure's handler.
void skippable(const ErrorHandler &handler, const std::function<void()> &step);
