/*
 * Converts stored 8-bit or 16-bit PCM to signed 16-bit values from a frame cursor that Read
 * advances and Seek sets.
 */
#include "platform/audio/PcmStream.h"

#include <algorithm>

namespace Platform {

size_t PcmStream::Read(int16_t* out, size_t frames)
{
    const size_t total = mSamples->Frames();
    // The inner min keeps the subtraction from wrapping; at the end n is 0.
    const size_t n = std::min(frames, total - std::min(mFrame, total));
    const size_t values = n * static_cast<size_t>(mSamples->channels);
    const size_t first = mFrame * static_cast<size_t>(mSamples->channels);
    const uint8_t* bytes = mSamples->bytes.data();
    if (mSamples->bitsPerSample == 8) {
        // Unsigned 8-bit samples centre on 128: 0 becomes -32768, 128 becomes 0 and 255 becomes
        // 32512.
        for (size_t i = 0; i < values; ++i)
            out[i] = static_cast<int16_t>((int(bytes[first + i]) - 128) * 256);
    } else {
        for (size_t i = 0; i < values; ++i) {
            const uint8_t* p = bytes + (first + i) * 2;
            out[i] = static_cast<int16_t>(uint16_t(p[0] | p[1] << 8));
        }
    }
    mFrame += n;
    return n;
}

bool PcmStream::Seek(uint64_t frame)
{
    const size_t total = mSamples->Frames();
    mFrame = static_cast<size_t>(std::min<uint64_t>(frame, total));
    return frame <= total;
}

} // namespace Platform
