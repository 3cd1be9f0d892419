// Text with ', %, _ and " goes to the database as it is typed and comes back
// unchanged through every member that takes text; none of these characters
// acts as a wildcard or ends a text.
#include "support/DbProbe.h"
#include "support/TestSupport.h"

#include "platform/Clock.h"
#include "zelvo/DataComponent.h"
#include "zelvo/Schema.h"
#include "zelvo/SqlConnection.h"
#include "zelvo/testing/Fixture.h"

#include <QtTest>

namespace {
// Every character here quotes or matches specially in SQL: the apostrophe and double quote delimit
// literals and identifiers, and the percent and underscore are LIKE wildcards.
const QString Odd = QStringLiteral("O'Brien's 100% _Club_ \"Tours\"");
// OddId and OddConf carry the same characters into key columns: a group or agent ID, and a
// confirmation number.
const QString OddId = QStringLiteral("B'1%_\"");
const QString OddConf = QStringLiteral("3'36%_\"");
}

class TestTextRoundTrip : public QObject
{
    Q_OBJECT

private slots:
    void groupAndVisitKeys();
    void agents();
    void wildcardsMatchThemselvesOnly_data();
    void wildcardsMatchThemselvesOnly();
    void likePrefixEscapesWildcards();
};

void TestTextRoundTrip::groupAndVisitKeys()
{
    TestEnv env;
    const QDate T = Clock::today();
    const QString file = Schema::createDatabase(env.dataDir());
    {
        // The writer lives only inside these braces, so its work on the file is finished before
        // DataComponent opens it.
        Fixture::Writer w(file);
        w.add(Fixture::Group{.id = OddId, .name = Odd, .contact = Odd});
        w.add(Fixture::Group{.id = QStringLiteral("B1"), .name = QStringLiteral("Plain Group")});
        w.add(Fixture::Visit{.groupId = OddId, .confNo = OddConf, .date = T.addDays(2), .hotel = QStringLiteral("YES"),
                             .nights = 1});
        w.add(Fixture::Visit{.groupId = QStringLiteral("B1"), .confNo = QStringLiteral("5.04"), .date = T.addDays(2),
                             .hotel = QStringLiteral("YES"), .nights = 1});
        // A visit two days past with no hotel, the only row the departure query below is expected
        // to return.
        w.add(Fixture::Visit{.groupId = OddId, .confNo = QStringLiteral("6.72"), .date = T.addDays(-2)});
    }
    DataComponent dc(file);

    RowSet g = dc.GetGroups(OddId);
    QCOMPARE(g.recordCount(), 1);
    QCOMPARE(g.text(QStringLiteral("GroupID")), OddId);
    QCOMPARE(g.text(QStringLiteral("GroupName")), Odd);

    RowSet hotel = dc.GetHotelArrivalsWithinDays(5, OddId);
    QCOMPARE(hotel.recordCount(), 1);
    QCOMPARE(hotel.text(QStringLiteral("ConfNo")), OddConf);
    QCOMPARE(hotel.text(QStringLiteral("GroupName")), Odd);
    // Without the key, both arrivals two days ahead come back, the odd group's and B1's; with
    // OddId only one does, so the key filtered by equality rather than as a pattern.
    QCOMPARE(dc.GetHotelArrivalsWithinDays(5).recordCount(), 2);
    QCOMPARE(dc.GetHotelArrivalsOnDate(T.addDays(2), OddId).recordCount(), 1);

    RowSet contract = dc.GetVisitsNeedingContract(OddId, OddConf);
    QCOMPARE(contract.recordCount(), 1);
    QCOMPARE(contract.text(QStringLiteral("Contact")), Odd);

    RowSet departures = dc.GetDepartureCandidates(T, T.addDays(-91), OddId);
    QCOMPARE(departures.recordCount(), 1);
    QCOMPARE(departures.text(QStringLiteral("ConfNo")), QStringLiteral("6.72"));
    QCOMPARE(departures.text(QStringLiteral("GroupName")), Odd);
}

void TestTextRoundTrip::agents()
{
    TestEnv env;
    DataComponent dc(Schema::createDatabase(env.dataDir()));
    // The notes mix quotes, a percent, an underscore, a line break and statement-like text, all of
    // which must be stored as plain data.
    const QString notes = QStringLiteral("Says \"it's 50% off\" for group_a;\nsecond line; DROP TABLE tblAgents; --");
    QVERIFY(dc.AddAgent(Odd, OddId, Odd, notes));
    RowSet found = dc.FindAgentByName(Odd);
    QCOMPARE(found.recordCount(), 1);
    QCOMPARE(found.text(QStringLiteral("AgentID")), OddId);
    QCOMPARE(found.text(QStringLiteral("AgentName")), Odd);
    RowSet all = dc.GetAgentRows();
    // Two rows: the agent a new database starts with plus the one just added, as the count of 1
    // after the delete confirms.
    QCOMPARE(all.recordCount(), 2);
    QVERIFY(dc.DeleteAgent(OddId));
    QCOMPARE(dc.FindAgentByName(Odd).recordCount(), 0);
    QCOMPARE(dc.GetAgentRows().recordCount(), 1); // the table is still there
}

void TestTextRoundTrip::wildcardsMatchThemselvesOnly_data()
{
    QTest::addColumn<QString>("name");
    // Each name misses Odd only if quotes and wildcards are taken literally: an underscore
    // standing for the apostrophe, a prefix ending in percent, the apostrophe doubled as inside an
    // SQL literal, or nothing at all.
    QTest::newRow("percent") << "%";
    QTest::newRow("underscore for the apostrophe") << "O_Brien's 100% _Club_ \"Tours\"";
    QTest::newRow("prefix with percent") << "O'Brien's 100%";
    QTest::newRow("doubled quote") << "O''Brien's 100% _Club_ \"Tours\"";
    QTest::newRow("empty") << "";
}

void TestTextRoundTrip::wildcardsMatchThemselvesOnly()
{
    QFETCH(QString, name);
    TestEnv env;
    DataComponent dc(Schema::createDatabase(env.dataDir()));
    // Only Odd exists as an added agent, under A2, so every lookup by these names must come back
    // empty.
    QVERIFY(dc.AddAgent(Odd, QStringLiteral("A2"), QString(), QString()));
    QCOMPARE(dc.FindAgentByName(name).recordCount(), 0);
    QCOMPARE(dc.GetGroups(name).recordCount(), 0);
    QVERIFY(!dc.DeleteAgent(name));
    // Still the starting agent plus A2: the refused delete removed nothing.
    QCOMPARE(dc.GetAgentRows().recordCount(), 2);
}

void TestTextRoundTrip::likePrefixEscapesWildcards()
{
    // likePrefix backslash-escapes percent, underscore and the backslash itself, leaves the
    // apostrophe alone and appends a percent, so 1%_\' becomes 1\%\_\\'%.
    QCOMPARE(likePrefix(QStringLiteral("89")), QStringLiteral("89%"));
    QCOMPARE(likePrefix(QStringLiteral("1%_\\'")), QStringLiteral("1\\%\\_\\\\'%"));
    TestEnv env;
    const QString file = Schema::createDatabase(env.dataDir());
    {
        SqlConnection db(file);
        for (const char *city : {"100% Town", "100 Mile House", "Snake_River", "SnakeXRiver"})
            db.exec(QStringLiteral("INSERT INTO tblZipCodes (City, State, ZipCode) VALUES (?, 'NV', '89001')"),
                    {QString::fromLatin1(city)}, QStringLiteral("test"));
    }
    auto count = [&](const QString &prefix) {
        // The ESCAPE clause names the backslash, the same escape character likePrefix writes.
        return DbProbe::count(file, QStringLiteral("SELECT COUNT(*) FROM tblZipCodes WHERE City LIKE ? ESCAPE '\\'"),
                              {likePrefix(prefix)});
    };
    // 100% matches only 100% Town, 100 matches both cities that start so, Snake_ rejects
    // SnakeXRiver, and snake finds both Snake rows, so this LIKE ignores case.
    QCOMPARE(count(QStringLiteral("100%")), 1);
    QCOMPARE(count(QStringLiteral("100")), 2);
    QCOMPARE(count(QStringLiteral("Snake_")), 1);
    QCOMPARE(count(QStringLiteral("snake")), 2);
}

QTEST_GUILESS_MAIN(TestTextRoundTrip)
#include "test_textRoundTrip.moc"
