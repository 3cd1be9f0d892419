#include "property/PropertyModule.h"

void registerProperty()
{
}
