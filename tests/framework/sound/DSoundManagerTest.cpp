/*
 * Checks the sound manager: numbered source sounds, the playable instances made from them, and the
 * volume, pan and pitch of what is finally heard. The fixture loads one tone by name, and the
 * tests ask for instances of its id, play them and measure the rendered frames. Channel clean-up
 * depends on time, so those tests move a fake clock and then count mixer voices. Instances belong
 * to the manager: once it has swept or released them, a test must not use their pointers again.
 */
#include "framework/sound/DSoundManager.h"
#include "tests/framework/sound/SoundTestFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <thread>
#include <vector>

namespace {

using Kite::DSoundInstance;
using Kite::DSoundManager;
using SoundTests::kWindow;
using SoundTests::SoundFixture;
using SoundTests::ToneWave;

// The count covers voices that exist, not just sounding ones: an instance that was never played
// counts too. The tests therefore take a base count first and compare differences.
size_t PlayingVoices()
{
    return Platform::GetAudioMixer().VoiceCount();
}

// Reads the rate from the device buffer, so it shows the value after the device limits. The cast
// needs an instance from a manager with a device; a silent manager has no such buffer.
uint32_t FrequencyOf(Kite::SoundInstance* instance)
{
    uint32_t frequency = 0;
    static_cast<DSoundInstance*>(instance)->GetBuffer()->GetFrequency(&frequency);
    return frequency;
}

TEST(SoundVolumeCurve, FactorsToHundredthsOfADecibel)
{
    // The volumes are hundredths of a decibel. For example, 0.5 gives -605, an amplitude of
    // 10^(-605/2000), about 0.498. Just under -2000 the curve jumps to -10000, which is silence,
    // and zero and negative factors go there too.
    const struct
    {
        double factor;
        int32_t volume;
    } cases[] = {{1.0, 0},
                 {0.5, -605},
                 {0.05, -1956},
                 {0.044, -1994},
                 // -2000.22 and -2000.88 are cut to -2000 before the silence test; -2001.14 is
                 // silent.
                 {0.0432, -2000},
                 {0.0431, -2000},
                 {0.04306, -10000},
                 {0.04, -10000},
                 {0.0, -10000},
                 {-1.0, -10000}};
    for (const auto& c : cases)
        EXPECT_EQ(Kite::FactorToDirectSoundVolume(c.factor), c.volume) << c.factor;
    // Above 1 the value is positive, which the device refuses.
    EXPECT_GT(Kite::FactorToDirectSoundVolume(2.0), 0);
    // Even a huge factor has to stay positive, since a negative result would pass for an ordinary
    // quiet volume.
    EXPECT_GT(Kite::FactorToDirectSoundVolume(1e300), 0);
}

class DSoundManagerTest : public SoundFixture
{
protected:
    // At 441 Hz one cycle is 100 frames of the first file and 50 of the second, so both hold 44
    // whole cycles and loop without a jump. The tone is loaded first, so it takes the highest id.
    void SetUp() override
    {
        Write("tone.wav", ToneWave(441, 44100, 4400));
        Write("low.wav", ToneWave(441, 22050, 2200));
        mManager = std::make_unique<DSoundManager>(kWindow, false);
        ASSERT_TRUE(mManager->Initialized());
        mTone = mManager->LoadSound(Name("tone"));
        ASSERT_GE(mTone, 0);
    }

    // A looping play of the tone, rendered for 0.1 s; the capture of both sides.
    TestSupport::Capture PlayTone(Kite::SoundInstance* instance, size_t frames = 4410)
    {
        // The tone has 4400 frames and the default capture 4410, so without looping the end would
        // be silent and lower the measured level.
        instance->Play(true, false);
        TestSupport::Capture capture = TestSupport::RenderNull(frames);
        instance->Stop();
        return capture;
    }

    std::unique_ptr<DSoundManager> mManager;
    int mTone = -1;
};

TEST_F(DSoundManagerTest, IdsByNameFillFromTheTopAndAreNeverRetried)
{
    EXPECT_EQ(mTone, 255);
    EXPECT_EQ(mManager->LoadSound(Name("tone")), 255);
    EXPECT_EQ(mManager->LoadSound(Name("low")), 254);
    // The file does not exist yet, so the load fails, but the name still takes id 253.
    EXPECT_EQ(mManager->LoadSound(Name("later")), -1);
    // The failed name keeps its id; once the file exists it is still not loaded again.
    Write("later.wav", ToneWave(441, 44100, 100));
    EXPECT_EQ(mManager->LoadSound(Name("later")), 253);
    EXPECT_EQ(mManager->GetSourceBuffer(253), nullptr);
    // Only "tone" and "low" count: the repeated name shared its id, and the failed one holds no
    // sound.
    EXPECT_EQ(mManager->GetNumSounds(), 2);

    // The resource manager's way: the lowest free id.
    EXPECT_EQ(mManager->GetFreeSoundId(), 0);
    // Loading by id does not look for the name elsewhere: "low" is already at 254 and is loaded
    // again at 0. Ids run from 0 to 255, so 256 and -1 are refused.
    EXPECT_TRUE(mManager->LoadSound(0, Name("low")));
    EXPECT_EQ(mManager->GetFreeSoundId(), 1);
    EXPECT_FALSE(mManager->LoadSound(256, Name("low")));
    EXPECT_FALSE(mManager->LoadSound(-1, Name("low")));
    EXPECT_FALSE(mManager->SetBaseVolume(256, 1.0));
    EXPECT_FALSE(mManager->SetBasePan(-1, 0));
    EXPECT_TRUE(mManager->SetBasePan(255, 100));

    mManager->ReleaseSound(0);
    EXPECT_EQ(mManager->GetFreeSoundId(), 0);
    mManager->ReleaseSounds();
    EXPECT_EQ(mManager->GetNumSounds(), 0);
}

TEST_F(DSoundManagerTest, SilentManagerAnswersEveryCallWithoutSound)
{
    // A window of 0 makes the manager silent. Loads report success, even for files that do not
    // exist, so callers need no special case, yet no sound is stored.
    DSoundManager silent(0, false);
    EXPECT_FALSE(silent.Initialized());
    EXPECT_EQ(silent.LoadSound(Name("tone")), 255);
    EXPECT_EQ(silent.LoadSound(Name("anything")), 255);
    EXPECT_TRUE(silent.LoadSound(3, Name("missing")));
    EXPECT_EQ(silent.GetNumSounds(), 0);
    // Id 7 was never loaded, yet a silent manager still gives a usable instance. It remembers its
    // volume but refuses to play.
    Kite::SoundInstance* instance = silent.GetSoundInstance(7);
    ASSERT_NE(instance, nullptr);
    EXPECT_FALSE(instance->Play(false, false));
    EXPECT_FALSE(instance->IsPlaying());
    instance->SetVolume(0.25);
    EXPECT_EQ(instance->GetVolume(), 0.25);
}

// Without a device the manager is silent too, even with a window.
TEST(DSoundManagerWithoutDevice, IsSilent)
{
    TestSupport::ScopedNoAudio none;
    DSoundManager deviceless(kWindow, true);
    EXPECT_FALSE(deviceless.Initialized());
    EXPECT_TRUE(deviceless.LoadSound(0, "whatever"));
    EXPECT_NE(deviceless.GetSoundInstance(0), nullptr);
}

TEST_F(DSoundManagerTest, PitchStepsInSemitonesWithinTheDeviceLimits)
{
    const int low = mManager->LoadSound(Name("low"));
    const struct
    {
        // The rate is multiplied by 2^(semitones / 12): 12 turns 22050 into 44100 and -12 into
        // 11025. Shifts of 200 either way go far past the limits and end at 100 and 100000.
        double semitones;
        uint32_t frequency;
    } cases[] = {{0, 22050}, {12, 44100}, {-12, 11025}, {-200, 100}, {200, 100000}};
    for (const auto& c : cases) {
        Kite::SoundInstance* instance = mManager->GetSoundInstance(low);
        ASSERT_NE(instance, nullptr);
        instance->AdjustPitch(c.semitones);
        EXPECT_NEAR(FrequencyOf(instance), c.frequency, 1) << c.semitones;
        instance->Release();
    }
}

TEST_F(DSoundManagerTest, InstancesNeedAValidLoadedIdAndAFreeChannel)
{
    EXPECT_EQ(mManager->GetSoundInstance(256), nullptr);
    EXPECT_EQ(mManager->GetSoundInstance(-1), nullptr);
    EXPECT_EQ(mManager->GetSoundInstance(10), nullptr);
    // The 256 looping instances fill all channels, and none is released, so the next request finds
    // no room and gets null. ReleaseChannels deletes them although they still play.
    for (int i = 0; i < 256; ++i) {
        Kite::SoundInstance* instance = mManager->GetSoundInstance(mTone);
        ASSERT_NE(instance, nullptr) << i;
        instance->Play(true, false);
    }
    EXPECT_EQ(mManager->GetSoundInstance(mTone), nullptr);
    mManager->ReleaseChannels();
    EXPECT_NE(mManager->GetSoundInstance(mTone), nullptr);
}

TEST_F(DSoundManagerTest, ReleasedChannelsAreSweptOnlyAfterASecond)
{
    const struct
    {
        uint32_t at;
        size_t instancesAfter;
    } cases[] = {
        // Before the second passes, only the first released slot is emptied (and reused).
        {999, 3},
        // After it, every released instance goes first.
        {1001, 2},
    };
    for (const auto& c : cases) {
        DSoundManager manager(kWindow, false);
        const int id = manager.LoadSound(Name("tone"));
        const size_t base = PlayingVoices();
        Kite::SoundInstance* a = manager.GetSoundInstance(id);
        manager.GetSoundInstance(id);
        Kite::SoundInstance* c3 = manager.GetSoundInstance(id);
        // The first and third instances are released and the second is held. At 999 ms the new one
        // takes the first slot, leaving three. At 1001 ms both released ones go, leaving the held
        // one and the new one.
        a->Release();
        c3->Release();
        mClock.Advance(c.at);
        ASSERT_NE(manager.GetSoundInstance(id), nullptr);
        EXPECT_EQ(PlayingVoices() - base, c.instancesAfter) << "at " << c.at;
        mClock.Advance(10000 - c.at);
    }
}

TEST_F(DSoundManagerTest, ReleaseUnusedChannelsWaitsFiveSecondsThenDeletesEvenPlayingSounds)
{
    const size_t base = PlayingVoices();
    Kite::SoundInstance* playing = mManager->GetSoundInstance(mTone);
    Kite::SoundInstance* kept = mManager->GetSoundInstance(mTone);
    playing->Play(true, false);
    kept->Play(true, false);

    mClock.Advance(5001);
    // The list names the instances to keep. The other one is deleted although it loops, so its
    // pointer is dead from here on.
    mManager->ReleaseUnusedChannels({kept});
    EXPECT_EQ(PlayingVoices() - base, 1u);
    EXPECT_TRUE(kept->IsPlaying());

    // Within five seconds of that sweep nothing happens, while channels are free.
    mClock.Advance(4000);
    mManager->ReleaseUnusedChannels({});
    EXPECT_EQ(PlayingVoices() - base, 1u);

    // The channel search above swept at 4000 ms; five seconds after it, an empty keep list
    // deletes everything, the playing sound included.
    mClock.Advance(5000);
    mManager->ReleaseUnusedChannels({});
    EXPECT_EQ(PlayingVoices() - base, 0u);
}

TEST_F(DSoundManagerTest, StopAllSoundsKeepsAutoReleaseForTheNextSweep)
{
    const size_t base = PlayingVoices();
    Kite::SoundInstance* automatic = mManager->GetSoundInstance(mTone);
    Kite::SoundInstance* held = mManager->GetSoundInstance(mTone);
    // The second argument asks for automatic release: once stopped, this instance may be swept
    // without a call to Release. The held one is played without it and stays until its owner
    // releases it.
    automatic->Play(false, true);
    held->Play(true, false);
    mManager->StopAllSounds();
    EXPECT_FALSE(held->IsPlaying());
    mClock.Advance(1001);
    ASSERT_NE(mManager->GetSoundInstance(mTone), nullptr);
    // The automatic instance is gone; the held one stays (and a new one came).
    EXPECT_EQ(PlayingVoices() - base, 2u);
    EXPECT_FALSE(held->IsReleased());
}

TEST_F(DSoundManagerTest, VolumeFactorsScaleTheRenderedLevel)
{
    Kite::SoundInstance* instance = mManager->GetSoundInstance(mTone);
    const double full = PlayTone(instance).Rms(0);
    // The level is the divisor of the ratios below, so a silent capture must end the test here.
    ASSERT_GT(full, 5000.0);

    instance->SetVolume(0.5);
    EXPECT_NEAR(PlayTone(instance).Rms(0) / full, std::pow(10.0, -605 / 2000.0), 0.005);

    // The effects volume multiplies in, for instances that exist already.
    mManager->SetVolume(0.5);
    // The two factors are multiplied before the curve is applied: 0.5 * 0.5 = 0.25 is converted
    // once. Adding two results of -605 would give a different level.
    const double both = std::pow(10.0, Kite::FactorToDirectSoundVolume(0.25) / 2000.0);
    EXPECT_NEAR(PlayTone(instance).Rms(0) / full, both, 0.005);
    mManager->SetVolume(1.0);

    // A product above 1 gives a positive value, which the device refuses: the level stays.
    instance->SetVolume(0.5);
    // The first call sets -605. The base volume then makes the product 0.5 * 4.0 = 2.0, whose
    // positive value is refused, so -605 stays in force.
    instance->SetBaseVolume(4.0);
    EXPECT_NEAR(PlayTone(instance).Rms(0) / full, std::pow(10.0, -605 / 2000.0), 0.005);
}

TEST_F(DSoundManagerTest, PanLowersTheOtherSide)
{
    Kite::SoundInstance* reference = mManager->GetSoundInstance(mTone);
    const double full = PlayTone(reference).Rms(0);

    Kite::SoundInstance* right = mManager->GetSoundInstance(mTone);
    // A pan of 10000 is fully right: the left side falls silent and the right side keeps its full
    // level.
    right->SetPan(10000);
    TestSupport::Capture capture = PlayTone(right);
    EXPECT_LT(capture.Rms(0), 1.0);
    EXPECT_NEAR(capture.Rms(1) / full, 1.0, 0.001);

    // Base pan and pan add up: -300 + -300 lowers the right side by 6 dB.
    mManager->SetBasePan(mTone, -300);
    // This instance is taken after the base pan was set, so it starts from -300. Its own -300
    // makes -600, and the right side falls to 10^(-600/2000), about 0.501.
    Kite::SoundInstance* left = mManager->GetSoundInstance(mTone);
    left->SetPan(-300);
    capture = PlayTone(left);
    EXPECT_NEAR(capture.Rms(0) / full, 1.0, 0.001);
    EXPECT_NEAR(capture.Rms(1) / full, std::pow(10.0, -600 / 2000.0), 0.003);
}

TEST_F(DSoundManagerTest, TwelveSemitonesDoubleTheZeroCrossings)
{
    Kite::SoundInstance* instance = mManager->GetSoundInstance(mTone);
    // One second of 441 Hz crosses zero twice in each cycle, 882 times. Twelve semitones up play
    // the same samples at twice the rate, so about 1764 crossings are expected.
    const size_t plain = PlayTone(instance, 44100).ZeroCrossings(0);
    instance->AdjustPitch(12);
    const size_t octave = PlayTone(instance, 44100).ZeroCrossings(0);
    EXPECT_NEAR(plain, 882, 2);
    EXPECT_NEAR(static_cast<double>(octave) / static_cast<double>(plain), 2.0, 0.01);
}

// The loading thread loads by id while the main thread loads by name: no id is handed out
// twice and every load lands.
class DSoundManagerThreads : public DSoundManagerTest
{
};

// The loader takes ids from the bottom and the main thread from the top, both in the same table.
// The loader's vector belongs to its thread until join, and the checks run after that on the main
// thread.
TEST_F(DSoundManagerThreads, LoadsFromTwoThreadsNeverShareAnId)
{
    for (int i = 0; i < 40; ++i)
        Write("s" + std::to_string(i) + ".wav", ToneWave(441, 44100, 64));
    std::vector<int> loaderIds;
    std::thread loader([&] {
        for (int i = 0; i < 20; ++i) {
            // Finding a free id and loading into it are two calls, so the main thread can load a
            // sound in between. The id must still be free when the second call comes.
            const int id = mManager->GetFreeSoundId();
            if (id >= 0 && mManager->LoadSound(id, Name("s" + std::to_string(i))))
                loaderIds.push_back(id);
        }
    });
    std::vector<int> mainIds;
    for (int i = 20; i < 40; ++i)
        mainIds.push_back(mManager->LoadSound(Name("s" + std::to_string(i))));
    loader.join();
    for (int id : mainIds) {
        EXPECT_GE(id, 0);
        EXPECT_NE(mManager->GetSourceBuffer(id), nullptr);
    }
    EXPECT_EQ(loaderIds.size(), 20u);
    // 41 is the fixture's tone, 20 loads by id and 20 by name. An id given out twice would make
    // the count smaller.
    EXPECT_EQ(mManager->GetNumSounds(), 41);
}

} // namespace
