#include "platform/bass/Bass.h"

#include "platform/audio/AudioDecoder.h"
#include "platform/audio/AudioDevice.h"
#include "platform/bass/BassExports.h"

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

namespace Platform {
namespace {

// Volume and pan are remembered here because the mixer is given only a left and a right gain, from
// which they could not be told apart again.
struct Stream
{
    std::vector<uint8_t> ownBytes; // a disk file's bytes; memory streams use the caller's
    // Zero means no voice: it is what AddStreamVoice gives on failure.
    VoiceId voice = 0;
    int channels = 2;
    // The decoder's own rate, to which BASS_ChannelSetAttributes returns when asked for frequency
    // 0.
    uint32_t rate = kAudioDeviceRate;
    bool module = false;
    int volume = 100; // 0..100
    int pan = 0;      // -100 (left) .. 100 (right)
};

struct BassState
{
    // Recursive because BASS_Init calls SetOutputPaused, which locks again, while it already holds
    // the lock.
    std::recursive_mutex lock;
    bool initialised = false;
    // Stored and reported back by the config calls; nothing in this layer's playback reads it.
    DWORD bufferLength = 500;
    DWORD streamVolume = 100;
    DWORD musicVolume = 100;
    // Only counts up, so a freed handle does not soon name another stream. Callers read 0 as
    // failure.
    DWORD nextHandle = 0x10000001;
    std::map<DWORD, std::unique_ptr<Stream>> streams;
};

// Never destroyed: the device's callback thread may still play these voices while the
// process exits.
BassState& State()
{
    // Built on the first call; C++ guarantees that only one thread runs this initialisation.
    static BassState* const state = new BassState;
    return *state;
}

// The pointer is good only while the caller holds the lock, as another thread could otherwise free
// the stream.
Stream* FindStream(BassState& state, DWORD handle)
{
    const auto it = state.streams.find(handle);
    return it == state.streams.end() ? nullptr : it->second.get();
}

// Turns 0..100 into gains of 0..1, so 50 gives 0.5. Streams and modules are separate mixer groups,
// which lets each volume act without touching the voices' own gains.
void ApplyGlobalVolumes(BassState& state)
{
    AudioMixer& mixer = GetAudioMixer();
    mixer.SetGroupGain(kGroupBassStreams, static_cast<float>(state.streamVolume) / 100.0f);
    mixer.SetGroupGain(kGroupBassModules, static_cast<float>(state.musicVolume) / 100.0f);
}

void FreeStream(std::unique_ptr<Stream>& stream)
{
    // The voice goes first: its decoder may still be reading ownBytes, which the reset releases.
    GetAudioMixer().RemoveVoice(stream->voice);
    stream.reset();
}

// Runs `action` on the stream under the layer's lock; 0 when there is no such stream.
template <typename Action> BOOL OnStream(DWORD handle, Action action)
{
    BassState& state = State();
    std::lock_guard<std::recursive_mutex> lock(state.lock);
    Stream* stream = FindStream(state, handle);
    // The action's result becomes the caller's result, so an action that returns 0 looks the same
    // as an unknown handle.
    return stream ? action(*stream) : 0;
}

// Acts on the two groups and sets no voice's own pause, which belongs to BASS_ChannelPause.
BOOL SetOutputPaused(bool paused)
{
    BassState& state = State();
    std::lock_guard<std::recursive_mutex> lock(state.lock);
    if (!state.initialised)
        return 0;
    GetAudioMixer().SetGroupPaused(kGroupBassStreams, paused);
    GetAudioMixer().SetGroupPaused(kGroupBassModules, paused);
    return 1;
}

// Every name of the module that this layer does not implement: it fails.
DWORD Unsupported()
{
    return 0;
}

} // namespace

BOOL BASS_Init(int /*device*/, DWORD /*frequency*/, DWORD /*flags*/, void* /*window*/,
               const void* /*clsid*/)
{
    BassState& state = State();
    std::lock_guard<std::recursive_mutex> lock(state.lock);
    // The test order matters: a second BASS_Init fails before it acquires the device again, which
    // keeps one acquire for the one release in BASS_Free.
    if (state.initialised || !AcquireAudioDevice())
        return 0;
    state.initialised = true;
    // The volumes outlive BASS_Free and can be set before BASS_Init, so they are handed to the
    // mixer afresh here.
    ApplyGlobalVolumes(state);
    // Undoes a pause left by an earlier BASS_Stop. It needs initialised to be true already, or it
    // would return 0.
    return SetOutputPaused(false);
}

BOOL BASS_Free()
{
    BassState& state = State();
    std::lock_guard<std::recursive_mutex> lock(state.lock);
    if (!state.initialised)
        return 0;
    // FreeStream leaves null pointers in the map, so the clear must follow before the lock is let
    // go. The device is released last, once no voice of this layer remains.
    for (auto& entry : state.streams)
        FreeStream(entry.second);
    state.streams.clear();
    state.initialised = false;
    ReleaseAudioDevice();
    return 1;
}

BOOL BASS_Start()
{
    return SetOutputPaused(false);
}

BOOL BASS_Stop()
{
    return SetOutputPaused(true);
}

// Works without BASS_Init. The value is unsigned, so a caller's -1 arrives as 4294967295 and is
// held at 100 for the two volumes.
BOOL BASS_SetConfig(DWORD option, DWORD value)
{
    BassState& state = State();
    std::lock_guard<std::recursive_mutex> lock(state.lock);
    switch (option) {
    case BASS_CONFIG_BUFFER:
        state.bufferLength = value;
        return 1;
    case BASS_CONFIG_GVOL_STREAM:
        state.streamVolume = std::min<DWORD>(value, 100);
        ApplyGlobalVolumes(state);
        return 1;
    case BASS_CONFIG_GVOL_MUSIC:
        state.musicVolume = std::min<DWORD>(value, 100);
        ApplyGlobalVolumes(state);
        return 1;
    default:
        return 0;
    }
}

DWORD BASS_GetConfig(DWORD option)
{
    BassState& state = State();
    std::lock_guard<std::recursive_mutex> lock(state.lock);
    switch (option) {
    case BASS_CONFIG_BUFFER:
        return state.bufferLength;
    case BASS_CONFIG_GVOL_STREAM:
        return state.streamVolume;
    case BASS_CONFIG_GVOL_MUSIC:
        return state.musicVolume;
    default:
        // All bits set marks an unknown option, since 0 is a valid volume.
        return static_cast<DWORD>(-1);
    }
}

// A negative volume leaves that setting as it was: music -1 and stream 150 keep the music volume
// and set streams to 100. The sample volume is ignored.
BOOL BASS_SetGlobalVolumes(int music, int /*sample*/, int stream)
{
    BassState& state = State();
    std::lock_guard<std::recursive_mutex> lock(state.lock);
    if (music >= 0)
        state.musicVolume = static_cast<DWORD>(std::min(music, 100));
    if (stream >= 0)
        state.streamVolume = static_cast<DWORD>(std::min(stream, 100));
    ApplyGlobalVolumes(state);
    return 1;
}

// Takes the lock only to check the state and later to register the stream, so loading and opening
// a file do not hold up other calls. The voice is added but not started; BASS_ChannelPlay does
// that.
HSTREAM BASS_StreamCreateFile(BOOL memory, const void* file, QWORD offset, QWORD length,
                              DWORD flags)
{
    BassState& state = State();
    {
        std::lock_guard<std::recursive_mutex> lock(state.lock);
        if (!state.initialised || !file)
            return 0;
    }
    auto stream = std::make_unique<Stream>();
    const uint8_t* data = nullptr;
    size_t size = 0;
    if (memory) {
        // Nothing else tells how large the caller's block is, so a memory stream must state its
        // length.
        if (length == 0 || length > kMaxAudioFileBytes)
            return 0;
        data = static_cast<const uint8_t*>(file) + offset;
        size = static_cast<size_t>(length);
    } else {
        // The file is read whole here, outside every lock, and decoded from memory later.
        if (!ReadAudioFile(static_cast<const char*>(file), kMaxAudioFileBytes, stream->ownBytes))
            return 0;
        // For a 1000-byte file and offset 200, length 0 or 900 gives the remaining 800 bytes and
        // length 500 gives 500. The check keeps the subtraction below from wrapping.
        if (offset > stream->ownBytes.size())
            return 0;
        data = stream->ownBytes.data() + offset;
        size = stream->ownBytes.size() - static_cast<size_t>(offset);
        if (length > 0 && length < size)
            size = static_cast<size_t>(length);
    }
    std::unique_ptr<AudioStream> decoder = OpenAudioStream(data, size);
    if (!decoder)
        return 0;
    // Noted now because the decoder is moved into the mixer below and cannot be asked afterwards.
    stream->channels = decoder->Channels();
    stream->rate = static_cast<uint32_t>(decoder->Rate());
    stream->module = decoder->IsModule();
    stream->voice = GetAudioMixer().AddStreamVoice(
        std::move(decoder), stream->module ? kGroupBassModules : kGroupBassStreams);
    if (stream->voice == 0)
        return 0;
    GetAudioMixer().SetLooping(stream->voice, (flags & BASS_SAMPLE_LOOP) != 0);
    std::lock_guard<std::recursive_mutex> lock(state.lock);
    // BASS_Free may have run on another thread during the load. The voice is then in no map entry
    // and Stream has no destructor to remove it, so it is removed here, before ownBytes goes away.
    if (!state.initialised) {
        GetAudioMixer().RemoveVoice(stream->voice);
        return 0;
    }
    const DWORD handle = state.nextHandle++;
    // Moving the pointer leaves the Stream and its ownBytes where they are, so the decoder's view
    // of the data stays valid.
    state.streams.emplace(handle, std::move(stream));
    return handle;
}

BOOL BASS_StreamFree(HSTREAM handle)
{
    BassState& state = State();
    std::lock_guard<std::recursive_mutex> lock(state.lock);
    const auto it = state.streams.find(handle);
    // Freeing a handle twice ends here with 0, as the first call erased its entry.
    if (it == state.streams.end())
        return 0;
    FreeStream(it->second);
    state.streams.erase(it);
    return 1;
}

BOOL BASS_ChannelPlay(DWORD channel, BOOL restart)
{
    return OnStream(channel, [restart](Stream& stream) {
        // The rewind comes before the start, so playback does not begin at the old position. Its
        // result is not checked: the voice is started either way.
        if (restart)
            GetAudioMixer().SetPosition(stream.voice, 0);
        GetAudioMixer().Start(stream.voice);
        return 1;
    });
}

BOOL BASS_ChannelStop(DWORD channel)
{
    return OnStream(channel, [](Stream& stream) {
        GetAudioMixer().Stop(stream.voice);
        // Clears the pause as well, or a stream paused and then stopped would keep it into the
        // next play.
        GetAudioMixer().SetPaused(stream.voice, false);
        return 1;
    });
}

BOOL BASS_ChannelPause(DWORD channel)
{
    return OnStream(channel, [](Stream& stream) {
        // A stopped stream cannot be paused, and the call reports that with 0.
        if (!GetAudioMixer().GetState(stream.voice).playing)
            return 0;
        GetAudioMixer().SetPaused(stream.voice, true);
        return 1;
    });
}

DWORD BASS_ChannelIsActive(DWORD channel)
{
    return static_cast<DWORD>(OnStream(channel, [](Stream& stream) {
        const VoiceState voice = GetAudioMixer().GetState(stream.voice);
        // The pause flag counts only while the voice is playing. The casts give both returns one
        // type, which a lambda without a declared return type needs.
        if (!voice.playing)
            return static_cast<BOOL>(BASS_ACTIVE_STOPPED);
        return static_cast<BOOL>(voice.paused ? BASS_ACTIVE_PAUSED : BASS_ACTIVE_PLAYING);
    }));
}

// Only the loop bit is looked at, and flags without it turn looping off.
BOOL BASS_ChannelSetFlags(DWORD channel, DWORD flags)
{
    return OnStream(channel, [flags](Stream& stream) {
        GetAudioMixer().SetLooping(stream.voice, (flags & BASS_SAMPLE_LOOP) != 0);
        return 1;
    });
}

BOOL BASS_ChannelSetPosition(DWORD channel, QWORD position)
{
    return OnStream(channel, [position](Stream& stream) {
        // Positions arrive in bytes of 16-bit output: 176400 in a stereo stream is 176400 / 4 =
        // frame 44100. A position inside a frame rounds down to its start.
        const QWORD frameBytes = static_cast<QWORD>(stream.channels) * 2;
        return GetAudioMixer().SetPosition(stream.voice, position / frameBytes) ? 1 : 0;
    });
}

BOOL BASS_ChannelSetAttributes(DWORD channel, int frequency, int volume, int pan)
{
    // Frequency -1, volume -1 and pan -101 mean "leave as is". All three values are checked before
    // the stream is touched, so one bad value changes nothing.
    const bool frequencyOk =
        frequency == -1 || frequency == 0 || (frequency >= 100 && frequency <= 100000);
    const bool volumeOk = volume == -1 || (volume >= 0 && volume <= 100);
    const bool panOk = pan == -101 || (pan >= -100 && pan <= 100);
    if (!frequencyOk || !volumeOk || !panOk)
        return 0;
    return OnStream(channel, [=](Stream& stream) {
        AudioMixer& mixer = GetAudioMixer();
        if (frequency == 0)
            mixer.SetRate(stream.voice, stream.rate);
        else if (frequency > 0)
            mixer.SetRate(stream.voice, static_cast<uint32_t>(frequency));
        // What is not given keeps its value.
        if (volume != -1)
            stream.volume = volume;
        if (pan != -101)
            stream.pan = pan;
        // Pan only lowers the far side: volume 80 with pan 50 gives left 0.8 * 50 / 100 = 0.4 and
        // right 0.8. Both gains come from the remembered values, so a call that gives only the pan
        // keeps the volume.
        const float gain = static_cast<float>(stream.volume) / 100.0f;
        const float left =
            stream.pan > 0 ? gain * static_cast<float>(100 - stream.pan) / 100.0f : gain;
        const float right =
            stream.pan < 0 ? gain * static_cast<float>(100 + stream.pan) / 100.0f : gain;
        mixer.SetGain(stream.voice, left, right);
        return 1;
    });
}

BOOL BASS_MusicSetAttribute(DWORD /*handle*/, DWORD /*attribute*/, DWORD /*value*/)
{
    return 0;
}

// The table is built once and lives as long as the process. The casts drop each function's
// signature, so a caller must cast an entry back to the right one before calling it.
const std::vector<ModuleExport>& BassExports()
{
    const ModuleEntry unsupported = reinterpret_cast<ModuleEntry>(&Unsupported);
    static const std::vector<ModuleExport> exports = {
        {"BASS_Init", reinterpret_cast<ModuleEntry>(&BASS_Init)},
        {"BASS_Free", reinterpret_cast<ModuleEntry>(&BASS_Free)},
        {"BASS_Stop", reinterpret_cast<ModuleEntry>(&BASS_Stop)},
        {"BASS_Start", reinterpret_cast<ModuleEntry>(&BASS_Start)},
        {"BASS_SetGlobalVolumes", reinterpret_cast<ModuleEntry>(&BASS_SetGlobalVolumes)},
        {"BASS_SetVolume", unsupported},
        {"BASS_SetConfig", reinterpret_cast<ModuleEntry>(&BASS_SetConfig)},
        {"BASS_GetConfig", reinterpret_cast<ModuleEntry>(&BASS_GetConfig)},
        {"BASS_GetVolume", unsupported},
        {"BASS_GetInfo", unsupported},
        {"BASS_GetVersion", unsupported},
        {"BASS_ChannelStop", reinterpret_cast<ModuleEntry>(&BASS_ChannelStop)},
        {"BASS_ChannelPlay", reinterpret_cast<ModuleEntry>(&BASS_ChannelPlay)},
        {"BASS_ChannelPause", reinterpret_cast<ModuleEntry>(&BASS_ChannelPause)},
        {"BASS_ChannelSetAttributes", reinterpret_cast<ModuleEntry>(&BASS_ChannelSetAttributes)},
        {"BASS_ChannelGetAttributes", unsupported},
        {"BASS_ChannelSetPosition", reinterpret_cast<ModuleEntry>(&BASS_ChannelSetPosition)},
        {"BASS_ChannelGetPosition", unsupported},
        {"BASS_ChannelIsActive", reinterpret_cast<ModuleEntry>(&BASS_ChannelIsActive)},
        {"BASS_ChannelSetFlags", reinterpret_cast<ModuleEntry>(&BASS_ChannelSetFlags)},
        {"BASS_ChannelSlideAttributes", unsupported},
        {"BASS_ChannelIsSliding", unsupported},
        {"BASS_ChannelGetLevel", unsupported},
        {"BASS_ChannelSetSync", unsupported},
        {"BASS_ChannelRemoveSync", unsupported},
        {"BASS_ChannelGetData", unsupported},
        {"BASS_FXSetParameters", unsupported},
        {"BASS_FXGetParameters", unsupported},
        {"BASS_ChannelSetFX", unsupported},
        {"BASS_ChannelRemoveFX", unsupported},
        {"BASS_MusicLoad", unsupported},
        {"BASS_MusicFree", unsupported},
        {"BASS_MusicGetAttribute", unsupported},
        {"BASS_MusicSetAttribute", reinterpret_cast<ModuleEntry>(&BASS_MusicSetAttribute)},
        {"BASS_StreamCreateFile", reinterpret_cast<ModuleEntry>(&BASS_StreamCreateFile)},
        {"BASS_StreamFree", reinterpret_cast<ModuleEntry>(&BASS_StreamFree)},
        {"BASS_MusicGetOrders", unsupported},
        {"BASS_MusicGetOrderPosition", unsupported},
        {"BASS_SampleLoad", unsupported},
        {"BASS_SampleFree", unsupported},
        {"BASS_SampleSetInfo", unsupported},
        {"BASS_SampleGetInfo", unsupported},
        {"BASS_SampleGetChannel", unsupported},
        {"BASS_SampleStop", unsupported},
        {"BASS_ErrorGetCode", unsupported},
        {"BASS_PluginLoad", unsupported},
        {"BASS_ChannelGetLength", unsupported},
        {"BASS_ChannelPreBuf", unsupported},
    };
    return exports;
}

} // namespace Platform
