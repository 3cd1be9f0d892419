#pragma once
#include "zelvo/ContractRecord.h"
#include "zelvo/Keys.h"
#include "zelvo/ListOrder.h"
#include "zelvo/NewVisit.h"
#include "zelvo/RowSet.h"

#include <QDate>
#include <QTime>
#include <QVariant>
#include <QString>

#include <atomic>
#include <memory>
#include <optional>

class SqlConnection;
namespace Selections {
struct Selection;
}

// The cells of a group record as the group windows hand it over (AddGroup):
// 30 texts, each carrying the column it is named after; cells 9, 27 and 29
// carry nothing the component keeps.
namespace GroupCell {
enum : int {
    TransCo = 0, TransCoID = 1, GroupName = 2, Add1 = 3, Add2 = 4, City = 5, State = 6, Zip = 7, Phone1 = 8,
    Fax = 10, Contact = 11, Email = 12, URL = 13, Schedule = 14, Agent = 15, Insurance = 16, Reserve = 17,
    Active = 18, Junket = 19, TaxID = 20, PrefTime = 21, PrefDay = 22, TripType = 23, IsCorp = 24, Leisure = 25,
    GroupID = 26, W9 = 28,
    Count = 30
};
}

// The cells of an event/function contract as the event worksheet hands it
// over (AddEventContract): 23 texts, 7 counts, 9 dates and times, 7 notes.
// Texts City, State and Zip make FullCity; the cells not named carry
// nothing the component keeps.
namespace EventCell {
enum : int {
    Company = 0, Add1 = 1, Add2 = 2, City = 3, State = 4, Zip = 5, Phone1 = 6, Fax = 7, Contact1 = 8, Contact2 = 9,
    PartyType = 10, Location = 11, RoomBlock = 12, BarTender = 13, Security = 14, Trans = 15, AcctNo = 16,
    Email = 17, Hotel = 18, BevTip = 19, FoodTip = 20, Phone1Ext = 21,
    Texts = 23
};
// Counts.
enum : int { AreaCode = 0, PaidRooms = 1, CompRooms = 2, Guests = 3, NightsInHotel = 4, NoOfBarTenders = 5, Counts = 7 };
// Dates (QDate) and times of day (QTime).
enum : int {
    PartyStart = 0, PartyEnd = 1, PartyStartTime = 2, PartyEndTime = 3, BeginBar = 4, EndBar = 5, PubSetUpDate = 6,
    PubSetUpTime = 7, Dates = 9
};
// Notes, each into the column the printed contract heads with it.
enum : int { BevNeed = 0, PublicNeed = 1, Menu = 2, SpecialNeed = 3, HotelNeed = 4, Notes = 5, NoteCells = 7 };
}

// The data-access component: every business read and write of the windows
// goes through it (the report commands read the file themselves). Each
// instance opens the located database file on its own connection and closes
// it when it goes; nothing carries from one call to the next.
//
// Conventions of every member:
// - List, find, pre-check and count members return a RowSet, read to the end
//   (known record count, 0 when empty), with the fields named below.
// - Counter members return one row with one field named after the family
//   ("NewGroupID"); see Keys for forming the key. Each call issues a number:
//   the counters live in the database and never go back, so a deleted
//   record's key is never issued again.
// - Write members run in one transaction and return true only when a row was
//   written or changed; a key that exists already or matches nothing gives
//   false and changes nothing. Placeholder rows (company '0000', package
//   'PK0000', agent 'A0') are never deleted or renamed.
// - A member that writes back a whole row a window shows (a group, agent,
//   package, company, the casino record) takes the RowVersion its window read
//   with the row: a row changed since by anyone (another window, another copy
//   of the program on the same file) has another version, and the write is
//   refused (false, nothing written). The lists those windows fill from
//   return RowVersion.
// - A failing statement throws AppError(DatabaseError) naming the member.
// - Text arguments reach the database only as bound values.
// - Date windows: a pair (from, to) passed as (today - a, today + b) selects
//   the dates today - a + 1 through today + b, the way the report commands
//   see stored dates against "now - a" and "now + b". Members without date
//   arguments take "today" from the program's clock.
class DataComponent
{
public:
    // Opens the located database (see setDatabaseFile). Throws
    // AppError(DatabaseCannotOpen, <the database's message>) when the file is
    // missing, unreadable, read-only, locked or not an Orvanta database.
    DataComponent();
    explicit DataComponent(const QString &databaseFile);
    ~DataComponent();
    DataComponent(const DataComponent &) = delete;
    DataComponent &operator=(const DataComponent &) = delete;

    // The database every instance made without a file name opens.
    static void setDatabaseFile(const QString &absolutePath);
    static QString databaseFile();
    // Whether the first instance to open the file may have a step to take
    // first: a database of an older layout version, which it brings up to
    // date, or one whose layout cannot be read at this moment (another
    // program keeps it locked, or a journal left by a program that ended in
    // the middle of a write is to be rolled back). Asks without waiting for
    // a lock. False for a file of the current layout and where the file
    // cannot be told as ours (the opening then says what is wrong).
    static bool needsUpgrade(const QString &databaseFile);
    // Opens the file as an instance does, so bringing it up to date (in one
    // transaction, Schema::upgrade), and closes it again: on the calling
    // thread, with a connection of its own that is gone when it returns.
    // Throws as the opening does.
    static void bringUpToDate(const QString &databaseFile);

    QString file() const;

    // How much of a selection a member reads: every row, or only the first
    // (a pre-check that asks whether there is anything to show).
    enum class Read { All, FirstRow };

    // ---- Pre-check and count members (menu entries; emptiness or count) ----

    // groupId "" gives every group, otherwise that one group.
    // Fields: GroupID, GroupName, Junket, Active.
    RowSet GetGroups(const QString &groupId, Read read = Read::All) const;
    // Groups that can be booked; agrees with GetGroupsForVisit.
    RowSet GetGroupRowsForVisit(Read read = Read::All) const;
    // Visits that need a tour-operator contract; agrees with GetVisitsNeedingContract("", "").
    RowSet GetGroupsNeedingContract(Read read = Read::All) const;
    // Visits dated today through today + days, cancelled ones included, as the
    // advance schedules list them: days is 7, 30, 60, 90 or 180 for the 7, 30,
    // 60, 90 and 180 day schedules and the 180 day advance list; 180 also
    // agrees with GetMultiVisitGroups.
    RowSet GetUpcomingVisits(int days = 180) const;
    // Every visit on record (also the rows of "Groups By Schedule").
    RowSet GetAllVisits(Read read = Read::All) const;
    // Visits that can still be cancelled: not cancelled, not departed, dated
    // today or later; by date, arrival time, name and confirmation number.
    RowSet GetCancellableVisits(const QDate &today, Read read = Read::All) const;
    // Visits waiting for their departure record; agrees with GetDepartureCandidates(day, day - 91, "").
    RowSet GetDepartureCandidateRows(const QDate &day, Read read = Read::All) const;
    // Visits not cancelled whose manifest is missing, dated within the window.
    RowSet GetVisitsWithoutManifest(const QDate &from, const QDate &to, Read read = Read::All) const;
    // Every tour-operator contract; agrees with GetContractList.
    RowSet GetContractRows(Read read = Read::All) const;
    // Every event/function contract; with startsAfter, only those whose first
    // day is later (the 12-month review passes today - 366).
    // Fields: EventID, AcctNo, Company, PartyStart, Guests, Agent.
    RowSet GetEventList(const QDate &startsAfter = QDate(), Read read = Read::All) const;
    // Every agent, package, company, the placeholder included (exact counts).
    RowSet GetAgentRows() const;
    RowSet GetPackageRows() const;
    RowSet GetTransCoRows(int unused = 0) const;
    RowSet GetCasinoInfoRows() const;
    // The one tax-rate row: TaxRate (a fraction).
    RowSet GetTaxRate() const;

    // Report pre-checks: each selects what its report selects.
    RowSet GetGroupsDueToday(const QDate &today) const;         // visits dated that day
    RowSet GetGroupsDueTomorrow(const QDate &tomorrow) const;   // visits dated that day
    // Cancellations dated within the window; the cancellations report passes
    // (today - 91, today + 90).
    RowSet GetCancellations(const QDate &from, const QDate &to) const;
    // Departures dated today - days through today.
    RowSet GetRecentDepartures(int days) const;
    // Visits without a contract dated today or later and not cancelled, as
    // the report lists them; the report has no end date, so the dates are
    // not used.
    RowSet GetVisitsWithoutContract(const QDate &from, const QDate &to) const;
    // Active groups without a tax form; the report has no date window, so the dates are not used.
    RowSet GetVisitsWithoutTaxForm(const QDate &from, const QDate &to) const;
    // Active groups whose insurance is not verified or ended on or before today.
    RowSet GetUninsuredGroups(const QDate &today) const;
    RowSet GetCommissionsPaid() const;   // groups paid more than the 0.01 marker
    RowSet GetRadiusGroups() const;      // every group
    RowSet GetActiveBusGroups() const;
    RowSet GetAirJunketGroups() const;
    RowSet GetInactiveGroups() const;    // inactive or reserve
    RowSet GetDeletedGroups() const;     // deleted in the past 365 days (today - 365 through today)
    RowSet GetTop100KGroups() const;     // coin-in from 100,000.00
    RowSet GetTop50KGroups() const;      // 50,000.00 up to 100,000.00
    RowSet GetTop10KGroups() const;      // 10,000.00 up to 50,000.00
    RowSet GetTop5KGroups() const;       // 1,000.00 up to 10,000.00
    // Companies other than the placeholder (the insurance-expiration report).
    RowSet GetInsuranceExpirations() const;
    // Groups whose state code has a row in tblStates (the ZIP, state and area-code reports).
    RowSet GetGroupsInKnownStates() const;
    // Hotel stays of active groups, not cancelled, dated today + 1 through
    // today + days + 1 (on the date); a non-empty groupId keeps that group only.
    RowSet GetHotelArrivalsWithinDays(int days, const QString &groupId = QString()) const;
    RowSet GetHotelArrivalsOnDate(const QDate &day, const QString &groupId = QString()) const;
    RowSet GetDeparturesOnDate(const QDate &day) const;

    // ---- List members ----

    // TransCoID, TransCo, TransCoAdd1, TransCoAdd2, TransCoCity, TransCoState,
    // TransCoZip, TransCoPhone, TransCoEmail, TransCoContact, InsBegins,
    // InsEnds, TransNotes, TransCoFax, RowVersion; every company but the
    // placeholder, by name.
    RowSet GetTransCoList() const;
    // One field per group, every group: Schedule, TripType, PrefDay, PrefTime.
    RowSet GetGroupSchedules() const;
    RowSet GetGroupTripTypes() const;
    RowSet GetGroupPrefDays() const;
    RowSet GetGroupPrefTimes() const;
    // LastVisit of every departed visit on or after since.
    RowSet GetLastVisitsSince(const QDate &since, Read read = Read::All) const;
    // The same visits one row a day, by day: LastVisit and Visits (the
    // number of them departed that day).
    RowSet GetLastVisitDaysSince(const QDate &since) const;
    // Each group record with visits, one row each, by the group's name, with
    // the values of its latest visit: GroupID, GroupName, Contact, ConfNo,
    // Patrons, Buses, NextVisit.
    RowSet GetGroupsWithVisits() const;
    // Each group record with visits dated today through today + 180 (cancelled
    // ones too), one row each, by the group's name, with the values of its
    // latest such visit: GroupID, GroupName, City, State, Contact.
    RowSet GetMultiVisitGroups() const;
    // Visits not cancelled, dated today + 1 through today + days (on the date):
    // GroupID, GroupName, City, State, Contact, Agent, NextVisit, Package,
    // Patrons, ArriveTime, Buses, Junket, ConfNo.
    RowSet GetArrivalsWithinDays(int days) const;
    RowSet GetArrivalsOnDate(const QDate &day) const;
    // The casino record (one row): CasinoName ... Email2, BagFee, DepAmt, RowVersion.
    RowSet GetCasinoInfo() const;
    // The stored casino name ("" when none), the reports' title.
    QString casinoName() const;
    // State: two-letter code, StateFull: its name; in display order.
    RowSet GetStates() const;
    RowSet GetProvinces() const;
    // Schedule: the schedule names in display order.
    RowSet GetSchedules() const;

    // The lists the pre-checks above guard, with the same selection.
    RowSet GetGroupsForVisit() const;
    // `count` rows (-1: the rest) of GetGroupsForVisit's rows from row `first`.
    RowSet GetGroupsForVisitPage(int first, int count) const;
    RowSet GetGroupList(const QString &purpose) const;
    // `count` rows (-1: the rest) of GetGroupList's rows from row `first`.
    RowSet GetGroupListPage(int first, int count) const;
    RowSet GetGroupDeleteList() const;
    // `count` rows (-1: the rest) of GetGroupDeleteList's rows from row `first`.
    RowSet GetGroupDeleteListPage(int first, int count) const;
    // `count` rows (-1: the rest) of GetGroupsWithVisits's and
    // GetMultiVisitGroups's rows from row `first`.
    RowSet GetGroupsWithVisitsPage(int first, int count) const;
    RowSet GetMultiVisitGroupsPage(int first, int count) const;
    RowSet GetVisitsNeedingContract(const QString &groupId, const QString &confNo) const;
    // Visits waiting for their departure record, dated since through today
    // (of one group: groupId not empty), by date, arrival time, name and
    // confirmation number.
    RowSet GetDepartureCandidates(const QDate &today, const QDate &since, const QString &groupId) const;
    // `count` rows (-1: the rest) from row `first` of the departure window's
    // list: GetDepartureCandidates(today, today - 91, "").
    RowSet GetDepartureCandidatesPage(const QDate &today, int first, int count) const;
    RowSet GetManifestPendingVisits() const;
    // `count` rows (-1: the rest) of GetManifestPendingVisits's rows from row `first`.
    RowSet GetManifestPendingVisitsPage(int first, int count) const;
    RowSet GetContractList() const;

    // ---- Long lists read a page at a time (ListPages) ----

    // The lists the windows read a page at a time, each in one full order of
    // its own: the rows of its paged member above.
    enum class LongList {
        GroupsForVisit,        // GetGroupsForVisitPage
        GroupList,             // GetGroupListPage
        GroupsToDelete,        // GetGroupDeleteListPage
        CancellableVisits,     // GetCancellableVisitsPage (today)
        ManifestPending,       // GetManifestPendingVisitsPage (today)
        VisitsNeedingContract, // GetVisitsNeedingContractPage
        GroupsWithVisits,      // GetGroupsWithVisitsPage
        MultiVisitGroups,      // GetMultiVisitGroupsPage
        DepartureCandidates,   // GetDepartureCandidatesPage (today)
    };
    // `count` rows (-1: the rest) of the list from row `first`, in its own order.
    RowSet GetLongListPage(LongList list, int first, int count) const;
    // The place of each row of the list (its record's number in the file),
    // in the order given: key after key, rows that tie on every key in the
    // list's own order. Texts compare in TextOrder (the list view's order of
    // texts), so the list reads as if it had sorted all its rows itself. A
    // read that `stop` (set from another thread) ended answers nothing.
    // With a `count` of 0 or more, only the first `count` places of that
    // order: the database then keeps the rows that lead as it reads instead
    // of sorting them all.
    QList<qint64> GetLongListOrder(LongList list, const ListOrder &order, const std::atomic_bool *stop = nullptr,
                                   int count = -1) const;
    // The rows at these places, in this order; a row that has left the list
    // since (cancelled, contracted, deleted) is left out.
    RowSet GetLongListRows(LongList list, const QList<qint64> &places) const;

    // ---- Find members ----

    // AgentID, AgentName of the agent of that name (compared without regard to case).
    RowSet FindAgentByName(const QString &agentName) const;

    // ---- Counter members (each call issues a number) ----

    RowSet GetNewGroupID();
    RowSet GetNewConfNo();
    RowSet GetNewHotelID();
    RowSet GetNewContractID();
    RowSet GetNewEventID();
    RowSet GetNewTransCoID();
    RowSet GetNewAgentID();
    RowSet GetNewPackageID();
    RowSet GetNewVisitID();
    RowSet GetNewDepartureID();
    RowSet drawCounter(KeyFamily family);

    // ---- Tour groups and the ZIP lookup (DataGroups.cpp) ----

    // AgentName, AgentID of every agent (the placeholder too), by name.
    RowSet GetAgentNames() const;
    // TransCo, InsEnds, TransCoID of every company: the placeholder first,
    // then by name. InsEnds is Null where no end date is stored.
    RowSet GetTransCoInsurance() const;
    // City, State, ZipCode of the places whose ZIP code begins with zipPrefix,
    // by ZIP code, then city.
    RowSet FindCityByZip(const QString &zipPrefix) const;
    // City, State, ZipCode of the places whose city begins with cityPrefix in
    // any case, by city, state and ZIP code.
    RowSet FindZipByCity(const QString &cityPrefix) const;

    // Adds the tour group of the cells (GroupCell below) with its notes,
    // insurance end date (invalid: none), miles, area code and trips per year.
    // The group also keeps the key of the agent whose name cell Agent holds;
    // the counters and totals start at nothing paid (TotalPaidPerHead 0.01)
    // and not cancelled. False, with nothing stored, when the key exists
    // already or is empty, or no agent has that name. The tax rate is not kept.
    bool AddGroup(const QStringList &cells, const QString &notes, const QDate &insExpires, int miles, int areaCode,
                  int tripsPerYear, double taxRate);
    // Writes the cells of AddGroup (cell GroupID names the group; Leisure is
    // not written) with the notes, insurance end date (invalid: none), miles,
    // area code (invalid: none) and trips per year, and the key of the agent
    // whose name cell Agent holds. Totals, visit dates, Leisure and the
    // group's visits stay. False, with nothing written, when the group is
    // gone or changed since its RowVersion was read, or no agent has that name.
    bool UpdateGroup(const QStringList &cells, const QString &notes, const QDate &insExpires, int miles,
                     const QVariant &areaCode, int tripsPerYear, const QVariant &rowVersion);
    // Deletes the group and writes its tblDeletes row from the stored group
    // (City "City, ST", DeleteDate today); groupName receives the stored
    // name. False, with nothing written, while the group has a visit that
    // can still be cancelled (dated today or later, neither cancelled nor
    // departed), or when it is gone. Its other visits, departures,
    // cancellations and contracts stay.
    bool DeleteGroup(const QString &groupId, QString &groupName);

    // ---- Visits: booking (DataVisits.cpp) ----

    // Every package, the placeholder included: PackageID, Package, Starts,
    // Expires, PackageValue, Contents, PackageCode, RowVersion; by name, as
    // GetPackageRows.
    RowSet GetPackageList() const;
    // The group's visits on that day that are not cancelled: GroupID,
    // GroupName, ConfNo, NextVisit. Any row means the group is booked then.
    // The group name is not used: the key names the group.
    RowSet FindVisit(const QString &groupId, const QString &groupName, const QDate &visitDate) const;
    // Books the visit: one tblNewVisits row under its GroupID and ConfNo,
    // with AddDate today, the group's address, profile and insurance copied
    // from tblMain and the package's code, value and end date from
    // tblPackages as they stand now, Manifest, Contract and Cancel "NO";
    // a card number is kept as twelve asterisks and its last four
    // characters. The group's NextVisit follows. False, with nothing
    // stored, when the group, the agent (AgentID) or the package (PackageID)
    // is gone, the confirmation or hotel number exists already, or the group
    // has a visit that day (FindVisit) and sameDayAgreed is not set.
    bool AddVisit(const NewVisit &visit);

    // ---- Visits: departures, cancellations, manifests (DataDepartures.cpp) ----

    // The recorded departure of the visit (GroupID, ConfNo), if any: GroupID,
    // ConfNo, DepartureID. The group's name is not compared: it may have
    // changed since the visit was booked.
    RowSet FindDeparture(const QString &groupId, const QString &groupName, const QString &confNo) const;
    // Called by the departure save just before RecordDeparture; reads and
    // changes nothing, arriveDate included. Returns 0.
    int PrepareDeparture(const QString &groupId, QDate &arriveDate) const;
    // What a departure save hands over: the actual figures of the visit.
    struct Departure
    {
        QString groupName, groupId, busNo;
        QDate arriveDate;
        QTime arriveTime;
        int patrons = 0;
        QString package;
        double packageValue = 0;
        QString agent;
        QDate departDate;
        QTime departTime;
        double coinIn = 0;
        QString notes;
        int stayLength = 0, nights = 0;
        QString hotel;
        int rooms = 0, compRooms = 0;
        double compRate = 0, avgCoinIn = 0, paidPerHead = 0;
        int buses = 0;
        QString departureId, packageId, visitId, confNo;
        int totalRooms = 0;
        double luggageFee = 0, totalLuggage = 0, totalRoomAmt = 0;
    };
    // Records the departure of the visit (groupId, confNo), in one
    // transaction: a tblDepartures row under departureId; the visit takes
    // the actual figures and its visit key (another package also brings its
    // code and end date, another agent its key), then the group's Trips,
    // TotalCoinIn and LastVisit as they stand after the group's totals
    // took the visit: Trips + 1, guests, coin-in, commission (paidPerHead x
    // guests), AvgCoinIn in cents, LastVisit the later of its own and the
    // arrival, NextVisit moved on. A visit whose group is gone gets its own
    // rows only. False, with nothing written, when the visit is gone,
    // cancelled or departed, either key exists, the package (packageId, when
    // given) is gone, or the agent, when another than the visit's, is gone.
    bool RecordDeparture(const Departure &departure);
    // Cancels the visit (groupId, confNo) in one transaction: Cancel "YES", a
    // tblCancel row copied from the stored visit (CancelDate its date,
    // CancelledOn today), the group's NextVisit moved on; its contracts stay.
    // The other values are the window's copy of the row and are not written.
    // False, with nothing written, when the visit is gone, cancelled or
    // departed.
    bool CancelVisit(const QString &groupId, const QString &groupName, const QDate &visitDate, const QString &confNo,
                     const QString &contact, const QString &transCo, const QString &agent, const QVariant &areaCode,
                     const QString &phone1, int buses, int patrons, const QString &junket, const QString &transCoId);
    // Marks the manifest of the visit (groupId, confNo) received. False when
    // the visit is gone, cancelled or already marked.
    bool SetManifestReceived(const QString &groupId, const QString &confNo);
    // GetCancellableVisits(today) a page at a time: `count` rows (-1: all the
    // rest) from row `first` (0-based) on, in the same order.
    RowSet GetCancellableVisitsPage(const QDate &today, int first, int count) const;

    // ---- Tour-operator contracts (DataContracts.cpp) ----

    // GetVisitsNeedingContract("", "") a page at a time: `count` rows (-1:
    // all the rest) from row `first` (0-based) on, in the same order.
    RowSet GetVisitsNeedingContractPage(int first, int count) const;

    // The contracts already stored for the visit of that confirmation
    // number: ContractID, GroupID, ConfNo.
    RowSet FindContract(const QString &confNo) const;
    // Store the contract of the worksheet (the cells of ContractRecord.h)
    // under contractId, and mark its visit (confNo, with text cell GroupID)
    // as having a contract. Text values are stored without surrounding
    // blanks; GroupID, ConfNo, TransCoID, PackageID and Hotel also in upper
    // case. False, with nothing written, when the key is empty or exists,
    // the visit is gone or cancelled, or it has a contract already.
    bool AddContract(const QStringList &texts, const QList<int> &counts, const QList<double> &amounts,
                     const QVariantList &dates, const QString &package, const QString &notes, double taxRate,
                     const QString &contractId, const QString &confNo, const QString &hotel);
    // The same for the print worksheet shown after a booking.
    bool AddPrintedContract(const QStringList &texts, const PrintedContract &contract);

    // ---- Event contracts and contract deletion (DataEvents.cpp) ----

    // Adds the event/function contract of the cells (EventCell below) under
    // its account number (texts cell AcctNo): the texts, counts, dates and
    // times and notes with the amounts, the agent's name and "City, ST  ZIP".
    // Its EventID is the highest on record + 1. False, with nothing stored,
    // when the account number is empty or on record already.
    bool AddEventContract(const QStringList &texts, const QList<int> &counts, const QVariantList &dates,
                          double roomRate, double bevTipPercent, double foodTipPercent, const QStringList &notes,
                          double eventRate, double roomAfterTax, double roomsTotal, double taxRate,
                          const QString &agent, const QString &fullCity, double menuTotal);
    // Deletes the event/function contract. False when there is none.
    bool DeleteEventContract(const QString &acctNo);
    // Deletes the tour-operator contract of that number and group. When no
    // other contract of its visit remains, the visit needs one again (its
    // Contract flag goes back to "NO"). False when there is no such contract.
    bool DeleteContract(const QString &contractId, const QString &groupId);

    // ---- Sales agents (DataAgents.cpp) ----

    // AgentID, AgentName, Dept, Notes, RowVersion of every agent, by name;
    // the placeholder only when asked for.
    RowSet GetAgentList(bool withPlaceholder = false) const;
    // The agent of that key takes the name, department and notes, and every
    // group that names the agent (by key, or lacking a key by the old name)
    // takes the new name and the key; visits, contracts and events keep the
    // name they were written with. False, with nothing changed, for the
    // placeholder, a key that matches nothing, an agent changed since its
    // RowVersion was read, or a name another agent holds in any case.
    bool UpdateAgent(const QString &agentId, const QString &agentName, const QString &dept, const QString &notes,
                     const QVariant &rowVersion);
    // Hands every group of the agent named oldName (case ignored) to the
    // agent newId, who must hold newName: the groups take newId and that
    // agent's stored name. Groups lacking a key go by the old name. False,
    // with nothing changed, when either agent is gone, both are one, or no
    // group moves. No agent is renamed or deleted; visits keep their copies.
    bool ReassignAgent(const QString &oldName, const QString &newName, const QString &newId);

    // ---- Packages and transportation companies (DataCompanies.cpp) ----

    // PackageID of each package whose name or code equals the argument,
    // letter case ignored.
    RowSet FindPackage(const QString &package, const QString &packageCode) const;
    // Adds a package, its value rounded to cents (note the order: the end
    // date comes before the start date). False, with nothing stored, when
    // the key is taken or another package has that name or code.
    bool AddPackage(const QString &package, double packageValue, const QDate &expires, const QDate &starts,
                    const QString &contents, const QString &packageCode, const QString &packageId);
    // Writes a package's name, value (rounded to cents), dates, contents and
    // code. False, with nothing written, for the placeholder, a key that
    // matches nothing, a package changed since its RowVersion was read, the
    // placeholder's name, or a name or code that another package holds.
    // Visits and contracts keep their copies.
    bool UpdatePackage(const QString &packageId, const QString &package, double packageValue, const QDate &starts,
                       const QDate &expires, const QString &contents, const QString &packageCode,
                       const QVariant &rowVersion);
    // Deletes a package. False for the placeholder, a key that matches
    // nothing, or a package that a visit dated today or later and not
    // cancelled names. Older visits and contracts keep their copied name,
    // code and value; their key to the package is cleared.
    bool DeletePackage(const QString &packageId);

    // Adds a company. False, with nothing stored, when the key is taken or
    // the name is the placeholder's (blanks around it and case ignored).
    // An invalid date stores none.
    bool AddTransCo(const QString &transCo, const QString &transCoId, const QString &add1, const QDate &insBegins,
                    const QDate &insEnds, const QString &add2, const QString &city, const QString &state,
                    const QString &zip, const QString &phone, const QString &email, const QString &contact,
                    const QString &fax, const QString &url, const QString &notes);
    // Writes a company's values (the web address stays). The groups that
    // name it take its new name and, when its insurance end date changed,
    // that date as theirs; visits keep their copies. False, with nothing
    // written, for the placeholder, a key that matches nothing, a company
    // changed since its RowVersion was read, or the placeholder's name.
    bool UpdateTransCo(const QString &transCoId, const QString &transCo, const QString &add1, const QDate &insBegins,
                       const QDate &insEnds, const QString &add2, const QString &city, const QString &state,
                       const QString &zip, const QString &phone, const QString &email, const QString &contact,
                       const QString &fax, const QString &notes, const QVariant &rowVersion);
    // Deletes a company; the groups that name it go to the placeholder
    // company with no insurance end date; visits keep their copies. False
    // for the placeholder or a key that matches nothing. The name is the
    // one the window shows; the key alone decides.
    bool DeleteTransCo(const QString &transCoId, const QString &transCo);

    // ---- Tax rate and casino information (DataProperty.cpp) ----

    // The texts of the casino record as the casino windows hand them over:
    // CasinoName ... Email2 in the order of GetCasinoInfo.
    static constexpr int CasinoTextCount = 26;
    static const QStringList &casinoFields();
    // The sales-tax rate becomes `rate` (a fraction). False, with nothing
    // written, for a rate below 0 or from 1 on.
    bool SetTaxRate(double rate);
    // The casino record becomes the 26 texts and the two amounts (rounded to
    // cents); Hotel is "YES" while the hotel name, without blanks around it,
    // is not empty, "NO" otherwise. False, with nothing written, unless there
    // are 26 texts, or when the record changed since its RowVersion was read
    // (a missing record is written whatever the version).
    bool UpdateCasinoInfo(const QStringList &texts, double bagFee, double depAmt, const QVariant &rowVersion);
    // The same from 27 texts, the last one the Hotel flag as given, whatever
    // the record's version.
    bool AddCasinoInfo(const QStringList &texts, double bagFee, double depAmt);

    // ---- Report checks (DataReportChecks.cpp) ----

    // Whether the selection holds any row: one row is looked for, none is
    // read. The selection's :Now and :Today are the program clock's.
    bool HasRows(const Selections::Selection &selection) const;

    // ---- Write members ----

    bool AddAgent(const QString &agentName, const QString &agentId, const QString &dept, const QString &notes);
    // Refuses the placeholder and an agent that groups still carry.
    bool DeleteAgent(const QString &agentId);

private:
    // A long list as the database sorts it: `source` selects each row's
    // place (Place), its fields and the columns of its own order (`order`,
    // over the source's columns), and `alsoSource` (where not empty) more of
    // its rows with the same columns; `rows` reads the rows at the places
    // given as a JSON array (its first value), in their order.
    struct LongListSql
    {
        QString member;
        QString source;
        QVariantList sourceValues;
        QString order;
        QString rows;
        QVariantList rowsValues;
        QString alsoSource;
        QVariantList alsoValues;
    };
    static LongListSql longListSql(LongList list);
    static LongListSql groupListSql(LongList list);
    static LongListSql contractListSql();
    static LongListSql cancellableListSql(const QDate &today);
    static LongListSql departureListSql(const QDate &today);
    static LongListSql manifestListSql();
    // A long list of visits: `fields` of the visits in `from` (named v) where
    // `where` holds, with `values`, in `order`; `sortFields` (each followed
    // by ", ") are further columns the order may name. The rows are read back
    // at their places under the same condition.
    static LongListSql visitListSql(const QString &member, const QString &fields, const QString &from,
                                    const QString &where, const QVariantList &values, const QString &order,
                                    const QString &sortFields = QString());

    // Replaces the one casino row (Id 1), writing it when missing; with a
    // version, only a row of that version is replaced.
    bool writeCasino(const QString &member, const QStringList &texts, const QString &hotel, double bagFee,
                     double depAmt, const std::optional<QVariant> &rowVersion);
    // The visit rule every write on visits keeps, run inside its transaction:
    // the group's NextVisit becomes the date of its earliest visit dated
    // today or later that is neither cancelled nor departed (Null when none).
    void refreshNextVisit(const QString &groupId, const QString &member);
    // The one write of both contract adds.
    bool addContractRow(const QString &member, const QStringList &texts, const PrintedContract &contract);
    // The statement reading only its first row when asked to.
    static QString limitedTo(const QString &sql, Read read);

    RowSet query(const QString &member, const QString &sql, const QVariantList &values = {},
                 const QHash<QString, RowSet::Kind> &kinds = {}) const;
    int execute(const QString &member, const QString &sql, const QVariantList &values = {});

    std::unique_ptr<SqlConnection> m_db;
};
