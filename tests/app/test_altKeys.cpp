// Alt and a button's letter in every window of the program, with the focus
// in each kind of box the window has, in a list and on a button: the button
// is pressed once, and the box or list receives no letter; nor does it
// receive a letter no button has.
#include "AppTestKit.h"
#include "app/Modules.h"
#include "platform/MessageBox.h"
#include "shared/modShared.h"
#include "shell/EntryForm.h"
#include "shell/frmMain.h"
#include "shell/WindowRegistry.h"
#include "support/DbProbe.h"
#include "support/WindowTestKit.h"
#include "zelvo/DataComponent.h"
#include "zelvo/testing/Fixture.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTextEdit>
#include <QtTest>

namespace {

// The kinds of control a key can land in.
QString kindOf(const QWidget *box)
{
    if (qobject_cast<const QAbstractItemView *>(box))
        return QStringLiteral("list");
    if (qobject_cast<const QPushButton *>(box))
        return QStringLiteral("button");
    if (const auto *line = qobject_cast<const QLineEdit *>(box))
        return line->inputMask().isEmpty() ? QStringLiteral("line edit") : QStringLiteral("masked box");
    if (qobject_cast<const QTextEdit *>(box) || qobject_cast<const QPlainTextEdit *>(box))
        return QStringLiteral("notes box");
    if (qobject_cast<const QComboBox *>(box))
        return QStringLiteral("drop-down list");
    return QStringLiteral("spin or date box");
}

bool readOnly(const QWidget *box)
{
    if (const auto *line = qobject_cast<const QLineEdit *>(box))
        return line->isReadOnly();
    if (const auto *notes = qobject_cast<const QTextEdit *>(box))
        return notes->isReadOnly();
    if (const auto *notes = qobject_cast<const QPlainTextEdit *>(box))
        return notes->isReadOnly();
    if (const auto *spin = qobject_cast<const QAbstractSpinBox *>(box))
        return spin->isReadOnly();
    return false;
}

// What the box holds, as the user sees it (a list: its highlighted line).
QString contentOf(const QWidget *box)
{
    if (const auto *list = qobject_cast<const QAbstractItemView *>(box))
        return QStringLiteral("line %1").arg(list->currentIndex().row());
    if (qobject_cast<const QPushButton *>(box))
        return QString();
    if (const auto *line = qobject_cast<const QLineEdit *>(box))
        return line->displayText();
    if (const auto *notes = qobject_cast<const QTextEdit *>(box))
        return notes->toPlainText();
    if (const auto *notes = qobject_cast<const QPlainTextEdit *>(box))
        return notes->toPlainText();
    if (const auto *list = qobject_cast<const QComboBox *>(box))
        return QString::number(list->currentIndex()) + QLatin1Char(' ') + list->currentText();
    return static_cast<const QAbstractSpinBox *>(box)->text();
}

// The first box of each kind that the user can type into, the first list
// and the first button that take the focus, by kind.
QMap<QString, QWidget *> boxesByKind(const QWidget *window)
{
    QList<QWidget *> places = EntryForm::boxesOf(window);
    for (QWidget *control : window->findChildren<QWidget *>()) {
        const bool list = qobject_cast<QAbstractItemView *>(control) && !EntryForm::isBox(control->parentWidget())
                          && control->window() == window->window();
        if (list || qobject_cast<QPushButton *>(control))
            places << control;
    }
    QMap<QString, QWidget *> boxes;
    for (QWidget *box : places) {
        if (box->isVisibleTo(window) && box->isEnabled() && !readOnly(box) && box->focusPolicy() != Qt::NoFocus
            && !boxes.contains(kindOf(box)))
            boxes.insert(kindOf(box), box);
    }
    return boxes;
}

// A letter that neither a button of the window nor the main menu bar takes.
Qt::Key freeLetter(const QList<QPushButton *> &buttons)
{
    for (Qt::Key letter : {Qt::Key_Q, Qt::Key_J, Qt::Key_K, Qt::Key_G}) {
        const QKeySequence typed(Qt::AltModifier | letter);
        if (std::none_of(buttons.begin(), buttons.end(),
                         [&typed](const QPushButton *b) { return QKeySequence::mnemonic(b->text()) == typed; }))
            return letter;
    }
    return Qt::Key_unknown;
}

// The window's buttons with a letter of their own ("&Save", "e&Xit").
QList<QPushButton *> lettered(const QWidget *window)
{
    QList<QPushButton *> buttons;
    for (QPushButton *button : window->findChildren<QPushButton *>())
        if (button->isVisibleTo(window) && button->isEnabled() && !QKeySequence::mnemonic(button->text()).isEmpty())
            buttons << button;
    return buttons;
}

} // namespace

class TestAltKeys : public QObject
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

    void pressesTheButtonOnly_data()
    {
        AppTestKit::rowPerWindow();
    }
    // Each button's letter, with the focus in each kind of box, in a list and
    // on a button in turn. The buttons do nothing here but count their presses.
    void pressesTheButtonOnly()
    {
        QFETCH(QString, window);
        TestEnv env;
        DataComponent::setDatabaseFile(Fixture::build(env.dataDir(), T));
        frmMain main;
        main.show();
        QVERIFY(QTest::qWaitForWindowActive(&main));
        int tried = 0;
        QStringList wrong;
        AppTestKit::whileShown(window, [&](QWidget *shown) {
            // The test platform activates only the first window shown.
            QApplication::setActiveWindow(shown->window());
            QMap<QPushButton *, int> presses;
            for (QPushButton *button : lettered(shown)) {
                QObject::disconnect(button, &QAbstractButton::clicked, nullptr, nullptr);
                QObject::connect(button, &QAbstractButton::clicked, button, [&presses, button] { ++presses[button]; });
            }
            const QMap<QString, QWidget *> boxes = boxesByKind(shown);
            for (auto it = boxes.cbegin(); it != boxes.cend(); ++it) {
                QWidget *box = it.value();
                box->setFocus(Qt::OtherFocusReason);
                QWidget *focus = QApplication::focusWidget();
                QVERIFY2(focus && (focus == box || box->isAncestorOf(focus)), qPrintable(box->objectName() + QLatin1String(" takes no focus")));
                // A letter no button has is typed nowhere either.
                const QString before = contentOf(box);
                const Qt::Key free = freeLetter(lettered(shown));
                QVERIFY(free != Qt::Key_unknown);
                QTest::keyClick(focus, free, Qt::AltModifier);
                ++tried;
                if (contentOf(box) != before)
                    wrong << it.key() + QLatin1String(" ") + box->objectName() + QLatin1String(", a free letter: \"")
                                 + before + QLatin1String("\" became \"") + contentOf(box) + QLatin1Char('"');
                for (QPushButton *button : lettered(shown)) {
                    const QString before = contentOf(box);
                    presses[button] = 0;
                    const QKeyCombination letter = QKeySequence::mnemonic(button->text())[0];
                    QTest::keyClick(focus, letter.key(), letter.keyboardModifiers());
                    // A window of its own presses the button as if clicked, a moment later.
                    const bool pressed = QTest::qWaitFor([&] { return presses.value(button) > 0; });
                    QTest::qWait(0);
                    ++tried;
                    const QString where = it.key() + QLatin1String(" ") + box->objectName() + QLatin1String(", ")
                                          + button->objectName() + QLatin1String(": ");
                    if (!pressed || presses.value(button) != 1)
                        wrong << where + QStringLiteral("pressed %1 times").arg(presses.value(button));
                    if (contentOf(box) != before)
                        wrong << where + QLatin1Char('"') + before + QLatin1String("\" became \"") + contentOf(box) + QLatin1Char('"');
                }
            }
        });
        QVERIFY2(tried > 0, "nothing takes the focus");
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1String("; "))));
        QVERIFY(MsgBox::Script::shown().isEmpty());
    }

    // The letter is not stored with what the user typed: a department
    // "Sales" saved with Alt+S stays "Sales".
    void savesWhatWasTyped()
    {
        TestEnv env;
        const QString file = Fixture::build(env.dataDir(), T);
        DataComponent::setDatabaseFile(file);
        frmMain main;
        main.show();
        QVERIFY(QTest::qWaitForWindowActive(&main));
        QWidget *agent = WindowRegistry::show(QStringLiteral("frmAddAgent"));
        QVERIFY(agent);
        QLineEdit *name = WindowTestKit::txtBox(agent, 0);
        QLineEdit *department = WindowTestKit::txtBox(agent, 1);
        name->setFocus();
        QTest::keyClicks(name, QStringLiteral("Pat Lane"));
        department->setFocus();
        QTest::keyClicks(department, QStringLiteral("Sales"));
        MsgBox::Script::respond([](const MsgBox::Box &box) { return MsgBox::defaultAnswer(box); });
        QTest::keyClick(department, Qt::Key_S, Qt::AltModifier);
        QTRY_COMPARE(DbProbe::count(file, QStringLiteral("SELECT COUNT(*) FROM tblAgents WHERE AgentName = 'Pat Lane'")), 1);
        QCOMPARE(DbProbe::value(file, QStringLiteral("SELECT Dept FROM tblAgents WHERE AgentName = 'Pat Lane'")).toString(),
                 QStringLiteral("Sales"));
    }
};

QTEST_MAIN(TestAltKeys)
#include "test_altKeys.moc"
