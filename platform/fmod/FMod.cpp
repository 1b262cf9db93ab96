/*
 * Puts a handle-based C interface for sounds and tracker songs on top of the shared audio mixer.
 * Samples and modules live in one state object as maps keyed by their own address, so a handle is
 * looked up there before it is dereferenced, and an unknown or null one makes the call fail.
 * FSOUND_Init has to succeed before anything can be loaded, allocated or played, and FSOUND_Close
 * invalidates every handle and channel. A channel is a numbered slot naming the mixer voice that
 * plays a sample, while a module owns one voice from load to close. FModExports publishes the
 * functions under decorated names.
 */
#include "platform/fmod/FMod.h"

#include "platform/audio/AudioDecoder.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/ModuleStream.h"
#include "platform/fmod/FModExports.h"

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>
#include <new>
#include <vector>

namespace Platform {

// A sample with the defaults that FSOUND_PlaySound copies to a voice when it starts. Changing them
// later does not touch a voice that is already playing.
struct FSOUND_SAMPLE
{
    // Shared with the mixer, which is given this pointer for each voice that plays the sample.
    std::shared_ptr<PcmSamples> samples;
    unsigned mode = FSOUND_LOOP_OFF | FSOUND_16BITS | FSOUND_MONO;
    int frequency = kAudioDeviceRate;
    int volume = 255;
    int pan = 128;
    int priority = 0;
    uint64_t loopStart = 0;
    // Exclusive end frame, so start 100 and length 200 are kept as 100 and 300.
    uint64_t loopEnd = 0; // 0: the whole sample
    // Holds the bytes handed out between Lock and Unlock, and is empty otherwise.
    std::vector<uint8_t> staging;
    int lockOffset = 0;
    bool locked = false;
};

// A tracker song with its single voice, created at load and reused by every play and stop. Modules
// are freed only by FSOUND_Close, and loading the same name twice gives two independent ones.
struct FMUSIC_MODULE
{
    // The file's contents from which the stream was opened. The voice is removed before these are
    // freed.
    std::vector<uint8_t> bytes;
    VoiceId voice = 0;
};

namespace {

// The longest sample this layer allocates or decodes, in bytes.
constexpr size_t kMaxSampleBytes = kMaxDecodedSoundBytes;

// One playback slot. Voice 0 means nothing was started here or it was stopped. A sound that runs
// out by itself leaves both fields set until the slot is played, stopped or its sample freed.
struct Channel
{
    VoiceId voice = 0;
    // Not owned. FSOUND_Sample_Free must clear it before the sample goes, because FSOUND_SetVolume
    // reads through it.
    FSOUND_SAMPLE* sample = nullptr;
};

struct FModState
{
    // Guards everything below and is held during calls into the mixer, which has a lock of its
    // own. Code running under the mixer's lock must therefore not call into this layer, or the two
    // locks could be taken in opposite orders.
    std::recursive_mutex lock;
    bool initialised = false;
    int bufferMs = 200;
    std::vector<Channel> channels;
    std::map<FSOUND_SAMPLE*, std::unique_ptr<FSOUND_SAMPLE>> samples;
    std::map<FMUSIC_MODULE*, std::unique_ptr<FMUSIC_MODULE>> modules;
};

// Never destroyed: the device's callback thread may still play these voices while the
// process exits.
FModState& State()
{
    static FModState* const state = new FModState;
    return *state;
}

// Compares the address only, so a stale handle is never dereferenced. The caller holds the lock,
// and must keep it for as long as it uses the result.
FSOUND_SAMPLE* FindSample(FModState& state, FSOUND_SAMPLE* sample)
{
    return state.samples.count(sample) ? sample : nullptr;
}

FMUSIC_MODULE* FindModule(FModState& state, FMUSIC_MODULE* module)
{
    return state.modules.count(module) ? module : nullptr;
}

// The pointer is good only while the lock is held, since FSOUND_Init and FSOUND_Close replace the
// vector. Negative numbers are refused, so there is no value that asks for a free channel.
Channel* FindChannel(FModState& state, int channel)
{
    if (!state.initialised || channel < 0 || channel >= static_cast<int>(state.channels.size()))
        return nullptr;
    return &state.channels[static_cast<size_t>(channel)];
}

// Callers do not check for an idle slot first, so RemoveVoice is also called with voice 0.
void StopChannel(Channel& channel)
{
    GetAudioMixer().RemoveVoice(channel.voice);
    channel.voice = 0;
    channel.sample = nullptr;
}

// Derives the format flags from decoded data: 16-bit mono gives 0x20 | 0x10 = 0x30. Anything but
// one channel counts as stereo, and anything but 8 bits as 16.
unsigned ModeOf(const PcmSamples& samples)
{
    return (samples.channels == 1 ? FSOUND_MONO : FSOUND_STEREO) |
           (samples.bitsPerSample == 8 ? FSOUND_8BITS : FSOUND_16BITS);
}

// Takes ownership and returns the handle. The address is read before the move, which leaves
// `sample` null. The caller holds the lock.
FSOUND_SAMPLE* Register(FModState& state, std::unique_ptr<FSOUND_SAMPLE> sample)
{
    FSOUND_SAMPLE* handle = sample.get();
    state.samples.emplace(handle, std::move(sample));
    return handle;
}

// Stands behind the three stream names in FModExports and reports failure.
int Unsupported()
{
    return 0;
}

} // namespace

// Accepted only before FSOUND_Init. A refused call keeps the earlier value.
int FSOUND_SetBufferSize(int milliseconds)
{
    FModState& state = State();
    std::lock_guard<std::recursive_mutex> lock(state.lock);
    if (state.initialised || milliseconds <= 0)
        return 0;
    state.bufferMs = milliseconds;
    return 1;
}

// The window is ignored. The result 1 lets a caller that tests it carry on.
int FSOUND_SetHWND(void* /*window*/)
{
    return 1;
}

int FSOUND_Init(int /*mixRate*/, int channels, unsigned /*flags*/)
{
    FModState& state = State();
    std::lock_guard<std::recursive_mutex> lock(state.lock);
    // The device is acquired last, so a call refused for any other reason, such as a second Init,
    // holds no device that would need releasing.
    if (state.initialised || channels <= 0 || channels > 4096 || !AcquireAudioDevice())
        return 0;
    state.channels.assign(static_cast<size_t>(channels), Channel{});
    state.initialised = true;
    return 1;
}

void FSOUND_Close()
{
    FModState& state = State();
    std::lock_guard<std::recursive_mutex> lock(state.lock);
    if (!state.initialised)
        return;
    // Voices go first, then the samples and modules they were made from, and the device last.
    for (Channel& channel : state.channels)
        StopChannel(channel);
    state.channels.clear();
    for (auto& entry : state.modules)
        GetAudioMixer().RemoveVoice(entry.second->voice);
    state.modules.clear();
    state.samples.clear();
    state.initialised = false;
    ReleaseAudioDevice();
}

// Checks the state twice, because the lock is released while the file is read and decoded and
// FSOUND_Close may run in between.
FSOUND_SAMPLE* FSOUND_Sample_Load(int /*index*/, const char* name, unsigned /*mode*/,
                                  int /*length*/)
{
    FModState& state = State();
    {
        std::lock_guard<std::recursive_mutex> lock(state.lock);
        if (!state.initialised || !name)
            return nullptr;
    }
    // Reading and decoding happen outside every lock.
    std::vector<uint8_t> bytes;
    if (!ReadAudioFile(name, kMaxAudioFileBytes, bytes))
        return nullptr;
    auto samples = std::make_shared<PcmSamples>();
    if (!DecodeWholeSound(bytes.data(), bytes.size(), kMaxSampleBytes, *samples) ||
        samples->Frames() == 0)
        return nullptr;
    auto sample = std::make_unique<FSOUND_SAMPLE>();
    // Mode and rate are read before the move below empties `samples`. A 16-bit mono file ends up
    // with mode 0x31.
    sample->mode = ModeOf(*samples) | FSOUND_LOOP_OFF;
    sample->frequency = samples->rate;
    sample->samples = std::move(samples);
    std::lock_guard<std::recursive_mutex> lock(state.lock);
    // Closed meanwhile: the decoded sample is dropped here, as a handle registered now would
    // outlive the close.
    if (!state.initialised)
        return nullptr;
    return Register(state, std::move(sample));
}

// The caller usually fills the silent sample through Lock and Unlock. Volume and pan are clamped
// to 0..255 rather than refused.
FSOUND_SAMPLE* FSOUND_Sample_Alloc(int /*index*/, int length, unsigned mode, int frequency,
                                   int volume, int pan, int priority)
{
    FModState& state = State();
    std::lock_guard<std::recursive_mutex> lock(state.lock);
    if (!state.initialised || length <= 0 || frequency <= 0)
        return nullptr;
    auto samples = std::make_shared<PcmSamples>();
    // Missing flags mean mono and 16 bits, and FSOUND_8BITS wins if both widths are set.
    samples->channels = (mode & FSOUND_STEREO) ? 2 : 1;
    samples->bitsPerSample = (mode & FSOUND_8BITS) ? 8 : 16;
    samples->rate = frequency;
    // `length` counts frames: 1000 frames of 16-bit stereo at 4 bytes each take 4000 bytes. The
    // limit is tested before anything is allocated.
    const size_t bytes = static_cast<size_t>(length) * static_cast<size_t>(samples->BlockAlign());
    if (bytes > kMaxSampleBytes)
        return nullptr;
    try {
        // Silence in the sample's own format.
        samples->bytes.assign(bytes, samples->bitsPerSample == 8 ? 0x80 : 0x00);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
    auto sample = std::make_unique<FSOUND_SAMPLE>();
    sample->samples = std::move(samples);
    // Kept as given, including the loop flag that FSOUND_PlaySound looks at.
    sample->mode = mode;
    sample->frequency = frequency;
    sample->volume = std::clamp(volume, 0, 255);
    sample->pan = std::clamp(pan, 0, 255);
    sample->priority = priority;
    return Register(state, std::move(sample));
}

void FSOUND_Sample_Free(FSOUND_SAMPLE* sample)
{
    FModState& state = State();
    std::lock_guard<std::recursive_mutex> lock(state.lock);
    if (!FindSample(state, sample))
        return;
    // Every channel using the sample is stopped before the erase, so no slot keeps a dangling
    // pointer.
    for (Channel& channel : state.channels)
        if (channel.sample == sample)
            StopChannel(channel);
    state.samples.erase(sample);
}

// Hands out a copy of the current bytes, so a caller may change just part of the region. A sample
// can have one lock at a time, and a second call fails until Unlock.
int FSOUND_Sample_Lock(FSOUND_SAMPLE* sample, int offset, int length, void** first, void** second,
                       unsigned* firstBytes, unsigned* secondBytes)
{
    FModState& state = State();
    std::lock_guard<std::recursive_mutex> lock(state.lock);
    if (!FindSample(state, sample) || !first || !firstBytes || sample->locked)
        return 0;
    const size_t size = sample->samples->bytes.size();
    // Subtracting instead of adding keeps offset plus length from overflowing. With 4000 bytes and
    // offset 3000, a length of 1000 passes and 1001 is refused.
    if (offset < 0 || length <= 0 || static_cast<size_t>(offset) > size ||
        static_cast<size_t>(length) > size - static_cast<size_t>(offset))
        return 0;
    // A staging copy, committed under the mixer's lock by Unlock: channels may be playing.
    try {
        sample->staging.assign(sample->samples->bytes.begin() + offset,
                               sample->samples->bytes.begin() + offset + length);
    } catch (const std::bad_alloc&) {
        return 0;
    }
    // Set only once the copy has succeeded, so running out of memory leaves the sample unlocked.
    sample->lockOffset = offset;
    sample->locked = true;
    *first = sample->staging.data();
    *firstBytes = static_cast<unsigned>(length);
    if (second)
        *second = nullptr;
    if (secondBytes)
        *secondBytes = 0;
    return 1;
}

int FSOUND_Sample_Unlock(FSOUND_SAMPLE* sample, void* first, void* /*second*/, unsigned firstBytes,
                         unsigned /*secondBytes*/)
{
    FModState& state = State();
    std::lock_guard<std::recursive_mutex> lock(state.lock);
    // The pointer must be the one Lock returned. A wrong one writes nothing and leaves the sample
    // locked.
    if (!FindSample(state, sample) || !sample->locked || first != sample->staging.data())
        return 0;
    // A caller may commit only the front of the region by passing fewer bytes. A larger count is
    // cut to what was locked.
    const size_t count = std::min<size_t>(firstBytes, sample->staging.size());
    GetAudioMixer().WriteSamples(*sample->samples, static_cast<size_t>(sample->lockOffset),
                                 sample->staging.data(), count);
    sample->staging.clear();
    sample->staging.shrink_to_fit();
    sample->locked = false;
    return 1;
}

// Only stores the range, which voices pick up at the next FSOUND_PlaySound. Whether it loops at
// all depends on the mode.
int FSOUND_Sample_SetLoopPoints(FSOUND_SAMPLE* sample, int start, int length)
{
    FModState& state = State();
    std::lock_guard<std::recursive_mutex> lock(state.lock);
    if (!FindSample(state, sample) || start < 0 || length <= 0)
        return 0;
    // Added in 64 bits, as two large ints could overflow. An end equal to the frame count is
    // allowed.
    const uint64_t end = uint64_t(start) + uint64_t(length);
    if (end > sample->samples->Frames())
        return 0;
    sample->loopStart = static_cast<uint64_t>(start);
    sample->loopEnd = end;
    return 1;
}

int FSOUND_Sample_GetLength(FSOUND_SAMPLE* sample)
{
    FModState& state = State();
    std::lock_guard<std::recursive_mutex> lock(state.lock);
    if (!FindSample(state, sample))
        return 0;
    return static_cast<int>(sample->samples->Frames());
}

// Reports the sample's own values, not what FSOUND_SetVolume last set on a channel. Null outputs
// are skipped.
int FSOUND_Sample_GetDefaults(FSOUND_SAMPLE* sample, int* frequency, int* volume, int* pan,
                              int* priority)
{
    FModState& state = State();
    std::lock_guard<std::recursive_mutex> lock(state.lock);
    if (!FindSample(state, sample))
        return 0;
    if (frequency)
        *frequency = sample->frequency;
    if (volume)
        *volume = sample->volume;
    if (pan)
        *pan = sample->pan;
    if (priority)
        *priority = sample->priority;
    return 1;
}

unsigned FSOUND_Sample_GetMode(FSOUND_SAMPLE* sample)
{
    FModState& state = State();
    std::lock_guard<std::recursive_mutex> lock(state.lock);
    return FindSample(state, sample) ? sample->mode : 0;
}

namespace {

// Pan lowers only the side it moves away from. At volume 255, pan 64 gives left 1.0 and right 64 /
// 128 = 0.5, pan 128 gives 1.0 on both, and pan 255 silences the left.
void ApplyChannelGain(const FSOUND_SAMPLE& sample, VoiceId voice, int volume)
{
    const float gain = static_cast<float>(std::clamp(volume, 0, 255)) / 255.0f;
    // Pan 0 (left) .. 128 (centre) .. 255 (right).
    const float left = sample.pan <= 128 ? 1.0f : static_cast<float>(255 - sample.pan) / 127.0f;
    const float right = sample.pan >= 128 ? 1.0f : static_cast<float>(sample.pan) / 128.0f;
    GetAudioMixer().SetGain(voice, gain * left, gain * right);
}

// Runs `action` on a channel that plays something, under the layer's lock; 0 otherwise.
template <typename Action> int OnPlayingChannel(int channel, Action action)
{
    FModState& state = State();
    std::lock_guard<std::recursive_mutex> lock(state.lock);
    Channel* slot = FindChannel(state, channel);
    // The voice stays set after a sound has run out, so the action may meet a finished voice.
    return slot && slot->voice ? action(*slot) : 0;
}

// Runs `action` on a loaded module, under the layer's lock; 0 for an unknown one.
template <typename Action> int OnModule(FMUSIC_MODULE* module, Action action)
{
    FModState& state = State();
    std::lock_guard<std::recursive_mutex> lock(state.lock);
    return FindModule(state, module) ? action(*module) : 0;
}

} // namespace

// Returns the channel on success, so 0 is a valid result and failure is -1. A bad channel or
// sample is refused before the slot is touched, leaving its current sound playing.
int FSOUND_PlaySound(int channel, FSOUND_SAMPLE* sample)
{
    FModState& state = State();
    std::lock_guard<std::recursive_mutex> lock(state.lock);
    Channel* slot = FindChannel(state, channel);
    if (!slot || !FindSample(state, sample))
        return -1;
    // From here on the old sound is gone, even if no new voice can be added.
    StopChannel(*slot);
    AudioMixer& mixer = GetAudioMixer();
    const VoiceId voice = mixer.AddSampleVoice(sample->samples, kGroupFModSamples);
    if (voice == 0)
        return -1;
    // Everything is set before Start, so no audio is mixed with the voice's initial settings.
    mixer.SetRate(voice, static_cast<uint32_t>(sample->frequency));
    mixer.SetLooping(voice, (sample->mode & FSOUND_LOOP_NORMAL) != 0);
    mixer.SetLoopRange(voice, sample->loopStart, sample->loopEnd);
    ApplyChannelGain(*sample, voice, sample->volume);
    mixer.Start(voice);
    slot->voice = voice;
    slot->sample = sample;
    return channel;
}

int FSOUND_StopSound(int channel)
{
    FModState& state = State();
    std::lock_guard<std::recursive_mutex> lock(state.lock);
    Channel* slot = FindChannel(state, channel);
    if (!slot)
        return 0;
    StopChannel(*slot);
    return 1;
}

// Changes this channel only and keeps the sample's pan. The next FSOUND_PlaySound goes back to the
// sample's own volume.
int FSOUND_SetVolume(int channel, int volume)
{
    return OnPlayingChannel(channel, [volume](Channel& slot) {
        ApplyChannelGain(*slot.sample, slot.voice, volume);
        return 1;
    });
}

int FSOUND_SetPaused(int channel, int paused)
{
    return OnPlayingChannel(channel, [paused](Channel& slot) {
        GetAudioMixer().SetPaused(slot.voice, paused != 0);
        return 1;
    });
}

int FSOUND_SetLoopMode(int channel, unsigned mode)
{
    // Takes exactly one loop flag. A full sample mode such as 0x32 is refused, and the sample's
    // stored mode is never changed.
    if (mode != FSOUND_LOOP_OFF && mode != FSOUND_LOOP_NORMAL)
        return 0;
    return OnPlayingChannel(channel, [mode](Channel& slot) {
        GetAudioMixer().SetLooping(slot.voice, mode == FSOUND_LOOP_NORMAL);
        return 1;
    });
}

int FSOUND_IsPlaying(int channel)
{
    return OnPlayingChannel(channel, [](Channel& slot) {
        return GetAudioMixer().GetState(slot.voice).playing ? 1 : 0;
    });
}

// Follows the same pattern as FSOUND_Sample_Load: check, work without the layer's lock, then check
// again. The song stays silent until FMUSIC_PlaySong.
FMUSIC_MODULE* FMUSIC_LoadSong(const char* name)
{
    FModState& state = State();
    {
        std::lock_guard<std::recursive_mutex> lock(state.lock);
        if (!state.initialised || !name)
            return nullptr;
    }
    auto module = std::make_unique<FMUSIC_MODULE>();
    if (!ReadAudioFile(name, kMaxAudioFileBytes, module->bytes))
        return nullptr;
    std::unique_ptr<ModuleStream> stream =
        ModuleStream::Open(module->bytes.data(), module->bytes.size());
    if (!stream)
        return nullptr;
    module->voice = GetAudioMixer().AddStreamVoice(std::move(stream), kGroupFModModules);
    if (module->voice == 0)
        return nullptr;
    std::lock_guard<std::recursive_mutex> lock(state.lock);
    if (!state.initialised) {
        // FSOUND_Close could not see this module, as it was not yet registered, so its voice has
        // to be removed here.
        GetAudioMixer().RemoveVoice(module->voice);
        return nullptr;
    }
    FMUSIC_MODULE* handle = module.get();
    state.modules.emplace(handle, std::move(module));
    return handle;
}

int FMUSIC_PlaySong(FMUSIC_MODULE* module)
{
    return OnModule(module, [](FMUSIC_MODULE& song) {
        GetAudioMixer().SetPosition(song.voice, 0);
        GetAudioMixer().Start(song.voice);
        return 1;
    });
}

// Keeps the voice, unlike FSOUND_StopSound, so the module can be played again.
int FMUSIC_StopSong(FMUSIC_MODULE* module)
{
    return OnModule(module, [](FMUSIC_MODULE& song) {
        GetAudioMixer().Stop(song.voice);
        return 1;
    });
}

int FMUSIC_SetLooping(FMUSIC_MODULE* module, int looping)
{
    return OnModule(module, [looping](FMUSIC_MODULE& song) {
        // Any value other than 2 turns looping off.
        GetAudioMixer().SetLooping(song.voice, looping == FMUSIC_LOOP_REPEAT);
        return 1;
    });
}

// Call it after FMUSIC_PlaySong, which sets the position back to 0. An order the mixer cannot seek
// to gives 0.
int FMUSIC_SetOrder(FMUSIC_MODULE* module, int order)
{
    if (order < 0)
        return 0;
    return OnModule(module, [order](FMUSIC_MODULE& song) {
        return GetAudioMixer().SeekOrder(song.voice, order) ? 1 : 0;
    });
}

int FMUSIC_SetPaused(FMUSIC_MODULE* module, int paused)
{
    return OnModule(module, [paused](FMUSIC_MODULE& song) {
        GetAudioMixer().SetPaused(song.voice, paused != 0);
        return 1;
    });
}

// The scale ends at 256, not 255 as for channels, so 128 is exactly half gain. Values outside it
// are refused, not clamped.
int FMUSIC_SetMasterVolume(FMUSIC_MODULE* module, int volume)
{
    if (volume < 0 || volume > 256)
        return 0;
    return OnModule(module, [volume](FMUSIC_MODULE& song) {
        const float gain = static_cast<float>(volume) / 256.0f;
        GetAudioMixer().SetGain(song.voice, gain, gain);
        return 1;
    });
}

int FMUSIC_IsPlaying(FMUSIC_MODULE* module)
{
    return OnModule(module, [](FMUSIC_MODULE& song) {
        return GetAudioMixer().GetState(song.voice).playing ? 1 : 0;
    });
}

// The number after '@' is the size of the arguments in bytes in 32-bit stdcall naming: the seven
// of FSOUND_Sample_Lock give 28. It must match if a signature changes. The table is built once, on
// the first call.
const std::vector<ModuleExport>& FModExports()
{
    const ModuleEntry unsupported = reinterpret_cast<ModuleEntry>(&Unsupported);
    static const std::vector<ModuleExport> exports = {
        {"_FSOUND_SetBufferSize@4", reinterpret_cast<ModuleEntry>(&FSOUND_SetBufferSize)},
        {"_FSOUND_SetHWND@4", reinterpret_cast<ModuleEntry>(&FSOUND_SetHWND)},
        {"_FSOUND_Init@12", reinterpret_cast<ModuleEntry>(&FSOUND_Init)},
        {"_FSOUND_Close@0", reinterpret_cast<ModuleEntry>(&FSOUND_Close)},
        {"_FSOUND_Sample_Load@16", reinterpret_cast<ModuleEntry>(&FSOUND_Sample_Load)},
        {"_FSOUND_Sample_Alloc@28", reinterpret_cast<ModuleEntry>(&FSOUND_Sample_Alloc)},
        {"_FSOUND_Sample_Free@4", reinterpret_cast<ModuleEntry>(&FSOUND_Sample_Free)},
        {"_FSOUND_Sample_Lock@28", reinterpret_cast<ModuleEntry>(&FSOUND_Sample_Lock)},
        {"_FSOUND_Sample_Unlock@20", reinterpret_cast<ModuleEntry>(&FSOUND_Sample_Unlock)},
        {"_FSOUND_Sample_SetLoopPoints@12",
         reinterpret_cast<ModuleEntry>(&FSOUND_Sample_SetLoopPoints)},
        {"_FSOUND_Sample_GetLength@4", reinterpret_cast<ModuleEntry>(&FSOUND_Sample_GetLength)},
        {"_FSOUND_Sample_GetDefaults@20",
         reinterpret_cast<ModuleEntry>(&FSOUND_Sample_GetDefaults)},
        {"_FSOUND_Sample_GetMode@4", reinterpret_cast<ModuleEntry>(&FSOUND_Sample_GetMode)},
        {"_FSOUND_PlaySound@8", reinterpret_cast<ModuleEntry>(&FSOUND_PlaySound)},
        {"_FSOUND_StopSound@4", reinterpret_cast<ModuleEntry>(&FSOUND_StopSound)},
        {"_FSOUND_SetVolume@8", reinterpret_cast<ModuleEntry>(&FSOUND_SetVolume)},
        {"_FSOUND_SetPaused@8", reinterpret_cast<ModuleEntry>(&FSOUND_SetPaused)},
        {"_FSOUND_SetLoopMode@8", reinterpret_cast<ModuleEntry>(&FSOUND_SetLoopMode)},
        {"_FSOUND_IsPlaying@4", reinterpret_cast<ModuleEntry>(&FSOUND_IsPlaying)},
        {"_FSOUND_Stream_OpenFile@12", unsupported},
        {"_FSOUND_Stream_Close@4", unsupported},
        {"_FSOUND_Stream_Play@8", unsupported},
        {"_FMUSIC_LoadSong@4", reinterpret_cast<ModuleEntry>(&FMUSIC_LoadSong)},
        {"_FMUSIC_PlaySong@4", reinterpret_cast<ModuleEntry>(&FMUSIC_PlaySong)},
        {"_FMUSIC_StopSong@4", reinterpret_cast<ModuleEntry>(&FMUSIC_StopSong)},
        {"_FMUSIC_SetLooping@8", reinterpret_cast<ModuleEntry>(&FMUSIC_SetLooping)},
        {"_FMUSIC_SetOrder@8", reinterpret_cast<ModuleEntry>(&FMUSIC_SetOrder)},
        {"_FMUSIC_SetPaused@8", reinterpret_cast<ModuleEntry>(&FMUSIC_SetPaused)},
        {"_FMUSIC_SetMasterVolume@8", reinterpret_cast<ModuleEntry>(&FMUSIC_SetMasterVolume)},
        {"_FMUSIC_IsPlaying@4", reinterpret_cast<ModuleEntry>(&FMUSIC_IsPlaying)},
    };
    return exports;
}

} // namespace Platform
