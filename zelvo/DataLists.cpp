// List members: the rows the windows fill their lists and charts from.
#include "zelvo/DataComponent.h"

#include "platform/Clock.h"
#include "zelvo/Selections.h"

namespace {

const QString ArrivalFields = QStringLiteral(
    "GroupID, GroupName, City, State, Contact, Agent, NextVisit, Package, Patrons, ArriveTime, Buses, Junket, ConfNo");

// Every group, for the booking window.
const QString GroupsForVisitFields =
    QStringLiteral("m.GroupID, m.GroupName, m.Add1, m.Add2, m.City, m.State, m.Zip, m.AreaCode, m.Phone1, m.Fax, "
                   "m.Contact, m.TaxID, m.InsExpires, m.TransCo, m.Schedule, m.Agent, m.Miles, m.TransCoID");
const QString GroupsForVisit = QStringLiteral("SELECT %1 FROM tblMain m "
                                              // Read in stored order and sorted after (see GroupListOf).
                                              "ORDER BY +m.GroupName, m.rowid")
                                   .arg(GroupsForVisitFields);

// Every group, active or not, so that an inactive group can be made active
// again; the visit fields are those of the group's next open visit (the
// earliest one that can still be cancelled, of a day's the one with the
// lowest confirmation number), empty when it has none. The groups (`%1`) are
// read in their stored order and sorted after: walking the name index would
// read them one scattered page at a time. Ties stay in the order stored.
// Values: today.
const QString GroupListFields =
    QStringLiteral("m.GroupID, m.GroupName, m.Add1, m.Add2, m.City, m.State, m.Zip, m.AreaCode, "
                   "m.Phone1, m.Fax AS FAX, m.Contact, m.Email, m.URL, m.Agent, m.Schedule, m.Notes, "
                   "m.Insurance, n.Package, n.PackageCode, m.W9, m.TaxID, m.PrefTime, m.TripType, m.PrefDay, "
                   "m.IsCorp, m.InsExpires, m.TransCo, m.Junket, n.ConfNo, m.Active, m.Miles, m.NoShow, "
                   "m.TransCoID, m.RowVersion");
const QString NextOpenVisitOf = QStringLiteral("(SELECT v.%1 FROM tblNewVisits v INDEXED BY ixVisitsNextOpen "
                                               "WHERE v.GroupID = m.GroupID AND %2 ORDER BY v.NextVisit, v.ConfNo LIMIT 1)")
                                    .arg(QStringLiteral("%1"), Selections::Cancellable);
const QString NextOpenVisit =
    QStringLiteral("LEFT JOIN tblNewVisits n ON n.rowid = %1").arg(NextOpenVisitOf.arg(QStringLiteral("rowid")));
const QString GroupListOf =
    QStringLiteral("SELECT %1 FROM %2 %3 ORDER BY +m.GroupName, m.rowid").arg(GroupListFields, QStringLiteral("%1"), NextOpenVisit);

// The groups to delete: every group, by name.
const QString GroupDeleteFields =
    QStringLiteral("m.GroupID, m.GroupName, m.Contact, m.Add1, m.Add2, m.City, m.State, m.Zip, m.Junket, m.Active, "
                   "m.AreaCode, m.Phone1, m.Agent, m.AgentID, m.Email, m.Trips, m.TotalPaidPerHead");

// The group lists of the report windows: one row per group record that has
// visits in the selection (`%1`, over the visit x), by the group's name,
// showing the values of its latest such visit (the highest confirmation
// number of its last day). Walking the groups by name and looking up each
// one's latest visit reads only the rows of a page.
const QString LatestOf = QStringLiteral("(SELECT x.%1 FROM tblNewVisits x INDEXED BY ixVisitsLatest "
                                        "WHERE x.GroupID = m.GroupID AND %2 ORDER BY x.NextVisit DESC, x.ConfNo DESC LIMIT 1)");
const QString LatestVisitOf =
    QStringLiteral("JOIN tblNewVisits v ON v.rowid = %1").arg(LatestOf.arg(QStringLiteral("rowid")));
const QString MultiVisitFields = QStringLiteral("v.GroupID, v.GroupName, v.City, v.State, v.Contact, v.NextVisit AS LatestVisit");
const QString VisitListFields = QStringLiteral("v.GroupID, v.GroupName, v.Contact, v.ConfNo, v.Patrons, v.Buses, v.NextVisit");
const QString MultiVisitWindow = QStringLiteral("x.NextVisit BETWEEN ? AND ?");
const QString AnyVisit = QStringLiteral("1 = 1");

QString groupsByName(const QString &fields, const QString &joins)
{
    return QStringLiteral("SELECT %1 FROM tblMain m %2 ORDER BY m.GroupName, m.rowid").arg(fields, joins);
}

QVariantList multiVisitWindow()
{
    const QDate today = Clock::today();
    return {today, today.addDays(Selections::MultiVisitDays)};
}

// The visits whose manifest is still to come, by date, then name (the
// record's number breaks ties, so that pages read one after the other make
// the whole list). Values: manifestWindow().
const QString ManifestFields = QStringLiteral(
    "v.GroupID, v.GroupName, v.City, v.State, v.NextVisit, v.ConfNo, v.Contact, v.TransCo, v.Agent");

// Yesterday (excluded) through the last day the manifest list covers.
QVariantList manifestWindow()
{
    const QDate today = Clock::today();
    return {today.addDays(-1), today.addDays(Selections::ManifestDays)};
}

QString paged(const QString &sql)
{
    return sql + QStringLiteral(" LIMIT ? OFFSET ?");
}

// A list's fields ("t.Name" or "t.Name AS Shown", comma-separated) with
// those of the table `alias` each read by `lookUp` (its %1 the field's name)
// under the name the list shows; *lookUps counts them.
QString lookedUp(const QString &fields, const QString &alias, const QString &lookUp, int *lookUps)
{
    QStringList out;
    for (const QString &field : fields.split(QStringLiteral(", "))) {
        if (!field.startsWith(alias + QLatin1Char('.'))) {
            out << field;
            continue;
        }
        const QString name = field.mid(alias.size() + 1).section(QLatin1Char(' '), 0, 0);
        const QString shown = field.contains(QLatin1String(" AS ")) ? field.section(QStringLiteral(" AS "), 1) : name;
        out << QStringLiteral("%1 AS %2").arg(lookUp.arg(name), shown);
        ++*lookUps;
    }
    return out.join(QStringLiteral(", "));
}

// The values, `times` times over.
QVariantList repeated(const QVariantList &values, int times)
{
    QVariantList all;
    for (int i = 0; i < times; ++i)
        all << values;
    return all;
}

} // namespace

RowSet DataComponent::GetTransCoList() const
{
    return query(QStringLiteral("GetTransCoList"),
                 QStringLiteral("SELECT TransCoID, TransCo, TransCoAdd1, TransCoAdd2, TransCoCity, TransCoState, "
                                "TransCoZip, TransCoPhone, TransCoEmail, TransCoContact, InsBegins, InsEnds, TransNotes, "
                                "TransCoFAX AS TransCoFax, RowVersion FROM tblTransCo WHERE TransCoID <> '0000' ORDER BY TransCo"));
}

RowSet DataComponent::GetGroupSchedules() const
{
    return query(QStringLiteral("GetGroupSchedules"), QStringLiteral("SELECT Schedule FROM tblMain ORDER BY GroupName"));
}

RowSet DataComponent::GetGroupTripTypes() const
{
    return query(QStringLiteral("GetGroupTripTypes"), QStringLiteral("SELECT TripType FROM tblMain ORDER BY GroupName"));
}

RowSet DataComponent::GetGroupPrefDays() const
{
    return query(QStringLiteral("GetGroupPrefDays"), QStringLiteral("SELECT PrefDay FROM tblMain ORDER BY GroupName"));
}

RowSet DataComponent::GetGroupPrefTimes() const
{
    return query(QStringLiteral("GetGroupPrefTimes"), QStringLiteral("SELECT PrefTime FROM tblMain ORDER BY GroupName"));
}

RowSet DataComponent::GetLastVisitsSince(const QDate &since, Read read) const
{
    // One row per departed visit: a visit's LastVisit is set when its departure is recorded.
    return query(QStringLiteral("GetLastVisitsSince"),
                 limitedTo(QStringLiteral("SELECT LastVisit FROM tblNewVisits WHERE LastVisit >= ? ORDER BY LastVisit"), read),
                 {since});
}

RowSet DataComponent::GetLastVisitDaysSince(const QDate &since) const
{
    return query(QStringLiteral("GetLastVisitDaysSince"),
                 QStringLiteral("SELECT LastVisit, COUNT(*) AS Visits FROM tblNewVisits WHERE LastVisit >= ? "
                                "GROUP BY LastVisit ORDER BY LastVisit"),
                 {since});
}

RowSet DataComponent::GetGroupsWithVisits() const
{
    return GetGroupsWithVisitsPage(0, -1);
}

RowSet DataComponent::GetGroupsWithVisitsPage(int first, int count) const
{
    return query(QStringLiteral("GetGroupsWithVisits"),
                 paged(groupsByName(VisitListFields, LatestVisitOf.arg(AnyVisit))), {count, first});
}

RowSet DataComponent::GetMultiVisitGroups() const
{
    return GetMultiVisitGroupsPage(0, -1);
}

RowSet DataComponent::GetMultiVisitGroupsPage(int first, int count) const
{
    return query(QStringLiteral("GetMultiVisitGroups"),
                 paged(groupsByName(MultiVisitFields, LatestVisitOf.arg(MultiVisitWindow))),
                 multiVisitWindow() + QVariantList{count, first});
}

RowSet DataComponent::GetArrivalsWithinDays(int days) const
{
    const QDate today = Clock::today();
    return query(QStringLiteral("GetArrivalsWithinDays"),
                 QStringLiteral("SELECT %1 FROM tblNewVisits WHERE Cancel = 'NO' AND NextVisit BETWEEN ? AND ? "
                                "ORDER BY NextVisit, ArriveTime, GroupName").arg(ArrivalFields),
                 {today.addDays(1), today.addDays(days)});
}

RowSet DataComponent::GetArrivalsOnDate(const QDate &day) const
{
    return query(QStringLiteral("GetArrivalsOnDate"),
                 QStringLiteral("SELECT %1 FROM tblNewVisits WHERE Cancel = 'NO' AND NextVisit = ? "
                                "ORDER BY ArriveTime, GroupName").arg(ArrivalFields),
                 {day});
}

RowSet DataComponent::GetCasinoInfo() const
{
    return query(QStringLiteral("GetCasinoInfo"),
                 QStringLiteral("SELECT CasinoName, Dept1, Add1, City1, State1, Zip1, Phone1, Ext1, Fax1, OpenMonFri, "
                                "OpenSat, OpenSun, Email1, HotelName, Dept2, Add3, City2, State2, Zip2, Phone2, Ext2, "
                                "Fax2, CheckInST, CheckInFS, CheckOutTime, Email2, BagFee, DepAmt, RowVersion FROM tblCasino"));
}

QString DataComponent::casinoName() const
{
    RowSet rs = GetCasinoInfo();
    if (rs.isEmpty())
        return QString();
    rs.moveLast();
    return rs.text(QStringLiteral("CasinoName"));
}

RowSet DataComponent::GetStates() const
{
    return query(QStringLiteral("GetStates"),
                 QStringLiteral("SELECT State, StateFull FROM tblStates WHERE Country = 'US' ORDER BY SortOrder, State"));
}

RowSet DataComponent::GetProvinces() const
{
    return query(QStringLiteral("GetProvinces"),
                 QStringLiteral("SELECT State, StateFull FROM tblStates WHERE Country = 'CA' ORDER BY SortOrder, State"));
}

RowSet DataComponent::GetSchedules() const
{
    return query(QStringLiteral("GetSchedules"), QStringLiteral("SELECT Schedule FROM tblSchedules ORDER BY SortOrder"));
}

// ---- The lists the pre-checks guard ----

RowSet DataComponent::GetGroupsForVisit() const
{
    return query(QStringLiteral("GetGroupsForVisit"), GroupsForVisit);
}

RowSet DataComponent::GetGroupsForVisitPage(int first, int count) const
{
    return query(QStringLiteral("GetGroupsForVisit"), paged(GroupsForVisit), {count, first});
}

RowSet DataComponent::GetGroupList(const QString &) const
{
    return query(QStringLiteral("GetGroupList"), GroupListOf.arg(QStringLiteral("tblMain m")), {Clock::today()});
}

RowSet DataComponent::GetGroupListPage(int first, int count) const
{
    // The page's groups first, so that only their next visits are looked up.
    return query(QStringLiteral("GetGroupList"),
                 GroupListOf.arg(QStringLiteral("(SELECT rowid AS PageRow FROM tblMain ORDER BY +GroupName, rowid "
                                                "LIMIT ? OFFSET ?) p JOIN tblMain m ON m.rowid = p.PageRow")),
                 {count, first, Clock::today()});
}

RowSet DataComponent::GetGroupDeleteList() const
{
    return GetGroupDeleteListPage(0, -1);
}

RowSet DataComponent::GetGroupDeleteListPage(int first, int count) const
{
    return query(QStringLiteral("GetGroupDeleteList"), paged(groupsByName(GroupDeleteFields, QString())), {count, first});
}

// ---- The long lists sorted by the database ----

DataComponent::LongListSql DataComponent::groupListSql(LongList list)
{
    const auto byName = QStringLiteral("GroupName COLLATE NOCASE, Place");
    switch (list) {
    case LongList::GroupsForVisit:
        return {QStringLiteral("GetGroupsForVisit"),
                QStringLiteral("SELECT m.rowid AS Place, %1 FROM tblMain m").arg(GroupsForVisitFields), {}, byName,
                QStringLiteral("SELECT %1 FROM json_each(?) j JOIN tblMain m ON m.rowid = j.value ORDER BY j.key")
                    .arg(GroupsForVisitFields),
                {}};
    case LongList::GroupList: {
        // Sorted, the groups are read in their stored order (the planner
        // would walk an index and look each group up in the table), each
        // value of a next visit from the index that holds it.
        int lookUps = 0;
        const QString fields = lookedUp(GroupListFields, QStringLiteral("n"), NextOpenVisitOf, &lookUps);
        return {QStringLiteral("GetGroupList"),
                QStringLiteral("SELECT m.rowid AS Place, %1 FROM tblMain m NOT INDEXED").arg(fields),
                repeated({Clock::today()}, lookUps), byName,
                QStringLiteral("SELECT %1 FROM json_each(?) j JOIN tblMain m ON m.rowid = j.value %2 ORDER BY j.key")
                    .arg(GroupListFields, NextOpenVisit),
                {Clock::today()}};
    }
    case LongList::GroupsToDelete:
        return {QStringLiteral("GetGroupDeleteList"),
                QStringLiteral("SELECT m.rowid AS Place, %1 FROM tblMain m").arg(GroupDeleteFields), {}, byName,
                QStringLiteral("SELECT %1 FROM json_each(?) j JOIN tblMain m ON m.rowid = j.value ORDER BY j.key")
                    .arg(GroupDeleteFields),
                {}};
    case LongList::MultiVisitGroups:
    case LongList::GroupsWithVisits: {
        const bool multi = list == LongList::MultiVisitGroups;
        const QString fields = multi ? MultiVisitFields : VisitListFields;
        const QVariantList window = multi ? multiVisitWindow() : QVariantList();
        // A row's place is its latest visit; the group must still have it
        // as one of its visits in the selection. Sorted, the groups are read
        // by key, so that each one's visits follow the last group's in the
        // index that holds their values.
        const QString latest = LatestOf.arg(QStringLiteral("%1"), multi ? MultiVisitWindow : AnyVisit);
        int lookUps = 1;
        const QString values = lookedUp(fields, QStringLiteral("v"), latest, &lookUps);
        return {multi ? QStringLiteral("GetMultiVisitGroups") : QStringLiteral("GetGroupsWithVisits"),
                QStringLiteral("SELECT * FROM (SELECT %1 AS Place, %2, m.GroupName AS ByName, m.rowid AS ByRow "
                               "FROM tblMain m INDEXED BY ixMainGroupIDName) WHERE Place IS NOT NULL")
                    .arg(latest.arg(QStringLiteral("rowid")), values),
                repeated(window, lookUps), QStringLiteral("ByName COLLATE NOCASE, ByRow"),
                QStringLiteral("SELECT %1 FROM json_each(?) j JOIN tblNewVisits v ON v.rowid = j.value %2 ORDER BY j.key")
                    .arg(fields, multi ? QStringLiteral("WHERE v.NextVisit BETWEEN ? AND ?") : QString()),
                window};
    }
    default:
        return {};
    }
}

RowSet DataComponent::GetManifestPendingVisits() const
{
    return GetManifestPendingVisitsPage(0, -1);
}

RowSet DataComponent::GetManifestPendingVisitsPage(int first, int count) const
{
    return query(QStringLiteral("GetManifestPendingVisits"),
                 paged(QStringLiteral("SELECT %1 FROM tblNewVisits v WHERE %2 ORDER BY v.NextVisit, v.GroupName, v.rowid")
                           .arg(ManifestFields, Selections::ManifestMissing)),
                 manifestWindow() + QVariantList{count, first});
}

DataComponent::LongListSql DataComponent::manifestListSql()
{
    return visitListSql(QStringLiteral("GetManifestPendingVisits"), ManifestFields, QStringLiteral("tblNewVisits v"),
                        Selections::ManifestMissing, manifestWindow(), QStringLiteral("NextVisit, GroupName COLLATE NOCASE, Place"));
}

RowSet DataComponent::GetContractList() const
{
    return query(QStringLiteral("GetContractList"),
                 QStringLiteral("SELECT GroupID, GroupName, ContractID, ArriveDate, ArriveTime, DepartDate, DepartTime, "
                                "Agent, ConfNo, Hotel, Active FROM tblContract ORDER BY ArriveDate, GroupName"));
}
