#pragma once
// What the tests over every window of the program share: opening a
// registered window as its menu entry opens it, and looking at it while it
// is shown.
#include "shell/MenuEntry.h"
#include "shell/WindowRegistry.h"

#include <QApplication>
#include <QTimer>
#include <QtTest>

#include <functional>

namespace AppTestKit {

// Opens the registered window as its menu entry does and runs `look` on it
// while it is shown: a modal one while it waits for the user (and closes it
// afterwards, unless `look` did), any other once it is in front.
inline void whileShown(const QString &window, const std::function<void(QWidget *)> &look)
{
    if (WindowRegistry::kindOf(window) == WindowRegistry::Kind::Modal) {
        bool seen = false;
        QTimer::singleShot(0, [&] {
            if (QWidget *dialog = QApplication::activeModalWidget()) {
                seen = true;
                QPointer<QWidget> open = dialog;
                look(dialog);
                if (open)
                    open->close();
            }
        });
        WindowRegistry::show(window);
        QVERIFY2(seen, "the window was not shown");
        return;
    }
    if (WindowRegistry::kindOf(window) == WindowRegistry::Kind::Child)
        MenuEntry::open(window);
    else
        WindowRegistry::show(window);
    QWidget *shown = WindowRegistry::find(window);
    QVERIFY(shown);
    look(shown);
}

} // namespace AppTestKit
