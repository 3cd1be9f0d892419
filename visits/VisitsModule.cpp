#include "visits/VisitsModule.h"

void registerVisits()
{
}
