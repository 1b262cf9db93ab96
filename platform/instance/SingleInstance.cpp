#include "platform/instance/SingleInstance.h"

#include "platform/folders/Folders.h"
#include "platform/log/Log.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

namespace Platform {
namespace {

// A notification is exactly two 32-bit values; any other datagram is ignored.
struct Notification
{
    int32_t mWParam;
    int32_t mLParam;
};

// A folder trusted with the lock and the socket: an absolute folder owned by this user that
// nobody else can enter, as the base-directory rules promise of the runtime folder. Empty for
// anything else.
std::string PrivateFolder(const char* path)
{
    if (path == nullptr || path[0] != '/')
        return std::string();
    struct stat info;
    if (stat(path, &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != getuid() ||
        (info.st_mode & 077) != 0)
        return std::string();
    std::string folder = path;
    if (folder.back() != '/')
        folder += '/';
    return folder;
}

// Where the lock may lie, best first: the user's runtime folder, then the program's settings
// folder (a system without a runtime folder still keeps one copy over the same saves).
std::vector<std::string> LockFolders()
{
    std::vector<std::string> folders;
    for (const std::string& folder :
         {PrivateFolder(std::getenv("XDG_RUNTIME_DIR")), PrivateFolder(SettingsFolder().c_str())}) {
        if (!folder.empty())
            folders.push_back(folder);
    }
    return folders;
}

std::string FirstLockFolder()
{
    const std::vector<std::string> folders = LockFolders();
    return folders.empty() ? std::string() : folders.front();
}

std::string FileName(const std::string& name)
{
    std::string safe = name;
    for (char& c : safe) {
        if (c == '/')
            c = '_';
    }
    return safe;
}

bool MakeAddress(const std::string& path, sockaddr_un& address)
{
    std::memset(&address, 0, sizeof(address));
    address.sun_family = AF_UNIX;
    if (path.empty() || path.size() >= sizeof(address.sun_path))
        return false;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    return true;
}

} // namespace

SingleInstance::~SingleInstance()
{
    Release();
}

std::string SingleInstance::LockPath(const std::string& name)
{
    const std::string folder = FirstLockFolder();
    return folder.empty() ? folder : folder + FileName(name) + ".lock";
}

std::string SingleInstance::SocketPath(const std::string& name)
{
    const std::string folder = FirstLockFolder();
    return folder.empty() ? folder : folder + FileName(name) + ".sock";
}

SingleInstance::Result SingleInstance::Acquire(const std::string& name)
{
    Release();
    mSocketPath.clear();
    const std::vector<std::string> folders = LockFolders();
    if (folders.empty()) {
        DebugOutput("No private XDG_RUNTIME_DIR: running without the single-instance check.");
        return Result::Skipped;
    }
    // A folder whose lock cannot be made gives way to the next one.
    for (const std::string& folder : folders) {
        const Result result = Lock(folder + FileName(name) + ".lock");
        if (result == Result::Skipped)
            continue;
        mSocketPath = folder + FileName(name) + ".sock";
        if (result == Result::Acquired)
            Listen();
        return result;
    }
    DebugOutput("No lock could be made: running without the single-instance check.");
    return Result::Skipped;
}

SingleInstance::Result SingleInstance::Lock(const std::string& lockPath)
{
    const int fd = open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        DebugOutput("Cannot open " + lockPath + " (" + std::strerror(errno) + ").");
        return Result::Skipped;
    }
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        close(fd);
        if (error == EWOULDBLOCK)
            return Result::AlreadyRunning;
        DebugOutput("Cannot lock " + lockPath + " (" + std::strerror(error) + ").");
        return Result::Skipped;
    }
    mLockFd = fd;
    return Result::Acquired;
}

void SingleInstance::Listen()
{
    sockaddr_un address;
    if (!MakeAddress(mSocketPath, address)) {
        DebugOutput("Notify socket path too long: " + mSocketPath);
        return;
    }
    // A socket left by a copy that died is stale; only the lock holder may remove it.
    unlink(mSocketPath.c_str());
    const int fd = socket(AF_UNIX, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return;
    if (bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0) {
        DebugOutput("Cannot listen on " + mSocketPath + ": " + std::strerror(errno));
        close(fd);
        return;
    }
    mSocketFd = fd;
}

bool SingleInstance::Notify(int32_t wParam, int32_t lParam) const
{
    sockaddr_un address;
    if (!MakeAddress(mSocketPath, address))
        return false;
    const int fd = socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    const Notification note{wParam, lParam};
    const ssize_t sent = sendto(fd, &note, sizeof(note), MSG_DONTWAIT | MSG_NOSIGNAL,
                                reinterpret_cast<const sockaddr*>(&address), sizeof(address));
    close(fd);
    return sent == static_cast<ssize_t>(sizeof(note));
}

bool SingleInstance::PollNotify(int32_t& wParam, int32_t& lParam)
{
    if (mSocketFd < 0)
        return false;
    for (;;) {
        Notification note;
        // MSG_TRUNC reports the datagram's real size, so a longer one is seen and skipped.
        const ssize_t size = recv(mSocketFd, &note, sizeof(note), MSG_TRUNC);
        if (size < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (size != static_cast<ssize_t>(sizeof(note)))
            continue;
        wParam = note.mWParam;
        lParam = note.mLParam;
        return true;
    }
}

void SingleInstance::Release()
{
    if (mSocketFd >= 0) {
        close(mSocketFd);
        mSocketFd = -1;
        if (mLockFd >= 0)
            unlink(mSocketPath.c_str());
    }
    // The lock file stays: removing it would let a starting copy lock a file that another
    // copy is about to replace.
    if (mLockFd >= 0) {
        close(mLockFd);
        mLockFd = -1;
    }
}

} // namespace Platform
