/*
 * Lets callers use the SoundManager interface unchanged when there is no audio: loads report
 * failure, instance lookups return null, and stopping or releasing does nothing.
 */
#pragma once

#include "framework/sound/SoundManager.h"

namespace Kite {

// A sound manager without an audio device: it loads nothing, plays nothing and keeps only
// the volumes it is given.
class SilentSoundManager final : public SoundManager
{
public:
    bool Initialized() override { return false; }
    int LoadSound(const std::string&) override { return -1; }
    bool LoadSound(int, const std::string&) override { return false; }
    void ReleaseSound(int) override {}
    void SetVolume(double factor) override { mVolume = factor; }
    // The value is dropped, but the id is still range-checked, so ids from 0 to kMaxSounds - 1
    // report success and others fail.
    bool SetBaseVolume(int id, double) override { return id >= 0 && id < kMaxSounds; }
    bool SetBasePan(int id, int) override { return id >= 0 && id < kMaxSounds; }
    SoundInstance* GetSoundInstance(int) override { return nullptr; }
    void ReleaseSounds() override {}
    void ReleaseChannels() override {}
    double GetMasterVolume() override { return mMasterVolume; }
    void SetMasterVolume(double volume) override { mMasterVolume = volume; }
    void IdleHook() override {}
    void SetCooperativeWindow(void*, bool) override {}
    void StopAllSounds() override {}
    // No load ever takes a slot, so the first id is always free.
    int GetFreeSoundId() override { return 0; }
    int GetNumSounds() override { return 0; }

    double GetVolume() const { return mVolume; }

private:
    double mVolume = 1.0;
    double mMasterVolume = 1.0;
};

} // namespace Kite
