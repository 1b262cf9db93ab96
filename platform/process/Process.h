#pragma once

#include <string>

namespace Platform {

// Full path of the running program, and the folder that holds it (with a trailing '/').
std::string ExecutablePath();
std::string ExecutableFolder();

// The product version, a build constant ("3.0.0").
std::string ProductVersion();

int ProcessId();

// The processor time all the process's threads have used so far, user and system, in seconds.
double ProcessCpuSeconds();

// The answers the framework's operating-system version tests expect: the program always runs
// on a system of the modern family.
inline bool IsLegacyWindows9x()
{
    return false;
}
inline bool IsVistaOrLater()
{
    return true;
}

} // namespace Platform
