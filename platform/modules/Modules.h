#pragma once

#include <string>
#include <vector>

namespace Platform {

// Libraries that the program "loads by name" at run time are built in: a module is a table
// of named entry points, and a caller casts an entry back to the type it was exported with.
using ModuleEntry = void (*)();

struct ModuleExport
{
    const char* name;
    ModuleEntry entry;
};

struct BuiltInModule;
using ModuleHandle = const BuiltInModule*;

// Looks a module up by its file name ("bass.dll"; folders such as ".\" are ignored, case
// does not matter). Null when no such module exists or a test hid it.
ModuleHandle LoadModule(const std::string& name);
// An entry point by its exact exported name; null when absent or hidden.
ModuleEntry GetModuleEntry(ModuleHandle module, const std::string& name);
// Built-in modules stay loaded; this only balances LoadModule.
void FreeModule(ModuleHandle module);

// Test hooks: hide a whole module, or one entry point of a module, so that the callers'
// failure paths run for real. ShowAllModulesForTesting undoes every hiding.
void HideModuleForTesting(const std::string& module);
void HideModuleEntryForTesting(const std::string& module, const std::string& entry);
void ShowAllModulesForTesting();

} // namespace Platform
