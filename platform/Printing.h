#pragma once
#include "platform/Error.h"

#include <QList>
#include <QPageLayout>
#include <QString>
#include <QStringList>
#include <functional>

class QPainter;

// A document ready to print: its pages are painted one at a time on a
// painter whose coordinates are points (1/72 inch) from the paper's corner.
struct PrintJob
{
    QString title;
    QPageLayout layout;          // paper, orientation, margins
    int pageCount = 0;
    std::function<void(QPainter &, int pageIndex)> paintPage;
};

namespace Printing {

// Told after each page painted, with the number painted so far; false
// stops the job. Called on the thread that paints.
using PageDone = std::function<bool(int pagesDone)>;

// Prints every page to the default printer without a dialog. Throws
// AppError (PrinterError) when there is no printer or printing fails.
// False when pageDone stopped it: the job is aborted and nothing more goes
// to the printer.
bool print(const PrintJob &job, const PageDone &pageDone = {});

// Writes the document to a PDF file: under a temporary name, which takes
// the file's name only once every page is written. Throws AppError on
// failure. False when pageDone stopped it: no file is left behind, and a
// file of that name that was there stays as it was.
bool writePdf(const PrintJob &job, const QString &path, const PageDone &pageDone = {});

bool hasDefaultPrinter();

// Told, on the thread that put the printing aside, that it failed.
using Failed = std::function<void(const AppError &error)>;

// Prints in the background, on the printing worker, and returns at once:
// after whatever was put aside before, the worker makes each document in
// turn (reading and laying it out there) and prints it as print() does.
// The first failure ends the documents after it; failed is then called
// with the error on this thread, from its event loop or finishPrinting(),
// whichever comes first. Throws AppError (PrinterError) at once when there
// is no default printer.
void printLater(QList<std::function<PrintJob()>> documents, Failed failed);

// Waits until everything put aside has been printed or has failed, then
// reports here the failures not reported yet.
void finishPrinting();

// Test double: while diverted, print() writes each job to a numbered PDF file
// in the folder instead; with noPrinter set it fails as with no printer.
// Both calls first finish the printing put aside.
namespace Script {
void divertTo(const QString &folder, bool noPrinter = false);
void end();
QStringList printedFiles();   // in the order printed
QStringList printedTitles();
}
}
