/*
 * Stands in for the sound and music interfaces so that a test can check what was asked of them
 * without any audio. A test puts ids into the sound manager's set of loaded sounds, runs the code
 * under test, then reads the public fields. Each granted request for a sound adds a separate play
 * object, which keeps its own record. Nothing here locks, so calls and checks must not overlap
 * across threads.
 */
#pragma once

#include "framework/sound/MusicInterface.h"
#include "framework/sound/SoundManager.h"

#include <memory>
#include <set>
#include <vector>

namespace TestSupport {

// A play of a fake sound: records what it was asked.
class FakeSoundInstance final : public Kite::SoundInstance
{
public:
    void Release() override { mReleased = true; }
    void SetBaseVolume(double) override {}
    void SetBasePan(int) override {}
    void AdjustPitch(double) override {}
    void SetVolume(double factor) override { mVolume = factor; }
    void SetPan(int pan) override { mPans.push_back(pan); }
    bool Play(bool looping, bool autoRelease) override
    {
        ++mPlays;
        mLooping = looping;
        mAutoRelease = autoRelease;
        return true;
    }
    void Stop() override {}
    // Derived from the play count alone, so it stays true after Stop or Release once Play has been
    // called.
    bool IsPlaying() override { return mPlays > 0; }
    bool IsReleased() override { return mReleased; }
    double GetVolume() override { return mVolume; }

    int mPlays = 0;
    bool mLooping = false;
    bool mAutoRelease = false;
    bool mReleased = false;
    double mVolume = 1.0;
    std::vector<int> mPans;
};

// A sound manager that records the volumes it is given and hands out fake instances for the
// ids in `mLoaded`.
class FakeSoundManager final : public Kite::SoundManager
{
public:
    bool Initialized() override { return true; }
    // Neither overload touches mLoaded, so a test must insert ids there itself before
    // GetSoundInstance can succeed.
    int LoadSound(const std::string&) override { return -1; }
    bool LoadSound(int, const std::string&) override { return false; }
    void ReleaseSound(int) override {}
    void SetVolume(double factor) override { mVolumes.push_back(factor); }
    bool SetBaseVolume(int, double) override { return true; }
    bool SetBasePan(int, int) override { return true; }
    Kite::SoundInstance* GetSoundInstance(int id) override
    {
        if (mLoaded.count(id) == 0)
            return nullptr;
        // The manager keeps ownership, and the pointer handed out stays valid as the vector grows
        // because only the unique_ptr moves. Asking twice for a loaded id 3 gives two entries, in
        // request order.
        mInstances.push_back(std::make_unique<FakeSoundInstance>());
        return mInstances.back().get();
    }
    void ReleaseSounds() override {}
    void ReleaseChannels() override {}
    double GetMasterVolume() override { return mMasterVolume; }
    void SetMasterVolume(double volume) override { mMasterVolume = volume; }
    void IdleHook() override {}
    void SetCooperativeWindow(void*, bool) override {}
    void StopAllSounds() override { ++mStopAll; }
    int GetFreeSoundId() override { return 0; }
    int GetNumSounds() override { return 0; }

    std::set<int> mLoaded;
    std::vector<double> mVolumes;
    double mMasterVolume = 1.0;
    int mStopAll = 0;
    // Released instances stay here too, so their records can be read until the manager is
    // destroyed.
    std::vector<std::unique_ptr<FakeSoundInstance>> mInstances;
};

// A music interface that records its volumes, updates and stops.
class FakeMusicInterface final : public Kite::MusicInterface
{
public:
    void SetVolume(double volume) override { mVolumes.push_back(volume); }
    void Update() override { ++mUpdates; }
    void StopAllMusic() override { ++mStopAll; }

    // Every value in call order, repeats included; empty means the volume was never set.
    std::vector<double> mVolumes;
    int mUpdates = 0;
    int mStopAll = 0;
};

} // namespace TestSupport
