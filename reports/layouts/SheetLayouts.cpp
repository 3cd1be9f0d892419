/*
 * Builds the layouts of the printed data sheets and registers each one under its report name. The
 * sheets are the new and updated group sheets, the sales and hotel copies of the visit sheet, the
 * motor coach company sheet, the departure sheet, and the hotel request and cancellation notices.
 * Each builder fills a FrameSpec for the heading and date line and passes it to sheet(), which
 * makes a portrait ReportDef with its page frame. The builder then lays out the Detail section row
 * by row, with a running y that grows by a fixed pitch. The public SheetLayouts functions pass
 * each result through finished(), which orders the sections. registerSheetLayouts maps the report
 * names to those functions and then registers the contract layouts.
 */
#include "reports/layouts/SheetLayouts.h"

#include "reports/engine/PageFrame.h"
#include "reports/engine/ReportRegistry.h"
#include "reports/layouts/ContractLayouts.h"
#include "reports/layouts/SheetLayoutsKit.h"

using namespace Report;
using namespace Report::SheetKit;

namespace {

// The right column of a sheet starts at about the middle of the page.
constexpr int kLeft = 0;
constexpr int kRight = 5640;
// Full printable width, used by boxes, rules and notes boxes that span the sheet. kWidth / 2 is
// the centre line; with integer division 11175 / 2 = 5587, so the right column at 5640 starts just
// right of centre.
constexpr int kWidth = 11175;

// Common base for every sheet: names, the launching command, portrait page settings and the base
// font (Arial 9.75 bold unless given), then the page frame. Callers must finish the FrameSpec
// before calling, because it is handed to addPageFrame here and nowhere else.
ReportDef sheet(const QString &name, const QString &displayName, const QString &command, const FrameSpec &frame,
                const Font &font = arial(9.75, Bold))
{
    ReportDef report;
    report.name = name;
    report.displayName = displayName;
    report.command = command;
    report.page = PageSettings::portrait();
    report.font = font;
    addPageFrame(report, frame);
    return report;
}

// ------------------------------------------------------------ groups

// rptNewGroup and rptUpdateGroup: one layout, the update sheet with its
// own order of lines and its "UPDATE" mark.
ReportDef groupSheet(bool update)
{
    FrameSpec frame;
    // The two variants differ in heading text, report name, display name, base font size use, and
    // the order of their opening lines. They share the command cmdNewGroup.
    frame.heading = update ? QStringLiteral("GROUP   DATA   SHEET") : QStringLiteral("NEW  GROUP  -  DATA  SHEET");
    frame.headingSize = 15.75;
    frame.dateSize = 8.25;
    // Only the update sheet gets the blue "UPDATE" label. It is appended to the frame's date line,
    // so it must be added before sheet() builds the frame.
    if (update) {
        Control mark;
        mark.kind = ControlKind::Label;
        mark.width = 3000;
        mark.height = 285;
        mark.caption = QStringLiteral("UPDATE");
        mark.font = arial(14.25, Bold);
        mark.color = QColor(0x00, 0x00, 0xC0);
        mark.name = QStringLiteral("lblUpdate");
        frame.dateLine.append(mark);
    }
    ReportDef report = sheet(update ? QStringLiteral("rptUpdateGroup") : QStringLiteral("rptNewGroup"),
                             update ? QStringLiteral("Group Update Data Sheet") : QStringLiteral("New Group Data Sheet"),
                             QStringLiteral("cmdNewGroup"), frame, arial(8.25, Bold));
    Section &d = report.section(SectionKind::Detail);
    // Keeps the detail block on one page rather than splitting the boxed fields from the notes.
    d.keepTogether = true;

    constexpr int pitch = 345;
    constexpr int capW = 1380;  // left captions
    constexpr int rcapW = 1380; // right captions
    int y = 120;
    // next(n) advances y by n rows, and y is captured by reference so the later lines see the
    // change. Starting from y = 120, two calls give 120 + 690 = 810.
    auto next = [&y](int lines = 1) { y += lines * pitch; };
    // Widths for a value that is the only piece on its line. rightValue keeps the right column
    // inside the page: 5640 + 1380 + 3900 = 10920, which is below kWidth.
    const int leftValue = 3980;  // a value alone in the left column
    const int rightValue = 3900; // a value alone in the right column

    // Added with height 0 and resized after all rows are placed. The resize goes through
    // d.controls.first(), so this box must stay the first control added to the Detail section.
    d.box(kLeft, 0, kWidth, 0).named(QStringLiteral("boxFields")); // height set below

    // The new sheet starts with Group ID then Group Name, and the update sheet swaps them. Either
    // branch uses two rows, so y is 810 afterwards.
    if (!update) {
        line(d, kLeft + 120, y, {cap(QStringLiteral("Group ID (GID)"), capW), val(QStringLiteral("GroupID"), 1000),
                                 cap(QStringLiteral("Contact"), 700), val(QStringLiteral("Contact"), 2200)});
        line(d, kRight, y, {cap(QStringLiteral("Junket Type"), rcapW), val(QStringLiteral("Junket"), 800),
                            cap(QStringLiteral("Leisure Group"), 1280), val(QStringLiteral("Leisure"), 800)});
        next();
        line(d, kLeft + 120, y, {cap(QStringLiteral("Group Name"), capW), val(QStringLiteral("GroupName"), leftValue)});
        line(d, kRight, y, {cap(QStringLiteral("Motor Coach"), rcapW), val(QStringLiteral("TransCo"), rightValue)});
        next();
    } else {
        line(d, kLeft + 120, y, {cap(QStringLiteral("Group Name"), capW), val(QStringLiteral("GroupName"), leftValue)});
        line(d, kRight, y, {cap(QStringLiteral("Junket Type"), rcapW), val(QStringLiteral("Junket"), 800),
                            cap(QStringLiteral("Leisure Group"), 1280), val(QStringLiteral("Leisure"), 800)});
        next();
        line(d, kLeft + 120, y, {cap(QStringLiteral("Group ID"), capW), val(QStringLiteral("GroupID"), 1000),
                                 cap(QStringLiteral("Contact"), 700), val(QStringLiteral("Contact"), 2200)});
        line(d, kRight, y, {cap(QStringLiteral("Motor Coach"), rcapW), val(QStringLiteral("TransCo"), rightValue)});
        next();
    }
    // Only the right column is filled on this row, leaving the left column blank beside the
    // insurance details.
    line(d, kRight, y, {cap(QStringLiteral("Insurance"), rcapW), val(QStringLiteral("Insurance"), 800),
                        cap(QStringLiteral("Expires On"), 1280), val(QStringLiteral("InsExpires"), 1300,
                                                                     QStringLiteral("MM/dd/yyyy"))});
    next();
    line(d, kLeft + 120, y, {cap(QStringLiteral("Address"), capW), val(QStringLiteral("Add1"), leftValue)});
    next();
    line(d, kLeft + 120, y, {cap(QStringLiteral("Address"), capW), val(QStringLiteral("Add2"), leftValue)});
    line(d, kRight, y, {cap(QStringLiteral("Incorporated"), rcapW), val(QStringLiteral("IsCorp"), 800)});
    next();
    line(d, kLeft + 120, y, {cap(QStringLiteral("City"), capW), val(QStringLiteral("Location"), leftValue)});
    // The update sheet uses a shorter caption for the same TaxID field.
    line(d, kRight, y, {cap(update ? QStringLiteral("Tax No.") : QStringLiteral("Tax Number"), rcapW),
                        val(QStringLiteral("TaxID"), rightValue)});
    next();
    line(d, kLeft + 120, y, {cap(QStringLiteral("Telephone"), capW), val(QStringLiteral("Phone"), leftValue)});
    line(d, kRight, y, {cap(QStringLiteral("Schedule"), rcapW), val(QStringLiteral("Schedule"), rightValue)});
    next();
    line(d, kLeft + 120, y, {cap(QStringLiteral("Fax Telephone"), capW), val(QStringLiteral("Fax"), leftValue)});
    line(d, kRight, y, {cap(QStringLiteral("Trips Per Year"), rcapW), val(QStringLiteral("TripsPerYear"), 800, Whole)});
    next();
    // The new sheet places Email, Web Site, Preferred Time, Sales Agent and Miles on separate
    // rows, using five rows. The update sheet pairs them up into four rows, so its field box comes
    // out one pitch shorter.
    if (!update) {
        line(d, kLeft + 120, y, {cap(QStringLiteral("Email Address"), capW), val(QStringLiteral("Email"), leftValue)});
        line(d, kRight, y, {cap(QStringLiteral("TripType"), rcapW), val(QStringLiteral("TripType"), rightValue)});
        next();
        line(d, kLeft + 120, y, {cap(QStringLiteral("Web Site"), capW), val(QStringLiteral("URL"), leftValue)});
        line(d, kRight, y, {cap(QStringLiteral("Preferred Day"), rcapW), val(QStringLiteral("PrefDay"), rightValue)});
        next();
        line(d, kRight, y, {cap(QStringLiteral("Preferred Time"), rcapW), val(QStringLiteral("PrefTime"), rightValue)});
        next();
        line(d, kLeft + 120, y, {cap(QStringLiteral("Sales Agent"), capW), val(QStringLiteral("Agent"), leftValue)});
        next();
        line(d, kRight, y, {cap(QStringLiteral("1-Way Miles"), rcapW), val(QStringLiteral("Miles"), 800, Whole)});
        next();
    } else {
        line(d, kRight, y, {cap(QStringLiteral("TripType"), rcapW), val(QStringLiteral("TripType"), rightValue)});
        next();
        line(d, kLeft + 120, y, {cap(QStringLiteral("Email Address"), capW), val(QStringLiteral("Email"), leftValue)});
        line(d, kRight, y, {cap(QStringLiteral("Preferred Day"), rcapW), val(QStringLiteral("PrefDay"), rightValue)});
        next();
        line(d, kLeft + 120, y, {cap(QStringLiteral("Web Site"), capW), val(QStringLiteral("URL"), leftValue)});
        line(d, kRight, y, {cap(QStringLiteral("Preferred Time"), rcapW), val(QStringLiteral("PrefTime"), rightValue)});
        next();
        line(d, kLeft + 120, y, {cap(QStringLiteral("Sales Agent"), capW), val(QStringLiteral("Agent"), leftValue)});
        line(d, kRight, y, {cap(QStringLiteral("1-Way Miles"), rcapW), val(QStringLiteral("Miles"), 800, Whole)});
        next();
    }
    // Closes the field box just below the last row. Tracing y: 810 after the first two rows, then
    // six rows to 2880, then +1725 = 4605 for the new sheet (height 4665) or +1380 = 4260 for the
    // update sheet (height 4320).
    d.controls.first().height = y + 60;

    // Notes, then the foot of the sheet.
    y += 240;
    d.label(kLeft, y, kWidth, 285, QStringLiteral("Notes"), std::nullopt, Align::Center);
    y += 300;
    notesBox(d, kLeft, y, kWidth, 5400, QStringLiteral("Notes")).named(QStringLiteral("txtNotes"));
    const int foot = 11520;
    // The foot rule lies 60 above the foot line at 11520. The foot is fixed, so notes that grew
    // past it would overlap.
    d.line(kLeft, foot - 60, kWidth, foot - 60);
    d.label(kLeft, foot, 2000, 285, QStringLiteral("Sales Copy"));
    // Centred on the page: 5587 - 2000 = 3587, with width 4000.
    d.textBox(kWidth / 2 - 2000, foot, 4000, 285, QStringLiteral("Agent"), QString(), std::nullopt, Align::Center);
    // Fixed detail height that covers the foot label, whose bottom is 11520 + 285 = 11805.
    d.height = 12000;
    return report;
}

// ------------------------------------------------------------ visits

// rptNewBusCo (sales copy) and rptHotelDataSheet (hotel copy).
ReportDef visitSheet(bool hotel)
{
    FrameSpec frame;
    frame.heading = QStringLiteral("NEW  VISIT  DATA  SHEET");
    frame.headingSize = 15.75;
    // The copy mark goes in the frame's date line. Its caption is the only part of the frame that
    // differs between the sales and hotel copies.
    Control copy;
    copy.kind = ControlKind::Label;
    copy.width = 3000;
    copy.height = 285;
    copy.caption = hotel ? QStringLiteral("HOTEL COPY") : QStringLiteral("SALES COPY");
    copy.font = arial(12, Bold);
    copy.name = QStringLiteral("lblCopy");
    frame.dateLine.append(copy);
    // Each copy has its own report name, display name and command, while the body below is shared
    // except for rows 5 and 13 to 16.
    ReportDef report = sheet(hotel ? QStringLiteral("rptHotelDataSheet") : QStringLiteral("rptNewBusCo"),
                             hotel ? QStringLiteral("Group Data Sheet - Hotel") : QStringLiteral("Group Data Sheet - Sales"),
                             hotel ? QStringLiteral("cmdHotelDataSheet") : QStringLiteral("cmdNewBusCo"), frame);
    Section &d = report.section(SectionKind::Detail);
    d.keepTogether = true;

    const Font big = arial(12, Bold);
    const Font small = arial(8.25, Bold);
    constexpr int pitch = 330;
    // L and R are the column starts. R at 5720 sits 80 to the right of kRight.
    const int L = kLeft + 60;
    const int R = 5720;
    // The left column: one pair, or two (captions c1, c2; values v1, v2).
    const int c1 = 1990, v1 = 620, c2 = 1820, v2 = 1060;
    const int lc = 1300, lv = 4260;          // a short caption and its value
    // The right column: two pairs.
    const int rc1 = 1400, rv1 = 1000, rc2 = 1750, rv2 = 1150;
    // Integer counts, right-aligned so the digits line up in the column.
    auto whole = [](const QString &field, int width) { return val(field, width, Whole, std::nullopt, Align::Right); };
    int y = 90;
    auto next = [&y]() { y += pitch; };

    // 1
    line(d, L, y, {val(QStringLiteral("GroupName"), 4000, QString(), big), val(QStringLiteral("GroupID"), 1500, QString(), big)},
         300);
    // Row 1 is 300 tall for the 12-point values, and y then moves 360 instead of one pitch. That
    // puts row 2 at 450.
    line(d, R, y, {cap(QStringLiteral("Group Leader:"), 1550), val(QStringLiteral("Contact"), 3840)}, 300);
    y += 360;
    // 2
    line(d, L, y, {val(QStringLiteral("Add1"), 5560)});
    line(d, R, y, {whole(QStringLiteral("Buses"), 400), cap(QStringLiteral("Bus(es) Due on:"), 1600),
                   val(QStringLiteral("NextVisit"), 3370, LongDate)});
    next();
    // 3
    line(d, L, y, {val(QStringLiteral("Add2"), 5560)});
    line(d, R, y, {cap(QStringLiteral("Arriving at....:"), rc1), val(QStringLiteral("ArriveTime"), rv1, Time),
                   cap(QStringLiteral("Guests Expected:"), rc2), whole(QStringLiteral("Patrons"), rv2)});
    next();
    // 4
    line(d, L, y, {val(QStringLiteral("Location"), 5560)});
    line(d, R, y, {cap(QStringLiteral("Hotel Stay....:"), rc1), val(QStringLiteral("Hotel"), rv1),
                   cap(QStringLiteral("Nights in Hotel...:"), rc2), whole(QStringLiteral("Nights"), rv2)});
    next();
    // 5
    line(d, L, y, {cap(QStringLiteral("Confirmation Number.:"), 2300),
                   val(QStringLiteral("ConfNo"), 1500, QString(), hotel ? std::optional<Font>(arial(9, Bold)) : std::nullopt)});
    line(d, R, y, {cap(QStringLiteral("Paid Rooms.:"), rc1), whole(QStringLiteral("Rooms"), rv1),
                   cap(QStringLiteral("Comp'd Rooms.:"), rc2), whole(QStringLiteral("CompRooms"), rv2)});
    next();
    // 6
    line(d, L, y, {cap(QStringLiteral("MotorCoach:"), lc), val(QStringLiteral("TransCo"), lv, QString(), arial(9.75, Bold | Italic))});
    line(d, R, y, {cap(QStringLiteral("Total Rooms:"), rc1), whole(QStringLiteral("TotalRooms"), rv1),
                   cap(QStringLiteral("Room Rate.......:"), rc2), money(QStringLiteral("CompRate"), rv2)});
    next();
    // 7
    line(d, L, y, {cap(QStringLiteral("Telephone..:"), lc), val(QStringLiteral("Phone"), 1400),
                   cap(QStringLiteral("FAX Phone..."), 1300), val(QStringLiteral("FAX"), 1440)});
    line(d, R, y, {cap(QStringLiteral("Room & Tax:"), rc1), money(QStringLiteral("RoomAmt"), rv1),
                   cap(QStringLiteral("Rooms Total.....:"), rc2), money(QStringLiteral("TotalRoomAmt"), rv2)});
    next();
    // 8
    line(d, L, y, {cap(QStringLiteral("E-Mail.........:"), lc), val(QStringLiteral("Email"), lv)});
    line(d, R, y, {cap(QStringLiteral("Deposit Amt.:"), rc1), money(QStringLiteral("DepAmt"), rv1),
                   cap(QStringLiteral("Total Luggage.:"), rc2), money(QStringLiteral("TotalBagFee"), rv2)});
    next();
    // 9
    line(d, L, y, {cap(QStringLiteral("Manifest Due By:"), 1800), val(QStringLiteral("ManDue"), 3720, QStringLiteral("MMMM d, yyyy"))});
    line(d, R, y, {cap(QStringLiteral("LuggageFee:"), rc1), money(QStringLiteral("LuggageFee"), rv1),
                   cap(QStringLiteral("GRAND Total....:"), rc2), money(QStringLiteral("GrandTotal"), rv2)});
    next();
    // 10
    line(d, L, y, {cap(QStringLiteral("Offer Pkg....."), lc), val(QStringLiteral("Package"), lv)});
    // A formula note in the small font. It needs the full right column: 5720 + 5420 = 11140.
    line(d, R, y, {cap(QStringLiteral("* GRAND Total = Rooms Total + Total Luggage - Deposit"), 5420, small)});
    next();
    // 11
    line(d, L, y, {cap(QStringLiteral("Pkg Value..."), lc), val(QStringLiteral("PackageValue"), 1100, Currency),
                   cap(QStringLiteral("Package Expires:"), 1800), val(QStringLiteral("PackageExpires"), 1240,
                                                                    QStringLiteral("M/d/yyyy"))});
    line(d, R, y, {cap(QStringLiteral("Deposit Required...:"), 2200), val(QStringLiteral("Deposit"), 1000)});
    next();
    // 12
    line(d, L, y, {cap(QStringLiteral("Trip Type....."), lc), val(QStringLiteral("TripType"), lv)});
    line(d, R, y, {cap(QStringLiteral("Deposit Due By......:"), 2200), val(QStringLiteral("DepDue"), 3200,
                                                                          QStringLiteral("MMMM d, yyyy"))});
    next();
    // 13
    line(d, L, y, {cap(QStringLiteral("Manifest Received...:"), c1), val(QStringLiteral("Manifest"), v1),
                   cap(QStringLiteral("Group Type...."), c2), val(QStringLiteral("Junket"), v2)});
    // 14 to 16: the left-hand lines; the right column differs between the copies.
    const int y14 = y + pitch;
    y = y14;
    line(d, L, y, {cap(QStringLiteral("Tax Form Received.:"), c1), val(QStringLiteral("W9"), v1),
                   cap(QStringLiteral("Tax ID............."), c2), val(QStringLiteral("TaxID"), v2)});
    next();
    line(d, L, y, {cap(QStringLiteral("Insurance Verified...:"), c1), val(QStringLiteral("Insurance"), v1),
                   cap(QStringLiteral("Insurance Expires:"), c2), val(QStringLiteral("InsExpires"), v2,
                                                                       QStringLiteral("M/d/yyyy"))});
    next();
    line(d, L, y, {cap(QStringLiteral("Commission Fee.....:"), c1), money(QStringLiteral("PaidPerHead"), v1),
                   cap(QStringLiteral("Total Commission:"), c2), money(QStringLiteral("TripPerHead"), v2)});
    // On the sales copy the right column stays empty on row 13. Its three lines start at row 14,
    // which is 4410 when rows run from 450 by 330.
    if (!hotel) {
        line(d, R, y14, {cap(QStringLiteral("Luggage Assistance:"), 2200), val(QStringLiteral("Luggage"), 700),
                         cap(QStringLiteral("Leisure Group:"), 1600), val(QStringLiteral("Leisure"), 800)});
        line(d, R, y14 + pitch, {cap(QStringLiteral("Meeting Room.......:"), 2200), val(QStringLiteral("Meeting"), 700)});
        line(d, R, y14 + 2 * pitch, {cap(QStringLiteral("Contracted Stay (Hours).....:"), 2700),
                                     val(QStringLiteral("StayLength"), 700, Whole)});
    } else {
        // Four lines at the sheet's spacing, from line 13 on.
        int r = y14 - pitch;
        for (const auto &[caption, value] : {std::pair{QStringLiteral("Luggage Assistance:"), val(QStringLiteral("Luggage"), 700)},
                                            std::pair{QStringLiteral("Leisure Group:"), val(QStringLiteral("Leisure"), 700)},
                                            std::pair{QStringLiteral("Meeting Room:"), val(QStringLiteral("Meeting"), 700)},
                                            std::pair{QStringLiteral("Contracted Hours:"),
                                                      val(QStringLiteral("StayLength"), 700, Whole)}}) {
            line(d, R, r, {cap(caption, 2200), value});
            r += pitch;
        }
    }
    // Moves past row 16 to y14 + 3 * pitch. By the trace above that is 5400, and then 5550 after
    // the 150 gap, where the notes box starts.
    next();
    // 17
    y += 150;
    const int notesHeight = 4500;
    notesBox(d, kLeft, y, kWidth, notesHeight, QStringLiteral("Notes"), small).named(QStringLiteral("txtNotes"));
    // The notes box ends at 5550 + 4500 = 10050, so the Sales Person row lands at 10200, still
    // above the foot rule at 11460.
    y += notesHeight + 150;
    line(d, L, y, {cap(QStringLiteral("Sales Person:"), 1500), val(QStringLiteral("Agent"), 4000)});
    const int foot = 11520;
    d.line(kLeft, foot - 60, kWidth, foot - 60);
    // The foot label repeats the copy name in title case, so either printout can be identified
    // from its bottom edge.
    d.label(kLeft, foot, 2000, 285, hotel ? QStringLiteral("Hotel Copy") : QStringLiteral("Sales Copy"), small)
        .named(QStringLiteral("lblFootCopy"));
    d.height = 12000;
    return report;
}

// ------------------------------------------------- transportation company

ReportDef transCoSheet()
{
    FrameSpec frame;
    frame.heading = QStringLiteral("MOTOR  COACH  /  AIR  LINE  COMPANY  DATA  SHEET");
    frame.headingSize = 15.75;
    ReportDef report = sheet(QStringLiteral("rptNewTransCo"), QStringLiteral("Motor Coach Company Data Sheet"),
                             QStringLiteral("cmdNewTransCo"), frame);
    Section &d = report.section(SectionKind::Detail);
    d.keepTogether = true;

    // Rows are spaced 360 apart starting at 210. After seven rows y = 210 + 2520 = 2730.
    constexpr int pitch = 360;
    const int L = kLeft + 120;
    // The right column starts at 7000, and 7000 + 1700 + 1400 = 10100 leaves room to the page
    // edge. It only holds the ID and insurance dates on the first three rows.
    const int R = 7000;
    const int capW = 1600;
    const int valW = 5000;
    int y = 210;
    line(d, L, y, {cap(QStringLiteral("Company"), capW), val(QStringLiteral("TransCo"), valW)});
    line(d, R, y, {cap(QStringLiteral("Company ID:"), 1700), val(QStringLiteral("TransCoID"), 1400)});
    y += pitch;
    line(d, L, y, {cap(QStringLiteral("Address"), capW), val(QStringLiteral("TransCoAdd1"), valW)});
    line(d, R, y, {cap(QStringLiteral("Insurance Begins"), 1700),
                   val(QStringLiteral("InsBegins"), 1400, QStringLiteral("M/d/yyyy"), std::nullopt, Align::Right)});
    y += pitch;
    line(d, L, y, {cap(QStringLiteral("Address"), capW), val(QStringLiteral("TransCoAdd2"), valW)});
    line(d, R, y, {cap(QStringLiteral("Insurance Ends"), 1700),
                   val(QStringLiteral("InsEnds"), 1400, QStringLiteral("M/d/yyyy"), std::nullopt, Align::Right)});
    y += pitch;
    line(d, L, y, {cap(QStringLiteral("City"), capW), val(QStringLiteral("Location"), valW)});
    y += pitch;
    line(d, L, y, {cap(QStringLiteral("Telephone"), capW), val(QStringLiteral("TransCoPhone"), 1800),
                   cap(QStringLiteral("FAX Phone"), 1200), val(QStringLiteral("TransCoFAX"), 1900)});
    y += pitch;
    line(d, L, y, {cap(QStringLiteral("Contact"), capW), val(QStringLiteral("TransCoContact"), valW)});
    y += pitch;
    line(d, L, y, {cap(QStringLiteral("Email Address"), capW), val(QStringLiteral("TransCoEmail"), valW)});
    y += pitch;
    // The box is drawn after the rows, once their extent is known. It starts at 60 with height
    // 2730, ending at 2790, which encloses the last row at 2370.
    d.box(kLeft, 60, kWidth, y).named(QStringLiteral("boxFields"));
    y += 300;
    d.label(L, y, capW, 285, QStringLiteral("Notes"));
    // Starts just right of the Notes caption: 120 + 1600 + 40 = 1760. Its width is 11175 - 1760 =
    // 9415, so the right edge meets kWidth.
    notesBox(d, L + capW + 40, y, kWidth - (L + capW + 40), 6600, QStringLiteral("TransNotes"), arial(8.25, Bold))
        .named(QStringLiteral("txtNotes"));
    d.height = 12000;
    return report;
}

// ------------------------------------------------------------ departure

ReportDef departureSheet()
{
    FrameSpec frame;
    frame.heading = QStringLiteral("TOUR  GROUP  DEPARTURE  DATA  SHEET");
    frame.headingSize = 14.25;
    // The frame puts no date under the heading here; the date is printed on row 1 of the detail
    // instead. footerTime is set only on this sheet.
    frame.dateUnderHeading = false;
    frame.footerTime = true;
    ReportDef report = sheet(QStringLiteral("rptDepartureUpDate"), QStringLiteral("Departure Update Data Sheet"),
                             QStringLiteral("cmdPast7DayReport"), frame);
    Section &d = report.section(SectionKind::Detail);
    d.keepTogether = true;

    const Font big = arial(12, Bold);
    constexpr int pitch = 345;
    const int L = kLeft + 60;
    const int R = 5400;
    const int lcap = 1500;  // left captions
    const int lval = 3700;  // left values
    const int rcap = 3300;  // right captions
    const int rval = 1500;  // right values (money, right-aligned)
    int y = 90;
    // 1
    line(d, L, y, {val(QStringLiteral("GroupID"), 1300, QString(), big), val(QStringLiteral("GroupName"), 5200, QString(), big)},
         300);
    // Right-aligned against the page edge at 11175 - 4500 = 6675. It uses the same "%D" caption
    // and lblDate name as the cancellation sheet's date label.
    d.label(kWidth - 4500, y, 4500, 300, QStringLiteral("%D"), std::nullopt, Align::Right).named(QStringLiteral("lblDate"));
    // A rule under the 300-tall first row, with 90 of space below it. Rows 2 onward start at 480 +
    // 90 = 570.
    y += 390;
    d.line(kLeft, y, kWidth, y);
    y += 90;
    // 2 to 8
    auto right = [&](int top, const QString &caption, const Piece &value) {
        line(d, R, top, {cap(caption, rcap), value});
    };
    line(d, L, y, {cap(QStringLiteral("Conf. No......."), lcap), val(QStringLiteral("ConfNo"), lval)});
    right(y, QStringLiteral("Agent............."), val(QStringLiteral("Agent"), 2400));
    y += pitch;
    line(d, L, y, {cap(QStringLiteral("Motor Coach"), lcap), val(QStringLiteral("TransCo"), lval)});
    right(y, QStringLiteral("Group Coin In - This Visit"), money(QStringLiteral("CoinIn"), rval));
    y += pitch;
    line(d, L, y, {cap(QStringLiteral("Contact........"), lcap), val(QStringLiteral("Contact"), lval)});
    right(y, QStringLiteral("Guest Avg Coin In - This Visit"), money(QStringLiteral("AvgCoinIn"), rval));
    y += pitch;
    line(d, L, y, {cap(QStringLiteral("Arrive Date.."), lcap), val(QStringLiteral("ArriveDate"), lval, LongDate)});
    right(y, QStringLiteral("Total Coin In - To Date"), money(QStringLiteral("TotalCoinIn"), rval));
    y += pitch;
    line(d, L, y, {cap(QStringLiteral("Arrive Time."), lcap), val(QStringLiteral("ArriveTime"), lval, Time)});
    right(y, QStringLiteral("Hours - This Visit"), val(QStringLiteral("StayLength"), rval, Whole, std::nullopt, Align::Right));
    y += pitch;
    line(d, L, y, {cap(QStringLiteral("Depart Date."), lcap), val(QStringLiteral("DepartDate"), lval, LongDate)});
    right(y, QStringLiteral("Room Rate - This Visit"), money(QStringLiteral("CompRate"), rval));
    y += pitch;
    line(d, L, y, {cap(QStringLiteral("Depart Time"), lcap), val(QStringLiteral("DepartTime"), lval, Time)});
    right(y, QStringLiteral("Paid Rooms - This Visit"), val(QStringLiteral("Rooms"), rval, Whole, std::nullopt, Align::Right));
    y += pitch;
    // From here the right column gets ahead of the left by one step. Comp'd Rooms shares its row
    // with the Guests line, and later right-hand items pair with Hotel Stay, Offer Pkg and Offer
    // Value. Three more right rows follow alone.
    right(y, QStringLiteral("Comp'd Rooms - This Visit"),
          val(QStringLiteral("CompRooms"), rval, Whole, std::nullopt, Align::Right));
    // 9
    line(d, L, y, {cap(QStringLiteral("Guests........."), lcap),
                   val(QStringLiteral("Patrons"), 700, Whole, std::nullopt, Align::Center),
                   cap(QStringLiteral("on"), 300, std::nullopt, Align::Center),
                   val(QStringLiteral("Buses"), 500, Whole, std::nullopt, Align::Center), cap(QStringLiteral("Bus(es)"), 900)});
    y += pitch;
    right(y, QStringLiteral("Luggage Assistance"), val(QStringLiteral("Luggage"), rval, QString(), std::nullopt, Align::Right));
    // 10
    line(d, L, y, {cap(QStringLiteral("Hotel Stay..."), lcap), val(QStringLiteral("Hotel"), 600),
                   cap(QStringLiteral("Length of Stay:"), 1560), val(QStringLiteral("Nights"), 400, Whole, std::nullopt, Align::Right),
                   cap(QStringLiteral("Night(s)"), 900)});
    y += pitch;
    right(y, QStringLiteral("Luggage Fee - This Visit"), money(QStringLiteral("LuggageFee"), rval));
    // 11
    line(d, L, y, {cap(QStringLiteral("Offer Pkg....."), lcap), val(QStringLiteral("Package"), lval, QString(), arial(9, Bold))});
    y += pitch;
    right(y, QStringLiteral("Total Luggage - This Visit"), money(QStringLiteral("TotalLuggage"), rval));
    // 12
    line(d, L, y, {cap(QStringLiteral("Offer Value.."), lcap), val(QStringLiteral("PackageValue"), 1500, Currency)});
    y += pitch;
    right(y, QStringLiteral("Commission  Fee - This Visit"), money(QStringLiteral("PaidPerHead"), rval));
    y += pitch;
    right(y, QStringLiteral("Total Commission - This Visit"), money(QStringLiteral("TripPerHead"), rval));
    y += pitch;
    right(y, QStringLiteral("Total Visits To Date"), val(QStringLiteral("Trips"), rval, Whole, std::nullopt, Align::Right));
    // After the last right row, at 5055, y is 5400. With the 150 gap the notes box runs from 5550
    // to 10650.
    y += pitch;
    // 13
    y += 150;
    notesBox(d, kLeft, y, kWidth, 5100, QStringLiteral("Notes"), arial(8.25, Bold)).named(QStringLiteral("txtNotes"));
    const int signatures = 11700;
    const Font sig = arial(8.25);
    // Two signature lines in the right half. The first starts at 5587 + 200 = 5787, and the second
    // runs from 8487 to 10887.
    signature(d, kWidth / 2 + 200, signatures, 2400, QStringLiteral("Sales Agent"), sig);
    signature(d, kWidth / 2 + 2900, signatures, 2400, QStringLiteral("Supervisor / Manager"), sig);
    // This sheet's detail is taller than the others, at 12400, to hold the signatures placed at
    // 11700.
    d.height = 12400;
    return report;
}

// ------------------------------------------------------- hotel notices

// The request (rptHotelNotice) and the cancellation (rptHotelCancellation).
ReportDef hotelNoticeSheet()
{
    FrameSpec frame;
    frame.heading = QStringLiteral("TOUR  GROUP  HOTEL  RESERVATION  REQUEST");
    ReportDef report = sheet(QStringLiteral("rptHotelNotice"), QStringLiteral("Hotel Accomodations Request"),
                             QStringLiteral("cmdHotelNotice"), frame);
    Section &d = report.section(SectionKind::Detail);
    d.keepTogether = true;

    const Font big = arial(12, Bold);
    const Font small = arial(8.25, Bold);
    constexpr int pitch = 330;
    const int L = kLeft + 60;
    const int R = 6400;
    const int lcap = 1500;
    const int rcap = 1900;
    // Counts default to 900 wide and right-aligned. This matches the Buses value, which uses plain
    // formatting.
    auto count = [](const QString &field, int width = 900) {
        return val(field, width, Whole, std::nullopt, Align::Right);
    };
    int y = 90;
    // Row 1 uses text boxes directly instead of line(). The group ID is pinned to the right edge:
    // it starts at 11175 - 3000 and is right-aligned.
    d.textBox(L, y, 6000, 300, QStringLiteral("GroupName"), QString(), big);
    d.textBox(kWidth - 3000, y, 3000, 300, QStringLiteral("GroupID"), QString(), big, Align::Right);
    y += 420;
    line(d, L, y, {cap(QStringLiteral("Address:"), lcap), val(QStringLiteral("Add1"), 3600)});
    line(d, R, y, {cap(QStringLiteral("Arrival Date:"), rcap), val(QStringLiteral("NextVisit"), 1500, QStringLiteral("MM/dd/yyyy"))});
    y += pitch;
    line(d, L, y, {cap(QStringLiteral("City:"), lcap), val(QStringLiteral("CityName"), 3600)});
    line(d, R, y, {cap(QStringLiteral("Arrival Time:"), rcap), val(QStringLiteral("ArriveTime"), 1500, QStringLiteral("h:mm AMPM"))});
    y += pitch;
    line(d, L, y, {cap(QStringLiteral("Telephone:"), lcap), val(QStringLiteral("Phone"), 1400),
                   cap(QStringLiteral("Fax Number:"), 1300), val(QStringLiteral("Fax"), 1400)});
    line(d, R, y, {cap(QStringLiteral("Buses Expected:"), rcap),
                   val(QStringLiteral("Buses"), 900, QString(), std::nullopt, Align::Right)});
    y += pitch;
    line(d, L, y, {cap(QStringLiteral("Contact Name:"), lcap), val(QStringLiteral("Contact"), 3600)});
    line(d, R, y, {cap(QStringLiteral("Guests Expected:"), rcap), count(QStringLiteral("Patrons"))});
    y += pitch;
    // On the remaining rows the right-hand piece is added before the left. Both use the same y, so
    // their positions do not depend on that order.
    line(d, R, y, {cap(QStringLiteral("Paid Rooms:"), rcap), count(QStringLiteral("Rooms"))});
    line(d, L, y, {cap(QStringLiteral("Confirmation"), lcap), val(QStringLiteral("ConfNo"), 1400)});
    y += pitch;
    line(d, R, y, {cap(QStringLiteral("Comp'd Rooms:"), rcap), count(QStringLiteral("CompRooms"))});
    line(d, L, y, {cap(QStringLiteral("Room Rate:"), lcap), money(QStringLiteral("CompRate"), 1400),
                   cap(QStringLiteral("Before Tax"), 1200, small)});
    y += pitch;
    line(d, R, y, {cap(QStringLiteral("Nights in Hotel:"), rcap), count(QStringLiteral("Nights"))});
    line(d, L, y, {cap(QStringLiteral("Luggage Help:"), lcap), val(QStringLiteral("Luggage"), 600),
                   cap(QStringLiteral("Luggage Fee:"), 1400), money(QStringLiteral("LuggageFee"), 1100)});
    // An extra 150 of space above the room blocks. With rows at 510, 840 ... 2490, the first
    // blocks start at 2970.
    y += pitch + 150;

    // The room counts: four blocks of five.
    const QStringList kinds = {QStringLiteral("Singles"), QStringLiteral("Doubles"), QStringLiteral("Triples"),
                               QStringLiteral("Quads"), QStringLiteral("Suites")};
    // Draws one block that is 4800 wide and 300 + 1350 + 90 = 1740 tall, with its heading 30 below
    // the top. The five rows start at top + 330 and step by 270, ending at top + 1680. The rows
    // are inset 900, so captions and counts span x + 900 to x + 3300.
    auto block = [&](int x, int top, const QString &heading, const QStringList &fields) {
        d.box(x, top, 4800, 300 + 5 * 270 + 90);
        d.label(x, top + 30, 4800, 270, heading, std::nullopt, Align::Center);
        int t = top + 330;
        for (int i = 0; i < 5; ++i) {
            line(d, x + 900, t, {cap(kinds.at(i), 1500), count(fields.at(i))}, 270);
            t += 270;
        }
    };
    block(L, y, QStringLiteral("Standard Rooms - Smoking"),
          {QStringLiteral("SingleRoomS"), QStringLiteral("DoubleRoomS"), QStringLiteral("TripleRoomS"),
           QStringLiteral("QuadRoomS"), QStringLiteral("SuiteRoomS")});
    // The second block of each pair starts at kRight. The two blocks cover 60 to 4860 and 5640 to
    // 10440.
    block(kRight, y, QStringLiteral("Standard Rooms - Non-Smoking"),
          {QStringLiteral("SingleRoomNS"), QStringLiteral("DoubleRoomNS"), QStringLiteral("TripleRoomNS"),
           QStringLiteral("QuadRoomNS"), QStringLiteral("SuiteRoomNS")});
    // Moves down by one block height plus a 120 gap: 2970 + 1860 = 4830.
    y += 300 + 5 * 270 + 90 + 120;
    block(L, y, QStringLiteral("Handicap Rooms - Smoking"),
          {QStringLiteral("HandicapSingleS"), QStringLiteral("HandicapDoubleS"), QStringLiteral("HandicapTripleS"),
           QStringLiteral("HandicapQuadS"), QStringLiteral("HandicapSuiteS")});
    block(kRight, y, QStringLiteral("Handicap Rooms - Non-Smoking"),
          {QStringLiteral("HandicapSingleNS"), QStringLiteral("HandicapDoubleNS"), QStringLiteral("HandicapTripleNS"),
           QStringLiteral("HandicapQuadNS"), QStringLiteral("HandicapSuiteNS")});
    // The gap below the handicap blocks is 150. The Notes label then sits at 4830 + 1890 = 6720,
    // and the notes box runs from 7020 to 9420.
    y += 300 + 5 * 270 + 90 + 150;

    d.label(kLeft, y, kWidth, 285, QStringLiteral("Notes"), std::nullopt, Align::Center);
    y += 300;
    notesBox(d, kLeft, y, kWidth, 2400, QStringLiteral("HotelNotes"), arial(9, Bold)).named(QStringLiteral("txtNotes"));
    const int signatures = 11400;
    signature(d, 0, signatures, 3400, QStringLiteral("Hotel"));
    signature(d, 3900, signatures, 3400, QStringLiteral("Date"));
    // The three signatures are 3400 wide. The last starts at 7775, so it ends at 11175, flush with
    // kWidth.
    signature(d, 7775, signatures, 3400, QStringLiteral("Sales Agent"));
    d.height = 12000;
    return report;
}

ReportDef hotelCancellationSheet()
{
    FrameSpec frame;
    frame.heading = QStringLiteral("TOUR  GROUP  -  HOTEL  CANCELLATION  NOTICE");
    // The frame's own date is switched off, and the date is added to the page header below
    // instead. This lets it be centred across the full width.
    frame.dateUnderHeading = false;
    ReportDef report = sheet(QStringLiteral("rptHotelCancellation"), QStringLiteral("Hotel Reservations Cancellation"),
                             QStringLiteral("cmdHotelCancellation"), frame, arial(12, Bold));
    // The date stands centred under the heading.
    Section &header = report.section(SectionKind::PageHeader);
    // Both steps depend on the header height that sheet() produced. The label starts 60 above the
    // old bottom, and the header grows by 285. For example, a header 1000 tall gets the date at
    // 940 and a new height of 1285.
    const int dateTop = header.height - 60;
    header.label(0, dateTop, kWidth, 285, QStringLiteral("%D"), arial(9.75, Bold), Align::Center)
        .named(QStringLiteral("lblDate"));
    header.height = dateTop + 345;

    Section &d = report.section(SectionKind::Detail);
    d.keepTogether = true;
    const Font capF = arial(12, Bold);
    const Font valF = arial(11.25, Bold);
    // Rows are 330 tall and spaced 420 apart, which is looser than the other sheets to suit the
    // 12-point captions and 11.25-point values.
    constexpr int pitch = 420;
    const int L = kLeft + 60;
    const int R = 6200;
    const int lcap = 1800;
    int y = 150;
    d.label(kLeft, y, kWidth, 360, QStringLiteral("Please cancel the reservations scheduled for the Group below"),
            arial(14.25, Bold), Align::Center);
    // The heading line is 360 tall, and the first row sits 600 below its top, at 750.
    y += 600;
    line(d, L, y, {cap(QStringLiteral("Group Name"), lcap, capF), val(QStringLiteral("GroupName"), 4200, QString(), valF)}, 330);
    line(d, R, y, {cap(QStringLiteral("Arrival Date"), 2600, capF),
                   val(QStringLiteral("NextVisit"), 1900, QStringLiteral("MM/dd/yyyy"), valF)}, 330);
    y += pitch;
    line(d, L, y, {cap(QStringLiteral("Address"), lcap, capF), val(QStringLiteral("Add1"), 4200, QString(), valF)}, 330);
    line(d, R, y, {cap(QStringLiteral("Confirmation No:"), 2600, capF), val(QStringLiteral("ConfNo"), 1900, QString(), valF)},
         330);
    y += pitch;
    // City, Contact and Telephone values are 6000 wide, so they end at 60 + 1800 + 6000 = 7860 and
    // there is no right column on those rows.
    line(d, L, y, {cap(QStringLiteral("City"), lcap, capF), val(QStringLiteral("CityName"), 6000, QString(), valF)}, 330);
    y += pitch;
    line(d, L, y, {cap(QStringLiteral("Contact"), lcap, capF), val(QStringLiteral("Contact"), 6000, QString(), valF)}, 330);
    y += pitch;
    line(d, L, y, {cap(QStringLiteral("Telephone"), lcap, capF), val(QStringLiteral("Phone"), 6000, QString(), valF)}, 330);
    y += pitch;
    // The last row is the widest: 60 + 1800 + 2400 + 1000 + 5600 = 10860.
    line(d, L, y, {cap(QStringLiteral("FAX Phone"), lcap, capF), val(QStringLiteral("Fax"), 2400, QString(), valF),
                   cap(QStringLiteral("Email"), 1000, capF), val(QStringLiteral("Email"), 5600, QString(), valF)}, 330);
    // With rows at 750 ... 2850, the Notes label lands at 3420. The notes box runs from 3780 to
    // 7380, and the Sales Agent row sits at 7530.
    y += pitch + 150;
    d.label(kLeft, y, kWidth, 330, QStringLiteral("Notes"), capF, Align::Center);
    y += 360;
    notesBox(d, kLeft, y, kWidth, 3600, QStringLiteral("HotelNotes"), arial(9.75, Bold)).named(QStringLiteral("txtNotes"));
    y += 3600 + 150;
    line(d, L, y, {cap(QStringLiteral("Sales Agent"), lcap, arial(9.75, Bold)),
                   val(QStringLiteral("Agent"), 4200, QString(), arial(9.75, Bold))});
    const int signatures = 11200;
    const Font sig = arial(9.75, Bold);
    signature(d, 0, signatures, 3400, QStringLiteral("Hotel"), sig);
    signature(d, 3900, signatures, 3400, QStringLiteral("Date"), sig);
    signature(d, 7775, signatures, 3400, QStringLiteral("Sales Agent"), sig);
    // The detail height 11800 is 600 below the signature lines at 11200.
    d.height = 11800;
    return report;
}

// A sheet as it is registered: its sections in their order.
ReportDef finished(ReportDef report)
{
    // Takes the definition by value, orders its sections, and returns it. Each public builder
    // below passes a freshly built sheet, so every call yields a new ReportDef.
    orderSections(report);
    return report;
}

}

namespace SheetLayouts {

// Each public builder rebuilds its sheet from scratch on every call. None of them keeps state
// between calls.
ReportDef newGroup()
{
    return finished(groupSheet(false));
}

ReportDef updateGroup()
{
    return finished(groupSheet(true));
}

ReportDef visitSalesCopy()
{
    return finished(visitSheet(false));
}

ReportDef visitHotelCopy()
{
    return finished(visitSheet(true));
}

ReportDef transCo()
{
    return finished(transCoSheet());
}

ReportDef departure()
{
    return finished(departureSheet());
}

ReportDef hotelNotice()
{
    return finished(hotelNoticeSheet());
}

ReportDef hotelCancellation()
{
    return finished(hotelCancellationSheet());
}

}

// The registered names are the same strings each builder sets as ReportDef::name. If a name
// changes in one place, it must change in the other.
void registerSheetLayouts(ReportRegistry &registry)
{
    registry.add(QStringLiteral("rptNewGroup"), &SheetLayouts::newGroup);
    registry.add(QStringLiteral("rptUpdateGroup"), &SheetLayouts::updateGroup);
    registry.add(QStringLiteral("rptNewBusCo"), &SheetLayouts::visitSalesCopy);
    registry.add(QStringLiteral("rptHotelDataSheet"), &SheetLayouts::visitHotelCopy);
    registry.add(QStringLiteral("rptNewTransCo"), &SheetLayouts::transCo);
    registry.add(QStringLiteral("rptDepartureUpDate"), &SheetLayouts::departure);
    registry.add(QStringLiteral("rptHotelNotice"), &SheetLayouts::hotelNotice);
    registry.add(QStringLiteral("rptHotelCancellation"), &SheetLayouts::hotelCancellation);
    // The contract layouts are registered into the same registry, after the eight sheets.
    ContractLayouts::registerContractLayouts(registry);
}
