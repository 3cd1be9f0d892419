/*
 * Checks a typed event/function contract and turns it into a record for saving.
 * EventRules::rules() holds the tests run against an EventEntry, each with its message and box,
 * and the helpers beneath them read counts, amounts and service-fee percents from the box texts.
 * eventRecord then copies the entry into an EventRecord's text, count, date and note cells,
 * reading the texts with the same helpers. It derives the room charges through eventCharges, which
 * hotelSentence puts into words.
 */
#include "contracts/EventEntry.h"

#include "shared/Format.h"
#include "shell/EntryForm.h"
#include "zelvo/DataComponent.h"
#include "zelvo/Money.h"

#include <QRegularExpression>

#include <cmath>

namespace EventRules {

namespace {

using Rule = EntryRules::Rule<EventEntry>;

bool empty(const QString &text)
{
    return text.isEmpty();
}

// A count as the save stores it (countOf), without its overflow: the save
// reports that.
double countValue(const QString &text)
{
    return std::nearbyint(EntryForm::valueOf(text));
}

// Empty, no count of 0 or more, or a count of 0.
bool noCount(const QString &text)
{
    // The guest count and a hotel's paid rooms go through this, so a typed 0 is refused as firmly
    // as a blank box.
    return text.isEmpty() || !EntryForm::isCount(text) || countValue(text) == 0;
}

// Not empty, and no count or amount of 0 or more as the locale writes it:
// such a box would be stored as another number.
bool badCount(const QString &text)
{
    // Blank passes here; only typed text that is no count fails, so "abc" in the comp-rooms box is
    // refused while an empty box is accepted.
    return !text.isEmpty() && !EntryForm::isCount(text);
}

bool badAmount(const QString &text)
{
    return !text.isEmpty() && !EntryForm::isAmount(text);
}

// A fee charged without a percent in the fees' range, or a percent typed
// that reads as none.
bool missingFee(bool charged, const QString &percentText)
{
    // Two ways to fail: a charged fee whose percent is blank or outside the 10 to 30 range of
    // isFeePercent, and any typed percent that percentReading refuses even with the fee not
    // charged, so "abc" fails with the fee unticked.
    return (charged && (percentText.isEmpty() || !isFeePercent(percentText)))
           || (!percentText.isEmpty() && !percentReading(percentText));
}

} // namespace

const QList<Rule> &rules()
{
    // Built once on the first call and returned by reference. Each rule pairs a test that is true
    // when the entry is wrong with its message and the name of its box; both State rules name
    // cboBox(0), a value starting with '-' getting the reselect message and an empty one the
    // select message.
    static const QList<Rule> all = {
        {[](const EventEntry &e) { return empty(e.sponsor); }, QStringLiteral("Enter a Sponsor or Company name!   "),
         QStringLiteral("txtBox(0)")},
        {[](const EventEntry &e) { return empty(e.add1); },
         QStringLiteral("Enter Sponsor's address in first Address field!   "), QStringLiteral("txtBox(1)")},
        {[](const EventEntry &e) { return empty(e.city); }, QStringLiteral("Enter a City name!   "),
         QStringLiteral("txtBox(3)")},
        {[](const EventEntry &e) { return e.state.startsWith(QLatin1Char('-')); },
         QStringLiteral("Please reselect the State or Province"), QStringLiteral("cboBox(0)")},
        {[](const EventEntry &e) { return empty(e.state); }, QStringLiteral("Select a State or Province!   "),
         QStringLiteral("cboBox(0)")},
        {[](const EventEntry &e) { return empty(e.zip); }, QStringLiteral("Enter a Postal ZIP Code!   "),
         QStringLiteral("txtBox(4)")},
        {[](const EventEntry &e) { return empty(e.agent); }, QStringLiteral("Please select a Sales Person!   "),
         QStringLiteral("cboBox(3)")},
        {[](const EventEntry &e) { return empty(e.contact); }, QStringLiteral("Enter a Contact name!   "),
         QStringLiteral("txtBox(8)")},
        {[](const EventEntry &e) { return empty(e.functionType); }, QStringLiteral("Enter an Event Type!   "),
         QStringLiteral("txtBox(10)")},
        {[](const EventEntry &e) { return empty(e.location); },
         QStringLiteral("Enter room name or location for this event!   "), QStringLiteral("txtBox(11)")},
        {[](const EventEntry &e) { return noCount(e.guests); },
         QStringLiteral("Enter the number of guests expected!   "), QStringLiteral("txtBox(18)")},
        {[](const EventEntry &e) { return badAmount(e.eventRate); },
         QStringLiteral("Enter an Event Charge amount!   "), QStringLiteral("txtBox(19)")},
        {[](const EventEntry &e) { return (e.hotel && noCount(e.paidRooms)) || badCount(e.paidRooms); },
         QStringLiteral("Enter the number of Hotel rooms!   "), QStringLiteral("txtBox(12)")},
        // A rate that is no number would be stored as nothing.
        {[](const EventEntry &e) { return (e.hotel && !EntryForm::isNumeric(e.roomRate)) || badAmount(e.roomRate); },
         QStringLiteral("Enter the Hotel Room Rate!   "), QStringLiteral("txtBox(14)")},
        {[](const EventEntry &e) { return (e.hotel && !EntryForm::isNumeric(e.nights)) || badCount(e.nights); },
         QStringLiteral("Enter the number of nights in the Hotel!   "), QStringLiteral("txtBox(15)")},
        {[](const EventEntry &e) { return e.hotel && countValue(e.nights) == 0; },
         QStringLiteral("Enter the number nights in the Hotel!   "), QStringLiteral("txtBox(15)")},
        {[](const EventEntry &e) { return missingFee(e.barFee, e.barPercent); },
         QStringLiteral("Select the Beverage Service Fee Percent!   "), QStringLiteral("cboBox(1)")},
        {[](const EventEntry &e) { return missingFee(e.foodFee, e.foodPercent); },
         QStringLiteral("Select the Food Service Fee Percent!   "), QStringLiteral("cboBox(2)")},
        {[](const EventEntry &e) {
             // A ticked bartender box needs a numeric count; a count typed with the box unticked
             // must still read as one.
             return (e.bartender && (e.bartenders.isEmpty() || !EntryForm::isNumeric(e.bartenders)))
                    || badCount(e.bartenders);
         },
         QStringLiteral("Enter number of Bartenders needed!   "), QStringLiteral("txtBox(21)")},
        // A menu amount that is given is a number of 0 or more, with menu items or without.
        {[](const EventEntry &e) { return badAmount(e.menuAmount); },
         QStringLiteral("Enter Menu Amount or 0.00 for No-Charge!   "), QStringLiteral("txtBox(23)")},
        {[](const EventEntry &e) { return badCount(e.compRooms); },
         QStringLiteral("Enter the number of Comp'd Rooms (0 or more)!   "), QStringLiteral("txtBox(13)")},
    };
    return all;
}

std::optional<double> percentReading(const QString &text)
{
    // Spaces and one trailing percent sign are dropped first, so " 15 % " reads as 15.
    QString number = text.trimmed();
    if (number.endsWith(QLatin1Char('%')))
        number = number.chopped(1).trimmed();
    std::optional<double> value;
    // The locale's number form is tried first; only text it refuses falls to the plain pattern
    // below.
    if (EntryForm::isNumeric(number)) {
        value = EntryForm::number(number);
    } else {
        // The list's own entries (".15") in every locale.
        static const QRegularExpression plain(QStringLiteral("^\\d*\\.?\\d+$"));
        // Digits with at most one '.' that is followed by a digit: ".15" and "15" match, "15."
        // does not.
        if (plain.match(number).hasMatch())
            value = number.toDouble();
    }
    // Readings below 0 or above 100 are refused outright.
    if (!value || *value < 0 || *value > 100)
        return std::nullopt;
    // 1 to 100 is taken as whole percent and scaled to a fraction, below 1 as a fraction already:
    // "15" and ".15" both give 0.15, "0.5" gives 0.5 and "1" gives 0.01.
    return *value >= 1 && *value <= 100 ? *value / 100 : *value;
}

double percent(const QString &text)
{
    // Unreadable or out-of-range text counts as no percent, 0.
    return percentReading(text).value_or(0);
}

bool isFeePercent(const QString &text)
{
    // Compared in whole hundredths, so that .30 typed as 30 is still in range.
    const double hundredths = std::round(percent(text) * 10000) / 100;
    // The bounds are whole percents: "15" reads 0.15, scales to 15 and is accepted; "5" reads
    // 0.05, scales to 5 and is refused; unreadable text reads 0 and is refused.
    return hundredths >= 10 && hundredths <= 30;
}

QString flag(bool set)
{
    return set ? QStringLiteral("YES") : QStringLiteral("NO");
}

} // namespace EventRules

EventCharges eventCharges(double roomRate, double taxRate, int paidRooms, int nights)
{
    EventCharges c;
    c.roomAfterTax = Money::roundToCents(roomRate + roomRate * taxRate);
    // The total is rate × rooms × nights plus the same times the tax rate, rounded once at the
    // end: rate 100, tax 0.1, 3 rooms, 2 nights give 600 + 60 = 660.00, and 110.00 after tax per
    // room.
    const double rooms = double(paidRooms) * roomRate * nights;
    c.roomsTotal = Money::roundToCents(rooms + double(paidRooms) * roomRate * taxRate * nights);
    return c;
}

namespace {

// An amount typed into a box, or 0 when the text is no number as a whole
// ("100abc", "12abc"): where a rule needs the amount it refuses such a
// text, elsewhere it counts nothing.
double amount(const QString &text)
{
    return EntryForm::isNumeric(text) ? Money::roundToCents(EntryForm::valueOf(text)) : 0;
}

// The area code: the telephone's first three characters when they are a number.
int areaCode(const QString &phone)
{
    bool ok = false;
    // The left three characters of "702-555-0100" read as 702; a phone starting "(70" fails toInt
    // and gives 0.
    const int code = phone.left(3).toInt(&ok);
    return ok ? code : 0;
}

} // namespace

EventRecord eventRecord(const EventEntry &e)
{
    using EventRules::flag;
    EventRecord r;
    r.agent = e.agent;
    // Each cell list is sized to its cell count up front, so the indexed writes below stay in
    // range.
    r.texts = QStringList(EventCell::Texts);
    r.texts[EventCell::Company] = e.sponsor;
    r.texts[EventCell::Add1] = e.add1;
    r.texts[EventCell::Add2] = e.add2;
    r.texts[EventCell::City] = e.city;
    r.texts[EventCell::State] = e.state;
    r.texts[EventCell::Zip] = e.zip;
    r.fullCity = e.city + QStringLiteral(", ") + e.state + QStringLiteral("  ") + e.zip;
    r.texts[EventCell::Phone1] = e.phone;
    r.texts[EventCell::Fax] = e.fax;
    r.texts[EventCell::Contact1] = e.contact;
    // The person in charge falls back to the contact when left blank.
    r.texts[EventCell::Contact2] = e.inCharge.isEmpty() ? e.contact : e.inCharge;
    r.texts[EventCell::PartyType] = e.functionType;
    r.texts[EventCell::Location] = e.location;
    // A blank room block is stored as "NONE " with its trailing space; hotelSentence's trim
    // removes it again, the block being the sentence's last part.
    r.texts[EventCell::RoomBlock] = e.block.isEmpty() ? QStringLiteral("NONE ") : e.block.toUpper();
    r.texts[EventCell::Email] = e.email.toLower();
    r.texts[EventCell::Phone1Ext] = e.extension.toUpper();
    r.texts[EventCell::Hotel] = flag(e.hotel);
    r.texts[EventCell::BevTip] = flag(e.barFee);
    r.texts[EventCell::FoodTip] = flag(e.foodFee);
    r.texts[EventCell::Security] = flag(e.security);
    r.texts[EventCell::Trans] = flag(e.transport);
    r.texts[EventCell::BarTender] = flag(e.bartender);

    // Counts start at 0; amount() turns a non-numeric amount into 0, which the rules refuse
    // beforehand wherever the amount is required.
    r.counts = QList<int>(EventCell::Counts, 0);
    r.counts[EventCell::AreaCode] = areaCode(e.phone);
    r.counts[EventCell::PaidRooms] = EntryForm::countOf(e.paidRooms);
    r.counts[EventCell::CompRooms] = EntryForm::countOf(e.compRooms);
    r.counts[EventCell::Guests] = EntryForm::countOf(e.guests);
    r.roomRate = amount(e.roomRate);
    r.counts[EventCell::NightsInHotel] = EntryForm::countOf(e.nights);
    r.eventRate = amount(e.eventRate);
    r.counts[EventCell::NoOfBarTenders] = EntryForm::countOf(e.bartenders);
    // Fee percents are stored as fractions, 0 when blank or unreadable.
    r.bevTipPercent = EventRules::percent(e.barPercent);
    r.foodTipPercent = EventRules::percent(e.foodPercent);
    r.menuTotal = amount(e.menuAmount);

    r.dates = QVariantList(EventCell::Dates);
    r.dates[EventCell::PartyStart] = e.start;
    r.dates[EventCell::PartyEnd] = e.end;
    r.dates[EventCell::PartyStartTime] = e.startTime;
    r.dates[EventCell::PartyEndTime] = e.endTime;
    r.dates[EventCell::BeginBar] = e.barOpen;
    r.dates[EventCell::EndBar] = e.barClose;
    r.dates[EventCell::PubSetUpDate] = e.setUpDate;
    r.dates[EventCell::PubSetUpTime] = e.setUpTime;

    r.notes = QStringList(EventCell::NoteCells);
    // Only the first six notes are copied; value(k) leaves a cell empty when the entry has fewer.
    for (int k = 0; k < 6; ++k)
        r.notes[k] = e.notes.value(k);
    r.taxRate = e.taxRate;
    // Charges use the already rounded rate and the stored counts, so they match the figures saved
    // beside them.
    r.charges = eventCharges(r.roomRate, r.taxRate, r.counts.at(EventCell::PaidRooms),
                             r.counts.at(EventCell::NightsInHotel));
    return r;
}

QString hotelSentence(const EventRecord &r)
{
    // Built from the record rather than the entry, so the sentence shows the stored, rounded
    // numbers.
    const QString sentence = QString::number(r.counts.at(EventCell::PaidRooms)) + QStringLiteral(" rooms for ")
        + QString::number(r.counts.at(EventCell::NightsInHotel)) + QStringLiteral(" night(s) @ ")
        + ReportFormat::format(r.roomRate, QStringLiteral("$##0.00")) + QStringLiteral(" each = ")
        + ReportFormat::format(r.charges.roomsTotal, QStringLiteral("$##,##0.00")) + QStringLiteral(" (Includes ")
        + ReportFormat::format(r.taxRate, QStringLiteral("0.0%")) + QStringLiteral(" Tax) ") + QStringLiteral("with ")
        + QString::number(r.counts.at(EventCell::CompRooms)) + QStringLiteral(" room(s) comp'd.")
        + QStringLiteral("  Room Block: ") + r.texts.at(EventCell::RoomBlock);
    return sentence.trimmed();
}
