/*
 * Walks chunks by counting down the unread body bytes of the current one. ReadHeader comes first,
 * then NextChunk before each body; the integer readers go through ReadBody, so the count stays
 * right however a body is read.
 */
#include "platform/audio/RiffChunkWalker.h"

#include <cstring>

namespace Platform {

bool RiffChunkWalker::ReadHeader()
{
    uint8_t header[12];
    if (mSource.Read(header, sizeof(header)) != sizeof(header))
        return false;
    return std::memcmp(header, "RIFF", 4) == 0 && std::memcmp(header + 8, "WAVE", 4) == 0;
}

int64_t RiffChunkWalker::BytesLeftInFile()
{
    const int64_t size = mSource.Size();
    const int64_t position = mSource.Tell();
    if (size < 0 || position < 0 || position > size)
        return 0;
    return size - position;
}

bool RiffChunkWalker::SkipRest()
{
    if (!mInChunk)
        return true;
    mInChunk = false;
    // Held in 64 bits so that the pad byte cannot overflow a chunk of the largest size. With size
    // 5 and 2 bytes read, 3 are left and 4 are skipped.
    int64_t skip = mChunkLeft;
    if (mChunkSize & 1)
        ++skip;
    mChunkLeft = 0;
    if (skip == 0)
        return true;
    // A chunk that claims more than the source holds ends the walk, as does an odd last chunk
    // whose pad byte is absent.
    if (skip > BytesLeftInFile())
        return false;
    return mSource.Seek(skip, 1);
}

bool RiffChunkWalker::NextChunk()
{
    if (!SkipRest())
        return false;
    uint8_t header[8];
    if (mSource.Read(header, sizeof(header)) != sizeof(header))
        return false;
    mChunkId.assign(reinterpret_cast<const char*>(header), 4);
    mChunkSize = uint32_t(header[4]) | uint32_t(header[5]) << 8 | uint32_t(header[6]) << 16 |
                 uint32_t(header[7]) << 24;
    mChunkLeft = mChunkSize;
    mInChunk = true;
    return true;
}

size_t RiffChunkWalker::ReadBody(void* buffer, size_t count)
{
    if (!mInChunk)
        return 0;
    const size_t n = count < mChunkLeft ? count : mChunkLeft;
    const size_t got = n > 0 ? mSource.Read(buffer, n) : 0;
    // Counts what really arrived, which is less than n when the source ends inside the chunk.
    mChunkLeft -= static_cast<uint32_t>(got);
    return got;
}

bool RiffChunkWalker::ReadU16(uint16_t& value)
{
    uint8_t b[2];
    if (ReadBody(b, 2) != 2)
        return false;
    value = static_cast<uint16_t>(b[0] | b[1] << 8);
    return true;
}

bool RiffChunkWalker::ReadU32(uint32_t& value)
{
    uint8_t b[4];
    if (ReadBody(b, 4) != 4)
        return false;
    value = uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
    return true;
}

} // namespace Platform
