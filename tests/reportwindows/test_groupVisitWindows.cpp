// The two windows in which a group is picked from a list for a report of
// its visits, on the fixture database: one row per group, the display
// labels, Report with and without a pick, sorting, and empty lists.
#include "reports/ReportsModule.h"
#include "ReportWindowTestKit.h"
#include "support/LocaleForms.h"

#include "platform/Cursor.h"
#include "reportwindows/frmMultiVisitList.h"
#include "reportwindows/frmSelectVisitsByGroup.h"
#include "shell/FocusColours.h"

#include <QProgressBar>

using namespace ReportWindowTestKit;

class TestGroupVisitWindows : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { registerReports(); }

    void cleanup() { release(); }

    // The groups with visits, one row each by name, showing the group's
    // latest visit.
    void visitListHasOneRowPerGroup()
    {
        // Each slot builds its own TestEnv, and that TestEnv goes out of scope at the end of the
        // slot, before QtTest runs cleanup().
        TestEnv env;
        useFixture(env);
        // The constructor fills the list by itself: the rows are read below before the window is
        // ever shown.
        frmSelectVisitsByGroup w;
        QCOMPARE(w.windowTitle(), QStringLiteral("Select Group Visits"));
        // On the fixture the constructor shows no box, unlike on the empty database in
        // visitListWithoutVisits.
        QVERIFY(MsgBox::Script::shown().isEmpty());
        auto *list = child<QTreeWidget>(&w, QStringLiteral("lvBusCo"));
        // Column indexes follow this caption order, so "Next Visit" is column 6, which
        // clickHeader(list, 6) uses below.
        QCOMPARE(captions(list), (QStringList{"GID", "Group Name", "Contact", "Conf. #", "Guests", "Buses", "Next Visit"}));
        using LocaleForms::shortDate;
        // Each date goes through LocaleForms::shortDate, so the expected text follows the
        // machine's locale instead of a fixed format.
        QCOMPARE(w.list()->texts(),
                 (QList<QStringList>{
                     {"B10.68", "Lakeside Church Group", "Rev. Amos Hall", "11.76", "40", "1", shortDate(QDate(2026, 12, 20))},
                     {"B13.35", "Maple Leaf Tours", "Claire Roy", "16.8", "40", "1", shortDate(QDate(2027, 3, 15))},
                     {"A8.01", "Northern Lights Air Club", "Erik Sund", "15.12", "30", "0", shortDate(QDate(2027, 1, 29))},
                     {"B16.02", Fixture::Ids::OBriensName, "Sean O'Brien", "20.16", "40", "1", shortDate(QDate(2027, 1, 4))},
                     {"B2.67", "Sunset Seniors Club", "Ruth Miller", "18.48", "40", "1", shortDate(QDate(2027, 7, 3))},
                     {"B5.34", "Valley Bingo Friends", "Gil Ortiz", "10.08", "40", "1", shortDate(QDate(2026, 12, 16))}}));
        // The bar counted the rows read, one a group.
        auto *bar = child<QProgressBar>(&w, QStringLiteral("ProBar"));
        // One step per group read, so after six groups the maximum and the value are both 6.
        QCOMPARE(bar->maximum(), 6);
        QCOMPARE(bar->value(), 6);
        // This is integer division: 3500 / 15 is 233.
        QCOMPARE(list->columnWidth(1), 3500 / 15);

        // The next visit sorts by date, one way and then the other.
        w.show();
        // The sort checks wait until the window is exposed, so the header clicks reach a visible
        // header.
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        clickHeader(list, 6);
        // The column sorts by date, not by text: 2026-12-16 (B5.34), 2026-12-20, 2027-01-04,
        // 2027-01-29, 2027-03-15, then 2027-07-03 (B2.67).
        QCOMPARE(column(list, 0), (QStringList{"B5.34", "B10.68", "B16.02", "A8.01", "B13.35", "B2.67"}));
        clickHeader(list, 6);
        // A second click on the same header reverses the order.
        QCOMPARE(column(list, 0), (QStringList{"B2.67", "B13.35", "A8.01", "B16.02", "B10.68", "B5.34"}));
        clickHeader(list, 0);
        // A new column starts ascending, and the ids compare by number: B2.67 comes before B10.68,
        // which plain text order would reverse.
        QCOMPARE(column(list, 0), (QStringList{"A8.01", "B2.67", "B5.34", "B10.68", "B13.35", "B16.02"}));
    }

    void visitListReport()
    {
        TestEnv env;
        useFixture(env);
        frmSelectVisitsByGroup w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        auto *list = child<QTreeWidget>(&w, QStringLiteral("lvBusCo"));

        // The answer is scripted before the click that raises the box, because an unscripted box
        // would end the test.
        MsgBox::Script::answer(MsgBox::Answer::Ok);
        click(&w, QStringLiteral("cmdReport"));
        // The text is compared exactly, including the doubled spaces and the newline.
        QCOMPARE(MsgBox::Script::last().text, QStringLiteral("No Group record selected!  \nClick on a record to select it.  "));
        QCOMPARE(MsgBox::Script::last().icon, MsgBox::Icon::Exclamation);

        // clickRow reports whether a row with that id was found and clicked.
        QVERIFY(clickRow(list, QStringLiteral("B5.34")));
        QCOMPARE(labelText(&w, QStringLiteral("lblID")), QStringLiteral("B5.34"));
        QCOMPARE(labelText(&w, QStringLiteral("lblBusCo")), QStringLiteral("Valley Bingo Friends"));
        QCOMPARE(labelText(&w, QStringLiteral("lblPatrons")), QStringLiteral("40"));
        QCOMPARE(labelText(&w, QStringLiteral("lblContact")), QStringLiteral("Gil Ortiz"));
        QCOMPARE(labelText(&w, QStringLiteral("lblConfNo")), QStringLiteral("10.08"));
        QCOMPARE(labelText(&w, QStringLiteral("lblDate")), LocaleForms::shortDate(QDate(2026, 12, 16)));
        QCOMPARE(labelText(&w, QStringLiteral("lblBuses")), QStringLiteral("1"));
        // lblDate carries the picked date even though it stays hidden.
        QVERIFY(!child<QLabel>(&w, QStringLiteral("lblDate"))->isVisible());
        QCOMPARE(w.groupId(), QStringLiteral("B5.34"));

        click(&w, QStringLiteral("cmdReport"));
        // The count is still 1: with a pick, Report opens the preview and shows no box.
        QCOMPARE(MsgBox::Script::shown().size(), 1);
        QCOMPARE(previewTitle(QStringLiteral("rptSelectVisitsByBus")), QStringLiteral("Booked Visits By Selected Group"));
        // The report lists both visits of B5.34 (6.72 and 10.08), while the list row showed only
        // the one with confirmation 10.08.
        QCOMPARE(commandColumn(QStringLiteral("cmdSelectVisitsByGroup"), QStringLiteral("ConfNo")),
                 (QStringList{"6.72", "10.08"}));
        // A QPointer lets the test see when the preview object is deleted.
        QPointer<ReportPreview> first = ReportProtocol::previewOf(QStringLiteral("rptSelectVisitsByBus"));

        // Another group: the first preview is replaced.
        QVERIFY(clickRow(list, QStringLiteral("B16.02")));
        click(&w, QStringLiteral("cmdReport"));
        // This flushes pending deleteLater calls, so first.isNull() reflects whether the old
        // preview was replaced.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(first.isNull());
        // Only the newly picked group's row is in the command now.
        QCOMPARE(commandColumn(QStringLiteral("cmdSelectVisitsByGroup"), QStringLiteral("GroupName")),
                 QStringList{Fixture::Ids::OBriensName});

        // Clear, then Report: nothing picked, though the row is still selected.
        click(&w, QStringLiteral("cmdClear"));
        // The row is still current, yet Report warns, so the pick is held apart from the list's
        // selection and Clear drops it.
        QVERIFY(list->currentItem());
        QCOMPARE(labelText(&w, QStringLiteral("lblBusCo")), QString());
        MsgBox::Script::answer(MsgBox::Answer::Ok);
        click(&w, QStringLiteral("cmdReport"));
        // The second warning brings the count to 2.
        QCOMPARE(MsgBox::Script::shown().size(), 2);
        // The warning path does not leave the hourglass cursor on.
        QVERIFY(!Cursor::isHourglass());
    }

    void visitListWithoutVisits()
    {
        TestEnv env;
        // A bare schema gives a database with no rows at all.
        useDatabase(Schema::createDatabase(env.dataDir()));
        // The answer comes before construction, because this window's constructor shows the box
        // itself.
        MsgBox::Script::answer(MsgBox::Answer::Ok);
        frmSelectVisitsByGroup w;
        QCOMPARE(MsgBox::Script::shown().size(), 1);
        QCOMPARE(MsgBox::Script::last().text, QStringLiteral("No Groups records were found!  "));
        QCOMPARE(MsgBox::Script::last().icon, MsgBox::Icon::Exclamation);
        // The list is left empty after the warning.
        QCOMPARE(child<QTreeWidget>(&w, QStringLiteral("lvBusCo"))->topLevelItemCount(), 0);
    }

    // The groups with visits from today through 181 days ahead.
    void multiVisitList()
    {
        TestEnv env;
        useFixture(env);
        frmMultiVisitList w;
        QCOMPARE(w.windowTitle(), QStringLiteral("180 MultiVisit Visit"));
        auto *list = child<QTreeWidget>(&w, QStringLiteral("lvGroup"));
        // City, State is column 2, which the sort checks below click.
        QCOMPARE(captions(list), (QStringList{"GID", "Group Name", "City, State", "Contact"}));
        QCOMPARE(w.list()->texts(),
                 (QList<QStringList>{{"B10.68", "Lakeside Church Group", "Fresno, CA", "Rev. Amos Hall"},
                                     {"B13.35", "Maple Leaf Tours", "Toronto, ON", "Claire Roy"},
                                     {"A8.01", "Northern Lights Air Club", "Anchorage, AK", "Erik Sund"},
                                     {"B16.02", Fixture::Ids::OBriensName, "Nowhere, XX", "Sean O'Brien"},
                                     {"B2.67", "Sunset Seniors Club", "Las Vegas, NV", "Ruth Miller"},
                                     {"B5.34", "Valley Bingo Friends", "Phoenix, AZ", "Gil Ortiz"}}));
        // Here the bar is named proBar, not ProBar as in the other window; it again ends at one
        // step per group, 6.
        QCOMPARE(child<QProgressBar>(&w, QStringLiteral("proBar"))->value(), 6);

        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        clickHeader(list, 2);
        // Ascending, Anchorage is first; descending, Toronto comes ahead of Phoenix, Nowhere, Las
        // Vegas and Fresno.
        QCOMPARE(column(list, 2).first(), QStringLiteral("Anchorage, AK"));
        clickHeader(list, 2);
        QCOMPARE(column(list, 2).first(), QStringLiteral("Toronto, ON"));

        MsgBox::Script::answer(MsgBox::Answer::Ok);
        click(&w, QStringLiteral("cmdReport"));
        // This window's wording differs from the other's: "Click a record" rather than "Click on a
        // record".
        QCOMPARE(MsgBox::Script::last().text, QStringLiteral("No Group record selected!  \nClick a record to select it.  "));

        QVERIFY(clickRow(list, QStringLiteral("B2.67")));
        QCOMPARE(labelText(&w, QStringLiteral("lblID")), QStringLiteral("B2.67"));
        QCOMPARE(labelText(&w, QStringLiteral("lblGroup")), QStringLiteral("Sunset Seniors Club"));
        QCOMPARE(labelText(&w, QStringLiteral("lblCity")), QStringLiteral("Las Vegas, NV"));
        QCOMPARE(labelText(&w, QStringLiteral("lblContact")), QStringLiteral("Ruth Miller"));
        click(&w, QStringLiteral("cmdReport"));
        // The count stays 1: the picked report opened with no box.
        QCOMPARE(MsgBox::Script::shown().size(), 1);
        QCOMPARE(previewTitle(QStringLiteral("rpt180DayMultiVisit")), QStringLiteral("180 Day MultiVisit Schedule"));
        // Today's visit; the one 200 days ahead is beyond the schedule.
        const ReportRows &rows = DataReport::instance().rows(QStringLiteral("cmd180DayListByGroup_Grouping"));
        // The grouped command holds one group with one child row, and that row is the visit with
        // confirmation 8.4.
        QCOMPARE(rows.groupCount(), 1);
        QCOMPARE(rows.childRows(0).rowCount(), 1);
        QCOMPARE(rows.childRows(0).value(0, QStringLiteral("ConfNo")).toString(), QStringLiteral("8.4"));
        // The labels keep the pick: Report again runs again.
        QCOMPARE(labelText(&w, QStringLiteral("lblID")), QStringLiteral("B2.67"));
        // Clear empties the labels that held the pick.
        click(&w, QStringLiteral("cmdClear"));
        QCOMPARE(labelText(&w, QStringLiteral("lblGroup")), QString());
    }

    void multiVisitButtonsColour()
    {
        TestEnv env;
        useFixture(env);
        frmMultiVisitList w;
        w.show();
        // setFocus gives focus right away only in the active window, so the test waits for
        // activation rather than exposure.
        QVERIFY(QTest::qWaitForWindowActive(&w));
        auto *report = child<QPushButton>(&w, QStringLiteral("cmdReport"));
        report->setFocus();
        // The focused button turns green, and once focus moves to Exit its background colour is no
        // longer valid.
        QCOMPARE(FocusColours::backColour(report), FocusColours::Green);
        child<QPushButton>(&w, QStringLiteral("cmdExit"))->setFocus();
        QVERIFY(!FocusColours::backColour(report).isValid()); // the system's button face
    }

    void multiVisitListEmpty()
    {
        TestEnv env;
        useDatabase(Schema::createDatabase(env.dataDir()));
        frmMultiVisitList w;
        // Unlike frmSelectVisitsByGroup, this window shows no box on an empty database; the list
        // stays empty and the bar stays at 0.
        QVERIFY(MsgBox::Script::shown().isEmpty());
        QCOMPARE(child<QTreeWidget>(&w, QStringLiteral("lvGroup"))->topLevelItemCount(), 0);
        QCOMPARE(child<QProgressBar>(&w, QStringLiteral("proBar"))->value(), 0);
    }

    // Failures are said and logged, not skipped.
    void failuresAreSaid()
    {
        TestEnv env;
        // The test never creates the "gone" directory, so loading the group list fails in the
        // constructor.
        useDatabase(QDir(env.dataDir()).filePath(QStringLiteral("gone/Zelvo.mdb")));
        MsgBox::Script::answer(MsgBox::Answer::Ok);
        frmMultiVisitList w;
        QCOMPARE(MsgBox::Script::shown().size(), 1);
        // The box ends with the window's module name and the failing procedure.
        QVERIFY(MsgBox::Script::last().text.endsWith(
            QStringLiteral("In the: 180 MultiVisit Visit code module\nProcedure: LoadGroupList")));
        QVERIFY(logText().contains(QStringLiteral("Load MultiVisit Groups Procedure")));

        // The same TestEnv now points at the fixture, so the second window loads normally.
        useFixture(env);
        frmSelectVisitsByGroup visits;
        visits.show();
        QVERIFY(QTest::qWaitForWindowExposed(&visits));
        // Reports are made to fail only after the list has loaded, so it is the Report click that
        // fails, not the fill.
        failReports(env);
        QVERIFY(clickRow(child<QTreeWidget>(&visits, QStringLiteral("lvBusCo")), QStringLiteral("B2.67")));
        MsgBox::Script::answer(MsgBox::Answer::Ok);
        click(&visits, QStringLiteral("cmdReport"));
        // That makes two boxes: the load failure above and this report failure.
        QCOMPARE(MsgBox::Script::shown().size(), 2);
        QVERIFY(MsgBox::Script::last().text.endsWith(
            QStringLiteral("In the: Select Group Visits code module\nProcedure: cmdReport")));
        QVERIFY(logText().contains(QStringLiteral("Group Visits Report Procedure")));
    }
};

QTEST_MAIN(TestGroupVisitWindows)
#include "test_groupVisitWindows.moc"
