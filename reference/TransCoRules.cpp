/*
 * Builds both transportation company rule tables from one function; they differ only in the name
 * and address messages. Each table is static and built on its first use. The index constants pick
 * rules by their position in that table, so they depend on its order. The table's last rule, for
 * expired insurance, is given the Critical icon and further arguments.
 */
#include "reference/TransCoRules.h"

namespace {

using Rule = EntryRules::Rule<TransCoInput>;

// The rules whose box shows its whole text selected: the placeholder's
// name and a short ZIP code.
constexpr int kUndecided = 1;
// Positions count from 0: name 0, UNDECIDED 1, address 2, city 3, state starting with '-' 4, state
// empty 5, ZIP 6. A rule inserted ahead shifts both constants.
constexpr int kZip = 6;

// A telephone mask holds ten digits: a number is all of them or none.
bool isPartial(int typed)
{
    // 0 digits means no number and 10 a full one; 7 digits is partial and refused.
    return typed != 0 && typed != 10;
}

QList<Rule> table(const QString &nameMessage, const QString &addressMessage)
{
    // The UNDECIDED rule compares in capitals, so "Undecided" is refused too. A ZIP code of "1234"
    // fails as shorter than five. The insurance rule fires when the end date is today or earlier.
    return {
        {[](const TransCoInput &c) { return c.name.isEmpty(); }, nameMessage, QStringLiteral("txtBox(0)")},
        {[](const TransCoInput &c) { return c.name.toUpper() == QLatin1String("UNDECIDED"); },
         QStringLiteral("Only one UNDECIDED is allowed!  "), QStringLiteral("txtBox(0)")},
        {[](const TransCoInput &c) { return c.add1.isEmpty(); }, addressMessage, QStringLiteral("txtBox(1)")},
        {[](const TransCoInput &c) { return c.city.isEmpty(); }, QStringLiteral("Enter the City name.  "),
         QStringLiteral("txtBox(3)")},
        {[](const TransCoInput &c) { return c.state.startsWith(QLatin1Char('-')); },
         QStringLiteral("Please reselect the State or Province"), QStringLiteral("cboBox")},
        {[](const TransCoInput &c) { return c.state.isEmpty(); }, QStringLiteral("Select a State or Province.  "),
         QStringLiteral("cboBox")},
        {[](const TransCoInput &c) { return c.zip.size() < 5; }, QStringLiteral("Enter a valid Postal ZIP code.  "),
         QStringLiteral("txtBox(4)")},
        {[](const TransCoInput &c) { return c.contact.isEmpty(); }, QStringLiteral("Enter a Contact name.  "),
         QStringLiteral("txtBox(5)")},
        // A number with positions left unfilled would be stored as another one.
        {[](const TransCoInput &c) { return isPartial(c.phoneTyped); },
         QStringLiteral("Enter a complete Telephone number or none.  "), QStringLiteral("mskBox(0)")},
        {[](const TransCoInput &c) { return isPartial(c.faxTyped); },
         QStringLiteral("Enter a complete Fax number or none.  "), QStringLiteral("mskBox(1)")},
        {[](const TransCoInput &c) { return c.insEnds <= c.today; },
         QStringLiteral("WARNING - Insurance Has Expired - WARNING "), QStringLiteral("datBox(1)"), false,
         MsgBox::Icon::Critical, QString(), true},
    };
}

} // namespace

const QList<Rule> &TransCoRules::rules(Window window)
{
    // Both tables are built once, on the first call, whichever window asks.
    static const QList<Rule> entry =
        table(QStringLiteral("Enter a valid Transportation Company Name.  "),
              QStringLiteral("Enter company's main address in first Address field.  "));
    static const QList<Rule> update =
        table(QStringLiteral("Enter a valid Motor Coach Company Name.  "),
              QStringLiteral("Enter company's main address in first Address field. "));
    // Any window other than Entry gets the update table.
    return window == Window::Entry ? entry : update;
}

bool TransCoRules::selectsText(int rule)
{
    // The index is the position returned by EntryRules::firstBroken.
    return rule == kUndecided || rule == kZip;
}
