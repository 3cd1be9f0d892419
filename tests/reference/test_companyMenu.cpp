// The six menu entries of the offer packages and transportation companies:
// with only the placeholders the checked ones warn; on the fixture each
// opens its window as a child of the main window.
#include "reference/ReferenceModule.h"
#include "CompanyTestKit.h"

#include "platform/MessageBox.h"
#include "shell/frmMain.h"
#include "shell/WindowRegistry.h"

#include <QAction>
#include <QMdiSubWindow>

using namespace CompanyTestKit;

class TestCompanyMenu : public QObject
{
    Q_OBJECT

private slots:
    // Runs once, before all tests.
    void initTestCase() { registerReference(); }
    void cleanup()
    {
        // Resetting DataAccess and flushing deferred deletes after each test leaves no open
        // database or half-deleted window for the next test.
        DataAccess.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void entries_data()
    {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("warning"); // with only the placeholders; "" opens all the same
        QTest::newRow("add package") << "mnuAddPackage" << "frmAddPackage" << "";
        QTest::newRow("add company") << "mnuAddTransCo" << "frmAddTransport" << "";
        // The warning texts end in a space, and they are compared exactly.
        QTest::newRow("update package") << "mnuEditPackage" << "frmUpdatePackage"
                                        << "No Promotion offer Packages were found to update! ";
        QTest::newRow("update company") << "mnuEditTransCo" << "frmUpdateTransCo"
                                        << "No Transportation Company records were found to update! ";
        QTest::newRow("delete package") << "mnuDeletePackage" << "frmDeletePackage"
                                        << "No Offer Packages were found to delete! ";
        QTest::newRow("delete company") << "mnuDeleteTransCo" << "frmDeleteTransport"
                                        << "No Transportation Company records were found to delete! ";
    }

    void entries()
    {
        QFETCH(QString, menu);
        QFETCH(QString, window);
        QFETCH(QString, warning);
        // Each row runs twice, each time with a fresh TestEnv: first on a new database that holds
        // only the placeholders, then on the full fixture.
        for (bool placeholdersOnly : {true, false}) {
            TestEnv env;
            DataComponent::setDatabaseFile(placeholdersOnly ? Schema::createDatabase(env.dataDir())
                                                            : Fixture::build(env.dataDir(), T));
            const bool warns = placeholdersOnly && !warning.isEmpty();
            // The Ok answer is queued before the menu is triggered, so the warning box returns at
            // once instead of waiting for a click.
            if (warns)
                MsgBox::Script::answer(MsgBox::Answer::Ok);
            frmMain frame;
            frame.show();
            QVERIFY(trigger(&frame, menu));
            // The window is looked up by name in the registry. When a warning is expected, the
            // window must not exist at all.
            QWidget *opened = WindowRegistry::find(window);
            if (warns) {
                QVERIFY(!opened);
                QCOMPARE(MsgBox::Script::shown().size(), 1);
                QCOMPARE(MsgBox::Script::last().text, warning);
                QCOMPARE(MsgBox::Script::last().icon, MsgBox::Icon::Exclamation);
            } else {
                QVERIFY(opened && opened->isVisible());
                // An opened window sits inside an MDI subwindow of the main frame.
                QVERIFY(qobject_cast<QMdiSubWindow *>(opened->parentWidget()));
                QCOMPARE(opened->windowTitle().isEmpty(), false);
                QVERIFY(MsgBox::Script::shown().isEmpty());
            }
            // Each pass ends by unloading every window, flushing deferred deletes and resetting
            // DataAccess. The second pass then finds no window and no open file left over from the
            // first.
            WindowRegistry::unloadAll();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            DataAccess.reset();
        }
    }
};

QTEST_MAIN(TestCompanyMenu)
#include "test_companyMenu.moc"
