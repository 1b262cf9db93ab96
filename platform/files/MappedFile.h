#pragma once

#include <cstddef>
#include <string>

namespace Platform {

// A whole file mapped read-only into memory. The mapping stays valid while the object lives.
class MappedFile
{
public:
    MappedFile() = default;
    ~MappedFile();
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    enum class Result
    {
        Mapped,
        CannotOpen, // missing, unreadable or not a regular file
        Empty,      // a file of 0 bytes cannot be mapped
        TooLarge,   // larger than the limit given to Map
        CannotMap,
    };

    // Maps the file at `path` (resolved through the path helper). Files larger than
    // `maxSize` bytes are refused.
    Result Map(const std::string& path, size_t maxSize);

    const unsigned char* Data() const { return mData; }
    size_t Size() const { return mSize; }

private:
    void Release();

    int mHandle = -1;
    const unsigned char* mData = nullptr;
    size_t mSize = 0;
};

} // namespace Platform
