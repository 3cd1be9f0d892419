/*
 * Holds a query's result fully in memory and walks it with a cursor position. fromQuery decides
 * once per column whether values become QDate, QTime or stay as read, then converts every row and
 * passes the lists to the constructor, which builds the lower-case name index. The rows sit behind
 * a shared pointer to const data, so copies share them while each keeps its own position. The
 * readers go through checkedIndex or the ordinal check and then currentRow, which throw on an
 * unknown field or a position off the rows, before converting the single value.
 */
#include "zelvo/RowSet.h"

#include "platform/Error.h"
#include "zelvo/Schema.h"

#include <QSqlQuery>
#include <QSqlRecord>

#include <cmath>

namespace {

// The value of the digits at s[from, from + count), or -1 when one is no digit.
int digitsAt(const QString &s, int from, int count)
{
    // Callers must already have checked that from + count lies within s; nothing here checks
    // bounds.
    int value = 0;
    for (int i = from; i < from + count; ++i) {
        const char16_t c = s.at(i).unicode();
        if (c < u'0' || c > u'9')
            return -1;
        value = value * 10 + (c - u'0');
    }
    return value;
}

// Dates are stored as "yyyy-MM-dd" (a time may follow): read at once, as a
// long list holds one in every row.
QDate storedDate(const QString &s)
{
    // Fast path for the stored shape. A month or day out of range gives an invalid QDate here
    // without trying the slower parse. Other shapes go to QDate::fromString on the first ten
    // characters, which is invalid when they don't match.
    if (s.size() >= 10 && s.at(4) == u'-' && s.at(7) == u'-') {
        const int y = digitsAt(s, 0, 4), m = digitsAt(s, 5, 2), d = digitsAt(s, 8, 2);
        if (y >= 0 && m >= 0 && d >= 0)
            return QDate(y, m, d);
    }
    return QDate::fromString(s.left(10), QStringLiteral("yyyy-MM-dd"));
}

// Times as "HH:mm:ss" or "HH:mm".
QTime storedTime(const QString &s)
{
    // Accepts "10:30:00" and "10:30"; the size-5 case still needs the colon at position 2.
    // Out-of-range parts such as 25:00 come back as an invalid QTime.
    if ((s.size() == 8 && s.at(5) == u':') || s.size() == 5) {
        if (s.at(2) == u':') {
            const int h = digitsAt(s, 0, 2), m = digitsAt(s, 3, 2), sec = s.size() == 8 ? digitsAt(s, 6, 2) : 0;
            if (h >= 0 && m >= 0 && sec >= 0)
                return QTime(h, m, sec);
        }
    }
    QTime t = QTime::fromString(s, QStringLiteral("HH:mm:ss"));
    if (!t.isValid())
        t = QTime::fromString(s, QStringLiteral("HH:mm"));
    return t;
}

QVariant toDate(const QVariant &v)
{
    if (v.typeId() == QMetaType::QDate)
        return v;
    const QDate d = storedDate(v.toString());
    // Text that isn't a date keeps its original value instead of being turned into Null.
    return d.isValid() ? QVariant(d) : v;
}

QVariant toTime(const QVariant &v)
{
    if (v.typeId() == QMetaType::QTime)
        return v;
    const QTime t = storedTime(v.toString());
    return t.isValid() ? QVariant(t) : v;
}

} // namespace

RowSet::RowSet() : m_data(std::make_shared<Data>()), m_position(0), m_open(false) {}

RowSet::RowSet(const QStringList &columns, const QList<QVariantList> &rows)
{
    auto data = std::make_shared<Data>();
    data->columns = columns;
    // Names differing only in case share one key, and the later column wins, so fieldIndex finds
    // the last of them.
    for (int i = 0; i < columns.size(); ++i)
        data->index.insert(columns.at(i).toLower(), i);
    data->rows = rows;
    m_data = std::move(data);
    m_position = 0;
    m_open = true;
}

RowSet RowSet::fromQuery(QSqlQuery &query, const QHash<QString, Kind> &extraKinds)
{
    const QSqlRecord record = query.record();
    QStringList columns;
    QList<Kind> kinds;
    for (int i = 0; i < record.count(); ++i) {
        const QString name = record.fieldName(i);
        columns << name;
        Kind kind = Kind::Value;
        // extraKinds is matched on the exact name. Otherwise the schema's type for the column name
        // decides.
        const auto extra = extraKinds.constFind(name);
        if (extra != extraKinds.constEnd()) {
            kind = *extra;
        } else {
            const Schema::Type type = Schema::typeOfColumn(name);
            kind = type == Schema::Type::Date ? Kind::Date : type == Schema::Type::Time ? Kind::Time : Kind::Value;
        }
        kinds << kind;
    }
    QList<QVariantList> rows;
    while (query.next()) {
        QVariantList row;
        row.reserve(columns.size());
        for (int i = 0; i < columns.size(); ++i) {
            QVariant v = query.value(i);
            // A Null of any type becomes an invalid QVariant, so isNull and the readers all see
            // Null the same way.
            if (v.isNull())
                v = QVariant();
            else if (kinds.at(i) == Kind::Date)
                v = toDate(v);
            else if (kinds.at(i) == Kind::Time)
                v = toTime(v);
            row << v;
        }
        rows << row;
    }
    return RowSet(columns, rows);
}

void RowSet::close()
{
    // Uses a fresh empty Data rather than clearing the shared one, so copies taken before close
    // keep their rows.
    m_data = std::make_shared<Data>();
    m_position = 0;
    m_open = false;
}

int RowSet::recordCount() const
{
    return int(m_data->rows.size());
}

bool RowSet::bof() const
{
    // Position runs from -1 to recordCount(). moveNext stops at recordCount(), movePrevious stops
    // at -1, and moveLast on an empty set gives -1.
    return recordCount() == 0 || m_position < 0;
}

bool RowSet::eof() const
{
    return recordCount() == 0 || m_position >= recordCount();
}

void RowSet::moveFirst()
{
    m_position = 0;
}

void RowSet::moveNext()
{
    if (m_position < recordCount())
        ++m_position;
}

void RowSet::moveLast()
{
    m_position = recordCount() - 1;
}

void RowSet::movePrevious()
{
    if (m_position >= 0)
        --m_position;
}

QStringList RowSet::fieldNames() const
{
    return m_data->columns;
}

bool RowSet::hasField(const QString &name) const
{
    return fieldIndex(name) >= 0;
}

int RowSet::fieldIndex(const QString &name) const
{
    return m_data->index.value(name.toLower(), -1);
}

const QVariantList &RowSet::currentRow() const
{
    if (bof() || eof())
        throw AppError(ErrorNumber::NoCurrentRecord,
                       QStringLiteral("Either BOF or EOF is True, or the current record has been deleted."));
    return m_data->rows.at(m_position);
}

int RowSet::checkedIndex(const QString &name) const
{
    const int i = fieldIndex(name);
    if (i < 0)
        throw AppError(ItemNotFound, QStringLiteral("Item cannot be found in the collection corresponding to the requested name: %1").arg(name));
    return i;
}

QVariant RowSet::value(const QString &name) const
{
    const int i = checkedIndex(name);
    return currentRow().at(i);
}

QVariant RowSet::value(int index) const
{
    // The ordinal is checked against the columns before currentRow checks the position. So a bad
    // ordinal reports ItemNotFound even when there is no current row; value(name) behaves the same
    // through checkedIndex.
    if (index < 0 || index >= m_data->columns.size())
        throw AppError(ItemNotFound, QStringLiteral("Item cannot be found in the collection corresponding to the requested ordinal: %1").arg(index));
    return currentRow().at(index);
}

bool RowSet::isNull(const QString &name) const
{
    return !value(name).isValid();
}

QString RowSet::text(const QString &name) const
{
    const QVariant v = value(name);
    if (!v.isValid())
        return QString();
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().toString(QStringLiteral("yyyy-MM-dd"));
    if (v.typeId() == QMetaType::QTime)
        return v.toTime().toString(QStringLiteral("HH:mm:ss"));
    // Doubles print with up to 15 significant digits, so a stored 0.1 + 0.2 reads "0.3".
    if (v.typeId() == QMetaType::Double)
        return QString::number(v.toDouble(), 'g', 15);
    return v.toString();
}

double RowSet::number(const QString &name) const
{
    const QVariant v = value(name);
    if (!v.isValid())
        return 0.0;
    bool ok = false;
    const double d = v.toDouble(&ok);
    return ok ? d : 0.0;
}

qint64 RowSet::integer(const QString &name) const
{
    // Under the default rounding mode, 2.5 gives 2 and 3.5 gives 4. Non-numeric text gives 0
    // through number.
    return qint64(std::nearbyint(number(name)));
}

QDate RowSet::date(const QString &name) const
{
    const QVariant v = value(name);
    if (!v.isValid())
        return QDate();
    return toDate(v).toDate();
}

QTime RowSet::time(const QString &name) const
{
    const QVariant v = value(name);
    if (!v.isValid())
        return QTime();
    return toTime(v).toTime();
}
