#pragma once

#include "platform/audio/AudioMixer.h"

#include <cstddef>
#include <cstdint>

namespace Platform {

// Where the program's one audio device sends the mix.
enum class AudioBackend
{
    Sdl,         // an SDL2 audio device, 44100 Hz, signed 16-bit, stereo
    Null,        // no output: a test renders frames on demand with RenderNullAudioDevice
    Unavailable, // opening fails, as on a machine without sound (tests of the silent paths)
};

// Chooses the back end for the next time the device is opened (default: Sdl).
void SelectAudioBackend(AudioBackend backend);

// Opens the device on first use and counts a reference; false (and no reference) when no
// device can be opened. Every layer that plays sound holds one reference while it lives.
bool AcquireAudioDevice();
// Drops a reference; the last one closes the device.
void ReleaseAudioDevice();
bool IsAudioDeviceOpen();

// The one mixer every layer adds its voices to; it exists whether a device is open or not.
AudioMixer& GetAudioMixer();

// Renders `frames` stereo frames of the mix into `out` when the null device is open;
// returns the frames rendered (0 when another back end, or none, is open).
size_t RenderNullAudioDevice(int16_t* out, size_t frames);

} // namespace Platform
