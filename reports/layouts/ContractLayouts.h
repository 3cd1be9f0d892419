#pragma once
#include "reports/engine/ReportDef.h"

#include <QString>

class ReportRegistry;

// The printed contracts. Their clauses are fixed text; where a clause names
// the property it prints "[Casino Name]" as it stands, and the title line
// ("%i") carries the casino's name. The card number line prints the stored
// masked number (FakeCardNo), never CardNumber.
namespace ContractLayouts {

Report::ReportDef tourContract();        // rptContract on cmdContract (CID), two pages
Report::ReportDef tourContractNoHotel(); // rptContractNoHotel on cmdContractNH (CID), one page
Report::ReportDef eventContract();       // rptEvent on cmdEvent (AcctNo), one page

// The tour-operator contract layout for a contract's hotel flag:
// "rptContract" when it is "YES", "rptContractNoHotel" otherwise.
QString tourContractReport(const QString &hotelFlag);

void registerContractLayouts(ReportRegistry &registry);

}
