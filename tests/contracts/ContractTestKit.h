#pragma once
// What the tests of the contract windows share beyond the window helpers:
// the contract worksheet's visits, clicking a keyed list line, an empty
// database and an example stay.
#include "platform/MessageBox.h"
#include "support/DbProbe.h"
#include "support/WindowTestKit.h"
#include "zelvo/DataComponent.h"
#include "zelvo/Schema.h"
#include "zelvo/testing/Fixture.h"

#include <QTreeWidget>
#include <QVariantMap>

namespace ContractTestKit {

using namespace WindowTestKit;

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

// An empty database with one agent and a tax rate of 0.08.
inline QString emptyDatabase(const QString &folder)
{
    const QString file = Schema::createDatabase(folder);
    Fixture::Writer w(file);
    w.add(Fixture::Agent{.id = QStringLiteral("A2"), .name = QStringLiteral("Maria Lopez")});
    w.setTaxRate(0.08);
    return file;
}

// Fills the event worksheet with the example stay that passes every rule:
// 2 paid rooms, 1 comp'd, 3 nights at 100, no block or notes.
inline void fillExampleStay(QWidget *w, const QString &agent = QStringLiteral("Maria Lopez"))
{
    txtBox(w, 0)->setText(QStringLiteral("Acme Corp"));
    txtBox(w, 1)->setText(QStringLiteral("1 Main St"));
    txtBox(w, 3)->setText(QStringLiteral("Reno"));
    pick(cboBox(w, 0), QStringLiteral("NV"));
    txtBox(w, 4)->setText(QStringLiteral("89501"));
    mskBox(w, 0)->setText(QStringLiteral("702-555-0123"));
    pick(cboBox(w, 3), agent);
    txtBox(w, 8)->setText(QStringLiteral("Pat Jones"));
    txtBox(w, 10)->setText(QStringLiteral("Holiday Party"));
    txtBox(w, 11)->setText(QStringLiteral("Ballroom"));
    txtBox(w, 18)->setText(QStringLiteral("150"));
    chkBox(w, 0)->setChecked(true);
    txtBox(w, 14)->setText(QStringLiteral("100"));
    txtBox(w, 15)->setText(QStringLiteral("3"));
    txtBox(w, 12)->setText(QStringLiteral("2"));
    txtBox(w, 13)->setText(QStringLiteral("1"));
}

} // namespace ContractTestKit
