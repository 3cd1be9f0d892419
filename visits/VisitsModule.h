#pragma once

// The visit windows (booking, departures, cancellations, manifests) and their menu entries: registers them with the window registry.
// Calling it again changes nothing.
void registerVisits();
