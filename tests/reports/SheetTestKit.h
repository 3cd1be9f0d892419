#pragma once
// What the data-sheet and contract tests share: a report's laid-out text
// and the captions and values that did not print whole.
#include "platform/Clock.h"
#include "reports/engine/DataReport.h"
#include "reports/engine/ReportProtocol.h"
#include "shared/Format.h"

#include <QStringList>
#include <QtTest>

namespace SheetTestKit {

inline QString flat(const QString &text)
{
    return text.simplified();
}

// The laid-out text of a report, lines and pages joined by blanks.
inline QString modelText(const Report::PageModel &model)
{
    return flat(QString(model.text()).replace(QLatin1Char('\f'), QLatin1Char(' ')));
}

// Every caption and every bound value (but those in boxes, which may end
// with "…" on a full page) of a one-record report prints whole: none is wrapped
// into a box too narrow for it or cut at its end. Returns what did not.
inline QStringList cutTexts(const QString &report, const QVariantList &key)
{
    const auto model = ReportProtocol::layOut(report, key);
    const Report::ReportDef definition = (*ReportProtocol::reports().find(report))();
    const ReportRows rows = DataReport::instance().query(definition.command, key);
    const QString text = modelText(*model);
    QStringList cut;
    for (const Report::Section &s : definition.sections) {
        for (const Report::Control &c : s.controls) {
            QString expected;
            if (c.kind == Report::ControlKind::Label)
                expected = Report::expandInsertCodes(c.caption, model->title, Clock::now(), 1, model->pageCount());
            else if (c.kind == Report::ControlKind::TextBox && !c.border && rows.rowCount() > 0)
                expected = ReportFormat::format(rows.value(0, c.field), c.format);
            else
                continue;
            expected = flat(expected);
            if (!expected.isEmpty() && !text.contains(expected))
                cut.append(expected);
        }
    }
    return cut;
}

} // namespace SheetTestKit
