/*
 * Serves reads and seeks from a borrowed buffer by moving one shared position, which starts at 0
 * and stays within 0..mSize, so the count of bytes left cannot wrap below zero.
 */
#pragma once

#include "platform/audio/ByteSource.h"

namespace Platform {

// A ByteSource over memory the caller keeps alive.
class MemoryByteSource final : public ByteSource
{
public:
    MemoryByteSource(const void* data, size_t size)
        : mData(static_cast<const uint8_t*>(data)), mSize(size)
    {
    }

    size_t Read(void* buffer, size_t count) override;
    bool Seek(int64_t offset, int origin) override;
    int64_t Tell() override { return static_cast<int64_t>(mPosition); }
    int64_t Size() override { return static_cast<int64_t>(mSize); }

private:
    const uint8_t* mData;
    size_t mSize;
    size_t mPosition = 0;
};

} // namespace Platform
