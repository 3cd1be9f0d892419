/*
 * Turns the tour worksheet's typed figures into the counts and amounts a contract stores, computes
 * the charges from them, draws a new contract key, cleans and masks card numbers, and lists the
 * save's rules in the order they are checked. record() reads each figure once with countReading or
 * amountReading, passes them to ComputeContractCharges and lays texts, counts, amounts and dates
 * into lists sized and indexed by the ContractText, ContractCount, ContractAmount and ContractDate
 * enumerations. The rules read amounts with the same amountReading, so a rule judges exactly the
 * number the save would store. The format rules check every count before record() is reached,
 * which is what keeps countReading's 16-bit throw out of a normal save.
 */
#include "contracts/TourContract.h"

#include "platform/Error.h"
#include "shared/Format.h"
#include "shared/modShared.h"
#include "shell/EntryForm.h"
#include "zelvo/DataComponent.h"
#include "zelvo/Keys.h"
#include "zelvo/Money.h"

#include <cmath>

namespace TourContract {

int countReading(const QString &text)
{
    // Reading, rounding and the 16-bit range check all happen in EntryForm::countOf; this name
    // only gives the contract code one reader for every count it stores.
    return EntryForm::countOf(text);
}

double amountReading(const QString &text)
{
    // Text that is not numeric reads as 0 rather than failing, so an empty rate or deposit adds
    // nothing; a number is rounded to cents before any charge uses it, so "12.349" becomes 12.35.
    return EntryForm::isNumeric(text) ? Money::roundToCents(EntryForm::number(text)) : 0.0;
}

Charges ComputeContractCharges(const ChargeInputs &in)
{
    using Money::roundToCents;
    Charges c;
    // A deposit counts only while paid rooms are booked: with rooms at 0 the deposit is 0 whatever
    // was typed, and the balance due is not reduced by it.
    c.depositAmt = in.rooms != 0 ? roundToCents(in.deposit) : 0.0;
    // Comp'd rooms are added to the room total only; every charge below uses paid rooms alone.
    c.totalRooms = in.compRooms + in.rooms;
    // Worked through with rate 100, tax 0.08, 2 paid rooms, 3 nights: taxAmt 8.00, totalTax 2 x
    // 8.00 x 3 = 48.00, roomAfterTax 108.00, totalRoomAmt 2 x 108.00 x 3 = 648.00. The tax is
    // rounded per room-night first, so a rate of 99.99 gives taxAmt 8.00 rather than 7.9992.
    c.taxAmt = roundToCents(in.roomRate * in.taxRate);
    c.totalTax = roundToCents(in.rooms * c.taxAmt * in.nights);
    c.roomAfterTax = roundToCents(in.roomRate + c.taxAmt);
    c.totalRoomAmt = roundToCents(in.rooms * c.roomAfterTax * in.nights);
    // The contract prints the porterage rounded to cents; it is kept so.
    c.porterage = roundToCents(in.patrons * in.bagFee);
    // Continuing the example with 40 guests at a 2.50 bag fee: porterage 100.00, totalAmt 748.00,
    // and a 200.00 deposit leaves a balance due of 548.00. The deposit reduces only the balance,
    // never the total.
    c.totalAmt = roundToCents(c.porterage + c.totalRoomAmt);
    c.balanceDue = roundToCents(c.totalAmt - c.depositAmt);
    return c;
}

QString MakeContractID()
{
    // The counter row is closed as soon as its NewContractID field has been read; the key is built
    // from that value in the Contract key family.
    RowSet counter = dataAccess().GetNewContractID();
    const QString key = Keys::fromCounter(KeyFamily::Contract, counter.value(QStringLiteral("NewContractID")));
    counter.close();
    return key;
}

QString cleanedCardNumber(const QString &entered)
{
    QString text = entered;
    // Only these five separators are removed, in this order, so "4111-1111 1111.1111" becomes
    // "4111111111111111"; letters and other characters stay and are caught by the all-digits rule.
    StripHyphens(text);
    StripPeriods(text);
    StripBlanks(text);
    StripCommas(text);
    return StripAsterisks(text);
}

QString maskedCardNumber(const QString &entered)
{
    const QString cleaned = cleanedCardNumber(entered);
    // "4111 1111 1111 1234" gives "************1234"; a cleaned number of three characters keeps
    // all three after the twelve asterisks. Empty input stays empty, and record() then stores
    // NoCardNumber in its place.
    return cleaned.isEmpty() ? QString() : QStringLiteral("************") + cleaned.right(4);
}

int cardLength(const QString &cardType)
{
    // The type names are compared exactly and case-sensitively as the card-type list spells them;
    // any other text, empty included, gets 16.
    if (cardType == QLatin1String("Am Express"))
        return 15;
    if (cardType == QLatin1String("Diners Club"))
        return 14;
    return 16;
}

namespace {

int expiryMonth(const Worksheet &w)
{
    // Takes the first two characters of the expiry as shown, so "05/2027" gives month 5.
    return int(std::nearbyint(EntryForm::leadingNumber(w.expiry.left(2))));
}

int expiryYear(const Worksheet &w)
{
    // Takes the last four characters of the expiry as shown, so "05/2027" gives year 2027.
    return int(std::nearbyint(EntryForm::leadingNumber(w.expiry.right(4))));
}

// A number as plain decimal text: 3, 2.5.
QString plain(double value)
{
    // Fifteen significant digits in 'g' form print whole numbers without a decimal point and drop
    // trailing zeros, which is how the refusal messages show a figure.
    return QString::number(value, 'g', 15);
}

// A card number the visit's row copied, untouched since: it is stored
// masked already and passes as it is.
bool copiedCard(const Worksheet &w)
{
    // Without this test a copied card would fail: its stored "************1234" cleans to "1234",
    // which is shorter than any card length. An empty copy never matches, so a visit with no
    // stored card is still checked in full.
    return !w.copiedCardNumber.isEmpty() && w.cardNumber == w.copiedCardNumber;
}

// Not empty, and no count or amount of 0 or more as the locale writes it.
bool badCount(const QString &text)
{
    // An empty box passes here, since the readers turn empty into 0; only text that is present and
    // no count of 0 or more is refused.
    return !text.isEmpty() && !EntryForm::isCount(text);
}

bool badAmount(const QString &text)
{
    return !text.isEmpty() && !EntryForm::isAmount(text);
}

bool allDigits(const QString &text)
{
    // Only the ASCII digits 0 to 9 pass, and an empty string passes too; the length rule placed
    // before this one has already refused an empty number.
    for (const QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

} // namespace

// The checks run in list order, so the card rules speak first, then the dates and required counts,
// the hotel rules, and last the format rule for each figure. Messages that show a figure (month,
// year, nights, rooms, rate) are formatted from w when the list is built, while each test reads
// the worksheet it is handed.
QList<EntryRules::Rule<Worksheet>> rules(const Worksheet &w, std::function<bool()> yesAction)
{
    using R = EntryRules::Rule<Worksheet>;
    using W = const Worksheet &;
    using Icon = MsgBox::Icon;
    const auto figure = EntryForm::valueOf;
    const QString expiryNote = QStringLiteral("See Credit Card Expire Date.  \n\n");
    const QString invalidCard = QStringLiteral("Enter a valid credit card number! ");

    // Amounts are read as the save reads them (amountReading), so that a rule
    // passes a rate or a deposit only as the number stored.
    R deposit{[](W in) { return in.hotel == QLatin1String("YES") && amountReading(in.deposit) == 0; },
              QStringLiteral("Hotel shows YES but Deposit Amount = $0.00\n\n"
                             "Do you want to change Hotel status or enter a Deposit amount?"),
              QStringLiteral("txtBox(8)"), true};
    // The deposit rule is a question rather than a refusal: Yes is preselected and runs yesAction,
    // while No lets the check go on to the rules after it.
    deposit.preselected = MsgBox::Answer::Yes;
    deposit.noGoesOn = true;
    deposit.onYes = std::move(yesAction);

    R payment{[](W in) { return in.hotel == QLatin1String("YES") && !in.cash && !in.check && !in.credit; },
              QStringLiteral("Please select a Payment Type.   "), QString()};
    // The payment rule names no box, and keepsFocus is set on it instead.
    payment.keepsFocus = true;

    return {
        {[](W in) { return in.credit && in.cardType.isEmpty(); }, QStringLiteral("Select credit card type! "),
         QStringLiteral("cboBox(3)")},
        {[](W in) {
             // A Visa number typed as "4111-1111-1111-111" cleans to 15 characters, one short of
             // 16, and is refused; the same text would pass as "Am Express".
             return in.credit && !copiedCard(in) && cleanedCardNumber(in.cardNumber).size() < cardLength(in.cardType);
         },
         invalidCard, QStringLiteral("txtBox(0)")},
        {[](W in) { return in.credit && !copiedCard(in) && !allDigits(cleanedCardNumber(in.cardNumber)); },
         invalidCard, QStringLiteral("txtBox(0)")},
        {[](W in) { return in.credit && in.nameOnCard.isEmpty(); }, QStringLiteral("Enter the name on the credit card "),
         QStringLiteral("txtBox(11)")},
        {[](W in) { return in.credit && in.expiryDigits == 0; }, QStringLiteral("Enter the credit card expiration date "),
         QStringLiteral("mskBox")},
        {[](W in) {
             // A card expiring in the visit's month still passes: for an arrival in month 6, "06"
             // of that year is accepted and "05" of that year is refused, as is any earlier year.
             const int year = expiryYear(in);
             return in.credit
                    && (year < in.arriveDate.year()
                        || (year == in.arriveDate.year() && expiryMonth(in) < in.arriveDate.month()));
         },
         expiryNote + QStringLiteral("The card will expire before the visit date! "), QStringLiteral("mskBox"), false,
         Icon::Critical},
        {[](W in) { return in.credit && (expiryMonth(in) > 12 || expiryMonth(in) < 1); },
         expiryNote + QStringLiteral("There is no Month number: %1 ").arg(expiryMonth(w)), QStringLiteral("mskBox"),
         false, Icon::Critical},
        {[](W in) {
             // With the current year Y, an expiry year from Y to Y + 10 passes; Y - 1 and Y + 11
             // are refused.
             return in.credit && (expiryYear(in) < in.today.year() || expiryYear(in) > in.today.year() + 10);
         },
         expiryNote + QStringLiteral("The Year is incorrect! %1 ").arg(expiryYear(w)), QStringLiteral("mskBox"), false,
         Icon::Critical},
        {[](W in) { return in.departDate < in.arriveDate; },
         QStringLiteral("The Depart Date is earlier than the Arrive Date. "), QStringLiteral("datBox(1)")},
        {[figure](W in) { return std::nearbyint(figure(in.guests)) == 0; },
         QStringLiteral("Enter number of Guests expected.   "), QStringLiteral("txtBox(3)")},
        {[figure](W in) { return std::nearbyint(figure(in.buses)) == 0; },
         QStringLiteral("Enter number of Buses expected.   "), QStringLiteral("txtBox(4)")},
        {[figure](W in) { return in.hotel == QLatin1String("YES") && !(figure(in.nights) > 0); },
         QStringLiteral("Enter number of of nights in hotel.   "), QStringLiteral("txtBox(10)")},
        {[figure](W in) { return in.hotel == QLatin1String("YES") && !(figure(in.rooms) > 0); },
         QStringLiteral("Enter number of Paid Hotel Rooms.   "), QStringLiteral("txtBox(5)")},
        {[](W in) { return in.hotel == QLatin1String("YES") && !(amountReading(in.roomRate) > 0); },
         QStringLiteral("Enter Room Rate for the Hotel Rooms.   "), QStringLiteral("txtBox(7)")},
        deposit,
        payment,
        {[figure](W in) { return figure(in.nights) > 0 && in.hotel == QLatin1String("NO"); },
         QStringLiteral("Nights in Hotel show %1 but Hotel shows NO").arg(plain(figure(w.nights))),
         QStringLiteral("txtBox(10)")},
        {[figure](W in) { return figure(in.rooms) > 0 && in.hotel == QLatin1String("NO"); },
         QStringLiteral("Hotel Rooms show %1 but Hotel shows NO ").arg(plain(figure(w.rooms))),
         QStringLiteral("txtBox(5)")},
        {[](W in) { return amountReading(in.roomRate) > 0 && in.hotel == QLatin1String("NO"); },
         QStringLiteral("The Room Rate shows %1 but Hotel shows NO ")
             .arg(ReportFormat::format(amountReading(w.roomRate), QStringLiteral("$#,###.00"))),
         QStringLiteral("txtBox(7)")},
        {[](W in) { return !in.bagFee.isEmpty() && !EntryForm::isNumeric(in.bagFee); },
         QStringLiteral("Enter a valid Baggage Fee amount! "), QStringLiteral("txtBox(9)")},
        // Every figure is a number of 0 or more as the locale writes it, or
        // empty, and a count fits its 16 bits: none is stored as another.
        {[](W in) { return badCount(in.guests); }, QStringLiteral("Enter a valid number of Guests.   "),
         QStringLiteral("txtBox(3)")},
        {[](W in) { return badCount(in.buses); }, QStringLiteral("Enter a valid number of Buses.   "),
         QStringLiteral("txtBox(4)")},
        {[](W in) { return badCount(in.nights); },
         QStringLiteral("Enter a valid number of Nights In Hotel (0 or more).   "), QStringLiteral("txtBox(10)")},
        {[](W in) { return badCount(in.rooms); }, QStringLiteral("Enter a valid number of Paid Rooms (0 or more).   "),
         QStringLiteral("txtBox(5)")},
        {[](W in) { return badCount(in.compRooms); },
         QStringLiteral("Enter a valid number of Comp'd Rooms (0 or more).   "), QStringLiteral("txtBox(6)")},
        {[](W in) { return badAmount(in.roomRate); },
         QStringLiteral("Enter a valid Room Rate amount (0.00 or more).   "), QStringLiteral("txtBox(7)")},
        {[](W in) { return badAmount(in.deposit); },
         QStringLiteral("Enter a valid Deposit amount (0.00 or more).   "), QStringLiteral("txtBox(8)")},
        {[](W in) { return badAmount(in.bagFee); },
         QStringLiteral("Enter a valid Baggage Fee amount (0.00 or more).   "), QStringLiteral("txtBox(9)")},
        {[](W in) { return badCount(in.hours); }, HoursRefused, QStringLiteral("txtBox(12)")},
    };
}

// The print worksheet reuses the refusal message and box name of the last rule above, so both
// windows refuse a length of stay the same way.
QList<EntryRules::Rule<QString>> hoursRules()
{
    return {{[](const QString &hours) { return badCount(hours); }, HoursRefused, QStringLiteral("txtBox(12)")}};
}

Record record(const Worksheet &w)
{
    Record r;
    // Every text cell starts empty, so card type and name on card stay empty unless the credit
    // option is chosen.
    r.texts = QStringList(ContractText::Count);
    QStringList &t = r.texts;
    t[ContractText::GroupName] = w.groupName;
    t[ContractText::GroupID] = w.groupId;
    t[ContractText::TransCo] = w.transCo;
    t[ContractText::TransCoID] = w.transCoId;
    t[ContractText::Add1] = w.add1;
    t[ContractText::Add2] = w.add2;
    t[ContractText::City] = w.city;
    t[ContractText::Phone] = w.phone;
    t[ContractText::Fax] = w.fax;
    t[ContractText::Email] = w.email;
    t[ContractText::Contact] = w.contact;
    // The first chosen option wins, Cash before Check before Credit Card; with none chosen the pay
    // type is stored empty.
    t[ContractText::PayType] = w.cash    ? QStringLiteral("Cash")
                               : w.check  ? QStringLiteral("Check")
                               : w.credit ? QStringLiteral("Credit Card")
                                          : QString();
    const QString masked = maskedCardNumber(w.cardNumber);
    // The card-number cell holds the underscore placeholder when there is no number, while
    // FakeCardNo keeps the masked text, which is empty in that case.
    t[ContractText::CardNumber] = masked.isEmpty() ? NoCardNumber : masked;
    t[ContractText::FakeCardNo] = masked;
    // The expiry is stored as shown only when digits were typed; an untouched mask stores NoExpiry
    // instead.
    t[ContractText::ExpDate] = w.expiryDigits > 0 ? w.expiry : NoExpiry;
    t[ContractText::CheckNumber] = w.checkNumber.isEmpty() ? NoCheckNumber : w.checkNumber;
    t[ContractText::Agent] = w.agent;
    t[ContractText::PackageID] = w.packageId;
    if (w.credit) {
        t[ContractText::CardType] = w.cardType;
        t[ContractText::NameOnCard] = w.nameOnCard.toUpper();
    }

    ChargeInputs in;
    // Each figure is read once and used both for the charges and for the stored counts and
    // amounts, so the record and its charges always agree; any count beyond 16 bits throws here.
    in.patrons = countReading(w.guests);
    in.rooms = countReading(w.rooms);
    in.compRooms = countReading(w.compRooms);
    in.nights = countReading(w.nights);
    in.roomRate = amountReading(w.roomRate);
    in.deposit = amountReading(w.deposit);
    in.bagFee = amountReading(w.bagFee);
    in.taxRate = w.taxRate;
    const Charges c = ComputeContractCharges(in);

    r.counts = QList<int>(ContractCount::Count, 0);
    r.counts[ContractCount::Patrons] = in.patrons;
    r.counts[ContractCount::Buses] = countReading(w.buses);
    r.counts[ContractCount::Rooms] = in.rooms;
    r.counts[ContractCount::CompRooms] = in.compRooms;
    r.counts[ContractCount::Nights] = in.nights;
    r.counts[ContractCount::StayLength] = countReading(w.hours);
    r.counts[ContractCount::TotalRooms] = c.totalRooms;

    r.amounts = QList<double>(ContractAmount::Count, 0.0);
    r.amounts[ContractAmount::RoomRate] = in.roomRate;
    // The stored deposit is the computed one, 0 when no paid rooms are booked, while the room rate
    // and bag fee are stored exactly as read.
    r.amounts[ContractAmount::DepositAmt] = c.depositAmt;
    r.amounts[ContractAmount::BagFee] = in.bagFee;
    r.amounts[ContractAmount::TaxAmt] = c.taxAmt;
    r.amounts[ContractAmount::TotalTax] = c.totalTax;
    r.amounts[ContractAmount::RoomAfterTax] = c.roomAfterTax;
    r.amounts[ContractAmount::TotalRoomAmt] = c.totalRoomAmt;
    r.amounts[ContractAmount::Porterage] = c.porterage;
    r.amounts[ContractAmount::TotalAmt] = c.totalAmt;
    r.amounts[ContractAmount::BalanceDue] = c.balanceDue;

    r.dates = QVariantList(ContractDate::Count);
    r.dates[ContractDate::ArriveDate] = w.arriveDate;
    r.dates[ContractDate::DepartDate] = w.departDate;
    // Times are stored to the minute only; seconds and milliseconds are dropped.
    r.dates[ContractDate::ArriveTime] = QTime(w.arriveTime.hour(), w.arriveTime.minute());
    r.dates[ContractDate::DepartTime] = QTime(w.departTime.hour(), w.departTime.minute());

    r.package = w.package;
    r.notes = w.notes;
    r.taxRate = w.taxRate;
    r.confNo = w.confNo;
    r.hotel = w.hotel;
    return r;
}

} // namespace TourContract
