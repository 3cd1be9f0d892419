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
    };

    // Builds the controls and the designed chart (every bar 0); the windows
    // built on it run Form_Load at the end of their constructors.
    explicit frmChart(const Design &design, QWidget *parent = nullptr);
    ~frmChart() override;

    const Design &design() const { return m_design; }

    // The value of each column, column 1 first.
    QList<int> columnValues() const;
    QChart *chart() const { return m_chart; }

    // The window's load: hourglass, caption, a fresh DataAccess, LoadChart,
    // default pointer.
    void Form_Load();

protected:
    // The value a row contributes: the chart's field on the current row.
    virtual QVariant fieldValue(const RowSet &rows) const;

private:
    void buildChart();
    ErrorHandler loadChartHandler() const;
    void LoadChart();
    void loadChartSteps(const ErrorHandler &onError);
    // Sets the value of column 1..N; another column is an invalid property value.
    void setColumnValue(int column, int value);
    void scaleValueAxis();
    void cmdExit_Click();

    Design m_design;
    std::unique_ptr<Ui::frmChart> ui;
    QChart *m_chart = nullptr;
    QValueAxis *m_valueAxis = nullptr;
    QList<QBarSet *> m_columns;
};
