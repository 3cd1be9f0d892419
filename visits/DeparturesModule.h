#pragma once

// The departure, cancellation and manifest windows and their Update-menu
// entries (part of registerVisits()).
void registerDepartures();
