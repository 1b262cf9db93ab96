#pragma once

#include <cstddef>
#include <cstdint>

namespace Platform {

// A source that decodes its samples as the mixer asks for them (music): signed 16-bit
// interleaved frames at the stream's own rate and channel count.
class AudioStream
{
public:
    virtual ~AudioStream() = default;

    virtual int Channels() const = 0;
    virtual int Rate() const = 0;
    // Decodes up to `frames` frames into `out` (room for frames x Channels() values); returns
    // the frames written, 0 at the end of the stream.
    virtual size_t Read(int16_t* out, size_t frames) = 0;
    // Moves to `frame` (clamped to the stream); false when the stream cannot seek there.
    virtual bool Seek(uint64_t frame) = 0;
    // Tracker modules only: moves to the start of an order.
    virtual bool SeekOrder(int /*order*/) { return false; }
    // True for tracker modules (they take the tracker-music volume of the layers above).
    virtual bool IsModule() const { return false; }
};

} // namespace Platform
