#pragma once
// What the tests over every window of the program share: opening a
// registered window as its menu entry opens it, looking at it while it
// is shown, and what its controls show.
#include "reports/engine/DataReport.h"
#include "shared/modShared.h"
#include "shell/MenuEntry.h"
#include "shell/WindowRegistry.h"
#include "zelvo/DataComponent.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QTimer>
#include <QVariantMap>
#include <QtTest>

#include <functional>

namespace AppTestKit {

// What a test over the windows leaves behind, released after each case: the
// open windows (deleted at once), the data component their loads made, the
// report environment and the database file named.
inline void releaseWindows()
{
    WindowRegistry::unloadAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    DataAccess.reset();
    DataReport::release();
    DataComponent::setDatabaseFile(QString());
}

// Opens the registered window as its menu entry does (or told what to show,
// as another window opens it) and runs `look` on it while it is shown: a
// modal one while it waits for the user (and closes it afterwards, unless
// `look` did), any other once it is in front.
inline void whileShown(const QString &window, const std::function<void(QWidget *)> &look,
                       const QVariantMap &arguments = {})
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
        WindowRegistry::show(window, arguments);
        QVERIFY2(seen, "the window was not shown");
        return;
    }
    if (WindowRegistry::kindOf(window) == WindowRegistry::Kind::Child && arguments.isEmpty())
        MenuEntry::open(window);
    else
        WindowRegistry::show(window, arguments);
    QWidget *shown = WindowRegistry::find(window);
    QVERIFY(shown);
    look(shown);
}

// What the window's labels, boxes and tick boxes show (not those of a popup
// open over it), by control: keyed by the path of names from the window,
// the same in every copy of it.
inline QMap<QString, QString> contents(const QWidget *window)
{
    QMap<QString, QString> state;
    const auto keyOf = [window](const QWidget *control) {
        QStringList path;
        for (const QWidget *w = control; w && w != window; w = w->parentWidget()) {
            const QString name = w->objectName().isEmpty() ? QLatin1String(w->metaObject()->className()) : w->objectName();
            int twin = 0;
            if (const QWidget *parent = w->parentWidget())
                for (const QObject *sibling : parent->children())
                    if (sibling == w)
                        break;
                    else if (sibling->objectName() == w->objectName()
                             && (!w->objectName().isEmpty() || sibling->metaObject() == w->metaObject()))
                        ++twin;
            path.prepend(twin ? name + QLatin1Char('#') + QString::number(twin) : name);
        }
        return path.join(QLatin1Char('/'));
    };
    for (QWidget *control : window->findChildren<QWidget *>()) {
        if (control->window() != window->window())
            continue;
        QString value;
        if (const auto *label = qobject_cast<const QLabel *>(control))
            value = label->text();
        else if (const auto *line = qobject_cast<const QLineEdit *>(control))
            value = line->displayText();
        else if (const auto *list = qobject_cast<const QComboBox *>(control))
            value = QString::number(list->currentIndex()) + QLatin1Char(' ') + list->currentText();
        else if (const auto *spin = qobject_cast<const QAbstractSpinBox *>(control))
            value = spin->text();
        else if (const auto *notes = qobject_cast<const QTextEdit *>(control))
            value = notes->toPlainText();
        else if (const auto *notes = qobject_cast<const QPlainTextEdit *>(control))
            value = notes->toPlainText();
        else if (const auto *tick = qobject_cast<const QAbstractButton *>(control); tick && tick->isCheckable())
            value = tick->isChecked() ? QStringLiteral("checked") : QStringLiteral("unchecked");
        else
            continue;
        state.insert(keyOf(control), value);
    }
    return state;
}

// The controls whose contents differ, "name: before -> after".
inline QStringList changes(const QMap<QString, QString> &before, const QMap<QString, QString> &after)
{
    QStringList changed;
    for (auto it = before.cbegin(); it != before.cend(); ++it)
        if (after.value(it.key(), QStringLiteral("(gone)")) != it.value())
            changed << it.key() + QLatin1String(": \"") + it.value() + QLatin1String("\" -> \"")
                           + after.value(it.key(), QStringLiteral("(gone)")) + QLatin1Char('"');
    return changed;
}

} // namespace AppTestKit
