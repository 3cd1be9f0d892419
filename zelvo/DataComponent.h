#pragma once
#include "zelvo/Keys.h"
#include "zelvo/RowSet.h"

#include <QDate>
#include <QString>

#include <memory>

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

    QString file() const;

    // How much of a selection a member reads: every row, or only the first
    // (a pre-check that asks whether there is anything to show).
    enum class Read { All, FirstRow };

    // ---- Pre-check and count members (menu entries; emptiness or count) ----

    // groupId "" gives every group, otherwise that one group.
    // Fields: GroupID, GroupName, Junket, Active.
    RowSet GetGroups(const QString &groupId) const;
    // Groups that can be booked; agrees with GetGroupsForVisit.
    RowSet GetGroupRowsForVisit() const;
    // Visits that need a tour-operator contract; agrees with GetVisitsNeedingContract("", "").
    RowSet GetGroupsNeedingContract() const;
    // Visits dated today through today + days, cancelled ones included, as the
    // advance schedules list them: days is 7, 30, 60, 90 or 180 for the 7, 30,
    // 60, 90 and 180 day schedules and the 180 day advance list; 180 also
    // agrees with GetMultiVisitGroups.
    RowSet GetUpcomingVisits(int days = 180) const;
    // Every visit on record (also the rows of "Groups By Schedule").
    RowSet GetAllVisits() const;
    // Visits that can still be cancelled: not cancelled, not departed, dated today or later.
    RowSet GetCancellableVisits(const QDate &today) const;
    // Visits waiting for their departure record; agrees with GetDepartureCandidates(day, day - 91, "").
    RowSet GetDepartureCandidateRows(const QDate &day) const;
    // Visits not cancelled whose manifest is missing, dated within the window.
    RowSet GetVisitsWithoutManifest(const QDate &from, const QDate &to) const;
    // Every tour-operator contract; agrees with GetContractList.
    RowSet GetContractRows() const;
    // Every event/function contract; with startsAfter, only those whose first
    // day is later (the 12-month review passes today - 366).
    // Fields: EventID, AcctNo, Company, PartyStart, Guests, Agent.
    RowSet GetEventList(const QDate &startsAfter = QDate()) const;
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
    // InsEnds, TransNotes, TransCoFax; every company but the placeholder, by name.
    RowSet GetTransCoList() const;
    // One field per group, every group: Schedule, TripType, PrefDay, PrefTime.
    RowSet GetGroupSchedules() const;
    RowSet GetGroupTripTypes() const;
    RowSet GetGroupPrefDays() const;
    RowSet GetGroupPrefTimes() const;
    // LastVisit of every departed visit on or after since.
    RowSet GetLastVisitsSince(const QDate &since) const;
    // Every visit: GroupID, GroupName, Contact, ConfNo, Patrons, Buses, NextVisit.
    RowSet GetGroupsWithVisits() const;
    // Groups with visits dated today through today + 180, one row each:
    // GroupID, GroupName, City, State, Contact.
    RowSet GetMultiVisitGroups() const;
    // Visits not cancelled, dated today + 1 through today + days (on the date):
    // GroupID, GroupName, City, State, Contact, Agent, NextVisit, Package,
    // Patrons, ArriveTime, Buses, Junket, ConfNo.
    RowSet GetArrivalsWithinDays(int days) const;
    RowSet GetArrivalsOnDate(const QDate &day) const;
    // The casino record (one row): CasinoName ... Email2, BagFee, DepAmt.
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
    RowSet GetGroupList(const QString &purpose) const;
    RowSet GetGroupDeleteList() const;
    RowSet GetVisitsNeedingContract(const QString &groupId, const QString &confNo) const;
    RowSet GetDepartureCandidates(const QDate &today, const QDate &since, const QString &groupId) const;
    RowSet GetManifestPendingVisits() const;
    RowSet GetContractList() const;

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
    // gone or no agent has that name.
    bool UpdateGroup(const QStringList &cells, const QString &notes, const QDate &insExpires, int miles,
                     const QVariant &areaCode, int tripsPerYear);
    // Deletes the group and writes its tblDeletes row from the stored group
    // (City "City, ST", DeleteDate today); groupName receives the stored
    // name. False, with nothing written, while the group has a visit that
    // can still be cancelled (dated today or later, neither cancelled nor
    // departed), or when it is gone. Its other visits, departures,
    // cancellations and contracts stay.
    bool DeleteGroup(const QString &groupId, QString &groupName);

    // ---- Visits: booking (DataVisits.cpp) ----

    // Every package, the placeholder included: PackageID, Package, Starts,
    // Expires, PackageValue, Contents, PackageCode; by name, as GetPackageRows.
    RowSet GetPackageList() const;

    // ---- Visits: departures, cancellations, manifests (DataDepartures.cpp) ----

    // ---- Tour-operator contracts (DataContracts.cpp) ----

    // ---- Event contracts and contract deletion (DataEvents.cpp) ----

    // ---- Sales agents (DataAgents.cpp) ----

    // ---- Packages and transportation companies (DataCompanies.cpp) ----

    // ---- Tax rate and casino information (DataProperty.cpp) ----

    // ---- Report checks (DataReportChecks.cpp) ----

    // Whether the selection holds any row: one row is looked for, none is
    // read. The selection's :Now and :Today are the program clock's.
    bool HasRows(const Selections::Selection &selection) const;

    // ---- Write members ----

    bool AddAgent(const QString &agentName, const QString &agentId, const QString &dept, const QString &notes);
    // Refuses the placeholder and an agent that groups still carry.
    bool DeleteAgent(const QString &agentId);

private:
    // The visit rule every write on visits keeps, run inside its transaction:
    // the group's NextVisit becomes the date of its earliest visit dated
    // today or later that is neither cancelled nor departed (Null when none).
    void refreshNextVisit(const QString &groupId, const QString &member);
    // The statement reading only its first row when asked to.
    static QString limitedTo(const QString &sql, Read read);

    RowSet query(const QString &member, const QString &sql, const QVariantList &values = {},
                 const QHash<QString, RowSet::Kind> &kinds = {}) const;
    int execute(const QString &member, const QString &sql, const QVariantList &values = {});

    std::unique_ptr<SqlConnection> m_db;
};
