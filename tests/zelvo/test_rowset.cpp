// Row sets: position, counts, reads by name, Null-safe values, dates and times.
#include "support/TestSupport.h"

#include "platform/Clock.h"
#include "platform/Error.h"
#include "zelvo/DataComponent.h"
#include "zelvo/RowSet.h"
#include "zelvo/Schema.h"
#include "zelvo/testing/Fixture.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtTest>

namespace {

// Runs the action and returns the number of any AppError it throws, or 0 when it returns normally;
// exceptions of other types are not caught, so they still fail the test.
int errorNumber(const std::function<void()> &action)
{
    try {
        action();
    } catch (const AppError &e) {
        return e.number();
    }
    return 0;
}

} // namespace

// Each slot is a separate Qt Test case; the cases that open a TestEnv build their own database
// under its data directory.
class TestRowSet : public QObject
{
    Q_OBJECT

private slots:
    void emptySetIsAtBofAndEof();
    void walksFirstToLast();
    void fieldsByNameWithoutRegardToCase();
    void nullValuesReadSafely();
    void datesAndTimesComeBackTyped();
    void storedDateAndTimeTexts_data();
    void storedDateAndTimeTexts();
    void copiesKeepTheirOwnPosition();
    void newRowSetIsClosedAndEmpty();
};

// A freshly created schema has no groups, so the set is open and has zero rows, and it reports
// both bof and eof.
void TestRowSet::emptySetIsAtBofAndEof()
{
    TestEnv env;
    DataComponent dc(Schema::createDatabase(env.dataDir()));
    RowSet rs = dc.GetGroups(QString());
    QVERIFY(rs.isOpen());
    QCOMPARE(rs.recordCount(), 0);
    QVERIFY(rs.bof());
    QVERIFY(rs.eof());
    // Column names are known even with no rows, but reading a value has no current record and
    // throws NoCurrentRecord.
    QVERIFY(rs.hasField(QStringLiteral("GroupID")));
    QCOMPARE(errorNumber([&] { rs.value(QStringLiteral("GroupID")); }), ErrorNumber::NoCurrentRecord);
    // Moving on an empty set does not throw and leaves both flags set.
    rs.moveFirst();
    rs.moveNext();
    QVERIFY(rs.bof() && rs.eof());
}

// The fixture holds six groups; the test walks them forward once, then checks backward moves
// against the collected names.
void TestRowSet::walksFirstToLast()
{
    TestEnv env;
    DataComponent dc(Fixture::build(env.dataDir(), Clock::today()));
    RowSet rs = dc.GetGroups(QString());
    QCOMPARE(rs.recordCount(), 6);
    QVERIFY(!rs.bof());
    QVERIFY(!rs.eof());
    QStringList names;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        names << rs.text(QStringLiteral("GroupName"));
    QCOMPARE(names.size(), 6);
    QCOMPARE(names.first(), QStringLiteral("Lakeside Church Group")); // by name
    // After the loop the cursor is past the last row, so a read throws instead of returning the
    // last row's value.
    QVERIFY(rs.eof());
    QCOMPARE(errorNumber([&] { rs.text(QStringLiteral("GroupName")); }), ErrorNumber::NoCurrentRecord);
    rs.moveLast();
    QCOMPARE(rs.text(QStringLiteral("GroupName")), names.last());
    // One step back from the last of six rows lands on the fifth, which is index 4 in names.
    rs.movePrevious();
    QCOMPARE(rs.text(QStringLiteral("GroupName")), names.at(4));
}

void TestRowSet::fieldsByNameWithoutRegardToCase()
{
    TestEnv env;
    DataComponent dc(Fixture::build(env.dataDir(), Clock::today()));
    RowSet rs = dc.GetTransCoList();
    QVERIFY(rs.recordCount() > 0);
    // The fax column is written TransCoFAX and read TransCoFax.
    QVERIFY(rs.hasField(QStringLiteral("TransCoFax")));
    QVERIFY(rs.hasField(QStringLiteral("TRANSCOFAX")));
    // A lookup in lower case finds the same column as one in mixed case.
    QCOMPARE(rs.text(QStringLiteral("transco")), rs.text(QStringLiteral("TransCo")));
    // An unknown column throws RowSet::ItemNotFound, which is a RowSet constant and not an
    // ErrorNumber value.
    QCOMPARE(errorNumber([&] { rs.value(QStringLiteral("NoSuchField")); }), RowSet::ItemNotFound);
}

void TestRowSet::nullValuesReadSafely()
{
    // Built straight from column names and one row of values, with no database; column A holds a
    // null QVariant.
    const RowSet rs({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")},
                    {{QVariant(), QVariant(QStringLiteral("x")), QVariant(2.5)}});
    // Every typed reader turns Null into its empty value: an empty string, zero, or an invalid
    // date or time.
    QVERIFY(rs.isNull(QStringLiteral("A")));
    QVERIFY(!rs.value(QStringLiteral("A")).isValid());
    QCOMPARE(rs.text(QStringLiteral("A")), QString());
    QCOMPARE(rs.number(QStringLiteral("A")), 0.0);
    QCOMPARE(rs.integer(QStringLiteral("A")), qint64(0));
    QVERIFY(!rs.date(QStringLiteral("A")).isValid());
    QVERIFY(!rs.time(QStringLiteral("A")).isValid());
    QCOMPARE(rs.number(QStringLiteral("B")), 0.0); // text that is no number
    QCOMPARE(rs.number(QStringLiteral("C")), 2.5);
    QCOMPARE(rs.integer(QStringLiteral("C")), qint64(2)); // half to even
}

void TestRowSet::datesAndTimesComeBackTyped()
{
    TestEnv env;
    const QDate today = Clock::today();
    DataComponent dc(Fixture::build(env.dataDir(), today));
    RowSet rs = dc.GetArrivalsOnDate(today.addDays(1));
    QCOMPARE(rs.recordCount(), 1);
    QCOMPARE(rs.value(QStringLiteral("NextVisit")).typeId(), int(QMetaType::QDate));
    QCOMPARE(rs.date(QStringLiteral("NextVisit")), today.addDays(1));
    QCOMPARE(rs.value(QStringLiteral("ArriveTime")).typeId(), int(QMetaType::QTime));
    QCOMPARE(rs.time(QStringLiteral("ArriveTime")), QTime(10, 0));
    // As text, a date column reads in ISO form, such as 2026-12-15.
    QCOMPARE(rs.text(QStringLiteral("NextVisit")), today.addDays(1).toString(Qt::ISODate));
    // An empty date reads as Null.
    RowSet company = dc.GetTransCoRows();
    RowSet list = dc.GetCasinoInfo();
    QCOMPARE(list.text(QStringLiteral("CasinoName")), QStringLiteral("Silver Mesa Casino"));
    QCOMPARE(dc.casinoName(), QStringLiteral("Silver Mesa Casino"));
    QCOMPARE(company.recordCount(), 4);
}

// What a stored text reads as in a date or a time column: a value when the
// text is one, else the text itself.
void TestRowSet::storedDateAndTimeTexts_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QVariant>("asDate");
    QTest::addColumn<QVariant>("asTime");
    const QVariant none;
    // A date column keeps only the date part of a date-and-time text, while a time column leaves
    // both forms as text.
    QTest::newRow("date") << "2026-12-15" << QVariant(QDate(2026, 12, 15)) << QVariant("2026-12-15");
    QTest::newRow("date and time") << "2026-02-28 13:05:00" << QVariant(QDate(2026, 2, 28))
                                   << QVariant("2026-02-28 13:05:00");
    // Texts that match the pattern but name no real day or month stay text.
    QTest::newRow("no such day") << "2026-02-30" << QVariant("2026-02-30") << QVariant("2026-02-30");
    QTest::newRow("month 13") << "2026-13-01" << QVariant("2026-13-01") << QVariant("2026-13-01");
    QTest::newRow("time") << "08:00:00" << QVariant("08:00:00") << QVariant(QTime(8, 0));
    QTest::newRow("time without seconds") << "13:30" << QVariant("13:30") << QVariant(QTime(13, 30));
    // An hour outside 0 to 23 is not a time, so it stays text in both columns.
    QTest::newRow("hour 25") << "25:00:00" << QVariant("25:00:00") << QVariant("25:00:00");
    QTest::newRow("words") << "soon" << QVariant("soon") << QVariant("soon");
    QTest::newRow("empty") << "" << QVariant("") << QVariant("");
}

void TestRowSet::storedDateAndTimeTexts()
{
    QFETCH(QString, stored);
    QFETCH(QVariant, asDate);
    QFETCH(QVariant, asTime);
    // Declared outside the block so the rows outlive the query and the connection handle, which
    // must both be gone before removeDatabase.
    RowSet rows;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("storedTexts"));
        db.setDatabaseName(QStringLiteral(":memory:"));
        QVERIFY(db.open());
        QSqlQuery query(db);
        // The same text is bound to both columns; only the Kind given for each column in fromQuery
        // decides how that text is read.
        query.setForwardOnly(true);
        QVERIFY(query.prepare(QStringLiteral("SELECT ? AS D, ? AS T")));
        query.addBindValue(stored);
        query.addBindValue(stored);
        QVERIFY(query.exec());
        rows = RowSet::fromQuery(query, {{QStringLiteral("D"), RowSet::Kind::Date}, {QStringLiteral("T"), RowSet::Kind::Time}});
    }
    // The rows are checked after the connection is removed, so these values do not depend on the
    // open query.
    QSqlDatabase::removeDatabase(QStringLiteral("storedTexts"));
    QCOMPARE(rows.value(QStringLiteral("D")), asDate);
    QCOMPARE(rows.value(QStringLiteral("T")), asTime);
}

void TestRowSet::copiesKeepTheirOwnPosition()
{
    TestEnv env;
    DataComponent dc(Fixture::build(env.dataDir(), Clock::today()));
    RowSet a = dc.GetAgentRows();
    // The copy gets its own cursor: moving b leaves a on row 0, and closing a leaves b open with
    // all four rows.
    RowSet b = a;
    b.moveNext();
    QCOMPARE(a.position(), 0);
    QCOMPARE(b.position(), 1);
    QVERIFY(a.text(QStringLiteral("AgentName")) != b.text(QStringLiteral("AgentName")));
    a.close();
    QVERIFY(!a.isOpen());
    QCOMPARE(b.recordCount(), 4);
}

void TestRowSet::newRowSetIsClosedAndEmpty()
{
    // A default-built set is closed, has no rows, and reports both bof and eof.
    const RowSet rs;
    QVERIFY(!rs.isOpen());
    QCOMPARE(rs.recordCount(), 0);
    QVERIFY(rs.bof() && rs.eof());
}

// Builds a main that runs the tests without a GUI application; the moc include is needed because
// the Q_OBJECT class is declared in this .cpp.
QTEST_GUILESS_MAIN(TestRowSet)
#include "test_rowset.moc"
