#pragma once
// What the tests of the report-selection windows share: the fixture
// database, finding controls by name, clicking rows and headers, and
// reading back the report a window previewed.
#include "platform/MessageBox.h"
#include "reports/commands/ReportCommands.h"
#include "reports/engine/DataReport.h"
#include "reports/engine/ReportPreview.h"
#include "reports/engine/ReportProtocol.h"
#include "shared/ErrorLog.h"
#include "shared/modShared.h"
#include "shell/ListViewFill.h"
#include "shell/WindowRegistry.h"
#include "support/TestSupport.h"
#include "zelvo/DataComponent.h"
#include "zelvo/Schema.h"
#include "zelvo/testing/Fixture.h"

#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTreeWidget>
#include <QtTest>

namespace Kit {

inline const QDate T(2026, 12, 15);

// Points the program at a database and starts the reports afresh.
inline void useDatabase(const QString &file)
{
    DataComponent::setDatabaseFile(file);
    ReportProtocol::shutdown();
}

inline QString useFixture(const TestEnv &env)
{
    const QString file = Fixture::build(env.dataDir(), T);
    useDatabase(file);
    return file;
}

// The reports read a database that is not there, while the data-access
// component still finds its rows.
inline void failReports(const TestEnv &env)
{
    CommandRegistry commands;
    registerReportCommands(commands);
    DataReport::setInstance(
        std::make_unique<DataReport>(QDir(env.root()).filePath(QStringLiteral("missing/Zelvo.mdb")), commands));
}

// Everything a test left open goes.
inline void release()
{
    WindowRegistry::unloadAll();
    ReportProtocol::shutdown();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    DataAccess.reset();
}

template<class T = QWidget>
T *child(const QWidget *window, const QString &name)
{
    T *found = window->findChild<T *>(name);
    if (!found)
        qFatal("no control %s", qPrintable(name));
    return found;
}

inline QString text(const QWidget *window, const QString &label)
{
    return child<QLabel>(window, label)->text();
}

inline void click(const QWidget *window, const QString &button)
{
    QPushButton *b = child<QPushButton>(window, button);
    if (!b->isEnabled())
        qFatal("button %s is disabled", qPrintable(button));
    b->click();
}

inline void type(const QWidget *window, const QString &box, const QString &text)
{
    QLineEdit *edit = child<QLineEdit>(window, box);
    edit->setText(text);
}

// The list's cells of one column, top to bottom.
inline QStringList column(const QTreeWidget *list, int c)
{
    QStringList texts;
    for (int r = 0; r < list->topLevelItemCount(); ++r)
        texts << list->topLevelItem(r)->text(c);
    return texts;
}

inline QStringList captions(const QTreeWidget *list)
{
    QStringList texts;
    for (int c = 0; c < list->columnCount(); ++c)
        texts << list->headerItem()->text(c);
    return texts;
}

// A mouse click on the row whose first cell is `first`.
inline bool clickRow(QTreeWidget *list, const QString &first)
{
    for (int r = 0; r < list->topLevelItemCount(); ++r) {
        QTreeWidgetItem *row = list->topLevelItem(r);
        if (row->text(0) != first)
            continue;
        list->scrollToItem(row);
        // The row may be wider than the list: click its first column.
        const QRect rect = list->visualRect(list->indexFromItem(row, 0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
        return true;
    }
    return false;
}

inline void clickHeader(QTreeWidget *list, int c)
{
    QHeaderView *header = list->header();
    // Scroll sideways until the header is in sight.
    QScrollBar *bar = list->horizontalScrollBar();
    for (int v = bar->minimum(); v <= bar->maximum(); v += 5) {
        bar->setValue(v);
        const int left = header->sectionViewportPosition(c);
        if (left >= 0 && left + header->sectionSize(c) / 2 < header->viewport()->width())
            break;
    }
    const int x = header->sectionViewportPosition(c) + header->sectionSize(c) / 2;
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(x, header->height() / 2));
}

// The values of one field of a command's open row set.
inline QStringList commandColumn(const QString &command, const QString &field)
{
    QStringList values;
    const ReportRows &rows = DataReport::instance().rows(command);
    const int c = rows.columnIndex(field);
    for (int r = 0; r < rows.rowCount(); ++r)
        values << rows.value(r, c).toString();
    return values;
}

inline QString previewTitle(const QString &report)
{
    ReportPreview *preview = ReportProtocol::previewOf(report);
    return preview ? preview->windowTitle() : QString();
}

inline QString logText()
{
    QFile file(ErrorLog::path());
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

} // namespace Kit
