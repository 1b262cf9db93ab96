#include "platform/files/AtomicFile.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <mutex>
#include <random>
#include <set>
#include <unistd.h>
#include <vector>

namespace Platform {
namespace {

constexpr char kTemporaryInfix[] = ".tmp-";
constexpr size_t kTemporarySuffixLength = 6;
constexpr char kSuffixCharacters[] =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

std::function<void(const std::string&)>& BeforeRenameHook()
{
    static std::function<void(const std::string&)> hook;
    return hook;
}

// The folder part of a path with its trailing '/'; empty for a bare name.
std::string FolderPart(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// The temporary files that this process's writers hold. Single-instance start-up keeps other
// copies of the program from writing the player's files, so a temporary of a target that is
// not in this set was left behind by a run that died before its rename.
class HeldTemporaries
{
public:
    static HeldTemporaries& Get()
    {
        static HeldTemporaries held;
        return held;
    }

    // Removes the leftovers of `path`, then creates and holds a new temporary file for it.
    int Create(const std::string& path, FileAccess access, std::string& temporary)
    {
        const std::lock_guard<std::mutex> lock(mMutex);
        RemoveLeftovers(path);
        const mode_t mode = access == FileAccess::Private ? 0600 : 0666;
        for (int attempt = 0; attempt < 100; ++attempt) {
            temporary = path + kTemporaryInfix;
            for (size_t i = 0; i < kTemporarySuffixLength; ++i)
                temporary += kSuffixCharacters[mRandom() % (sizeof(kSuffixCharacters) - 1)];
            const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
            if (fd >= 0) {
                mPaths.insert(temporary);
                return fd;
            }
            if (errno != EEXIST)
                return -1;
        }
        return -1;
    }

    void Release(const std::string& temporary)
    {
        const std::lock_guard<std::mutex> lock(mMutex);
        mPaths.erase(temporary);
    }

private:
    HeldTemporaries() : mRandom(std::random_device{}()) {}

    static bool IsTemporaryName(const std::string& name, const std::string& targetName)
    {
        const std::string start = targetName + kTemporaryInfix;
        return name.size() == start.size() + kTemporarySuffixLength &&
               name.compare(0, start.size(), start) == 0 &&
               std::all_of(name.begin() + static_cast<std::ptrdiff_t>(start.size()), name.end(),
                           [](unsigned char c) { return std::isalnum(c) != 0; });
    }

    void RemoveLeftovers(const std::string& path)
    {
        const std::string folder = FolderPart(path);
        const std::string targetName = path.substr(folder.size());
        DIR* dir = opendir(folder.empty() ? "." : folder.c_str());
        if (dir == nullptr)
            return;
        std::vector<std::string> leftovers;
        while (const dirent* entry = readdir(dir)) {
            const std::string candidate = folder + entry->d_name;
            if (IsTemporaryName(entry->d_name, targetName) && mPaths.count(candidate) == 0)
                leftovers.push_back(candidate);
        }
        closedir(dir);
        for (const std::string& leftover : leftovers)
            unlink(leftover.c_str());
    }

    std::mutex mMutex;
    std::set<std::string> mPaths;
    std::minstd_rand mRandom;
};

bool WriteAll(int fd, const std::string& bytes)
{
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

void SyncFolderOf(const std::string& path)
{
    const std::string folder = FolderPart(path);
    const int fd = open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        fsync(fd);
        close(fd);
    }
}

} // namespace

bool WriteFileAtomically(const std::string& path, const std::string& bytes, FileAccess access)
{
    std::string temp;
    const int fd = HeldTemporaries::Get().Create(path, access, temp);
    if (fd < 0)
        return false;
    struct Release
    {
        const std::string& mTemp;
        ~Release() { HeldTemporaries::Get().Release(mTemp); }
    } release{temp};
    const bool written = WriteAll(fd, bytes) && fsync(fd) == 0;
    const bool closed = close(fd) == 0;
    if (!written || !closed) {
        unlink(temp.c_str());
        return false;
    }
    if (BeforeRenameHook())
        BeforeRenameHook()(temp);
    if (rename(temp.c_str(), path.c_str()) != 0) {
        unlink(temp.c_str());
        return false;
    }
    SyncFolderOf(path);
    return true;
}

bool ReadWholeFile(const std::string& path, std::string& bytes)
{
    bytes.clear();
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    char buffer[65536];
    bool ok = true;
    for (;;) {
        const ssize_t n = read(fd, buffer, sizeof(buffer));
        if (n == 0)
            break;
        if (n < 0) {
            if (errno == EINTR)
                continue;
            ok = false;
            break;
        }
        bytes.append(buffer, static_cast<size_t>(n));
    }
    close(fd);
    return ok;
}

void SetBeforeRenameHookForTesting(std::function<void(const std::string&)> hook)
{
    BeforeRenameHook() = std::move(hook);
}

} // namespace Platform
