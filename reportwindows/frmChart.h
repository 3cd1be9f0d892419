#pragma once
#include "reportwindows/ChartBuckets.h"
#include "shared/ErrorLog.h"
#include "zelvo/RowSet.h"

#include <QList>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>

class DataComponent;
class QBarSet;
class QChart;
class QValueAxis;

namespace Ui {
class frmChart;
}

// The window of a year-to-date chart: a bar chart of one row in which every
// bucket of the chart is a bar of its own colour with its own legend entry,
// a progress bar under it and an exit button. The five chart windows are
// this window with their own design; each counts afresh when it loads and
// keeps its counts until it is closed. No printing.
//
// The rows are read and counted on a worker thread with a connection of its
// own, so the window shows and answers at once with its designed chart (a
// busy pointer over it) and takes the counts when they are ready. A read
// that fails goes to the load's error handler; a window closed meanwhile
// drops what the worker counted.
//
// Controls: chtChart (QChartView), proBar, cmdExit.
class frmChart : public QWidget
{
    Q_OBJECT

public:
    // What tells one chart window from another.
    struct Design
    {
        QString name; // the window's objectName
        ChartKind kind = ChartKind::ScheduleType;
        QString caption;
        QString title;
        QString valueAxisTitle;
        QString categoryAxisTitle; // empty: none
        QString rowLabel;          // shown under the group of bars; empty: none
        QString logTitle;          // the load's title in the error log
        QString toolTip;           // of the chart control; empty: none
        bool boldLegend = false;
        // The rows to count: one member of the data component.
        std::function<RowSet(const DataComponent &)> rows;
        // The field that says how many of the things counted a row stands
        // for (rows read a day at a time); empty: each row is one.
        QString countField;
        // The value a row contributes; empty: the chart's field on the
        // current row. Runs on the worker, so it holds no window.
        std::function<QVariant(const RowSet &)> fieldValue;
    };

    // Builds the controls and the designed chart (every bar 0); the windows
    // built on it run Form_Load at the end of their constructors.
    explicit frmChart(const Design &design, QWidget *parent = nullptr);
    ~frmChart() override;

    const Design &design() const { return m_design; }

    // The value of each column, column 1 first.
    QList<int> columnValues() const;
    QChart *chart() const { return m_chart; }

    // The window's load: hourglass, caption, a fresh DataAccess, LoadChart
    // (which starts the read), default pointer.
    void Form_Load();
    // True from the start of the read until its counts are in the chart
    // (or its failure reported).
    bool isReading() const { return bool(m_read); }

signals:
    // The read has ended: its counts are in the chart, or its failure was
    // reported.
    void readDone();

private:
    struct Read;

    void buildChart();
    ErrorHandler loadChartHandler() const;
    void LoadChart();
    static void loadChartSteps(const Design &design, const ErrorHandler &onError, const QString &file, Read &read);
    void showCounts(const std::shared_ptr<Read> &read);
    // Sets the value of column 1..N; another column is an invalid property value.
    void setColumnValue(int column, int value);
    void scaleValueAxis();
    void cmdExit_Click();

    Design m_design;
    std::unique_ptr<Ui::frmChart> ui;
    QChart *m_chart = nullptr;
    QValueAxis *m_valueAxis = nullptr;
    QList<QBarSet *> m_columns;
    // The read under way (none once its counts are shown).
    std::shared_ptr<Read> m_read;
};
