// The booking members: FindVisit finds the group's visits of the day that
// are not cancelled; AddVisit stores one visit or, for a key that exists or
// a record that is gone, nothing.
#include "platform/Clock.h"
#include "support/TestSupport.h"
#include "zelvo/DataComponent.h"
#include "support/DbProbe.h"
#include "zelvo/testing/Fixture.h"

#include <QtTest>

using Change = std::function<void(NewVisit &, Fixture::Writer &)>;
Q_DECLARE_METATYPE(Change)

namespace {

const QString kSunset = Fixture::Ids::SunsetSeniors;

// A visit of Sunset Seniors that the fixture can store: the next keys; a
// card given with a check.
NewVisit visit()
{
    NewVisit v = Fixture::nextBooking(T);
    v.cardType = QStringLiteral("Visa");
    v.cardNumber = QStringLiteral("1234567890123456");
    return v;
}

int count(const QString &file, const QString &where)
{
    return DbProbe::count(file, QStringLiteral("SELECT COUNT(*) FROM tblNewVisits WHERE ") + where);
}

} // namespace

class TestDataVisits : public QObject
{
    Q_OBJECT

private slots:
    void findVisit_data()
    {
        QTest::addColumn<QString>("groupId");
        QTest::addColumn<QDate>("day");
        QTest::addColumn<QStringList>("found");
        QTest::newRow("booked that day") << kSunset << T << QStringList{"8.4"};
        QTest::newRow("another day") << kSunset << T.addDays(1) << QStringList{};
        QTest::newRow("another group's day") << Fixture::Ids::ValleyBingo << T << QStringList{};
        QTest::newRow("cancelled visit") << Fixture::Ids::NorthernLights << T.addDays(10) << QStringList{};
    }
    void findVisit()
    {
        QFETCH(QString, groupId);
        QFETCH(QDate, day);
        QFETCH(QStringList, found);
        TestEnv env;
        DataComponent data(Fixture::build(env.dataDir(), T));
        RowSet rows = data.FindVisit(groupId, QString(), day);
        QStringList keys;
        for (rows.moveFirst(); !rows.eof(); rows.moveNext())
            keys << rows.text(QStringLiteral("ConfNo"));
        QCOMPARE(keys, found);
    }

    void addVisit_data()
    {
        QTest::addColumn<Change>("change");
        QTest::addColumn<bool>("stored");
        QTest::newRow("stored") << Change([](NewVisit &, Fixture::Writer &) {}) << true;
        QTest::newRow("confirmation number exists") << Change([](NewVisit &v, Fixture::Writer &) {
            v.confNo = QStringLiteral("8.4");
        }) << false;
        QTest::newRow("hotel number exists") << Change([](NewVisit &v, Fixture::Writer &) {
            v.hotel = true;
            v.hotelId = QStringLiteral("3.34");
        }) << false;
        QTest::newRow("group gone") << Change([](NewVisit &v, Fixture::Writer &) {
            v.groupId = QStringLiteral("B18.69");
        }) << false;
        QTest::newRow("agent gone") << Change([](NewVisit &, Fixture::Writer &w) {
            w.exec(QStringLiteral("UPDATE tblMain SET AgentID = 'A4' WHERE AgentID = 'A2'"));
            w.exec(QStringLiteral("DELETE FROM tblAgents WHERE AgentID = 'A2'"));
        }) << false;
        QTest::newRow("package gone") << Change([](NewVisit &, Fixture::Writer &w) {
            w.exec(QStringLiteral("UPDATE tblNewVisits SET PackageID = NULL WHERE PackageID = 'P3.2'"));
            w.exec(QStringLiteral("DELETE FROM tblPackages WHERE PackageID = 'P3.2'"));
        }) << false;
    }
    // A refusal stores nothing and leaves the group's next visit alone.
    void addVisit()
    {
        QFETCH(Change, change);
        QFETCH(bool, stored);
        TestEnv env;
        const QString file = Fixture::build(env.dataDir(), T);
        NewVisit v = visit();
        {
            Fixture::Writer w(file);
            // A group without a visit from today on, so the new one becomes its next.
            w.exec(QStringLiteral("UPDATE tblNewVisits SET NextVisit = ? WHERE GroupID = ? AND NextVisit >= ?"),
                   {T.addDays(-1), kSunset, T});
            w.exec(QStringLiteral("UPDATE tblMain SET NextVisit = NULL WHERE GroupID = ?"), {kSunset});
            change(v, w);
        }
        const int before = count(file, QStringLiteral("1 = 1"));
        DataComponent data(file);
        QCOMPARE(data.AddVisit(v), stored);
        QCOMPARE(count(file, QStringLiteral("1 = 1")), before + (stored ? 1 : 0));
        const QList<QStringList> next =
            DbProbe::texts(file, QStringLiteral("SELECT NextVisit FROM tblMain WHERE GroupID = ?"), {kSunset});
        QCOMPARE(next.size(), 1);
        QCOMPARE(next.first().first(), stored ? v.visitDate.toString(Qt::ISODate) : QString());
        if (stored) // paid by check: no card kept, whatever was passed
            QCOMPARE(count(file, QStringLiteral("ConfNo = '21.84' AND CardType = '' AND CardNumber = '' "
                                                "AND HotelID IS NULL AND AddDate = '2026-12-15'")),
                     1);
    }
};

QTEST_MAIN(TestDataVisits)
#include "test_dataVisits.moc"
