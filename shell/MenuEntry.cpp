/*
 * Menu entry handlers built from two steps: open() shows a registered window under the hourglass
 * and cascades the child windows afterwards, and passes() runs an entry's row count and warns when
 * it falls short. The handler factories capture the window name, check and action by value in
 * lambdas. The add forms register them with the window's name, so the menu item is enabled only
 * once that window is registered.
 */
#include "shell/MenuEntry.h"

#include "platform/Cursor.h"

void MenuEntry::open(const QString &window)
{
    HourglassGuard hourglass;
    // The kind is read from the registry; an unregistered name counts as Child, so the cascade
    // still runs. For a Modal window show() returns only after the dialog has closed, so the
    // cascade comes after it.
    const WindowRegistry::Kind kind = WindowRegistry::kindOf(window);
    WindowRegistry::show(window);
    if (kind != WindowRegistry::Kind::Separate)
        WindowRegistry::cascade();
}

bool MenuEntry::passes(const Check &check)
{
    HourglassGuard hourglass;
    // A check without a count function finds 0 rows, so with the default atLeast of 1 it fails and
    // shows its warning.
    const qsizetype found = check.rows ? check.rows() : 0;
    if (found >= check.atLeast)
        return true;
    hourglass.release();
    MsgBox::ok(check.warning, check.icon);
    return false;
}

WindowRegistry::Handler MenuEntry::openWindow(const QString &window)
{
    return [window] { open(window); };
}

WindowRegistry::Handler MenuEntry::openWindowWhen(const QString &window, Check check)
{
    return [window, check = std::move(check)] {
        if (passes(check))
            open(window);
    };
}

WindowRegistry::Handler MenuEntry::runWhen(Check check, std::function<void()> action)
{
    return [check = std::move(check), action = std::move(action)] {
        if (!passes(check))
            return;
        HourglassGuard hourglass;
        action();
    };
}

void MenuEntry::add(const QString &menuName, const QString &window)
{
    WindowRegistry::registerEntry(menuName, openWindow(window), window);
}

void MenuEntry::add(const QString &menuName, const QString &window, const Check &check)
{
    WindowRegistry::registerEntry(menuName, openWindowWhen(window, check), window);
}
