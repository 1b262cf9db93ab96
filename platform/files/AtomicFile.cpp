#include "platform/files/AtomicFile.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <random>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace Platform {
namespace {

constexpr char kTemporaryInfix[] = ".tmp-";
constexpr size_t kTemporarySuffixLength = 6;
constexpr char kSuffixCharacters[] =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

WriteStageSeam& StageSeam()
{
    static WriteStageSeam seam;
    return seam;
}

// True when the write may go on past `stage`.
bool PassStage(WriteStage stage, const std::string& path, const std::string& temp)
{
    if (!StageSeam())
        return true;
    if (StageSeam()(stage, path, temp))
        return true;
    errno = ENOSPC;
    return false;
}

// The folder part of a path with its trailing '/'; empty for a bare name.
std::string FolderPart(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Each writer holds an exclusive lock (flock) on its temporary file from just after making it
// until its rename is done, and a lock ends with its process. So a temporary of the target whose
// lock can be taken belongs to no live writer, in this process or another: its run died before
// the rename.
bool IsTemporaryName(const std::string& name, const std::string& targetName)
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
    std::vector<std::string> candidates;
    while (const dirent* entry = readdir(dir))
        if (IsTemporaryName(entry->d_name, targetName))
            candidates.push_back(folder + entry->d_name);
    closedir(dir);
    for (const std::string& candidate : candidates) {
        const int fd = open(candidate.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
        if (fd < 0)
            continue;
        if (flock(fd, LOCK_EX | LOCK_NB) == 0)
            unlink(candidate.c_str());
        close(fd);
    }
}

bool StillNamed(int fd, const std::string& path)
{
    struct stat opened = {};
    struct stat named = {};
    return fstat(fd, &opened) == 0 && stat(path.c_str(), &named) == 0 &&
           opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
}

// Makes and locks a new temporary file for `path`. Returns its descriptor, and in `lock` a
// second one that keeps the lock until it is closed.
int CreateTemporary(const std::string& path, FileAccess access, std::string& temporary, int& lock)
{
    thread_local std::minstd_rand random(std::random_device{}());
    const mode_t mode = access == FileAccess::Private ? 0600 : 0666;
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary = path + kTemporaryInfix;
        for (size_t i = 0; i < kTemporarySuffixLength; ++i)
            temporary += kSuffixCharacters[random() % (sizeof(kSuffixCharacters) - 1)];
        const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            return -1;
        }
        // Another write's clean-up may take the new file for a leftover in the moment before
        // the lock; it is gone then, and another name is tried. Where the file system has no
        // locks the file is written unlocked (and the clean-up leaves every temporary alone).
        const bool locked = flock(fd, LOCK_EX | LOCK_NB) == 0;
        if ((locked && !StillNamed(fd, temporary)) || (!locked && errno == EWOULDBLOCK)) {
            close(fd);
            continue;
        }
        lock = dup(fd);
        return fd;
    }
    return -1;
}

bool WriteAll(int fd, const char* bytes, size_t size)
{
    size_t done = 0;
    while (done < size) {
        const ssize_t n = write(fd, bytes + done, size - done);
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
    RemoveLeftovers(path);
    std::string temp;
    int lockFd = -1;
    const int fd = CreateTemporary(path, access, temp, lockFd);
    if (fd < 0)
        return false;
    // The lock holds until the rename is done.
    struct Unlock
    {
        int mFd;
        ~Unlock()
        {
            if (mFd >= 0)
                close(mFd);
        }
    } unlock{lockFd};
    const size_t half = bytes.size() / 2;
    const bool written = PassStage(WriteStage::TemporaryCreated, path, temp) &&
                         WriteAll(fd, bytes.data(), half) &&
                         PassStage(WriteStage::HalfWritten, path, temp) &&
                         WriteAll(fd, bytes.data() + half, bytes.size() - half) &&
                         PassStage(WriteStage::AllWritten, path, temp) && fsync(fd) == 0;
    const bool closed = close(fd) == 0;
    if (!written || !closed || !PassStage(WriteStage::Synced, path, temp) ||
        rename(temp.c_str(), path.c_str()) != 0) {
        unlink(temp.c_str());
        return false;
    }
    SyncFolderOf(path);
    PassStage(WriteStage::Renamed, path, temp);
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

void SetWriteStageSeamForTesting(WriteStageSeam seam)
{
    StageSeam() = std::move(seam);
}

} // namespace Platform
