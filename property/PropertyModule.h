#pragma once

// The property windows (sales-tax rate, casino information) and their menu entries: registers them with the window registry.
// Calling it again changes nothing.
void registerProperty();
