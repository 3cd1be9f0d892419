#pragma once
// What the tests of the contract windows share beyond the window helpers:
// reading stored rows back, counting, clicking a keyed list line.
#include "platform/MessageBox.h"
#include "support/WindowTestKit.h"
#include "zelvo/DataComponent.h"
#include "zelvo/SqlConnection.h"
#include "zelvo/testing/Fixture.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QTreeWidget>
#include <QVariantMap>

namespace ContractTestKit {

using namespace WindowTestKit;

// Every column of the first row a query selects ({} when none).
inline QVariantMap rowOf(const QString &file, const QString &sql, const QVariantList &values = {})
{
    SqlConnection db(file);
    QSqlQuery q = db.exec(sql, values, QStringLiteral("test"));
    QVariantMap row;
    if (q.next())
        for (int i = 0; i < q.record().count(); ++i)
            row.insert(q.record().fieldName(i), q.value(i));
    return row;
}

inline int countOf(const QString &file, const QString &sql, const QVariantList &values = {})
{
    return rowOf(file, sql, values).first().toInt();
}

// The confirmation numbers of the visits the contract worksheet lists.
inline QStringList visitsNeedingContract(const QString &file)
{
    DataComponent data(file);
    RowSet rows = data.GetVisitsNeedingContract(QString(), QString());
    QStringList confNos;
    for (rows.moveFirst(); !rows.eof(); rows.moveNext())
        confNos << rows.text(QStringLiteral("ConfNo"));
    return confNos;
}

// A mouse click on the line holding the key in the column where the
// contract lists show it (the account number of an event list, the
// contract number of the others).
inline void clickLine(QTreeWidget *list, const QString &key)
{
    const int keyColumn = list->objectName() == QLatin1String("lvEvents") ? 1 : 2;
    const QList<QTreeWidgetItem *> found = list->findItems(key, Qt::MatchExactly, keyColumn);
    if (found.isEmpty() || !clickRow(list, found.first()->text(0)))
        qFatal("no line %s", qPrintable(key));
}

} // namespace ContractTestKit
