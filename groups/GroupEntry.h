#pragma once
#include "shell/EntryRules.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

// The new-group window's inputs as plain values, the rules its save checks
// and the record it stores. The window reads its controls into a GroupEntry
// (once before the check, untrimmed; once for the record, after trimming).
struct GroupEntry
{
    QString transCo;        // cboBox(0)
    QString transCoId;      // the chosen company's key
    QDate insExpires;       // datBox; invalid when the company has no insurance end date
    QString groupName;      // txtBox(0)
    QString contact;        // txtBox(1)
    QString add1;           // txtBox(2)
    QString add2;           // txtBox(3)
    QString zip;            // txtBox(4)
    QString state;          // cboBox(1)
    QString city;           // cboBox(2)
    QString areaCode;       // mskBox(0), as a masked box reads
    QString phone;          // mskBox(1), as a masked box reads
    int phoneTyped = 0;     // the digits typed into mskBox(1)
    QString fax;            // mskBox(2), as a masked box reads
    int faxTyped = 0;       // the digits typed into mskBox(2)
    QString email;          // txtBox(6)
    QString url;            // txtBox(7)
    QString schedule;       // cboBox(3)
    QString tripsPerYear;   // lblTripsYear
    QString agent;          // cboBox(4)
    bool insuranceVerified = false; // chkBox(0)
    bool reserve = false;           // chkBox(1)
    bool leisure = false;           // chkBox(2)
    bool airJunket = false;         // chkBox(3)
    bool incorporated = false;      // chkBox(4)
    QString miles;          // txtBox(8)
    QString taxId;          // txtBox(9)
    QString arrivalTime;    // cboBox(5)
    QString tripType;       // cboBox(6)
    QString arrivalDay;     // cboBox(7)
    QString notes;          // rtBox
    double taxRate = 0;
    QDate today;
};

namespace GroupRules {

inline const QString InsuranceExpired =
    QStringLiteral("The insurance has expired. \n\nDo you want to continue to add this group? ");

// The eighteen rules in their order; the insurance rule asks instead of refusing.
const QList<EntryRules::Rule<GroupEntry>> &rules();

// Trips per year of a schedule name (exact case): "Daily" 365 ... "Annual" 1,
// any other name "1".
QString tripsPerYear(const QString &schedule);

// A whole number of a save; a text that is no number gives 0, one beyond 16
// bits throws AppError(EntryForm::OverflowError).
int wholeOrZero(const QString &text);
// "YES" or "NO".
QString flag(bool set);

} // namespace GroupRules

// What AddGroup receives.
struct GroupRecord
{
    QStringList cells;      // GroupCell: 30 texts; the key (cell 26) is drawn last
    QString notes;
    QDate insExpires;
    int miles = 0;
    int areaCode = 0;
    int tripsPerYear = 0;
    double taxRate = 0;
};

// The record of a group entry, every cell but the key. Numbers that do not
// read as numbers are 0 (trips per year then 1); a number beyond 16 bits
// throws AppError(EntryForm::OverflowError).
GroupRecord groupRecord(const GroupEntry &entry);
