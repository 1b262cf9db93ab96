#include "platform/audio/MemoryByteSource.h"

#include <cstdint>
#include <cstring>

namespace Platform {

size_t MemoryByteSource::Read(void* buffer, size_t count)
{
    const size_t left = mSize - mPosition;
    const size_t n = count < left ? count : left;
    if (n > 0)
        std::memcpy(buffer, mData + mPosition, n);
    mPosition += n;
    return n;
}

bool MemoryByteSource::Seek(int64_t offset, int origin)
{
    int64_t base = 0;
    if (origin == 1)
        base = static_cast<int64_t>(mPosition);
    else if (origin == 2)
        base = static_cast<int64_t>(mSize);
    else if (origin != 0)
        return false;
    // Overflow-safe: both terms are bounded far below the int64 range for any real buffer,
    // but a hostile offset may not be.
    if ((offset > 0 && base > INT64_MAX - offset))
        return false;
    const int64_t target = base + offset;
    if (target < 0 || target > static_cast<int64_t>(mSize))
        return false;
    mPosition = static_cast<size_t>(target);
    return true;
}

} // namespace Platform
