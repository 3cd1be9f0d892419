// The report data environment on a small database of the test's own:
// parameters, typed results, grouping, row-set states and failures.
#include "platform/Error.h"
#include "platform/System.h"
#include "reports/engine/DataReport.h"
#include "reports/ReportsModule.h"
#include "shared/Format.h"
#include "shared/SettingsFile.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>

namespace {

// Runs one statement on the given connection and reports the SQL text when it fails. QVERIFY2
// returns only from this helper, so the caller carries on after a failed statement, but QTest has
// already recorded the failure for the current test.
void exec(QSqlDatabase &db, const QString &sql)
{
    QSqlQuery q(db);
    QVERIFY2(q.exec(sql), qPrintable(sql));
}

// tblVisits: six visits around the fixed today, 2026-12-15.
QString makeDatabase(const QString &folder)
{
    // The database file goes in the test environment's data folder, so each test that calls init
    // gets a fresh copy.
    const QString file = QDir(folder).filePath(QStringLiteral("Zelvo.mdb"));
    {
        // The connection is named so it cannot clash with any default connection. The inner block
        // ends db's life before removeDatabase is called, because Qt warns when a connection is
        // removed while a QSqlDatabase still refers to it.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fixture"));
        db.setDatabaseName(file);
        // An empty path tells the caller that the fixture could not be built; init checks for it.
        if (!db.open())
            return QString();
        // Dates and times are stored as text. typedResults then checks that DataReport hands them
        // back as QDate and QTime.
        exec(db, QStringLiteral("CREATE TABLE tblVisits (GroupID TEXT, GroupName TEXT, NextVisit TEXT, "
                                "ArriveTime TEXT, Patrons INTEGER, Junket TEXT, Amount REAL)"));
        // The row order matters to cmdAll, which orders by rowid. The second row escapes its
        // apostrophe by doubling it and has a NULL Amount, and its Junket is lower-case "bus". The
        // fourth row has a NULL time and NULL patrons. The last row falls before today, so every
        // command filtered on :Today drops it.
        exec(db, QStringLiteral("INSERT INTO tblVisits VALUES "
                                "('B2.67', 'Silver Tours', '2026-12-15', '09:30:00', 40, 'BUS', 10.5),"
                                "('B5.34', 'O''Brien Tours', '2026-12-16', '14:00:00', 35, 'bus', NULL),"
                                "('A2.67', 'Sky Junkets', '2026-12-22', '18:15:00', 12, 'AIR', 99.99),"
                                "('B8.01', 'Lake Trips', '2026-12-23', NULL, NULL, 'BUS', 0),"
                                "('A5.34', 'Jet Set', '2026-12-16', '10:00:00', 20, 'AIR', 5),"
                                "('B10.68', 'Old Visit', '2026-11-01', '08:00:00', 30, 'BUS', 1)"));
    }
    // This runs after db has gone out of scope, as removeDatabase requires.
    QSqlDatabase::removeDatabase(QStringLiteral("fixture"));
    return file;
}

// Each entry holds a name, its SQL, the parameters the caller supplies (name and type, matched to
// ? or :Name in order), and an optional grouping spec. :Today and :Now are not in any parameter
// list; implicitClockValues expects DataReport to fill them from the clock.
CommandRegistry testCommands()
{
    CommandRegistry r;
    r.add({QStringLiteral("cmdAll"),
           QStringLiteral("SELECT GroupID, GroupName, NextVisit, ArriveTime, Patrons, Amount FROM tblVisits ORDER BY rowid"),
           {}, std::nullopt});
    // Worked example: with Days = 7, the lower bound excludes today's row and the upper bound is
    // today plus 7 days. That leaves the two rows due tomorrow (A5.34 and B5.34, ordered by
    // GroupID) and then A2.67, which is due in 7 days.
    r.add({QStringLiteral("cmdDaysAhead"),
           QStringLiteral("SELECT GroupID FROM tblVisits WHERE NextVisit > :Today "
                          "AND NextVisit <= date(:Today, '+' || ? || ' days') ORDER BY NextVisit, GroupID"),
           {{QStringLiteral("Days"), ParamType::Integer}}, std::nullopt});
    r.add({QStringLiteral("cmdByName"),
           QStringLiteral("SELECT GroupID FROM tblVisits WHERE GroupName = :GroupName"),
           {{QStringLiteral("GroupName"), ParamType::Text}}, std::nullopt});
    // The one Date parameter is what lets parameters_data pass a QDate, a short-date string or a
    // QDateTime and expect the same match.
    r.add({QStringLiteral("cmdByDate"), QStringLiteral("SELECT GroupID FROM tblVisits WHERE NextVisit = ? ORDER BY GroupID"),
           {{QStringLiteral("DueDate"), ParamType::Date}}, std::nullopt});
    // Two parameters with empty names are bound purely by their position among the ? marks.
    r.add({QStringLiteral("cmdUnnamed"),
           QStringLiteral("SELECT GroupName FROM tblVisits WHERE GroupID = ? AND NextVisit = ?"),
           {{QString(), ParamType::Text}, {QString(), ParamType::Date}}, std::nullopt});
    // The literal '?' and ':Now' sit inside quotes, so binding must skip them and only the bare
    // :Now and :Today are replaced.
    r.add({QStringLiteral("cmdNow"), QStringLiteral("SELECT :Now AS Moment, :Today AS Today, '?' AS Mark, ':Now' AS Quoted"),
           {}, std::nullopt});
    // Grouping on Junket makes cmdJunkets_Grouping return a grouped row set whose children are
    // reported under the name cmdJunkets.
    GroupSpec byJunket;
    byJunket.childName = QStringLiteral("cmdJunkets");
    byJunket.keyColumns = {QStringLiteral("Junket")};
    r.add({QStringLiteral("cmdJunkets_Grouping"),
           QStringLiteral("SELECT GroupID, GroupName, Junket FROM tblVisits WHERE NextVisit >= :Today ORDER BY NextVisit, GroupID"),
           {}, byJunket});
    r.add({QStringLiteral("cmdBroken"), QStringLiteral("SELECT NoSuchColumn FROM tblVisits"), {}, std::nullopt});
    r.add({QStringLiteral("cmdWrite"), QStringLiteral("DELETE FROM tblVisits"), {}, std::nullopt});
    r.add({QStringLiteral("cmdMapped"), QStringLiteral("PRAGMA mmap_size"), {}, std::nullopt});
    return r;
}

// Gathers one column as strings in row order. A NULL value comes back as an empty string.
QStringList column(const ReportRows &rows, const QString &name)
{
    QStringList values;
    for (int r = 0; r < rows.rowCount(); ++r)
        values.append(rows.value(r, name).toString());
    return values;
}

// Passes only if body throws an AppError carrying this number. If body returns normally, QFAIL
// marks the test failed. An exception of any other type is not caught here.
void expectError(const std::function<void()> &body, int number)
{
    try {
        body();
        QFAIL("no error");
    } catch (const AppError &error) {
        QCOMPARE(error.number(), number);
    }
}

}

class TestDataReport : public QObject
{
    Q_OBJECT

private slots:
    // Runs once, before any test function, so the report commands are registered for every test.
    void initTestCase() { registerReports(); }

    void init();
    void cleanup();
    void typedResults();
    void rowSetOpensAndCloses();
    void parameters_data();
    void parameters();
    void textIsBoundNeverPasted();
    void implicitClockValues();
    void groupedCommand();
    void groupingAsRowsCome_data();
    void groupingAsRowsCome();
    void failures();
    void connectionIsReadOnly();
    void databaseThatCannotOpen();
    void mappedOnlyOnALocalDisk_data();
    void mappedOnlyOnALocalDisk();

private:
    std::unique_ptr<TestEnv> m_env;
    // A new DataReport is built in init for each test; mappedOnlyOnALocalDisk replaces it with one
    // built after the settings are changed.
    std::unique_ptr<DataReport> m_data;
};

// A fresh environment and database for each test keep one test's writes and settings from reaching
// the next.
void TestDataReport::init()
{
    m_env = std::make_unique<TestEnv>();
    const QString file = makeDatabase(m_env->dataDir());
    QVERIFY(!file.isEmpty());
    m_data = std::make_unique<DataReport>(file, testCommands());
}

// The stubbed file-system type reader is reset first so no later test sees it. The DataReport is
// released before the environment that holds its database file.
void TestDataReport::cleanup()
{
    FileSystem::resetTypeReader();
    m_data.reset();
    m_env.reset();
}

// Column lookup ignores case: "nextvisit" finds NextVisit. SQL NULLs come back as invalid
// QVariants, not as zero or an empty string.
void TestDataReport::typedResults()
{
    const ReportRows rows = m_data->query(QStringLiteral("cmdAll"));
    QCOMPARE(rows.columns(), QStringList({QStringLiteral("GroupID"), QStringLiteral("GroupName"), QStringLiteral("NextVisit"),
                                          QStringLiteral("ArriveTime"), QStringLiteral("Patrons"), QStringLiteral("Amount")}));
    QCOMPARE(rows.rowCount(), 6);
    QCOMPARE(rows.value(0, QStringLiteral("nextvisit")), QVariant(QDate(2026, 12, 15)));
    QCOMPARE(rows.value(0, QStringLiteral("ArriveTime")), QVariant(QTime(9, 30)));
    QCOMPARE(rows.value(0, QStringLiteral("Patrons")).toInt(), 40);
    QCOMPARE(rows.value(0, QStringLiteral("Amount")).toDouble(), 10.5);
    QVERIFY(!rows.value(1, QStringLiteral("Amount")).isValid()); // Null
    QVERIFY(!rows.value(3, QStringLiteral("ArriveTime")).isValid());
    QCOMPARE(rows.value(1, QStringLiteral("GroupName")).toString(), QStringLiteral("O'Brien Tours"));
    QVERIFY(!rows.isGrouped());
}

// rows() on a command that has not been run throws RowSetClosed. run() opens the set, and close()
// makes it closed again.
void TestDataReport::rowSetOpensAndCloses()
{
    const QString cmd = QStringLiteral("cmdAll");
    QVERIFY(!m_data->isOpen(cmd));
    expectError([&] { m_data->rows(cmd); }, ReportError::RowSetClosed);
    m_data->run(cmd);
    QVERIFY(m_data->isOpen(cmd));
    QVERIFY(m_data->isOpen(QStringLiteral("CMDALL"))); // names without regard to case
    QCOMPARE(m_data->rows(cmd).rowCount(), 6);
    m_data->close(cmd);
    QVERIFY(!m_data->isOpen(cmd));
    // query() leaves nothing open.
    QCOMPARE(m_data->query(cmd).rowCount(), 6);
    QVERIFY(!m_data->isOpen(cmd));
}

// Each row names a command, the caller's values in parameter order and the expected first column.
// With 8 days, B8.01 (due in 8 days) joins the 7-day result. Text such as "7" or a short date must
// be converted to the declared type. A QDateTime keeps only its date, since 23:00 still matches
// that day's row.
void TestDataReport::parameters_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QVariantList>("values");
    QTest::addColumn<QStringList>("expected");

    // Today is 2026-12-15: "ahead" starts tomorrow.
    QTest::newRow("1 day ahead") << "cmdDaysAhead" << QVariantList{1} << QStringList{"A5.34", "B5.34"};
    QTest::newRow("7 days ahead") << "cmdDaysAhead" << QVariantList{7} << QStringList{"A5.34", "B5.34", "A2.67"};
    QTest::newRow("8 days ahead") << "cmdDaysAhead" << QVariantList{8} << QStringList{"A5.34", "B5.34", "A2.67", "B8.01"};
    QTest::newRow("days as text") << "cmdDaysAhead" << QVariantList{QStringLiteral("7")} << QStringList{"A5.34", "B5.34", "A2.67"};
    QTest::newRow("date") << "cmdByDate" << QVariantList{QDate(2026, 12, 16)} << QStringList{"A5.34", "B5.34"};
    QTest::newRow("date as short text") << "cmdByDate" << QVariantList{ReportFormat::shortDate(QDate(2026, 12, 16))} << QStringList{"A5.34", "B5.34"};
    QTest::newRow("date of a moment") << "cmdByDate" << QVariantList{QDateTime(QDate(2026, 12, 22), QTime(23, 0))} << QStringList{"A2.67"};
    QTest::newRow("no such date") << "cmdByDate" << QVariantList{QDate(2027, 1, 1)} << QStringList{};
    QTest::newRow("unnamed by position") << "cmdUnnamed" << QVariantList{QStringLiteral("B2.67"), ReportFormat::shortDate(QDate(2026, 12, 15))}
                                         << QStringList{"Silver Tours"};
    // B5.34 is not due today, so the pair matches no row.
    QTest::newRow("unnamed wrong order") << "cmdUnnamed" << QVariantList{QStringLiteral("B5.34"), QDate(2026, 12, 15)}
                                         << QStringList{};
}

// Only the first column is compared, because every command used here returns GroupID or GroupName
// first.
void TestDataReport::parameters()
{
    QFETCH(QString, command);
    QFETCH(QVariantList, values);
    QFETCH(QStringList, expected);
    const ReportRows rows = m_data->query(command, values);
    QCOMPARE(column(rows, rows.columns().first()), expected);
}

// The name with an apostrophe matches exactly. Text that would widen the WHERE clause if pasted
// into the SQL matches nothing, because it is compared as a value.
void TestDataReport::textIsBoundNeverPasted()
{
    QCOMPARE(column(m_data->query(QStringLiteral("cmdByName"), {QStringLiteral("O'Brien Tours")}), QStringLiteral("GroupID")),
             QStringList{QStringLiteral("B5.34")});
    QCOMPARE(m_data->query(QStringLiteral("cmdByName"), {QStringLiteral("x' OR '1'='1")}).rowCount(), 0);
    // A NULL bound to "GroupName = :GroupName" makes the comparison NULL in SQL, which is never
    // true.
    QCOMPARE(m_data->query(QStringLiteral("cmdByName"), {QVariant()}).rowCount(), 0); // Null matches nothing
}

void TestDataReport::implicitClockValues()
{
    const ReportRows rows = m_data->query(QStringLiteral("cmdNow"));
    // The expected values are the fixed clock of the test environment: 10:30 on the fixed today.
    QCOMPARE(rows.value(0, QStringLiteral("Moment")), QVariant(QDateTime(QDate(2026, 12, 15), QTime(10, 30))));
    QCOMPARE(rows.value(0, QStringLiteral("Today")), QVariant(QDate(2026, 12, 15)));
    // Placeholders inside quotes are text.
    QCOMPARE(rows.value(0, QStringLiteral("Mark")).toString(), QStringLiteral("?"));
    QCOMPARE(rows.value(0, QStringLiteral("Quoted")).toString(), QStringLiteral(":Now"));
}

void TestDataReport::groupedCommand()
{
    m_data->run(QStringLiteral("cmdJunkets_Grouping"));
    const ReportRows &rows = m_data->rows(QStringLiteral("cmdJunkets_Grouping"));
    QVERIFY(rows.isGrouped());
    QCOMPARE(rows.childName(), QStringLiteral("cmdJunkets"));
    QCOMPARE(rows.parentColumns(), QStringList{QStringLiteral("Junket")});
    // Parents in the order of their first rows; "bus" and "BUS" are one.
    QCOMPARE(rows.groupCount(), 2);
    QCOMPARE(rows.group(0).parent.first().toString(), QStringLiteral("BUS"));
    QCOMPARE(rows.group(1).parent.first().toString(), QStringLiteral("AIR"));
    QCOMPARE(column(rows.childRows(0), QStringLiteral("GroupID")),
             QStringList({QStringLiteral("B2.67"), QStringLiteral("B5.34"), QStringLiteral("B8.01")}));
    QCOMPARE(column(rows.childRows(1), QStringLiteral("GroupID")),
             QStringList({QStringLiteral("A5.34"), QStringLiteral("A2.67")}));
    QCOMPARE(rows.rowCount(), 5);

    // A key column the rows do not have is an error.
    GroupSpec wrong;
    wrong.childName = QStringLiteral("x");
    wrong.keyColumns = {QStringLiteral("Nope")};
    expectError([&] { ReportRows::grouped(m_data->query(QStringLiteral("cmdAll")), wrong); }, ErrorNumber::DatabaseError);
}

// Rows grouped one at a time give the parents grouped() gives, until a row
// belongs to a parent before the last one.
void TestDataReport::groupingAsRowsCome_data()
{
    // Each key becomes the Key column of one row whose Seq column is its index.
    QTest::addColumn<QVariantList>("keys");
    QTest::addColumn<int>("refused"); // the first row add() refuses, -1: none
    QTest::addColumn<int>("parents");
    const QVariant none;
    // "apart by case": "bus" matches the first parent, ignoring case, but AIR is the last parent,
    // so add() refuses row 2. In "met again", A returns after C and is refused at 3. NULL keys
    // group with each other, and the whole number 1 groups with the real 1.0.
    QTest::addRow("together, case aside") << QVariantList{"BUS", "bus", "Bus", "AIR"} << -1 << 2;
    QTest::addRow("apart by case") << QVariantList{"BUS", "AIR", "bus"} << 2 << 2;
    QTest::addRow("met again") << QVariantList{"A", "B", "C", "A"} << 3 << 3;
    QTest::addRow("nulls together") << QVariantList{none, none, "X"} << -1 << 2;
    QTest::addRow("nulls apart") << QVariantList{none, "X", none} << 2 << 2;
    QTest::addRow("a whole number and a real") << QVariantList{qlonglong(1), 1.0, qlonglong(2)} << -1 << 2;
    QTest::addRow("dates") << QVariantList{QDate(2026, 12, 15), QDate(2026, 12, 15), QDate(2026, 12, 16)} << -1 << 2;
    QTest::addRow("one row") << QVariantList{"ONLY"} << -1 << 1;
}

// Feeds rows to a RowGrouper one by one until it refuses one, and keeps the accepted rows in a
// flat set. Grouping the flat set all at once must then give the same parents, group bounds,
// children and row order.
void TestDataReport::groupingAsRowsCome()
{
    QFETCH(QVariantList, keys);
    QFETCH(int, refused);
    QFETCH(int, parents);
    GroupSpec spec;
    spec.childName = QStringLiteral("cmdChild");
    spec.keyColumns = {QStringLiteral("Key")};
    spec.extraParentColumns = {QStringLiteral("Seq")};
    const QStringList columns{QStringLiteral("Seq"), QStringLiteral("Key")};
    RowGrouper grouper(columns, spec);
    ReportRows streamed = grouper.empty();
    ReportRows flat(columns);
    int firstRefused = -1;
    for (int i = 0; i < keys.size(); ++i) {
        const QVariantList row{i, keys.at(i)};
        // A refused row is not appended to flat, so both sets hold exactly the accepted rows.
        if (!grouper.add(streamed, row)) {
            firstRefused = i;
            break;
        }
        flat.appendRow(row);
    }
    QCOMPARE(firstRefused, refused);
    const ReportRows expected = ReportRows::grouped(flat, spec);
    QVERIFY(streamed.isGrouped());
    QCOMPARE(streamed.childName(), expected.childName());
    QCOMPARE(streamed.parentColumns(), expected.parentColumns());
    // The parent columns are the key columns followed by the extra parent columns, so Seq is at
    // index 1 whatever its case.
    QCOMPARE(streamed.parentColumnIndex(QStringLiteral("seq")), 1);
    QCOMPARE(streamed.groupCount(), parents);
    QCOMPARE(streamed.groupCount(), expected.groupCount());
    for (int g = 0; g < expected.groupCount(); ++g) {
        QCOMPARE(streamed.group(g).parent, expected.group(g).parent);
        QCOMPARE(streamed.group(g).first, expected.group(g).first);
        QCOMPARE(streamed.group(g).count, expected.group(g).count);
    }
    QCOMPARE(streamed.rowCount(), expected.rowCount());
    for (int r = 0; r < expected.rowCount(); ++r)
        QCOMPARE(streamed.row(r), expected.row(r));
}

// The cases in order are: an unknown name, a missing argument, an extra argument, text that is no
// number for an Integer parameter, text that is no date for a Date parameter, and SQL that fails.
// A run that fails must leave the command's row set closed.
void TestDataReport::failures()
{
    expectError([&] { m_data->run(QStringLiteral("cmdMissing")); }, ReportError::ItemNotFound);
    expectError([&] { m_data->run(QStringLiteral("cmdDaysAhead")); }, ReportError::BadArguments);
    expectError([&] { m_data->run(QStringLiteral("cmdAll"), {1}); }, ReportError::BadArguments);
    expectError([&] { m_data->run(QStringLiteral("cmdDaysAhead"), {QStringLiteral("seven")}); }, ErrorNumber::TypeMismatch);
    expectError([&] { m_data->run(QStringLiteral("cmdByDate"), {QStringLiteral("someday")}); }, ErrorNumber::TypeMismatch);
    expectError([&] { m_data->run(QStringLiteral("cmdBroken")); }, ErrorNumber::DatabaseError);
    QVERIFY(!m_data->isOpen(QStringLiteral("cmdBroken")));
}

// The refused DELETE must leave all six rows in place.
void TestDataReport::connectionIsReadOnly()
{
    expectError([&] { m_data->run(QStringLiteral("cmdWrite")); }, ErrorNumber::DatabaseError);
    QCOMPARE(m_data->query(QStringLiteral("cmdAll")).rowCount(), 6);
}

// Opening a path that does not exist must fail without creating the file, as the final check
// shows.
void TestDataReport::databaseThatCannotOpen()
{
    DataReport missing(QDir(m_env->dataDir()).filePath(QStringLiteral("absent.mdb")), testCommands());
    expectError([&] { missing.run(QStringLiteral("cmdAll")); }, ErrorNumber::DatabaseCannotOpen);

    const QString garbage = QDir(m_env->dataDir()).filePath(QStringLiteral("garbage.mdb"));
    QFile file(garbage);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // 4096 bytes of 'x' carry no SQLite header, so opening the file must fail as well.
    file.write(QByteArray(4096, 'x'));
    file.close();
    DataReport notADatabase(garbage, testCommands());
    expectError([&] { notADatabase.run(QStringLiteral("cmdAll")); }, ErrorNumber::DatabaseCannotOpen);
    QVERIFY(!QFile::exists(QDir(m_env->dataDir()).filePath(QStringLiteral("absent.mdb"))));
}

// QTEST_GUILESS_MAIN defines main with a core application only. The moc output included below is
// needed because the class with Q_OBJECT is declared in this .cpp.
QTEST_GUILESS_MAIN(TestDataReport)
#include "test_dataReport.moc"

// The file is mapped into memory for reading on a local disk only, by the
// connection that runs commands and by one that streams; the settings file
// has no say in it.
void TestDataReport::mappedOnlyOnALocalDisk_data()
{
    // The value the stubbed reader returns for any path; -1 stands for a type that could not be
    // read.
    QTest::addColumn<qint64>("type"); // the file system's type, as statfs reads it
    QTest::addColumn<qint64>("mapped");
    // 256 << 20 is 268,435,456 bytes. Local file systems expect this value and the others expect
    // 0, while the settings ask for 16.
    const qint64 mapped = qint64(256) << 20;
    QTest::addRow("ext4") << qint64(0xEF53) << mapped;
    QTest::addRow("tmpfs") << qint64(0x01021994) << mapped;
    QTest::addRow("NFS") << qint64(0x6969) << qint64(0);
    QTest::addRow("SMB2") << qint64(0xFE534D42) << qint64(0);
    QTest::addRow("FUSE") << qint64(0x65735546) << qint64(0);
    QTest::addRow("unreadable") << qint64(-1) << qint64(0);
}

void TestDataReport::mappedOnlyOnALocalDisk()
{
    QFETCH(qint64, type);
    QFETCH(qint64, mapped);
    // The settings are appended before the DataReport is built, so that DataReport could read them
    // if they applied.
    QFile settings(SettingsFile::path());
    QVERIFY(settings.open(QIODevice::Append));
    settings.write("[Reports]\nMapMegabytes=16\n");
    settings.close();
    // This stub decides the file-system type for every path until cleanup resets it.
    FileSystem::setTypeReader([type](const QString &) { return type; });
    // This replaces the DataReport from init, so its connections are opened under the stub and the
    // new settings.
    m_data = std::make_unique<DataReport>(QDir(m_env->dataDir()).filePath(QStringLiteral("Zelvo.mdb")), testCommands());
    QCOMPARE(m_data->query(QStringLiteral("cmdMapped")).value(0, QStringLiteral("mmap_size")).toLongLong(), mapped);
    // The stream uses its own connection, so the map size is checked there too. empty() gives a
    // set with the command's columns, and read(rows, 1) appends at most one row.
    const std::unique_ptr<RowStream> stream = m_data->stream(QStringLiteral("cmdMapped"));
    ReportRows rows = stream->empty();
    stream->read(rows, 1);
    QCOMPARE(rows.value(0, QStringLiteral("mmap_size")).toLongLong(), mapped);
}
