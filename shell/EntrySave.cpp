/*
 * Runs a data-entry window's save in a fixed order and builds its usual message boxes. run reads
 * any half-typed date, then runs the pre-check, the confirmation (before or after validation), the
 * box-text and rule checks, the data check and the write. After that it shows the saved message,
 * prints and offers another record, and its Result tells where it stopped.
 */
#include "shell/EntrySave.h"

#include "platform/Cursor.h"
#include "shell/DateTyping.h"
#include "shell/EntryRules.h"
#include "shell/WindowRegistry.h"

#include <QWidget>

namespace {

bool confirmed(const std::optional<MsgBox::Box> &question)
{
    return !question || MsgBox::show(*question) == MsgBox::Answer::Yes;
}

} // namespace

MsgBox::Box EntrySave::question(const QString &text, MsgBox::Answer preselected)
{
    MsgBox::Box box;
    box.text = text;
    box.icon = MsgBox::Icon::Question;
    box.buttons = MsgBox::Buttons::YesNo;
    // When No is preselected, the second button, No, is the default.
    box.defaultButton = preselected == MsgBox::Answer::No ? 2 : 1;
    return box;
}

MsgBox::Box EntrySave::warning(const QString &text)
{
    MsgBox::Box box;
    box.text = text;
    box.icon = MsgBox::Icon::Exclamation;
    return box;
}

MsgBox::Box EntrySave::changedMeanwhile(MsgBox::Box refusal, ShownAgain shown)
{
    refusal.text += shown == ShownAgain::InTheList
        ? QStringLiteral("\n\nThe record was changed by another user since the list was read. "
                         "The list now shows it as it is.")
        : QStringLiteral("\n\nThe record was changed by another user since this window read it. "
                         "Close the window and open it again to see it as it is.");
    return refusal;
}

EntrySave::Result EntrySave::run(const Pattern &save, const QWidget *window)
{
    // Watches from the start, so that a close during the print step is seen below.
    const CloseWatch watch(window);
    // A date or time still being typed is read first, as the rules and the
    // write read it.
    if (!DateTyping::takeTyped(window))
        return Result::NotValid;
    if (save.beforeConfirm && !save.beforeConfirm())
        return Result::NotConfirmed;
    // Only one of this and the confirmation after validate runs, chosen by the flag.
    if (save.confirmBeforeValidation && !confirmed(save.confirm))
        return Result::NotConfirmed;
    // A text beyond its box's limit or rules, whatever put it there, stops
    // the save before the window's own rules.
    if (window && !EntryRules::textsFit(const_cast<QWidget *>(window)))
        return Result::NotValid;
    if (save.validate && !save.validate())
        return Result::NotValid;
    if (!save.confirmBeforeValidation && !confirmed(save.confirm))
        return Result::NotConfirmed;

    if (save.check) {
        bool passed = false;
        // A check that throws ends as Failed; one that returns false ends as NotValid.
        if (!runGuarded(save.onError, window, [&] { passed = save.check(); }))
            return Result::Failed;
        if (!passed)
            return Result::NotValid;
    }

    bool stored = false;
    // stored stays false when write throws; then ran is false and the result is Failed, not
    // Refused.
    const bool ran = runGuarded(save.onError, window, [&] {
        HourglassGuard hourglass;
        stored = save.write();
    });
    if (!ran)
        return Result::Failed;
    if (!stored) {
        MsgBox::show(save.refused);
        if (save.afterRefusal)
            save.afterRefusal();
        return Result::Refused;
    }

    // savedMessage replaces saved; it is built only now, after the write.
    if (save.savedMessage)
        MsgBox::show(save.savedMessage());
    else if (save.saved)
        MsgBox::show(*save.saved);
    if ((save.print || save.printLater)
        && (!save.offerPrint || MsgBox::show(*save.offerPrint) == MsgBox::Answer::Yes)) {
        // The guard's result is ignored: a failed print is reported and the save still ends
        // Stored.
        runGuarded(save.onError, window, [&] {
            HourglassGuard hourglass;
            if (!save.printLater) {
                save.print();
                return;
            }
            // The handler and the caption are captured by value, so a later failure is reported
            // without reading the window.
            save.printLater([handler = save.onError, caption = window ? window->windowTitle() : QString()](
                                const AppError &error) { reportError(handler, error, caption); });
        });
    }
    if (save.afterPrint)
        save.afterPrint();
    // The print or what follows it may open another window, from which the
    // user can close this one: then nothing more is asked of it.
    if (window && watch.closed())
        return Result::Stored;
    // Yes with no another runs nothing; any other answer, or no question at all, runs finish.
    if (save.offerAnother && MsgBox::show(*save.offerAnother) == MsgBox::Answer::Yes) {
        if (save.another)
            save.another();
    } else if (save.finish) {
        save.finish();
    }
    return Result::Stored;
}
