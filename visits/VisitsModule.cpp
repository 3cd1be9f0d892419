#include "visits/VisitsModule.h"

#include "shared/modShared.h"
#include "shell/MenuEntry.h"
#include "shell/WindowRegistry.h"
#include "visits/DeparturesModule.h"
#include "visits/frmAddVisit.h"
#include "zelvo/DataComponent.h"

namespace {

// Add > "New Visit For Existing Group": the booking window, once a group
// exists that it lists.
void registerBooking()
{
    WindowRegistry::registerWindow(QStringLiteral("frmAddVisit"), [] { return new frmAddVisit; },
                                   WindowRegistry::Kind::Child);
    MenuEntry::add(QStringLiteral("mnuAddNewVisit"), QStringLiteral("frmAddVisit"),
                   {[] { return qsizetype(dataAccess().GetGroupRowsForVisit(DataComponent::Read::FirstRow).recordCount()); }, 1,
                    QStringLiteral("No existing Group records were found! \nAdd Groups before adding visits. ")});
}

} // namespace

void registerVisits()
{
    registerBooking();
    registerDepartures();
}
