// Two copies of the program on one database file, as an office shares it in
// a folder: each copy is a component of its own on its own connection, and
// each saves while the other holds a window open on the same rows. Whatever
// one copy changed meanwhile is never overwritten nor left pointing at
// something the other removed.
#include "support/DbProbe.h"
#include "support/TestSupport.h"

#include "zelvo/DataComponent.h"
#include "zelvo/testing/Fixture.h"

#include <QtTest>

#include <functional>

namespace {

const QString kSunset = Fixture::Ids::SunsetSeniors;

// The version a window reads with its list: the row of that key.
QVariant listedVersion(RowSet rows, const QString &keyField, const QString &key)
{
    for (rows.moveFirst(); !rows.eof(); rows.moveNext())
        if (rows.text(keyField) == key)
            return rows.value(QStringLiteral("RowVersion"));
    return QVariant();
}

QVariant groupVersion(DataComponent &dc)
{
    return listedVersion(dc.GetGroupList(QStringLiteral("Update")), QStringLiteral("GroupID"), kSunset);
}

// What the group window writes back: the group as stored, one value changed.
bool updateGroup(DataComponent &dc, int changedCell, const QString &value, const QVariant &version)
{
    const QVariantMap row = DbProbe::record(dc.file(), QStringLiteral("SELECT * FROM tblMain WHERE GroupID = ?"), {kSunset});
    QStringList cells(GroupCell::Count);
    const QList<std::pair<int, const char *>> columns = {
        {GroupCell::TransCo, "TransCo"}, {GroupCell::TransCoID, "TransCoID"}, {GroupCell::GroupName, "GroupName"},
        {GroupCell::Add1, "Add1"}, {GroupCell::Add2, "Add2"}, {GroupCell::City, "City"}, {GroupCell::State, "State"},
        {GroupCell::Zip, "Zip"}, {GroupCell::Phone1, "Phone1"}, {GroupCell::Fax, "Fax"},
        {GroupCell::Contact, "Contact"}, {GroupCell::Email, "Email"}, {GroupCell::URL, "URL"},
        {GroupCell::Schedule, "Schedule"}, {GroupCell::Agent, "Agent"}, {GroupCell::Insurance, "Insurance"},
        {GroupCell::Reserve, "Reserve"}, {GroupCell::Active, "Active"}, {GroupCell::Junket, "Junket"},
        {GroupCell::TaxID, "TaxID"}, {GroupCell::PrefTime, "PrefTime"}, {GroupCell::PrefDay, "PrefDay"},
        {GroupCell::TripType, "TripType"}, {GroupCell::IsCorp, "IsCorp"}, {GroupCell::Leisure, "Leisure"},
        {GroupCell::GroupID, "GroupID"}, {GroupCell::W9, "W9"},
    };
    for (const auto &[cell, column] : columns)
        cells[cell] = row.value(QString::fromLatin1(column)).toString();
    cells[changedCell] = value;
    return dc.UpdateGroup(cells, row.value(QStringLiteral("Notes")).toString(),
                          row.value(QStringLiteral("InsExpires")).toDate(), row.value(QStringLiteral("Miles")).toInt(),
                          row.value(QStringLiteral("AreaCode")), row.value(QStringLiteral("TripsPerYear")).toInt(),
                          version);
}

QString storedContact(const DataComponent &dc)
{
    return DbProbe::value(dc.file(), QStringLiteral("SELECT Contact FROM tblMain WHERE GroupID = ?"), {kSunset})
        .toString();
}

QStringList casinoTexts(DataComponent &dc, int changedCell, const QString &value)
{
    RowSet row = dc.GetCasinoInfo();
    QStringList texts;
    for (const QString &field : DataComponent::casinoFields())
        texts << row.text(field);
    texts[changedCell] = value;
    return texts;
}

// A window of one copy holds a row; the other copy changes it; the window
// saves what it read.
struct WholeRow
{
    const char *name;
    // The version the window reads with its list.
    std::function<QVariant(DataComponent &)> version;
    // The other copy's change, with the version it read itself.
    std::function<bool(DataComponent &, const QVariant &)> otherCopy;
    // The window's save.
    std::function<bool(DataComponent &, const QVariant &)> save;
    // What the other copy changed.
    const char *probe;
};

const QList<WholeRow> &wholeRows()
{
    static const QList<WholeRow> cases = {
        {"group: its agent reassigned", groupVersion,
         [](DataComponent &dc, const QVariant &) {
             return dc.ReassignAgent(QStringLiteral("Maria Lopez"), QStringLiteral("Ann Ito"), QStringLiteral("A6"));
         },
         [](DataComponent &dc, const QVariant &v) {
             // The window still shows Maria Lopez, who is on record.
             return updateGroup(dc, GroupCell::Agent, QStringLiteral("Maria Lopez"), v);
         },
         "SELECT Agent, AgentID FROM tblMain WHERE GroupID = 'B2.67'"},
        {"group: its e-mail edited", groupVersion,
         [](DataComponent &dc, const QVariant &v) {
             return updateGroup(dc, GroupCell::Email, QStringLiteral("club@example.org"), v);
         },
         [](DataComponent &dc, const QVariant &v) {
             return updateGroup(dc, GroupCell::Contact, QStringLiteral("Rita Moreno"), v);
         },
         "SELECT Email, Contact FROM tblMain WHERE GroupID = 'B2.67'"},
        {"group: its contact in capitals", groupVersion,
         [](DataComponent &dc, const QVariant &v) {
             return updateGroup(dc, GroupCell::Contact, storedContact(dc).toUpper(), v);
         },
         [](DataComponent &dc, const QVariant &v) {
             return updateGroup(dc, GroupCell::Zip, QStringLiteral("89502"), v);
         },
         "SELECT Contact, Zip FROM tblMain WHERE GroupID = 'B2.67'"},
        {"agent",
         [](DataComponent &dc) { return listedVersion(dc.GetAgentList(), QStringLiteral("AgentID"), QStringLiteral("A4")); },
         [](DataComponent &dc, const QVariant &v) {
             return dc.UpdateAgent(QStringLiteral("A4"), QStringLiteral("Tom Baker"), QString(), QString(), v);
         },
         [](DataComponent &dc, const QVariant &v) {
             return dc.UpdateAgent(QStringLiteral("A4"), QStringLiteral("Tom Becker"), QStringLiteral("Tours"), QString(), v);
         },
         "SELECT AgentName, Dept FROM tblAgents WHERE AgentID = 'A4'"},
        {"package",
         [](DataComponent &dc) {
             return listedVersion(dc.GetPackageList(), QStringLiteral("PackageID"), QStringLiteral("P3.2"));
         },
         [](DataComponent &dc, const QVariant &v) {
             return dc.UpdatePackage(QStringLiteral("P3.2"), QStringLiteral("GOLD PLAY"), 30, T, T.addDays(90),
                                     QStringLiteral("two buffets"), QStringLiteral("GP-100"), v);
         },
         [](DataComponent &dc, const QVariant &v) {
             return dc.UpdatePackage(QStringLiteral("P3.2"), QStringLiteral("GOLD PLAY"), 25, T, T.addDays(120),
                                     QString(), QStringLiteral("GP-100"), v);
         },
         "SELECT PackageValue, Expires, Contents FROM tblPackages WHERE PackageID = 'P3.2'"},
        {"company",
         [](DataComponent &dc) {
             return listedVersion(dc.GetTransCoList(), QStringLiteral("TransCoID"), QStringLiteral("4"));
         },
         [](DataComponent &dc, const QVariant &v) {
             return dc.UpdateTransCo(QStringLiteral("4"), QStringLiteral("Desert Star Coaches"), {}, T, T.addDays(200),
                                     {}, {}, QStringLiteral("NV"), {}, {}, {}, QStringLiteral("Dee Ross"), {}, {}, v);
         },
         [](DataComponent &dc, const QVariant &v) {
             return dc.UpdateTransCo(QStringLiteral("4"), QStringLiteral("Desert Star Coaches"), {}, T, T.addDays(100),
                                     {}, {}, QStringLiteral("NV"), {}, QStringLiteral("775-555-0100"), {}, {}, {}, {},
                                     v);
         },
         "SELECT TransCoContact, TransCoPhone, InsEnds FROM tblTransCo WHERE TransCoID = '4'"},
        {"casino record",
         [](DataComponent &dc) { return dc.GetCasinoInfo().value(QStringLiteral("RowVersion")); },
         [](DataComponent &dc, const QVariant &v) {
             return dc.UpdateCasinoInfo(casinoTexts(dc, 8, QStringLiteral("702-555-0999")), 5, 250, v);
         },
         [](DataComponent &dc, const QVariant &v) {
             return dc.UpdateCasinoInfo(casinoTexts(dc, 0, QStringLiteral("Silver Mesa Resort")), 5, 250, v);
         },
         "SELECT Fax1, CasinoName FROM tblCasino"},
    };
    return cases;
}

// Every row a departure writes.
QStringList departureRows(const QString &file)
{
    QStringList rows;
    for (const char *table : {"tblMain", "tblNewVisits", "tblDepartures"})
        rows << DbProbe::rows(file, QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(QLatin1String(table)));
    return rows;
}

// A booking of Sunset Seniors a week ahead under a confirmation number of its own.
NewVisit booking(const QString &confNo)
{
    NewVisit v = Fixture::nextBooking(T);
    v.confNo = confNo;
    return v;
}

} // namespace

class TestTwoCopies : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_env = std::make_unique<TestEnv>();
        m_file = Fixture::build(m_env->dataDir(), T);
    }
    void cleanup() { m_env.reset(); }

    void wholeRowChangedMeanwhile_data()
    {
        QTest::addColumn<int>("index");
        for (int i = 0; i < wholeRows().size(); ++i)
            QTest::newRow(wholeRows().at(i).name) << i;
    }
    // The window's save is refused and the other copy's change stays; read
    // again, the row is saved.
    void wholeRowChangedMeanwhile()
    {
        QFETCH(int, index);
        const WholeRow &c = wholeRows().at(index);
        const QString probe = QString::fromLatin1(c.probe);
        DataComponent window(m_file);
        DataComponent otherCopy(m_file);
        const QVariant read = c.version(window);
        QVERIFY(read.isValid());

        QVERIFY(c.otherCopy(otherCopy, c.version(otherCopy)));
        const QStringList changed = DbProbe::rows(m_file, probe);
        QVERIFY(!c.save(window, read));
        QCOMPARE(DbProbe::rows(m_file, probe), changed);

        QVERIFY(c.save(window, c.version(window)));
        QVERIFY(DbProbe::rows(m_file, probe) != changed);
    }

    // A booking, a departure, an agent's new department and a write of the
    // same values change nothing the group window shows: its save goes through.
    void unseenChangesKeepTheVersion()
    {
        DataComponent window(m_file);
        DataComponent otherCopy(m_file);
        const QVariant read = groupVersion(window);
        QVERIFY(otherCopy.AddVisit(booking(QStringLiteral("21.84"))));
        QVERIFY(otherCopy.RecordDeparture(Fixture::waitingDeparture(T)));
        const QVariant agent = listedVersion(otherCopy.GetAgentList(), QStringLiteral("AgentID"), QStringLiteral("A2"));
        QVERIFY(otherCopy.UpdateAgent(QStringLiteral("A2"), QStringLiteral("Maria Lopez"), QStringLiteral("Tours"),
                                      QString(), agent));
        QVERIFY(updateGroup(otherCopy, GroupCell::Contact, storedContact(otherCopy), groupVersion(otherCopy)));
        QCOMPARE(groupVersion(window), read);
        QVERIFY(updateGroup(window, GroupCell::Contact, QStringLiteral("Rita Moreno"), read));
        QCOMPARE(DbProbe::value(m_file, QStringLiteral("SELECT Contact FROM tblMain WHERE GroupID = ?"), {kSunset})
                     .toString(),
                 QStringLiteral("Rita Moreno"));
    }

    void departureNamesWhatTheOtherCopyDeleted_data()
    {
        QTest::addColumn<bool>("deletePackage");
        QTest::addColumn<bool>("deleteAgent");
        QTest::newRow("package deleted") << true << false;
        QTest::newRow("agent deleted") << false << true;
        QTest::newRow("both still there") << false << false;
    }
    // The departure window lists a new package and agent; the other copy
    // deletes one of them: the departure is refused and nothing is written.
    void departureNamesWhatTheOtherCopyDeleted()
    {
        QFETCH(bool, deletePackage);
        QFETCH(bool, deleteAgent);
        DataComponent window(m_file);
        DataComponent otherCopy(m_file);
        QVERIFY(otherCopy.AddPackage(QStringLiteral("WINTER PLAY"), 15, T.addDays(60), T, QString(),
                                     QStringLiteral("WP-15"), QStringLiteral("P8")));
        QVERIFY(otherCopy.AddAgent(QStringLiteral("Lee Park"), QStringLiteral("A8"), QString(), QString()));
        DataComponent::Departure d = Fixture::waitingDeparture(T);
        d.package = QStringLiteral("WINTER PLAY");
        d.packageId = QStringLiteral("P8");
        d.agent = QStringLiteral("Lee Park");
        if (deletePackage)
            QVERIFY(otherCopy.DeletePackage(QStringLiteral("P8")));
        if (deleteAgent)
            QVERIFY(otherCopy.DeleteAgent(QStringLiteral("A8")));
        const QStringList before = departureRows(m_file);
        const bool stored = !deletePackage && !deleteAgent;
        QCOMPARE(window.RecordDeparture(d), stored);
        if (!stored) {
            QCOMPARE(departureRows(m_file), before);
            return;
        }
        QCOMPARE(DbProbe::rows(m_file, QStringLiteral("SELECT PackageID, PackageCode, Agent, AgentID FROM tblNewVisits "
                                                      "WHERE ConfNo = '6.72'")),
                 QStringList{QStringLiteral("P8|WP-15|Lee Park|A8")});
    }

    // The booking window found the day free; the other copy books the group
    // that day: the booking is refused until the user agrees to a second visit.
    void sameDayBookedMeanwhile()
    {
        DataComponent window(m_file);
        DataComponent otherCopy(m_file);
        const NewVisit mine = booking(QStringLiteral("23.52"));
        QVERIFY(window.FindVisit(kSunset, QString(), mine.visitDate).isEmpty());
        QVERIFY(otherCopy.AddVisit(booking(QStringLiteral("21.84"))));
        const QString thatDay = QStringLiteral("SELECT ConfNo FROM tblNewVisits WHERE GroupID = ? AND NextVisit = ? "
                                               "ORDER BY ConfNo");
        QVERIFY(!window.AddVisit(mine));
        QCOMPARE(DbProbe::column(m_file, thatDay, {kSunset, mine.visitDate}), QStringList{"21.84"});
        NewVisit agreed = mine;
        agreed.sameDayAgreed = true;
        QVERIFY(window.AddVisit(agreed));
        QCOMPARE(DbProbe::column(m_file, thatDay, {kSunset, mine.visitDate}), (QStringList{"21.84", "23.52"}));
    }

private:
    std::unique_ptr<TestEnv> m_env;
    QString m_file;
};

QTEST_GUILESS_MAIN(TestTwoCopies)
#include "test_twoCopies.moc"
