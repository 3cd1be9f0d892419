// The test databases: the standard fixture holds what its header promises,
// its counters stand after its keys, and the large sample is consistent.
#include "support/DbProbe.h"
#include "support/TestSupport.h"

#include "platform/Clock.h"
#include "zelvo/DataComponent.h"
#include "zelvo/Schema.h"
#include "zelvo/testing/Fixture.h"

#include <QDir>
#include <QtTest>

using DbProbe::value;

// Registers KeyFamily with Qt's meta-type system so nextKeysAreFree_data can declare it as a
// column with QTest::addColumn and nextKeysAreFree can read it back with QFETCH; without the
// declaration neither call compiles for this enum.
Q_DECLARE_METATYPE(KeyFamily)

class TestFixture : public QObject
{
    Q_OBJECT

private slots:
    void standardContent();
    void nextKeysAreFree_data();
    void nextKeysAreFree();
    void largeSampleIsConsistent();
};

// The fixture is built for Clock::today(), so every date below is asserted as an offset from T in
// ISO text, never as a fixed day.
void TestFixture::standardContent()
{
    TestEnv env;
    const QDate T = Clock::today();
    // Fixture::build writes a fresh database into the environment's data directory and returns its
    // path; all checks here read that file through DbProbe::value rather than through
    // DataComponent.
    const QString file = Fixture::build(env.dataDir(), T);
    // Six groups and eleven visits are the standard fixture's sizes; adding a row to the fixture
    // means changing these two numbers.
    QCOMPARE(value(file, QStringLiteral("SELECT COUNT(*) FROM tblMain")).toInt(), 6);
    QCOMPARE(value(file, QStringLiteral("SELECT COUNT(*) FROM tblNewVisits")).toInt(), 11);
    QCOMPARE(value(file, QStringLiteral("SELECT GroupName FROM tblMain WHERE GroupID = ?"), {Fixture::Ids::OBriens}).toString(),
             Fixture::Ids::OBriensName);
    // Visits carry their group's copies.
    QCOMPARE(value(file, QStringLiteral("SELECT Agent FROM tblNewVisits WHERE ConfNo = '8.4'")).toString(),
             QStringLiteral("Maria Lopez"));
    QCOMPARE(value(file, QStringLiteral("SELECT Active FROM tblNewVisits WHERE ConfNo = '11.76'")).toString(),
             QStringLiteral("NO"));
    QCOMPARE(value(file, QStringLiteral("SELECT Package FROM tblNewVisits WHERE ConfNo = '10.08'")).toString(),
             QStringLiteral("GOLD PLAY"));
    QCOMPARE(value(file, QStringLiteral("SELECT Contract FROM tblNewVisits WHERE ConfNo = '10.08'")).toString(),
             QStringLiteral("YES"));
    QCOMPARE(value(file, QStringLiteral("SELECT Cancel FROM tblNewVisits WHERE ConfNo = '13.44'")).toString(),
             QStringLiteral("YES"));
    // Dates are stored as ISO text, so the check compares strings: visit 5.04 last came seven days
    // before T.
    QCOMPARE(value(file, QStringLiteral("SELECT LastVisit FROM tblNewVisits WHERE ConfNo = '5.04'")).toString(),
             T.addDays(-7).toString(Qt::ISODate));
    // A cancellation keeps the visit's date and the day it was cancelled.
    QCOMPARE(value(file, QStringLiteral("SELECT CancelDate FROM tblCancel")).toString(), T.addDays(10).toString(Qt::ISODate));
    QCOMPARE(value(file, QStringLiteral("SELECT CancelledOn FROM tblCancel")).toString(), T.addDays(-2).toString(Qt::ISODate));
    // Every departed visit carries its visit key.
    QCOMPARE(value(file, QStringLiteral("SELECT COUNT(*) FROM tblDepartures d JOIN tblNewVisits v ON v.GroupID = d.GroupID "
                                       "AND v.ConfNo = d.ConfNo WHERE v.VisitID IS NULL OR v.VisitID <> d.VisitID")).toInt(), 0);
    QCOMPARE(value(file, QStringLiteral("SELECT COUNT(*) FROM pragma_foreign_key_check")).toInt(), 0);
}

// Each row pairs a key family with the table and column where its keys are stored and the key its
// counter should issue next; the test then checks that this key is not already taken.
void TestFixture::nextKeysAreFree_data()
{
    QTest::addColumn<KeyFamily>("family");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("next");
    QTest::newRow("group") << KeyFamily::Group << "tblMain" << "GroupID" << "B24.03";
    QTest::newRow("confirmation") << KeyFamily::ConfNo << "tblNewVisits" << "ConfNo" << "21.84";
    QTest::newRow("contract") << KeyFamily::Contract << "tblContract" << "ContractID" << "7.04";
    QTest::newRow("event") << KeyFamily::Event << "tblEvents" << "AcctNo" << "18.9";
    QTest::newRow("company") << KeyFamily::TransCo << "tblTransCo" << "TransCoID" << "10";
    QTest::newRow("agent") << KeyFamily::Agent << "tblAgents" << "AgentID" << "A8";
    QTest::newRow("package") << KeyFamily::Package << "tblPackages" << "PackageID" << "P8";
    QTest::newRow("departure") << KeyFamily::Departure << "tblDepartures" << "DepartureID" << "D5.2";
    QTest::newRow("visit") << KeyFamily::Visit << "tblNewVisits" << "VisitID" << "V5.2";
    // Hotel reservation keys are stored on the visit row, so they are looked up in
    // tblNewVisits.HotelID.
    QTest::newRow("hotel") << KeyFamily::Hotel << "tblNewVisits" << "HotelID" << "10.02";
}

void TestFixture::nextKeysAreFree()
{
    QFETCH(KeyFamily, family);
    QFETCH(QString, table);
    QFETCH(QString, column);
    QFETCH(QString, next);
    TestEnv env;
    const QString file = Fixture::build(env.dataDir(), Clock::today());
    DataComponent dc(file);
    // drawCounter returns a one-row set whose single field is named by Keys::counterField, and
    // each call advances the counter, so the key is drawn once and reused below. The "BUS" junket
    // gives group keys their leading B, as in B24.03.
    const QString key = Keys::fromCounter(family, dc.drawCounter(family).value(Keys::counterField(family)),
                                          QStringLiteral("BUS"));
    QCOMPARE(key, next);
    // Table and column come from the data table, so formatting them into the SQL lets one query
    // serve every family; the key itself is bound as a parameter.
    QCOMPARE(value(file, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?").arg(table, column), {key}).toInt(), 0);
    // A group key must also not repeat the ID of a group that was deleted, which tblDeletes keeps.
    if (family == KeyFamily::Group)
        QCOMPARE(value(file, QStringLiteral("SELECT COUNT(*) FROM tblDeletes WHERE GroupID = ?"), {key}).toInt(), 0);
}

void TestFixture::largeSampleIsConsistent()
{
    TestEnv env;
    const QDate T = Clock::today();
    Fixture::Sizes sizes;
    sizes.groups = 300;
    sizes.visits = 4000;
    sizes.agents = 20;
    sizes.companies = 30;
    sizes.packages = 10;
    sizes.contracts = 100;
    sizes.events = 40;
    sizes.deletedGroups = 25;
    // buildLarge writes the sample under the data directory; a second build further down goes to
    // another directory so the two files can be compared.
    const QString file = Fixture::buildLarge(env.dataDir(), T, sizes);
    QCOMPARE(value(file, QStringLiteral("SELECT COUNT(*) FROM tblMain")).toInt(), 300);
    QCOMPARE(value(file, QStringLiteral("SELECT COUNT(*) FROM tblNewVisits")).toInt(), 4000);
    // Agents, companies and packages each count one more than sizes asks for (20 agents give 21),
    // while groups, visits, contracts, events and deletes match their sizes exactly.
    QCOMPARE(value(file, QStringLiteral("SELECT COUNT(*) FROM tblAgents")).toInt(), 21);
    QCOMPARE(value(file, QStringLiteral("SELECT COUNT(*) FROM tblTransCo")).toInt(), 31);
    QCOMPARE(value(file, QStringLiteral("SELECT COUNT(*) FROM tblPackages")).toInt(), 11);
    QCOMPARE(value(file, QStringLiteral("SELECT COUNT(*) FROM tblContract")).toInt(), 100);
    QCOMPARE(value(file, QStringLiteral("SELECT COUNT(*) FROM tblEvents")).toInt(), 40);
    QCOMPARE(value(file, QStringLiteral("SELECT COUNT(*) FROM tblDeletes")).toInt(), 25);
    // Every past visit not cancelled departed or waits within the last 91 days; nothing ahead has departed.
    QCOMPARE(value(file, QStringLiteral("SELECT COUNT(*) FROM tblNewVisits WHERE VisitID IS NOT NULL AND NextVisit >= ?"), {T})
                 .toInt(), 0);
    // A visit dated before T minus 91 days that is neither cancelled nor departed would make this
    // count non-zero.
    QCOMPARE(value(file, QStringLiteral("SELECT COUNT(*) FROM tblNewVisits WHERE VisitID IS NULL AND Cancel = 'NO' "
                                       "AND NextVisit < ?"), {T.addDays(-91)}).toInt(), 0);
    // Each departure stands for one visit with a VisitID, so the two counts must agree;
    // cancellations likewise match visits marked Cancel = 'YES'.
    QCOMPARE(value(file, QStringLiteral("SELECT COUNT(*) FROM tblDepartures")).toInt(),
             value(file, QStringLiteral("SELECT COUNT(*) FROM tblNewVisits WHERE VisitID IS NOT NULL")).toInt());
    QCOMPARE(value(file, QStringLiteral("SELECT COUNT(*) FROM tblCancel")).toInt(),
             value(file, QStringLiteral("SELECT COUNT(*) FROM tblNewVisits WHERE Cancel = 'YES'")).toInt());
    // Without at least one cancellation the join check below would pass with nothing to check; the
    // hotel check further down guards the same way.
    QVERIFY(value(file, QStringLiteral("SELECT COUNT(*) FROM tblCancel")).toInt() > 0);
    // Cancelled 1 to 60 days before the visit, whose date is the cancellation's.
    QCOMPARE(value(file, QStringLiteral("SELECT COUNT(*) FROM tblCancel c JOIN tblNewVisits v ON v.ConfNo = c.ConfNo "
                                       "WHERE c.CancelDate <> v.NextVisit OR julianday(c.CancelDate) - julianday(c.CancelledOn) "
                                       "NOT BETWEEN 1 AND 60")).toInt(), 0);
    QVERIFY(value(file, QStringLiteral("SELECT COUNT(*) FROM tblNewVisits WHERE Hotel = 'YES'")).toInt() > 0);
    // The groups' totals are those of their departed visits.
    QCOMPARE(value(file, QStringLiteral("SELECT COUNT(*) FROM tblMain m WHERE Trips <> (SELECT COUNT(*) FROM tblNewVisits v "
                                       "WHERE v.GroupID = m.GroupID AND v.VisitID IS NOT NULL)")).toInt(), 0);
    // A group whose TotalPaidPerHead is below one cent fails, so every group must show a positive
    // amount per head.
    QCOMPARE(value(file, QStringLiteral("SELECT COUNT(*) FROM tblMain WHERE TotalPaidPerHead < 0.01")).toInt(), 0);
    // Keys are the ones the formatter makes, and the counters stand after them.
    qint64 n = 2;
    // The first 500 confirmation numbers, in insertion order, must be Keys::make at n = 2, 3, 4
    // and so on, the same sequence a fresh database's counter gives.
    for (const QString &confNo :
         DbProbe::column(file, QStringLiteral("SELECT ConfNo FROM tblNewVisits ORDER BY rowid LIMIT 500")))
        QCOMPARE(confNo, Keys::make(KeyFamily::ConfNo, n++));
    n = 2;
    // The k-th departure row carries visit and departure keys made from the same n, so the two
    // counters advance in step.
    for (const QStringList &keys :
         DbProbe::texts(file, QStringLiteral("SELECT VisitID, DepartureID FROM tblDepartures ORDER BY rowid"))) {
        QCOMPARE(keys.at(0), Keys::make(KeyFamily::Visit, n));
        QCOMPARE(keys.at(1), Keys::make(KeyFamily::Departure, n++));
    }
    QCOMPARE(value(file, QStringLiteral("SELECT COUNT(*) FROM pragma_foreign_key_check")).toInt(), 0);
    QCOMPARE(value(file, QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));

    DataComponent dc(file);
    for (KeyFamily family : {KeyFamily::Group, KeyFamily::ConfNo, KeyFamily::Hotel, KeyFamily::Contract,
                             KeyFamily::Event, KeyFamily::TransCo, KeyFamily::Agent, KeyFamily::Package,
                             KeyFamily::Visit, KeyFamily::Departure}) {
        // The next key of each family is checked against every key column, not only its own, so no
        // family's next key collides with a key of another family either.
        const QString key = Keys::fromCounter(family, dc.drawCounter(family).value(Keys::counterField(family)),
                                              QStringLiteral("BUS"));
        for (const auto &[table, column] : std::initializer_list<std::pair<const char *, const char *>>{
                 {"tblMain", "GroupID"}, {"tblDeletes", "GroupID"}, {"tblNewVisits", "ConfNo"},
                 {"tblNewVisits", "HotelID"}, {"tblNewVisits", "VisitID"}, {"tblContract", "ContractID"},
                 {"tblEvents", "AcctNo"}, {"tblTransCo", "TransCoID"}, {"tblAgents", "AgentID"},
                 {"tblPackages", "PackageID"}, {"tblDepartures", "DepartureID"}})
            QVERIFY2(value(file, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?")
                                    .arg(QString::fromLatin1(table), QString::fromLatin1(column)), {key}).toInt() == 0,
                     qPrintable(key));
    }
    // The same sizes and day give the same sample.
    const QString again = Fixture::buildLarge(QDir(env.root()).filePath(QStringLiteral("again")), T, sizes);
    // group_concat joins each visit's name, date and patrons into one string per file; equal
    // strings show the large sample depends only on sizes and T.
    QCOMPARE(value(again, QStringLiteral("SELECT group_concat(GroupName || NextVisit || Patrons) FROM tblNewVisits")),
             value(file, QStringLiteral("SELECT group_concat(GroupName || NextVisit || Patrons) FROM tblNewVisits")));
}

// QTEST_GUILESS_MAIN supplies a main that runs the test object without a GUI application.
QTEST_GUILESS_MAIN(TestFixture)
#include "test_fixture.moc"
