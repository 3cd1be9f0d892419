/*
 * Holds query results as lists of QVariant rows with case-insensitive column lookup, and groups
 * flat rows into parents by key columns. grouped() does this over a whole result; RowGrouper does
 * it as rows arrive. Both identify a combination by keyString(), a case-folded, type-tagged text.
 * grouped() first compares hashes from keyHash() and builds strings only on a hash match. Both
 * skip key work when sameKey() matches the row before. A grouped result keeps each parent's child
 * rows contiguous in m_rows, described by Group first/count. RowSource::readAll() reads in batches
 * and regroups when streamed rows prove not to come together.
 */
#include "reports/engine/ReportRows.h"

#include "platform/Error.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// The first occurrence of a name wins: for columns "Id" and "ID", "id" maps to 0.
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
    // Null and invalid share one marker. Every other part starts with a letter tag, so the marker
    // never equals one of them.
    if (!value.isValid() || value.isNull())
        return QStringLiteral("\x01");
    switch (value.typeId()) {
    case QMetaType::QString: {
        // Folded character by character into one text of the right size.
        const QString text = value.toString();
        // One slot for the tag plus one per UTF-16 unit, since QChar folding yields exactly one
        // unit per unit.
        QString part(text.size() + 1, Qt::Uninitialized);
        QChar *out = part.data();
        *out++ = QLatin1Char('s');
        for (QChar c : text)
            *out++ = c.toCaseFolded();
        return part;
    }
    case QMetaType::QDate:
        // The type tags keep, for example, a date and a number with the same digits in different
        // groups.
        return QLatin1Char('d') + QString::number(value.toDate().toJulianDay());
    case QMetaType::QTime:
        return QLatin1Char('t') + QString::number(value.toTime().msecsSinceStartOfDay());
    case QMetaType::QDateTime:
        return QLatin1Char('m') + QString::number(value.toDateTime().toMSecsSinceEpoch());
    default: {
        bool ok = false;
        const double d = value.toDouble(&ok);
        // Numbers compare by value: int 2 and double 2.0 both give "n2", so they group together.
        // Precision 17 lets distinct doubles stay distinct.
        if (ok)
            return QLatin1Char('n') + QString::number(d, 'g', 17);
        // Values that do not convert to a number fall back to their text, compared with case.
        return QLatin1Char('v') + value.toString();
    }
    }
}

// A row's whole grouping key.
QString keyString(const QVariantList &values, const QList<int> &keys)
{
    // A single key needs no separator.
    if (keys.size() == 1)
        return keyPart(keys.first() < values.size() ? values.at(keys.first()) : QVariant());
    QString key;
    for (int k : keys) {
        key += keyPart(k < values.size() ? values.at(k) : QVariant());
        // A separator after each part keeps ("ab","c") apart from ("a","bc").
        key += QChar(0x1F);
    }
    return key;
}

// A hash of keyString() computed without building it: equal keys hash alike.
size_t keyHash(const QVariantList &values, const QList<int> &keys)
{
    // These are the 64-bit FNV-1a offset basis and prime: each step xors in a value and then
    // multiplies.
    size_t h = 1469598103934665603ULL;
    auto mix = [&h](quint64 v) { h = (h ^ v) * 1099511628211ULL; };
    for (int k : keys) {
        const QVariant value = k < values.size() ? values.at(k) : QVariant();
        if (!value.isValid() || value.isNull()) {
            mix(1);
        } else {
            switch (value.typeId()) {
            case QMetaType::QString: {
                mix('s');
                const QString text = value.toString();
                for (QChar c : text)
                    mix(c.toCaseFolded().unicode());
                break;
            }
            case QMetaType::QDate:
                mix('d');
                mix(quint64(value.toDate().toJulianDay()));
                break;
            case QMetaType::QTime:
                mix('t');
                mix(quint64(value.toTime().msecsSinceStartOfDay()));
                break;
            case QMetaType::QDateTime:
                mix('m');
                mix(quint64(value.toDateTime().toMSecsSinceEpoch()));
                break;
            default: {
                bool ok = false;
                const double d = value.toDouble(&ok);
                if (ok) {
                    mix('n');
                    quint64 bits = 0;
                    // Every NaN hashes with zero bits, so NaNs with different payloads hash alike,
                    // just as their keyPart() texts are alike.
                    if (!std::isnan(d))
                        std::memcpy(&bits, &d, sizeof bits);
                    mix(bits);
                } else {
                    mix('v');
                    mix(qHash(value.toString()));
                }
            }
            }
        }
        // Mixed after every key, the single-key case included; the hashes are compared only with
        // each other, so that is consistent.
        mix(0x1F);
    }
    return h;
}

// Whether two rows agree in the key columns as keyPart() tells them apart
// (texts without regard to case). False when unsure: the caller then
// compares the built keys.
bool sameKey(const QVariantList &a, const QVariantList &b, const QList<int> &keys)
{
    for (int k : keys) {
        const QVariant x = k < a.size() ? a.at(k) : QVariant();
        const QVariant y = k < b.size() ? b.at(k) : QVariant();
        const bool nullX = !x.isValid() || x.isNull();
        const bool nullY = !y.isValid() || y.isNull();
        if (nullX || nullY) {
            if (nullX != nullY)
                return false;
            continue;
        }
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
    return m_index.value(name.toCaseFolded(), -1);
}

int ReportRows::parentColumnIndex(const QString &name) const
{
    return m_parentIndex.value(name.toCaseFolded(), -1);
}

QVariant ReportRows::value(int row, int column) const
{
    // Out-of-range positions yield Null, including a row shorter than the column list.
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

// For an ungrouped result, group 0 is every row and any other index gives an empty set.
ReportRows ReportRows::childRows(int group) const
{
    ReportRows child(m_columns);
    if (!m_grouped) {
        if (group == 0)
            child.m_rows = m_rows;
        return child;
    }
    const Group &g = m_groups.at(group);
    child.m_rows = m_rows.mid(g.first, g.count);
    return child;
}

namespace {

// Where the columns a grouping names are among the inner query's.
struct GroupColumns
{
    QList<int> keys;
    QList<int> extras;
    QList<int> childColumns;
    QStringList childNames;
};

// Throws for a missing name or for empty key columns. Duplicate names resolve to their first
// column, as in indexOf().
GroupColumns groupColumns(const QStringList &innerColumns, const GroupSpec &spec)
{
    const QHash<QString, int> index = indexOf(innerColumns);
    auto require = [&](const QString &name) {
        const int found = index.value(name.toCaseFolded(), -1);
        if (found < 0)
            throw AppError(ErrorNumber::DatabaseError,
                           QStringLiteral("Column '%1' not found for the grouping of %2").arg(name, spec.childName));
        return found;
    };
    if (spec.keyColumns.isEmpty())
        throw AppError(ErrorNumber::DatabaseError, QStringLiteral("No grouping columns for %1").arg(spec.childName));
    GroupColumns columns;
    for (const QString &name : spec.keyColumns)
        columns.keys.append(require(name));
    for (const QString &name : spec.extraParentColumns)
        columns.extras.append(require(name));
    // Without child columns, children keep every inner column in its own position.
    if (spec.childColumns.isEmpty()) {
        for (int i = 0; i < innerColumns.size(); ++i)
            columns.childColumns.append(i);
        columns.childNames = innerColumns;
    } else {
        for (const QString &name : spec.childColumns) {
            columns.childColumns.append(require(name));
            columns.childNames.append(innerColumns.at(columns.childColumns.last()));
        }
    }
    return columns;
}

// QList::value() gives Null for a row too short to have the column.
QVariantList parentOf(const QVariantList &first, const QList<int> &keys, const QList<int> &extras)
{
    QVariantList parent;
    parent.reserve(keys.size() + extras.size());
    for (int k : keys)
        parent.append(first.value(k));
    for (int e : extras)
        parent.append(first.value(e));
    return parent;
}

} // namespace

// Two passes: the first numbers each row's group, and the second places rows so that each group's
// rows are contiguous while keeping their inner order.
ReportRows ReportRows::grouped(const ReportRows &inner, const GroupSpec &spec)
{
    const GroupColumns plan = groupColumns(inner.columns(), spec);
    const QList<int> &keys = plan.keys;
    const QList<int> &extras = plan.extras;
    const QList<int> &childCols = plan.childColumns;
    const QStringList &childNames = plan.childNames;

    // Find each row's combination, numbered in first-seen order.
    const int rowCount = inner.rowCount();
    QMultiHash<size_t, int> groupsByHash; // key hash -> groups with that hash
    // Capped at 65536 so a large result does not preallocate one slot per row.
    groupsByHash.reserve(std::min(rowCount, 1 << 16));
    QList<int> groupOfRow(rowCount);
    QList<int> firstRow;
    QList<int> counts;
    bool inOrder = true; // every group's rows together, groups in first-seen order
    int previous = -1;   // the group of the row before
    for (int r = 0; r < rowCount; ++r) {
        const QVariantList &values = inner.row(r);
        // Rows mostly come ordered by their key: a row whose key equals the
        // one before it joins that row's group without hashing its key.
        int g = -1;
        // Most ordered inputs take this path; when it fails, the row can still belong to an
        // earlier or the previous group through the hash.
        if (previous >= 0 && sameKey(values, inner.row(r - 1), keys)) {
            g = previous;
        } else {
            const size_t hash = keyHash(values, keys);
            QString key; // built only when another group has the same hash
            // Walks every group stored under this hash. The row's own key is built at most once
            // and only if a candidate exists.
            for (auto it = groupsByHash.constFind(hash); it != groupsByHash.constEnd() && it.key() == hash; ++it) {
                if (key.isNull())
                    key = keyString(values, keys);
                if (keyString(inner.row(firstRow.at(*it)), keys) == key) {
                    g = *it;
                    break;
                }
            }
            if (g < 0) {
                g = int(firstRow.size());
                groupsByHash.insert(hash, g);
                firstRow.append(r);
                counts.append(0);
            } else {
                // This is also set when the found group is the previous one because sameKey() said
                // no (int 2, then double 2.0); that only costs the reordering pass.
                inOrder = false; // an earlier group, met again
            }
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
    result.m_parentIndex = indexOf(result.m_parentColumns);
    const int groupCount = int(firstRow.size());
    result.m_groups.reserve(groupCount);
    // Running sums make the ranges contiguous: counts 2 and 1 give firsts 0 and 2.
    int start = 0;
    for (int g = 0; g < groupCount; ++g) {
        Group group;
        group.parent = parentOf(inner.row(firstRow.at(g)), keys, extras);
        group.first = start;
        group.count = counts.at(g);
        start += group.count;
        result.m_groups.append(std::move(group));
    }

    // Each group's rows in the inner order, the groups one after the other.
    const bool allColumns = spec.childColumns.isEmpty();
    // With groups already contiguous and every column kept, the inner rows are the result as they
    // stand.
    if (inOrder && allColumns) {
        result.m_rows = inner.m_rows;
        return result;
    }
    QList<int> next(groupCount);
    for (int g = 0; g < groupCount; ++g)
        next[g] = result.m_groups.at(g).first;
    // Counting placement: each group's cursor starts at its first slot. For keys A,B,A, group A
    // starts at 0 and B at 2, giving rowAt = [0,2,1].
    QList<int> rowAt(rowCount);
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

// ------------------------------------------------------------ RowGrouper

RowGrouper::RowGrouper(const QStringList &innerColumns, const GroupSpec &spec) : m_spec(spec), m_columns(innerColumns)
{
    // add() appends whole inner rows, so a projection onto child columns cannot be honoured here.
    if (!spec.childColumns.isEmpty())
        throw AppError(ErrorNumber::DatabaseError,
                       QStringLiteral("The rows of %1 cannot be grouped as they come").arg(spec.childName));
    const GroupColumns plan = groupColumns(innerColumns, spec);
    m_keys = plan.keys;
    m_extras = plan.extras;
}

// The columns are the inner ones, since child rows keep every column.
ReportRows RowGrouper::empty() const
{
    ReportRows rows(m_columns);
    rows.m_grouped = true;
    rows.m_childName = m_spec.childName;
    for (int k : m_keys)
        rows.m_parentColumns.append(m_columns.at(k));
    for (int e : m_extras)
        rows.m_parentColumns.append(m_columns.at(e));
    rows.m_parentIndex = indexOf(rows.m_parentColumns);
    return rows;
}

// Returns false and changes nothing when the row's key was met for an earlier parent.
bool RowGrouper::add(ReportRows &rows, const QVariantList &row)
{
    const bool started = !rows.m_groups.isEmpty();
    // The last row of rows always belongs to the last parent, so matching it means joining that
    // parent.
    if (started && sameKey(row, rows.m_rows.last(), m_keys)) {
        rows.m_rows.append(row);
        ++rows.m_groups.last().count;
        return true;
    }
    QString key = keyString(row, m_keys);
    // This catches rows that sameKey() could not match, such as int 2 after double 2.0.
    if (started && key == m_lastKey) {
        rows.m_rows.append(row);
        ++rows.m_groups.last().count;
        return true;
    }
    if (m_met.contains(key))
        return false;
    m_met.insert(key);
    m_lastKey = std::move(key);
    ReportRows::Group group;
    group.parent = parentOf(row, m_keys, m_extras);
    group.first = int(rows.m_rows.size());
    group.count = 1;
    rows.m_groups.append(std::move(group));
    rows.m_rows.append(row);
    return true;
}

// Reads batches of 4096 until read() reports the end. After GroupsApart, the rows gathered so far
// go to regroup(), which adds the rest.
ReportRows RowSource::readAll()
{
    ReportRows rows = empty();
    try {
        while (read(rows, 4096)) {
        }
    } catch (const GroupsApart &) {
        return regroup(rows);
    }
    return rows;
}
