/*
 * Opens an address by starting xdg-open as a child process and reports how that process ended.
 * Launch spawns the child and records its pid; Poll, meant to be called repeatedly, reaps ended
 * children without blocking and gives the outcome of the latest one. One mutex guards the pids for
 * both. GetLinkLauncher hands out this launcher unless SetLinkLauncher has installed another.
 */
#include "platform/links/LinkLauncher.h"

#include "platform/log/Log.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/types.h>
#include <sys/wait.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <vector>

extern char** environ;

namespace Platform {
namespace {

class SystemLinkLauncher final : public LinkLauncher
{
public:
    bool Launch(const std::string& address) override
    {
        std::lock_guard<std::mutex> guard(mLock);
        posix_spawn_file_actions_t actions;
        posix_spawnattr_t attributes;
        if (posix_spawn_file_actions_init(&actions) != 0)
            return false;
        if (posix_spawnattr_init(&attributes) != 0) {
            posix_spawn_file_actions_destroy(&actions);
            return false;
        }
        // The launcher reads nothing of ours and inherits no descriptor but its output ones:
        // stdin from /dev/null, everything from 3 up closed whether or not it was opened
        // close-on-exec.
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addclosefrom_np(&actions, 3);
        // Nor our signal mask or handlers' dispositions.
        sigset_t none;
        sigemptyset(&none);
        sigset_t all;
        sigfillset(&all);
        posix_spawnattr_setsigmask(&attributes, &none);
        posix_spawnattr_setsigdefault(&attributes, &all);
        // Without these flags the mask and the default set stored above would be ignored.
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

        // The address is one argument of its own; no shell sees it.
        std::string program = "xdg-open";
        std::string argument = address;
        char* argv[] = {program.data(), argument.data(), nullptr};
        pid_t child = -1;
        // The error comes back as the return value, not through errno, and the program is searched
        // for in PATH.
        const int error =
            posix_spawnp(&child, program.c_str(), &actions, &attributes, argv, environ);
        posix_spawnattr_destroy(&attributes);
        posix_spawn_file_actions_destroy(&actions);
        if (error != 0) {
            DebugOutput(std::string("xdg-open cannot be started: ") + std::strerror(error) + "\n");
            mLast = -1;
            return false;
        }
        // A launcher still running from an earlier call stays in the list so that it is reaped
        // later, but its outcome is no longer reported.
        mRunning.push_back(child);
        mLast = child;
        return true;
    }

    State Poll(int& exitStatus) override
    {
        std::lock_guard<std::mutex> guard(mLock);
        // The end of a launch is reported once; later calls answer Idle until the next Launch.
        // exitStatus is written only in the call that reports the end.
        State state = mLast > 0 ? State::Running : State::Idle;
        for (auto it = mRunning.begin(); it != mRunning.end();) {
            int status = 0;
            const pid_t done = waitpid(*it, &status, WNOHANG);
            if (done == 0 || (done < 0 && errno == EINTR)) {
                ++it;
                continue;
            }
            // A child killed by a signal, or one waitpid cannot find, counts as ended with status
            // -1 and thus Failed, so its pid does not linger in the list.
            const bool exited = done == *it && WIFEXITED(status);
            if (*it == mLast) {
                exitStatus = exited ? WEXITSTATUS(status) : -1;
                state = exitStatus == 0 ? State::Succeeded : State::Failed;
                mLast = -1;
            }
            it = mRunning.erase(it);
        }
        return state;
    }

private:
    std::mutex mLock;
    std::vector<pid_t> mRunning; // every launcher not reaped yet
    pid_t mLast = -1;            // the latest one, until its end is reported
};

// Not owned: whoever installs a launcher must keep it alive while it can still be used. Storing
// null brings the system one back.
std::atomic<LinkLauncher*> gInstalled{nullptr};

} // namespace

LinkLauncher& GetLinkLauncher()
{
    static SystemLinkLauncher system;
    LinkLauncher* installed = gInstalled.load();
    return installed ? *installed : static_cast<LinkLauncher&>(system);
}

void SetLinkLauncher(LinkLauncher* launcher)
{
    gInstalled.store(launcher);
}

} // namespace Platform
