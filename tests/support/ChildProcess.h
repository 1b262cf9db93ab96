#pragma once

#include <string>
#include <vector>

namespace TestSupport {

// How a child program ended.
struct ChildResult
{
    bool mFinished = false; // false: killed at the time limit
    int mExitCode = -1;     // the exit status, or -1 when a signal ended it
    int mSignal = 0;        // the signal that ended it, or 0
    std::string mOutput;    // standard output and error together
};

// Runs `program` with `arguments` in `folder`, the environment extended by `environment`
// ("NAME=value" entries, each replacing an inherited variable of its name), and waits at most
// `timeoutMs`.
ChildResult RunChild(const std::string& program, const std::vector<std::string>& arguments,
                     const std::vector<std::string>& environment, const std::string& folder,
                     int timeoutMs);

// The environment that keeps the sanitizers' own fault handlers out of a crashing child.
std::vector<std::string> CrashChildEnvironment();

} // namespace TestSupport
