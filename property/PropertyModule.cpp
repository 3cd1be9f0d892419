/*
 * Registers the property windows under their names with their kinds (modal, child, separate) and
 * ties two menu entries to routines that run before their windows open. Each routine reads from
 * the database under an hourglass and then opens its window through MenuEntry by name.
 */
#include "property/PropertyModule.h"

#include "platform/Cursor.h"
#include "platform/MessageBox.h"
#include "property/TaxRate.h"
#include "property/frmAddCasino.h"
#include "property/frmSelectTax.h"
#include "property/frmUpdateCasino.h"
#include "shared/modShared.h"
#include "shell/ListLoaders.h"
#include "shell/MenuEntry.h"
#include "shell/WindowRegistry.h"
#include "zelvo/DataComponent.h"

namespace {

// Add > "Add / Change Sales Tax Rate": a rate in effect is changed only
// when the user says so.
void mnuAddTaxRate_Click()
{
    double rate = 0;
    {
        // The guard's scope ends before the question box, so the hourglass is gone while the user
        // answers.
        HourglassGuard hourglass;
        rate = ListLoaders::LoadTaxRate();
    }
    // A rate of 0 or less counts as no rate in effect, and the window opens without asking.
    if (rate > 0) {
        const QString percentage = TaxRate::percentage(rate);
        const MsgBox::Answer answer = MsgBox::ask(
            QStringLiteral("A tax rate of %1 is already in effect. \n\nDo you want to change it to a new rate?").arg(percentage),
            MsgBox::Buttons::YesNo, MsgBox::Icon::Question, 2, QStringLiteral("Current Rate ") + percentage);
        if (answer != MsgBox::Answer::Yes)
            return;
    }
    MenuEntry::open(QStringLiteral("frmSelectTax"));
}

// Update > "Casino Information" (kept hidden): never refuses.
void mnuUpdateCasino_Click()
{
    {
        HourglassGuard hourglass;
        // Read under the hourglass, whose scope ends before the window is opened.
        dataAccess().GetCasinoInfoRows();
    }
    MenuEntry::open(QStringLiteral("frmUpdateCasino"));
}

} // namespace

void registerProperty()
{
    WindowRegistry::registerWindow(QStringLiteral("frmSelectTax"), [] { return new frmSelectTax; },
                                   WindowRegistry::Kind::Modal);
    WindowRegistry::registerWindow(QStringLiteral("frmUpdateCasino"), [] { return new frmUpdateCasino; },
                                   WindowRegistry::Kind::Child);
    WindowRegistry::registerWindow(QStringLiteral("frmAddCasino"), [] { return new frmAddCasino; },
                                   WindowRegistry::Kind::Separate);
    WindowRegistry::registerEntry(QStringLiteral("mnuAddTaxRate"), mnuAddTaxRate_Click, QStringLiteral("frmSelectTax"));
    WindowRegistry::registerEntry(QStringLiteral("mnuUpdateCasino"), mnuUpdateCasino_Click,
                                  QStringLiteral("frmUpdateCasino"));
}
