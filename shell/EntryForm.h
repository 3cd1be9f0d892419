#pragma once
#include "shell/FocusColours.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QString>
#include <QWidget>
#include <functional>

class QLabel;
class QLineEdit;
class QTextEdit;
class QPushButton;
class QWidget;

// What every data-entry window does with its controls, written once: the
// names of indexed controls, the Enter-key chain, the cancel key, the focus
// colours, reading masked boxes and reading numbers from texts. The rules
// and the save pattern are in EntryRules.h and EntrySave.h.
//
// A window's constructor is its table and its connections:
//
//     ui->setupUi(this);
//     EntryForm::nameIndexedControls(this);            // txtBox_3 -> "txtBox(3)"
//     EntryForm::setUp(this, {
//         .font = arialFont(8.25, true),
//         .buttons = {ui->cmdSave, ui->cmdClear, ui->cmdExit},
//         .highlights = {{txtBox(0), {.label = ui->lblName}}, ...},
//         .enterChain = {{txtBox(0), txtBox(1)}, {txtBox(1), mskBox(0)}},
//         .escape = [this] { cmdClear_Click(); },
//     });
//     connect(ui->cmdSave, &QPushButton::clicked, this, &frmX::cmdSave_Click);
//
// The .ui file holds the controls, their places, captions and colours; the
// table holds only what a .ui file cannot say.
namespace EntryForm {

// &H000000FF&, the caption colour of the focused input in most windows.
inline const QColor Red{0xFF, 0x00, 0x00};

// ---- Names ----

// Designer names cannot hold parentheses, so an indexed control is named
// "txtBox_3" in the window's .ui file; this renames every such child to
// "txtBox(3)", the name the program and its tests use.
void nameIndexedControls(QWidget *window);

// A window's indexed control by its name and index: indexed<QComboBox>(this,
// "cboBox", 3) is the control named "cboBox(3)" (nullptr when there is none).
template<class Control>
Control *indexed(const QWidget *window, const char *name, int index)
{
    return window->findChild<Control *>(QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(index));
}

// Fixes the window at its designed size and takes away its maximise
// button, also on the child-window frame the main window puts around it.
// Call it from the constructor, after the controls are set up.
void fixedSingleBorder(QWidget *window);

// Moves a window of its own to the middle of its screen's free area (its
// frame counted once it has one). Call it just before the window is shown,
// from its setVisible: a window moved while the desktop maps it may be
// taken to stand at the screen's corner, and the boxes centred over it
// then open there.
void centreOnScreen(QWidget *window);

// ---- Keys ----

struct Link
{
    QWidget *from = nullptr;
    QWidget *to = nullptr;
};
// Enter (Return or the keypad's Enter) in `from` is swallowed and the focus
// moves to `to`. Controls not in the chain keep Enter for themselves (a
// notes box starts a new line). An editable combo box in the chain never
// adds its typed text to its list.
void enterChain(const QList<Link> &links);

// Esc anywhere in the window runs the action, as the window's cancel button.
// While a drop-down list, a calendar or a completer is open, Esc only
// closes it.
void escapeRuns(QWidget *window, std::function<void()> action);

// ---- Focus colours ----

struct Highlight
{
    QWidget *label = nullptr;             // the input's caption (a label, or a check box itself):
                                          // labelColour while the input has the focus, black after
    QColor labelColour = Red;
    QList<QPushButton *> buttons{};       // green while the input has the focus, buttonColour after
    QColor buttonColour = FocusColours::LightGrey;
    bool caretToStart = false;            // a line edit's caret goes to its start on entry
    QPushButton *defaultButton = nullptr; // becomes the window's default button on entry, and stays
};
void highlightOnFocus(QWidget *input, const Highlight &highlight);

// A caption's text colour: a label's through FocusColours, any other
// control's (a check box's caption) the same way; read back with captionColour.
void setCaptionColour(QWidget *caption, const QColor &colour);
QColor captionColour(const QWidget *caption);

// Makes the button the default button of its window, taking that role from
// every other button of the window. Outside a dialog the window needs
// FocusColours::enterPressesDefault for Enter to press it.
void makeDefault(QPushButton *button);

// ---- Masked boxes ----

// The value of a masked box: the typed characters with the mask's literals
// among them, unfilled positions left out, and "" when nothing was typed.
// "555-12" for "555-12__" on the mask "000-0000"; "" for "___-____". A box
// without a mask gives its text.
QString maskedText(const QLineEdit *box);
// The number of characters typed into a masked box (literals not counted).
int typedCount(const QLineEdit *box);

// ---- One-line boxes ----

// What a one-line box keeps of a text: line breaks and tabs become one
// blank, other control characters (NUL among them) go, and at most `limit`
// characters stay (a character outside the Basic Multilingual Plane counts
// once and is never cut in half). A limit of 0 or less keeps every character.
QString oneLine(const QString &text, int limit);
// The characters a one-line box keeps: its designed maximum length (0: no
// limit). A window checks a figure it computes against it, so that a total
// too long for its box is refused instead of cut.
int characterLimit(const QLineEdit *box);
// Every unmasked line edit of the window (those of editable combo boxes
// too) keeps only what oneLine keeps of what is typed or pasted, its
// designed maximum length counted in characters. A text given otherwise (by
// the program or a screen reader) stays whole, and the save refuses it
// when it breaks these rules (textFault).
void oneLineBoxes(QWidget *window);

// ---- Amounts a box shows again ----

// The form in which the program writes a stored amount into this box (a
// number pattern of ReportFormat::format, "####0.00" for one). The save
// refuses a figure typed there whose form would be wider than the box
// (textFault), so that what the box stores it can always show again.
void amountForm(QLineEdit *box, const QString &pattern);
// Writes the stored amount into the box in its amountForm; a null value
// leaves it empty.
void showAmount(QLineEdit *box, const QVariant &value);

// ---- Texts stored in capitals or small letters ----

enum class StoredCase { Capitals, SmallLetters };
// The box's text is stored in capitals (or small letters). A letter can
// grow in the change ("ß" becomes "SS"): the save refuses a text that the
// change makes longer than the box (textFault), so the box shows what it
// stored again.
void storedIn(QLineEdit *box, StoredCase storedCase);

// ---- Long texts in short boxes ----

// Every one-line box of the window that is given its text while the user
// is elsewhere (a record copied in, a search result), and every combo box
// after a choice from its list, shows the text from its first character.
void showFromTheStart(QWidget *window);
// Every check box of the window whose box stands at the right of its
// caption draws the box a few pixels in from its right edge, inside its
// coloured background (flush with the edge it reads as cut off).
void insetRightHandBoxes(QWidget *window);
// Every drop-down list of the window opens at least as wide as its longest
// entry, however and whenever its entries are added; never narrower than
// its box.
void fitDropDowns(QWidget *window);

// ---- Notes boxes ----

// A notes box: plain text only, at most `limit` characters typed, pasted
// with the keys or dropped (what goes beyond is cut, the cursor kept at the
// end of what was inserted). A text given otherwise stays whole, and the
// save refuses it when it is longer (textFault). Read it with notesText.
void limitNotes(QTextEdit *box, int limit = 254);
// The characters a notes box takes (limitNotes), 0 when it has no limit.
int notesLimit(const QTextEdit *box);
// Changes the characters a notes box takes: what the program puts into
// the notes may come on top of what the user may type.
void setNotesLimit(QTextEdit *box, int limit);
// The box's text as it is stored: carriage returns taken out.
QString notesText(const QTextEdit *box);

// ---- Texts at the save ----

// What the save refuses in a box the user can write in, whatever put its
// text there: a one-line box holding more characters than its limit or a
// control character, an amount whose form the box would not hold once it
// is shown again (amountForm), a notes box more than its limit. The refusal names the
// box (nameOf) and what to fix; "" when the text may be stored.
QString textFault(const QWidget *box);

// ---- Names a screen reader announces ----

// Whether the control is a box a user types into or picks from: a line
// edit, a notes box, a drop-down list, a spin or date box.
bool isBox(const QObject *control);
// The boxes of a window (not the line edit inside a drop-down list or a
// spin box, which is part of it).
QList<QWidget *> boxesOf(const QWidget *window);
// Whether a label shows a value the program writes into it (a record's
// field, a total, a heading the window chooses) rather than a caption: its
// design marks it with the property "valueLabel". A value never names a box.
bool isValueLabel(const QLabel *label);
// The caption the user reads beside a box: the label the design makes its
// buddy, else the label on its left on the same line, else the label just
// above it; never a value label. nullptr when there is none.
QLabel *captionOf(const QWidget *box);
// Gives each box of the window that has no accessible name of its own the
// text of its caption (blanks and a closing colon left out), or else its
// tool tip. Boxes whose captions read alike take a word that tells them
// apart: a date and a time box their kind, boxes in columns their column's
// heading ("City, Hotel Information"). The text field of an editable
// drop-down list takes the list's name. Captions are found once the window
// is first shown, when every control has its place.
void nameBoxesByCaptions(QWidget *window);
// The name a message calls a box by: its accessible name, else the text of
// its caption, else its tool tip, else its object name (the drop-down list's
// for the line edit inside one); without the leading "* " that marks a box
// the user must fill in.
QString nameOf(const QWidget *box);

// ---- Numbers from texts ----

// Error numbers of the conversions below.
inline constexpr int OverflowError = 6;

// Whether the text, blanks around it ignored, reads as a plain decimal
// number in the locale's number format: a sign, digit-group separators in
// their places, one decimal separator and a currency sign (the dollar sign
// in every locale, or the locale's own) are accepted. Empty or blank text
// is not a number, nor is an exponent ("1e308"), "inf" or "nan". Under a
// comma-decimal locale "2,50" is a number and "2.50" is not.
bool isNumeric(const QString &text);
// Whether the text reads as a number that wholeNumber takes (16 bits after
// rounding).
bool isWholeNumber(const QString &text);
// The number such a text reads as. Throws AppError(TypeMismatch) when the
// text is not numeric.
double number(const QString &text);
// The text as a 16-bit whole number, halves going to the even neighbour
// (12.5 gives 12, 13.5 gives 14). Throws AppError(TypeMismatch) when the text
// is not numeric and AppError(OverflowError) outside -32768..32767.
int wholeNumber(const QString &text);

// The number at the start of a text, as a value typed into a box is read
// where it is no number as a whole: blanks anywhere are skipped, then a
// sign, digits and one "." (whatever the locale); reading stops at the
// first other character. "12abc" gives 12, " -3.5x" -3.5, "1 000" 1000,
// "abc" and "" 0.
double leadingNumber(const QString &text);
// The one reading of a typed amount or count, for rules, calculators and
// saves alike: the number isNumeric reads when the text passes it ("1,000"
// 1000, "$79" 79 in every locale, "79,50" 79.5 under a comma-decimal
// locale), else its leading number. A rule that accepts a text through
// isNumeric and a save that stores valueOf of it agree in every locale.
double valueOf(const QString &text);
// valueOf as a 16-bit count, halves going to the even neighbour. Throws
// AppError(OverflowError) outside -32768..32767.
int countOf(const QString &text);
// Whether the text is an amount no less than nothing: a number (isNumeric)
// of 0 or more. Empty text is none; each rule says what an empty box means.
bool isAmount(const QString &text);
// Whether the text is a count: a whole number (isNumeric) from 0 to 32767.
// A fraction is none ("2.50", "2,50" under a comma-decimal locale), though
// countOf would round it; "2.00" is 2.
bool isCount(const QString &text);

// ---- The set-up of a window ----

struct Setup
{
    QFont font;                                          // the window's type face (sizes in fractions of a point)
    QList<QWidget *> captionBoxes{};                     // captions drawn as boxes in the tool-tip colour
    QList<QPushButton *> buttons{};                      // command buttons: green while they have the focus
    QColor buttonColour = FocusColours::LightGrey;       // theirs after (invalid: the system's button face)
    QList<QPushButton *> searchButtons{};                // buttons an input lights up: light grey, pressed by Enter
    QList<std::pair<QWidget *, Highlight>> highlights{}; // each input with its caption and buttons
    QList<Link> enterChain{};
    std::function<void()> escape{};                      // what Esc runs (the window's cancel button)
    bool fixedSize = true;                               // fixed at its designed size, no maximise button
};
// Sets a window up from its table. Call it from the constructor, after
// setupUi and nameIndexedControls.
void setUp(QWidget *window, const Setup &setup);

} // namespace EntryForm
