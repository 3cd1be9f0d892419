// What a screen reader announces: every box of every window carries the
// caption beside it as its name; the controls whose caption says nothing to
// a listener (a picture, "|<", a bare date box) carry a name a user would
// say, and the ZIP lookup is announced as a dialog.
#include "AppTestKit.h"
#include "app/Modules.h"
#include "groups/frmAddNewGroup.h"
#include "groups/frmZipLookUp.h"
#include "platform/MessageBox.h"
#include "reports/engine/Paginator.h"
#include "reports/engine/ReportPreview.h"
#include "shared/modShared.h"
#include "shell/EntryForm.h"
#include "shell/frmAbout.h"
#include "shell/frmLocateDataBase.h"
#include "shell/frmMain.h"
#include "shell/WindowRegistry.h"
#include "support/TestSupport.h"
#include "zelvo/DataComponent.h"
#include "zelvo/testing/Fixture.h"

#include <QAccessible>
#include <QComboBox>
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
        {"frmAbout", [] { return std::unique_ptr<QWidget>(new frmAbout); }},
        {"ReportPreview",
         [] { return std::unique_ptr<QWidget>(new ReportPreview(std::make_shared<const Report::PageModel>())); }},
    };
    return all;
}

QString spokenName(QWidget *control)
{
    QAccessibleInterface *spoken = QAccessible::queryAccessibleInterface(control);
    return spoken ? spoken->text(QAccessible::Name) : QString();
}

// The name a box is announced by. A drop-down list's spoken name is its
// chosen entry on some desktops, which announce it by its accessible name
// or else by the label that names it.
QString boxName(QWidget *box)
{
    if (!qobject_cast<QComboBox *>(box))
        return spokenName(box);
    if (!box->accessibleName().isEmpty())
        return box->accessibleName();
    QAccessibleInterface *spoken = QAccessible::queryAccessibleInterface(box);
    for (const auto &[label, relation] : spoken->relations(QAccessible::Label))
        return label->text(QAccessible::Name);
    return QString();
}

// Each box of the window that a screen reader would announce without a
// name, as "txtBox(3)"; empty when every box has one.
QStringList unnamedBoxes(const QWidget *window)
{
    QStringList unnamed;
    for (QWidget *box : EntryForm::boxesOf(window))
        if (box->isVisibleTo(window) && boxName(box).trimmed().isEmpty())
            unnamed << box->objectName();
    return unnamed;
}

} // namespace

class TestAccessibility : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        registerModules();
        registerShellWindows();
    }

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
        QTest::newRow("about box's notice") << "frmAbout" << "rtBox" << "Legal notice";
        QTest::newRow("locator's drives") << "frmLocateDataBase" << "drvDataBase" << "1.. Select SERVER Drive >>>>";
    }

    void boxesAreNamed_data()
    {
        QTest::addColumn<QString>("window");
        for (const QString &name : WindowRegistry::windows())
            QTest::newRow(qPrintable(name)) << name;
    }
    // Every box of every window, opened as the user opens it, is announced
    // by a name.
    void boxesAreNamed()
    {
        QFETCH(QString, window);
        TestEnv env;
        DataComponent::setDatabaseFile(Fixture::build(env.dataDir(), QDate(2026, 12, 15)));
        frmMain main;
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        QStringList unnamed;
        int boxes = -1;
        AppTestKit::whileShown(window, [&](QWidget *shown) {
            boxes = int(EntryForm::boxesOf(shown).size());
            unnamed = unnamedBoxes(shown);
        });
        QVERIFY(boxes >= 0);
        QVERIFY2(unnamed.isEmpty(), qPrintable(QString::number(unnamed.size()) + QLatin1String(" of ")
                                               + QString::number(boxes) + QLatin1String(" unnamed: ")
                                               + unnamed.join(QLatin1String(", "))));
        QVERIFY(MsgBox::Script::shown().isEmpty());
        WindowRegistry::unloadAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // A box is announced by the caption the user reads beside it.
    void captionsName_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("name");
        QTest::newRow("casino name") << "frmUpdateCasino" << "txtBox(0)" << "Casino Name";
        QTest::newRow("hotel's city, right column") << "frmUpdateCasino" << "txtBox(15)" << "City";
        QTest::newRow("drop-down list") << "frmUpdateCasino" << "cboBox(0)" << "State / Prov";
        QTest::newRow("across tick boxes") << "frmUpdateCasino" << "txtBox(8)" << "Hours (Mon-Fri)";
        QTest::newRow("first entry's own caption") << "frmAddCasino" << "txtBox(1)" << "Sales Department";
        QTest::newRow("number after its area code") << "frmAddNewGroup" << "mskBox(1)" << "* AC & Telephone";
        QTest::newRow("past a sign") << "frmAddPackage" << "txtBox(2)" << "Value";
        QTest::newRow("notes under their caption") << "frmUpdateAgent" << "rtBox" << "Notes";
        QTest::newRow("time after its date") << "frmAddEvent" << "datBox(7)" << "To Be Setup By";
        QTest::newRow("report window") << "frmDepartByDate" << "datBox" << "Select Date to view departures";
        QTest::newRow("tax rate dialog") << "frmSelectTax" << "cboBox" << "Select or Enter Your Tax Percent Here";
    }
    void captionsName()
    {
        QFETCH(QString, window);
        QFETCH(QString, control);
        QFETCH(QString, name);
        TestEnv env;
        DataComponent::setDatabaseFile(Fixture::build(env.dataDir(), QDate(2026, 12, 15)));
        frmMain main;
        main.show();
        QString spoken;
        AppTestKit::whileShown(window, [&](QWidget *shown) {
            if (QWidget *target = shown->findChild<QWidget *>(control))
                spoken = boxName(target);
        });
        QCOMPARE(spoken, name);
        WindowRegistry::unloadAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void names()
    {
        QFETCH(QString, window);
        QFETCH(QString, control);
        QFETCH(QString, name);
        TestEnv env;
        DataComponent::setDatabaseFile(Fixture::build(env.dataDir(), QDate(2026, 12, 15)));
        const std::unique_ptr<QWidget> w = windows().value(window)();
        w->show();
        QWidget *target = w->findChild<QWidget *>(control);
        QVERIFY2(target, qPrintable(control));
        QCOMPARE(boxName(target), name);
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
