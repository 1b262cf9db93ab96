/*
 * Measures interleaved stereo captures over ranges of frames, and fills one from the null audio
 * device. In Rms and ZeroCrossings a count of SIZE_MAX means up to the end, and the range is
 * clipped to the capture.
 */
#include "tests/support/AudioCapture.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace TestSupport {

double Capture::Rms(int side, size_t first, size_t count) const
{
    // SIZE_MAX is handled apart because first + count could wrap.
    const size_t end = std::min(Frames(), count == SIZE_MAX ? Frames() : first + count);
    // An empty range gives 0 and avoids a division by zero.
    if (first >= end)
        return 0.0;
    double sum = 0.0;
    for (size_t i = first; i < end; ++i) {
        const double v = samples[2 * i + static_cast<size_t>(side)];
        sum += v * v;
    }
    return std::sqrt(sum / static_cast<double>(end - first));
}

size_t Capture::ZeroCrossings(int side, size_t first, size_t count) const
{
    const size_t end = std::min(Frames(), count == SIZE_MAX ? Frames() : first + count);
    size_t crossings = 0;
    int previous = 0;
    for (size_t i = first; i < end; ++i) {
        const int v = samples[2 * i + static_cast<size_t>(side)];
        const int sign = v > 0 ? 1 : (v < 0 ? -1 : 0);
        // Zeros keep the previous sign: 5, 0, -3 is one crossing, 5, 0, 4 is none.
        if (sign != 0) {
            if (previous != 0 && sign != previous)
                ++crossings;
            previous = sign;
        }
    }
    return crossings;
}

void Capture::AudibleRange(int threshold, size_t& first, size_t& last) const
{
    first = last = 0;
    bool found = false;
    for (size_t i = 0; i < Frames(); ++i) {
        if (std::abs(Left(i)) > threshold || std::abs(Right(i)) > threshold) {
            if (!found)
                first = i;
            found = true;
            // One past the loud frame, so last - first is a length; quiet gaps inside count.
            last = i + 1;
        }
    }
    if (!found)
        first = last = 0;
}

Capture RenderNull(size_t frames)
{
    Capture capture;
    capture.samples.resize(frames * 2);
    Platform::RenderNullAudioDevice(capture.samples.data(), frames);
    return capture;
}

} // namespace TestSupport
