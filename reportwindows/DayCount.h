#pragma once
#include <QString>
#include <optional>

class QLineEdit;

// The rule of the days boxes of the report windows: the text is accepted
// when it is a number (blanks around it allowed, "." as the decimal point)
// of at least 1; the count is that number rounded to the nearest whole
// number, a half going to the even neighbour (2.5 gives 2, 1.5 gives 2).
// Empty text, letters, 0, negative numbers and counts above 999 (the most
// the three-character box can hold) are refused.
std::optional<int> dayCount(const QString &text);

// Reads a days box by that rule. A refused text empties the box and puts the
// focus back in it.
std::optional<int> readDayCount(QLineEdit *box);
