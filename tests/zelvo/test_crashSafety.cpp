// A program killed in the middle of a save leaves a whole database: a child
// (crashWriter) books visits, records departures and cancels visits through
// the data component on a copy of the standard fixture and is killed with
// SIGKILL at a random moment, twenty times in a row. After each kill the
// file opens, passes SQLite's integrity check, every visit is whole and no
// key has been issued twice.
//
// The moments are random but seeded: the seed is printed, and
// ORVANTA_CRASH_SEED=<seed> repeats a run. The child reports each key drawn
// and each save on a line of its own; the test kills it after a chosen number
// of lines and a short random pause, so the kill lands before, inside or
// after a write. Nothing here is timed.
#include "support/DbProbe.h"
#include "support/TestSupport.h"
#include "zelvo/Money.h"
#include "zelvo/testing/Fixture.h"

#include <QHash>
#include <QProcess>
#include <QRandomGenerator>
#include <QSet>
#include <QtTest>

#include <csignal>
#include <random>
#include <thread>

namespace {

constexpr int Kills = 20;

// Each row as its first column's text, for a message.
QStringList firstColumn(const QList<QVariantList> &found)
{
    QStringList texts;
    for (const QVariantList &row : found)
        texts << row.value(0).toString();
    return texts;
}

struct Totals
{
    int trips = 0;
    int patrons = 0;
    double coinIn = 0;
};

QHash<QString, Totals> groupTotals(const QString &file)
{
    QHash<QString, Totals> totals;
    const QString sql = QStringLiteral("SELECT GroupID, Trips, TotalPatrons, TotalCoinIn FROM tblMain");
    for (const QVariantList &row : DbProbe::values(file, sql))
        totals.insert(row[0].toString(), {row[1].toInt(), row[2].toInt(), row[3].toDouble()});
    return totals;
}

// Every key stored, as the writer reports it: "<counter> <key>".
const QString StoredKeys = QStringLiteral(
    "SELECT 'NewConfNo ' || ConfNo FROM tblNewVisits "
    "UNION ALL SELECT 'NewHotelID ' || HotelID FROM tblNewVisits WHERE HotelID IS NOT NULL "
    "UNION ALL SELECT 'NewDepartureID ' || DepartureID FROM tblDepartures "
    "UNION ALL SELECT 'NewVisitID ' || VisitID FROM tblDepartures");

quint32 chosenSeed()
{
    bool ok = false;
    const quint32 given = qEnvironmentVariable("ORVANTA_CRASH_SEED").toUInt(&ok);
    return ok ? given : QRandomGenerator::global()->generate();
}

} // namespace

class TestCrashSafety : public QObject
{
    Q_OBJECT

private:
    QString m_file;
    QHash<QString, Totals> m_before;    // the fixture's group totals
    QSet<QString> m_departedBefore;     // the fixture's departures
    QSet<QString> m_fixtureKeys;        // the fixture's keys, as StoredKeys gives them
    QHash<QString, QString> m_issued;   // every key reported: family + key -> the run that drew it
    QHash<QString, int> m_saved;        // saves the member accepted, by kind
    int m_inTransaction = 0;            // kills that left a transaction's journal behind

    // Runs the child until it has written `lines` lines, waits `pause`
    // microseconds and kills it; records the keys it reported.
    void runAndKill(const QString &run, quint32 childSeed, int lines, int pause)
    {
        QProcess child;
        child.start(QStringLiteral(CRASH_WRITER), {m_file, QString::number(childSeed)});
        QVERIFY2(child.waitForStarted(), qPrintable(child.errorString()));
        int seen = 0;
        QStringList output;
        while (seen < lines) {
            if (!child.canReadLine() && !child.waitForReadyRead(30000))
                QFAIL(qPrintable(QStringLiteral("%1: the writer stopped on its own after %2 lines: %3")
                                     .arg(run).arg(seen).arg(QString::fromLocal8Bit(child.readAllStandardError()))));
            while (child.canReadLine() && seen < lines) {
                output << QString::fromUtf8(child.readLine()).trimmed();
                ++seen;
            }
        }
        std::this_thread::sleep_for(std::chrono::microseconds(pause));
        ::kill(pid_t(child.processId()), SIGKILL);
        QVERIFY(child.waitForFinished(30000));
        QCOMPARE(child.exitStatus(), QProcess::CrashExit);
        for (const QByteArray &line : child.readAllStandardOutput().split('\n'))
            if (!line.isEmpty())
                output << QString::fromUtf8(line).trimmed();

        for (const QString &line : std::as_const(output)) {
            const QStringList words = line.split(QLatin1Char(' '));
            if (words.value(0) == QLatin1String("key")) {
                const QString key = words.value(1) + QLatin1Char(' ') + words.value(2);
                QVERIFY2(!m_issued.contains(key), qPrintable(QStringLiteral("%1: %2 issued again (first in %3)")
                                                                 .arg(run, key, m_issued.value(key))));
                m_issued.insert(key, run);
            } else if (words.value(0) == QLatin1String("saved") && words.value(3) == QLatin1String("1")) {
                ++m_saved[words.value(1)];
            }
        }
    }

    void checkWhole(const QString &run)
    {
        const auto none = [&](const QString &what, const QString &sql) {
            const QList<QVariantList> found = DbProbe::values(m_file, sql);
            QVERIFY2(found.isEmpty(),
                     qPrintable(QStringLiteral("%1: %2: %3").arg(run, what, firstColumn(found).join(QLatin1String(", ")))));
        };

        const QList<QVariantList> integrity = DbProbe::values(m_file, QStringLiteral("PRAGMA integrity_check"));
        QCOMPARE(firstColumn(integrity), QStringList{QStringLiteral("ok")});
        none(QStringLiteral("foreign keys pointing at nothing"), QStringLiteral("PRAGMA foreign_key_check"));

        // Every visit has its keys; a hotel stay its hotel number.
        none(QStringLiteral("visits without their keys"),
             QStringLiteral("SELECT ConfNo FROM tblNewVisits WHERE COALESCE(ConfNo, '') = '' OR COALESCE(GroupID, '') = '' "
                            "OR (Hotel = 'YES' AND COALESCE(HotelID, '') = '')"));
        // A departure belongs to a departed visit, and a departed visit has its departure.
        none(QStringLiteral("departures without their visit key"),
             QStringLiteral("SELECT d.DepartureID FROM tblDepartures d WHERE NOT EXISTS (SELECT 1 FROM tblNewVisits v "
                            "WHERE v.GroupID = d.GroupID AND v.ConfNo = d.ConfNo AND v.VisitID = d.VisitID)"));
        none(QStringLiteral("departed visits without their departure"),
             QStringLiteral("SELECT v.ConfNo FROM tblNewVisits v WHERE v.VisitID IS NOT NULL AND NOT EXISTS (SELECT 1 "
                            "FROM tblDepartures d WHERE d.VisitID = v.VisitID AND d.ConfNo = v.ConfNo)"));
        // A cancellation belongs to a cancelled visit, and a cancelled visit has its cancellation.
        none(QStringLiteral("cancellations of visits not cancelled"),
             QStringLiteral("SELECT c.ConfNo FROM tblCancel c WHERE NOT EXISTS (SELECT 1 FROM tblNewVisits v "
                            "WHERE v.GroupID = c.GroupID AND v.ConfNo = c.ConfNo AND v.Cancel = 'YES')"));
        none(QStringLiteral("cancelled visits without their cancellation"),
             QStringLiteral("SELECT v.ConfNo FROM tblNewVisits v WHERE v.Cancel = 'YES' AND NOT EXISTS (SELECT 1 "
                            "FROM tblCancel c WHERE c.GroupID = v.GroupID AND c.ConfNo = v.ConfNo)"));
        none(QStringLiteral("visits both cancelled and departed"),
             QStringLiteral("SELECT ConfNo FROM tblNewVisits WHERE Cancel = 'YES' AND VisitID IS NOT NULL"));
        // The group's next visit follows its open visits.
        none(QStringLiteral("groups whose next visit is out of step"),
             QStringLiteral("SELECT m.GroupID FROM tblMain m WHERE COALESCE(m.NextVisit, '') <> COALESCE((SELECT "
                            "MIN(v.NextVisit) FROM tblNewVisits v WHERE v.GroupID = m.GroupID AND v.Cancel = 'NO' "
                            "AND v.VisitID IS NULL AND v.NextVisit >= '2026-12-15'), '')"));
        // Each key once in its column.
        for (const char *column : {"ConfNo", "HotelID", "VisitID"})
            none(QStringLiteral("%1 stored twice").arg(QLatin1String(column)),
                 QStringLiteral("SELECT %1 FROM tblNewVisits WHERE %1 IS NOT NULL GROUP BY %1 HAVING COUNT(*) > 1")
                     .arg(QLatin1String(column)));

        // The group's totals moved by exactly the departures recorded since.
        QHash<QString, Totals> moved;
        for (const QVariantList &row :
             DbProbe::values(m_file, QStringLiteral("SELECT d.GroupID, d.DepartureID, d.Patrons, v.CoinIn FROM tblDepartures d "
                                         "JOIN tblNewVisits v ON v.VisitID = d.VisitID"))) {
            if (m_departedBefore.contains(row[1].toString()))
                continue;
            Totals &t = moved[row[0].toString()];
            ++t.trips;
            t.patrons += row[2].toInt();
            t.coinIn += row[3].toDouble();
        }
        const QHash<QString, Totals> now = groupTotals(m_file);
        for (auto group = m_before.cbegin(); group != m_before.cend(); ++group) {
            const Totals after = now.value(group.key());
            const Totals added = moved.value(group.key());
            const QString what = run + QLatin1Char(' ') + group.key();
            QVERIFY2(after.trips == group->trips + added.trips, qPrintable(what + QStringLiteral(" trips")));
            QVERIFY2(after.patrons == group->patrons + added.patrons, qPrintable(what + QStringLiteral(" patrons")));
            QVERIFY2(qFuzzyCompare(1.0 + after.coinIn, 1.0 + Money::roundToCents(group->coinIn + added.coinIn)),
                     qPrintable(what + QStringLiteral(" coin-in")));
        }

        // Every key stored since was one the writer reported drawing.
        for (const QVariantList &row :
             DbProbe::values(m_file, StoredKeys)) {
            const QString key = row[0].toString();
            QVERIFY2(m_issued.contains(key) || m_fixtureKeys.contains(key),
                     qPrintable(QStringLiteral("%1: %2 stored but never drawn").arg(run, key)));
        }
    }

private slots:
    void killedTwentyTimes()
    {
        TestEnv env;
        m_file = Fixture::build(env.dataDir(), T);
        m_before = groupTotals(m_file);
        for (const QVariantList &row : DbProbe::values(m_file, QStringLiteral("SELECT DepartureID FROM tblDepartures")))
            m_departedBefore.insert(row[0].toString());
        for (const QVariantList &row :
             DbProbe::values(m_file, StoredKeys))
            m_fixtureKeys.insert(row[0].toString());
        // The fixture's keys count as issued: drawing one again is a fault.
        for (const QString &key : std::as_const(m_fixtureKeys))
            m_issued.insert(key, QStringLiteral("the fixture"));

        const quint32 seed = chosenSeed();
        qInfo("crash test seed: %u (ORVANTA_CRASH_SEED=%u repeats this run)", seed, seed);
        std::mt19937 random(seed);
        for (int kill = 1; kill <= Kills; ++kill) {
            const int lines = std::uniform_int_distribution<int>(2, 60)(random);
            const int pause = std::uniform_int_distribution<int>(0, 3000)(random);
            const QString run = QStringLiteral("kill %1 of %2 (seed %3, after %4 lines and %5 us)")
                                    .arg(kill).arg(Kills).arg(seed).arg(lines).arg(pause);
            runAndKill(run, seed + quint32(kill), lines, pause);
            if (QTest::currentTestFailed())
                return;
            if (QFile::exists(m_file + QStringLiteral("-journal")))
                ++m_inTransaction;
            checkWhole(run);
            if (QTest::currentTestFailed())
                return;
        }
        // The writer did all three kinds of save.
        QVERIFY2(m_saved.value(QStringLiteral("visit")) > 0, "no visit was booked");
        QVERIFY2(m_saved.value(QStringLiteral("departure")) > 0, "no departure was recorded");
        QVERIFY2(m_saved.value(QStringLiteral("cancel")) > 0, "no visit was cancelled");
        qInfo("saved: %d visits, %d departures, %d cancellations; %d of %d kills inside a transaction",
              m_saved.value(QStringLiteral("visit")), m_saved.value(QStringLiteral("departure")),
              m_saved.value(QStringLiteral("cancel")), m_inTransaction, Kills);
    }
};

QTEST_GUILESS_MAIN(TestCrashSafety)
#include "test_crashSafety.moc"
