/*
 * Registers the four sales agent windows as child windows, each with a factory under its object
 * name. It then adds the menu entries that open them by that name. The update, reassignment and
 * deletion entries each carry a row-count function, a minimum and the message for too few rows.
 */
#include "reference/AgentWindows.h"

#include "reference/frmAddAgent.h"
#include "reference/frmDeleteAgent.h"
#include "reference/frmReplaceAgent.h"
#include "reference/frmUpdateAgent.h"
#include "shared/modShared.h"
#include "shell/MenuEntry.h"
#include "shell/WindowRegistry.h"
#include "zelvo/DataComponent.h"

void registerAgents()
{
    using Kind = WindowRegistry::Kind;
    // These names are the ones the MenuEntry::add calls below refer to, so they must stay the same
    // in both places.
    WindowRegistry::registerWindow(QStringLiteral("frmAddAgent"), [] { return new frmAddAgent; }, Kind::Child);
    WindowRegistry::registerWindow(QStringLiteral("frmUpdateAgent"), [] { return new frmUpdateAgent; }, Kind::Child);
    WindowRegistry::registerWindow(QStringLiteral("frmDeleteAgent"), [] { return new frmDeleteAgent; }, Kind::Child);
    WindowRegistry::registerWindow(QStringLiteral("frmReplaceAgent"), [] { return new frmReplaceAgent; }, Kind::Child);

    // The count includes the placeholder agent: two rows leave the update and
    // deletion windows one real agent to show, three give the reassignment
    // two real agents to choose between.
    const auto agents = [] { return qsizetype(dataAccess().GetAgentRows().recordCount()); };
    // No count is given, so adding an agent has no minimum.
    MenuEntry::add(QStringLiteral("mnuAddAgent"), QStringLiteral("frmAddAgent"));
    // agents is passed as a function, so the row count is read whenever it is called, not once
    // here.
    MenuEntry::add(QStringLiteral("mnuEditAgent"), QStringLiteral("frmUpdateAgent"),
                   {agents, 2, QStringLiteral("No Agent records were found to update! ")});
    MenuEntry::add(QStringLiteral("mnuEditReassignAgent"), QStringLiteral("frmReplaceAgent"),
                   {agents, 3, QStringLiteral("You must have at least two agents before you can reassign them! ")});
    // Deletion uses the same minimum of 2 as update: one real agent besides the placeholder.
    MenuEntry::add(QStringLiteral("mnuDeleteAgent"), QStringLiteral("frmDeleteAgent"),
                   {agents, 2, QStringLiteral("No Agent records were found to delete! ")});
}
