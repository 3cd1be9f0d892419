// Record keys: the formatter for every family, and the counters behind them.
#include "support/TestSupport.h"

#include "platform/Clock.h"
#include "zelvo/DataComponent.h"
#include "zelvo/Keys.h"
#include "zelvo/Schema.h"
#include "zelvo/testing/Fixture.h"

#include <QLocale>
#include <QSet>
#include <QtTest>

#include <clocale>

// Registers KeyFamily for use as a QTest data column and with QFETCH.
Q_DECLARE_METATYPE(KeyFamily)

class TestKeys : public QObject
{
    Q_OBJECT

private slots:
    void keyForN_data();
    void keyForN();
    // Reuses keyForN's rows so the same expected keys are checked again under a locale whose
    // decimal point is a comma.
    void keyForNUnderCommaLocale_data() { keyForN_data(); }
    void keyForNUnderCommaLocale();
    void counterValue_data();
    void counterValue();
    void firstKeysFromFreshDatabase_data();
    void firstKeysFromFreshDatabase();
    void fiftyAddsGiveFiftyDistinctKeys();
    void addWithExistingKeyChangesNothing();
    void countersAreSharedBetweenInstances();
    void deleteAgentRules();
};

void TestKeys::keyForN_data()
{
    QTest::addColumn<KeyFamily>("family");
    QTest::addColumn<qint64>("n");
    QTest::addColumn<QString>("junket");
    QTest::addColumn<QString>("key");

    // The junket picks the first letter of a group key: "BUS" gives B and "AIR" gives A for the
    // same n.
    QTest::newRow("bus group, n 1") << KeyFamily::Group << qint64(1) << "BUS" << "B2.67";
    QTest::newRow("air group, n 1") << KeyFamily::Group << qint64(1) << "AIR" << "A2.67";
    QTest::newRow("bus group, n 3") << KeyFamily::Group << qint64(3) << "BUS" << "B8.01";
    // Keys drop trailing zeros and a bare decimal point, as B267, 17.6, P8 and D13 in these rows
    // show.
    QTest::newRow("bus group, n 100") << KeyFamily::Group << qint64(100) << "BUS" << "B267";
    QTest::newRow("confirmation number") << KeyFamily::ConfNo << qint64(2) << "" << "3.36";
    QTest::newRow("hotel reservation") << KeyFamily::Hotel << qint64(2) << "" << "3.34";
    QTest::newRow("contract") << KeyFamily::Contract << qint64(2) << "" << "3.52";
    QTest::newRow("contract, n 10") << KeyFamily::Contract << qint64(10) << "" << "17.6";
    QTest::newRow("event, n 2 (3.38 rounds to 3)") << KeyFamily::Event << qint64(2) << "" << "8.1";
    QTest::newRow("event, n 50 (84.5 rounds to even 84)") << KeyFamily::Event << qint64(50) << "" << "226.8";
    QTest::newRow("company") << KeyFamily::TransCo << qint64(2) << "" << "4";
    QTest::newRow("company, n 6") << KeyFamily::TransCo << qint64(6) << "" << "12";
    QTest::newRow("agent") << KeyFamily::Agent << qint64(1) << "" << "A2";
    QTest::newRow("agent, n 5") << KeyFamily::Agent << qint64(5) << "" << "A10";
    QTest::newRow("package") << KeyFamily::Package << qint64(2) << "" << "P3.2";
    QTest::newRow("package, n 5") << KeyFamily::Package << qint64(5) << "" << "P8";
    QTest::newRow("visit") << KeyFamily::Visit << qint64(2) << "" << "V2.6";
    QTest::newRow("visit, n 7") << KeyFamily::Visit << qint64(7) << "" << "V9.1";
    QTest::newRow("departure") << KeyFamily::Departure << qint64(2) << "" << "D2.6";
    QTest::newRow("departure, n 10") << KeyFamily::Departure << qint64(10) << "" << "D13";
}

void TestKeys::keyForN()
{
    QFETCH(KeyFamily, family);
    QFETCH(qint64, n);
    QFETCH(QString, junket);
    QFETCH(QString, key);
    QCOMPARE(Keys::make(family, n, junket), key);
}

void TestKeys::keyForNUnderCommaLocale()
{
    QFETCH(KeyFamily, family);
    QFETCH(qint64, n);
    QFETCH(QString, junket);
    QFETCH(QString, key);
    // The current default locale is saved so it can be put back; both Qt's default and the C
    // library's numeric locale are switched, so a formatter that reads either one would write a
    // comma.
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    std::setlocale(LC_NUMERIC, "de_DE.UTF-8"); // where the system has it
    // Confirms that Qt really switched, so a row cannot pass only because the locale never
    // changed.
    QCOMPARE(QLocale().decimalPoint(), QStringLiteral(","));
    const QString made = Keys::make(family, n, junket);
    // Both locales are restored before the comparison, because a failing QCOMPARE returns from the
    // function and would otherwise leave the comma locale in place for every later test.
    std::setlocale(LC_NUMERIC, "C");
    QLocale::setDefault(before);
    QCOMPARE(made, key);
}

void TestKeys::counterValue_data()
{
    QTest::addColumn<KeyFamily>("family");
    QTest::addColumn<QVariant>("counter");
    QTest::addColumn<qint64>("n");

    // As the rows show, the counter read plus one gives n (99 gives 100, 5 gives 6). Each family
    // has its own floor: 0 or Null gives group n 1, while empty text, 0 or 1 gives package n 2.
    // Visit takes the counter unchanged.
    QTest::newRow("group, 0 gives the default 1") << KeyFamily::Group << QVariant(0) << qint64(1);
    QTest::newRow("group, Null gives the default 1") << KeyFamily::Group << QVariant() << qint64(1);
    QTest::newRow("group, 99 gives 100") << KeyFamily::Group << QVariant(99) << qint64(100);
    QTest::newRow("package, empty text gives the default 2") << KeyFamily::Package << QVariant(QString()) << qint64(2);
    QTest::newRow("package, 1 gives 2 as 0 does") << KeyFamily::Package << QVariant(1) << qint64(2);
    QTest::newRow("confirmation, 5 gives 6") << KeyFamily::ConfNo << QVariant(5) << qint64(6);
    QTest::newRow("visit takes the counter as returned") << KeyFamily::Visit << QVariant(5) << qint64(5);
    QTest::newRow("departure, 0 gives the default 2") << KeyFamily::Departure << QVariant(0) << qint64(2);
}

void TestKeys::counterValue()
{
    QFETCH(KeyFamily, family);
    QFETCH(QVariant, counter);
    QFETCH(qint64, n);
    QCOMPARE(Keys::nFromCounter(family, counter), n);
}

void TestKeys::firstKeysFromFreshDatabase_data()
{
    QTest::addColumn<KeyFamily>("family");
    QTest::addColumn<QString>("junket");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");

    QTest::newRow("group") << KeyFamily::Group << "BUS" << "B2.67" << "B5.34";
    QTest::newRow("confirmation") << KeyFamily::ConfNo << "" << "3.36" << "5.04";
    QTest::newRow("hotel") << KeyFamily::Hotel << "" << "3.34" << "5.01";
    QTest::newRow("contract") << KeyFamily::Contract << "" << "3.52" << "5.28";
    QTest::newRow("event") << KeyFamily::Event << "" << "8.1" << "13.5";
    QTest::newRow("company") << KeyFamily::TransCo << "" << "4" << "6";
    QTest::newRow("agent") << KeyFamily::Agent << "" << "A2" << "A4";
    QTest::newRow("package") << KeyFamily::Package << "" << "P3.2" << "P4.8";
    QTest::newRow("visit") << KeyFamily::Visit << "" << "V2.6" << "V3.9";
    QTest::newRow("departure") << KeyFamily::Departure << "" << "D2.6" << "D3.9";
}

void TestKeys::firstKeysFromFreshDatabase()
{
    QFETCH(KeyFamily, family);
    QFETCH(QString, junket);
    QFETCH(QString, first);
    QFETCH(QString, second);
    TestEnv env;
    // Schema::createDatabase makes an empty database, so the first draw shows each counter's
    // starting key and the second shows that drawCounter advances it.
    DataComponent dc(Schema::createDatabase(env.dataDir()));
    RowSet rs = dc.drawCounter(family);
    QCOMPARE(rs.recordCount(), 1);
    // The drawn set holds exactly one row with one field, named by Keys::counterField, which is
    // what fromCounter is given.
    QCOMPARE(rs.fieldNames(), QStringList{Keys::counterField(family)});
    QCOMPARE(Keys::fromCounter(family, rs.value(Keys::counterField(family)), junket), first);
    rs = dc.drawCounter(family);
    QCOMPARE(Keys::fromCounter(family, rs.value(Keys::counterField(family)), junket), second);
}

// Fifty agents added the way the window adds them: draw, form, add. Some are
// deleted on the way; no key is issued twice, deleted ones included.
void TestKeys::fiftyAddsGiveFiftyDistinctKeys()
{
    TestEnv env;
    DataComponent dc(Schema::createDatabase(env.dataDir()));
    QSet<QString> issued;
    QStringList deleted;
    for (int i = 1; i <= 50; ++i) {
        // GetNewAgentID hands back the agent counter under the field NewAgentID; the key is drawn
        // before the agent is added, as the window does.
        const QString id = Keys::fromCounter(KeyFamily::Agent, dc.GetNewAgentID().value(QStringLiteral("NewAgentID")));
        QVERIFY2(!issued.contains(id), qPrintable(id));
        issued.insert(id);
        QVERIFY(dc.AddAgent(QStringLiteral("Agent %1").arg(i), id, QStringLiteral("Sales"), QString()));
        // Every seventh agent is deleted (i = 7, 14, …, 49), which makes seven deletions, so the
        // table ends with 1 + 50 − 7 = 44 rows, counting the one agent the new database already
        // holds.
        if (i % 7 == 0) {
            QVERIFY(dc.DeleteAgent(id));
            deleted << id;
        }
    }
    QCOMPARE(issued.size(), 50);
    QCOMPARE(dc.GetAgentRows().recordCount(), 1 + 50 - int(deleted.size()));
    // A new database instance continues where the counter stands.
    DataComponent again(dc.file());
    const QString next = Keys::fromCounter(KeyFamily::Agent, again.GetNewAgentID().value(QStringLiteral("NewAgentID")));
    // The counter lives in the file, so a new instance carries on after the fifty keys already
    // drawn; deleted agents do not give their keys back.
    QCOMPARE(next, QStringLiteral("A102"));
    QVERIFY(!issued.contains(next));
}

void TestKeys::addWithExistingKeyChangesNothing()
{
    TestEnv env;
    DataComponent dc(Fixture::build(env.dataDir(), Clock::today()));
    const int before = dc.GetAgentRows().recordCount();
    // A2 is already Maria Lopez's key in the fixture, so the add is refused and neither the row
    // count nor the names change.
    QVERIFY(!dc.AddAgent(QStringLiteral("Someone New"), QStringLiteral("A2"), QStringLiteral("X"), QStringLiteral("Y")));
    QCOMPARE(dc.GetAgentRows().recordCount(), before);
    RowSet a2 = dc.FindAgentByName(QStringLiteral("Maria Lopez"));
    QCOMPARE(a2.recordCount(), 1);
    QCOMPARE(a2.text(QStringLiteral("AgentID")), QStringLiteral("A2"));
    QCOMPARE(dc.FindAgentByName(QStringLiteral("Someone New")).recordCount(), 0);
    // A name already on record is refused too (compared without regard to case).
    QVERIFY(!dc.AddAgent(QStringLiteral("maria lopez"), QStringLiteral("A98"), QString(), QString()));
    QCOMPARE(dc.GetAgentRows().recordCount(), before);
}

void TestKeys::countersAreSharedBetweenInstances()
{
    TestEnv env;
    const QString file = Schema::createDatabase(env.dataDir());
    DataComponent one(file);
    // Two instances open the same file and draw in turn; twenty distinct keys show that they share
    // the counter through the database, not through either object.
    DataComponent two(file);
    QSet<QString> keys;
    for (int i = 0; i < 10; ++i) {
        keys.insert(Keys::fromCounter(KeyFamily::ConfNo, one.GetNewConfNo().value(QStringLiteral("NewConfNo"))));
        keys.insert(Keys::fromCounter(KeyFamily::ConfNo, two.GetNewConfNo().value(QStringLiteral("NewConfNo"))));
    }
    QCOMPARE(keys.size(), 20);
}

void TestKeys::deleteAgentRules()
{
    TestEnv env;
    DataComponent dc(Fixture::build(env.dataDir(), Clock::today()));
    QVERIFY(!dc.DeleteAgent(Schema::PlaceholderAgentID));   // the placeholder stays
    QVERIFY(!dc.DeleteAgent(QStringLiteral("A2")));          // groups still carry Maria Lopez
    QVERIFY(!dc.DeleteAgent(QStringLiteral("A998")));        // no such agent
    // A8 is the fixture's next free agent key, so this add succeeds and the delete that follows
    // has a row to remove that no group refers to.
    QVERIFY(dc.AddAgent(QStringLiteral("Temp Agent"), QStringLiteral("A8"), QString(), QString()));
    QVERIFY(dc.DeleteAgent(QStringLiteral("A8")));
    QCOMPARE(dc.FindAgentByName(QStringLiteral("Temp Agent")).recordCount(), 0);
    // The placeholder agent can still be found by name after its delete was refused.
    QCOMPARE(dc.FindAgentByName(Schema::PlaceholderAgent).recordCount(), 1);
}

// Supplies a main that runs TestKeys without a GUI application.
QTEST_GUILESS_MAIN(TestKeys)
#include "test_keys.moc"
