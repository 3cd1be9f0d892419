/*
 * Holds the offer package windows' rule tables over PackageInput. Both tables require the name,
 * code and value, a value that is a number not below zero, and two valid dates. Both also refuse
 * an end date before today or before the start date. The entry table is static and built once. The
 * update table is built anew on each call, because one of its messages contains the day count of
 * the input it is built for. The two tables name the value and code boxes the other way round.
 */
#include "reference/PackageRules.h"

#include "shared/modShared.h"
#include "shell/EntryForm.h"

namespace {

using Rule = EntryRules::Rule<PackageInput>;

bool blank(const QString &text)
{
    return TrimBlanks(text).isEmpty();
}

// A value that reads as a number of the locale, zero or more.
bool badValue(const QString &text)
{
    // The || stops at a non-numeric text, so valueOf is only reached for numbers: "-1" is refused
    // for being below zero, "0" passes.
    return !EntryForm::isNumeric(text) || EntryForm::valueOf(text) < 0;
}

// Shared by both tables for an end date before the start date.
const QString kEndBeforeStart = QStringLiteral("End Date is earlier than the Start date!  ");

} // namespace

const QList<Rule> &PackageRules::entryRules()
{
    static const QString required =
        QStringLiteral("One or more of the required fields are empty!\nThe cursor will be located in the field "
                       "requiring input.  ");
    // The value box has two rules: a blank value gets the shared required message, and a value
    // that is not a non-negative number gets its own message; both focus txtBox(2).
    static const QList<Rule> table = {
        {[](const PackageInput &p) { return blank(p.name); }, required, QStringLiteral("txtBox(0)")},
        {[](const PackageInput &p) { return blank(p.code); }, required, QStringLiteral("txtBox(1)")},
        {[](const PackageInput &p) { return blank(p.value); }, required, QStringLiteral("txtBox(2)")},
        {[](const PackageInput &p) { return badValue(p.value); },
         QStringLiteral("Enter a valid Offer Value or zero for no value. "), QStringLiteral("txtBox(2)")},
        {[](const PackageInput &p) { return !p.starts.isValid(); }, QStringLiteral("Enter a valid Start Date.  "),
         QStringLiteral("datPik(0)")},
        {[](const PackageInput &p) { return !p.expires.isValid(); }, QStringLiteral("Enter a valid End Date.  "),
         QStringLiteral("datPik(1)")},
        {[](const PackageInput &p) { return p.expires < p.today; }, QStringLiteral("End Date is earlier than today!  "),
         QStringLiteral("datPik(1)")},
        {[](const PackageInput &p) { return p.expires < p.starts; }, kEndBeforeStart, QStringLiteral("datPik(1)")},
    };
    return table;
}

QList<Rule> PackageRules::updateRules(const PackageInput &input)
{
    static const QString required =
        QStringLiteral("One or more required fields are empty.\nThe cursor will be located in the field requiring "
                       "input.  ");
    // daysTo is positive when the end date lies behind today: an end on the 1st with today the 4th
    // gives 3. Either date invalid gives 0. The message is fixed when the table is built, so the
    // table must check the same input it was built from.
    const qint64 daysBehind = input.expires.isValid() && input.today.isValid() ? input.expires.daysTo(input.today) : 0;
    return {
        {[](const PackageInput &p) { return blank(p.name); }, required, QStringLiteral("txtBox(0)")},
        {[](const PackageInput &p) { return blank(p.value); }, required, QStringLiteral("txtBox(1)")},
        {[](const PackageInput &p) { return blank(p.code); }, required, QStringLiteral("txtBox(2)")},
        {[](const PackageInput &p) { return badValue(p.value); },
         QStringLiteral("Enter Package Value or a zero for no value. "), QStringLiteral("txtBox(1)")},
        {[](const PackageInput &p) { return !p.starts.isValid(); }, QStringLiteral("Select a Start Date.  "),
         QStringLiteral("datPik(0)")},
        {[](const PackageInput &p) { return !p.expires.isValid(); }, QStringLiteral("Select an End Date.  "),
         QStringLiteral("datPik(1)")},
        {[](const PackageInput &p) { return p.expires < p.today; },
         QStringLiteral("End Date is %1 day(s) earlier than today!  ").arg(daysBehind), QStringLiteral("datPik(1)")},
        {[](const PackageInput &p) { return p.expires < p.starts; }, kEndBeforeStart, QStringLiteral("datPik(1)")},
    };
}
