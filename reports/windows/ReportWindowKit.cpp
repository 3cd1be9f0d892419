/*
 * Shared helpers for the report windows: getting the data component, building a module error
 * handler, rebuilding the data component under a guard, and formatting short dates.
 */
#include "reports/windows/ReportWindowKit.h"

#include "platform/Error.h"
#include "reports/Format.h"
#include "shell/modShared.h"
#include "zelvo/DataComponent.h"

DataComponent &ReportWindowKit::dataAccess()
{
    // Uses the component already set, and creates one only when none exists.
    return DataAccess ? *DataAccess : CreateDataAccess();
}

ErrorHandler ReportWindowKit::handler(const QString &logTitle, const QString &procedure)
{
    ErrorHandler onError;
    onError.logTitle = logTitle;
    onError.wording = BoxWording::InTheCodeModule;
    onError.procedureName = procedure;
    return onError;
}

bool ReportWindowKit::replaceDataAccess(const ErrorHandler &onError, const QWidget *window)
{
    return runGuarded(onError, window, [] { CreateDataAccess(); });
}

QString ReportWindowKit::shortDate(const QDate &date)
{
    return ReportFormat::shortDate(date);
}
