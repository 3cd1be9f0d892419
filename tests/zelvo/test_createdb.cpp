// zelvo-createdb: a fresh database holds every table and column the reports
// and windows use, the placeholder rows and the reference lists; the tool
// never overwrites a database; --first-run prepares a first start.
#include "support/DbProbe.h"
#include "support/TestSupport.h"

#include "zelvo/Schema.h"
#include "zelvo/SqlConnection.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlQuery>
#include <QtTest>

namespace {

using DbProbe::value;

// The tables and columns as the database's documentation lists them.
const QMap<QString, QStringList> &documentedColumns()
{
    // Built once, on the first call. Its keys plus tblCounters must be the exact set of tables,
    // and each list joined with componentColumns must be the exact set of columns. Both sides are
    // sorted before the comparison, so the order within a list does not matter, but letter case
    // does.
    static const QMap<QString, QStringList> columns = {
        {"tblMain", {"GroupID", "GroupName", "Contact", "Add1", "Add2", "City", "State", "Zip", "AreaCode", "Phone1",
                     "Fax", "Email", "URL", "Junket", "Active", "Reserve", "Insurance", "InsExpires", "W9", "IsCorp",
                     "Leisure", "TaxID", "Schedule", "TripsPerYear", "TripType", "PrefDay", "PrefTime", "Miles", "Notes",
                     "Agent", "TransCo", "TransCoID", "Trips", "TotalPatrons", "TotalCoinIn", "AvgCoinIn",
                     "TotalPaidPerHead", "LastVisit", "NextVisit", "Theo", "NoShow", "NoShowTimes", "NoShowDate",
                     "Cancel"}},
        {"tblNewVisits", {"GroupID", "ConfNo", "NextVisit", "ArriveTime", "AddDate", "Patrons", "Buses", "StayLength",
                          "Agent", "Package", "TransCo", "PackageCode", "PackageValue", "PackageExpires", "Deposit",
                          "Meeting", "Luggage", "Hotel", "DepAmt", "LuggageFee", "Nights", "Rooms", "CompRooms",
                          "CompRate", "RoomAmt", "TotalRoomAmt", "PaidPerHead", "TripPerHead", "PayType", "CardType",
                          "CardNumber", "CardExpDate", "NameOnCard", "Notes", "Manifest", "Contract", "Cancel",
                          "Cancellation", "New", "ArriveDate", "DepartDate", "DepartTime", "CoinIn", "AvgCoinIn",
                          "TotalCoinIn", "Trips", "LastVisit", "Theo", "GroupName", "Contact", "Add1", "Add2", "City",
                          "State", "Zip", "AreaCode", "Phone1", "Fax", "Email", "Junket", "Active", "Insurance",
                          "InsExpires", "Leisure", "TaxID", "TripType", "W9", "Schedule", "HotelNotes", "SingleRoomS",
                          "SingleRoomNS", "DoubleRoomS", "DoubleRoomNS", "TripleRoomS", "TripleRoomNS", "QuadRoomS",
                          "QuadRoomNS", "SuiteRoomS", "SuiteRoomNS", "HandicapSingleS", "HandicapSingleNS",
                          "HandicapDoubleS", "HandicapDoubleNS", "HandicapTripleS", "HandicapTripleNS", "HandicapQuadS",
                          "HandicapQuadNS", "HandicapSuiteS", "HandicapSuiteNS"}},
        {"tblDepartures", {"GroupID", "GroupName", "ConfNo", "ArriveDate", "ArriveTime", "DepartDate", "DepartTime",
                           "Patrons", "BusNo", "StayLength"}},
        {"tblCancel", {"GroupID", "GroupName", "ConfNo", "TransCo", "TransCoID", "Contact", "Agent", "Junket",
                       "AreaCode", "Phone1", "Patrons", "CancelDate"}},
        {"tblDeletes", {"GroupID", "GroupName", "Contact", "City", "AreaCode", "Phone1", "Trips", "TotalPaidPerHead",
                        "DeleteDate"}},
        {"tblContract", {"ContractID", "GroupName", "TransCo", "Contact", "Email", "Fax", "Add1", "Add2", "Agent",
                         "Package", "Notes", "City", "Phone", "ArriveDate", "ArriveTime", "DepartDate", "DepartTime",
                         "Patrons", "Buses", "Rooms", "CompRooms", "Nights", "StayLength", "RoomRate", "TaxRate",
                         "TaxAmt", "RoomAfterTax", "TotalTax", "TotalRoomAmt", "BagFee", "DepositAmt", "TotalAmt",
                         "BalanceDue", "PayType", "CardType", "NameOnCard", "CardNumber", "ExpDate", "CheckNumber",
                         "FakeCardNo"}},
        {"tblEvents", {"AcctNo", "EventID", "Company", "Add1", "Add2", "FullCity", "AreaCode", "Phone1", "Fax",
                       "Phone1Ext", "Email", "Contact1", "Contact2", "Agent", "PartyType", "Location", "PartyStart",
                       "PartyEnd", "PartyStartTime", "PartyEndTime", "Guests", "EventRate", "Hotel", "NightsInHotel",
                       "PaidRooms", "CompRooms", "RoomBlock", "RoomRate", "RoomAfterTax", "RoomsTotal", "TaxRate",
                       "BarTender", "NoOfBarTenders", "BeginBar", "EndBar", "BevTip", "FoodTip", "BevTipPercent",
                       "FoodTipPercent", "Security", "Trans", "PubSetUpDate", "PubSetUpTime", "Menu", "BevNeed",
                       "PublicNeed", "SetUpNeed", "StaffNeed", "SpecialNeed", "HotelNeed", "Notes", "MenuTotal"}},
        {"tblTransCo", {"TransCoID", "TransCo", "TransCoAdd1", "TransCoAdd2", "TransCoCity", "TransCoState",
                        "TransCoZip", "TransCoContact", "TransCoPhone", "TransCoFAX", "TransCoEmail", "TransCoURL",
                        "InsBegins", "InsEnds", "TransNotes", "Junket", "Status"}},
        {"tblPackages", {"PackageID", "Package", "PackageCode", "PackageValue", "Starts", "Expires", "Contents"}},
        {"tblStates", {"State", "StateFull"}},
        {"tblAgents", {"AgentID", "AgentName", "Dept", "Notes"}},
        {"tblCasino", {"CasinoName", "Dept1", "Add1", "City1", "State1", "Zip1", "Phone1", "Ext1", "Fax1", "OpenMonFri",
                       "OpenSat", "OpenSun", "Email1", "HotelName", "Dept2", "Add3", "City2", "State2", "Zip2",
                       "Phone2", "Ext2", "Fax2", "CheckInST", "CheckInFS", "CheckOutTime", "Email2", "BagFee",
                       "DepAmt"}},
        {"tblTaxRate", {"TaxRate"}},
        {"tblSchedules", {"Schedule"}},
        {"tblZipCodes", {"City", "State", "ZipCode"}},
    };
    // The reference points at the function-local static, which lives for the rest of the run.
    return columns;
}

// The columns the component keeps beyond the documented ones.
const QMap<QString, QStringList> &componentColumns()
{
    // The extra columns for each table. tblCounters appears only here, so these two columns are
    // its whole shape. A table absent from this map must hold only its documented columns, since
    // value() gives an empty list for a missing key.
    static const QMap<QString, QStringList> columns = {
        {"tblMain", {"AgentID", "RowVersion"}},
        {"tblAgents", {"RowVersion"}},
        {"tblPackages", {"RowVersion"}},
        {"tblTransCo", {"RowVersion"}},
        {"tblNewVisits", {"AgentID", "PackageID", "TransCoID", "HotelID", "VisitID"}},
        {"tblDepartures", {"DepartureID", "VisitID"}},
        {"tblCancel", {"CancelledOn"}},
        {"tblContract", {"GroupID", "ConfNo", "Hotel", "Active", "TransCoID", "PackageID"}},
        {"tblStates", {"Country", "SortOrder"}},
        {"tblSchedules", {"SortOrder"}},
        {"tblTaxRate", {"Id"}},
        {"tblCasino", {"Id", "Hotel", "RowVersion"}},
        {"tblCounters", {"Family", "Value"}},
    };
    return columns;
}

// The outcome of one run of the tool, as the tests judge it.
struct Run
{
    // Set to -1 when the process did not exit normally, for example when it crashed, so it never
    // equals an exit code a test expects.
    int exitCode = -1;
    // Standard output followed by standard error in one string, so a check for a message finds it
    // in either stream.
    QString out;
};

// Runs the tool and waits at most a minute for it. A non-empty home redirects HOME and both XDG
// folders under it, so --first-run writes into the test's folder and not into the user's own.
// program lets a test run a copy of the tool placed elsewhere.
Run runTool(const QStringList &arguments, const QString &home = QString(),
            const QString &program = QStringLiteral(ZELVO_CREATEDB))
{
    QProcess p;
    if (!home.isEmpty()) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), home);
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), QDir(home).filePath(QStringLiteral(".config")));
        env.insert(QStringLiteral("XDG_DATA_HOME"), QDir(home).filePath(QStringLiteral(".local/share")));
        p.setProcessEnvironment(env);
    }
    p.start(program, arguments);
    p.waitForFinished(60000);
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError())};
}

// A SHA-256 of the bytes followed by the modification time to the millisecond, so changed content
// and a rewrite with identical bytes both change the result; a missing or unreadable file gives an
// empty array.
QByteArray fingerprint(const QString &file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256)
           + QFileInfo(file).lastModified().toString(Qt::ISODateWithMs).toUtf8();
}

// Reads a key from one section of an INI file line by line, ignoring case in the section and key
// names and spaces around the equals sign. Returns the first match, or an empty string when the
// file, section or key is missing. Everything after the first equals sign is kept, so a value may
// contain one.
QString iniValue(const QString &file, const QString &section, const QString &key)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return QString();
    bool inSection = false;
    for (const QString &raw : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'))) {
        const QString line = raw.trimmed();
        // Each header line sets or clears inSection, so a key with the same name in a later
        // section is not taken for this one.
        if (line.startsWith(QLatin1Char('[')))
            inSection = line.compare(QLatin1Char('[') + section + QLatin1Char(']'), Qt::CaseInsensitive) == 0;
        else if (inSection && line.section(QLatin1Char('='), 0, 0).trimmed().compare(key, Qt::CaseInsensitive) == 0)
            return line.section(QLatin1Char('='), 1).trimmed();
    }
    return QString();
}

} // namespace

// Each slot runs the built tool as a separate process against folders in its own TestEnv, and then
// reads the results straight from the files it leaves behind.
class TestCreateDb : public QObject
{
    Q_OBJECT

private slots:
    void freshDatabaseHoldsEveryColumn();
    void freshDatabaseHoldsTheStartingRows();
    void secondRunRefusesAndChangesNothing();
    void refusesWithoutThePostalData_data();
    void refusesWithoutThePostalData();
    void firstRunPreparesAFirstStart();
    void firstRunKeepsAnExistingDatabase();
    void usage();
};

void TestCreateDb::freshDatabaseHoldsEveryColumn()
{
    TestEnv env;
    const QString folder = QDir(env.dataDir()).filePath(QStringLiteral("new folder"));
    // The folder does not exist yet and its name contains a space; the tool must create it and
    // write Zelvo.mdb there.
    const Run run = runTool({folder});
    QVERIFY2(run.exitCode == 0, qPrintable(run.out));
    const QString file = QDir(folder).filePath(QStringLiteral("Zelvo.mdb"));
    QVERIFY(QFileInfo::exists(file));

    const QStringList tables =
        DbProbe::column(file, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"));
    // Every documented table plus tblCounters and nothing else; tblCounters is appended after the
    // map's keys, so the list is sorted again before the comparison.
    QStringList expectedTables = documentedColumns().keys() + QStringList{QStringLiteral("tblCounters")};
    expectedTables.sort();
    QCOMPARE(tables, expectedTables);

    for (const QString &table : tables) {
        QStringList actual = DbProbe::column(file, QStringLiteral("SELECT name FROM pragma_table_info(?)"), {table});
        QStringList expected = documentedColumns().value(table) + componentColumns().value(table);
        actual.sort();
        expected.sort();
        QCOMPARE(actual, expected); // names exactly as documented, letter case included
    }
}

void TestCreateDb::freshDatabaseHoldsTheStartingRows()
{
    TestEnv env;
    QCOMPARE(runTool({env.dataDir()}).exitCode, 0);
    const QString file = QDir(env.dataDir()).filePath(QStringLiteral("Zelvo.mdb"));
    // Its owner and the members of its group read and write it; others nothing.
    QCOMPARE(QFileInfo(file).permissions() & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser),
             QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup);
    // The file carries the current schema version in user_version and keeps its journal in delete
    // mode.
    QCOMPARE(value(file, QStringLiteral("PRAGMA user_version")).toInt(), Schema::CurrentVersion);
    QCOMPARE(value(file, QStringLiteral("PRAGMA journal_mode")).toString(), QStringLiteral("delete"));

    // Starting rows: transport company 0000, UNDECIDED, is the only one, and package PK0000, NO
    // OFFER, has an Expires text that sorts at or after 9999.
    QCOMPARE(value(file, QStringLiteral("SELECT TransCo FROM tblTransCo WHERE TransCoID = '0000'")).toString(),
             QStringLiteral("UNDECIDED"));
    QCOMPARE(value(file, QStringLiteral("SELECT COUNT(*) FROM tblTransCo")).toInt(), 1);
    QCOMPARE(value(file, QStringLiteral("SELECT Package FROM tblPackages WHERE PackageID = 'PK0000'")).toString(),
             QStringLiteral("NO OFFER"));
    QVERIFY(value(file, QStringLiteral("SELECT Expires FROM tblPackages WHERE PackageID = 'PK0000'")).toString()
            >= QStringLiteral("9999"));
    // The placeholder is the only agent, with the key and name Schema defines.
    QCOMPARE(value(file, QStringLiteral("SELECT COUNT(*) FROM tblAgents")).toInt(), 1);
    QCOMPARE(value(file, QStringLiteral("SELECT AgentName FROM tblAgents WHERE AgentID = ?"), {Schema::PlaceholderAgentID})
                 .toString(),
             Schema::PlaceholderAgent);

    // Each listed code, DC included, must have a non-empty full name under country US; a failure
    // names the code.
    for (const char *state : {"AL", "AK", "AZ", "AR", "CA", "CO", "CT", "DE", "DC", "FL", "GA", "HI", "ID", "IL", "IN",
                              "IA", "KS", "KY", "LA", "ME", "MD", "MA", "MI", "MN", "MS", "MO", "MT", "NE", "NV", "NH",
                              "NJ", "NM", "NY", "NC", "ND", "OH", "OK", "OR", "PA", "RI", "SC", "SD", "TN", "TX", "UT",
                              "VT", "VA", "WA", "WV", "WI", "WY"})
        QVERIFY2(!value(file, QStringLiteral("SELECT StateFull FROM tblStates WHERE State = ? AND Country = 'US'"),
                         {QString::fromLatin1(state)}).toString().isEmpty(), state);
    QCOMPARE(value(file, QStringLiteral("SELECT StateFull FROM tblStates WHERE State = 'NV'")).toString(),
             QStringLiteral("Nevada"));
    QCOMPARE(value(file, QStringLiteral("SELECT StateFull FROM tblStates WHERE State = 'DC'")).toString(),
             QStringLiteral("District of Columbia"));
    // Thirteen Canadian rows, Ontario among them, and no row in any country with an empty full
    // name.
    QCOMPARE(value(file, QStringLiteral("SELECT COUNT(*) FROM tblStates WHERE Country = 'CA'")).toInt(), 13);
    QCOMPARE(value(file, QStringLiteral("SELECT StateFull FROM tblStates WHERE State = 'ON'")).toString(),
             QStringLiteral("Ontario"));
    QCOMPARE(value(file, QStringLiteral("SELECT COUNT(*) FROM tblStates WHERE StateFull = ''")).toInt(), 0);

    // Schedules come back in SortOrder, from most to least frequent, with Irregular last.
    QCOMPARE(DbProbe::column(file, QStringLiteral("SELECT Schedule FROM tblSchedules ORDER BY SortOrder")),
             (QStringList{"Daily", "2 Times A Week", "3 Times A Week", "4 Times A Week", "5 Times A Week", "6 Times A Week",
                          "Weekly", "SemiMonthly", "Monthly", "Quarterly", "SemiAnnual", "Annual", "Irregular"}));

    QCOMPARE(value(file, QStringLiteral("SELECT COUNT(*) FROM tblTaxRate")).toInt(), 1);
    QCOMPARE(value(file, QStringLiteral("SELECT COUNT(*) FROM tblCasino")).toInt(), 1);
    // Ten counter rows start at zero.
    QCOMPARE(value(file, QStringLiteral("SELECT COUNT(*) FROM tblCounters WHERE Value = 0")).toInt(), 10);
    // One row each, for good.
    SqlConnection db(file);
    QSqlQuery second(db.database());
    // A second row, Id 2, must be refused in both tblTaxRate and tblCasino, so each keeps its
    // single row.
    QVERIFY(!second.exec(QStringLiteral("INSERT INTO tblTaxRate (Id, TaxRate) VALUES (2, 0.05)")));
    QVERIFY(!second.exec(QStringLiteral("INSERT INTO tblCasino (Id) VALUES (2)")));
}

void TestCreateDb::secondRunRefusesAndChangesNothing()
{
    TestEnv env;
    QCOMPARE(runTool({env.dataDir()}).exitCode, 0);
    const QString file = QDir(env.dataDir()).filePath(QStringLiteral("Zelvo.mdb"));
    // The fingerprint and the file list are taken before the second run; the list includes hidden
    // files, so any stray journal or temporary file left by the refusal would show.
    const QByteArray before = fingerprint(file);
    const QStringList filesBefore = QDir(env.dataDir()).entryList(QDir::Files | QDir::Hidden);
    QTest::qWait(20); // a rewrite would show in the modification time
    const Run again = runTool({env.dataDir()});
    // Exit code 1 and the words exists already mark this refusal; the usage test expects 2 for bad
    // arguments, and the postal data test expects 3.
    QCOMPARE(again.exitCode, 1);
    QVERIFY2(again.out.contains(QStringLiteral("exists already")), qPrintable(again.out));
    QCOMPARE(fingerprint(file), before);
    QCOMPARE(QDir(env.dataDir()).entryList(QDir::Files | QDir::Hidden), filesBefore);
}

// An installation whose postal data file is missing, empty or damaged:
// nothing is created, the file is named with what is wrong with it, and the
// tool fails (a database without places would never find one).
void TestCreateDb::refusesWithoutThePostalData_data()
{
    QTest::addColumn<QByteArray>("content"); // null: no file at all
    QTest::addColumn<QString>("reason");
    // A null array means no file is written, while QByteArray("") is empty but not null, so the
    // empty row writes a zero-length file.
    QTest::newRow("missing") << QByteArray() << "is missing";
    QTest::newRow("empty") << QByteArray("") << "holds no places";
    QTest::newRow("header line alone") << QByteArray("ZipCode\tCity\tState\n") << "holds no places";
    QTest::newRow("damaged") << QByteArray("ZipCode\tCity\tState\n89101\tLas Vegas\n") << "damaged at line 2";
}

void TestCreateDb::refusesWithoutThePostalData()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, reason);
    TestEnv env;
    // The tool beside a share folder of its own.
    const QString bin = QDir(env.root()).filePath(QStringLiteral("bin"));
    QVERIFY(QDir().mkpath(QDir(bin).filePath(QStringLiteral("share/data"))));
    const QString tool = QDir(bin).filePath(QStringLiteral("zelvo-createdb"));
    // A copy of the tool in bin, beside share/data, so the test decides what zipcodes.txt holds,
    // or whether it exists.
    QVERIFY(QFile::copy(QStringLiteral(ZELVO_CREATEDB), tool));
    const QString places = QDir(bin).filePath(QStringLiteral("share/data/zipcodes.txt"));
    if (!content.isNull()) {
        QFile file(places);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    // The office folder does not exist yet; afterwards it must hold no files at all, so neither a
    // partial database nor a journal is left behind.
    const QString folder = QDir(env.dataDir()).filePath(QStringLiteral("office"));
    const Run run = runTool({folder}, QString(), tool);
    QVERIFY2(run.exitCode == 3, qPrintable(run.out)); // the tool's failure, whatever is wrong with the file
    // The message names the postal file by its full path, together with the reason from the data
    // row.
    QVERIFY2(run.out.contains(places) && run.out.contains(reason), qPrintable(run.out));
    QVERIFY2(run.out.contains(QLatin1String("no database was created"), Qt::CaseInsensitive), qPrintable(run.out));
    QVERIFY2(!run.out.contains(QLatin1String("Created")), qPrintable(run.out));
    QVERIFY(!QFileInfo::exists(QDir(folder).filePath(QStringLiteral("Zelvo.mdb"))));
    QVERIFY(QDir(folder).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

void TestCreateDb::firstRunPreparesAFirstStart()
{
    TestEnv env;
    const QString home = QDir(env.root()).filePath(QStringLiteral("home"));
    QVERIFY(QDir().mkpath(home));
    // With only --first-run, the tool places the database under the redirected .local/share and
    // the settings under .config.
    const Run run = runTool({QStringLiteral("--first-run")}, home);
    QVERIFY2(run.exitCode == 0, qPrintable(run.out));
    const QString folder = QDir(home).filePath(QStringLiteral(".local/share/Orvanta"));
    const QString database = QDir(folder).filePath(QStringLiteral("Zelvo.mdb"));
    const QString settings = QDir(home).filePath(QStringLiteral(".config/Orvanta/zelvo.ini"));
    QVERIFY(QFileInfo::exists(database));
    QVERIFY(QFileInfo::exists(settings));
    // The [DataBase] Path setting must name the database folder; cleanPath removes trailing or
    // doubled separators on both sides before the comparison.
    QCOMPARE(QDir::cleanPath(iniValue(settings, QStringLiteral("DataBase"), QStringLiteral("Path"))), QDir::cleanPath(folder));
    {
        SqlConnection db(database); // opens as a database of ours
    }

    // With the settings file there, nothing happens.
    const QByteArray settingsBefore = fingerprint(settings);
    const QByteArray databaseBefore = fingerprint(database);
    QTest::qWait(20);
    // A second --first-run still exits 0, but it leaves both files with the same bytes and the
    // same modification time.
    QCOMPARE(runTool({QStringLiteral("--first-run")}, home).exitCode, 0);
    QCOMPARE(fingerprint(settings), settingsBefore);
    QCOMPARE(fingerprint(database), databaseBefore);
}

void TestCreateDb::firstRunKeepsAnExistingDatabase()
{
    TestEnv env;
    const QString home = QDir(env.root()).filePath(QStringLiteral("home"));
    const QString folder = QDir(home).filePath(QStringLiteral(".local/share/Orvanta"));
    // The database is made directly through Schema before any first run, and its tax rate is
    // changed so that a recreated file would differ.
    const QString database = Schema::createDatabase(folder);
    {
        SqlConnection db(database);
        db.exec(QStringLiteral("UPDATE tblTaxRate SET TaxRate = 0.07"), {}, QStringLiteral("test"));
    }
    const QByteArray before = fingerprint(database);
    QCOMPARE(runTool({QStringLiteral("--first-run")}, home).exitCode, 0);
    // The existing database survives --first-run unchanged, while the settings written by the run
    // still point at its folder.
    QCOMPARE(fingerprint(database), before);
    const QString settings = QDir(home).filePath(QStringLiteral(".config/Orvanta/zelvo.ini"));
    QCOMPARE(QDir::cleanPath(iniValue(settings, QStringLiteral("DataBase"), QStringLiteral("Path"))), QDir::cleanPath(folder));
}

void TestCreateDb::usage()
{
    // Exit code 2 for no arguments, for an unknown option, and for two folders.
    QCOMPARE(runTool({}).exitCode, 2);
    QCOMPARE(runTool({QStringLiteral("--bogus")}).exitCode, 2);
    QCOMPARE(runTool({QStringLiteral("a"), QStringLiteral("b")}).exitCode, 2);
}

QTEST_GUILESS_MAIN(TestCreateDb)
#include "test_createdb.moc"
