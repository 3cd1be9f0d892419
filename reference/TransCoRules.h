#pragma once
#include "shell/EntryRules.h"

#include <QDate>
#include <QList>
#include <QString>

// The transportation company windows' inputs as plain values (trimmed
// texts) and the rules their saves check.
struct TransCoInput
{
    QString name;    // txtBox(0)
    QString add1;    // txtBox(1)
    QString city;    // txtBox(3)
    QString state;   // cboBox's text
    QString zip;     // txtBox(4)
    QString contact; // txtBox(5)
    // The digits typed into mskBox(0) and mskBox(1) (ten make a number); 0
    // for a box of the update window that the user left as it was shown.
    int phoneTyped = 0;
    int faxTyped = 0;
    QDate insEnds;   // datBox(1)
    QDate today;
};

namespace TransCoRules {

enum class Window { Entry, Update };

// The rules in their order; the two windows word the name and address
// messages each their own way. Only one company may be the placeholder
// "UNDECIDED", so the name rule is followed by that one in both.
const QList<EntryRules::Rule<TransCoInput>> &rules(Window window);

// Whether the rule at that index wants the whole text of its box selected.
bool selectsText(int rule);

} // namespace TransCoRules
