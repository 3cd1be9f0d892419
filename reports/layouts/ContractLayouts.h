#pragma once
#include "reports/engine/ReportDef.h"

#include <QString>

class ReportRegistry;

// The printed contracts. Their clauses are fixed text naming the property
// "[Casino Name]", and their heading and return address hold placeholders;
// as registered, each prints the stored casino record instead (the name as
// CasinoDisplayName), keeping a placeholder only where the record has no
// value. The title line ("%i") carries the casino's name. The card number line prints the stored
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
