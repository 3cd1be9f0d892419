// The long lists the windows read a page at a time, and the same lists
// sorted by the database in the order of the columns the user clicked.
#include "zelvo/DataComponent.h"

#include "platform/Clock.h"
#include "platform/Error.h"
#include "zelvo/SqlConnection.h"
#include "zelvo/TextOrder.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QSqlQuery>

// How the database orders a list as the list view orders its cells
// (ListViewFill), key by key:
// - A text cell is its fields' texts (Null as empty) joined by the
//   separators, compared in TextOrder through the collation of that name, so
//   case, runs of digits ("Group 9" before "Group 10") and empty cells (first
//   when ascending) come out as the list puts them. A number in a text cell
//   (the area code of a telephone) is its text, as the cell shows it.
// - A number, date or time cell is its field's value: numbers compare as
//   numbers; dates and times are stored as "yyyy-MM-dd" and "HH:mm:ss", whose
//   text order is their order in time. Null comes first when ascending and
//   last when descending, as an empty cell does in the list.
// - Rows that tie on every key keep the list's own order, as the list's
//   stable sort keeps the order the rows had.
// Where the two may still differ: a value that is not what its column holds
// (text in a number column, a date that does not read as one) sorts by its
// text in the list and by SQLite's order of types in the database; a list
// that merged several rows of one key shows values the database does not
// sort by. Neither arises from the program's own writes.
namespace {

QString field(const QString &name)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    if (!plain.match(name).hasMatch())
        throw AppError(ErrorNumber::DatabaseError, QStringLiteral("No such field in the list: %1").arg(name));
    return QLatin1Char('"') + name + QLatin1Char('"');
}

QString literal(QString text)
{
    return QLatin1Char('\'') + text.replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
}

QString orderBy(const ListSortKey &key)
{
    QString expression;
    if (key.byValue && !key.fields.isEmpty()) {
        expression = field(key.fields.first());
    } else {
        QStringList parts;
        for (qsizetype k = 0; k < key.fields.size(); ++k) {
            if (k > 0)
                parts << literal(key.separators.value(qMin(k - 1, key.separators.size() - 1)));
            parts << QStringLiteral("CAST(IFNULL(%1, '') AS TEXT)").arg(field(key.fields.at(k)));
        }
        expression = QStringLiteral("(%1) COLLATE %2").arg(parts.join(QStringLiteral(" || ")),
                                                           QString::fromLatin1(TextOrder::Collation));
    }
    return key.descending ? expression + QStringLiteral(" DESC") : expression;
}

} // namespace

DataComponent::LongListSql DataComponent::visitListSql(const QString &member, const QString &fields,
                                                       const QString &from, const QString &where,
                                                       const QVariantList &values, const QString &order,
                                                       const QString &sortFields)
{
    return {member,
            QStringLiteral("SELECT v.rowid AS Place, %1%2 FROM %3 WHERE %4").arg(sortFields, fields, from, where),
            values,
            order,
            QStringLiteral("SELECT %1 FROM json_each(?) j JOIN tblNewVisits v ON v.rowid = j.value WHERE %2 ORDER BY j.key")
                .arg(fields, where),
            values};
}

DataComponent::LongListSql DataComponent::longListSql(LongList list)
{
    switch (list) {
    case LongList::CancellableVisits:
        return cancellableListSql(Clock::today());
    case LongList::ManifestPending:
        return manifestListSql();
    case LongList::VisitsNeedingContract:
        return contractListSql();
    case LongList::DepartureCandidates:
        return departureListSql(Clock::today());
    default:
        return groupListSql(list);
    }
}

RowSet DataComponent::GetLongListPage(LongList list, int first, int count) const
{
    switch (list) {
    case LongList::GroupsForVisit: return GetGroupsForVisitPage(first, count);
    case LongList::GroupList: return GetGroupListPage(first, count);
    case LongList::GroupsToDelete: return GetGroupDeleteListPage(first, count);
    case LongList::CancellableVisits: return GetCancellableVisitsPage(Clock::today(), first, count);
    case LongList::ManifestPending: return GetManifestPendingVisitsPage(first, count);
    case LongList::VisitsNeedingContract: return GetVisitsNeedingContractPage(first, count);
    case LongList::GroupsWithVisits: return GetGroupsWithVisitsPage(first, count);
    case LongList::MultiVisitGroups: return GetMultiVisitGroupsPage(first, count);
    case LongList::DepartureCandidates: return GetDepartureCandidatesPage(Clock::today(), first, count);
    }
    return RowSet();
}

QList<qint64> DataComponent::GetLongListOrder(LongList list, const ListOrder &order, const std::atomic_bool *stop,
                                              int count) const
{
    const LongListSql sql = longListSql(list);
    QStringList keys;
    for (const ListSortKey &key : order)
        keys << orderBy(key);
    keys << sql.order;
    const QString ordered = keys.join(QStringLiteral(", "));
    QString statement;
    QVariantList values;
    if (sql.alsoSource.isEmpty()) {
        statement = QStringLiteral("SELECT Place FROM (%1) ORDER BY %2").arg(sql.source, ordered);
        values = sql.sourceValues;
    } else if (count < 0) {
        statement =
            QStringLiteral("SELECT Place FROM (%1 UNION ALL %2) ORDER BY %3").arg(sql.source, sql.alsoSource, ordered);
        values = sql.sourceValues + sql.alsoValues;
    } else {
        // The first rows of each source, then the first of those: the
        // database keeps the rows that lead in each as it reads them, and
        // hands on no others.
        const QString first = QStringLiteral("SELECT * FROM (SELECT * FROM (%1) ORDER BY %2 LIMIT ?)");
        statement = QStringLiteral("SELECT Place FROM (%1 UNION ALL %2) ORDER BY %3")
                        .arg(first.arg(sql.source, ordered), first.arg(sql.alsoSource, ordered), ordered);
        values = sql.sourceValues + QVariantList{count} + sql.alsoValues + QVariantList{count};
    }
    if (count >= 0) {
        statement += QStringLiteral(" LIMIT ?");
        values << count;
    }
    QList<qint64> places;
    m_db->stopWhen(stop);
    try {
        QSqlQuery q = m_db->exec(statement, values, sql.member);
        q.setForwardOnly(true);
        while (q.next()) {
            places.append(q.value(0).toLongLong());
            if (stop && stop->load(std::memory_order_relaxed))
                break;
        }
    } catch (const AppError &) {
        m_db->stopWhen(nullptr);
        if (stop && stop->load())
            return {};
        throw;
    }
    m_db->stopWhen(nullptr);
    if (stop && stop->load())
        return {};
    return places;
}

RowSet DataComponent::GetLongListRows(LongList list, const QList<qint64> &places) const
{
    const LongListSql sql = longListSql(list);
    QJsonArray array;
    for (qint64 place : places)
        array.append(place);
    return query(sql.member, sql.rows,
                 QVariantList{QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Compact))} + sql.rowsValues);
}
