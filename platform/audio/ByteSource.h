#pragma once

#include <cstddef>
#include <cstdint>

namespace Platform {

// A readable, seekable run of bytes (a file, a pack entry, a block of memory) for the
// decoders that walk a file's structure.
class ByteSource
{
public:
    virtual ~ByteSource() = default;

    // Reads up to `count` bytes; returns how many were read.
    virtual size_t Read(void* buffer, size_t count) = 0;
    // Origins as the C library's: 0 from the start, 1 from the position, 2 from the end.
    virtual bool Seek(int64_t offset, int origin) = 0;
    virtual int64_t Tell() = 0;
    // Total size in bytes, -1 when unknown.
    virtual int64_t Size() = 0;
};

} // namespace Platform
