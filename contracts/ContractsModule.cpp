#include "contracts/ContractsModule.h"

void registerContracts()
{
}
