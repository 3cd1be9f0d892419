#include "shell/EntryRules.h"

#include "platform/MessageBox.h"

#include <QWidget>

bool EntryRules::answer(QWidget *window, const QString &message, const QString &control, bool asks)
{
    Cursor::reset();
    if (asks && MsgBox::ask(message, MsgBox::Buttons::YesNo, MsgBox::Icon::Question, 2) == MsgBox::Answer::Yes)
        return true;
    if (!asks)
        MsgBox::ok(message, MsgBox::Icon::Exclamation);
    if (QWidget *target = window ? window->findChild<QWidget *>(control) : nullptr)
        target->setFocus(Qt::OtherFocusReason);
    return false;
}
