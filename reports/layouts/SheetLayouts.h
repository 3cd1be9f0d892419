#pragma once
#include "reports/engine/ReportDef.h"

class ReportRegistry;

// The one-record data sheets: the office's paper copy of a record right
// after it was saved. Each prints the one row of its command on one page.
namespace SheetLayouts {

Report::ReportDef newGroup();          // rptNewGroup on cmdNewGroup (GID)
Report::ReportDef updateGroup();       // rptUpdateGroup on cmdNewGroup (GID)
Report::ReportDef visitSalesCopy();    // rptNewBusCo on cmdNewBusCo (GID, CID)
Report::ReportDef visitHotelCopy();    // rptHotelDataSheet on cmdHotelDataSheet (GID, CID)
Report::ReportDef transCo();           // rptNewTransCo on cmdNewTransCo (TID)
Report::ReportDef departure();         // rptDepartureUpDate on cmdPast7DayReport (GroupID, departure date)
Report::ReportDef hotelNotice();       // rptHotelNotice on cmdHotelNotice (GroupNo, ConfNo)
Report::ReportDef hotelCancellation(); // rptHotelCancellation on cmdHotelCancellation (GroupNo, ConfNo)

}

// Registers the data sheets and the contracts (ContractLayouts.h).
void registerSheetLayouts(ReportRegistry &registry);
