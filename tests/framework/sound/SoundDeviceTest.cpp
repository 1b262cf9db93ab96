#include "framework/sound/BassMusicInterface.h"
#include "framework/sound/DSoundManager.h"
#include "platform/clock/Clock.h"
#include "tests/support/SoundFiles.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// A stretch of the recorded output whose samples are not all zero.
struct Segment
{
    size_t first;
    size_t last; // one past
};

// Audible stretches of interleaved stereo frames, split by at least `gap` silent frames.
std::vector<Segment> AudibleSegments(const std::vector<int16_t>& samples, size_t gap)
{
    std::vector<Segment> segments;
    const size_t frames = samples.size() / 2;
    size_t silent = gap;
    for (size_t i = 0; i < frames; ++i) {
        if (samples[2 * i] == 0 && samples[2 * i + 1] == 0) {
            ++silent;
            continue;
        }
        if (silent >= gap || segments.empty())
            segments.push_back({i, i + 1});
        else
            segments.back().last = i + 1;
        silent = 0;
    }
    return segments;
}

// Waits (for real: the device runs on its own thread) until `done` holds, at most 10 s.
template <typename Done> bool WaitFor(Done done)
{
    for (int i = 0; i < 1000; ++i) {
        if (done())
            return true;
        Platform::GetClock().SleepMs(10);
    }
    return false;
}

// Through the real SDL device, with SDL's disk driver writing what it plays to a file.
TEST(SoundDevice, DiskDriverRecordsAnEffectAndASong)
{
    TestSupport::TempFolder folder;
    TestSupport::ScopedEnv driver("SDL_AUDIODRIVER", "disk");
    TestSupport::ScopedEnv file("SDL_DISKAUDIOFILE", folder.File("out.raw"));
    ASSERT_TRUE(TestSupport::WriteBytes(
        folder.File("effect.wav"),
        TestSupport::WaveFile(1, 22050, 16, TestSupport::ToneBytes16(441, 22050, 1, 4410))));
    ASSERT_TRUE(TestSupport::WriteBytes(
        folder.File("song.wav"),
        TestSupport::WaveFile(2, 44100, 16, TestSupport::ToneBytes16(661.5, 44100, 2, 13230))));
    {
        Kite::DSoundManager effects(1, false);
        ASSERT_TRUE(effects.Initialized()) << "SDL's disk audio driver did not open";
        Kite::BassMusicInterface music(1);
        const int id = effects.LoadSound(folder.File("effect"));
        ASSERT_GE(id, 0);
        ASSERT_TRUE(music.LoadMusic(1, folder.File("song.wav")));

        Kite::SoundInstance* instance = effects.GetSoundInstance(id);
        ASSERT_TRUE(instance->Play(false, false));
        ASSERT_TRUE(WaitFor([&] { return !instance->IsPlaying(); }));
        // Some silence between the two.
        Platform::GetClock().SleepMs(100);
        music.PlayMusic(1, 0, true);
        ASSERT_TRUE(WaitFor([&] { return !music.IsPlaying(1); }));
        Platform::GetClock().SleepMs(100);
    }
    const std::string raw = TestSupport::ReadFile(folder.File("out.raw"));
    std::vector<int16_t> samples(raw.size() / 2);
    std::memcpy(samples.data(), raw.data(), samples.size() * 2);
    const std::vector<Segment> segments = AudibleSegments(samples, 441);
    ASSERT_EQ(segments.size(), 2u);
    // 0.2 s of effect (resampled from 22050 Hz) and 0.3 s of song, give or take a sample.
    EXPECT_NEAR(static_cast<double>(segments[0].last - segments[0].first), 8820.0, 4.0);
    EXPECT_NEAR(static_cast<double>(segments[1].last - segments[1].first), 13230.0, 4.0);
}

} // namespace
