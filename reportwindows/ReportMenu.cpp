#include "reportwindows/ReportMenu.h"

#include "platform/Clock.h"
#include "platform/Cursor.h"
#include "platform/Error.h"
#include "reports/engine/ReportProtocol.h"
#include "shared/ErrorLog.h"
#include "shared/modShared.h"
#include "shell/WindowRegistry.h"
#include "zelvo/DataComponent.h"

namespace ReportMenu {

namespace {

using MsgBox::Icon;

// A pre-check: the member's answer is read for emptiness only, then let go.
template <typename Member>
std::function<bool()> check(Member member)
{
    return [member] {
        RowSet rows = member(dataAccess());
        const bool any = !rows.isEmpty();
        rows.close();
        return any;
    };
}

// A pre-check that keeps only the rows a predicate accepts: for reports
// whose rows are a part of what the member answers.
template <typename Member, typename Keep>
std::function<bool()> check(Member member, Keep keep)
{
    return [member, keep] {
        RowSet rows = member(dataAccess());
        bool any = false;
        for (rows.moveFirst(); !any && !rows.eof(); rows.moveNext())
            any = keep(rows);
        rows.close();
        return any;
    };
}

QDate today()
{
    return Clock::today();
}

// Checks tried in turn until one finds something: the first ones ask for a
// small part of the rows (answered at once on a large database), the last
// for all of them, so the answer is the same as the last one's alone.
std::function<bool()> anyOf(QList<std::function<bool()>> checks)
{
    return [checks] {
        for (const std::function<bool()> &c : checks)
            if (c())
                return true;
        return false;
    };
}

bool isYes(const RowSet &rows, const QString &field)
{
    return rows.text(field).compare(QLatin1String("YES"), Qt::CaseInsensitive) == 0;
}

// The groups of the unverified-insurance report: active groups that are
// not flagged insured, or whose insurance ended today or earlier.
bool hasUnverifiedInsurance(DataComponent &d)
{
    const QDate day = today();
    RowSet expired = d.GetUninsuredGroups(day);
    for (expired.moveFirst(); !expired.eof(); expired.moveNext())
        if (isYes(expired, QStringLiteral("Active")))
            return true;
    RowSet groups = d.GetGroupList(QString());
    for (groups.moveFirst(); !groups.eof(); groups.moveNext()) {
        if (!isYes(groups, QStringLiteral("Active")))
            continue;
        const QDate ends = groups.date(QStringLiteral("InsExpires"));
        if (!isYes(groups, QStringLiteral("Insurance")) || (ends.isValid() && ends <= day))
            return true;
    }
    return false;
}

const QString kNoGroups = QStringLiteral("No Group records were found! ");

QList<Entry> makeEntries()
{
    QList<Entry> list;
    auto add = [&list](const QString &menu, const QString &report, std::function<bool()> hasRows,
                       const QString &warning, Icon icon = Icon::Exclamation, const QString &logTitle = QString()) {
        list.append({menu, report, std::move(hasRows), warning, icon, logTitle});
    };

    // Group arrival and departure reports.
    add("mnuReportsBusesDueToday", "rptBusesDueToday",
        check([](DataComponent &d) { return d.GetGroupsDueToday(today()); }), QStringLiteral("No Groups are due today! "));
    add("mnuReportsBusesDueTomorrow", "rptBusesDueTomorrow",
        check([](DataComponent &d) { return d.GetGroupsDueTomorrow(today().addDays(1)); }),
        QStringLiteral("No Groups are due tomorrow! "));
    add("mnuArrivalsReportCancellations", "rptCancellations",
        check([](DataComponent &d) { return d.GetCancellations(today().addDays(-91), today().addDays(90)); }),
        QStringLiteral("No records were found showing any Cancellations  \n"
                       "from the past 90 days and forward to 90 days! "),
        Icon::Information);
    const QList<std::pair<int, const char *>> departures = {{14, "mnuReportsDepartures"},
                                                            {30, "mnuReportsDeparturesPast30Days"},
                                                            {60, "mnuReportsDeparturesPast60Days"},
                                                            {90, "mnuReportsDeparturesPast90Days"},
                                                            {180, "mnuReportsDeparturesPast180Days"}};
    for (const auto &[days, menu] : departures) {
        const int n = days;
        add(QString::fromLatin1(menu),
            n == 14 ? QStringLiteral("rptDepart") : QStringLiteral("rptDepartsPast%1Days").arg(n),
            check([n](DataComponent &d) { return d.GetRecentDepartures(n); }),
            QStringLiteral("No departures showing for the past %1 days! ").arg(n));
    }
    add("mnuArrivalsNoContract", "rptNoContract",
        anyOf({check([](DataComponent &d) { return d.GetGroupsNeedingContract(DataComponent::Read::FirstRow); }),
               check([](DataComponent &d) { return d.GetVisitsWithoutContract(today().addDays(-1), today().addDays(121)); },
                     [](const RowSet &r) { return r.date(QStringLiteral("NextVisit")) >= today(); })}),
        QStringLiteral("No records were found indicating a contract has \n"
                       "not been prepared for future visits up to 120 days! "),
        Icon::Information);
    add("mnuActivityNoManifest", "rptNoManifest",
        check([](DataComponent &d) { return d.GetVisitsWithoutManifest(today().addDays(-1), today().addDays(91)); }),
        QStringLiteral("No records were found indicating a manifest has \n"
                       "not been received for future visits up to 90 days! "),
        Icon::Information);
    add("mnuReportsNoTaxForm", "rptNoTax",
        check([](DataComponent &d) { return d.GetVisitsWithoutTaxForm(today().addDays(-1), today().addDays(91)); }),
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
        add(QString::fromLatin1(s.menu), QString::fromLatin1(s.report), check([days](DataComponent &d) { return d.GetUpcomingVisits(days); }),
            QString::fromLatin1(s.warning), Icon::Exclamation, QString::fromLatin1(s.logTitle));
    }

    // Insurance and commissions.
    add("mnuReportsNoInsurance", "rptInsurance",
        [] { return hasUnverifiedInsurance(dataAccess()); },
        QStringLiteral("No Groups without valid insurance were found. "), Icon::Information);
    add("mnuReportsInsuranceExpDate", "rptInsExpire",
        check([](DataComponent &d) { return d.GetInsuranceExpirations(); }), kNoGroups);
    add("mnuSpreadSheet", "rptSpreadSheet", check([](DataComponent &d) { return d.GetCommissionsPaid(); }),
        QStringLiteral("No Group records were found where a commission was paid! "));

    // Contracts.
    add("mnuReviewEventsAll", "rptAllEvents",
        check([](DataComponent &d) { return d.GetEventList(today().addDays(-366)); }),
        QStringLiteral("No Event/Function Contract records were found! "));

    // Miscellaneous.
    add("mnuReportsAgents", "rptAgentGroups", check([](DataComponent &d) { return d.GetGroups(QString()); }), kNoGroups);
    add("mnuReportsPackages", "rptPackages", nullptr, QString(), Icon::None);
    add("mnuDistanceTraveled", "rptRadius", check([](DataComponent &d) { return d.GetRadiusGroups(); }),
        QStringLiteral("No records were found showing miles traveled! "));

    // Group reports.
    add("mnuReportsBusCo", "rptActiveBusCo", check([](DataComponent &d) { return d.GetActiveBusGroups(); }),
        QStringLiteral("No records were found for Bus groups! "));
    add("mnuActiveAirJunkets", "rptAirJunket", check([](DataComponent &d) { return d.GetAirJunketGroups(); }),
        airJunketWarning());
    add("mnuReportsProfiles", "rptProfiles", check([](DataComponent &d) { return d.GetGroups(QString()); }), kNoGroups);
    add("mnuReportsSchedule", "rptScheduleList",
        anyOf({check([](DataComponent &d) { return d.GetUpcomingVisits(7); }),
               check([](DataComponent &d) { return d.GetAllVisits(); })}),
        kNoGroups);
    add("mnuReportsZipCode", "rptZipCode", check([](DataComponent &d) { return d.GetGroupsInKnownStates(); }),
        kNoGroups);
    add("mnuReportsState", "rptStates", check([](DataComponent &d) { return d.GetGroupsInKnownStates(); }), kNoGroups);
    add("mnuReportsAreaCode", "rptAreaCodes", check([](DataComponent &d) { return d.GetGroupsInKnownStates(); }),
        kNoGroups);
    add("mnuReportsInactive", "rptInactive", check([](DataComponent &d) { return d.GetInactiveGroups(); }),
        QStringLiteral("No Groups are flagged Inactive/Reserve! "), Icon::Information);
    add("mnuTransCoOnly", "rptTransportOnly", nullptr, QString(), Icon::None);
    add("mnuGroupsDeleted", "rptDeletedGroups", check([](DataComponent &d) { return d.GetDeletedGroups(); },
              [](const RowSet &r) {
                  const QDate deleted = r.date(QStringLiteral("DeleteDate"));
                  return deleted >= today().addDays(-365) && deleted <= today();
              }),
        QStringLiteral("No Groups have been deleted in the past 365 days "));

    // Coin-in reports.
    add("mnuCheckInTop100List", "rptTop100K", check([](DataComponent &d) { return d.GetTop100KGroups(); }),
        QStringLiteral("No Groups exist with Coin-In greater than $100,000 "));
    add("mnuCheckInTop50List", "rptTop50K", check([](DataComponent &d) { return d.GetTop50KGroups(); }),
        QStringLiteral("No Groups exist with Coin-In between $50,000 and $100,000 "));
    add("mnuCheckInTop10List", "rptTop10K", check([](DataComponent &d) { return d.GetTop10KGroups(); }),
        QStringLiteral("No Groups exist with Coin-In between $10,000 and 49,999 "));
    add("mnuCheckInTop1List", "rptTop5K", check([](DataComponent &d) { return d.GetTop5KGroups(); }),
        QStringLiteral("No Groups exist with Coin-In between $1,000 and $9,999 "));
    return list;
}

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
    if (entry.hasRows && !passes(entry.hasRows, entry.warning, entry.icon))
        return;
    ReportProtocol::preview(entry.report);
}

} // namespace

const QList<Entry> &entries()
{
    static const QList<Entry> list = makeEntries();
    return list;
}

const Entry *find(const QString &menuName)
{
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
        ErrorLog::writeEntry(entry.logTitle, error.number(), error.description(), LogVariant::ReportEntry);
    } catch (const std::exception &error) {
        ErrorLog::writeEntry(entry.logTitle, 0, QString::fromLocal8Bit(error.what()), LogVariant::ReportEntry);
    }
}

void runAirJunkets()
{
    runAirJunkets(find(QStringLiteral("mnuActiveAirJunkets"))->hasRows);
}

void runAirJunkets(const std::function<bool()> &hasRows)
{
    HourglassGuard hourglass;
    if (!passes(hasRows, airJunketWarning(), Icon::Exclamation))
        return;
    // Asked again: the groups may have changed since the first answer.
    if (!passes(hasRows, airJunketRecheckWarning(), Icon::Exclamation))
        return;
    ReportProtocol::preview(find(QStringLiteral("mnuActiveAirJunkets"))->report);
}

}

void registerReportMenu()
{
    for (const ReportMenu::Entry &entry : ReportMenu::entries()) {
        const QString menuName = entry.menuName;
        WindowRegistry::registerEntry(menuName, [menuName] {
            if (const ReportMenu::Entry *e = ReportMenu::find(menuName))
                ReportMenu::run(*e);
        });
    }
}
