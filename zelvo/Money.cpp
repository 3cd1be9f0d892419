#include "zelvo/Money.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

double Money::roundToCents(double value)
{
    if (!std::isfinite(value) || value == 0.0)
        return value;

    // The 15 significant digits of the value and its decimal exponent:
    // "d.dddddddddddddde±x".
    char text[40];
    std::snprintf(text, sizeof text, "%.14e", std::fabs(value));
    char digits[16];
    digits[0] = text[0];
    std::memcpy(digits + 1, text + 2, 14);
    digits[15] = '\0';
    const int exponent = std::atoi(std::strchr(text, 'e') + 1);

    // Digits up to the cents place; at 15 or more nothing is cut.
    const int kept = exponent + 3;
    if (kept >= 15)
        return value;
    long long cents = 0;
    for (int i = 0; i < kept; ++i)
        cents = cents * 10 + (digits[i] - '0');
    if (kept >= 0 && digits[kept] >= '5')
        ++cents;
    const double rounded = static_cast<double>(cents) / 100.0;
    return value < 0 ? -rounded : rounded;
}
