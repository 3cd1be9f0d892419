#include "contracts/ContractsModule.h"

#include "contracts/TourContractsModule.h"

void registerContracts()
{
    registerTourContracts();
}
