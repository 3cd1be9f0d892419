#pragma once
// Reading a database file back from a test: the rows a query selects, one
// row, one value or a count, with values bound by position ("?"). Each call
// opens the file on a connection of its own and closes it again, so the
// connections the program under test holds are left alone. Header-only
// because it needs the data layer, which the test support library does not.
#include "zelvo/SqlConnection.h"

#include <QList>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <QUuid>
#include <QVariantList>
#include <QVariantMap>

#include <functional>

namespace DbProbe {

// How the file is opened: as the program opens it (the file must be one of
// ours, and an older layout is brought up to date), or as a plain SQLite file
// opened read-only and left exactly as it is.
enum class Open { AsProgram, AsIs };

// Runs the query and hands every row to each.
inline void forEachRow(const QString &file, const QString &sql, const QVariantList &values,
                       const std::function<void(const QSqlQuery &)> &each, Open how = Open::AsProgram)
{
    if (how == Open::AsProgram) {
        SqlConnection db(file);
        QSqlQuery q = db.exec(sql, values, QStringLiteral("test"));
        while (q.next())
            each(q);
        return;
    }
    const QString name = QStringLiteral("probe ") + QUuid::createUuid().toString();
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(file);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (!db.open())
            qFatal("cannot open %s", qPrintable(file));
        QSqlQuery q(db);
        if (!q.prepare(sql))
            qFatal("cannot prepare %s", qPrintable(sql));
        for (const QVariant &value : values)
            q.addBindValue(value);
        if (!q.exec())
            qFatal("cannot run %s", qPrintable(sql));
        while (q.next())
            each(q);
    }
    QSqlDatabase::removeDatabase(name);
}

// A column's value, Null as an invalid QVariant.
inline QVariant valueAt(const QSqlQuery &q, int i)
{
    return q.isNull(i) ? QVariant() : q.value(i);
}

// Every row, each as its columns' values (Null as an invalid QVariant).
inline QList<QVariantList> values(const QString &file, const QString &sql, const QVariantList &binds = {})
{
    QList<QVariantList> rows;
    forEachRow(file, sql, binds, [&](const QSqlQuery &q) {
        QVariantList row;
        for (int i = 0, n = q.record().count(); i < n; ++i)
            row << valueAt(q, i);
        rows << row;
    });
    return rows;
}

// Every row, each as its columns' texts, Null as the text given.
inline QList<QStringList> texts(const QString &file, const QString &sql, const QVariantList &binds = {},
                                const QString &null = QString())
{
    QList<QStringList> rows;
    forEachRow(file, sql, binds, [&](const QSqlQuery &q) {
        QStringList row;
        for (int i = 0, n = q.record().count(); i < n; ++i)
            row << (q.isNull(i) ? null : q.value(i).toString());
        rows << row;
    });
    return rows;
}

// The first column's text of every row (Null as "").
inline QStringList column(const QString &file, const QString &sql, const QVariantList &binds = {},
                          Open how = Open::AsProgram)
{
    QStringList cells;
    forEachRow(file, sql, binds, [&](const QSqlQuery &q) { cells << q.value(0).toString(); }, how);
    return cells;
}

// Every row as its columns' texts joined by "|", Null as the text given.
inline QStringList rows(const QString &file, const QString &sql, const QVariantList &binds = {},
                        const QString &null = QStringLiteral("<null>"))
{
    QStringList joined;
    for (const QStringList &row : texts(file, sql, binds, null))
        joined << row.join(QLatin1Char('|'));
    return joined;
}

// Every row, each as its columns' values by column name (Null as an invalid
// QVariant).
inline QList<QVariantMap> records(const QString &file, const QString &sql, const QVariantList &binds = {})
{
    QList<QVariantMap> rows;
    forEachRow(file, sql, binds, [&](const QSqlQuery &q) {
        QVariantMap row;
        const QSqlRecord fields = q.record();
        for (int i = 0; i < fields.count(); ++i)
            row.insert(fields.fieldName(i), valueAt(q, i));
        rows << row;
    });
    return rows;
}

// The first row by column name ({} when there is none).
inline QVariantMap record(const QString &file, const QString &sql, const QVariantList &binds = {})
{
    return records(file, sql, binds).value(0);
}

// The first column of the first row (an invalid QVariant when there is none
// or it is Null).
inline QVariant value(const QString &file, const QString &sql, const QVariantList &binds = {})
{
    return values(file, sql, binds).value(0).value(0);
}

// The number a COUNT query counts (or any first value as a number).
inline int count(const QString &file, const QString &sql, const QVariantList &binds = {})
{
    return value(file, sql, binds).toInt();
}

// The RowVersion of the row whose keyColumn holds key, as a window reads it
// with its list (an invalid QVariant when there is no such row).
inline QVariant rowVersion(const QString &file, const QString &table, const QString &keyColumn, const QVariant &key)
{
    return value(file, QStringLiteral("SELECT RowVersion FROM %1 WHERE %2 = ?").arg(table, keyColumn), {key});
}

} // namespace DbProbe
