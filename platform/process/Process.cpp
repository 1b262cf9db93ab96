/*
 * Answers questions about the running process from Linux itself: the /proc link gives its path,
 * getpid and getrusage the rest.
 */
#include "platform/process/Process.h"

#include <limits.h>
#include <sys/resource.h>
#include <unistd.h>

#ifndef DULCETTA3_VERSION
#define DULCETTA3_VERSION "0.0.0"
#endif

namespace Platform {

std::string ExecutablePath()
{
    char buffer[PATH_MAX];
    // readlink writes no terminator, so the returned length marks the end of the path.
    const ssize_t length = readlink("/proc/self/exe", buffer, sizeof(buffer) - 1);
    if (length <= 0)
        return std::string();
    return std::string(buffer, static_cast<size_t>(length));
}

std::string ExecutableFolder()
{
    const std::string path = ExecutablePath();
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return "./";
    // The slash is kept: "/opt/game/run" gives "/opt/game/".
    return path.substr(0, slash + 1);
}

std::string ProductVersion()
{
    return DULCETTA3_VERSION;
}

int ProcessId()
{
    return static_cast<int>(getpid());
}

double ProcessCpuSeconds()
{
    rusage usage{};
    if (getrusage(RUSAGE_SELF, &usage) != 0)
        return 0.0;
    // 1 s and 500000 us give 1.5.
    const auto seconds = [](const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

} // namespace Platform
