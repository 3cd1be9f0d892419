/*
 * The helpers the report-selection windows share: reaching or replacing the data access, writing
 * dates, closing report row sets and previews, and running a list load or a preview under the
 * hourglass through runGuarded. loadList is the common path of a search: it reads rows through the
 * window's function, then either says none were found or fills the list, closing the rows and then
 * the window's earlier previews in both cases.
 */
#include "reportwindows/ReportWindowKit.h"

#include "platform/Cursor.h"
#include "platform/Error.h"
#include "platform/MessageBox.h"
#include "reports/engine/DataReport.h"
#include "reports/engine/ReportProtocol.h"
#include "shared/Format.h"
#include "shared/modShared.h"
#include "shell/ListViewFill.h"
#include "zelvo/DataComponent.h"

#include <QCoreApplication>

DataComponent &ReportWindowKit::dataAccess()
{
    return ::dataAccess();
}

void ReportWindowKit::replaceDataAccess()
{
    try {
        CreateDataAccess();
    } catch (const AppError &) {
        // None is left open; dataAccess() tries again, and says why, when a
        // run needs the database.
    }
}

QString ReportWindowKit::shortDate(const QDate &date)
{
    return ReportFormat::shortDate(date);
}

void ReportWindowKit::closeReports(std::initializer_list<std::pair<const char *, const char *>> commandsAndReports)
{
    // Each pair gets two separate try blocks, so a failed close of a command's row set still lets
    // its preview unload, and one failing pair does not stop the next.
    for (const auto &[command, report] : commandsAndReports) {
        try {
            DataReport &environment = DataReport::instance();
            if (environment.isOpen(QString::fromLatin1(command)))
                environment.close(QString::fromLatin1(command));
        } catch (const std::exception &) {
        }
        try {
            ReportProtocol::unload(QString::fromLatin1(report));
        } catch (const std::exception &) {
        }
    }
}

void ReportWindowKit::sayNoneFound(const QString &message)
{
    Cursor::reset();
    MsgBox::ok(message, MsgBox::Icon::Exclamation);
}

bool ReportWindowKit::loadList(QWidget *window, const ErrorHandler &onError, const ListLoad &load)
{
    HourglassGuard hourglass;
    return runGuarded(onError, window, [&] {
        RowSet rows = load.rows();
        // No rows means bof and eof together; with noneFound empty this test is skipped and the
        // empty set goes to the fill, leaving the list empty.
        if (!load.noneFound.isEmpty() && rows.bof() && rows.eof()) {
            rows.close();
            // closeShown runs before the box, so earlier previews are gone by the time the word is
            // said.
            if (load.closeShown)
                load.closeShown();
            sayNoneFound(load.noneFound);
            if (load.focusWhenNone)
                load.focusWhenNone->setFocus();
            return;
        }
        load.list->fill(rows);
        rows.close();
        if (load.closeShown)
            load.closeShown();
        if (load.paintNow)
            QCoreApplication::processEvents();
    });
}

bool ReportWindowKit::isPicked(const QString &id, const QString &notPicked)
{
    // An empty id counts as nothing picked; any other text, blanks included, passes.
    if (!id.isEmpty())
        return true;
    MsgBox::ok(notPicked, MsgBox::Icon::Exclamation);
    return false;
}

bool ReportWindowKit::previewReport(QWidget *window, const ErrorHandler &onError, const QString &report,
                                    const QVariantList &parameters)
{
    HourglassGuard hourglass;
    return runGuarded(onError, window, [&] { ReportProtocol::preview(report, parameters); });
}
