/*
 * Paints a laid-out page by replaying its items through a QPainter. Text items are turned into
 * glyph runs through a per-thread table of Latin-1 glyphs and advances, keyed by font. Consecutive
 * items on one baseline with the same font and colour go into a single run. Clipped text, or text
 * with a character the table cannot map, falls back to drawText. Line and rect items share one pen
 * that is rebuilt only when the colour or width changes. printJob wraps paintPage, scaling from
 * points to twips.
 */
#include "reports/engine/Renderer.h"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QHash>
#include <QPainter>
#include <QPen>
#include <QRawFont>

#include <array>
#include <memory>

namespace {

// The glyphs of the Latin-1 characters of one font, with the same advances
// the paginator measured, so that text is drawn without being shaped again
// and lands exactly where the layout put it.
struct GlyphTable
{
    // A glyph of 0 means no single glyph was found, and a negative advance marks a character not
    // looked up yet.
    explicit GlyphTable(const QFont &font) : raw(QRawFont::fromFont(font)), metrics(font)
    {
        glyph.fill(0);
        advance.fill(-1.f);
    }

    // Appends the glyphs of the text, starting dx from the run's origin.
    // False (and nothing appended) when a character has no glyph here: that
    // text is drawn as text.
    bool append(const QString &text, double dx, QList<quint32> &glyphs, QList<QPointF> &positions)
    {
        if (!raw.isValid())
            return false;
        const qsizetype start = glyphs.size();
        double x = dx;
        for (const QChar ch : text) {
            const ushort u = ch.unicode();
            // Each Latin-1 character is looked up once per table, the first time any text uses it.
            if (u < 256 && advance[u] < 0) {
                const QList<quint32> found = raw.glyphIndexesForString(QString(QChar(u)));
                // A character that maps to no glyph or to several gets 0, which later sends the
                // whole text to drawText.
                glyph[u] = found.size() == 1 ? found.first() : 0;
                advance[u] = float(metrics.horizontalAdvance(QChar(u)));
            }
            // A space may have glyph 0 and still be appended, so its advance moves the pen as
            // measured.
            if (u >= 256 || (glyph[u] == 0 && u != ' ')) {
                // Rolled back to where this text began, so the glyphs of earlier items already in
                // the run are kept.
                glyphs.resize(start);
                positions.resize(start);
                return false;
            }
            glyphs.append(glyph[u]);
            positions.append(QPointF(x, 0));
            x += advance[u];
        }
        return true;
    }

    QRawFont raw;
    QFontMetricsF metrics;
    std::array<quint32, 256> glyph;
    std::array<float, 256> advance;
};

GlyphTable &glyphTable(const QFont &font)
{
    // One table per painting thread: the preview paints while an export does.
    thread_local QHash<QString, std::shared_ptr<GlyphTable>> tables;
    // Keyed by font.key(), and the table lives as long as its thread. Tables are held by
    // shared_ptr, so the returned reference stays valid when the hash grows.
    const QString key = font.key();
    auto it = tables.find(key);
    if (it == tables.end())
        it = tables.insert(key, std::make_shared<GlyphTable>(font));
    return **it;
}

}

void ReportRenderer::paintPage(QPainter &painter, const Report::PageModel &model, int page)
{
    if (page < 0 || page >= model.pageCount())
        return;
    using Report::PageItem;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setBrush(Qt::NoBrush);
    // Font and pen are cached across items so the painter is only changed on a switch. A font
    // index of -1 forces the first text item to set its font.
    int currentFont = -1;
    GlyphTable *glyphs = nullptr;
    QList<quint32> indexes;
    QList<QPointF> positions;
    QGlyphRun run;
    QRgb currentPen = 0;
    float currentWidth = -1;
    bool textPen = false;
    // The page's compact data is decoded into items once per paint.
    const std::vector<PageItem> items = model.pages[size_t(page)].items();
    for (size_t i = 0; i < items.size(); ++i) {
        const PageItem &item = items[i];
        if (item.kind == PageItem::Kind::Text) {
            if (item.font != currentFont) {
                painter.setFont(model.fonts.at(item.font));
                currentFont = item.font;
                glyphs = &glyphTable(model.fonts.at(item.font));
                run.setRawFont(glyphs->raw);
            }
            // textPen records that the painter holds a plain text pen rather than a line pen.
            // Resetting currentWidth forces the next line or rect to build its pen again.
            if (!textPen || currentPen != item.color) {
                painter.setPen(QColor::fromRgba(item.color));
                currentPen = item.color;
                textPen = true;
                currentWidth = -1;
            }
            const QPointF origin(item.x, item.baseline);
            // Clipped text is drawn inside save/restore, so the clip does not reach later items.
            if (item.clip) {
                painter.save();
                painter.setClipRect(item.box, Qt::IntersectClip);
                painter.drawText(origin, item.text);
                painter.restore();
                continue;
            }
            indexes.clear();
            positions.clear();
            if (!glyphs->append(item.text, 0, indexes, positions)) {
                painter.drawText(origin, item.text);
                continue;
            }
            // The texts that follow on the same baseline in the same font
            // and colour go into the same run: one drawing call for a row.
            while (i + 1 < items.size()) {
                const PageItem &next = items[i + 1];
                // Offsets are relative to the first item's origin: with the first at x 1000 and
                // the next at x 2500, the next text's glyphs start at 1500. When append fails it
                // adds nothing, and that item is painted on its own in the next pass.
                if (next.kind != PageItem::Kind::Text || next.clip || next.font != item.font
                    || next.color != item.color || next.baseline != item.baseline
                    || !glyphs->append(next.text, next.x - item.x, indexes, positions))
                    break;
                ++i;
            }
            // Empty when the item's text is empty, in which case nothing is drawn.
            if (!indexes.isEmpty()) {
                run.setGlyphIndexes(indexes);
                run.setPositions(positions);
                painter.drawGlyphRun(origin, run);
            }
            continue;
        }
        // Lines and rects use square caps and miter joins so rules meet at corners. The pen is
        // rebuilt after any text item, or when the colour or width differs.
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
    // The model is read above before it is moved into the lambda's capture, which keeps the pages
    // alive for as long as the job lives.
    auto pages = std::move(model);
    job.paintPage = [pages](QPainter &painter, int page) {
        // Twenty twips make a point, so scaling by 1/20 lets the items' twip coordinates be
        // painted on a painter working in points.
        painter.scale(1.0 / 20.0, 1.0 / 20.0);
        paintPage(painter, *pages, page);
    };
    return job;
}
