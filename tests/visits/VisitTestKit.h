#pragma once
// What the tests of the visit windows share beyond the window helpers:
// their lists' lines by key, and one value read from the database.
#include "shell/ListViewFill.h"
#include "support/WindowTestKit.h"
#include "support/DbProbe.h"

#include <QTreeWidget>

namespace VisitTestKit {

// A click on the line with that key.
inline void clickLine(QTreeWidget *list, const QString &key)
{
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        QTreeWidgetItem *line = list->topLevelItem(i);
        if (ListViewFill::keyOf(line) == key) {
            list->setCurrentItem(line);
            emit list->itemClicked(line, 0);
            return;
        }
    }
    qFatal("no line %s", qPrintable(key));
}

// The keys of the list's lines, top to bottom.
inline QStringList keys(const QTreeWidget *list)
{
    QStringList found;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        found << ListViewFill::keyOf(list->topLevelItem(i));
    return found;
}

// The first value the statement reads ("" when none).
inline QString scalar(const QString &file, const QString &sql, const QVariantList &values = {})
{
    return DbProbe::value(file, sql, values).toString();
}

} // namespace VisitTestKit
