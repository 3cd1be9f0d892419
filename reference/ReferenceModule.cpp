/*
 * Registers every reference window: the sales agents through registerAgents, and the offer
 * packages and transportation companies here. Each group registers child-window factories by
 * object name, then menu entries that open them by those names. Update and delete entries carry a
 * row-count function with a minimum of 2 and the message for too few rows. Add entries carry no
 * count.
 */
#include "reference/ReferenceModule.h"

#include "reference/AgentWindows.h"
#include "reference/frmAddPackage.h"
#include "reference/frmAddTransport.h"
#include "reference/frmDeletePackage.h"
#include "reference/frmDeleteTransport.h"
#include "reference/frmUpdatePackage.h"
#include "reference/frmUpdateTransCo.h"
#include "shared/modShared.h"
#include "shell/MenuEntry.h"
#include "shell/WindowRegistry.h"
#include "zelvo/DataComponent.h"

namespace {

// The offer package windows: Add opens at once; Update and Delete need a
// package besides the placeholder.
void registerPackages()
{
    WindowRegistry::registerWindow(QStringLiteral("frmAddPackage"), [] { return new frmAddPackage; },
                                   WindowRegistry::Kind::Child);
    WindowRegistry::registerWindow(QStringLiteral("frmUpdatePackage"), [] { return new frmUpdatePackage; },
                                   WindowRegistry::Kind::Child);
    WindowRegistry::registerWindow(QStringLiteral("frmDeletePackage"), [] { return new frmDeletePackage; },
                                   WindowRegistry::Kind::Child);
    // The lambda reads the row count each time it is called, so packages added after registration
    // are counted.
    const auto packages = [] { return qsizetype(dataAccess().GetPackageRows().recordCount()); };
    // Add has no minimum and opens even when no packages exist.
    MenuEntry::add(QStringLiteral("mnuAddPackage"), QStringLiteral("frmAddPackage"));
    MenuEntry::add(QStringLiteral("mnuEditPackage"), QStringLiteral("frmUpdatePackage"),
                   {packages, 2, QStringLiteral("No Promotion offer Packages were found to update! ")});
    MenuEntry::add(QStringLiteral("mnuDeletePackage"), QStringLiteral("frmDeletePackage"),
                   {packages, 2, QStringLiteral("No Offer Packages were found to delete! ")});
}

// The transportation company windows: Add opens at once; Update and Delete
// need a company besides the placeholder.
void registerTransCos()
{
    WindowRegistry::registerWindow(QStringLiteral("frmAddTransport"), [] { return new frmAddTransport; },
                                   WindowRegistry::Kind::Child);
    WindowRegistry::registerWindow(QStringLiteral("frmUpdateTransCo"), [] { return new frmUpdateTransCo; },
                                   WindowRegistry::Kind::Child);
    WindowRegistry::registerWindow(QStringLiteral("frmDeleteTransport"), [] { return new frmDeleteTransport; },
                                   WindowRegistry::Kind::Child);
    // The same count rule as for packages: the placeholder is one of the rows, so 2 means one real
    // company.
    const auto companies = [] { return qsizetype(dataAccess().GetTransCoRows(0).recordCount()); };
    MenuEntry::add(QStringLiteral("mnuAddTransCo"), QStringLiteral("frmAddTransport"));
    MenuEntry::add(QStringLiteral("mnuEditTransCo"), QStringLiteral("frmUpdateTransCo"),
                   {companies, 2, QStringLiteral("No Transportation Company records were found to update! ")});
    // Deletion uses the same minimum as update.
    MenuEntry::add(QStringLiteral("mnuDeleteTransCo"), QStringLiteral("frmDeleteTransport"),
                   {companies, 2, QStringLiteral("No Transportation Company records were found to delete! ")});
}

} // namespace

void registerReference()
{
    // Each group registers its own windows before the menu entries that name them.
    registerAgents();
    registerPackages();
    registerTransCos();
}
