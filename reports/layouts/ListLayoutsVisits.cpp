/*
 * Builds the definitions of the visit, arrival, schedule and departure reports and registers them.
 * Most are flat lists: flat() sets the frame and fonts, buildFlatList() lays out the columns, and
 * addTotals() or extra labels fill the report footer. The day schedules and the multi-visit
 * schedule are grouped lists made by buildGroupedList(). The hotel-arrival and arrival-profile
 * sheets place caption-and-value pairs by hand in one detail band with pairColumn().
 * registerVisitLists() maps each report name to a factory and must use the same names as each
 * definition and as visitListNames().
 */
#include "reports/layouts/ListLayouts.h"

#include "reports/engine/Paginator.h"
#include "reports/engine/ReportRegistry.h"
#include "reports/layouts/ListLayoutsKit.h"
#include "shared/Format.h"

#include "platform/Clock.h"

#include <cmath>

// The lists of visits, arrivals, schedules and departures, and the
// one-visit sheets of the arrival windows.
namespace ListLayouts {

using namespace Report;
using namespace Kit;

namespace {

const Align L = Align::Left;
const Align C = Align::Center;
const Align R = Align::Right;

const QString kVisitDate = QStringLiteral("MM/dd/yyyy");
const QString kTime = QStringLiteral("h:nn AM/PM");

// A report footer of labels and values, one pair per line.
void addTotals(ReportDef &r, const QList<SummaryItem> &items, const Font &font, int labelWidth = 3200,
               Align valueAlign = Align::Left, int top = 120)
{
    Section &footer = r.section(SectionKind::ReportFooter);
    // A rule across the full report width separates the rows above from the totals.
    footer.line(0, 60, r.page.reportWidth, 60);
    for (const SummaryItem &item : items) {
        footer.label(0, top, labelWidth, 270, item.label, font, L);
        footer.function(labelWidth + 60, top, 1500, 270, item.function, item.field, item.format, font, valueAlign);
        top += 285;
    }
    footer.height = qMax(footer.height, top + 60);
}

// Sets the font of one column caption in the page header.
void captionFont(ReportDef &r, const QString &caption, const Font &font)
{
    for (Control &c : r.section(SectionKind::PageHeader).controls)
        if (c.kind == ControlKind::Label && c.caption == caption)
            c.font = font;
}

// The columns of the day schedules and the multi-visit schedule.
QList<Column> scheduleColumns(bool bookDate)
{
    // The group's name takes the room the other columns leave.
    QList<Column> columns = {col(QStringLiteral("GID"), QStringLiteral("GroupID"), {}, 1000, L),
                             col(QStringLiteral("Group Name"), QStringLiteral("GroupName"), {}, 0, L),
                             col(QStringLiteral("Hotel"), QStringLiteral("Hotel"), {}, 700),
                             col(QStringLiteral("Conf. No."), QStringLiteral("ConfNo"), {}, 1000),
                             col(QStringLiteral("Visit Date"), QStringLiteral("NextVisit"), kVisitDate, 1200),
                             col(QStringLiteral("Arrive"), QStringLiteral("ArriveTime"), QStringLiteral("h:mm AMPM"), 1000),
                             col(QStringLiteral("Guests"), QStringLiteral("Patrons"), kWhole, 800),
                             col(QStringLiteral("Buses"), QStringLiteral("Buses"), kWhole, 700)};
    if (bookDate)
        columns.append(col(QStringLiteral("Book Date"), QStringLiteral("AddDate"), QStringLiteral("M/d/yyyy"), 1100));
    columns.append(col(QStringLiteral("Contact"), QStringLiteral("Contact"), {}, 3300));
    return columns;
}

// Captions and detail rows of the schedules both use 8.25 bold.
ColumnsSpec scheduleSpec()
{
    ColumnsSpec spec;
    spec.captionFont = arial(8.25, Bold);
    spec.detailFont = arial(8.25, Bold);
    return spec;
}

// The 180-day schedule as one flat list, with rows counted by GroupID and buses summed.
ReportDef fullSchedule()
{
    FlatList l = flat(QStringLiteral("rpt180DayFullSchedule"), QStringLiteral("180 Day Advance Schedule"),
                      QStringLiteral("cmd180DayFullReport"), QStringLiteral("180  DAY  ADVANCE  SCHEDULE  LIST"),
                      arial(8.25, Bold), arial(8.25, Bold));
    l.columns = scheduleColumns(false);
    ReportDef r = buildFlatList(l);
    addTotals(r,
              {{QStringLiteral("Total Visits:"), Aggregate::RowCount, QStringLiteral("GroupID"), kWhole},
               {QStringLiteral("Total Buses:"), Aggregate::Sum, QStringLiteral("Buses"), QString()}},
              arial(8.25, Bold), 1800);
    return r;
}

// Flat list of upcoming arrivals; its totals count the groups and sum the buses in 9.75 bold.
ReportDef futureArrivals()
{
    FlatList l = flat(QStringLiteral("rptFutureArrivals"), QStringLiteral("Future Group Arrivals"),
                      QStringLiteral("cmdFutureVisits"), QStringLiteral("FUTURE  ARRIVALS"), arial(9.75, Bold),
                      arial(8.25));
    l.frame.dateUnderHeading = false;
    l.columns = {col(QStringLiteral("Next Visit"), QStringLiteral("NextVisit"), QStringLiteral("M/d/yy"), 1100, L),
                 col(QStringLiteral("Arriving"), QStringLiteral("ArriveTime"), kTime, 1100),
                 col(QStringLiteral("GID"), QStringLiteral("GroupID"), {}, 1000),
                 col(QStringLiteral("Group Name"), QStringLiteral("GroupName"), {}, 3000),
                 col(QStringLiteral("Transportation Company"), QStringLiteral("TransCo"), {}, 2800),
                 col(QStringLiteral("Group Contact"), QStringLiteral("Contact")),
                 col(QStringLiteral("Telephone"), QStringLiteral("Phone"), {}, 1400),
                 col(QStringLiteral("Buses"), QStringLiteral("Buses"), {}, 700)};
    ReportDef r = buildFlatList(l);
    addTotals(r,
              {{QStringLiteral("Total Groups:"), Aggregate::RowCount, QStringLiteral("GroupID"), kWhole},
               {QStringLiteral("Total Buses:"), Aggregate::Sum, QStringLiteral("Buses"), kWhole}},
              arial(9.75, Bold), 2000);
    return r;
}

// The display name is made from Clock::today() when the definition is built, so it names the date
// of that moment; tomorrow's name is one day later.
ReportDef busesDue(bool tomorrow)
{
    const QDate today = Clock::today();
    FlatList l = flat(tomorrow ? QStringLiteral("rptBusesDueTomorrow") : QStringLiteral("rptBusesDueToday"),
                      tomorrow ? busesDueTomorrowName(today) : busesDueTodayName(today),
                      tomorrow ? QStringLiteral("cmdBusesDueTomorrow") : QStringLiteral("cmdBusesToday"),
                      tomorrow ? QStringLiteral("GROUPS   DUE   TOMORROW") : QStringLiteral("GROUPS   DUE  TODAY"),
                      tomorrow ? arial(9.75, Bold) : arial(9, Bold), arial(8.25));
    l.frame.titleInReportHeader = true;
    l.frame.dateUnderHeading = false;
    // Only the today list replaces the frame's date line, with a single centred label across the
    // full width.
    if (!tomorrow) {
        Control date;
        date.kind = ControlKind::Label;
        date.left = 0;
        date.top = 0;
        date.width = l.page.reportWidth;
        date.height = 300;
        date.caption = QStringLiteral("%D");
        date.align = Align::Center;
        date.font = arial(12, Bold | Italic);
        l.frame.dateLine = {date};
    }
    l.columns = {col(QStringLiteral("GID"), QStringLiteral("GroupID"), {}, 1000, L),
                 col(QStringLiteral("Group Name"), QStringLiteral("GroupName"), {}, 2900)};
    // The tomorrow list shows Type and Time after the group name, the today list Conf. No. and
    // Arriving.
    if (tomorrow)
        l.columns += {col(QStringLiteral("Type"), QStringLiteral("Junket"), {}, 700),
                      col(QStringLiteral("Time"), QStringLiteral("ArriveTime"), kTime, 1000)};
    else
        l.columns += {col(QStringLiteral("Conf. No."), QStringLiteral("ConfNo"), {}, 1000),
                      col(QStringLiteral("Arriving"), QStringLiteral("ArriveTime"), kTime, 1000)};
    l.columns += {col(QStringLiteral("Buses"), QStringLiteral("Buses"), kWhole, 700),
                  col(QStringLiteral("Guests"), QStringLiteral("Patrons"), kWhole, 800),
                  col(QStringLiteral("Hotel"), QStringLiteral("Hotel"), {}, 700),
                  col(QStringLiteral("Transportation Company"), QStringLiteral("TransCo"), {}, 2600),
                  col(QStringLiteral("Group Contact"), QStringLiteral("Contact")),
                  col(QStringLiteral("Telephone"), QStringLiteral("Phone"), {}, 1400)};
    ReportDef r = buildFlatList(l);
    // Raises the Conf. No. caption of the today list to 9.75 bold; the other captions keep the 9
    // bold given to flat().
    if (!tomorrow)
        captionFont(r, QStringLiteral("Conf. No."), arial(9.75, Bold));
    // The two lists differ in their labels only; the tomorrow list pads "Guests Expected" with
    // dots.
    if (tomorrow)
        addTotals(r,
                  {{QStringLiteral("Groups Due Tomorrow:"), Aggregate::RowCount, QStringLiteral("GroupID"), kWhole},
                   {QStringLiteral("Buses Due Tomorrow:"), Aggregate::Sum, QStringLiteral("Buses"), QString()},
                   {QStringLiteral("Guests Expected........:"), Aggregate::Sum, QStringLiteral("Patrons"), kWhole}},
                  arial(9.75, Bold), 2600);
    else
        addTotals(r,
                  {{QStringLiteral("Groups Due Today:"), Aggregate::RowCount, QStringLiteral("GroupID"), kWhole},
                   {QStringLiteral("Buses Due Today:"), Aggregate::Sum, QStringLiteral("Buses"), QString()},
                   {QStringLiteral("Guests Expected:"), Aggregate::Sum, QStringLiteral("Patrons"), kWhole}},
                  arial(9.75, Bold), 2600);
    return r;
}

// A portrait flat list with no report footer.
ReportDef selectVisitsByBus()
{
    FlatList l = flat(QStringLiteral("rptSelectVisitsByBus"), QStringLiteral("Booked Visits By Selected Group"),
                      QStringLiteral("cmdSelectVisitsByGroup"), QStringLiteral("BOOKED  VISITS  FOR  SELECTED  GROUP"),
                      arial(8.25, Bold), arial(8.25, Bold), PageSettings::portrait());
    l.columns = {col(QStringLiteral("GID"), QStringLiteral("GroupID"), {}, 1000, L),
                 col(QStringLiteral("Group Name"), QStringLiteral("GroupName"), {}, 3000, L),
                 col(QStringLiteral("Next Visit"), QStringLiteral("NextVisit"), kVisitDate, 1200),
                 col(QStringLiteral("Guests"), QStringLiteral("Patrons"), kWhole, 800),
                 col(QStringLiteral("Buses"), QStringLiteral("Buses"), kWhole, 700),
                 col(QStringLiteral("Contact"), QStringLiteral("Contact")),
                 col(QStringLiteral("Conf. No."), QStringLiteral("ConfNo"), {}, 1100)};
    return buildFlatList(l);
}

// Portrait flat list of past visits whose footer has a Summary heading over five right-aligned
// statistics of the Buses field and the row count.
ReportDef pastVisits()
{
    FlatList l = flat(QStringLiteral("rptPastVisits"), QStringLiteral("Past Visits History"),
                      QStringLiteral("cmdPastVisitsDays"), QStringLiteral("PAST  GROUP  VISIT  HISTORY"),
                      arial(9.75, Bold), arial(8.25), PageSettings::portrait());
    l.columns = {col(QStringLiteral("Last Visit"), QStringLiteral("LastVisit"), kVisitDate, 1200, L),
                 col(QStringLiteral("Group Name"), QStringLiteral("GroupName"), {}, 3000),
                 col(QStringLiteral("Buses"), QStringLiteral("Buses"), kWhole, 700),
                 col(QStringLiteral("Group Contact"), QStringLiteral("Contact")),
                 col(QStringLiteral("Telephone"), QStringLiteral("Phone"), {}, 1400),
                 col(QStringLiteral("Sales Agent"), QStringLiteral("Agent"))};
    ReportDef r = buildFlatList(l);
    const Font bold = arial(9.75, Bold);
    // The Summary heading sits at 120, so the totals start at 450 below it instead of the default
    // 120.
    r.section(SectionKind::ReportFooter).label(0, 120, 3000, 300, QStringLiteral("Summary"), bold, L);
    addTotals(r,
              {{QStringLiteral("Total Visits.............:"), Aggregate::RowCount, QStringLiteral("GroupName"), kThousands},
               {QStringLiteral("Total Buses............:"), Aggregate::Sum, QStringLiteral("Buses"), kWhole},
               {QStringLiteral("Avg Buses Per Visit:"), Aggregate::Average, QStringLiteral("Buses"), kOneDecimal},
               {QStringLiteral("Max Buses Per Visit"), Aggregate::Maximum, QStringLiteral("Buses"), kWhole},
               {QStringLiteral("Min Buses Per Visit"), Aggregate::Minimum, QStringLiteral("Buses"), kWhole}},
              bold, 2400, Align::Right, 450);
    return r;
}

// Flat list of arrivals without a manifest, with a 15.75 heading and an 8.25 date.
ReportDef noManifest()
{
    FlatList l = flat(QStringLiteral("rptNoManifest"), QStringLiteral("Upcoming Arrivals - No Manifest"),
                      QStringLiteral("cmdArrivalsNoManifest"),
                      QStringLiteral("UPCOMING  ARRIVALS  -  NO  MANIFEST  RECEIVED"), arial(9.75, Bold), arial(8.25));
    l.frame.headingSize = 15.75;
    l.frame.dateSize = 8.25;
    l.columns = {col(QStringLiteral("GID"), QStringLiteral("GroupID"), {}, 1000, L),
                 col(QStringLiteral("Tour Group Name"), QStringLiteral("GroupName"), {}, 3000),
                 col(QStringLiteral("Transportation Company"), QStringLiteral("TransCo"), {}, 2800),
                 col(QStringLiteral("City"), QStringLiteral("City")),
                 col(QStringLiteral("Group Contact"), QStringLiteral("Contact")),
                 col(QStringLiteral("Arriving"), QStringLiteral("NextVisit"), kVisitDate, 1200),
                 col(QStringLiteral("Sales Agent"), QStringLiteral("Agent"))};
    ReportDef r = buildFlatList(l);
    // Only the GID caption is set to 8.25 bold; the other captions stay at 9.75 bold.
    captionFont(r, QStringLiteral("GID"), arial(8.25, Bold));
    addTotals(r, {{QStringLiteral("Total.....:"), Aggregate::RowCount, QStringLiteral("GroupID"), kWhole}},
              arial(8.25, Bold), 1500);
    return r;
}

// Flat list of groups without a contract, with one counted total.
ReportDef noContract()
{
    FlatList l = flat(QStringLiteral("rptNoContract"), QStringLiteral("Groups With No Contract Report"),
                      QStringLiteral("cmdNoContract"), QStringLiteral("Incoming  Groups  With  No  Contract"),
                      arial(8.25, Bold), arial(8.25));
    l.frame.dateSize = 8.25;
    l.columns = {col(QStringLiteral("GID"), QStringLiteral("GroupID"), {}, 1000),
                 col(QStringLiteral("Tour Group"), QStringLiteral("GroupName"), {}, 3000),
                 col(QStringLiteral("Transportation Company"), QStringLiteral("TransCo"), {}, 2800),
                 col(QStringLiteral("Next Visit"), QStringLiteral("NextVisit"), kVisitDate, 1200),
                 col(QStringLiteral("Group Contact"), QStringLiteral("Contact")),
                 col(QStringLiteral("Telephone"), QStringLiteral("Phone"), {}, 1400),
                 col(QStringLiteral("Sales Agent"), QStringLiteral("Agent"))};
    ReportDef r = buildFlatList(l);
    addTotals(r, {{QStringLiteral("Total Groups Without Contracts:"), Aggregate::RowCount, QStringLiteral("GroupID"), kWhole}},
              arial(8.25, Bold), 2800);
    return r;
}

// Flat list of cancellations, with a count and a note beside it in the report footer.
ReportDef cancellations()
{
    FlatList l = flat(QStringLiteral("rptCancellations"), QStringLiteral("Cancellations Report"),
                      QStringLiteral("cmdCancel"), QStringLiteral("Group  Cancellations  Report"), arial(8.25, Bold),
                      arial(8.25));
    l.frame.dateSize = 8.25;
    l.columns = {col(QStringLiteral("GID"), QStringLiteral("GroupID"), {}, 1000, L),
                 col(QStringLiteral("Tour Group"), QStringLiteral("GroupName"), {}, 2900),
                 col(QStringLiteral("Type"), QStringLiteral("Junket"), {}, 700),
                 col(QStringLiteral("Transportation Company"), QStringLiteral("TransCo"), {}, 2600),
                 col(QStringLiteral("Cancel Date"), QStringLiteral("CancelDate"), kVisitDate, 1200),
                 col(QStringLiteral("Group Contact"), QStringLiteral("Contact")),
                 col(QStringLiteral("Telephone"), QStringLiteral("Phone"), {}, 1400),
                 col(QStringLiteral("Sales Agent"), QStringLiteral("Agent"))};
    ReportDef r = buildFlatList(l);
    addTotals(r, {{QStringLiteral("Total Cancellations:"), Aggregate::RowCount, QStringLiteral("GroupID"), kWhole}},
              arial(8.25, Bold), 1900);
    // The note starts at 4000, clear of the total: its label ends at 1900, and the value runs from
    // 1960 to 3460.
    r.section(SectionKind::ReportFooter)
        .label(4000, 120, r.page.reportWidth - 4000, 270,
               QStringLiteral("This report includes cancellations from the past 90 days to 90 days forward from "
                              "the date of this report"),
               arial(8.25), L);
    return r;
}

// Flat list of departures with no page word, a 9.75 footer, and a date line made of a caption and
// the earliest DepartDate of the rows.
ReportDef departByDate()
{
    const Font text9 = arial(9, Bold);
    FlatList l = flat(QStringLiteral("rptDepartByDate"), QStringLiteral("Departures"), QStringLiteral("cmdDepartByDate"),
                      QStringLiteral("DEPARTURES"), text9, text9);
    l.frame.pageWord = false;
    l.frame.footerSize = 9.75;
    l.frame.dateUnderHeading = false;
    const int width = l.page.reportWidth;
    Control date;
    date.kind = ControlKind::Label;
    date.top = 0;
    date.height = 285;
    date.font = text9;
    // The caption is copied from date before date's kind, position and alignment change, so both
    // share the label kind, top 0, height 285 and font. The caption spans width-4200 to
    // width-3300, and the date starts 60 later at width-3240 and runs to the right edge.
    Control caption = date;
    caption.left = width - 4200;
    caption.width = 900;
    caption.caption = QStringLiteral("Date:");
    caption.align = Align::Right;
    // The date the departures were chosen for, which every row shares.
    date.kind = ControlKind::Function;
    date.function = Aggregate::Minimum;
    date.field = QStringLiteral("DepartDate");
    date.format = QStringLiteral("Long Date");
    date.left = width - 3240;
    date.width = 3240;
    date.align = Align::Left;
    l.frame.dateLine = {caption, date};
    const Font arrival = arial(9.75, Bold);
    l.columns = {col(QStringLiteral("GID"), QStringLiteral("GroupID"), {}, 1100, C),
                 col(QStringLiteral("Tour Group"), QStringLiteral("GroupName"), {}, 0, L), // takes the room left
                 col(QStringLiteral("Conf. No."), QStringLiteral("ConfNo"), {}, 1200),
                 col(QStringLiteral("Guests"), QStringLiteral("Patrons"), {}, 900),
                 col(QStringLiteral("Depart Date"), QStringLiteral("DepartDate"), kVisitDate, 1500, L),
                 col(QStringLiteral("Depart Time"), QStringLiteral("DepartTime"), kTime, 1500, L),
                 col(QStringLiteral("Arrive Date"), QStringLiteral("ArriveDate"), kVisitDate, 1500, L, arrival),
                 col(QStringLiteral("Arrive Time"), QStringLiteral("ArriveTime"), kTime, 1500, L, arrival)};
    ReportDef r = buildFlatList(l);
    // The arrival columns' captions get the same 9.75 bold as their values.
    captionFont(r, QStringLiteral("Arrive Date"), arrival);
    captionFont(r, QStringLiteral("Arrive Time"), arrival);
    addTotals(r,
              {{QStringLiteral("Total Departures:"), Aggregate::RowCount, QStringLiteral("GroupID"), kWhole},
               {QStringLiteral("Total Guests.......:"), Aggregate::Sum, QStringLiteral("Patrons"), kWhole}},
              arial(9.75, Bold), 2200);
    return r;
}

// Grouped list with one group per GroupName, each starting a page, the schedule columns without
// Book Date, and a footer that counts the group's visits before its name.
ReportDef multiVisit()
{
    GroupedList g;
    g.name = QStringLiteral("rpt180DayMultiVisit");
    g.displayName = QStringLiteral("180 Day MultiVisit Schedule");
    g.command = QStringLiteral("cmd180DayListByGroup_Grouping");
    g.page = PageSettings::landscape();
    g.frame.heading = QStringLiteral("180  DAY  MULTI  VISIT  SCHEDULE");
    g.frame.dateSize = 8.25;
    g.headerLine = {value(QStringLiteral("GroupName"), 8000, arial(14.25, Bold))};
    g.headerStartsPage = true;
    g.columns = scheduleColumns(false);
    g.columnsSpec = scheduleSpec();
    const Font bold = arial(9.75, Bold);
    g.footerLine = {count(QStringLiteral("GroupID"), 700, bold, kWhole, R), text(QStringLiteral("Booked Visits for:"), bold),
                    value(QStringLiteral("GroupName"), 6000, bold)};
    return buildGroupedList(g);
}

// The pairs of a one-visit sheet: caption, field, format.
struct Pair
{
    // A caption and its bound field, an optional display format, and an optional note printed
    // after the value.
    Pair(const QString &c, const QString &f, const QString &fmt = QString(), const QString &a = QString())
        : caption(c), field(f), format(fmt), after(a)
    {
    }
    QString caption;
    QString field;
    QString format;
    QString after;   // a note after the value ("(Pre Tax)")
};

int pairColumn(Section &s, int left, int top, int captionWidth, int valueWidth, const QList<Pair> &pairs,
               const Font &font, int step = 300)
{
    for (const Pair &p : pairs) {
        const bool money = p.format == kMoney;
        pair(s, left, top, captionWidth, p.caption, valueWidth, p.field, font, p.format, money ? R : L);
        if (!p.after.isEmpty())
            s.label(left + captionWidth + valueWidth + 120, top, 1100, 270, p.after, arial(8.25), L);
        top += step;
    }
    return top;
}

} // namespace

// ------------------------------------------------------------- families

ReportDef daySchedule(int days)
{
    const QString n = QString::number(days);
    GroupedList g;
    g.name = QStringLiteral("rpt%1DaySchedule").arg(n);
    g.displayName = QStringLiteral("%1 Day Schedule").arg(n);
    g.command = QStringLiteral("cmd%1DayVisit_Grouping").arg(n);
    g.page = PageSettings::landscape();
    g.frame.heading = QStringLiteral("%1  DAY  SCHEDULE  REPORT").arg(n);
    g.frame.dateSize = 8.25;
    // Only the 30, 60 and 180 day lists print the date in bold.
    g.frame.dateBold = days == 30 || days == 60 || days == 180;
    const Font big = arial(14.25, Bold);
    g.headerLine = {text(QStringLiteral("Visit Date:"), big), value(QStringLiteral("NextVisit"), 3000, big)};
    g.headerStartsPage = true;
    g.columns = scheduleColumns(days != 180);
    g.columnsSpec = scheduleSpec();
    const Font plain = arial(8.25);
    g.footerLine = {text(QStringLiteral("Groups due on selected date: "), plain),
                    count(QStringLiteral("GroupID"), 900, plain, kWhole)};
    ReportDef r = buildGroupedList(g);

    // The cover page: the report header alone on page 1.
    const int width = r.page.reportWidth;
    // The report header is added after buildGroupedList and breaks the page after itself, so it
    // forms page 1 alone. Its height of 10100 reaches past the last label, which ends at 9930.
    Section &cover = r.section(SectionKind::ReportHeader);
    cover.pageBreakAfter = true;
    cover.label(0, 2400, width, 495, QStringLiteral("%i"), arial(20.25, Bold), C);
    cover.label(0, 3300, width, 540, QStringLiteral("%1 Day Schedule Report - Group Visits").arg(n), arial(21.75, Bold), C);
    cover.label(0, 9300, width, 270,
                QStringLiteral("Dates not listed in this report indicate no visits scheduled for the missing date(s)"),
                arial(8.25, Bold), C);
    cover.label(0, 9660, width, 270, QStringLiteral("Page %p of %P"), plain, C);
    cover.height = 10100;
    // Runs again because the report header was added after buildGroupedList had ordered the
    // sections.
    orderSections(r);
    return r;
}

// The 14-day list keeps the names rptDepart and cmdDepartReport; the other counts use
// rptDepartsPast<n>Days. registerVisitLists registers the same names.
ReportDef departureList(int days)
{
    const QString n = QString::number(days);
    const QString name = days == 14 ? QStringLiteral("rptDepart") : QStringLiteral("rptDepartsPast%1Days").arg(n);
    const QString command = days == 14 ? QStringLiteral("cmdDepartReport") : QStringLiteral("cmdDepartsPast%1Days").arg(n);
    FlatList l = flat(name, QStringLiteral("Departures - Past %1 Days").arg(n), command,
                      QStringLiteral("DEPARTURES  -  PAST  %1  DAYS").arg(n), arial(8.25, Bold), arial(8.25, Bold));
    l.frame.pageWord = false;
    // The 14-day list alone shows the time in the footer, and the 30-day list alone has a top
    // margin of 1440.
    l.frame.footerTime = days == 14;
    l.frame.dateSize = 8.25;
    if (days == 30)
        l.page.topMargin = 1440;
    l.columns = {col(QStringLiteral("GID"), QStringLiteral("GroupID"), {}, 1100, L),
                 col(QStringLiteral("Tour Group"), QStringLiteral("GroupName"), {}, 0, L), // takes the room left
                 col(QStringLiteral("Hours"), QStringLiteral("StayLength"), kWhole, 800),
                 col(QStringLiteral("Guests"), QStringLiteral("Patrons"), kWhole, 800),
                 col(QStringLiteral("Confirm No."), QStringLiteral("ConfNo"), {}, 1200),
                 col(QStringLiteral("Depart Date"), QStringLiteral("DepartDate"), kVisitDate, 1500, R),
                 col(QStringLiteral("Depart Time"), QStringLiteral("DepartTime"), kTime, 1500, R),
                 col(QStringLiteral("Arrive Date"), QStringLiteral("ArriveDate"), kVisitDate, 1500, R),
                 col(QStringLiteral("Arrive Time"), QStringLiteral("ArriveTime"), kTime, 1500, R)};
    ReportDef r = buildFlatList(l);
    // The guest total uses kWhole for 30 days and kThousands for every other count.
    addTotals(r,
              {{QStringLiteral("Total Departures.:"), Aggregate::RowCount, QStringLiteral("GroupID"), kWhole},
               {QStringLiteral("Total Guests........:"), Aggregate::Sum, QStringLiteral("Patrons"),
                days == 30 ? kWhole : kThousands}},
              arial(8.25, Bold), 1900);
    // Every list but the 180-day one breaks the page after its report footer.
    r.section(SectionKind::ReportFooter).pageBreakAfter = days != 180;
    return r;
}

// One-visit sheet: a detail band, kept together, with a caption row over a value row, then rows of
// caption-and-value pairs and a growing Notes box. byDate swaps the last column between Group
// Contact and Deposit and changes the order and dot padding of some rows.
ReportDef hotelArrivals(bool byDate)
{
    ReportDef r;
    r.name = byDate ? QStringLiteral("rptHotelArrivalsDate") : QStringLiteral("rptHotelArrivalsDays");
    r.displayName = QStringLiteral("Group Arrivals With Hotel Guests");
    r.command = byDate ? QStringLiteral("cmdHotelArrivalsDate") : QStringLiteral("cmdHotelArrivalsDays");
    r.page = PageSettings::portrait();
    FrameSpec frame;
    frame.heading = QStringLiteral("GROUP  ARRIVALS  WITH  HOTEL  GUESTS");
    frame.dateUnderHeading = false;
    addPageFrame(r, frame);
    const int width = r.page.reportWidth;

    Section &d = r.section(SectionKind::Detail);
    d.keepTogether = true;
    // The caption row over the value row.
    Section captions; // collects the captions, then they move into the detail band
    QList<Column> columns = {col(QStringLiteral("GID"), QStringLiteral("GroupID"), {}, 1000, L),
                             col(QStringLiteral("Group Name"), QStringLiteral("GroupName"), {}, 3000, L),
                             col(QStringLiteral("Guests"), QStringLiteral("Patrons"), kWhole, 800),
                             col(QStringLiteral("Rooms"), QStringLiteral("Rooms"), kWhole, 800),
                             col(QStringLiteral("Comps"), QStringLiteral("CompRooms"), kWhole, 800),
                             col(QStringLiteral("Rate"), QStringLiteral("CompRate"), kMoney, 1100, R),
                             col(QStringLiteral("Nights"), QStringLiteral("Nights"), kWhole, 800)};
    columns.append(byDate ? col(QStringLiteral("Group Contact"), QStringLiteral("Contact"))
                          : col(QStringLiteral("Deposit"), QStringLiteral("Deposit")));
    ColumnsSpec spec;
    spec.captionFont = arial(9.75, Bold);
    spec.detailFont = arial(8.25, Bold);
    Section values;
    addColumns(r, captions, 60, values, columns, spec);
    const int valuesTop = captions.height;
    for (const Control &c : captions.controls)
        d.controls.append(c);
    for (Control c : values.controls) {
        c.top += valuesTop;
        d.controls.append(c);
    }

    const Font font = arial(9.75, Bold);
    int y = valuesTop + 360;
    const int half = width / 2;
    // The left captions are as wide as the longest of them.
    int leftCaptions = 2300;
    for (const QString &caption : {QStringLiteral("Manifest Received.........."), QStringLiteral("Meeting Room Needed...")})
        leftCaptions = qMax(leftCaptions, int(std::ceil(Report::textWidth(caption, font))) + 2 * Report::textPadding());
    // Each call writes one row at y, with the left pairs from 0 and any right pairs from half the
    // width, then moves y down 300. The left value width is capped at 3000 and keeps 120 clear of
    // the middle: with a width of 10800 and 2300 captions it would be min(3000, 2980) = 2980.
    auto line = [&](const QList<Pair> &left, const QList<Pair> &right = {}) {
        pairColumn(d, 0, y, leftCaptions, qMin(3000, half - leftCaptions - 120), left, font);
        if (!right.isEmpty())
            pairColumn(d, half, y, 2700, 2200, right, font);
        y += 300;
    };
    const QString dueOn = byDate ? QStringLiteral("Due On.........") : QStringLiteral("Due On........");
    line({{dueOn, QStringLiteral("NextVisit"), QStringLiteral("dddddd")}});
    line({{QStringLiteral("Arrive Time.."), QStringLiteral("ArriveTime"), kTime}});
    line({{byDate ? QStringLiteral("Group Type") : QStringLiteral("Group Type.."), QStringLiteral("Junket"), {}}},
         {{QStringLiteral("Conf No..:"), QStringLiteral("ConfNo"), {}}});
    // Without byDate the Contact row comes here and Agent comes later; with byDate the contact is
    // a column of the top rows instead.
    if (!byDate)
        line({{QStringLiteral("Contact........"), QStringLiteral("Contact"), {}}});
    line({{byDate ? QStringLiteral("Address........") : QStringLiteral("Address......."), QStringLiteral("Add1"), {}}});
    line({{QStringLiteral("City.............."), QStringLiteral("Location"), {}}});
    line({{QStringLiteral("Telephone..."), QStringLiteral("Phone"), {}}});
    line({{QStringLiteral("FAX Phone.."), QStringLiteral("FAX"), {}}});
    if (!byDate)
        line({{QStringLiteral("Agent..........."), QStringLiteral("Agent"), {}}});
    line({{QStringLiteral("Room Rate.."), QStringLiteral("RoomAmt"), kMoney, QStringLiteral("(After Tax)")}});
    line({{QStringLiteral("Luggage......"), QStringLiteral("Luggage"), {}}},
         {{byDate ? QStringLiteral("Tax Form On File") : QStringLiteral("Tax Form On File.."), QStringLiteral("W9"), {}}});
    if (byDate) {
        line({{QStringLiteral("Manifest Received.........."), QStringLiteral("Manifest"), {}}});
        line({{QStringLiteral("Meeting Room Needed..."), QStringLiteral("Meeting"), {}}});
        line({{QStringLiteral("Agent..........."), QStringLiteral("Agent"), {}}});
    } else {
        line({{QStringLiteral("Meeting Room......"), QStringLiteral("Meeting"), {}}},
             {{QStringLiteral("Manifest Received.........."), QStringLiteral("Manifest"), {}}});
    }
    // The box sits 60 below the last row; the next line moves y past its 600 height and 120 more
    // of space, to where the closing rule is drawn.
    d.textBox(0, y + 60, width, 600, QStringLiteral("Notes"), {}, arial(8.25), L).boxed().growing();
    y += 60 + 600 + 120;
    d.line(0, y, width, y, 30);
    d.height = y + 90;

    orderSections(r);
    return r;
}

// One-visit sheet: a heading row with the group and due date, a left column of contact and package
// pairs, a right column of hotel, deposit and fee pairs, and a Notes box that fills the rest of
// the fixed-height band. byDate changes the name, heading, some dot padding and the order of the
// right column.
ReportDef arrivalProfile(bool byDate)
{
    ReportDef r;
    r.name = byDate ? QStringLiteral("rptArrivalsDate") : QStringLiteral("rptArrivalsDays");
    r.displayName = byDate ? QStringLiteral("Arrival Profile Report (Date)") : QStringLiteral("Arrival Profile Report (Days Out)");
    r.command = byDate ? QStringLiteral("cmdArrivalProfileDate") : QStringLiteral("cmdArrivalProfileDays");
    r.page = PageSettings::portrait();
    FrameSpec frame;
    frame.heading = byDate ? QStringLiteral("ARRIVAL  PROFILE   REPORT  -  ARRIVAL DATE")
                           : QStringLiteral("ARRIVAL  PROFILE   REPORT  -  DAYS  IN  ADVANCE");
    frame.dateUnderHeading = false;
    addPageFrame(r, frame);
    const int width = r.page.reportWidth;

    Section &d = r.section(SectionKind::Detail);
    d.keepTogether = true;
    const Font big = arial(12, Bold);
    addLine(d, 0, 60, 330, {value(QStringLiteral("GroupID"), 1300, big), value(QStringLiteral("GroupName"), 5200, big)});
    const int dueWidth = 4200;
    // The Due label is right-aligned and ends where the date box begins, at width - 4200, so the
    // label starts at width - 5100.
    d.label(width - dueWidth - 900, 60, 900, 330, QStringLiteral("Due..:"), big, R);
    d.textBox(width - dueWidth, 60, dueWidth, 330, QStringLiteral("NextVisit"), QStringLiteral("dddd, MMMM dd, yyyy"), big, R);
    d.line(0, 450, width, 450);

    const Font font = arial(9.75, Bold);
    const int top = 600;
    QList<Pair> left = {{QStringLiteral("City................"), QStringLiteral("Location"), {}},
                        {QStringLiteral("Contact.........."), QStringLiteral("Contact"), {}},
                        {QStringLiteral("Telephone....."), QStringLiteral("Phone"), {}},
                        {byDate ? QStringLiteral("FAX Phone....") : QStringLiteral("FAX Phone....."), QStringLiteral("FAX"), {}},
                        {QStringLiteral("Email............."), QStringLiteral("Email"), {}},
                        {QStringLiteral("Arrival Time..."), QStringLiteral("ArriveTime"), kTime},
                        {QStringLiteral("Motor Coach..."), QStringLiteral("TransCo"), {}},
                        {QStringLiteral("Confirmation Number"), QStringLiteral("ConfNo"), {}}};
    // Eight pairs 300 apart from 600 end at y = 3000, where the guests line goes.
    int y = pairColumn(d, 0, top, 2300, 2900, left, font);
    // "Guests............" Patrons "on" Buses "Bus(es)"
    addLine(d, 0, y, 270,
            {Piece::label(QStringLiteral("Guests............"), 2300, font), value(QStringLiteral("Patrons"), 700, font, kWhole),
             text(QStringLiteral("on"), font), value(QStringLiteral("Buses"), 500, font, kWhole),
             text(QStringLiteral("Bus(es)"), font)});
    y += 300;
    y = pairColumn(d, 0, y, 2300, 2900, {{QStringLiteral("Group Type..."), QStringLiteral("Junket"), {}}}, font);
    // pair adds the caption label and then the value box, so controls.last() is the package value.
    pair(d, 0, y, 2300, QStringLiteral("Offer Package"), 2900, QStringLiteral("Package"), font);
    d.controls.last().font = arial(8.25); // the package name in the smaller size
    y += 300;
    // Wider captions, 3000, fit these longer texts; the three pairs take y from 3900 to 4800.
    y = pairColumn(d, 0, y, 3000, 2200,
                   {{QStringLiteral("Offer Package Value"), QStringLiteral("PackageValue"), kMoney},
                    {QStringLiteral("Group Coin In - Last Visit"), QStringLiteral("CoinIn"), kMoney},
                    {QStringLiteral("Guest Avg Coin In - Last Visit"), QStringLiteral("AvgCoinIn"), kMoney}},
                   font);

    const int rightX = 5700;
    QList<Pair> right = {{byDate ? QStringLiteral("Sales Agent................") : QStringLiteral("Sales Agent..."),
                          QStringLiteral("Agent"), {}},
                         {QStringLiteral("Hotel Stay..................."), QStringLiteral("Hotel"), {}},
                         {QStringLiteral("Nights In Hotel............"), QStringLiteral("Nights"), kWhole},
                         {QStringLiteral("Rooms Requested......"), QStringLiteral("Rooms"), kWhole},
                         {QStringLiteral("Comp'd Rooms..........."), QStringLiteral("CompRooms"), kWhole},
                         {QStringLiteral("Room Rate................."), QStringLiteral("CompRate"), kMoney, QStringLiteral("(Pre Tax)")}};
    const QList<Pair> deposit = {{QStringLiteral("Deposit Required........"), QStringLiteral("Deposit"), {}},
                                 {QStringLiteral("Deposit Amount.........."), QStringLiteral("DepAmt"), kMoney}};
    const QList<Pair> meetingManifest = {{QStringLiteral("Meeting Room............"), QStringLiteral("Meeting"), {}},
                                         {QStringLiteral("Manifest Received......"), QStringLiteral("Manifest"), {}}};
    // byDate lists Meeting Room and Manifest before the deposit pairs; otherwise the deposit pairs
    // come first.
    if (byDate)
        right += meetingManifest + deposit;
    else
        right += deposit + meetingManifest;
    right += {{QStringLiteral("Luggage Assistance..."), QStringLiteral("Luggage"), {}},
              {QStringLiteral("Luggage Fee.............."), QStringLiteral("LuggageFee"), kMoney},
              {QStringLiteral("Tax Form On File......."), QStringLiteral("W9"), {}},
              {QStringLiteral("Commission Fee........."), QStringLiteral("PaidPerHead"), kMoney}};
    const int rightBottom = pairColumn(d, rightX, top, 2500, 1700, right, font);

    // The right column has fourteen pairs from 600, ending at 4800 like the left, so y is 4920 and
    // the Notes box is 11376 - 4920 - 200 = 6256 high.
    y = qMax(y, rightBottom) + 120;
    d.textBox(0, y, width, 11376 - y - 200, QStringLiteral("Notes"), {}, arial(8.25), L).boxed().growing();
    // The band is a fixed 11376 high, whatever the columns use.
    d.height = 11376;
    orderSections(r);
    return r;
}

// The caller supplies today's date, so both names can be built from one date.
QString busesDueTodayName(const QDate &today)
{
    return QStringLiteral("Buses Due Today: ") + ReportFormat::longDate(today);
}

QString busesDueTomorrowName(const QDate &today)
{
    return QStringLiteral("Buses Due Tomorrow: ") + ReportFormat::longDate(today.addDays(1));
}

// Each key is the name the factory's definition carries; the lambdas capture the day count by
// value, so each registered factory builds its own count.
void registerVisitLists(ReportRegistry &registry)
{
    for (int days : {7, 30, 60, 90, 180})
        registry.add(QStringLiteral("rpt%1DaySchedule").arg(days), [days] { return daySchedule(days); });
    registry.add(QStringLiteral("rpt180DayFullSchedule"), fullSchedule);
    registry.add(QStringLiteral("rpt180DayMultiVisit"), multiVisit);
    registry.add(QStringLiteral("rptFutureArrivals"), futureArrivals);
    registry.add(QStringLiteral("rptPastVisits"), pastVisits);
    registry.add(QStringLiteral("rptBusesDueToday"), [] { return busesDue(false); });
    registry.add(QStringLiteral("rptBusesDueTomorrow"), [] { return busesDue(true); });
    registry.add(QStringLiteral("rptSelectVisitsByBus"), selectVisitsByBus);
    registry.add(QStringLiteral("rptNoManifest"), noManifest);
    registry.add(QStringLiteral("rptNoContract"), noContract);
    registry.add(QStringLiteral("rptCancellations"), cancellations);
    registry.add(QStringLiteral("rptDepart"), [] { return departureList(14); });
    for (int days : {30, 60, 90, 180})
        registry.add(QStringLiteral("rptDepartsPast%1Days").arg(days), [days] { return departureList(days); });
    registry.add(QStringLiteral("rptDepartByDate"), departByDate);
    registry.add(QStringLiteral("rptHotelArrivalsDays"), [] { return hotelArrivals(false); });
    registry.add(QStringLiteral("rptHotelArrivalsDate"), [] { return hotelArrivals(true); });
    registry.add(QStringLiteral("rptArrivalsDays"), [] { return arrivalProfile(false); });
    registry.add(QStringLiteral("rptArrivalsDate"), [] { return arrivalProfile(true); });
}

// Same names and order as registerVisitLists; a new report has to be added to both.
QStringList visitListNames()
{
    return {QStringLiteral("rpt7DaySchedule"), QStringLiteral("rpt30DaySchedule"), QStringLiteral("rpt60DaySchedule"),
            QStringLiteral("rpt90DaySchedule"), QStringLiteral("rpt180DaySchedule"), QStringLiteral("rpt180DayFullSchedule"),
            QStringLiteral("rpt180DayMultiVisit"), QStringLiteral("rptFutureArrivals"), QStringLiteral("rptPastVisits"),
            QStringLiteral("rptBusesDueToday"), QStringLiteral("rptBusesDueTomorrow"), QStringLiteral("rptSelectVisitsByBus"),
            QStringLiteral("rptNoManifest"), QStringLiteral("rptNoContract"), QStringLiteral("rptCancellations"),
            QStringLiteral("rptDepart"), QStringLiteral("rptDepartsPast30Days"), QStringLiteral("rptDepartsPast60Days"),
            QStringLiteral("rptDepartsPast90Days"), QStringLiteral("rptDepartsPast180Days"), QStringLiteral("rptDepartByDate"),
            QStringLiteral("rptHotelArrivalsDays"), QStringLiteral("rptHotelArrivalsDate"), QStringLiteral("rptArrivalsDays"),
            QStringLiteral("rptArrivalsDate")};
}

}
