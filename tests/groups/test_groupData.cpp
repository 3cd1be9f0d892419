// The component's members behind the group windows and the ZIP lookup, and
// the postal data the database is created with.
#include "GroupTestKit.h"

#include "platform/Error.h"
#include "zelvo/Keys.h"



using namespace GroupTestKit;

namespace {

// Runs EXPLAIN QUERY PLAN on the statement with its one bound value and keeps field 3 of each row,
// which is SQLite's detail text of that step. The steps are joined by newlines so that one
// contains() can find a step among several.
QString queryPlan(const QString &file, const QString &sql, const QString &value)
{
    QStringList plan;
    for (const QStringList &step : DbProbe::texts(file, QStringLiteral("EXPLAIN QUERY PLAN ") + sql, {value}))
        plan << step.value(3);
    return plan.join(QLatin1Char('\n'));
}

// Builds one row of cells for AddGroup. It has GroupCell::Count entries, and every cell not set
// below stays an empty string. Only the key and the agent name vary, so the refusal rows can try a
// duplicate or empty key and an agent that is not on the list.
QStringList groupCells(const QString &id, const QString &agent)
{
    // The QStringList size constructor fills all Count slots with empty strings, so the index
    // assignments below never run past the end.
    QStringList cells(GroupCell::Count);
    cells[GroupCell::TransCo] = QStringLiteral("Desert Sun Coaches");
    cells[GroupCell::TransCoID] = QStringLiteral("4");
    cells[GroupCell::GroupName] = QStringLiteral("Highland Bridge Club");
    cells[GroupCell::Agent] = agent;
    cells[GroupCell::Junket] = QStringLiteral("BUS");
    cells[GroupCell::Active] = QStringLiteral("YES");
    cells[GroupCell::Reserve] = QStringLiteral("NO");
    cells[GroupCell::GroupID] = id;
    // Cell 27 is addressed by number, not by a GroupCell name.
    cells[27] = QStringLiteral("N/A");
    cells[GroupCell::W9] = QStringLiteral("NO");
    return cells;
}

} // namespace

// Each slot builds its own TestEnv and database, so no slot depends on what another wrote.
class TestGroupData : public QObject
{
    Q_OBJECT

private slots:
    // The shipped file: every place in one transaction, quickly; every state
    // it uses is on the state list.
    void postalDataLoads()
    {
        TestEnv env;
        // The shipped file is copied to data/zipcodes.txt under the share directory, which is
        // where createDatabase looks when it is given no file.
        // missingPostalDataLeavesTheLookupEmpty is the same call without this copy.
        QDir().mkpath(env.shareDir() + QStringLiteral("/data"));
        QVERIFY(QFile::copy(shippedZipCodes(), env.shareDir() + QStringLiteral("/data/zipcodes.txt")));
        const QString file = Schema::createDatabase(env.dataDir());
        // 42555 places spread over 62 distinct state codes, and GetStates below lists the same 62.
        QCOMPARE(DbProbe::rows(file, QStringLiteral("SELECT COUNT(*), COUNT(DISTINCT State) FROM tblZipCodes")),
                 QStringList{QStringLiteral("42555|62")});
        // A ZIP row whose state has no US entry in tblStates would be counted here, so the count
        // must be zero.
        QCOMPARE(DbProbe::count(file, QStringLiteral("SELECT COUNT(*) FROM tblZipCodes z WHERE NOT EXISTS "
                                                     "(SELECT 1 FROM tblStates s WHERE s.State = z.State AND s.Country = 'US')")),
                 0);
        DataComponent data(file);
        QCOMPARE(data.GetStates().recordCount(), 62);
    }

    // Every place of the shipped postal data goes in (bench_groupData times it).
    void postalDataLoadsEveryPlace()
    {
        TestEnv env;
        // The file name given does not exist, so the database is created with an empty tblZipCodes
        // and the load below is the only insert. Its 42555 matches the total counted in
        // postalDataLoads.
        const QString file = Schema::createDatabase(env.dataDir(), env.root() + QStringLiteral("/none.txt"));
        SqlConnection db(file);
        // The whole load runs inside one transaction, which is committed only after the count is
        // checked.
        SqlTransaction transaction(db, QStringLiteral("test"));
        QCOMPARE(Schema::loadZipCodes(db, shippedZipCodes()), 42555);
        transaction.commit();
    }

    void missingPostalDataLeavesTheLookupEmpty()
    {
        TestEnv env;
        // No postal file is in the share directory, yet creation still succeeds; the table is
        // simply empty.
        const QString file = Schema::createDatabase(env.dataDir());
        QCOMPARE(DataComponent(file).FindCityByZip(QStringLiteral("891")).recordCount(), 0);
    }

    void damagedPostalDataCreatesNothing_data()
    {
        QTest::addColumn<QString>("content");
        QTest::newRow("two fields") << "ZipCode\tCity\tState\n89101\tLas Vegas\n";
        // A ZIP code with a letter is refused, not stored as text.
        QTest::newRow("letters in the ZIP code") << "ZipCode\tCity\tState\n8910a\tLas Vegas\tNV\n";
        // A state code of three letters is refused.
        QTest::newRow("long state") << "ZipCode\tCity\tState\n89101\tLas Vegas\tNEV\n";
    }

    void damagedPostalDataCreatesNothing()
    {
        QFETCH(QString, content);
        TestEnv env;
        const QString data = env.root() + QStringLiteral("/zipcodes.txt");
        QFile out(data);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(content.toUtf8());
        out.close();
        // Creation must throw AppError; reaching QFAIL means the damaged file was accepted.
        try {
            Schema::createDatabase(env.dataDir(), data);
            QFAIL("created");
        } catch (const AppError &error) {
            QVERIFY(error.description().contains(QLatin1String("line 2")));
        }
        // After the throw no database file is left behind, so a failed load creates nothing at
        // all.
        QVERIFY(!QFileInfo::exists(Schema::filePath(env.dataDir())));
    }

    void zipSearch()
    {
        TestEnv env;
        const QString file = postalDatabase(env.dataDir());
        DataComponent data(file);
        // A prefix search: "891" matches 79 places, and the first row is 89101.
        RowSet rows = data.FindCityByZip(QStringLiteral("891"));
        QCOMPARE(rows.recordCount(), 79);
        QCOMPARE(rows.text(QStringLiteral("City")), QStringLiteral("Las Vegas"));
        QCOMPARE(rows.text(QStringLiteral("State")), QStringLiteral("NV"));
        QCOMPARE(rows.text(QStringLiteral("ZipCode")), QStringLiteral("89101"));
        const QStringList zips = column(rows, "ZipCode");
        // Rows come back in ascending ZipCode order, and each one starts with the prefix.
        QVERIFY(std::is_sorted(zips.begin(), zips.end()));
        QVERIFY(std::all_of(zips.begin(), zips.end(), [](const QString &z) { return z.startsWith(QLatin1String("891")); }));
        // A full five-digit code matches exactly one place.
        QCOMPARE(data.FindCityByZip(QStringLiteral("89101")).recordCount(), 1);
        QCOMPARE(data.FindCityByZip(QStringLiteral("000")).recordCount(), 0);
        // Wildcards are characters like any other.
        QCOMPARE(data.FindCityByZip(QStringLiteral("8_1")).recordCount(), 0);
        QCOMPARE(data.FindCityByZip(QStringLiteral("%")).recordCount(), 0);
    }

    void citySearch()
    {
        TestEnv env;
        const QString file = postalDatabase(env.dataDir());
        DataComponent data(file);
        RowSet rows = data.FindZipByCity(QStringLiteral("S"));
        // "S" and "s" both give 4332 rows, so the city match ignores case.
        QCOMPARE(rows.recordCount(), 4332);
        QCOMPARE(data.FindZipByCity(QStringLiteral("s")).recordCount(), 4332);
        // Upper and lower case of the same whole name give the same count.
        QCOMPARE(data.FindZipByCity(QStringLiteral("LAS VEGAS")).recordCount(),
                 data.FindZipByCity(QStringLiteral("las vegas")).recordCount());
        // By city, then state, then ZIP code.
        QStringList keys;
        // Each key lowercases the city, because the rows are ordered by city without regard to
        // case, then by state, then by ZIP code; the tab separates the parts.
        for (rows.moveFirst(); !rows.eof(); rows.moveNext())
            keys << rows.text(QStringLiteral("City")).toLower() + QLatin1Char('\t') + rows.text(QStringLiteral("State"))
                        + QLatin1Char('\t') + rows.text(QStringLiteral("ZipCode"));
        QVERIFY(std::is_sorted(keys.begin(), keys.end()));
        QCOMPARE(data.FindZipByCity(QStringLiteral("Xyzq")).recordCount(), 0);
        // "%" is matched literally, so "S%" finds no city.
        QCOMPARE(data.FindZipByCity(QStringLiteral("S%")).recordCount(), 0);
        // An apostrophe in the prefix is taken as plain text and matches the same rows in either
        // case.
        QCOMPARE(data.FindZipByCity(QStringLiteral("O'")).recordCount(),
                 data.FindZipByCity(QStringLiteral("o'")).recordCount());
    }

    // Both searches read a range of their index, not the whole table.
    void searchesUseTheirIndex()
    {
        TestEnv env;
        const QString file = postalDatabase(env.dataDir());
        // The SQL is written out here with the same ESCAPE '\' and likePrefix value a search
        // binds. The plan checked is that of this text.
        const QString zipPlan = queryPlan(file, QStringLiteral("SELECT City, State, ZipCode FROM tblZipCodes "
                                                               "WHERE ZipCode LIKE ? ESCAPE '\\' ORDER BY ZipCode, City"),
                                          likePrefix(QStringLiteral("891")));
        // "(ZipCode>? AND ZipCode<?)" is SQLite's range over the index for a LIKE prefix. A full
        // scan or a different index would fail this check, and the plan is printed.
        QVERIFY2(zipPlan.contains(QLatin1String("USING INDEX ixZipCodesZipCode (ZipCode>? AND ZipCode<?)")),
                 qPrintable(zipPlan));
        const QString cityPlan = queryPlan(file, QStringLiteral("SELECT City, State, ZipCode FROM tblZipCodes "
                                                                "WHERE City LIKE ? ESCAPE '\\' ORDER BY City, State, ZipCode"),
                                           likePrefix(QStringLiteral("S")));
        QVERIFY2(cityPlan.contains(QLatin1String("USING INDEX ixZipCodesCity (City>? AND City<?)")), qPrintable(cityPlan));
    }

    void listsOfTheWindow()
    {
        TestEnv env;
        DataComponent data(Fixture::build(env.dataDir(), Clock::today()));
        // Agents come back ordered by name, with UNASSIGNED last.
        QCOMPARE(column(data.GetAgentNames(), "AgentName"),
                 (QStringList{"Ann Ito", "Maria Lopez", "Tom Becker", "UNASSIGNED"}));
        // The keys follow the same order as the names, so A6 belongs to Ann Ito.
        QCOMPARE(column(data.GetAgentNames(), "AgentID"), (QStringList{"A6", "A2", "A4", "A0"}));
        RowSet companies = data.GetTransCoInsurance();
        // UNDECIDED comes first, then the companies in alphabetical order.
        QCOMPARE(column(companies, "TransCo"),
                 (QStringList{"UNDECIDED", "Blue Line Motorcoach", "Canyon Express", "Desert Sun Coaches"}));
        QCOMPARE(column(companies, "TransCoID"), (QStringList{"0000", "6", "8", "4"}));
        companies.moveFirst();
        // UNDECIDED has no insurance end date; Desert Sun, the last row, ends 200 days from today.
        QVERIFY(companies.isNull(QStringLiteral("InsEnds")));
        companies.moveLast();
        QCOMPARE(companies.date(QStringLiteral("InsEnds")), Clock::today().addDays(200));
    }

    // One transaction: the row with its agent's key and its starting values.
    void addGroupStoresTheAgentsKey()
    {
        TestEnv env;
        const QString file = Fixture::build(env.dataDir(), Clock::today());
        DataComponent data(file);
        // A date 900 days in the past is still accepted and stored unchanged as InsExpires.
        const QDate old = Clock::today().addDays(-900);
        // Tom Becker is passed only as a name; the row must get his key A4 from the agent list.
        QVERIFY(data.AddGroup(groupCells(QStringLiteral("B99"), QStringLiteral("Tom Becker")), QStringLiteral(" - "), old,
                              250, 702, 52, 0.0825));
        const QVariantMap row = groupRow(file, QStringLiteral("B99"));
        QCOMPARE(row.value(QStringLiteral("AgentID")).toString(), QStringLiteral("A4"));
        QCOMPARE(row.value(QStringLiteral("Agent")).toString(), QStringLiteral("Tom Becker"));
        QCOMPARE(row.value(QStringLiteral("InsExpires")).toString(), old.toString(Qt::ISODate));
        // TotalPaidPerHead starts at 0.01, Trips at 0 and Cancel at NO, none of which were passed
        // in.
        QCOMPARE(row.value(QStringLiteral("TotalPaidPerHead")).toDouble(), 0.01);
        QCOMPARE(row.value(QStringLiteral("Cancel")).toString(), QStringLiteral("NO"));
        QCOMPARE(row.value(QStringLiteral("Trips")).toInt(), 0);
        QCOMPARE(row.value(QStringLiteral("Miles")).toInt(), 250);
        QCOMPARE(row.value(QStringLiteral("AreaCode")).toInt(), 702);
        QCOMPARE(row.value(QStringLiteral("TripsPerYear")).toInt(), 52);
        QCOMPARE(row.value(QStringLiteral("TransCoID")).toString(), QStringLiteral("4"));

        // No end date: none stored.
        QVERIFY(data.AddGroup(groupCells(QStringLiteral("B98"), QStringLiteral("Tom Becker")), QString(), QDate(), 0, 702,
                              1, 0));
        // An empty string and a null QDate store NULL in InsExpires, not an empty text.
        QVERIFY(groupRow(file, QStringLiteral("B98")).value(QStringLiteral("InsExpires")).isNull());
    }

    void addGroupRefuses_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("agent");
        // The key already belongs to Sunset Seniors, so AddGroup must not overwrite that row.
        QTest::newRow("existing key") << Fixture::Ids::SunsetSeniors << "Tom Becker";
        QTest::newRow("no key") << "" << "Tom Becker";
        // The agent name is not on the list, so no AgentID can be found for it.
        QTest::newRow("agent gone") << "B99" << "Nobody Here";
    }

    void addGroupRefuses()
    {
        QFETCH(QString, id);
        QFETCH(QString, agent);
        TestEnv env;
        const QString file = Fixture::build(env.dataDir(), Clock::today());
        // The count and Sunset's whole row are taken first, so the checks below prove that nothing
        // was inserted or changed.
        const int before = groupCount(file);
        const QVariantMap sunset = groupRow(file, Fixture::Ids::SunsetSeniors);
        // Each case must return false rather than throw.
        QVERIFY(!DataComponent(file).AddGroup(groupCells(id, agent), QString(), QDate(), 0, 0, 1, 0));
        QCOMPARE(groupCount(file), before);
        QCOMPARE(groupRow(file, Fixture::Ids::SunsetSeniors), sunset);
    }
};

QTEST_MAIN(TestGroupData)
#include "test_groupData.moc"
