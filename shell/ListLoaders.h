#pragma once
#include <QList>
#include <Qt>

class QComboBox;
class QProgressBar;

// The drop-down lists the group, visit and contract windows fill from the
// current data component, each into the combo box it is given, in the
// order the members return their rows. A read that fails throws AppError,
// with what was added so far left in the box.
namespace ListLoaders {

// The roles of a company entry's item data (LoadTransCos) and of an agent's.
inline constexpr int TransCoIdRole = Qt::UserRole;
inline constexpr int InsEndsRole = Qt::UserRole + 1;
inline constexpr int AgentIdRole = Qt::UserRole;
inline constexpr int PackageIdRole = Qt::UserRole;

// The sales-tax rate (a fraction), 0 when none is stored.
double LoadTaxRate();
// The schedule names.
void LoadSchedules(QComboBox *box);
// The agents' names, each with its AgentID as item data.
void LoadAgents(QComboBox *box);
// The US state codes, then the entry "-Canada-" (added even when the codes
// cannot be read). A bar counts to 63 whatever the rows.
void LoadStates(QComboBox *box, QProgressBar *bar = nullptr);
// The Canadian province codes, appended. A bar counts to 12.
void LoadProvinces(QComboBox *box, QProgressBar *bar = nullptr);
// The same lists with names, "NV - Nevada", each entry into every box:
// the states, then "-Canada-" (added even when the states cannot be read);
// a bar counts the states read.
void LoadStateNames(const QList<QComboBox *> &boxes, QProgressBar *bar = nullptr);
// The provinces, appended.
void LoadProvinceNames(const QList<QComboBox *> &boxes);
// One entry per company, its TransCoID and its insurance end date (a QDate,
// invalid when none is stored) as item data. A bar counts the companies.
void LoadTransCos(QComboBox *box, QProgressBar *bar = nullptr);
// The packages on offer: those whose end date is today or later by the
// program's clock (none without a date), by name, each with its PackageID
// as item data. A bar counts every package read.
void LoadPackages(QComboBox *box, QProgressBar *bar = nullptr);

} // namespace ListLoaders
