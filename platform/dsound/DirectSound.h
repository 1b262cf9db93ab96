#pragma once

#include <cstdint>

namespace Platform {

// A DirectSound-shaped layer over the program's mixer: a device object, static PCM buffers
// and their duplicates, each buffer one voice. Result codes and flags are this layer's own
// constants under the names the sound code uses.
using HRESULT = int32_t;

constexpr HRESULT DS_OK = 0;
constexpr HRESULT DSERR_ALLOCATED = static_cast<HRESULT>(0x8878000Au);
constexpr HRESULT DSERR_INVALIDPARAM = static_cast<HRESULT>(0x80070057u);
constexpr HRESULT DSERR_INVALIDCALL = static_cast<HRESULT>(0x88780032u);
constexpr HRESULT DSERR_OUTOFMEMORY = static_cast<HRESULT>(0x8007000Eu);
constexpr HRESULT DSERR_UNINITIALIZED = static_cast<HRESULT>(0x887800AAu);
constexpr HRESULT DSERR_NODRIVER = static_cast<HRESULT>(0x88780078u);
constexpr HRESULT DSERR_BADFORMAT = static_cast<HRESULT>(0x88780064u);
// Further names the error-text table knows; values of this layer's own where no common one exists.
constexpr HRESULT DSERR_ALREADYINITIALIZED = static_cast<HRESULT>(0x88770702u);
constexpr HRESULT DSERR_BUFFERLOST = static_cast<HRESULT>(0x88770704u);
constexpr HRESULT DSERR_CONTROLUNAVAIL = static_cast<HRESULT>(0x88770705u);
constexpr HRESULT DSERR_GENERIC = static_cast<HRESULT>(0x80004005u);
constexpr HRESULT DSERR_NOAGGREGATION = static_cast<HRESULT>(0x80040110u);
constexpr HRESULT DSERR_NOINTERFACE = static_cast<HRESULT>(0x80004002u);
constexpr HRESULT DSERR_OTHERAPPHASPRIO = static_cast<HRESULT>(0x88770708u);
constexpr HRESULT DSERR_PRIOLEVELNEEDED = static_cast<HRESULT>(0x88770709u);

constexpr uint32_t DSBCAPS_PRIMARYBUFFER = 0x00000001;
constexpr uint32_t DSBCAPS_STATIC = 0x00000002;
constexpr uint32_t DSBCAPS_LOCSOFTWARE = 0x00000008;
constexpr uint32_t DSBCAPS_CTRLFREQUENCY = 0x00000020;
constexpr uint32_t DSBCAPS_CTRLPAN = 0x00000040;
constexpr uint32_t DSBCAPS_CTRLVOLUME = 0x00000080;
constexpr uint32_t DSBCAPS_GLOBALFOCUS = 0x00008000;

constexpr uint32_t DSBPLAY_LOOPING = 0x00000001;
constexpr uint32_t DSBSTATUS_PLAYING = 0x00000001;
constexpr uint32_t DSBSTATUS_LOOPING = 0x00000004;
constexpr uint32_t DSBLOCK_ENTIREBUFFER = 0x00000002;

constexpr uint32_t DSSCL_NORMAL = 1;
constexpr uint32_t DSSCL_PRIORITY = 2;
constexpr uint32_t DSSCL_EXCLUSIVE = 3;
constexpr uint32_t DSSCL_WRITEPRIMARY = 4;

constexpr int32_t DSBVOLUME_MIN = -10000;
constexpr int32_t DSBVOLUME_MAX = 0;
constexpr int32_t DSBPAN_LEFT = -10000;
constexpr int32_t DSBPAN_RIGHT = 10000;
constexpr uint32_t DSBFREQUENCY_MIN = 100;
constexpr uint32_t DSBFREQUENCY_MAX = 100000;

constexpr uint16_t WAVE_FORMAT_PCM = 1;

struct WAVEFORMATEX
{
    uint16_t wFormatTag;
    uint16_t nChannels;
    uint32_t nSamplesPerSec;
    uint32_t nAvgBytesPerSec;
    uint16_t nBlockAlign;
    uint16_t wBitsPerSample;
    uint16_t cbSize;
};

struct DSBUFFERDESC
{
    uint32_t dwSize;
    uint32_t dwFlags;
    uint32_t dwBufferBytes;
    uint32_t dwReserved;
    WAVEFORMATEX* lpwfxFormat;
};

// The buffer description's size field as the sound code fills it: the short form of 20 bytes
// (without the 3D algorithm field).
constexpr uint32_t kDSBufferDescShortSize = 20;
constexpr uint32_t kDSBufferDescLongSize = 36;

class IDirectSoundBuffer
{
public:
    // One region only: the second pointer and length always come back null and 0.
    virtual HRESULT Lock(uint32_t offset, uint32_t bytes, void** first, uint32_t* firstBytes,
                         void** second, uint32_t* secondBytes, uint32_t flags) = 0;
    virtual HRESULT Unlock(void* first, uint32_t firstBytes, void* second,
                           uint32_t secondBytes) = 0;
    // Plays from the buffer's position; DSBPLAY_LOOPING repeats it.
    virtual HRESULT Play(uint32_t reserved, uint32_t priority, uint32_t flags) = 0;
    // Stops and keeps the position.
    virtual HRESULT Stop() = 0;
    virtual HRESULT SetCurrentPosition(uint32_t bytes) = 0;
    virtual HRESULT GetStatus(uint32_t* status) = 0;
    // Hundredths of a decibel, -10000 (silent) to 0.
    virtual HRESULT SetVolume(int32_t volume) = 0;
    // p > 0 lowers the left side by p hundredths of a decibel, p < 0 the right side by -p.
    virtual HRESULT SetPan(int32_t pan) = 0;
    virtual HRESULT SetFrequency(uint32_t frequency) = 0;
    virtual HRESULT GetFrequency(uint32_t* frequency) = 0;
    virtual HRESULT SetFormat(const WAVEFORMATEX* format) = 0;
    // Returns the references left; the buffer is freed at 0.
    virtual uint32_t Release() = 0;

protected:
    virtual ~IDirectSoundBuffer() = default;
};

class IDirectSound
{
public:
    virtual HRESULT CreateSoundBuffer(const DSBUFFERDESC* description, IDirectSoundBuffer** buffer,
                                      void* outer) = 0;
    // A new voice sharing the source's samples, stopped at position 0.
    virtual HRESULT DuplicateSoundBuffer(IDirectSoundBuffer* source,
                                         IDirectSoundBuffer** duplicate) = 0;
    virtual HRESULT SetCooperativeLevel(void* window, uint32_t level) = 0;
    virtual uint32_t Release() = 0;

protected:
    virtual ~IDirectSound() = default;
};

// Succeeds only when the audio device can be opened (the SDL device, or the null device a
// test selected); the object holds a device reference until its release.
HRESULT DirectSoundCreate(const void* guid, IDirectSound** sound, void* outer);

// Test hook: every duplication fails with `result` until it is set back to DS_OK.
void SetDuplicationFailureForTesting(HRESULT result);

} // namespace Platform
