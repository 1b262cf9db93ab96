#pragma once

#include "framework/sound/SoundInstance.h"

#include <string>

namespace Kite {

// Sound effects by id (0 to 255), each loaded once and played any number of times through
// instances held in 256 channel slots.
class SoundManager
{
public:
    static constexpr int kMaxSounds = 256;
    static constexpr int kMaxChannels = 256;

    virtual ~SoundManager() = default;

    // True when the manager has an audio device; a silent manager answers false.
    virtual bool Initialized() = 0;
    // Loads `fileName` (without extension) into a free id, counting down from 255; the id of a
    // name loaded before (even one whose load failed) is returned again. -1 on failure.
    virtual int LoadSound(const std::string& fileName) = 0;
    virtual bool LoadSound(int id, const std::string& fileName) = 0;
    virtual void ReleaseSound(int id) = 0;
    // The effects volume factor, applied to every instance.
    virtual void SetVolume(double factor) = 0;
    virtual bool SetBaseVolume(int id, double factor) = 0;
    virtual bool SetBasePan(int id, int pan) = 0;
    // A new instance of the id in a free channel, or null.
    virtual SoundInstance* GetSoundInstance(int id) = 0;
    virtual void ReleaseSounds() = 0;
    virtual void ReleaseChannels() = 0;
    // The system's wave-out volume, 0..1.
    virtual double GetMasterVolume() = 0;
    virtual void SetMasterVolume(double volume) = 0;
    virtual void IdleHook() = 0;
    // `window` is the application's window handle (opaque here); `flag` is not used.
    virtual void SetCooperativeWindow(void* window, bool flag) = 0;
    virtual void StopAllSounds() = 0;
    // The lowest id without loaded samples, or -1.
    virtual int GetFreeSoundId() = 0;
    virtual int GetNumSounds() = 0;
};

} // namespace Kite
