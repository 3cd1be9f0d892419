/*
 * Turns the casino windows' inputs into the checks run at a save and into the texts stored. rules
 * builds the ordered checks, each a predicate on a CasinoInput paired with the message and control
 * to show. updateTexts maps the 26 stored cells to text boxes or to the two state lists, and
 * addTexts starts from that list, puts in the standard times and appends a hotel flag.
 */
#include "property/CasinoRules.h"

#include "shared/modShared.h"
#include "shell/EntryForm.h"

namespace {

// The text box of each stored text; -1 and -2 are the two state lists.
constexpr int kBoxOfCell[26] = {0, 1, 2, 3, -1, 4, 5, 6, 7, 8, 9, 10, 11,
                                12, 13, 14, 15, -2, 16, 17, 18, 19, 20, 21, 22, 23};
// These are cell indices, not box indices: cell 12 reads txtBox(11) and cell 25 reads txtBox(23),
// the two boxes the window also stores in small letters.
constexpr int kEmail1 = 12;
constexpr int kEmail2 = 25;
constexpr int kHotelName = 12; // the text box

// The times the first entry stores unless their "Other" box is ticked:
// cell, "Other" box, standard text.
struct StandardTime
{
    int cell;
    int other;
    const char *text;
};
// Each cell here is the one kBoxOfCell maps to the box that the window's kPairs ties to the same
// "Other" box: cell 9 is txtBox(8), whose "Other" box is chkBox(3).
constexpr StandardTime kStandardTimes[] = {
    {9, 3, "24 - 7"}, {10, 4, "24 - 7"}, {11, 5, "24 - 7"},
    {22, 9, "1:00 PM"}, {23, 10, "4:00 PM"}, {24, 11, "11:00 AM"},
};

bool blank(const QString &text)
{
    return TrimBlanks(text).isEmpty();
}

// Empty, or an amount of 0 or more.
bool validAmount(const QString &text)
{
    return blank(text) || (EntryForm::isNumeric(text) && EntryForm::number(text) >= 0);
}

QString stateText(const QString &entry)
{
    // "-Canada-" heads the provinces but is no state, so choosing it reads as empty and fails the
    // state rule just as no choice does.
    return entry == CasinoRules::Canada ? QString() : entry;
}

EntryRules::Rule<CasinoInput> critical(std::function<bool(const CasinoInput &)> fails, const QString &message,
                                       const QString &control)
{
    EntryRules::Rule<CasinoInput> rule{std::move(fails), message, control};
    rule.icon = MsgBox::Icon::Critical;
    return rule;
}

} // namespace

QList<EntryRules::Rule<CasinoInput>> CasinoRules::rules(const QString &firstMessage)
{
    QList<EntryRules::Rule<CasinoInput>> list;
    // The list order is the order of the checks: ValidateCasino shows only the first broken rule,
    // so boxes 0 to 5 are reported before the state, the times and the amounts.
    for (int box = 0; box <= 5; ++box)
        list << critical([box](const CasinoInput &in) { return blank(in.texts.at(box)); }, firstMessage,
                         QStringLiteral("txtBox(%1)").arg(box));
    list << critical([](const CasinoInput &in) { return stateText(in.state1).isEmpty(); },
                     QStringLiteral("Please select your casino State/Prov. "), QStringLiteral("cboBox(0)"));
    // An "Other" box ticked asks for its time.
    const auto otherNeeds = [&list](int other, int box, const char *message) {
        list << critical([other, box](const CasinoInput &in) { return in.ticked.at(other) && in.texts.at(box).isEmpty(); },
                         QString::fromLatin1(message), QStringLiteral("txtBox(%1)").arg(box));
    };
    otherNeeds(3, 8, "Please enter the opening/closing hours for Mon-Fri. ");
    otherNeeds(4, 9, "Please enter the opening/closing hours for Saturday. ");
    otherNeeds(5, 10, "Please enter the opening/closing hours for Sunday. ");
    otherNeeds(9, 20, "Please enter the Check In time for Sunday - Thursday. ");
    otherNeeds(10, 21, "Please enter the Check In time for Friday - Saturday. ");
    otherNeeds(11, 22, "Please enter the Check Out time. ");
    // The deposit (txtBox(25)) is checked before the baggage fee (txtBox(24)), so with both wrong
    // the deposit message is shown first.
    list << critical([](const CasinoInput &in) { return !validAmount(in.texts.at(25)); },
                     QStringLiteral("Please enter a valid Deposit Amt (0.00 or more). "), QStringLiteral("txtBox(25)"));
    list << critical([](const CasinoInput &in) { return !validAmount(in.texts.at(24)); },
                     QStringLiteral("Please enter a valid Baggage Fee (0.00 or more). "), QStringLiteral("txtBox(24)"));
    return list;
}

QStringList CasinoRules::updateTexts(const CasinoInput &input)
{
    QStringList cells;
    for (int cell = 0; cell < 26; ++cell) {
        const int box = kBoxOfCell[cell];
        // For example, cell 4 maps to -1 and takes the first state list, cell 17 maps to -2 and
        // takes the second, and cell 5 takes txtBox(4).
        QString text = box == -1 ? stateText(input.state1) : box == -2 ? stateText(input.state2) : input.texts.at(box);
        text = TrimBlanks(text);
        if (cell == kEmail1 || cell == kEmail2)
            text = text.toLower();
        cells << text;
    }
    return cells;
}

QStringList CasinoRules::addTexts(const CasinoInput &input)
{
    QStringList cells = updateTexts(input);
    // The standard time overwrites whatever the box holds whenever its "Other" box is unticked, so
    // text typed there without ticking is not stored.
    for (const StandardTime &time : kStandardTimes)
        if (!input.ticked.at(time.other))
            cells[time.cell] = QString::fromLatin1(time.text);
    cells << (blank(input.texts.at(kHotelName)) ? QStringLiteral("NO") : QStringLiteral("YES"));
    return cells;
}

double CasinoRules::amount(const QString &text)
{
    return blank(text) ? 0.0 : EntryForm::number(text);
}
