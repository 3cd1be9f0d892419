/*
 * Builds three printable contract layouts: a two-page tour-operator contract with hotel rooms, a
 * tour contract without hotel, and a function/event contract. Each one places labels, lines, boxes
 * and field-bound text boxes at fixed coordinates in a page header and a single detail section.
 * Every layout starts from contractDef for shared page settings, fills its header, then walks a
 * running y down the detail band and calls orderSections last. At registration each layout is
 * wrapped by withStoredCasino, which reads the stored casino record once per build. It then
 * rewrites label captions through withCasino: the casino name, telephone, fax, return address and
 * check-in times, some matched by control name. tourContractReport picks one of the two tour
 * layouts from a hotel flag.
 */
#include "reports/layouts/ContractLayouts.h"

#include "reports/engine/DataReport.h"
#include "reports/engine/ReportRegistry.h"
#include "reports/layouts/SheetLayoutsKit.h"
#include "shared/modShared.h"
#include "zelvo/DataComponent.h"

#include <QRegularExpression>

using namespace Report;
using namespace Report::SheetKit;

namespace {

// Printable width and paper height in the layout's coordinate units. Every full-width control, the
// column splits and the signature geometry derive from kWidth. The hotel contract's two-page
// detail band derives from kPaperHeight.
constexpr int kWidth = 11175;
constexpr int kPaperHeight = 15840;

// Display formats passed to date fields: LongDay for the spelled-out due dates, ShortDate for the
// arrive and depart dates.
const QString LongDay = QStringLiteral("dddd, MMMM dd, yyyy");
const QString ShortDate = QStringLiteral("M/d/yyyy");

// ------------------------------------------------------------- clauses

const QString ManifestClause = QStringLiteral(
    "A complete and final Group Manifest is required NO LATER than seven (7) days prior to arrival.  This list must "
    "include each passenger NAME, MAILING ADDRESS, COMPLETE DATE OF BIRTH INCLUDING YEAR and TELEPHONE NUMBER.  Group "
    "packages will not be issued without a manifest in its entirety.  Groups utilizing more than one motor coach must "
    "supply a manifest that designates which passengers are on each coach.  All tour passengers must be at least 21 "
    "years of age.");

// Each "[Casino Name]" in these clause texts is rewritten by withCasino only when a casino name is
// stored; otherwise the bracketed text prints as it stands.
const QString HotelInsuranceClause = QStringLiteral(
    "If your reservation includes rooms at [Casino Name] Hotel, the deposit amount shown on page 1 is required thirty "
    "(30) days prior to date of arrival.  A valid certificate of insurance from the motor coach company listing "
    "[Casino Name] as additionally insured must be on file prior to the date of arrival.  No motor coach transporting "
    "a tour group is permitted on [Casino Name] property unless this certificate of insurance is on file.  FAILURE TO "
    "COMPLY WITH THESE REQUIREMENTS WITHIN SEVEN (7) DAYS PRIOR TO ARRIVAL AUTOMATICALLY CANCELS THE GROUP'S "
    "RESERVATIONS.");

const QString HotelStayClause = QStringLiteral(
    "All groups must stay the entire length of their contracted stay.  Departure from [Casino Name] before the "
    "scheduled time listed on page 1 will subject you to disqualification from receiving future packages or offers "
    "from [Casino Name].  Full payment is due upon arrival.  No refunds will be made after the manifest is received.");

const QString MinimumSizeClause = QStringLiteral(
    "Minimum size of group to qualify for group packages is thirty (30) passengers.  Contract and packages are subject "
    "to change upon notice to the customer.");

// The compliance clause: three pieces joined by a double-quote character each.
QString complianceClause()
{
    // first ends with "(collectively, the " and third begins with "), ", so the joined clause
    // reads ...the "Requested Information"), in order for... with the quote marks supplied below.
    const QString first = QStringLiteral(
        "The Tour Operator/Group Leader shall promptly provide [Casino Name] with all information requested by [Casino "
        "Name] or its Compliance Committee with respect to the Tour Operator/Group Leader, and its respective "
        "affiliates' (including their respective officers, directors and shareholders) financial condition, "
        "litigation, criminal proceedings, and the like in which they are or may have been involved, if any "
        "(collectively, the ");
    const QString second = QStringLiteral("Requested Information");
    const QString third = QStringLiteral(
        "), in order for [Casino Name] to determine that the Requested Information does not disclose any fact which "
        "might adversely affect, in any manner, any gaming licenses or permits held by [Casino Name] or its "
        "affiliates or the current stature of [Casino Name] or its affiliates with any gaming commission, board or "
        "similar regulatory agency.  In the event that the Tour Operator/Group Leader shall fail to provide the "
        "Requested Information promptly, or any information with respect to the Tour Operator/Group Leader or its "
        "respective affiliates (whether provided by the Tour Operator/Group Leader or obtained by [Casino Name]'s own "
        "investigation) discloses facts concerning (Tour Operator/Group Leader) or its respective affiliates which, "
        "in the sole discretion of [Casino Name] or its Compliance Committee, might adversely affect any gaming "
        "licenses or permits held by [Casino Name] or the current stature of [Casino Name] to any gaming commission, "
        "board or similar governmental or regulatory agency, [Casino Name] shall have the right to terminate this "
        "agreement immediately upon written notice to the Tour Operator/Group Leader, and the parties shall have no "
        "further obligation or liability to the other.  Further, the Tour Operator/Group Leader acknowledges that "
        "this agreement is subject to [Casino Name]'s Compliance Committee.  Notwithstanding any provision to the "
        "contrary contained herein, in the event that the [Casino Name]'s Compliance Committee does not approve this "
        "agreement, then this agreement shall terminate and the parties shall have no further obligations or "
        "liability hereunder.");
    // The quote character is kept apart from the literals and joined in here, so the three pieces
    // themselves carry no escaped quotes.
    const QString quote = QStringLiteral("\"");
    return first + quote + second + quote + third;
}

// The no-hotel contract's wording: "the" and two blanks before every
// "[Casino Name]", also where "the" and one blank stand before it already.
QString withThe(QString text)
{
    // The marker stands in for every "the [Casino Name]" while bare placeholders are rewritten, so
    // those are not prefixed a second time. The marker character must not already occur in the
    // text, or it too would become "the  [Casino Name]".
    const QString marker = QStringLiteral("\x01");
    text.replace(QStringLiteral("the [Casino Name]"), marker);
    // After the first pass only bare placeholders remain. "from [Casino Name]." becomes "from the
    // [Casino Name]." and "[Casino Name]'s" becomes "the  [Casino Name]'s".
    text.replace(QStringLiteral("[Casino Name]"), QStringLiteral("the  [Casino Name]"));
    // The marked spots now get the same two-blank form. For example, "that the [Casino Name]'s"
    // went to "that \x01's" and now reads "that the  [Casino Name]'s", with no doubled "the".
    text.replace(marker, QStringLiteral("the  [Casino Name]"));
    return text;
}

// The no-hotel insurance and stay texts already carry "the" before their placeholders and are
// printed as written; only the compliance clause goes through withThe.
const QString NoHotelInsuranceClause = QStringLiteral(
    "A valid certificate of insurance from the motor coach company listing the [Casino Name] as additionally insured "
    "must be on file prior to the date of arrival.  No motor coach transporting a tour group is permitted on the  "
    "[Casino Name] property unless this certificate of insurance is on file.  FAILURE TO COMPLY WITH THESE "
    "REQUIREMENTS WITHIN SEVEN (7) DAYS PRIOR TO ARRIVAL AUTOMATICALLY CANCELS THE GROUP'S RESERVATIONS.");

const QString NoHotelStayClause = QStringLiteral(
    "All groups must stay the entire length of their contracted stay.  Departure from the  [Casino Name] before the "
    "scheduled departure time will subject you to disqualification from receiving future packages or offers from the "
    " [Casino Name].  Full payment is due upon arrival.  No refunds will be made after the manifest is received.");

// Used only by the event contract; its placeholders are replaced like the others when the record
// holds a name.
const QString EventClause = QStringLiteral(
    "A guaranteed attendance must be given to the [Casino Name] on or before seven (7) days prior to the date of the "
    "function.  Function rooms and areas are assigned according to the anticipated guaranteed number of guests. If "
    "there are changes in the number of guests, the [Casino Name] reserves the right to reassign the function room or "
    "area.  If cancellation is made within seventy-two (72) hours of the function, the customer agrees to reimburse "
    "the [Casino Name] one hundred (100%) percent of the function value plus the set up requirements.");

// Shared starting point for all three contracts: identity strings, portrait page settings with the
// top and right margins overridden, and the report's default font. Other margins keep whatever
// PageSettings::portrait() sets.
ReportDef contractDef(const QString &name, const QString &displayName, const QString &command, const Font &font)
{
    ReportDef report;
    report.name = name;
    report.displayName = displayName;
    report.command = command;
    report.page = PageSettings::portrait();
    // The top margin also enters the hotel contract's page-body height, so changing it here moves
    // that contract's page break.
    report.page.topMargin = 500;
    report.page.rightMargin = 500;
    report.font = font;
    return report;
}

// The signature block of the tour-operator contracts: the casino (its
// name under the line) and the day's date on the first row, the group and
// the date it signs on the second.
int signatureBlock(Section &d, int top, const Font &titleFont, const Font &small)
{
    // Each signature line is centred in its half of the width. half = 11175 / 2 = 5587 by integer
    // division, leftX = (5587 - 4200) / 2 = 693, and rightX = 5587 + 693 = 6280, so both lines
    // keep equal side gaps.
    const int half = kWidth / 2;
    const int lineW = 4200;
    const int leftX = (half - lineW) / 2;
    const int rightX = half + (half - lineW) / 2;
    d.line(leftX, top + 300, leftX + lineW, top + 300);
    d.label(leftX, top + 330, lineW, 270, QStringLiteral("%i"), titleFont, Align::Center).named(QStringLiteral("lblSignCasino"));
    // The date text sits above the right-hand line of the first row: it starts 60 below top, while
    // the line is at top + 300.
    d.label(rightX, top + 60, lineW, 240, QStringLiteral("%D"), small, Align::Center).named(QStringLiteral("lblSignDate"));
    d.line(rightX, top + 300, rightX + lineW, top + 300);
    d.label(rightX, top + 330, lineW, 240, QStringLiteral("Date"), small, Align::Center);
    // The second row's line is 1000 below top, which leaves room for a signature above it.
    const int second = top + 1000;
    d.line(leftX, second, leftX + lineW, second);
    // A text box rather than a label, so it is filled from the GroupName field and is not touched
    // by the casino rewriting, which only edits labels.
    d.textBox(leftX, second + 30, lineW, 240, QStringLiteral("GroupName"), QString(), small, Align::Center)
        .named(QStringLiteral("txtSignGroup"));
    d.line(rightX, second, rightX + lineW, second);
    d.label(rightX, second + 30, lineW, 240, QStringLiteral("Date"), small, Align::Center);
    // Returns top + 1300, the y just below the second row's captions; callers add their own gap
    // after it.
    return second + 300;
}

}

// ------------------------------------------------------ with hotel rooms

ReportDef ContractLayouts::tourContract()
{
    // Two pages built in one detail band. Page 1 holds the group, hotel, money and payment fields;
    // page 2 holds the clauses and signatures. Each page's content is placed relative to pageBody
    // so it lands on its own physical page.
    ReportDef report = contractDef(QStringLiteral("rptContract"), QStringLiteral("Tour Operator Contract"),
                                   QStringLiteral("cmdContract"), arial(9.75, Bold));
    const Font title = arial(20.25, Bold);
    const Font normal = arial(9.75, Bold);
    const Font small = arial(8.25, Bold);
    const Font smallPlain = arial(8.25);

    // The heading block on both pages.
    Section &h = report.section(SectionKind::PageHeader);
    // The named title and heading labels are plain label captions, so withStoredCasino passes them
    // through withCasino like every other label.
    h.label(0, 0, kWidth, 495, QStringLiteral("%i"), title, Align::Center).named(QStringLiteral("lblTitle"));
    h.label(0, 495, kWidth, 495, QStringLiteral("Tour  Operator  Contract"), title, Align::Center)
        .named(QStringLiteral("lblHeading"));
    h.label(0, 1050, kWidth, 255, QStringLiteral("Telephone: 800 -000  - 0000"), normal, Align::Center);
    h.label(0, 1305, kWidth, 255, QStringLiteral("FAX: 000 - 000 - 0000"), normal, Align::Center);
    h.line(0, 1680, kWidth, 1680, 30);
    h.line(0, 1740, kWidth, 1740);
    // The header height feeds pageBody below, so it must be set before pageBody is computed.
    h.height = 2166;

    // One detail band of two pages, each page exactly the room the page
    // leaves under the heading block, so that page 2 starts on a page of
    // its own; it carries its own page marks.
    Section &d = report.section(SectionKind::Detail);
    // The room one page leaves for the detail band: 15840 - 500 - 2166 = 13174 minus the bottom
    // margin that portrait() supplies. Page 2 content starts at pageBody + 60.
    const int pageBody = kPaperHeight - report.page.topMargin - report.page.bottomMargin - h.height;
    d.height = 2 * pageBody;
    // Kept together so the band is not split at an arbitrary point; the break falls where pageBody
    // says.
    d.keepTogether = true;

    // Rows on page 1 are 315 apart. next() moves y by that pitch, or by a multiple of it when
    // given a count.
    constexpr int pitch = 315;
    const int midX = 5000;   // the middle column
    const int rightX = 8000; // the right column
    int y = 60;
    auto next = [&y](int lines = 1) { y += lines * pitch; };

    // 1 to 8
    line(d, 0, y, {cap(QStringLiteral("Group Name"), 1700), val(QStringLiteral("GroupName"), 3200)});
    // Three columns per row at x = 0, 5000 and 8000. The caption and value widths in each column
    // must fit before the next column starts, e.g. 1400 + 1500 = 2900 from 5000 ends at 7900.
    line(d, midX, y, {cap(QStringLiteral("Arrive Date:"), 1400), val(QStringLiteral("ArriveDate"), 1500, ShortDate)});
    line(d, rightX, y, {cap(QStringLiteral("Depart Date:"), 1500), val(QStringLiteral("DepartDate"), 1600, ShortDate)});
    next();
    line(d, 0, y, {cap(QStringLiteral("Group Leader"), 1700), val(QStringLiteral("Contact"), 3200)});
    line(d, midX, y, {cap(QStringLiteral("Arrive Time:"), 1400), val(QStringLiteral("ArriveTime"), 1500, Time)});
    line(d, rightX, y, {cap(QStringLiteral("Depart Time:"), 1500), val(QStringLiteral("DepartTime"), 1600, Time)});
    next();
    line(d, 0, y, {cap(QStringLiteral("Address"), 1700), val(QStringLiteral("Add1"), 3200)});
    line(d, midX, y, {cap(QStringLiteral("Contracted Hours:"), 2000), val(QStringLiteral("StayLength"), 600, Whole)});
    next();
    line(d, 0, y, {cap(QStringLiteral("Address"), 1700), val(QStringLiteral("Add2"), 3200)});
    line(d, rightX, y, {cap(QStringLiteral("Guests Expected:"), 2000), val(QStringLiteral("Patrons"), 1100, Whole)});
    next();
    line(d, 0, y, {cap(QStringLiteral("City, State Zip"), 1700), val(QStringLiteral("City"), 4400)});
    line(d, rightX, y, {cap(QStringLiteral("Buses Expected:"), 2000), val(QStringLiteral("Buses"), 1100, Whole)});
    next();
    line(d, 0, y, {cap(QStringLiteral("Offer Package"), 1700), val(QStringLiteral("Package"), 5000, QString(), arial(9, Bold))});
    next();
    line(d, 0, y, {cap(QStringLiteral("MotorCoach Co."), 1700), val(QStringLiteral("TransCo"), 5000)});
    next();
    line(d, 0, y, {cap(QStringLiteral("Manifest is due on or before:"), 3000), val(QStringLiteral("Date1"), 4000, LongDay)});
    next();
    // 9
    y += 60;
    // The caption is at x 0 with width 1500, and the notes box starts at 1540 and runs to the
    // right edge (kWidth - 1540 = 9635 wide).
    d.label(0, y, 1500, 285, QStringLiteral("Notes"));
    notesBox(d, 1540, y, kWidth - 1540, 1300, QStringLiteral("Notes"), small).named(QStringLiteral("txtNotes"));
    // Moves past the 1300-tall notes box plus a 120 gap before the HOTEL rule.
    y += 1300 + 120;
    // 10
    d.line(0, y, kWidth, y);
    y += 60;
    d.label(0, y, 3000, 330, QStringLiteral("HOTEL"), Font{QStringLiteral("Arial Black"), 12, true, false});
    y += 360;
    // 11 and 12, with the hotel's times at the right
    const int hotelTop = y;
    line(d, 0, y, {cap(QStringLiteral("Paid Rooms:"), 1500), val(QStringLiteral("Rooms"), 800, Whole)});
    line(d, 3300, y, {cap(QStringLiteral("Nights In Hotel:"), 1700),
                      val(QStringLiteral("Nights"), 600, Whole, std::nullopt, Align::Center)});
    next();
    line(d, 0, y, {cap(QStringLiteral("Comp Rooms:"), 1500), val(QStringLiteral("CompRooms"), 800, Whole)});
    next();
    line(d, 0, y, {cap(QStringLiteral("Total Rooms:"), 1500), val(QStringLiteral("TotalRooms"), 800, Whole)});
    next();
    {
        const int x = 7400;
        const int w = kWidth - x;
        // The box is 4 * 255 + 90 = 1110 tall from hotelTop - 30, so the four 255-high labels
        // (hotelTop to hotelTop + 1020) get 30 above and 60 below. It spans x 7400 to the right
        // edge, 3775 wide.
        d.box(x, hotelTop - 30, w, 4 * 255 + 90);
        int t = hotelTop;
        for (const QString &text : {QStringLiteral("Hotel Check-In Times"), QStringLiteral("Sunday - Thursday      4:00 PM"),
                                    QStringLiteral("Friday - Saturday        4:00 PM"),
                                    QStringLiteral("Check-Out Time        11:00 AM")}) {
            // Every line is named lblCheckTimes; withCasino matches that name and the line's
            // opening word to swap in the stored times. Renaming these labels or changing their
            // opening words stops the substitution.
            d.label(x, t, w, 255, text, normal, Align::Center).named(QStringLiteral("lblCheckTimes"));
            t += 255;
        }
    }
    // 13 to 20
    const int amountW = 1500;
    // The second column of the money block starts at 3500. That leaves the first column's 1700
    // caption plus 1500 amount, ending at 3200.
    const int secondX = 3500;
    line(d, 0, y, {cap(QStringLiteral("Room Rate:"), 1700), money(QStringLiteral("RoomRate"), amountW)});
    line(d, secondX, y, {cap(QStringLiteral("Room Charge After Tax:"), 2500), val(QStringLiteral("RoomAfterTax"), 1500, Currency)});
    next();
    line(d, 0, y, {cap(QStringLiteral("Total Tax Amt:"), 1700), money(QStringLiteral("TotalTax"), amountW)});
    line(d, secondX, y, {cap(QStringLiteral("Tax Rate:"), 2500), val(QStringLiteral("TaxRate"), 1500, QStringLiteral("0.000%"))});
    next();
    line(d, 0, y, {cap(QStringLiteral("Baggage Fee:"), 1700), money(QStringLiteral("Porterage"), amountW)});
    line(d, secondX, y, {cap(QStringLiteral("Baggage Fee Per Guest:"), 2500), val(QStringLiteral("BagFee"), 1500, Currency)});
    next();
    line(d, 0, y, {cap(QStringLiteral("Room Total:"), 1700), money(QStringLiteral("TotalRoomAmt"), amountW)});
    // Nights is bound a second time here, so the night count shows both in the hotel rows and in
    // the room-total wording.
    line(d, secondX, y, {cap(QStringLiteral("for:"), 500), val(QStringLiteral("Nights"), 500, Whole, std::nullopt, Align::Center),
                         cap(QStringLiteral("Night(s)"), 900), cap(QStringLiteral("(Includes Tax)"), 1500, smallPlain)});
    next();
    line(d, 0, y, {cap(QStringLiteral("Grand Total:"), 1700), money(QStringLiteral("TotalAmt"), amountW)});
    line(d, secondX, y, {cap(QStringLiteral("(Room Total + Baggage Fee)"), 3000, smallPlain)});
    next();
    line(d, 0, y, {cap(QStringLiteral("Deposit Amt:"), 1700), money(QStringLiteral("DepositAmt"), amountW)});
    line(d, secondX, y, {cap(QStringLiteral("Deposit due on or before:"), 2700), val(QStringLiteral("Date3"), 4000, LongDay)});
    next();
    line(d, 0, y, {cap(QStringLiteral("BALANCE DUE"), 1700), money(QStringLiteral("BalanceDue"), amountW)});
    // The balance due date is the arrival date itself, printed in the long day format.
    line(d, secondX, y, {cap(QStringLiteral("Balance due on or before:"), 2700), val(QStringLiteral("ArriveDate"), 4000, LongDay)});
    next();
    // An explanatory caption only. The printed balance comes from the BalanceDue field and is not
    // computed by the layout.
    d.label(0, y, 5000, 255, QStringLiteral("Balance Due = Grand Total - Deposit Amount"), smallPlain);
    next();
    // 21 to 23: payment
    d.line(0, y, kWidth, y);
    y += 60;
    line(d, 0, y, {cap(QStringLiteral("Payment Type:"), 1700), val(QStringLiteral("PayType"), 1800),
                   cap(QStringLiteral("Check No."), 1100), val(QStringLiteral("CheckNumber"), 1700),
                   cap(QStringLiteral("Card Holder"), 1300), val(QStringLiteral("NameOnCard"), 3300)});
    next();
    line(d, 0, y, {cap(QStringLiteral("Card Type"), 1700), val(QStringLiteral("CardType"), 1800),
                   cap(QStringLiteral("Exp Date"), 1100), val(QStringLiteral("ExpDate"), 1700),
                   cap(QStringLiteral("Card Number"), 1300), val(QStringLiteral("FakeCardNo"), 3300)});
    next();
    line(d, 0, y, {cap(QStringLiteral("Sales Person:"), 1700), val(QStringLiteral("Agent"), 4000)});
    line(d, 7600, y, {cap(QStringLiteral("Contract Number:"), 1800, smallPlain),
                      val(QStringLiteral("ContractID"), 1700, QString(), smallPlain, Align::Right)});
    // Two pitches leave a blank row before the tour-operator notices.
    next(2);
    // 24 to 26
    d.label(0, y, kWidth, 255,
            QStringLiteral("TOUR OPERATOR BENEFITS: One (1) complimentary guest room for twenty (20) or more paid rooms."),
            small, Align::Center);
    next();
    d.label(0, y, kWidth, 255,
            QStringLiteral("UPON ARRIVAL PLEASE ASK YOUR GROUP TO REMAIN ON THE MOTOR COACH WHILE TOUR ESCORT ADVISES "
                           "HOTEL OF ARRIVAL"),
            arial(6.75, Bold), Align::Center);
    // Placed 330 above the end of page 1, so it sits at the bottom of the first page body whatever
    // y reached above it.
    d.label(0, pageBody - 330, kWidth, 255, QStringLiteral("Page 1 of 2 Pages"), smallPlain, Align::Center)
        .named(QStringLiteral("lblPage1"));

    // Page 2: the clauses.
    y = pageBody + 60;
    // Page 2 starts 60 into the second page body. Each following step adds the paragraph's height
    // plus a gap of 120 to 140, so the blocks do not overlap.
    paragraph(d, 0, y, kWidth, 900, ManifestClause, small);
    y += 1020;
    paragraph(d, 0, y, kWidth, 1100, HotelInsuranceClause, small);
    y += 1220;
    paragraph(d, 0, y, kWidth, 700, HotelStayClause, small);
    y += 840;
    line(d, 0, y, {cap(QStringLiteral("Deposit will be forfeited if cancellation is not made on or before:"), 6600, normal),
                   val(QStringLiteral("Date2"), 4400, LongDay)});
    y += 400;
    paragraph(d, 0, y, kWidth, 500, MinimumSizeClause, small);
    y += 600;
    // signatureBlock returns the y below its second row, so everything after it moves with the
    // block's size.
    y = signatureBlock(d, y, normal, small);
    y += 240;
    // The compliance clause gets a fixed 3300-high area; a longer text must fit within that
    // height, since y then moves by exactly 3300 + 120.
    paragraph(d, 0, y, kWidth, 3300, complianceClause(), smallPlain).named(QStringLiteral("lblCompliance"));
    y += 3300 + 120;
    d.label(0, y, kWidth, 255, QStringLiteral("Upon receipt, please sign and return the original  copy of this contract to:"),
            small);
    y += 300;
    for (const QString &text : {QStringLiteral("%i"), QStringLiteral("Attn: Group Sales Department"),
                                QStringLiteral("Address"), QStringLiteral("City, ST  Zip")}) {
        d.label(600, y, 6000, 270, text, normal).named(QStringLiteral("lblReturnAddress"));
        y += 270;
    }
    // y - 270 is the top of the last address line, so the contract number prints on the same row,
    // to the right.
    line(d, 7600, y - 270, {cap(QStringLiteral("Contract Number:"), 1800, smallPlain),
                            val(QStringLiteral("ContractID"), 1700, QString(), smallPlain, Align::Right)},
         270);
    // Bottom of page 2, mirroring the page 1 mark at the end of the second page body.
    d.label(0, 2 * pageBody - 330, kWidth, 255, QStringLiteral("Page 2 of 2 Pages"), smallPlain, Align::Center)
        .named(QStringLiteral("lblPage2"));
    // The band stays exactly two page bodies tall, whatever the clause placements added to y.
    d.height = 2 * pageBody;
    orderSections(report);
    return report;
}

// --------------------------------------------------------- without hotel

ReportDef ContractLayouts::tourContractNoHotel()
{
    // The no-hotel contract is one page of tighter rows (285 pitch) and smaller fonts. Its band
    // height follows its content instead of filling whole pages.
    ReportDef report = contractDef(QStringLiteral("rptContractNoHotel"), QStringLiteral("Tour Operator Contract"),
                                   QStringLiteral("cmdContractNH"), arial(8.25));
    const Font small = arial(8.25, Bold);
    const Font plain = arial(8.25);
    const Font tiny = arial(6);

    Section &h = report.section(SectionKind::PageHeader);
    h.label(0, 0, kWidth, 435, QStringLiteral("%i"), arial(18, Bold), Align::Center).named(QStringLiteral("lblTitle"));
    h.label(0, 435, kWidth, 390, QStringLiteral("Tour  Operator  Contract"), arial(15.75, Bold), Align::Center)
        .named(QStringLiteral("lblHeading"));
    h.label(0, 870, kWidth, 225, QStringLiteral("Telephone: 800 - 000  - 0000   Ext: 0000"), small, Align::Center);
    h.label(0, 1095, kWidth, 225, QStringLiteral("FAX: 000 - 000 - 0000"), small, Align::Center);
    h.line(0, 1380, kWidth, 1380, 30);
    h.line(0, 1440, kWidth, 1440);
    // A shorter header than the hotel contract (1530 against 2166).
    h.height = 1530;

    Section &d = report.section(SectionKind::Detail);
    // Kept together so the whole contract body prints as one unit.
    d.keepTogether = true;
    constexpr int pitch = 285;
    const int midX = 5000;
    const int rightX = 8000;
    int y = 30;
    // Every caption/value row here uses the small caption font and a 255 row height, so the widths
    // given per call are the only things that vary.
    auto pair = [&](int x, int top, const QString &caption, int capW, const Piece &value) {
        line(d, x, top, {cap(caption, capW, small), value}, 255);
    };
    // Values default to no format; date, time and whole-number fields pass theirs explicitly.
    auto v = [&](const QString &field, int width, const QString &format = QString()) {
        return val(field, width, format, small);
    };
    // 1 to 4
    pair(0, y, QStringLiteral("Group Name"), 1400, v(QStringLiteral("GroupName"), 3500));
    pair(midX, y, QStringLiteral("Arrive Date:"), 1200, v(QStringLiteral("ArriveDate"), 1600, ShortDate));
    pair(rightX, y, QStringLiteral("Depart Date:"), 1300, v(QStringLiteral("DepartDate"), 1800, ShortDate));
    y += pitch;
    pair(0, y, QStringLiteral("Group Leader"), 1400, v(QStringLiteral("Contact"), 3500));
    pair(midX, y, QStringLiteral("Arrive Time:"), 1200, v(QStringLiteral("ArriveTime"), 1600, Time));
    pair(rightX, y, QStringLiteral("Depart Time:"), 1300, v(QStringLiteral("DepartTime"), 1800, Time));
    y += pitch;
    pair(0, y, QStringLiteral("Address"), 1400, v(QStringLiteral("Add1"), 3500));
    pair(midX, y, QStringLiteral("Contracted Hours:"), 1700, v(QStringLiteral("StayLength"), 1100, Whole));
    pair(rightX, y, QStringLiteral("Guests Expected:"), 1700, v(QStringLiteral("Patrons"), 1400, Whole));
    y += pitch;
    pair(0, y, QStringLiteral("Address"), 1400, v(QStringLiteral("Add2"), 3500));
    pair(rightX, y, QStringLiteral("Buses Expected:"), 1700, v(QStringLiteral("Buses"), 1400, Whole));
    y += pitch;
    // 5 and 6
    pair(0, y, QStringLiteral("City, State Zip"), 1400, v(QStringLiteral("City"), 5000));
    y += pitch;
    pair(0, y, QStringLiteral("Offer Package"), 1400, v(QStringLiteral("Package"), 5000));
    y += pitch;
    pair(0, y, QStringLiteral("MotorCoach Co."), 1400, v(QStringLiteral("TransCo"), 5000));
    y += pitch;
    pair(0, y, QStringLiteral("Manifest is due on or before:"), 2600, v(QStringLiteral("Date1"), 4000, LongDay));
    // An extra 60 on top of the pitch separates the field rows from the notes box.
    y += pitch + 60;
    // 7
    d.label(0, y, 1400, 255, QStringLiteral("Notes"), small);
    notesBox(d, 1440, y, kWidth - 1440, 1400, QStringLiteral("Notes"), small).named(QStringLiteral("txtNotes"));
    y += 1400 + 150;
    // 8 to 13: the clauses
    paragraph(d, 0, y, kWidth, 780, ManifestClause, plain);
    y += 880;
    paragraph(d, 0, y, kWidth, 780, NoHotelInsuranceClause, plain);
    y += 880;
    paragraph(d, 0, y, kWidth, 600, NoHotelStayClause, plain);
    y += 700;
    line(d, 0, y, {cap(QStringLiteral("Any deposit will be forfeited if cancellation is not made on or before:"), 5600, plain),
                   val(QStringLiteral("Date2"), 4000, LongDay, plain)},
         255);
    y += 360;
    // The minimum-size and compliance clauses use the 6-point font so both fit above the
    // signatures on the one page.
    paragraph(d, 0, y, kWidth, 360, MinimumSizeClause, tiny);
    y += 400;
    // Only here is the compliance clause passed through withThe. withCasino later replaces the
    // placeholders inside "the  [Casino Name]" when a name is stored.
    paragraph(d, 0, y, kWidth, 1900, withThe(complianceClause()), tiny).named(QStringLiteral("lblCompliance"));
    y += 1900 + 120;
    // 14 and 15
    y = signatureBlock(d, y, small, small);
    y += 240;
    d.label(0, y, kWidth, 255, QStringLiteral("Upon receipt, please sign and return the original  copy of this contract to:"),
            small);
    y += 285;
    for (const QString &text : {QStringLiteral("%i"), QStringLiteral("Marketing -  Group Sales Department"),
                                QStringLiteral("Address"), QStringLiteral("City, ST  ZIP")}) {
        // Named lblReturnAddress like in the hotel contract, so the same address substitution
        // applies; lines other than "Address" and "City, ST..." keep their text.
        d.label(600, y, 6000, 255, text, small).named(QStringLiteral("lblReturnAddress"));
        y += 255;
    }
    // y - 255 lines the contract number up with the last address line.
    line(d, 7300, y - 255, {cap(QStringLiteral("Contract Number:"), 1900, arial(9, Bold)),
                            val(QStringLiteral("ContractID"), 1800, QString(), arial(9, Bold), Align::Right)},
         255);
    // The band ends 60 below the last address line.
    d.height = y + 60;
    orderSections(report);
    return report;
}

// ------------------------------------------------------ event / function

ReportDef ContractLayouts::eventContract()
{
    // A single-page function/event contract: a header with four tick boxes and a date, then
    // company fields, a boxed row of event facts, two columns of requirement notes, the clause and
    // two signature rows.
    ReportDef report = contractDef(QStringLiteral("rptEvent"), QStringLiteral("Function / Event Contract"),
                                   QStringLiteral("cmdEvent"), arial(8.25, Bold));
    const Font big = arial(9.75, Bold);
    const Font caption = arial(8.25, Bold);
    const Font plain = arial(8.25);
    const Font heading = arial(9, Bold);

    Section &h = report.section(SectionKind::PageHeader);
    h.label(0, 0, kWidth, 495, QStringLiteral("%i"), arial(20.25, Bold), Align::Center).named(QStringLiteral("lblTitle"));
    h.label(0, 495, kWidth, 375, QStringLiteral("EVENT / FUNCTION  RESERVATION  CONTRACT"), arial(14.25, Bold),
            Align::Center)
        .named(QStringLiteral("lblHeading"));
    {
        // The status to be ticked by hand.
        int x = 0;
        const int top = 960;
        for (const QString &word : {QStringLiteral("Definite"), QStringLiteral("Revised"), QStringLiteral("Tentative"),
                                    QStringLiteral("Canceled")}) {
            // Each status gets a 180-square box 30 below the row top, its word 240 to the right,
            // and the next status 1800 further along.
            h.box(x, top + 30, 180, 180);
            h.label(x + 240, top, 1300, 255, word, big);
            x += 1800;
        }
        // Right-aligned in the last 4500 of the header row, so it stays clear of the four status
        // words, which end before 1800 * 3 + 240 + 1300 = 6940.
        h.label(kWidth - 4500, top, 4500, 255, QStringLiteral("%D"), big, Align::Right).named(QStringLiteral("lblDate"));
    }
    h.line(0, 1320, kWidth, 1320, 30);
    h.height = 1410;

    Section &d = report.section(SectionKind::Detail);
    d.keepTogether = true;
    constexpr int pitch = 285;
    // The right-hand block starts at 6000. The left values are 5800 wide, leaving a 200 gap.
    const int R = 6000;
    int y = 30;
    // 1 to 5
    line(d, 0, y, {val(QStringLiteral("Company"), 5800, QString(), big)}, 255);
    line(d, R, y, {cap(QStringLiteral("Telephone:"), 1200, big),
                   val(QStringLiteral("Telephone"), 1900, QString(), big), cap(QStringLiteral("Ext:"), 500, big),
                   val(QStringLiteral("Phone1Ext"), 900, QString(), big)},
         255, 0);
    y += pitch;
    line(d, 0, y, {val(QStringLiteral("Add1"), 5800, QString(), big)}, 255);
    line(d, R, y, {cap(QStringLiteral("Fax Phone:"), 1200, big), val(QStringLiteral("Fax"), 3900, QString(), big)}, 255);
    y += pitch;
    line(d, 0, y, {val(QStringLiteral("Add2"), 5800, QString(), big)}, 255);
    line(d, R, y, {cap(QStringLiteral("Contact:"), 1200, big), val(QStringLiteral("Contact1"), 3900, QString(), big)}, 255);
    y += pitch;
    line(d, 0, y, {val(QStringLiteral("FullCity"), 5800, QString(), big)}, 255);
    line(d, R, y, {cap(QStringLiteral("In Charge:"), 1200, big), val(QStringLiteral("Contact2"), 3900, QString(), big)}, 255);
    y += pitch;
    line(d, R, y, {cap(QStringLiteral("E-Mail:"), 1200, big), val(QStringLiteral("Email"), 3900, QString(), arial(9, Bold))},
         255);
    y += pitch;
    // 6
    line(d, 0, y, {cap(QStringLiteral("Sales Person:"), 1400, caption), val(QStringLiteral("Agent"), 4000, QString(), plain)},
         255);
    line(d, R, y, {cap(QStringLiteral("Event Account No:"), 1900, caption),
                   val(QStringLiteral("AcctNo"), 3200, QString(), big)},
         255);
    y += pitch + 90;
    // 7: the event in a row of boxed columns
    {
        struct Cell
        {
            QString caption;
            QString field;
            QString format;
            int width;
        };
        // The widths add up to the full width (2900 + 1200 + 2300 + 900 + 2375 + 1500 = 11175), so
        // the last column ends at the box edge. Changing one width needs another to give way.
        const QList<Cell> cells = {
            {QStringLiteral("Date"), QStringLiteral("PartyStart"), LongDate, 2900},
            {QStringLiteral("Time"), QStringLiteral("PartyStartTime"), Time, 1200},
            {QStringLiteral("Function"), QStringLiteral("PartyType"), QString(), 2300},
            {QStringLiteral("Guests"), QStringLiteral("Guests"), Whole, 900},
            {QStringLiteral("Location"), QStringLiteral("Location"), QString(), 2375},
            {QStringLiteral("Rate"), QStringLiteral("EventRate"), Currency, 1500},
        };
        int x = 0;
        // The outer box is 570 tall, and the rule at 270 splits it into a caption row and a value
        // row.
        d.box(0, y, kWidth, 570);
        d.line(0, y + 270, kWidth, y + 270);
        for (const Cell &c : cells) {
            // No divider at x = 0, since the box edge already draws one there.
            if (x > 0)
                d.line(x, y, x, y + 570);
            d.label(x, y + 15, c.width, 255, c.caption, caption, Align::Center);
            d.textBox(x, y + 300, c.width, 255, c.field, c.format, plain, Align::Center);
            x += c.width;
        }
        y += 570 + 120;
    }
    // 8: two columns of requirements
    {
        const int gap = 175;
        // Two columns of (11175 - 175) / 2 = 5500 each, the right one starting at rx = 5675.
        const int colW = (kWidth - gap) / 2;
        const int rx = colW + gap;
        auto head = [&](int x, int top, const QString &text) {
            d.label(x, top, colW, 255, text, heading, Align::Center);
        };
        // l and r run separately down the left and right columns from the same top, so each
        // column's blocks stack on their own.
        int l = y;
        head(0, l, QStringLiteral("Menu"));
        l += 270;
        // The note caption's width is colW - 2280 = 3220. Later rows derive their last widths the
        // same way: 2880 for the set-up date, 1480 for the service fees, 720 for transportation.
        line(d, 0, l, {cap(QStringLiteral("Menu Total:"), 1000, caption), val(QStringLiteral("MenuTotal"), 1200, Currency, plain),
                       cap(QStringLiteral("(Total does not include tax or service fee)"), colW - 2280, plain)},
             255);
        l += 285;
        notesBox(d, 0, l, colW, 1900, QStringLiteral("Menu"), plain).named(QStringLiteral("txtMenu"));
        l += 1900 + 90;
        head(0, l, QStringLiteral("Hotel"));
        l += 270;
        notesBox(d, 0, l, colW, 1000, QStringLiteral("HotelNeed"), plain).named(QStringLiteral("txtHotelNeed"));
        l += 1000 + 90;
        head(0, l, QStringLiteral("Notes & Other Requirements"));
        l += 270;
        notesBox(d, 0, l, colW, 1400, QStringLiteral("Notes"), plain).named(QStringLiteral("txtNotes"));
        l += 1400;

        int r = y;
        head(rx, r, QStringLiteral("Public Areas & Set Up Requirements"));
        r += 270;
        line(d, rx, r, {cap(QStringLiteral("Set up by:"), 1000, caption), val(QStringLiteral("PubSetUpTime"), 1100, Time, plain),
                        cap(QStringLiteral("On:"), 400, caption), val(QStringLiteral("PubSetUpDate"), colW - 2620, LongDate, plain)},
             255);
        r += 285;
        notesBox(d, rx, r, colW, 1100, QStringLiteral("PublicNeed"), plain).named(QStringLiteral("txtPublicNeed"));
        r += 1100 + 90;
        head(rx, r, QStringLiteral("Beverage & Bar Requirements"));
        r += 270;
        line(d, rx, r, {cap(QStringLiteral("Bar Opens:"), 1100, caption), val(QStringLiteral("BeginBar"), 1100, Time, plain),
                        cap(QStringLiteral("Bev. Service Fee:"), 1700, caption),
                        val(QStringLiteral("BevTipPercent"), colW - 4020, QStringLiteral("0.0%"), plain)},
             255);
        r += 255;
        line(d, rx, r, {cap(QStringLiteral("Bar Closes:"), 1100, caption), val(QStringLiteral("EndBar"), 1100, Time, plain),
                        cap(QStringLiteral("Food Service Fee:"), 1700, caption),
                        val(QStringLiteral("FoodTipPercent"), colW - 4020, QStringLiteral("0.0%"), plain)},
             255);
        r += 255;
        line(d, rx, r, {cap(QStringLiteral("Bartenders:"), 1100, caption),
                        val(QStringLiteral("NoOfBarTenders"), 1100, Whole, plain)},
             255);
        r += 285;
        notesBox(d, rx, r, colW, 1050, QStringLiteral("BevNeed"), plain).named(QStringLiteral("txtBevNeed"));
        r += 1050 + 90;
        head(rx, r, QStringLiteral("Staffing, Security, Transportation & Special Requirements"));
        r += 270;
        line(d, rx, r, {cap(QStringLiteral("Security Required:"), 1800, caption), val(QStringLiteral("Security"), 700, QString(), plain),
                        cap(QStringLiteral("Transportation Required:"), 2200, caption),
                        val(QStringLiteral("Trans"), colW - 4780, QString(), plain)},
             255);
        r += 285;
        // Its height l - r stretches the last right-hand box to end where the left column ends.
        // With the steps above, l = y + 5575 and r = y + 4505, so the box is 1070 tall.
        notesBox(d, rx, r, colW, l - r, QStringLiteral("SpecialNeed"), plain).named(QStringLiteral("txtSpecialNeed"));
        // r was not advanced past the stretched box, so the maximum is l here. It still guards the
        // case where the right column ends lower.
        y = qMax(l, r) + 180;
    }
    // 9 to 12
    d.label(0, y, kWidth, 255,
            QStringLiteral("Signed contract indicates guaranteed minimum of _________ guests at "
                           "____________________________________________________________"),
            plain);
    y += 330;
    paragraph(d, 0, y, kWidth, 780, EventClause, plain);
    y += 840;
    d.label(0, y, kWidth, 255, QStringLiteral("Signature below denotes person financially responsible for this contract."),
            plain);
    y += 330;
    d.label(0, y, kWidth, 255, QStringLiteral("I HEREBY APPROVE THE ARRANGEMENT AS SHOWN:"), caption);
    y += 600;
    // 13: two signature lines, each with its title and date.
    const int nameW = 5200, titleX = 5500, titleW = 2900, dateX = 8700, dateW = kWidth - 8700;
    for (int i = 0; i < 2; ++i) {
        d.line(0, y, nameW, y);
        d.line(titleX, y, titleX + titleW, y);
        d.line(dateX, y, dateX + dateW, y);
        if (i == 0)
            d.textBox(0, y + 30, nameW, 240, QStringLiteral("Company"), QString(), plain, Align::Center)
                .named(QStringLiteral("txtSignCompany"));
        else
            d.label(0, y + 30, nameW, 240, QStringLiteral("%i"), plain, Align::Center).named(QStringLiteral("lblSignCasino"));
        d.label(titleX, y + 30, titleW, 240, QStringLiteral("TITLE"), plain, Align::Center);
        d.label(dateX, y + 30, dateW, 240, QStringLiteral("DATE"), plain, Align::Center);
        // Only the second row gets the date label, placed 270 above its date line so it prints on
        // the line.
        if (i == 1)
            d.label(dateX, y - 270, dateW, 240, QStringLiteral("%d"), plain, Align::Center).named(QStringLiteral("lblSignDate"));
        y += 750;
    }
    // The band ends 750 below the last signature line, following the content.
    d.height = y;
    orderSections(report);
    return report;
}

namespace {

// ------------------------------------------------------ the casino record

// The stored casino record as the contracts print it; an empty text keeps
// the layout's placeholder.
struct Casino
{
    // All fields are trimmed text. An empty field tells withCasino to keep the layout's own
    // placeholder text.
    QString name, phone, ext, fax, address, city, state, zip, checkInSunThu, checkInFriSat, checkOut;
};

// Starts with the display name, then fills the contact fields from the last row of the casino
// query. When the query yields no rows, only the name is set and every other field stays empty.
Casino storedCasino()
{
    Casino c;
    c.name = CasinoDisplayName.trimmed();
    // rowsOrNone runs the query under the "Contract" tag. The empty-set check below covers the
    // case where it returns no rows.
    RowSet rows = rowsOrNone(QStringLiteral("Contract"), [] {
        return DataComponent(DataReport::instance().databaseFile()).GetCasinoInfo();
    });
    if (rows.isEmpty())
        return c;
    // When several rows are returned, the last one is the one used.
    rows.moveLast();
    auto text = [&rows](const char *field) { return rows.text(QString::fromLatin1(field)).trimmed(); };
    c.phone = text("Phone1");
    c.ext = text("Ext1");
    c.fax = text("Fax1");
    c.address = text("Add1");
    c.city = text("City1");
    // The state is stored as its list entry, "NV - Nevada": the code prints.
    c.state = text("State1").section(QLatin1Char(' '), 0, 0);
    c.zip = text("Zip1");
    c.checkInSunThu = text("CheckInST");
    c.checkInFriSat = text("CheckInFS");
    c.checkOut = text("CheckOutTime");
    return c;
}

// Returns the placeholder only for an empty value; a value of blanks would already have been
// trimmed to empty.
QString orPlaceholder(const QString &value, const QString &placeholder)
{
    return value.isEmpty() ? placeholder : value;
}

// A fixed text with its placeholders replaced by what the record holds.
QString withCasino(const QString &caption, const Control &c, const Casino &casino)
{
    // Matches a clock time such as "4:00 PM" only at the end of the caption, so the label's
    // leading words are never replaced.
    static const QRegularExpression checkTime(QStringLiteral("\\d{1,2}:\\d\\d [AP]M$"));
    QString text = caption;
    // The name is replaced first, in every label, so the branches below see the caption with the
    // name already in it.
    if (!casino.name.isEmpty())
        text.replace(QStringLiteral("[Casino Name]"), casino.name);
    if (text.startsWith(QLatin1String("Telephone: "))) {
        // For "Telephone: 800 - 000  - 0000   Ext: 0000", 11 is the length of "Telephone: ", so
        // the phone placeholder is text.mid(11, ext - 11), "800 - 000  - 0000". Without an
        // extension part, mid(11, -1) takes the rest.
        const int ext = text.indexOf(QLatin1String("   Ext: "));
        const QString phonePlaceholder = text.mid(11, ext < 0 ? -1 : ext - 11);
        text = QStringLiteral("Telephone: ") + orPlaceholder(casino.phone, phonePlaceholder);
        if (ext >= 0)
            text += QStringLiteral("   Ext: ") + orPlaceholder(casino.ext, caption.mid(ext + 8));
    } else if (text.startsWith(QLatin1String("FAX: "))) {
        // 5 is the length of "FAX: "; the rest of the caption is the placeholder kept when no fax
        // is stored.
        text = QStringLiteral("FAX: ") + orPlaceholder(casino.fax, text.mid(5));
    } else if (c.name == QLatin1String("lblReturnAddress")) {
        // Only the "Address" and "City, ST..." lines change; the other return-address lines pass
        // through apart from the name replacement above.
        if (text == QLatin1String("Address"))
            text = orPlaceholder(casino.address, text);
        else if (text.startsWith(QLatin1String("City, ST")))
            text = orPlaceholder(casino.city, QStringLiteral("City")) + QStringLiteral(", ")
                   + orPlaceholder(casino.state, QStringLiteral("ST")) + QStringLiteral("  ")
                   + orPlaceholder(casino.zip, text.right(3));
    } else if (c.name == QLatin1String("lblCheckTimes")) {
        // The line is picked by its opening word. The "Hotel Check-In Times" heading matches none,
        // gets an empty value, and stays unchanged.
        const QString stored = text.startsWith(QLatin1String("Sunday")) ? casino.checkInSunThu
                               : text.startsWith(QLatin1String("Friday")) ? casino.checkInFriSat
                               : text.startsWith(QLatin1String("Check-Out")) ? casino.checkOut
                                                                               : QString();
        // Only the trailing time is swapped: "Sunday - Thursday      4:00 PM" with a stored "3:00
        // PM" becomes "Sunday - Thursday      3:00 PM". An empty stored time keeps the layout's
        // time.
        if (!stored.isEmpty())
            text.replace(checkTime, stored);
    }
    return text;
}

// The contract's fixed texts with the casino's stored name, telephone, fax,
// return address and hotel times.
template<ReportDef (*layout)()>
ReportDef withStoredCasino()
{
    // Builds a fresh layout, then edits its captions in place; the casino record is read once per
    // call.
    ReportDef report = layout();
    const Casino casino = storedCasino();
    for (Section &s : report.sections)
        for (Control &c : s.controls)
            if (c.kind == ControlKind::Label)
                c.caption = withCasino(c.caption, c, casino);
    return report;
}

}

namespace ContractLayouts {

QString tourContractReport(const QString &hotelFlag)
{
    // Blanks around the flag are ignored and case does not matter, so " yes " selects the hotel
    // contract. Every other value, empty included, selects the no-hotel contract.
    return hotelFlag.trimmed().compare(QLatin1String("YES"), Qt::CaseInsensitive) == 0 ? QStringLiteral("rptContract")
                                                                                       : QStringLiteral("rptContractNoHotel");
}

void registerContractLayouts(ReportRegistry &registry)
{
    // Each template instantiation is a separate argument-free function that builds its layout and
    // applies the stored casino. The registry therefore receives a builder, not a finished report,
    // and the casino record is read when the report is built.
    registry.add(QStringLiteral("rptContract"), &withStoredCasino<&tourContract>);
    registry.add(QStringLiteral("rptContractNoHotel"), &withStoredCasino<&tourContractNoHotel>);
    registry.add(QStringLiteral("rptEvent"), &withStoredCasino<&eventContract>);
}

}
