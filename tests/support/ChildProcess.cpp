/*
 * Starts a program with fork and execve, its standard output and error joined in one pipe, and
 * gathers what it writes until it ends. Reading goes through ReadSome, which appends to mOutput
 * and closes the pipe at end of file, so later reads report Closed at once. Wait and Kill both
 * finish in Reap, which collects the exit status a single time and keeps the result for later
 * calls. Time limits are turned into deadlines on a steady clock, so several short reads share one
 * allowance.
 */
#include "tests/support/ChildProcess.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace TestSupport {

namespace {

using Clock = std::chrono::steady_clock;

int MillisecondsLeft(Clock::time_point deadline)
{
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left > 0 ? static_cast<int>(left) : 0;
}

} // namespace

RunningChild::RunningChild(const std::string& program, const std::vector<std::string>& arguments,
                           const std::vector<std::string>& environment, const std::string& folder)
{
    // Both string arrays are built before the fork: in a process with several threads the child
    // may make only async-signal-safe calls until execve, and allocating memory is not one.
    std::vector<std::string> argvText{program};
    argvText.insert(argvText.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    // The pointers are taken once argvText is complete, since growing the vector would move its
    // strings and leave them dangling.
    for (std::string& a : argvText)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    // An entry of `environment` replaces the inherited variable of its name: the child's
    // library would read the first of two.
    const auto named = [](const std::string& entry) { return entry.substr(0, entry.find('=')); };
    std::vector<std::string> envText;
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string entry = *e;
        const bool replaced =
            std::any_of(environment.begin(), environment.end(),
                        [&](const std::string& own) { return named(own) == named(entry); });
        if (!replaced)
            envText.push_back(entry);
    }
    envText.insert(envText.end(), environment.begin(), environment.end());
    std::vector<char*> envp;
    for (std::string& e : envText)
        envp.push_back(e.data());
    envp.push_back(nullptr);

    int pipeEnds[2];
    // Both ends close themselves on execve, but the copies dup2 makes on 1 and 2 do not inherit
    // that flag and stay open in the program. The parent must drop its own write end, or the pipe
    // would never report end of file.
    if (::pipe2(pipeEnds, O_CLOEXEC) != 0)
        return;
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(pipeEnds[1], 1);
        ::dup2(pipeEnds[1], 2);
        // Status 126 tells a folder that could not be entered, 127 a program that could not be
        // executed. _exit leaves without flushing stdio buffers copied from the parent.
        if (::chdir(folder.c_str()) != 0)
            ::_exit(126);
        ::execve(program.c_str(), argv.data(), envp.data());
        ::_exit(127);
    }
    ::close(pipeEnds[1]);
    // Without a child mPid stays -1, so IsStarted answers false and Reap returns an unfinished
    // result.
    if (pid < 0) {
        ::close(pipeEnds[0]);
        return;
    }
    mPid = pid;
    mOutputPipe = pipeEnds[0];
}

RunningChild::~RunningChild()
{
    if (IsStarted() && !mReaped)
        Kill();
    if (mOutputPipe >= 0)
        ::close(mOutputPipe);
}

RunningChild::Read RunningChild::ReadSome(int waitMs)
{
    if (mOutputPipe < 0)
        return Read::Closed;
    pollfd entry{mOutputPipe, POLLIN, 0};
    // A timeout and a failed or interrupted poll both count as Nothing, so callers check their own
    // deadline before giving up.
    if (::poll(&entry, 1, waitMs) <= 0)
        return Read::Nothing;
    char buffer[4096];
    const ssize_t n = ::read(mOutputPipe, buffer, sizeof buffer);
    if (n <= 0) {
        // Every writer has gone.
        ::close(mOutputPipe);
        mOutputPipe = -1;
        return Read::Closed;
    }
    mOutput.append(buffer, static_cast<size_t>(n));
    return Read::Some;
}

const std::string& RunningChild::ReadOutput(int waitMs)
{
    const auto deadline = Clock::now() + std::chrono::milliseconds(waitMs);
    for (;;) {
        const Read read = ReadSome(MillisecondsLeft(deadline));
        // Nothing ends the loop only at the deadline, so with a wait of 0 it still drains all that
        // is already in the pipe.
        if (read == Read::Closed || (read == Read::Nothing && MillisecondsLeft(deadline) == 0))
            return mOutput;
    }
}

bool RunningChild::WaitForOutput(const std::string& text, int timeoutMs)
{
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    while (mOutput.find(text) == std::string::npos) {
        const int left = MillisecondsLeft(deadline);
        // With no time left, only the output gathered so far is searched.
        if (left == 0 || ReadSome(left) == Read::Closed)
            return mOutput.find(text) != std::string::npos;
    }
    return true;
}

ChildResult RunningChild::Wait(int timeoutMs)
{
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    while (MillisecondsLeft(deadline) > 0 && ReadSome(MillisecondsLeft(deadline)) != Read::Closed) {
    }
    // A child may close its output and run on, so the rest of the time goes to waiting for its
    // exit.
    return Reap(MillisecondsLeft(deadline));
}

ChildResult RunningChild::Kill()
{
    if (IsStarted() && !mReaped)
        ::kill(mPid, SIGKILL);
    return Reap(0);
}

ChildResult RunningChild::Reap(int timeoutMs)
{
    if (!IsStarted() || mReaped) {
        mResult.mOutput = mOutput;
        return mResult;
    }
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    int status = 0;
    // WNOHANG gives 0 while the child runs. Asking before looking at the clock lets a child that
    // has already ended be collected even with a limit of 0.
    while (::waitpid(mPid, &status, WNOHANG) == 0) {
        if (Clock::now() >= deadline) {
            ::kill(mPid, SIGKILL);
            ::waitpid(mPid, &status, 0);
            mReaped = true;
            mResult = ChildResult();
            ReadOutput(0);
            mResult.mOutput = mOutput;
            return mResult;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    mReaped = true;
    // Bytes written just before the exit can still be in the pipe, so they are drained before the
    // output is copied.
    ReadOutput(0);
    mResult.mFinished = true;
    if (WIFEXITED(status))
        mResult.mExitCode = WEXITSTATUS(status);
    else if (WIFSIGNALED(status))
        mResult.mSignal = WTERMSIG(status);
    mResult.mOutput = mOutput;
    return mResult;
}

ChildResult RunChild(const std::string& program, const std::vector<std::string>& arguments,
                     const std::vector<std::string>& environment, const std::string& folder,
                     int timeoutMs)
{
    RunningChild child(program, arguments, environment, folder);
    return child.Wait(timeoutMs);
}

std::vector<std::string> CrashChildEnvironment()
{
    const std::string handlers =
        "handle_segv=0:handle_sigbus=0:handle_sigfpe=0:handle_sigill=0:handle_abort=0";
    return {"ASAN_OPTIONS=" + handlers + ":detect_leaks=0", "UBSAN_OPTIONS=" + handlers,
            "DULCETTA3_NONINTERACTIVE=1", "DULCETTA3_LOG=1"};
}

} // namespace TestSupport
