#pragma once

#include <cstdint>

namespace Platform {

// The system mixer's wave-out master volume, as the sound code reads and writes it: one
// unsigned value 0..65535 for all channels, applied as a linear gain to the whole mix. Only
// mixer 0 exists; the value lives in memory for the life of the process (default 65535).
class WaveOutMixer
{
public:
    static constexpr uint32_t kMaxVolume = 65535;

    WaveOutMixer() = default;
    ~WaveOutMixer() { Close(); }
    WaveOutMixer(const WaveOutMixer&) = delete;
    WaveOutMixer& operator=(const WaveOutMixer&) = delete;

    // Opens mixer `id` and finds its wave-out volume control; false for any other id.
    bool Open(int id);
    bool IsOpen() const { return mOpen; }
    bool GetVolume(uint32_t& volume) const;
    // Values above 65535 are held at 65535.
    bool SetVolume(uint32_t volume);
    void Close() { mOpen = false; }

private:
    bool mOpen = false;
};

} // namespace Platform
