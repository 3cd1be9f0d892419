#pragma once

// The tour-operator contract worksheet, its print worksheet after a booking
// and the Add menu's "New Tour Operator Contract".
void registerTourContracts();
