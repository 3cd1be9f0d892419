#pragma once

// The sales agent windows and their menu entries (Add > New Sales Agent,
// Update > Sales Agent Record and Sales Agent Reassignment, Delete > Sales
// Agent).
void registerAgents();
