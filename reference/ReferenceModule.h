#pragma once

// The reference windows (sales agents, offer packages, transportation companies) and their menu entries: registers them with the window registry.
// Calling it again changes nothing.
void registerReference();
