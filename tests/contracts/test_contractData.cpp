// The component's contract members on the standard fixture: the look-up,
// both adds with what they store and refuse, and the pre-check that agrees
// with the worksheet's list.
#include "support/TestSupport.h"
#include "zelvo/DataComponent.h"
#include "support/DbProbe.h"
#include "zelvo/testing/Fixture.h"

#include <QtTest>

namespace {

// Builds the full list of contract text fields, padded with spaces so the add's trimming and
// upper-casing can be checked. Entries not set here stay empty.
QStringList texts(const QString &groupId)
{
    QStringList t(ContractText::Count);
    t[ContractText::GroupName] = QStringLiteral(" Lakeside Church Group");
    t[ContractText::GroupID] = groupId;
    t[ContractText::TransCoID] = QStringLiteral(" 8 ");
    t[ContractText::Add1] = QStringLiteral(" 1 Club Road");
    t[ContractText::PackageID] = QStringLiteral(" pk0000");
    // Both card fields hold the masked form.
    t[ContractText::CardNumber] = QStringLiteral("************1111");
    t[ContractText::FakeCardNo] = QStringLiteral("************1111");
    return t;
}

PrintedContract contract(const QString &contractId, const QString &confNo)
{
    PrintedContract c;
    c.contractId = contractId;
    c.confNo = confNo;
    // "yes " is stored as "YES", trimmed and upper-cased.
    c.hotel = QStringLiteral("yes ");
    c.package = QStringLiteral(" NO OFFER ");
    c.rooms = 2;
    c.nights = 3;
    c.roomRate = 100;
    c.totalAmt = 769.5;
    c.arriveDate = T.addDays(5);
    // The time carries seconds, unlike the whole-minute times passed to AddContract.
    c.arriveTime = QTime(10, 0, 42);
    return c;
}

// The number of rows in tblContract, used to show that a refused add writes nothing.
int contracts(const QString &file)
{
    return DbProbe::count(file, QStringLiteral("SELECT COUNT(*) FROM tblContract"));
}

using Setup = std::function<void(Fixture::Writer &)>;

} // namespace

// Lets the setup lambdas be a QTest data column fetched with QFETCH.
Q_DECLARE_METATYPE(Setup)

class TestContractData : public QObject
{
    Q_OBJECT

private slots:
    // The worksheet's add: one row, text trimmed, keys upper-cased, the
    // visit marked and off the list, found by its confirmation number.
    void addStoresOneRowAndMarksTheVisit()
    {
        TestEnv env;
        const QString file = Fixture::build(env.dataDir(), T);
        DataComponent data(file);
        // Before the add, no contract is found under the visit's confirmation number.
        QVERIFY(data.FindContract(QStringLiteral("11.76")).isEmpty());
        const PrintedContract c = contract(QStringLiteral("7.04"), QStringLiteral("11.76"));
        // The group ID " b10.68" must come back as "B10.68", and " notes " as "notes".
        QVERIFY(data.AddContract(texts(QStringLiteral(" b10.68")), {40, 1, 2, 0, 3, 6, 2}, {100, 200, 3, 8.25},
                                 {c.arriveDate, c.arriveDate.addDays(3), QTime(10, 0), QTime(16, 0)}, c.package,
                                 QStringLiteral(" notes "), 0.0825, c.contractId, c.confNo, c.hotel));
        const QVariantMap stored =
            DbProbe::record(file, QStringLiteral("SELECT * FROM tblContract WHERE ContractID = ?"), {QStringLiteral("7.04")});
        QCOMPARE(stored.value("GroupName").toString(), QStringLiteral("Lakeside Church Group"));
        QCOMPARE(stored.value("GroupID").toString(), QStringLiteral("B10.68"));
        QCOMPARE(stored.value("TransCoID").toString(), QStringLiteral("8"));
        QCOMPARE(stored.value("PackageID").toString(), QStringLiteral("PK0000"));
        QCOMPARE(stored.value("Hotel").toString(), QStringLiteral("YES"));
        QCOMPARE(stored.value("Package").toString(), QStringLiteral("NO OFFER"));
        QCOMPARE(stored.value("Notes").toString(), QStringLiteral("notes"));
        QCOMPARE(stored.value("Active").toString(), QStringLiteral("YES"));
        QCOMPARE(stored.value("Rooms").toInt(), 2);
        QCOMPARE(stored.value("DepositAmt").toDouble(), 200.0);
        QCOMPARE(stored.value("ArriveDate").toString(), T.addDays(5).toString(Qt::ISODate));
        QCOMPARE(stored.value("ArriveTime").toString(), QStringLiteral("10:00:00"));
        QCOMPARE(stored.value("FakeCardNo").toString(), QStringLiteral("************1111"));
        // Adding the contract marks the visit in tblNewVisits.
        QCOMPARE(DbProbe::record(file, QStringLiteral("SELECT Contract FROM tblNewVisits WHERE ConfNo = '11.76'"), {})
                     .value("Contract").toString(),
                 QStringLiteral("YES"));
        QCOMPARE(data.FindContract(QStringLiteral("11.76")).recordCount(), 1);
        // The marked visit must be absent from the list of visits still needing a contract.
        RowSet list = data.GetVisitsNeedingContract(QString(), QString());
        for (list.moveFirst(); !list.eof(); list.moveNext())
            QVERIFY(list.text(QStringLiteral("ConfNo")) != QLatin1String("11.76"));
    }

    // Nothing is written when the key exists, the visit is gone, cancelled or
    // has a contract already; both adds refuse alike.
    void refusals_data()
    {
        QTest::addColumn<QString>("contractId");
        QTest::addColumn<QString>("confNo");
        QTest::addColumn<Setup>("setup");
        // The row name says 3.52 is a key the fixture already holds.
        QTest::newRow("key exists") << "3.52" << "11.76" << Setup([](Fixture::Writer &) {});
        // An empty contract key is refused.
        QTest::newRow("no key") << "" << "11.76" << Setup([](Fixture::Writer &) {});
        // 99.9 matches no visit.
        QTest::newRow("visit gone") << "7.04" << "99.9" << Setup([](Fixture::Writer &) {});
        QTest::newRow("visit cancelled") << "7.04" << "11.76" << Setup([](Fixture::Writer &w) {
            w.add(Fixture::Cancellation{.groupId = Fixture::Ids::LakesideChurch, .confNo = QStringLiteral("11.76"),
                                        .cancelledOn = T});
        });
        QTest::newRow("contract already") << "7.04" << "11.76" << Setup([](Fixture::Writer &w) {
            w.add(Fixture::Contract{.contractId = QStringLiteral("7.04x"), .groupId = Fixture::Ids::LakesideChurch,
                                    .confNo = QStringLiteral("11.76")});
        });
    }
    void refusals()
    {
        QFETCH(QString, contractId);
        QFETCH(QString, confNo);
        QFETCH(Setup, setup);
        TestEnv env;
        const QString file = Fixture::build(env.dataDir(), T);
        {
            Fixture::Writer w(file);
            setup(w);
        }
        const int before = contracts(file);
        DataComponent data(file);
        QVERIFY(!data.AddPrintedContract(texts(Fixture::Ids::LakesideChurch), contract(contractId, confNo)));
        // The same keys are passed to the other add with empty values, and it must refuse them
        // alike.
        QVERIFY(!data.AddContract(texts(Fixture::Ids::LakesideChurch), {}, {}, {}, QString(), QString(), 0, contractId,
                                  confNo, QStringLiteral("YES")));
        QCOMPARE(contracts(file), before);
    }

    // The menu's check reads one row, and only when the list has one.
    void checkAgreesWithTheList()
    {
        TestEnv env;
        const QString file = Fixture::build(env.dataDir(), T);
        DataComponent data(file);
        // FirstRow reads at most one row: enough to tell the menu whether the list is empty.
        QCOMPARE(data.GetGroupsNeedingContract(DataComponent::Read::FirstRow).recordCount(), 1);
        QCOMPARE(data.GetGroupsNeedingContract().recordCount(),
                 data.GetVisitsNeedingContract(QString(), QString()).recordCount());
        // Read a page at a time, the list is the same, in the same order.
        const auto confNos = [](RowSet rows) {
            QStringList keys;
            // The isEmpty test ends the loop at once on a set with no rows.
            for (rows.moveFirst(); !rows.isEmpty() && !rows.eof(); rows.moveNext())
                keys << rows.text(QStringLiteral("ConfNo"));
            return keys;
        };
        const QStringList all = confNos(data.GetVisitsNeedingContract(QString(), QString()));
        QCOMPARE(all, (QStringList{"8.4", "11.76", "20.16", "15.12", "16.8", "18.48"}));
        // Pages of 4 at offsets 0 and 4 give the six visits in the same order as the full read.
        QCOMPARE(confNos(data.GetVisitsNeedingContractPage(0, 4)) + confNos(data.GetVisitsNeedingContractPage(4, 4)), all);
        // A count of -1 reads from offset 2 to the end.
        QCOMPARE(confNos(data.GetVisitsNeedingContractPage(2, -1)), all.mid(2));
        {
            Fixture::Writer w(file);
            // Marking every visit empties both the full list and the first-row check.
            w.exec(QStringLiteral("UPDATE tblNewVisits SET Contract = 'YES'"));
        }
        QCOMPARE(data.GetGroupsNeedingContract(DataComponent::Read::FirstRow).recordCount(), 0);
        QCOMPARE(data.GetVisitsNeedingContract(QString(), QString()).recordCount(), 0);
        // The one-visit form still finds a visit, whatever its flags.
        QCOMPARE(data.GetVisitsNeedingContract(Fixture::Ids::LakesideChurch, QStringLiteral("11.76")).recordCount(), 1);
    }
};

// Builds a main() that runs every private slot of TestContractData.
QTEST_MAIN(TestContractData)
#include "test_contractData.moc"
