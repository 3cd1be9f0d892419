#pragma once

// Registers every part of the program that brings reports, windows or menu
// entries: the one list of the program's modules. A new module adds its
// line to registerModules() in Modules.cpp.
void registerModules();
