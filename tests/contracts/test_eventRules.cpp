// The event worksheet's rules, charges, record and hotel sentence, without
// a window.
#include "contracts/EventEntry.h"
#include "platform/Error.h"
#include "shell/EntryForm.h"
#include "support/LocaleForms.h"
#include "zelvo/DataComponent.h"

#include <QtTest>

namespace {

// An entry that passes every rule: a hotel stay, both fees, a bartender, a menu.
EventEntry valid()
{
    // Each field is filled so that none of the 21 rules fires, and every row of eachRuleAlone_data
    // then breaks exactly one of them. notes[2] holds the menu text, which the row "negative
    // amount, no menu items" clears to show that the menu-amount rule holds even without a menu.
    EventEntry e;
    e.sponsor = QStringLiteral("Acme Corp");
    e.add1 = QStringLiteral("1 Main St");
    e.city = QStringLiteral("Reno");
    e.state = QStringLiteral("NV");
    e.zip = QStringLiteral("89501");
    e.agent = QStringLiteral("Maria Lopez");
    e.contact = QStringLiteral("Pat Jones");
    e.functionType = QStringLiteral("Holiday Party");
    e.location = QStringLiteral("Ballroom");
    e.guests = QStringLiteral("150");
    e.eventRate = QStringLiteral("1500");
    e.hotel = true;
    e.roomRate = QStringLiteral("100");
    e.nights = QStringLiteral("3");
    e.paidRooms = QStringLiteral("2");
    e.compRooms = QStringLiteral("1");
    e.barFee = true;
    e.barPercent = QStringLiteral(".15");
    e.foodFee = true;
    e.foodPercent = QStringLiteral(".20");
    e.bartender = true;
    e.bartenders = QStringLiteral("2");
    e.menuAmount = LocaleForms::typed(250);
    e.notes = QStringList{QString(), QString(), QStringLiteral("Buffet for 150"), QString(), QString(), QString()};
    // Tax 0.08 on the 100 room rate gives the 108.00 after tax that recordAndSentence expects. 108
    // × 2 paid rooms × 3 nights gives 648.00, and the one comp'd room adds nothing to the charge.
    e.taxRate = 0.08;
    return e;
}

using Change = std::function<void(EventEntry &)>;

} // namespace

// Registers the std::function alias with Qt's meta-type system so that QTest::addColumn<Change>
// and QFETCH can carry each edit through the test data table.
Q_DECLARE_METATYPE(Change)

class TestEventRules : public QObject
{
    Q_OBJECT

private slots:
    // Each row names one edit to the valid entry, plus the message and control name of the single
    // rule that the edit must break.
    void eachRuleAlone_data()
    {
        QTest::addColumn<Change>("change");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("control");
        const auto row = [](const char *name, Change change, const char *message, const char *control) {
            QTest::newRow(name) << change << QString::fromLatin1(message) << QString::fromLatin1(control);
        };
        row("no sponsor", [](EventEntry &e) { e.sponsor.clear(); }, "Enter a Sponsor or Company name!   ", "txtBox(0)");
        row("no address", [](EventEntry &e) { e.add1.clear(); }, "Enter Sponsor's address in first Address field!   ",
            "txtBox(1)");
        row("no city", [](EventEntry &e) { e.city.clear(); }, "Enter a City name!   ", "txtBox(3)");
        // -Canada- is refused with its own message, separate from the one for an empty state,
        // though both point at cboBox(0).
        row("-Canada-", [](EventEntry &e) { e.state = QStringLiteral("-Canada-"); },
            "Please reselect the State or Province", "cboBox(0)");
        row("no state", [](EventEntry &e) { e.state.clear(); }, "Select a State or Province!   ", "cboBox(0)");
        row("no postal code", [](EventEntry &e) { e.zip.clear(); }, "Enter a Postal ZIP Code!   ", "txtBox(4)");
        row("no sales person", [](EventEntry &e) { e.agent.clear(); }, "Please select a Sales Person!   ", "cboBox(3)");
        row("no contact", [](EventEntry &e) { e.contact.clear(); }, "Enter a Contact name!   ", "txtBox(8)");
        row("no event type", [](EventEntry &e) { e.functionType.clear(); }, "Enter an Event Type!   ", "txtBox(10)");
        row("no room", [](EventEntry &e) { e.location.clear(); }, "Enter room name or location for this event!   ",
            "txtBox(11)");
        row("guests 0", [](EventEntry &e) { e.guests = QStringLiteral("0"); }, "Enter the number of guests expected!   ",
            "txtBox(18)");
        // A count the save would store as 0.
        row("guests 0.4", [](EventEntry &e) { e.guests = LocaleForms::typed(0.4, 1); },
            "Enter the number of guests expected!   ", "txtBox(18)");
        row("guests of letters", [](EventEntry &e) { e.guests = QStringLiteral("many"); },
            "Enter the number of guests expected!   ", "txtBox(18)");
        row("charge of letters", [](EventEntry &e) { e.eventRate = QStringLiteral("free"); },
            "Enter an Event Charge amount!   ", "txtBox(19)");
        // Only paidRooms drops to 0 here; compRooms stays 1 and the hotel flag stays on, so this
        // rule looks at paid rooms alone.
        row("no rooms", [](EventEntry &e) { e.paidRooms = QStringLiteral("0"); }, "Enter the number of Hotel rooms!   ",
            "txtBox(12)");
        row("no room rate", [](EventEntry &e) { e.roomRate.clear(); }, "Enter the Hotel Room Rate!   ", "txtBox(14)");
        // A rate with trailing letters is refused as a whole rather than read as its leading 100.
        row("room rate 100abc", [](EventEntry &e) { e.roomRate = QStringLiteral("100abc"); },
            "Enter the Hotel Room Rate!   ", "txtBox(14)");
        row("nights of letters", [](EventEntry &e) { e.nights = QStringLiteral("3x"); },
            "Enter the number of nights in the Hotel!   ", "txtBox(15)");
        // A zero count of nights breaks a different rule from the unreadable count on the same
        // control; its message lacks the word "of".
        row("nights 0", [](EventEntry &e) { e.nights = QStringLiteral("0"); }, "Enter the number nights in the Hotel!   ",
            "txtBox(15)");
        row("no bar percent", [](EventEntry &e) { e.barPercent.clear(); },
            "Select the Beverage Service Fee Percent!   ", "cboBox(1)");
        // percent() reads 0.5 as 0.5 and, in the food row, 5 as 0.05, yet both are refused.
        // Meanwhile 15 and 30% pass in passes_data, so the fee rules accept only some readable
        // values.
        row("bar percent 0.5", [](EventEntry &e) { e.barPercent = QStringLiteral("0.5"); },
            "Select the Beverage Service Fee Percent!   ", "cboBox(1)");
        row("food percent 5", [](EventEntry &e) { e.foodPercent = QStringLiteral("5"); },
            "Select the Food Service Fee Percent!   ", "cboBox(2)");
        row("no bartenders", [](EventEntry &e) { e.bartenders.clear(); }, "Enter number of Bartenders needed!   ",
            "txtBox(21)");
        // A negative menu amount is refused with or without a dollar sign, and text that reads as
        // no number gets the same message.
        row("menu amount -5", [](EventEntry &e) { e.menuAmount = QStringLiteral("-5"); },
            "Enter Menu Amount or 0.00 for No-Charge!   ", "txtBox(23)");
        row("menu amount -$5", [](EventEntry &e) { e.menuAmount = QStringLiteral("-$5"); },
            "Enter Menu Amount or 0.00 for No-Charge!   ", "txtBox(23)");
        row("menu amount of letters", [](EventEntry &e) { e.menuAmount = QStringLiteral("abc"); },
            "Enter Menu Amount or 0.00 for No-Charge!   ", "txtBox(23)");
        // A figure is stored as the number it reads as, or refused: without
        // the hotel, the menu or a fee too, and never below 0 or beyond 16 bits.
        row("negative amount, no menu items", [](EventEntry &e) {
            e.menuAmount = QStringLiteral("-5");
            e.notes[2].clear();
        }, "Enter Menu Amount or 0.00 for No-Charge!   ", "txtBox(23)");
        row("no hotel, rate 100abc", [](EventEntry &e) {
            e.hotel = false;
            e.roomRate = QStringLiteral("100abc");
        }, "Enter the Hotel Room Rate!   ", "txtBox(14)");
        // 40000 is past the signed 16-bit limit of 32767; the same value makes eventRecord throw
        // in overflow().
        row("40000 guests", [](EventEntry &e) { e.guests = QStringLiteral("40000"); },
            "Enter the number of guests expected!   ", "txtBox(18)");
        row("guests -5", [](EventEntry &e) { e.guests = QStringLiteral("-5"); },
            "Enter the number of guests expected!   ", "txtBox(18)");
        row("comp'd rooms of letters", [](EventEntry &e) { e.compRooms = QStringLiteral("one"); },
            "Enter the number of Comp'd Rooms (0 or more)!   ", "txtBox(13)");
        // With the beverage fee off, an unreadable percent is still refused, whereas a readable
        // 0.5 passes in the "no fee, no percent" row of passes_data.
        row("no fee, percent of letters", [](EventEntry &e) {
            e.barFee = false;
            e.barPercent = QStringLiteral("abc");
        }, "Select the Beverage Service Fee Percent!   ", "cboBox(1)");
    }

    // Each rule fails alone, with its message and control.
    void eachRuleAlone()
    {
        QFETCH(Change, change);
        const auto &rules = EventRules::rules();
        // The table must hold 21 rules, so adding or removing one fails here until the rows above
        // are revisited.
        QCOMPARE(rules.size(), 21);
        EventEntry e = valid();
        // firstBroken gives the index of the first failing rule, or -1 if none fails. The
        // untouched entry must give -1, or each row would be testing the fixture instead of its
        // edit.
        QCOMPARE(EntryRules::firstBroken(rules, e), -1);
        change(e);
        const int broken = EntryRules::firstBroken(rules, e);
        QVERIFY(broken >= 0);
        QTEST(rules.at(broken).message, "message");
        QTEST(rules.at(broken).control, "control");
        // Searching again from broken + 1 must find nothing, so the edit breaks only this rule;
        // earlier rules already passed, because firstBroken stopped at broken.
        QCOMPARE(EntryRules::firstBroken(rules, e, broken + 1), -1);
    }

    // These edits look like gaps, but the rules accept them: zero bartenders with a bartender
    // asked for, an empty event charge (unlike the refused "free"), an empty menu amount with menu
    // items, and percents written whole or with a percent sign.
    void passes_data()
    {
        QTest::addColumn<Change>("change");
        QTest::newRow("bartender needed with 0") << Change([](EventEntry &e) { e.bartenders = QStringLiteral("0"); });
        QTest::newRow("empty charge") << Change([](EventEntry &e) { e.eventRate.clear(); });
        QTest::newRow("menu items, no amount") << Change([](EventEntry &e) { e.menuAmount.clear(); });
        QTest::newRow("percent 15") << Change([](EventEntry &e) { e.barPercent = QStringLiteral("15"); });
        QTest::newRow("percent 30%") << Change([](EventEntry &e) { e.foodPercent = QStringLiteral("30%"); });
        // With the hotel off, an empty rate and 0 nights pass, while the 100abc rate in
        // eachRuleAlone is refused even then.
        QTest::newRow("no hotel, no rate") << Change([](EventEntry &e) {
            e.hotel = false;
            e.roomRate.clear();
            e.nights = QStringLiteral("0");
        });
        QTest::newRow("no fee, no percent") << Change([](EventEntry &e) {
            e.barFee = false;
            e.barPercent = QStringLiteral("0.5");
        });
    }

    void passes()
    {
        QFETCH(Change, change);
        EventEntry e = valid();
        change(e);
        QCOMPARE(EntryRules::firstBroken(EventRules::rules(), e), -1);
    }

    // percent() accepts a fraction, a whole number of percent or one with a percent sign, each
    // giving 0.15 for fifteen percent. 0.3 stays 0.3, and an empty string gives 0.
    void percent_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("value");
        QTest::newRow(".15") << ".15" << 0.15;
        QTest::newRow("15") << "15" << 0.15;
        QTest::newRow("15%") << "15%" << 0.15;
        QTest::newRow("0.3") << "0.3" << 0.3;
        QTest::newRow("empty") << "" << 0.0;
    }

    void percent()
    {
        QFETCH(QString, text);
        QTEST(EventRules::percent(text), "value");
    }

    // The example stay, the record's cells and the sentence.
    void recordAndSentence()
    {
        EventEntry e = valid();
        e.email = QStringLiteral("Pat@Acme.COM");
        e.extension = QStringLiteral("x12");
        e.phone = QStringLiteral("702-555-0123");
        // Clearing all six notes shows that the record and sentence do not depend on a menu.
        e.notes = QStringList(6);
        const EventRecord r = eventRecord(e);
        QCOMPARE(r.charges.roomAfterTax, 108.0);
        QCOMPARE(r.charges.roomsTotal, 648.0);
        // An empty room block is written as NONE plus a trailing blank, and the sentence ends with
        // it after "Room Block:".
        QCOMPARE(r.texts.at(EventCell::RoomBlock), QStringLiteral("NONE "));
        QCOMPARE(r.texts.at(EventCell::Contact2), QStringLiteral("Pat Jones"));
        // The email is lowercased and the extension uppercased, and the area code is stored as the
        // number 702 taken from the phone text.
        QCOMPARE(r.texts.at(EventCell::Email), QStringLiteral("pat@acme.com"));
        QCOMPARE(r.texts.at(EventCell::Phone1Ext), QStringLiteral("X12"));
        QCOMPARE(r.texts.at(EventCell::Hotel), QStringLiteral("YES"));
        QCOMPARE(r.counts.at(EventCell::AreaCode), 702);
        // City and state are joined by a comma, and two blanks come before the ZIP.
        QCOMPARE(r.fullCity, QStringLiteral("Reno, NV  89501"));
        QCOMPARE(r.bevTipPercent, 0.15);
        using LocaleForms::shown;
        // The rate uses the $##0.00 format, the 648 total uses $##,##0.00 and the tax rate uses
        // 0.0%. The expected text is built with the same shown() calls rather than fixed digits,
        // so it follows the locale.
        QCOMPARE(hotelSentence(r), QStringLiteral("2 rooms for 3 night(s) @ %1 each = %2 (Includes %3 Tax) "
                                                  "with 1 room(s) comp'd.  Room Block: NONE")
                                       .arg(shown(100, QStringLiteral("$##0.00")), shown(648, QStringLiteral("$##,##0.00")),
                                            shown(0.08, QStringLiteral("0.0%"))));
        // A rate of 0.0825 must appear as shown() renders it with 0.0%, and a lowercase block is
        // printed uppercased.
        e.taxRate = 0.0825;
        e.block = QStringLiteral("acme-12");
        const QString sentence = hotelSentence(eventRecord(e));
        QVERIFY2(sentence.contains(QStringLiteral("(Includes %1 Tax)").arg(shown(0.0825, QStringLiteral("0.0%")))),
                 qPrintable(sentence));
        QVERIFY(sentence.endsWith(QLatin1String("Room Block: ACME-12")));
    }

    // Each row holds the rate, tax, paid rooms and nights, then the expected per-room charge after
    // tax and the stay's total.
    void charges_data()
    {
        QTest::addColumn<double>("rate");
        QTest::addColumn<double>("tax");
        QTest::addColumn<int>("paid");
        QTest::addColumn<int>("nights");
        QTest::addColumn<double>("afterTax");
        QTest::addColumn<double>("total");
        QTest::newRow("example") << 100.0 << 0.08 << 2 << 3 << 108.0 << 648.0;
        // 89.99 × 1.0825 = 97.414175 rounds to 97.41, but the total is 584.49, from 89.99 × 6 ×
        // 1.0825 = 584.48505. Six times the rounded 97.41 would give 584.46, so the total does not
        // reuse the rounded per-room figure.
        QTest::newRow("cents") << 89.99 << 0.0825 << 3 << 2 << 97.41 << 584.49;
        // With no rate, rooms or nights, both charges are 0 whatever the tax.
        QTest::newRow("no hotel") << 0.0 << 0.0825 << 0 << 0 << 0.0 << 0.0;
    }

    // Each charge rounded to cents.
    void charges()
    {
        QFETCH(double, rate);
        QFETCH(double, tax);
        QFETCH(int, paid);
        QFETCH(int, nights);
        const EventCharges c = eventCharges(rate, tax, paid, nights);
        QTEST(c.roomAfterTax, "afterTax");
        QTEST(c.roomsTotal, "total");
    }

    // A count beyond 16 bits stops the record.
    void overflow()
    {
        // The rules already refuse 40000 guests; here eventRecord itself is called and must throw
        // AppError with EntryForm::OverflowError instead of building a record.
        EventEntry e = valid();
        e.guests = QStringLiteral("40000");
        try {
            eventRecord(e);
            QFAIL("40000 guests made a record");
        } catch (const AppError &error) {
            QCOMPARE(error.number(), EntryForm::OverflowError);
        }
    }
};

QTEST_MAIN(TestEventRules)
#include "test_eventRules.moc"
