// Esc in every window whose Esc does something: with a drop-down list or a
// calendar open, Esc closes it and changes nothing else; with nothing open
// it runs the window's Esc action (clearing the window, or closing it).
// The keys go as the desktop delivers them, through the window's shortcuts.
#include "AppTestKit.h"
#include "app/Modules.h"
#include "platform/MessageBox.h"
#include "reports/engine/DataReport.h"
#include "shared/modShared.h"
#include "shell/EntryForm.h"
#include "shell/WindowRegistry.h"
#include "shell/frmMain.h"
#include "support/TestSupport.h"
#include "zelvo/DataComponent.h"
#include "zelvo/testing/Fixture.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QPointer>
#include <QWindow>
#include <QtTest>

namespace {

enum class Action { Clears, Closes };

struct EscWindow
{
    QString window;
    Action action;
};

const QList<EscWindow> &escWindows()
{
    static const QList<EscWindow> all = {
        {"frmAddNewGroup", Action::Clears},
        {"frmAddCasino", Action::Closes},
        {"frmSelectTax", Action::Closes},
        {"frmPrintContract", Action::Closes},
        {"frmAbout", Action::Closes},
        {"frmTips", Action::Closes},
    };
    return all;
}

// The first box the user types into: a line edit of its own, or the text
// field of an editable drop-down list.
QLineEdit *firstTypedBox(const QWidget *window)
{
    for (QWidget *box : EntryForm::boxesOf(window)) {
        if (!box->isVisibleTo(window) || !box->isEnabled())
            continue;
        auto *line = qobject_cast<QLineEdit *>(box);
        if (!line)
            if (auto *list = qobject_cast<QComboBox *>(box))
                line = list->lineEdit();
        if (line && !line->isReadOnly() && line->inputMask().isEmpty())
            return line;
    }
    return nullptr;
}

// The controls that open a popup: drop-down lists with entries, and date
// boxes with a calendar.
QList<QWidget *> popupBoxes(const QWidget *window)
{
    QList<QWidget *> boxes;
    for (QWidget *box : EntryForm::boxesOf(window)) {
        if (!box->isVisibleTo(window) || !box->isEnabled())
            continue;
        const auto *date = qobject_cast<const QDateTimeEdit *>(box);
        const auto *list = qobject_cast<const QComboBox *>(box);
        if ((list && list->count() > 0) || (date && date->calendarPopup()))
            boxes << box;
    }
    return boxes;
}

// A key as the desktop delivers it: to the window that has the keyboard,
// through its shortcuts, then to the popup that is open or the focus.
void press(QWidget *window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(window->window()->windowHandle(), key, modifiers);
}

// Opens the popup of a box: a drop-down list with Alt+Down, a calendar with
// a click on its arrow (the date box opens it for the mouse only).
void open(QWidget *box)
{
    if (qobject_cast<QComboBox *>(box))
        press(box, Qt::Key_Down, Qt::AltModifier);
    else
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->width() - 6, box->height() / 2));
}

} // namespace

class TestEscape : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        registerModules();
        registerShellWindows();
    }

    void cleanup()
    {
        AppTestKit::releaseWindows();
    }

    void escClosesThePopupOnly_data()
    {
        QTest::addColumn<int>("index");
        for (int i = 0; i < escWindows().size(); ++i)
            QTest::newRow(qPrintable(escWindows().at(i).window)) << i;
    }
    // Each drop-down list and calendar of the window in turn: opened, closed
    // with Esc, nothing changed. Then Esc runs the window's action.
    void escClosesThePopupOnly()
    {
        QFETCH(int, index);
        const EscWindow &row = escWindows().at(index);
        TestEnv env;
        DataComponent::setDatabaseFile(Fixture::build(env.dataDir(), T));
        frmMain main;
        main.show();
        QVERIFY(QTest::qWaitForWindowActive(&main));
        AppTestKit::whileShown(row.window, [&](QWidget *w) {
            QPointer<QWidget> shown = w;
            QApplication::setActiveWindow(w->window());
            QLineEdit *typed = firstTypedBox(w);
            QVERIFY(typed || row.action == Action::Closes);
            if (typed) {
                typed->setFocus(Qt::TabFocusReason);
                QTest::keyClicks(typed, QStringLiteral("Esc test"));
                QVERIFY(!typed->text().isEmpty());
            }
            for (QWidget *box : popupBoxes(w)) {
                box->setFocus(Qt::TabFocusReason);
                const QMap<QString, QString> before = AppTestKit::contents(w);
                open(box);
                QVERIFY2(QApplication::activePopupWidget(), qPrintable(box->objectName() + QLatin1String(" opens no popup")));
                press(box, Qt::Key_Escape);
                QVERIFY2(!QApplication::activePopupWidget(), qPrintable(box->objectName() + QLatin1String(" stays open")));
                QVERIFY2(shown && shown->isVisible(), qPrintable(box->objectName() + QLatin1String(": the window closed")));
                const QString changed = AppTestKit::changes(before, AppTestKit::contents(w)).join(QLatin1String("; "));
                QVERIFY2(changed.isEmpty(), qPrintable(box->objectName() + QLatin1String(": ") + changed));
            }
            QWidget *focus = typed ? static_cast<QWidget *>(typed) : w;
            focus->setFocus(Qt::TabFocusReason);
            press(focus, Qt::Key_Escape);
            if (row.action == Action::Clears) {
                QVERIFY(shown && shown->isVisible());
                QCOMPARE(typed->text(), QString());
            } else {
                QTRY_VERIFY(!shown || !shown->isVisible());
            }
        });
        QVERIFY(!QTest::currentTestFailed());
        QVERIFY(MsgBox::Script::shown().isEmpty());
    }

    // Every window whose Esc does something (empties a box or closes the
    // window) is in the table above.
    void everyEscActionIsInTheTable()
    {
        TestEnv env;
        DataComponent::setDatabaseFile(Fixture::build(env.dataDir(), T));
        frmMain main;
        main.show();
        QVERIFY(QTest::qWaitForWindowActive(&main));
        QStringList missing;
        for (const QString &name : WindowRegistry::windows()) {
            const bool listed = std::any_of(escWindows().begin(), escWindows().end(),
                                            [&](const EscWindow &row) { return row.window == name; });
            bool acts = false;
            AppTestKit::whileShown(name, [&](QWidget *w) {
                QPointer<QWidget> shown = w;
                QApplication::setActiveWindow(w->window());
                QLineEdit *typed = firstTypedBox(w);
                QWidget *focus = typed ? static_cast<QWidget *>(typed) : w;
                focus->setFocus(Qt::TabFocusReason);
                if (typed)
                    QTest::keyClicks(typed, QStringLiteral("Esc test"));
                const QMap<QString, QString> before = AppTestKit::contents(w);
                press(focus, Qt::Key_Escape);
                QCoreApplication::processEvents();
                acts = !shown || !shown->isVisible() || AppTestKit::contents(w) != before;
            });
            if (acts != listed)
                missing << name + (acts ? QLatin1String(" acts on Esc") : QLatin1String(" does nothing on Esc"));
            WindowRegistry::unloadAll();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            DataAccess.reset();
            MsgBox::Script::clearShown();
        }
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QLatin1String(", "))));
    }
};

QTEST_MAIN(TestEscape)
#include "test_escape.moc"
