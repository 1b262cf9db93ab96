#pragma once

#include "platform/audio/AudioDevice.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace TestSupport {

// Selects the null audio device for a test's lifetime (every layer then mixes into memory
// that the test renders on demand) and puts the real back end back afterwards.
class ScopedNullAudio
{
public:
    ScopedNullAudio() { Platform::SelectAudioBackend(Platform::AudioBackend::Null); }
    ~ScopedNullAudio() { Platform::SelectAudioBackend(Platform::AudioBackend::Sdl); }
    ScopedNullAudio(const ScopedNullAudio&) = delete;
    ScopedNullAudio& operator=(const ScopedNullAudio&) = delete;
};

// Makes opening the device fail for a test's lifetime, as on a machine without sound.
class ScopedNoAudio
{
public:
    ScopedNoAudio() { Platform::SelectAudioBackend(Platform::AudioBackend::Unavailable); }
    ~ScopedNoAudio() { Platform::SelectAudioBackend(Platform::AudioBackend::Sdl); }
    ScopedNoAudio(const ScopedNoAudio&) = delete;
    ScopedNoAudio& operator=(const ScopedNoAudio&) = delete;
};

// Stereo frames rendered from the null device (interleaved left, right).
struct Capture
{
    std::vector<int16_t> samples;

    size_t Frames() const { return samples.size() / 2; }
    int16_t Left(size_t frame) const { return samples[2 * frame]; }
    int16_t Right(size_t frame) const { return samples[2 * frame + 1]; }

    // Root mean square of one side (0 left, 1 right) over [first, first + count) frames.
    double Rms(int side, size_t first = 0, size_t count = SIZE_MAX) const;
    // Sign changes of one side over a range of frames.
    size_t ZeroCrossings(int side, size_t first = 0, size_t count = SIZE_MAX) const;
    // Frames of the first and one past the last sample whose magnitude exceeds `threshold`
    // on either side; first == last when every sample is quieter.
    void AudibleRange(int threshold, size_t& first, size_t& last) const;
};

// Renders `frames` frames from the open null device.
Capture RenderNull(size_t frames);

} // namespace TestSupport
