#pragma once

#include "platform/audio/AudioStream.h"
#include "platform/audio/PcmSamples.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace Platform {

// Identifies one voice of the mixer; 0 is never a voice.
using VoiceId = uint32_t;

// The voice groups of the layers that share the mixer.
enum AudioGroup : int
{
    kGroupSoundEffects = 0,
    kGroupBassStreams = 1,
    kGroupBassModules = 2,
    kGroupFModSamples = 3,
    kGroupFModModules = 4,
};

// The state of a voice as the layers above ask for it.
struct VoiceState
{
    bool exists = false;
    bool playing = false; // started and not yet stopped or at its end
    bool paused = false;
    bool looping = false;
};

// The program's software mixer. Voices play shared sample blocks or decoding streams,
// resampled linearly to the device rate, each with its own gain per side; the sum is kept in
// 32 bits and saturated to 16. One lock guards the voice list and every voice parameter: the
// device's callback holds it for one block, every other caller only to change a parameter, so
// file reads and whole-file decodes always happen outside it.
class AudioMixer
{
public:
    // Voices belong to one of a few groups (one per layer), which pause and scale together.
    static constexpr int kGroupCount = 8;

    AudioMixer();
    ~AudioMixer();
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    // A stopped voice at position 0 playing `samples` at their own rate; 0 when the format
    // cannot be played.
    VoiceId AddSampleVoice(std::shared_ptr<PcmSamples> samples, int group);
    // A stopped voice reading `stream`; 0 when its format cannot be played.
    VoiceId AddStreamVoice(std::unique_ptr<AudioStream> stream, int group);
    void RemoveVoice(VoiceId voice);

    // Starts the voice from its position; Stop halts it and keeps the position.
    void Start(VoiceId voice);
    void Stop(VoiceId voice);
    void SetPaused(VoiceId voice, bool paused);
    void SetLooping(VoiceId voice, bool looping);
    // The part [start, end) repeats when the voice loops; end 0 means the whole sample.
    void SetLoopRange(VoiceId voice, uint64_t start, uint64_t end);
    // Position in frames of the voice's own samples (for a stream, a seek).
    bool SetPosition(VoiceId voice, uint64_t frame);
    uint64_t GetPosition(VoiceId voice);
    // Playback rate in frames per second of the source.
    void SetRate(VoiceId voice, uint32_t rate);
    uint32_t GetRate(VoiceId voice);
    // Linear gains 0..1 per side.
    void SetGain(VoiceId voice, float left, float right);
    bool SeekOrder(VoiceId voice, int order);
    VoiceState GetState(VoiceId voice);

    void SetGroupPaused(int group, bool paused);
    void SetGroupGain(int group, float gain);
    // The gain of the whole mix, 0..65535 (65535 = unity).
    void SetMasterVolume(uint32_t volume);
    uint32_t GetMasterVolume();

    // Copies bytes into a sample block that voices may be playing right now.
    void WriteSamples(PcmSamples& target, size_t offset, const void* bytes, size_t count);

    // Mixes `frames` stereo frames of the device format into `out`.
    void Render(int16_t* out, size_t frames);
    size_t VoiceCount();

private:
    struct Voice;

    VoiceId AddVoice(std::unique_ptr<Voice> voice);
    Voice* Find(VoiceId voice);
    void MixVoice(Voice& voice, int32_t* sum, size_t frames);
    void MixSamples(Voice& voice, int32_t* sum, size_t frames, int32_t gainLeft, int32_t gainRight);
    void MixStream(Voice& voice, int32_t* sum, size_t frames, int32_t gainLeft, int32_t gainRight);
    void RefillStream(Voice& voice, size_t keepFrom);

    std::recursive_mutex mLock;
    std::unordered_map<VoiceId, std::unique_ptr<Voice>> mVoices;
    VoiceId mNextId = 1;
    bool mGroupPaused[kGroupCount] = {};
    int32_t mGroupGain[kGroupCount];
    uint32_t mMasterVolume = 65535;
};

} // namespace Platform
