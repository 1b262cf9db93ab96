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

// The X id of the first window of the process `pid`, waiting at most 20 s for it with
// xdotool; empty when there is none.
inline std::string WindowOfProcess(int pid)
{
    const std::string found = CommandOutput("timeout 20 xdotool search --sync --pid " +
                                            std::to_string(pid) + " | head -n 1");
    return found.substr(0, found.find('\n'));
}

// Focuses the window and sends it Alt+F4 with xdotool; false when xdotool failed.
inline bool SendAltF4(const std::string& window)
{
    if (window.empty())
        return false;
    const std::string close = "xdotool windowfocus --sync " + window + " key alt+F4";
    return std::system(close.c_str()) == 0;
}

// Both: Alt+F4 to the first window of the process `pid`.
inline bool SendAltF4ToWindowOf(int pid)
{
    return SendAltF4(WindowOfProcess(pid));
}

} // namespace TestSupport
