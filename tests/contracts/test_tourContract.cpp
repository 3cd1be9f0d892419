// The tour-operator contract's rules without a window: the charges, the
// readings of counts and amounts, the card number as stored, the rules of
// the worksheet's save and the record it hands over.
#include "contracts/TourContract.h"

#include "platform/Error.h"
#include "shell/EntryForm.h"
#include "support/LocaleForms.h"
#include "support/TestSupport.h"

#include <QtTest>

using namespace TourContract;
using LocaleForms::typed;

namespace {

// A worksheet that passes every rule: a hotel stay paid by card.
Worksheet valid()
{
    // Every field is set so that no rule in TourContract::rules fires, and rules_data edits one
    // field per row. The group name and ID carry a leading blank, which record() keeps in GroupID.
    Worksheet w;
    w.groupName = QStringLiteral(" Lakeside Church Group");
    w.groupId = QStringLiteral(" B10.68");
    w.confNo = QStringLiteral("11.76");
    w.credit = true;
    w.cardType = QStringLiteral("Visa");
    w.cardNumber = QStringLiteral("4111111111111111");
    w.nameOnCard = QStringLiteral("Pat Jones");
    // expiryDigits counts the digits in the expiry mask: 6 for 06/2027, and 0 for the empty
    // __/____ in the no-expiry and cash cases.
    w.expiry = QStringLiteral("06/2027");
    w.expiryDigits = 6;
    // The visit falls five to seven days after T, which today also holds, so the expiry rows can
    // place their dates relative to T's year.
    w.arriveDate = T.addDays(5);
    w.departDate = T.addDays(7);
    w.guests = QStringLiteral("40");
    w.buses = QStringLiteral("1");
    w.hotel = QStringLiteral("YES");
    w.nights = QStringLiteral("2");
    w.rooms = QStringLiteral("10");
    w.roomRate = typed(89.95);
    w.deposit = typed(200);
    w.bagFee = typed(3);
    w.taxRate = 0.0825;
    w.today = T;
    return w;
}

using Change = std::function<void(Worksheet &)>;

} // namespace

// Registers the std::function alias so that rules_data can carry each edit through QTest's data
// table.
Q_DECLARE_METATYPE(Change)

class TestTourContract : public QObject
{
    Q_OBJECT

private slots:
    void charges_data()
    {
        QTest::addColumn<double>("rate");
        QTest::addColumn<int>("rooms");
        QTest::addColumn<int>("nights");
        QTest::addColumn<QList<double>>("expected"); // TaxAmt TotalTax RoomAfterTax TotalRoomAmt Porterage TotalAmt DepositAmt BalanceDue
        // 89.95 × 0.0825 = 7.420875 gives 7.42 tax and 97.37 per room. Over 10 rooms × 2 nights
        // that is 148.40 tax and 1947.40 for rooms. Porterage of 40 guests × 3 = 120 brings the
        // total to 2067.40, and the 200 deposit leaves 1867.40.
        QTest::newRow("ten rooms") << 89.95 << 10 << 2
                                   << QList<double>{7.42, 148.40, 97.37, 1947.40, 120, 2067.40, 200, 1867.40};
        // With no paid rooms the per-room tax and rate are still worked out, but the room totals
        // are 0. The deposit drops to 0 although 200 is passed in, and the balance is just the 120
        // porterage.
        QTest::newRow("no rooms") << 89.95 << 0 << 2 << QList<double>{7.42, 0, 97.37, 0, 120, 120, 0, 120};
        // 8.25 tax on 100 gives 108.25. Over 2 rooms × 3 nights = 6 that is 49.50 tax and 649.50;
        // adding 120 porterage gives 769.50, and less 200 leaves 569.50.
        QTest::newRow("two rooms") << 100.00 << 2 << 3
                                   << QList<double>{8.25, 49.50, 108.25, 649.50, 120, 769.50, 200, 569.50};
    }
    void charges()
    {
        QFETCH(double, rate);
        QFETCH(int, rooms);
        QFETCH(int, nights);
        QFETCH(QList<double>, expected);
        const Charges c = ComputeContractCharges(
            {.patrons = 40, .rooms = rooms, .compRooms = 1, .nights = nights, .roomRate = rate, .deposit = 200,
             .bagFee = 3, .taxRate = 0.0825});
        QCOMPARE((QList<double>{c.taxAmt, c.totalTax, c.roomAfterTax, c.totalRoomAmt, c.porterage, c.totalAmt,
                                c.depositAmt, c.balanceDue}),
                 expected);
        // The one comp'd room passed in is added to the paid rooms for the total count.
        QCOMPARE(c.totalRooms, rooms + 1);
    }

    // A half cent of tax goes up, whatever its binary form.
    void taxRoundsHalfCentsUp()
    {
        // 50 × 0.0825 = 4.125 and 6 × 0.0825 = 0.495 are exact half cents whose double products
        // may land just below the half, yet both must round up, to 4.13 and 0.50.
        QCOMPARE(ComputeContractCharges({.roomRate = 50.00, .taxRate = 0.0825}).taxAmt, 4.13);
        QCOMPARE(ComputeContractCharges({.roomRate = 6.00, .taxRate = 0.0825}).taxAmt, 0.50);
    }

    void readings()
    {
        // Blanks inside a count are dropped, so "1 2" reads 12. "2.5 nights" gives 2 while "3.5"
        // gives 4, so halves do not all go the same way, and text with no number gives 0.
        QCOMPARE(countReading(QStringLiteral("1 2")), 12);
        QCOMPARE(countReading(QStringLiteral("2.5 nights")), 2);
        QCOMPARE(countReading(QStringLiteral("3.5")), 4);
        QCOMPARE(countReading(QStringLiteral("abc")), 0);
        // An amount may carry a leading dollar sign, while 1e308, trailing letters and an empty
        // string all read as 0 rather than failing.
        QCOMPARE(amountReading(typed(89.95)), 89.95);
        QCOMPARE(amountReading(QStringLiteral("$") + typed(89.95)), 89.95);
        QCOMPARE(amountReading(QStringLiteral("1e308")), 0.0);
        QCOMPARE(amountReading(QStringLiteral("12abc")), 0.0);
        QCOMPARE(amountReading(QString()), 0.0);
        // A count past 32767 is not read as 0 but throws AppError with EntryForm::OverflowError.
        try {
            countReading(QStringLiteral("40000"));
            QFAIL("no overflow");
        } catch (const AppError &e) {
            QCOMPARE(e.number(), EntryForm::OverflowError);
        }
    }

    void cardNumbers_data()
    {
        QTest::addColumn<QString>("entered");
        QTest::addColumn<QString>("cleaned");
        QTest::addColumn<QString>("masked");
        QTest::newRow("blanks") << "1234 5678 9012 3456" << "1234567890123456" << "************3456";
        QTest::newRow("hyphens, periods, commas") << "1234-5678.9012,3456" << "1234567890123456" << "************3456";
        // A masked number copied from a stored contract keeps only its last four digits when
        // cleaned, and masks back to the same twelve stars and 3456.
        QTest::newRow("copied masked") << "************3456" << "3456" << "************3456";
        // A short number gets the same twelve stars in front, and an empty one stays empty.
        QTest::newRow("short") << "12" << "12" << "************12";
        QTest::newRow("none") << "" << "" << "";
    }
    void cardNumbers()
    {
        QFETCH(QString, entered);
        QFETCH(QString, cleaned);
        QFETCH(QString, masked);
        QCOMPARE(cleanedCardNumber(entered), cleaned);
        QCOMPARE(maskedCardNumber(entered), masked);
    }

    // Each rule failing alone: its message, icon and focus.
    void rules_data()
    {
        // A row with an empty message must pass every rule; the other rows give the message, the
        // icon as an int and the control name of the first rule to break.
        QTest::addColumn<Change>("change");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("icon");
        QTest::addColumn<QString>("focus");
        const int warning = int(MsgBox::Icon::Exclamation);
        const int critical = int(MsgBox::Icon::Critical);
        const QString expiry = QStringLiteral("See Credit Card Expire Date.  \n\n");
        const QString card = QStringLiteral("Enter a valid credit card number! ");
        QTest::newRow("valid") << Change([](Worksheet &) {}) << QString() << 0 << QString();
        QTest::newRow("grouped digits pass") << Change([](Worksheet &w) { w.cardNumber = "1234 5678 9012 3456"; })
                                             << QString() << 0 << QString();
        // A masked number passes only when it equals copiedCardNumber; the "copied, then changed"
        // row shows that changing one digit fails.
        QTest::newRow("copied masked passes") << Change([](Worksheet &w) {
            w.cardNumber = w.copiedCardNumber = "************3456";
        }) << QString() << 0 << QString();
        // Fifteen digits pass for Am Express but are refused for Visa in the "Visa 15" row.
        QTest::newRow("Am Express 15") << Change([](Worksheet &w) {
            w.cardType = "Am Express";
            w.cardNumber = "378282246310005";
        }) << QString() << 0 << QString();
        QTest::newRow("no card type") << Change([](Worksheet &w) { w.cardType.clear(); })
                                      << "Select credit card type! " << warning << "cboBox(3)";
        QTest::newRow("Visa 15") << Change([](Worksheet &w) { w.cardNumber = "411111111111111"; })
                                 << card << warning << "txtBox(0)";
        QTest::newRow("a letter") << Change([](Worksheet &w) { w.cardNumber = "41111111111111X1"; })
                                  << card << warning << "txtBox(0)";
        QTest::newRow("copied, then changed") << Change([](Worksheet &w) {
            w.copiedCardNumber = "************3456";
            w.cardNumber = "************3457";
        }) << card << warning << "txtBox(0)";
        QTest::newRow("no name") << Change([](Worksheet &w) { w.nameOnCard.clear(); })
                                 << "Enter the name on the credit card " << warning << "txtBox(11)";
        // The empty mask with no digits counts as no expiry and gets the plain warning, not the
        // critical expiry messages below.
        QTest::newRow("no expiry") << Change([](Worksheet &w) {
            w.expiry = "__/____";
            w.expiryDigits = 0;
        }) << "Enter the credit card expiration date " << warning << "mskBox";
        // Arriving on 10 June of next year is refused critically when the card expires in May, but
        // passes in the next row when it expires in June of that year.
        QTest::newRow("expires before") << Change([](Worksheet &w) {
            w.arriveDate = QDate(T.year() + 1, 6, 10);
            w.departDate = w.arriveDate;
            w.expiry = QStringLiteral("05/%1").arg(T.year() + 1);
        }) << expiry + "The card will expire before the visit date! " << critical << "mskBox";
        QTest::newRow("expires that month") << Change([](Worksheet &w) {
            w.arriveDate = QDate(T.year() + 1, 6, 10);
            w.departDate = w.arriveDate;
            w.expiry = QStringLiteral("06/%1").arg(T.year() + 1);
        }) << QString() << 0 << QString();
        // Month 13, and a year eleven years past T's, are refused after the shared "See Credit
        // Card Expire Date" prefix, with the bad value echoed in the message.
        QTest::newRow("month 13") << Change([](Worksheet &w) { w.expiry = QStringLiteral("13/%1").arg(T.year() + 1); })
                                  << expiry + "There is no Month number: 13 " << critical << "mskBox";
        QTest::newRow("year too far") << Change([](Worksheet &w) { w.expiry = QStringLiteral("06/%1").arg(T.year() + 11); })
                                      << expiry + QStringLiteral("The Year is incorrect! %1 ").arg(T.year() + 11)
                                      << critical << "mskBox";
        QTest::newRow("depart before arrive") << Change([](Worksheet &w) { w.departDate = w.arriveDate.addDays(-1); })
                                              << "The Depart Date is earlier than the Arrive Date. " << warning
                                              << "datBox(1)";
        QTest::newRow("no guests") << Change([](Worksheet &w) { w.guests = "0"; })
                                   << "Enter number of Guests expected.   " << warning << "txtBox(3)";
        // A count is a whole number: a fraction is refused, never rounded.
        QTest::newRow("2.50 guests") << Change([](Worksheet &w) { w.guests = typed(2.5); })
                                     << "Enter a valid number of Guests.   " << warning << "txtBox(3)";
        QTest::newRow("no buses") << Change([](Worksheet &w) { w.buses.clear(); })
                                  << "Enter number of Buses expected.   " << warning << "txtBox(4)";
        QTest::newRow("hotel, no nights") << Change([](Worksheet &w) { w.nights = "0"; })
                                          << "Enter number of of nights in hotel.   " << warning << "txtBox(10)";
        QTest::newRow("hotel, no rooms") << Change([](Worksheet &w) { w.rooms.clear(); })
                                         << "Enter number of Paid Hotel Rooms.   " << warning << "txtBox(5)";
        QTest::newRow("hotel, no rate") << Change([](Worksheet &w) { w.roomRate = "abc"; })
                                        << "Enter Room Rate for the Hotel Rooms.   " << warning << "txtBox(7)";
        // A rate the save would store as 0 does not pass as a rate.
        QTest::newRow("hotel, rate 12abc") << Change([](Worksheet &w) { w.roomRate = "12abc"; })
                                           << "Enter Room Rate for the Hotel Rooms.   " << warning << "txtBox(7)";
        // With the hotel on, a missing payment type is refused with no control to focus; with the
        // hotel off, the same edit passes.
        QTest::newRow("hotel, no payment") << Change([](Worksheet &w) { w.credit = false; })
                                           << "Please select a Payment Type.   " << warning << QString();
        // noHotel turns the hotel off and empties nights, rooms, rate and deposit, so each row
        // below can put back one value and be caught by its matching "Hotel shows NO" rule.
        const auto noHotel = [](Worksheet &w) {
            w.hotel = "NO";
            w.nights = w.rooms = w.roomRate = w.deposit = QString();
        };
        QTest::newRow("no hotel, 2.5 nights") << Change([noHotel](Worksheet &w) {
            noHotel(w);
            // The nights are echoed as typed, 2.5, and this message has no trailing blank, unlike
            // the rooms and rate messages.
            w.nights = "2.5";
        }) << "Nights in Hotel show 2.5 but Hotel shows NO" << warning << "txtBox(10)";
        QTest::newRow("no hotel, 3 rooms") << Change([noHotel](Worksheet &w) {
            noHotel(w);
            w.rooms = "3";
        }) << "Hotel Rooms show 3 but Hotel shows NO " << warning << "txtBox(5)";
        QTest::newRow("no hotel, a rate") << Change([noHotel](Worksheet &w) {
            noHotel(w);
            // The rate is echoed through the $#,###.00 format, so the expected text is built with
            // the same shown() call.
            w.roomRate = typed(1234.5, 1);
        }) << "The Room Rate shows " + LocaleForms::shown(1234.5, QStringLiteral("$#,###.00")) + " but Hotel shows NO "
           << warning << "txtBox(7)";
        // A rate in dollars is the rate the save would store.
        QTest::newRow("no hotel, a rate in dollars") << Change([noHotel](Worksheet &w) {
            noHotel(w);
            w.roomRate = "$" + typed(79);
        }) << "The Room Rate shows " + LocaleForms::shown(79, QStringLiteral("$#,###.00")) + " but Hotel shows NO "
           << warning << "txtBox(7)";
        QTest::newRow("no hotel, no payment") << Change([noHotel](Worksheet &w) {
            noHotel(w);
            w.credit = false;
        }) << QString() << 0 << QString();
        // A bag fee with trailing words is refused rather than read as 3.
        QTest::newRow("bag fee") << Change([](Worksheet &w) { w.bagFee = "3 dollars"; })
                                 << "Enter a valid Baggage Fee amount! " << warning << "txtBox(9)";
    }
    void rules()
    {
        QFETCH(Change, change);
        QFETCH(QString, message);
        QFETCH(int, icon);
        QFETCH(QString, focus);
        Worksheet w = valid();
        change(w);
        // rules() takes the worksheet, so the table is built after the edit and before firstBroken
        // walks it.
        const auto table = TourContract::rules(w);
        const int broken = EntryRules::firstBroken(table, w);
        if (message.isEmpty()) {
            QCOMPARE(broken, -1);
            return;
        }
        QVERIFY(broken >= 0);
        QCOMPARE(table.at(broken).message, message);
        QCOMPARE(int(table.at(broken).icon), icon);
        QCOMPARE(table.at(broken).control, focus);
    }

    // The deposit question: Yes preselected, Yes ends the check, No goes on.
    void depositQuestion()
    {
        Worksheet w = valid();
        // A zero deposit with the hotel on does not simply fail. The rule asks a question with Yes
        // preselected, noGoesOn lets No carry on, and after it no later rule breaks for this
        // worksheet.
        w.deposit = typed(0);
        const auto table = TourContract::rules(w);
        const int broken = EntryRules::firstBroken(table, w);
        const auto &rule = table.at(broken);
        QCOMPARE(rule.message, QStringLiteral("Hotel shows YES but Deposit Amount = $0.00\n\n"
                                              "Do you want to change Hotel status or enter a Deposit amount?"));
        QVERIFY(rule.asks);
        QVERIFY(rule.noGoesOn);
        QCOMPARE(rule.preselected, MsgBox::Answer::Yes);
        QCOMPARE(EntryRules::firstBroken(table, w, broken + 1), -1);
    }

    void record()
    {
        Worksheet w = valid();
        // A number typed with a hyphen, blank and period is stored masked to its last four digits
        // in both CardNumber and FakeCardNo.
        w.cardNumber = "4111-1111 1111.1111";
        // An empty check number is stored as nine underscores.
        w.checkNumber.clear();
        const Record r = TourContract::record(w);
        // The record holds 22 text cells; its 1867.40 balance and 10 rooms match the "ten rooms"
        // charges row, since valid() has no comp'd rooms.
        QCOMPARE(r.texts.size(), 22);
        QCOMPARE(r.texts.at(ContractText::PayType), QStringLiteral("Credit Card"));
        QCOMPARE(r.texts.at(ContractText::CardNumber), QStringLiteral("************1111"));
        QCOMPARE(r.texts.at(ContractText::FakeCardNo), QStringLiteral("************1111"));
        QCOMPARE(r.texts.at(ContractText::CheckNumber), QStringLiteral("_________"));
        QCOMPARE(r.texts.at(ContractText::NameOnCard), QStringLiteral("PAT JONES"));
        QCOMPARE(r.texts.at(ContractText::GroupID), QStringLiteral(" B10.68"));
        QCOMPARE(r.amounts.at(ContractAmount::BalanceDue), 1867.40);
        QCOMPARE(r.counts.at(ContractCount::TotalRooms), 10);

        // Cash: what the card boxes hold is kept, but no card type nor name.
        w.credit = false;
        w.cash = true;
        // An empty card number is stored as sixteen underscores, and zero expiry digits leave the
        // bare __/____ mask.
        w.cardNumber.clear();
        w.expiryDigits = 0;
        const Record cash = TourContract::record(w);
        QCOMPARE(cash.texts.at(ContractText::PayType), QStringLiteral("Cash"));
        QCOMPARE(cash.texts.at(ContractText::CardNumber), QStringLiteral("________________"));
        QCOMPARE(cash.texts.at(ContractText::FakeCardNo), QString());
        QCOMPARE(cash.texts.at(ContractText::ExpDate), QStringLiteral("__/____"));
        QCOMPARE(cash.texts.at(ContractText::CardType), QString());
        QCOMPARE(cash.texts.at(ContractText::NameOnCard), QString());
    }
};

QTEST_MAIN(TestTourContract)
#include "test_tourContract.moc"
