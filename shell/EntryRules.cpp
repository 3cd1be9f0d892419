#include "shell/EntryRules.h"

#include "platform/System.h"

#include <QWidget>

bool EntryRules::answer(QWidget *window, const Refusal &refusal)
{
    Cursor::reset();
    if (refusal.beeps)
        Sound::beep();
    if (refusal.asks
        && MsgBox::ask(refusal.message, MsgBox::Buttons::YesNo, MsgBox::Icon::Question, 2, refusal.title)
               == MsgBox::Answer::Yes)
        return true;
    if (!refusal.asks)
        MsgBox::ok(refusal.message, refusal.icon, refusal.title);
    if (refusal.keepsFocus)
        return false;
    if (QWidget *target = window ? window->findChild<QWidget *>(refusal.control) : nullptr)
        target->setFocus(Qt::OtherFocusReason);
    return false;
}
