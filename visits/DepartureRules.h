#pragma once
#include "shell/EntryRules.h"

#include <QDate>
#include <QString>
#include <QTime>

// The checks and the figures of a departure save, over the window's inputs
// read into a plain value struct (the texts trimmed).
namespace DepartureRules {

struct Input
{
    QString guests, coinIn, hours, nights, rooms, compRooms, rate, commission, luggageFee, buses, busNo;
    bool hotel = false;
    QDate arriveDate, departDate;
    QTime arriveTime, departTime;
    bool packagePicked = true; // the package is the visit's own or a listed one
    bool agentPicked = true;   // the agent is the visit's own or a listed one
};

// The rules in order, their messages naming the input's figures; the first
// that fails is the answer.
QList<EntryRules::Rule<Input>> rules(const Input &input);

// The figures the save hands over, from inputs that passed the rules.
struct Figures
{
    int patrons = 0, rooms = 0, compRooms = 0, totalRooms = 0, nights = 0, stayLength = 0, buses = 1;
    double coinIn = 0, avgCoinIn = 0, compRate = 0, totalRoomAmt = 0, luggageFee = 0, totalLuggage = 0,
           paidPerHead = 0;
    QString hotel, busNo;
};
Figures figures(const Input &in);

} // namespace DepartureRules
