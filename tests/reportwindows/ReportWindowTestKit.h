#pragma once
// What the tests of the report windows share beyond the window helpers:
// the fixture database, reports that fail, releasing what a test left open,
// and reading back the report a window previewed.
#include "platform/MessageBox.h"
#include "reports/commands/ReportCommands.h"
#include "reports/engine/DataReport.h"
#include "reports/engine/ReportPreview.h"
#include "reports/engine/ReportProtocol.h"
#include "shared/modShared.h"
#include "shell/ListViewFill.h"
#include "shell/WindowRegistry.h"
#include "support/WindowTestKit.h"
#include "zelvo/DataComponent.h"
#include "zelvo/Schema.h"
#include "zelvo/testing/Fixture.h"

#include <QDir>
#include <QTreeWidget>

namespace ReportWindowTestKit {

using namespace WindowTestKit;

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

} // namespace ReportWindowTestKit
