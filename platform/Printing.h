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

// Prints every page to the default printer without a dialog. Throws
// AppError (PrinterError) when there is no printer or printing fails.
void print(const PrintJob &job);

// Writes the document to a PDF file. Throws AppError on failure.
void writePdf(const PrintJob &job, const QString &path);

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
