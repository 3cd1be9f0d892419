#pragma once
#include "reports/engine/PageFrame.h"
#include "reports/engine/ReportDef.h"

#include <QList>
#include <QString>

// Building blocks of the one-record layouts (data sheets and contracts):
// lines of caption and value pairs, notes boxes, signature lines and
// paragraphs of fixed text. Positions are twips within the report width.
namespace Report::SheetKit {

// Data formats of the sheets and contracts.
inline const QString Whole = QStringLiteral("0");
inline const QString Currency = QStringLiteral("\"$\"#,##0.00");
inline const QString LongDate = QStringLiteral("dddddd");
inline const QString Time = QStringLiteral("h:nn AM/PM");

// A caption of the given width.
inline Piece cap(const QString &caption, int width, std::optional<Font> font = std::nullopt,
                 Align align = Align::Left)
{
    return Piece::label(caption, width, font, align);
}

// A bound value of the given width.
inline Piece val(const QString &field, int width, const QString &format = QString(),
                 std::optional<Font> font = std::nullopt, Align align = Align::Left)
{
    return Piece::field(field, width, format, font, align);
}

// A money value, right-aligned.
inline Piece money(const QString &field, int width, std::optional<Font> font = std::nullopt)
{
    return Piece::field(field, width, Currency, font, Align::Right);
}

// Lays out the pieces left to right from x on the line whose top is top.
inline void line(Section &section, int x, int top, const QList<Piece> &pieces, int height = 285, int gap = 40)
{
    addLine(section, x, top, height, pieces, gap);
}

// A bound text in a box. As registered, a one-page sheet's box prints its
// text smaller when it must, grows into the room the page leaves and ends
// with "…" what would need a second page.
inline Control &notesBox(Section &section, int left, int top, int width, int height, const QString &field,
                         std::optional<Font> font = std::nullopt)
{
    return section.textBox(left, top, width, height, field, QString(), font).boxed();
}

// A signature line with its caption centred under it.
inline void signature(Section &section, int left, int top, int width, const QString &caption,
                      std::optional<Font> font = std::nullopt)
{
    section.line(left, top, left + width, top);
    section.label(left, top + 30, width, 240, caption, font, Align::Center);
}

// A paragraph of fixed text across the given width; height is the room it
// may take (a caption is cut at its box's end like any other).
inline Control &paragraph(Section &section, int left, int top, int width, int height, const QString &text,
                          std::optional<Font> font = std::nullopt, Align align = Align::Left)
{
    return section.label(left, top, width, height, text, font, align);
}

}
