/*
 * Builds the sales agent windows' check lists from one helper. Each list holds two rules, one for
 * the name and one for the department, and a rule fires when its trimmed text is shorter than the
 * given count. Each list is built on first use and then reused.
 */
#include "reference/AgentRules.h"

#include "shared/modShared.h"

namespace {

EntryRules::Rule<AgentInput> shorterThan(int characters, QString AgentInput::*field, const QString &message,
                                         const char *control)
{
    // The predicate is true when the text is too short: with characters 2, " A " trims to "A",
    // whose size 1 is below 2.
    return {[characters, field](const AgentInput &in) { return TrimBlanks(in.*field).size() < characters; }, message,
            QString::fromLatin1(control)};
}

QList<EntryRules::Rule<AgentInput>> bothFilled(int characters, const QString &message)
{
    // Both rules share one message; the control names match frmAddAgent's name box txtBox(0) and
    // department box txtBox(1).
    return {shorterThan(characters, &AgentInput::name, message, "txtBox(0)"),
            shorterThan(characters, &AgentInput::dept, message, "txtBox(1)")};
}

} // namespace

const QList<EntryRules::Rule<AgentInput>> &AgentRules::entry()
{
    // A static local is built once, on the first call, and the same list is returned afterwards.
    static const auto rules = bothFilled(
        2, QStringLiteral("One of the two required fields are empty.\n"
                          "The cursor will be located in the field requiring input.  "));
    return rules;
}

const QList<EntryRules::Rule<AgentInput>> &AgentRules::update()
{
    static const auto rules = bothFilled(
        1, QStringLiteral("One or both of the required fields are empty.\n"
                          "The cursor will be located in the field requiring input.  "));
    return rules;
}

QString AgentRules::nameTaken(const QString &name)
{
    return name.toUpper() + QStringLiteral(" is already in the database! ");
}
