// The report commands over booked visits (tblNewVisits), recorded
// departures (tblDepartures) and cancellations (tblCancel).
#include "reports/commands/CommandSql.h"

using namespace CommandSql;
namespace Selected = Selections::Reports;

namespace {

// Phone holds the column expression from phone(), built once and shared by many commands below.
const QString Phone = phone();
// The quoted pieces are SQL string literals, so the separators land between the values: "City,
// State" here, and FullLocation adds a space and Zip. Both are aliased Location.
const QString Location = joined({"City", "', '", "State"}) + QStringLiteral(" AS Location");
const QString FullLocation = joined({"City", "', '", "State", "' '", "Zip"}) + QStringLiteral(" AS Location");

// The advance schedules: one parent per visit date, today through today + days.
CommandDef schedule(const char *name, const char *child, int days, bool withAddDate)
{
    // NextVisit is both the first sort key and the grouping key passed below, so the rows for each
    // visit date sit together under one parent.
    QString columns = QStringLiteral("GroupName, GroupID, ConfNo, NextVisit, ArriveTime, Patrons, Buses, Contact, "
                                     "Package, Hotel");
    // Only the 7, 30, 60 and 90 day schedules pass true here; the 180 day and multi-visit
    // schedules omit AddDate.
    if (withAddDate)
        columns += QStringLiteral(", AddDate");
    // The parent carries the full query, the child command name and NextVisit as its key. The
    // window comes from upcomingVisits(days), for example days = 30 for cmd30DayVisit_Grouping.
    return grouped(name,
                   QStringLiteral("SELECT %1 %2 ORDER BY NextVisit, ArriveTime, GroupName, ConfNo")
                       .arg(columns, from(Selected::upcomingVisits(days))),
                   child, {QStringLiteral("NextVisit")});
}

// The departure lists: from days before now through today. A departure
// recorded ahead of its date is not yet one of the past days.
CommandDef departures(const char *name, int days)
{
    // Rows come through departedWithin(days). Callers pass one more than the day count in the
    // command name, such as 31 for cmdDepartsPast30Days and 15 for cmdDepartReport.
    return plain(name, QStringLiteral("SELECT GroupName, GroupID, ArriveDate, ArriveTime, DepartDate, DepartTime, ConfNo, "
                                      "Patrons, BusNo, StayLength %1 ORDER BY DepartDate, DepartTime, GroupName, ConfNo")
                           .arg(from(Selected::departedWithin(days))));
}

// The hotel requests for one visit.
enum class HotelRequest { Notice, Update, Cancellation };

// Builds one of three single-visit queries over tblNewVisits keyed by :GroupNo and :ConfNo. The
// kind changes both the column list and the row filter, so the three share the room, card and fee
// columns but place some of them differently.
CommandDef hotelRequest(const char *name, HotelRequest kind)
{
    QStringList columns = {QStringLiteral("ConfNo"), QStringLiteral("GroupID"), QStringLiteral("GroupName"),
                           QStringLiteral("Add1"), Phone};
    // Agent is inserted right after the phone column only for a cancellation, which shifts every
    // later column one place.
    if (kind == HotelRequest::Cancellation)
        columns << QStringLiteral("Agent");
    columns << QStringLiteral("Fax") << QStringLiteral("Nights") << QStringLiteral("Contact") << QStringLiteral("NextVisit")
            << QStringLiteral("ArriveTime") << QStringLiteral("CompRate") << QStringLiteral("Patrons")
            << QStringLiteral("Rooms") << QStringLiteral("CompRooms");
    // A cancellation also carries the Cancellation flag and Email, placed after CompRooms.
    if (kind == HotelRequest::Cancellation)
        columns << QStringLiteral("Cancellation") << QStringLiteral("Email");
    // Update lists CardType before PayType, while Notice and Cancellation list PayType first.
    if (kind == HotelRequest::Update)
        columns << QStringLiteral("CardType") << QStringLiteral("PayType");
    else
        columns << QStringLiteral("PayType") << QStringLiteral("CardType");
    // The card number is selected through maskedCard, not as the bare column.
    columns << maskedCard(QStringLiteral("CardNumber")) << QStringLiteral("CardExpDate") << QStringLiteral("NameOnCard");
    // Twenty room columns are appended in this fixed order; fromLatin1 turns each literal into a
    // QString.
    for (const char *room : {"SingleRoomS", "SingleRoomNS", "DoubleRoomS", "DoubleRoomNS", "TripleRoomS", "TripleRoomNS",
                             "QuadRoomS", "QuadRoomNS", "SuiteRoomS", "SuiteRoomNS", "HandicapSingleS",
                             "HandicapDoubleS", "HandicapTripleS", "HandicapQuadS", "HandicapSuiteS",
                             "HandicapSingleNS", "HandicapDoubleNS", "HandicapTripleNS", "HandicapQuadNS",
                             "HandicapSuiteNS"})
        columns << QString::fromLatin1(room);
    columns << QStringLiteral("HotelNotes") << QStringLiteral("Buses") << QStringLiteral("Luggage")
            << QStringLiteral("LuggageFee");
    // The Cancel column appears for Update and Cancellation but not for Notice, whose filter
    // already requires Cancel = 'NO'.
    if (kind != HotelRequest::Notice)
        columns << QStringLiteral("Cancel");
    // This city line puts two spaces before Zip and uses the alias CityName, unlike FullLocation's
    // single space and Location alias.
    columns << joined({"City", "', '", "State", "'  '", "Zip"}) + QStringLiteral(" AS CityName");

    // Each filter ends in AND so it can be spliced directly before the GroupID test. Update keeps
    // it empty and matches the visit whatever its cancel state.
    QString filter;
    if (kind == HotelRequest::Notice)
        filter = QStringLiteral("Cancel = 'NO' AND ");
    else if (kind == HotelRequest::Cancellation)
        filter = QStringLiteral("Cancellation = 'YES' AND ");
    // With kind Notice the WHERE clause reads Cancel = 'NO' AND GroupID = :GroupNo AND ConfNo =
    // :ConfNo; both parameters bind as text.
    return plain(name,
                 QStringLiteral("SELECT %1 FROM tblNewVisits WHERE %2GroupID = :GroupNo AND ConfNo = :ConfNo")
                     .arg(list(columns), filter),
                 {text("GroupNo"), text("ConfNo")});
}

// The two data sheets of a booking; the hotel copy adds the payment columns.
CommandDef visitDataSheet(const char *name, bool hotelCopy)
{
    // Both sheets share these columns up to Nights. The later hotelCopy branches decide where the
    // payment columns, ConfNo and Cancel fall.
    QStringList columns = {QStringLiteral("TransCo"), QStringLiteral("GroupName"), QStringLiteral("GroupID"),
                           QStringLiteral("Add1"), QStringLiteral("Add2"), FullLocation, Phone,
                           QStringLiteral("Contact"), QStringLiteral("NextVisit"), QStringLiteral("ArriveTime"),
                           QStringLiteral("StayLength"), QStringLiteral("Agent"), QStringLiteral("Package"),
                           QStringLiteral("PackageExpires"), QStringLiteral("Hotel"), QStringLiteral("Deposit"),
                           QStringLiteral("Patrons"), QStringLiteral("Nights")};
    // The payment columns, with the card number through maskedCard, go only on the hotel copy,
    // between Nights and Rooms.
    if (hotelCopy)
        columns << QStringLiteral("PayType") << QStringLiteral("CardType") << maskedCard(QStringLiteral("CardNumber"))
                << QStringLiteral("CardExpDate") << QStringLiteral("NameOnCard");
    columns << QStringLiteral("Rooms") << QStringLiteral("CompRooms") << QStringLiteral("CompRate")
            << QStringLiteral("Insurance") << QStringLiteral("Email") << QStringLiteral("Notes")
            << QStringLiteral("Luggage") << QStringLiteral("Meeting") << QStringLiteral("Manifest");
    // ConfNo comes after Manifest on the bus company sheet but after DepAmt on the hotel copy, so
    // each sheet lists it exactly once.
    if (!hotelCopy)
        columns << QStringLiteral("ConfNo");
    columns << QStringLiteral("W9") << QStringLiteral("InsExpires") << QStringLiteral("Leisure") << QStringLiteral("TaxID")
            << QStringLiteral("TripType") << QStringLiteral("Fax AS FAX") << QStringLiteral("PaidPerHead")
            << QStringLiteral("TripPerHead") << QStringLiteral("Buses") << QStringLiteral("PackageValue")
            << QStringLiteral("Junket") << QStringLiteral("RoomAmt") << QStringLiteral("New")
            << QStringLiteral("LuggageFee") << QStringLiteral("DepAmt");
    if (hotelCopy)
        columns << QStringLiteral("ConfNo");
    // Worked example: with TotalRoomAmt 500, LuggageFee 2.5, Patrons 40 and DepAmt 100,
    // TotalBagFee is 100 and GrandTotal is 500 + 100 - 100 = 500. TotalRooms adds booked and comp
    // rooms, for example 20 + 2 = 22.
    columns << QStringLiteral("TotalRoomAmt") << QStringLiteral("ROUND(LuggageFee * Patrons, 2) AS TotalBagFee")
            << QStringLiteral("(Rooms + CompRooms) AS TotalRooms")
            << QStringLiteral("ROUND((TotalRoomAmt + LuggageFee * Patrons) - DepAmt, 2) AS GrandTotal");
    if (hotelCopy)
        columns << QStringLiteral("Cancel");
    // DepDue and ManDue are the dates 30 and 7 days before NextVisit, through dateMinus; a visit
    // on March 31 gets DepDue on March 1.
    columns << dateMinus(QStringLiteral("NextVisit"), 30) + QStringLiteral(" AS DepDue")
            << dateMinus(QStringLiteral("NextVisit"), 7) + QStringLiteral(" AS ManDue");
    // Parameters are named :GID and :CID here, not :GroupNo and :ConfNo as in the hotel requests.
    return plain(name, QStringLiteral("SELECT %1 FROM tblNewVisits WHERE GroupID = :GID AND ConfNo = :CID").arg(list(columns)),
                 {text("GID"), text("CID")});
}

} // namespace

// Collects the visit, departure and cancellation report commands into one list, in the order they
// are appended below.
QList<CommandDef> visitReportCommands()
{
    // The first command, cmdFutureVisits, keeps active visits with NextVisit between offset 0 and
    // :Days. It does not filter out cancelled visits, showing Cancel as a column instead.
    QList<CommandDef> c;

    // Visit lists by a day count or a date.
    c << plain("cmdFutureVisits",
               QStringLiteral("SELECT NextVisit, ArriveTime, GroupName, GroupID, TransCo, Contact, %1, Agent, Buses, Junket, "
                              "Cancel FROM tblNewVisits WHERE Active = 'YES' AND %2 "
                              "ORDER BY NextVisit, ArriveTime, GroupName, ConfNo")
                   .arg(Phone, between(QStringLiteral("NextVisit"), nowPlus(0), nowPlus(QStringLiteral(":Days")))),
               {integer("Days")});

    // Past visits use LastVisit with offsets 0 and 1 - :Days. With Days = 7 the other bound is
    // offset -6, so the range spans today and the six days before it. DISTINCT drops rows whose
    // selected columns all repeat.
    c << plain("cmdPastVisitsDays",
               QStringLiteral("SELECT DISTINCT GroupName, LastVisit, Patrons, Agent, Contact, City, State, %1, Buses, "
                              "Junket FROM tblNewVisits WHERE Active = 'YES' AND %2 ORDER BY LastVisit DESC, GroupName")
                   .arg(Phone, between(QStringLiteral("LastVisit"), nowPlus(0), nowPlus(QStringLiteral("1 - :Days")))),
               {integer("Days")});

    // The upper bound is before :Days + 1, so Days = 3 admits NextVisit up to but not including
    // offset 4. Only active hotel visits that are not cancelled qualify.
    c << plain("cmdHotelArrivalsDays",
               QStringLiteral("SELECT GroupName, GroupID, NextVisit, ArriveTime, Hotel, Rooms, CompRooms, CompRate, Patrons, "
                              "Deposit, Nights, Agent, Luggage, Contact, Meeting, Manifest, W9, %1, Fax AS FAX, Notes, Add1, "
                              "%2, RoomAmt, Buses, Junket, Cancel, ConfNo FROM tblNewVisits "
                              "WHERE Hotel = 'YES' AND Active = 'YES' AND %3 AND %4 AND Cancel = 'NO' "
                              "ORDER BY NextVisit, ArriveTime, GroupName, ConfNo")
                   .arg(Phone, FullLocation, onOrAfter(QStringLiteral("NextVisit"), nowPlus(0)),
                        before(QStringLiteral("NextVisit"), nowPlus(QStringLiteral(":Days + 1")))),
               {integer("Days")});

    // Same hotel filters, for one exact :DueDate. The arguments go FullLocation then Phone,
    // matching %1 after Add1 and %2 before RoomAmt.
    c << plain("cmdHotelArrivalsDate",
               QStringLiteral("SELECT GroupName, GroupID, TransCo, NextVisit, ArriveTime, Hotel, Rooms, CompRooms, CompRate, "
                              "Patrons, Deposit, Nights, Contact, Agent, Luggage, Meeting, Manifest, W9, Add1, %1, %2, "
                              "RoomAmt, Buses, Fax AS FAX, Notes, Junket, Cancel, ConfNo FROM tblNewVisits "
                              "WHERE Hotel = 'YES' AND Active = 'YES' AND NextVisit = :DueDate AND Cancel = 'NO' "
                              "ORDER BY ArriveTime, GroupName, ConfNo")
                   .arg(FullLocation, Phone),
               {date("DueDate")});

    // Here the bound is before :Days, without the + 1, so Days = 3 stops short of offset 3. The
    // visit must also match :GID and :CID, and the parameters bind in the order Days, GID, CID.
    c << plain("cmdArrivalProfileDays",
               QStringLiteral("SELECT Junket, DepAmt, LuggageFee, GroupName, GroupID, TransCo, %1, Contact, Package, "
                              "PackageCode, NextVisit, ArriveTime, Agent, Patrons, Hotel, Nights, %2, Email, Rooms, "
                              "CompRooms, CompRate, Deposit, AvgCoinIn, CoinIn, TotalCoinIn AS AllCoinIn, Theo, Notes, "
                              "Luggage, Meeting, Manifest, W9, PackageValue, PaidPerHead, Buses, Fax AS FAX, Cancel, ConfNo "
                              "FROM tblNewVisits WHERE %3 AND %4 AND GroupID = :GID AND ConfNo = :CID "
                              "ORDER BY NextVisit, ArriveTime")
                   .arg(FullLocation, Phone, onOrAfter(QStringLiteral("NextVisit"), nowPlus(0)),
                        before(QStringLiteral("NextVisit"), nowPlus(QStringLiteral(":Days")))),
               {integer("Days"), text("GID"), text("CID")});

    // The date form matches NextVisit to :DueDate exactly and has no Active or Cancel test, so it
    // returns the visit whatever its state.
    c << plain("cmdArrivalProfileDate",
               QStringLiteral("SELECT TotalCoinIn, LuggageFee, DepAmt, Junket, GroupName, GroupID, TransCo, %1, Contact, "
                              "Package, PackageCode, NextVisit, ArriveTime, Agent, Patrons, Hotel, Nights, %2, Email, Rooms, "
                              "CompRooms, CompRate, Deposit, AvgCoinIn, Notes, CoinIn, Theo, Luggage, Meeting, Manifest, W9, "
                              "PaidPerHead, PackageValue, Buses, Fax AS FAX, Cancel, ConfNo FROM tblNewVisits "
                              "WHERE NextVisit = :DueDate AND GroupID = :GID AND ConfNo = :CID ORDER BY NextVisit, ArriveTime")
                   .arg(FullLocation, Phone),
               {date("DueDate"), text("GID"), text("CID")});

    // Buses due: the visits dated today, and those dated tomorrow.
    c << plain("cmdBusesToday",
               QStringLiteral("SELECT GroupName, GroupID, TransCo, Contact, ArriveTime, %1, City, State, Agent, NextVisit, "
                              "Hotel, Buses, ConfNo, Patrons, Junket, Cancel %2 ORDER BY ArriveTime, GroupName, Agent, ConfNo")
                   .arg(Phone, from(Selected::BusesDueToday)));

    // nowPlus(1) is also selected as the Tomorrow column, so each row carries the date it is due
    // for.
    c << plain("cmdBusesDueTomorrow",
               QStringLiteral("SELECT GroupName, GroupID, TransCo, Contact, ArriveTime, %1, City, State, Agent, NextVisit, "
                              "Hotel, Buses, Patrons, Junket, Cancel, %2 AS Tomorrow %3 "
                              "ORDER BY ArriveTime, GroupName, TransCo, ConfNo")
                   .arg(Phone, nowPlus(1), from(Selected::BusesDueTomorrow)));

    // The window runs from offset -1 to 7, yesterday through a week ahead, so a hotel visit dated
    // yesterday still shows.
    c << plain("cmdHotelStay",
               QStringLiteral("SELECT GroupName, NextVisit, ArriveTime, Hotel, Rooms, CompRooms, CompRate, Patrons, Deposit, "
                              "Nights, Luggage, Junket, Cancel FROM tblNewVisits WHERE Hotel = 'YES' AND Active = 'YES' "
                              "AND %1 AND Cancel = 'NO' ORDER BY NextVisit, ArriveTime, GroupName, ConfNo")
                   .arg(between(QStringLiteral("NextVisit"), nowPlus(-1), nowPlus(7))));

    // Follow-up lists.
    c << plain("cmdArrivalsNoManifest",
               QStringLiteral("SELECT Junket, GroupName, GroupID, TransCo, City, State, Phone1, Contact, NextVisit, Agent, "
                              "Cancel %1 ORDER BY NextVisit ASC, GroupName, ConfNo")
                   .arg(from(Selected::manifestMissing(61))));

    // "Incoming Groups With No Contract": the visits dated today or later
    // that still come, as the visits needing a contract (a cancelled visit
    // needs none).
    c << plain("cmdNoContract",
               QStringLiteral("SELECT GroupID, GroupName, TransCo, NextVisit, Contact, %1, Agent, Cancel, Junket, Contract "
                              "%2 ORDER BY NextVisit, GroupName, ConfNo")
                   .arg(Phone, from(Selected::NoContract)));

    // Advance schedules. The 30, 60, 90 and 180 day schedules end that many
    // days ahead, as their headings say; the 7 day one ends seven days ahead.
    c << schedule("cmd7DayVisit_Grouping", "cmd7DayVisit", 7, true);
    // Each parent name is the child name plus _Grouping; the count sets how far ahead
    // upcomingVisits reaches.
    c << schedule("cmd30DayVisit_Grouping", "cmd30DayVisit", 30, true);
    c << schedule("cmd60DayVisit_Grouping", "cmd60DayVisit", 60, true);
    c << schedule("cmd90DayVisit_Grouping", "cmd90DayVisit", 90, true);
    // The 180 day schedule drops AddDate, as does the 550 day multi-visit report below.
    c << schedule("cmd180DayVisit_Grouping", "cmd180DayVisit", 180, false);
    c << schedule("cmdMultiVisitReport_Grouping", "cmdMultiVisitReport", 550, false);

    // This is an ungrouped list over the same 180 day window and the same columns as
    // cmd180DayVisit.
    c << plain("cmd180DayFullReport",
               QStringLiteral("SELECT GroupName, GroupID, ConfNo, NextVisit, ArriveTime, Patrons, Buses, Contact, Package, "
                              "Hotel %1 ORDER BY NextVisit, ArriveTime, GroupName, ConfNo")
                   .arg(from(Selected::upcomingVisits(180))));

    // Taking min and max of the two dates lets the range work either way round: StartDate on the
    // 10th and EndDate on the 3rd still select the 3rd through the 10th. Over is quoted because
    // OVER is an SQL keyword.
    c << grouped("cmdBusSchedule_Grouping",
                 QStringLiteral("SELECT Junket, NextVisit, GroupName, GroupID, City, State, Patrons, ArriveTime, Package, "
                                "Buses, Manifest, Notes, Cancel, :Now AS Start, %1 AS \"Over\" FROM tblNewVisits "
                                "WHERE NextVisit BETWEEN min(:StartDate, :EndDate) AND max(:StartDate, :EndDate) "
                                "AND Cancel = 'NO' ORDER BY NextVisit, ArriveTime, GroupName, ConfNo")
                     .arg(nowPlus(7)),
                 "cmdBusSchedule", {QStringLiteral("NextVisit")}, {date("StartDate"), date("EndDate")});

    // Grouped by Schedule, which is also the first sort key, so each schedule's rows are
    // contiguous. The rows come from AllVisits.
    c << grouped("cmdSchedules_Grouping",
                 QStringLiteral("SELECT GroupName, Contact, %1, %2, CoinIn, Theo, Schedule, NextVisit, LastVisit, TransCo, "
                                "Junket %3 ORDER BY Schedule, GroupName, NextVisit")
                     .arg(Location, Phone, from(Selected::AllVisits)),
                 "cmdSchedules", {QStringLiteral("Schedule")});

    // Visits of one group.
    c << plain("cmdSelectVisitsByGroup",
               QStringLiteral("SELECT GroupID, GroupName, NextVisit, Contact, ConfNo, Buses, Patrons, Hotel FROM tblNewVisits "
                              "WHERE GroupID = :GroupNo ORDER BY NextVisit, ArriveTime, ConfNo"),
               {text("GroupNo")});

    // "180 Day Multi Visit Schedule": the group's visits from today through 180 days ahead.
    c << grouped("cmd180DayListByGroup_Grouping",
                 QStringLiteral("SELECT GroupName, GroupID, ConfNo, NextVisit, ArriveTime, Patrons, Buses, Contact, Package, "
                                "Hotel FROM tblNewVisits WHERE GroupID = :GroupNo AND %1 AND %2 "
                                "ORDER BY NextVisit, ArriveTime, GroupName, ConfNo")
                     .arg(after(QStringLiteral("NextVisit"), nowPlus(-1)),
                          onOrBefore(QStringLiteral("NextVisit"), nowPlus(180))),
                 "cmd180DayListByGroup", {QStringLiteral("GroupName")}, {text("GroupNo")});

    // One-visit data sheets.
    c << visitDataSheet("cmdNewBusCo", false);
    // The hotel copy passes true, adding the payment columns and Cancel; cmdNewBusCo above passes
    // false.
    c << visitDataSheet("cmdHotelDataSheet", true);

    // The departure data sheet: the visit rows of the group with that departure
    // date. The date comes as text in the short date form, read as a date.
    c << plain("cmdPast7DayReport",
               QStringLiteral("SELECT Junket, TransCo, GroupID, GroupName, Contact, Agent, ArriveDate, ArriveTime, DepartTime, "
                              "PackageValue, TotalCoinIn, DepartDate, LastVisit, Patrons, CoinIn, StayLength, Notes, Hotel, "
                              "Nights, Rooms, CompRooms, CompRate, AvgCoinIn, Luggage, Package, PaidPerHead, TripPerHead, "
                              "Buses, LuggageFee, ConfNo, Trips, ROUND(LuggageFee * Patrons, 2) AS TotalLuggage "
                              "FROM tblNewVisits WHERE GroupID = ? AND DepartDate = ? ORDER BY ConfNo"),
               {{QString(), ParamType::Text}, {QString(), ParamType::Date}});

    // Hotel requests for one visit.
    c << hotelRequest("cmdHotelNotice", HotelRequest::Notice);
    // Update selects the visit regardless of its cancel state and adds the Cancel column.
    c << hotelRequest("cmdUpdateHotel", HotelRequest::Update);
    // Cancellation matches only visits with Cancellation = 'YES' and adds the Agent, Cancellation
    // and Email columns.
    c << hotelRequest("cmdHotelCancellation", HotelRequest::Cancellation);

    // Departures.
    c << departures("cmdDepartReport", 15);
    // Each count is one above the window in the name: 31, 61, 91 and 181.
    c << departures("cmdDepartsPast30Days", 31);
    c << departures("cmdDepartsPast60Days", 61);
    c << departures("cmdDepartsPast90Days", 91);
    c << departures("cmdDepartsPast180Days", 181);

    // Parameters are positional ? markers, so the list binds by order. The single unnamed entry is
    // typed as a date, like the second entry of cmdPast7DayReport.
    c << plain("cmdDepartByDate",
               QStringLiteral("SELECT GroupName, GroupID, ArriveDate, ArriveTime, DepartDate, DepartTime, ConfNo, Patrons, "
                              "BusNo, StayLength FROM tblDepartures WHERE DepartDate = ? "
                              "ORDER BY DepartDate, DepartTime, GroupName, ConfNo"),
               {{QString(), ParamType::Date}});

    // Cancellations: "from the past 90 days to 90 days forward", as the report says.
    c << plain("cmdCancel",
               QStringLiteral("SELECT GroupID, GroupName, TransCo, TransCoID, Contact, %1, Agent, CancelDate, Junket, "
                              "Patrons, ConfNo %2 ORDER BY CancelDate DESC, GroupName, ConfNo")
                   .arg(Phone, from(Selected::Cancellations)));

    // No two calls above pass the same command name.
    return c;
}
