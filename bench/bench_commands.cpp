// Times every report command on a large sample database: through the
// data environment and the same statement in the sqlite3 command-line
// shell on the same file (with the bound values written in as literals for
// the shell only), in alternating pairs, and the bare statement (prepared
// and stepped through every row, nothing read) as the floor. Prints the
// median of each, the median of the pairs' ratios and the target beside it.
//
//   bench_commands [database file | --sample DIR] [--today YYYY-MM-DD] [--pairs N]
//                  [--shell PATH] [--only NAME[,NAME...]] [--no-shell] [--days N]
//
// --sample names a folder written by zelvo-sample (its Zelvo.mdb). The
// day-count commands run with --days (default 30, a month either way).
//
// Without a file it takes a copy of the large sample ORVANTA_BENCH_SAMPLE
// names, or writes one into a temporary folder first. Each command also
// prints a RESULT line (bench/run-all): its median, 1.2 times the shell's as
// the target, and the ratio. Then the slowest three again with the file
// mapped into memory, as on a local disk, and read page by page, as on a
// shared folder.
// The clock is fixed at 10:30 on "today" (default 2026-12-15), the day the
// sample is written around.
#include "BenchTable.h"
#include "platform/Clock.h"
#include "platform/Error.h"
#include "platform/System.h"
#include "reports/commands/ReportCommands.h"
#include "reports/engine/DataReport.h"
#include "shared/Format.h"
#include "zelvo/Schema.h"
#include "zelvo/testing/Fixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <ctime>

#include <sqlite3.h>

namespace {

QString quoted(const QString &text)
{
    QString t = text;
    t.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + t + QLatin1Char('\'');
}

// The value as an SQL literal, converted as the data environment binds it.
QString literal(const CommandParameter &p, const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return QStringLiteral("NULL");
    switch (p.type) {
    case ParamType::Integer:
        return QString::number(value.toLongLong());
    case ParamType::Date: {
        const QDate d = value.typeId() == QMetaType::QDate ? value.toDate() : ReportFormat::parseDate(value.toString());
        return quoted(d.toString(Qt::ISODate));
    }
    case ParamType::Text:
        return quoted(value.typeId() == QMetaType::QDate ? value.toDate().toString(Qt::ISODate) : value.toString());
    }
    return quoted(value.toString());
}

// The command's text with every placeholder replaced by its value.
QString literalSql(const CommandDef &command, const QVariantList &values, const QDateTime &now)
{
    const QString &sql = command.sql;
    QString out;
    int positional = 0;
    for (int i = 0; i < sql.size(); ++i) {
        const QChar c = sql.at(i);
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            int j = i + 1;
            while (j < sql.size() && !(sql.at(j) == c && (j + 1 >= sql.size() || sql.at(j + 1) != c)))
                j += sql.at(j) == c ? 2 : 1;
            out += sql.mid(i, j - i + 1);
            i = j;
        } else if (c == QLatin1Char('?')) {
            out += literal(command.parameters.at(positional), values.at(positional));
            ++positional;
        } else if (c == QLatin1Char(':') && i + 1 < sql.size() && sql.at(i + 1).isLetter()) {
            int j = i + 1;
            while (j < sql.size() && (sql.at(j).isLetterOrNumber() || sql.at(j) == QLatin1Char('_')))
                ++j;
            const QString name = sql.mid(i + 1, j - i - 1);
            bool found = false;
            for (int k = 0; k < command.parameters.size() && !found; ++k) {
                if (command.parameters.at(k).name.compare(name, Qt::CaseInsensitive) == 0) {
                    out += literal(command.parameters.at(k), values.at(k));
                    found = true;
                }
            }
            if (!found && name.compare(QLatin1String("Now"), Qt::CaseInsensitive) == 0)
                out += quoted(now.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
            else if (!found && name.compare(QLatin1String("Today"), Qt::CaseInsensitive) == 0)
                out += quoted(now.date().toString(Qt::ISODate));
            else if (!found)
                throw AppError(ErrorNumber::DatabaseError, QStringLiteral("%1: unknown placeholder :%2").arg(command.name, name));
            i = j - 1;
        } else {
            out += c;
        }
    }
    return out;
}

double median(QList<double> values)
{
    if (values.isEmpty())
        return 0;
    std::sort(values.begin(), values.end());
    const qsizetype n = values.size();
    return n % 2 ? values.at(n / 2) : (values.at(n / 2 - 1) + values.at(n / 2)) / 2;
}

// The statement alone: prepared and stepped through every row, nothing
// read, on one connection kept open and set up as the data environment's.
double floorMs(const QString &file, const QString &sql)
{
    static sqlite3 *db = nullptr;
    if (!db) {
        if (sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
            throw AppError(ErrorNumber::DatabaseCannotOpen, file);
        const QByteArray pragmas = QStringLiteral("PRAGMA mmap_size = %1; PRAGMA threads = %2;")
                                       .arg(DataReport::mapBytes(file))
                                       .arg(DataReport::sortThreads())
                                       .toUtf8();
        sqlite3_exec(db, pragmas.constData(), nullptr, nullptr, nullptr);
    }
    QElapsedTimer timer;
    timer.start();
    sqlite3_stmt *statement = nullptr;
    const QByteArray text = sql.toUtf8();
    if (sqlite3_prepare_v2(db, text.constData(), int(text.size()), &statement, nullptr) != SQLITE_OK)
        throw AppError(ErrorNumber::DatabaseError, QString::fromUtf8(sqlite3_errmsg(db)));
    while (sqlite3_step(statement) == SQLITE_ROW) {
    }
    sqlite3_finalize(statement);
    return timer.nsecsElapsed() / 1e6;
}

// Milliseconds of one run of the statement in the shell, after a first one.
// The shell prints its elapsed time in whole milliseconds, so below 5 ms
// the processor time stands in for it.
double shellMs(const QString &shell, const QString &file, const QString &sql)
{
    QString script = QStringLiteral(".timer on\n");
    for (int i = 0; i < 2; ++i)
        script += QStringLiteral(".once /dev/null\n") + sql + QStringLiteral(";\n");
    QProcess p;
    p.start(shell, {QStringLiteral("-batch"), QStringLiteral("-readonly"), file});
    p.write(script.toUtf8());
    p.closeWriteChannel();
    if (!p.waitForFinished(600000) || p.exitCode() != 0)
        throw AppError(ErrorNumber::DatabaseError, QString::fromUtf8(p.readAllStandardError()));
    static const QRegularExpression timing(QStringLiteral("Run Time: real ([0-9.]+) user ([0-9.]+) sys ([0-9.]+)"));
    QList<double> times;
    auto it = timing.globalMatch(QString::fromUtf8(p.readAllStandardOutput()));
    while (it.hasNext()) {
        const auto m = it.next();
        const double real = m.captured(1).toDouble() * 1000;
        const double cpu = (m.captured(2).toDouble() + m.captured(3).toDouble()) * 1000;
        times << (real < 5 ? cpu : real);
    }
    if (times.size() != 2)
        throw AppError(ErrorNumber::DatabaseError, QStringLiteral("The shell printed %1 timings").arg(times.size()));
    return times.last();
}

QVariant first(QSqlDatabase &db, const QString &sql)
{
    QSqlQuery q(db);
    if (!q.exec(sql) || !q.next())
        return QVariant();
    return q.value(0);
}

QStringList firstRow(QSqlDatabase &db, const QString &sql)
{
    QSqlQuery q(db);
    QStringList values;
    if (q.exec(sql) && q.next())
        for (int i = 0; i < q.record().count(); ++i)
            values << q.value(i).toString();
    return values;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    QString file;
    QDate today(2026, 12, 15);
    int pairs = 7;
    QString shell = QStringLiteral("sqlite3");
    QStringList only;
    bool withShell = true;
    int days = 30;
    for (int i = 0; i < args.size(); ++i) {
        if (args.at(i) == QLatin1String("--today") && i + 1 < args.size())
            today = QDate::fromString(args.at(++i), Qt::ISODate);
        else if (args.at(i) == QLatin1String("--pairs") && i + 1 < args.size())
            pairs = std::max(7, args.at(++i).toInt());
        else if (args.at(i) == QLatin1String("--sample") && i + 1 < args.size())
            file = QDir(args.at(++i)).absoluteFilePath(QStringLiteral("Zelvo.mdb"));
        else if (args.at(i) == QLatin1String("--shell") && i + 1 < args.size())
            shell = args.at(++i);
        else if (args.at(i) == QLatin1String("--only") && i + 1 < args.size())
            only = args.at(++i).split(QLatin1Char(','));
        else if (args.at(i) == QLatin1String("--no-shell"))
            withShell = false;
        else if (args.at(i) == QLatin1String("--days") && i + 1 < args.size())
            days = std::max(1, args.at(++i).toInt());
        else
            file = QFileInfo(args.at(i)).absoluteFilePath();
    }
    if (!today.isValid()) {
        std::fprintf(stderr, "bench_commands: --today takes YYYY-MM-DD\n");
        return 2;
    }

    QTemporaryDir scratch;
    try {
        if (file.isEmpty()) {
            std::printf("Taking the large sample (250,000 visits) ...\n");
            std::fflush(stdout);
            file = Bench::largeSample(scratch.path(), today);
        }
        const QDateTime now(today, QTime(10, 30));
        Clock::setFixed(now);

        // Parameter values taken from the data: the busiest group, a visit
        // and a departure of it, the company with the most groups, a contract
        // with and one without hotel, an event.
        QString group, visitGroup, visitConf, departGroup, company, hotelContract, plainContract, event;
        QDate departed;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bench-probe"));
            db.setDatabaseName(file);
            db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
            if (!db.open())
                throw AppError(ErrorNumber::DatabaseCannotOpen, file);
            const QString t = today.toString(Qt::ISODate);
            group = first(db, QStringLiteral("SELECT GroupID FROM tblNewVisits GROUP BY GroupID ORDER BY count(*) DESC LIMIT 1")).toString();
            const QStringList visit = firstRow(db, QStringLiteral("SELECT GroupID, ConfNo FROM tblNewVisits WHERE NextVisit > '%1' "
                                                                 "ORDER BY NextVisit LIMIT 1 OFFSET 100").arg(t));
            visitGroup = visit.value(0);
            visitConf = visit.value(1);
            const QStringList departure = firstRow(db, QStringLiteral("SELECT GroupID, DepartDate FROM tblDepartures "
                                                                     "WHERE DepartDate < '%1' ORDER BY DepartDate DESC LIMIT 1").arg(t));
            departGroup = departure.value(0);
            departed = QDate::fromString(departure.value(1), Qt::ISODate);
            company = first(db, QStringLiteral("SELECT TransCoID FROM tblMain WHERE TransCoID <> '0000' GROUP BY TransCoID "
                                               "ORDER BY count(*) DESC LIMIT 1")).toString();
            hotelContract = first(db, QStringLiteral("SELECT ContractID FROM tblContract WHERE Hotel = 'YES' LIMIT 1")).toString();
            plainContract = first(db, QStringLiteral("SELECT ContractID FROM tblContract WHERE Hotel <> 'YES' LIMIT 1")).toString();
            event = first(db, QStringLiteral("SELECT AcctNo FROM tblEvents LIMIT 1")).toString();
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("bench-probe"));

        const QString departedText = ReportFormat::shortDate(departed); // as the windows write it
        const QHash<QString, QVariantList> values = {
            {"cmdPastVisitsDays", {days}},
            {"cmdFutureVisits", {days}},
            {"cmdHotelArrivalsDays", {days}},
            {"cmdHotelArrivalsDate", {today.addDays(1)}},
            {"cmdArrivalProfileDays", {days, visitGroup, visitConf}},
            {"cmdArrivalProfileDate", {today, visitGroup, visitConf}},
            {"cmdBusSchedule_Grouping", {today, today.addDays(30)}},
            {"cmdSelectVisitsByGroup", {group}},
            {"cmd180DayListByGroup_Grouping", {group}},
            {"cmdNewBusCo", {visitGroup, visitConf}},
            {"cmdHotelDataSheet", {visitGroup, visitConf}},
            {"cmdPast7DayReport", {departGroup, departedText}},
            {"cmdDepartByDate", {departedText}},
            {"cmdHotelNotice", {visitGroup, visitConf}},
            {"cmdUpdateHotel", {visitGroup, visitConf}},
            {"cmdHotelCancellation", {visitGroup, visitConf}},
            {"cmdNewGroup", {group}},
            {"cmdNewTransCo", {company}},
            {"cmdTransCoGroups_Grouping", {company}},
            {"cmdContract", {hotelContract}},
            {"cmdContractNH", {plainContract}},
            {"cmdEvent", {event}},
        };

        CommandRegistry registry;
        registerReportCommands(registry);
        DataReport environment(file, registry);

        std::printf("Database: %s\nClock: %s\nDay counts: %d\n"
                    "Medians of %d alternating runs (program, shell) after one warm-up, in milliseconds; "
                    "ratio: the median of the pairs' ratios (target 1.2 or less); floor: the bare statement\n\n",
                    qPrintable(file), qPrintable(now.toString(Qt::ISODate)), days, pairs);
        std::printf("| %-30s | %6s | %6s | %9s | %8s | %8s | %5s | %6s |\n", "command", "rows", "groups", "program",
                    "shell", "floor", "ratio", "target");
        std::printf("|%s|%s|%s|%s|%s|%s|%s|%s|\n", "--------------------------------", "--------", "--------",
                    "-----------", "----------", "----------", "-------", "--------");
        int over = 0;
        double worstRatio = 0;
        QList<std::pair<double, QString>> slowest; // the program's median, the command
        QHash<QString, double> shellMedians;
        for (const QString &name : registry.names()) {
            if (!only.isEmpty() && !only.contains(name, Qt::CaseInsensitive))
                continue;
            const CommandDef *command = registry.find(name);
            const QVariantList v = values.value(name);
            const QString sql = literalSql(*command, v, now);
            QList<double> program, shellRuns, floors, ratios;
            ReportRows rows = environment.query(name, v); // warm-up
            for (int i = 0; i < pairs; ++i) {
                QElapsedTimer timer;
                timer.start();
                ReportRows result = environment.query(name, v);
                const double ms = timer.nsecsElapsed() / 1e6;
                rows = std::move(result); // the earlier result goes outside the timing
                program << ms;
                floors << floorMs(file, sql);
                if (withShell) {
                    const double sh = shellMs(shell, file, sql);
                    shellRuns << sh;
                    ratios << (sh > 0 ? ms / sh : 0);
                }
            }
            const double ratio = median(ratios);
            const bool slow = ratio > 1.2 && median(program) >= 2;
            over += slow ? 1 : 0;
            if (median(program) >= 2)
                worstRatio = std::max(worstRatio, ratio);
            std::printf("| %-30s | %6d | %6s | %9.2f | %8.2f | %8.2f | %5.2f | %6s |%s\n", qPrintable(name),
                        rows.rowCount(), rows.isGrouped() ? qPrintable(QString::number(rows.groupCount())) : "",
                        median(program), median(shellRuns), median(floors), ratio, "1.2", slow ? " <--" : "");
            std::fflush(stdout);
            if (withShell)
                Bench::result(QStringLiteral("command %1").arg(name), median(program), 1.2 * median(shellRuns), ratio);
            slowest.append({median(program), name});
            shellMedians.insert(name, median(shellRuns));
        }
        std::printf("\nLargest median ratio among commands of 2 ms or more: %.2f (target 1.2); over the target: %d\n",
                    worstRatio, over);

        // The file mapped into memory (a local disk) and read page by page
        // (a network or FUSE file system), the slowest commands each way.
        std::sort(slowest.begin(), slowest.end(), std::greater<>());
        std::printf("\nThe slowest commands with the file mapped (local disk) and read page by page (shared folder), "
                    "medians of %d runs in milliseconds\n\n| %-30s | %9s | %9s | %8s |\n|%s|%s|%s|%s|\n",
                    pairs, "command", "mapped", "not", "shell", "--------------------------------", "-----------",
                    "-----------", "----------");
        for (int i = 0; i < std::min<qsizetype>(3, slowest.size()); ++i) {
            const QString &name = slowest.at(i).second;
            const QVariantList v = values.value(name);
            double ms[2] = {0, 0};
            for (const bool local : {true, false}) {
                FileSystem::setTypeReader([local](const QString &) { return local ? qint64(0xEF53) : qint64(0x6969); });
                DataReport path(file, registry);
                path.query(name, v); // warm-up
                QList<double> runs;
                for (int r = 0; r < pairs; ++r) {
                    QElapsedTimer timer;
                    timer.start();
                    const ReportRows rows = path.query(name, v);
                    runs << timer.nsecsElapsed() / 1e6;
                }
                ms[local ? 0 : 1] = median(runs);
                FileSystem::resetTypeReader();
            }
            const double shellTarget = shellMedians.value(name) * 1.2;
            std::printf("| %-30s | %9.2f | %9.2f | %8.2f |\n", qPrintable(name), ms[0], ms[1], shellMedians.value(name));
            Bench::result(QStringLiteral("command %1, file mapped (local disk)").arg(name), ms[0], shellTarget);
            Bench::result(QStringLiteral("command %1, read page by page (shared folder)").arg(name), ms[1], shellTarget);
        }
    } catch (const AppError &e) {
        std::fprintf(stderr, "bench_commands: %s\n", qPrintable(e.description()));
        return 1;
    }
    return 0;
}
