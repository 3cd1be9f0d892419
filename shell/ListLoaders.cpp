/*
 * Fills combo boxes from the data component's row sets, walking each from its first row to eof and
 * adding one item per row, sometimes with item data under the header's roles. The progress-bar
 * helpers accept a null bar and never step past the maximum. The state loaders use scope guards,
 * so "-Canada-" is appended both on a normal return and when a read throws.
 */
#include "shell/ListLoaders.h"

#include "platform/Clock.h"
#include "shared/modShared.h"
#include "zelvo/DataComponent.h"

#include <QComboBox>
#include <QProgressBar>
#include <QScopeGuard>

#include <algorithm>

namespace {

void startBar(QProgressBar *bar, int maximum)
{
    if (!bar)
        return;
    bar->setRange(0, maximum);
    bar->setValue(0);
}

void stepBar(QProgressBar *bar)
{
    if (bar)
        bar->setValue(std::min(bar->value() + 1, bar->maximum()));
}

// The codes of a state list, one entry each.
void addCodes(QComboBox *box, QProgressBar *bar, RowSet rows)
{
    for (rows.moveFirst(); !rows.eof(); rows.moveNext()) {
        box->addItem(rows.text(QStringLiteral("State")));
        stepBar(bar);
    }
}

// "XX - StateFull" entries, each into every box.
void addNames(const QList<QComboBox *> &boxes, QProgressBar *bar, RowSet rows)
{
    for (rows.moveFirst(); !rows.eof(); rows.moveNext()) {
        // One step per row, however many boxes receive the entry.
        const QString entry = rows.text(QStringLiteral("State")) + QStringLiteral(" - ")
                            + rows.text(QStringLiteral("StateFull"));
        for (QComboBox *box : boxes)
            box->addItem(entry);
        stepBar(bar);
    }
}

} // namespace

double ListLoaders::LoadTaxRate()
{
    const RowSet rows = dataAccess().GetTaxRate();
    // No row gives 0; otherwise TaxRate of the row the set is on.
    return rows.isEmpty() ? 0 : rows.number(QStringLiteral("TaxRate"));
}

void ListLoaders::LoadSchedules(QComboBox *box)
{
    RowSet rows = dataAccess().GetSchedules();
    for (rows.moveFirst(); !rows.eof(); rows.moveNext())
        box->addItem(rows.text(QStringLiteral("Schedule")));
}

void ListLoaders::LoadAgents(QComboBox *box)
{
    RowSet rows = dataAccess().GetAgentNames();
    for (rows.moveFirst(); !rows.eof(); rows.moveNext())
        box->addItem(rows.text(QStringLiteral("AgentName")), rows.text(QStringLiteral("AgentID")));
}

void ListLoaders::LoadStates(QComboBox *box, QProgressBar *bar)
{
    startBar(bar, 63);
    // The guard runs at scope exit, after the codes or when the read throws.
    const auto canada = qScopeGuard([box] { box->addItem(QStringLiteral("-Canada-")); });
    addCodes(box, bar, dataAccess().GetStates());
}

void ListLoaders::LoadProvinces(QComboBox *box, QProgressBar *bar)
{
    startBar(bar, 12);
    addCodes(box, bar, dataAccess().GetProvinces());
}

void ListLoaders::LoadStateNames(const QList<QComboBox *> &boxes, QProgressBar *bar)
{
    // Declared before GetStates so that a read which throws still adds "-Canada-".
    const auto canada = qScopeGuard([&boxes] {
        for (QComboBox *box : boxes)
            box->addItem(QStringLiteral("-Canada-"));
    });
    const RowSet rows = dataAccess().GetStates();
    // At least 1: a 0-to-0 range makes QProgressBar show a busy indicator.
    startBar(bar, std::max(rows.recordCount(), 1));
    addNames(boxes, bar, rows);
}

void ListLoaders::LoadProvinceNames(const QList<QComboBox *> &boxes)
{
    addNames(boxes, nullptr, dataAccess().GetProvinces());
}

void ListLoaders::LoadTransCos(QComboBox *box, QProgressBar *bar)
{
    RowSet rows = dataAccess().GetTransCoInsurance();
    startBar(bar, std::max(rows.recordCount(), 1));
    for (rows.moveFirst(); !rows.eof(); rows.moveNext()) {
        box->addItem(rows.text(QStringLiteral("TransCo")));
        // count() - 1 is the item just added.
        box->setItemData(box->count() - 1, rows.text(QStringLiteral("TransCoID")), TransCoIdRole);
        box->setItemData(box->count() - 1, rows.date(QStringLiteral("InsEnds")), InsEndsRole);
        stepBar(bar);
    }
}

void ListLoaders::LoadPackages(QComboBox *box, QProgressBar *bar)
{
    RowSet rows = dataAccess().GetPackageList();
    startBar(bar, std::max(rows.recordCount(), 1));
    const QDate today = Clock::today();
    for (rows.moveFirst(); !rows.eof(); rows.moveNext()) {
        const QDate expires = rows.date(QStringLiteral("Expires"));
        // A missing date is skipped, and today counts: expires == today is listed. The bar steps
        // for skipped rows too, so it reaches recordCount.
        if (expires.isValid() && expires >= today) {
            box->addItem(rows.text(QStringLiteral("Package")));
            box->setItemData(box->count() - 1, rows.text(QStringLiteral("PackageID")), PackageIdRole);
        }
        stepBar(bar);
    }
}
