// The report commands over tour groups (tblMain, with tblStates for the
// state names), deleted groups, transportation companies, offer packages,
// tour-operator contracts and event contracts.
#include "reports/commands/CommandSql.h"

using namespace CommandSql;
namespace Selected = Selections::Reports;

namespace {

// This is built once and shared by every command below. AreaCode 775 with a null Phone1 gives
// "775-", and both null give "-".
const QString Phone = phone();
// A null City gives ", NV", because IFNULL turns it into empty text. The result compares without
// regard to case.
const QString Location = joined({"City", "', '", "State"}) + QStringLiteral(" AS Location");

// The coin-in tiers: groups whose TotalCoinIn lies in [from, below).
CommandDef coinInTier(const char *name, const Selections::Selection &tier)
{
    // Ties on TotalCoinIn fall back to name and then GroupID, so the order of rows is fixed. The
    // total is renamed AllCoinIn.
    return plain(name, QStringLiteral("SELECT GroupName, LastVisit, Agent, Contact, AvgCoinIn, Junket, TotalCoinIn AS AllCoinIn "
                                      "%1 ORDER BY TotalCoinIn DESC, GroupName, GroupID")
                           .arg(from(tier)));
}

// The lists that join each group to its state's full name.
QString statesJoin(const QString &columns, const QString &order)
{
    // The listed columns use the aliases m and s, so the FROM of GroupsInKnownStates must give its
    // tables those aliases. DISTINCT folds rows that the join repeats.
    return QStringLiteral("SELECT DISTINCT %1 %2 ORDER BY %3").arg(columns, from(Selected::GroupsInKnownStates), order);
}

} // namespace

// The order of the appends here does not matter, because registerReportCommands registers by
// CommandOrder.
QList<CommandDef> groupReportCommands()
{
    // Later lines edit c.last(), so no append may come between a command and the lines that adjust
    // its grouping.
    QList<CommandDef> c;

    // Group lists.
    c << plain("cmdBusCompanies",
               QStringLiteral("SELECT DISTINCT GroupName, GroupID, TransCo, Add1, %1, Zip, Contact, %2, Agent %3 "
                              "ORDER BY GroupName, GroupID")
                   .arg(Location, Phone, from(Selected::ActiveBusGroups)));

    // The rows come from the AirJunkets selection and use the shared Location and Phone
    // expressions. Ordering by name then GroupID keeps same-named groups in a fixed order.
    c << plain("cmdAirDataSheet",
               QStringLiteral("SELECT TransCoID, TransCo, GroupID, GroupName, Add1, Add2, %1, Zip, %2, Contact, Email, "
                              "LastVisit, NextVisit, Insurance, W9, TotalPaidPerHead, TripType, Junket %3 "
                              "ORDER BY GroupName, GroupID")
                   .arg(Location, Phone, from(Selected::AirJunkets)));

    // This Location adds two spaces and the ZIP, giving "Reno, NV  89501".
    c << plain("cmdInactive",
               QStringLiteral("SELECT GroupName, GroupID, TransCo, NoShow, NoShowTimes, LastVisit, Agent, Contact, %1, %2, "
                              "Fax, Email, URL, Junket, Trips, TotalCoinIn, TotalPatrons %3 ORDER BY GroupName, GroupID")
                   .arg(joined({"City", "', '", "State", "'  '", "Zip"}) + QStringLiteral(" AS Location"), Phone,
                        from(Selected::InactiveGroups)));

    // Here the phone fills %1 and the location %2, the reverse of the neighbouring commands, to
    // match the column order of this SELECT.
    c << plain("cmdNoTaxForm",
               QStringLiteral("SELECT Junket, GroupName, GroupID, Contact, %1, TransCo, %2, Agent, Insurance, W9 %3 "
                              "ORDER BY GroupName, GroupID")
                   .arg(Phone, Location, from(Selected::NoTaxForm)));

    // "Insurance Unverified Or Expired - Active Groups": active groups whose
    // insurance is not verified, or ended today or earlier.
    c << plain("cmdInsurance",
               QStringLiteral("SELECT TransCo, GroupName, GroupID, Contact, %1, City, State, Agent, Insurance, NextVisit, "
                              "Active, Junket, InsExpires %2 ORDER BY NextVisit DESC, GroupName ASC, GroupID")
                   .arg(Phone, from(Selected::Uninsured)));

    // The farthest groups come first. The rows cover every group in AllGroups, active or not, with
    // Active shown as a column.
    c << plain("cmdMiles",
               QStringLiteral("SELECT GroupName, GroupID, TransCo, TransCoID, %1, %2, Miles, Contact, Junket, Active "
                              "%3 ORDER BY Miles DESC, GroupName, GroupID")
                   .arg(Location, Phone, from(Selected::AllGroups)));

    // "Year-To-Date Commissions Paid": the amounts without the 0.01 marker.
    c << plain("cmdSpreadSheet",
               QStringLiteral("SELECT Junket, GroupID, GroupName, TransCo, Contact, Add1, %1, Zip, TaxID, IsCorp, "
                              "%2 AS TotalCommission, LastVisit, Trips AS TotalTrips %3 ORDER BY GroupName, GroupID")
                   .arg(Location, commission(QStringLiteral("TotalPaidPerHead")), from(Selected::CommissionsPaid)));

    // This reads tblMain directly rather than a selection, and shows the bare Phone1. NoShowDate
    // must fall in the window that between() builds from nowPlus(1) and nowPlus(-366) (see
    // Moments.h).
    c << plain("cmdNoShow",
               QStringLiteral("SELECT Junket, GroupID, GroupName, TransCo, LastVisit, NextVisit, Contact, Phone1, %1, NoShow, "
                              "NoShowTimes, NoShowDate FROM tblMain WHERE NoShow = 'YES' AND %2 "
                              "ORDER BY NoShowTimes DESC, GroupName, GroupID")
                   .arg(Location, between(QStringLiteral("NoShowDate"), nowPlus(1), nowPlus(-366))));

    // Coin-in tiers; each tier starts where the one below ends.
    c << coinInTier("cmdTop5K", Selected::Top5K);
    // This has the same shape as cmdTop5K, and only the bounds of the selection differ.
    c << coinInTier("cmdTop10K", Selected::Top10K);
    c << coinInTier("cmdTop50K", Selected::Top50K);
    c << coinInTier("cmdTop100K", Selected::Top100K);

    // One group, and the groups deleted in the past 365 days.
    c << plain("cmdNewGroup",
               QStringLiteral("SELECT GroupID, GroupName, Contact, Add1, Add2, %1, %2, Fax, Email, URL, Agent, Junket, "
                              "Leisure, TransCo, Insurance, InsExpires, IsCorp, TaxID, Schedule, TripsPerYear, TripType, "
                              "PrefDay, PrefTime, Miles, Notes FROM tblMain WHERE GroupID = :GID")
                   .arg(joined({"City", "', '", "State", "' '", "Zip"}) + QStringLiteral(" AS Location"), Phone),
               {text("GID")});

    // The commission expression takes 150.01 to 150.00, and both 0.01 and 0 to 0, since MAX keeps
    // it from going negative. City alone stands as Location, and the newest deletions of a name
    // come first.
    c << plain("cmdGroupsDeleted",
               QStringLiteral("SELECT GroupID, GroupName, City AS Location, %1, Contact, DeleteDate, Trips, "
                              "%2 AS TotalPaidPerHead %3 ORDER BY GroupName, DeleteDate DESC, GroupID")
                   .arg(Phone, commission(QStringLiteral("TotalPaidPerHead")), from(Selected::DeletedGroups)));

    // Grouped group lists.
    c << grouped("cmdAgents_Grouping",
                 QStringLiteral("SELECT DISTINCT GroupName, GroupID, TransCo, Contact, %1, City, State, Agent, Junket, Active "
                                "%2 ORDER BY Agent, GroupName, GroupID")
                     .arg(Phone, from(Selected::AllGroups)),
                 "cmdAgents", {QStringLiteral("Agent")});

    // This is built with an empty key list and completed just below. An empty keyColumns list
    // would make ReportRows::grouped throw "No grouping columns". TotalMiles is Miles times Trips.
    c << grouped("cmdProfiles_Grouping",
                 QStringLiteral("SELECT TransCo, GroupName, GroupID, Contact, Add1, %1, %2, Schedule, Agent, Email, URL, Fax, "
                                "Insurance, Miles, Reserve, Active, AvgCoinIn, TotalPatrons AS AllPatrons, Notes, W9, TaxID, "
                                "IsCorp, TripsPerYear, PrefDay, PrefTime, TripType, Leisure, InsExpires, Junket, NoShow, "
                                "TotalCoinIn AS AllCoinIn, Trips AS TotalTrips, NoShowTimes, Theo, "
                                "(Miles * Trips) AS TotalMiles, %3 AS TotalCommission %4 ORDER BY GroupName, GroupID")
                     .arg(joined({"City", "', '", "State", "' '", "Zip"}) + QStringLiteral(" AS Location"), Phone,
                          commission(QStringLiteral("TotalPaidPerHead")), from(Selected::AllGroups)),
                 "cmdProfiles", {});
    // One parent per distinct combination of all 36 columns: since GroupID is
    // unique, the first three of them tell the combinations apart, and the
    // other 33 come along as the parent's further columns.
    c.last().grouping->keyColumns = {QStringLiteral("TransCo"), QStringLiteral("GroupName"), QStringLiteral("GroupID")};
    // These are looked up by their SELECT aliases, for example AllPatrons, TotalCommission and
    // Location. Renaming an alias above without renaming it here makes the grouping throw "Column
    // not found".
    c.last().grouping->extraParentColumns = {
        QStringLiteral("Contact"), QStringLiteral("Add1"), QStringLiteral("Schedule"), QStringLiteral("Agent"),
        QStringLiteral("Email"), QStringLiteral("URL"), QStringLiteral("Fax"), QStringLiteral("Insurance"),
        QStringLiteral("Miles"), QStringLiteral("Reserve"), QStringLiteral("Active"), QStringLiteral("AvgCoinIn"),
        QStringLiteral("Notes"), QStringLiteral("W9"), QStringLiteral("TaxID"), QStringLiteral("IsCorp"),
        QStringLiteral("TripsPerYear"), QStringLiteral("PrefDay"), QStringLiteral("PrefTime"), QStringLiteral("TripType"),
        QStringLiteral("Leisure"), QStringLiteral("InsExpires"), QStringLiteral("Junket"), QStringLiteral("NoShow"),
        QStringLiteral("NoShowTimes"), QStringLiteral("Theo"), QStringLiteral("TotalMiles"), QStringLiteral("TotalTrips"),
        QStringLiteral("AllPatrons"), QStringLiteral("AllCoinIn"), QStringLiteral("TotalCommission"),
        QStringLiteral("Phone"), QStringLiteral("Location")};

    // The geographic lists. Parents come by state code (and ZIP code or area
    // code), each holding its rows in the order the list gives them.
    c << grouped("cmdZipCode_Grouping",
                 statesJoin(QStringLiteral("m.GroupName AS GroupName, m.City AS City, m.State AS State, m.Zip AS Zip, %1, "
                                           "m.Contact AS Contact, m.Agent AS Agent, m.Junket AS Junket, "
                                           "s.StateFull AS StateFull")
                                .arg(phone("m")),
                            QStringLiteral("m.State, m.Zip, m.Junket, m.GroupName, m.City")),
                 "cmdZipCode", {QStringLiteral("Zip"), QStringLiteral("StateFull"), QStringLiteral("Junket")});

    // The ORDER BY begins with the state and Junket, so the rows of one key combination mostly
    // arrive adjacent. Adjacent rows join their group by comparison, without building a key.
    c << grouped("cmdStates_Grouping",
                 statesJoin(QStringLiteral("m.GroupName AS GroupName, m.City AS City, m.State AS State, m.Zip AS Zip, %1, "
                                           "m.Contact AS Contact, m.Agent AS Agent, m.Junket AS Junket, m.Active AS Active, "
                                           "s.StateFull AS StateFull")
                                .arg(phone("m")),
                            QStringLiteral("m.State, m.Junket, m.Active, m.GroupName, m.City")),
                 "cmdStates", {QStringLiteral("State"), QStringLiteral("StateFull"), QStringLiteral("Junket")});

    // AreaCode and Phone1 are selected bare beside the joined Phone, because AreaCode is also one
    // of the three keys.
    c << grouped("cmdAreaCodes_Grouping",
                 statesJoin(QStringLiteral("m.GroupName AS GroupName, m.City AS City, m.State AS State, m.Zip AS Zip, "
                                           "m.AreaCode AS AreaCode, m.Phone1 AS Phone1, %1, m.Contact AS Contact, "
                                           "m.Agent AS Agent, m.Junket AS Junket, s.StateFull AS StateFull")
                                .arg(phone("m")),
                            QStringLiteral("m.State, m.AreaCode, m.Junket, m.GroupName, m.City")),
                 "cmdAreaCodes", {QStringLiteral("StateFull"), QStringLiteral("AreaCode"), QStringLiteral("Junket")});

    // Every tblMain row is read, with no WHERE. AllTrips is Trips minus one, so 4 trips show as 3.
    // Names are keyed without regard to case, so "Reno Tours" and "RENO TOURS" form one parent.
    c << grouped("cmdVisits_Grouping",
                 QStringLiteral("SELECT GroupName, (Trips - 1) AS AllTrips, City, State, Contact, Agent, LastVisit, Junket "
                                "FROM tblMain ORDER BY Trips, GroupName, GroupID"),
                 "cmdVisits", {QStringLiteral("GroupName")});
    // Listed by trips, a name's groups may lie far apart.
    c.last().grouping->rowsTogether = false;

    // Transportation companies (the placeholder company is left out of the lists).
    c << plain("cmdTransportOnly",
               QStringLiteral("SELECT TransCoID, TransCo, TransCoAdd1, %1, TransCoContact, InsBegins, InsEnds, TransNotes "
                              "FROM tblTransCo WHERE TransCoID <> '0000' ORDER BY TransCo, TransCoID")
                   .arg(joined({"TransCoCity", "', '", "TransCoState"}) + QStringLiteral(" AS Location")));

    // Policies ending soonest come first. CityState puts two spaces before the ZIP, and the phone
    // is the stored TransCoPhone.
    c << plain("cmdInsExpDate",
               QStringLiteral("SELECT TransCo, TransCoID, TransCoAdd1, TransCoPhone, InsBegins, InsEnds, Junket, "
                              "TransCoContact, %1 %2 ORDER BY InsEnds, TransCo, TransCoID")
                   .arg(joined({"TransCoCity", "', '", "TransCoState", "'  '", "TransCoZip"})
                            + QStringLiteral(" AS CityState"),
                        from(Selected::Companies)));

    // This returns one company row for the :TID text parameter, with one space before the ZIP in
    // Location.
    c << plain("cmdNewTransCo",
               QStringLiteral("SELECT Junket, TransCoID, TransCo, TransCoAdd1, TransCoAdd2, %1, TransCoPhone, TransCoFAX, "
                              "TransCoEmail, TransCoContact, InsBegins, InsEnds, Status, TransCoURL, TransNotes "
                              "FROM tblTransCo WHERE TransCoID = :TID")
                   .arg(joined({"TransCoCity", "', '", "TransCoState", "' '", "TransCoZip"})
                        + QStringLiteral(" AS Location")),
               {text("TID")});

    // Only active, uncancelled groups of the :TID company are read. Since every row shares that
    // TransCoID, parents split only where rows spell TransCo differently beyond case.
    c << grouped("cmdTransCoGroups_Grouping",
                 QStringLiteral("SELECT DISTINCT TransCo, TransCoID, GroupName, GroupID, Junket, Insurance, InsExpires, "
                                "Contact, AreaCode, Phone1, Fax AS FAX, NextVisit, Trips, %1 FROM tblMain "
                                "WHERE TransCoID = :TID AND Cancel = 'NO' AND Active = 'YES' ORDER BY GroupName, GroupID")
                     .arg(Location),
                 "cmdTransCoGroups", {QStringLiteral("TransCo"), QStringLiteral("TransCoID")}, {text("TID")});

    // "Current" packages: those whose end date is today or later.
    c << plain("cmdPackages",
               QStringLiteral("SELECT Package, PackageValue, PackageCode, Starts, Expires, Contents FROM tblPackages "
                              "WHERE Expires >= :Today AND PackageID <> 'PK0000' ORDER BY Package"));

    // Contracts.
    c << plain("cmdContract",
               QStringLiteral("SELECT GroupName, TransCo, Contact, City, Phone, Fax, Email, Add1, Add2, ArriveDate, "
                              "ArriveTime, RoomRate, CompRooms, Agent, Package, Rooms, Patrons, StayLength, Buses, DepartDate, "
                              "DepartTime, PayType, %1, CheckNumber, ExpDate, NameOnCard, CardType, Notes, DepositAmt, "
                              "Nights, %2 AS Date1, %3 AS Date2, %4 AS Date3, BagFee, ROUND(Patrons * BagFee, 2) AS Porterage, "
                              "TaxAmt, TotalAmt, BalanceDue, TotalRoomAmt, TotalTax, TaxRate, RoomAfterTax, "
                              "(Rooms + CompRooms) AS TotalRooms, ContractID, %5 FROM tblContract WHERE ContractID = :CID")
                   .arg(maskedCard(QStringLiteral("CardNumber")), dateMinus(QStringLiteral("ArriveDate"), 7),
                        dateMinus(QStringLiteral("ArriveDate"), 14), dateMinus(QStringLiteral("ArriveDate"), 30),
                        maskedCard(QStringLiteral("FakeCardNo"))),
               {text("CID")});

    // This is the no-hotel contract. It drops the room, tax and porterage columns and the 30-day
    // Date3, and keeps Date1 and Date2, seven and fourteen days before ArriveDate. Masking keeps a
    // value of four or fewer characters as stored.
    c << plain("cmdContractNH",
               QStringLiteral("SELECT GroupName, TransCo, Contact, City, Phone, Fax, Email, Add1, Add2, ArriveDate, "
                              "ArriveTime, Agent, Package, Patrons, StayLength, Buses, DepartDate, DepartTime, PayType, %1, "
                              "CheckNumber, ExpDate, NameOnCard, CardType, Notes, DepositAmt, %2 AS Date1, %3 AS Date2, "
                              "ContractID, %4 FROM tblContract WHERE ContractID = :CID")
                   .arg(maskedCard(QStringLiteral("CardNumber")), dateMinus(QStringLiteral("ArriveDate"), 7),
                        dateMinus(QStringLiteral("ArriveDate"), 14), maskedCard(QStringLiteral("FakeCardNo"))),
               {text("CID")});

    // Events. The worksheet stores the whole telephone, area code included,
    // in Phone1 ("775-555-0123"); an older record holds the seven-digit
    // number there and its area code beside it. Telephone is the number as
    // printed, its area code once.
    c << plain("cmdEvent",
               QStringLiteral("SELECT EventID, Company, Add1, Add2, FullCity, AcctNo, AreaCode, Phone1, "
                              "CASE WHEN length(Phone1) > 8 OR IFNULL(AreaCode, 0) = 0 THEN Phone1 "
                              "ELSE '(' || AreaCode || ') ' || Phone1 END AS Telephone, Phone1Ext, Fax, Email, "
                              "Contact1, Contact2, Trans, PartyType, PartyStart, PartyEnd, PartyStartTime, Agent, "
                              "PartyEndTime, BarTender, NoOfBarTenders, BeginBar, EndBar, Guests, Location, EventRate, Hotel, "
                              "HotelNeed, NightsInHotel, RoomBlock, CompRooms, PaidRooms, RoomRate, RoomAfterTax, "
                              "RoomsTotal, TaxRate, PublicNeed, PubSetUpDate, Menu, MenuTotal, PubSetUpTime, BevNeed, "
                              "BevTip, BevTipPercent, FoodTip, FoodTipPercent, SetUpNeed, StaffNeed, Security, SpecialNeed, "
                              "Notes FROM tblEvents WHERE AcctNo = :AcctNo"),
               {text("AcctNo")});

    // Recent events come earliest party first, with ties fixed by company and then AcctNo.
    c << plain("cmdEventsReport",
               QStringLiteral("SELECT AcctNo, Company, Contact1, Contact2, PartyStart, Guests, Location %1 "
                              "ORDER BY PartyStart, Company, AcctNo")
                   .arg(from(Selected::RecentEvents)));

    // The caller receives the group family's definitions in the order built above.
    return c;
}
