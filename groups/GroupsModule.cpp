#include "groups/GroupsModule.h"

#include "groups/frmAddNewGroup.h"
#include "groups/frmDeleteGroup.h"
#include "groups/frmUpdateGroup.h"
#include "groups/frmZipLookUp.h"
#include "shared/ErrorLog.h"
#include "shared/modShared.h"
#include "shell/MenuEntry.h"
#include "shell/WindowRegistry.h"
#include "zelvo/DataComponent.h"

void registerGroups()
{
    WindowRegistry::registerWindow(QStringLiteral("frmAddNewGroup"), [] { return new frmAddNewGroup; },
                                   WindowRegistry::Kind::Child);
    // The lookup stands beside the main window; the Help menu's "Locara" entry shows it.
    WindowRegistry::registerWindow(QStringLiteral("frmZipLookUp"), [] { return new frmZipLookUp; },
                                   WindowRegistry::Kind::Separate);

    // "New Tour Group" opens without a check; a failure while showing the
    // window is passed over (and logged).
    WindowRegistry::registerEntry(QStringLiteral("mnuAddGroup"), [] {
        passOver(QStringLiteral("New Tour Group Procedure"), [] { MenuEntry::open(QStringLiteral("frmAddNewGroup")); });
    }, QStringLiteral("frmAddNewGroup"));

    // Update > "Existing Tour Group" and Delete > "Existing Group" open when a
    // group exists; both windows list every group.
    WindowRegistry::registerWindow(QStringLiteral("frmUpdateGroup"), [] { return new frmUpdateGroup; },
                                   WindowRegistry::Kind::Child);
    WindowRegistry::registerWindow(QStringLiteral("frmDeleteGroup"), [] { return new frmDeleteGroup; },
                                   WindowRegistry::Kind::Child);
    const auto groups = [] {
        return qsizetype(dataAccess().GetGroups(QString(), DataComponent::Read::FirstRow).recordCount());
    };
    MenuEntry::add(QStringLiteral("mnuUpdateBusCo"), QStringLiteral("frmUpdateGroup"),
                   {groups, 1, QStringLiteral("No Group records were found to update! ")});
    MenuEntry::add(QStringLiteral("mnuDeleteBusCo"), QStringLiteral("frmDeleteGroup"),
                   {groups, 1, QStringLiteral("No Group records were found to delete! ")});
}
