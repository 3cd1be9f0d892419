// The sales agent members: the list, the update that carries a new name to
// the agent's groups, and the reassignment of one agent's groups to another.
#include "support/DbProbe.h"
#include "support/TestSupport.h"

#include "platform/Clock.h"
#include "zelvo/DataComponent.h"
#include "zelvo/Schema.h"
#include "zelvo/testing/Fixture.h"

#include <QtTest>

namespace {

// Each group's key, agent key and stored agent name, ordered by group so that a snapshot taken
// before a call can be compared row for row with one taken after it.
const QString kGroups = QStringLiteral("SELECT GroupID, AgentID, Agent FROM tblMain ORDER BY GroupID");
// Every agent row's four visible fields in key order; comparing the snapshots from before and
// after a call shows whether any agent row changed.
const QString kAgents = QStringLiteral("SELECT AgentID, AgentName, Dept, Notes FROM tblAgents ORDER BY AgentID");
// The agent name as written into visits, contracts, events and cancellations, tagged with its
// table's word and ordered by that word and then the row key, so one snapshot covers all four
// tables; the tests expect it never to change, whatever the member under test does.
const QString kCopies = QStringLiteral(
    "SELECT 'visit', ConfNo, Agent FROM tblNewVisits UNION ALL SELECT 'contract', ContractID, Agent FROM tblContract "
    "UNION ALL SELECT 'event', AcctNo, Agent FROM tblEvents UNION ALL SELECT 'cancel', ConfNo, Agent FROM tblCancel "
    "ORDER BY 1, 2");

// Walks the set from its first row to eof and gathers one field's text per row, in the set's
// order; a set with no rows gives an empty list.
QStringList column(RowSet set, const char *field)
{
    QStringList texts;
    for (set.moveFirst(); !set.eof(); set.moveNext())
        texts << set.text(QString::fromLatin1(field));
    return texts;
}

// The agent's version, as the update window reads it with its list.
QVariant version(const QString &file, const QString &agentId)
{
    // Reads the RowVersion stored for agentId at this moment, so a refusal in the update tests
    // comes from the rules under test and not from a stale version.
    return DbProbe::rowVersion(file, QStringLiteral("tblAgents"), QStringLiteral("AgentID"), agentId);
}

} // namespace

// Each slot builds its own fixture database in a fresh TestEnv, so no change made by one test is
// seen by another; DbProbe reads the file directly, beside the DataComponent under test.
class TestAgents : public QObject
{
    Q_OBJECT

private slots:
    // Real agents by name with their four fields; the placeholder only when asked.
    void listsAgentsByName()
    {
        TestEnv env;
        DataComponent dc(Fixture::build(env.dataDir(), Clock::today()));
        RowSet real = dc.GetAgentList();
        // Besides the four visible fields, the list carries RowVersion, which callers hand back to
        // UpdateAgent.
        QCOMPARE(real.fieldNames(), (QStringList{"AgentID", "AgentName", "Dept", "Notes", "RowVersion"}));
        // Sorted by name rather than by key: these three agents have the keys A6, A2 and A4, and
        // the placeholder is left out by default.
        QCOMPARE(column(real, "AgentName"), (QStringList{"Ann Ito", "Maria Lopez", "Tom Becker"}));
        // With true the placeholder joins the list; its name sorts after the three others, so its
        // key A0 comes last.
        QCOMPARE(column(dc.GetAgentList(true), "AgentID"), (QStringList{"A6", "A2", "A4", "A0"}));
    }

    // The rows set the rules: the key matches in any case, an agent may keep its own name in other
    // capitals, and a name held by another agent or by the placeholder, in any case, is refused.
    // The placeholder itself and unknown keys cannot be updated.
    void updateAgent_data()
    {
        QTest::addColumn<QString>("agentId");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("updated");
        QTest::newRow("renamed") << "A2" << "Maria Vega" << true;
        QTest::newRow("own name in capitals") << "A2" << "MARIA LOPEZ" << true;
        QTest::newRow("key in another case") << "a2" << "Maria Vega" << true;
        QTest::newRow("another agent's name in any case") << "A2" << "tom becker" << false;
        QTest::newRow("the placeholder's name") << "A2" << "unassigned" << false;
        QTest::newRow("the placeholder") << "A0" << "Nobody Yet" << false;
        QTest::newRow("no such agent") << "A98" << "Maria Vega" << false;
    }

    // The agent and the groups that name it take the values; visits,
    // contracts, events and cancellations keep the name they were written
    // with. A refusal changes nothing.
    void updateAgent()
    {
        QFETCH(QString, agentId);
        QFETCH(QString, name);
        QFETCH(bool, updated);
        TestEnv env;
        const QString file = Fixture::build(env.dataDir(), Clock::today());
        // The snapshots are taken before the DataComponent opens the file, so they hold the
        // fixture untouched.
        const QList<QStringList> agents = DbProbe::texts(file, kAgents);
        const QList<QStringList> groups = DbProbe::texts(file, kGroups);
        const QList<QStringList> copies = DbProbe::texts(file, kCopies);
        DataComponent dc(file);
        // Dept and Notes are fixed for every row; the Notes value holds a newline, to show that
        // multi-line text is stored as given.
        QCOMPARE(dc.UpdateAgent(agentId, name, QStringLiteral("Tours"), QStringLiteral("line one\nline two"),
                                version(file, agentId)),
                 updated);
        // This holds for every row, accepted or refused: the copies elsewhere keep the old name.
        QCOMPARE(DbProbe::texts(file, kCopies), copies);
        if (!updated) {
            QCOMPARE(DbProbe::texts(file, kAgents), agents);
            QCOMPARE(DbProbe::texts(file, kGroups), groups);
            return;
        }
        // Every accepted row targets A2, the lowercased key a2 included, so the stored row is
        // checked under A2.
        QCOMPARE(DbProbe::texts(file, QStringLiteral("SELECT AgentName, Dept, Notes FROM tblAgents WHERE AgentID = 'A2'")),
                 (QList<QStringList>{{name, "Tours", "line one\nline two"}}));
        // The fixture's groups under A2 are B2.67 and B5.34; both now carry the new name exactly
        // as passed, capitals included.
        QCOMPARE(DbProbe::texts(file, QStringLiteral("SELECT GroupID, AgentID, Agent FROM tblMain WHERE Agent = '%1' "
                                           "ORDER BY GroupID").arg(name)),
                 (QList<QStringList>{{"B2.67", "A2", name}, {"B5.34", "A2", name}}));
        // No group of another agent took the name, so the rename reached only the groups keyed A2.
        QCOMPARE(DbProbe::texts(file, QStringLiteral("SELECT COUNT(*) FROM tblMain WHERE AgentID <> 'A2' AND Agent = '%1'")
                                .arg(name)),
                 (QList<QStringList>{{"0"}}));
    }

    // A group that lost its key follows its agent by the old name, and gets the key.
    void updateReachesKeylessGroup()
    {
        TestEnv env;
        const QString file = Fixture::build(env.dataDir(), Clock::today());
        // With its AgentID cleared, B5.34 is tied to A2 only by its stored name, Maria Lopez.
        Fixture::Writer(file).exec(QStringLiteral("UPDATE tblMain SET AgentID = NULL WHERE GroupID = 'B5.34'"));
        DataComponent dc(file);
        QVERIFY(dc.UpdateAgent(QStringLiteral("A2"), QStringLiteral("Maria Vega"), QString(), QString(),
                               version(file, QStringLiteral("A2"))));
        // The group both took the new name and got A2 back as its key.
        QCOMPARE(DbProbe::texts(file, QStringLiteral("SELECT AgentID, Agent FROM tblMain WHERE GroupID = 'B5.34'")),
                 (QList<QStringList>{{"A2", "Maria Vega"}}));
    }

    // An empty moved list means ReassignAgent returns false. The old name matches in any case. The
    // new name must match the name stored under newId in any case, as UNASSIGNED for A0 shows.
    // Nothing moves for an unknown old name, a wrong or unknown key, the same agent on both sides,
    // or an agent without groups.
    void reassignAgent_data()
    {
        QTest::addColumn<QString>("oldName");
        QTest::addColumn<QString>("newName");
        QTest::addColumn<QString>("newId");
        QTest::addColumn<QStringList>("moved"); // the groups that now carry the new agent
        QTest::newRow("A4 to A6") << "Tom Becker" << "Ann Ito" << "A6" << QStringList{"A8.01", "B10.68"};
        QTest::newRow("old name in capitals") << "TOM BECKER" << "Ann Ito" << "A6" << QStringList{"A8.01", "B10.68"};
        QTest::newRow("to the placeholder") << "Tom Becker" << "UNASSIGNED" << "A0" << QStringList{"A8.01", "B10.68"};
        QTest::newRow("old agent gone") << "Nobody Here" << "Ann Ito" << "A6" << QStringList{};
        QTest::newRow("new key holds another name") << "Tom Becker" << "Maria Lopez" << "A6" << QStringList{};
        QTest::newRow("new key gone") << "Tom Becker" << "Ann Ito" << "A98" << QStringList{};
        QTest::newRow("one agent on both sides") << "Tom Becker" << "tom becker" << "A4" << QStringList{};
        QTest::newRow("an agent without groups") << "Lee Park" << "Ann Ito" << "A6" << QStringList{};
    }

    // The groups of the old agent take the new agent's key and stored name;
    // no agent row and no copy elsewhere changes. False changes nothing.
    void reassignAgent()
    {
        QFETCH(QString, oldName);
        QFETCH(QString, newName);
        QFETCH(QString, newId);
        QFETCH(QStringList, moved);
        TestEnv env;
        const QString file = Fixture::build(env.dataDir(), Clock::today());
        // Lee Park, key A8, is added without groups for the last data row.
        Fixture::Writer(file).add(Fixture::Agent{.id = QStringLiteral("A8"), .name = QStringLiteral("Lee Park")});
        const QList<QStringList> agents = DbProbe::texts(file, kAgents);
        // Not const: the expected state is built from this snapshot by rewriting the moved rows.
        QList<QStringList> groups = DbProbe::texts(file, kGroups);
        const QList<QStringList> copies = DbProbe::texts(file, kCopies);
        DataComponent dc(file);
        // The call returns true exactly when some group is expected to move.
        QCOMPARE(dc.ReassignAgent(oldName, newName, newId), !moved.isEmpty());
        // The name as stored under newId, not as passed, because moved groups must carry the
        // stored spelling; with no such row this is an empty string, which only rows that move
        // nothing reach.
        const QString storedName = DbProbe::texts(file, QStringLiteral("SELECT AgentName FROM tblAgents WHERE AgentID = '%1'")
                                                  .arg(newId)).value(0).value(0);
        for (QStringList &group : groups)
            if (moved.contains(group.at(0)))
                group = QStringList{group.at(0), newId, storedName};
        QCOMPARE(DbProbe::texts(file, kGroups), groups);
        QCOMPARE(DbProbe::texts(file, kAgents), agents);
        QCOMPARE(DbProbe::texts(file, kCopies), copies);
    }

    // Groups go to the placeholder and back; then the emptied agent can go.
    void placeholderBothWays()
    {
        TestEnv env;
        const QString file = Fixture::build(env.dataDir(), Clock::today());
        // With its key cleared, B10.68 is linked to Tom Becker only by name.
        Fixture::Writer(file).exec(QStringLiteral("UPDATE tblMain SET AgentID = NULL WHERE GroupID = 'B10.68'"));
        const QList<QStringList> agents = DbProbe::texts(file, kAgents);
        DataComponent dc(file);
        // Tom Becker's groups, B10.68 included, move to the placeholder A0.
        QVERIFY(dc.ReassignAgent(QStringLiteral("Tom Becker"), QStringLiteral("UNASSIGNED"), QStringLiteral("A0")));
        QVERIFY(dc.ReassignAgent(QStringLiteral("UNASSIGNED"), QStringLiteral("Ann Ito"), QStringLiteral("A6")));
        // Both key and name must agree, so B10.68 also got a key back on its way through the
        // placeholder.
        QCOMPARE(DbProbe::texts(file, QStringLiteral("SELECT GroupID FROM tblMain WHERE AgentID = 'A6' AND Agent = 'Ann Ito' "
                                           "ORDER BY GroupID")),
                 (QList<QStringList>{{"A8.01"}, {"B10.68"}, {"B13.35"}, {"B16.02"}}));
        QCOMPARE(DbProbe::texts(file, kAgents), agents);
        // The placeholder can be neither renamed nor deleted, even with its current version.
        QVERIFY(!dc.UpdateAgent(Schema::PlaceholderAgentID, QStringLiteral("Someone"), QString(), QString(),
                                version(file, Schema::PlaceholderAgentID)));
        QVERIFY(!dc.DeleteAgent(Schema::PlaceholderAgentID));
        // After the moves A4 has no groups, and its delete is expected to succeed.
        QVERIFY(dc.DeleteAgent(QStringLiteral("A4")));
    }

    // Quotes, percent signs and underscores are stored and matched as typed.
    void oddTextRoundTrips()
    {
        TestEnv env;
        const QString file = Fixture::build(env.dataDir(), Clock::today());
        DataComponent dc(file);
        const QString obrien = QStringLiteral("O'Brien");
        const QString offer = QStringLiteral("50% off_x");
        QVERIFY(dc.AddAgent(obrien, QStringLiteral("A8"), offer, offer));
        // An underscore is matched literally and not as a one-character wildcard, so O_Brien finds
        // no agent.
        QCOMPARE(dc.FindAgentByName(QStringLiteral("O_Brien")).recordCount(), 0);
        QCOMPARE(dc.FindAgentByName(obrien).text(QStringLiteral("AgentID")), QStringLiteral("A8"));
        QVERIFY(dc.ReassignAgent(QStringLiteral("Tom Becker"), obrien, QStringLiteral("A8")));
        // The new name holds a percent sign and an underscore, and the quoted text goes into the
        // other two fields.
        QVERIFY(dc.UpdateAgent(QStringLiteral("A8"), offer, obrien, obrien, version(file, QStringLiteral("A8"))));
        // A percent sign is matched literally too, so the prefix 50% does not find 50% off_x.
        QCOMPARE(dc.FindAgentByName(QStringLiteral("50%")).recordCount(), 0);
        // Taken literally, 50_ off_x names no agent, so nothing moves and the result is false.
        QVERIFY(!dc.ReassignAgent(QStringLiteral("50_ off_x"), QStringLiteral("Ann Ito"), QStringLiteral("A6")));
        RowSet listed = dc.GetAgentList();
        // The renamed agent lists first, because a name starting with 5 sorts before the letters
        // that start the other names.
        listed.moveFirst();
        QCOMPARE(listed.text(QStringLiteral("AgentName")), offer);
        QCOMPARE(listed.text(QStringLiteral("Dept")), obrien);
        QCOMPARE(listed.text(QStringLiteral("Notes")), obrien);
        // Tom Becker's two groups, A8.01 and B10.68, moved to A8 and now carry its new name.
        QCOMPARE(DbProbe::texts(file, QStringLiteral("SELECT GroupID FROM tblMain WHERE Agent = '50% off_x' ORDER BY GroupID")),
                 (QList<QStringList>{{"A8.01"}, {"B10.68"}}));
        // Moving them on to Ann Ito empties A8, and only then is it deleted.
        QVERIFY(dc.ReassignAgent(offer, QStringLiteral("Ann Ito"), QStringLiteral("A6")));
        QVERIFY(dc.DeleteAgent(QStringLiteral("A8")));
    }
};

QTEST_MAIN(TestAgents)
#include "test_agents.moc"
