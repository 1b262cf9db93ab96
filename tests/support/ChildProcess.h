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

// A child program that runs while the test reads its output and acts on it: started with
// `arguments` in `folder`, the environment extended by `environment` ("NAME=value" entries,
// each replacing an inherited variable of its name). Ended when the object goes, if it still
// runs.
class RunningChild
{
public:
    RunningChild(const std::string& program, const std::vector<std::string>& arguments,
                 const std::vector<std::string>& environment, const std::string& folder);
    ~RunningChild();
    RunningChild(const RunningChild&) = delete;
    RunningChild& operator=(const RunningChild&) = delete;

    bool IsStarted() const { return mPid > 0; }
    int GetPid() const { return mPid; }
    // The output so far, after reading what has come within `waitMs`.
    const std::string& ReadOutput(int waitMs = 0);
    // Whether the output holds `text` within `timeoutMs`.
    bool WaitForOutput(const std::string& text, int timeoutMs);
    // Waits at most `timeoutMs` for the end, reading the output; ends the child at the limit.
    ChildResult Wait(int timeoutMs);
    // Ends the child at once.
    ChildResult Kill();

private:
    enum class Read
    {
        Some,
        Nothing,
        Closed, // every writer has gone
    };
    // Reads what the child wrote within `waitMs`.
    Read ReadSome(int waitMs);
    ChildResult Reap(int timeoutMs);

    int mPid = -1;
    int mOutputPipe = -1;
    std::string mOutput;
    bool mReaped = false;
    ChildResult mResult;
};

// Runs `program` like RunningChild and waits at most `timeoutMs`.
ChildResult RunChild(const std::string& program, const std::vector<std::string>& arguments,
                     const std::vector<std::string>& environment, const std::string& folder,
                     int timeoutMs);

// The environment that keeps the sanitizers' own fault handlers out of a crashing child.
std::vector<std::string> CrashChildEnvironment();

} // namespace TestSupport
