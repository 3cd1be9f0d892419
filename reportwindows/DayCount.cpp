#include "reportwindows/DayCount.h"

#include <QRegularExpression>
#include <cmath>

std::optional<int> dayCount(const QString &text)
{
    static const QRegularExpression number(QStringLiteral("^ *\\+?(\\d+\\.?\\d*|\\.\\d+) *$"));
    const QRegularExpressionMatch match = number.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    const double value = match.captured(1).toDouble();
    if (value < 1)
        return std::nullopt;
    const double count = std::nearbyint(value);
    if (count > 999)
        return std::nullopt;
    return int(count);
}
