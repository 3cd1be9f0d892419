/*
 * Turns a days box's text into a count of 1 to 999. Reading a box also clears it and puts the
 * focus back when the text is refused.
 */
#include "reportwindows/DayCount.h"

#include <QLineEdit>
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
    // Rounds under the default to-nearest-even mode. 999.4 gives 999, while 999.5 gives 1000 and
    // is refused below. 0.5 is refused before rounding.
    const double count = std::nearbyint(value);
    if (count > 999)
        return std::nullopt;
    return int(count);
}

std::optional<int> readDayCount(QLineEdit *box)
{
    const std::optional<int> count = dayCount(box->text());
    if (!count) {
        box->clear();
        box->setFocus();
    }
    return count;
}
