// Times the report engine end to end: pagination (rows to pages), the
// first pages of a background layout, and painting every page to a PDF
// file, separately; on a synthetic list report, or on a report of the
// program over a sample database written by zelvo-sample.
//
//   bench_reports [rows] [output.pdf]
//   bench_reports --sample DIR [--report NAME] [output.pdf]   (default rptProfiles)
//
// With ORVANTA_BENCH_SAMPLE set and neither rows nor --sample given, it runs
// on a copy of that sample. RESULT lines (bench/run-all): the first pages
// with the rows read as the layout goes, as the preview shows them, against
// the first page's target; the whole command then the first pages,
// pagination and PDF rendering of every page, and the page model's size
// (no target).
#include "BenchTable.h"
#include "platform/Clock.h"
#include "platform/Printing.h"
#include "reports/ReportsModule.h"
#include "reports/engine/DataReport.h"
#include "reports/engine/Pagination.h"
#include "reports/engine/ReportProtocol.h"
#include "zelvo/DataComponent.h"
#include "reports/engine/PageFrame.h"
#include "reports/engine/Paginator.h"
#include "reports/engine/Renderer.h"
#include "reports/layouts/ListLayoutsKit.h"

#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTime>

#include <cstdio>
#include <ctime>
#include <memory>

namespace {

// Processor time of this process: less disturbed than the wall clock when
// other work shares the machine.
double cpuSeconds()
{
    timespec t;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + t.tv_nsec / 1e9;
}

ReportRows syntheticRows(int count)
{
    static const char *names[] = {"Silver Lining Tours", "Northside Seniors Club", "Harbor Bay Travel",
                                  "St. Anne's Parish Outings", "Golden Years Motor Club", "Lakeview Bus Trips"};
    static const char *cities[] = {"Springfield, IL", "Dayton, OH", "Erie, PA", "Flint, MI", "Toledo, OH"};
    ReportRows rows({QStringLiteral("GroupID"), QStringLiteral("GroupName"), QStringLiteral("NextVisit"),
                 QStringLiteral("ArriveTime"), QStringLiteral("Patrons"), QStringLiteral("Buses"),
                 QStringLiteral("CoinIn"), QStringLiteral("Location")});
    rows.reserve(count);
    const QDate start(2026, 1, 1);
    for (int i = 0; i < count; ++i) {
        rows.appendRow({QStringLiteral("B%1").arg(2.67 * (i + 1), 0, 'f', 2),
                        QString::fromLatin1(names[i % 6]) + QStringLiteral(" %1").arg(i % 97),
                        start.addDays(i % 365), QTime(8 + i % 10, (i * 7) % 60), 20 + i % 40, 1 + i % 3,
                        1000.0 + (i % 1000) * 13.37, QString::fromLatin1(cities[i % 5])});
    }
    return rows;
}

Report::ReportDef syntheticLayout()
{
    using namespace Report;
    using ListLayouts::Kit::col;
    FlatList list;
    list.name = QStringLiteral("rptBench");
    list.displayName = QStringLiteral("Benchmark List");
    list.command = QStringLiteral("cmdBench");
    list.page = PageSettings::portrait();
    list.frame.heading = QStringLiteral("BENCHMARK  VISIT  LIST");
    list.columns = {
        col(QStringLiteral("GID"), QStringLiteral("GroupID"), QString(), 900, Align::Left),
        col(QStringLiteral("Group Name"), QStringLiteral("GroupName"), QString(), 2900, Align::Left),
        col(QStringLiteral("Visit Date"), QStringLiteral("NextVisit"), QStringLiteral("MM/dd/yyyy"), 1100),
        col(QStringLiteral("Arrive"), QStringLiteral("ArriveTime"), QStringLiteral("h:nn AM/PM"), 1000),
        col(QStringLiteral("Guests"), QStringLiteral("Patrons"), QStringLiteral("0"), 800),
        col(QStringLiteral("Buses"), QStringLiteral("Buses"), QStringLiteral("0"), 700),
        col(QStringLiteral("Coin In"), QStringLiteral("CoinIn"), QStringLiteral("\"$\"#,##0.00"), 1500, Align::Right),
        col(QStringLiteral("City"), QStringLiteral("Location"), QString(), 0),
    };
    list.totals = {{QStringLiteral("Total Visits:"), Aggregate::RowCount, QStringLiteral("GroupID"), QStringLiteral("#,##0")},
                   {QStringLiteral("Total Guests:"), Aggregate::Sum, QStringLiteral("Patrons"), QStringLiteral("#,##0")},
                   {QStringLiteral("Total Coin In:"), Aggregate::Sum, QStringLiteral("CoinIn"), QStringLiteral("\"$\"#,##0.00")}};
    return buildFlatList(list);
}

}

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    QString sample, report = QStringLiteral("rptProfiles");
    for (int i = 0; i + 1 < args.size();) {
        if (args.at(i) == QLatin1String("--sample") || args.at(i) == QLatin1String("--report")) {
            (args.at(i) == QLatin1String("--sample") ? sample : report) = args.at(i + 1);
            args.remove(i, 2);
        } else {
            ++i;
        }
    }
    QTemporaryDir copy;
    if (sample.isEmpty() && args.isEmpty() && !qEnvironmentVariableIsEmpty("ORVANTA_BENCH_SAMPLE")) {
        Bench::largeSample(copy.path(), QDate(2026, 12, 15));
        sample = copy.path();
    }
    const int count = sample.isEmpty() && !args.isEmpty() ? args.takeFirst().toInt() : 50000;
    const QString output = !args.isEmpty() ? args.first() : QDir::temp().filePath(QStringLiteral("bench_reports.pdf"));

    Report::PaginateOptions options;
    options.title = QStringLiteral("Benchmark Casino");
    options.now = QDateTime(QDate(2026, 12, 15), QTime(10, 30));
    ReportRows rows;
    Report::ReportDef layout;
    double queryMs = 0;
    if (sample.isEmpty()) {
        rows = syntheticRows(count);
        layout = syntheticLayout();
        // The program has its fonts loaded long before a report runs: load
        // them here too, with a report of one row, so the timing is the engine's.
        Report::paginate(layout, syntheticRows(1), options);
    } else {
        Clock::setFixed(options.now);
        registerReports();
        DataComponent::setDatabaseFile(QDir(sample).absoluteFilePath(QStringLiteral("Zelvo.mdb")));
        const ReportFactory *factory = ReportProtocol::reports().find(report);
        if (!factory) {
            std::fprintf(stderr, "bench_reports: no report %s\n", qPrintable(report));
            return 2;
        }
        layout = (*factory)();
        QElapsedTimer query;
        query.start();
        rows = DataReport::instance().query(layout.command);
        queryMs = query.nsecsElapsed() / 1e6;
        Report::paginate(layout, ReportRows(rows.columns()), options);
    }

    // The first pages of a background layout, over rows already read.
    QElapsedTimer first;
    first.start();
    double firstMs = 0;
    {
        Report::Pagination pagination(layout, rows, options);
        firstMs = first.nsecsElapsed() / 1e6;
    }
    // As the preview shows them: the rows read as the layout goes.
    double streamedMs = -1;
    if (!sample.isEmpty() && DataReport::instance().canStream(layout.command)) {
        first.restart();
        Report::Pagination pagination(layout, DataReport::instance().stream(layout.command), options);
        streamedMs = first.nsecsElapsed() / 1e6;
    }

    QElapsedTimer timer;
    timer.start();
    double cpu = cpuSeconds();
    auto model = std::make_shared<Report::PageModel>(Report::paginate(layout, rows, options));
    const double paginateSeconds = timer.nsecsElapsed() / 1e9;
    const double paginateCpu = cpuSeconds() - cpu;

    if (qEnvironmentVariableIsSet("BENCH_PAGINATE_ONLY")) {
        std::printf("command %.0f ms, first pages %.1f ms, pagination %.3f s, %d pages, page model %.1f MB\n", queryMs,
                    firstMs, paginateSeconds, model->pageCount(), model->bytes() / 1048576.0);
        DataReport::release();
        return 0;
    }
    timer.restart();
    cpu = cpuSeconds();
    Printing::writePdf(ReportRenderer::printJob(model), output);
    const double renderSeconds = timer.nsecsElapsed() / 1e9;
    const double renderCpu = cpuSeconds() - cpu;

    // Painting alone, as the preview paints a page on the screen (96 dpi).
    QImage screen(int(model->paper.width() * 96 / 1440), int(model->paper.height() * 96 / 1440), QImage::Format_RGB32);
    timer.restart();
    for (int page = 0; page < model->pageCount(); ++page) {
        screen.fill(Qt::white);
        QPainter painter(&screen);
        painter.scale(96.0 / 1440, 96.0 / 1440);
        ReportRenderer::paintPage(painter, *model, page);
    }
    const double screenSeconds = timer.nsecsElapsed() / 1e9;

    // Reading a page's items back, as every painting of a page does first.
    timer.restart();
    size_t itemCount = 0;
    for (int page = 0; page < model->pageCount(); ++page)
        itemCount += model->pages[size_t(page)].items().size();
    const double readSeconds = timer.nsecsElapsed() / 1e9;

    std::printf("rows                 %d%s\n", rows.rowCount(),
                sample.isEmpty() ? "" : qPrintable(QStringLiteral(" (%1 of %2, command %3 ms)").arg(report, sample).arg(queryMs, 0, 'f', 0)));
    std::printf("first pages shown    %.1f ms (target: with the command, under 500 ms at 1x, 1000 ms at 4x)\n", firstMs);
    std::printf("pages                %d\n", model->pageCount());
    std::printf("pagination           %.3f s   %.0f rows/s   (processor %.3f s)\n", paginateSeconds,
                rows.rowCount() / paginateSeconds, paginateCpu);
    std::printf("page model           %.1f MB   %.0f bytes a page\n", model->bytes() / 1048576.0,
                double(model->bytes()) / qMax(1, model->pageCount()));
    std::printf("rendering to PDF     %.3f s   %.0f rows/s   %.0f pages/s   (processor %.3f s)\n", renderSeconds,
                rows.rowCount() / renderSeconds, model->pageCount() / renderSeconds, renderCpu);
    std::printf("total                %.3f s   (processor %.3f s)\n", paginateSeconds + renderSeconds,
                paginateCpu + renderCpu);
    std::printf("painting on screen   %.3f s   %.1f ms a page (96 dpi, as the preview)\n", screenSeconds,
                1000 * screenSeconds / model->pageCount());
    std::printf("reading the pages    %.3f s   %.1f us a page, %.0f items a page\n", readSeconds,
                1e6 * readSeconds / model->pageCount(), double(itemCount) / model->pageCount());
    std::printf("PDF                  %s (%lld bytes)\n", qPrintable(output), QFileInfo(output).size());
    const QString what = sample.isEmpty() ? QStringLiteral("synthetic %1 rows").arg(rows.rowCount()) : report;
    if (streamedMs >= 0) {
        std::printf("first pages, rows read as they go   %.1f ms\n", streamedMs);
        Bench::result(QStringLiteral("%1: first pages, rows read as they go").arg(what), streamedMs, 500);
    }
    if (!sample.isEmpty())
        Bench::result(QStringLiteral("%1: whole command, then first pages").arg(what), queryMs + firstMs, 0);
    Bench::resultMb(QStringLiteral("%1: page model").arg(what), model->bytes() / 1048576.0, 0);
    Bench::result(QStringLiteral("%1: pagination, %2 pages").arg(what).arg(model->pageCount()), paginateSeconds * 1000, 0);
    Bench::result(QStringLiteral("%1: rendering to PDF").arg(what), renderSeconds * 1000, 0);
    DataReport::release();
    return 0;
}
