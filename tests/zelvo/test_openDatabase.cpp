// Opening the database: every way it cannot be opened is a clear
// DatabaseCannotOpen error with the database's message, never a crash, and
// nothing is created or left connected.
#include "support/DbProbe.h"
#include "support/TestSupport.h"

#include "platform/Error.h"
#include "zelvo/DataComponent.h"
#include "zelvo/Schema.h"
#include "zelvo/SqlConnection.h"
#include "zelvo/testing/Fixture.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtTest>

#include <optional>

// Each slot makes its own TestEnv and file, so no case sees a database another case made or
// damaged.
class TestOpenDatabase : public QObject
{
    Q_OBJECT

private slots:
    void opensAFreshDatabase();
    void refusesWhatCannotBeOpened_data();
    void refusesWhatCannotBeOpened();
    void refusesALockedDatabase();
    void fileChangedWhileOpen_data();
    void fileChangedWhileOpen();
    void readsWhileAnotherProgramWrites();
    void refusesANewerLayout();
    void bringsAnOlderLayoutUpToDate();
    void bringsAVersion2FileUpToDate();
    void bringsAVersion4FileUpToDate();
    void bringsAFileOfAnIndexStepUpToDate_data();
    void bringsAFileOfAnIndexStepUpToDate();
    void needsUpgradeAsksWithoutTouching_data();
    void needsUpgradeAsksWithoutTouching();
    void eachInstanceHasItsOwnConnection();
    void defaultFileIsTheLocatedOne();

private:
    // Opens a component on the file and returns an empty string if that succeeds, the description
    // if it throws DatabaseCannotOpen, or a "wrong number" text for any other AppError, so a
    // caller's contains check fails and prints what came back.
    static QString cannotOpen(const QString &file);
    // A file that is not one of ours: "text" (a letter), "empty" or
    // "foreign" (another program's SQLite database). False when it cannot
    // be written.
    static bool writeNotOurs(const QString &kind, const QString &file);
};

// Makes "foreign" through a named Qt SQL connection and the other kinds by writing the file
// directly; "empty" ends as a zero-byte file because opening WriteOnly creates or truncates it.
bool TestOpenDatabase::writeNotOurs(const QString &kind, const QString &file)
{
    if (kind == QLatin1String("foreign")) {
        bool written = false;
        {
            // A connection of its own name, so the component's connections and the connectionNames
            // check in the caller are untouched once it is removed.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("foreign"));
            db.setDatabaseName(file);
            // The table is created only if the open succeeded; an actual table gives SQLite a real
            // header and schema, so the file is a valid database that is not ours.
            written = db.open() && QSqlQuery(db).exec(QStringLiteral("CREATE TABLE notes (text TEXT)"));
            // The scope ends before removeDatabase so no QSqlDatabase handle still refers to the
            // connection when it is removed.
            db.close();
        }
        // Leaves no connection behind, which refusesWhatCannotBeOpened checks right after opening.
        QSqlDatabase::removeDatabase(QStringLiteral("foreign"));
        return written;
    }
    QFile f(file);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    // The sentence repeated 200 times makes a file larger than a SQLite header that does not begin
    // with one.
    if (kind == QLatin1String("text"))
        f.write(QByteArray("This is a letter, not a database.\n").repeated(200));
    return true;
}

// An empty result means the open did not throw, and that never contains the expected message, so
// such a case fails.
QString TestOpenDatabase::cannotOpen(const QString &file)
{
    try {
        DataComponent dc(file);
    } catch (const AppError &e) {
        // The number goes into the text so the failure message shows which error came instead.
        if (e.number() != ErrorNumber::DatabaseCannotOpen)
            return QStringLiteral("wrong number %1: %2").arg(e.number()).arg(e.description());
        return e.description();
    }
    return QString();
}

// Opens a database made by Schema and checks the connection settings the component applies:
// foreign keys on and the rollback journal in delete mode.
void TestOpenDatabase::opensAFreshDatabase()
{
    TestEnv env;
    const QString file = Schema::createDatabase(env.dataDir());
    DataComponent dc(file);
    QCOMPARE(dc.file(), file);
    // The component's connection is the only one here; false asks Qt not to open it again, so the
    // query runs on the component's own connection.
    QSqlQuery q(QSqlDatabase::database(QSqlDatabase::connectionNames().value(0), false));
    QVERIFY(q.exec(QStringLiteral("PRAGMA foreign_keys")) && q.next());
    QCOMPARE(q.value(0).toInt(), 1);
    QVERIFY(q.exec(QStringLiteral("PRAGMA journal_mode")) && q.next());
    QCOMPARE(q.value(0).toString(), QStringLiteral("delete"));
}

void TestOpenDatabase::refusesWhatCannotBeOpened_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("message");
    // Each message is a fragment looked for case-insensitively in the error's description.
    QTest::newRow("missing file") << "missing" << "does not exist";
    QTest::newRow("text file") << "text" << "damaged or is not a database";
    QTest::newRow("empty file") << "empty" << "not an Orvanta database";
    QTest::newRow("another program's database") << "foreign" << "not an Orvanta database";
    QTest::newRow("read-only file") << "readonly" << "read-only";
    QTest::newRow("unreadable file") << "unreadable" << "read-only";
    QTest::newRow("a folder") << "folder" << "not a file";
    QTest::newRow("relative path") << "relative" << "absolute path";
    QTest::newRow("nothing located") << "none" << "No database file";
}

// Builds the case's path at dataDir/Zelvo.mdb; "missing" makes nothing there, so the path never
// exists.
void TestOpenDatabase::refusesWhatCannotBeOpened()
{
    QFETCH(QString, kind);
    QFETCH(QString, message);
    TestEnv env;
    QString file = QDir(env.dataDir()).filePath(QStringLiteral("Zelvo.mdb"));
    if (kind == QLatin1String("text") || kind == QLatin1String("empty") || kind == QLatin1String("foreign")) {
        QVERIFY(writeNotOurs(kind, file));
    } else if (kind == QLatin1String("readonly") || kind == QLatin1String("unreadable")) {
        // Relies on createDatabase writing Zelvo.mdb in the data folder, the path built above,
        // before its permissions change.
        Schema::createDatabase(env.dataDir());
        // "readonly" leaves read for owner and group only; "unreadable" clears every permission;
        // both must give a message that says read-only.
        QVERIFY(QFile::setPermissions(file, kind == QLatin1String("readonly")
                                                ? QFile::ReadOwner | QFile::ReadGroup
                                                : QFileDevice::Permissions()));
    } else if (kind == QLatin1String("folder")) {
        QVERIFY(QDir().mkpath(file));
    } else if (kind == QLatin1String("relative")) {
        // A relative path must be refused with a message asking for an absolute one, even though
        // nothing exists there.
        file = QStringLiteral("data/Zelvo.mdb");
    } else if (kind == QLatin1String("none")) {
        // An empty name stands for the case where no database file was located.
        file.clear();
    }
    // Snapshots the file's bytes before the attempt, only when it is a readable regular file and
    // not the unreadable case; for the missing, folder, relative and empty kinds the snapshot is
    // empty and the byte comparison below is skipped.
    const QByteArray before = QFileInfo(file).isFile() && QFileInfo(file).isReadable() && kind != QLatin1String("unreadable")
                                  ? [&] { QFile f(file); f.open(QIODevice::ReadOnly); return f.readAll(); }()
                                  : QByteArray();
    const QString description = cannotOpen(file);
    QVERIFY2(description.contains(message, Qt::CaseInsensitive), qPrintable(description));
    // A failed open must leave no Qt SQL connection registered.
    QVERIFY(QSqlDatabase::connectionNames().isEmpty());
    if (kind == QLatin1String("missing"))
        QVERIFY(!QFileInfo::exists(file)); // opening never creates the file
    // Whatever the open did, a file that existed must hold exactly the bytes it held before.
    if (!before.isEmpty()) {
        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), before);
    }
    // Gives the owner read and write back after the readonly and unreadable cases changed them; on
    // kinds with no file at the path the call just fails.
    QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
}

// One connection holds an exclusive lock while a component tries to open the file; the open must
// fail with a "locked" message, then succeed once the lock is released.
void TestOpenDatabase::refusesALockedDatabase()
{
    TestEnv env;
    const QString file = Schema::createDatabase(env.dataDir());
    // The busy timeout is set through the class rather than an instance, so it is saved here and
    // restored at the end for the tests that follow.
    const int timeout = SqlConnection::busyTimeoutMs();
    // With 200 ms the refused open gives up quickly instead of waiting the normal timeout.
    SqlConnection::setBusyTimeoutMs(200);
    {
        SqlConnection holder(file);
        // An exclusive transaction keeps other connections from reading as well as writing.
        holder.exec(QStringLiteral("BEGIN EXCLUSIVE"), {}, QStringLiteral("test"));
        const QString description = cannotOpen(file);
        QVERIFY2(description.contains(QStringLiteral("locked"), Qt::CaseInsensitive), qPrintable(description));
        holder.exec(QStringLiteral("ROLLBACK"), {}, QStringLiteral("test"));
        // Constructing a component without an exception shows the refusal came from the lock
        // alone.
        DataComponent dc(file); // free again
    }
    SqlConnection::setBusyTimeoutMs(timeout);
}

// The file deleted, moved or replaced while a component has it open: a write
// names the file and what happened to it, never a read-only database, and
// the file, wherever it went, is left as it was. A damaged page met by a
// write: the file is said to be damaged.
void TestOpenDatabase::fileChangedWhileOpen_data()
{
    // number is the expected AppError number, message a fragment the description must contain.
    QTest::addColumn<QString>("change");
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("message");
    const QString gone = QStringLiteral("was deleted, moved or replaced while the program had it open");
    QTest::newRow("deleted") << "delete" << ErrorNumber::DatabaseCannotOpen << gone;
    QTest::newRow("moved") << "move" << ErrorNumber::DatabaseCannotOpen << gone;
    QTest::newRow("replaced by a copy") << "replace" << ErrorNumber::DatabaseCannotOpen << gone;
    QTest::newRow("a damaged page") << "damage" << ErrorNumber::DatabaseError
                                    << QStringLiteral("the database file is damaged");
}

void TestOpenDatabase::fileChangedWhileOpen()
{
    QFETCH(QString, change);
    QFETCH(int, number);
    QFETCH(QString, message);
    TestEnv env;
    const QString file = Schema::createDatabase(env.dataDir());
    const QString elsewhere = QDir(env.dataDir()).filePath(QStringLiteral("Moved.mdb"));
    // The root page of tblAgents; SQLite numbers pages from 1 and stores page N at byte (N - 1) *
    // page_size, so with 4096-byte pages, root page 3 starts at byte 8192.
    const qint64 agentsPage = DbProbe::value(file, QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = 'tblAgents'"))
                                  .toLongLong();
    const qint64 pageSize = DbProbe::value(file, QStringLiteral("PRAGMA page_size")).toLongLong();
    // A damaged page is one the component has not read yet: it meets it on the write.
    if (change == QLatin1String("damage")) {
        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadWrite));
        // The 64 bytes of 0xFF overwrite the start of that page, where its b-tree header lives.
        QVERIFY(f.seek((agentsPage - 1) * pageSize));
        f.write(QByteArray(64, '\xFF'));
    }
    // The component opens before the file is touched, so it holds a connection to a file that then
    // changes under it.
    DataComponent dc(file);
    if (change == QLatin1String("delete")) {
        QVERIFY(QFile::remove(file));
    } else if (change == QLatin1String("move")) {
        QVERIFY(QFile::rename(file, elsewhere));
    } else if (change == QLatin1String("replace")) {
        // Replace copies the file aside, removes the original and renames the copy back, so the
        // same path now names a different file.
        QVERIFY(QFile::copy(file, elsewhere));
        QVERIFY(QFile::remove(file));
        QVERIFY(QFile::rename(elsewhere, file));
    }
    // Snapshot after the change, taken from Moved.mdb if it exists (the move case) and otherwise
    // from the path; after a delete nothing can be read and the snapshot is empty.
    const QByteArray left = [&] {
        QFile f(QFileInfo::exists(elsewhere) ? elsewhere : file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    int thrown = 0;
    QString description;
    try {
        // The first write after the change; for the damaged case it reaches the tblAgents page
        // overwritten above.
        dc.AddAgent(QStringLiteral("Pat Doe"), QStringLiteral("A9"), QString(), QString());
    } catch (const AppError &e) {
        thrown = e.number();
        description = e.description();
    }
    QCOMPARE(thrown, number);
    // The description must name the original path and say what happened to the file.
    QVERIFY2(description.contains(file) && description.contains(message), qPrintable(description));
    QVERIFY2(!description.contains(QLatin1String("readonly")) && !description.contains(QLatin1String("read-only")),
             qPrintable(description));
    // The failed write must not have changed the file, wherever it now lives; after a delete there
    // is nothing to open and the check is skipped.
    QFile f(QFileInfo::exists(elsewhere) ? elsewhere : file);
    if (f.open(QIODevice::ReadOnly))
        QCOMPARE(f.readAll(), left);
    // No rollback journal may be left beside the original path.
    QVERIFY(!QFileInfo::exists(file + QStringLiteral("-journal")));
}

// Another program in the middle of a write: opening and reading go on (the
// rows as committed), and a write is refused as on a locked file.
void TestOpenDatabase::readsWhileAnotherProgramWrites()
{
    TestEnv env;
    const QString file = Schema::createDatabase(env.dataDir());
    const int timeout = SqlConnection::busyTimeoutMs();
    SqlConnection::setBusyTimeoutMs(200);
    {
        SqlConnection writer(file);
        // BEGIN IMMEDIATE takes the write lock but, with the rollback journal, lets other
        // connections keep reading the committed rows.
        writer.exec(QStringLiteral("BEGIN IMMEDIATE"), {}, QStringLiteral("test"));
        writer.exec(QStringLiteral("UPDATE tblTaxRate SET TaxRate = 0.5"), {}, QStringLiteral("test"));

        DataComponent dc(file);
        const RowSet rate = dc.GetTaxRate();
        QCOMPARE(rate.recordCount(), 1);
        // The update to 0.5 is not committed, so the component reads the committed rate, which is
        // 0.0 in a fresh database.
        QCOMPARE(rate.number(QStringLiteral("TaxRate")), 0.0);
        QCOMPARE(dc.GetGroups(QString()).recordCount(), 0);
        int number = 0;
        QString description;
        try {
            dc.AddAgent(QStringLiteral("Pat Doe"), QStringLiteral("A9"), QString(), QString());
        } catch (const AppError &e) {
            number = e.number();
            description = e.description();
        }
        // The refused write is reported as DatabaseCannotOpen with a locked message, the same as
        // an open refused by a lock.
        QCOMPARE(number, ErrorNumber::DatabaseCannotOpen);
        QVERIFY2(description.contains(QStringLiteral("locked"), Qt::CaseInsensitive), qPrintable(description));

        writer.exec(QStringLiteral("ROLLBACK"), {}, QStringLiteral("test"));
        // After the other writer rolls back, the same component writes without being reopened.
        QVERIFY(dc.AddAgent(QStringLiteral("Pat Doe"), QStringLiteral("A9"), QString(), QString())); // free again
    }
    SqlConnection::setBusyTimeoutMs(timeout);
}

void TestOpenDatabase::refusesANewerLayout()
{
    TestEnv env;
    const QString file = Schema::createDatabase(env.dataDir());
    {
        SqlConnection db(file);
        // One past the layout this build knows, which the open must refuse instead of touching.
        db.exec(QStringLiteral("PRAGMA user_version = %1").arg(Schema::CurrentVersion + 1), {}, QStringLiteral("test"));
    }
    QVERIFY(cannotOpen(file).contains(QStringLiteral("newer version")));
}

void TestOpenDatabase::bringsAnOlderLayoutUpToDate()
{
    TestEnv env;
    const QString file = Schema::createDatabase(env.dataDir());
    {
        SqlConnection db(file);
        // Marks a current file as layout 0, so opening runs the upgrade steps over it.
        db.exec(QStringLiteral("PRAGMA user_version = 0"), {}, QStringLiteral("test"));
    }
    {
        DataComponent dc(file);
        QCOMPARE(dc.GetTaxRate().recordCount(), 1);
    }
    QCOMPARE(DbProbe::count(file, QStringLiteral("PRAGMA user_version")), Schema::CurrentVersion);
}

// A file of layout version 2: no CancelledOn (its cancellations hold the day
// of cancelling in CancelDate), no places, six state codes missing, a
// departed visit without its visit key, and none of the later indexes.
void TestOpenDatabase::bringsAVersion2FileUpToDate()
{
    TestEnv env;
    QDir(env.shareDir()).mkpath(QStringLiteral("data"));
    // Puts the zip code data where Schema looks for it, so the upgrade has places to load.
    QVERIFY(QFile::copy(QStringLiteral(ORVANTA_ZIPCODES_FILE), Schema::zipCodesFile()));
    const QString file = Fixture::build(env.dataDir(), T);
    {
        Fixture::Writer w(file);
        w.exec(QStringLiteral("ALTER TABLE tblCancel DROP COLUMN CancelledOn"));
        // Version 2 held the day of cancelling in CancelDate, so every cancellation is given that
        // day, two days before T.
        w.exec(QStringLiteral("UPDATE tblCancel SET CancelDate = ?"), {T.addDays(-2)});
        // A cancellation whose visit is gone keeps its day.
        w.exec(QStringLiteral("INSERT INTO tblCancel (GroupID, ConfNo, CancelDate) VALUES ('B2.67', '99.9', ?)"),
               {T.addDays(-4)});
        w.exec(QStringLiteral("DELETE FROM tblZipCodes"));
        w.exec(QStringLiteral("DELETE FROM tblStates WHERE State IN ('AA', 'AE', 'AP', 'FM', 'MH', 'PW')"));
        w.exec(QStringLiteral("UPDATE tblStates SET SortOrder = 0"));
        // Takes the visit key off the departed visit 5.04, which the upgrade must fill back in.
        w.exec(QStringLiteral("UPDATE tblNewVisits SET VisitID = NULL WHERE ConfNo = '5.04'"));
        for (const QString &index :
             {QStringLiteral("ixVisitsOpenByGroup"), QStringLiteral("ixVisitsOpenByDate"), QStringLiteral("ixVisitsSchedule")})
            w.exec(QStringLiteral("DROP INDEX %1").arg(index));
        // Marks the file layout 2 so opening runs every step from there.
        w.exec(QStringLiteral("PRAGMA user_version = 2"));
    }
    // Reads, as text, the values the upgrade must set: layout, cancellations, the restored visit
    // key, zip code and state counts, state order and the number of the three indexes.
    const auto look = [&file] {
        QStringList seen;
        for (const char *sql : {"PRAGMA user_version",
                                "SELECT group_concat(ConfNo || ' ' || CancelDate || ' ' || CancelledOn, '; ') "
                                "FROM (SELECT * FROM tblCancel ORDER BY ConfNo)",
                                "SELECT VisitID FROM tblNewVisits WHERE ConfNo = '5.04'",
                                "SELECT COUNT(*) FROM tblZipCodes",
                                "SELECT COUNT(*) FROM tblStates",
                                "SELECT group_concat(State, ' ') FROM (SELECT State FROM tblStates ORDER BY SortOrder)",
                                "SELECT COUNT(*) FROM sqlite_master WHERE name IN ('ixVisitsOpenByGroup', 'ixVisitsOpenByDate', "
                                "'ixVisitsSchedule')"})
            seen << DbProbe::value(file, QString::fromLatin1(sql)).toString();
        return seen;
    };
    { DataComponent dc(file); }
    // The scoped component just before opened, and so upgraded, the file before this read.
    const QStringList upgraded = look();
    QCOMPARE(upgraded.at(0).toInt(), Schema::CurrentVersion);
    // After the upgrade 13.44 has CancelDate T+10 and CancelledOn T-2: the day of cancelling moved
    // to CancelledOn and the visit's date came back; 99.9, with no visit, keeps T-4 in both.
    QCOMPARE(upgraded.at(1), QStringLiteral("13.44 %1 %2; 99.9 %3 %3")
                                 .arg(T.addDays(10).toString(Qt::ISODate), T.addDays(-2).toString(Qt::ISODate),
                                      T.addDays(-4).toString(Qt::ISODate)));
    QCOMPARE(upgraded.at(2), QStringLiteral("V3.9"));
    QCOMPARE(upgraded.at(3).toInt(), 42555);
    QCOMPARE(upgraded.at(4).toInt(), 75);
    // SortOrder was set to 0 for every state, so this order shows the upgrade rewrote it, with AA,
    // AE and AP after AR and the provinces after WY.
    QVERIFY2(upgraded.at(5).startsWith(QStringLiteral("AL AK AS AZ AR AA AE AP CA")), qPrintable(upgraded.at(5)));
    QVERIFY2(upgraded.at(5).endsWith(QStringLiteral("WY AB BC MB NB NL NS NT NU ON PE QC SK YT")), qPrintable(upgraded.at(5)));
    // All three dropped indexes exist again.
    QCOMPARE(upgraded.at(6).toInt(), 3);

    // Opened again, as a file marked older than it is: nothing changes.
    {
        // Marking the upgraded file as layout 2 and opening it again runs every step on data
        // already changed; the same reading shows those steps change nothing the second time.
        SqlConnection db(file);
        db.exec(QStringLiteral("PRAGMA user_version = 2"), {}, QStringLiteral("test"));
    }
    { DataComponent dc(file); }
    QCOMPARE(look(), upgraded);
}

// A file of layout version 4: the rows the windows write back carry no
// version and nothing keeps one. Opened, they have it, and a change moves it on.
void TestOpenDatabase::bringsAVersion4FileUpToDate()
{
    TestEnv env;
    const QString file = Fixture::build(env.dataDir(), T);
    // Each of these tables has a RowVersion column kept by its own trigger.
    const QStringList versioned = {QStringLiteral("tblMain"), QStringLiteral("tblAgents"), QStringLiteral("tblPackages"),
                                   QStringLiteral("tblTransCo"), QStringLiteral("tblCasino")};
    const QString triggers = QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'trigger'");
    // A current file holds exactly one trigger per versioned table.
    QCOMPARE(DbProbe::count(file, triggers), versioned.size());
    {
        Fixture::Writer w(file);
        for (const QString &table : versioned) {
            // mid(3) drops the "tbl" prefix, so tblAgents gives tgAgentsVersion; the trigger goes
            // first because SQLite will not drop a column a trigger uses.
            w.exec(QStringLiteral("DROP TRIGGER IF EXISTS tg%1Version").arg(table.mid(3)));
            w.exec(QStringLiteral("ALTER TABLE %1 DROP COLUMN RowVersion").arg(table));
        }
        w.exec(QStringLiteral("PRAGMA user_version = 4"));
    }
    { DataComponent dc(file); }
    // The scoped component before this line opened and upgraded the file.
    QCOMPARE(DbProbe::count(file, QStringLiteral("PRAGMA user_version")), Schema::CurrentVersion);
    QCOMPARE(DbProbe::count(file, triggers), versioned.size());
    // After the upgrade every existing row starts at version 0.
    for (const QString &table : versioned)
        QCOMPARE(DbProbe::count(file, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE RowVersion <> 0").arg(table)), 0);
    {
        DataComponent dc(file);
        // The update carries the version it read, 0; it succeeds and moves the row to version 1.
        QVERIFY(dc.UpdateAgent(QStringLiteral("A4"), QStringLiteral("Tom Baker"), QString(), QString(), 0));
        // The same stale version 0 no longer matches, so the second update is refused.
        QVERIFY(!dc.UpdateAgent(QStringLiteral("A4"), QStringLiteral("Tom Becker"), QString(), QString(), 0));
    }
    QCOMPARE(DbProbe::rowVersion(file, QStringLiteral("tblAgents"), QStringLiteral("AgentID"), QStringLiteral("A4")).toInt(), 1);
}

// A file of layout version 5 has no index of the manifest list; one of
// version 6 none of those the charts and the other long lists read. Opened, it has the
// ones a new file has, and the lists read as before.
void TestOpenDatabase::bringsAFileOfAnIndexStepUpToDate_data()
{
    using L = DataComponent::LongList;
    // Each row names the layout a file is taken back to, the indexes added by the step out of it,
    // and the long lists those indexes serve.
    QTest::addColumn<int>("version");
    QTest::addColumn<QStringList>("indexes"); // those the next step adds
    QTest::addColumn<QList<int>>("lists");    // the lists that read them

    QTest::newRow("5: the manifest list's") << 5 << QStringList{QStringLiteral("ixVisitsManifestDue")}
                                            << QList<int>{int(L::ManifestPending)};
    QTest::newRow("6: the charts' and the other long lists'")
        << 6
        << QStringList{QStringLiteral("ixMainCharts"), QStringLiteral("ixMainGroupIDName"),
                       QStringLiteral("ixVisitsDepartedUncontracted"),
                       QStringLiteral("ixVisitsLatest"), QStringLiteral("ixVisitsNextOpen"),
                       QStringLiteral("ixVisitsOpenColumns")}
        << QList<int>{int(L::VisitsNeedingContract), int(L::DepartureCandidates), int(L::GroupList),
                      int(L::GroupsWithVisits), int(L::MultiVisitGroups)};
}

// Builds a current file, records its indexes and each list's order by group name, then drops the
// indexes and marks the older layout; one more open must bring back the same indexes and the same
// orders.
void TestOpenDatabase::bringsAFileOfAnIndexStepUpToDate()
{
    QFETCH(int, version);
    QFETCH(QStringList, indexes);
    QFETCH(QList<int>, lists);
    TestEnv env;
    const QString file = Fixture::build(env.dataDir(), T);
    // Joining with "', '" turns the names into a quoted IN list, e.g. ('ixMainCharts',
    // 'ixMainGroupIDName').
    const QString sql = QStringLiteral("SELECT sql FROM sqlite_master WHERE name IN ('%1') ORDER BY name")
                            .arg(indexes.join(QStringLiteral("', '")));
    // Opened as is, the probe reads the indexes without running the upgrade, so it can see the
    // file between the drop and the next open.
    const auto indexesAsIs = [&] { return DbProbe::column(file, sql, {}, DbProbe::Open::AsIs); };
    const QStringList made = indexesAsIs();
    QCOMPARE(made.size(), indexes.size());
    for (const QString &statement : made)
        QVERIFY2(Schema::indexStatements().contains(statement), qPrintable(statement));
    // Each list by group name (ties in its own order), as a header click
    // reads it.
    const auto listed = [&] {
        DataComponent dc(file);
        ListSortKey byName;
        byName.fields = QStringList{QStringLiteral("GroupName")};
        QList<QList<qint64>> orders;
        for (int list : lists)
            orders << dc.GetLongListOrder(DataComponent::LongList(list), {byName});
        return orders;
    };
    const QList<QList<qint64>> before = listed();
    for (const QList<qint64> &order : before)
        QVERIFY(!order.isEmpty());
    {
        Fixture::Writer w(file);
        for (const QString &index : indexes)
            w.exec(QStringLiteral("DROP INDEX %1").arg(index));
        w.exec(QStringLiteral("PRAGMA user_version = %1").arg(version));
    }
    // The drop has taken hold, and nothing has opened the file since.
    QCOMPARE(indexesAsIs(), QStringList());
    // This open runs the index step before reading, so the orders must match those read with the
    // indexes in place.
    QCOMPARE(listed(), before);
    QCOMPARE(DbProbe::count(file, QStringLiteral("PRAGMA user_version")), Schema::CurrentVersion);
    // The step recreates the indexes with the same SQL a new file gets.
    QCOMPARE(indexesAsIs(), made);
}

// Whether opening the file may have a step to take first, asked before the
// program opens it: yes for an older layout and for a file whose layout
// cannot be read at this moment, which the opening rolls back or waits for;
// no for a file of the current layout and one the opening refuses. The file
// is left as it was.
void TestOpenDatabase::needsUpgradeAsksWithoutTouching_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("step");
    // step is what needsUpgrade must answer for the file as the row leaves it.
    QTest::newRow("current layout") << "current" << false;
    QTest::newRow("layout 6") << "layout6" << true;
    QTest::newRow("journal left by a killed write") << "hotJournal" << true;
    QTest::newRow("layout 6, journal left by a killed step") << "layout6+hotJournal" << true;
    QTest::newRow("locked by another program's write") << "locked" << true;
    QTest::newRow("text file") << "text" << false;
    QTest::newRow("another program's database") << "foreign" << false;
}

void TestOpenDatabase::needsUpgradeAsksWithoutTouching()
{
    QFETCH(QString, kind);
    QFETCH(bool, step);
    TestEnv env;
    QString file = QDir(env.dataDir()).filePath(QStringLiteral("Zelvo.mdb"));
    if (kind == QLatin1String("text") || kind == QLatin1String("foreign")) {
        QVERIFY(writeNotOurs(kind, file));
    } else {
        Schema::createDatabase(env.dataDir());
        // Fixture helpers take the file back to layout 6 or leave a journal of an interrupted
        // write beside it.
        if (kind.startsWith(QLatin1String("layout6")))
            Fixture::toLayout6(file);
        if (kind.endsWith(QLatin1String("hotJournal")))
            Fixture::leaveHotJournal(file);
    }
    const QString journal = file + QStringLiteral("-journal");
    // Recorded so the question can be shown to neither remove nor create the journal.
    const bool journalBefore = QFile::exists(journal);
    // The holder exists only for the locked case; it is declared here so its lock lasts through
    // the question below.
    std::optional<SqlConnection> holder;
    if (kind == QLatin1String("locked")) {
        holder.emplace(file);
        holder->exec(QStringLiteral("BEGIN EXCLUSIVE"), {}, QStringLiteral("test"));
    }

    // A journal of an interrupted write or a lock held by another writer keeps the layout from
    // being read, and the answer is then yes; text and another program's database answer no, since
    // the open refuses them anyway.
    QCOMPARE(DataComponent::needsUpgrade(file), step);
    QCOMPARE(QFile::exists(journal), journalBefore);
    // Releases the lock before the holder closes at the end of the function.
    if (holder)
        holder->exec(QStringLiteral("ROLLBACK"), {}, QStringLiteral("test"));
}

void TestOpenDatabase::eachInstanceHasItsOwnConnection()
{
    TestEnv env;
    const QString file = Schema::createDatabase(env.dataDir());
    {
        DataComponent one(file);
        DataComponent two(file);
        // Two components on the same file register two separate connection names.
        QCOMPARE(QSqlDatabase::connectionNames().size(), 2);
        QCOMPARE(one.GetTaxRate().recordCount(), 1);
        QCOMPARE(two.GetTaxRate().recordCount(), 1);
    }
    // Destroying both removes both connections.
    QVERIFY(QSqlDatabase::connectionNames().isEmpty());
}

void TestOpenDatabase::defaultFileIsTheLocatedOne()
{
    TestEnv env;
    const QString file = Schema::createDatabase(env.dataDir());
    // The located file is class-wide, so it is saved and put back for the tests that follow.
    const QString before = DataComponent::databaseFile();
    DataComponent::setDatabaseFile(file);
    {
        // A component built with no file takes the one set above.
        DataComponent dc;
        QCOMPARE(dc.file(), file);
    }
    DataComponent::setDatabaseFile(before);
}

QTEST_GUILESS_MAIN(TestOpenDatabase)
#include "test_openDatabase.moc"
