/*
 * Builds the Reports-menu entry table once and runs an entry when its menu item is clicked. Each
 * entry pairs a menu name with a report, an optional pre-check that asks the data component for
 * rows, and the warning and icon shown when that check finds none. run sends the air-junket entry
 * to its two-step check. Advance-schedule entries are wrapped so that failures are only logged,
 * and all others let failures propagate. registerReportMenu gives the window registry one closure
 * per menu name, and each closure looks its entry up again by name on every click.
 */
#include "reportwindows/ReportMenu.h"

#include "platform/Cursor.h"
#include "platform/Error.h"
#include "reports/engine/ReportProtocol.h"
#include "shared/ErrorLog.h"
#include "shared/modShared.h"
#include "shell/WindowRegistry.h"
#include "zelvo/DataComponent.h"
#include "zelvo/Selections.h"

namespace ReportMenu {

namespace {

using MsgBox::Icon;
namespace Selected = Selections::Reports;

// A pre-check: whether the report's selection holds anything.
std::function<bool()> has(const Selections::Selection &selection)
{
    // Captures the selection by value, so the question is asked each time the entry runs, not when
    // the table is built.
    return [selection] { return dataAccess().HasRows(selection); };
}

const QString kNoGroups = QStringLiteral("No Group records were found! ");

// The order of the add calls is the menu order that entries() returns. find stops at the first
// match, so a repeated menu name would reach only its first entry.
QList<Entry> makeEntries()
{
    QList<Entry> list;
    // By default the icon is Exclamation and logTitle is empty. An empty logTitle makes run let
    // failures propagate instead of logging them.
    auto add = [&list](const QString &menu, const QString &report, std::function<bool()> hasRows,
                       const QString &warning, Icon icon = Icon::Exclamation, const QString &logTitle = QString()) {
        list.append({menu, report, std::move(hasRows), warning, icon, logTitle});
    };

    // Group arrival and departure reports.
    add("mnuReportsBusesDueToday", "rptBusesDueToday",
        has(Selected::BusesDueToday), QStringLiteral("No Groups are due today! "));
    add("mnuReportsBusesDueTomorrow", "rptBusesDueTomorrow",
        has(Selected::BusesDueTomorrow), QStringLiteral("No Groups are due tomorrow! "));
    add("mnuArrivalsReportCancellations", "rptCancellations",
        has(Selected::Cancellations),
        QStringLiteral("No records were found showing any Cancellations  \n"
                       "from the past 90 days and forward to 90 days! "),
        Icon::Information);
    // Each pair gives the days listed and the menu item. A period of 14 previews "rptDepart", and
    // any other n previews "rptDepartsPast<n>Days".
    const QList<std::pair<int, const char *>> departures = {{14, "mnuReportsDepartures"},
                                                            {30, "mnuReportsDeparturesPast30Days"},
                                                            {60, "mnuReportsDeparturesPast60Days"},
                                                            {90, "mnuReportsDeparturesPast90Days"},
                                                            {180, "mnuReportsDeparturesPast180Days"}};
    for (const auto &[days, menu] : departures) {
        const int n = days;
        // The check covers one day more than the warning states: for 30, the check uses
        // departedWithin(31) while the warning says 30 days.
        add(QString::fromLatin1(menu),
            n == 14 ? QStringLiteral("rptDepart") : QStringLiteral("rptDepartsPast%1Days").arg(n),
            has(Selected::departedWithin(n + 1)),
            QStringLiteral("No departures showing for the past %1 days! ").arg(n));
    }
    add("mnuArrivalsNoContract", "rptNoContract",
        has(Selected::NoContract),
        QStringLiteral("No records were found indicating a contract has \n"
                       "not been prepared for future visits up to 120 days! "),
        Icon::Information);
    add("mnuActivityNoManifest", "rptNoManifest",
        // The check looks further ahead than the report lists.
        has(Selected::manifestMissing(91)),
        QStringLiteral("No records were found indicating a manifest has \n"
                       "not been received for future visits up to 90 days! "),
        Icon::Information);
    add("mnuReportsNoTaxForm", "rptNoTax",
        has(Selected::NoTaxForm),
        QStringLiteral("No records were found indicating a Tax form has \n"
                       "not been received for future visits up to 90 days! "),
        Icon::Information);

    // Advance schedules: each asks for the days its own report lists.
    struct Schedule
    {
        const char *menu;
        const char *report;
        int days;
        const char *warning;
        const char *logTitle;
    };
    // Every row has a log title, so run sends all six through the log-only path. The last two rows
    // share 180 days and the same warning but preview different reports.
    const Schedule schedules[] = {
        {"mnu7DaySchedule", "rpt7DaySchedule", 7, "No records with visits up to 7 days in advance were found! ",
         "7-Day Report - FormMain"},
        {"mnuActivityBusSchedule", "rpt30DaySchedule", 30, "No records with visits up to 30 days in advance were found! ",
         "30-Day Report - FormMain"},
        {"mnu60DaySchedule", "rpt60DaySchedule", 60, "No records with visits 60 days in advance were found! ",
         "60-Day Report - FormMain"},
        {"mnu90DaySchedule", "rpt90DaySchedule", 90, "No records with visits up to 90 days in advance were found! ",
         "90-Day Report - FormMain"},
        {"mnu180DaySchedule", "rpt180DaySchedule", 180, "No records with visits up to 180 days in advance were found! ",
         "180-Day Report - FormMain"},
        {"mnu180DayAdvanceList", "rpt180DayFullSchedule", 180,
         "No records with visits up to 180 days in advance were found! ", "180-Day AdvanceList - FormMain"},
    };
    for (const Schedule &s : schedules) {
        const int days = s.days;
        add(QString::fromLatin1(s.menu), QString::fromLatin1(s.report), has(Selected::upcomingVisits(days)),
            QString::fromLatin1(s.warning), Icon::Exclamation, QString::fromLatin1(s.logTitle));
    }

    // Insurance and commissions.
    add("mnuReportsNoInsurance", "rptInsurance",
        has(Selected::Uninsured),
        QStringLiteral("No Groups without valid insurance were found. "), Icon::Information);
    add("mnuReportsInsuranceExpDate", "rptInsExpire",
        has(Selected::Companies), kNoGroups);
    add("mnuSpreadSheet", "rptSpreadSheet", has(Selected::CommissionsPaid),
        QStringLiteral("No Group records were found where a commission was paid! "));

    // Contracts.
    add("mnuReviewEventsAll", "rptAllEvents",
        has(Selected::RecentEvents),
        QStringLiteral("No Event/Function Contract records were found! "));

    // Miscellaneous.
    add("mnuReportsAgents", "rptAgentGroups", has(Selected::AllGroups), kNoGroups);
    // With no check, runChecked goes straight to the preview, so this entry's empty warning and
    // None icon are never shown.
    add("mnuReportsPackages", "rptPackages", nullptr, QString(), Icon::None);
    add("mnuDistanceTraveled", "rptRadius", has(Selected::AllGroups),
        QStringLiteral("No records were found showing miles traveled! "));

    // Group reports.
    add("mnuReportsBusCo", "rptActiveBusCo", has(Selected::ActiveBusGroups),
        QStringLiteral("No records were found for Bus groups! "));
    // The table takes its text from airJunketWarning, so this entry and runAirJunkets show the
    // same first warning. run never sends this entry through runChecked.
    add("mnuActiveAirJunkets", "rptAirJunket", has(Selected::AirJunkets),
        airJunketWarning());
    add("mnuReportsProfiles", "rptProfiles", has(Selected::AllGroups), kNoGroups);
    add("mnuReportsSchedule", "rptScheduleList",
        has(Selected::AllVisits),
        kNoGroups);
    add("mnuReportsZipCode", "rptZipCode", has(Selected::GroupsInKnownStates),
        kNoGroups);
    add("mnuReportsState", "rptStates", has(Selected::GroupsInKnownStates), kNoGroups);
    add("mnuReportsAreaCode", "rptAreaCodes", has(Selected::GroupsInKnownStates),
        kNoGroups);
    add("mnuReportsInactive", "rptInactive", has(Selected::InactiveGroups),
        QStringLiteral("No Groups are flagged Inactive/Reserve! "), Icon::Information);
    add("mnuTransCoOnly", "rptTransportOnly", nullptr, QString(), Icon::None);
    add("mnuGroupsDeleted", "rptDeletedGroups", has(Selected::DeletedGroups),
        QStringLiteral("No Groups have been deleted in the past 365 days "));

    // Coin-in reports.
    add("mnuCheckInTop100List", "rptTop100K", has(Selected::Top100K),
        QStringLiteral("No Groups exist with Coin-In greater than $100,000 "));
    add("mnuCheckInTop50List", "rptTop50K", has(Selected::Top50K),
        QStringLiteral("No Groups exist with Coin-In between $50,000 and $100,000 "));
    add("mnuCheckInTop10List", "rptTop10K", has(Selected::Top10K),
        QStringLiteral("No Groups exist with Coin-In between $10,000 and 49,999 "));
    add("mnuCheckInTop1List", "rptTop5K", has(Selected::Top5K),
        QStringLiteral("No Groups exist with Coin-In between $1,000 and $9,999 "));
    return list;
}

// Returns true as soon as the check finds rows. Otherwise it resets the cursor, shows the warning
// with its icon and reports false, so the caller skips the preview.
bool passes(const std::function<bool()> &hasRows, const QString &warning, Icon icon)
{
    if (hasRows())
        return true;
    Cursor::reset();
    MsgBox::ok(warning, icon);
    return false;
}

void runChecked(const Entry &entry)
{
    HourglassGuard hourglass;
    // An empty std::function tests false, so entries without a check go straight to the preview.
    // The guard is held through both the check and the preview.
    if (entry.hasRows && !passes(entry.hasRows, entry.warning, entry.icon))
        return;
    ReportProtocol::preview(entry.report);
}

} // namespace

const QList<Entry> &entries()
{
    // Built on the first call and kept for the rest of the program, so the pointers that find
    // returns stay valid.
    static const QList<Entry> list = makeEntries();
    return list;
}

const Entry *find(const QString &menuName)
{
    // Does an exact, case-sensitive search by menu name, and returns null when no entry has that
    // name.
    for (const Entry &e : entries())
        if (e.menuName == menuName)
            return &e;
    return nullptr;
}

QString airJunketWarning()
{
    return QStringLiteral("No records were found for Air Junkets! ");
}

QString airJunketRecheckWarning()
{
    return QStringLiteral("No Groups flagged 'Air Junket' were found! ");
}

void run(const Entry &entry)
{
    // Tested before logTitle, so the air-junket entry never takes the generic or the logged path.
    if (entry.menuName == QLatin1String("mnuActiveAirJunkets")) {
        runAirJunkets();
        return;
    }
    if (entry.logTitle.isEmpty()) {
        // Failures go on to the menu's common handler (log and box).
        runChecked(entry);
        return;
    }
    // The advance schedules only log a failure, in the report-entry form,
    // and show nothing.
    try {
        runChecked(entry);
    } catch (const AppError &error) {
        // AppError is caught first, so its own number and description are logged. Other
        // std::exception failures are logged with number 0 and their what() text, read in the
        // local 8-bit encoding.
        ErrorLog::writeEntry(entry.logTitle, error.number(), error.description(), LogVariant::ReportEntry);
    } catch (const std::exception &error) {
        ErrorLog::writeEntry(entry.logTitle, 0, QString::fromLocal8Bit(error.what()), LogVariant::ReportEntry);
    }
}

void runAirJunkets()
{
    // find does not return null here, because makeEntries always adds this menu name.
    runAirJunkets(find(QStringLiteral("mnuActiveAirJunkets"))->hasRows);
}

void runAirJunkets(const std::function<bool()> &hasRows)
{
    HourglassGuard hourglass;
    // Each empty answer shows its own warning, both with the Exclamation icon, and stops before
    // the preview.
    if (!passes(hasRows, airJunketWarning(), Icon::Exclamation))
        return;
    // Asked again: the groups may have changed since the first answer.
    if (!passes(hasRows, airJunketRecheckWarning(), Icon::Exclamation))
        return;
    // The report is looked up from the table, so a replaced hasRows changes only the check, never
    // the report previewed.
    ReportProtocol::preview(find(QStringLiteral("mnuActiveAirJunkets"))->report);
}

}

void registerReportMenu()
{
    // Registers one entry per menu name. A name shared by two entries is registered twice, and
    // each click runs whichever entry find returns first.
    for (const ReportMenu::Entry &entry : ReportMenu::entries()) {
        // A copy that the closure owns, so the closure does not depend on the Entry's storage. If
        // find ever returns null, the click does nothing.
        const QString menuName = entry.menuName;
        WindowRegistry::registerEntry(menuName, [menuName] {
            if (const ReportMenu::Entry *e = ReportMenu::find(menuName))
                ReportMenu::run(*e);
        });
    }
}
