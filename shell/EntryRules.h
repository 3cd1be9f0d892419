#pragma once
#include "platform/Cursor.h"
#include "platform/MessageBox.h"

#include <QList>
#include <QString>
#include <functional>

class QWidget;

// The checks of a data-entry window's save, as a table: each rule tests the
// inputs read into a plain value struct and names its message and the
// control that gets the focus. The first rule that fails is the answer, so
// the table can be tested without a window:
//
//     struct GroupInput { QString name; ... };
//     const QList<EntryRules::Rule<GroupInput>> rules = {
//         {[](const GroupInput &in) { return in.name.size() < 3; }, "Enter a valid Group Name.  ", "txtBox(0)"},
//     };
//     EntryRules::firstBroken(rules, input);   // index of the first rule that fails, or -1
//     EntryRules::validate(this, rules, input); // the window's check: message, focus, result
namespace EntryRules {

template<class Input>
struct Rule
{
    std::function<bool(const Input &)> fails;
    QString message;
    QString control;        // objectName of the control that gets the focus
    bool asks = false;      // a question: Yes goes on with the next rule, No stops the check
    MsgBox::Icon icon = MsgBox::Icon::Exclamation; // of a refusal
    QString title{};        // the box's title ("": the application title)
    bool beeps = false;     // a beep before the box
    bool keepsFocus = false; // the focus stays where it is (control unused)
    // A question answered Yes runs this; false ends the check there (the
    // answer stands for the rest), true goes on with the next rule.
    std::function<bool()> onYes{};
    // A question's preselected answer, and whether its No goes on with the
    // next rule (the focus untouched) instead of ending the check.
    MsgBox::Answer preselected = MsgBox::Answer::No;
    bool noGoesOn = false;
    // A rule that mends instead of stopping: when it fails this runs, no box
    // is shown and the check goes on.
    std::function<void()> fills{};
};

// How a failing rule is shown (the rule without its test).
struct Refusal
{
    QString message;
    QString control;
    bool asks = false;
    MsgBox::Icon icon = MsgBox::Icon::Exclamation;
    QString title{};
    bool beeps = false;
    bool keepsFocus = false;
    MsgBox::Answer preselected = MsgBox::Answer::No;
    bool noGoesOn = false;
};

// The index of the first rule from `from` on that fails, or -1.
template<class Input>
int firstBroken(const QList<Rule<Input>> &rules, const Input &input, int from = 0)
{
    for (int i = from; i < rules.size(); ++i)
        if (rules.at(i).fails(input))
            return i;
    return -1;
}

// What the window shows for a failing rule: the refusal (its icon, the
// exclamation by default, and OK) or the question (question icon, Yes and
// No, No preselected unless the rule says Yes), with the default pointer and the beep a rule asks
// for; then the focus on the rule's control (for a question only when the
// answer is No; never for a rule that keeps the focus). Returns true when
// the check may go on (Yes to a question, or No to one whose No goes on).
// saidYes, when given, tells whether a question was answered Yes.
bool answer(QWidget *window, const Refusal &refusal, bool *saidYes = nullptr);

// The check of the texts before a save's rules: the first box of the window
// that the user can see and write in whose text breaks its box's limit or
// rules (EntryForm::textFault), whatever put it there, is refused with the
// exclamation box and gets the focus. True when every text may be stored.
bool textsFit(QWidget *window);

// The window's check: the hourglass while the rules run, and at the first
// rule that fails its message and focus (see answer). True when every rule
// holds or every failing question was answered Yes.
template<class Input>
bool validate(QWidget *window, const QList<Rule<Input>> &rules, const Input &input)
{
    Cursor::hourglass();
    for (int i = firstBroken(rules, input); i >= 0; i = firstBroken(rules, input, i + 1)) {
        const Rule<Input> &rule = rules.at(i);
        if (rule.fills) {
            rule.fills();
            continue;
        }
        bool yes = false;
        if (!answer(window,
                    {rule.message, rule.control, rule.asks, rule.icon, rule.title, rule.beeps, rule.keepsFocus,
                     rule.preselected, rule.noGoesOn},
                    &yes))
            return false;
        if (yes && rule.onYes && !rule.onYes()) {
            Cursor::reset();
            return false;
        }
        Cursor::hourglass();
    }
    Cursor::reset();
    return true;
}

} // namespace EntryRules
