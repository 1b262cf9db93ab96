#pragma once

#include <string>
#include <vector>

namespace Platform {

// The process's arguments (program name first), as the system passed them.
std::vector<std::string> ProcessArguments();

// The arguments joined back into one command line: separated by single blanks, each one that
// holds a blank enclosed in double quotes.
std::string JoinCommandLine(const std::vector<std::string>& arguments);

// JoinCommandLine of the process's own arguments.
std::string CommandLine();

} // namespace Platform
