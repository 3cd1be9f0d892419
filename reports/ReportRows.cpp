/*
 * Holds report rows as lists of QVariant under named columns, looked up by name without regard to
 * case, and turns flat rows into parents with child rows. grouped() numbers each distinct key
 * combination in first-seen order and takes each parent's values from its first row. It lays out
 * the child rows so that each group's rows sit together in their inner order, and childRows()
 * hands out one group's slice. keyPart() and sameKey() decide when two rows share a key.
 */
#include "reports/ReportRows.h"

#include "platform/Error.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

#include <algorithm>

namespace {

// Names are case-folded, and a repeated name keeps its first position, so "Zip" then "ZIP" maps
// "zip" to 0.
QHash<QString, int> indexOf(const QStringList &columns)
{
    QHash<QString, int> index;
    for (int i = 0; i < columns.size(); ++i) {
        const QString key = columns.at(i).toCaseFolded();
        if (!index.contains(key))
            index.insert(key, i);
    }
    return index;
}

// A value's part of a grouping key: texts without regard to case.
QString keyPart(const QVariant &value)
{
    // Null and invalid values share one marker part. It cannot collide with the other parts, which
    // all begin with a letter.
    if (!value.isValid() || value.isNull())
        return QStringLiteral("\x01");
    // A type letter leads every part, so the date with Julian day 5 and the number 5 give
    // different keys.
    switch (value.typeId()) {
    case QMetaType::QString: {
        // Folded character by character into one text of the right size.
        const QString text = value.toString();
        QString part(text.size() + 1, Qt::Uninitialized);
        QChar *out = part.data();
        *out++ = QLatin1Char('s');
        for (QChar c : text)
            *out++ = c.toCaseFolded();
        return part;
    }
    case QMetaType::QDate:
        return QLatin1Char('d') + QString::number(value.toDate().toJulianDay());
    case QMetaType::QTime:
        return QLatin1Char('t') + QString::number(value.toTime().msecsSinceStartOfDay());
    case QMetaType::QDateTime:
        return QLatin1Char('m') + QString::number(value.toDateTime().toMSecsSinceEpoch());
    default: {
        bool ok = false;
        const double d = value.toDouble(&ok);
        // Numbers of any type meet as doubles with 17 digits, so an int 5 and a double 5.0 both
        // give "n5".
        if (ok)
            return QLatin1Char('n') + QString::number(d, 'g', 17);
        return QLatin1Char('v') + value.toString();
    }
    }
}

// Whether two rows agree in the key columns as keyPart() tells them apart
// (texts without regard to case). False when unsure: the caller then
// compares the built keys.
bool sameKey(const QVariantList &a, const QVariantList &b, const QList<int> &keys)
{
    for (int k : keys) {
        // A column past the end of a short row counts as null.
        const QVariant x = k < a.size() ? a.at(k) : QVariant();
        const QVariant y = k < b.size() ? b.at(k) : QVariant();
        const bool nullX = !x.isValid() || x.isNull();
        const bool nullY = !y.isValid() || y.isNull();
        if (nullX || nullY) {
            if (nullX != nullY)
                return false;
            continue;
        }
        // Differing types return false even where keyPart would agree, such as int 5 and double
        // 5.0. The caller then settles it by building the keys.
        if (x.typeId() != y.typeId())
            return false;
        if (x.typeId() == QMetaType::QString) {
            if (QString::compare(x.toString(), y.toString(), Qt::CaseInsensitive) != 0)
                return false;
        } else if (x != y) {
            return false;
        }
    }
    return true;
}

} // namespace

ReportRows::ReportRows(const QStringList &columns)
    : m_columns(columns), m_index(indexOf(columns))
{
}

int ReportRows::columnIndex(const QString &name) const
{
    // An unknown name gives -1.
    return m_index.value(name.toCaseFolded(), -1);
}

int ReportRows::parentColumnIndex(const QString &name) const
{
    // This stays empty until grouped() fills it, so every name gives -1 on ungrouped rows.
    return m_parentIndex.value(name.toCaseFolded(), -1);
}

QVariant ReportRows::value(int row, int column) const
{
    // Rows or columns out of range read as an invalid QVariant, as do columns past the end of a
    // short row.
    if (row < 0 || row >= m_rows.size() || column < 0)
        return QVariant();
    const QVariantList &values = m_rows.at(row);
    return column < values.size() ? values.at(column) : QVariant();
}

QVariant ReportRows::value(int row, const QString &column) const
{
    return value(row, columnIndex(column));
}

void ReportRows::appendRow(const QVariantList &values)
{
    m_rows.append(values);
}

ReportRows ReportRows::childRows(int group) const
{
    ReportRows child(m_columns);
    // Ungrouped rows count as one group: group 0 is all the rows, and any other number is empty.
    if (!m_grouped) {
        if (group == 0)
            child.m_rows = m_rows;
        return child;
    }
    // The group must exist, because at() does not bound the index.
    const Group &g = m_groups.at(group);
    child.m_rows = m_rows.mid(g.first, g.count);
    return child;
}

ReportRows ReportRows::grouped(const ReportRows &inner, const GroupSpec &spec)
{
    // Every named column must exist in the inner rows, or a DatabaseError names the column and the
    // child.
    auto require = [&](const QString &name) {
        const int index = inner.columnIndex(name);
        if (index < 0)
            throw AppError(ErrorNumber::DatabaseError,
                           QStringLiteral("Column '%1' not found for the grouping of %2").arg(name, spec.childName));
        return index;
    };
    if (spec.keyColumns.isEmpty())
        throw AppError(ErrorNumber::DatabaseError, QStringLiteral("No grouping columns for %1").arg(spec.childName));

    QList<int> keys;
    for (const QString &name : spec.keyColumns)
        keys.append(require(name));
    QList<int> extras;
    for (const QString &name : spec.extraParentColumns)
        extras.append(require(name));
    QList<int> childCols;
    QStringList childNames;
    // An empty childColumns list means the child rows keep all the inner columns, under the inner
    // names.
    if (spec.childColumns.isEmpty()) {
        for (int i = 0; i < inner.columnCount(); ++i)
            childCols.append(i);
        childNames = inner.columns();
    } else {
        for (const QString &name : spec.childColumns) {
            childCols.append(require(name));
            childNames.append(inner.columns().at(childCols.last()));
        }
    }

    // Find each row's combination, numbered in first-seen order.
    const int rowCount = inner.rowCount();
    QHash<QString, int> groupOf;
    // The reserve is capped at 65536 entries so a huge row count does not preallocate a huge
    // table.
    groupOf.reserve(std::min(rowCount, 1 << 16));
    QList<int> groupOfRow(rowCount);
    QList<int> firstRow;
    QList<int> counts;
    bool inOrder = true; // every group's rows together, groups in first-seen order
    int previous = -1;   // the group of the row before
    for (int r = 0; r < rowCount; ++r) {
        const QVariantList &values = inner.row(r);
        // Rows mostly come ordered by their key: a row whose key equals the
        // one before it joins that row's group without building its key.
        int g = -1;
        if (previous >= 0 && sameKey(values, inner.row(r - 1), keys)) {
            g = previous;
        } else {
            QString key;
            // With two or more keys, each part is followed by a 0x1F separator, so the pair
            // ("ab","c") is not confused with ("a","bc").
            if (keys.size() == 1) {
                key = keyPart(keys.first() < values.size() ? values.at(keys.first()) : QVariant());
            } else {
                for (int k : keys) {
                    key += keyPart(k < values.size() ? values.at(k) : QVariant());
                    key += QChar(0x1F);
                }
            }
            auto it = groupOf.find(key);
            if (it == groupOf.end()) {
                it = groupOf.insert(key, int(firstRow.size()));
                firstRow.append(r);
                counts.append(0);
            } else {
                // Example with keys A, A, B, A: rows 0 and 1 form group 0 and row 2 starts group
                // 1. Row 3 finds group 0 again here, which leaves counts [3,1] and marks the rows
                // out of order.
                inOrder = false; // an earlier group, met again
            }
            g = *it;
        }
        groupOfRow[r] = g;
        ++counts[g];
        previous = g;
    }

    ReportRows result(childNames);
    result.m_grouped = true;
    result.m_childName = spec.childName;
    for (int k : keys)
        result.m_parentColumns.append(inner.columns().at(k));
    for (int e : extras)
        result.m_parentColumns.append(inner.columns().at(e));
    // The parent columns are the key columns followed by the extras, and they are found
    // case-insensitively like the child columns.
    result.m_parentIndex = indexOf(result.m_parentColumns);
    const int groupCount = int(firstRow.size());
    result.m_groups.reserve(groupCount);
    int start = 0;
    for (int g = 0; g < groupCount; ++g) {
        Group group;
        const QVariantList &first = inner.row(firstRow.at(g));
        group.parent.reserve(keys.size() + extras.size());
        for (int k : keys)
            group.parent.append(first.value(k));
        for (int e : extras)
            group.parent.append(first.value(e));
        group.first = start;
        group.count = counts.at(g);
        start += group.count;
        result.m_groups.append(std::move(group));
    }

    // Each group's rows in the inner order, the groups one after the other.
    const bool allColumns = spec.childColumns.isEmpty();
    // Rows already grouped, with all columns kept, are copied as they are.
    if (inOrder && allColumns) {
        result.m_rows = inner.m_rows;
        return result;
    }
    QList<int> next(groupCount);
    for (int g = 0; g < groupCount; ++g)
        next[g] = result.m_groups.at(g).first;
    QList<int> rowAt(rowCount);
    // This is a stable counting sort. For A, A, B, A it gives the order 0, 1, 3, 2, keeping each
    // group's rows in their inner order.
    for (int r = 0; r < rowCount; ++r)
        rowAt[next[groupOfRow.at(r)]++] = r;
    result.m_rows.reserve(rowCount);
    for (int i = 0; i < rowCount; ++i) {
        const QVariantList &row = inner.row(rowAt.at(i));
        if (allColumns) {
            result.m_rows.append(row);
        } else {
            QVariantList values;
            values.reserve(childCols.size());
            for (int c : childCols)
                values.append(row.value(c));
            result.m_rows.append(std::move(values));
        }
    }
    return result;
}
