#include "reports/ReportRows.h"

#include "platform/Error.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

namespace {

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
    if (!value.isValid() || value.isNull())
        return QStringLiteral("\x01");
    switch (value.typeId()) {
    case QMetaType::QString:
        return QLatin1Char('s') + value.toString().toCaseFolded();
    case QMetaType::QDate:
        return QLatin1Char('d') + value.toDate().toString(Qt::ISODate);
    case QMetaType::QTime:
        return QLatin1Char('t') + value.toTime().toString(Qt::ISODateWithMs);
    case QMetaType::QDateTime:
        return QLatin1Char('m') + value.toDateTime().toString(Qt::ISODateWithMs);
    default: {
        bool ok = false;
        const double d = value.toDouble(&ok);
        if (ok)
            return QLatin1Char('n') + QString::number(d, 'g', 17);
        return QLatin1Char('v') + value.toString();
    }
    }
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
    if (!m_grouped) {
        if (group == 0)
            child.m_rows = m_rows;
        return child;
    }
    const Group &g = m_groups.at(group);
    child.m_rows = m_rows.mid(g.first, g.count);
    return child;
}

ReportRows ReportRows::grouped(const ReportRows &inner, const GroupSpec &spec)
{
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

    // Collect each combination's rows in first-seen order.
    QHash<QString, int> groupOf;
    QList<QList<int>> members;
    QList<int> firstRow;
    for (int r = 0; r < inner.rowCount(); ++r) {
        const QVariantList &values = inner.row(r);
        QString key;
        for (int k : keys) {
            key += keyPart(k < values.size() ? values.at(k) : QVariant());
            key += QChar(0x1F);
        }
        auto it = groupOf.find(key);
        if (it == groupOf.end()) {
            it = groupOf.insert(key, int(members.size()));
            members.append(QList<int>());
            firstRow.append(r);
        }
        members[*it].append(r);
    }

    ReportRows result(childNames);
    result.m_grouped = true;
    result.m_childName = spec.childName;
    for (int k : keys)
        result.m_parentColumns.append(inner.columns().at(k));
    for (int e : extras)
        result.m_parentColumns.append(inner.columns().at(e));
    result.m_parentIndex = indexOf(result.m_parentColumns);
    result.m_rows.reserve(inner.rowCount());
    const bool allColumns = spec.childColumns.isEmpty();
    for (int g = 0; g < members.size(); ++g) {
        Group group;
        const QVariantList &first = inner.row(firstRow.at(g));
        for (int k : keys)
            group.parent.append(first.value(k));
        for (int e : extras)
            group.parent.append(first.value(e));
        group.first = int(result.m_rows.size());
        group.count = int(members.at(g).size());
        for (int r : members.at(g)) {
            if (allColumns) {
                result.m_rows.append(inner.row(r));
            } else {
                QVariantList values;
                values.reserve(childCols.size());
                for (int c : childCols)
                    values.append(inner.row(r).value(c));
                result.m_rows.append(values);
            }
        }
        result.m_groups.append(group);
    }
    return result;
}
