/*
 * Renders short runs of known samples through the mixer and compares the interleaved stereo
 * output, mostly value by value. A voice is added, started and then advanced only by Render, so
 * the tests need no sound card and no waiting. Positions, loops, gains and group pauses are
 * checked by what the next rendered frames contain. The last tests cover the counted opening of
 * the audio device and the volume control that works on the shared mixer.
 */
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/PcmStream.h"
#include "platform/audio/WaveOutMixer.h"
#include "tests/support/AudioCapture.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using Platform::AudioMixer;
using Platform::PcmSamples;
using Platform::VoiceId;

// Builds samples as little-endian bytes, low byte first: -200 is 0xFF38 and is stored as 38 FF.
// Going through uint16_t keeps the shift and the mask free of sign extension. For two channels the
// values alternate left and right.
std::shared_ptr<PcmSamples> Samples16(int channels, int rate, const std::vector<int16_t>& values)
{
    auto samples = std::make_shared<PcmSamples>();
    samples->channels = channels;
    samples->bitsPerSample = 16;
    samples->rate = rate;
    for (int16_t v : values) {
        samples->bytes.push_back(static_cast<uint8_t>(static_cast<uint16_t>(v) & 0xFF));
        samples->bytes.push_back(static_cast<uint8_t>(static_cast<uint16_t>(v) >> 8));
    }
    return samples;
}

// Returns two values per frame, left at the even index and right at the odd one. Each call carries
// on where the previous one stopped.
std::vector<int16_t> Render(AudioMixer& mixer, size_t frames)
{
    std::vector<int16_t> out(frames * 2);
    mixer.Render(out.data(), frames);
    return out;
}

// A private mixer per test: nothing else adds voices to it.
class AudioMixerTest : public ::testing::Test
{
protected:
    AudioMixer mixer;
};

TEST_F(AudioMixerTest, PlaysMonoAtTheDeviceRateUnchangedOnBothSides)
{
    const VoiceId voice = mixer.AddSampleVoice(Samples16(1, 44100, {100, -200, 300}), 0);
    ASSERT_NE(voice, 0u);
    mixer.Start(voice);
    // One frame more than the sample has, so the end falls inside this render: the rest is silence
    // and the voice is already rewound afterwards.
    const std::vector<int16_t> out = Render(mixer, 4);
    EXPECT_EQ(out, (std::vector<int16_t>{100, 100, -200, -200, 300, 300, 0, 0}));
    // A finished voice stops and rewinds.
    EXPECT_FALSE(mixer.GetState(voice).playing);
    EXPECT_EQ(mixer.GetPosition(voice), 0u);
}

TEST_F(AudioMixerTest, ConvertsUnsignedEightBitSamples)
{
    auto samples = std::make_shared<PcmSamples>();
    samples->channels = 2;
    samples->bitsPerSample = 8;
    samples->rate = 44100;
    samples->bytes = {0x80, 0xFF, 0x00, 0x81};
    const VoiceId voice = mixer.AddSampleVoice(samples, 0);
    mixer.Start(voice);
    // Eight-bit samples are centred on 0x80, so the result is (value - 128) * 256: 0x80 gives 0,
    // 0xFF gives 32512, 0x00 gives -32768 and 0x81 gives 256.
    EXPECT_EQ(Render(mixer, 2), (std::vector<int16_t>{0, 127 * 256, -128 * 256, 256}));
}

TEST_F(AudioMixerTest, ResamplesLinearly)
{
    // 22050 Hz: every source frame lasts two device frames, the second one halfway between.
    const VoiceId voice = mixer.AddSampleVoice(Samples16(1, 22050, {0, 1000, 2000}), 0);
    mixer.Start(voice);
    const std::vector<int16_t> out = Render(mixer, 6);
    const std::vector<int16_t> left = {out[0], out[2], out[4], out[6], out[8], out[10]};
    // The last source frame has no successor to blend with, so its second half repeats 2000 and
    // does not slide towards zero.
    EXPECT_EQ(left, (std::vector<int16_t>{0, 500, 1000, 1500, 2000, 2000}));
}

TEST_F(AudioMixerTest, SumsSaturateAndGainsScaleEachSide)
{
    const VoiceId a = mixer.AddSampleVoice(Samples16(1, 44100, {30000, -30000}), 0);
    const VoiceId b = mixer.AddSampleVoice(Samples16(1, 44100, {30000, -30000}), 0);
    mixer.Start(a);
    mixer.Start(b);
    mixer.SetGain(b, 1.0f, 0.0f);
    // On the left both voices add up to 60000 and are clamped to 32767. On the right the second
    // voice has gain 0, so 30000 passes through alone.
    EXPECT_EQ(Render(mixer, 2), (std::vector<int16_t>{32767, 30000, -32768, -30000}));

    mixer.SetPosition(a, 0);
    mixer.Start(a);
    mixer.SetGain(a, 0.5f, 0.25f);
    mixer.SetMasterVolume(32767);
    const std::vector<int16_t> out = Render(mixer, 1);
    // Voice b has finished, so only a is heard. 32767 of 65535 is about one half: 30000 * 0.5 *
    // 0.5 = 7500 on the left and 30000 * 0.25 * 0.5 = 3750 on the right.
    EXPECT_NEAR(out[0], 7500, 2);
    EXPECT_NEAR(out[1], 3750, 2);
}

TEST_F(AudioMixerTest, LoopsTheLoopRangeAndGroupsPause)
{
    const VoiceId voice = mixer.AddSampleVoice(Samples16(1, 44100, {1, 2, 3, 4}), 3);
    mixer.SetLooping(voice, true);
    // The end of the range is exclusive: frames 2 and 3 repeat, and the frames before the range
    // are played once on the way in.
    mixer.SetLoopRange(voice, 2, 4);
    mixer.Start(voice);
    std::vector<int16_t> out = Render(mixer, 7);
    std::vector<int16_t> left;
    for (size_t i = 0; i < out.size(); i += 2)
        left.push_back(out[i]);
    EXPECT_EQ(left, (std::vector<int16_t>{1, 2, 3, 4, 3, 4, 3}));

    mixer.SetGroupPaused(3, true);
    EXPECT_EQ(Render(mixer, 2), (std::vector<int16_t>{0, 0, 0, 0}));
    EXPECT_TRUE(mixer.GetState(voice).playing);
    mixer.SetGroupPaused(3, false);
    // The pause kept the position. The seventh frame before it was a 3, so the loop goes on with
    // 4.
    EXPECT_EQ(Render(mixer, 1)[0], 4);
}

TEST_F(AudioMixerTest, StreamVoicesMatchSampleVoicesAndRewindWhenLooping)
{
    // 5000 values are 2500 stereo frames. At 32000 Hz they last about 3445 device frames, so the
    // 4000 rendered ones include the end of the sound.
    std::vector<int16_t> values;
    for (int i = 0; i < 5000; ++i)
        values.push_back(static_cast<int16_t>((i * 37) % 20000 - 10000));
    auto samples = Samples16(2, 32000, values);
    const VoiceId plain = mixer.AddSampleVoice(samples, 0);
    mixer.Start(plain);
    const std::vector<int16_t> expected = Render(mixer, 4000);
    mixer.RemoveVoice(plain);

    const VoiceId stream = mixer.AddStreamVoice(std::make_unique<Platform::PcmStream>(samples), 1);
    ASSERT_NE(stream, 0u);
    mixer.Start(stream);
    EXPECT_EQ(Render(mixer, 4000), expected);
    EXPECT_FALSE(mixer.GetState(stream).playing);

    // Looping: the stream is read again from its start.
    std::vector<int16_t> ramp;
    for (int i = 0; i < 100; ++i)
        ramp.push_back(static_cast<int16_t>(i * 10));
    const VoiceId looping =
        mixer.AddStreamVoice(std::make_unique<Platform::PcmStream>(Samples16(1, 44100, ramp)), 1);
    mixer.SetLooping(looping, true);
    mixer.Start(looping);
    const std::vector<int16_t> out = Render(mixer, 250);
    // The 100-frame ramp has to repeat without a gap or a doubled frame at the joins, frames 100
    // and 200.
    for (size_t i = 0; i < 250; ++i)
        ASSERT_EQ(out[2 * i], ramp[i % 100]) << "frame " << i;
    EXPECT_TRUE(mixer.GetState(looping).playing);
}

TEST_F(AudioMixerTest, RefusesFormatsItCannotPlay)
{
    EXPECT_EQ(mixer.AddSampleVoice(nullptr, 0), 0u);
    auto wide = Samples16(1, 44100, {1});
    wide->bitsPerSample = 24;
    EXPECT_EQ(mixer.AddSampleVoice(wide, 0), 0u);
    // Groups are numbered from 0, so kGroupCount is the first number past the last group. A
    // refused voice gets the id 0.
    EXPECT_EQ(mixer.AddSampleVoice(Samples16(1, 44100, {1}), AudioMixer::kGroupCount), 0u);
}

TEST(AudioDevice, NullDeviceRendersOnlyWhileOpenAndFailsWhenUnavailable)
{
    {
        TestSupport::ScopedNoAudio none;
        EXPECT_FALSE(Platform::AcquireAudioDevice());
        EXPECT_FALSE(Platform::IsAudioDeviceOpen());
    }
    TestSupport::ScopedNullAudio null;
    int16_t out[4] = {1, 1, 1, 1};
    EXPECT_EQ(Platform::RenderNullAudioDevice(out, 2), 0u);
    ASSERT_TRUE(Platform::AcquireAudioDevice());
    ASSERT_TRUE(Platform::AcquireAudioDevice());
    // Opening is counted: after two acquires one release leaves the device open, and only the
    // second one closes it.
    Platform::ReleaseAudioDevice();
    EXPECT_TRUE(Platform::IsAudioDeviceOpen());
    EXPECT_EQ(Platform::RenderNullAudioDevice(out, 2), 2u);
    // The array began as ones, so a zero shows that silence was really written.
    EXPECT_EQ(out[0], 0);
    Platform::ReleaseAudioDevice();
    EXPECT_FALSE(Platform::IsAudioDeviceOpen());
}

TEST(WaveOutMixer, OnlyMixerZeroAndTheValueScalesTheMix)
{
    Platform::WaveOutMixer other;
    EXPECT_FALSE(other.Open(1));
    uint32_t volume = 0;
    EXPECT_FALSE(other.GetVolume(volume));

    Platform::WaveOutMixer mixer;
    ASSERT_TRUE(mixer.Open(0));
    ASSERT_TRUE(mixer.GetVolume(volume));
    EXPECT_EQ(volume, 65535u);
    // Values above 65535 are accepted and clamped, not refused.
    EXPECT_TRUE(mixer.SetVolume(70000));
    mixer.GetVolume(volume);
    EXPECT_EQ(volume, 65535u);
    mixer.SetVolume(1000);
    EXPECT_EQ(Platform::GetAudioMixer().GetMasterVolume(), 1000u);
    // The mixer behind this control is shared by the whole process, so full volume is put back for
    // the tests that follow.
    mixer.SetVolume(65535);
}

} // namespace
