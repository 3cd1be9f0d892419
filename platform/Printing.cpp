#include "platform/Printing.h"

#include "platform/Error.h"

#include <QDir>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QSaveFile>

namespace {
bool g_diverted = false;
bool g_noPrinter = false;
QString g_folder;
QStringList g_files;
QStringList g_titles;

// False when pageDone stopped the job.
bool paintAll(const PrintJob &job, QPagedPaintDevice &device, QPainter &painter, const Printing::PageDone &pageDone)
{
    for (int page = 0; page < job.pageCount; ++page) {
        if (page > 0)
            device.newPage();
        painter.save();
        job.paintPage(painter, page);
        painter.restore();
        if (pageDone && !pageDone(page + 1))
            return false;
    }
    return true;
}

// Scale the device so that one unit is one point, measured from the paper's
// corner (the margins are the layout's business, not the device's).
void toPoints(QPainter &painter, const QPagedPaintDevice &device)
{
    painter.scale(device.logicalDpiX() / 72.0, device.logicalDpiY() / 72.0);
}
}

bool Printing::writePdf(const PrintJob &job, const QString &path, const PageDone &pageDone)
{
    QSaveFile file(path);
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly))
        throw AppError(ErrorNumber::PathFileAccess, QStringLiteral("Cannot write the file %1").arg(path));
    QPdfWriter writer(&file);
    writer.setTitle(job.title);
    writer.setCreator(QStringLiteral("Orvanta"));
    writer.setResolution(300);
    QPageLayout layout = job.layout;
    layout.setMargins(QMarginsF(0, 0, 0, 0));
    layout.setMinimumMargins(QMarginsF(0, 0, 0, 0));
    writer.setPageLayout(layout);
    QPainter painter;
    if (!painter.begin(&writer))
        throw AppError(ErrorNumber::PathFileAccess, QStringLiteral("Cannot write the file %1").arg(path));
    toPoints(painter, writer);
    if (!paintAll(job, writer, painter, pageDone)) {
        painter.end();
        file.cancelWriting();
        return false;
    }
    painter.end();
    if (!file.commit())
        throw AppError(ErrorNumber::PathFileAccess,
                       QStringLiteral("Cannot write the file %1: %2").arg(path, file.errorString()));
    return true;
}

bool Printing::hasDefaultPrinter()
{
    if (g_diverted)
        return !g_noPrinter;
    return !QPrinterInfo::defaultPrinter().isNull();
}

bool Printing::print(const PrintJob &job, const PageDone &pageDone)
{
    if (g_diverted) {
        if (g_noPrinter)
            throw AppError(ErrorNumber::PrinterError, QStringLiteral("Printer error"));
        const QString path = QDir(g_folder).filePath(QStringLiteral("print-%1.pdf").arg(g_files.size() + 1, 3, 10, QLatin1Char('0')));
        if (!writePdf(job, path, pageDone))
            return false;
        g_files.append(path);
        g_titles.append(job.title);
        return true;
    }
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull())
        throw AppError(ErrorNumber::PrinterError, QStringLiteral("Printer error"));
    QPrinter printer(info, QPrinter::HighResolution);
    printer.setDocName(job.title);
    QPageLayout layout = job.layout;
    layout.setMinimumMargins(QMarginsF(0, 0, 0, 0));
    layout.setMargins(QMarginsF(0, 0, 0, 0));
    printer.setFullPage(true);
    printer.setPageLayout(layout);
    QPainter painter;
    if (!painter.begin(&printer))
        throw AppError(ErrorNumber::PrinterError, QStringLiteral("Printer error"));
    toPoints(painter, printer);
    if (!paintAll(job, printer, painter, pageDone)) {
        printer.abort();
        painter.end();
        return false;
    }
    if (!painter.end() || printer.printerState() == QPrinter::Error)
        throw AppError(ErrorNumber::PrinterError, QStringLiteral("Printer error"));
    return true;
}

void Printing::Script::divertTo(const QString &folder, bool noPrinter)
{
    g_diverted = true;
    g_noPrinter = noPrinter;
    g_folder = folder;
    g_files.clear();
    g_titles.clear();
}

void Printing::Script::end()
{
    g_diverted = false;
    g_noPrinter = false;
}

QStringList Printing::Script::printedFiles()
{
    return g_files;
}

QStringList Printing::Script::printedTitles()
{
    return g_titles;
}
