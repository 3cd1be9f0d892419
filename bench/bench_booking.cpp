// How long one booking takes on the large sample database (20,000 groups,
// 250,000 visits): the same-day check (FindVisit), the two key counters and
// the insert (AddVisit, with the group's next visit kept), each the fastest
// of ten bookings, and the slowest whole booking beside the target. Then
// the writes of a booking save and of a departure save, cold: the database
// file dropped from the page cache before each, on a connection just opened
// (the look-up, the keys and the one write call, as the windows make them).
#include "BenchTable.h"
#include "support/TestSupport.h"
#include "zelvo/DataComponent.h"
#include "zelvo/testing/Fixture.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <functional>

#include <algorithm>

namespace {

constexpr qint64 kBookingLimitMs = 200;
// What the table holds every save to.
constexpr double kSaveTargetMs = 100;

QVariant firstValue(RowSet rows, const char *field)
{
    return rows.isEmpty() ? QVariant() : rows.value(QString::fromLatin1(field));
}

// Two nights for the group at the row set's current row.
NewVisit hotelStay(const RowSet &groups, const RowSet &agents, const QString &packageId, const QDate &day)
{
    NewVisit visit;
    visit.groupId = groups.text(QStringLiteral("GroupID"));
    visit.groupName = groups.text(QStringLiteral("GroupName"));
    visit.transCoId = groups.text(QStringLiteral("TransCoID"));
    visit.agentId = agents.text(QStringLiteral("AgentID"));
    visit.agent = agents.text(QStringLiteral("AgentName"));
    visit.packageId = packageId;
    visit.payType = QStringLiteral("Check");
    visit.hotel = true;
    visit.nights = 2;
    visit.visitDate = day;
    visit.departDate = day.addDays(2);
    visit.arriveTime = QTime(8, 0);
    return visit;
}

// The slowest of three: the database file dropped from the page cache, a
// connection opened (its first small read warms the schema), then write.
double coldWrite(const QString &file, const std::function<void(DataComponent &)> &write)
{
    double slowest = 0;
    for (int run = 0; run < 3; ++run) {
        DataComponent data(file);
        data.GetNewConfNo(); // the connection is open, as in the program
        Bench::dropFromPageCache(file);
        QElapsedTimer timer;
        timer.start();
        write(data);
        slowest = std::max(slowest, timer.nsecsElapsed() / 1e6);
    }
    return slowest;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    TestEnv env;
    QElapsedTimer timer;
    timer.start();
    const QString file = Bench::largeSample(env.dataDir(), T);
    qInfo("large sample ready in %lld ms", timer.elapsed());

    DataComponent data(file);
    RowSet groups = data.GetGroupsForVisit();
    RowSet agents = data.GetAgentNames();
    RowSet packages = data.GetPackageList();
    QString packageId;
    for (packages.moveFirst(); !packages.eof() && packageId.isEmpty(); packages.moveNext())
        if (packages.value(QStringLiteral("Expires")).toDate() >= T)
            packageId = packages.text(QStringLiteral("PackageID"));

    qint64 find = std::numeric_limits<qint64>::max(), keys = find, add = find, slowest = 0;
    int stored = 0;
    for (int run = 0; run < 10; ++run) {
        groups.moveFirst();
        for (int skip = 0; skip < run * 1500; ++skip)
            groups.moveNext();
        NewVisit visit = hotelStay(groups, agents, packageId, T.addDays(3 + run));
        timer.restart();
        const bool booked = !data.FindVisit(visit.groupId, visit.groupName, visit.visitDate).isEmpty();
        const qint64 found = timer.restart();
        visit.confNo = Keys::fromCounter(KeyFamily::ConfNo, firstValue(data.GetNewConfNo(), "NewConfNo"));
        visit.hotelId = Keys::fromCounter(KeyFamily::Hotel, firstValue(data.GetNewHotelID(), "NewHotelID"));
        // A day already booked is booked again, as after Yes to the window's question.
        visit.sameDayAgreed = booked;
        const qint64 drawn = timer.restart();
        stored += data.AddVisit(visit) ? 1 : 0;
        const qint64 added = timer.elapsed();
        find = std::min(find, found);
        keys = std::min(keys, drawn);
        add = std::min(add, added);
        slowest = std::max(slowest, found + drawn + added);
    }
    qInfo("booking: %d of 10 stored; FindVisit %lld ms, both keys %lld ms, AddVisit %lld ms; "
          "slowest whole booking %lld ms (target under %lld ms)",
          stored, find, keys, add, slowest, kBookingLimitMs);
    Bench::result(QStringLiteral("booking: same-day check (FindVisit)"), find, kSaveTargetMs);
    Bench::result(QStringLiteral("booking: both keys drawn"), keys, kSaveTargetMs);
    Bench::result(QStringLiteral("booking: the insert (AddVisit)"), add, kSaveTargetMs);
    Bench::result(QStringLiteral("booking: slowest whole booking of 10"), slowest, kSaveTargetMs);

    // A hotel stay booked as the window's save writes it.
    int coldStored = 0;
    int day = 20;
    const double booking = coldWrite(file, [&](DataComponent &data) {
        groups.moveFirst();
        NewVisit visit = hotelStay(groups, agents, packageId, T.addDays(day++));
        data.FindVisit(visit.groupId, visit.groupName, visit.visitDate);
        visit.confNo = Keys::fromCounter(KeyFamily::ConfNo, firstValue(data.GetNewConfNo(), "NewConfNo"));
        visit.hotelId = Keys::fromCounter(KeyFamily::Hotel, firstValue(data.GetNewHotelID(), "NewHotelID"));
        coldStored += data.AddVisit(visit) ? 1 : 0;
    });
    // The departure of a visit waiting for it, as the window's save writes
    // it from the row clicked in its list.
    int departed = 0;
    RowSet waiting = data.GetDepartureCandidates(T, T.addDays(-91), QString());
    waiting.moveFirst();
    const double departure = coldWrite(file, [&](DataComponent &data) {
        DataComponent::Departure d;
        d.groupId = waiting.text(QStringLiteral("GroupID"));
        d.groupName = waiting.text(QStringLiteral("GroupName"));
        d.confNo = waiting.text(QStringLiteral("ConfNo"));
        d.arriveDate = waiting.value(QStringLiteral("NextVisit")).toDate();
        d.departDate = d.arriveDate;
        d.arriveTime = QTime(8, 0);
        d.departTime = QTime(15, 0);
        d.patrons = 40;
        d.package = waiting.text(QStringLiteral("Package"));
        d.packageId = waiting.text(QStringLiteral("PackageID"));
        d.agent = waiting.text(QStringLiteral("Agent"));
        d.coinIn = 12000;
        d.hotel = QStringLiteral("NO");
        d.buses = 1;
        d.busNo = QStringLiteral("---");
        if (!data.FindDeparture(d.groupId, d.groupName, d.confNo).isEmpty())
            return;
        d.departureId = Keys::fromCounter(KeyFamily::Departure, firstValue(data.GetNewDepartureID(), "NewDepartureID"));
        d.visitId = Keys::fromCounter(KeyFamily::Visit, firstValue(data.GetNewVisitID(), "NewVisitID"));
        data.PrepareDeparture(d.groupId, d.arriveDate);
        departed += data.RecordDeparture(d) ? 1 : 0;
        waiting.moveNext();
    });
    qInfo("cold writes, slowest of three: booking save %.1f ms (%d stored), departure save %.1f ms (%d recorded); "
          "target under %.0f ms",
          booking, coldStored, departure, departed, kSaveTargetMs);
    Bench::result(QStringLiteral("booking save: its write, cold (FindVisit, keys, AddVisit)"), booking, kSaveTargetMs);
    Bench::result(QStringLiteral("departure save: its write, cold (FindDeparture, keys, RecordDeparture)"), departure,
                  kSaveTargetMs);
    return stored == 10 && slowest < kBookingLimitMs && coldStored == 3 && departed == 3 ? 0 : 1;
}
