/*
 * Runs each named report with the record's key values, in the order the report takes them.
 * Immediate prints and previews go through print() and preview(), which show the hourglass for the
 * whole call. The "Later" calls instead hand a list of printouts to ReportProtocol::printLater
 * along with the failure callback. The tour-contract layout is chosen from the hotel flag by
 * ContractLayouts, and the one-argument overload first looks that flag up in the contract list.
 */
#include "reports/PrintSheets.h"

#include "platform/Cursor.h"
#include "platform/Error.h"
#include "reports/engine/DataReport.h"
#include "reports/engine/ReportError.h"
#include "reports/engine/ReportProtocol.h"
#include "reports/layouts/ContractLayouts.h"
#include "zelvo/DataComponent.h"

namespace PrintSheets {

namespace {

void print(const QString &report, const QVariantList &values)
{
    // The guard lives until ReportProtocol::print returns or throws, so the hourglass covers the
    // whole print.
    HourglassGuard hourglass;
    ReportProtocol::print(report, values);
}

ReportPreview *preview(const QString &report, const QVariantList &values)
{
    // The hourglass covers only building the preview. It ends when the pointer is returned, while
    // the preview window stays open.
    HourglassGuard hourglass;
    return ReportProtocol::preview(report, values);
}

}

void printNewGroupSheet(const QString &groupId)
{
    print(QStringLiteral("rptNewGroup"), {groupId});
}

void printGroupUpdateSheet(const QString &groupId)
{
    print(QStringLiteral("rptUpdateGroup"), {groupId});
}

void printVisitSalesSheet(const QString &groupId, const QString &confNo)
{
    print(QStringLiteral("rptNewBusCo"), {groupId, confNo});
}

void printVisitHotelSheet(const QString &groupId, const QString &confNo)
{
    print(QStringLiteral("rptHotelDataSheet"), {groupId, confNo});
}

void printVisitSheetsLater(const QString &groupId, const QString &confNo, bool hotel, Printing::Failed failed)
{
    // The sales copy is listed first, so it is printed before the optional hotel copy.
    QList<ReportProtocol::Printout> sheets{{QStringLiteral("rptNewBusCo"), {groupId, confNo}}};
    if (hotel)
        sheets.append({QStringLiteral("rptHotelDataSheet"), {groupId, confNo}});
    // The callback is moved in because it is used only after this call has returned.
    ReportProtocol::printLater(sheets, std::move(failed));
}

void printTransCoSheet(const QString &transCoId)
{
    print(QStringLiteral("rptNewTransCo"), {transCoId});
}

void printDepartureSheet(const QString &groupId, const QDate &departDate)
{
    print(QStringLiteral("rptDepartureUpDate"), {groupId, departDate});
}

void printDepartureSheetLater(const QString &groupId, const QDate &departDate, Printing::Failed failed)
{
    ReportProtocol::printLater({{QStringLiteral("rptDepartureUpDate"), {groupId, departDate}}}, std::move(failed));
}

void printTourContract(const QString &contractId, const QString &hotelFlag)
{
    print(ContractLayouts::tourContractReport(hotelFlag), {contractId});
}

void printTourContract(const QString &contractId)
{
    QString hotel;
    bool found = false;
    {
        // The hourglass is scoped to the lookup, so it is gone before the throw below and before
        // the print, which shows its own.
        HourglassGuard hourglass;
        RowSet contracts = DataComponent(DataReport::instance().databaseFile()).GetContractList();
        for (contracts.moveFirst(); !contracts.eof(); contracts.moveNext()) {
            // Both sides are trimmed, so " C12 " matches a stored "C12". The first matching row
            // wins, and its Hotel text is passed on unchanged.
            if (contracts.text(QStringLiteral("ContractID")).trimmed() == contractId.trimmed()) {
                hotel = contracts.text(QStringLiteral("Hotel"));
                found = true;
                break;
            }
        }
    }
    if (!found)
        throw AppError(ReportError::ItemNotFound, QStringLiteral("There is no tour operator contract %1").arg(contractId));
    // The overload picks rptContract or rptContractNoHotel from the flag read above.
    printTourContract(contractId, hotel);
}

void printEventContract(const QString &acctNo)
{
    print(QStringLiteral("rptEvent"), {acctNo});
}

ReportPreview *previewTourContract(const QString &contractId, const QString &hotelFlag)
{
    return preview(ContractLayouts::tourContractReport(hotelFlag), {contractId});
}

ReportPreview *previewEventContract(const QString &acctNo)
{
    return preview(QStringLiteral("rptEvent"), {acctNo});
}

}
