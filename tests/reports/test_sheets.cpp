/*
 * Checks the data sheets that PrintSheets prints. It reads back the PDF files the print script
 * records, and the page models that ReportProtocol::layOut builds. QtTest runs init before each
 * test and cleanup after it. init builds a fresh fixture database around today's date, points
 * DataComponent at it, releases DataReport and sets the casino name. cleanup shuts the report
 * protocol down and clears that shared state. The data-driven tests name a sheet by its report
 * key, and printSheet turns the key into the matching print call with a fixture key. A new sheet
 * therefore needs a row in each _data method and a branch in printSheet.
 */
#include "reports/ReportsModule.h"
#include "support/TestSupport.h"

#include "platform/Clock.h"
#include "platform/Error.h"
#include "platform/Printing.h"
#include "reports/engine/DataReport.h"
#include "reports/engine/ReportProtocol.h"
#include "reports/layouts/SheetLayouts.h"
#include "reports/PrintSheets.h"
#include "shared/Format.h"
#include "shared/modShared.h"
#include "zelvo/DataComponent.h"
#include "zelvo/testing/Fixture.h"

#include "SheetTestKit.h"

#include <QtTest>

#include <memory>

// The data sheets printed after a save: one page each, whatever the notes,
// through the one print protocol, with failures left to the caller.
class TestSheets : public QObject
{
    Q_OBJECT

private slots:
    // Runs once, before the first init. Later tests dereference
    // ReportProtocol::reports().find(key) without checking it, so every report key used below must
    // be known by then.
    void initTestCase() { registerReports(); }

    // QtTest calls this before every test function, so each test gets its own environment and its
    // own database file and sees no writes from the one before.
    void init();
    // QtTest calls this after every test function, including one whose checks failed.
    void cleanup();

    // Each test that has a _data twin runs once per row the twin adds, and reports that row by its
    // newRow name.
    void printsOnePage_data();
    void printsOnePage();
    void longNotesEndWithAnEllipsis_data();
    void longNotesEndWithAnEllipsis();
    void captionsFitTheirBoxes_data();
    void captionsFitTheirBoxes();
    void titleFollowsCasinoName();
    void hotelCopyRightLinesKeepTheSheetSpacing();
    void eachSheetShowsItsOwnRecord();
    void departureSheetFindsTheDepartedVisit();
    void noPrinterReachesTheCaller();
    void unknownKeyPrintsTheEmptyFrame();
    void noSheetPrintsACardNumber();

private:
    // For an unmapped key, QFAIL records the failure and returns from this helper only; the
    // calling test goes on to its own checks.
    void printSheet(const QString &report);
    QString lastPdfText() const;

    // Owns the current test's directories. cleanup resets it last, after the database file has
    // been unset.
    std::unique_ptr<TestEnv> m_env;
    // Path of the fixture database built for the current test. Fixture::Writer opens this path to
    // change rows before a print.
    QString m_db;
    // The day the fixture was built around. The departure keys are offsets from it, so both use
    // the same day even if the clock passes midnight during a test.
    QDate m_today;
};

namespace {

// Text with every run of white space made one blank: pdftotext keeps the
// page's layout, the sheets' captions keep their doubled blanks.
using SheetTestKit::flat;

// Builds 902 words (START, word0 through word899, then FINISH), more than the notes box of one
// page can hold. A sheet that keeps to one page must therefore drop FINISH.
QString longNotes()
{
    // START and FINISH mark the two ends, so a test can see that the text began where it should
    // and was cut before its end.
    QStringList words{QStringLiteral("START")};
    for (int i = 0; i < 900; ++i)
        words.append(QStringLiteral("word%1").arg(i));
    words.append(QStringLiteral("FINISH"));
    return words.join(QLatin1Char(' '));
}

}

void TestSheets::init()
{
    m_env = std::make_unique<TestEnv>();
    m_today = Clock::today();
    m_db = Fixture::build(m_env->dataDir(), m_today);
    // From here on, every data read goes to the new fixture file.
    DataComponent::setDatabaseFile(m_db);
    DataReport::release();
    // printsOnePage expects every sheet's flattened text to begin with this name.
    // titleFollowsCasinoName changes it.
    CasinoDisplayName = QStringLiteral("Silver Mesa Casino");
}

void TestSheets::cleanup()
{
    // The protocol is shut down first, while the database file is still set. The file and the
    // casino name are then emptied, so nothing carries over to the next test.
    ReportProtocol::shutdown();
    DataComponent::setDatabaseFile(QString());
    CasinoDisplayName.clear();
    // Destroyed last, once nothing else refers to its directories.
    m_env.reset();
}

// Calls the print entry point of a sheet with a key of the standard fixture.
void TestSheets::printSheet(const QString &report)
{
    using namespace Fixture::Ids;
    // Each branch calls the entry point for that sheet with a fixed fixture key. The visit sheets
    // take a group and a confirmation number; the departure sheet takes a date seven days before
    // m_today.
    if (report == QLatin1String("rptNewGroup"))
        PrintSheets::printNewGroupSheet(SunsetSeniors);
    else if (report == QLatin1String("rptUpdateGroup"))
        PrintSheets::printGroupUpdateSheet(ValleyBingo);
    else if (report == QLatin1String("rptNewBusCo"))
        PrintSheets::printVisitSalesSheet(ValleyBingo, QStringLiteral("10.08"));
    else if (report == QLatin1String("rptHotelDataSheet"))
        PrintSheets::printVisitHotelSheet(ValleyBingo, QStringLiteral("10.08"));
    else if (report == QLatin1String("rptNewTransCo"))
        PrintSheets::printTransCoSheet(QStringLiteral("4"));
    else if (report == QLatin1String("rptDepartureUpDate"))
        PrintSheets::printDepartureSheet(SunsetSeniors, m_today.addDays(-7));
    else
        QFAIL(qPrintable(QStringLiteral("no entry point for %1").arg(report)));
}

// Returns an empty string when nothing has been printed, instead of reading past an empty list.
QString TestSheets::lastPdfText() const
{
    const QStringList files = Printing::Script::printedFiles();
    return files.isEmpty() ? QString() : pdfText(files.last());
}

// One row per sheet: the report key and the pieces of text its single page must contain once runs
// of white space are flattened to one blank.
void TestSheets::printsOnePage_data()
{
    QTest::addColumn<QString>("report");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("new group") << "rptNewGroup"
                               << QStringList{"NEW GROUP - DATA SHEET", "Group ID (GID) B2.67", "Sunset Seniors Club",
                                              "Maria Lopez", "Sales Copy", "Page: 1 of 1"};
    QTest::newRow("group update") << "rptUpdateGroup"
                                  << QStringList{"GROUP DATA SHEET", "UPDATE", "Valley Bingo Friends", "Tax No.",
                                                 "Page: 1 of 1"};
    QTest::newRow("visit, sales copy") << "rptNewBusCo"
                                       << QStringList{"NEW VISIT DATA SHEET", "SALES COPY", "Valley Bingo Friends",
                                                      "10.08", "Sales Copy", "Page: 1 of 1"};
    QTest::newRow("visit, hotel copy") << "rptHotelDataSheet"
                                       << QStringList{"NEW VISIT DATA SHEET", "HOTEL COPY", "Valley Bingo Friends",
                                                      "10.08", "Hotel Copy", "Page: 1 of 1"};
    QTest::newRow("transportation company")
        << "rptNewTransCo"
        << QStringList{"MOTOR COACH / AIR LINE COMPANY DATA SHEET", "Desert Sun Coaches", "Page: 1 of 1"};
    // With printSheet's key of a week back, the departure sheet shows visit 5.04;
    // departureSheetFindsTheDepartedVisit goes further back and gets a different visit.
    QTest::newRow("departure") << "rptDepartureUpDate"
                               << QStringList{"TOUR GROUP DEPARTURE DATA SHEET", "B2.67", "Sunset Seniors Club", "5.04",
                                              "Sales Agent", "Supervisor / Manager", "Page: 1 of 1"};
}

void TestSheets::printsOnePage()
{
    QFETCH(QString, report);
    QFETCH(QStringList, expected);

    // Uses the real entry point, which is expected to open the data, print, and close everything
    // again.
    printSheet(report);

    const QStringList files = Printing::Script::printedFiles();
    // Exactly one file: a sheet that printed twice, or not at all, fails here.
    QCOMPARE(files.size(), 1);
    QCOMPARE(pdfPageCount(files.first()), 1);
    const QString text = flat(pdfText(files.first()));
    // The casino name set in init leads the page as its title line. On failure, the message shows
    // the first 80 characters.
    QVERIFY2(text.startsWith(QLatin1String("Silver Mesa Casino")), qPrintable(text.left(80)));
    for (const QString &piece : expected)
        QVERIFY2(text.contains(piece), qPrintable(piece + QStringLiteral(" missing in: ") + text));
    // Nothing stays open or loaded after a print.
    const QString command = (*ReportProtocol::reports().find(report))().command;
    // The command name is not written out here. It comes from the report's registered definition,
    // which is found by key and called to build it.
    QVERIFY(!DataReport::instance().isOpen(command));
    QVERIFY(!ReportProtocol::isLoaded(report));
}

// Pairs each sheet with the SQL that writes the long notes into the table and column it prints
// from. Three sheets read visit notes, two read group notes, and the transport sheet reads
// TransNotes.
void TestSheets::longNotesEndWithAnEllipsis_data()
{
    QTest::addColumn<QString>("report");
    QTest::addColumn<QString>("update");

    const QString group = QStringLiteral("UPDATE tblMain SET Notes = ?");
    const QString visit = QStringLiteral("UPDATE tblNewVisits SET Notes = ?");
    QTest::newRow("new group") << "rptNewGroup" << group;
    QTest::newRow("group update") << "rptUpdateGroup" << group;
    QTest::newRow("visit, sales copy") << "rptNewBusCo" << visit;
    QTest::newRow("visit, hotel copy") << "rptHotelDataSheet" << visit;
    QTest::newRow("transportation company") << "rptNewTransCo" << "UPDATE tblTransCo SET TransNotes = ?";
    QTest::newRow("departure") << "rptDepartureUpDate" << visit;
}

// Notes that would need a second page fill the room the page has and end
// with "…", never cut silently.
void TestSheets::longNotesEndWithAnEllipsis()
{
    QFETCH(QString, report);
    QFETCH(QString, update);
    {
        // The writer lives in its own block, so it is destroyed before the print reads the same
        // file.
        Fixture::Writer w(m_db);
        // The UPDATE has no WHERE clause, so every row gets the long notes, whichever row the
        // sheet's key picks.
        w.exec(update, {longNotes()});
    }

    printSheet(report);

    const QStringList files = Printing::Script::printedFiles();
    QCOMPARE(files.size(), 1);
    QCOMPARE(pdfPageCount(files.first()), 1);
    // Kept unflattened: the first words and the ellipsis are checked against the raw page text.
    const QString text = pdfText(files.first());
    QVERIFY(text.contains(QLatin1String("START word0 word1")));
    QVERIFY(!text.contains(QLatin1String("FINISH")));
    // U+2026 is the horizontal ellipsis character.
    QVERIFY(text.contains(QChar(0x2026)));
    // The footer still prints, so the cut notes left room for it rather than pushing it off the
    // page.
    QVERIFY(flat(text).contains(QLatin1String("Page: 1 of 1")));
}

// The hotel copy's right-hand lines 13 to 16 stand as far apart as the
// left-hand lines.
void TestSheets::hotelCopyRightLinesKeepTheSheetSpacing()
{
    // Lays the sheet out without printing. The first page of the model lists each text item
    // together with its baseline.
    const auto model = ReportProtocol::layOut(QStringLiteral("rptHotelDataSheet"),
                                              {QString(Fixture::Ids::ValleyBingo), QStringLiteral("10.08")});
    // Returns the baseline of the first item whose text equals the caption exactly, or -1 when
    // none does. A missing caption then fails the greater-than-zero checks.
    auto baseline = [&model](const QString &caption) {
        for (const Report::PageItem &item : model->pages.front().items())
            if (item.text == caption)
                return double(item.baseline);
        return -1.0;
    };
    // The pitch of the left-hand lines, measured between these two captions. For example,
    // baselines 400 and 415 give a pitch of 15.
    const double pitch = baseline(QStringLiteral("Insurance Verified...:")) - baseline(QStringLiteral("Tax Form Received.:"));
    QVERIFY(pitch > 0);
    const QStringList right{QStringLiteral("Luggage Assistance:"), QStringLiteral("Leisure Group:"),
                            QStringLiteral("Meeting Room:"), QStringLiteral("Contracted Hours:")};
    // The first right-hand caption must share its baseline with the left-hand caption on the same
    // line.
    QCOMPARE(baseline(right.first()), baseline(QStringLiteral("Manifest Received...:"))); // line 13
    for (int i = 1; i < right.size(); ++i) {
        QVERIFY2(baseline(right.at(i)) > 0, qPrintable(right.at(i)));
        // Each later right-hand caption must sit exactly one pitch below the one before. With a
        // pitch of 15 starting at 500, that is 515, 530 and 545.
        QCOMPARE(baseline(right.at(i)) - baseline(right.at(i - 1)), pitch);
    }
}

// Keys are given as a QVariantList, the form layOut takes. Unlike printSheet, these rows also
// cover the hotel request and cancellation notices.
void TestSheets::captionsFitTheirBoxes_data()
{
    QTest::addColumn<QString>("report");
    QTest::addColumn<QVariantList>("key");

    using namespace Fixture::Ids;
    QTest::newRow("new group") << "rptNewGroup" << QVariantList{SunsetSeniors};
    QTest::newRow("group update") << "rptUpdateGroup" << QVariantList{SunsetSeniors};
    QTest::newRow("visit, sales copy") << "rptNewBusCo" << QVariantList{ValleyBingo, "10.08"};
    QTest::newRow("visit, hotel copy") << "rptHotelDataSheet" << QVariantList{ValleyBingo, "10.08"};
    QTest::newRow("transportation company") << "rptNewTransCo" << QVariantList{"4"};
    QTest::newRow("departure") << "rptDepartureUpDate" << QVariantList{SunsetSeniors, QDate(2026, 12, 8)};
    QTest::newRow("hotel request") << "rptHotelNotice" << QVariantList{ValleyBingo, "10.08"};
    QTest::newRow("hotel cancellation") << "rptHotelCancellation" << QVariantList{ValleyBingo, "10.08"};
}

// Every caption and every value of the record prints whole (none wraps
// in a box too narrow for it); every bound field is a column of the
// command (laying out throws otherwise).
void TestSheets::captionsFitTheirBoxes()
{
    QFETCH(QString, report);
    QFETCH(QVariantList, key);
    {
        // The cancellation notice reads only visits marked for it.
        Fixture::Writer w(m_db);
        // Runs for every row, not only the cancellation one. It changes just visit 10.08.
        w.exec(QStringLiteral("UPDATE tblNewVisits SET Cancellation = 'YES' WHERE ConfNo = '10.08'"));
    }

    // layOut throws when a bound field is not a column of the command, so this line checks the
    // bindings as well as the single page.
    QCOMPARE(ReportProtocol::layOut(report, key)->pageCount(), 1);
    // cutTexts lists the texts that did not fit their boxes. The failure message joins them with "
    // | " so all of them show at once.
    const QStringList cut = SheetTestKit::cutTexts(report, key);
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral(" | "))));
}

void TestSheets::titleFollowsCasinoName()
{
    // Set before the first print and cleared before the second, so each file shows the name in
    // effect when it was printed; the second print has an empty name.
    CasinoDisplayName = QStringLiteral("Lucky Star Resort");
    PrintSheets::printNewGroupSheet(Fixture::Ids::SunsetSeniors);
    CasinoDisplayName.clear();
    PrintSheets::printTransCoSheet(QStringLiteral("4"));

    const QStringList files = Printing::Script::printedFiles();
    QCOMPARE(files.size(), 2);
    const QString first = flat(pdfText(files.at(0)));
    // In flattened text, the casino name and the sheet title run together, separated by one blank.
    QVERIFY(first.startsWith(QLatin1String("Lucky Star Resort NEW GROUP - DATA SHEET")));
    QVERIFY(!first.contains(QLatin1String("Silver Mesa")));
    // An empty name leaves the title line blank; the rest of the frame prints.
    const QString second = flat(pdfText(files.at(1)));
    QVERIFY2(second.startsWith(QLatin1String("MOTOR COACH / AIR LINE COMPANY DATA SHEET")), qPrintable(second.left(80)));
    QVERIFY(second.contains(QLatin1String("Page: 1 of 1")));
}

// Both group sheets run the same command; each print shows its own group.
void TestSheets::eachSheetShowsItsOwnRecord()
{
    // Two different groups printed one after the other through both group entry points. A record
    // held over from the first print would show up in the second file.
    PrintSheets::printNewGroupSheet(Fixture::Ids::SunsetSeniors);
    PrintSheets::printGroupUpdateSheet(Fixture::Ids::NorthernLights);

    const QStringList files = Printing::Script::printedFiles();
    QCOMPARE(files.size(), 2);
    const QString first = pdfText(files.at(0));
    const QString second = pdfText(files.at(1));
    QVERIFY(first.contains(QLatin1String("Sunset Seniors Club")));
    QVERIFY(!first.contains(QLatin1String("Northern Lights")));
    QVERIFY(second.contains(QLatin1String("Northern Lights Air Club")));
    QVERIFY(!second.contains(QLatin1String("Sunset Seniors")));
}

void TestSheets::departureSheetFindsTheDepartedVisit()
{
    // Going 120 days back reaches an earlier visit than printSheet's week-back key does: 3.36
    // shows and 5.04 does not.
    PrintSheets::printDepartureSheet(Fixture::Ids::SunsetSeniors, m_today.addDays(-120));
    const QString text = flat(lastPdfText());
    QVERIFY(text.contains(QLatin1String("3.36")));
    QVERIFY(!text.contains(QLatin1String("5.04")));
    // The expected amount goes through the same ReportFormat call and pattern as the sheet, so the
    // check holds under any locale's separators.
    QVERIFY(text.contains(ReportFormat::format(9500.0, QStringLiteral("\"$\"#,##0.00")))); // the locale's separators
}

// No printer: the caller gets the error, nothing is printed and nothing is
// left open; the next print prints once.
void TestSheets::noPrinterReachesTheCaller()
{
    // The true flag makes the diverted print fail for lack of a printer. The same call with false
    // restores it further down.
    Printing::Script::divertTo(m_env->printDir(), true);
    try {
        PrintSheets::printVisitSalesSheet(Fixture::Ids::ValleyBingo, QStringLiteral("10.08"));
        // Reached only if the print returned normally.
        QFAIL("printing without a printer succeeded");
    } catch (const AppError &e) {
        // Only AppError is caught here. Any other exception type leaves the test and fails it.
        QCOMPARE(e.number(), ErrorNumber::PrinterError);
    }
    // After the failure there is no printed file, no open command and no loaded report.
    QVERIFY(Printing::Script::printedFiles().isEmpty());
    QVERIFY(!DataReport::instance().isOpen(QStringLiteral("cmdNewBusCo")));
    QVERIFY(!ReportProtocol::isLoaded(QStringLiteral("rptNewBusCo")));

    Printing::Script::divertTo(m_env->printDir(), false);
    // The same sheet then prints exactly once, on one page, so the failed attempt left nothing
    // that blocks or doubles the next print.
    PrintSheets::printVisitSalesSheet(Fixture::Ids::ValleyBingo, QStringLiteral("10.08"));
    QCOMPARE(Printing::Script::printedFiles().size(), 1);
    QCOMPARE(pdfPageCount(Printing::Script::printedFiles().first()), 1);
}

// A key that matches nothing prints the sheet's frame without a record.
void TestSheets::unknownKeyPrintsTheEmptyFrame()
{
    // The fixture has no group under this key. The frame still fits on one page, and data captions
    // such as the Group ID line are absent.
    PrintSheets::printNewGroupSheet(QStringLiteral("B99.99"));
    const QStringList files = Printing::Script::printedFiles();
    QCOMPARE(files.size(), 1);
    QCOMPARE(pdfPageCount(files.first()), 1);
    const QString text = flat(pdfText(files.first()));
    QVERIFY(text.contains(QLatin1String("NEW GROUP - DATA SHEET")));
    QVERIFY(!text.contains(QLatin1String("Group ID (GID)")));
}

// The booking's card number never reaches a sheet, whatever the visit row
// holds; no sheet binds the column at all.
void TestSheets::noSheetPrintsACardNumber()
{
    {
        Fixture::Writer w(m_db);
        // Writes card data into visit 10.08, the visit both sheets below print.
        w.exec(QStringLiteral("UPDATE tblNewVisits SET PayType = 'Credit Card', CardType = 'Visa', "
                              "CardNumber = '4111111111111111', NameOnCard = 'PAT JONES' WHERE ConfNo = '10.08'"));
    }
    PrintSheets::printVisitSalesSheet(Fixture::Ids::ValleyBingo, QStringLiteral("10.08"));
    PrintSheets::printVisitHotelSheet(Fixture::Ids::ValleyBingo, QStringLiteral("10.08"));
    const QStringList files = Printing::Script::printedFiles();
    QCOMPARE(files.size(), 2);
    for (const QString &file : files) {
        const QString text = pdfText(file);
        QVERIFY(text.contains(QLatin1String("Valley Bingo Friends")));
        // "1111" is part of the stored number, so a printed full number or its last four digits
        // would both be caught.
        QVERIFY(!text.contains(QLatin1String("1111")));
    }
    // A second check by bound field lists. It also covers the two hotel notices that are not
    // printed here, and is case-insensitive so a binding with different casing still counts.
    for (const char *report : {"rptNewGroup", "rptUpdateGroup", "rptNewBusCo", "rptHotelDataSheet", "rptNewTransCo",
                                  "rptDepartureUpDate", "rptHotelNotice", "rptHotelCancellation"}) {
        const QStringList fields = (*ReportProtocol::reports().find(QString::fromLatin1(report)))().boundFields();
        QVERIFY2(!fields.contains(QStringLiteral("CardNumber"), Qt::CaseInsensitive), report);
    }
}

// QTEST_MAIN supplies main() and runs the private slots in declaration order.
QTEST_MAIN(TestSheets)
#include "test_sheets.moc"
