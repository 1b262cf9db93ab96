#pragma once

#include "framework/sound/SoundInstance.h"
#include "platform/dsound/DirectSound.h"

#include <cstdint>

namespace Kite {

class DSoundManager;

// DirectSound's volume for a linear factor: (log10(9 x factor + 1) - 1) x 2333 cut toward zero,
// and -10000 (silent) for anything below -2000. Factor 1 gives 0; above 1 the value is
// positive, which the device refuses.
int32_t FactorToDirectSoundVolume(double factor);

// One play of a sound effect: a duplicate of the id's source buffer, sharing its samples.
class DSoundInstance : public SoundInstance
{
public:
    // `source` null makes a silent instance (the manager has no device).
    DSoundInstance(DSoundManager* manager, Platform::IDirectSoundBuffer* source);
    ~DSoundInstance() override;
    DSoundInstance(const DSoundInstance&) = delete;
    DSoundInstance& operator=(const DSoundInstance&) = delete;

    void Release() override;
    void SetBaseVolume(double factor) override;
    void SetBasePan(int pan) override;
    void AdjustPitch(double semitones) override;
    void SetVolume(double factor) override;
    void SetPan(int pan) override;
    bool Play(bool looping, bool autoRelease) override;
    void Stop() override;
    bool IsPlaying() override;
    bool IsReleased() override;
    double GetVolume() override { return mVolume; }

    // The manager puts the flag back after stopping every sound.
    bool GetAutoRelease() const { return mAutoRelease; }
    void SetAutoRelease(bool autoRelease) { mAutoRelease = autoRelease; }
    // Hands the buffer its volume again (the manager's effects volume changed).
    void RehupVolume();
    Platform::IDirectSoundBuffer* GetBuffer() const { return mSoundBuffer; }
    uint32_t GetDefaultFrequency() const { return mDefaultFrequency; }

private:
    void RehupPan();

    DSoundManager* mManager;
    Platform::IDirectSoundBuffer* mSourceBuffer;
    Platform::IDirectSoundBuffer* mSoundBuffer = nullptr;
    bool mAutoRelease = false;
    bool mHasPlayed = false;
    bool mReleased = false;
    double mBaseVolume = 1.0;
    double mVolume = 1.0;
    int mBasePan = 0;
    int mPan = 0;
    uint32_t mDefaultFrequency = 44100;
};

} // namespace Kite
