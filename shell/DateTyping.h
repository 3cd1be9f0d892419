#pragma once
#include <QDate>
#include <QString>
#include <QTime>

#include <optional>

class QDateTimeEdit;
class QWidget;

// How every date and time box of the program takes what a typist types,
// written once.
//
// A typed date or time is read as a whole when the user leaves the box (or
// a save or a print reads it), in the form the box shows: the locale's
// order of day, month and year, one or two digits for the day and the
// month, the year with as many digits as the box shows, separators or
// none. While it is typed the box shows exactly the characters typed:
// nothing moves on to the next part by itself, and the box's range does
// not turn the digits typed so far into another date. A date that does not
// exist or lies outside the box's range is refused with a message naming
// the box and its range, and the focus goes back to the box; it never
// becomes another date without a word.
//
// Tab and Shift+Tab leave the box as they leave any other box; Left, Right
// and the separator keys move between its parts, the arrow keys and the
// calendar work as they always have. Esc while typing puts back the date
// the box had.
namespace DateTyping {

// Gives every date and time box of the window this behaviour. The window
// registry calls it for every window it builds.
void takeOver(QWidget *window);

// Takes what is still being typed into the date and time boxes of the
// window, as a save or a print must before it reads them. False, after the
// refusal and with the focus in the box, when a typed date or time is not
// one the box takes.
bool takeTyped(const QWidget *window);

// The date a typed text stands for in the display format (day, month and
// year in its order and with its year length), or nothing when the text is
// no such date. Exposed for the tests.
std::optional<QDate> readDate(const QString &typed, const QString &format);
// The same for a time ("h:mm AP", "hh:mm AP", "HH:mm").
std::optional<QTime> readTime(const QString &typed, const QString &format);

} // namespace DateTyping
