// The members of the group entry window and the ZIP lookup: its lists, the
// place searches and the add of a tour group.
#include "zelvo/DataComponent.h"

#include "platform/Clock.h"
#include "zelvo/Schema.h"
#include "zelvo/Selections.h"
#include "zelvo/SqlConnection.h"

namespace {

// An index past the end gives an empty string.
QString cell(const QStringList &cells, int index)
{
    return index < cells.size() ? cells.at(index) : QString();
}

// The key of the agent of that name ("" when there is none).
QString agentIdOf(const SqlConnection &db, const QString &agentName, const QString &member)
{
    // Only the first matching row is read. A missing name gives an empty key, which the callers
    // treat as refusal.
    QSqlQuery agent = db.exec(QStringLiteral("SELECT AgentID FROM tblAgents WHERE AgentName = ?"), {agentName}, member);
    return agent.next() ? agent.value(0).toString() : QString();
}

QVariant dateOrNull(const QDate &date)
{
    return date.isValid() ? QVariant(date) : QVariant();
}

} // namespace

RowSet DataComponent::GetAgentNames() const
{
    // AgentID breaks ties between equal names, so the order stays the same from one read to the
    // next.
    return query(QStringLiteral("GetAgentNames"),
                 QStringLiteral("SELECT AgentName, AgentID FROM tblAgents ORDER BY AgentName, AgentID"));
}

RowSet DataComponent::GetTransCoInsurance() const
{
    // The comparison gives 0 for the placeholder company and 1 for every other, so the placeholder
    // sorts first and the rest follow by name.
    return query(QStringLiteral("GetTransCoInsurance"),
                 QStringLiteral("SELECT TransCo, InsEnds, TransCoID FROM tblTransCo "
                                "ORDER BY TransCoID <> ?, TransCo, TransCoID"),
                 {Schema::PlaceholderTransCoID});
}

// Both searches match the beginning of the column through its index: the
// columns compare without regard to case, as LIKE does, so SQLite reads only
// the matching range of the index.
RowSet DataComponent::FindCityByZip(const QString &zipPrefix) const
{
    // The prefix is bound as a pattern built by likePrefix, with backslash declared as the escape
    // character. Results come ordered by ZIP code, then city.
    return query(QStringLiteral("FindCityByZip"),
                 QStringLiteral("SELECT City, State, ZipCode FROM tblZipCodes WHERE ZipCode LIKE ? ESCAPE '\\' "
                                "ORDER BY ZipCode, City"),
                 {likePrefix(zipPrefix)});
}

RowSet DataComponent::FindZipByCity(const QString &cityPrefix) const
{
    // Matches are ordered by city, then state, then ZIP code.
    return query(QStringLiteral("FindZipByCity"),
                 QStringLiteral("SELECT City, State, ZipCode FROM tblZipCodes WHERE City LIKE ? ESCAPE '\\' "
                                "ORDER BY City, State, ZipCode"),
                 {likePrefix(cityPrefix)});
}

// The group key is used as given, without trimming. An empty key refuses the add before the
// transaction opens. The tax rate is accepted but not used.
bool DataComponent::AddGroup(const QStringList &cells, const QString &notes, const QDate &insExpires, int miles,
                             int areaCode, int tripsPerYear, double /*taxRate*/)
{
    const QString member = QStringLiteral("AddGroup");
    const QString groupId = cell(cells, GroupCell::GroupID);
    if (groupId.isEmpty())
        return false;

    SqlTransaction transaction(*m_db, member);
    // The group keeps its agent by name and by key; an agent that is gone
    // (or never was) refuses the add.
    const QString agentId = agentIdOf(*m_db, cell(cells, GroupCell::Agent), member);
    if (agentId.isEmpty())
        return false;

    // The 33 values fill the 33 placeholders in column order. The running totals and flags start
    // as literals: Trips, TotalPatrons, TotalCoinIn and AvgCoinIn at 0, TotalPaidPerHead at 0.01,
    // NoShow and Cancel at 'NO', and NoShowTimes at 0.
    const QVariantList values = {
        groupId,
        cell(cells, GroupCell::GroupName), cell(cells, GroupCell::Contact),
        cell(cells, GroupCell::Add1), cell(cells, GroupCell::Add2), cell(cells, GroupCell::City),
        cell(cells, GroupCell::State), cell(cells, GroupCell::Zip), areaCode,
        cell(cells, GroupCell::Phone1), cell(cells, GroupCell::Fax),
        cell(cells, GroupCell::Email), cell(cells, GroupCell::URL),
        cell(cells, GroupCell::Junket), cell(cells, GroupCell::Active), cell(cells, GroupCell::Reserve),
        cell(cells, GroupCell::Insurance), insExpires, cell(cells, GroupCell::W9),
        cell(cells, GroupCell::IsCorp), cell(cells, GroupCell::Leisure), cell(cells, GroupCell::TaxID),
        cell(cells, GroupCell::Schedule), tripsPerYear,
        cell(cells, GroupCell::TripType), cell(cells, GroupCell::PrefDay), cell(cells, GroupCell::PrefTime),
        miles, notes, cell(cells, GroupCell::Agent), agentId,
        cell(cells, GroupCell::TransCo), cell(cells, GroupCell::TransCoID),
    };
    // An existing key refuses the add; nothing is overwritten.
    const int added = execute(member,
                              QStringLiteral("INSERT INTO tblMain (GroupID, GroupName, Contact, Add1, Add2, City, State, "
                                             "Zip, AreaCode, Phone1, Fax, Email, URL, Junket, Active, Reserve, Insurance, "
                                             "InsExpires, W9, IsCorp, Leisure, TaxID, Schedule, TripsPerYear, TripType, "
                                             "PrefDay, PrefTime, Miles, Notes, Agent, AgentID, TransCo, TransCoID, "
                                             "Trips, TotalPatrons, TotalCoinIn, AvgCoinIn, TotalPaidPerHead, NoShow, "
                                             "NoShowTimes, Cancel) "
                                             "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                                             "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 0, 0, 0, 0.01, 'NO', 0, 'NO') "
                                             "ON CONFLICT DO NOTHING"),
                              values);
    // The commit happens even when an existing key added nothing. The result then reports false.
    transaction.commit();
    return added == 1;
}

// The update succeeds only while RowVersion still equals the value the window read. A row changed
// or deleted since then updates nothing, and the call returns false.
bool DataComponent::UpdateGroup(const QStringList &cells, const QString &notes, const QDate &insExpires, int miles,
                                const QVariant &areaCode, int tripsPerYear, const QVariant &rowVersion)
{
    const QString member = QStringLiteral("UpdateGroup");
    const QString groupId = cell(cells, GroupCell::GroupID);
    SqlTransaction transaction(*m_db, member);
    const QString agentId = agentIdOf(*m_db, cell(cells, GroupCell::Agent), member);
    // Both checks come after the transaction opens. An empty key or an unknown agent returns false
    // without committing.
    if (groupId.isEmpty() || agentId.isEmpty())
        return false;
    // An invalid area code is stored as null. Leisure is not among the columns this update sets.
    const QVariantList values = {
        cell(cells, GroupCell::GroupName), cell(cells, GroupCell::Contact),
        cell(cells, GroupCell::Add1), cell(cells, GroupCell::Add2), cell(cells, GroupCell::City),
        cell(cells, GroupCell::State), cell(cells, GroupCell::Zip), areaCode.isValid() ? areaCode : QVariant(),
        cell(cells, GroupCell::Phone1), cell(cells, GroupCell::Fax),
        cell(cells, GroupCell::Email), cell(cells, GroupCell::URL),
        cell(cells, GroupCell::Junket), cell(cells, GroupCell::Active), cell(cells, GroupCell::Reserve),
        cell(cells, GroupCell::Insurance), dateOrNull(insExpires), cell(cells, GroupCell::W9),
        cell(cells, GroupCell::IsCorp), cell(cells, GroupCell::TaxID),
        cell(cells, GroupCell::Schedule), tripsPerYear,
        cell(cells, GroupCell::TripType), cell(cells, GroupCell::PrefDay), cell(cells, GroupCell::PrefTime),
        miles, notes, cell(cells, GroupCell::Agent), agentId,
        cell(cells, GroupCell::TransCo), cell(cells, GroupCell::TransCoID),
        groupId, rowVersion,
    };
    const int updated = execute(member,
                                QStringLiteral("UPDATE tblMain SET GroupName = ?, Contact = ?, Add1 = ?, Add2 = ?, "
                                               "City = ?, State = ?, Zip = ?, AreaCode = ?, Phone1 = ?, Fax = ?, "
                                               "Email = ?, URL = ?, Junket = ?, Active = ?, Reserve = ?, Insurance = ?, "
                                               "InsExpires = ?, W9 = ?, IsCorp = ?, TaxID = ?, Schedule = ?, "
                                               "TripsPerYear = ?, TripType = ?, PrefDay = ?, PrefTime = ?, Miles = ?, "
                                               "Notes = ?, Agent = ?, AgentID = ?, TransCo = ?, TransCoID = ? "
                                               "WHERE GroupID = ? AND RowVersion = ?"),
                                values);
    transaction.commit();
    return updated == 1;
}

// The group is read before it is deleted so a copy can go to tblDeletes. City and State are joined
// there, for example "Reno" and "NV" become "Reno, NV". groupName is set only when the delete
// succeeds.
bool DataComponent::DeleteGroup(const QString &groupId, QString &groupName)
{
    const QString member = QStringLiteral("DeleteGroup");
    SqlTransaction transaction(*m_db, member);
    const RowSet group = query(member,
                               QStringLiteral("SELECT GroupName, Contact, City, State, AreaCode, Phone1, Trips, "
                                              "TotalPaidPerHead FROM tblMain WHERE GroupID = ?"),
                               {groupId});
    if (group.isEmpty())
        return false;
    const auto field = [&group](const char *name) { return group.value(QString::fromLatin1(name)); };
    const QString name = group.text(QStringLiteral("GroupName"));
    QVariantList copy = {groupId, field("GroupName"), field("Contact"),
                         group.text(QStringLiteral("City")) + QStringLiteral(", ") + group.text(QStringLiteral("State")),
                         field("AreaCode"), field("Phone1"), field("Trips"), field("TotalPaidPerHead")};

    // A visit still to come keeps its group (it is cancelled first).
    QSqlQuery booked = m_db->exec(
        QStringLiteral("SELECT 1 FROM tblNewVisits v WHERE v.GroupID = ? AND %1 LIMIT 1").arg(Selections::Cancellable),
        {groupId, Clock::today()}, member);
    const bool hasVisits = booked.next();
    // finish() ends the read before the DELETE and INSERT that follow on the same connection.
    booked.finish();
    if (hasVisits)
        return false;

    // Only a delete that removes exactly one row goes on to write the copy.
    if (execute(member, QStringLiteral("DELETE FROM tblMain WHERE GroupID = ?"), {groupId}) != 1)
        return false;
    // The deletion date becomes the ninth value, matching DeleteDate in the INSERT.
    copy.append(Clock::today());
    execute(member,
            QStringLiteral("INSERT INTO tblDeletes (GroupID, GroupName, Contact, City, AreaCode, Phone1, Trips, "
                           "TotalPaidPerHead, DeleteDate) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            copy);
    transaction.commit();
    groupName = name;
    return true;
}
