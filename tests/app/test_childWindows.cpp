// Every child window of the program, opened through the registry inside the
// main window as its menu entry opens it, on the standard test database.
#include "app/Modules.h"
#include "platform/MessageBox.h"
#include "shared/Format.h"
#include "shell/frmMain.h"
#include "shell/modMain.h"
#include "shell/WindowRegistry.h"
#include "support/TestSupport.h"
#include "zelvo/DataComponent.h"
#include "zelvo/testing/Fixture.h"

#include <QAbstractButton>
#include <QDateEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QtTest>

class TestChildWindows : public QObject
{
    Q_OBJECT

    int m_shutDowns = 0;

    static QStringList childWindows()
    {
        QStringList names;
        for (const QString &name : WindowRegistry::windows())
            if (WindowRegistry::kindOf(name) == WindowRegistry::Kind::Child)
                names << name;
        return names;
    }

private slots:
    void initTestCase()
    {
        registerModules();
        setShutDownHook([this] { ++m_shutDowns; });
        QVERIFY(childWindows().size() >= 14);
    }
    void cleanupTestCase() { setShutDownHook(nullptr); }

    void altX_data()
    {
        QTest::addColumn<QString>("window");
        for (const QString &name : childWindows())
            QTest::newRow(qPrintable(name)) << name;
    }
    // Every child window has its own "e&Xit" button; Alt+X presses that
    // button only: the window closes, the program goes on.
    void altX()
    {
        QFETCH(QString, window);
        TestEnv env;
        DataComponent::setDatabaseFile(Fixture::build(env.dataDir(), QDate(2026, 12, 15)));
        frmMain main;
        main.show();
        QVERIFY(QTest::qWaitForWindowActive(&main));
        QWidget *child = WindowRegistry::show(window);
        QVERIFY(child);
        QAbstractButton *exit = nullptr;
        for (QAbstractButton *button : child->findChildren<QAbstractButton *>())
            if (QKeySequence::mnemonic(button->text()) == QKeySequence(Qt::AltModifier | Qt::Key_X))
                exit = button;
        QVERIFY2(exit, "no e&Xit button");
        QWidget *focus = QApplication::focusWidget() ? QApplication::focusWidget() : child;
        QTest::keyClick(focus, Qt::Key_X, Qt::AltModifier);
        QTRY_VERIFY(!WindowRegistry::isLoaded(window));
        QCOMPARE(m_shutDowns, 0);
        QVERIFY(main.isVisible());
        QVERIFY(MsgBox::Script::shown().isEmpty());
        WindowRegistry::unloadAll();
    }

    // Every date picker shows the system's short date (day first under
    // en_GB), as the reports print it.
    void datePickersFollowTheLocale()
    {
        TestEnv env;
        DataComponent::setDatabaseFile(Fixture::build(env.dataDir(), QDate(2026, 12, 15)));
        frmMain main;
        main.show();
        int pickers = 0;
        for (const QString &name : childWindows()) {
            QWidget *child = WindowRegistry::show(name);
            QVERIFY2(child, qPrintable(name));
            for (const QDateEdit *picker : child->findChildren<QDateEdit *>()) {
                QVERIFY2(picker->displayFormat() == ReportFormat::shortDateFormat(),
                         qPrintable(name + QLatin1String(": ") + picker->displayFormat()));
                ++pickers;
            }
            WindowRegistry::unloadAll();
        }
        QVERIFY(pickers >= 4);
        QVERIFY(MsgBox::Script::shown().isEmpty());
    }

    // Without a child window the menu bar keeps Alt+X: the program ends.
    void altXWithoutChildEnds()
    {
        TestEnv env;
        frmMain main;
        main.show();
        QVERIFY(QTest::qWaitForWindowActive(&main));
        QTest::keyClick(&main, Qt::Key_X, Qt::AltModifier);
        QTRY_COMPARE(m_shutDowns, 1);
        m_shutDowns = 0;
    }
};

QTEST_MAIN(TestChildWindows)
#include "test_childWindows.moc"
