#pragma once
// The texts of the locale a test runs under (every test program runs under
// en_US, en_GB and de_DE): an amount as a user types it into a box, and a
// value, date or time as the program shows or prints it. A test types and
// expects through these instead of writing "80.00" or "3/15/26", so that the
// same case holds in every locale. The shown forms come from the program's
// own formatter; a test that checks the formatter itself writes its texts
// out. Header-only, like WindowTestKit.h: a test that includes it links the
// shared layer or one above it.
#include "shared/Format.h"

#include <QDate>
#include <QLocale>
#include <QString>
#include <QTime>
#include <QVariant>

namespace LocaleForms {

// An amount as a user types it: the locale's decimal separator, no group
// separator, no currency sign. typed(2.5) is "2.50" under en_US and en_GB,
// "2,50" under de_DE; typed(1234.5, 1) is "1234.5" or "1234,5".
inline QString typed(double amount, int decimals = 2)
{
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale.toString(amount, 'f', decimals);
}

// A value as the program shows it through a format pattern: shown(80,
// "###0.00") is "80.00" or "80,00"; shown(date, "mm/dd/yyyy") the date as
// that pattern prints it in the locale.
inline QString shown(const QVariant &value, const QString &pattern)
{
    return ReportFormat::format(value, pattern);
}

// The locale's short date (four-digit year), long date and long time, as
// windows, pages and the error log show them.
inline QString shortDate(const QDate &date)
{
    return ReportFormat::shortDate(date);
}
inline QString longDate(const QDate &date)
{
    return ReportFormat::longDate(date);
}
inline QString longTime(const QTime &time)
{
    return ReportFormat::longTime(time);
}

// For what the program writes in the system's own forms rather than through
// the formatter (the error log's date stamp, the settings file's date
// line): the text of the locale the test runs under, written out for each.
inline QString perLocale(const QString &enUS, const QString &enGB, const QString &deDE)
{
    const QString name = QLocale::system().name();
    if (name == QLatin1String("en_GB"))
        return enGB;
    if (name == QLatin1String("de_DE"))
        return deDE;
    return enUS;
}

} // namespace LocaleForms
