/*
 * Registers the contract worksheet as a child window and the print worksheet as a modal window
 * built from the arguments it is given, then adds the menu entry that opens the worksheet, whose
 * condition counts the groups still needing a contract.
 */
#include "contracts/TourContractsModule.h"

#include "contracts/frmAddContract.h"
#include "contracts/frmPrintContract.h"
#include "shared/modShared.h"
#include "shell/MenuEntry.h"
#include "shell/WindowRegistry.h"
#include "zelvo/DataComponent.h"

void registerTourContracts()
{
    WindowRegistry::registerWindow(QStringLiteral("frmAddContract"), [] { return new frmAddContract; },
                                   WindowRegistry::Kind::Child);
    // Shown after a booking, told the visit just booked.
    WindowRegistry::registerWindow(
        QStringLiteral("frmPrintContract"),
        [](const QVariantMap &arguments) { return new frmPrintContract(arguments); }, WindowRegistry::Kind::Modal);

    MenuEntry::add(QStringLiteral("mnuAddContract"), QStringLiteral("frmAddContract"),
                   {[] { return qsizetype(dataAccess().GetGroupsNeedingContract(DataComponent::Read::FirstRow).recordCount()); },
                    1, QStringLiteral("No Groups needing contracts were found! ")});
}
