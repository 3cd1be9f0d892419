/*
 * Shared helpers for the contract list windows: palette painting of the window and its labels,
 * single-field column descriptions, the wiring of a ListViewFill into a ListSelect, and the load
 * that refills the list.
 */
#include "contracts/ContractLists.h"

#include "platform/Cursor.h"
#include "shared/Format.h"
#include "shared/modShared.h"
#include "zelvo/DataComponent.h"

#include <QLabel>
#include <QPalette>
#include <QWidget>

namespace ContractLists {

namespace {

// Sets the background role, and the text role only when a valid colour is given; without
// autoFillBackground a label would not draw that background.
void fill(QWidget *widget, const QColor &back, const QColor &text = QColor())
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, back);
    if (text.isValid())
        palette.setColor(QPalette::WindowText, text);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

} // namespace

void paint(QWidget *window, Look look, const QList<QLabel *> &headings, const QList<QLabel *> &values)
{
    const QColor tooltip = window->palette().color(QPalette::ToolTipBase);
    const bool review = look == Look::Review;
    fill(window, review ? QColor(0xC0, 0xFF, 0xFF) : tooltip);
    const QColor heading = review ? tooltip : QColor(0xE0, 0xE0, 0xE0);
    for (QLabel *label : headings)
        fill(label, heading, Qt::black);
    for (QLabel *label : values)
        fill(label, Qt::white, review ? QColor(Qt::black) : QColor(0x00, 0x00, 0xFF));
}

ListViewFill::Column column(const char *caption, int widthTwips, const char *field, ListViewFill::Format format,
                            Qt::Alignment alignment)
{
    // The single field goes in as a one-item list of fields.
    return {QString::fromLatin1(caption), widthTwips, alignment, {QString::fromLatin1(field)}, std::move(format)};
}

ListViewFill::Format asLongTime()
{
    return ListViewFill::asTime(QStringLiteral("Long Time"));
}

ListSelect *make(QWidget *window, Setup setup)
{
    auto *list = new ListViewFill(setup.list, setup.columns, setup.progress);
    list->setKeyField(setup.keyField);
    list->startSortedBy(1);
    setup.select.list = list;
    return new ListSelect(window, std::move(setup.select));
}

void load(QWidget *window, const QString &caption, ListSelect *select)
{
    HourglassGuard hourglass;
    window->setWindowTitle(caption);
    // The shared component is dropped before the fill, so the list reads through a new one rather
    // than the one held until now.
    DataAccess.reset();
    select->fill();
}

} // namespace ContractLists
