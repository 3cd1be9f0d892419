/*
 * Lists sales agents and changes them while keeping the agent name and key that group rows in
 * tblMain carry in step. Each write opens an SqlTransaction, reads the stored rows it needs, and
 * returns false before commit() on any refusal. commit() runs only after every write has been
 * issued.
 */
#include "zelvo/DataComponent.h"

#include "zelvo/Schema.h"
#include "zelvo/SqlConnection.h"

namespace {

// Letter case is ignored, so the placeholder key typed in other letter case is treated as the
// placeholder too.
bool isPlaceholder(const QString &agentId)
{
    return agentId.compare(Schema::PlaceholderAgentID, Qt::CaseInsensitive) == 0;
}

} // namespace

// The field list ends in a blank and the order starts with one, so either part can be joined
// straight on. AgentID after AgentName gives agents with equal names a fixed order.
RowSet DataComponent::GetAgentList(bool withPlaceholder) const
{
    const QString fields = QStringLiteral("SELECT AgentID, AgentName, Dept, Notes, RowVersion FROM tblAgents ");
    const QString order = QStringLiteral(" ORDER BY AgentName, AgentID");
    if (withPlaceholder)
        return query(QStringLiteral("GetAgentList"), fields + order);
    // The placeholder is left out by binding its key as a value, not by writing it into the
    // statement.
    return query(QStringLiteral("GetAgentList"), fields + QStringLiteral("WHERE AgentID <> ?") + order,
                 {Schema::PlaceholderAgentID});
}

bool DataComponent::UpdateAgent(const QString &agentId, const QString &agentName, const QString &dept,
                                const QString &notes, const QVariant &rowVersion)
{
    const QString member = QStringLiteral("UpdateAgent");
    // The placeholder is refused before any transaction is opened.
    if (isPlaceholder(agentId))
        return false;
    SqlTransaction transaction(*m_db, member);
    // This read confirms the key exists and fetches the stored name, which the group update below
    // needs.
    QSqlQuery stored = m_db->exec(QStringLiteral("SELECT AgentID, AgentName FROM tblAgents WHERE AgentID = ?"), {agentId},
                                  member);
    if (!stored.next())
        return false;
    // Groups take the key as the database stores it, not the argument as passed.
    const QString key = stored.value(0).toString();
    // Groups with no AgentID are found only by this old name, so it must be read before the rename
    // overwrites it.
    const QString oldName = stored.value(1).toString();
    // Each result is finished before the next statement runs on the same connection.
    stored.finish();
    // Names are unique in any case; the agent's own name in another case is no clash.
    QSqlQuery taken = m_db->exec(QStringLiteral("SELECT 1 FROM tblAgents WHERE AgentName = ? AND AgentID <> ? LIMIT 1"),
                                 {agentName, agentId}, member);
    const bool clash = taken.next();
    taken.finish();
    if (clash)
        return false;
    // The RowVersion test makes this change 0 rows when another writer changed the agent after it
    // was read, so anything other than exactly 1 refuses the whole update.
    if (execute(member,
                QStringLiteral("UPDATE tblAgents SET AgentName = ?, Dept = ?, Notes = ? "
                               "WHERE AgentID = ? AND RowVersion = ?"),
                {agentName, dept, notes, agentId, rowVersion})
        != 1)
        return false;
    // The number of groups changed is not checked; an agent with no groups still counts as
    // updated.
    execute(member,
            QStringLiteral("UPDATE tblMain SET Agent = ?, AgentID = ? "
                           "WHERE AgentID = ? OR (AgentID IS NULL AND Agent = ?)"),
            {agentName, key, key, oldName});
    transaction.commit();
    return true;
}

bool DataComponent::ReassignAgent(const QString &oldName, const QString &newName, const QString &newId)
{
    const QString member = QStringLiteral("ReassignAgent");
    SqlTransaction transaction(*m_db, member);
    QSqlQuery from = m_db->exec(QStringLiteral("SELECT AgentID, AgentName FROM tblAgents WHERE AgentName = ?"),
                                {oldName}, member);
    if (!from.next())
        return false;
    const QString fromId = from.value(0).toString();
    const QString fromName = from.value(1).toString();
    from.finish();
    // The target must match on both key and name in the same row, so a stale name shown for newId
    // fails here.
    QSqlQuery to = m_db->exec(QStringLiteral("SELECT AgentID, AgentName FROM tblAgents WHERE AgentID = ? AND AgentName = ?"),
                              {newId, newName}, member);
    if (!to.next())
        return false;
    const QString toId = to.value(0).toString();
    const QString toName = to.value(1).toString();
    to.finish();
    // Both names resolving to one agent, keys compared without regard to case, is refused rather
    // than counted as a move.
    if (fromId.compare(toId, Qt::CaseInsensitive) == 0)
        return false;
    // Groups with a key move by fromId; groups with no key move by the source agent's stored name.
    const int moved = execute(member,
                              QStringLiteral("UPDATE tblMain SET AgentID = ?, Agent = ? "
                                             "WHERE AgentID = ? OR (AgentID IS NULL AND Agent = ?)"),
                              {toId, toName, fromId, fromName});
    // Zero moved groups is a refusal: the transaction is left uncommitted and false is returned.
    if (moved == 0)
        return false;
    transaction.commit();
    return true;
}
