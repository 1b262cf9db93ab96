#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Platform {

// The output format of the program's audio device: every voice is resampled to it.
constexpr int kAudioDeviceRate = 44100;
constexpr int kAudioDeviceChannels = 2;

// Decoded samples in memory: 8-bit unsigned or 16-bit signed little-endian PCM, one or two
// interleaved channels. Voices share one block through a shared pointer, so a sound plays any
// number of times at once without a copy.
struct PcmSamples
{
    int channels = 1;
    int bitsPerSample = 16;
    int rate = 22050;
    std::vector<uint8_t> bytes;

    int BlockAlign() const { return channels * bitsPerSample / 8; }
    size_t Frames() const
    {
        const int align = BlockAlign();
        return align > 0 ? bytes.size() / static_cast<size_t>(align) : 0;
    }
    // True for the formats the mixer plays.
    bool IsPlayable() const
    {
        return (channels == 1 || channels == 2) && (bitsPerSample == 8 || bitsPerSample == 16) &&
               rate > 0;
    }
};

} // namespace Platform
