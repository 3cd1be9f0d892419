// What a screen reader announces: the windows and controls whose caption
// says nothing to a listener (a picture, "|<", a bare date box) carry a name
// a user would say, and the ZIP lookup is announced as a dialog.
#include "groups/frmAddNewGroup.h"
#include "groups/frmZipLookUp.h"
#include "reports/engine/Paginator.h"
#include "reports/engine/ReportPreview.h"
#include "shared/modShared.h"
#include "shell/frmLocateDataBase.h"
#include "support/TestSupport.h"
#include "zelvo/DataComponent.h"
#include "zelvo/testing/Fixture.h"

#include <QAccessible>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

using Maker = std::function<std::unique_ptr<QWidget>()>;

const QMap<QString, Maker> &windows()
{
    static const QMap<QString, Maker> all = {
        {"frmAddNewGroup", [] { return std::unique_ptr<QWidget>(new frmAddNewGroup); }},
        {"frmZipLookUp", [] { return std::unique_ptr<QWidget>(new frmZipLookUp); }},
        {"frmLocateDataBase", [] { return std::unique_ptr<QWidget>(new frmLocateDataBase); }},
        {"ReportPreview",
         [] { return std::unique_ptr<QWidget>(new ReportPreview(std::make_shared<const Report::PageModel>())); }},
    };
    return all;
}

} // namespace

class TestAccessibility : public QObject
{
    Q_OBJECT

private slots:
    // The windows' loads leave their data component behind.
    void cleanup()
    {
        DataAccess.reset();
        DataComponent::setDatabaseFile(QString());
    }

    void names_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("name");
        QTest::newRow("first page") << "ReportPreview" << "cmdFirst" << "First page";
        QTest::newRow("previous page") << "ReportPreview" << "cmdPrevious" << "Previous page";
        QTest::newRow("next page") << "ReportPreview" << "cmdNext" << "Next page";
        QTest::newRow("last page") << "ReportPreview" << "cmdLast" << "Last page";
        QTest::newRow("page box") << "ReportPreview" << "txtPage" << "Page number";
        QTest::newRow("locator's hand") << "frmLocateDataBase" << "imgHand" << "Hand pointing to the database file";
        QTest::newRow("insurance date") << "frmAddNewGroup" << "datBox" << "Date Insurance Expires";
    }

    void names()
    {
        QFETCH(QString, window);
        QFETCH(QString, control);
        QFETCH(QString, name);
        TestEnv env;
        DataComponent::setDatabaseFile(Fixture::build(env.dataDir(), QDate(2026, 12, 15)));
        const std::unique_ptr<QWidget> w = windows().value(window)();
        QWidget *target = w->findChild<QWidget *>(control);
        QVERIFY2(target, qPrintable(control));
        QAccessibleInterface *spoken = QAccessible::queryAccessibleInterface(target);
        QVERIFY(spoken);
        QCOMPARE(spoken->text(QAccessible::Name), name);
    }

    // The lookup is a separate dialog, announced with its caption.
    void zipLookUpIsADialog()
    {
        TestEnv env;
        DataComponent::setDatabaseFile(Fixture::build(env.dataDir(), QDate(2026, 12, 15)));
        const std::unique_ptr<QWidget> w = windows().value(QStringLiteral("frmZipLookUp"))();
        QAccessibleInterface *spoken = QAccessible::queryAccessibleInterface(w.get());
        QVERIFY(spoken);
        QCOMPARE(spoken->role(), QAccessible::Dialog);
        QCOMPARE(spoken->text(QAccessible::Name), w->windowTitle());
        QVERIFY(!w->windowTitle().isEmpty());
    }
};

QTEST_MAIN(TestAccessibility)
#include "test_accessibility.moc"
