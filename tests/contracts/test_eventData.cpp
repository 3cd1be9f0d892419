// The data component's event contracts and contract deletions: the stored
// row, the account number taken, the visit that needs a contract again, the
// first-row checks.
#include "ContractTestKit.h"

#include "zelvo/Schema.h"

#include <QtTest>

using namespace ContractTestKit;

namespace {

// Holds the four lists AddEventContract takes, each sized by its EventCell count and indexed by
// EventCell constants. Counts start at 0, and the texts, dates and notes start empty.
struct Event
{
    QStringList texts = QStringList(EventCell::Texts);
    QList<int> counts = QList<int>(EventCell::Counts, 0);
    QVariantList dates = QVariantList(EventCell::Dates);
    QStringList notes = QStringList(EventCell::NoteCells);
};

// Fills only the cells the tests check, under the given account number.
Event sample(const QString &acctNo)
{
    Event e;
    e.texts[EventCell::Company] = QStringLiteral("Harbor Lights Gala");
    e.texts[EventCell::AcctNo] = acctNo;
    e.texts[EventCell::Phone1] = QStringLiteral("702-555-0123");
    e.texts[EventCell::Hotel] = QStringLiteral("YES");
    e.counts[EventCell::AreaCode] = 702;
    e.counts[EventCell::Guests] = 120;
    e.dates[EventCell::PartyStart] = T.addDays(3);
    e.dates[EventCell::PartyStartTime] = QTime(19, 0);
    e.dates[EventCell::PubSetUpTime] = QTime(12, 0);
    // Notes 0 to 5 get "note 0" to "note 5"; the test expects them in BevNeed, PublicNeed, Menu,
    // SpecialNeed, HotelNeed and Notes, in that order, while SetUpNeed and StaffNeed stay empty.
    for (int k = 0; k <= 5; ++k)
        e.notes[k] = QStringLiteral("note %1").arg(k);
    return e;
}

bool add(DataComponent &data, const Event &e)
{
    // The fixed numbers are the same in every call; the test reads 648 back as RoomsTotal, 250.5
    // as MenuTotal and 0.2 as FoodTipPercent.
    return data.AddEventContract(e.texts, e.counts, e.dates, 100, 0.15, 0.2, e.notes, 1500, 108, 648, 0.08,
                                 QStringLiteral("Maria Lopez"), QStringLiteral("Reno, NV  89501"), 250.5);
}

} // namespace

class TestContractData : public QObject
{
    Q_OBJECT

private slots:
    // One row under the account number, each note in the column the printed
    // contract heads with it; EventID the highest + 1; a taken number refused.
    void addsAnEventContract()
    {
        TestEnv env;
        const QString file = Fixture::build(env.dataDir(), T);
        DataComponent data(file);
        QVERIFY(add(data, sample(QStringLiteral("21.6"))));
        const QVariantMap row = DbProbe::record(file, QStringLiteral("SELECT * FROM tblEvents WHERE AcctNo = '21.6'"));
        // The fixture's highest EventID is 2, so the new row gets 2 + 1 = 3.
        QCOMPARE(row.value("EventID").toInt(), 3);
        QCOMPARE(row.value("Company").toString(), QStringLiteral("Harbor Lights Gala"));
        QCOMPARE(row.value("FullCity").toString(), QStringLiteral("Reno, NV  89501"));
        QCOMPARE(row.value("Phone1").toString(), QStringLiteral("702-555-0123"));
        QCOMPARE(row.value("AreaCode").toInt(), 702);
        // Dates are stored as ISO text and times as HH:mm:ss text.
        QCOMPARE(row.value("PartyStart").toString(), T.addDays(3).toString(Qt::ISODate));
        QCOMPARE(row.value("PartyStartTime").toString(), QStringLiteral("19:00:00"));
        QCOMPARE(row.value("PubSetUpTime").toString(), QStringLiteral("12:00:00"));
        QCOMPARE(row.value("RoomsTotal").toDouble(), 648.0);
        QCOMPARE(row.value("MenuTotal").toDouble(), 250.5);
        QCOMPARE(row.value("FoodTipPercent").toDouble(), 0.2);
        const QStringList columns = {"BevNeed", "PublicNeed", "Menu", "SpecialNeed", "HotelNeed", "Notes"};
        for (int k = 0; k < columns.size(); ++k)
            QCOMPARE(row.value(columns.at(k)).toString(), QStringLiteral("note %1").arg(k));
        QCOMPARE(row.value("SetUpNeed").toString(), QString());
        QCOMPARE(row.value("StaffNeed").toString(), QString());

        // A second add under the taken account number 21.6 is refused, and so is an empty account
        // number; neither writes a row, so the count stays at the fixture's two plus the new one.
        QVERIFY(!add(data, sample(QStringLiteral("21.6"))));
        QVERIFY(!add(data, sample(QString())));
        QCOMPARE(DbProbe::count(file, QStringLiteral("SELECT COUNT(*) FROM tblEvents")), 3);
        QCOMPARE(DbProbe::count(file, QStringLiteral("SELECT COUNT(*) FROM tblEvents WHERE Company = 'Harbor Lights Gala'")), 1);
    }

    void deletesAnEventContract()
    {
        TestEnv env;
        const QString file = Fixture::build(env.dataDir(), T);
        DataComponent data(file);
        QVERIFY(data.DeleteEventContract(QStringLiteral("8.1")));
        // The second delete returns false because the row is already gone; one event remains.
        QVERIFY(!data.DeleteEventContract(QStringLiteral("8.1")));
        QCOMPARE(data.GetEventList().recordCount(), 1);
    }

    void deleteContract_data()
    {
        QTest::addColumn<QString>("contractId");
        QTest::addColumn<QString>("groupId");
        QTest::addColumn<bool>("secondContract");
        QTest::addColumn<bool>("deleted");
        QTest::addColumn<bool>("visitListed");
        // A second contract under the same group and confirmation 10.08 keeps the visit off the
        // list; a wrong group key or an unknown number deletes nothing.
        QTest::newRow("the visit's only contract") << "3.52" << "B5.34" << false << true << true;
        QTest::newRow("another contract stays") << "3.52" << "B5.34" << true << true << false;
        QTest::newRow("another group's key") << "3.52" << "B2.67" << false << false << false;
        QTest::newRow("no such contract") << "9.99" << "B5.34" << false << false << false;
    }

    // The row of that number and group goes; the visit needs a contract
    // again once none of its own is left.
    void deleteContract()
    {
        QFETCH(QString, contractId);
        QFETCH(QString, groupId);
        QFETCH(bool, secondContract);
        TestEnv env;
        const QString file = Fixture::build(env.dataDir(), T);
        if (secondContract)
            Fixture::Writer(file).add(Fixture::Contract{.contractId = QStringLiteral("7.04"),
                                                        .groupId = QStringLiteral("B5.34"),
                                                        .confNo = QStringLiteral("10.08")});
        DataComponent data(file);
        QTEST(data.DeleteContract(contractId, groupId), "deleted");
        QTEST(visitsNeedingContract(file).contains(QStringLiteral("10.08")), "visitListed");
        // Reuses the deleted column: row 3.52 is gone exactly when the delete succeeded.
        QTEST(DbProbe::count(file, QStringLiteral("SELECT COUNT(*) FROM tblContract WHERE ContractID = '3.52'")) == 0,
              "deleted");
    }

    void firstRowChecks_data()
    {
        QTest::addColumn<bool>("empty");
        QTest::newRow("standard database") << false;
        QTest::newRow("empty database") << true;
    }

    // The checks read one row of what the lists hold, nothing when they are empty.
    void firstRowChecks()
    {
        QFETCH(bool, empty);
        TestEnv env;
        const QString file = empty ? Schema::createDatabase(env.dataDir()) : Fixture::build(env.dataDir(), T);
        DataComponent data(file);
        using Read = DataComponent::Read;
        // FirstRow reads at most one row, so the checks see 1 over the fixture and 0 when empty;
        // the full lists hold 2.
        QCOMPARE(data.GetContractRows(Read::FirstRow).recordCount(), empty ? 0 : 1);
        QCOMPARE(data.GetEventList(QDate(), Read::FirstRow).recordCount(), empty ? 0 : 1);
        QCOMPARE(data.GetContractList().recordCount(), empty ? 0 : 2);
        QCOMPARE(data.GetEventList().recordCount(), empty ? 0 : 2);
    }
};

QTEST_MAIN(TestContractData)
#include "test_eventData.moc"
