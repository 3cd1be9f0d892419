#include "shell/ListViewFill.h"

#include "platform/Cursor.h"
#include "platform/Error.h"
#include "reports/Format.h"

#include <QElapsedTimer>
#include <QHeaderView>
#include <QProgressBar>
#include <QTreeWidget>

#include <cmath>

namespace {

constexpr int KeyRole = Qt::UserRole + 18;

bool isNull(const QVariant &value)
{
    return !value.isValid() || value.isNull();
}

// A row of a list view: sorts by its cells' sort values where both rows
// have one, otherwise by their texts without regard to case.
class ListRow : public QTreeWidgetItem
{
public:
    ListRow() : QTreeWidgetItem(QTreeWidgetItem::UserType) {}

    bool operator<(const QTreeWidgetItem &other) const override
    {
        const int column = treeWidget() ? treeWidget()->sortColumn() : 0;
        const QVariant a = data(column, ListViewFill::SortRole);
        const QVariant b = other.data(column, ListViewFill::SortRole);
        if (a.isValid() && b.isValid()) {
            if (a.typeId() == QMetaType::QString && b.typeId() == QMetaType::QString)
                return QString::compare(a.toString(), b.toString(), Qt::CaseInsensitive) < 0;
            const QPartialOrdering order = QVariant::compare(a, b);
            if (order == QPartialOrdering::Less)
                return true;
            if (order == QPartialOrdering::Greater || order == QPartialOrdering::Equivalent)
                return false;
        }
        return QString::compare(text(column), other.text(column), Qt::CaseInsensitive) < 0;
    }
};

QDate toDate(const QVariant &value)
{
    if (value.typeId() == QMetaType::QDate)
        return value.toDate();
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime().date();
    return ReportFormat::parseDate(value.toString());
}

QTime toTime(const QVariant &value)
{
    if (value.typeId() == QMetaType::QTime)
        return value.toTime();
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime().time();
    const QString text = value.toString().trimmed();
    for (const char *pattern : {"HH:mm:ss", "HH:mm", "h:mm:ss AP", "h:mm AP"}) {
        const QTime time = QTime::fromString(text, QString::fromLatin1(pattern));
        if (time.isValid())
            return time;
    }
    return QTime();
}

// The sort value of a key: its letters in capitals, then its whole part
// padded to fixed digits, then its decimals, so that "B2.67" comes before
// "B10.68" and "4" before "12". Other text sorts as it is.
QVariant keySortValue(const QString &key)
{
    qsizetype i = 0;
    const qsizetype n = key.size();
    while (i < n && key.at(i).isLetter())
        ++i;
    const qsizetype digits = i;
    qsizetype dot = -1;
    for (qsizetype k = i; k < n; ++k) {
        const QChar c = key.at(k);
        if (c == QLatin1Char('.') && dot < 0)
            dot = k;
        else if (!c.isDigit())
            return QVariant(key);
    }
    if (digits == n || dot == digits)
        return QVariant(key);
    const qsizetype wholeEnd = dot < 0 ? n : dot;
    QString value = key.left(digits).toUpper();
    value += QLatin1Char('\x01');
    const qsizetype wholeDigits = wholeEnd - digits;
    if (wholeDigits < 15)
        value += QString(15 - wholeDigits, QLatin1Char('0'));
    value += QStringView(key).mid(digits);
    return QVariant(value);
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
    if (it == cache->constEnd())
        it = cache->insert(key, make());
    return *it;
}

} // namespace

ListViewFill::Format ListViewFill::asText()
{
    return [](const QVariantList &values) -> std::optional<Cell> {
        const QVariant &value = values.value(0);
        if (isNull(value))
            return std::nullopt;
        return Cell{ReportFormat::generalText(value), {}};
    };
}

ListViewFill::Format ListViewFill::asNumber()
{
    return [](const QVariantList &values) -> std::optional<Cell> {
        const QVariant &value = values.value(0);
        if (isNull(value))
            return std::nullopt;
        bool ok = false;
        const double number = value.toDouble(&ok);
        return Cell{numberText(value), ok ? QVariant(number) : QVariant()};
    };
}

ListViewFill::Format ListViewFill::asKey()
{
    return [](const QVariantList &values) -> std::optional<Cell> {
        const QVariant &value = values.value(0);
        if (isNull(value))
            return std::nullopt;
        const QString text = ReportFormat::generalText(value);
        return Cell{text, keySortValue(text)};
    };
}

ListViewFill::Format ListViewFill::asShortDate()
{
    const TextCache<qint64> cache = std::make_shared<QHash<qint64, QString>>();
    return [cache](const QVariantList &values) -> std::optional<Cell> {
        const QVariant &value = values.value(0);
        if (isNull(value))
            return std::nullopt;
        const QDate date = toDate(value);
        if (!date.isValid())
            return Cell{value.toString(), {}};
        return Cell{cached(cache, date.toJulianDay(), [&] { return ReportFormat::shortDate(date); }), date};
    };
}

ListViewFill::Format ListViewFill::asLongDate()
{
    const TextCache<qint64> cache = std::make_shared<QHash<qint64, QString>>();
    return [cache](const QVariantList &values) -> std::optional<Cell> {
        const QVariant &value = values.value(0);
        if (isNull(value))
            return std::nullopt;
        const QDate date = toDate(value);
        if (!date.isValid())
            return Cell{value.toString(), {}};
        return Cell{cached(cache, date.toJulianDay(), [&] { return ReportFormat::longDate(date); }), date};
    };
}

ListViewFill::Format ListViewFill::asTime(const QString &pattern)
{
    const auto compiled = std::make_shared<ReportFormat::Pattern>(pattern);
    const TextCache<int> cache = std::make_shared<QHash<int, QString>>();
    return [compiled, cache](const QVariantList &values) -> std::optional<Cell> {
        const QVariant &value = values.value(0);
        if (isNull(value))
            return std::nullopt;
        const QTime time = toTime(value);
        if (!time.isValid())
            return Cell{value.toString(), {}};
        return Cell{cached(cache, time.msecsSinceStartOfDay(), [&] { return compiled->apply(time); }), time};
    };
}

ListViewFill::Format ListViewFill::joined(const QString &separator)
{
    return [separator](const QVariantList &values) -> std::optional<Cell> {
        QStringList parts;
        parts.reserve(values.size());
        for (const QVariant &value : values)
            parts.append(ReportFormat::generalText(value));
        return Cell{parts.join(separator), {}};
    };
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
    list->setSortingEnabled(false);

    QTreeWidgetItem *header = list->headerItem();
    for (int c = 0; c < m_columns.size(); ++c) {
        const Column &column = m_columns.at(c);
        header->setText(c, column.caption);
        header->setTextAlignment(c, column.alignment | Qt::AlignVCenter);
        list->setColumnWidth(c, column.widthTwips / 15);
    }
    QHeaderView *headerView = list->header();
    headerView->setStretchLastSection(false);
    headerView->setSectionsClickable(true);
    headerView->setSortIndicatorShown(false);
    connect(headerView, &QHeaderView::sectionClicked, this, &ListViewFill::sortByColumn);
}

int ListViewFill::fill(RowSet &rows)
{
    if (!m_list)
        return 0;
    const int count = rows.isOpen() ? rows.recordCount() : 0;
    if (m_progress) {
        // A maximum of 0 would show a busy bar: an empty list shows 0 of 1.
        m_progress->setMinimum(0);
        m_progress->setMaximum(count > 0 ? count : 1);
        m_progress->setValue(0);
    }
    if (count == 0)
        return 0;

    // The fields of each column, found once.
    QList<QList<int>> fieldIndexes;
    fieldIndexes.reserve(m_columns.size());
    for (const Column &column : std::as_const(m_columns)) {
        QList<int> indexes;
        for (const QString &field : column.fields) {
            const int index = rows.fieldIndex(field);
            if (index < 0)
                throw AppError(RowSet::ItemNotFound,
                               QStringLiteral("Item cannot be found in the collection corresponding to the requested "
                                              "name or ordinal (%1).").arg(field));
            indexes.append(index);
        }
        fieldIndexes.append(indexes);
    }
    int keyIndex = -1;
    if (!m_keyField.isEmpty()) {
        keyIndex = rows.fieldIndex(m_keyField);
        if (keyIndex < 0)
            throw AppError(RowSet::ItemNotFound,
                           QStringLiteral("Item cannot be found in the collection corresponding to the requested "
                                          "name or ordinal (%1).").arg(m_keyField));
    }

    QList<QTreeWidgetItem *> added;
    added.reserve(count);
    QVariantList values;
    int step = 0;
    // The bar is painted at once on every visible change; redrawing it for
    // each of thousands of rows would cost more than the rows themselves,
    // so it is moved at most every few hundredths of a second, and to its
    // end at the end.
    QElapsedTimer sinceShown;
    sinceShown.start();
    rows.moveFirst();
    while (!rows.eof()) {
        QTreeWidgetItem *row = nullptr;
        bool isNew = true;
        QString key;
        if (keyIndex >= 0) {
            key = ReportFormat::generalText(rows.value(keyIndex));
            if (!key.isEmpty()) {
                row = m_keys.value(key);
                isNew = row == nullptr;
            }
        }
        if (!row) {
            row = new ListRow;
            if (!key.isEmpty()) {
                row->setData(0, KeyRole, key);
                m_keys.insert(key, row);
            }
            for (int c = 0; c < m_columns.size(); ++c) {
                const Qt::Alignment alignment = m_columns.at(c).alignment;
                if (!(alignment & Qt::AlignLeft))
                    row->setTextAlignment(c, alignment | Qt::AlignVCenter);
            }
            added.append(row);
        }
        for (int c = 0; c < m_columns.size(); ++c) {
            values.clear();
            for (const int index : std::as_const(fieldIndexes.at(c)))
                values.append(rows.value(index));
            const std::optional<Cell> cell = m_columns.at(c).format(values);
            if (!cell)
                continue;
            row->setText(c, cell->text);
            if (cell->sortValue.isValid() || !isNew)
                row->setData(c, SortRole, cell->sortValue);
        }
        ++step;
        if (m_progress && sinceShown.elapsed() >= 40) {
            m_progress->setValue(step);
            sinceShown.restart();
        }
        rows.moveNext();
    }
    if (m_progress)
        m_progress->setValue(step);
    m_list->addTopLevelItems(added);
    return int(added.size());
}

void ListViewFill::clear()
{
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
    return row ? row->data(0, KeyRole).toString() : QString();
}

QStringList ListViewFill::rowTexts(const QTreeWidgetItem *row)
{
    QStringList texts;
    if (!row)
        return texts;
    for (int c = 0; c < row->columnCount(); ++c)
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
        while (row.size() < m_columns.size())
            row.append(QString());
        result.append(row);
    }
    return result;
}

void ListViewFill::sortByColumn(int column)
{
    if (!m_list || column < 0 || column >= m_columns.size())
        return;
    HourglassGuard hourglass;
    m_order = m_order == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    m_sortColumn = column;
    m_list->sortItems(column, m_order);
    QHeaderView *header = m_list->header();
    header->setSortIndicatorShown(true);
    header->setSortIndicator(column, m_order);
    emit sorted(column, m_order);
}
