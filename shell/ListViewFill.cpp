/*
 * Fills a QTreeWidget from a RowSet. Each column turns the values of its fields into a Cell, which
 * is a text plus an optional sort value. fill() first writes the cells, either one list row per
 * set row, or one per key with the rows of a key merged. It then walks the set again and stores
 * the kept fields' values on each row. Rows are ListRow items that hold their texts, sort values,
 * kept values and key in plain lists, and m_keys maps each key to its row, so clear() must come
 * before a fresh fill. Header clicks flip the sort order; a click, Space or Enter on a line emits
 * picked.
 */
#include "shell/ListViewFill.h"

#include "platform/Cursor.h"
#include "platform/Error.h"
#include "shared/Format.h"
#include "zelvo/TextOrder.h"

#include <QElapsedTimer>
#include <QHeaderView>
#include <QKeyEvent>
#include <QProgressBar>
#include <QStyledItemDelegate>
#include <QTreeWidget>

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace {

bool isNull(const QVariant &value)
{
    // Both an invalid QVariant and a valid one holding null count as Null, so every format leaves
    // such a cell empty.
    return !value.isValid() || value.isNull();
}

// A row of a list view. Its texts, its key and the values its cells sort
// by are kept in plain lists rather than as item data, whose bookkeeping
// would cost more than the texts themselves in a long list. Sorts by the
// cells' sort values where both rows have one, otherwise by their texts
// (TextOrder).
class ListRow : public QTreeWidgetItem
{
public:
    static constexpr int Type = QTreeWidgetItem::UserType + 71;
    // The texts start with one empty string per column, so a cell whose format gives no Cell shows
    // as empty.
    explicit ListRow(int columns) : QTreeWidgetItem(Type) { texts.resize(columns); }

    QString key;
    QStringList texts;
    QVariantList sortValues;
    QVariantList kept; // the values of the list's kept fields, in their order

    QVariant data(int column, int role) const override
    {
        // Display and edit text come from texts; a column past its end gives an invalid value.
        // Every other role goes to the base item.
        if (role == Qt::DisplayRole || role == Qt::EditRole)
            return column >= 0 && column < texts.size() ? QVariant(texts.at(column)) : QVariant();
        return QTreeWidgetItem::data(column, role);
    }
    void setData(int column, int role, const QVariant &value) override
    {
        if (role != Qt::DisplayRole && role != Qt::EditRole) {
            QTreeWidgetItem::setData(column, role, value);
            return;
        }
        if (column < 0)
            return;
        // Text written through the base API, such as the base setText, arrives here and is stored
        // in texts.
        setText(column, value.toString());
    }
    // A cell's text, told to the view when the row is in one.
    void setText(int column, const QString &text)
    {
        if (column >= texts.size())
            texts.resize(column + 1);
        if (texts.at(column) == text)
            return;
        texts[column] = text;
        // A row outside a view has no model to tell, so it only stores the text.
        if (treeWidget())
            emitDataChanged();
    }

    QVariant sortValue(int column) const { return sortValues.value(column); }
    void setSortValue(int column, const QVariant &value)
    {
        // An invalid value past the end does not grow the list, so columns without sort values
        // cost nothing.
        if (column >= sortValues.size()) {
            if (!value.isValid())
                return;
            sortValues.resize(column + 1);
        }
        sortValues[column] = value;
    }

    bool operator<(const QTreeWidgetItem &other) const override
    {
        const int column = treeWidget() ? treeWidget()->sortColumn() : 0;
        const QVariant a = sortValue(column);
        const QVariant b = other.type() == Type ? static_cast<const ListRow &>(other).sortValue(column) : QVariant();
        // Values are compared only when both rows have one. Equivalent values give false at once
        // and do not fall back to the texts. An unordered comparison, such as a number against a
        // date, falls through to TextOrder.
        if (a.isValid() && b.isValid()) {
            const QPartialOrdering order = QVariant::compare(a, b);
            if (order == QPartialOrdering::Less)
                return true;
            if (order == QPartialOrdering::Greater || order == QPartialOrdering::Equivalent)
                return false;
        }
        return TextOrder::compare(text(column), other.text(column)) < 0;
    }
};

const ListRow *asListRow(const QTreeWidgetItem *row)
{
    // The type check guards the static cast, so any other item gives nullptr.
    return row && row->type() == ListRow::Type ? static_cast<const ListRow *>(row) : nullptr;
}

// Draws a column's cells with the column's alignment (cheaper than setting
// it on every cell).
class AlignedColumn : public QStyledItemDelegate
{
public:
    AlignedColumn(Qt::Alignment alignment, QObject *parent) : QStyledItemDelegate(parent), m_alignment(alignment) {}

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        // The column's horizontal alignment is kept, and the cell is always centred vertically.
        option->displayAlignment = m_alignment | Qt::AlignVCenter;
    }

private:
    Qt::Alignment m_alignment;
};

QDate toDate(const QVariant &value)
{
    if (value.typeId() == QMetaType::QDate)
        return value.toDate();
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime().date();
    // Any other value is read as text by ReportFormat::parseDate; a result that is not valid makes
    // the caller show the value as stored.
    return ReportFormat::parseDate(value.toString());
}

QTime toTime(const QVariant &value)
{
    if (value.typeId() == QMetaType::QTime)
        return value.toTime();
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime().time();
    const QString text = value.toString().trimmed();
    // The patterns are tried in order and the first valid time wins. For example, "13:05" fails
    // "HH:mm:ss" and matches "HH:mm", and "1:05 PM" matches "h:mm AP".
    for (const char *pattern : {"HH:mm:ss", "HH:mm", "h:mm:ss AP", "h:mm AP"}) {
        const QTime time = QTime::fromString(text, QString::fromLatin1(pattern));
        if (time.isValid())
            return time;
    }
    return QTime();
}

// The text of a number: whole numbers without decimals.
QString numberText(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::Long:
        return QString::number(value.toLongLong());
    case QMetaType::Double: {
        const double d = value.toDouble();
        // A whole double with a magnitude below 1e15 is converted to qint64, so 3.0 shows as "3".
        // The values 2.5 and 1e16 go to generalText.
        if (d == std::floor(d) && std::fabs(d) < 1e15)
            return QString::number(qint64(d));
        return ReportFormat::generalText(value);
    }
    default:
        return ReportFormat::generalText(value);
    }
}

// Formatting the same value twice gives the same text: dates and times
// repeat a lot in a long list, so each formatter keeps the texts it made.
template<class Key>
using TextCache = std::shared_ptr<QHash<Key, QString>>;

template<class Key, class Make>
QString cached(const TextCache<Key> &cache, const Key &key, Make make)
{
    auto it = cache->constFind(key);
    // make() runs only on a miss, so each distinct key is formatted once for the life of the
    // cache.
    if (it == cache->constEnd())
        it = cache->insert(key, make());
    return *it;
}

} // namespace

ListViewFill::Format ListViewFill::asText()
{
    return {[](const QVariantList &values) -> std::optional<Cell> {
                const QVariant &value = values.value(0);
                if (isNull(value))
                    return std::nullopt;
                return Cell{ReportFormat::generalText(value), {}};
            },
            SortBy::Text};
}

ListViewFill::Format ListViewFill::asNumber()
{
    return {[](const QVariantList &values) -> std::optional<Cell> {
                const QVariant &value = values.value(0);
                if (isNull(value))
                    return std::nullopt;
                bool ok = false;
                const double number = value.toDouble(&ok);
                // The sort value is the number when the value converts to double; otherwise it is
                // invalid and the row sorts by text.
                return Cell{numberText(value), ok ? QVariant(number) : QVariant()};
            },
            SortBy::Value};
}

ListViewFill::Format ListViewFill::asKey()
{
    // A key is shown as any text: the texts' own order already puts keys by
    // letters, then number.
    return asText();
}

namespace {

// A date shown by `text`, sorted by date; a value that is no date shows as
// stored. Null leaves the cell.
ListViewFill::Format asDate(QString (*text)(const QDate &))
{
    using Cell = ListViewFill::Cell;
    // The cache sits behind a shared_ptr, so every copy of the returned Format shares it, while
    // each call to asDate makes a new one. It is keyed by Julian day.
    const TextCache<qint64> cache = std::make_shared<QHash<qint64, QString>>();
    return {[cache, text](const QVariantList &values) -> std::optional<Cell> {
                const QVariant &value = values.value(0);
                if (isNull(value))
                    return std::nullopt;
                const QDate date = toDate(value);
                if (!date.isValid())
                    return Cell{value.toString(), {}};
                // A date that is valid sorts by the QDate itself, and its text is cached per day.
                return Cell{cached(cache, date.toJulianDay(), [&] { return text(date); }), date};
            },
            ListViewFill::SortBy::Value};
}

} // namespace

ListViewFill::Format ListViewFill::asShortDate()
{
    return asDate(&ReportFormat::shortDate);
}

ListViewFill::Format ListViewFill::asLongDate()
{
    return asDate(&ReportFormat::longDate);
}

ListViewFill::Format ListViewFill::asAmount(const QString &pattern)
{
    // The pattern is compiled once here and shared by every call of the returned format.
    const auto compiled = std::make_shared<ReportFormat::Pattern>(pattern);
    return {[compiled](const QVariantList &values) -> std::optional<Cell> {
                const QVariant &value = values.value(0);
                if (isNull(value))
                    return std::nullopt;
                bool ok = false;
                const double number = value.toDouble(&ok);
                return Cell{compiled->apply(value), ok ? QVariant(number) : QVariant()};
            },
            SortBy::Value};
}

ListViewFill::Format ListViewFill::asTime(const QString &pattern)
{
    const auto compiled = std::make_shared<ReportFormat::Pattern>(pattern);
    const TextCache<int> cache = std::make_shared<QHash<int, QString>>();
    return {[compiled, cache](const QVariantList &values) -> std::optional<Cell> {
                const QVariant &value = values.value(0);
                if (isNull(value))
                    return std::nullopt;
                const QTime time = toTime(value);
                if (!time.isValid())
                    return Cell{value.toString(), {}};
                // Times are cached by milliseconds since midnight and sort by the QTime.
                return Cell{cached(cache, time.msecsSinceStartOfDay(), [&] { return compiled->apply(time); }), time};
            },
            SortBy::Value};
}

ListViewFill::Format ListViewFill::joined(const QString &separator)
{
    return joined(QStringList{separator});
}

ListViewFill::Format ListViewFill::joined(const QStringList &separators)
{
    return {[separators](const QVariantList &values) -> std::optional<Cell> {
                QString text;
                for (qsizetype k = 0; k < values.size(); ++k) {
                    // The gap before value k uses separator k-1, and the last separator repeats
                    // once the list runs out. With {", ", " "} the values a, b and c give "a, b
                    // c". With an empty list, value(-1) gives an empty string, so the values run
                    // together.
                    if (k > 0)
                        text += separators.value(qMin(k - 1, separators.size() - 1));
                    // Null values are not skipped, and the Cell carries no sort value, so the
                    // column sorts by text.
                    text += ReportFormat::generalText(values.at(k));
                }
                return Cell{text, {}};
            },
            SortBy::Text, separators};
}

ListViewFill::ListViewFill(QTreeWidget *list, QList<Column> columns, QProgressBar *progress)
    : QObject(list), m_list(list), m_columns(std::move(columns)), m_progress(progress)
{
    list->setColumnCount(int(m_columns.size()));
    list->setRootIsDecorated(false);
    list->setItemsExpandable(false);
    list->setUniformRowHeights(true);
    list->setAllColumnsShowFocus(true);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The view's own sorting stays off; sorting happens only through sortByColumn on header clicks
    // and through sortItems after a fill.
    list->setSortingEnabled(false);

    QTreeWidgetItem *header = list->headerItem();
    for (int c = 0; c < m_columns.size(); ++c) {
        const Column &column = m_columns.at(c);
        header->setText(c, column.caption);
        header->setTextAlignment(c, column.alignment | Qt::AlignVCenter);
        // The width in twips is divided by 15, so 1500 gives 100 pixels.
        list->setColumnWidth(c, column.widthTwips / 15);
        // Left-aligned columns keep the default delegate; any other alignment gets an
        // AlignedColumn owned by the list.
        if (!(column.alignment & Qt::AlignLeft))
            list->setItemDelegateForColumn(c, new AlignedColumn(column.alignment, list));
    }
    QHeaderView *headerView = list->header();
    headerView->setStretchLastSection(false);
    headerView->setSectionsClickable(true);
    headerView->setSortIndicatorShown(false);
    connect(headerView, &QHeaderView::sectionClicked, this, &ListViewFill::sortByColumn);
    connect(list, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *row) { emit picked(row); });
    // The filter watches the list itself for Space and Enter.
    list->installEventFilter(this);
}

bool ListViewFill::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_list || event->type() != QEvent::KeyPress)
        return false;
    const auto *key = static_cast<QKeyEvent *>(event);
    const bool pickKey = key->key() == Qt::Key_Space || key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    // Only Space, Return or Enter with no modifier other than the keypad count; all other keys go
    // on to the list.
    if (!pickKey || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    QTreeWidgetItem *row = m_list->currentItem();
    if (!row)
        return false;
    // An auto-repeat is swallowed without a pick, so holding the key down picks once.
    if (!key->isAutoRepeat()) {
        if (!row->isSelected())
            m_list->setCurrentItem(row); // selects it, as a click does
        emit picked(row);
    }
    return true;
}

// Moves the bar to the rows done. The bar is painted at once on every
// visible change; redrawing it for each of thousands of rows would cost
// more than the rows themselves, so it moves at most every few hundredths
// of a second, and to its end at the end.
class ListViewFill::Progress
{
public:
    explicit Progress(QProgressBar *bar) : m_bar(bar) { m_shown.start(); }
    void step()
    {
        ++m_done;
        // The bar is redrawn at most once every 40 ms; finish() then sets the exact count.
        if (m_bar && m_shown.elapsed() >= 40) {
            m_bar->setValue(m_done);
            m_shown.restart();
        }
    }
    void finish()
    {
        if (m_bar)
            m_bar->setValue(m_done);
    }

private:
    QProgressBar *m_bar;
    QElapsedTimer m_shown;
    int m_done = 0;
};

// The fields of each column, found once; a column's values lie in one list
// of every column's values, from its offset on.
struct ListViewFill::FieldMap
{
    QList<int> indexes;
    // Each column has one offset, plus one for the end. Columns with fields {A}, {B, C} and {D}
    // give indexes [A, B, C, D] and offsets [0, 1, 3, 4].
    QList<int> offsets; // one a column, and the end
    int columns = 0;

    int first(int column) const { return offsets.at(column); }
    int end(int column) const { return offsets.at(column + 1); }
};

namespace {

AppError noSuchField(const QString &field)
{
    return AppError(RowSet::ItemNotFound,
                    QStringLiteral("Item cannot be found in the collection corresponding to the requested name or "
                                   "ordinal (%1).").arg(field));
}

} // namespace

QTreeWidgetItem *ListViewFill::newRow(const QString &key)
{
    auto *row = new ListRow(int(m_columns.size()));
    if (!key.isEmpty()) {
        row->key = key;
        // An empty key is not registered, so rowWithKey cannot find such a row and keyOf gives "".
        m_keys.insert(key, row);
    }
    return row;
}

void ListViewFill::writeCell(QTreeWidgetItem *item, int column, const QVariantList &values) const
{
    const std::optional<Cell> cell = m_columns.at(column).format(values);
    // No Cell, as for Null, leaves the cell's text and sort value as they were.
    if (!cell)
        return;
    // An item that is not a ListRow can take text only, because sort values live on ListRow.
    if (item->type() != ListRow::Type) {
        item->setText(column, cell->text);
        return;
    }
    auto *row = static_cast<ListRow *>(item);
    row->setText(column, cell->text);
    row->setSortValue(column, cell->sortValue);
}

int ListViewFill::fill(RowSet &rows)
{
    const int added = fillCells(rows);
    // The second walk happens only when fields are kept. It runs after fillCells, which leaves the
    // set at its end.
    if (!m_keptFields.isEmpty())
        keepValues(rows, added);
    // The starting sort is applied again after each fill until a header click sets m_sortColumn.
    if (m_list && m_startColumn >= 0 && m_sortColumn < 0)
        m_list->sortItems(m_startColumn, Qt::AscendingOrder);
    return added;
}

// A second walk over the set: each row's kept values go to its list row
// (a keyed list: the row of its key; a flat list: the rows just added, in
// order). The set is left at its end.
void ListViewFill::keepValues(RowSet &rows, int added)
{
    if (!m_list || !rows.isOpen() || rows.isEmpty())
        return;
    QList<int> indexes;
    for (const QString &field : std::as_const(m_keptFields)) {
        const int index = rows.fieldIndex(field);
        // A kept field missing from the set throws ItemNotFound before any row is touched.
        if (index < 0)
            throw noSuchField(field);
        indexes.append(index);
    }
    const int keyIndex = m_keyField.isEmpty() ? -1 : rows.fieldIndex(m_keyField);
    // In a flat list, the rows just added are the last `added` items, so the walk starts at the
    // first of them. If a user sort has moved them, they pair with set rows by position only.
    int next = m_list->topLevelItemCount() - added;
    for (rows.moveFirst(); !rows.eof(); rows.moveNext()) {
        QTreeWidgetItem *item = keyIndex >= 0 ? m_keys.value(ReportFormat::generalText(rows.value(keyIndex)))
                                              : m_list->topLevelItem(next++);
        // Set rows whose key has no list row, and items that are not ListRows, are skipped.
        if (!item || item->type() != ListRow::Type)
            continue;
        QVariantList &kept = static_cast<ListRow *>(item)->kept;
        kept.resize(indexes.size());
        for (int k = 0; k < indexes.size(); ++k)
            kept[k] = rows.value(indexes.at(k));
    }
}

QVariant ListViewFill::value(const QTreeWidgetItem *row, const QString &field) const
{
    const ListRow *listRow = asListRow(row);
    const qsizetype index = m_keptFields.indexOf(field);
    // This is invalid when the item is not a ListRow or the field is not kept. A row filled before
    // the field was kept gives invalid through kept.value.
    if (!listRow || index < 0)
        return QVariant();
    return listRow->kept.value(index);
}

int ListViewFill::fillCells(RowSet &rows)
{
    if (!m_list)
        return 0;
    const int count = rows.isOpen() ? rows.recordCount() : 0;
    if (m_progress) {
        // A maximum of 0 would show a busy bar: an empty list shows 0 of 1.
        m_progress->setMinimum(0);
        // For example, 250 rows give a range of 0 to 250, and no rows give 0 to 1.
        m_progress->setMaximum(count > 0 ? count : 1);
        m_progress->setValue(0);
    }
    // An empty set returns before the field lookup, so a missing field is not reported for it.
    if (count == 0)
        return 0;

    FieldMap fields;
    for (const Column &column : std::as_const(m_columns)) {
        fields.offsets.append(int(fields.indexes.size()));
        for (const QString &field : column.fields) {
            const int index = rows.fieldIndex(field);
            if (index < 0)
                throw noSuchField(field);
            fields.indexes.append(index);
        }
    }
    fields.offsets.append(int(fields.indexes.size()));
    fields.columns = int(m_columns.size());

    Progress progress(m_progress);
    const QList<QTreeWidgetItem *> added =
        m_keyField.isEmpty() ? fillFlat(rows, fields, progress) : fillKeyed(rows, fields, progress);
    progress.finish();
    // The rows are added in one call, after all their cells are written, so the view is not told
    // about each row while it is filled.
    m_list->addTopLevelItems(added);
    return int(added.size());
}

QList<QTreeWidgetItem *> ListViewFill::fillFlat(RowSet &rows, const FieldMap &fields, Progress &progress)
{
    QList<QTreeWidgetItem *> added;
    added.reserve(rows.recordCount());
    QVariantList values;
    rows.moveFirst();
    while (!rows.eof()) {
        QTreeWidgetItem *row = newRow(QString());
        for (int c = 0; c < fields.columns; ++c) {
            values.clear();
            for (int k = fields.first(c); k < fields.end(c); ++k)
                values.append(rows.value(fields.indexes.at(k)));
            writeCell(row, c, values);
        }
        added.append(row);
        progress.step();
        rows.moveNext();
    }
    return added;
}

// Each list row shows, column by column, the last value of its key's rows
// that is not Null (a column of several fields: its last row's values).
// Walking the set from its end finds those values with one read each;
// earlier rows of a key are then only counted. The list rows come in the
// order of each key's first row. The set is left at its end.
QList<QTreeWidgetItem *> ListViewFill::fillKeyed(RowSet &rows, const FieldMap &fields, Progress &progress)
{
    const int keyIndex = rows.fieldIndex(m_keyField);
    if (keyIndex < 0)
        throw noSuchField(m_keyField);
    const int columns = fields.columns;
    struct Pending
    {
        QString key;
        int first = 0;        // position of the key's first row
        int unresolved = 0;   // columns whose value is still to be found
        QVariantList values;
        QList<bool> written;
    };
    std::vector<Pending> pending;
    // (std::unordered_map looks up several times faster than QHash here.)
    std::unordered_map<QString, int> pendingOf;
    pendingOf.reserve(std::size_t(rows.recordCount()));
    // previous caches the slot of the last row, which saves a hash lookup when rows of one key are
    // adjacent.
    int previous = -1; // rows of a key often follow one another
    rows.moveLast();
    while (!rows.bof()) {
        QString key = ReportFormat::generalText(rows.value(keyIndex));
        int slot = -1;
        // Empty keys are never looked up or registered, so each row with an empty key gets its own
        // list row.
        if (!key.isEmpty()) {
            if (previous >= 0 && pending[std::size_t(previous)].key == key) {
                slot = previous;
            } else {
                const auto found = pendingOf.find(key);
                if (found != pendingOf.end())
                    slot = found->second;
            }
        }
        if (slot < 0) {
            slot = int(pending.size());
            if (!key.isEmpty())
                pendingOf.emplace(key, slot);
            Pending p;
            p.key = std::move(key);
            p.unresolved = columns;
            p.values.resize(fields.indexes.size());
            p.written.fill(false, columns);
            pending.push_back(std::move(p));
        }
        Pending &p = pending[std::size_t(slot)];
        // Each visit moves first back, because the walk runs backward, so it ends at the key's
        // earliest position.
        p.first = rows.position();
        // Once every column is written, the key's earlier rows are only counted.
        for (int c = 0; p.unresolved > 0 && c < columns; ++c) {
            if (p.written.at(c))
                continue;
            const int first = fields.first(c);
            const int last = fields.end(c);
            if (last - first == 1) {
                QVariant value = rows.value(fields.indexes.at(first));
                // Single-field columns skip Null and keep looking in earlier rows. For example,
                // with rows 1: K=7 Name Ann, 2: K=9 Name Bo and 3: K=7 Name Null, key 7 shows Ann.
                if (isNull(value))
                    continue;
                p.values[first] = std::move(value);
            } else {
                // A column of several fields takes all of them from the key's last row, Nulls
                // included.
                for (int k = first; k < last; ++k)
                    p.values[k] = rows.value(fields.indexes.at(k));
            }
            p.written[c] = true;
            --p.unresolved;
        }
        previous = slot;
        progress.step();
        rows.movePrevious();
    }
    // moveLast then moveNext leaves the set past its end, which is the documented end state.
    rows.moveLast();
    rows.moveNext();

    // Sorting by first position puts the list rows in the order of each key's first row; the
    // example above lists 7, then 9.
    std::sort(pending.begin(), pending.end(), [](const Pending &a, const Pending &b) { return a.first < b.first; });
    QList<QTreeWidgetItem *> added;
    added.reserve(qsizetype(pending.size()));
    QVariantList values;
    for (const Pending &p : pending) {
        // A key that is already listed from an earlier fill without clear() gets its cells written
        // onto that row, which is not added again.
        QTreeWidgetItem *row = p.key.isEmpty() ? nullptr : m_keys.value(p.key);
        if (!row) {
            row = newRow(p.key);
            added.append(row);
        }
        for (int c = 0; c < columns; ++c) {
            // A column that had Null in every row of its key is not written, so it keeps what the
            // row had.
            if (!p.written.at(c))
                continue;
            const int first = fields.first(c);
            values.resize(fields.end(c) - first);
            for (int k = 0; k < values.size(); ++k)
                values[k] = p.values.at(first + k);
            writeCell(row, c, values);
        }
    }
    return added;
}

void ListViewFill::clear()
{
    // m_keys is emptied along with the list, because m_list->clear() deletes the rows it points
    // to.
    m_keys.clear();
    if (m_list) {
        m_list->clear();
        m_list->header()->setSortIndicatorShown(false);
    }
}

QTreeWidgetItem *ListViewFill::rowWithKey(const QString &key) const
{
    return m_keys.value(key);
}

QString ListViewFill::keyOf(const QTreeWidgetItem *row)
{
    const ListRow *listRow = asListRow(row);
    return listRow ? listRow->key : QString();
}

QStringList ListViewFill::rowTexts(const QTreeWidgetItem *row)
{
    QStringList texts;
    if (!row)
        return texts;
    // A row inside a view takes the view's column count; a detached row takes its own.
    const int columns = row->treeWidget() ? row->treeWidget()->columnCount() : row->columnCount();
    for (int c = 0; c < columns; ++c)
        texts.append(row->text(c));
    return texts;
}

QList<QStringList> ListViewFill::texts() const
{
    QList<QStringList> result;
    if (!m_list)
        return result;
    result.reserve(m_list->topLevelItemCount());
    for (int r = 0; r < m_list->topLevelItemCount(); ++r) {
        QStringList row = rowTexts(m_list->topLevelItem(r));
        // Short rows are padded, so each row has one text per column.
        while (row.size() < m_columns.size())
            row.append(QString());
        result.append(row);
    }
    return result;
}

void ListViewFill::startSortedBy(int column)
{
    if (!m_list || column < 0 || column >= m_columns.size())
        return;
    m_startColumn = column;
    // The order is reset to ascending, and since a header click flips m_order whichever column it
    // hits, the next click sorts descending.
    m_order = Qt::AscendingOrder;
    m_list->sortItems(column, Qt::AscendingOrder);
}

void ListViewFill::sortByColumn(int column)
{
    if (!m_list || column < 0 || column >= m_columns.size())
        return;
    HourglassGuard hourglass;
    m_order = m_order == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    m_sortColumn = column;
    QHeaderView *header = m_list->header();
    header->setSortIndicatorShown(true);
    header->setSortIndicator(column, m_order);
    // m_sorter may do the sort itself and return true. When it is absent or returns false, the
    // items are sorted here by ListRow's operator<.
    if (!m_sorter || !m_sorter(column, m_order))
        m_list->sortItems(column, m_order);
    // sorted is emitted whichever path did the sort.
    emit sorted(column, m_order);
}

QVariant ListViewFill::sortValueOf(const QTreeWidgetItem *row, int column)
{
    const ListRow *listRow = asListRow(row);
    return listRow ? listRow->sortValue(column) : QVariant();
}
