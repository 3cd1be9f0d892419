// The checks of the Reports menu and the report windows: existence
// questions over the selections their reports list.
#include "zelvo/DataComponent.h"

#include "platform/Clock.h"
#include "zelvo/Selections.h"
#include "zelvo/SqlConnection.h"

#include <QRegularExpression>

bool DataComponent::HasRows(const Selections::Selection &selection) const
{
    // The clock's values go in by position, in the order the names occur.
    static const QRegularExpression clockName(QStringLiteral(":(Now|Today)\\b"));
    const QDateTime now = Clock::now();
    QString where = selection.where;
    QVariantList values;
    for (QRegularExpressionMatch m = clockName.match(where); m.hasMatch(); m = clockName.match(where, m.capturedStart())) {
        values << (m.captured(1) == QLatin1String("Now") ? now.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))
                                                          : now.date().toString(Qt::ISODate));
        where.replace(m.capturedStart(), m.capturedLength(), QStringLiteral("?"));
    }
    const QString sql = QStringLiteral("SELECT EXISTS (SELECT 1 FROM %1 WHERE (%2))").arg(selection.from, where);
    QSqlQuery q = m_db->exec(sql, values, QStringLiteral("HasRows"));
    return q.next() && q.value(0).toInt() != 0;
}
