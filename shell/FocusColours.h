#pragma once
#include <QColor>
#include <QList>

class QLabel;
class QPushButton;
class QWidget;

// The focus colours and default buttons of the windows, written once: a
// button turns green while it has the focus; an input's caption label
// turns blue (or another colour) while the input has the focus and black
// when it leaves; an input can make a button the default button while it
// has the focus, so that Enter in it presses that button.
namespace FocusColours {

inline const QColor Green{0x00, 0xFF, 0x00};     // &H0000FF00&
inline const QColor LightGrey{0xE0, 0xE0, 0xE0}; // &H00E0E0E0&
inline const QColor Blue{0x00, 0x00, 0xFF};      // &H00FF0000&
inline const QColor Black{0x00, 0x00, 0x00};

// A button's back colour (an invalid colour: the system's button face) and
// a label's text colour; the colour set is kept in the property
// "backColour" or "foreColour" for reading back.
void setBackColour(QPushButton *button, const QColor &colour);
QColor backColour(const QPushButton *button);
void setForeColour(QLabel *label, const QColor &colour);
QColor foreColour(const QLabel *label);

// Each button turns green when it gets the focus and `normal` when it
// loses it (an invalid colour: the system's button face). Enter on a
// focused button presses it.
void colourButtons(const QList<QPushButton *> &buttons, const QColor &normal = LightGrey);

// What an input does to its caption and its button while it has the focus.
struct Highlight
{
    QLabel *label = nullptr;            // turns labelColour on entry, black on leaving
    QColor labelColour = Blue;          // invalid: the label only turns black on leaving
    QPushButton *button = nullptr;      // the default button while the input has the focus
    bool colourButton = true;           // the button green on entry, LightGrey on leaving
    bool keepDefault = false;           // the button stays the default button after leaving
};
void highlight(QWidget *input, const Highlight &highlight);

// Enter in a control of the window that does not use Enter itself presses
// the window's default button (the one whose isDefault() is true), as in a
// dialog; with no default button nothing happens.
void enterPressesDefault(QWidget *window);

} // namespace FocusColours
