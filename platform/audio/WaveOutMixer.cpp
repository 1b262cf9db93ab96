/*
 * Gives access to the audio mixer's master volume once Open has been given id 0. The value is the
 * mixer's, so every open instance sees the same one.
 */
#include "platform/audio/WaveOutMixer.h"

#include "platform/audio/AudioDevice.h"

namespace Platform {

bool WaveOutMixer::Open(int id)
{
    // Another id also closes an instance that was open.
    mOpen = id == 0;
    return mOpen;
}

bool WaveOutMixer::GetVolume(uint32_t& volume) const
{
    if (!mOpen)
        return false;
    volume = GetAudioMixer().GetMasterVolume();
    return true;
}

bool WaveOutMixer::SetVolume(uint32_t volume)
{
    if (!mOpen)
        return false;
    GetAudioMixer().SetMasterVolume(volume > kMaxVolume ? kMaxVolume : volume);
    return true;
}

} // namespace Platform
