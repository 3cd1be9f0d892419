#pragma once
#include "reports/engine/PageFrame.h"
#include "reports/engine/ReportDef.h"

#include <QList>
#include <QString>

// Pieces the list layouts share: format texts, column and line shorthands,
// and the shapes of a grouped list. The ListLayouts sources use them, and
// the report benchmark builds its list with col().
namespace ListLayouts::Kit {

using namespace Report;

inline const QString kWhole = QStringLiteral("0");
inline const QString kThousands = QStringLiteral("#,##0");
inline const QString kOneDecimal = QStringLiteral("0.0");
inline const QString kTwoDecimals = QStringLiteral("0.00");
inline const QString kMoney = QStringLiteral("\"$\"#,##0.00");

// A column: caption over a bound field.
Column col(const QString &caption, const QString &field, const QString &format = QString(), int width = 0,
           Align align = Align::Center);
Column col(const QString &caption, const QString &field, const QString &format, int width, Align align,
           const Font &font);

// A flat list with its captions and detail fonts.
FlatList flat(const QString &name, const QString &displayName, const QString &command, const QString &heading,
              const Font &captions, const Font &detail, PageSettings page = PageSettings::landscape());

// A generous width for a caption in a font, so that it never clips.
int textWidth(const QString &text, const Font &font);

// Line pieces sized to their text.
Piece text(const QString &caption, const Font &font, Align align = Align::Left);
Piece value(const QString &field, int width, const Font &font, const QString &format = QString(),
            Align align = Align::Left);
Piece count(const QString &field, int width, const Font &font, const QString &format = kWhole,
            Align align = Align::Left);
Piece groups(int width, const Font &font, const QString &format = kWhole);

// A caption-and-value pair at (left, top): the caption in its width, the
// value beside it. Returns the right edge of the value.
int pair(Section &section, int left, int top, int captionWidth, const QString &caption, int valueWidth,
         const QString &field, const Font &font, const QString &format = QString(), Align valueAlign = Align::Left,
         int height = 270);

// The shape of a grouped list: the frame, then for each group a header line
// (the pieces) over the column captions, the detail rows, and a footer
// line. Returns the definition for the caller to finish (report footer,
// page breaks).
struct GroupedList
{
    QString name;
    QString displayName;
    QString command;
    PageSettings page = PageSettings::portrait();
    FrameSpec frame;
    QList<Piece> headerLine;     // the grouping values
    QList<Piece> headerRight;    // placed flush with the right edge
    int headerLineHeight = 360;
    QList<Column> columns;
    ColumnsSpec columnsSpec;     // captions 9.75 bold, detail 8.25
    QList<Piece> footerLine;
    QList<Piece> footerSecondLine;
    bool footerEndsPage = true;
    bool headerStartsPage = false;
};

ReportDef buildGroupedList(const GroupedList &list);

// The report footer of the state, ZIP code and area code lists: "Summary",
// then the number of rows, the text, the number of groups and the noun.
void addGroupSummary(ReportDef &report, const QString &between, const QString &noun);

}
