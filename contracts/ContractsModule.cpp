#include "contracts/ContractsModule.h"

#include "contracts/TourContractsModule.h"
#include "contracts/frmAddEvent.h"
#include "contracts/frmDeleteContract.h"
#include "contracts/frmDeleteEvent.h"
#include "contracts/frmReviewContracts.h"
#include "contracts/frmReviewEvents.h"
#include "shared/modShared.h"
#include "shell/MenuEntry.h"
#include "shell/WindowRegistry.h"
#include "zelvo/DataComponent.h"

void registerContracts()
{
    registerTourContracts();
    registerEventContracts();
    registerContractLists();
}

void registerEventContracts()
{
    // Add > "New Event / Function Contract" opens without a check; an open
    // worksheet is brought to the front with its entries.
    WindowRegistry::registerWindow(QStringLiteral("frmAddEvent"), [] { return new frmAddEvent; },
                                   WindowRegistry::Kind::Child);
    MenuEntry::add(QStringLiteral("mnuAddFunction"), QStringLiteral("frmAddEvent"));
}

void registerContractLists()
{
    using Read = DataComponent::Read;
    const auto child = WindowRegistry::Kind::Child;
    WindowRegistry::registerWindow(QStringLiteral("frmReviewContracts"), [] { return new frmReviewContracts; }, child);
    WindowRegistry::registerWindow(QStringLiteral("frmDeleteContract"), [] { return new frmDeleteContract; }, child);
    WindowRegistry::registerWindow(QStringLiteral("frmReviewEvents"), [] { return new frmReviewEvents; }, child);
    WindowRegistry::registerWindow(QStringLiteral("frmDeleteEvent"), [] { return new frmDeleteEvent; }, child);

    // Each check reads the first row of what its window lists.
    const auto events = [] { return qsizetype(dataAccess().GetEventList(QDate(), Read::FirstRow).recordCount()); };
    // Reports > Contracts > "Tour Operator Contracts" opens a fresh component first.
    MenuEntry::add(QStringLiteral("mnuFileReviewContracts"), QStringLiteral("frmReviewContracts"),
                   {[] { return qsizetype(CreateDataAccess().GetContractRows(Read::FirstRow).recordCount()); }, 1,
                    QStringLiteral("No Contract records were found! ")});
    MenuEntry::add(QStringLiteral("mnuReviewEvents"), QStringLiteral("frmReviewEvents"),
                   {events, 1, QStringLiteral("No Event/Function Contract records were found! ")});
    MenuEntry::add(QStringLiteral("mnuReviewDeleteEvent"), QStringLiteral("frmDeleteEvent"),
                   {events, 1, QStringLiteral("No Event/Function Contract records were found to delete! ")});
    // Delete > "Tour Operator Contract": a check that fails is logged and
    // warns as an empty list does.
    MenuEntry::add(QStringLiteral("mnuRemoveGroupContract"), QStringLiteral("frmDeleteContract"),
                   {[] {
                        return qsizetype(rowsOrNone(QStringLiteral("Remove Group Contract Procedure"), [] {
                                             return dataAccess().GetContractRows(Read::FirstRow);
                                         }).recordCount());
                    },
                    1, QStringLiteral("No Contract records were found to delete! ")});
}
