/*
 * Runs named reports through a registry of factories: each call builds a fresh definition, gets
 * the command's rows from the DataReport environment, lays them out into pages, and then shows,
 * prints or returns those pages. Shown previews are tracked in a process-wide table keyed by the
 * case-folded report name, pairing each definition with a guarded pointer to its preview. unload()
 * and each preview's destroyed signal both remove entries and close the command's rows. Window
 * placement goes through the PreviewHost hooks, with plain Qt behaviour when a hook is empty.
 * preview(), print() and printLater() each close the command's rows and unload the report before
 * running it again.
 */
#include "reports/engine/ReportProtocol.h"

#include "platform/Clock.h"
#include "platform/Error.h"
#include "platform/Printing.h"
#include "reports/engine/DataReport.h"
#include "reports/engine/Pagination.h"
#include "reports/engine/Release.h"
#include "reports/engine/Renderer.h"
#include "reports/engine/ReportError.h"
#include "reports/engine/ReportPreview.h"
#include "shared/modShared.h"

#include <QHash>
#include <QMdiSubWindow>
#include <QPointer>


namespace {

// A loaded report: one per report name, while its preview is open.
struct Instance
{
    Report::ReportDef definition;
    // Becomes null once the preview is deleted, so an entry can outlive its window without
    // dangling.
    QPointer<ReportPreview> preview;
};

// A function-local static is built on first use, so it exists before any caller reaches it.
QHash<QString, Instance> &loaded()
{
    static QHash<QString, Instance> instances;
    return instances;
}

// All hooks stay empty until setPreviewHost(), and the fallbacks in closePreview() and preview()
// cover that case.
PreviewHost &host()
{
    static PreviewHost previewHost;
    return previewHost;
}

// Case folding makes "rptX" and "RPTX" share one entry, matching the registry's case-insensitive
// lookup.
QString keyOf(const QString &report)
{
    return report.toCaseFolded();
}

Report::ReportDef definitionOf(const QString &report)
{
    const ReportFactory *factory = ReportProtocol::reports().find(report);
    if (!factory)
        throw AppError(ReportError::ItemNotFound, QStringLiteral("The report %1 does not exist").arg(report));
    // The factory runs on every call, so values the definition takes from the moment are
    // recomputed at each run.
    Report::ReportDef definition = (*factory)();
    if (definition.name.isEmpty())
        definition.name = report;
    return definition;
}

// Initialisation of a report instance: its title is the casino's name of
// this moment.
Report::PaginateOptions paginateOptions()
{
    Report::PaginateOptions options;
    options.title = CasinoDisplayName;
    // The time is taken once per call, so every page of one layout carries the same moment.
    options.now = Clock::now();
    return options;
}

std::shared_ptr<const Report::PageModel> layOutRows(const Report::ReportDef &definition, const ReportRows &rows)
{
    // Lays out every row at once, on the calling thread; print() and layOut() use this rather than
    // the incremental Pagination.
    return std::make_shared<const Report::PageModel>(Report::paginate(definition, rows, paginateOptions()));
}

void closePreview(ReportPreview *preview)
{
    // The pointer is null when the preview is already gone, for example when it was deleted on
    // close.
    if (!preview)
        return;
    preview->hide();
    if (host().close) {
        host().close(preview);
        return;
    }
    // Without a close hook, the enclosing MDI subwindow is closed so that the frame goes too, not
    // only its content.
    if (auto *sub = qobject_cast<QMdiSubWindow *>(preview->parentWidget())) {
        sub->close();
        return;
    }
    preview->close();
}

}

ReportRegistry &ReportProtocol::reports()
{
    static ReportRegistry registry;
    return registry;
}

void ReportProtocol::setPreviewHost(PreviewHost previewHost)
{
    host() = std::move(previewHost);
}

void ReportProtocol::unload(const QString &report)
{
    const auto it = loaded().find(keyOf(report));
    if (it == loaded().end())
        return;
    QPointer<ReportPreview> preview = it->preview;
    const QString command = it->definition.command;
    // The preview and command are copied out first because erasing invalidates the iterator. The
    // entry is also erased before closing, so the destroyed handler in preview() finds nothing and
    // leaves the rows to this function.
    loaded().erase(it);
    closePreview(preview);
    // Its rows go with it.
    if (DataReport::exists())
        DataReport::instance().close(command);
}

// True from preview() until the report is unloaded or its preview is destroyed.
bool ReportProtocol::isLoaded(const QString &report)
{
    return loaded().contains(keyOf(report));
}

ReportPreview *ReportProtocol::previewOf(const QString &report)
{
    const auto it = loaded().constFind(keyOf(report));
    // Returns null both for a report that is not loaded and for one whose preview is already
    // deleted but whose entry is still present.
    return it == loaded().constEnd() ? nullptr : it->preview.data();
}

Report::ReportDef ReportProtocol::rerun(const QString &report, const QVariantList &parameters)
{
    Report::ReportDef definition = definitionOf(report);
    DataReport &environment = DataReport::instance();
    // A re-run starts afresh: the old rows and the old preview go.
    if (environment.isOpen(definition.command))
        environment.close(definition.command);
    // Runs after the explicit close, so the command is never left open from an older run when
    // run() starts.
    unload(report);
    environment.run(definition.command, parameters);
    return definition;
}

ReportPreview *ReportProtocol::preview(const QString &report, const QVariantList &parameters)
{
    Report::ReportDef definition = definitionOf(report);
    DataReport &environment = DataReport::instance();

    // The first pages show at once; the rest are laid out meanwhile. The
    // rows are read as the layout goes, so page 1 waits only for its own
    // rows, unless the command's groups need every row first.
    std::shared_ptr<Report::Pagination> pagination;
    // For streamed commands the command is not run up front; the stream below replaces rerun(),
    // but it does the same close and unload first.
    if (environment.canStream(definition.command)) {
        if (environment.isOpen(definition.command))
            environment.close(definition.command);
        unload(report);
        // The pagination pulls rows from the stream, and the pending-rows callback below shares
        // the same pagination object.
        pagination = std::make_shared<Report::Pagination>(definition, environment.stream(definition.command, parameters),
                                                          paginateOptions());
        // The row set stays open with the preview: whoever asks for it gets
        // every row once they are read.
        environment.openPending(definition.command, [pagination] { return pagination->takeRows(); });
    } else {
        // The definition is replaced by rerun()'s copy, so the command laid out here is the one
        // that was just run.
        definition = rerun(report, parameters);
        pagination = std::make_shared<Report::Pagination>(definition, environment.rows(definition.command),
                                                          paginateOptions());
    }
    Instance instance;
    instance.definition = std::move(definition);
    auto *preview = new ReportPreview(std::move(pagination));
    // Deleting on close is what fires destroyed, and that signal is the only path by which a
    // user-closed preview leaves the table.
    preview->setAttribute(Qt::WA_DeleteOnClose);
    instance.preview = preview;
    const QString key = keyOf(report);
    const QString command = instance.definition.command;
    QObject::connect(preview, &QObject::destroyed, [key, command, preview] {
        // Closing the preview unloads the report and lets its rows go.
        const auto it = loaded().find(key);
        // The entry is removed only when its pointer is null or is this very preview. An entry
        // holding a different live preview belongs to a later load of the same report, so it is
        // kept along with its rows.
        if (it != loaded().end() && (it->preview.isNull() || it->preview.data() == preview)) {
            loaded().erase(it);
            if (DataReport::exists())
                DataReport::instance().close(command);
        }
    });
    // Inserted after the connect; unload() above already removed any entry under this key.
    loaded().insert(key, std::move(instance));

    if (host().show) {
        host().show(preview, preview->windowTitle());
    } else {
        preview->show();
    }
    // Called whether or not a show hook exists.
    if (host().cascade)
        host().cascade();
    return preview;
}

void ReportProtocol::print(const QString &report, const QVariantList &parameters)
{
    Printing::finishPrinting();
    const Report::ReportDef definition = rerun(report, parameters);
    DataReport &environment = DataReport::instance();
    // The rows are closed on both paths, so nothing stays open whether laying out and printing
    // succeed or throw; the exception still reaches the caller.
    try {
        const auto pages = layOutRows(definition, environment.rows(definition.command));
        Printing::print(ReportRenderer::printJob(pages));
    } catch (...) {
        environment.close(definition.command);
        throw;
    }
    environment.close(definition.command);
}

// All preparation runs here, in order, before anything is queued. If a later printout throws, the
// earlier ones have already been unloaded, but nothing at all has been handed to Printing.
void ReportProtocol::printLater(const QList<Printout> &printouts, Printing::Failed failed)
{
    // What the worker needs of each: the definition, and the prepared
    // statement of its rows (or the rows, for a command whose groups need
    // every row first).
    struct Prepared
    {
        Report::ReportDef definition;
        std::shared_ptr<RowSource> stream;
        ReportRows rows;
    };
    DataReport &environment = DataReport::instance();
    QList<std::function<PrintJob()>> documents;
    for (const Printout &printout : printouts) {
        Prepared p{definitionOf(printout.report), nullptr, ReportRows()};
        if (environment.isOpen(p.definition.command))
            environment.close(p.definition.command);
        unload(printout.report);
        if (environment.canStream(p.definition.command))
            p.stream = environment.stream(p.definition.command, printout.parameters);
        else
            p.rows = environment.query(p.definition.command, printout.parameters);
        // The paginate options are computed now, so the title and time are those of the request,
        // not of the moment the worker prints. The lambda is mutable so that it can move the rows
        // out and reset the stream.
        documents.append([p = std::move(p), options = paginateOptions()]() mutable {
            // For a grouped stream, readAll() falls back to regrouping when the rows turn out not
            // to come together.
            const ReportRows rows = p.stream ? p.stream->readAll() : std::move(p.rows);
            p.stream.reset(); // its connection closes
            return ReportRenderer::printJob(
                std::make_shared<const Report::PageModel>(Report::paginate(p.definition, rows, options)));
        });
    }
    Printing::printLater(std::move(documents), std::move(failed));
}

std::shared_ptr<const Report::PageModel> ReportProtocol::layOut(const QString &report, const QVariantList &parameters)
{
    const Report::ReportDef definition = definitionOf(report);
    // Uses query() rather than run(), so no row set stays open and nothing is entered in the
    // loaded table.
    const ReportRows rows = DataReport::instance().query(definition.command, parameters);
    return layOutRows(definition, rows);
}

void ReportProtocol::shutdown()
{
    Printing::finishPrinting();
    ReportPreview::stopPainting();
    // The names are collected first because unload() erases from the same table, and erasing while
    // iterating would invalidate the loop. The keys are already folded, and folding them again in
    // unload() leaves them matching.
    const QStringList reports = [] {
        QStringList names;
        for (auto it = loaded().cbegin(); it != loaded().cend(); ++it)
            names.append(it.key());
        return names;
    }();
    for (const QString &name : reports)
        unload(name);
    // Released only after every unload, since unload() closes rows only while the environment
    // exists.
    DataReport::release();
    Report::releaseNow();
}
