#pragma once
#include <QDate>
#include <QString>
#include <QTime>

// A booking as the booking window hands it to AddVisit: what was typed and
// chosen, the keys drawn for it, and the figures worked out from them.
// Amounts are rounded to cents by the window; counts are whole numbers.
struct NewVisit
{
    // Keys.
    QString groupId;
    QString confNo;
    QString hotelId;        // "" unless the visit has a hotel stay
    QString agentId;
    QString packageId;
    QString transCoId;

    // Texts.
    QString groupName;
    QString contact;
    QString agent;          // the agent's name
    QString package;        // the package's name
    QString transCo;        // the company's name
    bool deposit = false;   // "Deposit Required"
    bool meeting = false;   // "Meeting Room"
    bool hotel = false;     // "Hotel Stay"
    bool luggage = false;   // "Luggage Assistance"
    QString payType;        // "Credit Card", "Check" or "Cash"
    QString cardType;       // these four are empty for a check or cash
    QString cardNumber;     // as typed, blanks, periods, hyphens and commas taken out
    QString nameOnCard;
    QString cardExpDate;    // "MM/YYYY"
    QString notes;

    // Counts.
    int buses = 0;
    int patrons = 0;
    int nights = 0;
    int rooms = 0;          // paid rooms
    int compRooms = 0;
    int miles = 0;          // the group's one-way miles (not kept with the visit)
    int stayLength = 0;     // hours

    // Amounts.
    double luggageFee = 0;      // per guest
    double roomRate = 0;        // before tax
    double roomAmt = 0;         // with tax
    double depAmt = 0;
    double paidPerHead = 0;     // commission per guest
    double tripPerHead = 0;     // commission in all
    double totalLuggageFee = 0; // guests x luggage fee (the sheets work it out again)
    double totalRoomAmt = 0;
    double taxRate = 0;         // the window's rate (not kept with the visit)

    // Dates.
    QDate visitDate;
    QTime arriveTime;
    QDate departDate;

    // The user agreed to book the group although it has a visit that day;
    // without it, a visit found that day refuses the booking.
    bool sameDayAgreed = false;
};
