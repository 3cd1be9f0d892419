#pragma once
#include "platform/Printing.h"
#include "reports/engine/Paginator.h"

#include <memory>

class QPainter;

// Paints the pages of a laid-out report. The one painter of the engine:
// the preview, the printer and PDF files all come through here.
namespace ReportRenderer {

// Paints one page on a painter whose units are twips from the paper's
// top-left corner.
void paintPage(QPainter &painter, const Report::PageModel &model, int page);

// A print job of every page (PrintJob paints in points). The job shares
// the pages, so they outlive a preview closed meanwhile.
PrintJob printJob(std::shared_ptr<const Report::PageModel> model);

}
