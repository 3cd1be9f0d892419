// The writes on offer packages and transportation companies: what each
// stores, what each refuses (leaving everything as it was), and the copies
// groups, visits and contracts keep.
#include "CompanyTestKit.h"

using namespace CompanyTestKit;

namespace {

// What groups, visits and contracts hold of packages and companies.
QStringList copies(const QString &file)
{
    // Concatenates three snapshots in a fixed order: groups, then visits, then contracts, each
    // sorted by its key. A QCOMPARE against an earlier call therefore fails on any added, removed
    // or changed copy of a package or company key, name, value or insurance date.
    return DbProbe::rows(file, QStringLiteral("SELECT GroupID, TransCoID, TransCo, InsExpires FROM tblMain ORDER BY GroupID"))
           + DbProbe::rows(file, QStringLiteral("SELECT ConfNo, PackageID, Package, PackageCode, PackageValue, TransCoID, "
                                       "TransCo, InsExpires FROM tblNewVisits ORDER BY ConfNo"))
           + DbProbe::rows(file, QStringLiteral("SELECT ContractID, PackageID, Package, TransCoID, TransCo FROM tblContract "
                                       "ORDER BY ContractID"));
}

// Takes the row set by value and starts from its first row, so where the caller left the cursor
// does not matter. It collects one field's text per row, in the set's own order, and gives an
// empty list for an empty set.
QStringList ids(RowSet set, const QString &field)
{
    QStringList out;
    for (set.moveFirst(); !set.eof(); set.moveNext())
        out << set.text(field);
    return out;
}

// A package's and a company's version, as the update windows read them.
QVariant packageVersion(const QString &file, const QString &id)
{
    return DbProbe::rowVersion(file, QStringLiteral("tblPackages"), QStringLiteral("PackageID"), id);
}

QVariant companyVersion(const QString &file, const QString &id)
{
    return DbProbe::rowVersion(file, QStringLiteral("tblTransCo"), QStringLiteral("TransCoID"), id);
}

} // namespace

class TestCompanies : public QObject
{
    Q_OBJECT

private slots:
    // Matching is on the whole name or the whole code, ignoring case. "GOLD" and "GP-10" find
    // nothing even though "GOLD PLAY" and "GP-100" begin with them, and "%" and "_" match only
    // themselves. When the name hits one package and the code another, both come back, P3.2 before
    // P4.8. The placeholder PK0000 is found by its name like any package.
    void findPackage_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QStringList>("found");
        QTest::newRow("name, other case") << "gold play" << "X" << QStringList{"P3.2"};
        QTest::newRow("code, other case") << "X" << "gp-100" << QStringList{"P3.2"};
        QTest::newRow("name of one, code of another") << "GOLD PLAY" << "SS-50" << QStringList{"P3.2", "P4.8"};
        QTest::newRow("the placeholder's name") << "No Offer" << "X" << QStringList{"PK0000"};
        QTest::newRow("neither") << "GOLD" << "GP-10" << QStringList{};
        QTest::newRow("wildcards are letters") << "GOLD%" << "GP_100" << QStringList{};
    }

    void findPackage()
    {
        QFETCH(QString, name);
        QFETCH(QString, code);
        TestEnv env;
        // Each row gets a fresh fixture built for the fixed day T, so one row cannot change what a
        // later row finds.
        DataComponent dc(Fixture::build(env.dataDir(), T));
        // QTEST compares with the row's "found" column in order, so an empty list means that no
        // row at all may come back.
        QTEST(ids(dc.FindPackage(name, code), QStringLiteral("PackageID")), "found");
    }

    // Stored as given, the value rounded to cents, end and start in their columns.
    void addPackageStores()
    {
        TestEnv env;
        const QString file = Fixture::build(env.dataDir(), T);
        DataComponent dc(file);
        // AddPackage takes the end date before the start date: T plus 30 days must land in Expires
        // and T minus 5 days in Starts. The whole value 12345678 reads back without decimals, and
        // the newline inside the contents survives.
        QVERIFY(dc.AddPackage(QStringLiteral("BIG ONE"), 12345678, T.addDays(30), T.addDays(-5),
                              QStringLiteral("line 1\nline 2"), QStringLiteral("bo-1"), QStringLiteral("P8")));
        // 1.005 reads back as 1.01, so a half cent rounds up to the next cent. Empty contents and
        // a start equal to the end are both accepted.
        QVERIFY(dc.AddPackage(QStringLiteral("HALF CENT"), 1.005, T, T, QString(), QStringLiteral("HC"),
                              QStringLiteral("P9.6")));
        QCOMPARE(DbProbe::rows(file, QStringLiteral("SELECT Package, PackageCode, PackageValue, Starts, Expires, Contents "
                                           "FROM tblPackages WHERE PackageID = 'P8'")),
                 QStringList{"BIG ONE|bo-1|12345678|2026-12-10|2027-01-14|line 1\nline 2"});
        QCOMPARE(DbProbe::rows(file, QStringLiteral("SELECT PackageValue FROM tblPackages WHERE PackageID = 'P9.6'")),
                 QStringList{"1.01"});
    }

    // Each row breaks one rule and leaves the rest new. "key taken" reuses P3.2. The next two
    // reuse a name or a code, the code in lower case, so the code check ignores case. The last
    // uses the placeholder's name in capitals.
    void addPackageRefuses_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("id");
        QTest::newRow("key taken") << "NEW ONE" << "N-1" << "P3.2";
        QTest::newRow("name taken") << "Silver Slots" << "N-1" << "P8";
        QTest::newRow("code taken, other case") << "NEW ONE" << "gp-100" << "P8";
        QTest::newRow("the placeholder's name") << "NO OFFER" << "N-1" << "P8";
    }

    void addPackageRefuses()
    {
        QFETCH(QString, name);
        QFETCH(QString, code);
        QFETCH(QString, id);
        TestEnv env;
        const QString file = Fixture::build(env.dataDir(), T);
        // The package snapshot is taken before the component opens the file, so the comparison
        // after the refused call shows that nothing was written, not even in part.
        const QStringList before = packages(file);
        DataComponent dc(file);
        // Value 5 and dates T plus 9 and T are accepted elsewhere, so the refusal can only come
        // from the row's key, name or code.
        QVERIFY(!dc.AddPackage(name, 5, T.addDays(9), T, QString(), code, id));
        QCOMPARE(packages(file), before);
    }

    // Only the package changes: visits and contracts keep their copies.
    void updatePackageStores()
    {
        TestEnv env;
        const QString file = Fixture::build(env.dataDir(), T);
        // Copies are snapshotted first: tblMain, tblNewVisits and tblContract must come back
        // exactly as they were, even though P3.2's name changes.
        const QStringList held = copies(file);
        DataComponent dc(file);
        // Unlike AddPackage, UpdatePackage takes the start (T minus 60) before the end (T plus
        // 10). "gp-100" is P3.2's own code in another case, so a package may keep its own code.
        // 1234.505 reads back as 1234.51, rounded up like 1.005 on add. The version is read just
        // before the call, so it matches the stored row.
        QVERIFY(dc.UpdatePackage(QStringLiteral("P3.2"), QStringLiteral("GOLDEN PLAY"), 1234.505, T.addDays(-60),
                                 T.addDays(10), QStringLiteral("more"), QStringLiteral("gp-100"),
                                 packageVersion(file, QStringLiteral("P3.2"))));
        QCOMPARE(DbProbe::rows(file, QStringLiteral("SELECT Package, PackageCode, PackageValue, Starts, Expires, Contents "
                                           "FROM tblPackages WHERE PackageID = 'P3.2'")),
                 QStringList{"GOLDEN PLAY|gp-100|1234.51|2026-10-16|2026-12-25|more"});
        QCOMPARE(copies(file), held);
    }

    void updatePackageRefuses_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("code");
        // The placeholder cannot be updated at all, and a missing key is refused. The name check
        // trims and ignores case, so " no offer " hits the placeholder's name. The last row keeps
        // P3.2's own name "GOLD PLAY", so only the code "ss-50", which is another package's, can
        // cause the refusal.
        QTest::newRow("the placeholder") << "PK0000" << "FREE" << "F";
        QTest::newRow("no such key") << "P99" << "FREE" << "F";
        QTest::newRow("the placeholder's name") << "P3.2" << " no offer " << "F";
        QTest::newRow("another's name") << "P3.2" << "silver slots" << "F";
        QTest::newRow("another's code") << "P3.2" << "GOLD PLAY" << "ss-50";
    }

    void updatePackageRefuses()
    {
        QFETCH(QString, id);
        QFETCH(QString, name);
        QFETCH(QString, code);
        TestEnv env;
        const QString file = Fixture::build(env.dataDir(), T);
        const QStringList before = packages(file);
        DataComponent dc(file);
        // Value 1 and both dates T are accepted elsewhere, which leaves the key, name or code as
        // the only reason to refuse.
        QVERIFY(!dc.UpdatePackage(id, name, 1, T, T, QString(), code, packageVersion(file, id)));
        QCOMPARE(packages(file), before);
    }

    void deletePackageRefuses_data()
    {
        QTest::addColumn<QString>("id");
        // The placeholder and a missing key are refused, and so is P3.2, because a visit on the
        // following day still names it.
        QTest::newRow("the placeholder") << "PK0000";
        QTest::newRow("no such key") << "P99";
        QTest::newRow("named by a visit tomorrow") << "P3.2";
    }

    void deletePackageRefuses()
    {
        QFETCH(QString, id);
        TestEnv env;
        const QString file = Fixture::build(env.dataDir(), T);
        // Copies join the snapshot because deleting a package touches visits and contracts. A
        // refusal must leave those unchanged as well as tblPackages.
        const QStringList before = packages(file) + copies(file);
        DataComponent dc(file);
        QVERIFY(!dc.DeletePackage(id));
        QCOMPARE(packages(file) + copies(file), before);
    }

    // Once its visit is past (or cancelled), the package goes; the visit
    // and the contract keep its name and value, not its key.
    void deletePackageKeepsHistory_data()
    {
        QTest::addColumn<QString>("change");
        // Either moving visit 10.08 into the past or cancelling it frees P3.2 for deletion. Each
        // row applies one such change.
        QTest::newRow("visit past") << "UPDATE tblNewVisits SET NextVisit = '2026-12-01' WHERE ConfNo = '10.08'";
        QTest::newRow("visit cancelled") << "UPDATE tblNewVisits SET Cancel = 'YES' WHERE ConfNo = '10.08'";
    }

    void deletePackageKeepsHistory()
    {
        QFETCH(QString, change);
        TestEnv env;
        const QString file = Fixture::build(env.dataDir(), T);
        // The change is written before DataComponent opens the file, so the component already sees
        // the visit as past or cancelled.
        Fixture::Writer(file).exec(change);
        DataComponent dc(file);
        QVERIFY(dc.DeletePackage(QStringLiteral("P3.2")));
        // The package list is joined into one comma-separated string, so P3.2 may appear in no row
        // of it.
        QVERIFY(!packages(file).join(QLatin1Char(',')).contains(QLatin1String("P3.2")));
        // The visit's PackageID becomes null, while its name, code and value 25 stay. The contract
        // below likewise keeps the name but loses the key.
        QCOMPARE(DbProbe::rows(file, QStringLiteral("SELECT PackageID, Package, PackageCode, PackageValue FROM tblNewVisits "
                                           "WHERE ConfNo = '10.08'")),
                 QStringList{"<null>|GOLD PLAY|GP-100|25"});
        QCOMPARE(DbProbe::rows(file, QStringLiteral("SELECT PackageID, Package FROM tblContract WHERE ContractID = '3.52'")),
                 QStringList{"<null>|GOLD PLAY"});
    }

    void addTransCo()
    {
        TestEnv env;
        const QString file = Fixture::build(env.dataDir(), T);
        DataComponent dc(file);
        // AddTransCo takes these in order: name, key, first address line, insurance start,
        // insurance end, second address line, city, state, zip, phone, email, contact, fax, web
        // address, notes. The stored row below confirms this order.
        QVERIFY(dc.AddTransCo(QStringLiteral("Mesa Bus"), QStringLiteral("10"), QStringLiteral("1 Road"), T,
                              T.addDays(300), QStringLiteral("Suite 2"), QStringLiteral("Mesa"), QStringLiteral("AZ"),
                              QStringLiteral("85201"), QStringLiteral("480-555-0100"), QStringLiteral("a@b.c"),
                              QStringLiteral("Al"), QString(), QStringLiteral("http://www."), QStringLiteral("n")));
        // The empty fax reads back as an empty field, not "<null>", and InsEnds lands 300 days
        // after InsBegins. The second add under key 12 also passes empty text and null dates for
        // every other field, and is accepted.
        QCOMPARE(DbProbe::rows(file, QStringLiteral("SELECT TransCo, TransCoAdd1, TransCoAdd2, TransCoCity, TransCoState, "
                                           "TransCoZip, TransCoContact, TransCoPhone, TransCoFAX, TransCoEmail, "
                                           "TransCoURL, InsBegins, InsEnds, TransNotes FROM tblTransCo "
                                           "WHERE TransCoID = '10'")),
                 QStringList{"Mesa Bus|1 Road|Suite 2|Mesa|AZ|85201|Al|480-555-0100||a@b.c|http://www.|2026-12-15|"
                             "2027-10-11|n"});
        // Another company of the same name is allowed.
        QVERIFY(dc.AddTransCo(QStringLiteral("Mesa Bus"), QStringLiteral("12"), {}, {}, {}, {}, {}, {}, {}, {}, {},
                              {}, {}, {}, {}));
    }

    void addTransCoRefuses_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("name");
        // Key 4 already belongs to a company. The placeholder's name is refused after trimming the
        // spaces and ignoring case.
        QTest::newRow("key taken") << "4" << "New Coaches";
        QTest::newRow("the placeholder's name") << "10" << " undecided ";
    }

    void addTransCoRefuses()
    {
        QFETCH(QString, id);
        QFETCH(QString, name);
        TestEnv env;
        const QString file = Fixture::build(env.dataDir(), T);
        const QStringList before = companies(file);
        DataComponent dc(file);
        // Dates T and T plus one day are accepted elsewhere, so only the key or the name can cause
        // the refusal.
        QVERIFY(!dc.AddTransCo(name, id, {}, T, T.addDays(1), {}, {}, {}, {}, {}, {}, {}, {}, {}, {}));
        QCOMPARE(companies(file), before);
    }

    // The company's values, its groups' copies of the name and of a changed
    // insurance end date; the web address and the visits stay.
    void updateTransCo_data()
    {
        // In "end date changed" the insurance end moves to T plus 400 and the group copies it. In
        // "end date kept" the group keeps the value the test set by hand, so a group's copy is
        // rewritten only when the date changes. A null date empties the group's copy.
        QTest::addColumn<QDate>("insEnds");
        QTest::addColumn<QString>("groupExpires");
        QTest::newRow("end date changed") << T.addDays(400) << "2028-01-19";
        QTest::newRow("end date kept") << T.addDays(200) << "2027-01-01";
        QTest::newRow("end date removed") << QDate() << "<null>";
    }

    void updateTransCo()
    {
        QFETCH(QDate, insEnds);
        QFETCH(QString, groupExpires);
        TestEnv env;
        const QString file = Fixture::build(env.dataDir(), T);
        Fixture::Writer w(file);
        // The web address is set by hand because UpdateTransCo has no web-address argument. The
        // check below shows it survives the update.
        w.exec(QStringLiteral("UPDATE tblTransCo SET TransCoURL = 'http://desert.example' WHERE TransCoID = '4'"));
        // Gives group B2.67 a date no row passes, so a rewritten copy can be told apart from an
        // untouched one.
        w.exec(QStringLiteral("UPDATE tblMain SET InsExpires = '2027-01-01' WHERE GroupID = 'B2.67'"));
        // Every column of every visit is snapshotted before the update and must come back
        // identical. Visits keep their own copy of the old company name.
        const QStringList visits = DbProbe::rows(file, QStringLiteral("SELECT * FROM tblNewVisits ORDER BY ConfNo"));
        DataComponent dc(file);
        // UpdateTransCo takes these in order: key, name, first address line, insurance start,
        // insurance end, second address line, city, state, zip, phone, email, contact, fax, notes,
        // version. InsBegins reads back as T minus 1.
        QVERIFY(dc.UpdateTransCo(QStringLiteral("4"), QStringLiteral("Desert Star"), QStringLiteral("2 Road"),
                                 T.addDays(-1), insEnds, QString(), QStringLiteral("Reno"), QStringLiteral("NV"),
                                 QStringLiteral("89501"), QStringLiteral("775-555-0100"), QStringLiteral("d@s.x"),
                                 QStringLiteral("Dee"), QStringLiteral("775-555-0101"), QStringLiteral("notes"),
                                 companyVersion(file, QStringLiteral("4"))));
        QCOMPARE(DbProbe::rows(file, QStringLiteral("SELECT TransCo, TransCoAdd1, TransCoCity, TransCoPhone, TransCoFAX, "
                                           "TransCoURL, InsBegins FROM tblTransCo WHERE TransCoID = '4'")),
                 QStringList{"Desert Star|2 Road|Reno|775-555-0100|775-555-0101|http://desert.example|2026-12-14"});
        // In every row the group gets the new company name. Its InsExpires is the row's expected
        // text, which is "<null>" when the end date was removed.
        QCOMPARE(DbProbe::rows(file, QStringLiteral("SELECT TransCo, InsExpires FROM tblMain WHERE GroupID = 'B2.67'")),
                 QStringList{QStringLiteral("Desert Star|") + groupExpires});
        QCOMPARE(DbProbe::rows(file, QStringLiteral("SELECT * FROM tblNewVisits ORDER BY ConfNo")), visits);
    }

    void updateTransCoRefuses_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("name");
        // The placeholder's key "0000" cannot be updated and a missing key is refused. No company
        // may take the placeholder's name, and that check ignores case.
        QTest::newRow("the placeholder") << "0000" << "Anything";
        QTest::newRow("no such key") << "99" << "Anything";
        QTest::newRow("the placeholder's name") << "4" << "Undecided";
    }

    void updateTransCoRefuses()
    {
        QFETCH(QString, id);
        QFETCH(QString, name);
        TestEnv env;
        const QString file = Fixture::build(env.dataDir(), T);
        // Copies are included so a refusal is shown to leave groups, visits and contracts alone
        // too.
        const QStringList before = companies(file) + copies(file);
        DataComponent dc(file);
        QVERIFY(!dc.UpdateTransCo(id, name, {}, T, T.addDays(1), {}, {}, {}, {}, {}, {}, {}, {}, {},
                                  companyVersion(file, id)));
        QCOMPARE(companies(file) + copies(file), before);
    }

    // Its groups go to the placeholder without an end date; visits keep their copies.
    void deleteTransCo()
    {
        TestEnv env;
        const QString file = Fixture::build(env.dataDir(), T);
        const QStringList visits = DbProbe::rows(file, QStringLiteral("SELECT * FROM tblNewVisits ORDER BY ConfNo"));
        DataComponent dc(file);
        // DeleteTransCo takes the company's name as well as its key.
        QVERIFY(dc.DeleteTransCo(QStringLiteral("8"), QStringLiteral("Canyon Express")));
        QCOMPARE(DbProbe::rows(file, QStringLiteral("SELECT TransCoID FROM tblTransCo WHERE TransCoID = '8'")), QStringList{});
        // Both groups that named company 8 now name the placeholder, key 0000 and name UNDECIDED,
        // and they lose their insurance end date.
        QCOMPARE(DbProbe::rows(file, QStringLiteral("SELECT GroupID, TransCoID, TransCo, InsExpires FROM tblMain "
                                           "WHERE GroupID IN ('B10.68', 'B13.35') ORDER BY GroupID")),
                 (QStringList{"B10.68|0000|UNDECIDED|<null>", "B13.35|0000|UNDECIDED|<null>"}));
        QCOMPARE(DbProbe::rows(file, QStringLiteral("SELECT * FROM tblNewVisits ORDER BY ConfNo")), visits);
    }

    void deleteTransCoRefuses_data()
    {
        QTest::addColumn<QString>("id");
        // Both rows pass the placeholder's name "UNDECIDED", so only the key decides the refusal.
        QTest::newRow("the placeholder") << "0000";
        QTest::newRow("no such key") << "99";
    }

    void deleteTransCoRefuses()
    {
        QFETCH(QString, id);
        TestEnv env;
        const QString file = Fixture::build(env.dataDir(), T);
        const QStringList before = companies(file) + copies(file);
        DataComponent dc(file);
        QVERIFY(!dc.DeleteTransCo(id, QStringLiteral("UNDECIDED")));
        QCOMPARE(companies(file) + copies(file), before);
        // After the refused delete, the company list the component offers still leaves out the
        // placeholder's key.
        QVERIFY(!ids(dc.GetTransCoList(), QStringLiteral("TransCoID")).contains(QStringLiteral("0000")));
    }

    void oddTextRoundTrips_data()
    {
        QTest::addColumn<QString>("text");
        // A single quote and the LIKE wildcards % and _ are characters that break text spliced
        // into SQL or into a pattern. Each row pushes one of them through add, find, update and
        // delete.
        QTest::newRow("quote") << "O'Brien";
        QTest::newRow("wildcards") << "50% off_x";
    }

    // Through every member, as typed.
    void oddTextRoundTrips()
    {
        QFETCH(QString, text);
        TestEnv env;
        const QString file = Fixture::build(env.dataDir(), T);
        DataComponent dc(file);
        // The odd text fills the name, the contents and the code.
        QVERIFY(dc.AddPackage(text, 1, T, T, text, text, QStringLiteral("P8")));
        // The package is found by name alone, since the code "none" matches nothing. With "%" and
        // "_" taken literally, only P8 comes back.
        QCOMPARE(ids(dc.FindPackage(text, QStringLiteral("none")), QStringLiteral("PackageID")), QStringList{"P8"});
        QVERIFY(dc.UpdatePackage(QStringLiteral("P8"), text + QStringLiteral("2"), 1, T, T, text, text,
                                 packageVersion(file, QStringLiteral("P8"))));
        // The row is read back through a bound parameter. The name has "2" appended, which proves
        // the update ran, while the contents and the code keep the text as typed.
        QCOMPARE(DbProbe::rows(file, QStringLiteral("SELECT Package, Contents, PackageCode FROM tblPackages WHERE PackageID = ?"),
                      {QStringLiteral("P8")}),
                 QStringList{text + QStringLiteral("2|") + text + QLatin1Char('|') + text});
        // The delete succeeds because no visit names P8.
        QVERIFY(dc.DeletePackage(QStringLiteral("P8")));

        // The text goes into the name, both address lines, city, zip, email, contact and notes.
        // State and web address stay plain.
        QVERIFY(dc.AddTransCo(text, QStringLiteral("10"), text, T, T.addDays(1), text, text, QStringLiteral("NV"),
                              text, {}, text, text, {}, QStringLiteral("http://www."), text));
        // Here the text reaches notes through the argument after fax.
        QVERIFY(dc.UpdateTransCo(QStringLiteral("10"), text, text, T, T.addDays(1), text, text, QStringLiteral("NV"),
                                 text, {}, text, text, {}, text, companyVersion(file, QStringLiteral("10"))));
        QCOMPARE(DbProbe::rows(file, QStringLiteral("SELECT TransCo, TransCoAdd1, TransCoContact, TransNotes FROM tblTransCo "
                                           "WHERE TransCoID = '10'")),
                 QStringList(QStringList({text, text, text, text}).join(QLatin1Char('|'))));
        // The odd text is also passed as the company's name to the delete.
        QVERIFY(dc.DeleteTransCo(QStringLiteral("10"), text));
    }
};

QTEST_MAIN(TestCompanies)
#include "test_companies.moc"
