#pragma once
// What the tests of the group windows share beyond the window helpers:
// databases with the shipped postal data, reading a stored group back, and
// filling the new-group window with a group that passes every rule.
#include "groups/frmAddNewGroup.h"
#include "platform/Clock.h"
#include "shell/ListViewFill.h"
#include "shared/modShared.h"
#include "support/DbProbe.h"
#include "support/WindowTestKit.h"
#include "zelvo/DataComponent.h"
#include "zelvo/Schema.h"
#include "zelvo/SqlConnection.h"
#include "zelvo/testing/Fixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTreeWidget>
#include <QtTest>

namespace GroupTestKit {

using namespace WindowTestKit;

inline QString shippedZipCodes()
{
    return QStringLiteral(ORVANTA_ZIPCODES_FILE);
}

// A copy of an empty database holding the shipped postal data (made once
// per test program), at folder/Zelvo.mdb.
inline QString postalDatabase(const QString &folder)
{
    static QTemporaryDir store;
    static const QString made = Schema::createDatabase(store.path(), shippedZipCodes());
    QDir().mkpath(folder);
    const QString file = Schema::filePath(folder);
    QFile::copy(made, file);
    QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
    return file;
}

// The standard fixture with the shipped postal data added.
inline QString fixtureWithPostalData(const QString &folder)
{
    const QString file = Fixture::build(folder, Clock::today());
    SqlConnection db(file);
    SqlTransaction transaction(db, QStringLiteral("test"));
    Schema::loadZipCodes(db, shippedZipCodes());
    transaction.commit();
    return file;
}

// Every column of a tblMain row ({} when there is none).
inline QVariantMap groupRow(const QString &file, const QString &groupId)
{
    return DbProbe::record(file, QStringLiteral("SELECT * FROM tblMain WHERE GroupID = ?"), {groupId});
}

// The group's version, as the update window reads it with its list.
inline QVariant groupVersion(const QString &file, const QString &groupId)
{
    return DbProbe::rowVersion(file, QStringLiteral("tblMain"), QStringLiteral("GroupID"), groupId);
}

inline int groupCount(const QString &file)
{
    return DbProbe::count(file, QStringLiteral("SELECT COUNT(*) FROM tblMain"));
}

// A group that passes every rule, on the standard fixture's lists.
inline void fillValidGroup(QWidget *w, const QString &company = QStringLiteral("Desert Sun Coaches"),
                           const QString &agent = QStringLiteral("Maria Lopez"))
{
    pick(cboBox(w, 0), company);
    txtBox(w, 0)->setText(QStringLiteral("Highland Bridge Club"));
    txtBox(w, 1)->setText(QStringLiteral("Ruth Miller"));
    txtBox(w, 2)->setText(QStringLiteral("12 Oak Street"));
    txtBox(w, 4)->setText(QStringLiteral("89101"));
    pick(cboBox(w, 1), QStringLiteral("NV"));
    cboBox(w, 2)->setEditText(QStringLiteral("Las Vegas"));
    mskBox(w, 0)->setText(QStringLiteral("702"));
    mskBox(w, 1)->setText(QStringLiteral("5551234"));
    pick(cboBox(w, 3), QStringLiteral("Weekly"));
    pick(cboBox(w, 4), agent);
}

// One field of every row of a set.
inline QStringList column(RowSet rows, const char *field)
{
    QStringList values;
    for (rows.moveFirst(); !rows.eof(); rows.moveNext())
        values << rows.text(QString::fromLatin1(field));
    return values;
}

// Clicks the line of a list view whose key that is.
inline void clickLine(QTreeWidget *list, const QString &key)
{
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        QTreeWidgetItem *line = list->topLevelItem(i);
        if (ListViewFill::keyOf(line) == key) {
            list->setCurrentItem(line);
            emit list->itemClicked(line, 0);
            return;
        }
    }
    qFatal("no line %s", qPrintable(key));
}

// Groups for deleting: "kestrel club" (B2.67, Reno NV) with only a past, a
// departed and a cancelled visit and a contract, an empty area code and no
// trips; "Wren Club" (B5.34) with a visit booked for today.
inline QString deletionDatabase(const QString &folder)
{
    const QString file = Schema::createDatabase(folder);
    const QDate t = Clock::today();
    Fixture::Writer w(file);
    w.add(Fixture::Group{.id = QStringLiteral("B2.67"), .name = QStringLiteral("kestrel club"),
                         .city = QStringLiteral("Reno"), .state = QStringLiteral("NV")});
    w.exec(QStringLiteral("UPDATE tblMain SET AreaCode = NULL, Trips = NULL WHERE GroupID = 'B2.67'"));
    w.add(Fixture::Visit{.groupId = QStringLiteral("B2.67"), .confNo = QStringLiteral("3.36"), .date = t.addDays(-9)});
    w.add(Fixture::Visit{.groupId = QStringLiteral("B2.67"), .confNo = QStringLiteral("5.04"), .date = t});
    w.add(Fixture::Departure{.groupId = QStringLiteral("B2.67"), .confNo = QStringLiteral("5.04"), .departDate = t});
    w.add(Fixture::Visit{.groupId = QStringLiteral("B2.67"), .confNo = QStringLiteral("6.72"), .date = t.addDays(4)});
    w.add(Fixture::Cancellation{.groupId = QStringLiteral("B2.67"), .confNo = QStringLiteral("6.72"),
                                .cancelledOn = t});
    w.add(Fixture::Contract{.contractId = QStringLiteral("3.52"), .groupId = QStringLiteral("B2.67"),
                            .confNo = QStringLiteral("3.36")});
    w.add(Fixture::Group{.id = QStringLiteral("B5.34"), .name = QStringLiteral("Wren Club")});
    w.add(Fixture::Visit{.groupId = QStringLiteral("B5.34"), .confNo = QStringLiteral("8.4"), .date = t});
    return file;
}

// The rows of the tables a deletion leaves alone: visits, departures,
// cancellations, contracts.
inline QList<int> historyCounts(const QString &file)
{
    QList<int> counts;
    for (const char *table : {"tblNewVisits", "tblDepartures", "tblCancel", "tblContract"})
        counts << DbProbe::count(file, QStringLiteral("SELECT COUNT(*) FROM %1").arg(QString::fromLatin1(table)));
    return counts;
}

} // namespace GroupTestKit
