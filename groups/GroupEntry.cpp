/*
 * Turns a new-group entry into checks and a stored record. rules() returns a static, ordered table
 * of rules. Each rule's test is true when the entry is wrong, and the rule carries a message and
 * the name of the control it concerns; the insurance rule carries one more flag. groupRecord then
 * fills the GroupCell list and the numeric fields of a GroupRecord from a GroupEntry, with flag
 * giving "YES"/"NO" and wholeOrZero reading numbers. tripsPerYear turns a schedule name into a
 * yearly count as text.
 */
#include "groups/GroupEntry.h"

#include "platform/Error.h"
#include "shared/modShared.h"
#include "shell/EntryForm.h"
#include "zelvo/DataComponent.h"

#include <QHash>

namespace {

using Rule = EntryRules::Rule<GroupEntry>;
using GroupRules::flag;
using GroupRules::wholeOrZero;

} // namespace

// Only a type mismatch becomes 0: a text such as "abc" gives 0. Any other AppError, an overflow
// among them, is thrown again to the caller.
int GroupRules::wholeOrZero(const QString &text)
{
    try {
        return EntryForm::wholeNumber(text);
    } catch (const AppError &error) {
        if (error.number() != ErrorNumber::TypeMismatch)
            throw;
        return 0;
    }
}

QString GroupRules::flag(bool set)
{
    return set ? QStringLiteral("YES") : QStringLiteral("NO");
}

const QList<Rule> &GroupRules::rules()
{
    // Built once, on the first call, and shared by every later call. Each rule pairs its test with
    // a message and a control name. The insurance rule's fourth value, true, marks it as the one
    // that asks rather than refuses. Its test passes when the company has no end date (the date is
    // invalid).
    static const QList<Rule> table = {
        {[](const GroupEntry &e) { return e.state.startsWith(QLatin1Char('-')); },
         QStringLiteral("Please reselect the State or Province"), QStringLiteral("cboBox(1)")},
        {[](const GroupEntry &e) { return e.insExpires.isValid() && e.insExpires < e.today; },
         InsuranceExpired, QStringLiteral("cmdClear"), true},
        {[](const GroupEntry &e) { return e.transCo.isEmpty(); },
         QStringLiteral("Select a Transportation Company.  "), QStringLiteral("cboBox(0)")},
        {[](const GroupEntry &e) { return e.groupName.size() < 3; },
         QStringLiteral("Enter a valid Group Name.  "), QStringLiteral("txtBox(0)")},
        {[](const GroupEntry &e) { return e.contact.size() < 3; },
         QStringLiteral("Enter Group's Contact person.  "), QStringLiteral("txtBox(1)")},
        {[](const GroupEntry &e) { return e.add1.size() < 3; },
         QStringLiteral("Enter a valid main address.  "), QStringLiteral("txtBox(2)")},
        {[](const GroupEntry &e) { return e.zip.size() < 5 || e.zip.size() > 6; },
         QStringLiteral("Enter a valid Zip Code.  "), QStringLiteral("txtBox(4)")},
        {[](const GroupEntry &e) { return e.city.size() < 2; },
         QStringLiteral("Select a City.  "), QStringLiteral("cboBox(2)")},
        // The city is stored without its state and postal code, and the
        // group update shows it in a box of 35 characters.
        {[](const GroupEntry &e) {
             // A copy is needed because TextBeforeComma takes a modifiable string while the entry
             // is const. For "Reno, NV 89501" it measures only "Reno".
             QString city = e.city;
             return TextBeforeComma(city).size() > 35;
         },
         QStringLiteral("A City takes at most 35 characters.  \nShorten its name.  "), QStringLiteral("cboBox(2)")},
        // Stored in capitals, as the group update stores it: a letter may grow
        // there ("ß" becomes "SS").
        {[](const GroupEntry &e) {
             QString city = e.city;
             // Both city rules run: the plain length gets its own message first, and this one
             // catches only names that pass the plain check but grow when put in capitals.
             return TextBeforeComma(city).toUpper().size() > 35;
         },
         QStringLiteral("A City takes at most 35 characters once in capitals.  \nShorten its name.  "),
         QStringLiteral("cboBox(2)")},
        {[](const GroupEntry &e) { return e.state.size() < 2; },
         QStringLiteral("Enter a State or Province.  "), QStringLiteral("cboBox(1)")},
        {[](const GroupEntry &e) { return e.areaCode.size() < 3 || !EntryForm::isNumeric(e.areaCode); },
         QStringLiteral("Enter a valid Area Code.  "), QStringLiteral("mskBox(0)")},
        // Only the digits typed count: the hyphen of the mask is no part of the number.
        {[](const GroupEntry &e) { return e.phoneTyped < 7; },
         QStringLiteral("Enter a Telephone number! (formatted like 000-0000)  "), QStringLiteral("mskBox(1)")},
        // A fax with a position left unfilled would be stored as another number.
        {[](const GroupEntry &e) { return e.faxTyped != 0 && e.faxTyped != 10; },
         QStringLiteral("Enter a complete Fax number or none.  "), QStringLiteral("mskBox(2)")},
        {[](const GroupEntry &e) { return e.schedule.size() < 5; },
         QStringLiteral("Select a Schedule.  "), QStringLiteral("cboBox(3)")},
        {[](const GroupEntry &e) { return e.agent.isEmpty(); },
         QStringLiteral("Select a Sales Agent.  "), QStringLiteral("cboBox(4)")},
        {[](const GroupEntry &e) { return e.arrivalTime.size() < 3; },
         QStringLiteral("Select Preferred Arrival Time.  "), QStringLiteral("cboBox(5)")},
        {[](const GroupEntry &e) { return e.tripType.size() < 3; },
         QStringLiteral("Select a Trip Type.  "), QStringLiteral("cboBox(6)")},
        {[](const GroupEntry &e) { return e.arrivalDay.size() < 3; },
         QStringLiteral("Select Preferred Arrival Day.  "), QStringLiteral("cboBox(7)")},
        {[](const GroupEntry &e) { return !TrimBlanks(e.miles).isEmpty() && !EntryForm::isAmount(e.miles); },
         QStringLiteral("Enter approximate miles traveled 1-way \nor zero if you don't know.  "),
         QStringLiteral("txtBox(8)")},
        // Miles are a whole number within 16 bits: no fraction, nothing beyond 32767.
        {[](const GroupEntry &e) { return !e.miles.isEmpty() && !EntryForm::isCount(e.miles); },
         QStringLiteral("1-Way Miles must be a number!  "), QStringLiteral("txtBox(8)")},
    };
    return table;
}

QString GroupRules::tripsPerYear(const QString &schedule)
{
    // Built once. Keys match exactly, so "weekly" is not "Weekly". Values are texts: "Weekly"
    // gives "52".
    static const QHash<QString, QString> trips = {
        {QStringLiteral("Daily"), QStringLiteral("365")},
        {QStringLiteral("2 Times A Week"), QStringLiteral("104")},
        {QStringLiteral("3 Times A Week"), QStringLiteral("156")},
        {QStringLiteral("4 Times A Week"), QStringLiteral("208")},
        {QStringLiteral("5 Times A Week"), QStringLiteral("260")},
        {QStringLiteral("6 Times A Week"), QStringLiteral("312")},
        {QStringLiteral("Weekly"), QStringLiteral("52")},
        {QStringLiteral("SemiMonthly"), QStringLiteral("24")},
        {QStringLiteral("Monthly"), QStringLiteral("12")},
        {QStringLiteral("Quarterly"), QStringLiteral("4")},
        {QStringLiteral("SemiAnnual"), QStringLiteral("2")},
        {QStringLiteral("Annual"), QStringLiteral("1")},
    };
    // Any name not in the table, the empty one included, gives "1".
    return trips.value(schedule, QStringLiteral("1"));
}

GroupRecord groupRecord(const GroupEntry &e)
{
    GroupRecord r;
    QStringList &c = r.cells;
    // Sized to GroupCell::Count so every index below exists. Cells not set here, the key among
    // them, stay empty.
    c.resize(GroupCell::Count);
    c[GroupCell::TransCo] = e.transCo;
    c[GroupCell::TransCoID] = e.transCoId;
    c[GroupCell::GroupName] = e.groupName;
    c[GroupCell::Add1] = e.add1;
    c[GroupCell::Add2] = e.add2;
    QString city = e.city;
    // The same copy, cut and capitals the two city rules measured, so a city that passed them fits
    // its 35 characters. "Reno, NV" is stored as "RENO".
    c[GroupCell::City] = TextBeforeComma(city).toUpper();
    c[GroupCell::State] = e.state;
    c[GroupCell::Zip] = e.zip.toUpper();
    c[GroupCell::Phone1] = e.phone;
    c[GroupCell::Fax] = e.fax;
    c[GroupCell::Contact] = e.contact;
    c[GroupCell::Email] = e.email.toLower();
    c[GroupCell::URL] = e.url.toLower();
    c[GroupCell::Schedule] = e.schedule;
    c[GroupCell::Agent] = e.agent;
    c[GroupCell::Insurance] = flag(e.insuranceVerified);
    c[GroupCell::Reserve] = flag(e.reserve);
    // Active is always the opposite of Reserve, so a group held in reserve is stored as inactive.
    c[GroupCell::Active] = flag(!e.reserve);
    c[GroupCell::Junket] = e.airJunket ? QStringLiteral("AIR") : QStringLiteral("BUS");
    // An empty tax number is stored as a marker text with a leading blank.
    c[GroupCell::TaxID] = e.taxId.isEmpty() ? QStringLiteral(" NO TAX NUMBER") : e.taxId;
    c[GroupCell::PrefTime] = e.arrivalTime;
    c[GroupCell::PrefDay] = e.arrivalDay;
    c[GroupCell::TripType] = e.tripType;
    c[GroupCell::IsCorp] = flag(e.incorporated);
    c[GroupCell::Leisure] = flag(e.leisure);
    c[27] = QStringLiteral("N/A");
    c[GroupCell::W9] = QStringLiteral("NO");

    QString notes = e.notes;
    // Empty notes become " - ". Any other notes lose their carriage returns.
    r.notes = notes.isEmpty() ? QStringLiteral(" - ") : StripCarriageReturns(notes);
    r.insExpires = e.insExpires;
    // Empty miles give 0 without a read. Otherwise a text beyond 16 bits throws through
    // wholeOrZero, and a non-number gives 0.
    r.miles = e.miles.isEmpty() ? 0 : wholeOrZero(e.miles);
    r.areaCode = wholeOrZero(e.areaCode);
    // Read from the trips label. When it reads 0 or is no number, the record takes 1, so the count
    // is never 0.
    r.tripsPerYear = wholeOrZero(e.tripsPerYear);
    if (r.tripsPerYear == 0)
        r.tripsPerYear = 1;
    r.taxRate = e.taxRate;
    return r;
}
