#include "zelvo/Schema.h"

#include "platform/Error.h"
#include "platform/Paths.h"
#include "zelvo/SqlConnection.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QUuid>

#include <algorithm>

namespace {

using Schema::Column;
using Schema::Table;
using Schema::Type;

Column text(const char *name, const char *constraint = "") { return {QString::fromLatin1(name), Type::Text, QString::fromLatin1(constraint)}; }
Column integer(const char *name, const char *constraint = "") { return {QString::fromLatin1(name), Type::Integer, QString::fromLatin1(constraint)}; }
Column real(const char *name, const char *constraint = "") { return {QString::fromLatin1(name), Type::Real, QString::fromLatin1(constraint)}; }
Column date(const char *name, const char *constraint = "") { return {QString::fromLatin1(name), Type::Date, QString::fromLatin1(constraint)}; }
Column time(const char *name, const char *constraint = "") { return {QString::fromLatin1(name), Type::Time, QString::fromLatin1(constraint)}; }

std::vector<Table> buildTables()
{
    std::vector<Table> t;

    t.push_back({QStringLiteral("tblAgents"), {
        text("AgentID", "NOT NULL PRIMARY KEY"),
        text("AgentName", "NOT NULL UNIQUE"),
        text("Dept", "DEFAULT ''"),
        text("Notes", "DEFAULT ''"),
        integer("RowVersion", "NOT NULL DEFAULT 0"),
    }, {}});

    t.push_back({QStringLiteral("tblTransCo"), {
        text("TransCoID", "NOT NULL PRIMARY KEY"),
        text("TransCo", "NOT NULL"),
        text("TransCoAdd1"), text("TransCoAdd2"), text("TransCoCity"), text("TransCoState"), text("TransCoZip"),
        text("TransCoContact"), text("TransCoPhone"), text("TransCoFAX"), text("TransCoEmail"), text("TransCoURL"),
        date("InsBegins"), date("InsEnds"),
        text("TransNotes"), text("Junket"), text("Status"),
        integer("RowVersion", "NOT NULL DEFAULT 0"),
    }, {}});

    t.push_back({QStringLiteral("tblPackages"), {
        text("PackageID", "NOT NULL PRIMARY KEY"),
        text("Package", "NOT NULL UNIQUE"),
        text("PackageCode"),
        real("PackageValue", "DEFAULT 0"),
        date("Starts"), date("Expires"),
        text("Contents"),
        integer("RowVersion", "NOT NULL DEFAULT 0"),
    }, {}});

    // One row per tour group. AgentID names the agent whose name Agent holds.
    t.push_back({QStringLiteral("tblMain"), {
        text("GroupID", "NOT NULL PRIMARY KEY"),
        text("GroupName"), text("Contact"), text("Add1"), text("Add2"), text("City"), text("State"), text("Zip"),
        integer("AreaCode"), text("Phone1"), text("Fax"), text("Email"), text("URL"),
        text("Junket", "DEFAULT 'BUS'"),
        text("Active", "DEFAULT 'YES'"), text("Reserve", "DEFAULT 'NO'"), text("Insurance", "DEFAULT 'NO'"),
        date("InsExpires"),
        text("W9", "DEFAULT 'NO'"), text("IsCorp", "DEFAULT 'NO'"), text("Leisure", "DEFAULT 'NO'"),
        text("TaxID"), text("Schedule"), integer("TripsPerYear", "DEFAULT 0"),
        text("TripType"), text("PrefDay"), text("PrefTime"),
        integer("Miles", "DEFAULT 0"), text("Notes"),
        text("Agent"), text("TransCo"), text("TransCoID"),
        integer("Trips", "DEFAULT 0"), integer("TotalPatrons", "DEFAULT 0"),
        real("TotalCoinIn", "DEFAULT 0"), real("AvgCoinIn", "DEFAULT 0"), real("TotalPaidPerHead", "DEFAULT 0.01"),
        date("LastVisit"), date("NextVisit"),
        real("Theo", "DEFAULT 0"),
        text("NoShow", "DEFAULT 'NO'"), integer("NoShowTimes", "DEFAULT 0"), date("NoShowDate"),
        text("Cancel", "DEFAULT 'NO'"),
        text("AgentID", "REFERENCES tblAgents (AgentID)"),
        integer("RowVersion", "NOT NULL DEFAULT 0"),
    }, {}});

    // One row per booked visit, with copies of its group's data.
    std::vector<Column> visit = {
        text("GroupID", "NOT NULL"), text("ConfNo", "NOT NULL UNIQUE"),
        date("NextVisit"), time("ArriveTime"), date("AddDate"),
        integer("Patrons", "DEFAULT 0"), integer("Buses", "DEFAULT 0"), integer("StayLength", "DEFAULT 0"),
        text("Agent"), text("Package"), text("TransCo"),
        text("PackageCode"), real("PackageValue", "DEFAULT 0"), date("PackageExpires"),
        text("Deposit", "DEFAULT 'NO'"), text("Meeting", "DEFAULT 'NO'"), text("Luggage", "DEFAULT 'NO'"), text("Hotel", "DEFAULT 'NO'"),
        real("DepAmt", "DEFAULT 0"), real("LuggageFee", "DEFAULT 0"),
        integer("Nights", "DEFAULT 0"), integer("Rooms", "DEFAULT 0"), integer("CompRooms", "DEFAULT 0"),
        real("CompRate", "DEFAULT 0"), real("RoomAmt", "DEFAULT 0"), real("TotalRoomAmt", "DEFAULT 0"),
        real("PaidPerHead", "DEFAULT 0"), real("TripPerHead", "DEFAULT 0"),
        text("PayType"), text("CardType"), text("CardNumber"), text("CardExpDate"), text("NameOnCard"),
        text("Notes"),
        text("Manifest", "DEFAULT 'NO'"), text("Contract", "DEFAULT 'NO'"), text("Cancel", "DEFAULT 'NO'"),
        text("Cancellation", "DEFAULT 'NO'"), text("New"),
        date("ArriveDate"), date("DepartDate"), time("DepartTime"),
        real("CoinIn", "DEFAULT 0"), real("AvgCoinIn", "DEFAULT 0"), real("TotalCoinIn", "DEFAULT 0"),
        integer("Trips", "DEFAULT 0"), date("LastVisit"), real("Theo", "DEFAULT 0"),
        text("GroupName"), text("Contact"), text("Add1"), text("Add2"), text("City"), text("State"), text("Zip"),
        integer("AreaCode"), text("Phone1"), text("Fax"), text("Email"), text("Junket"), text("Active"),
        text("Insurance"), date("InsExpires"), text("Leisure"), text("TaxID"), text("TripType"), text("W9"),
        text("Schedule"),
        text("HotelNotes"),
    };
    for (const char *room : {"SingleRoomS", "SingleRoomNS", "DoubleRoomS", "DoubleRoomNS", "TripleRoomS",
                             "TripleRoomNS", "QuadRoomS", "QuadRoomNS", "SuiteRoomS", "SuiteRoomNS",
                             "HandicapSingleS", "HandicapSingleNS", "HandicapDoubleS", "HandicapDoubleNS",
                             "HandicapTripleS", "HandicapTripleNS", "HandicapQuadS", "HandicapQuadNS",
                             "HandicapSuiteS", "HandicapSuiteNS"})
        visit.push_back(integer(room, "DEFAULT 0"));
    // Keys the booking passes and the keys drawn for the hotel stay and at departure.
    visit.push_back(text("AgentID"));
    visit.push_back(text("PackageID"));
    visit.push_back(text("TransCoID"));
    visit.push_back(text("HotelID", "UNIQUE"));
    visit.push_back(text("VisitID", "UNIQUE"));
    t.push_back({QStringLiteral("tblNewVisits"), visit, {}});

    // One row per recorded departure; a visit departs once.
    t.push_back({QStringLiteral("tblDepartures"), {
        text("GroupID", "NOT NULL"), text("GroupName"), text("ConfNo", "NOT NULL"),
        date("ArriveDate"), time("ArriveTime"), date("DepartDate"), time("DepartTime"),
        integer("Patrons", "DEFAULT 0"), text("BusNo"), integer("StayLength", "DEFAULT 0"),
        text("DepartureID", "UNIQUE"), text("VisitID"),
    }, {QStringLiteral("UNIQUE (GroupID, ConfNo)")}});

    t.push_back({QStringLiteral("tblCancel"), {
        text("GroupID"), text("GroupName"), text("ConfNo"), text("TransCo"), text("TransCoID"),
        text("Contact"), text("Agent"), text("Junket"), integer("AreaCode"), text("Phone1"),
        integer("Patrons", "DEFAULT 0"), date("CancelDate"),
        // The visit's date is CancelDate (what the cancellations report
        // selects); the day it was cancelled is CancelledOn.
        date("CancelledOn"),
    }, {}});

    t.push_back({QStringLiteral("tblDeletes"), {
        text("GroupID"), text("GroupName"), text("Contact"), text("City"), integer("AreaCode"), text("Phone1"),
        integer("Trips", "DEFAULT 0"), real("TotalPaidPerHead", "DEFAULT 0"), date("DeleteDate"),
    }, {}});

    // One row per tour-operator contract; GroupID, ConfNo, Hotel and Active tie it to its visit.
    t.push_back({QStringLiteral("tblContract"), {
        text("ContractID", "NOT NULL PRIMARY KEY"),
        text("GroupName"), text("TransCo"), text("Contact"), text("Email"), text("Fax"), text("Add1"), text("Add2"),
        text("Agent"), text("Package"), text("Notes"), text("City"), text("Phone"),
        date("ArriveDate"), time("ArriveTime"), date("DepartDate"), time("DepartTime"),
        integer("Patrons", "DEFAULT 0"), integer("Buses", "DEFAULT 0"), integer("Rooms", "DEFAULT 0"),
        integer("CompRooms", "DEFAULT 0"), integer("Nights", "DEFAULT 0"), integer("StayLength", "DEFAULT 0"),
        real("RoomRate", "DEFAULT 0"), real("TaxRate", "DEFAULT 0"), real("TaxAmt", "DEFAULT 0"),
        real("RoomAfterTax", "DEFAULT 0"), real("TotalTax", "DEFAULT 0"), real("TotalRoomAmt", "DEFAULT 0"),
        real("BagFee", "DEFAULT 0"), real("DepositAmt", "DEFAULT 0"), real("TotalAmt", "DEFAULT 0"),
        real("BalanceDue", "DEFAULT 0"),
        text("PayType"), text("CardType"), text("NameOnCard"), text("CardNumber"), text("ExpDate"),
        text("CheckNumber"), text("FakeCardNo"),
        text("GroupID"), text("ConfNo"), text("Hotel", "DEFAULT 'NO'"), text("Active", "DEFAULT 'YES'"),
        text("TransCoID"), text("PackageID"),
    }, {}});

    t.push_back({QStringLiteral("tblEvents"), {
        text("AcctNo", "NOT NULL PRIMARY KEY"), integer("EventID"),
        text("Company"), text("Add1"), text("Add2"), text("FullCity"), integer("AreaCode"),
        text("Phone1"), text("Fax"), text("Phone1Ext"), text("Email"), text("Contact1"), text("Contact2"),
        text("Agent"), text("PartyType"), text("Location"),
        date("PartyStart"), date("PartyEnd"), time("PartyStartTime"), time("PartyEndTime"),
        integer("Guests", "DEFAULT 0"), real("EventRate", "DEFAULT 0"), text("Hotel", "DEFAULT 'NO'"),
        integer("NightsInHotel", "DEFAULT 0"), integer("PaidRooms", "DEFAULT 0"), integer("CompRooms", "DEFAULT 0"),
        text("RoomBlock"), real("RoomRate", "DEFAULT 0"), real("RoomAfterTax", "DEFAULT 0"),
        real("RoomsTotal", "DEFAULT 0"), real("TaxRate", "DEFAULT 0"),
        text("BarTender", "DEFAULT 'NO'"), integer("NoOfBarTenders", "DEFAULT 0"), time("BeginBar"), time("EndBar"),
        text("BevTip", "DEFAULT 'NO'"), text("FoodTip", "DEFAULT 'NO'"),
        real("BevTipPercent", "DEFAULT 0"), real("FoodTipPercent", "DEFAULT 0"),
        text("Security", "DEFAULT 'NO'"), text("Trans", "DEFAULT 'NO'"),
        date("PubSetUpDate"), time("PubSetUpTime"),
        text("Menu"), text("BevNeed"), text("PublicNeed"), text("SetUpNeed"), text("StaffNeed"),
        text("SpecialNeed"), text("HotelNeed"), text("Notes"),
        real("MenuTotal", "DEFAULT 0"),
    }, {}});

    // State and province codes; Country is 'US' or 'CA', SortOrder the display order.
    t.push_back({QStringLiteral("tblStates"), {
        text("State", "NOT NULL PRIMARY KEY"), text("StateFull", "NOT NULL"),
        text("Country", "NOT NULL DEFAULT 'US'"), integer("SortOrder", "NOT NULL DEFAULT 0"),
    }, {}});

    t.push_back({QStringLiteral("tblSchedules"), {
        text("Schedule", "NOT NULL PRIMARY KEY"), integer("SortOrder", "NOT NULL DEFAULT 0"),
    }, {}});

    t.push_back({QStringLiteral("tblZipCodes"), {
        text("City"), text("State"), text("ZipCode"),
    }, {}});

    // Exactly one row each: Id is always 1.
    t.push_back({QStringLiteral("tblTaxRate"), {
        integer("Id", "NOT NULL PRIMARY KEY CHECK (Id = 1)"), real("TaxRate", "NOT NULL DEFAULT 0"),
    }, {}});

    std::vector<Column> casino = {integer("Id", "NOT NULL PRIMARY KEY CHECK (Id = 1)")};
    for (const char *name : {"CasinoName", "Dept1", "Add1", "City1", "State1", "Zip1", "Phone1", "Ext1", "Fax1",
                             "OpenMonFri", "OpenSat", "OpenSun", "Email1", "HotelName", "Dept2", "Add3", "City2",
                             "State2", "Zip2", "Phone2", "Ext2", "Fax2", "CheckInST", "CheckInFS", "CheckOutTime",
                             "Email2"})
        casino.push_back(text(name, "DEFAULT ''"));
    casino.push_back(real("BagFee", "DEFAULT 0"));
    casino.push_back(real("DepAmt", "DEFAULT 0"));
    casino.push_back(text("Hotel", "DEFAULT 'NO'"));
    casino.push_back(integer("RowVersion", "NOT NULL DEFAULT 0"));
    t.push_back({QStringLiteral("tblCasino"), casino, {}});

    // The key counters: the last number issued per family; they never go back.
    t.push_back({QStringLiteral("tblCounters"), {
        text("Family", "NOT NULL PRIMARY KEY"), integer("Value", "NOT NULL DEFAULT 0"),
    }, {}});

    return t;
}

const char *const Indexes[] = {
    "CREATE INDEX ixMainGroupName ON tblMain (GroupName)",
    "CREATE INDEX ixMainState ON tblMain (State)",
    "CREATE INDEX ixMainAgentID ON tblMain (AgentID)",
    "CREATE INDEX ixMainAgent ON tblMain (Agent)",
    "CREATE INDEX ixMainTransCoID ON tblMain (TransCoID)",
    "CREATE INDEX ixMainTotalCoinIn ON tblMain (TotalCoinIn)",
    "CREATE INDEX ixMainLastVisit ON tblMain (LastVisit)",
    "CREATE INDEX ixVisitsGroupID ON tblNewVisits (GroupID, NextVisit)",
    "CREATE INDEX ixVisitsNextVisit ON tblNewVisits (NextVisit)",
    "CREATE INDEX ixVisitsLastVisit ON tblNewVisits (LastVisit)",
    "CREATE INDEX ixVisitsDepartDate ON tblNewVisits (DepartDate)",
    "CREATE INDEX ixDeparturesDepartDate ON tblDepartures (DepartDate)",
    "CREATE INDEX ixCancelCancelDate ON tblCancel (CancelDate)",
    "CREATE INDEX ixCancelVisit ON tblCancel (GroupID, ConfNo)",
    "CREATE INDEX ixDeletesDeleteDate ON tblDeletes (DeleteDate)",
    "CREATE INDEX ixContractConfNo ON tblContract (ConfNo)",
    "CREATE INDEX ixContractGroupID ON tblContract (GroupID)",
    "CREATE INDEX ixEventsPartyStart ON tblEvents (PartyStart)",
    "CREATE INDEX ixTransCoName ON tblTransCo (TransCo)",
    "CREATE INDEX ixZipCodesZipCode ON tblZipCodes (ZipCode)",
    "CREATE INDEX ixZipCodesCity ON tblZipCodes (City)",
    // Layout version 2: the orders of the report lists, so that a window of
    // visits or departures and the lists by group name come without a sort.
    "CREATE INDEX ixVisitsArrival ON tblNewVisits (NextVisit, ArriveTime, GroupName, ConfNo)",
    "CREATE INDEX ixDeparturesOrder ON tblDepartures (DepartDate, DepartTime, GroupName, ConfNo)",
    "CREATE INDEX ixMainGroupNameID ON tblMain (GroupName, GroupID)",
    // Layout version 3: the visits that can still be cancelled (neither
    // cancelled nor departed), by group for each group's next visit and by
    // date for the cancellation list. Each holds every column its reader
    // needs, so it reads the index alone.
    "CREATE INDEX ixVisitsOpenByGroup ON tblNewVisits (GroupID, NextVisit, Cancel, VisitID) "
    "WHERE Cancel = 'NO' AND VisitID IS NULL",
    "CREATE INDEX ixVisitsOpenByDate ON tblNewVisits (NextVisit, ArriveTime, GroupName, GroupID, Patrons, Buses, "
    "Contact, ConfNo, Agent, TransCo, Junket, AreaCode, Phone1, TransCoID, Cancel, VisitID) "
    "WHERE Cancel = 'NO' AND VisitID IS NULL",
    // Layout version 4: every visit by the group's schedule, so that the
    // list by schedule shows its first page without sorting every visit.
    "CREATE INDEX ixVisitsSchedule ON tblNewVisits (Schedule, GroupName, NextVisit)",
    // Layout version 6: the visits whose manifest is still to come, by date,
    // holding every column the manifest list shows or selects by, so that
    // the list and each of its orders read the index's few pages for the
    // list's two months alone instead of a visit row scattered somewhere in
    // the table for each line.
    "CREATE INDEX ixVisitsManifestDue ON tblNewVisits (NextVisit, GroupName, GroupID, City, State, ConfNo, Contact, "
    "TransCo, Agent, Manifest, Cancel) WHERE Manifest = 'NO' AND Cancel = 'NO'",
    // Layout version 7: what the year-to-date charts and a header click of
    // the other long lists read, so that each reads an index's few pages in
    // their order instead of a row scattered somewhere in the table for each
    // line:
    // - every group by name with the columns the charts count;
    "CREATE INDEX ixMainCharts ON tblMain (GroupName, GroupID, Schedule, TripType, PrefDay, PrefTime)",
    // - the open visits by date, with every column the departure window
    //   and the contract worksheet show or select by;
    "CREATE INDEX ixVisitsOpenColumns ON tblNewVisits (NextVisit, ArriveTime, GroupName, ConfNo, GroupID, Contact, "
    "Agent, Patrons, Buses, Package, PackageID, PackageValue, Nights, StayLength, Rooms, CompRooms, CompRate, Hotel, "
    "LuggageFee, PaidPerHead, CoinIn, Junket, Add1, Add2, City, State, Zip, AreaCode, Phone1, Fax, Email, TransCo, "
    "TransCoID, DepAmt, PayType, CardType, CardNumber, CardExpDate, NameOnCard, DepartDate, DepartTime, Notes, "
    "Contract, Cancel, VisitID) WHERE Cancel = 'NO' AND VisitID IS NULL",
    // - the departed visits without a contract, by date (those dated today
    //   are still on the contract worksheet);
    "CREATE INDEX ixVisitsDepartedUncontracted ON tblNewVisits (NextVisit) "
    "WHERE VisitID IS NOT NULL AND Contract = 'NO' AND Cancel = 'NO'",
    // - each group's open visits by date, with the columns of its next visit
    //   that the group list shows;
    "CREATE INDEX ixVisitsNextOpen ON tblNewVisits (GroupID, NextVisit, ConfNo, Package, PackageCode, Cancel, VisitID) "
    "WHERE Cancel = 'NO' AND VisitID IS NULL",
    // - each group's visits by date, with the columns of its latest visit
    //   that the group lists of the report windows show;
    "CREATE INDEX ixVisitsLatest ON tblNewVisits (GroupID, NextVisit, ConfNo, GroupName, Contact, Patrons, Buses, "
    "City, State)",
    // - the groups by key with their names, to look up each group's visits
    //   in the order of those two indexes.
    "CREATE INDEX ixMainGroupIDName ON tblMain (GroupID, GroupName)",
};

// The indexes each layout version adds to the one before.
const QStringList IndexesOfVersion2 = {"ixVisitsArrival", "ixDeparturesOrder", "ixMainGroupNameID"};
const QStringList IndexesOfVersion3 = {"ixVisitsOpenByGroup", "ixVisitsOpenByDate"};
const QStringList IndexesOfVersion4 = {"ixVisitsSchedule"};
const QStringList IndexesOfVersion6 = {"ixVisitsManifestDue"};
const QStringList IndexesOfVersion7 = {"ixMainCharts", "ixVisitsOpenColumns", "ixVisitsDepartedUncontracted",
                                       "ixVisitsNextOpen", "ixVisitsLatest", "ixMainGroupIDName"};

// The tables whose rows carry a RowVersion, and the columns a change of
// which moves it on: every column but the version itself and, in tblMain,
// the figures the component keeps from the visits (totals, visit dates), so
// that a booking or a departure is no change of the group a window shows.
struct VersionedTable
{
    const char *table;
    const char *trigger;
    QStringList notWatched;
};

const VersionedTable VersionedTables[] = {
    {"tblMain", "tgMainVersion",
     {"Trips", "TotalPatrons", "TotalCoinIn", "AvgCoinIn", "TotalPaidPerHead", "LastVisit", "NextVisit", "Theo",
      "NoShow", "NoShowTimes", "NoShowDate", "Cancel"}},
    {"tblAgents", "tgAgentsVersion", {}},
    {"tblPackages", "tgPackagesVersion", {}},
    {"tblTransCo", "tgTransCoVersion", {}},
    {"tblCasino", "tgCasinoVersion", {}},
};

// Layout version 5: a trigger per versioned table moves RowVersion on by one
// whenever an update changes a watched value (letter case counts), whoever
// writes it; an update that writes the same values leaves it.
QStringList versionTriggers()
{
    QStringList statements;
    for (const VersionedTable &versioned : VersionedTables) {
        const QString table = QString::fromLatin1(versioned.table);
        QStringList changed;
        for (const QString &column : Schema::columnNames(table))
            if (column != QLatin1String("RowVersion") && !versioned.notWatched.contains(column))
                changed << QStringLiteral("NEW.\"%1\" IS NOT OLD.\"%1\" COLLATE BINARY").arg(column);
        statements << QStringLiteral("CREATE TRIGGER %1 AFTER UPDATE ON %2 FOR EACH ROW WHEN %3 "
                                     "BEGIN UPDATE %2 SET RowVersion = OLD.RowVersion + 1 WHERE rowid = NEW.rowid; END")
                          .arg(QString::fromLatin1(versioned.trigger), table, changed.join(QStringLiteral(" OR ")));
    }
    return statements;
}

QString sqlType(Type type)
{
    switch (type) {
    case Type::Text: return QStringLiteral("TEXT COLLATE NOCASE");
    case Type::Integer: return QStringLiteral("INTEGER");
    case Type::Real: return QStringLiteral("REAL");
    case Type::Date:
    case Type::Time: return QStringLiteral("TEXT");
    }
    return QStringLiteral("TEXT");
}

QString createStatement(const Table &table)
{
    QStringList parts;
    for (const Column &c : table.columns) {
        QString part = QStringLiteral("\"%1\" %2").arg(c.name, sqlType(c.type));
        if (!c.constraint.isEmpty())
            part += QLatin1Char(' ') + c.constraint;
        parts << part;
    }
    parts << table.tableConstraints;
    return QStringLiteral("CREATE TABLE %1 (\n  %2\n)").arg(table.name, parts.join(QStringLiteral(",\n  ")));
}

struct Place
{
    const char *code;
    const char *name;
};

// The US states, the District of Columbia, the territories and the armed
// forces codes: every code the postal data uses, in the order of their names.
const Place States[] = {
    {"AL", "Alabama"}, {"AK", "Alaska"}, {"AS", "American Samoa"}, {"AZ", "Arizona"}, {"AR", "Arkansas"},
    {"AA", "Armed Forces Americas"}, {"AE", "Armed Forces Europe"}, {"AP", "Armed Forces Pacific"},
    {"CA", "California"}, {"CO", "Colorado"}, {"CT", "Connecticut"}, {"DE", "Delaware"},
    {"DC", "District of Columbia"}, {"FM", "Federated States of Micronesia"}, {"FL", "Florida"},
    {"GA", "Georgia"}, {"GU", "Guam"}, {"HI", "Hawaii"}, {"ID", "Idaho"}, {"IL", "Illinois"}, {"IN", "Indiana"},
    {"IA", "Iowa"}, {"KS", "Kansas"}, {"KY", "Kentucky"}, {"LA", "Louisiana"}, {"ME", "Maine"},
    {"MH", "Marshall Islands"}, {"MD", "Maryland"}, {"MA", "Massachusetts"}, {"MI", "Michigan"},
    {"MN", "Minnesota"}, {"MS", "Mississippi"}, {"MO", "Missouri"}, {"MT", "Montana"}, {"NE", "Nebraska"},
    {"NV", "Nevada"}, {"NH", "New Hampshire"}, {"NJ", "New Jersey"}, {"NM", "New Mexico"}, {"NY", "New York"},
    {"NC", "North Carolina"}, {"ND", "North Dakota"}, {"MP", "Northern Mariana Islands"}, {"OH", "Ohio"},
    {"OK", "Oklahoma"}, {"OR", "Oregon"}, {"PW", "Palau"}, {"PA", "Pennsylvania"}, {"PR", "Puerto Rico"},
    {"RI", "Rhode Island"}, {"SC", "South Carolina"}, {"SD", "South Dakota"}, {"TN", "Tennessee"},
    {"TX", "Texas"}, {"UT", "Utah"}, {"VT", "Vermont"}, {"VI", "Virgin Islands"}, {"VA", "Virginia"},
    {"WA", "Washington"}, {"WV", "West Virginia"}, {"WI", "Wisconsin"}, {"WY", "Wyoming"},
};

const Place Provinces[] = {
    {"AB", "Alberta"}, {"BC", "British Columbia"}, {"MB", "Manitoba"}, {"NB", "New Brunswick"},
    {"NL", "Newfoundland and Labrador"}, {"NS", "Nova Scotia"}, {"NT", "Northwest Territories"},
    {"NU", "Nunavut"}, {"ON", "Ontario"}, {"PE", "Prince Edward Island"}, {"QC", "Quebec"},
    {"SK", "Saskatchewan"}, {"YT", "Yukon"},
};

const char *const ScheduleNames[] = {
    "Daily", "2 Times A Week", "3 Times A Week", "4 Times A Week", "5 Times A Week", "6 Times A Week",
    "Weekly", "SemiMonthly", "Monthly", "Quarterly", "SemiAnnual", "Annual", "Irregular",
};

const char *const CounterFamilies[] = {
    "NewGroupID", "NewConfNo", "NewHotelID", "NewContractID", "NewEventID", "NewTransCoID",
    "NewAgentID", "NewPackageID", "NewVisitID", "NewDepartureID",
};

void writeLayout(SqlConnection &db)
{
    for (const Table &table : Schema::tables())
        db.exec(createStatement(table), {}, QStringLiteral("Create ") + table.name);
    for (const char *index : Indexes)
        db.exec(QString::fromLatin1(index), {}, QStringLiteral("Create index"));
    for (const QString &trigger : versionTriggers())
        db.exec(trigger, {}, QStringLiteral("Create trigger"));
}

void writeStartingRows(SqlConnection &db)
{
    const QString op = QStringLiteral("Create database");
    db.exec(QStringLiteral("INSERT INTO tblAgents (AgentID, AgentName, Dept, Notes) VALUES (?, ?, '', '')"),
            {Schema::PlaceholderAgentID, Schema::PlaceholderAgent}, op);
    db.exec(QStringLiteral("INSERT INTO tblTransCo (TransCoID, TransCo, TransCoAdd1, TransCoAdd2, TransCoCity, "
                           "TransCoState, TransCoZip, TransCoContact, TransCoPhone, TransCoFAX, TransCoEmail, "
                           "TransCoURL, TransNotes) VALUES (?, ?, '', '', '', '', '', '', '', '', '', '', '')"),
            {Schema::PlaceholderTransCoID, Schema::PlaceholderTransCo}, op);
    // The placeholder package never expires, so no list that drops expired packages drops it.
    db.exec(QStringLiteral("INSERT INTO tblPackages (PackageID, Package, PackageCode, PackageValue, Starts, Expires, "
                           "Contents) VALUES (?, ?, '', 0, '2000-01-01', '9999-12-31', '')"),
            {Schema::PlaceholderPackageID, Schema::PlaceholderPackage}, op);

    QSqlQuery place = db.prepare(QStringLiteral("INSERT INTO tblStates (State, StateFull, Country, SortOrder) "
                                                "VALUES (?, ?, ?, ?)"), op);
    int order = 0;
    for (const Place &p : States)
        db.run(place, {QString::fromLatin1(p.code), QString::fromLatin1(p.name), QStringLiteral("US"), ++order}, op);
    for (const Place &p : Provinces)
        db.run(place, {QString::fromLatin1(p.code), QString::fromLatin1(p.name), QStringLiteral("CA"), ++order}, op);

    QSqlQuery schedule = db.prepare(QStringLiteral("INSERT INTO tblSchedules (Schedule, SortOrder) VALUES (?, ?)"), op);
    order = 0;
    for (const char *name : ScheduleNames)
        db.run(schedule, {QString::fromLatin1(name), ++order}, op);

    db.exec(QStringLiteral("INSERT INTO tblTaxRate (Id, TaxRate) VALUES (1, 0)"), {}, op);
    db.exec(QStringLiteral("INSERT INTO tblCasino (Id) VALUES (1)"), {}, op);

    QSqlQuery counter = db.prepare(QStringLiteral("INSERT INTO tblCounters (Family, Value) VALUES (?, 0)"), op);
    for (const char *family : CounterFamilies)
        db.run(counter, {QString::fromLatin1(family)}, op);
}

} // namespace

QString Schema::fileName()
{
    return QStringLiteral("Zelvo.mdb");
}

QString Schema::filePath(const QString &folder)
{
    return QDir(QFileInfo(folder).absoluteFilePath()).filePath(fileName());
}

const std::vector<Schema::Table> &Schema::tables()
{
    static const std::vector<Table> all = buildTables();
    return all;
}

const Schema::Table *Schema::table(const QString &name)
{
    for (const Table &t : tables())
        if (t.name.compare(name, Qt::CaseInsensitive) == 0)
            return &t;
    return nullptr;
}

QStringList Schema::columnNames(const QString &tableName)
{
    QStringList names;
    if (const Table *t = table(tableName))
        for (const Column &c : t->columns)
            names << c.name;
    return names;
}

Schema::Type Schema::typeOfColumn(const QString &columnName)
{
    static const QHash<QString, Type> types = [] {
        QHash<QString, Type> map;
        for (const Table &t : tables())
            for (const Column &c : t.columns)
                map.insert(c.name.toLower(), c.type);
        return map;
    }();
    return types.value(columnName.toLower(), Type::Text);
}

QStringList Schema::indexStatements()
{
    QStringList statements;
    for (const char *index : Indexes)
        statements << QString::fromLatin1(index);
    return statements;
}

QString Schema::zipCodesFile()
{
    return QDir(Paths::shareDir()).filePath(QStringLiteral("data/zipcodes.txt"));
}

int Schema::loadZipCodes(SqlConnection &db, const QString &file)
{
    const QString op = QStringLiteral("Load postal data");
    QFile in(file);
    if (!in.exists())
        return 0;
    if (!in.open(QIODevice::ReadOnly))
        throw AppError(ErrorNumber::PathFileAccess,
                       QStringLiteral("The postal data file \"%1\" cannot be read: %2").arg(file, in.errorString()));
    const QString text = QString::fromUtf8(in.readAll());
    in.close();
    const auto bad = [&file](int line) {
        return AppError(ErrorNumber::DatabaseError,
                        QStringLiteral("The postal data file \"%1\" is damaged at line %2: "
                                       "a line holds a five-digit ZIP code, a city and a two-letter state, separated by tabs.")
                            .arg(file)
                            .arg(line));
    };

    // Many rows to a statement: the load is one of the largest writes the
    // program makes, and a statement per row would cost most of its time.
    constexpr int RowsPerStatement = 300;
    const QString oneRow = QStringLiteral("(?, ?, ?)");
    QStringList fullRows;
    for (int i = 0; i < RowsPerStatement; ++i)
        fullRows << oneRow;
    QSqlQuery insertMany = db.prepare(QStringLiteral("INSERT INTO tblZipCodes (City, State, ZipCode) VALUES ")
                                          + fullRows.join(QLatin1Char(',')), op);
    QVariantList batch;
    batch.reserve(RowsPerStatement * 3);
    const auto flush = [&](bool all) {
        if (batch.size() == RowsPerStatement * 3) {
            db.run(insertMany, batch, op);
        } else if (all && !batch.isEmpty()) {
            QStringList rows;
            for (qsizetype i = 0; i < batch.size() / 3; ++i)
                rows << oneRow;
            db.exec(QStringLiteral("INSERT INTO tblZipCodes (City, State, ZipCode) VALUES ") + rows.join(QLatin1Char(',')),
                    batch, op);
        } else {
            return;
        }
        batch.clear();
    };

    // The indexes of the table are built once after the rows are in, which
    // is quicker than keeping them up to date row by row.
    QStringList indexes;
    for (const char *index : Indexes) {
        const QString statement = QString::fromLatin1(index);
        if (statement.contains(QLatin1String(" ON tblZipCodes ")))
            indexes << statement;
    }
    for (const QString &statement : std::as_const(indexes))
        db.exec(QStringLiteral("DROP INDEX IF EXISTS ") + statement.section(QLatin1Char(' '), 2, 2), {}, op);

    int count = 0;
    int lineNumber = 0;
    for (QStringView line : QStringView(text).split(QLatin1Char('\n'))) {
        ++lineNumber;
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (line.isEmpty())
            continue;
        const QList<QStringView> fields = line.split(QLatin1Char('\t'));
        if (fields.size() != 3)
            throw bad(lineNumber);
        if (lineNumber == 1 && fields.at(0) == QLatin1String("ZipCode"))
            continue;
        const QStringView zip = fields.at(0);
        const bool digits = zip.size() == 5
                            && std::all_of(zip.begin(), zip.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
        if (!digits || fields.at(1).isEmpty() || fields.at(2).size() != 2)
            throw bad(lineNumber);
        batch << fields.at(1).toString() << fields.at(2).toString() << zip.toString();
        flush(false);
        ++count;
    }
    // A file without a single place (empty, or its header line alone) would
    // leave the look-ups empty for good, as a missing one would.
    if (count == 0)
        throw AppError(ErrorNumber::DatabaseError,
                       QStringLiteral("The postal data file \"%1\" holds no places: "
                                      "a line holds a five-digit ZIP code, a city and a two-letter state, separated by tabs.")
                           .arg(file));
    flush(true);
    for (const QString &statement : std::as_const(indexes))
        db.exec(statement, {}, op);
    return count;
}

QString Schema::createDatabase(const QString &folder)
{
    return createDatabase(folder, zipCodesFile());
}

QString Schema::createDatabase(const QString &folder, const QString &zipCodes)
{
    const QString target = filePath(folder);
    if (QFileInfo::exists(target))
        throw AppError(ErrorNumber::PathFileAccess,
                       QStringLiteral("The database file \"%1\" exists already; it was left unchanged.").arg(target));
    const QString dir = QFileInfo(target).absolutePath();
    if (!QDir().mkpath(dir))
        throw AppError(ErrorNumber::PathFileAccess, QStringLiteral("The folder \"%1\" cannot be created.").arg(dir));

    // Built under a temporary name and renamed when complete, so a failure
    // never leaves a half-made database behind.
    const QString temporary = QDir(dir).filePath(QStringLiteral(".Zelvo-%1.creating")
                                                     .arg(QUuid::createUuid().toString(QUuid::Id128)));
    try {
        {
            SqlConnection db(temporary, SqlConnection::Mode::CreateNew);
            db.exec(QStringLiteral("PRAGMA journal_mode = DELETE"), {}, QStringLiteral("Create database"));
            db.exec(QStringLiteral("PRAGMA application_id = %1").arg(ApplicationId), {}, QStringLiteral("Create database"));
            SqlTransaction transaction(db, QStringLiteral("Create database"));
            writeLayout(db);
            writeStartingRows(db);
            loadZipCodes(db, zipCodes);
            db.exec(QStringLiteral("PRAGMA user_version = %1").arg(CurrentVersion), {}, QStringLiteral("Create database"));
            transaction.commit();
        }
        // An office shares the file through a group: its members read and
        // write it (the journal takes the same rights); others get nothing.
        QFile::setPermissions(temporary,
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup);
        if (QFileInfo::exists(target) || !QFile::rename(temporary, target))
            throw AppError(ErrorNumber::PathFileAccess,
                           QStringLiteral("The database file \"%1\" exists already; it was left unchanged.").arg(target));
    } catch (...) {
        QFile::remove(temporary);
        QFile::remove(temporary + QStringLiteral("-journal"));
        throw;
    }
    return target;
}

namespace {

// The indexes of the layout with these names, each made unless it exists.
void createIndexes(SqlConnection &db, const QStringList &names, const QString &op)
{
    for (const char *index : Indexes) {
        const QString statement = QString::fromLatin1(index);
        if (names.contains(statement.section(QLatin1Char(' '), 2, 2)))
            db.exec(QString(statement).replace(QStringLiteral("CREATE INDEX "), QStringLiteral("CREATE INDEX IF NOT EXISTS ")),
                    {}, op);
    }
}

bool hasColumn(SqlConnection &db, const QString &table, const QString &column, const QString &op)
{
    QSqlQuery q = db.exec(QStringLiteral("SELECT 1 FROM pragma_table_info(?) WHERE name = ?"), {table, column}, op);
    return q.next();
}

// Layout version 3: cancellations keep the visit's date and the day of
// cancelling apart; a departed visit carries its visit key; the state list
// and the postal data of files made before them.
void upgradeTo3(SqlConnection &db, const QString &op)
{
    if (!hasColumn(db, QStringLiteral("tblCancel"), QStringLiteral("CancelledOn"), op)) {
        db.exec(QStringLiteral("ALTER TABLE tblCancel ADD COLUMN CancelledOn TEXT"), {}, op);
        // CancelDate held the day of cancelling; it now holds the visit's
        // date (a row whose visit is gone keeps its day in both).
        db.exec(QStringLiteral("UPDATE tblCancel SET CancelledOn = CancelDate, CancelDate = COALESCE("
                               "(SELECT v.NextVisit FROM tblNewVisits v WHERE v.GroupID = tblCancel.GroupID "
                               "AND v.ConfNo = tblCancel.ConfNo), CancelDate)"),
                {}, op);
    }
    db.exec(QStringLiteral("UPDATE tblNewVisits SET VisitID = (SELECT d.VisitID FROM tblDepartures d "
                           "WHERE d.GroupID = tblNewVisits.GroupID AND d.ConfNo = tblNewVisits.ConfNo) "
                           "WHERE VisitID IS NULL AND EXISTS (SELECT 1 FROM tblDepartures d WHERE d.GroupID = "
                           "tblNewVisits.GroupID AND d.ConfNo = tblNewVisits.ConfNo AND d.VisitID IS NOT NULL)"),
            {}, op);

    QSqlQuery add = db.prepare(QStringLiteral("INSERT INTO tblStates (State, StateFull, Country, SortOrder) "
                                              "VALUES (?, ?, ?, ?) ON CONFLICT (State) DO UPDATE SET SortOrder = "
                                              "excluded.SortOrder"), op);
    int order = 0;
    for (const Place &p : States)
        db.run(add, {QString::fromLatin1(p.code), QString::fromLatin1(p.name), QStringLiteral("US"), ++order}, op);
    for (const Place &p : Provinces)
        db.run(add, {QString::fromLatin1(p.code), QString::fromLatin1(p.name), QStringLiteral("CA"), ++order}, op);

    QSqlQuery places = db.exec(QStringLiteral("SELECT 1 FROM tblZipCodes LIMIT 1"), {}, op);
    const bool empty = !places.next();
    places.finish();
    if (empty)
        Schema::loadZipCodes(db, Schema::zipCodesFile());

    createIndexes(db, IndexesOfVersion3, op);
}

// Layout version 5: the rows a window writes back whole carry their
// version, kept by the triggers.
void upgradeTo5(SqlConnection &db, const QString &op)
{
    for (const VersionedTable &versioned : VersionedTables) {
        const QString table = QString::fromLatin1(versioned.table);
        if (!hasColumn(db, table, QStringLiteral("RowVersion"), op))
            db.exec(QStringLiteral("ALTER TABLE %1 ADD COLUMN RowVersion INTEGER NOT NULL DEFAULT 0").arg(table), {}, op);
        db.exec(QStringLiteral("DROP TRIGGER IF EXISTS %1").arg(QString::fromLatin1(versioned.trigger)), {}, op);
    }
    for (const QString &trigger : versionTriggers())
        db.exec(trigger, {}, op);
}

} // namespace

void Schema::upgrade(SqlConnection &connection, int fromVersion)
{
    // Each later layout adds one step here, run in order from fromVersion + 1
    // to CurrentVersion; version 1 is the first layout and has no steps.
    // Each step adds only what is missing, so a file marked older than it
    // is still opens.
    const QString op = QStringLiteral("Upgrade database");
    SqlTransaction transaction(connection, op);
    for (int version = fromVersion + 1; version <= CurrentVersion; ++version) {
        switch (version) {
        case 2: // indexes for the report lists
            createIndexes(connection, IndexesOfVersion2, op);
            break;
        case 3:
            upgradeTo3(connection, op);
            break;
        case 4: // the order of the list by schedule
            createIndexes(connection, IndexesOfVersion4, op);
            break;
        case 5: // row versions
            upgradeTo5(connection, op);
            break;
        case 6: // the manifest list's columns
            createIndexes(connection, IndexesOfVersion6, op);
            break;
        case 7: // the columns the charts count and the other long lists sort by
            createIndexes(connection, IndexesOfVersion7, op);
            break;
        default:
            break;
        }
    }
    connection.exec(QStringLiteral("PRAGMA user_version = %1").arg(CurrentVersion), {}, op);
    transaction.commit();
}
