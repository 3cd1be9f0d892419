#pragma once
#include "platform/Printing.h"

#include <QDate>
#include <QString>

class ReportPreview;

// What the record windows call to put a saved record on paper: each print
// runs the sheet's or contract's command for the record's key and prints
// every page to the default printer, without a dialog, exactly once; the
// command's rows are closed and nothing stays loaded afterwards. The
// hourglass shows while it runs.
//
// Failures are not handled here: an AppError (PrinterError when there is no
// printer or printing fails; a database error) reaches the caller, which
// says so in its own words. Nothing is retried, so nothing prints twice,
// and the caller's record is not stored again.
namespace PrintSheets {

// rptNewGroup: the new-group data sheet.
void printNewGroupSheet(const QString &groupId);
// rptUpdateGroup: the group update data sheet.
void printGroupUpdateSheet(const QString &groupId);
// rptNewBusCo: the sales copy of a newly booked visit.
void printVisitSalesSheet(const QString &groupId, const QString &confNo);
// rptHotelDataSheet: the hotel copy of a booked visit with a hotel stay.
void printVisitHotelSheet(const QString &groupId, const QString &confNo);
// Both copies of a booked visit printed in the background, on the printing
// worker: the sales copy, then the hotel copy for a hotel stay (left when
// the sales copy fails). The call returns at once; it throws what fails at
// once (no printer), and a failure later goes to failed.
void printVisitSheetsLater(const QString &groupId, const QString &confNo, bool hotel, Printing::Failed failed);
// rptNewTransCo: the motor-coach company data sheet (new or updated).
void printTransCoSheet(const QString &transCoId);
// rptDepartureUpDate: the departure data sheet of the group's visit that
// departed on that day.
void printDepartureSheet(const QString &groupId, const QDate &departDate);
// The same in the background, as printVisitSheetsLater.
void printDepartureSheetLater(const QString &groupId, const QDate &departDate, Printing::Failed failed);

// The tour-operator contract: rptContract when hotelFlag is "YES",
// rptContractNoHotel otherwise.
void printTourContract(const QString &contractId, const QString &hotelFlag);
// The same, reading the contract's hotel flag from the database first
// (AppError ItemNotFound when there is no such contract).
void printTourContract(const QString &contractId);
// rptEvent: the event/function contract.
void printEventContract(const QString &acctNo);

// Previews for the contract review windows: the report opens in its
// modeless preview window (replacing an open preview of the same report)
// and the main window's children are cascaded. The preview belongs to the
// window system (deleted when closed).
ReportPreview *previewTourContract(const QString &contractId, const QString &hotelFlag);
ReportPreview *previewEventContract(const QString &acctNo);

}
