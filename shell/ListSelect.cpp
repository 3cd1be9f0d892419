/*
 * Ties a ListViewFill list to a selection label and to labels that copy fields of the picked line.
 * The constructor first adds the fields the copies and the row version need to the list's kept
 * fields. fill() reads the set into the list. A picked line's key, kept values and version are
 * then stored and shown. value() reads the selected line from the list while it is listed, and
 * otherwise from the copy taken at the click. afterSuccess() and afterRefusal() refill the list
 * and either drop the selection or find the line again by its key.
 */
#include "shell/ListSelect.h"

#include "platform/Cursor.h"
#include "platform/MessageBox.h"
#include "shared/Format.h"
#include "shell/ListViewFill.h"
#include "shell/WindowRegistry.h"

#include <QLabel>
#include <QMouseEvent>
#include <QTreeWidget>

// A left click on the list's empty part: pressed and released where no
// line is.
class ListSelect::EmptyClick : public QObject
{
public:
    EmptyClick(ListSelect *select, QTreeWidget *list) : QObject(select), m_select(select), m_list(list) {}

protected:
    // Watches presses and releases of the left button. The outside click fires only when the press
    // and the release after it both hit no line, so a drag that starts on a line and ends below
    // the lines does nothing. Every event is passed on, so the list still handles it.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::MouseButtonRelease)
            return QObject::eventFilter(watched, event);
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() != Qt::LeftButton)
            return QObject::eventFilter(watched, event);
        const bool outside = !m_list->itemAt(mouse->position().toPoint());
        if (event->type() == QEvent::MouseButtonPress)
            m_pressedOutside = outside;
        else if (m_pressedOutside && outside)
            m_select->clickedOutside();
        return QObject::eventFilter(watched, event);
    }

private:
    ListSelect *m_select;
    QTreeWidget *m_list;
    bool m_pressedOutside = false;
};

// The kept fields are set before any fill, so the copies, value() and the version field find their
// values on each row. A field that is already kept is not added twice.
ListSelect::ListSelect(QWidget *window, Setup setup) : QObject(window), m_window(window), m_setup(std::move(setup))
{
    QStringList kept = m_setup.list->keptFields();
    for (const Copy &copy : std::as_const(m_setup.copies))
        for (const QString &field : copy.fields)
            if (!kept.contains(field))
                kept.append(field);
    if (!m_setup.version.isEmpty() && !kept.contains(m_setup.version))
        kept.append(m_setup.version);
    m_setup.list->setKeptFields(kept);
    connect(m_setup.list, &ListViewFill::picked, this, &ListSelect::clicked);
    if (m_setup.nothingPicked) {
        QTreeWidget *list = m_setup.list->list();
        // The filter goes on the viewport, where the list's mouse events arrive, and it is owned
        // by this object.
        list->viewport()->installEventFilter(new EmptyClick(this, list));
    }
}

bool ListSelect::fill()
{
    HourglassGuard hourglass;
    m_setup.list->clear();
    int listed = 0;
    // The read, the fill and the close run inside runGuarded, which reports a failure through
    // readError. A failed read returns false before the empty check, so it is never taken for an
    // empty list.
    const bool read = runGuarded(m_setup.readError, m_window, [&] {
        RowSet rows = m_setup.read();
        listed = m_setup.list->fill(rows);
        rows.close();
    });
    if (!read)
        return false;
    if (listed == 0 && !m_setup.emptyWarning.isEmpty()) {
        // The hourglass is released before the modal warning is shown.
        hourglass.release();
        MsgBox::ok(m_setup.emptyWarning, MsgBox::Icon::Exclamation);
    }
    return true;
}

QString ListSelect::selected() const
{
    return m_setup.selection->text();
}

bool ListSelect::hasSelection() const
{
    if (!selected().isEmpty())
        return true;
    Cursor::reset();
    MsgBox::ok(m_setup.noSelection, MsgBox::Icon::Exclamation);
    return false;
}

QTreeWidgetItem *ListSelect::selectedRow() const
{
    return selected().isEmpty() ? nullptr : m_setup.list->rowWithKey(selected());
}

QVariant ListSelect::value(const QString &field) const
{
    // While the selected key still names a listed row, that row's current kept values answer.
    if (const QTreeWidgetItem *row = selectedRow())
        return m_setup.list->value(row, field);
    // A line no longer listed answers from the copy kept at the click, but only while the
    // selection label still holds that click's key. Otherwise the value is invalid.
    return !selected().isEmpty() && selected() == m_pickedKey ? m_picked.value(field) : QVariant();
}

void ListSelect::keepPicked(const QTreeWidgetItem *row)
{
    // Every kept field of the row is stored, not only the copied ones, so value() can still answer
    // after the row leaves the list.
    m_pickedKey = ListViewFill::keyOf(row);
    m_picked.clear();
    for (const QString &field : m_setup.list->keptFields())
        m_picked.insert(field, m_setup.list->value(row, field));
}

void ListSelect::copyLabels(const QTreeWidgetItem *row)
{
    for (const Copy &copy : std::as_const(m_setup.copies)) {
        QStringList parts;
        for (const QString &field : copy.fields)
            parts.append(ReportFormat::generalText(m_setup.list->value(row, field)));
        copy.label->setText(parts.join(copy.separator));
    }
}

void ListSelect::clicked(QTreeWidgetItem *row)
{
    const QString key = ListViewFill::keyOf(row);
    // Rows without a key, such as every row of a flat list, cannot be selected.
    if (key.isEmpty())
        return;
    HourglassGuard hourglass;
    m_setup.selection->setText(key);
    keepPicked(row);
    m_pickedVersion = m_setup.version.isEmpty() ? QVariant() : m_setup.list->value(row, m_setup.version);
    copyLabels(row);
    if (m_setup.picked)
        m_setup.picked();
}

void ListSelect::clickedOutside()
{
    HourglassGuard hourglass;
    clearSelection();
    m_setup.nothingPicked();
}

void ListSelect::clearSelection()
{
    m_setup.selection->clear();
    m_pickedKey.clear();
    m_picked.clear();
    m_pickedVersion = QVariant();
    for (const Copy &copy : std::as_const(m_setup.copies))
        copy.label->clear();
    m_setup.list->list()->clearSelection();
}

void ListSelect::afterSuccess()
{
    clearSelection();
    fill();
}

void ListSelect::afterRefusal()
{
    // The key is read before fill(), which clears the list and deletes its rows. The line is then
    // found again among the fresh rows. Its kept values and labels come from the fresh row, while
    // m_pickedVersion stays as it was at the click.
    const QString key = selected();
    fill();
    QTreeWidgetItem *row = key.isEmpty() ? nullptr : m_setup.list->rowWithKey(key);
    if (!row) {
        clearSelection();
        return;
    }
    m_setup.list->list()->setCurrentItem(row);
    keepPicked(row);
    copyLabels(row);
}

void ListSelect::exit()
{
    Cursor::reset();
    // m_window is a QPointer, so it is null once the window has been destroyed.
    if (m_window)
        WindowRegistry::unload(m_window);
}
