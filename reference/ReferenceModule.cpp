#include "reference/ReferenceModule.h"

void registerReference()
{
}
