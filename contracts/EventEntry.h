#pragma once
#include "shell/EntryRules.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTime>
#include <QVariantList>

#include <optional>

// The event worksheet's inputs as plain values, the rules its save checks,
// the charges and the record it stores.
struct EventEntry
{
    QString sponsor;       // txtBox(0)
    QString add1;          // txtBox(1)
    QString add2;          // txtBox(2)
    QString city;          // txtBox(3)
    QString state;         // cboBox(0)
    QString zip;           // txtBox(4)
    QString phone;         // mskBox(0) as displayed, mask and prompt characters included
    QString fax;           // mskBox(1) as displayed
    QString extension;     // txtBox(22)
    QString email;         // txtBox(17)
    QString agent;         // cboBox(3)
    QString contact;       // txtBox(8)
    QString inCharge;      // txtBox(9)
    QDate start;           // datBox(0)
    QTime startTime;       // datBox(1)
    QDate end;             // datBox(2)
    QTime endTime;         // datBox(3)
    QString functionType;  // txtBox(10)
    QString location;      // txtBox(11)
    QString guests;        // txtBox(18)
    QString eventRate;     // txtBox(19)
    bool hotel = false;    // chkBox(0)
    QString roomRate;      // txtBox(14)
    QString nights;        // txtBox(15)
    QString paidRooms;     // txtBox(12)
    QString compRooms;     // txtBox(13)
    QString block;         // txtBox(20)
    bool barFee = false;   // chkBox(1)
    QString barPercent;    // cboBox(1)
    bool foodFee = false;  // chkBox(2)
    QString foodPercent;   // cboBox(2)
    bool security = false; // chkBox(3)
    bool transport = false; // chkBox(4)
    QTime barOpen;         // datBox(4)
    QTime barClose;        // datBox(5)
    bool bartender = false; // chkBox(5)
    QString bartenders;    // txtBox(21)
    QDate setUpDate;       // datBox(6)
    QTime setUpTime;       // datBox(7)
    QString menuAmount;    // txtBox(23)
    QStringList notes;     // rtBox(0) to rtBox(5); cell 4 the user's own hotel notes
    double taxRate = 0;
};

namespace EventRules {

// The twenty rules in their order.
const QList<EntryRules::Rule<EventEntry>> &rules();

// A service-fee percent as typed: a number from 0 to 100 as the locale
// writes it or with a "." (the list's own ".15"), a "%" after it allowed;
// one from 1 on is read as a percent ("15" and "15%" give 0.15, ".15" 0.15).
// Nothing for any other text.
std::optional<double> percentReading(const QString &text);
// That reading, 0 when there is none.
double percent(const QString &text);
// Whether a typed percent lies within the fees the property charges (0.10 to 0.30).
bool isFeePercent(const QString &text);

// "YES" or "NO".
QString flag(bool set);

} // namespace EventRules

// The hotel charges: each in double, rounded to cents.
struct EventCharges
{
    double roomAfterTax = 0; // rate + rate x tax
    double roomsTotal = 0;   // paid x rate x nights + paid x rate x tax x nights
};
EventCharges eventCharges(double roomRate, double taxRate, int paidRooms, int nights);

// What AddEventContract receives.
struct EventRecord
{
    QStringList texts;      // EventCell: 23 texts; the account number is drawn last
    QList<int> counts;      // 7
    QVariantList dates;     // 9: dates as QDate, times of day as QTime
    QStringList notes;      // 7; cell 4 (the hotel notes) is made by the window
    double roomRate = 0;
    double bevTipPercent = 0;
    double foodTipPercent = 0;
    double eventRate = 0;
    double menuTotal = 0;
    EventCharges charges;
    double taxRate = 0;
    QString agent;
    QString fullCity;       // "City, ST  ZIP"
};

// The record of a checked entry, every cell but the account number. The
// person in charge is the contact when none is named. A count beyond 16 bits
// throws AppError(EntryForm::OverflowError).
EventRecord eventRecord(const EventEntry &entry);

// The sentence a hotel stay puts in front of the hotel notes ("2 rooms for 3
// night(s) @ $100.00 each = $648.00 (Includes 8.0% Tax) with 1 room(s)
// comp'd.  Room Block: NONE"), without the blanks that part it from them.
QString hotelSentence(const EventRecord &record);
