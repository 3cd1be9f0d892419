#pragma once
#include "shell/EntryRules.h"

#include <QList>
#include <QString>

// A sales agent's name and department as typed, and the checks the agent
// windows make of them before anything is read or stored.
struct AgentInput
{
    QString name;
    QString dept;
};

namespace AgentRules {

// The entry window's: name and department each hold at least two characters
// once the blanks around them are gone.
const QList<EntryRules::Rule<AgentInput>> &entry();
// The update window's: each holds at least one.
const QList<EntryRules::Rule<AgentInput>> &update();

// The warning for a name another agent holds: the name in capitals.
QString nameTaken(const QString &name);

} // namespace AgentRules
