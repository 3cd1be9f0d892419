// The tour-operator contracts: the look-up of a visit's contract and the
// two adds, from the worksheet and from the print worksheet after a booking.
#include "zelvo/DataComponent.h"

#include "platform/Clock.h"
#include "zelvo/Selections.h"
#include "zelvo/SqlConnection.h"

#include <QSqlQuery>

namespace {

// Leading and trailing blanks removed (tabs and line breaks stay).
QString blanksTrimmed(const QString &text)
{
    // The two indexes close in on the kept range from both ends. For example, "  AB " stops with
    // first 2 and last 4, so mid(2, 2) gives "AB". When the text is empty or all spaces, the loops
    // meet and the result is an empty string.
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text.at(first) == QLatin1Char(' '))
        ++first;
    while (last > first && text.at(last - 1) == QLatin1Char(' '))
        --last;
    return text.mid(first, last - first);
}

// An index past the end of the list gives an empty string instead of reaching at() out of range. A
// short worksheet list therefore still fills every column, leaving blanks where it has no entry.
QString textCell(const QStringList &texts, int index)
{
    return index < texts.size() ? blanksTrimmed(texts.at(index)) : QString();
}

// Keys are compared trimmed and upper-cased, so " ab12" and "AB12" name the same visit or
// contract. Both the adds and FindContract go through this.
QString keyCell(const QString &text)
{
    return blanksTrimmed(text).toUpper();
}

// A missing entry gives T(): 0 for a count, 0.0 for an amount, or an invalid QVariant for a date.
// For a date, toDate() and toTime() then give an invalid value, which is stored as null.
template<class T>
T at(const QList<T> &values, int index)
{
    return index < values.size() ? values.at(index) : T();
}

// The field list is shared by the plain queries and the long-list SQL. TotalRooms is derived in
// the query: Rooms 10 and CompRooms 2 read back as 12.
const QString VisitFieldList = QStringLiteral(
    "v.GroupID, v.GroupName, v.Add1, v.Add2, v.City, v.State, v.Zip, v.AreaCode, v.Phone1, v.Fax, v.TransCo, "
    "v.TransCoID, v.Patrons, v.Buses, v.NextVisit, v.ArriveTime, v.Package, v.Agent, v.Rooms, v.CompRooms, "
    "v.CompRate, v.Email, v.Contact, v.Hotel, v.LuggageFee, v.ConfNo, (v.Rooms + v.CompRooms) AS TotalRooms, "
    "v.Nights, v.PackageID, v.PayType, v.CardType, v.CardNumber, v.CardExpDate, v.NameOnCard, v.DepartTime, "
    "v.DepAmt, v.StayLength, v.DepartDate");
// The trailing space lets a WHERE clause be appended directly.
const QString VisitFields = QStringLiteral("SELECT %1 FROM tblNewVisits v ").arg(VisitFieldList);

// Every visit needing a contract, in the order of the arrivals index (which
// serves it, so a page is read without sorting them all).
const QString NeedingContractInOrder = VisitFields
    + QStringLiteral("WHERE %1 ORDER BY v.NextVisit, v.ArriveTime, v.GroupName, v.ConfNo").arg(Selections::NeedingContract);

} // namespace

// With both keys empty, this returns every visit that needs a contract. The NeedingContract
// selection takes today's date as its only value. With either key given, the selection is not
// applied: GroupID and ConfNo are both matched exactly, with the given values bound in that order.
RowSet DataComponent::GetVisitsNeedingContract(const QString &groupId, const QString &confNo) const
{
    if (groupId.isEmpty() && confNo.isEmpty())
        return query(QStringLiteral("GetVisitsNeedingContract"), NeedingContractInOrder, {Clock::today()});
    // One visit, whatever its flags: the one a booking has just stored.
    return query(QStringLiteral("GetVisitsNeedingContract"), VisitFields + QStringLiteral("WHERE v.GroupID = ? AND v.ConfNo = ?"),
                 {groupId, confNo});
}

// The values follow the placeholders in order: today for the selection, then count for LIMIT, then
// first for OFFSET. For example, first 50 and count 25 return rows 51 to 75 of the ordered list.
// The member name is the same as for the full read.
RowSet DataComponent::GetVisitsNeedingContractPage(int first, int count) const
{
    return query(QStringLiteral("GetVisitsNeedingContract"), NeedingContractInOrder + QStringLiteral(" LIMIT ? OFFSET ?"),
                 {Clock::today(), count, first});
}

// visitListSql builds the default pieces, and its source is then replaced by two parts that differ
// only in the index they are forced onto and the VisitID test. alsoValues gives the second part
// its own binding of today.
DataComponent::LongListSql DataComponent::contractListSql()
{
    const QDate today = Clock::today();
    LongListSql sql = visitListSql(QStringLiteral("GetVisitsNeedingContract"), VisitFieldList,
                                   QStringLiteral("tblNewVisits v"), Selections::NeedingContract, {today},
                                   QStringLiteral("NextVisit, ArriveTime, GroupName COLLATE NOCASE, ConfNo COLLATE NOCASE"));
    // Sorted, the visits are read from indexes, not from the table a row at
    // a time: the open ones from the index that holds every column the list
    // shows, the departed ones (those dated today) from the one that finds
    // them.
    const QString part =
        QStringLiteral("SELECT v.rowid AS Place, %1 FROM tblNewVisits v INDEXED BY %2 WHERE %3 AND v.VisitID %4");
    // Filling %4 with "IS NULL" selects the visits without a VisitID. Each row also carries its
    // rowid as Place.
    sql.source = part.arg(VisitFieldList, QStringLiteral("ixVisitsOpenColumns"), Selections::NeedingContract,
                          QStringLiteral("IS NULL"));
    // A VisitID is either null or not, so between them the two parts return each matching visit
    // exactly once.
    sql.alsoSource = part.arg(VisitFieldList, QStringLiteral("ixVisitsDepartedUncontracted"), Selections::NeedingContract,
                              QStringLiteral("IS NOT NULL"));
    sql.alsoValues = {today};
    return sql;
}

// The confirmation number is trimmed and upper-cased the same way addContractRow stores it. A
// lookup typed in lower case or with spaces still finds the row.
RowSet DataComponent::FindContract(const QString &confNo) const
{
    return query(QStringLiteral("FindContract"),
                 QStringLiteral("SELECT ContractID, GroupID, ConfNo FROM tblContract WHERE ConfNo = ?"),
                 {keyCell(confNo)});
}

// The worksheet's parallel lists are unpacked into a PrintedContract, using the positions named in
// ContractCount, ContractAmount and ContractDate. The result then takes the same path as
// AddPrintedContract. A list that is too short leaves zeros and null dates rather than failing.
bool DataComponent::AddContract(const QStringList &texts, const QList<int> &counts, const QList<double> &amounts,
                                const QVariantList &dates, const QString &package, const QString &notes,
                                double taxRate, const QString &contractId, const QString &confNo, const QString &hotel)
{
    PrintedContract c;
    c.package = package;
    c.patrons = at(counts, ContractCount::Patrons);
    c.buses = at(counts, ContractCount::Buses);
    c.rooms = at(counts, ContractCount::Rooms);
    c.compRooms = at(counts, ContractCount::CompRooms);
    c.nights = at(counts, ContractCount::Nights);
    c.stayLength = at(counts, ContractCount::StayLength);
    c.totalRooms = at(counts, ContractCount::TotalRooms);
    c.roomRate = at(amounts, ContractAmount::RoomRate);
    c.depositAmt = at(amounts, ContractAmount::DepositAmt);
    c.bagFee = at(amounts, ContractAmount::BagFee);
    c.taxAmt = at(amounts, ContractAmount::TaxAmt);
    c.totalTax = at(amounts, ContractAmount::TotalTax);
    c.roomAfterTax = at(amounts, ContractAmount::RoomAfterTax);
    c.totalRoomAmt = at(amounts, ContractAmount::TotalRoomAmt);
    c.porterage = at(amounts, ContractAmount::Porterage);
    c.totalAmt = at(amounts, ContractAmount::TotalAmt);
    c.balanceDue = at(amounts, ContractAmount::BalanceDue);
    c.arriveDate = at(dates, ContractDate::ArriveDate).toDate();
    c.departDate = at(dates, ContractDate::DepartDate).toDate();
    c.arriveTime = at(dates, ContractDate::ArriveTime).toTime();
    c.departTime = at(dates, ContractDate::DepartTime).toTime();
    c.notes = notes;
    c.taxRate = taxRate;
    c.contractId = contractId;
    c.confNo = confNo;
    c.hotel = hotel;
    return addContractRow(QStringLiteral("AddContract"), texts, c);
}

// The contract arrives already built, and only the member name passed down differs from
// AddContract.
bool DataComponent::AddPrintedContract(const QStringList &texts, const PrintedContract &contract)
{
    return addContractRow(QStringLiteral("AddPrintedContract"), texts, contract);
}

// One transaction: the visit is checked again inside it (it may have been
// cancelled or contracted by another window since the list was read), then
// the row is added under its key and the visit marked.
bool DataComponent::addContractRow(const QString &member, const QStringList &texts, const PrintedContract &c)
{
    // The contract key is trimmed but not upper-cased, unlike the group and confirmation keys. An
    // empty key refuses the add before any transaction opens.
    const QString contractId = blanksTrimmed(c.contractId);
    const QString groupId = keyCell(textCell(texts, ContractText::GroupID));
    const QString confNo = keyCell(c.confNo);
    if (contractId.isEmpty())
        return false;

    // Every false return after this point leaves the transaction uncommitted. That includes a
    // visit that fails the check and a key that already exists.
    SqlTransaction transaction(*m_db, member);
    // The visit must match both keys and must not be cancelled. It is also refused if any contract
    // row already carries its ConfNo, whatever that row's GroupID.
    QSqlQuery visit = m_db->exec(
        QStringLiteral("SELECT 1 FROM tblNewVisits v WHERE v.GroupID = ? AND v.ConfNo = ? AND v.Cancel = 'NO' "
                       "AND NOT EXISTS (SELECT 1 FROM tblContract c WHERE c.ConfNo = v.ConfNo)"),
        {groupId, confNo}, member);
    // No matching row means the visit is gone, cancelled or already contracted, so nothing is
    // written.
    if (!visit.next())
        return false;

    // Times are stored to the minute: 09:30:45 becomes 09:30. Invalid times and dates become SQL
    // nulls.
    const auto time = [](const QTime &t) { return t.isValid() ? QVariant(QTime(t.hour(), t.minute())) : QVariant(); };
    const auto date = [](const QDate &d) { return d.isValid() ? QVariant(d) : QVariant(); };
    // The 45 values line up one for one with the first 45 columns of the INSERT, and Active is the
    // literal 'YES'. Reordering either list shifts every column after the change.
    const QVariantList values = {
        contractId,
        textCell(texts, ContractText::GroupName), textCell(texts, ContractText::TransCo),
        textCell(texts, ContractText::Contact), textCell(texts, ContractText::Email),
        textCell(texts, ContractText::Fax), textCell(texts, ContractText::Add1), textCell(texts, ContractText::Add2),
        textCell(texts, ContractText::Agent), blanksTrimmed(c.package), blanksTrimmed(c.notes),
        textCell(texts, ContractText::City), textCell(texts, ContractText::Phone),
        date(c.arriveDate), time(c.arriveTime), date(c.departDate), time(c.departTime),
        c.patrons, c.buses, c.rooms, c.compRooms, c.nights, c.stayLength,
        c.roomRate, c.taxRate, c.taxAmt, c.roomAfterTax, c.totalTax, c.totalRoomAmt, c.bagFee, c.depositAmt,
        c.totalAmt, c.balanceDue,
        textCell(texts, ContractText::PayType), textCell(texts, ContractText::CardType),
        textCell(texts, ContractText::NameOnCard), textCell(texts, ContractText::CardNumber),
        textCell(texts, ContractText::ExpDate), textCell(texts, ContractText::CheckNumber),
        textCell(texts, ContractText::FakeCardNo),
        groupId, confNo, keyCell(c.hotel), keyCell(textCell(texts, ContractText::TransCoID)),
        keyCell(textCell(texts, ContractText::PackageID)),
    };
    // Because of ON CONFLICT DO NOTHING, a clash with an existing key adds no row. The clash is
    // not raised as an error, and added stays 0.
    const int added = execute(member,
                              QStringLiteral("INSERT INTO tblContract (ContractID, GroupName, TransCo, Contact, Email, Fax, "
                                             "Add1, Add2, Agent, Package, Notes, City, Phone, ArriveDate, ArriveTime, "
                                             "DepartDate, DepartTime, Patrons, Buses, Rooms, CompRooms, Nights, StayLength, "
                                             "RoomRate, TaxRate, TaxAmt, RoomAfterTax, TotalTax, TotalRoomAmt, BagFee, "
                                             "DepositAmt, TotalAmt, BalanceDue, PayType, CardType, NameOnCard, CardNumber, "
                                             "ExpDate, CheckNumber, FakeCardNo, GroupID, ConfNo, Hotel, TransCoID, "
                                             "PackageID, Active) "
                                             "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                                             "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'YES') "
                                             "ON CONFLICT DO NOTHING"),
                              values);
    // The visit is flagged only once its contract row is in, so a refused insert leaves the visit
    // unchanged.
    if (added != 1)
        return false;
    // Setting Contract to 'YES' happens inside the same transaction as the insert. Either both
    // changes are committed or neither is.
    execute(member, QStringLiteral("UPDATE tblNewVisits SET Contract = 'YES' WHERE GroupID = ? AND ConfNo = ?"),
            {groupId, confNo});
    transaction.commit();
    return true;
}
