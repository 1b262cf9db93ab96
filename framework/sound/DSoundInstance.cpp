/*
 * Wraps one duplicated DirectSound buffer so that a single play of an effect has its own volume,
 * pan and pitch. The level is the product of base volume, own volume and the manager's effects
 * volume, and the pan is the sum of base and own pan; each setter stores its part and sends the
 * combined value again. Without a buffer the setters still keep their values and the device calls
 * are skipped. An instance ends by being marked released, which its owner finds out by asking
 * IsReleased.
 */
#include "framework/sound/DSoundInstance.h"

#include "framework/sound/DSoundManager.h"
#include "framework/sound/SoundFailure.h"

#include <cmath>

namespace Kite {
namespace {

// The box text for a failed duplication: only these results have one.
const char* DuplicationErrorName(Platform::HRESULT result)
{
    switch (result) {
    case Platform::DSERR_ALLOCATED:
        return "DSERR_ALLOCATED";
    case Platform::DSERR_OUTOFMEMORY:
        return "DSERR_OUTOFMEMORY";
    case Platform::DSERR_INVALIDPARAM:
        return "DSERR_INVALIDPARAM";
    case Platform::DSERR_INVALIDCALL:
        return "DSERR_INVALIDCALL";
    case Platform::DSERR_UNINITIALIZED:
        return "DSERR_UNINITIALIZED";
    default:
        return "";
    }
}

} // namespace

int32_t FactorToDirectSoundVolume(double factor)
{
    // Factor 1 gives log10(10) - 1 = 0. Factor 0.5 gives log10(5.5) - 1, about -0.2596, and so
    // -605. Factor 0 gives -2333, which is below the limit and becomes silence.
    const double level = 9.0 * factor + 1.0;
    // Written as a negated test so that NaN also ends here, along with negative factors that have
    // no logarithm.
    if (!(level > 0.0))
        return Platform::DSBVOLUME_MIN;
    // Cut toward zero first: values from -2000 down to just above -2001 stay -2000.
    const double value = std::trunc((std::log10(level) - 1.0) * 2333.0);
    if (value < -2000.0)
        return Platform::DSBVOLUME_MIN;
    // Huge factors would overflow the conversion; the device refuses any positive value.
    if (value > 2000000000.0)
        return 2000000000;
    return static_cast<int32_t>(value);
}

DSoundInstance::DSoundInstance(DSoundManager* manager, Platform::IDirectSoundBuffer* source)
    : mManager(manager), mSourceBuffer(source)
{
    if (!mSourceBuffer)
        return;
    const Platform::HRESULT result =
        mManager->GetDirectSound()->DuplicateSoundBuffer(mSourceBuffer, &mSoundBuffer);
    if (result != Platform::DS_OK)
        ExitWithSoundError("Hey", DuplicationErrorName(result));
    mSoundBuffer->GetFrequency(&mDefaultFrequency);
    RehupVolume();
}

DSoundInstance::~DSoundInstance()
{
    if (mSoundBuffer)
        mSoundBuffer->Release();
}

void DSoundInstance::RehupVolume()
{
    if (mSoundBuffer)
        mSoundBuffer->SetVolume(
            FactorToDirectSoundVolume(mBaseVolume * mVolume * mManager->GetEffectsVolume()));
}

void DSoundInstance::RehupPan()
{
    if (mSoundBuffer)
        mSoundBuffer->SetPan(mBasePan + mPan);
}

void DSoundInstance::Release()
{
    // Stops the sound but does not destroy the object; the manager frees the channel when it next
    // finds the mark.
    Stop();
    mReleased = true;
}

void DSoundInstance::SetBaseVolume(double factor)
{
    mBaseVolume = factor;
    RehupVolume();
}

void DSoundInstance::SetBasePan(int pan)
{
    mBasePan = pan;
    RehupPan();
}

void DSoundInstance::AdjustPitch(double semitones)
{
    if (!mSoundBuffer)
        return;
    // The constant is the twelfth root of two, so 12 semitones turn 22050 Hz into 44100 Hz.
    // Starting from the stored default rate keeps repeated calls from adding up.
    double frequency = mDefaultFrequency * std::pow(1.0594630943592953, semitones);
    // The negated test also sends NaN to the lower bound, so the conversion below gets a value in
    // range.
    if (!(frequency >= 100.0))
        frequency = 100.0;
    if (frequency > 100000.0)
        frequency = 100000.0;
    mSoundBuffer->SetFrequency(static_cast<uint32_t>(frequency));
}

void DSoundInstance::SetVolume(double factor)
{
    mVolume = factor;
    RehupVolume();
}

void DSoundInstance::SetPan(int pan)
{
    mPan = pan;
    RehupPan();
}

bool DSoundInstance::Play(bool looping, bool autoRelease)
{
    // Has to run before the flag is stored, because Stop clears mAutoRelease.
    Stop();
    mHasPlayed = true;
    mAutoRelease = autoRelease;
    if (!mSoundBuffer)
        return false;
    return mSoundBuffer->Play(0, 0, looping ? Platform::DSBPLAY_LOOPING : 0) == Platform::DS_OK;
}

void DSoundInstance::Stop()
{
    if (mSoundBuffer) {
        mSoundBuffer->Stop();
        mSoundBuffer->SetCurrentPosition(0);
    }
    mAutoRelease = false;
}

bool DSoundInstance::IsPlaying()
{
    if (!mHasPlayed || !mSoundBuffer)
        return false;
    uint32_t status = 0;
    if (mSoundBuffer->GetStatus(&status) != Platform::DS_OK)
        return false;
    return (status & Platform::DSBSTATUS_PLAYING) != 0;
}

bool DSoundInstance::IsReleased()
{
    // Asking has an effect: this is where a finished auto-release sound becomes released. Stop
    // clears the flag, so a sound stopped that way keeps its channel until Release is called.
    if (!mReleased && mAutoRelease && mHasPlayed && !IsPlaying())
        Release();
    return mReleased;
}

} // namespace Kite
