#pragma once
#include "platform/MessageBox.h"
#include "platform/Printing.h"
#include "shared/ErrorLog.h"

#include <QString>
#include <functional>
#include <optional>

class QWidget;

// The save of every data-entry window, written once:
//
//   validate -> confirm -> write (one call of the data component) -> message
//   -> print -> offer another
//
// A window fills in its steps and texts and runs it from its Save button.
// Nothing is stored before the confirmation; a record the component refuses
// or a failure leaves the window and its inputs as they are; a print that
// fails after a stored record is reported and the save goes on with the
// offer of another record, so nothing is ever stored twice.
namespace EntrySave {

struct Pattern
{
    // Runs before anything else (trimming, a selection that must exist, a
    // question of its own); false ends the save with nothing stored. Optional.
    std::function<bool()> beforeConfirm;
    // Checks the inputs, showing its own message and putting the focus on
    // the input to mend; false ends the save. Optional.
    std::function<bool()> validate;
    // Asked before anything is stored; any answer but Yes ends the save.
    std::optional<MsgBox::Box> confirm;
    bool confirmBeforeValidation = false;
    // A check after the rules that needs the data component (a name already
    // on record): runs under onError, shows its own message and puts the
    // focus where the user mends it; false ends the save. Optional.
    std::function<bool()> check;
    // Reads the inputs into the record and hands it to the data component in
    // one call; true when the record was stored. Runs under the hourglass;
    // an AppError it lets through is reported through onError.
    std::function<bool()> write;
    // Shown when write returns false; then afterRefusal runs (the window
    // reads its list again, its inputs stay).
    MsgBox::Box refused;
    std::function<void()> afterRefusal;
    // Shown after a stored record. Optional. savedMessage, when set, builds
    // the box after the write (a message naming the key just drawn) and
    // replaces saved.
    std::optional<MsgBox::Box> saved;
    std::function<MsgBox::Box()> savedMessage;
    // The printout of the stored record: run when offerPrint is answered Yes,
    // or at once when there is no offerPrint. Throws AppError on failure.
    std::function<void()> print;
    // In place of print: puts the printout on the printing worker and
    // returns at once, so that the window is back to the user while it
    // prints. What it throws at once (no printer) is reported as print's
    // failure; a failure later goes through onError when it comes, naming
    // the window by its caption at the save.
    std::function<void(const Printing::Failed &failed)> printLater;
    std::optional<MsgBox::Box> offerPrint;
    // Runs after the print step, whether the printout was made, declined or
    // failed, before the offer of another record. Optional.
    std::function<void()> afterPrint;
    // Asked last: Yes runs another (clear the window for the next record),
    // any other answer finish (close it). Without the question finish runs.
    std::optional<MsgBox::Box> offerAnother;
    std::function<void()> another;
    std::function<void()> finish;
    // The log entry and error box of a failure.
    ErrorHandler onError;
};

enum class Result {
    NotValid,     // a rule failed
    NotConfirmed, // the confirmation was not answered Yes
    Refused,      // the component stored nothing
    Failed,       // an error before the record was stored
    Stored,       // stored (its printout may have failed; that was reported)
};

// The usual boxes of a save, with the application title: a question with
// Yes and No (the question icon; `preselected` is Yes or No), and a refusal
// with an OK button (the exclamation icon).
MsgBox::Box question(const QString &text, MsgBox::Answer preselected);
MsgBox::Box warning(const QString &text);

// Where a window shows the record again after a refusal.
enum class ShownAgain {
    InTheList,   // the list it was picked from, read again
    OnReopening, // the window's inputs stay as typed: it reads the record when opened again
};
// The refusal of a write on a record that another user changed or removed
// since the window read it: the window's own refusal (text, title and icon
// as they are) with a line that says so.
MsgBox::Box changedMeanwhile(MsgBox::Box refusal, ShownAgain shown = ShownAgain::InTheList);

// Runs the save for the window (whose caption the error box names).
Result run(const Pattern &save, const QWidget *window);

} // namespace EntrySave
