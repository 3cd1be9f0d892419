#include "zelvo/DataComponent.h"

#include "platform/Clock.h"
#include "zelvo/Selections.h"
#include "zelvo/SqlConnection.h"

#include <QSqlQuery>

namespace {

QString flag(bool set)
{
    return set ? QStringLiteral("YES") : QStringLiteral("NO");
}

QVariant textOrNull(const QString &text)
{
    return text.isEmpty() ? QVariant() : QVariant(text);
}

// A card number as it may be kept: twelve asterisks and its last four
// characters; nothing stays nothing.
QString maskedCardNumber(const QString &number)
{
    return number.isEmpty() ? QString() : QString(12, QLatin1Char('*')) + number.right(4);
}

bool exists(const SqlConnection &db, const QString &sql, const QVariantList &values, const QString &member)
{
    QSqlQuery found = db.exec(sql, values, member);
    return found.next();
}

// The group's visits on a day that are not cancelled. Values: GroupID, the day.
const QString SameDayVisits = QStringLiteral("SELECT GroupID, GroupName, ConfNo, NextVisit FROM tblNewVisits "
                                             "WHERE GroupID = ? AND NextVisit = ? AND Cancel = 'NO'");

} // namespace

RowSet DataComponent::GetPackageList() const
{
    return query(QStringLiteral("GetPackageList"),
                 QStringLiteral("SELECT PackageID, Package, Starts, Expires, PackageValue, Contents, PackageCode, "
                                "RowVersion FROM tblPackages ORDER BY Package"));
}

RowSet DataComponent::FindVisit(const QString &groupId, const QString & /*groupName*/, const QDate &visitDate) const
{
    return query(QStringLiteral("FindVisit"), SameDayVisits, {groupId, visitDate});
}

bool DataComponent::AddVisit(const NewVisit &visit)
{
    const QString member = QStringLiteral("AddVisit");
    if (visit.groupId.isEmpty() || visit.confNo.isEmpty())
        return false;
    SqlTransaction transaction(*m_db, member);
    // What the window listed may have gone since.
    if (!exists(*m_db, QStringLiteral("SELECT 1 FROM tblAgents WHERE AgentID = ?"), {visit.agentId}, member)
        || !exists(*m_db, QStringLiteral("SELECT 1 FROM tblPackages WHERE PackageID = ?"), {visit.packageId}, member))
        return false;
    // A visit that day, booked since the window looked (in another window or
    // another copy of the program), stops the booking unless the user agreed
    // to a second one.
    if (!visit.sameDayAgreed && exists(*m_db, SameDayVisits, {visit.groupId, visit.visitDate}, member))
        return false;

    const bool card = visit.payType == QLatin1String("Credit Card");
    const QVariantList values = {
        visit.groupId, visit.confNo, visit.visitDate, visit.arriveTime, Clock::today(),
        visit.patrons, visit.buses, visit.stayLength,
        visit.agent, visit.package, visit.transCo,
        flag(visit.deposit), flag(visit.meeting), flag(visit.luggage), flag(visit.hotel),
        visit.depAmt, visit.luggageFee, visit.nights, visit.rooms, visit.compRooms,
        visit.roomRate, visit.roomAmt, visit.totalRoomAmt, visit.paidPerHead, visit.tripPerHead,
        visit.payType,
        card ? visit.cardType : QString(), card ? maskedCardNumber(visit.cardNumber) : QString(),
        card ? visit.cardExpDate : QString(), card ? visit.nameOnCard : QString(),
        visit.notes, visit.departDate,
        visit.groupName, visit.contact,
        visit.agentId, visit.packageId, visit.transCoId, textOrNull(visit.hotelId),
        visit.packageId, visit.groupId,
    };
    // The group's copies and the package's come from their rows as they are
    // now; a group or package that is gone selects nothing, and an existing
    // confirmation or hotel number stores nothing.
    const int added = execute(member,
        QStringLiteral("INSERT INTO tblNewVisits (GroupID, ConfNo, NextVisit, ArriveTime, AddDate, Patrons, Buses, "
                       "StayLength, Agent, Package, TransCo, Deposit, Meeting, Luggage, Hotel, DepAmt, LuggageFee, "
                       "Nights, Rooms, CompRooms, CompRate, RoomAmt, TotalRoomAmt, PaidPerHead, TripPerHead, PayType, "
                       "CardType, CardNumber, CardExpDate, NameOnCard, Notes, DepartDate, GroupName, Contact, "
                       "AgentID, PackageID, TransCoID, HotelID, Manifest, Contract, Cancel, "
                       "PackageCode, PackageValue, PackageExpires, "
                       "Add1, Add2, City, State, Zip, AreaCode, Phone1, Fax, Email, Junket, Active, Insurance, "
                       "InsExpires, Leisure, TaxID, TripType, W9, Schedule) "
                       "SELECT ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                       "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                       "'NO', 'NO', 'NO', p.PackageCode, p.PackageValue, p.Expires, "
                       "m.Add1, m.Add2, m.City, m.State, m.Zip, m.AreaCode, m.Phone1, m.Fax, m.Email, m.Junket, "
                       "m.Active, m.Insurance, m.InsExpires, m.Leisure, m.TaxID, m.TripType, m.W9, m.Schedule "
                       "FROM tblPackages p, tblMain m WHERE p.PackageID = ? AND m.GroupID = ? "
                       "ON CONFLICT DO NOTHING"),
        values);
    if (added != 1)
        return false;
    refreshNextVisit(visit.groupId, member);
    transaction.commit();
    return true;
}

void DataComponent::refreshNextVisit(const QString &groupId, const QString &member)
{
    execute(member,
            QStringLiteral("UPDATE tblMain SET NextVisit = (SELECT MIN(v.NextVisit) FROM tblNewVisits v "
                           "WHERE v.GroupID = tblMain.GroupID AND %1) WHERE GroupID = ?")
                .arg(Selections::Cancellable),
            {Clock::today(), groupId});
}

QString DataComponent::limitedTo(const QString &sql, Read read)
{
    return read == Read::FirstRow ? sql + QStringLiteral(" LIMIT 1") : sql;
}
