/*
 * Opens the database connection each DataComponent owns and holds the path that
 * default-constructed instances use. It supplies the query and execute helpers every member runs
 * its SQL through, and issues new keys from tblCounters. It also adds and deletes agents.
 * setDatabaseFile must be called before the default constructor, which reads the stored path once
 * at construction.
 */
#include "zelvo/DataComponent.h"

#include "platform/Error.h"
#include "zelvo/Schema.h"
#include "zelvo/SqlConnection.h"

#include <algorithm>

namespace {
// Set by setDatabaseFile. Changing it affects only instances constructed afterwards.
QString g_databaseFile;
}

DataComponent::DataComponent() : DataComponent(g_databaseFile) {}

DataComponent::DataComponent(const QString &databaseFile)
    : m_db(std::make_unique<SqlConnection>(databaseFile))
{
}

DataComponent::~DataComponent() = default;

void DataComponent::setDatabaseFile(const QString &absolutePath) { g_databaseFile = absolutePath; }
QString DataComponent::databaseFile() { return g_databaseFile; }

// True when the layout cannot be read right now, or its version is non-negative and below
// Schema::CurrentVersion. Any other negative result gives false, leaving the open to report the
// problem.
bool DataComponent::needsUpgrade(const QString &databaseFile)
{
    const int version = SqlConnection::layoutVersionOf(databaseFile);
    return version == SqlConnection::UnreadableNow || (version >= 0 && version < Schema::CurrentVersion);
}

// Constructing the connection does the work. The local is destroyed when the function returns,
// which closes the file again.
void DataComponent::bringUpToDate(const QString &databaseFile)
{
    const SqlConnection opened(databaseFile);
}

QString DataComponent::file() const
{
    return m_db->path();
}

// The whole result is read into a RowSet. kinds lets a caller fix a field's type by its name.
RowSet DataComponent::query(const QString &member, const QString &sql, const QVariantList &values,
                            const QHash<QString, RowSet::Kind> &kinds) const
{
    QSqlQuery q = m_db->exec(sql, values, member);
    return RowSet::fromQuery(q, kinds);
}

// Returns the affected-row count, which the write members compare with 1. An insert skipped by ON
// CONFLICT DO NOTHING counts 0.
int DataComponent::execute(const QString &member, const QString &sql, const QVariantList &values)
{
    QSqlQuery q = m_db->exec(sql, values, member);
    return q.numRowsAffected();
}

// ---- Counters ----

RowSet DataComponent::drawCounter(KeyFamily family)
{
    const QString field = Keys::counterField(family);
    const QString member = QStringLiteral("Get") + field;
    SqlTransaction transaction(*m_db, member);
    QSqlQuery read = m_db->exec(QStringLiteral("SELECT Value FROM tblCounters WHERE Family = ?"), {field}, member);
    // A family with no counter row yet starts from 0.
    const qint64 last = read.next() ? read.value(0).toLongLong() : 0;
    read.finish();
    // The counter holds the last n issued. The "+1" families get it back and
    // form last + 1 (or their default the first time); the visit and
    // departure families get the next n itself. Either way the stored value
    // becomes the n the caller is about to use.
    qint64 issued;
    qint64 returned;
    if (Keys::addsOne(family)) {
        returned = last;
        issued = Keys::nFromCounter(family, last);
    } else {
        // For example, with last 41 and a default of 1, 42 is issued, stored and returned. On
        // first use, last is 0, so the default applies whenever it exceeds 1.
        issued = std::max<qint64>(last + 1, Keys::defaultN(family));
        returned = issued;
    }
    // The upsert creates the family's row on first use and overwrites it afterwards, inside the
    // same transaction as the read above.
    m_db->exec(QStringLiteral("INSERT INTO tblCounters (Family, Value) VALUES (?, ?) "
                              "ON CONFLICT (Family) DO UPDATE SET Value = excluded.Value"),
               {field, issued}, member);
    transaction.commit();
    // There is one row with one field, named after the family's counter field.
    return RowSet({field}, {{QVariant(returned)}});
}

// Every call writes the counter, so a number drawn but never used is skipped for good.
RowSet DataComponent::GetNewGroupID() { return drawCounter(KeyFamily::Group); }
RowSet DataComponent::GetNewConfNo() { return drawCounter(KeyFamily::ConfNo); }
RowSet DataComponent::GetNewHotelID() { return drawCounter(KeyFamily::Hotel); }
RowSet DataComponent::GetNewContractID() { return drawCounter(KeyFamily::Contract); }
RowSet DataComponent::GetNewEventID() { return drawCounter(KeyFamily::Event); }
RowSet DataComponent::GetNewTransCoID() { return drawCounter(KeyFamily::TransCo); }
RowSet DataComponent::GetNewAgentID() { return drawCounter(KeyFamily::Agent); }
RowSet DataComponent::GetNewPackageID() { return drawCounter(KeyFamily::Package); }
RowSet DataComponent::GetNewVisitID() { return drawCounter(KeyFamily::Visit); }
RowSet DataComponent::GetNewDepartureID() { return drawCounter(KeyFamily::Departure); }

// ---- Agents ----

RowSet DataComponent::FindAgentByName(const QString &agentName) const
{
    return query(QStringLiteral("FindAgentByName"),
                 QStringLiteral("SELECT AgentID, AgentName FROM tblAgents WHERE AgentName = ?"), {agentName});
}

bool DataComponent::AddAgent(const QString &agentName, const QString &agentId, const QString &dept, const QString &notes)
{
    const QString member = QStringLiteral("AddAgent");
    SqlTransaction transaction(*m_db, member);
    // An existing key or name refuses the add; nothing is overwritten.
    const int added = execute(member,
                              QStringLiteral("INSERT INTO tblAgents (AgentID, AgentName, Dept, Notes) VALUES (?, ?, ?, ?) "
                                             "ON CONFLICT DO NOTHING"),
                              {agentId, agentName, dept, notes});
    // commit() also runs when nothing was inserted; the result alone tells the caller.
    transaction.commit();
    return added == 1;
}

bool DataComponent::DeleteAgent(const QString &agentId)
{
    const QString member = QStringLiteral("DeleteAgent");
    if (agentId.compare(Schema::PlaceholderAgentID, Qt::CaseInsensitive) == 0)
        return false;
    SqlTransaction transaction(*m_db, member);
    // Groups keep their agent by key and by name; neither may be left
    // naming an agent that is gone.
    QSqlQuery inUse = m_db->exec(QStringLiteral("SELECT 1 FROM tblMain WHERE AgentID = ? OR Agent = "
                                                "(SELECT AgentName FROM tblAgents WHERE AgentID = ?) LIMIT 1"),
                                 {agentId, agentId}, member);
    const bool used = inUse.next();
    inUse.finish();
    if (used)
        return false;
    // A key that matches nothing deletes 0 rows, which returns false.
    const int deleted = execute(member, QStringLiteral("DELETE FROM tblAgents WHERE AgentID = ?"), {agentId});
    transaction.commit();
    return deleted == 1;
}
