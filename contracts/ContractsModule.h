#pragma once

// The contract windows (tour-operator and event contracts, their review and deletion) and their menu entries: registers them with the window registry.
// Calling it again changes nothing.
void registerContracts();

// The parts of it: the event/function contract worksheet with its entry,
// and the four contract list windows with theirs.
void registerEventContracts();
void registerContractLists();
