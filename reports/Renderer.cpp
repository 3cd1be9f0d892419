/*
 * Draws one page of a Report::PageModel onto a QPainter, and wraps a shared model into a PrintJob
 * whose paintPage callback draws the requested page. paintPage walks the page's items in order and
 * changes font or pen only when an item needs different ones.
 */
#include "reports/Renderer.h"

#include <QPainter>
#include <QPen>

void ReportRenderer::paintPage(QPainter &painter, const Report::PageModel &model, int page)
{
    // An out-of-range page number draws nothing.
    if (page < 0 || page >= model.pageCount())
        return;
    using Report::PageItem;
    // The painter's state is saved here and restored at the end, so the caller's font, pen and
    // hints are left as they were.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setBrush(Qt::NoBrush);
    // These cache the font index, pen colour and width last set, so runs of similar items skip
    // redundant setFont and setPen calls.
    int currentFont = -1;
    QRgb currentPen = 0;
    float currentWidth = -1;
    // Text pens and shape pens differ in width and style, so switching between the two kinds
    // always sets a new pen.
    bool textPen = false;
    for (const PageItem &item : model.pages[size_t(page)].items) {
        if (item.kind == PageItem::Kind::Text) {
            if (item.font != currentFont) {
                painter.setFont(model.fonts.at(item.font));
                currentFont = item.font;
            }
            if (!textPen || currentPen != item.color) {
                painter.setPen(QColor::fromRgba(item.color));
                currentPen = item.color;
                textPen = true;
                // The width is reset so that the next shape item builds its pen again.
                currentWidth = -1;
            }
            if (item.clip) {
                // Clipping is bracketed by save and restore so the clip does not carry over to
                // later items.
                painter.save();
                painter.setClipRect(item.box, Qt::IntersectClip);
                painter.drawText(QPointF(item.x, item.baseline), item.text);
                painter.restore();
            } else {
                painter.drawText(QPointF(item.x, item.baseline), item.text);
            }
            continue;
        }
        if (textPen || currentPen != item.color || currentWidth != item.penWidth) {
            QPen pen(QColor::fromRgba(item.color));
            pen.setWidthF(item.penWidth);
            pen.setCapStyle(Qt::SquareCap);
            pen.setJoinStyle(Qt::MiterJoin);
            painter.setPen(pen);
            currentPen = item.color;
            currentWidth = item.penWidth;
            textPen = false;
        }
        // Lines run from the box's top-left to its bottom-right. Every other non-text item is
        // drawn as an outline rectangle, since the brush is NoBrush.
        if (item.kind == PageItem::Kind::Line)
            painter.drawLine(item.box.topLeft(), item.box.bottomRight());
        else
            painter.drawRect(item.box);
    }
    painter.restore();
}

PrintJob ReportRenderer::printJob(std::shared_ptr<const Report::PageModel> model)
{
    PrintJob job;
    job.title = model->displayName;
    job.layout = model->pageLayout();
    job.pageCount = model->pageCount();
    // Title, layout and page count are read before the move, because model is empty afterwards.
    // The lambda's copy keeps the model alive for as long as the job exists.
    auto pages = std::move(model);
    job.paintPage = [pages](QPainter &painter, int page) {
        // Model coordinates are drawn at one twentieth, so 200 becomes 10 painter units.
        painter.scale(1.0 / 20.0, 1.0 / 20.0);
        paintPage(painter, *pages, page);
    };
    return job;
}
