#pragma once

#include <string>

namespace Platform {

// Opens an address in the desktop's browser: "xdg-open" (found on PATH) is started directly
// with the address as its one argument (posix_spawnp, never a shell, so nothing in the
// address is interpreted), with no descriptor of ours but the standard three, and reaped
// without blocking from the main loop. Which addresses may be opened is the caller's rule.
class LinkLauncher
{
public:
    enum class State
    {
        Idle,      // nothing started, or the last launch was already reported
        Running,   // the launcher runs
        Succeeded, // it exited with status 0
        Failed,    // it exited with another status or was killed
    };

    virtual ~LinkLauncher() = default;

    // Starts the launcher for `address`; false when it could not be started (no xdg-open on
    // PATH, no process left). A launch still running is left to run and reaped later.
    virtual bool Launch(const std::string& address) = 0;
    // Reaps finished launchers without waiting. Running while the last launch runs; its
    // Succeeded or Failed once, at the first call after it exits (the exit status, or -1
    // when it was killed, in `exitStatus`); Idle after that, and after a failed Launch.
    virtual State Poll(int& exitStatus) = 0;
};

// The launcher every caller uses: the system one unless a test installed another.
LinkLauncher& GetLinkLauncher();
// Installs `launcher` (not owned); nullptr restores the system launcher.
void SetLinkLauncher(LinkLauncher* launcher);

} // namespace Platform
