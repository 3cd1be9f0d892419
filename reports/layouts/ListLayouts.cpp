/*
 * Defines the layouts for the group, transportation-company, offer-package and event lists and
 * registers each under its report name. Most factories fill a FlatList or GroupedList with
 * columns, frame overrides and totals, then pass it to buildFlatList or buildGroupedList. Some of
 * them then add controls to the returned ReportDef's report footer. inactive and profiles build
 * their ReportDef section by section and finish with orderSections. registerGroupLists binds each
 * name to its factory, groupListNames repeats those names in the same order, and names and
 * registerAll join this set with the visit lists.
 */
#include "reports/layouts/ListLayouts.h"

#include "reports/engine/ReportRegistry.h"
#include "reports/layouts/ListLayoutsKit.h"

// The lists of groups, transportation companies, offer packages and
// events.
namespace ListLayouts {

using namespace Report;
using namespace Kit;

namespace {

// Short aliases so the long column lists below can pass L, C or R instead of the full Align
// values.
const Align L = Align::Left;
const Align C = Align::Center;
const Align R = Align::Right;

// The usual total under a flat list: a label and the row count beside it.
QList<SummaryItem> countTotal(const QString &label, const QString &field, const QString &format = kWhole)
{
    // A single SummaryItem: the printed label, a RowCount over the given field, and its number
    // format. The default kWhole suits a count; packages passes an empty QString instead.
    return {{label, Aggregate::RowCount, field, format}};
}

// A flat list of groups with a GroupID row count as its total. City and Contact give no width, so
// they take col's default.
ReportDef activeBusCo()
{
    // The first three arguments to flat are the report name, the display title and the data
    // command. The name must match the key passed to registry.add in registerGroupLists and the
    // entry in groupListNames, or the layout is registered under one name and listed under
    // another.
    FlatList l = flat(QStringLiteral("rptActiveBusCo"), QStringLiteral("Active Groups"), QStringLiteral("cmdBusCompanies"),
                      QStringLiteral("ACTIVE  GROUPS  -  BUS"), arial(9.75, Bold), arial(8.25, Bold));
    l.columns = {col(QStringLiteral("GID"), QStringLiteral("GroupID"), {}, 1000),
                 col(QStringLiteral("Group Name"), QStringLiteral("GroupName"), {}, 3000),
                 col(QStringLiteral("Transportation Company"), QStringLiteral("TransCo"), {}, 2800),
                 col(QStringLiteral("Address"), QStringLiteral("Add1"), {}, 2300),
                 col(QStringLiteral("City"), QStringLiteral("Location")),
                 col(QStringLiteral("Contact"), QStringLiteral("Contact")),
                 col(QStringLiteral("Telephone"), QStringLiteral("Phone"), {}, 1400)};
    l.totals = countTotal(QStringLiteral("Active Groups:"), QStringLiteral("GroupID"));
    return buildFlatList(l);
}

ReportDef airJunket()
{
    FlatList l = flat(QStringLiteral("rptAirJunket"), QStringLiteral("Air Junkets"), QStringLiteral("cmdAirDataSheet"),
                      QStringLiteral("ACTIVE  GROUPS  -  AIR  JUNKETS"), arial(9.75, Bold), arial(8.25, Bold));
    // Changes only pageWord in the frame; every other frame setting stays as flat set it.
    l.frame.pageWord = false;
    l.columns = {col(QStringLiteral("GID"), QStringLiteral("GroupID"), {}, 1000, L),
                 col(QStringLiteral("Group"), QStringLiteral("GroupName"), {}, 3000),
                 col(QStringLiteral("Address"), QStringLiteral("Add1"), {}, 2600),
                 col(QStringLiteral("City"), QStringLiteral("Location")),
                 col(QStringLiteral("Telephone"), QStringLiteral("Phone"), {}, 1400),
                 col(QStringLiteral("Contact"), QStringLiteral("Contact")),
                 col(QStringLiteral("Last Visit"), QStringLiteral("LastVisit"), QStringLiteral("M/d/yyyy"), 1200)};
    l.totals = countTotal(QStringLiteral("Air Junkets:"), QStringLiteral("GroupID"));
    return buildFlatList(l);
}

ReportDef noTax()
{
    FlatList l = flat(QStringLiteral("rptNoTax"), QStringLiteral("Groups Without Tax Form On File"),
                      QStringLiteral("cmdNoTaxForm"), QStringLiteral("GROUPS  WITHOUT  TAX  FORM   ON  FILE"),
                      arial(9.75, Bold), arial(8.25));
    // Only this list turns dateUnderHeading off. The heading keeps the fonts passed to flat.
    l.frame.dateUnderHeading = false;
    l.columns = {col(QStringLiteral("GID"), QStringLiteral("GroupID"), {}, 1000, L),
                 col(QStringLiteral("Tour Group"), QStringLiteral("GroupName"), {}, 3200),
                 col(QStringLiteral("Transportation Company"), QStringLiteral("TransCo"), {}, 3000),
                 col(QStringLiteral("Group Contact"), QStringLiteral("Contact")),
                 col(QStringLiteral("Telephone"), QStringLiteral("Phone"), {}, 1500),
                 col(QStringLiteral("City"), QStringLiteral("Location"))};
    // RowCount counts GroupID rows, so the total equals the number of printed groups whatever
    // label is shown.
    l.totals = countTotal(QStringLiteral("Total Groups Without W-9 On File:"), QStringLiteral("GroupID"));
    return buildFlatList(l);
}

ReportDef insurance()
{
    FlatList l = flat(QStringLiteral("rptInsurance"), QStringLiteral("Unverified Insurance Report"),
                      QStringLiteral("cmdInsurance"),
                      QStringLiteral("INSURANCE  UNVERIFIED  OR  EXPIRED  -  ACTIVE  GROUPS"), arial(9.75, Bold),
                      arial(8.25));
    // Overrides only the frame's date size; the heading and caption fonts come from the flat call
    // above.
    l.frame.dateSize = 8.25;
    l.columns = {col(QStringLiteral("GID"), QStringLiteral("GroupID"), {}, 1000, L),
                 col(QStringLiteral("Group Name"), QStringLiteral("GroupName"), {}, 3000),
                 col(QStringLiteral("Transportation Company"), QStringLiteral("TransCo"), {}, 2800),
                 col(QStringLiteral("Next Visit"), QStringLiteral("NextVisit"), QStringLiteral("M/d/yyyy"), 1200),
                 col(QStringLiteral("Group Contact"), QStringLiteral("Contact")),
                 col(QStringLiteral("Telephone"), QStringLiteral("Phone"), {}, 1400),
                 col(QStringLiteral("Expire Date"), QStringLiteral("InsExpires"), QStringLiteral("MM/dd/yyyy"), 1300)};
    l.totals = countTotal(QStringLiteral("Total:"), QStringLiteral("GroupID"));
    return buildFlatList(l);
}

ReportDef radius()
{
    FlatList l = flat(QStringLiteral("rptRadius"), QStringLiteral("Radius Report"), QStringLiteral("cmdMiles"),
                      QStringLiteral("DISTANCE  TRAVELED  (RADIUS)  REPORT"), arial(8.25, Bold), arial(8.25));
    // Enlarges the frame heading beyond the 8.25 bold font passed to flat. Columns are unaffected.
    l.frame.headingSize = 15.75;
    l.columns = {col(QStringLiteral("Group Name"), QStringLiteral("GroupName"), {}, 3000, L),
                 col(QStringLiteral("GID"), QStringLiteral("GroupID"), {}, 1000),
                 col(QStringLiteral("Active"), QStringLiteral("Active"), {}, 800),
                 col(QStringLiteral("Transportation Company"), QStringLiteral("TransCo"), {}, 2800),
                 col(QStringLiteral("City"), QStringLiteral("Location")),
                 col(QStringLiteral("Contact"), QStringLiteral("Contact")),
                 col(QStringLiteral("Telephone"), QStringLiteral("Phone"), {}, 1400),
                 col(QStringLiteral("* Miles"), QStringLiteral("Miles"), kWhole, 900)};
    // The list is built first so the footer can be laid out against r.page.reportWidth, which is
    // only read after buildFlatList returns.
    ReportDef r = buildFlatList(l);

    const int width = r.page.reportWidth;
    const Font bold = arial(8.25, Bold);
    Section &footer = r.section(SectionKind::ReportFooter);
    footer.line(0, 60, width, 60);
    footer.label(0, 120, width, 270, QStringLiteral("SUMMARY"), bold, C);
    // The right-hand pairs reuse the left-hand offsets shifted by half. Labels are 3800 wide and
    // values start 60 later at 3860, each 1500 wide and ending at 5360 from their half's left
    // edge. Both halves fit inside the report width only when half is at least 5360.
    const int half = width / 2;
    footer.label(0, 420, 3800, 270, QStringLiteral("*Total Miles Traveled (All Groups)"), bold, L);
    // Sum, Minimum and Maximum print with kThousands. The Average below uses kTwoDecimals because
    // an average of whole mile counts can be fractional.
    footer.function(3860, 420, 1500, 270, Aggregate::Sum, QStringLiteral("Miles"), kThousands, bold, R);
    footer.label(half, 420, 3800, 270, QStringLiteral("Shortest Distance Traveled"), bold, L);
    footer.function(half + 3860, 420, 1500, 270, Aggregate::Minimum, QStringLiteral("Miles"), kThousands, bold, R);
    footer.label(0, 720, 3800, 270, QStringLiteral("Average Distance Traveled"), bold, L);
    footer.function(3860, 720, 1500, 270, Aggregate::Average, QStringLiteral("Miles"), kTwoDecimals, bold, R);
    footer.label(half, 720, 3800, 270, QStringLiteral("Longest Distance Traveled"), bold, L);
    footer.function(half + 3860, 720, 1500, 270, Aggregate::Maximum, QStringLiteral("Miles"), kThousands, bold, R);
    // This note explains the asterisk on the "* Miles" column caption and on the total label
    // above.
    footer.label(0, 1080, width, 270, QStringLiteral("* Total miles is for one-way distance, not round trip."),
                 arial(8.25), L);
    // The note label ends at 1080 + 270 = 1350, so a footer height of 1400 leaves 50 units below
    // it.
    footer.height = 1400;
    return r;
}

ReportDef spreadSheet()
{
    FlatList l = flat(QStringLiteral("rptSpreadSheet"), QStringLiteral("Year-To-Date Commissions Paid"),
                      QStringLiteral("cmdSpreadSheet"), QStringLiteral("YEAR-TO-DATE  COMMISSIONS  PAID"),
                      arial(8.25, Bold), arial(8.25));
    l.columns = {col(QStringLiteral("Group Name"), QStringLiteral("GroupName"), {}, 2800, L),
                 col(QStringLiteral("Group Contact"), QStringLiteral("Contact"), {}, 1800),
                 col(QStringLiteral("Address"), QStringLiteral("Add1"), {}, 2200),
                 col(QStringLiteral("City"), QStringLiteral("Location")),
                 col(QStringLiteral("Visits"), QStringLiteral("TotalTrips"), kWhole, 700),
                 col(QStringLiteral("Last Visit"), QStringLiteral("LastVisit"), {}, 1100),
                 col(QStringLiteral("Tax No."), QStringLiteral("TaxID"), {}, 1200),
                 col(QStringLiteral("Corp"), QStringLiteral("IsCorp"), {}, 600),
                 col(QStringLiteral("TOTAL PAID"), QStringLiteral("TotalCommission"), kMoney, 1400, R)};
    // The list is built before the summary is added, because the footer needs the page width from
    // the finished ReportDef.
    ReportDef r = buildFlatList(l);

    const Font bold = arial(9.75, Bold);
    Section &footer = r.section(SectionKind::ReportFooter);
    footer.line(0, 60, r.page.reportWidth, 60);
    footer.label(0, 120, 3000, 300, QStringLiteral("SUMMARY"), bold, L);
    // Six summary items are placed below the "SUMMARY" caption, starting at y 450. They mix Sum,
    // RowCount, Average, Minimum and Maximum over TotalTrips, GroupID and TotalCommission, and
    // each item carries its own format.
    addSummary(footer, 0, 450,
               {{QStringLiteral("Total Visits...............:"), Aggregate::Sum, QStringLiteral("TotalTrips"), kWhole},
                {QStringLiteral("Total Groups Listed:"), Aggregate::RowCount, QStringLiteral("GroupID"), kWhole},
                {QStringLiteral("Total Amount Paid..:"), Aggregate::Sum, QStringLiteral("TotalCommission"), kMoney},
                {QStringLiteral("Avg Amount Paid....:"), Aggregate::Average, QStringLiteral("TotalCommission"), kMoney},
                {QStringLiteral("Min Amount Paid....:"), Aggregate::Minimum, QStringLiteral("TotalCommission"), kMoney},
                {QStringLiteral("Max Amount Paid...:"), Aggregate::Maximum, QStringLiteral("TotalCommission"), kMoney}},
               3000, 1800, bold, bold, R);
    return r;
}

ReportDef deletedGroups()
{
    FlatList l = flat(QStringLiteral("rptDeletedGroups"), QStringLiteral("Groups Deleted - Past 365 Days"),
                      QStringLiteral("cmdGroupsDeleted"), QStringLiteral("DELETED  GROUPS  -  PAST  365  DAYS"),
                      arial(8.25, Bold), arial(8.25, Bold));
    // Only the date size changes here; both fonts passed to flat are bold.
    l.frame.dateSize = 8.25;
    l.columns = {col(QStringLiteral("GID"), QStringLiteral("GroupID"), {}, 1100, L),
                 col(QStringLiteral("Group Name"), QStringLiteral("GroupName"), {}, 3400, L),
                 col(QStringLiteral("City"), QStringLiteral("Location")),
                 col(QStringLiteral("Telephone"), QStringLiteral("Phone"), {}, 1500),
                 col(QStringLiteral("Contact"), QStringLiteral("Contact")),
                 col(QStringLiteral("Trips"), QStringLiteral("Trips"), kWhole, 800),
                 col(QStringLiteral("Commission"), QStringLiteral("TotalPaidPerHead"), kMoney, 1500, R)};
    // No totals are set, so this is the only flat list here without a count line of its own.
    return buildFlatList(l);
}

ReportDef transportOnly()
{
    FlatList l = flat(QStringLiteral("rptTransportOnly"), QStringLiteral("Motor Coach Companies"),
                      QStringLiteral("cmdTransportOnly"), QStringLiteral("TRANSPORTATION   COMPANIES"),
                      arial(8.25, Bold), arial(8.25));
    l.columns = {col(QStringLiteral("TID"), QStringLiteral("TransCoID"), {}, 900, L),
                 col(QStringLiteral("MOTOR COACH COMPANY"), QStringLiteral("TransCo"), {}, 3200),
                 col(QStringLiteral("ADDRESS"), QStringLiteral("TransCoAdd1"), {}, 2800),
                 col(QStringLiteral("CITY"), QStringLiteral("Location")),
                 col(QStringLiteral("CONTACT"), QStringLiteral("TransCoContact")),
                 col(QStringLiteral("INS BEGINS"), QStringLiteral("InsBegins"), QStringLiteral("M/d/yyyy"), 1200),
                 col(QStringLiteral("INS EXPIRES"), QStringLiteral("InsEnds"), QStringLiteral("M/d/yyyy"), 1200)};
    // The count runs over the TransCo field rather than TransCoID. RowCount counts rows, so the
    // number is still the number of listed companies.
    l.totals = countTotal(QStringLiteral("Total Transportation Companies"), QStringLiteral("TransCo"));
    return buildFlatList(l);
}

ReportDef insExpire()
{
    FlatList l = flat(QStringLiteral("rptInsExpire"), QStringLiteral("Insurance Expiration Report"),
                      QStringLiteral("cmdInsExpDate"), QStringLiteral("INSURANCE   EXPIRATION   DATE   REPORT"),
                      arial(9.75, Bold), arial(8.25));
    // The expiry date is the first column, printed as a two-digit month and day ("MM/dd/yyyy"),
    // while transportOnly prints the same InsEnds field as "M/d/yyyy".
    l.columns = {col(QStringLiteral("Expires On "), QStringLiteral("InsEnds"), QStringLiteral("MM/dd/yyyy"), 1500),
                 col(QStringLiteral("Transportation Company"), QStringLiteral("TransCo"), {}, 3400),
                 col(QStringLiteral("TID"), QStringLiteral("TransCoID"), {}, 900),
                 col(QStringLiteral("Contact"), QStringLiteral("TransCoContact")),
                 col(QStringLiteral("Telephone"), QStringLiteral("TransCoPhone"), {}, 1600),
                 col(QStringLiteral("City, State"), QStringLiteral("CityState"), {}, 3200)};
    l.totals = countTotal(QStringLiteral("Total....:"), QStringLiteral("TransCoID"));
    return buildFlatList(l);
}

ReportDef packages()
{
    FlatList l = flat(QStringLiteral("rptPackages"), QStringLiteral("Promotion Offer Packages"),
                      QStringLiteral("cmdPackages"), QStringLiteral("CURRENT  PROMOTION  COUPON / OFFER  PACKAGES"),
                      arial(9.75, Bold), arial(8.25), PageSettings::portrait());
    Column name = col(QStringLiteral("Coupon / Offer Package"), QStringLiteral("Package"), {}, 2300, L);
    Column code = col(QStringLiteral("Offer Code"), QStringLiteral("PackageCode"), {}, 1300);
    Column contents = col(QStringLiteral("Contents"), QStringLiteral("Contents"), {}, 0, L);
    // Chained assignments give the three text columns two lines each and let them grow past that.
    // Contents gets width 0, like the group name in transCoGroups, so it takes whatever the other
    // columns leave.
    name.lines = code.lines = contents.lines = 2;
    name.canGrow = code.canGrow = contents.canGrow = true;
    l.columns = {name, code,
                 col(QStringLiteral("Value"), QStringLiteral("PackageValue"), kMoney, 1100, R),
                 col(QStringLiteral("Starts"), QStringLiteral("Starts"), QStringLiteral("M/d/yy"), 900),
                 col(QStringLiteral("Ends"), QStringLiteral("Expires"), QStringLiteral("M/d/yy"), 900), contents};
    l.columnsSpec.rowHeight = 405; // two lines: a detail band of 810
    l.totals = countTotal(QStringLiteral("Total Current Offers:"), QStringLiteral("Package"), QString());
    // The loop below has to run after buildFlatList, because the band and its control heights only
    // exist once the list is built. Each control that cannot grow is cut to 270. The growing
    // controls keep the full two-line height.
    ReportDef r = buildFlatList(l);
    // One-line values sit on the band's first line.
    for (Control &c : r.section(SectionKind::Detail).controls)
        if (!c.canGrow)
            c.height = 270;
    return r;
}

ReportDef allEvents()
{
    FlatList l = flat(QStringLiteral("rptAllEvents"), QStringLiteral("Functions and Events"),
                      QStringLiteral("cmdEventsReport"), QStringLiteral("YEAR-TO-DATE   FUNCTIONS  /  EVENTS"),
                      arial(8.25, Bold), arial(8.25));
    // Like airJunket, this list turns off the frame's page word; the other frame defaults stand.
    l.frame.pageWord = false;
    l.columns = {col(QStringLiteral("Company"), QStringLiteral("Company"), {}, 3200, L),
                 col(QStringLiteral("AccountNo."), QStringLiteral("AcctNo"), {}, 1200),
                 col(QStringLiteral("Date"), QStringLiteral("PartyStart"), QStringLiteral("M/d/yyyy"), 1200),
                 col(QStringLiteral("Guests"), QStringLiteral("Guests"), kWhole, 800),
                 col(QStringLiteral("Room Name / Location"), QStringLiteral("Location")),
                 col(QStringLiteral("Contact"), QStringLiteral("Contact1")),
                 col(QStringLiteral("Person In Charge"), QStringLiteral("Contact2"))};
    // The total counts Company rows, one per listed function or event.
    l.totals = countTotal(QStringLiteral("Total Functions / Events:"), QStringLiteral("Company"));
    return buildFlatList(l);
}

// ------------------------------------------------------------ grouped

ColumnsSpec groupedColumns(const Font &detail = arial(8.25))
{
    // Column settings shared by the grouped lists: the caption font is always 9.75 bold, and the
    // detail font is plain 8.25 unless a caller passes another, as transCoGroups does.
    ColumnsSpec spec;
    spec.captionFont = arial(9.75, Bold);
    spec.detailFont = detail;
    return spec;
}

ReportDef states()
{
    const Font big = arial(14.25, Bold);
    const Font bold = arial(9.75, Bold);
    GroupedList g;
    g.name = QStringLiteral("rptStates");
    g.displayName = QStringLiteral("Groups By State");
    g.command = QStringLiteral("cmdStates_Grouping");
    g.frame.heading = QStringLiteral("GROUP  VISITS  BY  STATE ");
    // The group header reads StateFull, and the footer line below prints the same field, so both
    // bands name the state being closed out.
    g.headerLine = {text(QStringLiteral("State:"), big), value(QStringLiteral("StateFull"), 5000, big)};
    // headerRight holds the pieces aligned to the right end of the group header line, here the
    // Junket value.
    g.headerRight = {value(QStringLiteral("Junket"), 1400, big, {}, R)};
    g.columns = {col(QStringLiteral("Group Name"), QStringLiteral("GroupName"), {}, 2700, L),
                 col(QStringLiteral("Active"), QStringLiteral("Active"), {}, 800, C, arial(8.25, Bold)),
                 col(QStringLiteral("City"), QStringLiteral("City"), {}, 1700),
                 col(QStringLiteral("Telephone"), QStringLiteral("Phone"), {}, 1400),
                 col(QStringLiteral("Group Contact"), QStringLiteral("Contact")),
                 col(QStringLiteral("Sales Agent"), QStringLiteral("Agent"))};
    // The column spec is assigned after the columns. It supplies only the fonts here, since no row
    // height is set.
    g.columnsSpec = groupedColumns();
    // The footer line is a RowCount over GroupName for the group, then a label and the state name
    // again.
    g.footerLine = {count(QStringLiteral("GroupName"), 700, bold, kWhole, R), text(QStringLiteral("Groups from:"), bold),
                    value(QStringLiteral("StateFull"), 4000, bold)};
    ReportDef r = buildGroupedList(g);
    // Runs on the finished ReportDef, after buildGroupedList has created the group sections; the
    // two strings are passed as they stand.
    addGroupSummary(r, QStringLiteral("Groups from"), QStringLiteral("States"));
    return r;
}

ReportDef zipCode()
{
    const Font big = arial(14.25, Bold);
    const Font bold = arial(9.75, Bold);
    GroupedList g;
    g.name = QStringLiteral("rptZipCode");
    g.displayName = QStringLiteral("Groups By ZIP Code");
    g.command = QStringLiteral("cmdZipCode_Grouping");
    g.frame.heading = QStringLiteral("GROUP  VISITS  BY  ZIP  CODE");
    // The header line has three pieces: a caption, the Zip value 1500 wide and StateFull 4000
    // wide, all in the 14.25 bold font.
    g.headerLine = {text(QStringLiteral("ZIP Code:"), big), value(QStringLiteral("Zip"), 1500, big),
                    value(QStringLiteral("StateFull"), 4000, big)};
    g.headerRight = {value(QStringLiteral("Junket"), 1400, big, {}, R)};
    g.columns = {col(QStringLiteral("Tour Group"), QStringLiteral("GroupName"), {}, 3000, L),
                 col(QStringLiteral("City"), QStringLiteral("City"), {}, 1800),
                 col(QStringLiteral("Telephone"), QStringLiteral("Phone"), {}, 1400),
                 col(QStringLiteral("Group Contact"), QStringLiteral("Contact")),
                 col(QStringLiteral("Sales Agent"), QStringLiteral("Agent"))};
    g.columnsSpec = groupedColumns();
    // This footer count passes an empty format where states and areaCodes pass kWhole; everything
    // else in the line follows the same pattern.
    g.footerLine = {count(QStringLiteral("GroupName"), 700, bold, QString(), R),
                    text(QStringLiteral("Groups from Zip Code:"), bold), value(QStringLiteral("Zip"), 900, bold),
                    text(QStringLiteral("in"), bold), value(QStringLiteral("StateFull"), 3000, bold)};
    ReportDef r = buildGroupedList(g);
    addGroupSummary(r, QStringLiteral("Groups from"), QStringLiteral("Zip Codes"));
    return r;
}

ReportDef areaCodes()
{
    const Font big = arial(14.25, Bold);
    const Font bold = arial(9.75, Bold);
    GroupedList g;
    g.name = QStringLiteral("rptAreaCodes");
    g.displayName = QStringLiteral("Groups By Area Code");
    g.command = QStringLiteral("cmdAreaCodes_Grouping");
    g.frame.heading = QStringLiteral("GROUP  VISITS  BY  AREA  CODE");
    // AreaCode is printed through kWhole in both the header and the footer.
    g.headerLine = {text(QStringLiteral("Area Code:"), big), value(QStringLiteral("AreaCode"), 900, big, kWhole),
                    value(QStringLiteral("StateFull"), 4000, big)};
    g.headerRight = {value(QStringLiteral("Junket"), 1400, big, {}, R)};
    g.columns = {col(QStringLiteral("Group Name"), QStringLiteral("GroupName"), {}, 3000, L),
                 col(QStringLiteral("City"), QStringLiteral("City"), {}, 1800),
                 col(QStringLiteral("Telephone"), QStringLiteral("Phone"), {}, 1400),
                 col(QStringLiteral("Group Contact"), QStringLiteral("Contact")),
                 col(QStringLiteral("Sales Agent"), QStringLiteral("Agent"))};
    g.columnsSpec = groupedColumns();
    g.footerLine = {count(QStringLiteral("GroupName"), 700, bold, kWhole, R),
                    text(QStringLiteral("Groups From Area Code: "), bold), value(QStringLiteral("AreaCode"), 600, bold, kWhole),
                    text(QStringLiteral("in"), bold), value(QStringLiteral("StateFull"), 3000, bold)};
    ReportDef r = buildGroupedList(g);
    // The first string has a trailing space here, unlike states and zipCode; addGroupSummary
    // receives it unchanged.
    addGroupSummary(r, QStringLiteral("Groups from "), QStringLiteral("Area Codes"));
    return r;
}

ReportDef agentGroups()
{
    const Font big = arial(14.25, Bold);
    const Font bold = arial(9.75, Bold);
    GroupedList g;
    g.name = QStringLiteral("rptAgentGroups");
    g.displayName = QStringLiteral("Sales Agent Assignments");
    g.command = QStringLiteral("cmdAgents_Grouping");
    // Only agentGroups and transCoGroups set a page on the spec; the other grouped lists keep
    // GroupedList's default.
    g.page = PageSettings::landscape();
    g.frame.heading = QStringLiteral("SALES  AGENT  ASSIGNMENTS");
    g.frame.dateUnderHeading = false;
    g.headerLine = {value(QStringLiteral("Agent"), 6000, big)};
    // Piece::label prints its text as given, so "%D" reaches the engine untouched, as on the
    // profiles cover.
    g.headerRight = {Piece::label(QStringLiteral("%D"), 5000, arial(12, Bold), R)};
    g.columns = {col(QStringLiteral("Group Name"), QStringLiteral("GroupName"), {}, 3000, L),
                 col(QStringLiteral("GID"), QStringLiteral("GroupID"), {}, 1000),
                 col(QStringLiteral("Transportation Company"), QStringLiteral("TransCo"), {}, 2800),
                 col(QStringLiteral("Contact"), QStringLiteral("Contact")),
                 col(QStringLiteral("Telephone"), QStringLiteral("Phone"), {}, 1400),
                 col(QStringLiteral("City"), QStringLiteral("City")),
                 col(QStringLiteral("ST"), QStringLiteral("State"), {}, 500),
                 col(QStringLiteral("Type"), QStringLiteral("Junket"), {}, 700)};
    g.columnsSpec = groupedColumns();
    // The count runs over Agent, the same field that heads the group, so it counts one per row in
    // that agent's group.
    g.footerLine = {count(QStringLiteral("Agent"), 700, bold, kWhole, R),
                    text(QStringLiteral("Assignments For:"), bold), value(QStringLiteral("Agent"), 5000, bold)};
    return buildGroupedList(g);
}

ReportDef scheduleList()
{
    const Font bold = arial(9.75, Bold);
    GroupedList g;
    g.name = QStringLiteral("rptScheduleList");
    g.displayName = QStringLiteral("Group Visits By Schedule");
    g.command = QStringLiteral("cmdSchedules_Grouping");
    g.frame.heading = QStringLiteral("GROUP  ACTIVITY  BY  VISITATION  SCHEDULE ");
    g.headerLine = {value(QStringLiteral("Schedule"), 5000, arial(12, Bold))};
    // Sets an explicit header line height for the single 12 bold value; the other grouped lists
    // leave headerLineHeight at its default.
    g.headerLineHeight = 300;
    g.columns = {col(QStringLiteral("Group Name"), QStringLiteral("GroupName"), {}, 3000, L),
                 col(QStringLiteral("Group Contact"), QStringLiteral("Contact")),
                 col(QStringLiteral("City"), QStringLiteral("Location"), {}, 2300),
                 col(QStringLiteral("Telephone"), QStringLiteral("Phone"), {}, 1400),
                 col(QStringLiteral("Next Visit"), QStringLiteral("NextVisit"), QStringLiteral("M/d/yyyy"), 1200)};
    g.columnsSpec = groupedColumns();
    g.footerLine = {count(QStringLiteral("Schedule"), 900, bold, kWhole, R),
                    text(QStringLiteral("Groups visiting:"), bold), value(QStringLiteral("Schedule"), 4000, bold)};
    return buildGroupedList(g);
}

ReportDef transCoGroups()
{
    const Font big = arial(14.25, Bold);
    const Font small = arial(8.25, Bold);
    GroupedList g;
    g.name = QStringLiteral("rptTransCoGroups");
    g.displayName = QStringLiteral("Motor Coach Company With Groups");
    g.command = QStringLiteral("cmdTransCoGroups_Grouping");
    // The page must be set before the next lines, because the header width below reads
    // g.page.reportWidth. With the default page, the TransCo value would be sized to the wrong
    // width.
    g.page = PageSettings::landscape();
    g.frame.heading = QStringLiteral("GROUPS  BY  TRANSPORTATION  COMPANY");
    // The company name gets the full width minus 1500 for the right-aligned TransCoID and a 120
    // gap. On any page, the two header pieces together span reportWidth − 120.
    g.headerLine = {value(QStringLiteral("TransCo"), g.page.reportWidth - 1500 - 120, big)};
    g.headerRight = {value(QStringLiteral("TransCoID"), 1500, big, {}, R)};
    // The group's name takes what the other columns leave.
    g.columns = {col(QStringLiteral("Group Name"), QStringLiteral("GroupName"), {}, 0, L),
                 col(QStringLiteral("GID"), QStringLiteral("GroupID"), {}, 1000),
                 col(QStringLiteral("Insurance"), QStringLiteral("Insurance"), {}, 1100),
                 col(QStringLiteral("Insurance Expires"), QStringLiteral("InsExpires"), QStringLiteral("M/d/yyyy"), 1800),
                 col(QStringLiteral("Visits"), QStringLiteral("Trips"), kWhole, 800),
                 col(QStringLiteral("City"), QStringLiteral("Location"), {}, 3000)};
    // This list passes a bold 9.75 detail font to groupedColumns in place of the plain 8.25
    // default.
    g.columnsSpec = groupedColumns(arial(9.75, Bold));
    g.footerLine = {count(QStringLiteral("GroupID"), 700, small, kWhole, R), text(QStringLiteral("Groups using.:"), small),
                    value(QStringLiteral("TransCo"), 9000, small)};
    // A second footer line, used only by this list, adds a Sum over Trips after its label.
    g.footerSecondLine = {text(QStringLiteral("Total Visits To Date - All Groups....:"), small),
                          Piece::function(Aggregate::Sum, QStringLiteral("Trips"), 900, kWhole, small, R)};
    // footerEndsPage is set to false only here; the other grouped lists leave the GroupedList
    // default.
    g.footerEndsPage = false;
    return buildGroupedList(g);
}

// --------------------------------------------------------------- cards

ReportDef inactive()
{
    // A card layout assembled by hand: portrait page and frame, a fixed-height detail card per
    // group, and a report footer with one count. orderSections runs last.
    ReportDef r;
    r.name = QStringLiteral("rptInactive");
    r.displayName = QStringLiteral("Inactive / Reserve Groups");
    r.command = QStringLiteral("cmdInactive");
    r.page = PageSettings::portrait();
    FrameSpec frame;
    frame.heading = QStringLiteral("GROUPS  FLAGGED  INACTIVE  /  RESERVE");
    // r.page is set before the frame is added and before width is read from it, so both see the
    // portrait width.
    addPageFrame(r, frame);
    const int width = r.page.reportWidth;

    const Font caption = arial(9.75, Bold);
    const Font shown = arial(9, Bold);
    Section &d = r.section(SectionKind::Detail);
    // keepTogether keeps each group's 2880-high card on one page.
    d.keepTogether = true;
    d.height = 2880;
    d.line(0, 30, width, 30);
    // Four equal quarters: caption i sits at i × quarter, and each value below it has the same x
    // and width, so caption and value stay centred over one another.
    const int quarter = width / 4;
    const QStringList captions = {QStringLiteral("Group Name"), QStringLiteral("Last Visit"),
                                  QStringLiteral("Group Contact"), QStringLiteral("City")};
    for (int i = 0; i < 4; ++i)
        d.label(i * quarter, 90, quarter, 270, captions.at(i), caption, C);
    d.textBox(0, 390, quarter, 270, QStringLiteral("GroupName"), {}, shown, C);
    d.textBox(quarter, 390, quarter, 270, QStringLiteral("LastVisit"), QStringLiteral("M/d/yy"), shown, C);
    d.textBox(2 * quarter, 390, quarter, 270, QStringLiteral("Contact"), {}, shown, C);
    d.textBox(3 * quarter, 390, quarter, 270, QStringLiteral("Location"), {}, shown, C);

    // Three columns of pairs.
    const int c1 = 0;
    // Column offsets for the pairs. Rows fall at y 900, 1260, 1620 and 1980, 360 apart, and the
    // last one ends at 2250, inside the 2880 band.
    const int c2 = 3900;
    const int c3 = 7500;
    // pair takes the x, the y, the caption width, the caption, the value width, the field, the
    // font, and optionally a format and an alignment. In c1, 1500 + 2300 = 3800, which stays clear
    // of c2 at 3900.
    pair(d, c1, 900, 1500, QStringLiteral("Motor Coach"), 2300, QStringLiteral("TransCo"), caption);
    pair(d, c2, 900, 1700, QStringLiteral("Sales Agent...."), 1700, QStringLiteral("Agent"), caption);
    pair(d, c1, 1260, 1500, QStringLiteral("Email Address"), 2300, QStringLiteral("Email"), caption);
    pair(d, c2, 1260, 1700, QStringLiteral("Group Type...."), 1700, QStringLiteral("Junket"), caption);
    pair(d, c3, 1260, 1900, QStringLiteral("Total Coin-In....."), 1700, QStringLiteral("TotalCoinIn"), caption, kMoney, R);
    // The URL value is 5800 wide: 1500 + 5800 = 7300, so it runs under c2, which has no pair on
    // this row, and stops short of c3 at 7500.
    pair(d, c1, 1620, 1500, QStringLiteral("Web Site URL"), 5800, QStringLiteral("URL"), caption);
    pair(d, c3, 1620, 1900, QStringLiteral("Total Visits......"), 1700, QStringLiteral("Trips"), caption, kWhole, R);
    pair(d, c1, 1980, 1500, QStringLiteral("Telephone"), 2300, QStringLiteral("Phone"), caption);
    pair(d, c2, 1980, 1700, QStringLiteral("FAX.."), 1700, QStringLiteral("Fax"), caption);
    pair(d, c3, 1980, 1900, QStringLiteral("Total Patrons:"), 1700, QStringLiteral("TotalPatrons"), caption, kWhole, R);
    // Sets the band height back to 2880 after all pairs are placed.
    d.height = 2880;

    Section &footer = r.section(SectionKind::ReportFooter);
    footer.line(0, 60, width, 60);
    // One RowCount over GroupID, with a 4500-wide label and a 1500-wide value, left-aligned.
    addSummary(footer, 0, 120,
               {{QStringLiteral("Total Inactive / Reserve Groups:"), Aggregate::RowCount, QStringLiteral("GroupID"), kWhole}},
               4500, 1500, caption, caption, L);
    // Runs after every section of this layout has been added and filled.
    orderSections(r);
    return r;
}

ReportDef profiles()
{
    ReportDef r;
    r.name = QStringLiteral("rptProfiles");
    r.displayName = QStringLiteral("Group Profiles");
    r.command = QStringLiteral("cmdProfiles_Grouping");
    r.page = PageSettings::portrait(); // the design's 11232 is set to 11175 when loaded
    const int width = r.page.reportWidth;

    // The cover page.
    Section &cover = r.section(SectionKind::ReportHeader);
    // The cover is printed once and then forces a page break, so the profiles start on a fresh
    // page. Its height of 13600 clears the bottom label at 13200 + 285.
    cover.pageBreakAfter = true;
    cover.label(0, 2400, width, 660, QStringLiteral("%i"), arial(27.75, Bold), Align::Center);
    cover.label(0, 3200, width, 510, QStringLiteral("Tour  Group  Profile  Report"), arial(20.25, Bold), Align::Center);
    cover.line(1500, 3800, width - 1500, 3800, 30);
    cover.label(0, 13200, width, 285, QStringLiteral("%D"), arial(9.75), Align::Center);
    cover.height = 13600;

    // The page header: title and heading without a date.
    FrameSpec frame;
    frame.heading = QStringLiteral("GROUP  PROFILE");
    frame.dateUnderHeading = false;
    addPageFrame(r, frame);

    const Font big = arial(12, Bold);
    const Font bold = arial(8.25, Bold);
    // Each group header shows GroupID and GroupName on a 330-high line at y 60, with "%D"
    // right-aligned in the last 4000 units. addColumns then puts the column captions at y 480 of
    // this header and the values into the detail band.
    Section &gh = r.section(SectionKind::GroupHeader);
    addLine(gh, 0, 60, 330, {value(QStringLiteral("GroupID"), 1200, big), value(QStringLiteral("GroupName"), 6000, big)});
    gh.label(width - 4000, 60, 4000, 270, QStringLiteral("%D"), bold, Align::Right);
    Section &detail = r.section(SectionKind::Detail);
    ColumnsSpec spec;
    spec.captionFont = arial(8.25, Bold);
    spec.detailFont = bold;
    addColumns(r, gh, 480, detail,
               {col(QStringLiteral("Group Contact"), QStringLiteral("Contact"), {}, 2600, L),
                col(QStringLiteral("Address"), QStringLiteral("Add1"), {}, 3000),
                col(QStringLiteral("City"), QStringLiteral("Location")),
                col(QStringLiteral("Visit Schedule"), QStringLiteral("Schedule"), {}, 1600)},
               spec);

    // The profile itself, in the group footer.
    Section &f = r.section(SectionKind::GroupFooter);
    // Every group footer ends with a page break, so each profile and its signature lines get their
    // own page.
    f.pageBreakAfter = true;
    const int c1 = 0;
    const int c2 = 5300;
    const int c3 = 8300;
    // y is a cursor shared by reference with the row lambda. Each row() call places its pairs at
    // the current y and then moves it down by step.
    int y = 150;
    const int step = 300;
    // Captions of a column share one width, so that the values line up.
    auto row = [&](QList<std::tuple<int, int, QString, int, QString, QString, Align>> pairs) {
        for (const auto &[left, cw, cap, vw, field, fmt, align] : pairs) {
            // The caption width depends only on the column the pair starts in: 3300 in c1, 1700 in
            // c2 and 1300 in c3. The caption width inside each tuple is ignored, so the values of
            // a column start at the same x.
            const int captionWidth = left == c1 ? 3300 : left == c2 ? 1700 : 1300;
            // Values are clamped to their column. With c1 and a requested 2200, the width is
            // min(2200, 5300 − 3300 − 200) = 1800. In c2 or c3, the value may run only to 60 short
            // of the right edge.
            const int valueWidth = left == c1 ? qMin(vw, c2 - captionWidth - 200) : qMin(vw, width - left - captionWidth - 60);
            Q_UNUSED(cw);
            // A c1 value asked for wider than 3000 (Web Site 9000, Motor Coach 5000) skips the
            // clamp and runs from the caption to 60 short of the right edge, so such rows must
            // hold only that one pair.
            pair(f, left, y, captionWidth, cap, left == c1 && vw > 3000 ? width - captionWidth - 60 : valueWidth, field,
                 bold, fmt, align);
        }
        y += step;
    };
    row({{c1, 1300, QStringLiteral("Telephone"), 2200, QStringLiteral("Phone"), {}, L},
         {c2, 900, QStringLiteral("FAX"), 2300, QStringLiteral("Fax"), {}, L},
         {c3, 1200, QStringLiteral("Sales Agent"), 2300, QStringLiteral("Agent"), {}, L}});
    row({{c1, 1300, QStringLiteral("Email"), 2200, QStringLiteral("Email"), {}, L},
         {c2, 1400, QStringLiteral("Has Insurance"), 1800, QStringLiteral("Insurance"), {}, L},
         {c3, 1200, QStringLiteral("Expires"), 2300, QStringLiteral("InsExpires"), QStringLiteral("M/d/yyyy"), L}});
    row({{c1, 1300, QStringLiteral("Web Site"), 9000, QStringLiteral("URL"), {}, L}});
    row({{c1, 2300, QStringLiteral("Travel Distance  1-Way"), 1200, QStringLiteral("Miles"), kThousands, L},
         {c2, 1400, QStringLiteral("Miles To Date"), 1800, QStringLiteral("TotalMiles"), kThousands, L}});
    row({{c1, 1300, QStringLiteral("Motor Coach"), 5000, QStringLiteral("TransCo"), {}, L}});
    row({{c1, 1300, QStringLiteral("On Reserve"), 1200, QStringLiteral("Reserve"), {}, L}});
    row({{c1, 2300, QStringLiteral("Total Visits To Date"), 1200, QStringLiteral("TotalTrips"), kThousands, L},
         {c2, 1400, QStringLiteral("Active Group"), 1800, QStringLiteral("Active"), {}, L}});
    row({{c1, 2300, QStringLiteral("Total Guests To Date"), 1200, QStringLiteral("AllPatrons"), kThousands, L},
         {c2, 1700, QStringLiteral("Tax Form On File"), 1500, QStringLiteral("W9"), {}, L}});
    row({{c1, 1300, QStringLiteral("Tax Number"), 3000, QStringLiteral("TaxID"), {}, L}});
    row({{c1, 3500, QStringLiteral("Visits Per Year Based on Schedule"), 900, QStringLiteral("TripsPerYear"), kWhole, L}});
    row({{c1, 1300, QStringLiteral("Incorporated"), 1200, QStringLiteral("IsCorp"), {}, L}});
    row({{c1, 1700, QStringLiteral("Usual Trip Type"), 2500, QStringLiteral("TripType"), {}, L}});
    row({{c1, 1300, QStringLiteral("Group Type"), 1200, QStringLiteral("Junket"), {}, L}});
    row({{c1, 2500, QStringLiteral("Total Coin In - To Date"), 1800, QStringLiteral("AllCoinIn"), kMoney, R}});
    row({{c1, 2500, QStringLiteral("Guest Avg Coin In"), 1800, QStringLiteral("AvgCoinIn"), kMoney, R},
         {c2, 1400, QStringLiteral("Leisure Group"), 1800, QStringLiteral("Leisure"), {}, L}});
    row({{c1, 2500, QStringLiteral("Group Theoretical"), 1800, QStringLiteral("Theo"), kMoney, R}});
    row({{c1, 2500, QStringLiteral("Commissions Paid To Date"), 1800, QStringLiteral("TotalCommission"), kMoney, L}});
    row({{c1, 2500, QStringLiteral("Preferred Arrival Time.."), 3000, QStringLiteral("PrefTime"), {}, L}});
    row({{c1, 2500, QStringLiteral("Preferred Arrival Day....."), 3000, QStringLiteral("PrefDay"), {}, L}});
    // There are 19 rows, so y reaches 150 + 19 × 300 = 5850, and this gap puts the Notes box at
    // 5910.
    y += 60;
    // Notes is a boxed 2400-high text box that can grow, starting at 5910.
    f.textBox(0, y, width, 2400, QStringLiteral("Notes"), {}, arial(8.25), L).boxed().growing();
    // The signature lines sit 900 below the Notes box: 5910 + 3300 = 9210. Their labels sit 30
    // lower, and the footer height comes to 9210 + 360 = 9570.
    y += 2400 + 900;
    const Font plain = arial(8.25);
    f.line(0, y, 4200, y);
    f.line(width - 4200, y, width, y);
    f.label(0, y + 30, 4200, 270, QStringLiteral("Sales Agent"), plain, Align::Center);
    f.label(width - 4200, y + 30, 4200, 270, QStringLiteral("Supervisor / Manager"), plain, Align::Center);
    f.height = y + 360;

    orderSections(r);
    return r;
}

} // namespace

// Builds one of the coin-in lists. 100, 50 and 10 select their own name, command and heading.
// Every other value, including the 1 that registerGroupLists passes, falls to the rptTop5K branch.
// The columns and summary are the same for all four.
ReportDef coinInList(int thousands)
{
    QString name;
    QString displayName;
    QString command;
    QString heading;
    switch (thousands) {
    case 100:
        name = QStringLiteral("rptTop100K");
        displayName = QStringLiteral("Groups With Coin In Over $100,000");
        command = QStringLiteral("cmdTop100K");
        heading = QStringLiteral("GROUPS   WITH  TOTAL  COIN-IN  OVER  $100,000.00");
        break;
    case 50:
        name = QStringLiteral("rptTop50K");
        displayName = QStringLiteral("Groups With Coin In Over $50,000");
        command = QStringLiteral("cmdTop50K");
        heading = QStringLiteral("GROUPS   WITH  COIN-IN  BETWEEN  $50,000 AND $99,999");
        break;
    case 10:
        name = QStringLiteral("rptTop10K");
        displayName = QStringLiteral("Groups With Coin In Over $10,000");
        command = QStringLiteral("cmdTop10K");
        heading = QStringLiteral("GROUPS   WITH   COIN-IN  BETWEEN  $10,000 AND $49,999");
        break;
    default:
        name = QStringLiteral("rptTop5K");
        displayName = QStringLiteral("Groups With Coin In Over $1,000");
        command = QStringLiteral("cmdTop5K");
        heading = QStringLiteral("GROUPS  WITH  COIN-IN BETWEEN  $1,000 AND $9,999");
        break;
    }
    // All four variants share a portrait page and the same fonts; only the four strings chosen
    // above differ.
    FlatList l = flat(name, displayName, command, heading, arial(8.25, Bold), arial(8.25), PageSettings::portrait());
    l.columns = {col(QStringLiteral("Tour Group"), QStringLiteral("GroupName"), {}, 3000, L),
                 col(QStringLiteral("Total Coin In"), QStringLiteral("AllCoinIn"), kMoney, 1500, R),
                 col(QStringLiteral("Avg Coin In"), QStringLiteral("AvgCoinIn"), kMoney, 1300, R),
                 col(QStringLiteral("Last Visit"), QStringLiteral("LastVisit"), QStringLiteral("M/d/yyyy"), 1100),
                 col(QStringLiteral("Group Contact"), QStringLiteral("Contact")),
                 col(QStringLiteral("Agent"), QStringLiteral("Agent"))};
    ReportDef r = buildFlatList(l);

    const Font bold = arial(8.25, Bold);
    Section &footer = r.section(SectionKind::ReportFooter);
    footer.line(0, 60, r.page.reportWidth, 60);
    footer.label(0, 120, 3000, 300, QStringLiteral("Summary"), arial(9.75, Bold), L);
    // A running y for the summary lines. The five items take 270 each, from 450 to 1800, and the
    // footer height becomes 1860.
    int y = 450;
    const QList<SummaryItem> lines = {
        {QStringLiteral("Total Groups........................."), Aggregate::RowCount, QStringLiteral("GroupName"), kWhole},
        {QStringLiteral("Total Coin In - All Groups"), Aggregate::Sum, QStringLiteral("AllCoinIn"), kMoney},
        {QStringLiteral("Max Coin In............................"), Aggregate::Maximum, QStringLiteral("AllCoinIn"), kMoney},
        {QStringLiteral("Min Coin In............................"), Aggregate::Minimum, QStringLiteral("AllCoinIn"), kMoney},
        {QStringLiteral("Avg Coin In Per Group........"), Aggregate::Average, QStringLiteral("AllCoinIn"), kMoney}};
    for (const SummaryItem &item : lines) {
        footer.label(0, y, 3000, 270, item.label, bold, L);
        // Each value sits 60 to the right of its 3000-wide label and is 1800 wide, right-aligned.
        footer.function(3060, y, 1800, 270, item.function, item.field, item.format, bold, R);
        y += 270;
    }
    footer.height = y + 60;
    return r;
}

// Binds each report name to the factory that builds its layout. Every key here must be the same
// string as the name the factory sets, and must appear in groupListNames.
void registerGroupLists(ReportRegistry &registry)
{
    registry.add(QStringLiteral("rptActiveBusCo"), activeBusCo);
    registry.add(QStringLiteral("rptAirJunket"), airJunket);
    registry.add(QStringLiteral("rptNoTax"), noTax);
    registry.add(QStringLiteral("rptInsurance"), insurance);
    registry.add(QStringLiteral("rptRadius"), radius);
    registry.add(QStringLiteral("rptSpreadSheet"), spreadSheet);
    registry.add(QStringLiteral("rptDeletedGroups"), deletedGroups);
    registry.add(QStringLiteral("rptTransportOnly"), transportOnly);
    registry.add(QStringLiteral("rptInsExpire"), insExpire);
    registry.add(QStringLiteral("rptPackages"), packages);
    registry.add(QStringLiteral("rptAllEvents"), allEvents);
    // The four coin-in lists share one factory; each lambda fixes its threshold argument, and 1
    // reaches coinInList's default branch.
    registry.add(QStringLiteral("rptTop5K"), [] { return coinInList(1); });
    registry.add(QStringLiteral("rptTop10K"), [] { return coinInList(10); });
    registry.add(QStringLiteral("rptTop50K"), [] { return coinInList(50); });
    registry.add(QStringLiteral("rptTop100K"), [] { return coinInList(100); });
    registry.add(QStringLiteral("rptStates"), states);
    registry.add(QStringLiteral("rptZipCode"), zipCode);
    registry.add(QStringLiteral("rptAreaCodes"), areaCodes);
    registry.add(QStringLiteral("rptAgentGroups"), agentGroups);
    registry.add(QStringLiteral("rptScheduleList"), scheduleList);
    registry.add(QStringLiteral("rptTransCoGroups"), transCoGroups);
    registry.add(QStringLiteral("rptInactive"), inactive);
    registry.add(QStringLiteral("rptProfiles"), profiles);
}

// The same 23 names, in the order registerGroupLists adds them.
QStringList groupListNames()
{
    return {QStringLiteral("rptActiveBusCo"), QStringLiteral("rptAirJunket"), QStringLiteral("rptNoTax"),
            QStringLiteral("rptInsurance"), QStringLiteral("rptRadius"), QStringLiteral("rptSpreadSheet"),
            QStringLiteral("rptDeletedGroups"), QStringLiteral("rptTransportOnly"), QStringLiteral("rptInsExpire"),
            QStringLiteral("rptPackages"), QStringLiteral("rptAllEvents"), QStringLiteral("rptTop5K"),
            QStringLiteral("rptTop10K"), QStringLiteral("rptTop50K"), QStringLiteral("rptTop100K"),
            QStringLiteral("rptStates"), QStringLiteral("rptZipCode"), QStringLiteral("rptAreaCodes"),
            QStringLiteral("rptAgentGroups"), QStringLiteral("rptScheduleList"), QStringLiteral("rptTransCoGroups"),
            QStringLiteral("rptInactive"), QStringLiteral("rptProfiles")};
}

// The group lists come first, followed by the names from visitListNames.
QStringList names()
{
    return groupListNames() + visitListNames();
}

// Registers the group lists and then the visit lists, in the same order names() returns them.
void registerAll(ReportRegistry &registry)
{
    registerGroupLists(registry);
    registerVisitLists(registry);
}

}

// Entry point outside the namespace; all registration goes through ListLayouts::registerAll.
void registerListLayouts(ReportRegistry &registry)
{
    ListLayouts::registerAll(registry);
}
