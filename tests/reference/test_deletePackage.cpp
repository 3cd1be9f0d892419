// The offer package deletion window: the list and the click, a deletion,
// the refusal of a package that visits to come name, and a failure.
#include "reference/ReferenceModule.h"
#include "CompanyTestKit.h"

#include "platform/MessageBox.h"
#include "reference/frmDeletePackage.h"
#include "shared/ErrorLog.h"
#include "shared/Format.h"
#include "support/LocaleForms.h"

using namespace CompanyTestKit;

namespace {

using DeleteWindow = Window<frmDeletePackage>;

// The packages and the visits' keys to them.
QStringList packagesAndVisits(const QString &file)
{
    // Packages are followed by each visit's package key in ConfNo order, so a refusal must leave
    // both the packages and every visit's link to them unchanged.
    return packages(file)
           + DbProbe::rows(file, QStringLiteral("SELECT ConfNo, PackageID FROM tblNewVisits ORDER BY ConfNo"));
}

} // namespace

class TestDeletePackage : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { DataAccess.reset(); }

    // Dollars without separators; a click shows the package under the list.
    void listAndClick()
    {
        TestEnv env;
        const QString file = Fixture::build(env.dataDir(), T);
        // A value of 1000.5 checks that the shown format adds no thousands separator and pads to
        // two decimals.
        Fixture::Writer(file).exec(QStringLiteral("UPDATE tblPackages SET PackageValue = 1000.5 WHERE PackageID = 'P6.4'"));
        DeleteWindow win(file);
        QTreeWidget *list = win.list("lvPackages");
        QCOMPARE(win->windowTitle(), QStringLiteral("Delete Promotion Offer"));
        QCOMPARE(captions(list), (QStringList{"ID #", "Offer Package", "Value", "Starts", "Ends", "Contents", "Code"}));
        // LocaleForms::shown builds each expected text from this pattern in the same way the
        // window does, so the check holds in any locale.
        const QString dollars = QStringLiteral("\"$\"####0.00");
        using LocaleForms::shown;
        // The values in list order are 25, 0 for the placeholder, 10, and the 1000.5 set above.
        QCOMPARE(column(list, 2), (QStringList{shown(25, dollars), shown(0, dollars), shown(10, dollars),
                                               shown(1000.5, dollars)}));
        // Only the horizontal part of the Value header's alignment is compared, and it must be
        // centered.
        QCOMPARE(list->headerItem()->textAlignment(2) & Qt::AlignHorizontal_Mask, int(Qt::AlignHCenter));
        QVERIFY(clickRow(list, QStringLiteral("P6.4")));
        QCOMPARE(win.label("lblID"), QStringLiteral("P6.4"));
        QCOMPARE(win.label("lblPackage"), QStringLiteral("SPRING FLING"));
        QCOMPARE(win.label("lblValue"), shown(1000.5, dollars));
        // Start and end are shown as short dates: T minus 120 days and T minus 30 days.
        QCOMPARE(win.label("lblStart"), ReportFormat::shortDate(T.addDays(-120)));
        QCOMPARE(win.label("lblEnd"), ReportFormat::shortDate(T.addDays(-30)));
        QCOMPARE(win.label("lblContents"), QStringLiteral("$15 food credit"));
    }

    // Announced in capitals; the labels emptied, the list read again.
    void deletes()
    {
        TestEnv env;
        const QString file = Fixture::build(env.dataDir(), T);
        DeleteWindow win(file);
        QVERIFY(clickRow(win.list("lvPackages"), QStringLiteral("P6.4")));
        MsgBox::Script::answer(MsgBox::Answer::Ok);
        win->cmdDelete_Click();
        QCOMPARE(MsgBox::Script::shown().size(), 1);
        // The name appears in capitals, followed by two spaces.
        QCOMPARE(MsgBox::Script::last().text, QStringLiteral("SPRING FLING has been deleted!  "));
        QCOMPARE(MsgBox::Script::last().icon, MsgBox::Icon::Information);
        // The list is read again without P6.4, and the other three keep their order.
        QCOMPARE(column(win.list("lvPackages"), 0), (QStringList{"P3.2", "PK0000", "P4.8"}));
        QCOMPARE(win.label("lblID"), QString());
        QCOMPARE(win.label("lblPackage"), QString());
        QCOMPARE(DbProbe::rows(file, QStringLiteral("SELECT 1 FROM tblPackages WHERE PackageID = 'P6.4'")), QStringList{});
    }

    void refused_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("reason"); // the second line
        // P3.2 is refused because a visit on the following day names it, and PK0000 because it is
        // the placeholder. Both messages share the same first line.
        QTest::newRow("named by a visit tomorrow") << "P3.2" << "A package that visits to come name cannot be deleted.  ";
        QTest::newRow("the placeholder")
            << "PK0000" << "NO OFFER stands for a visit without an offer package and cannot be deleted.  ";
    }

    // The two lines; nothing changed; the package still chosen.
    void refused()
    {
        QFETCH(QString, key);
        QFETCH(QString, reason);
        TestEnv env;
        const QString file = Fixture::build(env.dataDir(), T);
        const QStringList before = packagesAndVisits(file);
        DeleteWindow win(file);
        QVERIFY(clickRow(win.list("lvPackages"), key));
        MsgBox::Script::answer(MsgBox::Answer::Ok);
        win->cmdDelete_Click();
        QCOMPARE(MsgBox::Script::shown().size(), 1);
        QCOMPARE(MsgBox::Script::last().text, QStringLiteral("This record was not deleted!  \n") + reason);
        QCOMPARE(MsgBox::Script::last().icon, MsgBox::Icon::Exclamation);
        // Packages and the visits' links, compared whole, are unchanged.
        QCOMPARE(packagesAndVisits(file), before);
        QCOMPARE(win.label("lblID"), key);
        // The value label is still filled, which shows the choice stays.
        QVERIFY(!win.label("lblValue").isEmpty());
    }

    // Deleted by another user since the list was read: the refusal says so
    // instead of a reason, and the list read again lists it no more.
    void goneMeanwhile()
    {
        TestEnv env;
        const QString file = Fixture::build(env.dataDir(), T);
        DeleteWindow win(file);
        QVERIFY(clickRow(win.list("lvPackages"), QStringLiteral("P6.4")));
        // A separate writer removes P6.4 after it was chosen, so the window's choice is out of
        // date.
        Fixture::Writer(file).exec(QStringLiteral("DELETE FROM tblPackages WHERE PackageID = 'P6.4'"));
        MsgBox::Script::answer(MsgBox::Answer::Ok);
        win->cmdDelete_Click();
        QCOMPARE(MsgBox::Script::shown().size(), 1);
        QCOMPARE(MsgBox::Script::last().text, changedMeanwhile(QStringLiteral("This record was not deleted!  ")));
        QCOMPARE(MsgBox::Script::last().icon, MsgBox::Icon::Exclamation);
        QCOMPARE(column(win.list("lvPackages"), 0), (QStringList{"P3.2", "PK0000", "P4.8"}));
        // The labels are emptied, as after a deletion.
        QCOMPARE(win.label("lblID"), QString());
    }

    void nothingChosen_data()
    {
        QTest::addColumn<bool>("clickThenClear");
        QTest::newRow("before any click") << false;
        QTest::newRow("after Clear") << true;
    }

    void nothingChosen()
    {
        QFETCH(bool, clickThenClear);
        TestEnv env;
        const QString file = Fixture::build(env.dataDir(), T);
        DeleteWindow win(file);
        if (clickThenClear) {
            QVERIFY(clickRow(win.list("lvPackages"), QStringLiteral("P6.4")));
            // Clear empties the choice, so Delete finds nothing chosen, just as before any click.
            win->cmdClear_Click();
        }
        MsgBox::Script::answer(MsgBox::Answer::Ok);
        win->cmdDelete_Click();
        QCOMPARE(MsgBox::Script::shown().size(), 1);
        QCOMPARE(MsgBox::Script::last().text,
                 QStringLiteral("No Offer Package record selected!  \nClick on a record to select it."));
        // All four packages remain.
        QCOMPARE(DbProbe::rows(file, QStringLiteral("SELECT COUNT(*) FROM tblPackages")), QStringList{"4"});
    }

    // A failing deletion: only the box, no log entry; the choice stays.
    void failureShowsTheBox()
    {
        TestEnv env;
        const QString file = Fixture::build(env.dataDir(), T);
        // Makes DELETE on tblPackages fail.
        breakWrites(file, QStringLiteral("tblPackages"), QStringLiteral("DELETE"));
        DeleteWindow win(file);
        QVERIFY(clickRow(win.list("lvPackages"), QStringLiteral("P6.4")));
        MsgBox::Script::answer(MsgBox::Answer::Ok);
        win->cmdDelete_Click();
        QCOMPARE(MsgBox::Script::last().icon, MsgBox::Icon::Critical);
        // The box text must end with the module and procedure lines. QVERIFY2 prints the whole
        // text when it does not.
        QVERIFY2(MsgBox::Script::last().text.endsWith(
                     QLatin1String("\nIn the: Delete Promotion Offer code module\nProcedure: cmdDelete")),
                 qPrintable(MsgBox::Script::last().text));
        // Unlike a failed agent deletion, nothing is written to the error log.
        QCOMPARE(logText(), QString());
        // The package stays chosen after the failure.
        QCOMPARE(win.label("lblID"), QStringLiteral("P6.4"));
    }
};

QTEST_MAIN(TestDeletePackage)
#include "test_deletePackage.moc"
