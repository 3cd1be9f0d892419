// How long one booking takes on the large sample database (20,000 groups,
// 250,000 visits): the same-day check (FindVisit), the two key counters and
// the insert (AddVisit, with the group's next visit kept), each the fastest
// of ten bookings, and the slowest whole booking beside the target.
#include "BenchTable.h"
#include "support/TestSupport.h"
#include "zelvo/DataComponent.h"
#include "zelvo/testing/Fixture.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>

namespace {

constexpr qint64 kBookingLimitMs = 200;
// What the table holds every save to.
constexpr double kSaveTargetMs = 100;

QVariant firstValue(RowSet rows, const char *field)
{
    return rows.isEmpty() ? QVariant() : rows.value(QString::fromLatin1(field));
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
        visit.visitDate = T.addDays(3 + run);
        visit.departDate = visit.visitDate.addDays(2);
        visit.arriveTime = QTime(8, 0);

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
    return stored == 10 && slowest < kBookingLimitMs ? 0 : 1;
}
