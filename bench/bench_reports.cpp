// Times the report engine on a synthetic list report: pagination (rows to
// pages) and painting every page to a PDF file, separately.
//
//   bench_reports [rows] [output.pdf]
#include "platform/Printing.h"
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
    const int count = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 50000;
    const QString output = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QDir::temp().filePath(QStringLiteral("bench_reports.pdf"));

    const ReportRows rows = syntheticRows(count);
    const Report::ReportDef layout = syntheticLayout();
    Report::PaginateOptions options;
    options.title = QStringLiteral("Benchmark Casino");
    options.now = QDateTime(QDate(2026, 12, 15), QTime(10, 30));

    // The program has its fonts loaded long before a report runs: load them
    // here too, with a report of one row, so the timing is the engine's.
    Report::paginate(layout, syntheticRows(1), options);

    QElapsedTimer timer;
    timer.start();
    double cpu = cpuSeconds();
    auto model = std::make_shared<Report::PageModel>(Report::paginate(layout, rows, options));
    const double paginateSeconds = timer.nsecsElapsed() / 1e9;
    const double paginateCpu = cpuSeconds() - cpu;

    if (qEnvironmentVariableIsSet("BENCH_PAGINATE_ONLY")) {
        std::printf("pagination %.3f s, %d pages\n", paginateSeconds, model->pageCount());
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

    std::printf("rows                 %d\n", count);
    std::printf("pages                %d\n", model->pageCount());
    std::printf("pagination           %.3f s   %.0f rows/s   (processor %.3f s)\n", paginateSeconds,
                count / paginateSeconds, paginateCpu);
    std::printf("rendering to PDF     %.3f s   %.0f rows/s   %.0f pages/s   (processor %.3f s)\n", renderSeconds,
                count / renderSeconds, model->pageCount() / renderSeconds, renderCpu);
    std::printf("total                %.3f s   (processor %.3f s)\n", paginateSeconds + renderSeconds,
                paginateCpu + renderCpu);
    std::printf("painting on screen   %.3f s   %.1f ms a page (96 dpi, as the preview)\n", screenSeconds,
                1000 * screenSeconds / model->pageCount());
    std::printf("PDF                  %s (%lld bytes)\n", qPrintable(output), QFileInfo(output).size());
    return 0;
}
