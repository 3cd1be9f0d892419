// The component's members behind the departure, cancellation and manifest
// windows, on the standard fixture.
#include "support/TestSupport.h"

#include "platform/Error.h"
#include "zelvo/DataComponent.h"
#include "zelvo/Keys.h"
#include "support/DbProbe.h"
#include "zelvo/testing/Fixture.h"

#include <QtTest>

namespace {

// Every row of the tables a departure, cancellation or manifest touches.
QStringList snapshot(const QString &file)
{
    // Each row is prefixed with its table's name, and the tables are read in a fixed order and by
    // rowid. Two snapshots are therefore equal only when no row in these five tables was added,
    // removed or changed.
    QStringList rows;
    for (const char *table : {"tblMain", "tblNewVisits", "tblDepartures", "tblCancel", "tblContract"}) {
        const QString name = QString::fromLatin1(table);
        for (const QString &row : DbProbe::rows(file, QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(name), {}, QString()))
            rows << name + QLatin1Char(':') + row;
    }
    return rows;
}

QVariantMap visitRow(const QString &file, const QString &confNo)
{
    return DbProbe::record(file, QStringLiteral("SELECT * FROM tblNewVisits WHERE ConfNo = ?"), {confNo});
}

// An empty map means the group has no row, as deletedGroupsVisitDeparts checks after the delete.
QVariantMap groupRow(const QString &file, const QString &groupId)
{
    return DbProbe::record(file, QStringLiteral("SELECT * FROM tblMain WHERE GroupID = ?"), {groupId});
}

} // namespace

class TestDepartureData : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // Each test gets a fresh environment and fixture file, so no test sees another's writes;
        // cleanup drops the environment again.
        m_env = std::make_unique<TestEnv>();
        // The fixture is built for date T, and every date below is reckoned from it.
        m_file = Fixture::build(m_env->dataDir(), T);
    }
    void cleanup() { m_env.reset(); }

    // The visit takes the actual figures and its key, the group its totals.
    void departureIsRecorded()
    {
        // Seeds the group with earlier totals so the save's sums can be traced. 2 trips become 3,
        // 79 patrons plus the visit's 40 make 119, and 21800 coin-in plus the visit's 1000 makes
        // 22800.
        Fixture::Writer(m_file).exec(QStringLiteral("UPDATE tblMain SET Trips = 2, TotalPatrons = 79, TotalCoinIn = 21800, "
                                                    "TotalPaidPerHead = 0.01, LastVisit = ? WHERE GroupID = ?"),
                                     {T.addDays(-30), Fixture::Ids::ValleyBingo});
        DataComponent dc(m_file);
        // The keys the departure save draws: D5.2 and V5.2.
        QCOMPARE(Keys::fromCounter(KeyFamily::Departure, dc.GetNewDepartureID().value(QStringLiteral("NewDepartureID"))),
                 QStringLiteral("D5.2"));
        QCOMPARE(Keys::fromCounter(KeyFamily::Visit, dc.GetNewVisitID().value(QStringLiteral("NewVisitID"))),
                 QStringLiteral("V5.2"));
        // Before the save no departure exists for visit 6.72.
        QVERIFY(dc.FindDeparture(Fixture::Ids::ValleyBingo, QString(), QStringLiteral("6.72")).isEmpty());
        QDate arrive = T.addDays(-3);
        // arrive is handed over as a variable; the next check shows the call leaves it at T minus
        // 3 days.
        dc.PrepareDeparture(Fixture::Ids::ValleyBingo, arrive);
        QCOMPARE(arrive, T.addDays(-3));

        // The fixture's waiting departure is for visit 6.72 of Valley Bingo, the visit and group
        // read back below.
        QVERIFY(dc.RecordDeparture(Fixture::waitingDeparture(T)));

        const QVariantMap group = groupRow(m_file, Fixture::Ids::ValleyBingo);
        QCOMPARE(group.value("Trips").toInt(), 3);
        QCOMPARE(group.value("TotalPatrons").toInt(), 119);
        QCOMPARE(group.value("TotalCoinIn").toDouble(), 22800.0);
        // 0.01 plus the visit's TripPerHead of 100 (40 patrons at 2.50 a head) gives 100.01.
        QCOMPARE(group.value("TotalPaidPerHead").toDouble(), 100.01);
        // 22800 coin-in over 119 patrons is 191.596..., which is stored as 191.60.
        QCOMPARE(group.value("AvgCoinIn").toDouble(), 191.60);
        QCOMPARE(group.value("LastVisit").toString(), T.addDays(-3).toString(Qt::ISODate));
        QCOMPARE(group.value("NextVisit").toString(), T.addDays(1).toString(Qt::ISODate));
        const QVariantMap visit = visitRow(m_file, QStringLiteral("6.72"));
        QCOMPARE(visit.value("VisitID").toString(), QStringLiteral("V5.2"));
        QCOMPARE(visit.value("Patrons").toInt(), 40);
        QCOMPARE(visit.value("CoinIn").toDouble(), 1000.0);
        QCOMPARE(visit.value("PaidPerHead").toDouble(), 2.5);
        QCOMPARE(visit.value("TripPerHead").toDouble(), 100.0);
        QCOMPARE(visit.value("DepartDate").toString(), T.addDays(-3).toString(Qt::ISODate));
        QCOMPARE(visit.value("DepartTime").toString(), QStringLiteral("13:00:00"));
        // The visit row carries the group's running totals as they stand after this departure, not
        // only its own figures.
        QCOMPARE(visit.value("Trips").toInt(), 3);
        QCOMPARE(visit.value("TotalCoinIn").toDouble(), 22800.0);
        QCOMPARE(visit.value("LastVisit").toString(), T.addDays(-3).toString(Qt::ISODate));
        const QVariantMap departure =
            DbProbe::record(m_file, QStringLiteral("SELECT * FROM tblDepartures WHERE ConfNo = ?"), {QStringLiteral("6.72")});
        QCOMPARE(departure.value("DepartureID").toString(), QStringLiteral("D5.2"));
        QCOMPARE(departure.value("VisitID").toString(), QStringLiteral("V5.2"));
        QCOMPARE(departure.value("BusNo").toString(), QStringLiteral("---"));
        QCOMPARE(dc.FindDeparture(Fixture::Ids::ValleyBingo, QString(), QStringLiteral("6.72")).recordCount(), 1);
        // Only one candidate is left in the 91 days back, so the saved visit no longer counts as
        // waiting.
        QCOMPARE(dc.GetDepartureCandidates(T, T.addDays(-91), QString()).recordCount(), 1); // 8.4, due today
    }

    // Another package brings its code and end date, another agent its key;
    // the value is the one handed over.
    void anotherPackageAndAgentComeWhole()
    {
        DataComponent::Departure d = Fixture::waitingDeparture(T);
        d.package = QStringLiteral("GOLD PLAY");
        d.packageId = QStringLiteral("P3.2");
        d.packageValue = 25;
        d.agent = QStringLiteral("Tom Becker");
        QVERIFY(DataComponent(m_file).RecordDeparture(d));
        const QVariantMap visit = visitRow(m_file, QStringLiteral("6.72"));
        QCOMPARE(visit.value("Package").toString(), QStringLiteral("GOLD PLAY"));
        QCOMPARE(visit.value("PackageID").toString(), QStringLiteral("P3.2"));
        // PackageCode and PackageExpires are never set on d; they are read from the package record
        // P3.2, while PackageValue is the 25 handed over.
        QCOMPARE(visit.value("PackageCode").toString(), QStringLiteral("GP-100"));
        QCOMPARE(visit.value("PackageExpires").toString(), T.addDays(90).toString(Qt::ISODate));
        QCOMPARE(visit.value("PackageValue").toDouble(), 25.0);
        // The agent is handed over by name and stored by key.
        QCOMPARE(visit.value("AgentID").toString(), QStringLiteral("A4"));
    }

    // A visit whose group was deleted departs; no group is written.
    void deletedGroupsVisitDeparts()
    {
        // Removes the group row before the save, so the departure has no group to update.
        Fixture::Writer(m_file).exec(QStringLiteral("DELETE FROM tblMain WHERE GroupID = ?"), {Fixture::Ids::ValleyBingo});
        QVERIFY(DataComponent(m_file).RecordDeparture(Fixture::waitingDeparture(T)));
        QCOMPARE(visitRow(m_file, QStringLiteral("6.72")).value("VisitID").toString(), QStringLiteral("V5.2"));
        // The save does not recreate the group.
        QVERIFY(groupRow(m_file, Fixture::Ids::ValleyBingo).isEmpty());
    }

    void departureIsRefused_data()
    {
        QTest::addColumn<QString>("confNo");
        QTest::addColumn<QString>("departureId");
        QTest::addColumn<QString>("visitId");
        // The refused cases are a confirmation number with no visit, a cancelled visit, a visit
        // already departed, and a departure key or visit key already in use.
        QTest::newRow("visit gone") << "99.9" << "D5.2" << "V5.2";
        QTest::newRow("cancelled") << "13.44" << "D5.2" << "V5.2";
        QTest::newRow("departed") << "5.04" << "D5.2" << "V5.2";
        QTest::newRow("departure key exists") << "6.72" << "D3.9" << "V5.2";
        QTest::newRow("visit key exists") << "6.72" << "D5.2" << "V3.9";
    }

    void departureIsRefused()
    {
        QFETCH(QString, confNo);
        QFETCH(QString, departureId);
        QFETCH(QString, visitId);
        DataComponent::Departure d = Fixture::waitingDeparture(T);
        d.confNo = confNo;
        d.departureId = departureId;
        d.visitId = visitId;
        // This snapshot is compared after the refusal to show nothing in the five tables changed.
        const QStringList before = snapshot(m_file);
        QVERIFY(!DataComponent(m_file).RecordDeparture(d));
        QCOMPARE(snapshot(m_file), before);
    }

    // A failure inside the write leaves nothing written.
    void failedDepartureWritesNothing()
    {
        // The trigger aborts any update of tblMain, so the save fails at its group update. The
        // equal snapshot afterwards shows that the save's other writes were undone with it.
        Fixture::Writer(m_file).exec(QStringLiteral("CREATE TRIGGER fails BEFORE UPDATE ON tblMain "
                                                    "BEGIN SELECT RAISE(ABORT, 'forced'); END"));
        const QStringList before = snapshot(m_file);
        DataComponent dc(m_file);
        // This failure surfaces as a thrown AppError, while the refusals above return false.
        QVERIFY_THROWS_EXCEPTION(AppError, dc.RecordDeparture(Fixture::waitingDeparture(T)));
        QCOMPARE(snapshot(m_file), before);
    }

    // The cancellation copies the stored visit, its date as CancelDate, and
    // moves the group's next visit on.
    void visitIsCancelled()
    {
        DataComponent dc(m_file);
        // The name passed is "typed name", yet the GroupName stored below is the group's own name,
        // so the copy comes from the stored records.
        QVERIFY(dc.CancelVisit(Fixture::Ids::LakesideChurch, QStringLiteral("typed name"), T.addDays(5),
                               QStringLiteral("11.76"), QString(), QString(), QString(), QVariant(), QString(), 0, 0,
                               QString(), QString()));
        QCOMPARE(visitRow(m_file, QStringLiteral("11.76")).value("Cancel").toString(), QStringLiteral("YES"));
        // COUNT(*) next to * yields a single row whose n gives the number of cancellation rows for
        // 11.76.
        const QVariantMap cancel =
            DbProbe::record(m_file, QStringLiteral("SELECT *, COUNT(*) AS n FROM tblCancel WHERE ConfNo = ?"),
                            {QStringLiteral("11.76")});
        QCOMPARE(cancel.value("n").toInt(), 1);
        QCOMPARE(cancel.value("GroupName").toString(), QStringLiteral("Lakeside Church Group"));
        QCOMPARE(cancel.value("CancelDate").toString(), T.addDays(5).toString(Qt::ISODate));
        QCOMPARE(cancel.value("CancelledOn").toString(), T.toString(Qt::ISODate));
        // The group's next visit is cleared.
        QVERIFY(groupRow(m_file, Fixture::Ids::LakesideChurch).value("NextVisit").isNull());
        // The fixture has seven cancellable visits; one is cancelled here, so six are left.
        QCOMPARE(dc.GetCancellableVisits(T).recordCount(), 6);
    }

    // The cancellable visits a page at a time: the pages one after the other
    // are the full read, visits of one group on one day at one time among
    // them (ordered by confirmation number), -1 reading all the rest.
    void cancellablePagesMakeTheList()
    {
        {
            Fixture::Writer w(m_file);
            w.begin();
            // Inserted out of order, so the read must sort them itself to list them adjacent and
            // by confirmation number.
            for (const char *confNo : {"901.3", "901.1", "901.2", "901.4"})
                w.add(Fixture::Visit{.groupId = Fixture::Ids::LakesideChurch, .confNo = QString::fromLatin1(confNo),
                                     .date = T.addDays(5)});
            w.commit();
        }
        DataComponent dc(m_file);
        // Takes the set by value and walks it from the first row; the isEmpty check keeps an empty
        // set from being stepped through.
        const auto confNos = [](RowSet rows) {
            QStringList found;
            for (rows.moveFirst(); !rows.isEmpty() && !rows.eof(); rows.moveNext())
                found << rows.text(QStringLiteral("ConfNo"));
            return found;
        };
        const QStringList all = confNos(dc.GetCancellableVisits(T));
        // The fixture's 7 cancellable visits plus the 4 just added.
        QCOMPARE(all.size(), 11);
        QCOMPARE(all.mid(all.indexOf(QStringLiteral("901.1")), 4), (QStringList{"901.1", "901.2", "901.3", "901.4"}));
        QStringList paged;
        // Pages of 3 start at rows 0, 3, 6 and 9 and read 3, 3, 3 and 2 rows; joined, they must
        // equal the full read.
        for (int first = 0; first < all.size(); first += 3)
            paged << confNos(dc.GetCancellableVisitsPage(T, first, 3));
        QCOMPARE(paged, all);
        // A count of -1 reads everything from row 4 on.
        QCOMPARE(confNos(dc.GetCancellableVisitsPage(T, 4, -1)), all.mid(4));
        QCOMPARE(confNos(dc.GetCancellableVisits(T, DataComponent::Read::FirstRow)), all.mid(0, 1));
        // A page that starts just past the last row is empty rather than an error.
        QVERIFY(dc.GetCancellableVisitsPage(T, all.size(), 3).isEmpty());
    }

    void cancelIsRefused_data()
    {
        QTest::addColumn<QString>("groupId");
        QTest::addColumn<QString>("confNo");
        QTest::newRow("gone") << Fixture::Ids::LakesideChurch << "99.9";
        QTest::newRow("cancelled") << Fixture::Ids::NorthernLights << "13.44";
        QTest::newRow("departed") << Fixture::Ids::SunsetSeniors << "5.04";
        // 11.76 belongs to Lakeside Church, so naming it for Sunset Seniors is refused.
        QTest::newRow("another group's visit") << Fixture::Ids::SunsetSeniors << "11.76";
    }

    void cancelIsRefused()
    {
        QFETCH(QString, groupId);
        QFETCH(QString, confNo);
        const QStringList before = snapshot(m_file);
        QVERIFY(!DataComponent(m_file).CancelVisit(groupId, QString(), T, confNo, QString(), QString(), QString(),
                                                   QVariant(), QString(), 0, 0, QString(), QString()));
        QCOMPARE(snapshot(m_file), before);
    }

    void manifestIsMarked_data()
    {
        QTest::addColumn<QString>("confNo");
        QTest::addColumn<bool>("marked");
        QTest::newRow("missing") << "8.4" << true;
        QTest::newRow("already received") << "10.08" << false;
        QTest::newRow("cancelled") << "13.44" << false;
        QTest::newRow("gone") << "99.9" << false;
    }

    // Only that visit changes, and only when its manifest was missing.
    void manifestIsMarked()
    {
        QFETCH(QString, confNo);
        QFETCH(bool, marked);
        const QString groupId =
            DbProbe::value(m_file, QStringLiteral("SELECT GroupID FROM tblNewVisits WHERE ConfNo = ?"), {confNo}).toString();
        QStringList expected = snapshot(m_file);
        // No visit has 99.9, so the lookup gives an empty group and the call falls back to Sunset
        // Seniors.
        QCOMPARE(DataComponent(m_file).SetManifestReceived(groupId.isEmpty() ? Fixture::Ids::SunsetSeniors : groupId, confNo),
                 marked);
        if (marked) {
            QCOMPARE(visitRow(m_file, confNo).value("Manifest").toString(), QStringLiteral("YES"));
            // Put back, the rest of the file is as it was.
            Fixture::Writer(m_file).exec(QStringLiteral("UPDATE tblNewVisits SET Manifest = 'NO' WHERE ConfNo = ?"), {confNo});
        }
        // With the marked field set back to 'NO', equality shows the call changed nothing else;
        // for the refused rows it changed nothing at all.
        QCOMPARE(snapshot(m_file), expected);
    }

private:
    std::unique_ptr<TestEnv> m_env;
    QString m_file;
};

QTEST_MAIN(TestDepartureData)
#include "test_departureData.moc"
