#pragma once
#include "zelvo/DataComponent.h"
#include "zelvo/Keys.h"

#include <QDate>
#include <QString>
#include <QTime>
#include <QVariantMap>

#include <functional>
#include <memory>

class SqlConnection;

// Test databases. Fixture::build writes the small standard database below;
// Fixture::Writer adds chosen records to any database (for a test that needs
// one row on one day); Fixture::buildLarge writes a large realistic sample for
// benchmarks. Every record type has defaults, so a test names only the fields
// that matter:
//
//   Fixture::Writer w(Schema::createDatabase(dir));
//   w.add(Fixture::Group{.id = "B2.67", .name = "Test Group"});
//   w.add(Fixture::Visit{.groupId = "B2.67", .confNo = "3.36", .date = today.addDays(7)});
//
// ---------------------------------------------------------------------------
// The standard database, relative to "today" T (tests fix T = 2026-12-15, a
// Tuesday). Keys are the ones the counters issue; the counters stand after
// the last key used, so the next add gets the next key.
//
// Casino "Silver Mesa Casino"; tax rate 0.0825.
//
// Agents (counter NewAgentID = 3):
//   A0 "UNASSIGNED" (placeholder), A2 "Maria Lopez" (Group Sales),
//   A4 "Tom Becker" (Group Sales), A6 "Ann Ito" (Hotel Sales).
// Transportation companies (NewTransCoID = 4):
//   0000 "UNDECIDED" (placeholder),
//   4 "Desert Sun Coaches" (Las Vegas, NV; insurance T-165 to T+200),
//   6 "Blue Line Motorcoach" (Phoenix, AZ; insurance ended T-10),
//   8 "Canyon Express" (St. George, UT; insurance ends T).
// Packages (NewPackageID = 4):
//   PK0000 "NO OFFER" (placeholder, never expires),
//   P3.2 "GOLD PLAY" (code GP-100, $25, expires T+90),
//   P4.8 "SILVER SLOTS" (code SS-50, $10, expires T),
//   P6.4 "SPRING FLING" (code SF-2026, $15, expired T-30).
// Groups (NewGroupID = 8; B18.69 and B21.36 were deleted):
//   B2.67  "Sunset Seniors Club"       BUS, active, insured to T+200 (company 4), W9 YES,
//          Las Vegas NV, agent A2, Weekly / Day Trip / Tuesday / Morning, 120 miles,
//          12 trips, coin-in 125,000.00 (over $100K), commission paid 450.00
//          (TotalPaidPerHead 450.01), last visit T-7.
//   B5.34  "Valley Bingo Friends"      BUS, active, insured but expired T-10 (company 6),
//          W9 NO, Phoenix AZ, agent A2, Monthly / Overnight / Friday / Evening,
//          coin-in 9,999.99 ($1K-$10K), nothing paid (0.01).
//   A8.01  "Northern Lights Air Club"  AIR, active, not insured (company 0000), W9 YES,
//          Anchorage AK, agent A4, Irregular / Tournament / No Preference / Late Night,
//          coin-in 50,000.00 ($50K-$100K), paid 1,200.00.
//   B10.68 "Lakeside Church Group"     BUS, INACTIVE, insured to T (company 8), W9 NO,
//          Fresno CA, agent A4, Quarterly / Meeting, coin-in 10,000.00 ($10K-$50K).
//   B13.35 "Maple Leaf Tours"          BUS, active and RESERVE, insured to T+1 (company 8),
//          Toronto ON (a province), agent A6, SemiAnnual / Cruise, coin-in 999.99 (no tier).
//   B16.02 "O'Brien's 100% _Club_ \"Tours\""  BUS, active, not insured, state "XX" (no
//          tblStates row), agent A6, "Other" / "Other", coin-in 0; notes hold ' % _ ".
// Visits (ConfNo; NewConfNo = 12; hotel numbers 3.34, 5.01, 6.68, 8.35, NewHotelID = 5):
//   3.36  B2.67  T-120  departed T-120 (D2.6, visit key V2.6), manifest, contract 5.28
//   5.04  B2.67  T-7    departed T-7 (D3.9, visit key V3.9), manifest, no contract
//   6.72  B5.34  T-3    waiting for its departure record, manifest, no contract
//   8.4   B2.67  T      due today, no manifest, no contract
//   10.08 B5.34  T+1    hotel (1 night, 20 + 1 rooms), manifest, contract 3.52, package P3.2
//   11.76 B10.68 T+5    hotel, group inactive (visit Active NO), no manifest
//   13.44 A8.01  T+10   hotel, CANCELLED on T-2 (tblCancel row: CancelDate T+10, CancelledOn T-2)
//   15.12 A8.01  T+45   hotel, no manifest, no contract
//   16.8  B13.35 T+90   no manifest, no contract
//   18.48 B2.67  T+200  no manifest, no contract (beyond 181 days)
//   20.16 B16.02 T+20   no manifest, no contract
// Departures (NewDepartureID = 3, NewVisitID = 3): D2.6 for 3.36, D3.9 for 5.04.
// Tour-operator contracts (NewContractID = 3): 3.52 for visit 10.08 (hotel),
//   5.28 for visit 3.36 (no hotel).
// Events (NewEventID = 3): 8.1 (EventID 1) "Acme Corp Holiday Party" starting T+20,
//   agent A2; 13.5 (EventID 2) "Smith Wedding Reception" on T-400, agent A4.
// Deleted groups: B18.69 "Old Timers Club" on T-30, B21.36 "Desert Rose Society" on T-400.
// ---------------------------------------------------------------------------
namespace Fixture {

namespace Ids {
inline const QString SunsetSeniors = QStringLiteral("B2.67");
inline const QString ValleyBingo = QStringLiteral("B5.34");
inline const QString NorthernLights = QStringLiteral("A8.01");
inline const QString LakesideChurch = QStringLiteral("B10.68");
inline const QString MapleLeaf = QStringLiteral("B13.35");
inline const QString OBriens = QStringLiteral("B16.02");
inline const QString OBriensName = QStringLiteral("O'Brien's 100% _Club_ \"Tours\"");
} // namespace Ids

struct Agent
{
    QString id{};
    QString name{};
    QString dept = QStringLiteral("Group Sales");
    QString notes{};
};

struct Company
{
    QString id{};
    QString name{};
    QString add1 = QStringLiteral("100 Main Street");
    QString city = QStringLiteral("Las Vegas");
    QString state = QStringLiteral("NV");
    QString zip = QStringLiteral("89101");
    QString contact = QStringLiteral("Dispatch");
    QString phone = QStringLiteral("702-555-0100");
    QDate insBegins{};
    QDate insEnds{};
    QString notes{};
};

struct Package
{
    QString id{};
    QString name{};
    QString code{};
    double value = 0;
    QDate starts{};
    QDate expires{};
    QString contents{};
};

struct Group
{
    QString id{};
    QString name{};
    QString junket = QStringLiteral("BUS");
    QString active = QStringLiteral("YES");
    QString reserve = QStringLiteral("NO");
    QString insurance = QStringLiteral("NO");
    QDate insExpires{};
    QString w9 = QStringLiteral("YES");
    QString isCorp = QStringLiteral("NO");
    QString leisure = QStringLiteral("YES");
    QString contact = QStringLiteral("Pat Jones");
    QString add1 = QStringLiteral("1 Club Road");
    QString add2{};
    QString city = QStringLiteral("Las Vegas");
    QString state = QStringLiteral("NV");
    QString zip = QStringLiteral("89101");
    int areaCode = 702;
    QString phone1 = QStringLiteral("555-0100");
    QString fax{};
    QString email{};
    QString url{};
    QString taxId = QStringLiteral("NONE");
    QString schedule = QStringLiteral("Weekly");
    int tripsPerYear = 52;
    QString tripType = QStringLiteral("Day Trip");
    QString prefDay = QStringLiteral("No Preference");
    QString prefTime = QStringLiteral("No Preference");
    int miles = 100;
    QString notes{};
    QString agentId = QStringLiteral("A0"); // the agent's name is taken from tblAgents
    QString transCoId = QStringLiteral("0000"); // the company's name is taken from tblTransCo
    int trips = 0;
    int totalPatrons = 0;
    double totalCoinIn = 0;
    double avgCoinIn = 0;
    double totalPaidPerHead = 0.01;
    QDate lastVisit{};
    QDate nextVisit{};
    QString cancel = QStringLiteral("NO");
};

// A booked visit; the group's data (name, address, agent, company, flags) is
// copied from its tblMain row, the package's from tblPackages.
struct Visit
{
    QString groupId{};
    QString confNo{};
    QDate date{};                       // NextVisit
    QTime arrive = QTime(10, 0);
    int patrons = 40;
    int buses = 1;
    int stayLength = 6;
    QString hotel = QStringLiteral("NO");
    int nights = 0;
    int rooms = 0;
    int compRooms = 0;
    double compRate = 0;
    QString hotelId{};
    QString manifest = QStringLiteral("NO");
    QString contract = QStringLiteral("NO");
    QString cancel = QStringLiteral("NO");
    QString packageId = QStringLiteral("PK0000");
    QString active{};                   // empty: the group's
    QDate addDate{};                    // empty: date - 30
    double paidPerHead = 0;
    QString payType = QStringLiteral("Check");
};

// A recorded departure of a visit; also writes the visit's actual dates,
// coin-in, LastVisit and visit key.
struct Departure
{
    QString groupId{};
    QString confNo{};
    QDate departDate{};
    QTime departTime = QTime(17, 0);
    QDate arriveDate{};                 // empty: departDate
    QTime arriveTime = QTime(10, 0);
    int patrons = 40;
    QString busNo = QStringLiteral("---");
    int stayLength = 7;
    double coinIn = 10000;
    QString departureId{};
    QString visitId{};                  // empty: "V" followed by the ConfNo
};

// A cancellation of a booked visit: the visit's Cancel becomes YES and a
// tblCancel row copies the visit's data, its date as CancelDate and the day
// it was cancelled as CancelledOn.
struct Cancellation
{
    QString groupId{};
    QString confNo{};
    QDate cancelledOn{};
};

// A deleted group (a tblDeletes row only).
struct Deletion
{
    QString groupId{};
    QString groupName{};
    QString contact = QStringLiteral("Pat Jones");
    QString city = QStringLiteral("Las Vegas, NV");
    int areaCode = 702;
    QString phone1 = QStringLiteral("555-0100");
    int trips = 0;
    double totalPaidPerHead = 0.01;
    QDate deleteDate{};
};

// A tour-operator contract of a booked visit (copied from the visit); the
// visit's Contract becomes YES.
struct Contract
{
    QString contractId{};
    QString groupId{};
    QString confNo{};
    double roomRate = 89.00;
    double depositAmt = 0;
    QString active = QStringLiteral("YES");
};

// An event contract as the worksheet stores it (the telephone
// "702-555-0200" whole in Phone1, its area code 702 beside it).
struct Event
{
    QString acctNo{};
    int eventId = 0;
    QString company{};
    QDate partyStart{};
    QDate partyEnd{};                   // empty: partyStart
    QTime startTime = QTime(18, 0);
    QTime endTime = QTime(23, 0);
    int guests = 100;
    QString agent{};
    QString contact1 = QStringLiteral("Lee Park");
    QString contact2{};
    QString location = QStringLiteral("Grand Ballroom");
};

// Writes records straight into a database file (tests only; the program
// writes through DataComponent). Each add is its own statement; begin() and
// commit() wrap many adds in one transaction.
class Writer
{
public:
    explicit Writer(const QString &databaseFile);
    ~Writer();
    Writer(const Writer &) = delete;
    Writer &operator=(const Writer &) = delete;

    void add(const Agent &agent);
    void add(const Company &company);
    void add(const Package &package);
    void add(const Group &group);
    void add(const Visit &visit);
    void add(const Departure &departure);
    void add(const Cancellation &cancellation);
    void add(const Deletion &deletion);
    void add(const Contract &contract);
    void add(const Event &event);
    // count more visits of one group in one transaction, for lists that
    // come a page at a time: confirmation numbers "900.0", "900.1", …,
    // i + 1 guests, on the day dayOf(i).
    void addVisits(const QString &groupId, int count, const std::function<QDate(int)> &dayOf);

    void setTaxRate(double rate);
    void setCasinoName(const QString &name);
    // The counter of a family holds the last n issued.
    void setCounter(KeyFamily family, qint64 lastIssued);
    // Any row of any table; the column names must be the table's.
    void insert(const QString &table, const QVariantMap &values);
    // Any statement with bound values, e.g. to change one column of a row.
    void exec(const QString &sql, const QVariantList &values = {});

    void begin();
    void commit();

    SqlConnection &connection() { return *m_db; }

private:
    std::unique_ptr<SqlConnection> m_db;
};

// Creates folder/Zelvo.mdb with the standard content above; returns its path.
QString build(const QString &folder, const QDate &today);

// Takes a database of the current layout back to layout 6, as a file that
// layout wrote is: without the indexes layout 7 added, marked 6.
void toLayout6(const QString &databaseFile);

// Leaves the database as a program killed in the middle of a write to it
// does: pages of the write in the file and, beside it, the journal that
// holds what they were (a hot journal, which the next connection that may
// write rolls back before it reads). Its content is the same once rolled back.
void leaveHotJournal(const QString &databaseFile);

// What the windows hand the component for rows of the standard database,
// for the tests of its writes. The departure of the waiting visit 6.72
// (Valley Bingo Friends, T-3, the placeholder package, Maria Lopez) with 40
// guests, 1,000.00 coin-in, a 2.50 commission a guest, 6 hours and one bus,
// under the next keys D5.2 and V5.2:
DataComponent::Departure waitingDeparture(const QDate &today);
// A booking of Sunset Seniors a week ahead (GOLD PLAY, Maria Lopez, company
// 4, paid by check) under the next confirmation number 21.84:
NewVisit nextBooking(const QDate &today);

struct Sizes
{
    int groups = 20000;
    int visits = 250000;   // past ones departed (a departure row each), some cancelled
    int agents = 200;
    int companies = 300;
    int packages = 50;
    int contracts = 5000;
    int events = 500;
    int deletedGroups = 500;
};

// Creates folder/Zelvo.mdb with a large sample around today (visits from two
// years back to one year ahead), the same for the same sizes and today;
// returns its path. One transaction with prepared statements.
QString buildLarge(const QString &folder, const QDate &today, const Sizes &sizes = Sizes());

} // namespace Fixture
