/*
 * Keeps the program's error log and its critical error box. writeEntry appends a block of lines to
 * the log file, adding a banner when it creates the file; errorBoxText builds the box text from a
 * number, a description, a window line and a procedure name. reportError applies an ErrorHandler:
 * it resets the pointer, logs when the handler has a title, then shows either the printer box or
 * the critical box, recording the procedure in ErrorProcedureName. runGuarded, passOver and
 * skippable wrap a callable: the first reports and returns false, the second only logs, and the
 * third lets the handler's skip list pass and rethrows the rest.
 */
#include "shared/ErrorLog.h"

#include "platform/Clock.h"
#include "platform/Cursor.h"
#include "platform/MessageBox.h"
#include "platform/Paths.h"
#include "version.h"

#include <QFile>
#include <QLocale>
#include <QWidget>

// Written by reportError just before a box is shown; a handler with showsBox off leaves it
// unchanged.
QString ErrorProcedureName;

namespace {

// Each frame line is 53 characters: 51 hyphens, or 51 spaces for the blank line, between two '%'
// signs.
const QString kHyphenLine = QStringLiteral("%") + QString(51, QLatin1Char('-')) + QStringLiteral("%");
const QString kBlankLine = QStringLiteral("%") + QString(51, QLatin1Char(' ')) + QStringLiteral("%");

QString shortDate(const QDate &date)
{
    return QLocale::system().toString(date, QLocale::ShortFormat);
}

// The system's long time format without the time zone Qt would add.
QString longTime(const QTime &time)
{
    // With a long format such as "h:mm:ss AP t" every 't' is removed and the trailing space
    // trimmed, leaving "h:mm:ss AP".
    QString format = QLocale::system().timeFormat(QLocale::LongFormat);
    format.remove(QLatin1Char('t'));
    return QLocale::system().toString(time, format.trimmed());
}

} // namespace

QString ErrorLog::path()
{
    return Paths::errorLogFile();
}

// Builds the whole entry in memory and writes it in one call: an optional banner, a blank frame
// line, the stamp line, the title, a divider, the description and a closing frame line.
void ErrorLog::writeEntry(const QString &title, int number, const QString &description, LogVariant variant)
{
    QFile file(path());
    // Checked before opening, because opening in Append mode creates the file and it would then
    // always exist.
    const bool created = !file.exists();
    // A log that cannot be opened ends the call quietly, so logging never raises a second error.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        return;

    QStringList lines;
    if (created)
        lines << kHyphenLine << QStringLiteral("           ") + QStringLiteral(ORVANTA_PRODUCT) + QStringLiteral(" - Error Log") << kHyphenLine;

    const QDateTime now = Clock::now();
    QString errorPart;
    switch (variant) {
    case LogVariant::Standard:
        errorPart = QStringLiteral("Error: ") + QString::number(number);
        break;
    case LogVariant::ReportEntry:
        // Only on a newly created log does a report entry's error part start with a space.
        errorPart = (created ? QStringLiteral(" Error: ") : QStringLiteral("Error: ")) + QString::number(number);
        break;
    case LogVariant::StartUp:
        // A number of zero or more gets a space after "Error:" ("Error: 5"); a negative one
        // follows it directly ("Error:-5").
        errorPart = QStringLiteral("Error:") + (number >= 0 ? QStringLiteral(" ") + QString::number(number) : QString::number(number));
        break;
    }
    // The date, the time and the error part are joined with nothing between them on one line.
    lines << kBlankLine
          << shortDate(now.date()) + longTime(now.time()) + errorPart
          << title
          << (variant == LogVariant::ReportEntry ? kHyphenLine : QStringLiteral("---"))
          << description
          << kHyphenLine;

    QByteArray bytes;
    for (const QString &line : lines)
        bytes += line.toUtf8() + '\n';
    file.write(bytes);
    file.close();
}

bool ErrorLog::purge()
{
    QFile file(path());
    // True when the log was already missing or could be removed; false only when a log exists and
    // removing it fails.
    return !file.exists() || file.remove();
}

// The wording picks the text around the caption: InTheCodeModule with the caption "Select Group
// Visits" gives "In the: Select Group Visits code module".
QString errorBoxText(int number, const QString &description, BoxWording wording, const QString &caption,
                     const QString &procedure)
{
    QString lead, tail;
    switch (wording) {
    case BoxWording::InTheCodeModule: lead = QStringLiteral("In the: "); tail = QStringLiteral(" code module"); break;
    case BoxWording::InTheModule: lead = QStringLiteral("In the: "); tail = QStringLiteral(" module"); break;
    case BoxWording::SeeTheModule: lead = QStringLiteral("See the "); tail = QStringLiteral(" module"); break;
    case BoxWording::SeeTheCodeModule: lead = QStringLiteral("See the "); tail = QStringLiteral(" code module"); break;
    }
    return errorBoxText(number, description, lead + caption + tail, procedure);
}

QString errorBoxText(int number, const QString &description, const QString &windowLine, const QString &procedure)
{
    // Five parts on their own lines, with a blank line after the number: "ERROR #3", then the
    // description, the window line and "Procedure: LoadVisitList".
    return QStringLiteral("ERROR #") + QString::number(number) + QStringLiteral("\n\n") + description + QStringLiteral("\n")
           + windowLine + QStringLiteral("\n") + QStringLiteral("Procedure: ") + procedure;
}

void reportError(const ErrorHandler &handler, const AppError &error, const QWidget *window)
{
    // A null window gives an empty caption, so the window line keeps only its lead and tail.
    reportError(handler, error, window ? window->windowTitle() : QString());
}

void reportError(const ErrorHandler &handler, const AppError &error, const QString &caption)
{
    // The pointer is reset first, so it is back to normal even when no box follows.
    Cursor::reset();
    // Logging depends only on the title, so a handler without a box still logs.
    if (!handler.logTitle.isEmpty())
        ErrorLog::writeEntry(handler.logTitle, error.number(), error.description(), handler.variant);
    if (!handler.showsBox)
        return;
    ErrorProcedureName = handler.procedureName;
    // The printer box replaces the critical box only when the handler asks for it and the error is
    // the printer error.
    if (handler.printerBox && error.number() == ErrorNumber::PrinterError) {
        printerNotFoundBox();
        return;
    }
    // A fixed box text stands in for the whole window line, so the caption and the wording are
    // then unused.
    const QString text = handler.fixedBoxText.isEmpty()
        ? errorBoxText(error.number(), error.description(), handler.wording,
                       caption, ErrorProcedureName)
        : errorBoxText(error.number(), error.description(), handler.fixedBoxText, ErrorProcedureName);
    MsgBox::ok(text, MsgBox::Icon::Critical);
}

QString printerNotFoundText()
{
    return QStringList{
        QStringLiteral("Unable to determine if there is a printer installed for this "),
        QStringLiteral("computer.  Please check all printer connections and also the "),
        QStringLiteral("printer settings of the desktop (Settings > Printers). Orvanta "),
        QStringLiteral("requires a printer connection when printing the various "),
        QStringLiteral("data sheets, reports, etc."),
    }.join(QLatin1Char('\n'));
}

void printerNotFoundBox()
{
    MsgBox::ok(printerNotFoundText(), MsgBox::Icon::Exclamation, QStringLiteral("  PRINTER NOT FOUND"));
}

// Returns true only when the body runs to its end; AppErrors and standard exceptions are reported
// and give false, and exceptions of any other type are left to propagate.
bool runGuarded(const ErrorHandler &handler, const QWidget *window, const std::function<void()> &body)
{
    try {
        body();
        return true;
    } catch (const AppError &error) {
        reportError(handler, error, window);
    } catch (const std::exception &error) {
        // The standard exception's text is read in the local 8-bit encoding and reported as error
        // number 0.
        reportError(handler, AppError(0, QString::fromLocal8Bit(error.what())), window);
    }
    return false;
}

// Unlike runGuarded this catches everything, shows no box and always logs with the Standard
// variant, so the caller never sees the failure.
void passOver(const QString &logTitle, const std::function<void()> &step)
{
    try {
        step();
    } catch (const AppError &error) {
        ErrorLog::writeEntry(logTitle, error.number(), error.description());
    } catch (const std::exception &error) {
        ErrorLog::writeEntry(logTitle, 0, QString::fromLocal8Bit(error.what()));
    } catch (...) {
        ErrorLog::writeEntry(logTitle, 0, QStringLiteral("Unknown error"));
    }
}

// Only AppErrors are tested against the skip list; other exceptions pass through untouched.
void skippable(const ErrorHandler &handler, const std::function<void()> &step)
{
    try {
        step();
    } catch (const AppError &error) {
        // A number outside the skip list is rethrown as the same object, so the enclosing handler
        // sees the original error.
        if (!handler.skip.contains(error.number()))
            throw;
    }
}
