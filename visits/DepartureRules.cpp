/*
 * Turns the departure window's trimmed texts into an ordered list of checks and, once they pass,
 * into the figures a save hands over. Counts and amounts are read through helpers that give 0 for
 * an empty box and no value for unreadable text, so each rule and figure picks its own fallback
 * with value_or. rules() builds every message up front from the input it is given, so a message
 * naming a figure shows that text even when it is no number. figures() relies on the rules having
 * passed and falls back to zero, or one bus, for anything still unreadable.
 */
#include "visits/DepartureRules.h"

#include "shell/EntryForm.h"
#include "visits/VisitBooking.h"
#include "zelvo/Money.h"

#include <optional>

namespace {

using DepartureRules::Input;
using EntryRules::Rule;

// A count box: empty reads 0; text that is no number reads as nothing, so
// the first rule reading it fails.
std::optional<int> count(const QString &text)
{
    if (text.isEmpty())
        return 0;
    // Unreadable text gives nullopt rather than 0, so a test such as count(...) != 0 counts it as
    // not zero.
    if (!EntryForm::isWholeNumber(text))
        return std::nullopt;
    return EntryForm::wholeNumber(text);
}

// Reads an amount the way count reads a whole number: empty is 0.0, text that isNumeric rejects is
// nullopt, and anything else is EntryForm::number's value.
std::optional<double> amount(const QString &text)
{
    if (text.isEmpty())
        return 0.0;
    if (!EntryForm::isNumeric(text))
        return std::nullopt;
    return EntryForm::number(text);
}

// A count as the messages show it: the whole number, or the text itself
// when it is none.
QString shown(const QString &text)
{
    const std::optional<int> n = count(text);
    // Every rule's message is built when rules() runs, not only the failing one's, so this must
    // cope with any text: "abc" comes back as "abc".
    return n ? QString::number(*n) : text;
}

// A box that may stay empty but holds no whole number of 0 or more.
bool badCount(const QString &text)
{
    return !text.isEmpty() && !EntryForm::isCount(text);
}

// The amount counterpart of badCount: empty passes, and any other text must satisfy isAmount.
bool badAmount(const QString &text)
{
    return !text.isEmpty() && !EntryForm::isAmount(text);
}

// The visit's total commission as the booking's box shows it.
QString totalCommission(const Input &in)
{
    // Unreadable guests or commission count as 0 here, because this message is built before any
    // rule runs. For example, 1000 guests at 150 give 150000.00, which is nine characters against
    // the width of 8, so the width rule fails.
    const double total = VisitCalc::totalCommission(count(in.guests).value_or(0), amount(in.commission).value_or(0));
    return VisitCalc::amountText(total);
}

// One wording serves all three required-field rules; only the control named with it differs.
const QString Required = QStringLiteral("One or more required fields are empty.\n"
                                        "The cursor will be located in the field requiring input.  ");
const QString NotNumbers = QStringLiteral("Coin In and Hours Stay fields must contain numbers.  ");
const QString NegativeCoinIn = QStringLiteral("Enter zero or more for the Coin In.  ");

} // namespace

QList<Rule<Input>> DepartureRules::rules(const Input &input)
{
    // Order decides which message is shown. The empty boxes come first, then the patron count, the
    // number checks, the hotel and room cross-checks, the amounts, the dates and last the two
    // pickers. The third element names the control tied to the input, such as txtBox(0) for
    // guests.
    return {
        {[](const Input &in) { return in.guests.isEmpty(); }, Required, QStringLiteral("txtBox(0)")},
        {[](const Input &in) { return in.coinIn.isEmpty(); }, Required, QStringLiteral("txtBox(1)")},
        {[](const Input &in) { return in.hours.isEmpty(); }, Required, QStringLiteral("txtBox(2)")},
        {[](const Input &in) {
             const std::optional<int> guests = count(in.guests);
             // Guests must be 1 to 9999. The bounds are compared only after isCount succeeds, and
             // an empty box was already refused by the first rule.
             return !EntryForm::isCount(in.guests) || *guests < 1 || *guests > 9999;
         },
         QStringLiteral("Enter a valid number of Patrons.  "), QStringLiteral("txtBox(0)")},
        {[](const Input &in) { return !EntryForm::isNumeric(in.coinIn); }, NotNumbers, QStringLiteral("txtBox(1)")},
        {[](const Input &in) { return !EntryForm::isNumeric(in.hours); }, NotNumbers, QStringLiteral("txtBox(2)")},
        // The group's coin-in is never below nothing.
        {[](const Input &in) { return amount(in.coinIn).value_or(0) < 0; }, NegativeCoinIn, QStringLiteral("txtBox(1)")},
        {[](const Input &in) { return badCount(in.hours); },
         QStringLiteral("Enter a whole number of hours (0 or more) for the Hours Stay.  "), QStringLiteral("txtBox(2)")},
        {[](const Input &in) { return badCount(in.nights); }, QStringLiteral("Enter a valid number of Nights in Hotel.  "),
         QStringLiteral("txtBox(3)")},
        {[](const Input &in) { return in.hotel && count(in.nights).value_or(0) == 0; },
         QStringLiteral("Hotel Stay is checked but Nights in Hotel = 0  "), QStringLiteral("txtBox(3)")},
        {[](const Input &in) { return in.hotel && count(in.rooms).value_or(0) == 0; },
         QStringLiteral("Hotel Stay is checked but Rooms = 0  "), QStringLiteral("txtBox(4)")},
        {[](const Input &in) { return !in.hotel && count(in.nights) != 0; },
         QStringLiteral("Hotel Stay is not checked but Nights in Hotel = ") + shown(input.nights), QStringLiteral("txtBox(3)")},
        {[](const Input &in) { return !in.hotel && count(in.rooms) != 0; },
         QStringLiteral("Hotel Stay is not checked but Rooms = ") + shown(input.rooms), QStringLiteral("txtBox(4)")},
        {[](const Input &in) { return badCount(in.rooms); },
         QStringLiteral("Enter a valid number of Paid Rooms (0 or more).  "), QStringLiteral("txtBox(4)")},
        {[](const Input &in) { return badCount(in.compRooms); },
         QStringLiteral("Enter a valid number of Comp'd Rooms (0 or more).  "), QStringLiteral("txtBox(5)")},
        {[](const Input &in) { return count(in.rooms).value_or(0) != 0 && amount(in.rate).value_or(0) == 0; },
         QStringLiteral("You have Rooms = %1 but Room Rate = 0.00 ").arg(shown(input.rooms)), QStringLiteral("txtBox(6)")},
        // Every other figure is a number of 0 or more as the locale writes
        // it, or empty; the total commission fits the booking's box.
        {[](const Input &in) { return badAmount(in.rate); },
         QStringLiteral("Enter a valid Room Rate amount (0.00 or more).  "), QStringLiteral("txtBox(6)")},
        {[](const Input &in) { return badAmount(in.commission); },
         QStringLiteral("Enter a valid Commission amount (0.00 or more).  "), QStringLiteral("txtBox(7)")},
        {[](const Input &in) { return totalCommission(in).size() > VisitCalc::TotalCommissionWidth; },
         VisitCalc::totalTooLarge(totalCommission(input)), QStringLiteral("txtBox(7)")},
        {[](const Input &in) { return badCount(in.buses); },
         QStringLiteral("Enter a valid number of Total Buses (0 or more).  "), QStringLiteral("txtBox(8)")},
        {[](const Input &in) { return badAmount(in.luggageFee); },
         QStringLiteral("Enter a valid Luggage Fee amount (0.00 or more).  "), QStringLiteral("txtBagFee")},
        {[](const Input &in) { return in.departDate == in.arriveDate && in.departTime == in.arriveTime; },
         QStringLiteral("Arrive Date & Time are the same as Depart Date & Time!  "), QString(), false,
         MsgBox::Icon::Exclamation, QString(), false, true},
        {[](const Input &in) {
             // This tests strictly earlier only: an identical date and time is caught by the rule
             // above, and an earlier date fails whatever the times.
             return in.departDate < in.arriveDate || (in.departDate == in.arriveDate && in.departTime < in.arriveTime);
         },
         QStringLiteral("Depart Date & Time are earlier than Arrive Date & Time!  "), QStringLiteral("datBox(1)")},
        {[](const Input &in) { return !in.packagePicked; }, QStringLiteral("Select a Comp Offer Package.  "),
         QStringLiteral("cboBox(0)")},
        {[](const Input &in) { return !in.agentPicked; }, QStringLiteral("Select a Sales Agent.  "),
         QStringLiteral("cboBox(1)")},
    };
}

DepartureRules::Figures DepartureRules::figures(const Input &in)
{
    Figures f;
    f.patrons = count(in.guests).value_or(0);
    f.rooms = count(in.rooms).value_or(0);
    f.compRooms = count(in.compRooms).value_or(0);
    // Paid and comp'd rooms together; 3 paid and 1 comp'd give 4.
    f.totalRooms = f.rooms + f.compRooms;
    f.compRate = Money::roundToCents(amount(in.rate).value_or(0));
    // Comp'd rooms are charged at the rate as well: 4 rooms at 89.99 give 359.96.
    f.totalRoomAmt = Money::roundToCents(f.totalRooms * f.compRate);
    f.hotel = in.hotel ? QStringLiteral("YES") : QStringLiteral("NO");
    // Nights count only for a hotel stay; with the box unticked they are 0 whatever was typed.
    f.nights = in.hotel ? count(in.nights).value_or(0) : 0;
    f.coinIn = Money::roundToCents(amount(in.coinIn).value_or(0));
    // The luggage fee and the commission are the numbers their texts read
    // as ("$2.50" is 2.50), 0 when empty.
    f.luggageFee = Money::roundToCents(amount(in.luggageFee).value_or(0));
    f.totalLuggage = Money::roundToCents(f.patrons * f.luggageFee);
    f.stayLength = count(in.hours).value_or(0);
    // Zero patrons or zero coin-in give 0 instead of dividing; 1000.00 over 3 patrons gives
    // 333.33.
    f.avgCoinIn = f.patrons != 0 && f.coinIn != 0 ? Money::roundToCents(f.coinIn / f.patrons) : 0.0;
    // An empty or unreadable bus count stands for one bus, the same as the struct's default.
    f.buses = in.buses.isEmpty() ? 1 : count(in.buses).value_or(1);
    f.busNo = in.busNo.isEmpty() ? QStringLiteral("---") : in.busNo;
    f.paidPerHead = Money::roundToCents(amount(in.commission).value_or(0));
    return f;
}
