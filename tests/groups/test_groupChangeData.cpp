// The component's members behind the group update and deletion windows:
// the update list with each group's next open visit, UpdateGroup and
// DeleteGroup with their refusals.
#include "GroupTestKit.h"

using namespace GroupTestKit;

namespace {

// Builds a full row of update cells indexed by GroupCell; only the key and the agent vary, and any
// cell not set here stays an empty string.
QStringList updateCells(const QString &groupId, const QString &agent)
{
    // The list starts with GroupCell::Count empty strings, so every index assigned below exists.
    QStringList cells(GroupCell::Count);
    cells[GroupCell::GroupID] = groupId;
    cells[GroupCell::GroupName] = QStringLiteral("Sunset Seniors League");
    cells[GroupCell::Contact] = QStringLiteral("Ruth Miller");
    cells[GroupCell::Add1] = QStringLiteral("12 Oak Street");
    cells[GroupCell::City] = QStringLiteral("RENO");
    cells[GroupCell::State] = QStringLiteral("NV");
    cells[GroupCell::Zip] = QStringLiteral("89501");
    cells[GroupCell::Phone1] = QStringLiteral("555-0199");
    cells[GroupCell::Agent] = agent;
    cells[GroupCell::Schedule] = QStringLiteral("Monthly");
    cells[GroupCell::TransCo] = QStringLiteral("Canyon Express");
    cells[GroupCell::TransCoID] = QStringLiteral("8");
    cells[GroupCell::Active] = QStringLiteral("NO");
    cells[GroupCell::Reserve] = QStringLiteral("YES");
    cells[GroupCell::Junket] = QStringLiteral("AIR");
    cells[GroupCell::W9] = QStringLiteral("NO");
    cells[GroupCell::TaxID] = QStringLiteral("NO TAX NUMBER");
    return cells;
}

} // namespace

// Tests DataComponent's update and delete members against databases built in each test.
class TestGroupChangeData : public QObject
{
    Q_OBJECT

private slots:
    // Every group, active or not, once; the package and confirmation number
    // of its earliest visit still to come (not cancelled, not departed).
    void groupListShowsTheNextOpenVisit()
    {
        TestEnv env;
        const QString file = Schema::createDatabase(env.dataDir());
        const QDate t = Clock::today();
        {
            Fixture::Writer w(file);
            w.add(Fixture::Package{.id = QStringLiteral("P3.2"), .name = QStringLiteral("GOLD PLAY"),
                                   .code = QStringLiteral("GP-100"), .value = 25, .starts = t.addYears(-1),
                                   .expires = t.addYears(1)});
            w.add(Fixture::Group{.id = QStringLiteral("B2.67"), .name = QStringLiteral("Alpha Club")});
            w.add(Fixture::Group{.id = QStringLiteral("B5.34"), .name = QStringLiteral("Beta Club"),
                                 .active = QStringLiteral("NO")});
            w.add(Fixture::Group{.id = QStringLiteral("B8.01"), .name = QStringLiteral("Gamma Club")});
            using V = Fixture::Visit;
            // For B2.67: visit 1 is past, 2 is cancelled, 3 is today but departed, 4 is in 30 days
            // and 5 is in 10 days; the earliest one still open is 5, so the list shows ConfNo 5
            // with GOLD PLAY and GP-100.
            w.add(V{.groupId = QStringLiteral("B2.67"), .confNo = QStringLiteral("1"), .date = t.addDays(-5)});
            w.add(V{.groupId = QStringLiteral("B2.67"), .confNo = QStringLiteral("2"), .date = t.addDays(2),
                    .cancel = QStringLiteral("YES")});
            w.add(V{.groupId = QStringLiteral("B2.67"), .confNo = QStringLiteral("3"), .date = t});
            // A departure dated today makes visit 3 count as departed even though it is dated
            // today.
            w.add(Fixture::Departure{.groupId = QStringLiteral("B2.67"), .confNo = QStringLiteral("3"), .departDate = t});
            w.add(V{.groupId = QStringLiteral("B2.67"), .confNo = QStringLiteral("4"), .date = t.addDays(30)});
            w.add(V{.groupId = QStringLiteral("B2.67"), .confNo = QStringLiteral("5"), .date = t.addDays(10),
                    .packageId = QStringLiteral("P3.2")});
            // B5.34 is inactive and its only visit is cancelled, so its visit cells are empty;
            // B8.01 has no visits at all.
            w.add(V{.groupId = QStringLiteral("B5.34"), .confNo = QStringLiteral("6"), .date = t.addDays(3),
                    .cancel = QStringLiteral("YES")});
        }
        DataComponent data(file);
        const RowSet rows = data.GetGroupList(QStringLiteral("Update"));
        QCOMPARE(column(rows, "GroupID"), (QStringList{"B2.67", "B5.34", "B8.01"}));
        QCOMPARE(column(rows, "ConfNo"), (QStringList{"5", "", ""}));
        QCOMPARE(column(rows, "Package"), (QStringList{"GOLD PLAY", "", ""}));
        QCOMPARE(column(rows, "PackageCode"), (QStringList{"GP-100", "", ""}));
        QCOMPARE(rows.fieldNames().size(), 34); // the 33 the window shows and the row version
        // GetGroups with an empty argument returns as many records as the update list.
        QCOMPARE(data.GetGroups(QString()).recordCount(), rows.recordCount());
    }

    // Read a page at a time, the update and booking lists are the same:
    // same groups, same order (two groups of one name in the order they
    // were stored), same next visits.
    void groupListInPages()
    {
        TestEnv env;
        const QString file = Fixture::build(env.dataDir(), Clock::today());
        {
            Fixture::Writer w(file);
            // Two groups with the same name are stored B9.02 first; the order check below expects
            // B9.01 right after B9.02, which is stored order and not key order.
            w.add(Fixture::Group{.id = QStringLiteral("B9.02"), .name = QStringLiteral("Twin Club")});
            w.add(Fixture::Group{.id = QStringLiteral("B9.01"), .name = QStringLiteral("Twin Club")});
            w.add(Fixture::Visit{.groupId = QStringLiteral("B9.01"), .confNo = QStringLiteral("901.1"),
                                 .date = Clock::today().addDays(4)});
        }
        DataComponent data(file);
        const RowSet all = data.GetGroupList(QStringLiteral("Update"));
        // More than six records makes pages of three span at least three pages.
        QVERIFY(all.recordCount() > 6);
        for (const char *field : {"GroupID", "ConfNo", "Package", "Agent"}) {
            QStringList paged;
            for (int first = 0; first < all.recordCount(); first += 3)
                paged << column(data.GetGroupListPage(first, 3), field);
            QCOMPARE(paged, column(all, field));
            // A count of -1 from offset 2 must give the rest of the list, the same as mid(2).
            QCOMPARE(column(data.GetGroupListPage(2, -1), field), column(all, field).mid(2));
        }
        // The booking window's list of every group likewise.
        const RowSet forVisit = data.GetGroupsForVisit();
        QStringList paged;
        for (int first = 0; first < forVisit.recordCount(); first += 4)
            paged << column(data.GetGroupsForVisitPage(first, 4), "GroupID");
        QCOMPARE(paged, column(forVisit, "GroupID"));
        // A page carries the same fields as the full list.
        QCOMPARE(data.GetGroupsForVisitPage(0, 2).fieldNames(), forVisit.fieldNames());
        const QStringList ids = column(all, "GroupID");
        QCOMPARE(ids.indexOf(QStringLiteral("B9.01")), ids.indexOf(QStringLiteral("B9.02")) + 1);
        QCOMPARE(data.GetGroupListPage(0, 3).fieldNames(), all.fieldNames());
        // A page that starts at the record count is empty.
        QVERIFY(data.GetGroupListPage(all.recordCount(), 3).isEmpty());
    }

    // The row holds the values and the named agent's key; totals, visit
    // dates, Leisure and the visits stay. No date and no area code: Null.
    void updateGroupWritesTheRow()
    {
        TestEnv env;
        const QString file = Fixture::build(env.dataDir(), Clock::today());
        const QVariantMap before = groupRow(file, Fixture::Ids::SunsetSeniors);
        const QList<int> history = historyCounts(file);
        // Counts the B2.67 visits under Maria Lopez before and after the update, showing that the
        // agent change does not rewrite existing visits; the marias > 0 check keeps this from
        // passing on an empty count.
        const QString visitsOfMaria =
            QStringLiteral("SELECT COUNT(*) FROM tblNewVisits WHERE GroupID = 'B2.67' AND Agent = 'Maria Lopez'");
        const int marias = DbProbe::count(file, visitsOfMaria);
        DataComponent data(file);
        // The null QDate and empty QVariant are what the Null InsExpires and AreaCode checks rely
        // on; 12 is expected back as TripsPerYear, and the current row version goes with the call.
        QVERIFY(data.UpdateGroup(updateCells(Fixture::Ids::SunsetSeniors, QStringLiteral("Ann Ito")),
                                 QStringLiteral("call first"), QDate(), 0, QVariant(), 12,
                                 groupVersion(file, Fixture::Ids::SunsetSeniors)));
        const QVariantMap row = groupRow(file, Fixture::Ids::SunsetSeniors);
        QCOMPARE(row.value(QStringLiteral("GroupName")).toString(), QStringLiteral("Sunset Seniors League"));
        QCOMPARE(row.value(QStringLiteral("City")).toString(), QStringLiteral("RENO"));
        QCOMPARE(row.value(QStringLiteral("Agent")).toString(), QStringLiteral("Ann Ito"));
        // AgentID A6 is looked up from the name Ann Ito, not taken from a cell.
        QCOMPARE(row.value(QStringLiteral("AgentID")).toString(), QStringLiteral("A6"));
        QCOMPARE(row.value(QStringLiteral("TransCoID")).toString(), QStringLiteral("8"));
        QCOMPARE(row.value(QStringLiteral("Active")).toString(), QStringLiteral("NO"));
        QCOMPARE(row.value(QStringLiteral("Reserve")).toString(), QStringLiteral("YES"));
        QCOMPARE(row.value(QStringLiteral("TripsPerYear")).toInt(), 12);
        QCOMPARE(row.value(QStringLiteral("Notes")).toString(), QStringLiteral("call first"));
        QVERIFY(row.value(QStringLiteral("InsExpires")).isNull());
        QVERIFY(row.value(QStringLiteral("AreaCode")).isNull());
        // Totals, visit dates, Leisure, Theo and Cancel must equal their values before the update.
        for (const char *kept : {"Trips", "TotalPatrons", "TotalCoinIn", "AvgCoinIn", "TotalPaidPerHead", "LastVisit",
                                 "NextVisit", "Leisure", "Theo", "Cancel"})
            QCOMPARE(row.value(QString::fromLatin1(kept)), before.value(QString::fromLatin1(kept)));
        QCOMPARE(historyCounts(file), history);
        QCOMPARE(DbProbe::count(file, visitsOfMaria), marias);
        QVERIFY(marias > 0);
    }

    // A missing group, an agent name with no match, and an empty key must all be refused.
    void updateGroupRefuses_data()
    {
        QTest::addColumn<QString>("groupId");
        QTest::addColumn<QString>("agent");
        QTest::newRow("the group is gone") << "B99.99" << "Ann Ito";
        QTest::newRow("no agent of that name") << Fixture::Ids::SunsetSeniors << "Nobody";
        QTest::newRow("no key") << "" << "Ann Ito";
    }

    void updateGroupRefuses()
    {
        QFETCH(QString, groupId);
        QFETCH(QString, agent);
        TestEnv env;
        const QString file = Fixture::build(env.dataDir(), Clock::today());
        const QVariantMap before = groupRow(file, Fixture::Ids::SunsetSeniors);
        DataComponent data(file);
        // Even with an area code of 702 given, each case returns false.
        QVERIFY(!data.UpdateGroup(updateCells(groupId, agent), QString(), QDate(), 0, 702, 1,
                                  groupVersion(file, groupId)));
        // The Sunset Seniors row and the count of six groups stay the same in every refused case.
        QCOMPARE(groupRow(file, Fixture::Ids::SunsetSeniors), before);
        QCOMPARE(groupCount(file), 6);
    }

    // Only past, departed and cancelled visits: the group goes, its copy
    // comes ("City, ST", today), the name it had is handed back; history stays.
    void deleteGroupMovesTheGroup()
    {
        TestEnv env;
        const QString file = deletionDatabase(env.dataDir());
        const QList<int> history = historyCounts(file);
        DataComponent data(file);
        // The out parameter starts as "typed", so its replacement proves the stored name was
        // handed back.
        QString name = QStringLiteral("typed");
        QVERIFY(data.DeleteGroup(QStringLiteral("B2.67"), name));
        QCOMPARE(name, QStringLiteral("kestrel club"));
        QVERIFY(groupRow(file, QStringLiteral("B2.67")).isEmpty());
        QCOMPARE(historyCounts(file), history);
        // Columns are read by position: 0 is the key, 3 the city, 4 the area code, 5 the phone, 7
        // the paid per head and 8 the delete date.
        const QList<QVariantList> deleted =
            DbProbe::values(file, QStringLiteral("SELECT GroupID, GroupName, Contact, City, AreaCode, Phone1, Trips, "
                                                 "TotalPaidPerHead, DeleteDate FROM tblDeletes"));
        QCOMPARE(deleted.size(), 1);
        const QVariantList &q = deleted.first();
        QCOMPARE(q.at(0).toString(), QStringLiteral("B2.67"));
        QCOMPARE(q.at(1).toString(), QStringLiteral("kestrel club"));
        QCOMPARE(q.at(3).toString(), QStringLiteral("Reno, NV"));
        QVERIFY(q.at(4).isNull());
        QCOMPARE(q.at(5).toString(), QStringLiteral("555-0100"));
        QCOMPARE(q.at(7).toDouble(), 0.01);
        // DeleteDate is today, compared in ISO form.
        QCOMPARE(q.at(8).toString(), Clock::today().toString(Qt::ISODate));
    }

    void deleteGroupRefuses_data()
    {
        QTest::addColumn<QString>("groupId");
        // B5.34 has a visit booked for today, and B99.99 does not exist; both must be refused.
        QTest::newRow("a visit booked for today") << "B5.34";
        QTest::newRow("the group is gone") << "B99.99";
    }

    void deleteGroupRefuses()
    {
        QFETCH(QString, groupId);
        TestEnv env;
        const QString file = deletionDatabase(env.dataDir());
        const QList<int> history = historyCounts(file);
        DataComponent data(file);
        QString name;
        QVERIFY(!data.DeleteGroup(groupId, name));
        // On a refusal the name is left empty.
        QCOMPARE(name, QString());
        QCOMPARE(groupCount(file), 2);
        // Nothing is copied to tblDeletes and both groups remain.
        QCOMPARE(DbProbe::count(file, QStringLiteral("SELECT COUNT(*) FROM tblDeletes")), 0);
        QCOMPARE(historyCounts(file), history);
    }
};

QTEST_MAIN(TestGroupChangeData)
#include "test_groupChangeData.moc"
