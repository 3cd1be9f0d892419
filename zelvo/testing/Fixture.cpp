/*
 * Builds sample databases for tests. Writer holds one SqlConnection and writes each kind of record
 * with fixed SQL; many of its inserts copy columns from rows already written (group names from
 * tblMain, agent and company names, visit details), so agents, companies and packages must come
 * before groups, groups before visits, and visits before their departures, cancellations and
 * contracts. build writes a small hand-picked sample inside one transaction, with every date
 * counted from a day T. buildLarge writes a generated sample of the given sizes from a fixed-seed
 * generator and, for the visits, from hashes computed in SQL, dropping the indexes first and
 * making them again at the end. Other helpers return records matching build's sample, or turn a
 * file into an older layout or into one left by a killed write.
 */
#include "zelvo/testing/Fixture.h"

#include "platform/Error.h"
#include "zelvo/Schema.h"
#include "zelvo/SqlConnection.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

namespace Fixture {

namespace {

// The operation name given to every statement, so a failing statement's AppError names the
// fixture.
const QString Op = QStringLiteral("Fixture");

// An invalid date is bound as a null QVariant, so the column gets NULL; a Company with no
// insurance end stores NULL in InsEnds.
QVariant dateOrNull(const QDate &d) { return d.isValid() ? QVariant(d) : QVariant(); }

// Rounds to two decimals: 89 × 1.0825 = 96.3425 becomes 9634.25, rounds to 9634 and gives 96.34.
double cents(double v) { return std::round(v * 100.0) / 100.0; }

} // namespace

// Opens in the default Mode::Existing, so the file must already be a database of ours, as
// Schema::createDatabase makes in build and buildLarge.
Writer::Writer(const QString &databaseFile)
    : m_db(std::make_unique<SqlConnection>(databaseFile))
{
}

Writer::~Writer() = default;

// Issued as a plain statement, so the write transaction spans every call until commit(); BEGIN
// IMMEDIATE takes the write lock at once.
void Writer::begin()
{
    m_db->exec(QStringLiteral("BEGIN IMMEDIATE"), {}, Op);
}

void Writer::commit()
{
    m_db->exec(QStringLiteral("COMMIT"), {}, Op);
}

// Runs one statement with positional values and discards its result.
void Writer::exec(const QString &sql, const QVariantList &values)
{
    m_db->exec(sql, values, Op);
}

// Inserts a row from a column map: the table must be known to Schema and each key must match one
// of its column names regardless of case; otherwise DatabaseError is thrown before any SQL runs.
void Writer::insert(const QString &table, const QVariantMap &values)
{
    const Schema::Table *t = Schema::table(table);
    if (!t)
        throw AppError(ErrorNumber::DatabaseError, QStringLiteral("Fixture: no table %1").arg(table));
    const QStringList known = Schema::columnNames(table);
    QStringList columns;
    QStringList marks;
    QVariantList bound;
    // QVariantMap iterates in key order; columns, marks and bound values are appended in the same
    // pass, so the nth column always pairs with the nth value.
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        const auto match = std::find_if(known.cbegin(), known.cend(), [&](const QString &c) {
            return c.compare(it.key(), Qt::CaseInsensitive) == 0;
        });
        if (match == known.cend())
            throw AppError(ErrorNumber::DatabaseError, QStringLiteral("Fixture: no column %1 in %2").arg(it.key(), table));
        // The schema's own spelling is used, quoted as an identifier, so a key written "groupid"
        // is stored under the column as Schema names it.
        columns << QStringLiteral("\"%1\"").arg(*match);
        marks << QStringLiteral("?");
        bound << it.value();
    }
    // Only the schema's table and column names go into the SQL text; every value is bound, and an
    // empty map yields an INSERT with no columns, which SQLite rejects.
    m_db->exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(t->name, columns.join(QLatin1Char(',')), marks.join(QLatin1Char(','))),
               bound, Op);
}

void Writer::add(const Agent &a)
{
    m_db->exec(QStringLiteral("INSERT INTO tblAgents (AgentID, AgentName, Dept, Notes) VALUES (?, ?, ?, ?)"),
               {a.id, a.name, a.dept, a.notes}, Op);
}

// TransCoAdd2, FAX and Email are written empty, URL gets a fixed prefix, Junket 'BUS' and Status
// empty; invalid insurance dates become NULL.
void Writer::add(const Company &c)
{
    m_db->exec(QStringLiteral("INSERT INTO tblTransCo (TransCoID, TransCo, TransCoAdd1, TransCoAdd2, TransCoCity, "
                              "TransCoState, TransCoZip, TransCoContact, TransCoPhone, TransCoFAX, TransCoEmail, "
                              "TransCoURL, InsBegins, InsEnds, TransNotes, Junket, Status) "
                              "VALUES (?, ?, ?, '', ?, ?, ?, ?, ?, '', '', 'http://www.', ?, ?, ?, 'BUS', '')"),
               {c.id, c.name, c.add1, c.city, c.state, c.zip, c.contact, c.phone, dateOrNull(c.insBegins),
                dateOrNull(c.insEnds), c.notes},
               Op);
}

void Writer::add(const Package &p)
{
    m_db->exec(QStringLiteral("INSERT INTO tblPackages (PackageID, Package, PackageCode, PackageValue, Starts, Expires, "
                              "Contents) VALUES (?, ?, ?, ?, ?, ?, ?)"),
               {p.id, p.name, p.code, p.value, dateOrNull(p.starts), dateOrNull(p.expires), p.contents}, Op);
}

// Agent and TransCo name columns are read by subselects from tblAgents and tblTransCo, so agentId
// and transCoId are each bound twice; an id without a row there leaves that name NULL, which is
// why agents and companies are added before groups.
void Writer::add(const Group &g)
{
    m_db->exec(QStringLiteral(
                   "INSERT INTO tblMain (GroupID, GroupName, Contact, Add1, Add2, City, State, Zip, AreaCode, Phone1, Fax, "
                   "Email, URL, Junket, Active, Reserve, Insurance, InsExpires, W9, IsCorp, Leisure, TaxID, Schedule, "
                   "TripsPerYear, TripType, PrefDay, PrefTime, Miles, Notes, AgentID, Agent, TransCoID, TransCo, Trips, "
                   "TotalPatrons, TotalCoinIn, AvgCoinIn, TotalPaidPerHead, LastVisit, NextVisit, Cancel) "
                   "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                   "(SELECT AgentName FROM tblAgents WHERE AgentID = ?), ?, "
                   "(SELECT TransCo FROM tblTransCo WHERE TransCoID = ?), ?, ?, ?, ?, ?, ?, ?, ?)"),
               {g.id, g.name, g.contact, g.add1, g.add2, g.city, g.state, g.zip, g.areaCode, g.phone1, g.fax, g.email,
                g.url, g.junket, g.active, g.reserve, g.insurance, dateOrNull(g.insExpires), g.w9, g.isCorp, g.leisure,
                g.taxId, g.schedule, g.tripsPerYear, g.tripType, g.prefDay, g.prefTime, g.miles, g.notes, g.agentId,
                g.agentId, g.transCoId, g.transCoId, g.trips, g.totalPatrons, g.totalCoinIn, g.avgCoinIn,
                g.totalPaidPerHead, dateOrNull(g.lastVisit), dateOrNull(g.nextVisit), g.cancel},
               Op);
}

// Adds count visits numbered "900.0", "900.1" and so on, the ith on dayOf(i) with i + 1 patrons,
// in its own transaction; called between begin() and commit(), SQLite refuses the nested BEGIN.
void Writer::addVisits(const QString &groupId, int count, const std::function<QDate(int)> &dayOf)
{
    begin();
    for (int i = 0; i < count; ++i)
        add(Visit{.groupId = groupId, .confNo = QStringLiteral("900.%1").arg(i), .date = dayOf(i), .patrons = 1 + i});
    commit();
}

// Inserts through a SELECT on the group's tblMain row, so contact, address, agent and company
// columns are copied from the group; the package columns come from a LEFT JOIN and stay NULL when
// packageId names no package.
void Writer::add(const Visit &v)
{
    // A hotel stay departs after its nights, counting at least one: hotel YES with 0 nights
    // departs the next day; any other visit departs on its own day.
    const QDate departs = v.hotel == QLatin1String("YES") ? v.date.addDays(std::max(1, v.nights)) : v.date;
    // The room rate with 8.25% tax: 89.00 gives 96.34.
    const double roomAmt = cents(v.compRate * 1.0825);
    // AddDate defaults to 30 days before the visit; TotalRoomAmt is roomAmt × rooms × nights (at
    // least 1), e.g. 96.34 × 20 × 1 = 1926.80; TripPerHead is paidPerHead × patrons; an empty
    // hotelId stores NULL, and an empty active takes the group's Active.
    QSqlQuery q = m_db->exec(
        QStringLiteral(
            "INSERT INTO tblNewVisits (GroupID, ConfNo, NextVisit, ArriveTime, AddDate, Patrons, Buses, StayLength, "
            "Hotel, Nights, Rooms, CompRooms, CompRate, RoomAmt, TotalRoomAmt, HotelID, Manifest, Contract, Cancel, "
            "PackageID, Package, PackageCode, PackageValue, PackageExpires, DepartDate, PaidPerHead, TripPerHead, "
            "PayType, Active, GroupName, Contact, Add1, Add2, City, State, Zip, AreaCode, Phone1, Fax, Email, Junket, "
            "Insurance, InsExpires, Leisure, TaxID, TripType, W9, Schedule, Agent, AgentID, TransCo, TransCoID, Notes) "
            "SELECT ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, NULLIF(?, ''), ?, ?, ?, p.PackageID, p.Package, "
            "p.PackageCode, p.PackageValue, p.Expires, ?, ?, ?, ?, COALESCE(NULLIF(?, ''), m.Active), m.GroupName, "
            "m.Contact, m.Add1, m.Add2, m.City, m.State, m.Zip, m.AreaCode, m.Phone1, m.Fax, m.Email, m.Junket, "
            "m.Insurance, m.InsExpires, m.Leisure, m.TaxID, m.TripType, m.W9, m.Schedule, m.Agent, m.AgentID, "
            "m.TransCo, m.TransCoID, '' FROM tblMain m LEFT JOIN tblPackages p ON p.PackageID = ? WHERE m.GroupID = ?"),
        {v.groupId, v.confNo, v.date, v.arrive, v.addDate.isValid() ? v.addDate : v.date.addDays(-30), v.patrons,
         v.buses, v.stayLength, v.hotel, v.nights, v.rooms, v.compRooms, v.compRate, roomAmt,
         cents(roomAmt * v.rooms * std::max(1, v.nights)), v.hotelId, v.manifest, v.contract, v.cancel, departs,
         v.paidPerHead, cents(v.paidPerHead * v.patrons), v.payType, v.active, v.packageId, v.groupId},
        Op);
    // No tblMain row for the group means the SELECT yields nothing and no visit is written; that
    // is reported here rather than left silent.
    if (q.numRowsAffected() != 1)
        throw AppError(ErrorNumber::DatabaseError, QStringLiteral("Fixture: no group %1 for visit %2").arg(v.groupId, v.confNo));
}

// Copies GroupID, GroupName and ConfNo from the visit, then writes the departure's dates, coin-in
// and keys back onto the visit, so the visit must exist first.
void Writer::add(const Departure &d)
{
    // A departure without its own arrival date arrived the day it departed.
    const QDate arrived = d.arriveDate.isValid() ? d.arriveDate : d.departDate;
    // A departed visit always carries its visit key.
    const QString visitId = d.visitId.isEmpty() ? QStringLiteral("V") + d.confNo : d.visitId;
    QSqlQuery q = m_db->exec(
        QStringLiteral("INSERT INTO tblDepartures (GroupID, GroupName, ConfNo, ArriveDate, ArriveTime, DepartDate, "
                       "DepartTime, Patrons, BusNo, StayLength, DepartureID, VisitID) "
                       "SELECT v.GroupID, v.GroupName, v.ConfNo, ?, ?, ?, ?, ?, ?, ?, NULLIF(?, ''), NULLIF(?, '') "
                       "FROM tblNewVisits v WHERE v.GroupID = ? AND v.ConfNo = ?"),
        {arrived, d.arriveTime, d.departDate, d.departTime, d.patrons, d.busNo, d.stayLength, d.departureId, visitId,
         d.groupId, d.confNo},
        Op);
    // Zero rows means no visit with that group and ConfNo; the visit update below is then never
    // reached.
    if (q.numRowsAffected() != 1)
        throw AppError(ErrorNumber::DatabaseError, QStringLiteral("Fixture: no visit %1 %2 departs").arg(d.groupId, d.confNo));
    // AvgCoinIn is coin-in per patron, 0 when patrons is 0 so nothing divides by zero: 9500 over
    // 38 patrons gives 250.00. LastVisit becomes the departure date.
    m_db->exec(QStringLiteral("UPDATE tblNewVisits SET ArriveDate = ?, DepartDate = ?, DepartTime = ?, CoinIn = ?, "
                              "AvgCoinIn = ?, LastVisit = ?, VisitID = NULLIF(?, '') WHERE GroupID = ? AND ConfNo = ?"),
               {arrived, d.departDate, d.departTime, d.coinIn, d.patrons > 0 ? cents(d.coinIn / d.patrons) : 0.0,
                d.departDate, visitId, d.groupId, d.confNo},
               Op);
}

// The cancellation copies its columns from the visit, with CancelDate taken from the visit's
// NextVisit and CancelledOn from the record; the visit is then marked Cancel = 'YES'.
void Writer::add(const Cancellation &c)
{
    QSqlQuery q = m_db->exec(
        QStringLiteral("INSERT INTO tblCancel (GroupID, GroupName, ConfNo, TransCo, TransCoID, Contact, Agent, Junket, "
                       "AreaCode, Phone1, Patrons, CancelDate, CancelledOn) SELECT GroupID, GroupName, ConfNo, TransCo, "
                       "TransCoID, Contact, Agent, Junket, AreaCode, Phone1, Patrons, NextVisit, ? FROM tblNewVisits "
                       "WHERE GroupID = ? AND ConfNo = ?"),
        {dateOrNull(c.cancelledOn), c.groupId, c.confNo}, Op);
    // The visit must exist, or no cancellation row is written and the visit is left unmarked.
    if (q.numRowsAffected() != 1)
        throw AppError(ErrorNumber::DatabaseError, QStringLiteral("Fixture: no visit %1 %2 to cancel").arg(c.groupId, c.confNo));
    m_db->exec(QStringLiteral("UPDATE tblNewVisits SET Cancel = 'YES' WHERE GroupID = ? AND ConfNo = ?"),
               {c.groupId, c.confNo}, Op);
}

void Writer::add(const Deletion &d)
{
    m_db->exec(QStringLiteral("INSERT INTO tblDeletes (GroupID, GroupName, Contact, City, AreaCode, Phone1, Trips, "
                              "TotalPaidPerHead, DeleteDate) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
               {d.groupId, d.groupName, d.contact, d.city, d.areaCode, d.phone1, d.trips, d.totalPaidPerHead,
                dateOrNull(d.deleteDate)},
               Op);
}

// The contract takes rooms, nights, package and contact columns from the visit and computes its
// money from roomRate: with 100 a night, 10 rooms and 2 nights, TaxAmt 8.25, RoomAfterTax 108.25,
// TotalTax 165.00, TotalRoomAmt and TotalAmt 2165.00, and a deposit of 200 leaves 1965.00 due; 0
// nights counts as one. Card fields are filled with blank-line underscores.
void Writer::add(const Contract &c)
{
    QSqlQuery q = m_db->exec(
        QStringLiteral(
            "INSERT INTO tblContract (ContractID, GroupName, TransCo, Contact, Email, Fax, Add1, Add2, Agent, Package, "
            "Notes, City, Phone, ArriveDate, ArriveTime, DepartDate, DepartTime, Patrons, Buses, Rooms, CompRooms, "
            "Nights, StayLength, RoomRate, TaxRate, TaxAmt, RoomAfterTax, TotalTax, TotalRoomAmt, BagFee, DepositAmt, "
            "TotalAmt, BalanceDue, PayType, CardType, NameOnCard, CardNumber, ExpDate, CheckNumber, FakeCardNo, "
            "GroupID, ConfNo, Hotel, Active, TransCoID, PackageID) "
            "SELECT ?, GroupName, TransCo, Contact, Email, Fax, Add1, Add2, Agent, Package, '', "
            "City || ', ' || State || ' ' || Zip, AreaCode || '-' || Phone1, NextVisit, ArriveTime, DepartDate, "
            "'17:00:00', Patrons, Buses, Rooms, CompRooms, Nights, StayLength, ?, 0.0825, ROUND(? * 0.0825, 2), "
            "ROUND(? * 1.0825, 2), ROUND(? * 0.0825 * Rooms * MAX(Nights, 1), 2), "
            "ROUND(? * 1.0825 * Rooms * MAX(Nights, 1), 2), LuggageFee, ?, "
            "ROUND(? * 1.0825 * Rooms * MAX(Nights, 1), 2), ROUND(? * 1.0825 * Rooms * MAX(Nights, 1), 2) - ?, "
            "PayType, '', '', '________________', '__/____', '_________', '', GroupID, ConfNo, Hotel, ?, TransCoID, "
            "PackageID FROM tblNewVisits WHERE GroupID = ? AND ConfNo = ?"),
        {c.contractId, c.roomRate, c.roomRate, c.roomRate, c.roomRate, c.roomRate, c.depositAmt, c.roomRate,
         c.roomRate, c.depositAmt, c.active, c.groupId, c.confNo},
        Op);
    // No matching visit means no contract, and the visit's Contract flag below is left untouched.
    if (q.numRowsAffected() != 1)
        throw AppError(ErrorNumber::DatabaseError, QStringLiteral("Fixture: no visit %1 %2 for a contract").arg(c.groupId, c.confNo));
    m_db->exec(QStringLiteral("UPDATE tblNewVisits SET Contract = 'YES' WHERE GroupID = ? AND ConfNo = ?"),
               {c.groupId, c.confNo}, Op);
}

// Address, phone, party type, rate, hotel and tax rate are fixed; a party without an end date ends
// on the day it starts.
void Writer::add(const Event &e)
{
    m_db->exec(QStringLiteral("INSERT INTO tblEvents (AcctNo, EventID, Company, Add1, Add2, FullCity, AreaCode, Phone1, "
                              "Fax, Phone1Ext, Email, Contact1, Contact2, Agent, PartyType, Location, PartyStart, PartyEnd, "
                              "PartyStartTime, PartyEndTime, Guests, EventRate, Hotel, RoomBlock, TaxRate, Menu, BevNeed, "
                              "PublicNeed, SetUpNeed, StaffNeed, SpecialNeed, HotelNeed, Notes) "
                              "VALUES (?, ?, ?, '200 Event Way', '', 'Las Vegas, NV 89109', 702, '702-555-0200', '', '', "
                              "'', ?, ?, ?, 'Dinner', ?, ?, ?, ?, ?, ?, 1500, 'NO', 'NONE ', 0.0825, '', '', '', '', "
                              "'', '', '', '')"),
               {e.acctNo, e.eventId, e.company, e.contact1, e.contact2, e.agent, e.location, e.partyStart,
                e.partyEnd.isValid() ? e.partyEnd : e.partyStart, e.startTime, e.endTime, e.guests},
               Op);
}

// Updates every row of tblTaxRate; a table with no rows stays without a rate and no error is
// raised.
void Writer::setTaxRate(double rate)
{
    m_db->exec(QStringLiteral("UPDATE tblTaxRate SET TaxRate = ?"), {rate}, Op);
}

void Writer::setCasinoName(const QString &name)
{
    m_db->exec(QStringLiteral("UPDATE tblCasino SET CasinoName = ?"), {name}, Op);
}

// The family's row in tblCounters is found by Keys::counterField; a family with no row changes
// nothing and raises no error.
void Writer::setCounter(KeyFamily family, qint64 lastIssued)
{
    m_db->exec(QStringLiteral("UPDATE tblCounters SET Value = ? WHERE Family = ?"), {lastIssued, Keys::counterField(family)}, Op);
}

// ---------------------------------------------------------------------------

DataComponent::Departure waitingDeparture(const QDate &today)
{
    // A departure record for ValleyBingo's visit 6.72, which build writes three days before T with
    // a manifest but no departure; its dates are counted from today the same way.
    DataComponent::Departure d;
    d.groupName = QStringLiteral("Valley Bingo Friends");
    d.groupId = Ids::ValleyBingo;
    d.confNo = QStringLiteral("6.72");
    d.busNo = QStringLiteral("---");
    d.arriveDate = today.addDays(-3);
    d.arriveTime = QTime(8, 0);
    d.departDate = today.addDays(-3);
    d.departTime = QTime(13, 0);
    d.patrons = 40;
    d.package = Schema::PlaceholderPackage;
    d.packageId = Schema::PlaceholderPackageID;
    d.agent = QStringLiteral("Maria Lopez");
    d.coinIn = 1000;
    d.avgCoinIn = 25;
    d.stayLength = 6;
    d.hotel = QStringLiteral("NO");
    d.paidPerHead = 2.5;
    d.buses = 1;
    d.departureId = QStringLiteral("D5.2");
    d.visitId = QStringLiteral("V5.2");
    return d;
}

NewVisit nextBooking(const QDate &today)
{
    NewVisit v;
    v.groupId = Ids::SunsetSeniors;
    v.confNo = QStringLiteral("21.84");
    v.groupName = QStringLiteral("Sunset Seniors Club");
    v.agent = QStringLiteral("Maria Lopez");
    v.agentId = QStringLiteral("A2");
    v.package = QStringLiteral("GOLD PLAY");
    v.packageId = QStringLiteral("P3.2");
    v.transCoId = QStringLiteral("4");
    v.payType = QStringLiteral("Check");
    v.visitDate = today.addDays(7);
    v.departDate = v.visitDate;
    v.arriveTime = QTime(8, 0);
    return v;
}

// Each statement runs on its own outside any transaction, which VACUUM needs; DROP INDEX without
// IF EXISTS throws DatabaseError when any of the six indexes is missing.
void toLayout6(const QString &databaseFile)
{
    SqlConnection db(databaseFile);
    for (const char *index : {"ixMainCharts", "ixVisitsOpenColumns", "ixVisitsDepartedUncontracted", "ixVisitsNextOpen",
                              "ixVisitsLatest", "ixMainGroupIDName"})
        db.exec(QStringLiteral("DROP INDEX %1").arg(QLatin1String(index)), {}, Op);
    // Sets SQLite's user_version of the file to 6.
    db.exec(QStringLiteral("PRAGMA user_version = 6"), {}, Op);
    // Without the pages the indexes leave free.
    db.exec(QStringLiteral("VACUUM"), {}, Op);
}

// Leaves databaseFile with a hot rollback journal: it copies the file and its journal while a
// large write is open, rolls the write back, then puts the copies in place of the file.
void leaveHotJournal(const QString &databaseFile)
{
    // The file and its journal are taken in the middle of a write, as the
    // kill leaves them; the write itself is rolled back. A plain connection:
    // the file keeps its layout.
    const QString killed = databaseFile + QStringLiteral(".killed");
    const QString journal = QStringLiteral("-journal");
    const QString name = QStringLiteral("killed write");
    bool taken = false;
    {
        // A connection of its own name; it must be out of scope before removeDatabase below, which
        // is why it lives in the inner block.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(databaseFile);
        // When the file cannot be opened, taken stays false and the function throws below.
        if (db.open()) {
            QSqlQuery q(db);
            // A cache of a few pages: the write spills into the file, its
            // journal synced (and so marked whole) first.
            taken = q.exec(QStringLiteral("PRAGMA cache_size = 2")) && q.exec(QStringLiteral("BEGIN IMMEDIATE"))
                    && q.exec(QStringLiteral("UPDATE tblStates SET StateFull = StateFull || '.'"))
                    && q.exec(QStringLiteral("CREATE TABLE tblKilledWrite AS WITH RECURSIVE n(i) AS (SELECT 1 UNION "
                                             "ALL SELECT i + 1 FROM n WHERE i < 200) SELECT randomblob(4000) AS "
                                             "Filler FROM n"))
                    && QFile::copy(databaseFile, killed) && QFile::copy(databaseFile + journal, killed + journal);
            // Runs whether or not the chain above succeeded; the && chain stops at the first
            // failing step, and QFile::copy fails when a ".killed" file is already there.
            q.exec(QStringLiteral("ROLLBACK"));
            q.finish();
            db.close();
        }
    }
    // Called after the block ends, when no QSqlDatabase handle of this name is left.
    QSqlDatabase::removeDatabase(name);
    // The original is removed and both copies are renamed into place; if any step fails, or the
    // write was never taken, PathFileAccess is thrown and the file may be left part-way.
    if (!taken || !QFile::remove(databaseFile) || !QFile::rename(killed, databaseFile)
        || !QFile::rename(killed + journal, databaseFile + journal))
        throw AppError(ErrorNumber::PathFileAccess, QStringLiteral("%1: no journal to leave.").arg(databaseFile));
}

// The small sample: a new database in folder, every row written in one transaction from begin() to
// commit(), each date counted from T so that a test chooses what is past, today and ahead. Returns
// the new file's path.
QString build(const QString &folder, const QDate &T)
{
    const QString path = Schema::createDatabase(folder);
    Writer w(path);
    w.begin();
    w.setCasinoName(QStringLiteral("Silver Mesa Casino"));
    w.setTaxRate(0.0825);

    // Three agents; the last is in another department.
    w.add(Agent{.id = QStringLiteral("A2"), .name = QStringLiteral("Maria Lopez")});
    w.add(Agent{.id = QStringLiteral("A4"), .name = QStringLiteral("Tom Becker")});
    w.add(Agent{.id = QStringLiteral("A6"), .name = QStringLiteral("Ann Ito"), .dept = QStringLiteral("Hotel Sales")});
    w.setCounter(KeyFamily::Agent, 3);

    // Insurance windows around T: the first covers T, the second ended ten days before, the third
    // ends on T.
    w.add(Company{.id = QStringLiteral("4"), .name = QStringLiteral("Desert Sun Coaches"),
                  .insBegins = T.addDays(-165), .insEnds = T.addDays(200)});
    w.add(Company{.id = QStringLiteral("6"), .name = QStringLiteral("Blue Line Motorcoach"),
                  .city = QStringLiteral("Phoenix"), .state = QStringLiteral("AZ"), .zip = QStringLiteral("85001"),
                  .phone = QStringLiteral("602-555-0100"), .insBegins = T.addDays(-375), .insEnds = T.addDays(-10)});
    w.add(Company{.id = QStringLiteral("8"), .name = QStringLiteral("Canyon Express"),
                  .city = QStringLiteral("St. George"), .state = QStringLiteral("UT"), .zip = QStringLiteral("84770"),
                  .phone = QStringLiteral("435-555-0100"), .insBegins = T.addDays(-365), .insEnds = T});
    w.setCounter(KeyFamily::TransCo, 4);

    // Packages: the first runs past T, the second expires on T, the third expired 30 days before.
    w.add(Package{.id = QStringLiteral("P3.2"), .name = QStringLiteral("GOLD PLAY"), .code = QStringLiteral("GP-100"),
                  .value = 25, .starts = T.addDays(-60), .expires = T.addDays(90),
                  .contents = QStringLiteral("$25 free play and a buffet")});
    w.add(Package{.id = QStringLiteral("P4.8"), .name = QStringLiteral("SILVER SLOTS"), .code = QStringLiteral("SS-50"),
                  .value = 10, .starts = T.addDays(-90), .expires = T, .contents = QStringLiteral("$10 slot play")});
    w.add(Package{.id = QStringLiteral("P6.4"), .name = QStringLiteral("SPRING FLING"), .code = QStringLiteral("SF-2026"),
                  .value = 15, .starts = T.addDays(-120), .expires = T.addDays(-30),
                  .contents = QStringLiteral("$15 food credit")});
    w.setCounter(KeyFamily::Package, 4);

    // Each group covers its own case: a visit due today, insurance already expired, an AIR group
    // with no company id, an inactive group insured until T, a reserve group insured until
    // tomorrow, and notes with a percent sign, underscores, double quotes and apostrophes.
    w.add(Group{.id = Ids::SunsetSeniors, .name = QStringLiteral("Sunset Seniors Club"), .insurance = QStringLiteral("YES"),
                .insExpires = T.addDays(200), .contact = QStringLiteral("Ruth Miller"), .schedule = QStringLiteral("Weekly"),
                .tripType = QStringLiteral("Day Trip"), .prefDay = QStringLiteral("Tuesday"),
                .prefTime = QStringLiteral("Morning"), .miles = 120, .agentId = QStringLiteral("A2"),
                .transCoId = QStringLiteral("4"), .trips = 12, .totalPatrons = 480, .totalCoinIn = 125000.00,
                .avgCoinIn = 260.42, .totalPaidPerHead = 450.01, .lastVisit = T.addDays(-7), .nextVisit = T});
    w.add(Group{.id = Ids::ValleyBingo, .name = QStringLiteral("Valley Bingo Friends"), .insurance = QStringLiteral("YES"),
                .insExpires = T.addDays(-10), .w9 = QStringLiteral("NO"), .contact = QStringLiteral("Gil Ortiz"),
                .city = QStringLiteral("Phoenix"), .state = QStringLiteral("AZ"), .zip = QStringLiteral("85001"),
                .areaCode = 602, .schedule = QStringLiteral("Monthly"), .tripsPerYear = 12,
                .tripType = QStringLiteral("Overnight"), .prefDay = QStringLiteral("Friday"),
                .prefTime = QStringLiteral("Evening"), .miles = 290, .agentId = QStringLiteral("A2"),
                .transCoId = QStringLiteral("6"), .trips = 3, .totalPatrons = 120, .totalCoinIn = 9999.99,
                .avgCoinIn = 83.33, .totalPaidPerHead = 0.01, .lastVisit = T.addDays(-40), .nextVisit = T.addDays(1)});
    w.add(Group{.id = Ids::NorthernLights, .name = QStringLiteral("Northern Lights Air Club"), .junket = QStringLiteral("AIR"),
                .contact = QStringLiteral("Erik Sund"), .city = QStringLiteral("Anchorage"), .state = QStringLiteral("AK"),
                .zip = QStringLiteral("99501"), .areaCode = 907, .schedule = QStringLiteral("Irregular"), .tripsPerYear = 2,
                .tripType = QStringLiteral("Tournament"), .prefTime = QStringLiteral("Late Night"), .miles = 2300,
                .agentId = QStringLiteral("A4"), .trips = 2, .totalPatrons = 60, .totalCoinIn = 50000.00,
                .avgCoinIn = 833.33, .totalPaidPerHead = 1200.01, .nextVisit = T.addDays(45)});
    w.add(Group{.id = Ids::LakesideChurch, .name = QStringLiteral("Lakeside Church Group"), .active = QStringLiteral("NO"),
                .insurance = QStringLiteral("YES"), .insExpires = T, .w9 = QStringLiteral("NO"),
                .contact = QStringLiteral("Rev. Amos Hall"), .city = QStringLiteral("Fresno"), .state = QStringLiteral("CA"),
                .zip = QStringLiteral("93701"), .areaCode = 559, .schedule = QStringLiteral("Quarterly"), .tripsPerYear = 4,
                .tripType = QStringLiteral("Meeting"), .miles = 400, .agentId = QStringLiteral("A4"),
                .transCoId = QStringLiteral("8"), .trips = 5, .totalPatrons = 200, .totalCoinIn = 10000.00,
                .avgCoinIn = 50.00, .nextVisit = T.addDays(5)});
    w.add(Group{.id = Ids::MapleLeaf, .name = QStringLiteral("Maple Leaf Tours"), .reserve = QStringLiteral("YES"),
                .insurance = QStringLiteral("YES"), .insExpires = T.addDays(1), .contact = QStringLiteral("Claire Roy"),
                .city = QStringLiteral("Toronto"), .state = QStringLiteral("ON"), .zip = QStringLiteral("M5H 2N2"),
                .areaCode = 416, .schedule = QStringLiteral("SemiAnnual"), .tripsPerYear = 2,
                .tripType = QStringLiteral("Cruise"), .miles = 2200, .agentId = QStringLiteral("A6"),
                .transCoId = QStringLiteral("8"), .trips = 1, .totalPatrons = 30, .totalCoinIn = 999.99,
                .avgCoinIn = 33.33, .nextVisit = T.addDays(90)});
    w.add(Group{.id = Ids::OBriens, .name = Ids::OBriensName, .contact = QStringLiteral("Sean O'Brien"),
                .city = QStringLiteral("Nowhere"), .state = QStringLiteral("XX"), .zip = QStringLiteral("00000"),
                .schedule = QStringLiteral("Other"), .tripType = QStringLiteral("Other"), .miles = 50,
                .notes = QStringLiteral("Wants 10% off; the \"_Club_\" spelling is theirs; it's O'Brien's"),
                .agentId = QStringLiteral("A6"), .nextVisit = T.addDays(20)});
    w.setCounter(KeyFamily::Group, 8);
    // Two deleted groups, one 30 and one 400 days back.
    w.add(Deletion{.groupId = QStringLiteral("B18.69"), .groupName = QStringLiteral("Old Timers Club"),
                   .trips = 4, .totalPaidPerHead = 80.01, .deleteDate = T.addDays(-30)});
    w.add(Deletion{.groupId = QStringLiteral("B21.36"), .groupName = QStringLiteral("Desert Rose Society"),
                   .city = QStringLiteral("Tucson, AZ"), .areaCode = 520, .deleteDate = T.addDays(-400)});

    // Takes the Visit by value, so each call fills only group, ConfNo and date and keeps the other
    // fields as written at the call.
    auto visit = [&](const QString &group, const QString &conf, int day, Visit v) {
        v.groupId = group;
        v.confNo = conf;
        v.date = T.addDays(day);
        w.add(v);
    };
    const QString yes = QStringLiteral("YES");
    // 3.36 and 5.04 depart below, 6.72 three days back is left without a departure (the one
    // waitingDeparture describes), 8.4 falls on T.
    visit(Ids::SunsetSeniors, QStringLiteral("3.36"), -120, Visit{.manifest = yes, .contract = yes});
    visit(Ids::SunsetSeniors, QStringLiteral("5.04"), -7, Visit{.manifest = yes});
    visit(Ids::ValleyBingo, QStringLiteral("6.72"), -3, Visit{.manifest = yes});
    visit(Ids::SunsetSeniors, QStringLiteral("8.4"), 0, Visit{});
    // A one-night hotel stay: room amount 96.34, total 1926.80 for 20 rooms, departing T + 2; its
    // rooms are cancelled and it gets a contract below.
    visit(Ids::ValleyBingo, QStringLiteral("10.08"), 1,
          Visit{.hotel = yes, .nights = 1, .rooms = 20, .compRooms = 1, .compRate = 89.00, .hotelId = QStringLiteral("3.34"),
                .manifest = yes, .packageId = QStringLiteral("P3.2"), .payType = QStringLiteral("Credit Card")});
    // Two nights at 79.00: room amount 85.52 and total 85.52 × 10 × 2 = 1710.40, departing T + 7.
    visit(Ids::LakesideChurch, QStringLiteral("11.76"), 5,
          Visit{.hotel = yes, .nights = 2, .rooms = 10, .compRate = 79.00, .hotelId = QStringLiteral("5.01")});
    // 13.44 is cancelled below; 15.12 is the same trip 45 days out, the day set as that group's
    // NextVisit.
    visit(Ids::NorthernLights, QStringLiteral("13.44"), 10,
          Visit{.patrons = 30, .buses = 0, .hotel = yes, .nights = 3, .rooms = 15, .compRate = 99.00,
                .hotelId = QStringLiteral("6.68")});
    visit(Ids::NorthernLights, QStringLiteral("15.12"), 45,
          Visit{.patrons = 30, .buses = 0, .hotel = yes, .nights = 3, .rooms = 15, .compRate = 99.00,
                .hotelId = QStringLiteral("8.35")});
    visit(Ids::MapleLeaf, QStringLiteral("16.8"), 90, Visit{});
    visit(Ids::SunsetSeniors, QStringLiteral("18.48"), 200, Visit{});
    visit(Ids::OBriens, QStringLiteral("20.16"), 20, Visit{});
    w.setCounter(KeyFamily::ConfNo, 12);
    w.setCounter(KeyFamily::Hotel, 5);

    // Both arrive the day they depart; coin-in per patron becomes 250.00 (9500 / 38) and 300.00
    // (12300 / 41).
    w.add(Departure{.groupId = Ids::SunsetSeniors, .confNo = QStringLiteral("3.36"), .departDate = T.addDays(-120),
                    .patrons = 38, .busNo = QStringLiteral("12"), .coinIn = 9500, .departureId = QStringLiteral("D2.6"),
                    .visitId = QStringLiteral("V2.6")});
    w.add(Departure{.groupId = Ids::SunsetSeniors, .confNo = QStringLiteral("5.04"), .departDate = T.addDays(-7),
                    .patrons = 41, .coinIn = 12300, .departureId = QStringLiteral("D3.9"), .visitId = QStringLiteral("V3.9")});
    w.setCounter(KeyFamily::Departure, 3);
    w.setCounter(KeyFamily::Visit, 3);

    // Cancelled two days before T; the cancellation's CancelDate is the visit's own day, T + 10.
    w.add(Cancellation{.groupId = Ids::NorthernLights, .confNo = QStringLiteral("13.44"), .cancelledOn = T.addDays(-2)});
    // The hotel rooms of 10.08 were called off: the hotel cancellation sheet prints that visit.
    w.exec(QStringLiteral("UPDATE tblNewVisits SET Cancellation = 'YES' WHERE ConfNo = '10.08'"));

    // Must follow the visits, since each contract reads rooms, nights and package from its visit.
    w.add(Contract{.contractId = QStringLiteral("3.52"), .groupId = Ids::ValleyBingo, .confNo = QStringLiteral("10.08"),
                   .depositAmt = 200});
    w.add(Contract{.contractId = QStringLiteral("5.28"), .groupId = Ids::SunsetSeniors, .confNo = QStringLiteral("3.36")});
    w.setCounter(KeyFamily::Contract, 3);

    // One party ahead of T, one long past; both end on the day they start.
    w.add(Event{.acctNo = QStringLiteral("8.1"), .eventId = 1, .company = QStringLiteral("Acme Corp Holiday Party"),
                .partyStart = T.addDays(20), .guests = 150, .agent = QStringLiteral("Maria Lopez")});
    w.add(Event{.acctNo = QStringLiteral("13.5"), .eventId = 2, .company = QStringLiteral("Smith Wedding Reception"),
                .partyStart = T.addDays(-400), .guests = 80, .agent = QStringLiteral("Tom Becker"),
                .location = QStringLiteral("Garden Terrace")});
    w.setCounter(KeyFamily::Event, 3);
    // Ends the transaction begun at the top; an exception before this leaves it open on the
    // connection Writer closes.
    w.commit();
    return path;
}

// ---------------------------------------------------------------------------
// The large sample.

namespace {

// Word lists the large sample draws from; agents combine first and last names in order, other rows
// pick uniformly.
const char *const FirstNames[] = {"Maria", "James", "Linda", "Robert", "Patricia", "Michael", "Barbara", "William",
                                  "Elizabeth", "David", "Jennifer", "Richard", "Susan", "Joseph", "Jessica", "Thomas",
                                  "Sarah", "Charles", "Karen", "Daniel"};
const char *const LastNames[] = {"Smith", "Johnson", "Williams", "Brown", "Jones", "Garcia", "Miller", "Davis",
                                 "Rodriguez", "Martinez", "Hernandez", "Lopez", "Gonzalez", "Wilson", "Anderson",
                                 "Thomas", "Taylor", "Moore", "Jackson", "Martin", "Lee", "Perez", "Thompson", "White"};
const char *const Places[] = {"Sunset", "Valley", "Mountain", "Lakeside", "River", "Desert", "Pine", "Harbor",
                              "Prairie", "Canyon", "Maple", "Cedar", "Golden", "Silver", "Northern", "Southern",
                              "Eastside", "Westside", "Hillcrest", "Meadow"};
const char *const Kinds[] = {"Seniors Club", "Bingo Friends", "Travel Club", "Church Group", "Social Club",
                             "Card Players", "Retirees", "Lions Club", "Garden Club", "Tours"};
const char *const CompanyKinds[] = {"Coaches", "Motorcoach", "Tours", "Charter Lines", "Express"};
const char *const PackageWords[] = {"GOLD", "SILVER", "BRONZE", "PLATINUM", "DIAMOND", "LUCKY", "JACKPOT", "HOLIDAY"};
const char *const Schedules[] = {"Daily", "2 Times A Week", "3 Times A Week", "4 Times A Week", "5 Times A Week",
                                 "6 Times A Week", "Weekly", "SemiMonthly", "Monthly", "Quarterly", "SemiAnnual",
                                 "Annual", "Irregular"};
const char *const TripTypes[] = {"Day Trip", "Overnight", "Tournament", "Golf Outing", "Tennis Outing", "Cruise",
                                 "Meeting", "Party", "Convention", "Sporting Event", "Other"};
const char *const PrefDays[] = {"No Preference", "Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday",
                                "Saturday"};
const char *const PrefTimes[] = {"No Preference", "Morning", "Afternoon", "Evening", "Late Night"};
struct City
{
    const char *city;
    const char *state;
    const char *zip;
    int areaCode;
};
const City Cities[] = {{"Las Vegas", "NV", "89101", 702}, {"Reno", "NV", "89501", 775}, {"Phoenix", "AZ", "85001", 602},
                       {"Tucson", "AZ", "85701", 520}, {"Los Angeles", "CA", "90001", 213},
                       {"San Diego", "CA", "92101", 619}, {"Fresno", "CA", "93701", 559},
                       {"Salt Lake City", "UT", "84101", 801}, {"Albuquerque", "NM", "87101", 505},
                       {"Denver", "CO", "80201", 303}, {"Boise", "ID", "83701", 208}, {"Portland", "OR", "97201", 503},
                       {"Toronto", "ON", "M5H 2N2", 416}, {"Anchorage", "AK", "99501", 907}};

// An array's element count as int, taken at compile time.
template <typename T, std::size_t N>
constexpr int count(const T (&)[N]) { return int(N); }

// A uniform pick from the first n entries; n must be at least 1. Entries are ASCII, read as
// Latin-1.
QString pick(std::mt19937 &rng, const char *const *list, int n)
{
    return QString::fromLatin1(list[std::uniform_int_distribution<int>(0, n - 1)(rng)]);
}

// Inclusive at both ends: between(rng, 1, 100) returns 1 through 100.
int between(std::mt19937 &rng, int low, int high)
{
    return std::uniform_int_distribution<int>(low, high)(rng);
}

// True for draws 1 through percent: 85 succeeds on 85 of 100 values, 0 never and 100 always.
bool chance(std::mt19937 &rng, int percent)
{
    return between(rng, 1, 100) <= percent;
}

} // namespace

// The large sample: agents, companies, packages and groups are bound row by row from the
// generator, the visits and everything derived from them are made in SQL, and counters are set to
// the highest numbers written. All of it runs in one transaction, with the indexes dropped first
// and made again before commit.
QString buildLarge(const QString &folder, const QDate &T, const Sizes &sizes)
{
    const QString path = Schema::createDatabase(folder);
    Writer w(path);
    SqlConnection &db = w.connection();
    // A fixed seed makes the draws repeat run to run; every extra or reordered draw shifts all the
    // rows after it. The engine's sequence is fixed by the standard, while
    // uniform_int_distribution's mapping is left to each standard library.
    std::mt19937 rng(20261215u);
    // A large cache, and the indexes made once at the end rather than kept up
    // to date row by row.
    w.exec(QStringLiteral("PRAGMA cache_size = -262144"));
    w.begin();
    // Each index's name is the third space-separated word of its statement, e.g. "CREATE INDEX ixA
    // ON t(c)" gives ixA; the same statements are run again at the end.
    const QStringList indexes = Schema::indexStatements();
    for (const QString &index : indexes)
        w.exec(QStringLiteral("DROP INDEX %1").arg(index.section(QLatin1Char(' '), 2, 2)));
    w.setCasinoName(QStringLiteral("Silver Mesa Casino"));
    w.setTaxRate(0.0825);

    // Agents, with distinct names.
    QStringList agentNames{Schema::PlaceholderAgent};
    // Index 0 of both lists is the placeholder agent, so groups and events can draw it too.
    QStringList agentIds{Schema::PlaceholderAgentID};
    {
        QSqlQuery q = db.prepare(QStringLiteral("INSERT INTO tblAgents (AgentID, AgentName, Dept, Notes) VALUES (?, ?, ?, '')"), Op);
        for (int i = 1; i <= sizes.agents; ++i) {
            // First names cycle fastest: agent 21 takes first name 0 and last name 1; past the 480
            // combinations, from agent 481 on, the number is appended so names stay distinct.
            const int f = (i - 1) % count(FirstNames);
            const int l = ((i - 1) / count(FirstNames)) % count(LastNames);
            QString name = QStringLiteral("%1 %2").arg(QString::fromLatin1(FirstNames[f]), QString::fromLatin1(LastNames[l]));
            if (i > count(FirstNames) * count(LastNames))
                name += QStringLiteral(" %1").arg(i);
            const QString id = Keys::make(KeyFamily::Agent, i);
            // Every fifth agent is in Hotel Sales.
            db.run(q, {id, name, i % 5 == 0 ? QStringLiteral("Hotel Sales") : QStringLiteral("Group Sales")}, Op);
            agentIds << id;
            agentNames << name;
        }
    }
    w.setCounter(KeyFamily::Agent, sizes.agents);

    // Companies.
    struct CompanyRow { QString id, name; QDate insEnds; };
    // The placeholder company comes first with no insurance end, so groups given it get no
    // insurance date.
    std::vector<CompanyRow> companies{{Schema::PlaceholderTransCoID, Schema::PlaceholderTransCo, QDate()}};
    {
        QSqlQuery q = db.prepare(QStringLiteral("INSERT INTO tblTransCo (TransCoID, TransCo, TransCoAdd1, TransCoAdd2, "
                                                "TransCoCity, TransCoState, TransCoZip, TransCoContact, TransCoPhone, "
                                                "TransCoFAX, TransCoEmail, TransCoURL, InsBegins, InsEnds, TransNotes, "
                                                "Junket, Status) VALUES (?, ?, ?, '', ?, ?, ?, ?, ?, '', '', "
                                                "'http://www.', ?, ?, '', 'BUS', '')"), Op);
        for (int i = 1; i <= sizes.companies; ++i) {
            const City &c = Cities[between(rng, 0, count(Cities) - 1)];
            // Company keys are numbered from 2; the counter below is set to the last of them,
            // companies + 1.
            const QString id = Keys::make(KeyFamily::TransCo, i + 1);
            const QString name = QStringLiteral("%1 %2 %3").arg(pick(rng, Places, count(Places)),
                                                                pick(rng, CompanyKinds, count(CompanyKinds))).arg(i);
            // Insurance starts 0 to 400 days back and lasts 365 days, so it ends between 35 days
            // before T and 365 after.
            const QDate begins = T.addDays(-between(rng, 0, 400));
            const QDate ends = begins.addDays(365);
            db.run(q, {id, name, QStringLiteral("%1 Depot Road").arg(between(rng, 10, 9999)), QString::fromLatin1(c.city),
                       QString::fromLatin1(c.state), QString::fromLatin1(c.zip), QStringLiteral("Dispatch"),
                       QStringLiteral("%1-555-%2").arg(c.areaCode).arg(between(rng, 1000, 9999)), begins, ends},
                   Op);
            companies.push_back({id, name, ends});
        }
    }
    w.setCounter(KeyFamily::TransCo, sizes.companies + 1);

    // Packages; the placeholder is the first row of the table.
    {
        QSqlQuery q = db.prepare(QStringLiteral("INSERT INTO tblPackages (PackageID, Package, PackageCode, PackageValue, "
                                                "Starts, Expires, Contents) VALUES (?, ?, ?, ?, ?, ?, ?)"), Op);
        for (int i = 1; i <= sizes.packages; ++i) {
            // Values are multiples of 5 from 5 to 100.
            const double value = 5.0 * between(rng, 1, 20);
            db.run(q, {Keys::make(KeyFamily::Package, i + 1),
                       QStringLiteral("%1 PLAY %2").arg(pick(rng, PackageWords, count(PackageWords))).arg(i),
                       QStringLiteral("PK-%1").arg(i), value, T.addDays(-between(rng, 30, 400)),
                       T.addDays(between(rng, -180, 365)), QStringLiteral("$%1 play and a meal").arg(value)},
                   Op);
        }
    }
    w.setCounter(KeyFamily::Package, sizes.packages + 1);

    // Groups, in key order, so the n-th group is row n of tblMain. Their
    // totals are summed from the visits below.
    {
        QSqlQuery q = db.prepare(QStringLiteral(
            "INSERT INTO tblMain (GroupID, GroupName, Contact, Add1, Add2, City, State, Zip, AreaCode, Phone1, Fax, Email, "
            "URL, Junket, Active, Reserve, Insurance, InsExpires, W9, IsCorp, Leisure, TaxID, Schedule, TripsPerYear, "
            "TripType, PrefDay, PrefTime, Miles, Notes, AgentID, Agent, TransCoID, TransCo, Cancel) "
            "VALUES (?, ?, ?, ?, '', ?, ?, ?, ?, ?, '', '', '', ?, ?, ?, ?, ?, ?, 'NO', 'YES', 'NONE', ?, 12, ?, ?, ?, ?, "
            "'', ?, ?, ?, ?, 'NO')"), Op);
        // Group keys are numbered 1 to groups in insertion order, which the visit SQL relies on by
        // joining tblMain on rowid.
        for (int i = 0; i < sizes.groups; ++i) {
            // AIR groups always get the placeholder company; the 10% draw is taken only for BUS
            // groups, since || stops early, which also shifts the generator's sequence.
            const QString junket = chance(rng, 85) ? QStringLiteral("BUS") : QStringLiteral("AIR");
            const City &c = Cities[between(rng, 0, count(Cities) - 1)];
            const int agent = between(rng, 0, int(agentIds.size()) - 1);
            const CompanyRow &company = junket == QLatin1String("AIR") || chance(rng, 10)
                                            ? companies.front()
                                            : companies[std::size_t(between(rng, 0, int(companies.size()) - 1))];
            const int miles = between(rng, 10, 800);
            // Elements of a braced list are evaluated left to right, so the draws below happen in
            // the order written; Insurance is YES only when the company has an insurance end, and
            // InsExpires copies that end.
            db.run(q, {Keys::make(KeyFamily::Group, i + 1, junket),
                       QStringLiteral("%1 %2 %3").arg(pick(rng, Places, count(Places)), pick(rng, Kinds, count(Kinds))).arg(i + 1),
                       QStringLiteral("%1 %2").arg(pick(rng, FirstNames, count(FirstNames)), pick(rng, LastNames, count(LastNames))),
                       QStringLiteral("%1 Club Road").arg(miles), QString::fromLatin1(c.city), QString::fromLatin1(c.state),
                       QString::fromLatin1(c.zip), c.areaCode, QStringLiteral("555-%1").arg(between(rng, 1000, 9999)),
                       junket, chance(rng, 85) ? QStringLiteral("YES") : QStringLiteral("NO"),
                       chance(rng, 5) ? QStringLiteral("YES") : QStringLiteral("NO"),
                       company.insEnds.isValid() && chance(rng, 80) ? QStringLiteral("YES") : QStringLiteral("NO"),
                       dateOrNull(company.insEnds), chance(rng, 70) ? QStringLiteral("YES") : QStringLiteral("NO"),
                       pick(rng, Schedules, count(Schedules)), pick(rng, TripTypes, count(TripTypes)),
                       pick(rng, PrefDays, count(PrefDays)), pick(rng, PrefTimes, count(PrefTimes)), miles,
                       agentIds.at(agent), agentNames.at(agent), company.id, company.name},
                   Op);
        }
    }

    // The visits, made by the database itself from a row number k (binding
    // every value of 250,000 rows one by one would cost most of the time).
    // Each visit draws its group, day (two years back to one year ahead),
    // guests, hotel nights and fate from hashes of k; past visits not
    // cancelled have departed, except one in ten of the last 91 days.
    const QString op = QStringLiteral("Fixture: visits");
    // Coin-in of a departed visit: 50 to 600 a guest, times a spending level
    // of the group, so that the groups' totals fall in every coin-in tier.
    const QString coinIn = QStringLiteral(
        "ROUND((50 + r % 551) * patrons * (CASE grp % 8 WHEN 0 THEN 0.005 WHEN 1 THEN 0.02 WHEN 2 THEN 0.1 "
        "WHEN 3 THEN 0.3 WHEN 4 THEN 0.7 WHEN 5 THEN 0.7 ELSE 1.5 END), 2)");
    // With no groups or no visits no visit rows are made; totals, departures, cancellations and
    // contracts below then find nothing.
    if (sizes.groups > 0 && sizes.visits > 0) {
        // Bindings in order: the visit count for the recursive row numbers k = 0 to visits − 1,
        // the group count, T's day twice and the package count. Each hash lands in [0, 2^32)
        // before scaling, so grp is 1 to groups, offset −730 to 365 days, patrons 10 to 56, fate 0
        // to 99 and r 0 to 1048575; a quarter of visits get 1 to 3 hotel nights. QDate's Julian
        // day names a day while SQLite's Julian day counts from noon, hence the 0.5 subtracted to
        // reach midnight of T.
        db.exec(QStringLiteral(
            "INSERT INTO tblNewVisits (GroupID, ConfNo, NextVisit, ArriveTime, AddDate, Patrons, Buses, StayLength, "
            "Hotel, Nights, Rooms, CompRooms, CompRate, RoomAmt, TotalRoomAmt, HotelID, PaidPerHead, TripPerHead, "
            "PayType, Manifest, Contract, Cancel, ArriveDate, DepartDate, DepartTime, CoinIn, AvgCoinIn, LastVisit, "
            "VisitID, TotalCoinIn, Trips, PackageID, Package, PackageCode, PackageValue, PackageExpires, GroupName, Contact, Add1, City, "
            "State, Zip, AreaCode, Phone1, Email, Junket, Active, Insurance, InsExpires, Leisure, TaxID, TripType, W9, "
            "Schedule, Agent, AgentID, TransCo, TransCoID) "
            "WITH RECURSIVE s(k) AS (SELECT 0 UNION ALL SELECT k + 1 FROM s WHERE k + 1 < ?), "
            // Each field scales its own sequence k x A mod 2^32 (a different A for
            // each, so the fields do not move together) into its range.
            "b AS (SELECT k, 1 + ((k + 1) * 2654435761 % 4294967296) * ? / 4294967296 AS grp, "
            "  ((k + 1) * 2246822519 % 4294967296) * 1096 / 4294967296 - 730 AS offset, "
            "  10 + ((k + 1) * 3266489917 % 4294967296) * 47 / 4294967296 AS patrons, "
            "  CASE WHEN ((k + 1) * 668265263 % 4294967296) < 1073741824 "
            "    THEN 1 + ((k + 1) * 374761393 % 4294967296) * 3 / 4294967296 ELSE 0 END AS nights, "
            "  ((k + 1) * 2860486313 % 4294967296) * 100 / 4294967296 AS fate, "
            "  ((k + 1) * 1640531527 % 4294967296) / 4096 AS r FROM s), "
            "v AS (SELECT b.*, ? + offset AS jd, date(? + offset) AS day, fate < 3 AS cancelled, "
            "  (offset < 0 AND fate >= 3 AND (offset < -91 OR r % 10 <> 0)) AS departed FROM b), "
            "n AS (SELECT v.*, "
            "  CASE WHEN departed THEN 1 + SUM(departed) OVER (ORDER BY k ROWS UNBOUNDED PRECEDING) END AS dep, "
            "  CASE WHEN nights > 0 THEN 1 + SUM(nights > 0) OVER (ORDER BY k ROWS UNBOUNDED PRECEDING) END AS hotel, "
            "  CASE WHEN departed THEN %1 ELSE 0 END AS coin, "
            "  SUM(CASE WHEN departed THEN %1 ELSE 0 END) OVER g AS total, "
            "  SUM(departed) OVER g AS trips, "
            "  CASE WHEN nights > 0 THEN 59 + r % 61 ELSE 0 END AS rate, "
            "  CASE WHEN r % 100 < 60 THEN 1 ELSE 2 + r % ? END AS pkg FROM v "
            "  WINDOW g AS (PARTITION BY grp ORDER BY offset, k ROWS UNBOUNDED PRECEDING)) "
            "SELECT m.GroupID, printf('%.15g', (n.k + 2) * 1.68), n.day, printf('%02d:%02d:00', 7 + n.r % 14, 15 * (n.r % 4)), "
            "  date(n.jd - 7 - n.r % 113), n.patrons, "
            "  CASE WHEN m.Junket = 'AIR' THEN 0 WHEN n.patrons > 50 THEN 2 ELSE 1 END, 4 + n.r % 5, "
            "  CASE WHEN n.nights > 0 THEN 'YES' ELSE 'NO' END, n.nights, "
            "  CASE WHEN n.nights > 0 THEN n.patrons / 2 ELSE 0 END, CASE WHEN n.nights > 0 THEN n.r % 3 ELSE 0 END, "
            "  n.rate, ROUND(n.rate * 1.0825, 2), "
            "  ROUND(ROUND(n.rate * 1.0825, 2) * (CASE WHEN n.nights > 0 THEN n.patrons / 2 ELSE 0 END) * MAX(n.nights, 1), 2), "
            "  CASE WHEN n.hotel IS NOT NULL THEN printf('%.15g', n.hotel * 1.67) END, "
            "  CASE WHEN m.rowid % 10 < 3 THEN 5 + m.rowid % 6 ELSE 0 END, "
            "  (CASE WHEN m.rowid % 10 < 3 THEN 5 + m.rowid % 6 ELSE 0 END) * n.patrons, 'Check', "
            "  CASE WHEN n.offset < 0 OR n.r % 5 < 3 THEN 'YES' ELSE 'NO' END, 'NO', "
            "  CASE WHEN n.cancelled THEN 'YES' ELSE 'NO' END, CASE WHEN n.departed THEN n.day END, "
            "  date(n.jd + n.nights), "
            "  CASE WHEN n.departed THEN printf('%02d:00:00', 15 + n.r % 9) END, n.coin, ROUND(1.0 * n.coin / n.patrons, 2), "
            "  CASE WHEN n.departed THEN n.day END, CASE WHEN n.departed THEN 'V' || printf('%.15g', n.dep * 1.3) END, "
            "  CASE WHEN n.departed THEN n.total ELSE 0 END, CASE WHEN n.departed THEN n.trips ELSE 0 END, "
            "  p.PackageID, p.Package, p.PackageCode, p.PackageValue, p.Expires, m.GroupName, m.Contact, m.Add1, m.City, "
            "  m.State, m.Zip, m.AreaCode, m.Phone1, m.Email, m.Junket, m.Active, m.Insurance, m.InsExpires, m.Leisure, "
            "  m.TaxID, m.TripType, m.W9, m.Schedule, m.Agent, m.AgentID, m.TransCo, m.TransCoID "
            "FROM n CROSS JOIN tblMain m ON m.rowid = n.grp CROSS JOIN tblPackages p ON p.rowid = n.pkg").arg(coinIn),
            {sizes.visits, sizes.groups, double(T.toJulianDay()) - 0.5, double(T.toJulianDay()) - 0.5,
             std::max(1, sizes.packages)}, op);
    }

    // The groups' totals.
    db.exec(QStringLiteral(
        "UPDATE tblMain SET Trips = a.trips, TotalPatrons = a.patrons, TotalCoinIn = a.coin, "
        "AvgCoinIn = ROUND(1.0 * a.coin / a.patrons, 2), LastVisit = a.last, TotalPaidPerHead = ROUND(0.01 + a.paid, 2) "
        "FROM (SELECT GroupID, COUNT(*) AS trips, SUM(Patrons) AS patrons, SUM(CoinIn) AS coin, MAX(NextVisit) AS last, "
        "SUM(TripPerHead) AS paid FROM tblNewVisits WHERE VisitID IS NOT NULL GROUP BY GroupID) a "
        "WHERE tblMain.GroupID = a.GroupID"), {}, op);
    // NextVisit becomes each group's earliest visit on or after T that is not cancelled; a group
    // with none keeps the value it was inserted with.
    db.exec(QStringLiteral(
        "UPDATE tblMain SET NextVisit = f.next FROM (SELECT GroupID, MIN(NextVisit) AS next FROM tblNewVisits "
        "WHERE NextVisit >= ? AND Cancel = 'NO' GROUP BY GroupID) f WHERE tblMain.GroupID = f.GroupID"), {T}, op);

    // Departures, cancellations and contracts of the visits.
    db.exec(QStringLiteral(
        "INSERT INTO tblDepartures (GroupID, GroupName, ConfNo, ArriveDate, ArriveTime, DepartDate, DepartTime, "
        "Patrons, BusNo, StayLength, DepartureID, VisitID) SELECT GroupID, GroupName, ConfNo, ArriveDate, "
        "ArriveTime, DepartDate, DepartTime, Patrons, CAST(100 + rowid % 900 AS TEXT), StayLength, "
        "'D' || substr(VisitID, 2), VisitID FROM tblNewVisits WHERE VisitID IS NOT NULL ORDER BY rowid"), {}, op);
    // Every cancelled visit gets a cancellation made 1 to 60 days before its day, the offset taken
    // from its rowid.
    db.exec(QStringLiteral(
        "INSERT INTO tblCancel (GroupID, GroupName, ConfNo, TransCo, TransCoID, Contact, Agent, Junket, AreaCode, "
        "Phone1, Patrons, CancelDate, CancelledOn) SELECT GroupID, GroupName, ConfNo, TransCo, TransCoID, Contact, "
        "Agent, Junket, AreaCode, Phone1, Patrons, NextVisit, date(NextVisit, printf('-%d days', 1 + rowid % 60)) "
        "FROM tblNewVisits WHERE Cancel = 'YES' ORDER BY rowid"), {}, op);
    // Contracts for every k-th visit not cancelled.
    auto lastNumber = [&](const QString &sql) -> qint64 {
        // The first column of the first row as an integer; no row, or NULL, gives 0.
        QSqlQuery q = db.exec(sql, {}, op);
        return q.next() ? q.value(0).toLongLong() : 0;
    };
    // Contracts are spread over visits not cancelled, counted in rowid order.
    const qint64 bookable = lastNumber(QStringLiteral("SELECT COUNT(*) FROM tblNewVisits WHERE Cancel = 'NO'"));
    if (sizes.contracts > 0 && bookable > 0) {
        // With 1000 bookable visits and 30 contracts, every 33rd visit gets one: rows 33, 66, …,
        // 990 make 30, and LIMIT caps any extras; asking for more contracts than visits gives
        // every = 1 and a contract for each.
        const qint64 every = std::max<qint64>(1, bookable / sizes.contracts);
        db.exec(QStringLiteral(
            "INSERT INTO tblContract (ContractID, GroupName, TransCo, Contact, Email, Fax, Add1, Add2, Agent, Package, "
            "Notes, City, Phone, ArriveDate, ArriveTime, DepartDate, DepartTime, Patrons, Buses, Rooms, CompRooms, "
            "Nights, StayLength, RoomRate, TaxRate, TaxAmt, RoomAfterTax, TotalTax, TotalRoomAmt, BagFee, DepositAmt, "
            "TotalAmt, BalanceDue, PayType, CardType, NameOnCard, CardNumber, ExpDate, CheckNumber, FakeCardNo, "
            "GroupID, ConfNo, Hotel, Active, TransCoID, PackageID) "
            "SELECT printf('%.15g', (row_number() OVER (ORDER BY c.n) + 1) * 1.76), GroupName, TransCo, Contact, Email, Fax, Add1, Add2, Agent, "
            "Package, '', City || ', ' || State || ' ' || Zip, AreaCode || '-' || Phone1, NextVisit, ArriveTime, "
            "DepartDate, '17:00:00', Patrons, Buses, Rooms, CompRooms, Nights, StayLength, CompRate, 0.0825, "
            "ROUND(CompRate * 0.0825, 2), RoomAmt, ROUND(TotalRoomAmt - TotalRoomAmt / 1.0825, 2), TotalRoomAmt, "
            "LuggageFee, 0, TotalRoomAmt, TotalRoomAmt, PayType, '', '', '________________', '__/____', '_________', "
            "'', GroupID, ConfNo, Hotel, 'YES', TransCoID, PackageID "
            "FROM (SELECT v.*, row_number() OVER (ORDER BY rowid) AS n FROM tblNewVisits v WHERE Cancel = 'NO') c "
            "WHERE c.n % ? = 0 ORDER BY c.n LIMIT ?"),
            {every, sizes.contracts}, op);
        // Visits are matched to contracts by ConfNo alone.
        db.exec(QStringLiteral("UPDATE tblNewVisits SET Contract = 'YES' WHERE ConfNo IN (SELECT ConfNo FROM tblContract)"), {}, op);
    }
    // The last visit, k = visits − 1, has ConfNo (visits + 1) × 1.68, so the counter holds that
    // number.
    w.setCounter(KeyFamily::ConfNo, std::max(0, sizes.visits) + 1);
    // The highest HotelID divided by 1.67 and rounded gives back its running number; with no hotel
    // visits MAX is NULL and the counter becomes 0.
    w.setCounter(KeyFamily::Hotel, std::max<qint64>(0, lastNumber(QStringLiteral(
        "SELECT ROUND(MAX(CAST(HotelID AS REAL)) / 1.67) FROM tblNewVisits"))));
    // Departed visits are numbered from 2 in the visit SQL, so the last one is the count plus one;
    // 0 when there are none.
    const qint64 departures = lastNumber(QStringLiteral("SELECT COUNT(*) FROM tblDepartures"));
    w.setCounter(KeyFamily::Departure, departures > 0 ? departures + 1 : 0);
    w.setCounter(KeyFamily::Visit, departures > 0 ? departures + 1 : 0);
    // Contract keys are (row number + 1) × 1.76, so the last number is the count plus one.
    w.setCounter(KeyFamily::Contract, lastNumber(QStringLiteral("SELECT COUNT(*) FROM tblContract")) + 1);

    {
        QSqlQuery q = db.prepare(QStringLiteral("INSERT INTO tblDeletes (GroupID, GroupName, Contact, City, AreaCode, "
                                                "Phone1, Trips, TotalPaidPerHead, DeleteDate) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"), Op);
        for (int i = 0; i < sizes.deletedGroups; ++i) {
            const City &c = Cities[between(rng, 0, count(Cities) - 1)];
            // Deleted groups take key numbers after the live groups, groups + 1 onward, so they
            // never share a key with a group in tblMain.
            db.run(q, {Keys::make(KeyFamily::Group, sizes.groups + i + 1, QStringLiteral("BUS")),
                       QStringLiteral("%1 %2 %3").arg(pick(rng, Places, count(Places)), pick(rng, Kinds, count(Kinds))).arg(i + 1),
                       QStringLiteral("Pat Jones"),
                       QStringLiteral("%1, %2").arg(QString::fromLatin1(c.city), QString::fromLatin1(c.state)), c.areaCode,
                       QStringLiteral("555-%1").arg(between(rng, 1000, 9999)), between(rng, 0, 40),
                       0.01 + 5.0 * between(rng, 0, 200), T.addDays(-between(rng, 0, 900))},
                   Op);
        }
    }
    // The last group key issued, counting the deleted groups.
    w.setCounter(KeyFamily::Group, qint64(std::max(0, sizes.groups)) + std::max(0, sizes.deletedGroups));

    {
        QSqlQuery q = db.prepare(QStringLiteral(
            "INSERT INTO tblEvents (AcctNo, EventID, Company, Add1, Add2, FullCity, AreaCode, Phone1, Fax, Phone1Ext, "
            "Email, Contact1, Contact2, Agent, PartyType, Location, PartyStart, PartyEnd, PartyStartTime, PartyEndTime, "
            "Guests, EventRate, Hotel, RoomBlock, TaxRate) VALUES (?, ?, ?, '200 Event Way', '', 'Las Vegas, NV 89109', "
            "702, ?, '', '', '', ?, '', ?, 'Dinner', 'Grand Ballroom', ?, ?, '18:00:00', '23:00:00', ?, ?, 'NO', "
            "'NONE ', 0.0825)"), Op);
        for (int i = 0; i < sizes.events; ++i) {
            const QDate start = T.addDays(between(rng, -500, 365));
            // Event keys are numbered from 2 and EventIDs from 1; the agent is drawn from every
            // agent name, the placeholder included.
            db.run(q, {Keys::make(KeyFamily::Event, i + 2), i + 1,
                       QStringLiteral("%1 %2 Party").arg(pick(rng, LastNames, count(LastNames))).arg(i + 1),
                       QStringLiteral("702-555-%1").arg(between(rng, 1000, 9999)),
                       QStringLiteral("%1 %2").arg(pick(rng, FirstNames, count(FirstNames)), pick(rng, LastNames, count(LastNames))),
                       agentNames.at(between(rng, 0, int(agentNames.size()) - 1)), start, start,
                       between(rng, 20, 400), 500.0 + 50.0 * between(rng, 0, 40)},
                   Op);
        }
    }
    w.setCounter(KeyFamily::Event, std::max(0, sizes.events) + 1);
    // The indexes are built once over the finished tables, inside the same transaction, before it
    // is committed.
    for (const QString &index : indexes)
        w.exec(index);
    w.commit();
    return path;
}

} // namespace Fixture
