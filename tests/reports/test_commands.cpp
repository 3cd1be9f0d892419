// The report commands on the standard fixture database: names, parameters,
// column names, the rows each selects, grouping, computed values.
#include "CommandTestKit.h"
#include "support/DbProbe.h"
#include "support/TestSupport.h"

#include "platform/Clock.h"
#include "shared/Format.h"
#include "platform/Error.h"
#include "zelvo/DataComponent.h"
#include "zelvo/Schema.h"
#include "zelvo/testing/Fixture.h"

#include <QtTest>

using namespace CommandTestKit;

namespace {

// Splits Latin-1 text at single spaces into a list, skipping empty pieces so that doubled or
// trailing spaces add no blank entries; the tables below use it for column lists and key lists,
// e.g. words("ConfNo Cancel") gives two names.
QStringList words(const char *text)
{
    return QString::fromLatin1(text).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// A day as the windows write it: the locale's short date.
QString shortDate(int offset)
{
    // Formats the day offset days from T, so shortDate(-7) is the day a week before T; rows pass
    // this text where a command takes its date as text, e.g. cmdPast7DayReport and
    // cmdDepartByDate.
    return ReportFormat::shortDate(T.addDays(offset));
}

} // namespace

// QtTest fixture: Qt calls initTestCase once, then init, one private slot and cleanup for each
// test, and runs a slot once per row of its same-named _data slot, fetched with QFETCH.
class TestCommands : public QObject
{
    Q_OBJECT

private slots:
    // Builds the standard database once into m_template; every later test copies it rather than
    // rebuilding it.
    void initTestCase();
    // Gives each test its own copy and report environment, so rows that one test writes never
    // reach another.
    void init();
    void cleanup();

    void registry();
    void columns_data();
    void columns();
    void selection_data();
    void selection();
    void grouping_data();
    void grouping();
    void computedValues();
    void valuesAreTyped();
    void missingTextJoinsAsEmpty();
    void missingAmountLeavesTotalMissing();
    void cardNumbersAreMasked();
    void textIgnoresCase();
    void geographicListsSplitByKindOfTrip();
    void unusedCommands();
    void wrongParameterCount();
    void shortDateTextReadsAsDate();
    void olderDatabaseGetsListIndexes();

private:
    // Runs a named command through the environment opened in init(), so it is valid only between
    // init() and cleanup(); an omitted values list means no parameters, and wrongParameterCount
    // shows that bad parameters surface as AppError.
    ReportRows run(const QString &command, const QVariantList &values = {}) { return m_env->query(command, values); }
    // Opens the writer only when a test first changes data, so read-only tests hold a single
    // connection to the copy.
    Fixture::Writer &writer()
    {
        // The writer is created on m_file, the current test's copy, and lives until cleanup() or
        // an explicit reset.
        if (!m_writer)
            m_writer = std::make_unique<Fixture::Writer>(m_file);
        return *m_writer;
    }

    // Holds the standard database for the whole run; QTemporaryDir removes it when the test object
    // is destroyed.
    QTemporaryDir m_template;
    // Path returned by Fixture::build; the source of every per-test copy.
    QString m_standard;
    // Per-test environment whose data directory receives the copy.
    std::unique_ptr<TestEnv> m_test;
    // Path of this test's copy, shared by the environment, the writer and DbProbe.
    QString m_file;
    // Report environment that run() queries; reset in cleanup() and in
    // olderDatabaseGetsListIndexes before the file is changed underneath it.
    std::unique_ptr<DataReport> m_env;
    // Lazily created by writer(); null until a test writes.
    std::unique_ptr<Fixture::Writer> m_writer;
};

// The standard database is built once; each test works on a copy of it.
void TestCommands::initTestCase()
{
    // A failure here aborts initTestCase, so no test runs without the standard database.
    QVERIFY(m_template.isValid());
    // The fixture is built around T, which is why expectations below can be written as day(n)
    // offsets from it.
    m_standard = Fixture::build(m_template.path(), T);
}

void TestCommands::init()
{
    // A fresh TestEnv per test gives each copy its own data directory.
    m_test = std::make_unique<TestEnv>();
    // The copy goes where Schema expects the data file inside that directory.
    m_file = Schema::filePath(m_test->dataDir());
    // QFile::copy refuses to overwrite an existing file, so this also fails if the target is
    // already there.
    QVERIFY(QFile::copy(m_standard, m_file));
    // Makes the copy readable and writable by its owner whatever permissions it came with, so the
    // writer and the environment can change it.
    QFile::setPermissions(m_file, QFile::ReadOwner | QFile::WriteOwner);
    // Opened only after the copy exists with write permission.
    m_env = environment(m_file);
}

void TestCommands::cleanup()
{
    // Both connections are closed before the TestEnv that supplied the file's directory is
    // released.
    m_env.reset();
    m_writer.reset();
    m_test.reset();
}

// Every command by name, in the order of the data environment, with its
// parameters' names and types.
void TestCommands::registry()
{
    // A fresh registry filled only by registerReportCommands, so its contents do not depend on the
    // database.
    CommandRegistry registry;
    registerReportCommands(registry);
    // The expected names in registration order; registry.names() must match exactly, order
    // included.
    const QStringList order = words(
        "cmdPastVisitsDays cmdBusCompanies cmdAgents_Grouping cmdFutureVisits cmdBusesToday cmdBusesDueTomorrow "
        "cmdInsurance cmdProfiles_Grouping cmdZipCode_Grouping cmdStates_Grouping cmdPackages cmdInactive cmdTop5K "
        "cmdSchedules_Grouping cmdVisits_Grouping cmdHotelStay cmdAreaCodes_Grouping cmdPast7DayReport cmdNewBusCo "
        "cmdHotelArrivalsDate cmdHotelArrivalsDays cmdArrivalProfileDays cmdArrivalProfileDate cmdArrivalsNoManifest "
        "cmdNoTaxForm cmdInsExpDate cmdSpreadSheet cmdBusSchedule_Grouping cmdNoShow cmdTransportOnly cmdNewTransCo "
        "cmdTransCoGroups_Grouping cmdMiles cmdContract cmdEvent cmdEventsReport cmdAirDataSheet cmdHotelNotice "
        "cmdDepartReport cmdDepartByDate cmdUpdateHotel cmdNoContract cmdCancel cmdMultiVisitReport_Grouping "
        "cmd90DayVisit_Grouping cmd7DayVisit_Grouping cmd60DayVisit_Grouping cmdSelectVisitsByGroup cmdHotelDataSheet "
        "cmdNewGroup cmdTop10K cmdTop50K cmdTop100K cmdHotelCancellation cmdGroupsDeleted cmd180DayVisit_Grouping "
        "cmd180DayFullReport cmd180DayListByGroup_Grouping cmdDepartsPast30Days cmdDepartsPast180Days "
        "cmdDepartsPast90Days cmdDepartsPast60Days cmd30DayVisit_Grouping cmdContractNH");
    // Guards the long string above: a missing space or a lost name changes the count of 64.
    QCOMPARE(order.size(), 64);
    QCOMPARE(registry.names(), order);

    // Each entry is "name:type" per parameter, space-separated; a command missing from this map
    // gets an empty string from value(), which equals the join of an empty list, so parameterless
    // commands must declare none.
    const QHash<QString, QString> parameters = {
        {"cmdPastVisitsDays", "Days:int"},
        {"cmdFutureVisits", "Days:int"},
        {"cmdHotelArrivalsDays", "Days:int"},
        {"cmdHotelArrivalsDate", "DueDate:date"},
        {"cmdArrivalProfileDays", "Days:int GID:text CID:text"},
        {"cmdArrivalProfileDate", "DueDate:date GID:text CID:text"},
        {"cmdBusSchedule_Grouping", "StartDate:date EndDate:date"},
        {"cmdSelectVisitsByGroup", "GroupNo:text"},
        {"cmd180DayListByGroup_Grouping", "GroupNo:text"},
        {"cmdNewBusCo", "GID:text CID:text"},
        {"cmdHotelDataSheet", "GID:text CID:text"},
        // The departure date comes as short-date text and is read as a date.
        {"cmdPast7DayReport", ":text :date"},
        {"cmdDepartByDate", ":date"},
        {"cmdHotelNotice", "GroupNo:text ConfNo:text"},
        {"cmdUpdateHotel", "GroupNo:text ConfNo:text"},
        {"cmdHotelCancellation", "GroupNo:text ConfNo:text"},
        {"cmdNewGroup", "GID:text"},
        {"cmdNewTransCo", "TID:text"},
        {"cmdTransCoGroups_Grouping", "TID:text"},
        {"cmdContract", "CID:text"},
        {"cmdContractNH", "CID:text"},
        {"cmdEvent", "AcctNo:text"},
    };
    // Counts grouped commands so the final check catches a suffix that is not matched by a
    // grouping, or the reverse.
    int grouped = 0;
    for (const QString &name : order) {
        // find returns a pointer; the QVERIFY fails the test on null before it is dereferenced.
        const CommandDef *c = registry.find(name);
        QVERIFY(c);
        QStringList declared;
        // Any type other than Integer or Date prints as "text", so an unnamed date parameter
        // renders as ":date", as cmdDepartByDate expects.
        for (const CommandParameter &p : c->parameters)
            declared << p.name + QLatin1Char(':')
                            + (p.type == ParamType::Integer ? "int" : p.type == ParamType::Date ? "date" : "text");
        // Compares names, types and their order in one string.
        QCOMPARE(declared.join(QLatin1Char(' ')), parameters.value(name));
        // A command has grouping exactly when its name ends in "_Grouping".
        QCOMPARE(c->grouping.has_value(), name.endsWith(QLatin1String("_Grouping")));
        if (c->grouping) {
            ++grouped;
            // The child command is the name without the suffix: qstrlen gives 9, so
            // "cmdAgents_Grouping" must name "cmdAgents".
            QCOMPARE(c->grouping->childName, name.chopped(int(qstrlen("_Grouping"))));
        }
        // Nothing takes "now" from the database engine.
        QVERIFY2(!c->sql.contains(QLatin1String("'now'"), Qt::CaseInsensitive), qPrintable(name));
    }
    // Sixteen names in the list above end in "_Grouping".
    QCOMPARE(grouped, 16);
}

// Column names as the layouts bind them; for a grouped command the child
// rows' columns and then the parent's.
void TestCommands::columns_data()
{
    // Each row names a command, its parameter values, the child columns expected in order, and the
    // parent columns.
    QTest::addColumn<QString>("command");
    QTest::addColumn<QVariantList>("values");
    QTest::addColumn<QStringList>("expected");
    // An empty parent list means the command is expected to be ungrouped.
    QTest::addColumn<QStringList>("parent");

    // The default parent "" gives words("") an empty list, marking the command as ungrouped.
    auto row = [](const char *name, QVariantList values, const char *columns, const char *parent = "") {
        QTest::newRow(name) << QString::fromLatin1(name) << values << words(columns) << words(parent);
    };
    // ValleyBingo with ConfNo "10.08" is the visit the per-visit sheets below use; selection shows
    // that pair returning a row.
    const QString gid = Fixture::Ids::ValleyBingo;
    // Days is an int parameter; the value only has to satisfy the parameter, the test checks
    // columns only.
    row("cmdPastVisitsDays", {9}, "GroupName LastVisit Patrons Agent Contact City State Phone Buses Junket");
    row("cmdFutureVisits", {30},
        "NextVisit ArriveTime GroupName GroupID TransCo Contact Phone Agent Buses Junket Cancel");
    row("cmdHotelArrivalsDays", {3},
        "GroupName GroupID NextVisit ArriveTime Hotel Rooms CompRooms CompRate Patrons Deposit Nights Agent Luggage "
        "Contact Meeting Manifest W9 Phone FAX Notes Add1 Location RoomAmt Buses Junket Cancel ConfNo");
    // Date parameters are passed as QDate values here.
    row("cmdHotelArrivalsDate", {T.addDays(1)},
        "GroupName GroupID TransCo NextVisit ArriveTime Hotel Rooms CompRooms CompRate Patrons Deposit Nights Contact "
        "Agent Luggage Meeting Manifest W9 Add1 Location Phone RoomAmt Buses FAX Notes Junket Cancel ConfNo");
    // Days, GID and then CID, the ConfNo "10.08" standing in the CID slot.
    row("cmdArrivalProfileDays", {3, gid, "10.08"},
        "Junket DepAmt LuggageFee GroupName GroupID TransCo Location Contact Package PackageCode NextVisit ArriveTime "
        "Agent Patrons Hotel Nights Phone Email Rooms CompRooms CompRate Deposit AvgCoinIn CoinIn AllCoinIn Theo Notes "
        "Luggage Meeting Manifest W9 PackageValue PaidPerHead Buses FAX Cancel ConfNo");
    row("cmdArrivalProfileDate", {T.addDays(1), gid, "10.08"},
        "TotalCoinIn LuggageFee DepAmt Junket GroupName GroupID TransCo Location Contact Package PackageCode NextVisit "
        "ArriveTime Agent Patrons Hotel Nights Phone Email Rooms CompRooms CompRate Deposit AvgCoinIn Notes CoinIn Theo "
        "Luggage Meeting Manifest W9 PaidPerHead PackageValue Buses FAX Cancel ConfNo");
    // No parameters: the window is taken relative to the current time the environment uses.
    row("cmdBusesToday", {},
        "GroupName GroupID TransCo Contact ArriveTime Phone City State Agent NextVisit Hotel Buses ConfNo Patrons "
        "Junket Cancel");
    row("cmdBusesDueTomorrow", {},
        "GroupName GroupID TransCo Contact ArriveTime Phone City State Agent NextVisit Hotel Buses Patrons Junket "
        "Cancel Tomorrow");
    row("cmdHotelStay", {},
        "GroupName NextVisit ArriveTime Hotel Rooms CompRooms CompRate Patrons Deposit Nights Luggage Junket Cancel");
    row("cmdArrivalsNoManifest", {},
        "Junket GroupName GroupID TransCo City State Phone1 Contact NextVisit Agent Cancel");
    row("cmdNoContract", {}, "GroupID GroupName TransCo NextVisit Contact Phone Agent Cancel Junket Contract");
    // Differs from schedule180 only by the trailing AddDate column.
    const char *schedule = "GroupName GroupID ConfNo NextVisit ArriveTime Patrons Buses Contact Package Hotel AddDate";
    const char *schedule180 = "GroupName GroupID ConfNo NextVisit ArriveTime Patrons Buses Contact Package Hotel";
    // The visit lists group child rows under one parent per NextVisit.
    row("cmd7DayVisit_Grouping", {}, schedule, "NextVisit");
    row("cmd30DayVisit_Grouping", {}, schedule, "NextVisit");
    row("cmd60DayVisit_Grouping", {}, schedule, "NextVisit");
    row("cmd90DayVisit_Grouping", {}, schedule, "NextVisit");
    row("cmd180DayVisit_Grouping", {}, schedule180, "NextVisit");
    row("cmdMultiVisitReport_Grouping", {}, schedule180, "NextVisit");
    // Same child columns as the grouped 180-day list, but returned flat.
    row("cmd180DayFullReport", {}, schedule180);
    // Start and end dates; grouping shows either order is accepted.
    row("cmdBusSchedule_Grouping", {T, T.addDays(7)},
        "Junket NextVisit GroupName GroupID City State Patrons ArriveTime Package Buses Manifest Notes Cancel Start Over",
        "NextVisit");
    // Parents are keyed by Schedule, so children sharing a schedule fall under one parent.
    row("cmdSchedules_Grouping", {},
        "GroupName Contact Location Phone CoinIn Theo Schedule NextVisit LastVisit TransCo Junket", "Schedule");
    row("cmdSelectVisitsByGroup", {gid}, "GroupID GroupName NextVisit Contact ConfNo Buses Patrons Hotel");
    row("cmd180DayListByGroup_Grouping", {gid}, schedule180, "GroupName");
    // Template shared by the two sales sheets: QString::arg fills %1 to %4 in one pass, and an
    // empty replacement leaves a double space that SkipEmptyParts drops. For cmdNewBusCo only %2
    // gets "ConfNo ", placing ConfNo between Manifest and W9.
    const char *sheet =
        "TransCo GroupName GroupID Add1 Add2 Location Phone Contact NextVisit ArriveTime StayLength Agent Package "
        "PackageExpires Hotel Deposit Patrons Nights %1Rooms CompRooms CompRate Insurance Email Notes Luggage Meeting "
        "Manifest %2W9 InsExpires Leisure TaxID TripType FAX PaidPerHead TripPerHead Buses PackageValue Junket RoomAmt "
        "New LuggageFee DepAmt %3TotalRoomAmt TotalBagFee TotalRooms GrandTotal %4DepDue ManDue";
    // Built with newRow directly because the columns come from the template rather than words().
    QTest::newRow("cmdNewBusCo") << QStringLiteral("cmdNewBusCo") << QVariantList{gid, "10.08"}
                                 << QString::fromLatin1(sheet).arg("", "ConfNo ", "", "").split(' ', Qt::SkipEmptyParts)
                                 << QStringList();
    // Card columns go before Rooms, ConfNo before TotalRoomAmt and Cancel before DepDue; %2 stays
    // empty, so ConfNo is not next to W9 here.
    QTest::newRow("cmdHotelDataSheet")
        << QStringLiteral("cmdHotelDataSheet") << QVariantList{gid, "10.08"}
        << QString::fromLatin1(sheet)
               .arg("PayType CardType CardNumber CardExpDate NameOnCard ", "", "ConfNo ", "Cancel ")
               .split(' ', Qt::SkipEmptyParts)
        << QStringList();
    // The group ID, then the departure date as short-date text, matching the ":text :date"
    // declaration.
    row("cmdPast7DayReport", {Fixture::Ids::SunsetSeniors, shortDate(-7)},
        "Junket TransCo GroupID GroupName Contact Agent ArriveDate ArriveTime DepartTime PackageValue TotalCoinIn "
        "DepartDate LastVisit Patrons CoinIn StayLength Notes Hotel Nights Rooms CompRooms CompRate AvgCoinIn Luggage "
        "Package PaidPerHead TripPerHead Buses LuggageFee ConfNo Trips TotalLuggage");
    // Room-type columns shared unchanged by the three hotel notices.
    const char *rooms = "SingleRoomS SingleRoomNS DoubleRoomS DoubleRoomNS TripleRoomS TripleRoomNS QuadRoomS QuadRoomNS "
                        "SuiteRoomS SuiteRoomNS HandicapSingleS HandicapDoubleS HandicapTripleS HandicapQuadS "
                        "HandicapSuiteS HandicapSingleNS HandicapDoubleNS HandicapTripleNS HandicapQuadNS HandicapSuiteNS";
    // Notice template: %1 goes before Fax, %2 before CardNumber, %3 is the room list and %4 goes
    // before CityName.
    const QString notice = QStringLiteral("ConfNo GroupID GroupName Add1 Phone %1Fax Nights Contact NextVisit ArriveTime "
                                          "CompRate Patrons Rooms CompRooms %2CardNumber CardExpDate NameOnCard %3 "
                                          "HotelNotes Buses Luggage LuggageFee %4CityName");
    // PayType then CardType, and no Cancel column.
    QTest::newRow("cmdHotelNotice") << QStringLiteral("cmdHotelNotice") << QVariantList{gid, "10.08"}
                                    << notice.arg("", "PayType CardType ", rooms, "").split(' ', Qt::SkipEmptyParts)
                                    << QStringList();
    // Same as the notice but with CardType before PayType and Cancel before CityName.
    QTest::newRow("cmdUpdateHotel") << QStringLiteral("cmdUpdateHotel") << QVariantList{gid, "10.08"}
                                    << notice.arg("", "CardType PayType ", rooms, "Cancel ").split(' ', Qt::SkipEmptyParts)
                                    << QStringList();
    // Adds Agent before Fax and Cancellation and Email before the payment columns.
    QTest::newRow("cmdHotelCancellation")
        << QStringLiteral("cmdHotelCancellation") << QVariantList{gid, "10.08"}
        << notice.arg("Agent ", "Cancellation Email PayType CardType ", rooms, "Cancel ").split(' ', Qt::SkipEmptyParts)
        << QStringList();
    // One column list for every departures command, whatever its window.
    const char *departures = "GroupName GroupID ArriveDate ArriveTime DepartDate DepartTime ConfNo Patrons BusNo StayLength";
    row("cmdDepartReport", {}, departures);
    row("cmdDepartsPast30Days", {}, departures);
    row("cmdDepartsPast60Days", {}, departures);
    row("cmdDepartsPast90Days", {}, departures);
    row("cmdDepartsPast180Days", {}, departures);
    // The date is passed as short-date text; shortDateTextReadsAsDate covers the other accepted
    // forms.
    row("cmdDepartByDate", {shortDate(-7)}, departures);
    row("cmdCancel", {},
        "GroupID GroupName TransCo TransCoID Contact Phone Agent CancelDate Junket Patrons ConfNo");

    // Groups, companies, packages, contracts and events.
    row("cmdBusCompanies", {}, "GroupName GroupID TransCo Add1 Location Zip Contact Phone Agent");
    row("cmdAirDataSheet", {},
        "TransCoID TransCo GroupID GroupName Add1 Add2 Location Zip Phone Contact Email LastVisit NextVisit Insurance "
        "W9 TotalPaidPerHead TripType Junket");
    row("cmdInactive", {},
        "GroupName GroupID TransCo NoShow NoShowTimes LastVisit Agent Contact Location Phone Fax Email URL Junket "
        "Trips TotalCoinIn TotalPatrons");
    row("cmdNoTaxForm", {}, "Junket GroupName GroupID Contact Phone TransCo Location Agent Insurance W9");
    row("cmdInsurance", {},
        "TransCo GroupName GroupID Contact Phone City State Agent Insurance NextVisit Active Junket InsExpires");
    row("cmdMiles", {}, "GroupName GroupID TransCo TransCoID Location Phone Miles Contact Junket Active");
    row("cmdSpreadSheet", {},
        "Junket GroupID GroupName TransCo Contact Add1 Location Zip TaxID IsCorp TotalCommission LastVisit TotalTrips");
    row("cmdNoShow", {},
        "Junket GroupID GroupName TransCo LastVisit NextVisit Contact Phone1 Location NoShow NoShowTimes NoShowDate");
    // The four coin-in bands return the same columns and differ only in the rows they select.
    const char *coinIn = "GroupName LastVisit Agent Contact AvgCoinIn Junket AllCoinIn";
    row("cmdTop5K", {}, coinIn);
    row("cmdTop10K", {}, coinIn);
    row("cmdTop50K", {}, coinIn);
    row("cmdTop100K", {}, coinIn);
    // Looks up a single group by ID.
    row("cmdNewGroup", {gid},
        "GroupID GroupName Contact Add1 Add2 Location Phone Fax Email URL Agent Junket Leisure TransCo Insurance "
        "InsExpires IsCorp TaxID Schedule TripsPerYear TripType PrefDay PrefTime Miles Notes");
    row("cmdGroupsDeleted", {}, "GroupID GroupName Location Phone Contact DeleteDate Trips TotalPaidPerHead");
    // One parent per agent.
    row("cmdAgents_Grouping", {}, "GroupName GroupID TransCo Contact Phone City State Agent Junket Active", "Agent");
    // Parent and child carry the same names in different orders, so both lists are checked
    // exactly.
    row("cmdProfiles_Grouping", {},
        "TransCo GroupName GroupID Contact Add1 Location Phone Schedule Agent Email URL Fax Insurance Miles Reserve "
        "Active AvgCoinIn AllPatrons Notes W9 TaxID IsCorp TripsPerYear PrefDay PrefTime TripType Leisure InsExpires "
        "Junket NoShow AllCoinIn TotalTrips NoShowTimes Theo TotalMiles TotalCommission",
        "TransCo GroupName GroupID Contact Add1 Schedule Agent Email URL Fax Insurance Miles Reserve Active AvgCoinIn "
        "Notes W9 TaxID IsCorp TripsPerYear PrefDay PrefTime TripType Leisure InsExpires Junket NoShow NoShowTimes "
        "Theo TotalMiles TotalTrips AllPatrons AllCoinIn TotalCommission Phone Location");
    // Parents are keyed by three columns, so one zip splits by Junket; see
    // geographicListsSplitByKindOfTrip.
    row("cmdZipCode_Grouping", {}, "GroupName City State Zip Phone Contact Agent Junket StateFull",
        "Zip StateFull Junket");
    row("cmdStates_Grouping", {}, "GroupName City State Zip Phone Contact Agent Junket Active StateFull",
        "State StateFull Junket");
    row("cmdAreaCodes_Grouping", {},
        "GroupName City State Zip AreaCode Phone1 Phone Contact Agent Junket StateFull", "StateFull AreaCode Junket");
    row("cmdVisits_Grouping", {}, "GroupName AllTrips City State Contact Agent LastVisit Junket", "GroupName");
    row("cmdTransportOnly", {}, "TransCoID TransCo TransCoAdd1 Location TransCoContact InsBegins InsEnds TransNotes");
    row("cmdInsExpDate", {},
        "TransCo TransCoID TransCoAdd1 TransCoPhone InsBegins InsEnds Junket TransCoContact CityState");
    // Company IDs are passed as text.
    row("cmdNewTransCo", {"4"},
        "Junket TransCoID TransCo TransCoAdd1 TransCoAdd2 Location TransCoPhone TransCoFAX TransCoEmail TransCoContact "
        "InsBegins InsEnds Status TransCoURL TransNotes");
    // Parents carry both the company name and its ID.
    row("cmdTransCoGroups_Grouping", {"8"},
        "TransCo TransCoID GroupName GroupID Junket Insurance InsExpires Contact AreaCode Phone1 FAX NextVisit Trips "
        "Location",
        "TransCo TransCoID");
    row("cmdPackages", {}, "Package PackageValue PackageCode Starts Expires Contents");
    // Contract IDs are passed as text.
    row("cmdContract", {"3.52"},
        "GroupName TransCo Contact City Phone Fax Email Add1 Add2 ArriveDate ArriveTime RoomRate CompRooms Agent Package "
        "Rooms Patrons StayLength Buses DepartDate DepartTime PayType CardNumber CheckNumber ExpDate NameOnCard CardType "
        "Notes DepositAmt Nights Date1 Date2 Date3 BagFee Porterage TaxAmt TotalAmt BalanceDue TotalRoomAmt TotalTax "
        "TaxRate RoomAfterTax TotalRooms ContractID FakeCardNo");
    row("cmdContractNH", {"5.28"},
        "GroupName TransCo Contact City Phone Fax Email Add1 Add2 ArriveDate ArriveTime Agent Package Patrons StayLength "
        "Buses DepartDate DepartTime PayType CardNumber CheckNumber ExpDate NameOnCard CardType Notes DepositAmt Date1 "
        "Date2 ContractID FakeCardNo");
    // AcctNo passed as text.
    row("cmdEvent", {"8.1"},
        "EventID Company Add1 Add2 FullCity AcctNo AreaCode Phone1 Telephone Phone1Ext Fax Email Contact1 Contact2 Trans "
        "PartyType "
        "PartyStart PartyEnd PartyStartTime Agent PartyEndTime BarTender NoOfBarTenders BeginBar EndBar Guests Location "
        "EventRate Hotel HotelNeed NightsInHotel RoomBlock CompRooms PaidRooms RoomRate RoomAfterTax RoomsTotal TaxRate "
        "PublicNeed PubSetUpDate Menu MenuTotal PubSetUpTime BevNeed BevTip BevTipPercent FoodTip FoodTipPercent "
        "SetUpNeed StaffNeed Security SpecialNeed Notes");
    row("cmdEventsReport", {}, "AcctNo Company Contact1 Contact2 PartyStart Guests Location");
}

void TestCommands::columns()
{
    // Names must match the addColumn names in columns_data.
    QFETCH(QString, command);
    QFETCH(QVariantList, values);
    QFETCH(QStringList, expected);
    QFETCH(QStringList, parent);

    // Columns are checked on the result of a real query against the copy.
    const ReportRows rows = run(command, values);
    // Exact order matters because layouts bind these names.
    QCOMPARE(rows.columns(), expected);
    // Grouping is checked both ways: an empty parent list requires an ungrouped result.
    QCOMPARE(rows.isGrouped(), !parent.isEmpty());
    // parentColumns is only compared for grouped results.
    if (rows.isGrouped())
        QCOMPARE(rows.parentColumns(), parent);
}

// The rows each command selects from the standard fixture (T = 2026-12-15,
// 10:30), in order, as the named columns.
void TestCommands::selection_data()
{
    // keys names the columns read from each row, space-separated; expected holds one string per
    // row with those cells joined by "|".
    QTest::addColumn<QString>("command");
    QTest::addColumn<QVariantList>("values");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QStringList>("expected");

    // The tag is separate from the command so one command can appear in several rows with
    // different values.
    auto row = [](const char *tag, const char *command, QVariantList values, const char *keys, QStringList expected) {
        QTest::newRow(tag) << QString::fromLatin1(command) << values << QString::fromLatin1(keys) << expected;
    };
    using namespace Fixture::Ids;
    // Short local copies of the fixture IDs keep the expected strings readable.
    const QString sunset = SunsetSeniors, valley = ValleyBingo, air = NorthernLights, lakeside = LakesideChurch,
                  maple = MapleLeaf, obriens = OBriens;

    // Visits of active groups from tomorrow; a cancelled visit is listed with its flag.
    row("future 1 day", "cmdFutureVisits", {1}, "GroupID NextVisit", {valley + "|" + day(1)});
    // The window is T+1 through T+Days inclusive: 45 reaches the T+45 visit, and the cancelled
    // T+10 visit still appears, flagged YES.
    row("future 45 days", "cmdFutureVisits", {45}, "GroupID NextVisit Cancel",
        {valley + "|" + day(1) + "|NO", air + "|" + day(10) + "|YES", obriens + "|" + day(20) + "|NO",
         air + "|" + day(45) + "|NO"});
    // Dropping to 44 loses only the T+45 visit; the air group still appears through its cancelled
    // T+10 visit.
    row("future 44 days", "cmdFutureVisits", {44}, "GroupID", {valley, air, obriens});
    // Days - 1 dates ending today.
    row("past 1 day", "cmdPastVisitsDays", {1}, "GroupName", {});
    // Eight days reach back to T-6, one short of the visit at T-7.
    row("past 8 days", "cmdPastVisitsDays", {8}, "GroupName", {});
    // Nine days reach back to T-8, so the visit at T-7 appears.
    row("past 9 days", "cmdPastVisitsDays", {9}, "GroupName LastVisit", {"Sunset Seniors Club|" + day(-7)});
    // A longer window adds the older T-120 visit, listed after the T-7 one.
    row("past 200 days", "cmdPastVisitsDays", {200}, "LastVisit", {day(-7), day(-120)});
    // Hotel stays, active, not cancelled, T + 1 through T + Days + 1.
    row("hotel 43 days", "cmdHotelArrivalsDays", {43}, "ConfNo", {"10.08"});
    // 44 days ends at T+45 and takes in 15.12.
    row("hotel 44 days", "cmdHotelArrivalsDays", {44}, "ConfNo", {"10.08", "15.12"});
    row("hotel on T+1", "cmdHotelArrivalsDate", {T.addDays(1)}, "ConfNo", {"10.08"});
    // The T+5 stay belongs to an inactive visit and is filtered out.
    row("hotel on T+5, inactive", "cmdHotelArrivalsDate", {T.addDays(5)}, "ConfNo", {});
    // The T+10 stay is cancelled and filtered out.
    row("hotel on T+10, cancelled", "cmdHotelArrivalsDate", {T.addDays(10)}, "ConfNo", {});
    row("hotel on T+45", "cmdHotelArrivalsDate", {T.addDays(45)}, "ConfNo", {"15.12"});
    // One visit within T + 1 through T + Days; no filter on Active or Cancel.
    row("profile 45 days", "cmdArrivalProfileDays", {45, air, "15.12"}, "ConfNo", {"15.12"});
    // 44 days stops at T+44 and misses it.
    row("profile 44 days", "cmdArrivalProfileDays", {44, air, "15.12"}, "ConfNo", {});
    // Cancelled visits are not filtered; the Cancel column shows the flag.
    row("profile cancelled", "cmdArrivalProfileDays", {10, air, "13.44"}, "ConfNo Cancel", {"13.44|YES"});
    // Inactive visits are not filtered either.
    row("profile inactive", "cmdArrivalProfileDays", {5, lakeside, "11.76"}, "ConfNo", {"11.76"});
    // The visit at T is outside a window that starts at T+1.
    row("profile today", "cmdArrivalProfileDays", {5, sunset, "8.4"}, "ConfNo", {});
    // The ConfNo must belong to the given GID, otherwise nothing is returned.
    row("profile other group", "cmdArrivalProfileDays", {45, valley, "15.12"}, "ConfNo", {});
    row("profile on date", "cmdArrivalProfileDate", {T.addDays(1), valley, "10.08"}, "ConfNo", {"10.08"});
    // The date must match the visit's own date exactly.
    row("profile other date", "cmdArrivalProfileDate", {T, valley, "10.08"}, "ConfNo", {});
    // Only the visit at T is due today.
    row("due today", "cmdBusesToday", {}, "ConfNo", {"8.4"});
    // Tomorrow combines T+1 with the time of day 10:30.
    row("due tomorrow", "cmdBusesDueTomorrow", {}, "GroupID Tomorrow", {valley + "|" + day(1) + " 10:30:00"});
    row("hotel stay", "cmdHotelStay", {}, "GroupName NextVisit", {"Valley Bingo Friends|" + day(1)});
    // Visits from today on without a manifest, in date order.
    row("no manifest", "cmdArrivalsNoManifest", {}, "GroupID NextVisit",
        {sunset + "|" + day(0), lakeside + "|" + day(5), obriens + "|" + day(20), air + "|" + day(45)});
    // Visits from today on without a contract; the cancelled 13.44 (T+10) needs none.
    row("no contract", "cmdNoContract", {}, "GroupID NextVisit",
        {sunset + "|" + day(0), lakeside + "|" + day(5), obriens + "|" + day(20), air + "|" + day(45),
         maple + "|" + day(90), sunset + "|" + day(200)});
    // Ordered by visit date, not by ConfNo: 20.16 at T+20 comes before 15.12 at T+45.
    row("180 day list", "cmd180DayFullReport", {}, "ConfNo",
        {"8.4", "10.08", "11.76", "13.44", "20.16", "15.12", "16.8"});
    // Every visit of the group, past and future, in date order.
    row("visits of a group", "cmdSelectVisitsByGroup", {sunset}, "ConfNo NextVisit",
        {"3.36|" + day(-120), "5.04|" + day(-7), "8.4|" + day(0), "18.48|" + day(200)});
    // An unknown group yields no rows and no error.
    row("visits of no group", "cmdSelectVisitsByGroup", {"B999"}, "ConfNo", {});
    // Only the visit that departs on that date is returned.
    row("departure sheet", "cmdPast7DayReport", {sunset, shortDate(-7)}, "ConfNo DepartDate",
        {"5.04|" + day(-7)});
    // One day later matches nothing.
    row("departure sheet, other date", "cmdPast7DayReport", {sunset, shortDate(-6)}, "ConfNo", {});
    // The notice needs a visit that is not cancelled.
    row("hotel notice", "cmdHotelNotice", {valley, "10.08"}, "ConfNo", {"10.08"});
    // The cancelled 13.44 is left out of the notice.
    row("hotel notice, cancelled", "cmdHotelNotice", {air, "13.44"}, "ConfNo", {});
    // The update sheet returns the visit even when it is cancelled.
    row("hotel update, cancelled", "cmdUpdateHotel", {air, "13.44"}, "ConfNo Cancel", {"13.44|YES"});
    // The cancellation sheet needs the visit's Cancellation flag, which the fixture leaves unset
    // for 13.44; cardNumbersAreMasked sets it for 10.08.
    row("hotel cancellation, not flagged", "cmdHotelCancellation", {air, "13.44"}, "ConfNo", {});
    // The T-120 departure falls outside both the shorter window and the 90-day one below.
    row("departures 14 days", "cmdDepartReport", {}, "ConfNo", {"5.04"});
    row("departures 90 days", "cmdDepartsPast90Days", {}, "ConfNo", {"5.04"});
    // 180 days reaches T-120, listed before T-7.
    row("departures 180 days", "cmdDepartsPast180Days", {}, "ConfNo DepartDate",
        {"3.36|" + day(-120), "5.04|" + day(-7)});
    // Only the T-7 departure matches.
    row("departures on a date", "cmdDepartByDate", {shortDate(-7)}, "ConfNo", {"5.04"});
    // The day before it has no departures.
    row("departures on a date without any", "cmdDepartByDate", {shortDate(-8)}, "ConfNo", {});
    // CancelDate shows the date of the cancelled visit.
    row("cancellations", "cmdCancel", {}, "ConfNo CancelDate", {"13.44|" + day(10)});

    // Ordered by group name, which textIgnoresCase relies on when a lowercase name sorts first.
    row("active bus groups", "cmdBusCompanies", {}, "GroupID", {maple, obriens, sunset, valley});
    row("air groups", "cmdAirDataSheet", {}, "GroupID", {air});
    row("inactive or reserve", "cmdInactive", {}, "GroupID", {lakeside, maple});
    // Only one group lacks a tax form.
    row("no tax form", "cmdNoTaxForm", {}, "GroupID", {valley});
    // Active groups whose insurance is unverified or ended today or earlier;
    // the latest next visit first.
    row("insurance", "cmdInsurance", {}, "GroupID Insurance", {air + "|NO", obriens + "|NO", valley + "|YES"});
    // Ordered by Miles, highest first.
    row("miles", "cmdMiles", {}, "GroupID Miles",
        {air + "|2300", maple + "|2200", lakeside + "|400", valley + "|290", sunset + "|120", obriens + "|50"});
    // Only groups with paid commission appear, with their totals and trip counts.
    row("commissions", "cmdSpreadSheet", {}, "GroupID TotalCommission TotalTrips", {air + "|1200|2", sunset + "|450|12"});
    // The fixture has no no-shows; unusedCommands adds some.
    row("no-shows", "cmdNoShow", {}, "GroupID", {});
    // Each band selects one fixture group; 9999.99 falls just below the 10000 of the next band.
    row("coin-in 1K", "cmdTop5K", {}, "GroupName AllCoinIn", {"Valley Bingo Friends|9999.99"});
    // 10000 lands in the 10K band, not the 5K one.
    row("coin-in 10K", "cmdTop10K", {}, "GroupName AllCoinIn", {"Lakeside Church Group|10000"});
    row("coin-in 50K", "cmdTop50K", {}, "GroupName AllCoinIn", {"Northern Lights Air Club|50000"});
    row("coin-in 100K", "cmdTop100K", {}, "GroupName AllCoinIn", {"Sunset Seniors Club|125000"});
    // The name comes from Fixture::Ids, so it is compared without spelling it here.
    row("one group", "cmdNewGroup", {obriens}, "GroupName", {Fixture::Ids::OBriensName});
    // An unknown ID yields no rows.
    row("no such group", "cmdNewGroup", {"B0"}, "GroupName", {});
    // Deleted in the past 365 days, with the commission actually paid.
    row("deleted groups", "cmdGroupsDeleted", {}, "GroupID Location TotalPaidPerHead", {"B18.69|Las Vegas, NV|80"});
    // Companies in this fixed order: 6, then 8, then 4.
    row("companies", "cmdTransportOnly", {}, "TransCoID", {"6", "8", "4"});
    // Ordered by insurance end date, earliest first.
    row("insurance ends", "cmdInsExpDate", {}, "TransCoID InsEnds", {"6|" + day(-10), "8|" + day(0), "4|" + day(200)});
    row("one company", "cmdNewTransCo", {"6"}, "TransCo", {"Blue Line Motorcoach"});
    // Packages current today, the one ending today included.
    row("packages", "cmdPackages", {}, "Package Expires", {"GOLD PLAY|" + day(90), "SILVER SLOTS|" + day(0)});
    // ContractID 3.52 belongs to the Valley Bingo group.
    row("contract", "cmdContract", {"3.52"}, "ContractID GroupName", {"3.52|Valley Bingo Friends"});
    row("contract without hotel", "cmdContractNH", {"5.28"}, "ContractID ArriveDate", {"5.28|" + day(-120)});
    // An unknown contract yields no rows.
    row("no such contract", "cmdContract", {"9.99"}, "ContractID", {});
    // The Smith Wedding event is looked up by AcctNo 13.5.
    row("event", "cmdEvent", {"13.5"}, "Company", {"Smith Wedding Reception"});
    // The event report lists the event with AcctNo 8.1, which starts at T+20.
    row("events", "cmdEventsReport", {}, "AcctNo PartyStart", {"8.1|" + day(20)});
}

void TestCommands::selection()
{
    // Names must match selection_data's columns.
    QFETCH(QString, command);
    QFETCH(QVariantList, values);
    QFETCH(QString, keys);
    QFETCH(QStringList, expected);

    // Keys are split on single spaces, so the key strings above must not contain doubled spaces.
    QCOMPARE(rows(run(command, values), keys.split(QLatin1Char(' '))), expected);
}

// Grouped commands: one parent per key, its children in the inner order.
// Each line is the parent's cells, then " : " and the children's keys.
void TestCommands::grouping_data()
{
    // childKey names the one child column listed after each parent's cells.
    QTest::addColumn<QString>("command");
    QTest::addColumn<QVariantList>("values");
    QTest::addColumn<QString>("childKey");
    QTest::addColumn<QStringList>("expected");

    // Same shape as selection's helper, with a single child key instead of a key list.
    auto row = [](const char *tag, const char *command, QVariantList values, const char *key, QStringList expected) {
        QTest::newRow(tag) << QString::fromLatin1(command) << values << QString::fromLatin1(key) << expected;
    };
    using namespace Fixture::Ids;
    // The 7-day list reaches T+5 but not the T+10 visit.
    row("7 days", "cmd7DayVisit_Grouping", {}, "ConfNo",
        {day(0) + " : 8.4", day(1) + " : 10.08", day(5) + " : 11.76"});
    // 30 days adds T+10, cancelled but still listed, and T+20.
    row("30 days", "cmd30DayVisit_Grouping", {}, "ConfNo",
        {day(0) + " : 8.4", day(1) + " : 10.08", day(5) + " : 11.76", day(10) + " : 13.44", day(20) + " : 20.16"});
    row("60 days", "cmd60DayVisit_Grouping", {}, "ConfNo",
        {day(0) + " : 8.4", day(1) + " : 10.08", day(5) + " : 11.76", day(10) + " : 13.44", day(20) + " : 20.16",
         day(45) + " : 15.12"});
    row("90 days", "cmd90DayVisit_Grouping", {}, "ConfNo",
        {day(0) + " : 8.4", day(1) + " : 10.08", day(5) + " : 11.76", day(10) + " : 13.44", day(20) + " : 20.16",
         day(45) + " : 15.12", day(90) + " : 16.8"});
    // Same as 90 days: the next visit, at T+200, is beyond 180.
    row("180 days", "cmd180DayVisit_Grouping", {}, "ConfNo",
        {day(0) + " : 8.4", day(1) + " : 10.08", day(5) + " : 11.76", day(10) + " : 13.44", day(20) + " : 20.16",
         day(45) + " : 15.12", day(90) + " : 16.8"});
    // 550 days reaches the T+200 visit.
    row("550 days", "cmdMultiVisitReport_Grouping", {}, "ConfNo",
        {day(0) + " : 8.4", day(1) + " : 10.08", day(5) + " : 11.76", day(10) + " : 13.44", day(20) + " : 20.16",
         day(45) + " : 15.12", day(90) + " : 16.8", day(200) + " : 18.48"});
    // Bounds either way round; cancelled visits left out.
    row("bus schedule", "cmdBusSchedule_Grouping", {T.addDays(10), T}, "GroupID",
        {day(0) + " : B2.67", day(1) + " : B5.34", day(5) + " : B10.68"});
    // Parents are schedules in name order, children their visits by date, including past ones.
    row("schedules", "cmdSchedules_Grouping", {}, "NextVisit",
        {"Irregular : " + day(10) + " " + day(45), "Monthly : " + day(-3) + " " + day(1), "Other : " + day(20),
         "Quarterly : " + day(5), "SemiAnnual : " + day(90),
         "Weekly : " + day(-120) + " " + day(-7) + " " + day(0) + " " + day(200)});
    // Only the group's visit within the coming 180 days: the T+200 visit and past visits are
    // excluded.
    row("group's 180 days", "cmd180DayListByGroup_Grouping", {QString(SunsetSeniors)}, "ConfNo",
        {"Sunset Seniors Club : 8.4"});
    row("group's 180 days, hotel stay", "cmd180DayListByGroup_Grouping", {QString(ValleyBingo)}, "ConfNo",
        {"Valley Bingo Friends : 10.08"});
    // Agents by name; each agent's groups are listed under them.
    row("agents", "cmdAgents_Grouping", {}, "GroupID",
        {"Ann Ito : B13.35 B16.02", "Maria Lopez : B2.67 B5.34", "Tom Becker : B10.68 A8.01"});
    // Only this line and the group count are checked; see grouping().
    row("profiles", "cmdProfiles_Grouping", {}, "GroupID",
        {"Canyon Express|Lakeside Church Group|B10.68 : B10.68"});
    // Parents ordered by state name, not zip.
    row("zip codes", "cmdZipCode_Grouping", {}, "GroupName",
        {"99501|Alaska|AIR : Northern Lights Air Club", "85001|Arizona|BUS : Valley Bingo Friends",
         "93701|California|BUS : Lakeside Church Group", "89101|Nevada|BUS : Sunset Seniors Club",
         "M5H 2N2|Ontario|BUS : Maple Leaf Tours"});
    row("states", "cmdStates_Grouping", {}, "GroupName",
        {"AK|Alaska|AIR : Northern Lights Air Club", "AZ|Arizona|BUS : Valley Bingo Friends",
         "CA|California|BUS : Lakeside Church Group", "NV|Nevada|BUS : Sunset Seniors Club",
         "ON|Ontario|BUS : Maple Leaf Tours"});
    row("area codes", "cmdAreaCodes_Grouping", {}, "GroupName",
        {"Alaska|907|AIR : Northern Lights Air Club", "Arizona|602|BUS : Valley Bingo Friends",
         "California|559|BUS : Lakeside Church Group", "Nevada|702|BUS : Sunset Seniors Club",
         "Ontario|416|BUS : Maple Leaf Tours"});
    // AllTrips is Trips - 1, so a group with no trips shows -1; rows ascend by that value.
    row("visits by group name", "cmdVisits_Grouping", {}, "AllTrips",
        {Fixture::Ids::OBriensName + " : -1", "Maple Leaf Tours : 0", "Northern Lights Air Club : 1",
         "Valley Bingo Friends : 2", "Lakeside Church Group : 4", "Sunset Seniors Club : 11"});
    // Parent shows company name and ID, children its groups.
    row("company 8", "cmdTransCoGroups_Grouping", {"8"}, "GroupID", {"Canyon Express|8 : B13.35"});
    // Groups with company "0000" appear under the UNDECIDED parent.
    row("no company", "cmdTransCoGroups_Grouping", {"0000"}, "GroupID", {"UNDECIDED|0000 : A8.01 B16.02"});
    // A company without groups gives no parent at all.
    row("company without groups", "cmdTransCoGroups_Grouping", {"99"}, "GroupID", {});
}

void TestCommands::grouping()
{
    QFETCH(QString, command);
    QFETCH(QVariantList, values);
    QFETCH(QString, childKey);
    QFETCH(QStringList, expected);

    // Runs the grouped command once; groups and children are read from this one result.
    const ReportRows set = run(command, values);
    // Fails early if the command returned flat rows.
    QVERIFY(set.isGrouped());
    QStringList lines;
    int children = 0;
    // One output line per group, in the result's group order.
    for (int g = 0; g < set.groupCount(); ++g) {
        const ReportRows child = set.childRows(g);
        // Summed to check that the children of all groups together account for every row.
        children += child.rowCount();
        QStringList parentCells;
        // cell() renders each parent value as text for the line.
        for (const QVariant &v : set.group(g).parent)
            parentCells << cell(v);
        if (parentCells.size() > 3) // the profiles' 36 columns: the first three tell them apart
            parentCells = parentCells.mid(0, 3);
        // Line format: parent cells joined by "|", then " : ", then the child keys separated by
        // spaces.
        lines << parentCells.join(QLatin1Char('|')) + QStringLiteral(" : ") + rows(child, {childKey}).join(QLatin1Char(' '));
    }
    // A row missing from every group, or counted in two, changes the sum.
    QCOMPARE(children, set.rowCount());
    // Profiles have one parent per group, too wide to list in full, so only the count and one
    // known line are checked.
    if (command == QLatin1String("cmdProfiles_Grouping")) {
        QCOMPARE(set.groupCount(), 6);
        QVERIFY(lines.contains(expected.first()));
        return;
    }
    // All other commands must match every line in order.
    QCOMPARE(lines, expected);
}

void TestCommands::computedValues()
{
    // The sales sheet of the hotel stay 10.08: 20 paid rooms at 96.34 with tax, one night.
    const ReportRows sheet = run(QStringLiteral("cmdNewBusCo"), {Fixture::Ids::ValleyBingo, "10.08"});
    // One row for the single requested visit.
    QCOMPARE(sheet.rowCount(), 1);
    // 20 paid rooms at 96.34 gives 1926.8; with no luggage or deposit, GrandTotal equals it.
    // DepDue is arrival T+1 less 30 days, T-29, and ManDue is arrival less 7, T-6.
    QCOMPARE(rows(sheet, words("TotalRooms TotalBagFee TotalRoomAmt GrandTotal DepDue ManDue Location Phone")).first(),
             QStringLiteral("21|0|1926.8|1926.8|%1|%2|Phoenix, AZ 85001|602-555-0100").arg(day(-29), day(-6)));

    // Luggage and deposit enter the grand total.
    writer().exec(QStringLiteral("UPDATE tblNewVisits SET LuggageFee = 2.5, DepAmt = 200 WHERE ConfNo = '10.08'"));
    // A fee of 2.5 yields TotalBagFee 100, and GrandTotal is 1926.8 + 100 - 200 = 1826.8, showing
    // the deposit is subtracted.
    QCOMPARE(rows(run(QStringLiteral("cmdHotelDataSheet"), {Fixture::Ids::ValleyBingo, "10.08"}),
                  words("TotalBagFee GrandTotal Cancel"))
                 .first(),
             QStringLiteral("100|1826.8|NO"));
    // A departure with no luggage fee gives 0, not an empty value.
    QCOMPARE(rows(run(QStringLiteral("cmdPast7DayReport"), {Fixture::Ids::SunsetSeniors, shortDate(-7)}),
                  words("TotalLuggage"))
                 .first(),
             QStringLiteral("0"));

    // The contract: the manifest due a week before arrival (as the contract's
    // own clause says), then arrival less 14 and 30 days; porterage recomputed.
    writer().exec(QStringLiteral("UPDATE tblContract SET BagFee = 3 WHERE ContractID = '3.52'"));
    // From arrival T+1: Date1 = T-6 (less 7), Date2 = T-13 (less 14), Date3 = T-29 (less 30);
    // Porterage 120 is 3 × 40, and a contract without a card shows underscores.
    QCOMPARE(rows(run(QStringLiteral("cmdContract"), {"3.52"}),
                  words("Date1 Date2 Date3 Porterage TotalRooms CardNumber"))
                 .first(),
             QStringLiteral("%1|%2|%3|120|21|________________").arg(day(-6), day(-13), day(-29)));

    // A group never paid shows 0 commission in its profile.
    const ReportRows profiles = run(QStringLiteral("cmdProfiles_Grouping"));
    QStringList commissions;
    for (int g = 0; g < profiles.groupCount(); ++g) {
        const ReportRows child = profiles.childRows(g);
        // One child row per group here; only its first is taken.
        commissions << rows(child, words("GroupID TotalCommission TotalMiles AllPatrons")).first();
    }
    // A group with no commission shows 0, not an empty value.
    QVERIFY(commissions.contains(QStringLiteral("B5.34|0|870|120")));
    QVERIFY(commissions.contains(QStringLiteral("B2.67|450|1440|480")));
}

void TestCommands::valuesAreTyped()
{
    // Checks value types rather than text: dates, times and date-times come back as those types.
    const ReportRows due = run(QStringLiteral("cmdBusesDueTomorrow"));
    QCOMPARE(due.rowCount(), 1);
    // NextVisit is a QDate, not a string.
    QCOMPARE(due.value(0, QStringLiteral("NextVisit")).typeId(), int(QMetaType::QDate));
    // The stored arrival time of 10:00, not T's time of day.
    QCOMPARE(due.value(0, QStringLiteral("ArriveTime")).toTime(), QTime(10, 0));
    // Tomorrow is T+1 combined with the 10:30 time of day.
    QCOMPARE(due.value(0, QStringLiteral("Tomorrow")).toDateTime(), QDateTime(T.addDays(1), QTime(10, 30)));
    QCOMPARE(due.value(0, QStringLiteral("Buses")).toInt(), 1);

    // End date T+1 is used here, yet Over still comes out a week after Start.
    const ReportRows schedule = run(QStringLiteral("cmdBusSchedule_Grouping"), {T, T.addDays(1)});
    // Start is T at its 10:30 time; Over is Start plus 7 days, whatever EndDate was passed.
    QCOMPARE(schedule.value(0, QStringLiteral("Start")).toDateTime(), QDateTime(T, QTime(10, 30)));
    QCOMPARE(schedule.value(0, QStringLiteral("Over")).toDateTime(), QDateTime(T.addDays(7), QTime(10, 30)));
    // The grouping key NextVisit keeps its date type in the parent.
    QCOMPARE(schedule.group(0).parent.first().typeId(), int(QMetaType::QDate));

    const ReportRows contract = run(QStringLiteral("cmdContract"), {"3.52"});
    // Date3 is a QDate 30 days before arrival.
    QCOMPARE(contract.value(0, QStringLiteral("Date3")).toDate(), T.addDays(-29));
    // DepartTime is a QTime.
    QCOMPARE(contract.value(0, QStringLiteral("DepartTime")).toTime(), QTime(17, 0));
}

// "&" treats a missing value as empty text.
void TestCommands::missingTextJoinsAsEmpty()
{
    // Clears the city and the first phone part of one group to test concatenation with NULL.
    writer().exec(QStringLiteral("UPDATE tblMain SET City = NULL, Phone1 = NULL WHERE GroupID = ?"),
                  {Fixture::Ids::SunsetSeniors});
    const ReportRows group = run(QStringLiteral("cmdNewGroup"), {Fixture::Ids::SunsetSeniors});
    // City and area code drop out as empty text: ", NV 89101" and "702-" rather than a null value.
    QCOMPARE(rows(group, words("Location Phone")).first(), QStringLiteral(", NV 89101|702-"));
    // Another group's Location, untouched, keeps this command's own format with two spaces before
    // the zip.
    QCOMPARE(rows(run(QStringLiteral("cmdInactive")), words("Location")).first(),
             QStringLiteral("Fresno, CA  93701"));
}

void TestCommands::missingAmountLeavesTotalMissing()
{
    // With DepAmt missing, the sum that uses it should be missing too.
    writer().exec(QStringLiteral("UPDATE tblNewVisits SET DepAmt = NULL WHERE ConfNo = '10.08'"));
    const ReportRows sheet = run(QStringLiteral("cmdNewBusCo"), {Fixture::Ids::ValleyBingo, "10.08"});
    // GrandTotal goes null rather than treating the deposit as 0.
    QVERIFY(sheet.value(0, QStringLiteral("GrandTotal")).isNull());
    // TotalRoomAmt does not use DepAmt and stays 1926.8.
    QCOMPARE(sheet.value(0, QStringLiteral("TotalRoomAmt")).toDouble(), 1926.8);
}

// No command hands out a full card number, whatever the row holds.
void TestCommands::cardNumbersAreMasked()
{
    // Also flags Cancellation so cmdHotelCancellation, which needs that flag, returns the row.
    writer().exec(QStringLiteral("UPDATE tblNewVisits SET CardNumber = '4111111111111234', Cancellation = 'YES' "
                                 "WHERE ConfNo = '10.08'"));
    // A 15-digit number in both fields checks that masking applies to FakeCardNo too.
    writer().exec(QStringLiteral("UPDATE tblContract SET CardNumber = '378282246310005', FakeCardNo = '378282246310005' "
                                 "WHERE ContractID = '3.52'"));
    // A value already masked must pass through unchanged.
    writer().exec(QStringLiteral("UPDATE tblContract SET FakeCardNo = '************4444' WHERE ContractID = '5.28'"));
    // Twelve asterisks followed by the last four digits of the stored number.
    const QString masked = QStringLiteral("************1234");
    // The same visit through all four hotel commands that expose CardNumber.
    for (const char *command : {"cmdHotelDataSheet", "cmdHotelNotice", "cmdUpdateHotel", "cmdHotelCancellation"})
        QCOMPARE(rows(run(QString::fromLatin1(command), {Fixture::Ids::ValleyBingo, "10.08"}), {"CardNumber"}),
                 QStringList{masked});
    // A 15-digit number still masks to twelve asterisks plus its last four.
    QCOMPARE(rows(run(QStringLiteral("cmdContract"), {"3.52"}), words("CardNumber FakeCardNo")),
             QStringList{QStringLiteral("************0005|************0005")});
    // With no card number stored, the contract shows underscores, while FakeCardNo keeps its
    // stored mask.
    QCOMPARE(rows(run(QStringLiteral("cmdContractNH"), {"5.28"}), words("CardNumber FakeCardNo")),
             QStringList{QStringLiteral("________________|************4444")});
}

// Texts compare, sort and group without regard to case.
void TestCommands::textIgnoresCase()
{
    // One writer for every change in this test.
    Fixture::Writer &w = writer();
    // A lowercase name that sorts first only if case is ignored.
    w.add(Fixture::Group{.id = QStringLiteral("B90"), .name = QStringLiteral("apple valley club"),
                         .agentId = QStringLiteral("A2")});
    // Uppercase agent name and lowercase "yes": both must still match the existing values.
    w.exec(QStringLiteral("UPDATE tblMain SET Agent = 'MARIA LOPEZ', Active = 'yes' WHERE GroupID = 'B90'"));
    // A visit at T+2, inside cmdFutureVisits with Days = 2.
    w.add(Fixture::Visit{.groupId = QStringLiteral("B90"), .confNo = QStringLiteral("90.1"), .date = T.addDays(2)});
    // Mixed-case flags on the visit, which must still count as active and not cancelled.
    w.exec(QStringLiteral("UPDATE tblNewVisits SET Active = 'Yes', Cancel = 'no' WHERE ConfNo = '90.1'"));

    // "apple valley club" sorts before the capitalised names.
    QCOMPARE(rows(run(QStringLiteral("cmdBusCompanies")), {"GroupName"}).first(), QStringLiteral("apple valley club"));
    // Valley's T+1 visit and the new T+2 one, in date order.
    QCOMPARE(rows(run(QStringLiteral("cmdFutureVisits"), {2}), {"GroupID"}), (QStringList{"B5.34", "B90"}));
    // The group ID matches regardless of case.
    QCOMPARE(rows(run(QStringLiteral("cmdSelectVisitsByGroup"), {"b90"}), {"ConfNo"}), QStringList{"90.1"});
    const ReportRows agents = run(QStringLiteral("cmdAgents_Grouping"));
    // The two spellings of the agent form one parent, shown in the uppercase spelling.
    QCOMPARE(parents(agents), (QStringList{"Ann Ito", "MARIA LOPEZ", "Tom Becker"}));
    // Within the agent, the lowercase name sorts first.
    QCOMPARE(rows(agents.childRows(1), {"GroupID"}), (QStringList{"B90", "B2.67", "B5.34"}));
}

// A state with bus and air groups gives two parents; inactive groups first.
void TestCommands::geographicListsSplitByKindOfTrip()
{
    // One writer for every change in this test.
    Fixture::Writer &w = writer();
    // An air group that shares Sunset's state, zip and area code, since its parents show the same
    // values.
    w.add(Fixture::Group{.id = QStringLiteral("A90"), .name = QStringLiteral("Zephyr Air Tours"),
                         .junket = QStringLiteral("AIR")});
    // An inactive group, which must sort ahead of the active ones in its parent.
    w.add(Fixture::Group{.id = QStringLiteral("B91"), .name = QStringLiteral("Zulu Card Club"),
                         .active = QStringLiteral("NO")});
    // A second Nevada zip, giving one more zip-code parent.
    w.add(Fixture::Group{.id = QStringLiteral("B92"), .name = QStringLiteral("Aces Social Club"),
                         .zip = QStringLiteral("89109")});
    const ReportRows states = run(QStringLiteral("cmdStates_Grouping"));
    // The state splits into one parent per Junket kind, AIR before BUS.
    QCOMPARE(parents(states).filter(QStringLiteral("Nevada")),
             (QStringList{"NV|Nevada|AIR", "NV|Nevada|BUS"}));
    // Finds the BUS parent by its joined cells to read its children.
    const int bus = int(parents(states).indexOf(QStringLiteral("NV|Nevada|BUS")));
    // The inactive group comes first; the active ones follow by name.
    QCOMPARE(rows(states.childRows(bus), words("GroupName Active")),
             (QStringList{"Zulu Card Club|NO", "Aces Social Club|YES", "Sunset Seniors Club|YES"}));

    // Zip parents split by both zip and Junket.
    const ReportRows zips = run(QStringLiteral("cmdZipCode_Grouping"));
    QCOMPARE(parents(zips).filter(QStringLiteral("Nevada")),
             (QStringList{"89101|Nevada|AIR", "89101|Nevada|BUS", "89109|Nevada|BUS"}));
    // Area codes split by Junket as well.
    const ReportRows areas = run(QStringLiteral("cmdAreaCodes_Grouping"));
    QCOMPARE(parents(areas).filter(QStringLiteral("Nevada")), (QStringList{"Nevada|702|AIR", "Nevada|702|BUS"}));
    // The group whose state has no row is in none of the three lists.
    for (const ReportRows *set : {&states, &zips, &areas})
        QVERIFY(!rows(*set, {"GroupName"}).contains(Fixture::Ids::OBriensName));
    // The group is present in the data, shown by cmdMiles, so the state lists exclude it only for
    // its state.
    QVERIFY(rows(run(QStringLiteral("cmdMiles")), {"GroupName"}).contains(Fixture::Ids::OBriensName));
}

// The commands no report uses yet, each on a case of its own.
void TestCommands::unusedCommands()
{
    // cmdVisits_Grouping: one parent per group name, AllTrips = Trips - 1.
    Fixture::Writer &w = writer();
    // A second group with Sunset's name and 30 trips, so AllTrips is 29.
    w.add(Fixture::Group{.id = QStringLiteral("B93"), .name = QStringLiteral("Sunset Seniors Club"), .trips = 30});
    // Parents are keyed by name, so the new group joins Sunset's parent.
    const ReportRows visits = run(QStringLiteral("cmdVisits_Grouping"));
    // Still six parents, as in grouping(), since the new group adds none.
    QCOMPARE(visits.groupCount(), 6);
    const int sunset = int(parents(visits).indexOf(QStringLiteral("Sunset Seniors Club")));
    // Children ordered by AllTrips: 11, then 29.
    QCOMPARE(rows(visits.childRows(sunset), {"AllTrips"}), (QStringList{"11", "29"}));

    // cmdHotelStay: hotel stays today through a week ahead, active and not cancelled.
    QCOMPARE(rows(run(QStringLiteral("cmdHotelStay")), {"NextVisit"}), QStringList{day(1)});
    // cmdBusSchedule_Grouping: between two dates, either order.
    QCOMPARE(parents(run(QStringLiteral("cmdBusSchedule_Grouping"), {T.addDays(45), T.addDays(1)})),
             (QStringList{day(1), day(5), day(20), day(45)}));
    // cmdNoShow: no-shows from 365 days back to tomorrow, the most frequent first.
    w.exec(QStringLiteral("UPDATE tblMain SET NoShow = 'YES', NoShowTimes = 2, NoShowDate = ? WHERE GroupID = ?"),
           {T.addDays(-365), Fixture::Ids::ValleyBingo});
    // A no-show tomorrow is inside the window too.
    w.exec(QStringLiteral("UPDATE tblMain SET NoShow = 'YES', NoShowTimes = 5, NoShowDate = ? WHERE GroupID = ?"),
           {T.addDays(1), Fixture::Ids::MapleLeaf});
    // 366 days back is just outside.
    w.exec(QStringLiteral("UPDATE tblMain SET NoShow = 'YES', NoShowTimes = 9, NoShowDate = ? WHERE GroupID = ?"),
           {T.addDays(-366), Fixture::Ids::SunsetSeniors});
    // Ordered by NoShowTimes descending: 5 before 2.
    QCOMPARE(rows(run(QStringLiteral("cmdNoShow")), {"GroupID"}),
             (QStringList{Fixture::Ids::MapleLeaf, Fixture::Ids::ValleyBingo}));
    // cmdUpdateHotel: the visit whether cancelled or not.
    QCOMPARE(rows(run(QStringLiteral("cmdUpdateHotel"), {Fixture::Ids::ValleyBingo, "10.08"}), words("ConfNo CityName")),
             QStringList{QStringLiteral("10.08|Phoenix, AZ  85001")});
    // cmdMultiVisitReport_Grouping: today through 550 days ahead.
    w.add(Fixture::Visit{.groupId = Fixture::Ids::MapleLeaf, .confNo = QStringLiteral("91.1"), .date = T.addDays(550)});
    // 551 days ahead, one past it.
    w.add(Fixture::Visit{.groupId = Fixture::Ids::MapleLeaf, .confNo = QStringLiteral("91.2"), .date = T.addDays(551)});
    // The last parent is T+550, so T+551 is excluded.
    QCOMPARE(parents(run(QStringLiteral("cmdMultiVisitReport_Grouping"))).last(), day(550));
}

void TestCommands::wrongParameterCount()
{
    // No values where one Days is declared.
    QVERIFY_THROWS_EXCEPTION(AppError, run(QStringLiteral("cmdFutureVisits")));
    // One value where two are declared.
    QVERIFY_THROWS_EXCEPTION(AppError, run(QStringLiteral("cmdNewBusCo"), {Fixture::Ids::ValleyBingo}));
    // The right count but text that cannot be read as a date also throws.
    QVERIFY_THROWS_EXCEPTION(AppError, run(QStringLiteral("cmdDepartByDate"), {QStringLiteral("not a date")}));
}

void TestCommands::shortDateTextReadsAsDate()
{
    // A date handed over as text is read in the locale it was written in:
    // the short date with a four-digit year, or the locale's own with two.
    QCOMPARE(run(QStringLiteral("cmdDepartByDate"), {shortDate(-7)}).rowCount(), 1);
    // The locale's own short format, with its shorter year.
    const QString twoDigitYear = ReportFormat::locale().toString(T.addDays(-7), QLocale::ShortFormat);
    QCOMPARE(run(QStringLiteral("cmdDepartByDate"), {twoDigitYear}).rowCount(), 1);
    // ISO text is also accepted.
    QCOMPARE(run(QStringLiteral("cmdDepartByDate"), {T.addDays(-7).toString(Qt::ISODate)}).rowCount(), 1);
    // A QDate passes straight through.
    QCOMPARE(run(QStringLiteral("cmdDepartByDate"), {T.addDays(-7)}).rowCount(), 1);
    // The date parameter of cmdPast7DayReport accepts a QDate as well as text.
    QCOMPARE(run(QStringLiteral("cmdPast7DayReport"), {Fixture::Ids::SunsetSeniors, T.addDays(-7)}).rowCount(), 1);
}

// A database of layout version 1 gains the indexes of the list orders when
// it is opened.
void TestCommands::olderDatabaseGetsListIndexes()
{
    // The three indexes the upgrade must create.
    const QStringList names = {"ixVisitsArrival", "ixDeparturesOrder", "ixMainGroupNameID"};
    // Read with a plain connection: the program's own would bring the file up to date.
    auto present = [&] {
        QStringList found;
        // DbProbe opens the file as it is, without the upgrade the program's connection would run.
        for (const QString &name : DbProbe::column(m_file, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index'"),
                                                   {}, DbProbe::Open::AsIs))
            if (names.contains(name))
                found << name;
        found.sort();
        return found;
    };
    QStringList expected = names;
    expected.sort();
    // A fresh copy already has all three indexes.
    QCOMPARE(present(), expected);
    // Closes the environment before the schema is changed under it.
    m_env.reset();
    for (const QString &name : names)
        writer().exec(QStringLiteral("DROP INDEX %1").arg(name));
    // Marks the file as layout version 1 in SQLite's user_version.
    writer().exec(QStringLiteral("PRAGMA user_version = 1"));
    // Closes the writer so the next open sees the file as left by the drops.
    m_writer.reset();
    // Confirms the file now looks like an older database.
    QCOMPARE(present(), QStringList());
    {
        // Opening through DataComponent runs the upgrade; the block closes it before probing
        // again.
        DataComponent component(m_file);
        // Reading the tax rate confirms the file opened and is readable after the upgrade.
        QCOMPARE(component.GetTaxRate().recordCount(), 1);
    }
    // The indexes are back after a single open.
    QCOMPARE(present(), expected);
}

// Expands to a main() that runs every test slot; the moc include follows because the Q_OBJECT
// class is defined in this source file.
QTEST_MAIN(TestCommands)
#include "test_commands.moc"
