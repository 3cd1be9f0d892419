#include "reportwindows/ChartsModule.h"

#include "platform/Clock.h"
#include "reportwindows/frmChartDayType.h"
#include "reportwindows/frmChartLastVisit.h"
#include "reportwindows/frmChartScheduleType.h"
#include "reportwindows/frmChartTimeType.h"
#include "reportwindows/frmChartTripType.h"
#include "shared/modShared.h"
#include "shell/MenuEntry.h"
#include "shell/WindowRegistry.h"
#include "zelvo/DataComponent.h"

namespace {

const QString kNoGroups = QStringLiteral("No Group records were found! ");

// Every chart of the groups counts one row per group, so it opens when
// there are groups.
using Read = DataComponent::Read;

MenuEntry::Check groupsExist()
{
    return {[] { return qsizetype(dataAccess().GetGroups(QString(), Read::FirstRow).recordCount()); }, 1, kNoGroups};
}

// The month chart counts visits, which may outlive their group: it opens
// when there are groups, and also when only visits of the past 366 days are
// left to count.
MenuEntry::Check groupsOrRecentVisitsExist()
{
    return {[] {
                DataComponent &data = dataAccess();
                if (!data.GetGroups(QString(), Read::FirstRow).isEmpty())
                    return qsizetype(1);
                return qsizetype(data.GetLastVisitsSince(Clock::today().addDays(-366), Read::FirstRow).recordCount());
            },
            1, kNoGroups};
}

template<class Window>
void registerChart(const QString &name)
{
    WindowRegistry::registerWindow(name, [] { return new Window; }, WindowRegistry::Kind::Child);
}

} // namespace

void registerCharts()
{
    registerChart<frmChartScheduleType>(QStringLiteral("frmChartScheduleType"));
    registerChart<frmChartTripType>(QStringLiteral("frmChartTripType"));
    registerChart<frmChartDayType>(QStringLiteral("frmChartDayType"));
    registerChart<frmChartTimeType>(QStringLiteral("frmChartTimeType"));
    registerChart<frmChartLastVisit>(QStringLiteral("frmChartLastVisit"));

    MenuEntry::add(QStringLiteral("mnuChartsTripType"), QStringLiteral("frmChartTripType"), groupsExist());
    MenuEntry::add(QStringLiteral("mnuVisitChart"), QStringLiteral("frmChartScheduleType"), groupsExist());
    MenuEntry::add(QStringLiteral("mnuChartsDays"), QStringLiteral("frmChartDayType"), groupsExist());
    MenuEntry::add(QStringLiteral("mnuChartTimes"), QStringLiteral("frmChartTimeType"), groupsExist());
    MenuEntry::add(QStringLiteral("mnuChartsLastVisit"), QStringLiteral("frmChartLastVisit"), groupsOrRecentVisitsExist());
}
