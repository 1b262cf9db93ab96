/*
 * Maps a regular file read-only into memory and owns both the view and its descriptor until the
 * next Map, a Release or destruction.
 */
#include "platform/files/MappedFile.h"

#include "platform/files/PathResolver.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Platform {

MappedFile::~MappedFile()
{
    Release();
}

void MappedFile::Release()
{
    if (mData != nullptr)
        munmap(const_cast<unsigned char*>(mData), mSize);
    if (mHandle >= 0)
        close(mHandle);
    // Resetting the members makes a second Release harmless, as when the destructor follows an
    // explicit call.
    mData = nullptr;
    mSize = 0;
    mHandle = -1;
}

MappedFile::Result MappedFile::Map(const std::string& path, size_t maxSize)
{
    // The old mapping goes first, so after any failed Map the object is empty.
    Release();
    const std::string resolved = ResolvePath(path);
    if (resolved.empty())
        return Result::CannotOpen;
    const int handle = open(resolved.c_str(), O_RDONLY | O_CLOEXEC);
    if (handle < 0)
        return Result::CannotOpen;
    struct stat info;
    if (fstat(handle, &info) != 0 || !S_ISREG(info.st_mode)) {
        close(handle);
        return Result::CannotOpen;
    }
    // mmap rejects a length of zero, so an empty file gets its own result.
    if (info.st_size == 0) {
        close(handle);
        return Result::Empty;
    }
    if (static_cast<unsigned long long>(info.st_size) > maxSize) {
        close(handle);
        return Result::TooLarge;
    }
    const size_t size = static_cast<size_t>(info.st_size);
    void* view = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, handle, 0);
    if (view == MAP_FAILED) {
        close(handle);
        return Result::CannotMap;
    }
    // Members are set only once the mapping exists; each earlier exit closes the local descriptor
    // itself.
    mHandle = handle;
    mData = static_cast<const unsigned char*>(view);
    mSize = size;
    return Result::Mapped;
}

} // namespace Platform
