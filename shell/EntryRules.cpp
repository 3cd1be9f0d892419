#include "shell/EntryRules.h"

#include "platform/System.h"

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
    if (QWidget *target = window ? window->findChild<QWidget *>(refusal.control) : nullptr)
        target->setFocus(Qt::OtherFocusReason);
    return false;
}
