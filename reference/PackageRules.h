#pragma once
#include "shell/EntryRules.h"

#include <QDate>
#include <QList>
#include <QString>

// The offer package windows' inputs as plain values and the rules their
// saves check.
struct PackageInput
{
    QString name;   // the name box
    QString code;   // the code box
    QString value;  // the value box, as typed
    QDate starts;
    QDate expires;
    QDate today;
};

namespace PackageRules {

// The entry window's rules: name, code and value required, the value a
// number not below zero, the end date neither before today nor before the
// start date. Focus names: txtBox(0) name, txtBox(1) code, txtBox(2) value.
const QList<EntryRules::Rule<PackageInput>> &entryRules();

// The update window's rules, for the input given (one message counts the
// days the end date lies behind today): name, value and code required, the
// value a number not below zero, the end date neither before today nor
// before the start date. Focus names: txtBox(0) name, txtBox(1) value,
// txtBox(2) code.
QList<EntryRules::Rule<PackageInput>> updateRules(const PackageInput &input);

// The text of a refused name or code.
inline const QString Duplicate =
    QStringLiteral("There is already an Offer Package or Offer Code matching this one in the database!  ");

} // namespace PackageRules
