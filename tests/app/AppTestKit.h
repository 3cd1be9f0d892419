#pragma once
// What the tests over every window of the program share: opening a
// registered window as its menu entry opens it, looking at it while it
// is shown, and what its controls show.
#include "platform/MessageBox.h"
#include "reports/engine/DataReport.h"
#include "shared/modShared.h"
#include "shell/ListViewFill.h"
#include "shell/MenuEntry.h"
#include "shell/WindowRegistry.h"
#include "support/LocaleForms.h"
#include "support/WindowTestKit.h"
#include "zelvo/testing/Fixture.h"
#include "zelvo/DataComponent.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTextEdit>
#include <QTimer>
#include <QTreeWidget>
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

// Clicks the list line of that key (its kept key, or its first cell) in
// whichever list of the window holds it.
inline void selectLine(QWidget *w, const QString &key)
{
    for (QTreeWidget *list : w->findChildren<QTreeWidget *>())
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            QTreeWidgetItem *line = list->topLevelItem(i);
            if (ListViewFill::keyOf(line) == key || line->text(0) == key) {
                list->setCurrentItem(line);
                emit list->itemClicked(line, 0);
                return;
            }
        }
    qFatal("no line %s", qPrintable(key));
}

// The line edit a text is typed into: the box, or that of a drop-down list.
inline QLineEdit *lineOf(QWidget *box)
{
    auto *combo = qobject_cast<QComboBox *>(box);
    return combo ? combo->lineEdit() : qobject_cast<QLineEdit *>(box);
}

// The answer a user gives who means to store what the window shows: Yes to
// the questions, except the offers to print, to go on with another record
// or to change an input; OK to the messages.
inline MsgBox::Answer answerAsUser(const MsgBox::Box &box)
{
    if (box.buttons != MsgBox::Buttons::YesNo && box.buttons != MsgBox::Buttons::YesNoCancel)
        return MsgBox::Answer::Ok;
    const QString text = box.text.toLower();
    const bool offer = text.contains(QLatin1String("print")) || text.contains(QLatin1String("another"))
        || text.contains(QLatin1String("change"));
    return offer ? MsgBox::Answer::No : MsgBox::Answer::Yes;
}

// Chooses option button i (the windows spell it optbutton or optButton).
inline void option(QWidget *w, int i)
{
    auto *button = w->findChild<QRadioButton *>(QStringLiteral("optbutton(%1)").arg(i));
    (button ? button : WindowTestKit::child<QRadioButton>(w, QStringLiteral("optButton(%1)").arg(i)))->setChecked(true);
}

// Inputs that pass every rule of the windows the table tests fill: a day
// trip of Sunset Seniors Club paid by check, a tour-operator contract for
// Lakeside Church Group paid by card, a package (its value left to the
// test) and a coach company.
inline void fillBooking(QWidget *w)
{
    using namespace WindowTestKit;
    selectLine(w, Fixture::Ids::SunsetSeniors);
    pick(cboBox(w, 1), QStringLiteral("GOLD PLAY"));
    txtBox(w, 0)->setText(QStringLiteral("2"));
    txtBox(w, 1)->setText(QStringLiteral("40"));
    txtBox(w, 12)->setText(QStringLiteral("6"));
    child<QDateEdit>(w, QStringLiteral("datPik(0)"))->setDate(T.addDays(3));
    option(w, 1);
}
inline void fillTourContract(QWidget *w)
{
    using namespace WindowTestKit;
    selectLine(w, Fixture::Ids::LakesideChurch);
    option(w, 2);
    pick(cboBox(w, 3), QStringLiteral("Visa"));
    txtBox(w, 0)->setText(QStringLiteral("4111 1111 1111 1234"));
    txtBox(w, 11)->setText(QStringLiteral("Pat Jones"));
    child<QLineEdit>(w, QStringLiteral("mskBox"))->setText(QStringLiteral("06/%1").arg(T.year() + 1));
    txtBox(w, 8)->setText(LocaleForms::typed(200));
    txtBox(w, 9)->setText(LocaleForms::typed(3));
    child<QDateTimeEdit>(w, QStringLiteral("datBox(3)"))->setTime(QTime(16, 0));
}
inline void fillPackage(QWidget *w)
{
    using namespace WindowTestKit;
    txtBox(w, 0)->setText(QStringLiteral("fall fest"));
    txtBox(w, 1)->setText(QStringLiteral("ff-1"));
    child<QDateEdit>(w, QStringLiteral("datPik(0)"))->setDate(T.addDays(-5));
    child<QDateEdit>(w, QStringLiteral("datPik(1)"))->setDate(T.addDays(30));
}
inline void fillTransport(QWidget *w)
{
    using namespace WindowTestKit;
    txtBox(w, 0)->setText(QStringLiteral("Mesa Motorcoach"));
    txtBox(w, 1)->setText(QStringLiteral("1 Depot Road"));
    txtBox(w, 3)->setText(QStringLiteral("Mesa"));
    pick(child<QComboBox>(w, QStringLiteral("cboBox")), QStringLiteral("AZ"));
    txtBox(w, 4)->setText(QStringLiteral("85201"));
    txtBox(w, 5)->setText(QStringLiteral("Al Reyes"));
    txtBox(w, 6)->setText(QStringLiteral("dispatch@mesa.example"));
    mskBox(w, 0)->setText(QStringLiteral("5551234567"));
    child<QDateEdit>(w, QStringLiteral("datBox(1)"))->setDate(T.addDays(1));
}

// The casino's required inputs, under the name given.
inline void fillCasino(QWidget *w, const QString &name)
{
    using namespace WindowTestKit;
    txtBox(w, 0)->setText(name);
    txtBox(w, 1)->setText(QStringLiteral("Group Sales"));
    txtBox(w, 2)->setText(QStringLiteral("1 Star Way"));
    txtBox(w, 3)->setText(QStringLiteral("Reno"));
    pick(cboBox(w, 0), QStringLiteral("NV - Nevada"));
    txtBox(w, 4)->setText(QStringLiteral("89501"));
    txtBox(w, 5)->setText(QStringLiteral("800-555-0300"));
}

// A test's data: a row for each registered window, by name, in the column
// "window".
inline void rowPerWindow()
{
    QTest::addColumn<QString>("window");
    for (const QString &name : WindowRegistry::windows())
        QTest::newRow(qPrintable(name)) << name;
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
            if (const QWidget *parent = w->parentWidget()) {
                for (const QObject *sibling : parent->children()) {
                    if (sibling == w)
                        break;
                    if (sibling->objectName() == w->objectName()
                        && (!w->objectName().isEmpty() || sibling->metaObject() == w->metaObject()))
                        ++twin;
                }
            }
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
