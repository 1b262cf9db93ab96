#include "platform/files/AtomicFile.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace Platform {
namespace {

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
    const size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        fsync(fd);
        close(fd);
    }
}

} // namespace

bool WriteFileAtomically(const std::string& path, const std::string& bytes)
{
    std::string temp = path + ".tmp-XXXXXX";
    const int fd = mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0)
        return false;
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
