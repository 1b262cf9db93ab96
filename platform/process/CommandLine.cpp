/*
 * Reads the process's arguments from Linux's /proc and can join them into one line.
 */
#include "platform/process/CommandLine.h"

#include "platform/files/AtomicFile.h"

namespace Platform {

std::vector<std::string> ProcessArguments()
{
    std::vector<std::string> arguments;
    std::string bytes;
    // An unreadable file gives an empty list, and so an empty command line.
    if (!ReadWholeFile("/proc/self/cmdline", bytes))
        return arguments;
    size_t start = 0;
    while (start < bytes.size()) {
        // Each argument ends in a zero byte, so "a\0\0b\0" gives "a", an empty argument and "b". A
        // last one without it runs to the end.
        size_t end = bytes.find('\0', start);
        if (end == std::string::npos)
            end = bytes.size();
        arguments.push_back(bytes.substr(start, end - start));
        start = end + 1;
    }
    return arguments;
}

std::string JoinCommandLine(const std::vector<std::string>& arguments)
{
    std::string line;
    for (const std::string& argument : arguments) {
        if (!line.empty())
            line += ' ';
        if (argument.find(' ') != std::string::npos)
            line += '"' + argument + '"';
        else
            line += argument;
    }
    return line;
}

std::string CommandLine()
{
    return JoinCommandLine(ProcessArguments());
}

} // namespace Platform
