#pragma once

// Money rounded to cents: halves go away from zero, judged on the value as
// its decimal reads to 15 significant digits, so an amount whose binary form
// lies just below a half (1.005, 54.125) still rounds up. Every amount that
// is entered or computed goes through this one function.
namespace Money {

double roundToCents(double value);

} // namespace Money
