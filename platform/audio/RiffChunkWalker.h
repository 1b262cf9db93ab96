#pragma once

#include "platform/audio/ByteSource.h"

#include <cstdint>
#include <string>

namespace Platform {

// Walks the chunks of a RIFF WAVE file, never past the bytes the source holds. Chunk bodies
// are read through ReadBody, which stops at the chunk's end; NextChunk skips whatever is left
// of the previous chunk and its pad byte (RIFF pads odd-sized chunks to an even length).
class RiffChunkWalker
{
public:
    explicit RiffChunkWalker(ByteSource& source) : mSource(source) {}

    // Reads "RIFF", the 32-bit size (not trusted) and "WAVE".
    bool ReadHeader();
    // Moves to the next chunk; false at the end of the file or when its header is incomplete.
    bool NextChunk();

    const std::string& ChunkId() const { return mChunkId; }
    uint32_t ChunkSize() const { return mChunkSize; }
    // Bytes of the current chunk not read yet.
    uint32_t ChunkBytesLeft() const { return mChunkLeft; }
    // Bytes the source holds after the current position.
    int64_t BytesLeftInFile();

    // Reads up to `count` bytes of the current chunk; returns how many were read.
    size_t ReadBody(void* buffer, size_t count);
    // Little-endian helpers over ReadBody; false when the chunk or the file ends first.
    bool ReadU16(uint16_t& value);
    bool ReadU32(uint32_t& value);

private:
    bool SkipRest();

    ByteSource& mSource;
    std::string mChunkId;
    uint32_t mChunkSize = 0;
    uint32_t mChunkLeft = 0;
    bool mInChunk = false;
};

} // namespace Platform
