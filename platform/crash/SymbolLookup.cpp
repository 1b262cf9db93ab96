/*
 * Turns a code address of this process into a readable function name: the dynamic linker finds the
 * nearest dynamic symbol, and the C++ ABI's demangler makes its name readable.
 */
#include "platform/crash/SymbolLookup.h"

#include <cstdlib>
#include <cxxabi.h>
#include <dlfcn.h>

namespace Platform {

std::string DemangleName(const std::string& name)
{
    int status = 0;
    char* demangled = abi::__cxa_demangle(name.c_str(), nullptr, nullptr, &status);
    std::string readable = status == 0 && demangled != nullptr ? demangled : name;
    // __cxa_demangle allocates its result with malloc, so it is copied and then freed; free
    // accepts null.
    std::free(demangled);
    return readable;
}

bool FindSymbol(uintptr_t address, std::string& name, uint64_t& displacement)
{
    Dl_info info{};
    if (::dladdr(reinterpret_cast<void*>(address), &info) == 0 || info.dli_sname == nullptr ||
        info.dli_saddr == nullptr)
        return false;
    name = DemangleName(info.dli_sname);
    displacement = address - reinterpret_cast<uintptr_t>(info.dli_saddr);
    return true;
}

} // namespace Platform
