#pragma once

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace TestSupport {

// What a shell command printed; empty when it failed.
inline std::string CommandOutput(const std::string& command)
{
    std::string output;
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    if (!pipe)
        return output;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe.get()) != nullptr)
        output += buffer;
    return output;
}

// Sends Alt+F4 with xdotool to the first window of the process `pid` on the X server,
// waiting at most 20 s for the window; false when none was found or xdotool failed.
inline bool SendAltF4ToWindowOf(int pid)
{
    const std::string window = CommandOutput("timeout 20 xdotool search --sync --pid " +
                                             std::to_string(pid) + " | head -n 1");
    if (window.empty())
        return false;
    const std::string close =
        "xdotool windowfocus --sync " + window.substr(0, window.find('\n')) + " key alt+F4";
    return std::system(close.c_str()) == 0;
}

} // namespace TestSupport
