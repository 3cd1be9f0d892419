#pragma once

// The tour-group windows and their menu entries: registers them with the
// window registry. Calling it again changes nothing.
void registerGroups();
