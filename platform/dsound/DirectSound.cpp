/*
 * Presents DirectSound-style objects on top of the audio mixer. DirectSoundCreate takes a
 * reference on the audio device and hands out the device object, which gives the reference back in
 * Release. That object builds sound buffers, each owning one mixer voice and sharing its PCM
 * samples with its duplicates, so a write through one is heard through all of them. Playback, gain
 * and rate calls go to the buffer's own voice, while sample data passes through a private copy
 * between Lock and Unlock. No object counts references: the first Release deletes it, and its
 * pointer is dead afterwards.
 */
#include "platform/dsound/DirectSound.h"

#include "platform/audio/AudioDevice.h"
#include "platform/dsound/DirectSoundExports.h"

#include <atomic>
#include <cmath>
#include <memory>
#include <new>
#include <vector>

namespace Platform {
namespace {

// The largest static buffer a caller may ask for.
constexpr uint32_t kMaxBufferBytes = 0x0FFFFFFF;

// While this differs from DS_OK, DuplicateSoundBuffer returns it instead of making a copy.
std::atomic<HRESULT> gDuplicationFailure{DS_OK};

// Hundredths of a decibel to a linear amplitude factor.
float DecibelsToGain(int32_t hundredths)
{
    // The formula would still give 0.00001 at -10000, so the bottom of the range is turned into
    // true silence.
    if (hundredths <= DSBVOLUME_MIN)
        return 0.0f;
    // Twenty decibels are a factor of ten in amplitude, and the input is in hundredths, hence
    // 2000: -600 gives about 0.501 and -2000 gives 0.1.
    return static_cast<float>(std::pow(10.0, hundredths / 2000.0));
}

// A placeholder without samples or a voice: playback, volume and pan calls succeed without effect,
// while calls that need sample data, a position or a rate fail.
class PrimaryBuffer final : public IDirectSoundBuffer
{
public:
    HRESULT Lock(uint32_t, uint32_t, void**, uint32_t*, void**, uint32_t*, uint32_t) override
    {
        return DSERR_INVALIDCALL;
    }
    HRESULT Unlock(void*, uint32_t, void*, uint32_t) override { return DSERR_INVALIDCALL; }
    HRESULT Play(uint32_t, uint32_t, uint32_t) override { return DS_OK; }
    HRESULT Stop() override { return DS_OK; }
    HRESULT SetCurrentPosition(uint32_t) override { return DSERR_INVALIDCALL; }
    // Reports "not playing" even after Play, because no state is kept.
    HRESULT GetStatus(uint32_t* status) override
    {
        if (!status)
            return DSERR_INVALIDPARAM;
        *status = 0;
        return DS_OK;
    }
    HRESULT SetVolume(int32_t) override { return DS_OK; }
    HRESULT SetPan(int32_t) override { return DS_OK; }
    HRESULT SetFrequency(uint32_t) override { return DSERR_INVALIDCALL; }
    HRESULT GetFrequency(uint32_t*) override { return DSERR_INVALIDCALL; }
    // The device format is fixed; the mixer converts every buffer to it.
    HRESULT SetFormat(const WAVEFORMATEX* format) override
    {
        return format ? DS_OK : DSERR_INVALIDPARAM;
    }
    uint32_t Release() override
    {
        delete this;
        return 0;
    }
};

// One mixer voice over shared samples. The voice id stays 0 when the mixer gives none, so whoever
// constructs a buffer must check HasVoice before handing it out.
class SoundBuffer final : public IDirectSoundBuffer
{
public:
    // The rate is read from mSamples, not from the moved-out parameter; this depends on mSamples
    // being declared before mFrequency.
    explicit SoundBuffer(std::shared_ptr<PcmSamples> samples)
        : mSamples(std::move(samples)), mFrequency(static_cast<uint32_t>(mSamples->rate))
    {
        mVoice = GetAudioMixer().AddSampleVoice(mSamples, kGroupSoundEffects);
    }

    bool HasVoice() const { return mVoice != 0; }
    const std::shared_ptr<PcmSamples>& Samples() const { return mSamples; }

    HRESULT Lock(uint32_t offset, uint32_t bytes, void** first, uint32_t* firstBytes, void** second,
                 uint32_t* secondBytes, uint32_t flags) override
    {
        // Only one lock may be open: a second would refill mStaging and could invalidate the
        // pointer the first caller still holds.
        if (!first || !firstBytes || mLocked)
            return DSERR_INVALIDPARAM;
        const size_t size = mSamples->bytes.size();
        if (flags & DSBLOCK_ENTIREBUFFER) {
            offset = 0;
            bytes = static_cast<uint32_t>(size);
        }
        // Comparing with the space left avoids a 32-bit wrap of offset + bytes, and testing offset
        // first keeps the subtraction from going below zero. With 1000 bytes, offset 900 and
        // length 200 fail because only 100 remain.
        if (offset > size || bytes > size - offset)
            return DSERR_INVALIDPARAM;
        // The caller writes into a staging copy; Unlock commits it under the mixer's lock,
        // since duplicates of this buffer may be playing the same samples.
        try {
            mStaging.assign(mSamples->bytes.begin() + offset,
                            mSamples->bytes.begin() + offset + bytes);
        } catch (const std::bad_alloc&) {
            return DSERR_OUTOFMEMORY;
        }
        // Set only after the copy succeeded, so running out of memory leaves the buffer unlocked.
        mLockOffset = offset;
        mLocked = true;
        *first = mStaging.data();
        *firstBytes = bytes;
        if (second)
            *second = nullptr;
        if (secondBytes)
            *secondBytes = 0;
        return DS_OK;
    }

    HRESULT Unlock(void* first, uint32_t firstBytes, void*, uint32_t) override
    {
        if (!mLocked || first != mStaging.data())
            return DSERR_INVALIDPARAM;
        // The caller may commit less than it locked, never more: after locking 400 bytes,
        // unlocking with 100 writes the first 100 and drops the rest.
        const size_t count = firstBytes < mStaging.size() ? firstBytes : mStaging.size();
        GetAudioMixer().WriteSamples(*mSamples, mLockOffset, mStaging.data(), count);
        mStaging.clear();
        // clear() alone keeps the capacity, which can be as large as the whole buffer.
        mStaging.shrink_to_fit();
        mLocked = false;
        return DS_OK;
    }

    HRESULT Play(uint32_t, uint32_t, uint32_t flags) override
    {
        AudioMixer& mixer = GetAudioMixer();
        // Set before the start, so the voice does not begin with the looping mode of an earlier
        // Play.
        mixer.SetLooping(mVoice, (flags & DSBPLAY_LOOPING) != 0);
        mixer.Start(mVoice);
        return DS_OK;
    }

    HRESULT Stop() override
    {
        GetAudioMixer().Stop(mVoice);
        return DS_OK;
    }

    HRESULT SetCurrentPosition(uint32_t bytes) override
    {
        if (bytes > mSamples->bytes.size())
            return DSERR_INVALIDPARAM;
        // The mixer counts in sample frames, so a byte offset inside a frame rounds down: with
        // 4-byte frames, byte 10 becomes frame 2.
        GetAudioMixer().SetPosition(mVoice, bytes / static_cast<uint32_t>(mSamples->BlockAlign()));
        return DS_OK;
    }

    HRESULT GetStatus(uint32_t* status) override
    {
        if (!status)
            return DSERR_INVALIDPARAM;
        const VoiceState state = GetAudioMixer().GetState(mVoice);
        *status = 0;
        // A stopped voice reports 0 even if it was last set to loop.
        if (state.playing)
            *status = DSBSTATUS_PLAYING | (state.looping ? DSBSTATUS_LOOPING : 0);
        return DS_OK;
    }

    HRESULT SetVolume(int32_t volume) override
    {
        if (volume < DSBVOLUME_MIN || volume > DSBVOLUME_MAX)
            return DSERR_INVALIDPARAM;
        mVolume = volume;
        ApplyGain();
        return DS_OK;
    }

    HRESULT SetPan(int32_t pan) override
    {
        if (pan < DSBPAN_LEFT || pan > DSBPAN_RIGHT)
            return DSERR_INVALIDPARAM;
        mPan = pan;
        ApplyGain();
        return DS_OK;
    }

    HRESULT SetFrequency(uint32_t frequency) override
    {
        if (frequency < DSBFREQUENCY_MIN || frequency > DSBFREQUENCY_MAX)
            return DSERR_INVALIDPARAM;
        // Only this buffer's voice changes speed; the rate stored with the shared samples stays as
        // it was.
        mFrequency = frequency;
        GetAudioMixer().SetRate(mVoice, frequency);
        return DS_OK;
    }

    HRESULT GetFrequency(uint32_t* frequency) override
    {
        if (!frequency)
            return DSERR_INVALIDPARAM;
        *frequency = mFrequency;
        return DS_OK;
    }

    HRESULT SetFormat(const WAVEFORMATEX*) override { return DSERR_INVALIDCALL; }

    uint32_t Release() override
    {
        delete this;
        return 0;
    }

private:
    // Private, so that Release is the only way to destroy a buffer. The voice goes first, while
    // mSamples still holds its reference.
    ~SoundBuffer() override { GetAudioMixer().RemoveVoice(mVoice); }

    // Combines volume and pan, which is why both are stored: changing one must not lose the other.
    // Volume -600 with pan 2000 gives about 0.05 on the left and 0.501 on the right; a pan of
    // 10000 silences the left.
    void ApplyGain()
    {
        const float gain = DecibelsToGain(mVolume);
        const float left = mPan > 0 ? gain * DecibelsToGain(-mPan) : gain;
        const float right = mPan < 0 ? gain * DecibelsToGain(mPan) : gain;
        GetAudioMixer().SetGain(mVoice, left, right);
    }

    std::shared_ptr<PcmSamples> mSamples;
    VoiceId mVoice = 0;
    uint32_t mFrequency;
    int32_t mVolume = 0;
    int32_t mPan = 0;
    std::vector<uint8_t> mStaging;
    uint32_t mLockOffset = 0;
    bool mLocked = false;
};

// Accepts 8-bit or 16-bit mono or stereo PCM within the range SetFrequency allows. The block align
// and byte rate fields are not consulted; the frame size is worked out from channels and bits.
bool IsPlayableFormat(const WAVEFORMATEX& format)
{
    return format.wFormatTag == WAVE_FORMAT_PCM &&
           (format.nChannels == 1 || format.nChannels == 2) &&
           (format.wBitsPerSample == 8 || format.wBitsPerSample == 16) &&
           format.nSamplesPerSec >= DSBFREQUENCY_MIN && format.nSamplesPerSec <= DSBFREQUENCY_MAX;
}

class DirectSound final : public IDirectSound
{
public:
    HRESULT CreateSoundBuffer(const DSBUFFERDESC* description, IDirectSoundBuffer** buffer,
                              void* outer) override
    {
        if (!description || !buffer || outer)
            return DSERR_INVALIDPARAM;
        *buffer = nullptr;
        if (description->dwSize != kDSBufferDescShortSize &&
            description->dwSize != kDSBufferDescLongSize)
            return DSERR_INVALIDPARAM;
        if (description->dwFlags & DSBCAPS_PRIMARYBUFFER) {
            // The primary buffer has no storage of its own, so a size or a format is refused.
            if (description->dwBufferBytes != 0 || description->lpwfxFormat)
                return DSERR_INVALIDPARAM;
            *buffer = new PrimaryBuffer();
            return DS_OK;
        }
        const WAVEFORMATEX* format = description->lpwfxFormat;
        if (!format || !IsPlayableFormat(*format))
            return DSERR_INVALIDPARAM;
        // Bytes in one frame, for example 2 * 16 / 8 = 4 for 16-bit stereo; a buffer must hold at
        // least one frame.
        const uint32_t align = format->nChannels * format->wBitsPerSample / 8u;
        if (description->dwBufferBytes < align || description->dwBufferBytes > kMaxBufferBytes)
            return DSERR_INVALIDPARAM;
        try {
            auto samples = std::make_shared<PcmSamples>();
            samples->channels = format->nChannels;
            samples->bitsPerSample = format->wBitsPerSample;
            samples->rate = static_cast<int>(format->nSamplesPerSec);
            // Silence: 0x80 for unsigned 8-bit samples, 0 for signed 16-bit ones.
            samples->bytes.assign(description->dwBufferBytes,
                                  format->wBitsPerSample == 8 ? 0x80 : 0x00);
            auto* created = new SoundBuffer(std::move(samples));
            // Without a voice the buffer could never sound, so it is freed here and *buffer stays
            // null.
            if (!created->HasVoice()) {
                created->Release();
                return DSERR_INVALIDPARAM;
            }
            *buffer = created;
        } catch (const std::bad_alloc&) {
            return DSERR_OUTOFMEMORY;
        }
        return DS_OK;
    }

    HRESULT DuplicateSoundBuffer(IDirectSoundBuffer* source,
                                 IDirectSoundBuffer** duplicate) override
    {
        if (!source || !duplicate)
            return DSERR_INVALIDPARAM;
        *duplicate = nullptr;
        const HRESULT failure = gDuplicationFailure.load();
        if (failure != DS_OK)
            return failure;
        // Only a SoundBuffer has samples to share, so duplicating the primary buffer ends here.
        auto* original = dynamic_cast<SoundBuffer*>(source);
        if (!original)
            return DSERR_INVALIDCALL;
        auto* copy = new SoundBuffer(original->Samples());
        if (!copy->HasVoice()) {
            copy->Release();
            return DSERR_OUTOFMEMORY;
        }
        *duplicate = copy;
        return DS_OK;
    }

    HRESULT SetCooperativeLevel(void*, uint32_t level) override
    {
        // Only the range is checked; neither the window nor the level is kept.
        return level >= DSSCL_NORMAL && level <= DSSCL_WRITEPRIMARY ? DS_OK : DSERR_INVALIDPARAM;
    }

    uint32_t Release() override
    {
        delete this;
        // Uses no member, so it may follow the delete. It balances the AcquireAudioDevice of
        // DirectSoundCreate.
        ReleaseAudioDevice();
        return 0;
    }
};

} // namespace

HRESULT DirectSoundCreate(const void* /*guid*/, IDirectSound** sound, void* outer)
{
    if (!sound || outer)
        return DSERR_INVALIDPARAM;
    *sound = nullptr;
    // Taken before the object exists, because the object's Release always gives one reference
    // back.
    if (!AcquireAudioDevice())
        return DSERR_NODRIVER;
    *sound = new DirectSound();
    return DS_OK;
}

void SetDuplicationFailureForTesting(HRESULT result)
{
    gDuplicationFailure.store(result);
}

const std::vector<ModuleExport>& DirectSoundExports()
{
    // Built on the first call and kept, so the returned reference stays valid. The cast drops the
    // signature, so a caller must cast the entry back before calling it.
    static const std::vector<ModuleExport> exports = {
        {"DirectSoundCreate", reinterpret_cast<ModuleEntry>(&DirectSoundCreate)},
    };
    return exports;
}

} // namespace Platform
