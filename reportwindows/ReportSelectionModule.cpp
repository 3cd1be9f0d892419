#include "reportwindows/ReportSelectionModule.h"

#include "reports/engine/DataReport.h"
#include "reportwindows/frmArrivalProfile.h"
#include "reportwindows/frmDepartByDate.h"
#include "reportwindows/frmFutureVisits.h"
#include "reportwindows/frmHotelArrivals.h"
#include "reportwindows/frmMultiVisitList.h"
#include "reportwindows/frmPastVisits.h"
#include "reportwindows/frmSelectVisitsByGroup.h"
#include "reportwindows/frmTransCoReport.h"
#include "reportwindows/ReportWindowKit.h"
#include "shell/MenuEntry.h"
#include "shell/WindowRegistry.h"
#include "zelvo/DataComponent.h"
#include "zelvo/Selections.h"

namespace {

using ReportWindowKit::dataAccess;

const QString kNoGroups = QStringLiteral("No Group records were found! ");

namespace Selected = Selections::Reports;

qsizetype exists(const Selections::Selection &selection)
{
    return dataAccess().HasRows(selection) ? 1 : 0;
}

// The entries of windows that run reports over the groups.
MenuEntry::Check groupsExist()
{
    return {[] { return exists(Selected::AllGroups); }, 1, kNoGroups};
}

// The windows of visit reports: they open when there are groups, and also
// when only visits of groups no longer on record are left to report.
MenuEntry::Check groupsOrVisitsExist()
{
    return {[] { return exists(Selected::AllGroups) || exists(Selected::AllVisits) ? 1 : 0; }, 1, kNoGroups};
}

// The departures window: groups, or departures the picker can still reach.
MenuEntry::Check groupsOrDeparturesExist()
{
    return {[] {
                return exists(Selected::AllGroups) || exists(Selected::departedWithin(frmDepartByDate::DaysBack + 1)) ? 1 : 0;
            },
            1, kNoGroups};
}

// An entry whose window is loaded afresh once its report has run: after the
// check, an open row set of the report's command is closed and the window
// unloaded, so that showing it loads it again.
WindowRegistry::Handler restartAfterReport(const QString &window, const QString &command, MenuEntry::Check check)
{
    return [window, command, check = std::move(check)] {
        if (!MenuEntry::passes(check))
            return;
        DataReport &environment = DataReport::instance();
        if (environment.isOpen(command)) {
            environment.close(command);
            WindowRegistry::unload(window);
        }
        MenuEntry::open(window);
    };
}

template<class Window>
void registerChild(const QString &name)
{
    WindowRegistry::registerWindow(name, [] { return new Window; }, WindowRegistry::Kind::Child);
}

} // namespace

void openSelectVisitsByGroup()
{
    const MenuEntry::Check visits{[] { return exists(Selected::AllVisits); }, 1, kNoGroups};
    if (MenuEntry::passes(visits))
        MenuEntry::open(QStringLiteral("frmSelectVisitsByGroup"));
}

void registerReportSelection()
{
    registerChild<frmFutureVisits>(QStringLiteral("frmFutureVisits"));
    registerChild<frmPastVisits>(QStringLiteral("frmPastVisits"));
    registerChild<frmHotelArrivals>(QStringLiteral("frmHotelArrivals"));
    registerChild<frmDepartByDate>(QStringLiteral("frmDepartByDate"));
    registerChild<frmTransCoReport>(QStringLiteral("frmTransCoReport"));
    registerChild<frmSelectVisitsByGroup>(QStringLiteral("frmSelectVisitsByGroup"));
    registerChild<frmMultiVisitList>(QStringLiteral("frmMultiVisitList"));
    registerChild<frmArrivalProfile>(QStringLiteral("frmArrivalProfile"));

    WindowRegistry::registerEntry(QStringLiteral("mnuReportsDeparturesByDate"),
                                  restartAfterReport(QStringLiteral("frmDepartByDate"), QStringLiteral("cmdDepartByDate"),
                                                     groupsOrDeparturesExist()),
                                  QStringLiteral("frmDepartByDate"));
    MenuEntry::add(QStringLiteral("mnuAddHotelArrivals"), QStringLiteral("frmHotelArrivals"), groupsOrVisitsExist());
    MenuEntry::add(QStringLiteral("mnuActivityArrival"), QStringLiteral("frmArrivalProfile"), groupsOrVisitsExist());
    MenuEntry::add(QStringLiteral("mnu180DayMultiVisitList"), QStringLiteral("frmMultiVisitList"),
                   {[] { return exists(Selections::MultiVisits); }, 1,
                    QStringLiteral("No Group Visit records were found! ")});
    MenuEntry::add(QStringLiteral("mnuTransCo"), QStringLiteral("frmTransCoReport"), groupsExist());
    MenuEntry::add(QStringLiteral("mnuReportsBusesDue"), QStringLiteral("frmFutureVisits"), groupsOrVisitsExist());
    WindowRegistry::registerEntry(QStringLiteral("mnuPastVisits"),
                                  restartAfterReport(QStringLiteral("frmPastVisits"), QStringLiteral("cmdPastVisitsDays"),
                                                     groupsOrVisitsExist()),
                                  QStringLiteral("frmPastVisits"));
}
