/*
 * Shows a failing save rule and checks box texts before a window's rules. answer, shared with
 * EntryRules::validate, shows a question or an OK box and decides whether the check goes on and
 * where the focus lands; textsFit hands the first visible box with a text fault to answer.
 */
#include "shell/EntryRules.h"

#include "platform/System.h"
#include "shell/EntryForm.h"

#include <QComboBox>
#include <QWidget>

bool EntryRules::answer(QWidget *window, const Refusal &refusal, bool *saidYes)
{
    Cursor::reset();
    if (refusal.beeps)
        Sound::beep();
    if (refusal.asks) {
        const int preselected = refusal.preselected == MsgBox::Answer::Yes ? 1 : 2;
        const bool yes = MsgBox::ask(refusal.message, MsgBox::Buttons::YesNo, MsgBox::Icon::Question, preselected,
                                     refusal.title)
                         == MsgBox::Answer::Yes;
        if (saidYes)
            *saidYes = yes;
        if (yes || refusal.noGoesOn)
            return true;
    } else {
        MsgBox::ok(refusal.message, refusal.icon, refusal.title);
    }
    if (refusal.keepsFocus)
        return false;
    // No window, or no child with that objectName, leaves the focus where it is.
    if (QWidget *target = window ? window->findChild<QWidget *>(refusal.control) : nullptr)
        target->setFocus(Qt::OtherFocusReason);
    return false;
}

bool EntryRules::textsFit(QWidget *window)
{
    for (QWidget *box : window->findChildren<QWidget *>()) {
        if (!box->isVisibleTo(window))
            continue;
        const QString fault = EntryForm::textFault(box);
        if (fault.isEmpty())
            continue;
        // keepsFocus stops answer from moving the focus, because the faulty box is focused below
        // instead.
        answer(window, {.message = fault, .control = QString(), .asks = false, .icon = MsgBox::Icon::Exclamation,
                        .title = QString(), .beeps = false, .keepsFocus = true});
        // The line edit of an editable combo box gets the focus through its combo.
        auto *combo = qobject_cast<QComboBox *>(box->parentWidget());
        (combo ? static_cast<QWidget *>(combo) : box)->setFocus(Qt::OtherFocusReason);
        return false;
    }
    return true;
}
