#include "reportwindows/frmChart.h"
#include "ui_frmChart.h"

#include "platform/Cursor.h"
#include "platform/Error.h"
#include "platform/Workers.h"
#include "shared/modShared.h"
#include "shell/WindowRegistry.h"
#include "zelvo/DataComponent.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QCoreApplication>
#include <QLegend>
#include <QPointer>
#include <QThreadPool>
#include <QValueAxis>
#include <optional>

// What the worker counted, for the window to show.
struct frmChart::Read
{
    // The rows read, each as many as it stands for: the progress bar's
    // maximum; -1 when there were none (the bar keeps its design then).
    int rows = -1;
    // The rows passed so far (as many as they stand for), counted or not:
    // the progress bar's value.
    int passed = 0;
    // The count of each column, once every row is passed.
    std::optional<QList<int>> counts;
    // The error that ended the load.
    std::optional<AppError> error;
};

namespace {

// The top of the value axis and its number of ticks for the largest count:
// whole numbers in steps of 1, 2 or 5 times a power of ten, at most ten
// steps; at least 0 to 5.
std::pair<int, int> valueScale(int largest)
{
    if (largest <= 5)
        return {5, 6};
    qint64 step = 1;
    for (;;) {
        for (const int factor : {1, 2, 5}) {
            const qint64 candidate = step * factor;
            const qint64 steps = (largest + candidate - 1) / candidate;
            if (steps <= 10)
                return {int(steps * candidate), int(steps) + 1};
        }
        step *= 10;
    }
}

} // namespace

frmChart::frmChart(const Design &design, QWidget *parent)
    : QWidget(parent), m_design(design), ui(std::make_unique<Ui::frmChart>())
{
    setObjectName(m_design.name);
    ui->setupUi(this);
    ui->cmdExit->setFont(arialFont(9.75, true));
    if (!m_design.toolTip.isEmpty())
        ui->chtChart->setToolTip(m_design.toolTip);
    buildChart();
    connect(ui->cmdExit, &QPushButton::clicked, this, &frmChart::cmdExit_Click);
}

frmChart::~frmChart() = default;

// The chart as designed: title at the top, legend at the right with one
// entry per column, one row (its label, where it has one, under the group
// of bars), every column 0.
void frmChart::buildChart()
{
    m_chart = new QChart;
    m_chart->setTitle(m_design.title);
    m_chart->setTitleFont(arialFont(8, true));
    m_chart->setBackgroundBrush(Qt::white);
    m_chart->setBackgroundRoundness(0);

    auto *series = new QBarSeries;
    for (const ChartBucket &bucket : chartBuckets(m_design.kind).buckets) {
        auto *column = new QBarSet(bucket.legend);
        column->setColor(bucket.colour);
        column->setBorderColor(bucket.colour.darker(150));
        column->append(0);
        series->append(column);
        m_columns.append(column);
    }
    series->setBarWidth(0.9);
    m_chart->addSeries(series);

    // The one row is a category of its own, labelled blank where the chart
    // gives it no label. (Hiding the axis labels instead would cut the
    // axis title down to "...".)
    auto *rows = new QBarCategoryAxis;
    rows->append(m_design.rowLabel.isEmpty() ? QStringLiteral(" ") : m_design.rowLabel);
    rows->setTitleText(m_design.categoryAxisTitle);
    rows->setTitleVisible(!m_design.categoryAxisTitle.isEmpty());
    rows->setTitleFont(arialFont(8, true));
    rows->setLabelsFont(arialFont(8, true));
    m_chart->addAxis(rows, Qt::AlignBottom);
    series->attachAxis(rows);

    m_valueAxis = new QValueAxis;
    m_valueAxis->setTitleText(m_design.valueAxisTitle);
    m_valueAxis->setTitleFont(arialFont(8, true));
    m_valueAxis->setLabelsFont(arialFont(8, true));
    m_valueAxis->setLabelFormat(QStringLiteral("%i"));
    m_chart->addAxis(m_valueAxis, Qt::AlignLeft);
    series->attachAxis(m_valueAxis);
    scaleValueAxis();

    QLegend *legend = m_chart->legend();
    legend->setVisible(true);
    legend->setAlignment(Qt::AlignRight);
    legend->setFont(m_design.boldLegend ? arialFont(8.25, true) : arialFont(8, false));

    ui->chtChart->setRenderHint(QPainter::Antialiasing);
    ui->chtChart->setChart(m_chart);
}

QList<int> frmChart::columnValues() const
{
    QList<int> values;
    for (const QBarSet *column : m_columns)
        values.append(int(column->at(0)));
    return values;
}

void frmChart::Form_Load()
{
    HourglassGuard hourglass;
    setWindowTitle(m_design.caption);
    try {
        CreateDataAccess();
    } catch (const AppError &error) {
        // The database cannot be opened: said, and the chart stays as designed.
        reportError(loadChartHandler(), error, this);
        return;
    }
    LoadChart();
}

ErrorHandler frmChart::loadChartHandler() const
{
    ErrorHandler onError;
    onError.logTitle = m_design.logTitle;
    onError.wording = BoxWording::InTheCodeModule;
    onError.procedureName = QStringLiteral("LoadChart");
    onError.skip = {ErrorNumber::InvalidPropertyValue, ErrorNumber::NoCurrentRecord};
    return onError;
}

// Reads the chart's column, counts every row into its bucket and fills the
// chart. A step failing with an invalid property value or for want of a
// current record is passed over; missing data (error 91) ends the load
// without a word; any other error is logged and shown, and the window
// opens all the same.
//
// The rows are read and counted on a worker of the database reads' pool
// (which the program waits for when it ends) with a connection of its own to the
// program's database; showCounts fills the chart on the window's thread.
void frmChart::LoadChart()
{
    if (!DataAccess)
        return;
    auto read = std::make_shared<Read>();
    m_read = read;
    ui->chtChart->setCursor(Qt::BusyCursor);
    QPointer<frmChart> self(this);
    Workers::database()->start(
        [read, self, design = m_design, onError = loadChartHandler(), file = DataAccess->file()] {
            try {
                loadChartSteps(design, onError, file, *read);
            } catch (const AppError &error) {
                read->error = error;
            } catch (const std::exception &error) {
                read->error = AppError(0, QString::fromLocal8Bit(error.what()));
            }
            // Handed over through the application, which outlives the
            // window: whether the window is still open is asked on its own
            // thread only.
            QMetaObject::invokeMethod(
                QCoreApplication::instance(), [self, read] {
                    if (self)
                        self->showCounts(read);
                },
                Qt::QueuedConnection);
        });
}

// On the worker: reads the rows and counts them into their buckets. An
// error not passed over ends it, with the rows passed so far noted.
void frmChart::loadChartSteps(const Design &design, const ErrorHandler &onError, const QString &file, Read &read)
{
    const DataComponent worker(file);
    RowSet rows;
    skippable(onError, [&] { rows = design.rows(worker); });

    // No rows: the chart keeps its design, without a word.
    if (rows.bof() && rows.eof()) {
        rows.close();
        return;
    }

    skippable(onError, [&] { rows.moveFirst(); });
    // How many of the things counted a row stands for.
    const auto weightOf = [&design](const RowSet &row) {
        return design.countField.isEmpty() ? 1 : int(row.integer(design.countField));
    };
    read.rows = 0;
    for (RowSet all = rows; !all.eof(); all.moveNext())
        read.rows += weightOf(all);

    const ChartBuckets &buckets = chartBuckets(design.kind);
    const int field = rows.fieldIndex(buckets.field);
    QList<int> counts(buckets.buckets.size(), 0);
    while (!rows.eof()) {
        const int weight = weightOf(rows);
        skippable(onError, [&] {
            // An unknown field fails as reading it by name does.
            const QVariant value = design.fieldValue ? design.fieldValue(rows)
                                   : field >= 0      ? rows.value(field)
                                                     : rows.value(buckets.field);
            const int k = bucketOf(buckets, value);
            if (k >= 0)
                counts[k] += weight;
        });
        // Counted or not, the row advances the bar.
        read.passed += weight;
        rows.moveNext();
    }
    rows.close();
    read.counts = counts;
}

// On the window's thread: the progress bar as far as the rows were passed,
// then the counts in the chart, or the error that ended the load.
void frmChart::showCounts(const std::shared_ptr<Read> &read)
{
    if (read != m_read)
        return;
    m_read.reset();
    ui->chtChart->unsetCursor();
    HourglassGuard hourglass;
    const ErrorHandler onError = loadChartHandler();
    runGuarded(onError, this, [&] {
        try {
            if (read->rows >= 0) {
                ui->proBar->setMinimum(0);
                ui->proBar->setMaximum(read->rows);
                ui->proBar->setValue(read->passed);
            }
            if (read->error)
                throw *read->error;
            if (!read->counts)
                return;
            for (int column = 1; column <= read->counts->size(); ++column)
                skippable(onError, [&] { setColumnValue(column, read->counts->at(column - 1)); });
            scaleValueAxis();
        } catch (const AppError &error) {
            if (error.number() != ErrorNumber::ObjectNotSet)
                throw;
        }
    });
    emit readDone();
}

void frmChart::setColumnValue(int column, int value)
{
    if (column < 1 || column > m_columns.size())
        throw AppError(ErrorNumber::InvalidPropertyValue, QStringLiteral("Invalid property value"));
    m_columns.at(column - 1)->replace(0, value);
}

void frmChart::scaleValueAxis()
{
    int largest = 0;
    for (const int value : columnValues())
        largest = std::max(largest, value);
    const auto [top, ticks] = valueScale(largest);
    m_valueAxis->setRange(0, top);
    m_valueAxis->setTickCount(ticks);
}

void frmChart::cmdExit_Click()
{
    Cursor::reset();
    WindowRegistry::unload(this);
}
