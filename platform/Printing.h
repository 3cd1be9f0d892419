#pragma once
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

// Test double: while diverted, print() writes each job to a numbered PDF file
// in the folder instead; with noPrinter set it fails as with no printer.
namespace Script {
void divertTo(const QString &folder, bool noPrinter = false);
void end();
QStringList printedFiles();   // in the order printed
QStringList printedTitles();
}
}
