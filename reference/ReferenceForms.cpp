/*
 * Shared helpers for the package and company windows. setUpDeletionWindow styles a deletion
 * window, and listReadError builds the error handler for a list read. deleteChosen runs a Deletion
 * against the record chosen in a ListSelect. TransCoForm prepares a company window's set-up and
 * reads its inputs into a TransCoInput. Its validate trims the boxes, reads them, checks
 * TransCoRules and, for two of the rules, selects the text of the box that failed.
 */
#include "reference/ReferenceForms.h"

#include "platform/Clock.h"
#include "platform/Cursor.h"
#include "platform/MessageBox.h"
#include "shared/modShared.h"
#include "shell/EntrySave.h"
#include "shell/ListSelect.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

void ReferenceForms::setUpDeletionWindow(QWidget *window, QLabel *heading, const QList<QPushButton *> &buttons)
{
    QPalette tooltip = window->palette();
    // The window's own palette gets the tool-tip base colour in its Window role, so only the
    // background changes.
    tooltip.setColor(QPalette::Window, tooltip.color(QPalette::ToolTipBase));
    window->setPalette(tooltip);
    // Without autoFillBackground a child widget does not paint its palette's Window colour.
    window->setAutoFillBackground(true);
    EntryForm::setUp(window, {.font = arialFont(9.75, true), .buttons = buttons});
    // The heading and the buttons get the larger font after setUp has been given 9.75 for the
    // window.
    heading->setFont(arialFont(11.25, true));
    for (QPushButton *button : buttons)
        button->setFont(arialFont(11.25, true));
}

ErrorHandler ReferenceForms::listReadError(const QString &logTitle)
{
    ErrorHandler handler;
    handler.logTitle = logTitle;
    handler.procedureName = QStringLiteral("LoadList");
    return handler;
}

void ReferenceForms::deleteChosen(QWidget *window, ListSelect *select, const Deletion &deletion)
{
    Cursor::reset();
    // Nothing chosen means nothing to do and no message.
    if (!select->hasSelection())
        return;
    ErrorHandler onError;
    onError.wording = BoxWording::InTheCodeModule;
    onError.procedureName = QStringLiteral("cmdDelete");
    runGuarded(onError, window, [&] {
        bool deleted = false;
        {
            HourglassGuard hourglass;
            deleted = deletion.remove();
        }
        if (deleted) {
            MsgBox::ok(deletion.name.toUpper() + QStringLiteral(" has been deleted!  "), MsgBox::Icon::Information);
            // On success the message comes first, then the caller's clearing, then the list's own
            // refresh.
            deletion.cleared();
            select->afterSuccess();
            return;
        }
        // The list is refreshed before selected() is read, so an empty selection afterwards means
        // the refused record is no longer listed. That gets the changed-meanwhile wording instead
        // of the reason.
        select->afterRefusal();
        MsgBox::Box refusal = EntrySave::warning(deletion.refusal);
        if (select->selected().isEmpty())
            refusal = EntrySave::changedMeanwhile(refusal);
        else if (!deletion.reason.isEmpty())
            refusal.text += QLatin1Char('\n') + deletion.reason;
        MsgBox::show(refusal);
        // refused defaults to an empty std::function; calling an empty one would throw, hence the
        // check.
        if (deletion.refused)
            deletion.refused();
    });
    Cursor::reset();
}

namespace {

QWidget *control(const QWidget *window, const char *name, int index = -1)
{
    // A negative index gives the bare name ("cboBox"); index 3 gives "txtBox(3)".
    const QString full = index < 0 ? QString::fromLatin1(name) : QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(index);
    return window->findChild<QWidget *>(full);
}

QString text(const QWidget *window, int box)
{
    return EntryForm::indexed<QLineEdit>(window, "txtBox", box)->text();
}

} // namespace

EntryForm::Setup TransCoForm::setup(QWidget *window, const QList<QPushButton *> &buttons)
{
    EntryForm::Setup s;
    s.font = arialFont(9.75, true);
    s.buttons = buttons;
    // Each input is paired with its caption in both lists at once, so highlights and captionBoxes
    // stay in the same order.
    const auto red = [&](QWidget *input, QWidget *label) {
        s.highlights.append({input, {.label = label}});
        s.captionBoxes.append(label);
    };
    // txtBox(0) to txtBox(6) take lblLabel(0) to lblLabel(6); the mask boxes go on with
    // lblLabel(7) and lblLabel(8).
    for (int index = 0; index <= 6; ++index)
        red(control(window, "txtBox", index), control(window, "lblLabel", index));
    red(control(window, "cboBox"), control(window, "lblState"));
    red(control(window, "mskBox", 0), control(window, "lblLabel", 7));
    red(control(window, "mskBox", 1), control(window, "lblLabel", 8));
    red(control(window, "datBox", 0), control(window, "lblStart"));
    red(control(window, "datBox", 1), control(window, "lblEnd"));
    const auto box = [&](int index) { return control(window, "txtBox", index); };
    // The chain has no link from cboBox to txtBox(4) and none past mskBox(0).
    s.enterChain = {{box(0), box(1)}, {box(1), box(2)}, {box(2), box(3)}, {box(3), control(window, "cboBox")},
                    {box(4), box(5)}, {box(5), box(6)}, {box(6), control(window, "mskBox", 0)}};
    // The ZIP code is stored in capitals, the e-mail address in small letters.
    EntryForm::storedIn(EntryForm::indexed<QLineEdit>(window, "txtBox", 4), EntryForm::StoredCase::Capitals);
    EntryForm::storedIn(EntryForm::indexed<QLineEdit>(window, "txtBox", 6), EntryForm::StoredCase::SmallLetters);
    return s;
}

TransCoInput TransCoForm::readInputs(const QWidget *window, TransCoRules::Window which)
{
    // The update window writes a stored number the user did not touch back
    // as it is.
    const auto typed = [window, which](int index) {
        const auto *box = EntryForm::indexed<QLineEdit>(window, "mskBox", index);
        // An untouched box of the update window counts as 0 typed digits, which the partial-number
        // rule takes as no number, so the stored number passes unchecked. The entry window always
        // counts what was typed.
        return which == TransCoRules::Window::Update && !box->isModified() ? 0 : EntryForm::typedCount(box);
    };
    // The values follow TransCoInput's field order, as aggregate initialization needs; txtBox(2)
    // and datBox(0) are not read.
    return {text(window, 0), text(window, 1), text(window, 3),
            window->findChild<QComboBox *>(QStringLiteral("cboBox"))->currentText(), text(window, 4), text(window, 5),
            typed(0), typed(1), EntryForm::indexed<QDateEdit>(window, "datBox", 1)->date(), Clock::today()};
}

bool TransCoForm::validate(QWidget *window, TransCoRules::Window which)
{
    // Trimming first means the rules see trimmed text and the boxes keep it.
    TrimTextBoxes(window);
    const TransCoInput input = readInputs(window, which);
    const auto &rules = TransCoRules::rules(which);
    if (EntryRules::validate(window, rules, input))
        return true;
    // The rules are run again to find the index of the one that failed; a control name that is not
    // a QLineEdit finds nothing, and no text is selected.
    const int broken = EntryRules::firstBroken(rules, input);
    if (TransCoRules::selectsText(broken))
        if (auto *box = window->findChild<QLineEdit *>(rules.at(broken).control))
            box->selectAll();
    return false;
}
