#pragma once
#include "platform/MessageBox.h"
#include "shell/WindowRegistry.h"

#include <QString>
#include <functional>

// The common ways a menu entry works, written once for every entry. Each
// returns the handler to register with WindowRegistry::registerEntry, or
// registers the entry itself (the `add` forms).
namespace MenuEntry {

// What an entry checks before it opens its window or report.
struct Check
{
    // The number of rows the entry's pre-check finds (only whether it
    // reaches `atLeast` matters). Runs with the hourglass showing.
    std::function<qsizetype()> rows;
    qsizetype atLeast = 1; // 1: rows exist; 2 or 3 for the count entries
    QString warning;       // shown, with an OK button and the application title, when fewer are found
    MsgBox::Icon icon = MsgBox::Icon::Exclamation;
};

// Hourglass; the window shown (loaded, or brought to the front when open);
// the child windows cascaded unless the window is a separate one (a modal
// dialog is cascaded after it closes); default pointer.
void open(const QString &window);

// Runs the check under the hourglass. When it finds too few rows: default
// pointer, the warning, and false. Otherwise true, the hourglass still on.
bool passes(const Check &check);

// Handlers.
WindowRegistry::Handler openWindow(const QString &window);                     // direct open
WindowRegistry::Handler openWindowWhen(const QString &window, Check check);    // check (or count) then open
WindowRegistry::Handler runWhen(Check check, std::function<void()> action);    // check, then anything (a report)

// Registers `menuName` to open `window`, directly or after the check; the
// entry becomes available once the window is registered.
void add(const QString &menuName, const QString &window);
void add(const QString &menuName, const QString &window, const Check &check);

}
