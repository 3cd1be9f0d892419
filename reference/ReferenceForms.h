#pragma once
#include "reference/TransCoRules.h"
#include "shared/ErrorLog.h"
#include "shell/EntryForm.h"

#include <QList>
#include <QString>

#include <functional>

class ListSelect;
class QLabel;
class QPushButton;
class QWidget;

// What the package and company windows share beyond the shell's pieces.
namespace ReferenceForms {

// A deletion window: the tool-tip colour behind it (its labels keep their
// own colours), Arial 9.75 bold, the heading and the buttons in 11.25 bold,
// the buttons green while they have the focus.
void setUpDeletionWindow(QWidget *window, QLabel *heading, const QList<QPushButton *> &buttons);

// The handler of a list that cannot be read: logged under the title,
// procedure LoadList.
ErrorHandler listReadError(const QString &logTitle);

// The Delete button of a deletion window, without a question: remove()
// deletes the chosen record under the hourglass. Deleted: the name in
// capitals and " has been deleted!  ", then cleared() and the list read
// again. Refused: the list read again (the record stays chosen while it is
// listed), then the refusal with the reason on a second line; a record that
// is listed no more was changed or removed by another user, and the refusal
// says so instead. A failure shows the error box naming the window
// (procedure cmdDelete) and writes no log entry.
struct Deletion
{
    QString name;
    std::function<bool()> remove;
    QString refusal;
    QString reason; // why a record still listed was not deleted; may be empty
    std::function<void()> cleared;
    std::function<void()> refused{};
};
void deleteChosen(QWidget *window, ListSelect *select, const Deletion &deletion);

} // namespace ReferenceForms

// The two company windows share their inputs: txtBox(0) to txtBox(6),
// cboBox, mskBox(0) and mskBox(1), datBox(0) and datBox(1), each with its
// caption (lblLabel(0) to lblLabel(8), lblState, lblStart, lblEnd).
namespace TransCoForm {

// The window's set-up: Arial 9.75 bold, the captions as boxes, each turning
// red while its input has the focus, the three buttons, and the Enter chain
// from the name to the state and from the ZIP code to the telephone (the
// caller adds what goes beyond).
EntryForm::Setup setup(QWidget *window, const QList<QPushButton *> &buttons);

TransCoInput readInputs(const QWidget *window, TransCoRules::Window which);

// The text boxes trimmed (they keep the result), then the rules; the box
// of a refused name or ZIP code shows its whole text selected.
bool validate(QWidget *window, TransCoRules::Window which);

} // namespace TransCoForm
