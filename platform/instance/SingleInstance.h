#pragma once

#include <cstdint>
#include <string>

namespace Platform {

// One running copy per name and user. The first copy holds an exclusive lock on
// "$XDG_RUNTIME_DIR/<name>.lock" (released by the system however the process ends) and
// listens on the datagram socket "<name>.sock" beside it; a later copy finds the lock taken
// and can send the first one a notification of two 32-bit values. Without a private runtime
// folder, or when its lock cannot be made, the lock and the socket lie in the program's
// settings folder instead ($XDG_CONFIG_HOME/dulcetta3/), when that is private.
class SingleInstance
{
public:
    enum class Result
    {
        Acquired,
        AlreadyRunning,
        // No usable folder (or no lock could be made in any): the check is skipped.
        Skipped,
    };

    SingleInstance() = default;
    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    // Takes the lock for `name` ('/' in it becomes '_'). A lock already held by this object
    // is released first.
    Result Acquire(const std::string& name);
    // Sends {wParam, lParam} to the copy that holds the lock of the name last given to
    // Acquire; false when nobody listens.
    bool Notify(int32_t wParam, int32_t lParam) const;
    // Takes one waiting notification; false when none is waiting. Never blocks.
    bool PollNotify(int32_t& wParam, int32_t& lParam);
    // Stops listening and gives the lock up.
    void Release();

    bool Holds() const { return mLockFd >= 0; }
    // The file names for `name` in the first usable folder, empty when there is none.
    static std::string LockPath(const std::string& name);
    static std::string SocketPath(const std::string& name);

private:
    Result Lock(const std::string& lockPath);
    void Listen();

    int mLockFd = -1;
    int mSocketFd = -1;
    std::string mSocketPath;
};

} // namespace Platform
