#pragma once
#include <QString>
#include <optional>

// The sales-tax rate as the tax window reads and shows it. A rate is a
// fraction: 0.0633 stands for 6.33 %.
namespace TaxRate {

// The rate a typed or chosen text stands for: blanks around it, an
// optional sign, digits and one decimal separator, "." or the locale's
// own; digit groups are not read. Nothing for any other text and for a
// rate below 0 or from 1 on.
std::optional<double> read(const QString &text);

// "8.250%" for 0.0825, by the locale's number format.
QString percentage(double rate);

// The shortest decimal text of the rate: "0.0633" for 0.0633.
QString asText(double rate);

} // namespace TaxRate
