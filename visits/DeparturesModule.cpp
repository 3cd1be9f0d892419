/*
 * Registers the three windows that follow a booking (departure updates, manifest receipts and
 * cancellations) and pairs each Update-menu entry with a data check, a required count of 1 and the
 * message shown when the count is not met. Each check reads only the first row, and found()
 * reduces it to 0 or 1. Cancelling runs two checks in turn, each with its own message.
 */
#include "visits/DeparturesModule.h"

#include "platform/Clock.h"
#include "shared/modShared.h"
#include "shell/MenuEntry.h"
#include "shell/WindowRegistry.h"
#include "visits/frmCancelVisit.h"
#include "visits/frmUpdateDepartures.h"
#include "visits/frmUpdateManifest.h"
#include "zelvo/DataComponent.h"
#include "zelvo/Selections.h"

namespace {

using Read = DataComponent::Read;

// Whether the check's first row exists: the entries ask no more.
qsizetype found(const RowSet &rows)
{
    // Read::FirstRow fetches at most one row, so only emptiness matters for the required count of
    // 1.
    return rows.isEmpty() ? 0 : 1;
}

} // namespace

void registerDepartures()
{
    const auto child = WindowRegistry::Kind::Child;
    WindowRegistry::registerWindow(QStringLiteral("frmCancelVisit"), [] { return new frmCancelVisit; }, child);
    WindowRegistry::registerWindow(QStringLiteral("frmUpdateManifest"), [] { return new frmUpdateManifest; }, child);
    WindowRegistry::registerWindow(QStringLiteral("frmUpdateDepartures"), [] { return new frmUpdateDepartures; }, child);

    // Update > "Departures": a visit of the last 91 days waiting for its departure record.
    MenuEntry::add(QStringLiteral("mnuDepartures"), QStringLiteral("frmUpdateDepartures"),
                   {[] { return found(dataAccess().GetDepartureCandidateRows(Clock::today(), Read::FirstRow)); }, 1,
                    QStringLiteral("No Groups needing departure updates were found! ")});

    // Update > "Manifest Received": a visit from yesterday to 61 days ahead without its manifest.
    MenuEntry::add(QStringLiteral("mnuManifestReceipt"), QStringLiteral("frmUpdateManifest"),
                   {[] {
                        // Both ends of the range come from this one reading of today, so they
                        // cannot straddle midnight.
                        const QDate today = Clock::today();
                        return found(dataAccess().GetVisitsWithoutManifest(today.addDays(-1),
                                                                           today.addDays(Selections::ManifestDays),
                                                                           Read::FirstRow));
                    },
                    1,
                    QStringLiteral("No records were found indicating a manifest has not been \n"
                                   "received for visits scheduled up to 60 days in advance! "),
                    MsgBox::Icon::Information});

    // Update > "Cancel Visits": any visit at all, then one that can still be cancelled.
    const MenuEntry::Check anyVisit{[] { return found(dataAccess().GetAllVisits(Read::FirstRow)); }, 1,
                                    QStringLiteral("No visit records were found to cancel! ")};
    // The cancellable check is kept apart from anyVisit so that "no visits at all" and "none left
    // to cancel" get different messages.
    const MenuEntry::Check cancellable{
        [] { return found(dataAccess().GetCancellableVisits(Clock::today(), Read::FirstRow)); }, 1,
        QStringLiteral("No more visits to cancel! ")};
    // registerEntry with runWhen replaces MenuEntry::add here. anyVisit guards the entry, and
    // cancellable is tested only inside the action, before the window opens.
    WindowRegistry::registerEntry(QStringLiteral("mnuUpdateCancelVisits"),
                                  MenuEntry::runWhen(anyVisit, [cancellable] {
                                      // cancellable is captured by value because the local is gone
                                      // once registerDepartures returns.
                                      if (MenuEntry::passes(cancellable))
                                          MenuEntry::open(QStringLiteral("frmCancelVisit"));
                                  }),
                                  QStringLiteral("frmCancelVisit"));
}
