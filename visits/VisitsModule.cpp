#include "visits/VisitsModule.h"

#include "visits/DeparturesModule.h"

void registerVisits()
{
    registerDepartures();
}
