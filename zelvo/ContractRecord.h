#pragma once
#include <QDate>
#include <QString>
#include <QTime>

// The tour-operator contract as the contract windows hand it over: 22 text
// cells, 8 counts, 11 amounts and 4 dates, each cell named after the
// tblContract column it fills. Cells not named carry nothing.
namespace ContractText {
enum : int {
    GroupName = 0, GroupID = 1, TransCo = 2, TransCoID = 3, Add1 = 4, Add2 = 5, City = 6, Phone = 7, Fax = 8,
    Email = 9, Contact = 10, PayType = 11, CardNumber = 12, ExpDate = 13, CheckNumber = 14, Agent = 15,
    PackageID = 16, CardType = 17, NameOnCard = 18, FakeCardNo = 20,
    Count = 22
};
}
namespace ContractCount {
enum : int { Patrons = 0, Buses = 1, Rooms = 2, CompRooms = 3, Nights = 4, StayLength = 5, TotalRooms = 6, Count = 8 };
}
namespace ContractAmount {
enum : int {
    RoomRate = 0, DepositAmt = 1, BagFee = 2, TaxAmt = 3, TotalTax = 4, RoomAfterTax = 5, TotalRoomAmt = 6,
    Porterage = 7, TotalAmt = 8, BalanceDue = 9,
    Count = 11
};
}
// Dates are QDate, times of day QTime (whole minutes).
namespace ContractDate {
enum : int { ArriveDate = 0, DepartDate = 1, ArriveTime = 2, DepartTime = 3, Count = 5 };
}

// What AddPrintedContract takes beside the text cells, in its order.
struct PrintedContract
{
    QString package;
    int buses = 0;
    int rooms = 0;
    int compRooms = 0;
    double roomRate = 0;
    QDate arriveDate;
    QTime arriveTime;
    QDate departDate;
    QTime departTime;
    double depositAmt = 0;
    int patrons = 0;
    QString notes;
    double bagFee = 0;
    double totalAmt = 0;
    double taxAmt = 0;
    double balanceDue = 0;
    double totalRoomAmt = 0;
    double totalTax = 0;
    double porterage = 0;
    double taxRate = 0;
    double roomAfterTax = 0;
    QString contractId;
    QString confNo;
    QString hotel;
    int totalRooms = 0;
    int nights = 0;
    int stayLength = 0;
};
