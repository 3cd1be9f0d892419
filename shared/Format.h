#pragma once
#include <QDate>
#include <QLocale>
#include <QString>
#include <QTime>
#include <QVariant>

// Value formatting of the reports: the data formats of bound text boxes and
// functions, and the system date and time texts of the insert codes.
//
// Patterns follow the classic Format() conventions:
// - numbers: "0", "#,##0", "0.0", "0.00", "\"$\"#,##0.00", "0.0%", "0.000%";
//   up to three sections "positive;negative;zero"; quoted text and \x are
//   literals; halves round away from zero.
// - dates and times: d dd ddd dddd ddddd (short date) dddddd (long date),
//   m mm mmm mmmm (m after h is minutes), n nn (minutes), yy yyyy, y (day of
//   year), h hh, s ss, w ww, q, c, ttttt (long time), AM/PM am/pm A/P a/p
//   AMPM (the locale's designators). Letters are not case sensitive, so
//   "MM/dd/yyyy" is month/day/year.
// - a date written month first prints in the locale's order of day, month
//   and year (see inReaderOrder); in a locale that writes the month first
//   it prints as written.
// - named formats: General Number, Currency, Fixed, Standard, Percent,
//   Yes/No, True/False, On/Off, General Date, Long Date, Medium Date,
//   Short Date, Long Time, Medium Time, Short Time.
// A Null (invalid or null QVariant) prints as nothing, whatever the pattern.
// An empty pattern prints the value as stored (generalText).
namespace ReportFormat {

// The locale of dates, names and separators: the system's, or US English
// when the system has none (the "C" locale).
QLocale locale();

// A date pattern written month first ("M/d/yyyy", "MM-dd-yy",
// "dddd, MMMM dd, yyyy", "M-D-YYYY") in the order the locale writes its
// dates: its numeric short date for a numeric month, its long date for a
// month name. The pattern's fields stay as written (digits, year length,
// names); the separators are the locale's, or the pattern's where the
// locale has none between two fields. Every other pattern (day or year
// first, month and year only, a time), and every pattern in a locale that
// writes the month first (en_US), comes back as it is.
QString inReaderOrder(const QString &pattern, const QLocale &locale);
QString inReaderOrder(const QString &pattern); // in locale()

QString shortDateFormat();               // the pattern of shortDate, for date pickers
QString shortDate(const QDate &date);    // the system short date, four-digit year
QString longDate(const QDate &date);     // the system long date
QString longTime(const QTime &time);     // h:mm:ss AM
// A date written as text: ISO "yyyy-MM-dd", or a short date of the locale
// (as shortDate writes it, or with a two-digit year: 1930-2029), its day,
// month and year in the locale's order whatever separates them.
QDate parseDate(const QString &text);

// Whether the value holds one of the integer or floating-point types.
bool isNumberType(const QVariant &value);

// The value as stored: numbers with up to 15 significant digits, dates as
// short dates, times as long times, texts unchanged.
QString generalText(const QVariant &value);

QString format(const QVariant &value, const QString &pattern);

// A pattern compiled once, for formatting many values.
class Pattern
{
public:
    Pattern() = default;
    explicit Pattern(const QString &pattern);
    QString apply(const QVariant &value) const;
    bool isEmpty() const { return m_index < 0; }

private:
    int m_index = -1; // into the compiled-pattern cache
};

}
