// Event/function contracts, and the deletion of both kinds of contract.
#include "zelvo/DataComponent.h"

#include "zelvo/SqlConnection.h"

namespace {

// Each overload returns its type's empty value for an index past the end: an invalid QVariant, an
// empty string, or 0.
QVariant cell(const QVariantList &cells, int index)
{
    return index < cells.size() ? cells.at(index) : QVariant();
}

QString cell(const QStringList &cells, int index)
{
    return index < cells.size() ? cells.at(index) : QString();
}

int cell(const QList<int> &cells, int index)
{
    return index < cells.size() ? cells.at(index) : 0;
}

} // namespace

// An account number that is blank after trimming is refused. The untrimmed text is what gets
// stored and checked against tblEvents.
bool DataComponent::AddEventContract(const QStringList &texts, const QList<int> &counts, const QVariantList &dates,
                                     double roomRate, double bevTipPercent, double foodTipPercent,
                                     const QStringList &notes, double eventRate, double roomAfterTax, double roomsTotal,
                                     double taxRate, const QString &agent, const QString &fullCity, double menuTotal)
{
    const QString member = QStringLiteral("AddEventContract");
    const QString acctNo = cell(texts, EventCell::AcctNo);
    if (acctNo.trimmed().isEmpty())
        return false;
    SqlTransaction transaction(*m_db, member);
    // The existing-account check runs inside the transaction, so an account added by this path
    // since the window opened is also refused.
    if (!query(member, QStringLiteral("SELECT 1 FROM tblEvents WHERE AcctNo = ?"), {acctNo}).isEmpty())
        return false;
    using namespace EventCell;
    // The 49 values follow the column list in order. SetUpNeed and StaffNeed are written as empty
    // literals, and EventID is computed by the statement.
    const QVariantList values = {
        acctNo, cell(texts, Company), cell(texts, Add1), cell(texts, Add2), fullCity, cell(counts, AreaCode),
        cell(texts, Phone1), cell(texts, Fax), cell(texts, Phone1Ext), cell(texts, Email), cell(texts, Contact1),
        cell(texts, Contact2), agent, cell(texts, PartyType), cell(texts, Location),
        cell(dates, PartyStart), cell(dates, PartyEnd), cell(dates, PartyStartTime), cell(dates, PartyEndTime),
        cell(counts, Guests), eventRate, cell(texts, Hotel), cell(counts, NightsInHotel), cell(counts, PaidRooms),
        cell(counts, CompRooms), cell(texts, RoomBlock), roomRate, roomAfterTax, roomsTotal, taxRate,
        cell(texts, BarTender), cell(counts, NoOfBarTenders), cell(dates, BeginBar), cell(dates, EndBar),
        cell(texts, BevTip), cell(texts, FoodTip), bevTipPercent, foodTipPercent, cell(texts, Security),
        cell(texts, Trans), cell(dates, PubSetUpDate), cell(dates, PubSetUpTime),
        cell(notes, BevNeed), cell(notes, PublicNeed), cell(notes, Menu), cell(notes, SpecialNeed),
        cell(notes, HotelNeed), cell(notes, Notes), menuTotal,
    };
    // EventID is one past the highest stored ID. For example, a highest of 41 gives 42, and an
    // empty table gives 1.
    const int added = execute(
        member,
        QStringLiteral("INSERT INTO tblEvents (AcctNo, Company, Add1, Add2, FullCity, AreaCode, Phone1, Fax, "
                       "Phone1Ext, Email, Contact1, Contact2, Agent, PartyType, Location, PartyStart, PartyEnd, PartyStartTime, "
                       "PartyEndTime, Guests, EventRate, Hotel, NightsInHotel, PaidRooms, CompRooms, RoomBlock, "
                       "RoomRate, RoomAfterTax, RoomsTotal, TaxRate, BarTender, NoOfBarTenders, BeginBar, EndBar, "
                       "BevTip, FoodTip, BevTipPercent, FoodTipPercent, Security, Trans, PubSetUpDate, PubSetUpTime, "
                       "BevNeed, PublicNeed, Menu, SpecialNeed, HotelNeed, Notes, MenuTotal, SetUpNeed, StaffNeed, "
                       "EventID) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                       "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '', '', "
                       "(SELECT COALESCE(MAX(EventID), 0) + 1 FROM tblEvents))"),
        values);
    // The commit happens even when no row went in. The result reports whether exactly one row was
    // added.
    transaction.commit();
    return added == 1;
}

bool DataComponent::DeleteEventContract(const QString &acctNo)
{
    const QString member = QStringLiteral("DeleteEventContract");
    SqlTransaction transaction(*m_db, member);
    // No matching account deletes nothing and returns false after an empty commit.
    const int deleted = execute(member, QStringLiteral("DELETE FROM tblEvents WHERE AcctNo = ?"), {acctNo});
    transaction.commit();
    return deleted == 1;
}

bool DataComponent::DeleteContract(const QString &contractId, const QString &groupId)
{
    const QString member = QStringLiteral("DeleteContract");
    SqlTransaction transaction(*m_db, member);
    // The visit's ConfNo must be read before the delete, because it is needed afterwards to reset
    // the visit's flag.
    const RowSet contract = query(
        member, QStringLiteral("SELECT ConfNo FROM tblContract WHERE ContractID = ? AND GroupID = ?"), {contractId, groupId});
    if (contract.isEmpty())
        return false;
    const QVariant confNo = contract.value(QStringLiteral("ConfNo"));
    // The contract must match both its ID and its group. A delete that removes no row, or more
    // than one, returns false uncommitted.
    if (execute(member, QStringLiteral("DELETE FROM tblContract WHERE ContractID = ? AND GroupID = ?"),
                {contractId, groupId}) != 1)
        return false;
    // The visit needs a contract again once none of its own is left.
    execute(member,
            QStringLiteral("UPDATE tblNewVisits SET Contract = 'NO' WHERE GroupID = ? AND ConfNo = ? AND NOT EXISTS "
                           "(SELECT 1 FROM tblContract c WHERE c.GroupID = tblNewVisits.GroupID "
                           "AND c.ConfNo = tblNewVisits.ConfNo)"),
            {groupId, confNo});
    // The deletion and the flag reset are committed together.
    transaction.commit();
    return true;
}
