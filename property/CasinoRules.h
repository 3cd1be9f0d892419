#pragma once
#include "shell/EntryRules.h"

#include <QString>
#include <QStringList>
#include <array>

// The casino information as the two casino windows read it from their
// inputs, and what their saves check and store.
struct CasinoInput
{
    QStringList texts;              // txtBox(0) ... txtBox(25), as typed
    QString state1;                 // the entry chosen in cboBox(0), "" when none
    QString state2;                 // the same of cboBox(1)
    std::array<bool, 12> ticked{};  // chkBox(0) ... chkBox(11)
};

namespace CasinoRules {

// The list entry that heads the provinces; it stands for no state.
inline const QString Canada = QStringLiteral("-Canada-");

// The first rule's message in the information window and in the first-entry window.
inline const QString UpdateFirst = QStringLiteral("Please enter your casino information, address and phone. ");
inline const QString AddFirst = QStringLiteral("Please enter your casino name, department, address, city and phone. ");

// The checks of a save in their order, the first one with its window's message.
QList<EntryRules::Rule<CasinoInput>> rules(const QString &firstMessage);

// The 26 texts the information window stores: trimmed, e-mail addresses in
// lower case, the chosen state entries ("-Canada-" as none).
QStringList updateTexts(const CasinoInput &input);
// The 27 texts of the first entry: the same, every time whose "Other" box
// is not ticked as the standard time, and the hotel flag.
QStringList addTexts(const CasinoInput &input);

// An amount box's value: 0 when empty, otherwise the amount it reads as
// (the rules have refused any other text).
double amount(const QString &text);

} // namespace CasinoRules
