// The property members of the data component (the tax rate and the casino
// record, one row each) and the reading of a typed tax rate.
#include "PropertyTestKit.h"
#include "property/TaxRate.h"

#include "platform/Clock.h"
#include "support/DbProbe.h"
#include "support/TestSupport.h"
#include "zelvo/DataComponent.h"
#include "zelvo/Schema.h"
#include "zelvo/testing/Fixture.h"

#include <QDir>
#include <QtTest>

namespace {

// Builds one text per entry of casinoFields (the field name lowercased), then puts a name with an
// apostrophe at entry 0 so the round trip includes a quote character, and the given hotel name at
// entry 13, where the hotel flag checks in casinoWrites look for it.
QStringList casinoTexts(const QString &hotelName)
{
    QStringList texts;
    for (const QString &field : DataComponent::casinoFields())
        texts << field.toLower();
    texts[0] = QStringLiteral("O'Brien's Casino");
    texts[13] = hotelName;
    return texts;
}

// Reads the record back in the order casinoTexts builds it: every field as text, then BagFee and
// DepAmt as numbers. casinoWrites can then compare it with one flat expected list.
QVariantList casinoRow(const DataComponent &dc)
{
    RowSet rows = dc.GetCasinoInfo();
    QVariantList values;
    for (const QString &field : DataComponent::casinoFields())
        values << rows.text(field);
    // The two amounts follow the texts, so an expected list must end with them in this order.
    values << rows.number(QStringLiteral("BagFee")) << rows.number(QStringLiteral("DepAmt"));
    return values;
}

// The casino record's version, as the update window reads it.
QVariant casinoVersion(const QString &file)
{
    // Reads the version of the row whose Id is 1, which UpdateCasinoInfo takes as its last
    // argument.
    return DbProbe::rowVersion(file, QStringLiteral("tblCasino"), QStringLiteral("Id"), 1);
}

QString hotelFlag(const QString &file)
{
    // Reads the column straight from the file with no WHERE, leaving DataComponent out; the table
    // is expected to hold a single row.
    return DbProbe::value(file, QStringLiteral("SELECT Hotel FROM tblCasino")).toString();
}

} // namespace

class TestPropertyData : public QObject
{
    Q_OBJECT

private slots:
    // Rates from 0 up to 0.999 are accepted, while 1, a percentage such as 6.33 and a negative
    // value are refused.
    void setTaxRate_data()
    {
        QTest::addColumn<double>("rate");
        QTest::addColumn<bool>("stored");
        QTest::newRow("0.0633") << 0.0633 << true;
        QTest::newRow("0") << 0.0 << true;
        QTest::newRow("0.999") << 0.999 << true;
        QTest::newRow("1") << 1.0 << false;
        QTest::newRow("6.33") << 6.33 << false;
        QTest::newRow("-0.01") << -0.01 << false;
    }
    // One row after any saves; a refused rate leaves the stored one.
    void setTaxRate()
    {
        QFETCH(double, rate);
        QFETCH(bool, stored);
        TestEnv env;
        const QString file = Fixture::build(env.dataDir(), T);
        DataComponent dc(file);
        // A known rate is stored first, so a refused rate has something to fall back to: for 6.33
        // the read must still give 0.05.
        QCOMPARE(dc.SetTaxRate(0.05), true);
        QCOMPARE(dc.SetTaxRate(rate), stored);
        const RowSet rows = dc.GetTaxRate();
        // Still one row after two saves, so a save replaces the row and never appends one.
        QCOMPARE(rows.recordCount(), 1);
        QCOMPARE(rows.number(QStringLiteral("TaxRate")), stored ? rate : 0.05);
    }

    // A database whose row went missing gets it back.
    void writesTheMissingRows()
    {
        TestEnv env;
        const QString file = Schema::createDatabase(env.dataDir());
        // Both single-row tables are emptied, so the setters below must insert the row rather than
        // update it.
        Fixture::Writer(file).exec(QStringLiteral("DELETE FROM tblTaxRate"));
        Fixture::Writer(file).exec(QStringLiteral("DELETE FROM tblCasino"));
        DataComponent dc(file);
        QVERIFY(dc.SetTaxRate(0.0825));
        QCOMPARE(dc.GetTaxRate().number(QStringLiteral("TaxRate")), 0.0825);
        // An empty hotel name, zero amounts and a null version still succeed when there is no row
        // to update.
        QVERIFY(dc.UpdateCasinoInfo(casinoTexts(QString()), 0, 0, QVariant()));
        QCOMPARE(dc.GetCasinoInfoRows().recordCount(), 1);
        QCOMPARE(dc.casinoName(), QStringLiteral("O'Brien's Casino"));
    }

    // Update rows give only the texts and expect the flag to follow the hotel name: a name gives
    // YES, while blanks or an empty name give NO. Add rows append flagCell after the texts, and it
    // is stored as given.
    void casinoWrites_data()
    {
        QTest::addColumn<bool>("add");
        QTest::addColumn<QString>("hotelName");
        QTest::addColumn<QString>("flagCell");
        QTest::addColumn<QString>("hotel");
        QTest::newRow("update, a hotel") << false << "Mesa Tower" << "" << "YES";
        QTest::newRow("update, blanks") << false << "   " << "" << "NO";
        QTest::newRow("update, none") << false << "" << "" << "NO";
        QTest::newRow("add, flag as given") << true << "Mesa Tower" << "YES" << "YES";
        QTest::newRow("add, NO") << true << "" << "NO" << "NO";
    }
    // The one row replaced: the texts as given, amounts in cents, the hotel flag.
    void casinoWrites()
    {
        QFETCH(bool, add);
        QFETCH(QString, hotelName);
        QFETCH(QString, flagCell);
        QFETCH(QString, hotel);
        TestEnv env;
        const QString file = Fixture::build(env.dataDir(), T);
        DataComponent dc(file);
        QStringList texts = casinoTexts(hotelName);
        if (add)
            texts << flagCell;
        QVERIFY(add ? dc.AddCasinoInfo(texts, 4.015, 1.005)
                    : dc.UpdateCasinoInfo(texts, 4.015, 1.005, casinoVersion(file)));
        QCOMPARE(dc.GetCasinoInfoRows().recordCount(), 1);
        QVariantList expected;
        // Only the first CasinoTextCount texts are compared, which leaves out the flag cell an add
        // appends; hotelFlag checks that cell instead.
        for (const QString &text : texts.mid(0, DataComponent::CasinoTextCount))
            expected << text;
        expected << 4.02 << 1.01;
        QCOMPARE(casinoRow(dc), expected);
        QCOMPARE(hotelFlag(file), hotel);
    }

    // A wrong number of texts writes nothing.
    void casinoWritesRefuseOtherShapes()
    {
        TestEnv env;
        const QString file = Fixture::build(env.dataDir(), T);
        DataComponent dc(file);
        const QStringList texts = casinoTexts(QString());
        // Update refuses one text too few and one too many, and add refuses the plain texts
        // without the flag cell.
        QVERIFY(!dc.UpdateCasinoInfo(texts.mid(1), 0, 0, casinoVersion(file)));
        QVERIFY(!dc.UpdateCasinoInfo(texts + QStringList{QStringLiteral("YES")}, 0, 0, casinoVersion(file)));
        QVERIFY(!dc.AddCasinoInfo(texts, 0, 0));
        // The fixture's casino name is unchanged, showing that none of the three calls wrote
        // anything.
        QCOMPARE(dc.casinoName(), QStringLiteral("Silver Mesa Casino"));
    }

    void readRate_data()
    {
        QTest::addColumn<QString>("text");
        // readRate tests whether the result has a value by whether this column is at least zero.
        QTest::addColumn<double>("rate"); // -1: no rate
        // The comma row is accepted only when the default locale's decimal point is a comma.
        const bool comma = QLocale().decimalPoint() == QLatin1String(",");
        QTest::newRow("list text") << " .0625" << 0.0625;
        QTest::newRow("two blanks") << "  .18" << 0.18;
        QTest::newRow("typed") << "0.0633" << 0.0633;
        QTest::newRow("zero") << " .00" << 0.0;
        QTest::newRow("locale's separator") << "0,0625" << (comma ? 0.0625 : -1.0);
        QTest::newRow("empty") << "" << -1.0;
        QTest::newRow("blanks") << "   " << -1.0;
        QTest::newRow("letters") << "abc" << -1.0;
        QTest::newRow("percent sign") << "6.33%" << -1.0;
        QTest::newRow("a percentage") << "6.33" << -1.0;
        QTest::newRow("one") << "1" << -1.0;
        QTest::newRow("negative") << "-0.01" << -1.0;
        QTest::newRow("two points") << "0.06.25" << -1.0;
        QTest::newRow("a point alone") << "." << -1.0;
    }
    void readRate()
    {
        QFETCH(QString, text);
        QFETCH(double, rate);
        // read must give a value exactly when the expected rate is not negative, and then that
        // same value.
        const std::optional<double> read = TaxRate::read(text);
        QCOMPARE(read.has_value(), rate >= 0);
        if (read)
            QCOMPARE(*read, rate);
    }

    void rateTexts()
    {
        const QString point = QLocale::system().decimalPoint();
        // percentage scales by 100, shows three decimals with the system decimal point and adds a
        // percent sign: 0.0825 gives "8.250%" in a point locale. asText gives the plain dotted
        // form, 0 as "0".
        QCOMPARE(TaxRate::percentage(0.0825), QStringLiteral("8") + point + QStringLiteral("250%"));
        QCOMPARE(TaxRate::percentage(0), QStringLiteral("0") + point + QStringLiteral("000%"));
        QCOMPARE(TaxRate::asText(0.0633), QStringLiteral("0.0633"));
        QCOMPARE(TaxRate::asText(0), QStringLiteral("0"));
    }
};

QTEST_GUILESS_MAIN(TestPropertyData)
#include "test_propertyData.moc"
