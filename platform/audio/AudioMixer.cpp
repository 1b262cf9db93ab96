/*
 * Mixes voices into 16-bit stereo blocks on demand. Render walks the voice list in chunks;
 * MixVoice combines voice and group gain, then hands each voice to MixSamples or MixStream, which
 * add resampled frames to a shared 32-bit sum. Master volume and saturation come last, on the
 * finished sum. Both paths step through the source with a 32.32 fixed-point position: the high
 * half is a frame index, the low half the fraction used to blend two neighbouring frames.
 * Parameter calls change only the stored voice, so they are heard from the next Render on.
 */
#include "platform/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Platform {
namespace {

constexpr int32_t kUnityGain = 32768; // gains are fixed point with 15 fraction bits
// Bounds the sum buffer that Render keeps on the stack; a request for 1024 frames is mixed in two
// passes.
constexpr size_t kMixChunkFrames = 512;
constexpr size_t kStreamBlockFrames = 2048;

int32_t ToFixedGain(float gain)
{
    // Written as a negated comparison so that NaN also ends up as silence, along with zero and
    // negative gains.
    if (!(gain > 0.0f))
        return 0;
    if (gain >= 1.0f)
        return kUnityGain;
    // A gain of 0.5 becomes 16384.
    return static_cast<int32_t>(std::lround(gain * kUnityGain));
}

int16_t Saturate(int64_t value)
{
    if (value > 32767)
        return 32767;
    if (value < -32768)
        return -32768;
    return static_cast<int16_t>(value);
}

// One frame of a sample block as signed 16-bit values per side.
template <int Bits, int Channels>
inline void FetchFrame(const uint8_t* bytes, uint64_t frame, int32_t& left, int32_t& right)
{
    // 8-bit samples are unsigned with silence at 128: 0 becomes -32768, 128 becomes 0 and 255
    // becomes 32512.
    if constexpr (Bits == 8) {
        const uint8_t* p = bytes + frame * Channels;
        left = (int32_t(p[0]) - 128) * 256;
        right = Channels == 2 ? (int32_t(p[1]) - 128) * 256 : left;
    } else {
        const uint8_t* p = bytes + frame * Channels * 2;
        // The bytes are little-endian whatever the host; the cast through int16_t restores the
        // sign, so FF FF reads as -1.
        left = int16_t(uint16_t(p[0] | p[1] << 8));
        right = Channels == 2 ? int16_t(uint16_t(p[2] | p[3] << 8)) : left;
    }
}

// The source as one mixing call sees it. `loopEnd` is exclusive and must lie above `loopBegin`
// when looping, because the wrap divides by their difference; MixSamples sees to that.
struct SampleWalk
{
    const uint8_t* bytes;
    uint64_t frames;
    bool looping;
    uint64_t loopBegin;
    uint64_t loopEnd;
};

// Mixes one sample voice; returns false when the voice reached its end and stopped.
template <int Bits, int Channels>
bool MixSampleFrames(const SampleWalk& walk, uint64_t& position, uint64_t step, int32_t* sum,
                     size_t frames, int32_t gainLeft, int32_t gainRight)
{
    // A looping voice plays the frames before `loopBegin` once, on its way in, and does not reach
    // those from `loopEnd` on.
    const uint64_t end = walk.looping ? walk.loopEnd : walk.frames;
    const uint64_t loopLength = walk.loopEnd - walk.loopBegin;
    for (size_t i = 0; i < frames; ++i) {
        uint64_t index = position >> 32;
        if (index >= end) {
            if (!walk.looping)
                return false;
            // The remainder handles steps that overshoot by more than one loop: with a loop of 100
            // to 200, index 350 becomes 100 + 150 % 100 = 150.
            index = walk.loopBegin + (index - end) % loopLength;
            // Only the index wraps; the fraction is kept, so the pitch stays even across the seam.
            position = (index << 32) | (position & 0xFFFFFFFFu);
        }
        uint64_t next = index + 1;
        // The last frame of a loop blends into the loop's first one, which avoids a click; without
        // a loop it blends with itself, so nothing past the end is read.
        if (next >= end)
            next = walk.looping ? walk.loopBegin : index;
        int32_t l0, r0, l1, r1;
        FetchFrame<Bits, Channels>(walk.bytes, index, l0, r0);
        FetchFrame<Bits, Channels>(walk.bytes, next, l1, r1);
        // Takes the top 15 bits of the fraction; halfway between two frames gives 16384. With 15
        // bits the largest product below, 65535 * 32767, still fits in 32 bits.
        const int32_t frac = static_cast<int32_t>((position >> 17) & 0x7FFF);
        const int32_t left = l0 + (((l1 - l0) * frac) >> 15);
        const int32_t right = r0 + (((r1 - r0) * frac) >> 15);
        sum[2 * i] += (left * gainLeft) >> 15;
        sum[2 * i + 1] += (right * gainRight) >> 15;
        position += step;
    }
    return true;
}

} // namespace

// Exactly one of `samples` and `stream` is set, and the other methods test `stream` to tell the
// two kinds apart.
struct AudioMixer::Voice
{
    std::shared_ptr<PcmSamples> samples;
    std::unique_ptr<AudioStream> stream;
    std::vector<int16_t> block; // decoded stream frames not yet consumed
    size_t blockFrames = 0;
    // Set once a refill can get no more frames; it stays set until a seek clears it.
    bool streamEnded = false;
    int channels = 1;
    int group = 0;
    uint64_t position = 0; // 32.32 fixed point, frames of the source (of `block` for streams)
    uint32_t rate = kAudioDeviceRate;
    int32_t gainLeft = kUnityGain;
    int32_t gainRight = kUnityGain;
    bool playing = false;
    bool paused = false;
    bool looping = false;
    uint64_t loopBegin = 0;
    uint64_t loopEnd = 0;
};

AudioMixer::AudioMixer()
{
    // The header gives this array no initial values, so without the fill the groups would start
    // with undefined gains.
    std::fill(std::begin(mGroupGain), std::end(mGroupGain), kUnityGain);
}

// Defined here because destroying the voice map needs the complete Voice type, which the header
// only declares.
AudioMixer::~AudioMixer() = default;

// The caller must hold `mLock` and use the pointer only under it, since RemoveVoice can free the
// voice as soon as the lock is free.
AudioMixer::Voice* AudioMixer::Find(VoiceId voice)
{
    const auto it = mVoices.find(voice);
    return it == mVoices.end() ? nullptr : it->second.get();
}

VoiceId AudioMixer::AddSampleVoice(std::shared_ptr<PcmSamples> samples, int group)
{
    if (!samples || !samples->IsPlayable() || group < 0 || group >= kGroupCount)
        return 0;
    auto voice = std::make_unique<Voice>();
    voice->channels = samples->channels;
    voice->rate = static_cast<uint32_t>(samples->rate);
    // Moved only after the channel count and rate have been read from it.
    voice->samples = std::move(samples);
    voice->group = group;
    return AddVoice(std::move(voice));
}

VoiceId AudioMixer::AddStreamVoice(std::unique_ptr<AudioStream> stream, int group)
{
    if (!stream || group < 0 || group >= kGroupCount)
        return 0;
    const int channels = stream->Channels();
    if ((channels != 1 && channels != 2) || stream->Rate() <= 0)
        return 0;
    auto voice = std::make_unique<Voice>();
    voice->channels = channels;
    voice->rate = static_cast<uint32_t>(stream->Rate());
    // Sized once for a full block; RefillStream relies on this room and does not grow it.
    voice->block.resize(kStreamBlockFrames * static_cast<size_t>(channels));
    voice->stream = std::move(stream);
    voice->group = group;
    return AddVoice(std::move(voice));
}

VoiceId AudioMixer::AddVoice(std::unique_ptr<Voice> voice)
{
    std::lock_guard<std::recursive_mutex> lock(mLock);
    // Ids are never 0 and never one still in use, even after the counter wraps.
    while (mNextId == 0 || mVoices.count(mNextId))
        ++mNextId;
    const VoiceId id = mNextId++;
    mVoices.emplace(id, std::move(voice));
    return id;
}

void AudioMixer::RemoveVoice(VoiceId voice)
{
    std::unique_ptr<Voice> removed; // freed after the lock is let go
    {
        std::lock_guard<std::recursive_mutex> lock(mLock);
        const auto it = mVoices.find(voice);
        if (it == mVoices.end())
            return;
        removed = std::move(it->second);
        mVoices.erase(it);
    }
}

void AudioMixer::Start(VoiceId voice)
{
    std::lock_guard<std::recursive_mutex> lock(mLock);
    if (Voice* v = Find(voice)) {
        // Clearing the pause as well means that Start also resumes a paused voice.
        v->playing = true;
        v->paused = false;
    }
}

void AudioMixer::Stop(VoiceId voice)
{
    std::lock_guard<std::recursive_mutex> lock(mLock);
    if (Voice* v = Find(voice))
        v->playing = false;
}

void AudioMixer::SetPaused(VoiceId voice, bool paused)
{
    std::lock_guard<std::recursive_mutex> lock(mLock);
    if (Voice* v = Find(voice))
        v->paused = paused;
}

void AudioMixer::SetLooping(VoiceId voice, bool looping)
{
    std::lock_guard<std::recursive_mutex> lock(mLock);
    if (Voice* v = Find(voice))
        v->looping = looping;
}

void AudioMixer::SetLoopRange(VoiceId voice, uint64_t start, uint64_t end)
{
    std::lock_guard<std::recursive_mutex> lock(mLock);
    if (Voice* v = Find(voice)) {
        // Stored unchecked; MixSamples tests the range against the sample each time it mixes.
        v->loopBegin = start;
        v->loopEnd = end;
    }
}

bool AudioMixer::SetPosition(VoiceId voice, uint64_t frame)
{
    std::lock_guard<std::recursive_mutex> lock(mLock);
    Voice* v = Find(voice);
    if (!v)
        return false;
    if (v->stream) {
        // The decoded frames belong to the old place, and a stream's position counts within the
        // block, so both are dropped and the next mix refills from the new place.
        v->blockFrames = 0;
        v->position = 0;
        v->streamEnded = false;
        return v->stream->Seek(frame);
    }
    const uint64_t frames = v->samples->Frames();
    // A frame past the end is clamped but reported as false: for 1000 frames, 1200 moves to 1000.
    // Going to exactly 1000 succeeds, and a voice that does not loop then stops at its next mix.
    v->position = std::min(frame, frames) << 32;
    return frame <= frames;
}

uint64_t AudioMixer::GetPosition(VoiceId voice)
{
    std::lock_guard<std::recursive_mutex> lock(mLock);
    const Voice* v = Find(voice);
    // A stream's position is relative to its current block and would mean nothing to a caller, so
    // streams report 0.
    return v && !v->stream ? v->position >> 32 : 0;
}

void AudioMixer::SetRate(VoiceId voice, uint32_t rate)
{
    std::lock_guard<std::recursive_mutex> lock(mLock);
    if (Voice* v = Find(voice))
        v->rate = rate;
}

uint32_t AudioMixer::GetRate(VoiceId voice)
{
    std::lock_guard<std::recursive_mutex> lock(mLock);
    const Voice* v = Find(voice);
    return v ? v->rate : 0;
}

void AudioMixer::SetGain(VoiceId voice, float left, float right)
{
    std::lock_guard<std::recursive_mutex> lock(mLock);
    if (Voice* v = Find(voice)) {
        v->gainLeft = ToFixedGain(left);
        v->gainRight = ToFixedGain(right);
    }
}

bool AudioMixer::SeekOrder(VoiceId voice, int order)
{
    std::lock_guard<std::recursive_mutex> lock(mLock);
    Voice* v = Find(voice);
    if (!v || !v->stream)
        return false;
    // Same reset as in SetPosition, so that no frames decoded before the jump are heard after it.
    v->blockFrames = 0;
    v->position = 0;
    v->streamEnded = false;
    return v->stream->SeekOrder(order);
}

VoiceState AudioMixer::GetState(VoiceId voice)
{
    std::lock_guard<std::recursive_mutex> lock(mLock);
    VoiceState state;
    if (const Voice* v = Find(voice)) {
        state.exists = true;
        state.playing = v->playing;
        state.paused = v->paused;
        state.looping = v->looping;
    }
    return state;
}

void AudioMixer::SetGroupPaused(int group, bool paused)
{
    if (group < 0 || group >= kGroupCount)
        return;
    std::lock_guard<std::recursive_mutex> lock(mLock);
    // Held apart from each voice's own flag, so lifting a group pause leaves individually paused
    // voices paused.
    mGroupPaused[group] = paused;
}

void AudioMixer::SetGroupGain(int group, float gain)
{
    if (group < 0 || group >= kGroupCount)
        return;
    std::lock_guard<std::recursive_mutex> lock(mLock);
    mGroupGain[group] = ToFixedGain(gain);
}

void AudioMixer::SetMasterVolume(uint32_t volume)
{
    std::lock_guard<std::recursive_mutex> lock(mLock);
    // The cap keeps Render's division by 65535 from amplifying the mix.
    mMasterVolume = std::min<uint32_t>(volume, 65535);
}

uint32_t AudioMixer::GetMasterVolume()
{
    std::lock_guard<std::recursive_mutex> lock(mLock);
    return mMasterVolume;
}

void AudioMixer::WriteSamples(PcmSamples& target, size_t offset, const void* bytes, size_t count)
{
    // Render holds the same lock, so it cannot read a block that is half written.
    std::lock_guard<std::recursive_mutex> lock(mLock);
    // Must come before the subtraction below, which would wrap around for an offset past the end.
    if (offset >= target.bytes.size())
        return;
    count = std::min(count, target.bytes.size() - offset);
    std::memcpy(target.bytes.data() + offset, bytes, count);
}

size_t AudioMixer::VoiceCount()
{
    std::lock_guard<std::recursive_mutex> lock(mLock);
    return mVoices.size();
}

void AudioMixer::Render(int16_t* out, size_t frames)
{
    int32_t sum[kMixChunkFrames * 2];
    std::lock_guard<std::recursive_mutex> lock(mLock);
    while (frames > 0) {
        const size_t n = std::min(frames, kMixChunkFrames);
        std::fill(sum, sum + n * 2, 0);
        for (auto& entry : mVoices) {
            Voice& voice = *entry.second;
            // A skipped voice is not advanced, so it continues from the same frame later.
            if (voice.playing && !voice.paused && !mGroupPaused[voice.group])
                MixVoice(voice, sum, n);
        }
        // The volume is applied before saturation, so lowering it can bring a loud mix back into
        // range: a sum of 40000 clips to 32767 at full volume but gives 20000 at 32768. The
        // product needs 64 bits.
        for (size_t i = 0; i < n * 2; ++i)
            out[i] = Saturate(int64_t(sum[i]) * mMasterVolume / 65535);
        out += n * 2;
        frames -= n;
    }
}

void AudioMixer::MixVoice(Voice& voice, int32_t* sum, size_t frames)
{
    const int32_t groupGain = mGroupGain[voice.group];
    // Both factors have 15 fraction bits, so the shift brings the product back to that scale:
    // 16384 * 16384 >> 15 is 8192, half of a half.
    const int32_t gainLeft = (voice.gainLeft * groupGain) >> 15;
    const int32_t gainRight = (voice.gainRight * groupGain) >> 15;
    if (voice.stream)
        MixStream(voice, sum, frames, gainLeft, gainRight);
    else
        MixSamples(voice, sum, frames, gainLeft, gainRight);
}

void AudioMixer::MixSamples(Voice& voice, int32_t* sum, size_t frames, int32_t gainLeft,
                            int32_t gainRight)
{
    const PcmSamples& samples = *voice.samples;
    SampleWalk walk{samples.bytes.data(), samples.Frames(), voice.looping, 0, samples.Frames()};
    // An empty block must stop here; looping over it would divide by a loop length of 0.
    if (walk.frames == 0) {
        voice.playing = false;
        return;
    }
    // An empty, reversed or too long range falls back to looping the whole sample.
    if (voice.loopEnd > voice.loopBegin && voice.loopEnd <= walk.frames) {
        walk.loopBegin = voice.loopBegin;
        walk.loopEnd = voice.loopEnd;
    }
    // Source frames per output frame in 32.32: a 22050 Hz sound on the 44100 Hz device advances by
    // 0x80000000, half a frame.
    const uint64_t step = (uint64_t(voice.rate) << 32) / kAudioDeviceRate;
    bool going;
    // The format is chosen once per call, so the loop over the frames has no format tests in it.
    if (samples.bitsPerSample == 8)
        going = samples.channels == 1 ? MixSampleFrames<8, 1>(walk, voice.position, step, sum,
                                                              frames, gainLeft, gainRight)
                                      : MixSampleFrames<8, 2>(walk, voice.position, step, sum,
                                                              frames, gainLeft, gainRight);
    else
        going = samples.channels == 1 ? MixSampleFrames<16, 1>(walk, voice.position, step, sum,
                                                               frames, gainLeft, gainRight)
                                      : MixSampleFrames<16, 2>(walk, voice.position, step, sum,
                                                               frames, gainLeft, gainRight);
    if (!going) {
        // A finished sound rewinds, so that playing it again starts from the beginning.
        voice.playing = false;
        voice.position = 0;
    }
}

// Moves the frames from `keepFrom` on to the front of the block and decodes behind them until it
// is full or the stream ends. The caller must then take `keepFrom` off the voice's position, as
// MixStream does, or the position would point at the wrong frames.
void AudioMixer::RefillStream(Voice& voice, size_t keepFrom)
{
    const size_t channels = static_cast<size_t>(voice.channels);
    const size_t kept = voice.blockFrames > keepFrom ? voice.blockFrames - keepFrom : 0;
    if (kept > 0 && keepFrom > 0)
        std::memmove(voice.block.data(), voice.block.data() + keepFrom * channels,
                     kept * channels * sizeof(int16_t));
    voice.blockFrames = kept;
    bool rewound = false;
    // Repeats because a read may return fewer frames than asked for; only 0 marks the end.
    while (voice.blockFrames < kStreamBlockFrames && !voice.streamEnded) {
        const size_t got = voice.stream->Read(voice.block.data() + voice.blockFrames * channels,
                                              kStreamBlockFrames - voice.blockFrames);
        if (got > 0) {
            // The cap holds `blockFrames` within the block even if a stream reports more than was
            // asked for.
            voice.blockFrames += std::min(got, kStreamBlockFrames - voice.blockFrames);
            rewound = false;
            continue;
        }
        // A looping stream starts again from its beginning; one that yields nothing right
        // after a rewind has nothing to play.
        if (voice.looping && !rewound && voice.stream->Seek(0)) {
            rewound = true;
            continue;
        }
        voice.streamEnded = true;
    }
}

void AudioMixer::MixStream(Voice& voice, int32_t* sum, size_t frames, int32_t gainLeft,
                           int32_t gainRight)
{
    const uint64_t step = (uint64_t(voice.rate) << 32) / kAudioDeviceRate;
    const bool stereo = voice.channels == 2;
    for (size_t i = 0; i < frames; ++i) {
        uint64_t index = voice.position >> 32;
        // Blending needs the following frame too, so the refill comes one frame early: in a block
        // of 2048, index 2047 triggers it, and that frame is kept and becomes index 0.
        if (index + 1 >= voice.blockFrames && !voice.streamEnded) {
            // A large step can jump beyond the block. The cap drops only what exists and leaves
            // the rest to skip: index 2050 of 2048 gives 2048 here and index 2 after the refill.
            const size_t keepFrom =
                static_cast<size_t>(std::min<uint64_t>(index, voice.blockFrames));
            RefillStream(voice, keepFrom);
            voice.position -= uint64_t(keepFrom) << 32;
            index = voice.position >> 32;
        }
        if (index >= voice.blockFrames) {
            // Unlike a finished sample, a stream is not rewound here; SetPosition or SeekOrder has
            // to come before Start for it to be heard again.
            voice.playing = false;
            return;
        }
        // The final frame of an ended stream has no successor and blends with itself.
        const uint64_t next = index + 1 < voice.blockFrames ? index + 1 : index;
        const int16_t* a = voice.block.data() + index * voice.channels;
        const int16_t* b = voice.block.data() + next * voice.channels;
        const int32_t frac = static_cast<int32_t>((voice.position >> 17) & 0x7FFF);
        const int32_t l0 = a[0], l1 = b[0];
        // A mono stream feeds its one channel to both sides.
        const int32_t r0 = stereo ? a[1] : l0, r1 = stereo ? b[1] : l1;
        const int32_t left = l0 + (((l1 - l0) * frac) >> 15);
        const int32_t right = r0 + (((r1 - r0) * frac) >> 15);
        sum[2 * i] += (left * gainLeft) >> 15;
        sum[2 * i + 1] += (right * gainRight) >> 15;
        voice.position += step;
    }
}

} // namespace Platform
