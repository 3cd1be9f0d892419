// A child for the crash test: books visits, records departures and cancels
// visits on the given database through the data component, the way the
// booking, departure and cancellation windows do, until it is killed. Each
// key drawn and each save is reported on stdout, one line each, flushed at
// once, so the parent can kill it in the middle of a write:
//   key <family> <key>
//   saved <what> <key> <1 when the member returned true, 0 otherwise>
//
// Usage: crashWriter <database file> <seed>
#include "platform/Clock.h"
#include "zelvo/DataComponent.h"
#include "zelvo/Keys.h"

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QStringList>

#include <cstdio>
#include <random>

namespace {

const QDate Today(2026, 12, 15);

void say(const QString &line)
{
    std::fputs(qPrintable(line + QLatin1Char('\n')), stdout);
    std::fflush(stdout);
}

QString drawn(DataComponent &data, KeyFamily family)
{
    const QString field = Keys::counterField(family);
    const QString key = Keys::fromCounter(family, data.drawCounter(family).value(field));
    say(QStringLiteral("key %1 %2").arg(field, key));
    return key;
}

struct Group
{
    const char *id, *name, *agentId, *agent, *transCoId, *transCo;
};

// Active groups of the standard fixture, with their agents and companies.
const Group Groups[] = {
    {"B2.67", "Sunset Seniors Club", "A2", "Maria Lopez", "4", "Desert Sun Coaches"},
    {"B5.34", "Valley Bingo Friends", "A2", "Maria Lopez", "6", "Blue Line Motorcoach"},
    {"A8.01", "Northern Lights Air Club", "A4", "Tom Becker", "0000", "UNDECIDED"},
    {"B16.02", "O'Brien's 100% _Club_ \"Tours\"", "A6", "Ann Ito", "0000", "UNDECIDED"},
};

class Writer
{
public:
    Writer(const QString &file, unsigned seed) : m_data(file), m_random(seed) {}

    void step()
    {
        switch (pick(3)) {
        case 0: book(); break;
        case 1: depart(); break;
        default: cancel(); break;
        }
    }

private:
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_random); }

    // One of the rows, chosen at random, made current.
    void pickRow(RowSet &rows)
    {
        rows.moveFirst();
        for (int skip = pick(rows.recordCount()); skip > 0; --skip)
            rows.moveNext();
    }

    void book()
    {
        const Group &g = Groups[pick(int(std::size(Groups)))];
        NewVisit v;
        v.groupId = QString::fromUtf8(g.id);
        v.groupName = QString::fromUtf8(g.name);
        v.agentId = QString::fromUtf8(g.agentId);
        v.agent = QString::fromUtf8(g.agent);
        v.transCoId = QString::fromUtf8(g.transCoId);
        v.transCo = QString::fromUtf8(g.transCo);
        v.packageId = QStringLiteral("P3.2");
        v.package = QStringLiteral("GOLD PLAY");
        v.payType = QStringLiteral("Check");
        v.patrons = 10 + pick(40);
        v.buses = 1;
        // Yesterday's and today's visits can depart, today's and later ones be cancelled.
        v.visitDate = Today.addDays(pick(4) - 1);
        v.arriveTime = QTime(8 + pick(10), 0);
        v.hotel = pick(2) == 1;
        v.nights = v.hotel ? 1 : 0;
        v.rooms = v.hotel ? 5 : 0;
        v.departDate = v.visitDate.addDays(v.nights);
        v.paidPerHead = 2.5;
        v.tripPerHead = v.paidPerHead * v.patrons;
        v.confNo = drawn(m_data, KeyFamily::ConfNo);
        if (v.hotel)
            v.hotelId = drawn(m_data, KeyFamily::Hotel);
        const bool ok = m_data.AddVisit(v);
        say(QStringLiteral("saved visit %1 %2").arg(v.confNo).arg(int(ok)));
    }

    void depart()
    {
        RowSet open = m_data.GetDepartureCandidates(Today, Today.addDays(-91), QString());
        if (open.isEmpty())
            return book();
        pickRow(open);
        DataComponent::Departure d;
        d.groupId = open.text(QStringLiteral("GroupID"));
        d.groupName = open.text(QStringLiteral("GroupName"));
        d.confNo = open.text(QStringLiteral("ConfNo"));
        d.arriveDate = open.value(QStringLiteral("NextVisit")).toDate();
        d.arriveTime = QTime(9, 0);
        d.departDate = d.arriveDate;
        d.departTime = QTime(17, 0);
        d.patrons = 5 + pick(40);
        d.package = QStringLiteral("GOLD PLAY");
        d.packageId = QStringLiteral("P3.2");
        d.packageValue = 25;
        d.agent = open.text(QStringLiteral("Agent"));
        d.coinIn = 100.25 * (1 + pick(50));
        d.avgCoinIn = d.coinIn / d.patrons;
        d.paidPerHead = 1.5;
        d.buses = 1;
        d.busNo = QStringLiteral("7");
        d.departureId = drawn(m_data, KeyFamily::Departure);
        d.visitId = drawn(m_data, KeyFamily::Visit);
        QDate arrive = d.arriveDate;
        m_data.PrepareDeparture(d.groupId, arrive);
        const bool ok = m_data.RecordDeparture(d);
        say(QStringLiteral("saved departure %1 %2").arg(d.departureId).arg(int(ok)));
    }

    void cancel()
    {
        RowSet open = m_data.GetCancellableVisits(Today);
        if (open.isEmpty())
            return book();
        pickRow(open);
        auto text = [&open](const char *field) { return open.text(QString::fromLatin1(field)); };
        const bool ok = m_data.CancelVisit(
            text("GroupID"), text("GroupName"), open.value(QStringLiteral("NextVisit")).toDate(), text("ConfNo"),
            text("Contact"), text("TransCo"), text("Agent"), open.value(QStringLiteral("AreaCode")), text("Phone1"),
            open.value(QStringLiteral("Buses")).toInt(), open.value(QStringLiteral("Patrons")).toInt(),
            text("Junket"), text("TransCoID"));
        say(QStringLiteral("saved cancel %1 %2").arg(text("ConfNo")).arg(int(ok)));
    }

    DataComponent m_data;
    std::mt19937 m_random;
};

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3) {
        std::fputs("usage: crashWriter <database file> <seed>\n", stderr);
        return 2;
    }
    Clock::setFixed(QDateTime(Today, QTime(10, 30)));
    Writer writer(args.at(1), args.at(2).toUInt());
    say(QStringLiteral("ready"));
    for (;;)
        writer.step();
}
