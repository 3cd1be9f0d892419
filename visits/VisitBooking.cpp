/*
 * Implements the booking save's rule list and the small calculators behind the booking and
 * departure figures. rules() returns refusals, two insurance questions and three message-less
 * rules that only run an action, all in save order. The window's behaviour comes in through
 * Actions, so the list holds no widgets. withNote keeps the notes a Yes adds at the head without
 * duplicating them, and storedNotesLimit widens the notes limit by their room. The VisitCalc
 * helpers round to cents and write amounts in the locale.
 */
#include "visits/VisitBooking.h"

#include "shared/Format.h"
#include "shared/modShared.h"
#include "shell/EntryForm.h"
#include "zelvo/Money.h"

#include <QLocale>

#include <algorithm>

namespace {

using Rule = EntryRules::Rule<VisitEntry>;
using EntryForm::isNumeric;
using EntryForm::valueOf;

// Not empty, and no number of 0 or more: no figure of a booking is below nothing.
bool notAmount(const QString &text)
{
    // Empty passes here; rules that need a value test emptiness on their own.
    return !text.isEmpty() && !EntryForm::isAmount(text);
}

// Not empty, and no whole number of 0 or more: buses, guests, nights, rooms
// and hours are never a fraction.
bool notCount(const QString &text)
{
    return !text.isEmpty() && !EntryForm::isCount(text);
}

// The card guard: a card type shown and something typed into the expiry.
bool cardGiven(const VisitEntry &e)
{
    // An expiry with nothing typed has its own message, so the date rules only judge an expiry
    // that is partly or fully typed.
    return !e.cardType.isEmpty() && e.expiryTyped > 0;
}

int cardMonth(const VisitEntry &e)
{
    // The first two characters of the shown expiry, such as "03" of "03/2026".
    return int(EntryForm::leadingNumber(e.expiryShown.left(2)));
}

int cardYear(const VisitEntry &e)
{
    // The last four characters, such as "2026" of "03/2026". Untyped positions show "_", which the
    // numeric rule checks before any rule compares the year.
    return int(EntryForm::leadingNumber(e.expiryShown.right(4)));
}

// Before: an insurance end date that is missing counts as long past.
bool before(const QDate &date, const QDate &day)
{
    return !date.isValid() || date < day;
}

std::function<void()> orNothing(std::function<void()> action)
{
    // An unset action becomes a no-op, so the default Actions() still lets the fill-in rules run.
    return action ? action : [] {};
}

std::function<bool()> orGoOn(std::function<bool()> action)
{
    // An unset insurance action answers true, so a Yes just goes on to the next rule.
    return action ? action : [] { return true; };
}

// The shared opening of the three expiry-date messages.
const QString kCardDate = QStringLiteral("See Credit Card Expire Date.  \n\n");

} // namespace

QList<Rule> VisitRules::rules(const VisitEntry &in, const Actions &actions)
{
    // Copies the rule with its icon raised to Critical; the four card-expiry rules use it.
    const auto critical = [](Rule rule) {
        rule.icon = MsgBox::Icon::Critical;
        return rule;
    };
    // An insurance end before today is also before any visit date from today on, so both questions
    // can be asked in turn, each Yes adding its own note.
    Rule pastVisit{[](const VisitEntry &e) { return before(e.insExpires, e.visitDate); }, InsuranceBeforeVisit,
                   QStringLiteral("cmdClear"), true};
    pastVisit.onYes = orGoOn(actions.notePastVisit);
    Rule expired{[](const VisitEntry &e) { return before(e.insExpires, e.today); }, InsuranceExpired,
                 QStringLiteral("cmdClear"), true};
    expired.title = InsuranceExpiredTitle;
    expired.onYes = orGoOn(actions.noteExpired);
    // This fires when a numeric rate has no room-with-tax figure yet; it has no message and only
    // runs the room-charge calculator.
    Rule addTax{[](const VisitEntry &e) {
        return !e.roomRate.isEmpty() && isNumeric(e.roomRate) && e.roomWithTax.isEmpty();
    }, QString(), QString()};
    addTax.fills = orNothing(actions.addTax);
    // This fires when a numeric commission still has a zero total; it has no message and only runs
    // the commission calculator.
    Rule totalFee{[](const VisitEntry &e) {
        return !e.commission.isEmpty() && isNumeric(e.commission) && valueOf(e.totalFee) == 0;
    }, QString(), QString()};
    totalFee.fills = orNothing(actions.totalFee);
    // This uses the same condition as the payment refusal and comes just before it, so the heading
    // is red when that message appears.
    Rule markPayType{[](const VisitEntry &e) { return !e.paymentChosen; }, QString(), QString()};
    markPayType.fills = orNothing(actions.markPayType);

    // Messages that name typed text (deposit, nights, luggage fee, month, year) are composed from
    // in when the list is built, while each predicate reads the entry it is given.
    return {
        {[](const VisitEntry &e) { return e.agent.isEmpty(); }, QStringLiteral("Select a Sales Agent.  "),
         QStringLiteral("cboBox(0)")},
        {[](const VisitEntry &e) { return e.package.isEmpty(); }, QStringLiteral("Select a Comp Offer Package.  "),
         QStringLiteral("cboBox(1)")},
        {[](const VisitEntry &e) { return !EntryForm::isCount(e.buses) || valueOf(e.buses) == 0; },
         QStringLiteral("Enter number of buses expected for this visit.  "), QStringLiteral("txtBox(0)")},
        pastVisit,
        expired,
        {[](const VisitEntry &e) { return !EntryForm::isCount(e.guests) || valueOf(e.guests) == 0; },
         QStringLiteral("Enter number of Guests expected!  "), QStringLiteral("txtBox(1)")},
        {[](const VisitEntry &e) { return notCount(e.nights); }, QStringLiteral("Enter number of Nights in Hotel!  "),
         QStringLiteral("txtBox(2)")},
        {[](const VisitEntry &e) { return notCount(e.paidRooms); },
         QStringLiteral("Enter number of Paid Rooms Required in Hotel!  "), QStringLiteral("txtBox(5)")},
        {[](const VisitEntry &e) { return notCount(e.compRooms); }, QStringLiteral("Enter number of Comp'd Rooms!  "),
         QStringLiteral("txtBox(6)")},
        {[](const VisitEntry &e) { return valueOf(e.compRooms) > valueOf(e.paidRooms); },
         QStringLiteral("Number of Comp'd Rooms exceed Rooms Required!  "), QStringLiteral("txtBox(6)")},
        {[](const VisitEntry &e) { return notAmount(e.roomRate); }, QStringLiteral("Enter a valid Room Rate amount $.  "),
         QStringLiteral("txtBox(4)")},
        addTax,
        {[](const VisitEntry &e) { return notAmount(e.commission); },
         QStringLiteral("Enter a valid Commission Fee amount!   "), QStringLiteral("txtBox(8)")},
        totalFee,
        {[](const VisitEntry &e) { return notAmount(e.totalFee); },
         QStringLiteral("Enter a valid Total Commission amount (0.00 or more).  "), QStringLiteral("txtBox(9)")},
        {[](const VisitEntry &e) { return TrimBlanks(e.hours).isEmpty(); },
         QStringLiteral("Enter the Hours to Stay number!   "), QStringLiteral("txtBox(12)")},
        {[](const VisitEntry &e) { return notCount(e.hours); }, QStringLiteral("Enter a valid Hours to Stay number!   "),
         QStringLiteral("txtBox(12)")},
        {[](const VisitEntry &e) { return e.deposit && valueOf(e.depositAmt) == 0; },
         QStringLiteral("Deposit Required is checked but no Deposit amount entered!  "), QStringLiteral("txtBox(7)")},
        {[](const VisitEntry &e) { return !e.deposit && valueOf(e.depositAmt) != 0; },
         QStringLiteral("Deposit Required is not checked but\nyou entered a Deposit amount of $") + in.depositAmt
             + QStringLiteral("  "),
         QStringLiteral("txtBox(7)")},
        {[](const VisitEntry &e) { return notAmount(e.depositAmt); },
         QStringLiteral("Enter zero or a valid Deposit amount!  "), QStringLiteral("txtBox(7)")},
        {[](const VisitEntry &e) { return e.hotel && e.nights.isEmpty(); },
         QStringLiteral("Hotel Stay is checked but \nno Nights in Hotel are listed. "), QStringLiteral("txtBox(2)")},
        {[](const VisitEntry &e) { return !e.hotel && !e.nights.isEmpty(); },
         QStringLiteral("Hotel Stay is not checked but \nNights in Hotel is showing ") + in.nights,
         QStringLiteral("txtBox(2)")},
        {[](const VisitEntry &e) { return (e.luggage && e.luggageFee.isEmpty()) || notAmount(e.luggageFee); },
         QStringLiteral("Luggage Assistance is checked but \nno Luggage Fee Amount is listed or \n"
                        "the amount is not a valid number. "),
         QStringLiteral("txtBox(3)")},
        {[](const VisitEntry &e) { return !e.luggage && isNumeric(e.luggageFee); },
         QStringLiteral("Luggage Assistance is not checked but \nLuggage Fee Amount is showing $") + in.luggageFee,
         QStringLiteral("txtBox(3)")},
        markPayType,
        // The focus goes to the first payment option, which is not chosen by it.
        {[](const VisitEntry &e) { return !e.paymentChosen; }, QStringLiteral("Please select a Payment Type"),
         QStringLiteral("optbutton(0)")},
        {[](const VisitEntry &e) { return !e.cardType.isEmpty() && e.expiryTyped == 0; },
         QStringLiteral("Please enter the Credit Card Expiration Date. "), QStringLiteral("mskBox")},
        critical({[](const VisitEntry &e) {
            // Both parts must be numeric before the three rules below read them with
            // leadingNumber.
            return cardGiven(e) && (!isNumeric(e.expiryShown.left(2)) || !isNumeric(e.expiryShown.right(4)));
        }, QStringLiteral("Check the Credit Card Expire Date"), QStringLiteral("mskBox")}),
        critical({[](const VisitEntry &e) {
            // The check is to the month: a card expiring in the visit's own month passes, while
            // month 2 of the visit's year fails a visit in month 3.
            return cardGiven(e) && (cardYear(e) < e.visitDate.year()
                                    || (cardYear(e) == e.visitDate.year() && cardMonth(e) < e.visitDate.month()));
        }, kCardDate + QStringLiteral("The card will expire before the visit date! "), QStringLiteral("mskBox")}),
        critical({[](const VisitEntry &e) { return cardGiven(e) && (cardMonth(e) > 12 || cardMonth(e) < 1); },
                  kCardDate + QStringLiteral("There is no Month number %1 ").arg(cardMonth(in)),
                  QStringLiteral("mskBox")}),
        critical({[](const VisitEntry &e) {
            // With today's year Y, only years Y to Y+10 pass.
            return cardGiven(e) && (cardYear(e) < e.today.year() || cardYear(e) > e.today.year() + 10);
        }, kCardDate + QStringLiteral("The Year is incorrect! %1 ").arg(cardYear(in)), QStringLiteral("mskBox")}),
    };
}

QString VisitRules::pastVisitNote(const QDate &visitDate)
{
    // The leading blank disappears when withNote trims, so the line still starts with "INSURANCE "
    // and counts as a head note.
    return QStringLiteral(" INSURANCE WILL EXPIRE BEFORE THE VISIT DATE OF ") + ReportFormat::shortDate(visitDate);
}

QString VisitRules::expiredNote()
{
    return QStringLiteral(" INSURANCE HAS EXPIRED. ");
}

// The widest short date gives the most room. With a ten-character date this is 250 + 58 + 24 + 2 =
// 334.
int VisitRules::storedNotesLimit()
{
    // Both insurance notes, the visit note naming the longest short date, a
    // line each.
    return NotesLimit + int(pastVisitNote(QDate(2000, 12, 28)).size() + expiredNote().size()) + 2;
}

QString VisitRules::withNote(const QString &notes, const QString &note)
{
    // The insurance notes stand one a line at the head of the notes (a
    // Save trims the blank ahead of the first).
    const QStringList lines = notes.split(QLatin1Char('\n'));
    for (const QString &line : lines) {
        const QString text = TrimBlanks(line);
        if (text == TrimBlanks(note))
            return notes;
        // The scan stops at the first line that is no insurance note, so the same wording further
        // down in the user's text does not count, and the note is still added.
        if (!text.startsWith(QLatin1String("INSURANCE ")))
            break;
    }
    // The newest note goes on top. Notes "call driver" after a Yes to both questions read "
    // INSURANCE HAS EXPIRED. ", then the visit-date note, then "call driver", one per line.
    return note + QLatin1Char('\n') + notes;
}

double VisitCalc::roomWithTax(double rate, double taxRate)
{
    // taxRate is a fraction: a rate of 80.00 with 0.125 gives 80 + 10 = 90.00.
    return Money::roundToCents(rate + rate * taxRate);
}

double VisitCalc::totalCommission(double guests, double perGuest)
{
    // 40 guests at 12.50 each give 500.00.
    return Money::roundToCents(guests * perGuest);
}

QString VisitCalc::amountText(double amount)
{
    QLocale locale;
    // Without grouping, 1234.50 stays "1234.50" rather than "1,234.50" in an English locale, so
    // the width check against TotalCommissionWidth counts only digits and the separator.
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale.toString(amount, 'f', 2);
}

QString VisitCalc::totalTooLarge(const QString &total)
{
    // Takes the total already written by amountText, so the message shows exactly the text that
    // did not fit.
    return QStringLiteral("The Total Commission of ") + total
           + QStringLiteral(" does not fit its box.  \nCheck the number of Guests and the Commission fee amount.  ");
}

QString VisitCalc::cleanCardNumber(QString typed)
{
    StripBlanks(typed);
    StripPeriods(typed);
    StripHyphens(typed);
    // "12-34 56.78" comes out as "12345678".
    return StripCommas(typed);
}

QDate VisitCalc::departDate(const QDate &visitDate, bool hotel, int nights)
{
    // A hotel stay of 0 nights still departs the next day; 3 nights depart three days after the
    // visit.
    return hotel ? visitDate.addDays(std::max(nights, 1)) : visitDate;
}

double VisitCalc::totalRoomAmount(int rooms, double roomWithTax, int nights)
{
    // 2 rooms at 90.00 for 3 nights give 540.00; 0 nights count as one, giving 180.00.
    return Money::roundToCents(double(rooms) * roomWithTax * std::max(nights, 1));
}
