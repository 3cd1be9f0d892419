/*
 * Checks and builds the record for saving changes to an existing group. rules() returns a static,
 * ordered table of rules for a GroupUpdate; a rule's test is true when the edit is wrong. The last
 * rule shows the Expired text with a critical icon and its own title, and fires only when
 * insurance is marked current but hasExpired says the date has passed. groupUpdateRecord copies
 * the edited values into the GroupCell list. For the telephone and fax it keeps the stored values
 * unless their mask was touched, and it takes trips per year from the schedule name through
 * GroupRules.
 */
#include "groups/GroupUpdate.h"

#include "groups/GroupEntry.h"
#include "shared/modShared.h"
#include "shell/EntryForm.h"
#include "zelvo/DataComponent.h"

namespace {

using Rule = EntryRules::Rule<GroupUpdate>;

// A telephone mask holds ten digits: a number is all of them or none.
bool isPartial(const GroupUpdate::Phone &phone)
{
    // Seven typed digits, for example, count as partial. Both 0 and 10 are accepted.
    return phone.digits != 0 && phone.digits != 10;
}

} // namespace

bool GroupUpdateRules::hasExpired(const QDate &expires, const QDate &today)
{
    // An invalid date counts as expired, and so does one equal to today, because the test is <=.
    return !expires.isValid() || expires <= today;
}

const QList<Rule> &GroupUpdateRules::rules()
{
    // Built once and shared. The miles rules run in turn: a text that is no number gets the first
    // message, and a number that is not a whole count of zero or more gets the second. The final
    // rule's extra values carry its icon, title and flags and leave its control name empty.
    static const QList<Rule> table = {
        {[](const GroupUpdate &u) { return u.groupName.size() < 3; },
         QStringLiteral("Enter a valid Group Name.  "), QStringLiteral("txtBox(0)")},
        {[](const GroupUpdate &u) { return u.contact.size() < 3; },
         QStringLiteral("Enter the Group Contact's name."), QStringLiteral("txtBox(1)")},
        {[](const GroupUpdate &u) { return u.add1.size() < 3; },
         QStringLiteral("Enter Group's main address in first Address field.  "), QStringLiteral("txtBox(2)")},
        {[](const GroupUpdate &u) { return u.zip.size() < 5 || u.zip.size() > 6; },
         QStringLiteral("Enter a valid Postal ZIP code.  "), QStringLiteral("txtBox(5)")},
        {[](const GroupUpdate &u) { return u.city.size() < 2; },
         QStringLiteral("Please enter a valid City name.  "), QStringLiteral("txtBox(4)")},
        {[](const GroupUpdate &u) { return u.taxFormOnFile && u.taxId == QLatin1String("NO TAX NUMBER"); },
         QStringLiteral("You have checked Tax Form On File but Tax No. shows \"NO TAX NUMBER\"  "),
         QStringLiteral("txtBox(10)")},
        {[](const GroupUpdate &u) { return !u.miles.isEmpty() && !EntryForm::isNumeric(u.miles); },
         QStringLiteral("1-Way Miles must be a number!  "), QStringLiteral("txtBox(11)")},
        {[](const GroupUpdate &u) { return !u.miles.isEmpty() && !EntryForm::isCount(u.miles); },
         QStringLiteral("Enter 1-Way Miles as a whole number of zero or more.  "), QStringLiteral("txtBox(11)")},
        {[](const GroupUpdate &u) { return u.state.size() < 2; },
         QStringLiteral("Enter a State or Province.  "), QStringLiteral("cboBox(0)")},
        // The line between the state and the province codes is no state.
        {[](const GroupUpdate &u) { return u.state.startsWith(QLatin1Char('-')); },
         QStringLiteral("Please reselect the State or Province"), QStringLiteral("cboBox(0)")},
        {[](const GroupUpdate &u) { return u.agent.isEmpty(); },
         QStringLiteral("Select a Sales Agent.  "), QStringLiteral("cboBox(1)")},
        {[](const GroupUpdate &u) { return u.tripType.size() < 3; },
         QStringLiteral("Select a Trip Type.  "), QStringLiteral("cboBox(2)")},
        {[](const GroupUpdate &u) { return u.prefDay.size() < 3; },
         QStringLiteral("Select Preferred Arrival Day.  "), QStringLiteral("cboBox(3)")},
        {[](const GroupUpdate &u) { return u.prefTime.size() < 3; },
         QStringLiteral("Select Preferred Arrival Time.  "), QStringLiteral("cboBox(4)")},
        {[](const GroupUpdate &u) { return u.transCo.isEmpty(); },
         QStringLiteral("Select a Transportation Company.  "), QStringLiteral("cboBox(5)")},
        {[](const GroupUpdate &u) { return u.schedule.size() < 5; },
         QStringLiteral("Select a Schedule.  "), QStringLiteral("cboBox(6)")},
        {[](const GroupUpdate &u) { return isPartial(u.telephone); },
         QStringLiteral("Enter a complete Telephone number or none.  "), QStringLiteral("mskBox(0)")},
        {[](const GroupUpdate &u) { return isPartial(u.fax); },
         QStringLiteral("Enter a complete Fax number or none.  "), QStringLiteral("mskBox(1)")},
        {[](const GroupUpdate &u) { return u.insuranceCurrent && hasExpired(u.insExpires, u.today); },
         Expired, QString(), false, MsgBox::Icon::Critical, ExpiredTitle, true, true},
    };
    return table;
}

GroupUpdateRecord groupUpdateRecord(const GroupUpdate &u)
{
    GroupUpdateRecord r;
    QStringList &c = r.cells;
    c.resize(GroupCell::Count);
    c[GroupCell::GroupID] = u.groupId;
    c[GroupCell::GroupName] = u.groupName;
    c[GroupCell::Add1] = u.add1;
    c[GroupCell::Add2] = u.add2;
    c[GroupCell::City] = u.city.toUpper();
    c[GroupCell::State] = u.state;
    c[GroupCell::Zip] = u.zip.toUpper();
    // Untouched masks keep the stored area code and number. A touched telephone with no digits
    // leaves the area code at 0 and Phone1 empty. Partial numbers have already been refused by the
    // rules.
    if (u.telephone.touched) {
        // "702-555-0100": the area code, then the number as stored (###-####).
        if (u.telephone.digits == 10) {
            // For "702-555-0100" the area code is 702, from the first three characters, and Phone1
            // is "555-0100", the last eight.
            r.areaCode = u.telephone.typed.left(3).toInt();
            c[GroupCell::Phone1] = u.telephone.typed.right(8);
        }
    } else {
        r.areaCode = u.storedAreaCode;
        c[GroupCell::Phone1] = u.storedPhone1;
    }
    // A touched fax is stored as the mask reads it. The rules allow only all ten digits or none.
    c[GroupCell::Fax] = u.fax.touched ? u.fax.typed : u.storedFax;
    c[GroupCell::Email] = u.email.toLower();
    c[GroupCell::URL] = u.url.toLower();
    c[GroupCell::Contact] = u.contact;
    c[GroupCell::Schedule] = u.schedule;
    c[GroupCell::Agent] = u.agent;
    c[GroupCell::Insurance] = GroupRules::flag(u.insuranceCurrent);
    // Unchecked bus means "AIR".
    c[GroupCell::Junket] = u.bus ? QStringLiteral("BUS") : QStringLiteral("AIR");
    c[GroupCell::IsCorp] = GroupRules::flag(u.incorporated);
    c[GroupCell::PrefTime] = u.prefTime;
    c[GroupCell::PrefDay] = u.prefDay;
    c[GroupCell::TripType] = u.tripType;
    c[GroupCell::TaxID] = u.taxId;
    c[GroupCell::TransCo] = u.transCo;
    c[GroupCell::TransCoID] = u.transCoId;
    c[GroupCell::Active] = GroupRules::flag(!u.inactive);
    // Reserve mirrors inactive, and Active is its opposite.
    c[GroupCell::Reserve] = GroupRules::flag(u.inactive);
    c[GroupCell::W9] = GroupRules::flag(u.taxFormOnFile);

    QString notes = u.notes;
    // Unlike a new group, empty notes stay empty here.
    r.notes = StripCarriageReturns(notes);
    r.insExpires = u.insExpires;
    // Empty miles give 0. A text beyond 16 bits throws through wholeOrZero.
    r.miles = u.miles.isEmpty() ? 0 : GroupRules::wholeOrZero(u.miles);
    // The count comes from the schedule name and not from any label. An unknown name gives 1, and
    // "Monthly" gives 12.
    r.tripsPerYear = GroupRules::tripsPerYear(u.schedule).toInt();
    return r;
}
