#include "reportwindows/ReportWindowKit.h"

#include "platform/Error.h"
#include "reports/engine/DataReport.h"
#include "reports/engine/ReportProtocol.h"
#include "shared/Format.h"
#include "shared/modShared.h"
#include "zelvo/DataComponent.h"

DataComponent &ReportWindowKit::dataAccess()
{
    return ::dataAccess();
}

ErrorHandler ReportWindowKit::handler(const QString &logTitle, const QString &procedure)
{
    ErrorHandler onError;
    onError.logTitle = logTitle;
    onError.wording = BoxWording::InTheCodeModule;
    onError.procedureName = procedure;
    return onError;
}

void ReportWindowKit::replaceDataAccess()
{
    try {
        CreateDataAccess();
    } catch (const AppError &) {
        // None is left open; dataAccess() tries again, and says why, when a
        // run needs the database.
    }
}

QString ReportWindowKit::shortDate(const QDate &date)
{
    return ReportFormat::shortDate(date);
}

void ReportWindowKit::closeReports(std::initializer_list<std::pair<const char *, const char *>> commandsAndReports)
{
    for (const auto &[command, report] : commandsAndReports) {
        try {
            DataReport &environment = DataReport::instance();
            if (environment.isOpen(QString::fromLatin1(command)))
                environment.close(QString::fromLatin1(command));
        } catch (const std::exception &) {
        }
        try {
            ReportProtocol::unload(QString::fromLatin1(report));
        } catch (const std::exception &) {
        }
    }
}
