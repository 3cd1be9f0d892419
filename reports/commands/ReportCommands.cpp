/*
 * Collects the command definitions of both table families by name, then adds them to a registry in
 * the order CommandOrder lists them. A name missing from the definitions throws ItemNotFound.
 * Definitions that CommandOrder does not name are never added.
 */
#include "reports/commands/ReportCommands.h"

#include "platform/Error.h"
#include "reports/commands/CommandSql.h"
#include "reports/engine/DataReport.h"
#include "reports/engine/ReportError.h"

#include <QHash>

namespace {

// The data environment's commands, in the order of their definitions.
const char *const CommandOrder[] = {
    "cmdPastVisitsDays", "cmdBusCompanies", "cmdAgents_Grouping", "cmdFutureVisits", "cmdBusesToday",
    "cmdBusesDueTomorrow", "cmdInsurance", "cmdProfiles_Grouping", "cmdZipCode_Grouping", "cmdStates_Grouping",
    "cmdPackages", "cmdInactive", "cmdTop5K", "cmdSchedules_Grouping", "cmdVisits_Grouping", "cmdHotelStay",
    "cmdAreaCodes_Grouping", "cmdPast7DayReport", "cmdNewBusCo", "cmdHotelArrivalsDate", "cmdHotelArrivalsDays",
    "cmdArrivalProfileDays", "cmdArrivalProfileDate", "cmdArrivalsNoManifest", "cmdNoTaxForm", "cmdInsExpDate",
    "cmdSpreadSheet", "cmdBusSchedule_Grouping", "cmdNoShow", "cmdTransportOnly", "cmdNewTransCo",
    "cmdTransCoGroups_Grouping", "cmdMiles", "cmdContract", "cmdEvent", "cmdEventsReport", "cmdAirDataSheet",
    "cmdHotelNotice", "cmdDepartReport", "cmdDepartByDate", "cmdUpdateHotel", "cmdNoContract", "cmdCancel",
    "cmdMultiVisitReport_Grouping", "cmd90DayVisit_Grouping", "cmd7DayVisit_Grouping", "cmd60DayVisit_Grouping",
    "cmdSelectVisitsByGroup", "cmdHotelDataSheet", "cmdNewGroup", "cmdTop10K", "cmdTop50K", "cmdTop100K",
    "cmdHotelCancellation", "cmdGroupsDeleted", "cmd180DayVisit_Grouping", "cmd180DayFullReport",
    "cmd180DayListByGroup_Grouping", "cmdDepartsPast30Days", "cmdDepartsPast180Days", "cmdDepartsPast90Days",
    "cmdDepartsPast60Days", "cmd30DayVisit_Grouping", "cmdContractNH",
};

} // namespace

void registerReportCommands(CommandRegistry &registry)
{
    // QHash::insert replaces, so when both families define a name, the group family's definition,
    // read second, is the one kept.
    QHash<QString, CommandDef> byName;
    for (const QList<CommandDef> &family : {visitReportCommands(), groupReportCommands()})
        for (const CommandDef &command : family)
            byName.insert(command.name, command);
    // The registry receives commands in this list's order, not in the families' order.
    for (const char *name : CommandOrder) {
        const auto it = byName.constFind(QString::fromLatin1(name));
        // Commands added before the missing name stay in the registry when this throws.
        if (it == byName.constEnd())
            throw AppError(ReportError::ItemNotFound,
                           QStringLiteral("The command %1 is not defined").arg(QString::fromLatin1(name)));
        registry.add(*it);
    }
}
