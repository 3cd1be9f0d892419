/*
 * Adds, updates and deletes packages and transportation companies, each in one SqlTransaction.
 * Refusal checks run inside the transaction, before any write, and return before commit(). The
 * placeholder package and company are never changed or deleted. Company name changes, and changed
 * insurance end dates, are copied onto the groups in tblMain. Package keys are cleared from visits
 * and contracts when the package is deleted.
 */
#include "zelvo/DataComponent.h"

#include "platform/Clock.h"
#include "zelvo/Money.h"
#include "zelvo/Schema.h"
#include "zelvo/SqlConnection.h"

namespace {

// A package other than `exceptId` whose name or code equals the given one,
// letter case ignored. Values: name, code, exceptId.
const QString kNameOrCodeTaken = QStringLiteral(
    "SELECT PackageID FROM tblPackages WHERE (Package = ? COLLATE NOCASE OR PackageCode = ? COLLATE NOCASE) "
    "AND PackageID <> ?");

// Surrounding blanks are trimmed and case is ignored, so " pk0000 " still counts as the
// placeholder.
bool isPlaceholder(const QString &key, const QString &placeholder)
{
    return key.trimmed().compare(placeholder, Qt::CaseInsensitive) == 0;
}

bool hasPlaceholderName(const QString &name, const QString &placeholder)
{
    return name.trimmed().compare(placeholder, Qt::CaseInsensitive) == 0;
}

// Runs the statement, reports whether it produced any row, and finishes it so the connection is
// free for the next statement.
bool anyRow(const SqlConnection &db, const QString &sql, const QVariantList &values, const QString &member)
{
    QSqlQuery q = db.exec(sql, values, member);
    const bool found = q.next();
    q.finish();
    return found;
}

} // namespace

// ---- Packages ----

RowSet DataComponent::FindPackage(const QString &package, const QString &packageCode) const
{
    // The results are ordered by PackageID.
    return query(QStringLiteral("FindPackage"), kNameOrCodeTaken + QStringLiteral(" ORDER BY PackageID"),
                 {package, packageCode, QString()});
}

// The name-or-code check runs first; ON CONFLICT DO NOTHING then turns a taken key into 0 rows
// added instead of an error. commit() runs either way, and only added == 1 counts as success.
bool DataComponent::AddPackage(const QString &package, double packageValue, const QDate &expires, const QDate &starts,
                               const QString &contents, const QString &packageCode, const QString &packageId)
{
    const QString member = QStringLiteral("AddPackage");
    SqlTransaction transaction(*m_db, member);
    // The name is unique in the table, the code only here; both without
    // regard to case.
    if (anyRow(*m_db, kNameOrCodeTaken, {package, packageCode, QString()}, member))
        return false;
    const int added = execute(member,
                              QStringLiteral("INSERT INTO tblPackages (PackageID, Package, PackageCode, PackageValue, "
                                             "Starts, Expires, Contents) VALUES (?, ?, ?, ?, ?, ?, ?) "
                                             "ON CONFLICT DO NOTHING"),
                              {packageId, package, packageCode, Money::roundToCents(packageValue), starts, expires,
                               contents});
    transaction.commit();
    return added == 1;
}

bool DataComponent::UpdatePackage(const QString &packageId, const QString &package, double packageValue,
                                  const QDate &starts, const QDate &expires, const QString &contents,
                                  const QString &packageCode, const QVariant &rowVersion)
{
    const QString member = QStringLiteral("UpdatePackage");
    if (isPlaceholder(packageId, Schema::PlaceholderPackageID)
        || hasPlaceholderName(package, Schema::PlaceholderPackage))
        return false;
    SqlTransaction transaction(*m_db, member);
    // Passing packageId as exceptId stops a package from clashing with its own current name or
    // code.
    if (anyRow(*m_db, kNameOrCodeTaken, {package, packageCode, packageId}, member))
        return false;
    // A changed RowVersion or a missing key both give 0 rows, so the update returns false.
    const int changed = execute(member,
                                QStringLiteral("UPDATE tblPackages SET Package = ?, PackageValue = ?, Starts = ?, "
                                               "Expires = ?, Contents = ?, PackageCode = ? "
                                               "WHERE PackageID = ? AND RowVersion = ?"),
                                {package, Money::roundToCents(packageValue), starts, expires, contents, packageCode,
                                 packageId, rowVersion});
    transaction.commit();
    return changed == 1;
}

bool DataComponent::DeletePackage(const QString &packageId)
{
    const QString member = QStringLiteral("DeletePackage");
    if (isPlaceholder(packageId, Schema::PlaceholderPackageID))
        return false;
    SqlTransaction transaction(*m_db, member);
    // A visit still to come needs its package; the user changes the visit first.
    if (anyRow(*m_db,
               QStringLiteral("SELECT 1 FROM tblNewVisits WHERE PackageID = ? AND Cancel = 'NO' AND NextVisit >= ? "
                              "LIMIT 1"),
               {packageId, Clock::today()}, member))
        return false;
    // The visit and contract keys are cleared only after the delete took exactly one row. A
    // missing key returns before commit().
    const int deleted = execute(member, QStringLiteral("DELETE FROM tblPackages WHERE PackageID = ?"), {packageId});
    if (deleted != 1)
        return false;
    // History keeps its copies of the package, not its key.
    execute(member, QStringLiteral("UPDATE tblNewVisits SET PackageID = NULL WHERE PackageID = ?"), {packageId});
    // The number of cleared rows is not checked.
    execute(member, QStringLiteral("UPDATE tblContract SET PackageID = NULL WHERE PackageID = ?"), {packageId});
    transaction.commit();
    return true;
}

// ---- Transportation companies ----

bool DataComponent::AddTransCo(const QString &transCo, const QString &transCoId, const QString &add1,
                               const QDate &insBegins, const QDate &insEnds, const QString &add2, const QString &city,
                               const QString &state, const QString &zip, const QString &phone, const QString &email,
                               const QString &contact, const QString &fax, const QString &url, const QString &notes)
{
    const QString member = QStringLiteral("AddTransCo");
    // Only the name is checked against the placeholder here. A taken key is caught by ON CONFLICT
    // DO NOTHING and yields 0 rows.
    if (hasPlaceholderName(transCo, Schema::PlaceholderTransCo))
        return false;
    SqlTransaction transaction(*m_db, member);
    const int added = execute(
        member,
        QStringLiteral("INSERT INTO tblTransCo (TransCoID, TransCo, TransCoAdd1, TransCoAdd2, TransCoCity, "
                       "TransCoState, TransCoZip, TransCoContact, TransCoPhone, TransCoFAX, TransCoEmail, TransCoURL, "
                       "InsBegins, InsEnds, TransNotes) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) "
                       "ON CONFLICT DO NOTHING"),
        {transCoId, transCo, add1, add2, city, state, zip, contact, phone, fax, email, url, insBegins, insEnds, notes});
    transaction.commit();
    return added == 1;
}

bool DataComponent::UpdateTransCo(const QString &transCoId, const QString &transCo, const QString &add1,
                                  const QDate &insBegins, const QDate &insEnds, const QString &add2,
                                  const QString &city, const QString &state, const QString &zip, const QString &phone,
                                  const QString &email, const QString &contact, const QString &fax,
                                  const QString &notes, const QVariant &rowVersion)
{
    const QString member = QStringLiteral("UpdateTransCo");
    if (isPlaceholder(transCoId, Schema::PlaceholderTransCoID)
        || hasPlaceholderName(transCo, Schema::PlaceholderTransCo))
        return false;
    SqlTransaction transaction(*m_db, member);
    // The old insurance end date is read before the update so it can be compared with the new one
    // afterwards.
    QSqlQuery stored = m_db->exec(QStringLiteral("SELECT InsEnds FROM tblTransCo WHERE TransCoID = ?"), {transCoId},
                                  member);
    if (!stored.next())
        return false;
    const QVariant oldEnds = stored.value(0);
    stored.finish();
    // The new date is put in the form it is bound as, so old and new are compared as the database
    // would see them.
    const QVariant newEnds = SqlConnection::bindable(insEnds);
    // TransCoURL is not in this statement, so the stored web address is kept.
    if (execute(member,
                QStringLiteral("UPDATE tblTransCo SET TransCo = ?, TransCoAdd1 = ?, TransCoAdd2 = ?, TransCoCity = ?, "
                               "TransCoState = ?, TransCoZip = ?, TransCoContact = ?, TransCoPhone = ?, "
                               "TransCoFAX = ?, TransCoEmail = ?, InsBegins = ?, InsEnds = ?, TransNotes = ? "
                               "WHERE TransCoID = ? AND RowVersion = ?"),
                {transCo, add1, add2, city, state, zip, contact, phone, fax, email, insBegins, insEnds, notes,
                 transCoId, rowVersion})
        != 1)
        return false;
    // The groups' copies follow; visits keep theirs.
    execute(member, QStringLiteral("UPDATE tblMain SET TransCo = ? WHERE TransCoID = ?"), {transCo, transCoId});
    // Null-ness is compared first, then text. Groups' InsExpires are rewritten only when the
    // company's end date really changed; otherwise each group keeps a date it may have set itself.
    if (oldEnds.isNull() != newEnds.isNull() || oldEnds.toString() != newEnds.toString())
        execute(member, QStringLiteral("UPDATE tblMain SET InsExpires = ? WHERE TransCoID = ?"), {insEnds, transCoId});
    transaction.commit();
    return true;
}

// The name argument is ignored.
bool DataComponent::DeleteTransCo(const QString &transCoId, const QString &)
{
    const QString member = QStringLiteral("DeleteTransCo");
    if (isPlaceholder(transCoId, Schema::PlaceholderTransCoID))
        return false;
    SqlTransaction transaction(*m_db, member);
    const int deleted = execute(member, QStringLiteral("DELETE FROM tblTransCo WHERE TransCoID = ?"), {transCoId});
    if (deleted != 1)
        return false;
    // Groups of the deleted company get the placeholder key and name, with no insurance end date.
    execute(member,
            QStringLiteral("UPDATE tblMain SET TransCoID = ?, TransCo = ?, InsExpires = NULL WHERE TransCoID = ?"),
            {Schema::PlaceholderTransCoID, Schema::PlaceholderTransCo, transCoId});
    transaction.commit();
    return true;
}
