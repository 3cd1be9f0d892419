/*
 * Lays out and prints the tour-operator and event contracts against a fixture database built fresh
 * for each test, then checks the resulting text. Each test gets its own TestEnv and database from
 * init, which points DataComponent at the file, releases the DataReport and sets
 * CasinoDisplayName; cleanup undoes these in reverse order. Tests either go through PrintSheets,
 * whose PDFs Printing::Script::printedFiles lists, or call ReportProtocol::layOut directly and
 * inspect page lines. Several tests rewrite rows through a scoped Fixture::Writer before laying
 * out. Each *_data table feeds the test of the same name.
 */
#include "reports/ReportsModule.h"
#include "support/TestSupport.h"

#include "platform/Clock.h"
#include "platform/Error.h"
#include "platform/Printing.h"
#include "reports/engine/DataReport.h"
#include "reports/engine/ReportError.h"
#include "reports/engine/ReportPreview.h"
#include "reports/engine/ReportProtocol.h"
#include "reports/layouts/ContractLayouts.h"
#include "reports/PrintSheets.h"
#include "shared/modShared.h"
#include "zelvo/DataComponent.h"
#include "zelvo/testing/Fixture.h"

#include "SheetTestKit.h"

#include <QPointer>
#include <QtTest>

#include <algorithm>
#include <memory>

// The printed contracts: page counts, the masked card number, the fixed
// clauses with the stored casino record in place of their placeholders,
// and the review previews.
class TestContracts : public QObject
{
    Q_OBJECT

private slots:
    // Runs once for the whole class, before the first init, so every test works with the same
    // registered reports.
    void initTestCase() { registerReports(); }

    void init();
    void cleanup();

    void layoutFollowsHotelFlag_data();
    void layoutFollowsHotelFlag();
    void printsItsPages_data();
    void printsItsPages();
    void printReadsTheStoredHotelFlag();
    void printsTheMaskedCardNumberOnly_data();
    void printsTheMaskedCardNumberOnly();
    void casinoNameFillsTheClauses();
    void storedCasinoRecordPrints_data();
    void storedCasinoRecordPrints();
    void eventTelephoneShowsItsAreaCodeOnce_data();
    void eventTelephoneShowsItsAreaCodeOnce();
    void noHotelClausesPutTheBeforeThePlaceholder();
    void fixedLinesPrintAsGiven_data();
    void fixedLinesPrintAsGiven();
    void clausesPrintWhole_data();
    void clausesPrintWhole();
    void captionsFitTheirBoxes_data();
    void captionsFitTheirBoxes();
    void previewReplacesTheOpenPreview();
    void noPrinterReachesTheCaller();

private:
    // Maps a report name to the PrintSheets call that prints its fixture contract.
    void printContract(const QString &report);

    // Owns the per-test environment; it is reset last in cleanup, after the database file has been
    // detached.
    std::unique_ptr<TestEnv> m_env;
    // Path of the fixture database built in init, written to by Fixture::Writer and storeCard.
    QString m_db;
};

namespace {

using SheetTestKit::flat;

// The laid-out text of a report, lines joined by blanks.
QString modelText(const QString &report, const QVariantList &key)
{
    // Page breaks arrive as '\f' and become blanks, so a search can match text that runs across
    // two pages.
    const auto model = ReportProtocol::layOut(report, key);
    return flat(model->text().replace(QLatin1Char('\f'), QLatin1Char(' ')));
}

// Writes a credit-card payment with a fixed card type, name and expiry onto one contract; the
// caller supplies CardNumber and FakeCardNo, so a test can store either a full number or a masked
// one.
void storeCard(const QString &db, const QString &contractId, const QString &cardNumber, const QString &fakeCardNo)
{
    // The writer's lifetime ends when this function returns, before the caller prints.
    Fixture::Writer w(db);
    w.exec(QStringLiteral("UPDATE tblContract SET PayType = 'Credit Card', CardType = 'Visa', NameOnCard = 'PAT JONES', "
                          "ExpDate = '09/2028', CardNumber = ?, FakeCardNo = ? WHERE ContractID = ?"),
           {cardNumber, fakeCardNo, contractId});
}

}

void TestContracts::init()
{
    // Builds a fresh environment and database for each test; Fixture::build dates the fixture from
    // Clock::today().
    m_env = std::make_unique<TestEnv>();
    m_db = Fixture::build(m_env->dataDir(), Clock::today());
    DataComponent::setDatabaseFile(m_db);
    // Drops any DataReport state left over from the previous test before the new file is used.
    DataReport::release();
    // The name every printed contract is expected to begin with, e.g. printsItsPages checks that
    // the text starts with "Silver Mesa Casino".
    CasinoDisplayName = QStringLiteral("Silver Mesa Casino");
}

void TestContracts::cleanup()
{
    // Shuts down the report protocol while the database file is still set, then detaches the file,
    // clears the name and finally drops the environment.
    ReportProtocol::shutdown();
    DataComponent::setDatabaseFile(QString());
    CasinoDisplayName.clear();
    m_env.reset();
}

// The fixture's contracts: 3.52 with hotel rooms, 5.28 without; event 8.1.
void TestContracts::printContract(const QString &report)
{
    // Any name other than the two tour reports prints event 8.1. The second argument of
    // printTourContract is the hotel flag; printReadsTheStoredHotelFlag covers the one-argument
    // form.
    if (report == QLatin1String("rptContract"))
        PrintSheets::printTourContract(QStringLiteral("3.52"), QStringLiteral("YES"));
    else if (report == QLatin1String("rptContractNoHotel"))
        PrintSheets::printTourContract(QStringLiteral("5.28"), QStringLiteral("NO"));
    else
        PrintSheets::printEventContract(QStringLiteral("8.1"));
}

void TestContracts::layoutFollowsHotelFlag_data()
{
    QTest::addColumn<QString>("flag");
    QTest::addColumn<QString>("report");
    // Only "YES" selects the hotel layout, even with a leading blank; "NO" and the empty string
    // both select rptContractNoHotel.
    QTest::newRow("YES") << "YES" << "rptContract";
    QTest::newRow("NO") << "NO" << "rptContractNoHotel";
    QTest::newRow("empty") << "" << "rptContractNoHotel";
    QTest::newRow("blank before") << " YES" << "rptContract";
}

void TestContracts::layoutFollowsHotelFlag()
{
    QFETCH(QString, flag);
    QFETCH(QString, report);
    // Checks the name mapping alone; no database or printing is involved.
    QCOMPARE(ContractLayouts::tourContractReport(flag), report);
}

void TestContracts::printsItsPages_data()
{
    QTest::addColumn<QString>("report");
    QTest::addColumn<int>("pages");
    QTest::addColumn<QStringList>("expected");

    // "Page 1 of 2 Pages" is the contract's own page mark; the engine's "Page: " numbering must
    // stay absent, as checked below.
    QTest::newRow("with hotel") << "rptContract" << 2
                                << QStringList{"Tour Operator Contract", "Valley Bingo Friends", "HOTEL",
                                               "Hotel Check-In Times", "Page 1 of 2 Pages", "3.52"};
    QTest::newRow("without hotel") << "rptContractNoHotel" << 1
                                   << QStringList{"Tour Operator Contract", "Sunset Seniors Club", "Ext: 0000",
                                                  "Marketing - Group Sales Department", "5.28"};
    QTest::newRow("event") << "rptEvent" << 1
                           << QStringList{"EVENT / FUNCTION RESERVATION CONTRACT", "Definite Revised Tentative Canceled",
                                          "Acme Corp Holiday Party", "8.1", "Grand Ballroom",
                                          "I HEREBY APPROVE THE ARRANGEMENT AS SHOWN:"};
}

void TestContracts::printsItsPages()
{
    QFETCH(QString, report);
    QFETCH(int, pages);
    QFETCH(QStringList, expected);

    printContract(report);

    const QStringList files = Printing::Script::printedFiles();
    // Each print call is expected to produce exactly one PDF.
    QCOMPARE(files.size(), 1);
    QCOMPARE(pdfPageCount(files.first()), pages);
    const QString text = flat(pdfText(files.first()));
    // Every contract opens with the casino name set in init.
    QVERIFY(text.startsWith(QLatin1String("Silver Mesa Casino")));
    for (const QString &piece : expected)
        QVERIFY2(text.contains(piece), qPrintable(piece + QStringLiteral(" missing in: ") + text));
    // No page numbers of the engine's own, no product line.
    QVERIFY(!text.contains(QLatin1String("Page: ")));
    QVERIFY(!text.contains(QLatin1String("Orvanta v")));
}

// The two-page contract: the heading block on both pages, each page mark on
// its own page.
void TestContracts::printReadsTheStoredHotelFlag()
{
    // No flag is passed here; 3.52 prints two pages and 5.28 prints one, which shows the layout
    // follows the stored record.
    PrintSheets::printTourContract(QStringLiteral("3.52"));
    PrintSheets::printTourContract(QStringLiteral("5.28"));
    QStringList files = Printing::Script::printedFiles();
    QCOMPARE(files.size(), 2);
    QCOMPARE(pdfPageCount(files.at(0)), 2);
    QCOMPARE(pdfPageCount(files.at(1)), 1);

    // Laying out without printing gives per-page lines, so each page's heading and page mark can
    // be checked separately.
    const auto model = ReportProtocol::layOut(QStringLiteral("rptContract"), {QStringLiteral("3.52")});
    QCOMPARE(model->pageCount(), 2);
    const QString page1 = flat(model->pages[0].lines().join(QLatin1Char(' ')));
    const QString page2 = flat(model->pages[1].lines().join(QLatin1Char(' ')));
    for (const QString &page : {page1, page2})
        QVERIFY(page.startsWith(QLatin1String("Silver Mesa Casino Tour Operator Contract Telephone: 800 -000 - 0000 "
                                              "FAX: 000 - 000 - 0000")));
    QVERIFY(page1.contains(QLatin1String("Page 1 of 2 Pages")));
    QVERIFY(!page1.contains(QLatin1String("Page 2 of 2 Pages")));
    QVERIFY(page2.contains(QLatin1String("Page 2 of 2 Pages")));
    // On page 2 the repeated heading is followed directly by the manifest clause.
    QVERIFY(page2.startsWith(QLatin1String("Silver Mesa Casino Tour Operator Contract Telephone: 800 -000 - 0000 "
                                           "FAX: 000 - 000 - 0000 A complete and final Group Manifest")));

    try {
        // The unknown contract 99.99 must throw AppError carrying ReportError::ItemNotFound.
        PrintSheets::printTourContract(QStringLiteral("99.99"));
        QFAIL("a contract that does not exist printed");
    } catch (const AppError &e) {
        QCOMPARE(e.number(), ReportError::ItemNotFound);
    }
    // The failed print adds no file, so the count stays at the two earlier prints.
    QCOMPARE(Printing::Script::printedFiles().size(), 2);
}

void TestContracts::printsTheMaskedCardNumberOnly_data()
{
    QTest::addColumn<QString>("report");
    QTest::addColumn<QString>("contract");
    QTest::addColumn<QString>("cardNumber");
    QTest::addColumn<QString>("fakeCardNo");

    // CardNumber as an older database may hold it in full, and as stored now.
    QTest::newRow("full number stored") << "rptContract" << "3.52" << "4111111111111111" << "************1111";
    QTest::newRow("masked number stored") << "rptContract" << "3.52" << "************4242" << "************4242";
    // The placeholder row holds underscores, and its mask is twelve asterisks with no digits.
    QTest::newRow("no card, after a booking") << "rptContract" << "3.52" << "________________" << "************";
    QTest::newRow("without hotel") << "rptContractNoHotel" << "5.28" << "4111111111111111" << "************1111";
}

void TestContracts::printsTheMaskedCardNumberOnly()
{
    QFETCH(QString, report);
    QFETCH(QString, contract);
    QFETCH(QString, cardNumber);
    QFETCH(QString, fakeCardNo);
    // The card is stored before printing, so the print reads the new values.
    storeCard(m_db, contract, cardNumber, fakeCardNo);

    PrintSheets::printTourContract(contract, report == QLatin1String("rptContract") ? QStringLiteral("YES")
                                                                                    : QStringLiteral("NO"));

    const QString text = flat(pdfText(Printing::Script::printedFiles().last()));
    // Only the hotel layout is checked for the "Card Number " caption followed by the mask; the
    // no-hotel row checks only that the full number is absent.
    if (report == QLatin1String("rptContract"))
        QVERIFY2(text.contains(QStringLiteral("Card Number ") + fakeCardNo), qPrintable(text));
    // When the stored number differs from the mask, e.g. "4111111111111111" against
    // "************1111", the stored one must not appear. Masked rows skip this check, because
    // their mask is meant to print.
    if (cardNumber != fakeCardNo)
        QVERIFY(!text.contains(cardNumber));
    // The full test number must be absent in every row, including those that store only a mask.
    QVERIFY(!text.contains(QLatin1String("4111111111111111")));
}

// The clauses name the casino as CasinoDisplayName holds it.
void TestContracts::casinoNameFillsTheClauses()
{
    // Overrides the name set in init, so any trace of "Silver Mesa" would show a stale value.
    CasinoDisplayName = QStringLiteral("Lucky Star Resort");
    const QString hotel = modelText(QStringLiteral("rptContract"), {QStringLiteral("3.52")});
    const QString noHotel = modelText(QStringLiteral("rptContractNoHotel"), {QStringLiteral("5.28")});
    const QString event = modelText(QStringLiteral("rptEvent"), {QStringLiteral("8.1")});

    // The name fills each placeholder wherever it stands: before "Hotel", with a possessive "'s",
    // and inside the quoted definition.
    QVERIFY(hotel.contains(QLatin1String("If your reservation includes rooms at Lucky Star Resort Hotel, the deposit")));
    QVERIFY(hotel.contains(QLatin1String("is subject to Lucky Star Resort's Compliance Committee.")));
    QVERIFY(hotel.contains(QLatin1String("(collectively, the \"Requested Information\"), in order for Lucky Star Resort to")));
    QVERIFY(hotel.contains(QLatin1String("Attn: Group Sales Department")));
    QVERIFY(noHotel.contains(QLatin1String("promptly provide the Lucky Star Resort with all information")));
    QVERIFY(event.contains(QLatin1String("reimburse the Lucky Star Resort one hundred (100%) percent of the function value")));
    // All three reports must start with the new name and must contain neither the old name nor a
    // leftover placeholder.
    for (const QString &text : {hotel, noHotel, event}) {
        QVERIFY(text.startsWith(QLatin1String("Lucky Star Resort ")));
        QVERIFY(!text.contains(QLatin1String("Silver Mesa")));
        QVERIFY2(!text.contains(QLatin1String("[Casino Name]")), qPrintable(text));
    }
}

void TestContracts::storedCasinoRecordPrints_data()
{
    QTest::addColumn<QString>("report");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QVariantMap>("record");
    QTest::addColumn<QStringList>("lines");

    // A complete set of tblCasino columns. State1 "NV - Nevada" is expected to print as "NV", with
    // two blanks before the zip.
    const QVariantMap full{{"Phone1", "800-555-0100"}, {"Ext1", "214"},          {"Fax1", "702-555-0199"},
                           {"Add1", "4500 Mesa Boulevard"}, {"City1", "Las Vegas"}, {"State1", "NV - Nevada"},
                           {"Zip1", "89109"},          {"CheckInST", "3:00 PM"},   {"CheckInFS", "5:00 PM"},
                           {"CheckOutTime", "12:00 PM"}};
    // CheckInST goes under Sunday - Thursday and CheckInFS under Friday - Saturday; the hotel
    // layout shows no extension.
    QTest::newRow("with hotel") << "rptContract" << "3.52" << full
                                << QStringList{"Telephone: 800-555-0100", "FAX: 702-555-0199", "4500 Mesa Boulevard",
                                               "Las Vegas, NV  89109", "Sunday - Thursday      3:00 PM",
                                               "Friday - Saturday        5:00 PM", "Check-Out Time        12:00 PM"};
    // The no-hotel layout prints Ext1 after the phone number.
    QTest::newRow("without hotel") << "rptContractNoHotel" << "5.28" << full
                                   << QStringList{"Telephone: 800-555-0100   Ext: 214", "FAX: 702-555-0199",
                                                  "4500 Mesa Boulevard", "Las Vegas, NV  89109"};
    // What the record lacks keeps its placeholder.
    QTest::newRow("no fax, no check-out")
        << "rptContract" << "3.52" << QVariantMap{{"Phone1", "800-555-0100"}, {"City1", "Reno"}}
        << QStringList{"Telephone: 800-555-0100", "FAX: 000 - 000 - 0000", "Reno, ST  Zip",
                       "Check-Out Time        11:00 AM"};
    // Without Ext1 the extension shows "0000".
    QTest::newRow("no extension") << "rptContractNoHotel" << "5.28" << QVariantMap{{"Phone1", "800-555-0100"}}
                                  << QStringList{"Telephone: 800-555-0100   Ext: 0000"};
}

void TestContracts::storedCasinoRecordPrints()
{
    QFETCH(QString, report);
    QFETCH(QString, key);
    QFETCH(QVariantMap, record);
    QFETCH(QStringList, lines);
    {
        Fixture::Writer w(m_db);
        // The UPDATE has no WHERE and so sets the column on every tblCasino row. The column name
        // comes from the map key through arg, and the value is bound.
        for (auto it = record.cbegin(); it != record.cend(); ++it)
            w.exec(QStringLiteral("UPDATE tblCasino SET %1 = ?").arg(it.key()), {it.value()});
    }
    // The inner block has ended and the writer is destroyed before the layout reads the record.
    const auto model = ReportProtocol::layOut(report, {key});
    QStringList printed;
    // Gathers lines from every page so that a value printed on page 2 still matches; each expected
    // piece must lie within a single line.
    for (const Report::Page &page : model->pages)
        printed += page.lines();
    for (const QString &line : lines)
        QVERIFY2(std::any_of(printed.cbegin(), printed.cend(), [&line](const QString &l) { return l.contains(line); }),
                 qPrintable(line + QStringLiteral(" missing in: ") + printed.join(QLatin1Char('\n'))));
}

void TestContracts::eventTelephoneShowsItsAreaCodeOnce_data()
{
    QTest::addColumn<QVariant>("areaCode");
    QTest::addColumn<QString>("phone");
    QTest::addColumn<QString>("printed");
    // The worksheet stores the whole number; older records the seven digits.
    QTest::newRow("as the worksheet stores it") << QVariant(702) << "702-555-0200" << "Telephone: 702-555-0200 Ext:";
    QTest::newRow("seven digits") << QVariant(702) << "555-0200" << "Telephone: (702) 555-0200 Ext:";
    QTest::newRow("seven digits, no area code") << QVariant() << "555-0200" << "Telephone: 555-0200 Ext:";
    QTest::newRow("nothing typed") << QVariant(0) << "___-___-____" << "Telephone: ___-___-____ Ext:";
}

void TestContracts::eventTelephoneShowsItsAreaCodeOnce()
{
    QFETCH(QVariant, areaCode);
    QFETCH(QString, phone);
    QFETCH(QString, printed);
    // The temporary writer is destroyed at the end of this statement, before the layout runs.
    Fixture::Writer(m_db).exec(QStringLiteral("UPDATE tblEvents SET AreaCode = ?, Phone1 = ? WHERE AcctNo = '8.1'"),
                               {areaCode, phone});
    const QString text = modelText(QStringLiteral("rptEvent"), {QStringLiteral("8.1")});
    QVERIFY2(text.contains(printed), qPrintable(text));
    // The event contract must carry exactly one "Telephone:" caption.
    QCOMPARE(text.count(QStringLiteral("Telephone:")), 1);
}

void TestContracts::noHotelClausesPutTheBeforeThePlaceholder()
{
    CasinoDisplayName.clear(); // no stored name: the placeholders stay
    const auto model = ReportProtocol::layOut(QStringLiteral("rptContractNoHotel"), {QStringLiteral("5.28")});
    const QString text = model->text();
    // Blanks are kept as printed within a line; lines are joined here.
    const QString joined = QString(text).replace(QLatin1Char('\n'), QLatin1Char(' '));
    // This check runs on the raw joined text, so the double blank before the placeholder must
    // survive; the checks below flatten first.
    QVERIFY(joined.contains(QLatin1String("promptly provide the  [Casino Name] with all information")));
    QVERIFY(flat(joined).contains(QLatin1String("requested by the [Casino Name] or its Compliance Committee")));
    QVERIFY(flat(joined).contains(QLatin1String("in the event that the [Casino Name]'s Compliance Committee")));
    QVERIFY(flat(joined).contains(QLatin1String("subject to the [Casino Name]'s Compliance Committee")));
    // Guards against a doubled article and against the hotel wording leaking into the no-hotel
    // layout.
    QVERIFY(!flat(joined).contains(QLatin1String("the the")));
    QVERIFY(!flat(joined).contains(QLatin1String("the [Casino Name] Hotel")));
    // Each placeholder of the compliance clause has its "the".
    const int placeholders = joined.count(QLatin1String("[Casino Name]"));
    // Every placeholder must be preceded by "the "; e.g. four placeholders require four matches.
    QCOMPARE(flat(joined).count(QLatin1String("the [Casino Name]")), placeholders);
}

void TestContracts::fixedLinesPrintAsGiven_data()
{
    QTest::addColumn<QString>("report");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QStringList>("lines");

    // The double blanks, as in "Tour  Operator  Contract", are deliberate, because these strings
    // are matched against raw, unflattened lines.
    QTest::newRow("with hotel") << "rptContract" << "3.52"
                                << QStringList{"Tour  Operator  Contract", "Telephone: 800 -000  - 0000",
                                               "FAX: 000 - 000 - 0000", "Attn: Group Sales Department", "Address",
                                               "Sunday - Thursday      4:00 PM", "Friday - Saturday        4:00 PM",
                                               "Check-Out Time        11:00 AM", "Page 1 of 2 Pages", "Page 2 of 2 Pages"};
    QTest::newRow("without hotel") << "rptContractNoHotel" << "5.28"
                                   << QStringList{"Tour  Operator  Contract", "Telephone: 800 - 000  - 0000   Ext: 0000",
                                                  "FAX: 000 - 000 - 0000", "Marketing -  Group Sales Department",
                                                  "Address"};
    QTest::newRow("event") << "rptEvent" << "8.1"
                           << QStringList{"EVENT / FUNCTION  RESERVATION  CONTRACT",
                                          "I HEREBY APPROVE THE ARRANGEMENT AS SHOWN:"};
}

// Fixed lines print exactly as written, blanks included (beside what else
// stands on the same line).
void TestContracts::fixedLinesPrintAsGiven()
{
    QFETCH(QString, report);
    QFETCH(QString, key);
    QFETCH(QStringList, lines);
    const auto model = ReportProtocol::layOut(report, {key});
    QStringList printed;
    for (const Report::Page &page : model->pages)
        printed += page.lines();
    const auto printedOnALine = [&printed](const QString &text) {
        return std::any_of(printed.cbegin(), printed.cend(), [&text](const QString &l) { return l.contains(text); });
    };
    for (const QString &line : lines)
        QVERIFY2(printedOnALine(line), qPrintable(line));
    // The hotel layout spells "Zip" and the no-hotel layout "ZIP". QStringList::contains requires
    // a whole line to be equal, e.g. "City, ST  Zip Contract Number: 3.52".
    const QString city = report == QLatin1String("rptContract") ? QStringLiteral("City, ST  Zip")
                                                                : QStringLiteral("City, ST  ZIP");
    if (report != QLatin1String("rptEvent"))
        QVERIFY(printed.contains(city + QStringLiteral(" Contract Number: ") + key));
}

void TestContracts::clausesPrintWhole_data()
{
    QTest::addColumn<QString>("report");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QStringList>("endings");

    // modelText flattens the text, so these endings use single blanks, unlike the raw lines in
    // fixedLinesPrintAsGiven.
    QTest::newRow("with hotel") << "rptContract" << "3.52"
                                << QStringList{"must be at least 21 years of age.",
                                               "AUTOMATICALLY CANCELS THE GROUP'S RESERVATIONS.",
                                               "No refunds will be made after the manifest is received.",
                                               "subject to change upon notice to the customer.",
                                               "shall have no further obligations or liability hereunder.",
                                               "Upon receipt, please sign and return the original copy of this contract to:",
                                               "City, ST Zip Contract Number: 3.52"};
    QTest::newRow("without hotel") << "rptContractNoHotel" << "5.28"
                                   << QStringList{"must be at least 21 years of age.",
                                                  "AUTOMATICALLY CANCELS THE GROUP'S RESERVATIONS.",
                                                  "No refunds will be made after the manifest is received.",
                                                  "subject to change upon notice to the customer.",
                                                  "shall have no further obligations or liability hereunder.",
                                                  "City, ST ZIP Contract Number: 5.28"};
    // For the event contract the last clause ends in the signature block, "TITLE DATE".
    QTest::newRow("event") << "rptEvent" << "8.1"
                           << QStringList{"guests at ______", "plus the set up requirements.",
                                          "Signature below denotes person financially responsible for this contract.",
                                          "TITLE DATE"};
}

void TestContracts::clausesPrintWhole()
{
    QFETCH(QString, report);
    QFETCH(QString, key);
    QFETCH(QStringList, endings);
    const QString text = modelText(report, {key});
    for (const QString &ending : endings)
        QVERIFY2(text.contains(ending), qPrintable(ending));
}

void TestContracts::captionsFitTheirBoxes_data()
{
    QTest::addColumn<QString>("report");
    QTest::addColumn<QString>("key");
    QTest::newRow("with hotel") << "rptContract" << "3.52";
    QTest::newRow("without hotel") << "rptContractNoHotel" << "5.28";
    QTest::newRow("event") << "rptEvent" << "8.1";
}

// Every caption and clause, and every value of the record, prints whole.
void TestContracts::captionsFitTheirBoxes()
{
    QFETCH(QString, report);
    QFETCH(QString, key);
    // A masked card is stored on the tour contracts first, so the card-number value is present
    // when the boxes are measured; the event contract has no card.
    if (report != QLatin1String("rptEvent"))
        storeCard(m_db, key, QStringLiteral("************4242"), QStringLiteral("************4242"));
    // cutTexts returns the texts that do not fit their boxes; an empty list passes, and any other
    // list is shown joined in the failure message.
    const QStringList cut = SheetTestKit::cutTexts(report, {key});
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral(" | "))));
}

// A review window's preview: a second preview of the same report replaces
// the first and shows the second contract.
void TestContracts::previewReplacesTheOpenPreview()
{
    // A QPointer becomes null if its preview is deleted, which lets later checks tell a deleted
    // window from a live one.
    QPointer<ReportPreview> first = PrintSheets::previewTourContract(QStringLiteral("3.52"), QStringLiteral("YES"));
    QVERIFY(first);
    QCOMPARE(first->windowTitle(), QStringLiteral("Tour Operator Contract"));
    QCOMPARE(first->model().pageCount(), 2);

    QPointer<ReportPreview> event = PrintSheets::previewEventContract(QStringLiteral("8.1"));
    QVERIFY(event);
    QCOMPARE(event->windowTitle(), QStringLiteral("Function / Event Contract"));
    QCOMPARE(event->model().pageCount(), 1);

    {
        // A second contract with hotel rooms, for the second preview.
        Fixture::Writer w(m_db);
        // Adds contract 5.04 for the NorthernLights group, so the second preview has different
        // content from the first.
        w.add(Fixture::Contract{.contractId = QStringLiteral("5.04"), .groupId = Fixture::Ids::NorthernLights,
                                .confNo = QStringLiteral("15.12")});
    }
    QPointer<ReportPreview> second = PrintSheets::previewTourContract(QStringLiteral("5.04"), QStringLiteral("YES"));
    // Runs pending deferred deletions, so a preview closed with deleteLater is actually gone
    // before the checks below.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(second);
    // The first preview must be either deleted or hidden.
    QVERIFY(!first || !first->isVisible());
    QVERIFY(event); // another report's preview stays
    const QString text = second->model().text();
    QVERIFY(text.contains(QLatin1String("Northern Lights Air Club")));
    QVERIFY(!text.contains(QLatin1String("Valley Bingo")));
    // Previewing must not write any PDF.
    QVERIFY(Printing::Script::printedFiles().isEmpty());
    // The tests delete the remaining previews themselves; first may already be gone.
    delete second.data();
    delete event.data();
}

void TestContracts::noPrinterReachesTheCaller()
{
    // With the second argument true, every print in the loop is expected to throw AppError with
    // PrinterError.
    Printing::Script::divertTo(m_env->printDir(), true);
    for (const QString &report : {QStringLiteral("rptContract"), QStringLiteral("rptEvent")}) {
        try {
            printContract(report);
            QFAIL("printing without a printer succeeded");
        } catch (const AppError &e) {
            QCOMPARE(e.number(), ErrorNumber::PrinterError);
        }
    }
    QVERIFY(Printing::Script::printedFiles().isEmpty());
    // After the failures, the cmdContract and cmdEvent commands must not be left open.
    QVERIFY(!DataReport::instance().isOpen(QStringLiteral("cmdContract")));
    QVERIFY(!DataReport::instance().isOpen(QStringLiteral("cmdEvent")));

    // Once printing is diverted normally again, the same contract prints its two pages, so the
    // earlier failures left nothing that blocks the next print.
    Printing::Script::divertTo(m_env->printDir(), false);
    printContract(QStringLiteral("rptContract"));
    QCOMPARE(Printing::Script::printedFiles().size(), 1);
    QCOMPARE(pdfPageCount(Printing::Script::printedFiles().first()), 2);
}

QTEST_MAIN(TestContracts)
#include "test_contracts.moc"
