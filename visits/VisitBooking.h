#pragma once
#include "shell/EntryRules.h"

#include <QDate>
#include <QList>
#include <QString>
#include <functional>

// The booking window's inputs as plain values (read after the text boxes
// were trimmed), the rules its save checks, and its two calculators.
struct VisitEntry
{
    QString agent;          // cboBox(0)
    QString package;        // cboBox(1)
    QString buses;          // txtBox(0)
    QString guests;         // txtBox(1)
    QDate visitDate;        // datPik(0)
    QDate insExpires;       // the chosen group's insurance end date; invalid when it has none
    QString nights;         // txtBox(2)
    QString luggageFee;     // txtBox(3)
    QString roomRate;       // txtBox(4)
    QString roomWithTax;    // lblTotalAmt
    QString paidRooms;      // txtBox(5)
    QString compRooms;      // txtBox(6)
    QString depositAmt;     // txtBox(7)
    QString commission;     // txtBox(8)
    QString totalFee;       // txtBox(9)
    QString hours;          // txtBox(12)
    bool deposit = false;   // chkBox(0)
    bool hotel = false;     // chkBox(2)
    bool luggage = false;   // chkBox(3)
    bool paymentChosen = false; // one of optbutton(0) to optbutton(2)
    QString cardType;       // cboBox(3)
    QString expiryShown;    // mskBox as shown, "_" in the positions not typed ("03/2026", "12/20__")
    int expiryTyped = 0;    // the digits typed into mskBox
    QDate today;
};

namespace VisitRules {

// What the rules do on the window beside their messages.
struct Actions
{
    // A Yes to an insurance question: the note goes to the head of the
    // notes (see withNote). True goes on with the next rule.
    std::function<bool()> notePastVisit;  // expires before the visit
    std::function<bool()> noteExpired;    // expired already
    std::function<void()> addTax;         // the room-charge calculator
    std::function<void()> totalFee;       // the commission calculator
    std::function<void()> markPayType;    // the payment heading red
};

inline const QString InsuranceBeforeVisit = QStringLiteral(
    "INSURANCE WILL EXPIRE BEFORE THIS VISIT  \n\nDo you want to book this visit anyway?");
inline const QString InsuranceExpired = QStringLiteral("INSURANCE HAS EXPIRED  \nDo you want to book this visit anyway?");
inline const QString InsuranceExpiredTitle = QStringLiteral("INSURANCE EXPIRED");

// The booking's rules in their order: 25 refusals, the two insurance
// questions and the two calculators that fill in a missing figure; the
// payment heading turns red just before the payment refusal.
// Messages that name what was typed are those of the input.
// (The default is spelled Actions(): with "= {}" GCC 12 leaves the
// constructor of std::function undefined in the files that include this.)
QList<EntryRules::Rule<VisitEntry>> rules(const VisitEntry &input, const Actions &actions = Actions());

// The note a Yes to an insurance question puts at the head of the notes.
QString pastVisitNote(const QDate &visitDate);
QString expiredNote();
// The notes with the note at their head; notes that already carry it among
// the insurance notes at their head are returned as they are, so a second
// Save adds nothing.
QString withNote(const QString &notes, const QString &note);

// What a user types into the booking's notes, and the longest notes a
// booking stores: those and the insurance notes its save puts at their head.
inline constexpr int NotesLimit = 250;
int storedNotesLimit();

} // namespace VisitRules

namespace VisitCalc {

// The room rate with tax, rounded to cents.
double roomWithTax(double rate, double taxRate);
// Guests times the commission per guest, rounded to cents.
double totalCommission(double guests, double perGuest);
// An amount as the calculators write it: two decimals, the locale's decimal
// separator, no digit grouping.
QString amountText(double amount);
// The refusal of a total commission (as amountText wrote it) that does not
// fit its box.
QString totalTooLarge(const QString &total);
// The characters of the booking's Total Commission box, which a departure's
// total commission fits as well.
inline constexpr int TotalCommissionWidth = 8;

// A card number as it is kept: blanks, periods, hyphens and commas taken
// out, then trimmed.
QString cleanCardNumber(QString typed);
// The day a visit departs: a hotel stay leaves after its nights (one at
// least), a day trip on its own day.
QDate departDate(const QDate &visitDate, bool hotel, int nights);
// The room charge in all: paid rooms x rate with tax x nights, a stay of
// fewer than two nights counting one; rounded to cents.
double totalRoomAmount(int rooms, double roomWithTax, int nights);

} // namespace VisitCalc
