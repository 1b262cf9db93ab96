#pragma once

#include <cstdint>
#include <string>

namespace Platform {

// The function that holds `address` in this process, demangled where it can be (a name that
// does not demangle is kept), and the distance from its start; false when it has no symbol.
bool FindSymbol(uintptr_t address, std::string& name, uint64_t& displacement);

// A C++ symbol name in its readable form; a name that does not demangle comes back as it is.
std::string DemangleName(const std::string& name);

} // namespace Platform
