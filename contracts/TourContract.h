#pragma once
#include "shell/EntryRules.h"
#include "zelvo/ContractRecord.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTime>
#include <QVariant>

// The tour-operator contract as both contract windows compute it: reading
// the worksheet's numbers, the charges, the key, the card number as it is
// stored, and (for the worksheet opened from the menu) its rules and record.

namespace TourContract {

// A count typed into a box: the number it reads as in the user's locale
// (EntryForm::countOf), halves to the even neighbour, 0 when it is empty.
// Throws AppError(EntryForm::OverflowError) outside 16 bits.
int countReading(const QString &text);
// An amount typed into a box: the number it reads as in the user's locale,
// 0 when it is empty or no number.
double amountReading(const QString &text);

struct ChargeInputs
{
    int patrons = 0;
    int rooms = 0;
    int compRooms = 0;
    int nights = 0;
    double roomRate = 0;
    double deposit = 0;   // as entered
    double bagFee = 0;    // per guest
    double taxRate = 0;   // a fraction
};

struct Charges
{
    int totalRooms = 0;
    double depositAmt = 0;   // the deposit only when rooms are booked
    double taxAmt = 0;       // on one room for one night
    double totalTax = 0;
    double roomAfterTax = 0;
    double totalRoomAmt = 0;
    double porterage = 0;
    double totalAmt = 0;
    double balanceDue = 0;
};

// The charges, each step on the rounded results of the steps before it.
Charges ComputeContractCharges(const ChargeInputs &in);

// Draws the next contract key from the current data component.
QString MakeContractID();

// The card number as the worksheet stores it: hyphens, periods, blanks,
// commas and asterisks taken out.
QString cleanedCardNumber(const QString &entered);
// Twelve asterisks and the last four characters of the cleaned number (all
// of it when shorter); "" when there is no number.
QString maskedCardNumber(const QString &entered);
// The digits a card of that type has: 15 for "Am Express", 14 for "Diners
// Club", 16 for the others.
int cardLength(const QString &cardType);

inline const QString NoCardNumber = QStringLiteral("________________");
inline const QString NoExpiry = QStringLiteral("__/____");
inline const QString NoCheckNumber = QStringLiteral("_________");

// What the worksheet's save reads from its controls (text boxes trimmed;
// value labels as they stand).
struct Worksheet
{
    QString groupName, groupId, transCo, transCoId, add1, add2, city, phone, fax, email, contact, packageId;
    QString confNo;
    QString cardNumber;        // txtBox(0)
    QString copiedCardNumber;  // what the visit's row put there ("" when nothing)
    QString checkNumber;       // txtBox(2)
    QString nameOnCard;        // txtBox(11)
    QString guests, buses, rooms, compRooms, nights, hours; // txtBox(3), (4), (5), (6), (10), (12)
    QString roomRate, deposit, bagFee;                      // txtBox(7), (8), (9)
    QString package, agent, hotel, cardType;                // cboBox(0) to cboBox(3)
    bool cash = false, check = false, credit = false;       // optButton(0) to optButton(2)
    QString expiry;            // mskBox as shown ("05/2027", "__/____")
    int expiryDigits = 0;      // digits typed into it
    QDate arriveDate, departDate;
    QTime arriveTime, departTime;
    QString notes;             // carriage returns taken out, trimmed
    double taxRate = 0;
    QDate today;
};

// The rules of the worksheet's save in their order. The deposit question
// (Yes preselected) runs yesAction on Yes, which ends the check.
QList<EntryRules::Rule<Worksheet>> rules(const Worksheet &w, std::function<bool()> yesAction = {});

// The refusal of a length of stay that is no count of 0 or more.
inline const QString HoursRefused = QStringLiteral("Enter a valid Length of Contracted Stay in hours (0 or more).   ");
// The rule of the print worksheet's one figure the user types: its length
// of stay, the text of txtBox(12).
QList<EntryRules::Rule<QString>> hoursRules();

// The record AddContract takes (the key added when it is drawn).
struct Record
{
    QStringList texts;
    QList<int> counts;
    QList<double> amounts;
    QVariantList dates;
    QString package, notes, confNo, hotel;
    double taxRate = 0;
};
// Throws AppError(EntryForm::OverflowError) for a count beyond 16 bits.
Record record(const Worksheet &w);

} // namespace TourContract
