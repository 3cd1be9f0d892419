// Every registered report on a database whose names, contacts, companies
// and e-mail addresses are as long as their columns take: nothing prints
// cut. A list grows its row, a one-page sheet or contract prints the value
// smaller, and every fixed caption fits its box.
#include "reports/ReportsModule.h"
#include "support/TestSupport.h"

#include "CommandTestKit.h"

#include "reports/engine/DataReport.h"
#include "reports/engine/ReportProtocol.h"
#include "shared/modShared.h"
#include "zelvo/DataComponent.h"
#include "zelvo/SqlConnection.h"
#include "zelvo/testing/Fixture.h"

#include <QRegularExpression>
#include <QSet>
#include <QSqlQuery>
#include <QTest>

#include <memory>

namespace {

// The longest texts the windows accept: 50 characters for names,
// companies and e-mail addresses, 35 for contacts.
const QString kGroupName = QStringLiteral("Knights of Columbus Council Social Committee Tours");
const QString kCompany = QStringLiteral("Southern Heritage Motorcoach Tours and Travel, Inc");
const QString kContact = QStringLiteral("Mary-Katherine Vandenberg-Whitfield");
const QString kEmail = QStringLiteral("mary-katherine.vandenberg-whitfield@southernco.com");

// Which columns get which long text; a name ends in its row's key so that
// the groups and companies stay apart.
struct LongColumn
{
    const char *table;
    const char *column;
    const QString &text;
    const char *key; // nullptr: the same text in every row
};

const LongColumn kLongColumns[] = {
    {"tblMain", "GroupName", kGroupName, "GroupID"},       {"tblMain", "Contact", kContact, nullptr},
    {"tblMain", "Email", kEmail, nullptr},                 {"tblMain", "TransCo", kCompany, "TransCoID"},
    {"tblNewVisits", "GroupName", kGroupName, "GroupID"},  {"tblNewVisits", "Contact", kContact, nullptr},
    {"tblNewVisits", "Email", kEmail, nullptr},            {"tblNewVisits", "TransCo", kCompany, "TransCoID"},
    {"tblDepartures", "GroupName", kGroupName, "GroupID"}, {"tblCancel", "GroupName", kGroupName, "GroupID"},
    {"tblCancel", "Contact", kContact, nullptr},           {"tblCancel", "TransCo", kCompany, "TransCoID"},
    {"tblDeletes", "GroupName", kGroupName, "GroupID"},    {"tblDeletes", "Contact", kContact, nullptr},
    {"tblContract", "GroupName", kGroupName, "GroupID"},   {"tblContract", "Contact", kContact, nullptr},
    {"tblContract", "Email", kEmail, nullptr},             {"tblContract", "TransCo", kCompany, "TransCoID"},
    {"tblEvents", "Company", kCompany, nullptr},           {"tblEvents", "Contact1", kContact, nullptr},
    {"tblEvents", "Contact2", kContact, nullptr},          {"tblEvents", "Email", kEmail, nullptr},
    {"tblTransCo", "TransCo", kCompany, "TransCoID"},      {"tblTransCo", "TransCoContact", kContact, nullptr},
    {"tblTransCo", "TransCoEmail", kEmail, nullptr},       {"tblPackages", "Package", kGroupName, "PackageID"},
};

bool hasColumn(Fixture::Writer &w, const QString &table, const QString &column)
{
    QSqlQuery q(w.connection().database());
    q.exec(QStringLiteral("SELECT 1 FROM pragma_table_info('%1') WHERE name = '%2'").arg(table, column));
    return q.next();
}

// The standard fixture with every name, contact, company and e-mail as
// long as its column takes; the placeholder company and package keep
// their names.
void lengthenTexts(const QString &database)
{
    Fixture::Writer w(database);
    for (const LongColumn &c : kLongColumns) {
        const QString table = QString::fromLatin1(c.table);
        const QString column = QString::fromLatin1(c.column);
        QVERIFY2(hasColumn(w, table, column), qPrintable(table + QLatin1Char('.') + column));
        const bool keyed = c.key && hasColumn(w, table, QString::fromLatin1(c.key));
        const QString value = keyed ? QStringLiteral("substr(?, 1, %1 - 1 - length(%2)) || ' ' || %2")
                                          .arg(c.text.size())
                                          .arg(QString::fromLatin1(c.key))
                                    : QStringLiteral("?");
        const QString placeholder = column.startsWith(QLatin1String("TransCo"))
                                        ? QStringLiteral(" WHERE %1 IS NOT 'UNDECIDED'").arg(column)
                                    : table == QLatin1String("tblPackages") ? QStringLiteral(" WHERE PackageID IS NOT 'PK0000'")
                                                                           : QString();
        w.exec(QStringLiteral("UPDATE %1 SET %2 = %3%4").arg(table, column, value, placeholder), {c.text});
    }
}

QString withoutBlanks(QString text)
{
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    return text.remove(blanks);
}

// The text of a page's items in the order they were laid out, without
// blanks: the lines of one wrapped value follow one another.
QString laidOutText(const Report::PageModel &model)
{
    QString out;
    for (const Report::Page &page : model.pages)
        for (const Report::PageItem &item : page.items())
            if (item.kind == Report::PageItem::Kind::Text)
                out += withoutBlanks(item.text);
    return out;
}

// A report laid out on the fixture, with the rows it was laid out from.
struct LaidOut
{
    Report::ReportDef definition;
    std::shared_ptr<const Report::PageModel> model;
    ReportRows rows;
};

LaidOut layOut(const QString &report)
{
    const Report::ReportDef definition = (*ReportProtocol::reports().find(report))();
    const QVariantList parameters = CommandTestKit::reportParameters(report, definition.command);
    auto model = ReportProtocol::layOut(report, parameters);
    return {definition, model, DataReport::instance().query(definition.command, parameters)};
}

} // namespace

class TestPrintedValues : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void nothingPrintsCut_data();
    void nothingPrintsCut();
    void longValuesPrintWhole_data();
    void longValuesPrintWhole();
    void namesTakeTheFreeRoom_data();
    void namesTakeTheFreeRoom();

private:
    std::unique_ptr<TestEnv> m_env;
};

void TestPrintedValues::initTestCase()
{
    registerReports();
    m_env = std::make_unique<TestEnv>();
    const QString database = Fixture::build(m_env->dataDir(), T);
    lengthenTexts(database);
    DataComponent::setDatabaseFile(database);
    CasinoDisplayName = QStringLiteral("Silver Mesa Casino");
}

void TestPrintedValues::cleanupTestCase()
{
    ReportProtocol::shutdown();
    DataAccess.reset();
    m_env.reset();
}

void TestPrintedValues::nothingPrintsCut_data()
{
    QTest::addColumn<QString>("report");
    for (const QString &name : ReportProtocol::reports().names())
        QTest::newRow(qPrintable(name)) << name;
}

// No value or caption is cut at its box's end or side.
void TestPrintedValues::nothingPrintsCut()
{
    QFETCH(QString, report);
    const auto model = layOut(report).model;
    QVERIFY2(model->cuts.isEmpty(), qPrintable(model->cuts.join(QStringLiteral(" | "))));
}

void TestPrintedValues::longValuesPrintWhole_data()
{
    nothingPrintsCut_data();
}

// Each long value the report's rows hold in a field it prints appears
// whole, its lines one after the other.
void TestPrintedValues::longValuesPrintWhole()
{
    QFETCH(QString, report);
    const LaidOut laid = layOut(report);
    const ReportRows &rows = laid.rows;
    const QString text = laidOutText(*laid.model);
    const QStringList fields = laid.definition.boundFields();
    int checked = 0;
    auto check = [&](const QVariant &value) {
        const QString s = value.toString();
        if (s.size() < kContact.size() - 1 || s.contains(QLatin1Char('\n')))
            return;
        ++checked;
        QVERIFY2(text.contains(withoutBlanks(s)), qPrintable(s));
    };
    for (const QString &field : fields) {
        const int column = rows.columnIndex(field);
        const int parent = rows.parentColumnIndex(field);
        for (int r = 0; column >= 0 && r < rows.rowCount(); ++r)
            check(rows.value(r, column));
        for (int g = 0; parent >= 0 && g < rows.groupCount(); ++g)
            check(rows.group(g).parent.value(parent));
    }
    // Every report prints some long value of the fixture.
    QVERIFY2(checked > 0, "no long value among the rows");
}

void TestPrintedValues::namesTakeTheFreeRoom_data()
{
    QTest::addColumn<QString>("report");
    QTest::addColumn<QString>("field");
    // (The shorter schedules' book date leaves too little room: their names
    // grow their row.)
    QTest::newRow("180 day schedule") << "rpt180DaySchedule" << "GroupName";
    QTest::newRow("company's groups") << "rptTransCoGroups" << "GroupName";
    QTest::newRow("departures") << "rptDepartsPast30Days" << "GroupName";
    QTest::newRow("departures by date") << "rptDepartByDate" << "GroupName";
    QTest::newRow("company's groups, heading") << "rptTransCoGroups" << "TransCo";
}

// Where a row has the room, a name as long as its column takes prints on
// one line.
void TestPrintedValues::namesTakeTheFreeRoom()
{
    QFETCH(QString, report);
    QFETCH(QString, field);
    const LaidOut laid = layOut(report);
    const ReportRows &rows = laid.rows;
    QSet<QString> lines;
    for (const Report::Page &page : laid.model->pages)
        for (const Report::PageItem &item : page.items())
            lines.insert(item.text);
    const int column = rows.columnIndex(field);
    const int parent = rows.parentColumnIndex(field);
    QVERIFY(column >= 0 || parent >= 0);
    QVERIFY(rows.rowCount() > 0);
    for (int r = 0; column >= 0 && r < rows.rowCount(); ++r)
        QVERIFY2(lines.contains(rows.value(r, column).toString()), qPrintable(rows.value(r, column).toString()));
    for (int g = 0; parent >= 0 && g < rows.groupCount(); ++g)
        QVERIFY2(lines.contains(rows.group(g).parent.value(parent).toString()),
                 qPrintable(rows.group(g).parent.value(parent).toString()));
}

QTEST_MAIN(TestPrintedValues)
#include "test_printedValues.moc"
