#pragma once
#include "platform/Printing.h"
#include "reports/engine/Paginator.h"
#include "reports/engine/ReportRegistry.h"

#include <QString>
#include <QVariantList>

#include <functional>
#include <memory>

class QWidget;
class ReportPreview;

// Where preview windows go. The main window puts its hooks in place at
// start-up; without them a preview is a top-level window of its own.
struct PreviewHost
{
    // Shows a new preview (an MDI child titled `title`).
    std::function<void(QWidget *preview, const QString &title)> show;
    // Closes a preview shown through show(). None: the preview's enclosing
    // QMdiSubWindow, if any, or else the preview itself is closed (both are
    // deleted on close).
    std::function<void(QWidget *preview)> close;
    // Arranges the child windows in cascade; called after each show().
    std::function<void()> cascade;
};

// The one way every caller runs a report:
//
//     ReportProtocol::preview("rptFutureArrivals", {days});      // menu and report windows
//     ReportProtocol::print("rptNewGroup", {groupId});           // data sheets and contracts
//
// preview(): closes the command's row set and unloads the report (its open
// preview disappears), runs the command with the values, loads the report
// (title = CasinoDisplayName, display name from its definition), lays out
// its pages and shows them in a new, modeless preview; then the host
// cascades its child windows. The preview shows as soon as its first pages
// are laid out; a flat command's rows are read on the layout's worker as it
// needs them (its row set counts as open meanwhile, and rows() waits for
// the last of them), a grouped command's are read before. print(): the same run, then every page to the
// default printer without a dialog; afterwards the row set is closed and
// nothing stays loaded. Neither handles a failure: the AppError (unknown
// report or command, database, no printer: PrinterError) reaches the
// caller, who deals with it as its own window says.
class ReportProtocol
{
public:
    // The report definitions; the program fills it once at start-up, and
    // more may be added.
    static ReportRegistry &reports();

    static void setPreviewHost(PreviewHost host);

    static ReportPreview *preview(const QString &report, const QVariantList &parameters = {});
    // After what printLater() put aside has been printed.
    static void print(const QString &report, const QVariantList &parameters = {});

    // One report to print with the values of its command.
    struct Printout
    {
        QString report;
        QVariantList parameters;
    };
    // Prints the reports in the background, one after another on the
    // printing worker (Printing::printLater), and returns at once: here
    // each report's open preview is closed and its command prepared with the
    // values; the rows are read, laid out and printed there. A failure at
    // once (no printer, an unknown report or command, wrong values) is
    // thrown here; one later ends the reports still to print and goes to
    // failed, on this thread.
    static void printLater(const QList<Printout> &printouts, Printing::Failed failed);

    // Closes the report's preview, if any, and discards the loaded report.
    static void unload(const QString &report);
    static bool isLoaded(const QString &report);
    static ReportPreview *previewOf(const QString &report);

    // Runs the command and lays out the report without showing, printing
    // or keeping anything (for checks and tests).
    static std::shared_ptr<const Report::PageModel> layOut(const QString &report,
                                                           const QVariantList &parameters = {});

    // Shutdown: unloads every report and releases the data environment.
    static void shutdown();

private:
    // The start of preview() and print(): the command's row set closed and
    // the report unloaded, then the command run with the values. Returns
    // the report's definition.
    static Report::ReportDef rerun(const QString &report, const QVariantList &parameters);
};
