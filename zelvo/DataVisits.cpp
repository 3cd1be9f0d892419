#include "zelvo/DataComponent.h"

#include "platform/Clock.h"
#include "zelvo/Selections.h"
#include "zelvo/SqlConnection.h"

RowSet DataComponent::GetPackageList() const
{
    return query(QStringLiteral("GetPackageList"),
                 QStringLiteral("SELECT PackageID, Package, Starts, Expires, PackageValue, Contents, PackageCode "
                                "FROM tblPackages ORDER BY Package"));
}

void DataComponent::refreshNextVisit(const QString &groupId, const QString &member)
{
    execute(member,
            QStringLiteral("UPDATE tblMain SET NextVisit = (SELECT MIN(v.NextVisit) FROM tblNewVisits v "
                           "WHERE v.GroupID = tblMain.GroupID AND %1) WHERE GroupID = ?")
                .arg(Selections::Cancellable),
            {Clock::today(), groupId});
}

QString DataComponent::limitedTo(const QString &sql, Read read)
{
    return read == Read::FirstRow ? sql + QStringLiteral(" LIMIT 1") : sql;
}
