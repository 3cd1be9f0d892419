/*
 * Reads a typed rate into a fraction from 0 up to, but not including, 1, and formats a rate for
 * the tax window, either as a percentage or as plain decimal text.
 */
#include "property/TaxRate.h"

#include "shared/Format.h"
#include "shared/modShared.h"

#include <QLocale>

std::optional<double> TaxRate::read(const QString &text)
{
    const QString bare = TrimBlanks(text);
    const QChar decimal = QLocale().decimalPoint().at(0);
    QString plain;
    bool digits = false;
    bool separator = false;
    for (qsizetype i = 0; i < bare.size(); ++i) {
        const QChar c = bare.at(i);
        if (c.isDigit() && c.unicode() < 128) {
            digits = true;
            plain += c;
        } else if ((c == QLatin1Char('.') || c == decimal) && !separator) {
            separator = true;
            plain += QLatin1Char('.');
        } else if ((c == QLatin1Char('-') || c == QLatin1Char('+')) && i == 0) {
            plain += c;
        } else {
            return std::nullopt;
        }
    }
    if (!digits)
        return std::nullopt;
    bool ok = false;
    const double rate = plain.toDouble(&ok);
    if (!ok || rate < 0.0 || rate >= 1.0)
        return std::nullopt;
    return rate + 0.0; // never -0
}

QString TaxRate::percentage(double rate)
{
    return ReportFormat::format(rate, QStringLiteral("0.000%"));
}

QString TaxRate::asText(double rate)
{
    return QString::number(rate, 'g', 15);
}
