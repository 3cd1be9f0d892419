#include "reference/ReferenceModule.h"

#include "reference/AgentWindows.h"

void registerReference()
{
    registerAgents();
}
