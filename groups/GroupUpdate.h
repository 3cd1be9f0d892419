#pragma once
#include "shell/EntryRules.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

// The group update window's inputs as plain values (read after the text
// boxes were trimmed), the rules of its save and the record it writes back.
struct GroupUpdate
{
    QString groupId;        // lblID, the selected group
    QString groupName;      // txtBox(0)
    QString contact;        // txtBox(1)
    QString add1;           // txtBox(2)
    QString add2;           // txtBox(3)
    QString city;           // txtBox(4)
    QString zip;            // txtBox(5)
    QString email;          // txtBox(8)
    QString url;            // txtBox(9)
    QString taxId;          // txtBox(10)
    QString miles;          // txtBox(11)
    // A masked box: its value as typed ("702-555-01"), the digits typed,
    // and whether the user changed it since the row click; an untouched box
    // writes the stored value back, which the box may not be able to show.
    struct Phone
    {
        QString typed;
        int digits = 0;
        bool touched = false;
    };
    Phone telephone;        // mskBox(0)
    QVariant storedAreaCode;
    QString storedPhone1;
    Phone fax;              // mskBox(1)
    QString storedFax;
    QString state;          // cboBox(0)
    QString agent;          // cboBox(1)
    QString tripType;       // cboBox(2)
    QString prefDay;        // cboBox(3)
    QString prefTime;       // cboBox(4)
    QString transCo;        // cboBox(5)
    QString transCoId;      // the chosen company's key
    QString schedule;       // cboBox(6)
    QDate insExpires;       // the date lblInsExp shows; invalid when none
    bool insuranceCurrent = false; // chkBox(0)
    bool taxFormOnFile = false;    // chkBox(1)
    bool incorporated = false;     // chkBox(2)
    bool inactive = false;         // chkBox(3)
    bool bus = false;              // optButton(0)
    QString notes;          // rtBox
    QDate today;
};

namespace GroupUpdateRules {

inline const QString ExpiredTitle = QStringLiteral("EXPIRED INSURANCE WARNING");
inline const QString Expired = QStringLiteral(
    "Insurance has expired! \n\nUpdate Insurance Expiration Dates by first closing this \n"
    "form then selecting the Update > Motor Coach option at \nthe Main Menu bar above then reload this form.");

// The rules in their order: the fourteen of the inputs, the "-Canada-"
// line, a telephone and a fax either empty or complete, then the expired
// insurance (a beep and a critical box; the focus stays).
const QList<EntryRules::Rule<GroupUpdate>> &rules();

// Whether an expiry date counts as expired today (a missing one does).
bool hasExpired(const QDate &expires, const QDate &today);

} // namespace GroupUpdateRules

// What UpdateGroup receives.
struct GroupUpdateRecord
{
    QStringList cells;      // GroupCell, the key in cell GroupID
    QString notes;
    QDate insExpires;       // invalid: none
    int miles = 0;
    QVariant areaCode;      // invalid: none
    int tripsPerYear = 0;
};

// The record of the inputs. Miles beyond 16 bits throw
// AppError(EntryForm::OverflowError).
GroupUpdateRecord groupUpdateRecord(const GroupUpdate &update);
