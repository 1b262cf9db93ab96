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

ChildResult RunChild(const std::string& program, const std::vector<std::string>& arguments,
                     const std::vector<std::string>& environment, const std::string& folder,
                     int timeoutMs)
{
    ChildResult result;
    std::vector<std::string> argvText{program};
    argvText.insert(argvText.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& a : argvText)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    // A variable that `environment` sets replaces the inherited one: readers take the first
    // entry of a name, so it must be the only one.
    auto named = [](const std::string& entry) { return entry.substr(0, entry.find('=') + 1); };
    std::vector<std::string> envText;
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string inherited = *e;
        const bool replaced =
            std::any_of(environment.begin(), environment.end(),
                        [&](const std::string& entry) { return named(entry) == named(inherited); });
        if (!replaced)
            envText.push_back(inherited);
    }
    envText.insert(envText.end(), environment.begin(), environment.end());
    std::vector<char*> envp;
    for (std::string& e : envText)
        envp.push_back(e.data());
    envp.push_back(nullptr);

    int pipeEnds[2];
    if (::pipe2(pipeEnds, O_CLOEXEC) != 0)
        return result;
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(pipeEnds[1], 1);
        ::dup2(pipeEnds[1], 2);
        if (::chdir(folder.c_str()) != 0)
            ::_exit(126);
        ::execve(program.c_str(), argv.data(), envp.data());
        ::_exit(127);
    }
    ::close(pipeEnds[1]);
    if (pid < 0) {
        ::close(pipeEnds[0]);
        return result;
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    char buffer[4096];
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                              deadline - std::chrono::steady_clock::now())
                              .count();
        if (left <= 0)
            break;
        pollfd entry{pipeEnds[0], POLLIN, 0};
        if (::poll(&entry, 1, static_cast<int>(left)) <= 0)
            continue;
        const ssize_t n = ::read(pipeEnds[0], buffer, sizeof buffer);
        if (n <= 0)
            break; // every writer has gone
        result.mOutput.append(buffer, static_cast<size_t>(n));
    }
    ::close(pipeEnds[0]);
    int status = 0;
    while (::waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() >= deadline) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            return result;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    result.mFinished = true;
    if (WIFEXITED(status))
        result.mExitCode = WEXITSTATUS(status);
    else if (WIFSIGNALED(status))
        result.mSignal = WTERMSIG(status);
    return result;
}

std::vector<std::string> CrashChildEnvironment()
{
    const std::string handlers =
        "handle_segv=0:handle_sigbus=0:handle_sigfpe=0:handle_sigill=0:handle_abort=0";
    return {"ASAN_OPTIONS=" + handlers + ":detect_leaks=0", "UBSAN_OPTIONS=" + handlers,
            "DULCETTA3_NONINTERACTIVE=1", "DULCETTA3_LOG=1"};
}

} // namespace TestSupport
