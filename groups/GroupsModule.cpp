#include "groups/GroupsModule.h"

#include "groups/frmAddNewGroup.h"
#include "groups/frmZipLookUp.h"
#include "shared/ErrorLog.h"
#include "shell/MenuEntry.h"
#include "shell/WindowRegistry.h"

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
}
