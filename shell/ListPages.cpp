#include "shell/ListPages.h"

#include "platform/Cursor.h"
#include "shell/ListViewFill.h"

#include <QScrollBar>
#include <QTreeWidget>
#include <QWidget>

ListPages::ListPages(QWidget *window, Setup setup)
    : QObject(window), m_window(window), m_list(setup.list), m_setup(std::move(setup))
{
    ListViewFill *list = m_setup.list;
    connect(list->list()->verticalScrollBar(), &QScrollBar::valueChanged, this, &ListPages::scrolled);
    connect(list, &ListViewFill::sorted, this, &ListPages::sorted);
}

RowSet ListPages::firstPage()
{
    m_read = 0;
    m_more = false;
    return readPage(m_setup.pageRows);
}

RowSet ListPages::readPage(int count)
{
    RowSet rows = m_setup.read(m_read, count);
    const int got = rows.isEmpty() ? 0 : rows.recordCount();
    m_read += got;
    m_more = count >= 0 && got == count;
    return rows;
}

bool ListPages::showMore(int count)
{
    if (!m_list)
        return false;
    HourglassGuard hourglass;
    const bool read = runGuarded(m_setup.readError, m_window, [this, count] {
        RowSet rows = readPage(count);
        m_list->fill(rows);
        rows.close();
    });
    if (!read)
        m_more = false;
    return read;
}

// Within one screen of the end: the next page. (A list just emptied moves
// its bar to the top: no page then, the fill that follows reads its own.)
void ListPages::scrolled(int value)
{
    if (!m_more || !m_list || m_list->list()->topLevelItemCount() == 0)
        return;
    const QScrollBar *bar = m_list->list()->verticalScrollBar();
    if (value >= bar->maximum() - bar->pageStep())
        showMore(m_setup.pageRows);
}

// The list sorted what it held: with the rest read, the same order again
// over every row (the list reverses its order on each sort, so it is set
// back first).
void ListPages::sorted(int column, Qt::SortOrder order)
{
    if (!m_more || !showMore(-1))
        return;
    m_list->setSortOrder(order == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder);
    m_list->sortByColumn(column);
}
