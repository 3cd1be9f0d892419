#include "reports/layouts/ReportLayouts.h"

#include "reports/engine/ReportRegistry.h"
#include "reports/layouts/ListLayouts.h"
#include "reports/layouts/SheetLayouts.h"

using namespace Report;

namespace {

constexpr double kSmallestSheetFont = 7;

bool isValue(const Control &c)
{
    return c.kind == ControlKind::TextBox || c.kind == ControlKind::Function;
}

bool isFrame(const Section &s)
{
    return s.kind == SectionKind::PageHeader || s.kind == SectionKind::PageFooter;
}

// A list: a value that does not fit its column grows its row to the lines
// it needs.
ReportDef growValues(ReportDef report)
{
    for (Section &s : report.sections) {
        if (isFrame(s))
            continue;
        for (Control &c : s.controls)
            if (isValue(c))
                c.canGrow = true;
    }
    return report;
}

// The room a one-page report leaves under its body on the page.
int freeRoom(const ReportDef &report)
{
    const bool landscape = report.page.orientation == QPageLayout::Landscape;
    int room = (landscape ? 12240 : 15840) - report.page.topMargin - report.page.bottomMargin;
    for (const Section &s : report.sections)
        if (s.visible)
            room -= s.height;
    return qMax(0, room);
}

// A one-page sheet or contract: a value that does not fit its box prints
// smaller, down to 7 pt, and grows only when that is not enough. A notes
// box grows into the room the page has left; what would need a second
// page ends with "…".
ReportDef fitValues(ReportDef report)
{
    const int room = freeRoom(report);
    for (Section &s : report.sections) {
        if (isFrame(s))
            continue;
        for (Control &c : s.controls) {
            if (!isValue(c))
                continue;
            c.shrinkTo = kSmallestSheetFont;
            c.canGrow = true;
            if (c.border)
                c.growAtMost = room;
        }
    }
    return report;
}

void addAll(ReportRegistry &to, const ReportRegistry &from, ReportDef (*fit)(ReportDef))
{
    for (const QString &name : from.names())
        to.add(name, [factory = *from.find(name), fit] { return fit(factory()); });
}

}

// Every report definition of the program, registered by family.
void registerReportLayouts(ReportRegistry &registry)
{
    ReportRegistry lists;
    registerListLayouts(lists);
    addAll(registry, lists, &growValues);
    ReportRegistry sheets;
    registerSheetLayouts(sheets);
    addAll(registry, sheets, &fitValues);
}
