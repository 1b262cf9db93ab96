/*
 * Checks how the music player loads, plays, fades, pauses and sets the volume of songs, each held
 * under a number chosen by the caller. The fixture writes the song files and then makes the
 * player. Fades advance when Update is called, so the tests call it by hand and read either the
 * recorded volume and step or the level of the rendered sound. The last two tests make their own
 * player, one with a library entry hidden and one without an audio device.
 */
#include "framework/sound/BassMusicInterface.h"
#include "framework/sound/BassInstance.h"
#include "platform/bass/Bass.h"
#include "platform/modules/Modules.h"
#include "tests/framework/sound/SoundTestFixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using Kite::BassMusicInterface;
using SoundTests::kWindow;
using SoundTests::SoundFixture;
using SoundTests::ToneWave;

// Counts the voices that exist in the mixer, which shows whether a stream was freed.
size_t Voices()
{
    return Platform::GetAudioMixer().VoiceCount();
}

class BassMusicTest : public SoundFixture
{
protected:
    void SetUp() override
    {
        // The song is 22050 stereo frames at 44100 Hz, half a second; the offset test depends on
        // that length. The .mo3 file holds the bytes of a MOD fixture, because the extension
        // decides how a file is loaded.
        Write("song.wav", ToneWave(441, 44100, 22050, 2));
        Write("tune.mo3", TestSupport::ReadFixture("sound/song.mod"));
        Write("fx.ogg", TestSupport::ReadFixture("sound/tone_mono22050.ogg"));
        mMusic = std::make_unique<BassMusicInterface>(kWindow);
    }

    // An id without a record fails the test and gives -1.0, which matches no expected volume,
    // instead of reading through a null pointer.
    double Volume(int id)
    {
        const Kite::SongFade* fade = mMusic->FindFade(id);
        EXPECT_NE(fade, nullptr);
        return fade ? fade->volume : -1.0;
    }

    // The signed change per update: a fade-out at speed 0.1 has the step -0.1. A missing record
    // gives -1.0, which no test expects.
    double Step(int id)
    {
        const Kite::SongFade* fade = mMusic->FindFade(id);
        return fade ? fade->step : -1.0;
    }

    std::unique_ptr<BassMusicInterface> mMusic;
};

TEST_F(BassMusicTest, SongsLoadFromDiskByExtensionOrWholeThroughThePackLayer)
{
    const struct
    {
        const char* name;
        bool loads;
    } cases[] = {
        {"song.wav", true},     // opened from the disk by the library
        {"fx.ogg", true},       //
        {"missing.ogg", false}, //
        {"tune.mo3", true},     // read whole through the pack layer
        {"fx", true},           // no extension: the name, then .wav, .ogg, .mp3
        {"song", true},         //
        {"nothing", false},     //
        {"tune.mo4", false},    // no such file, under any of the extensions
    };
    int id = 0;
    for (const auto& c : cases)
        EXPECT_EQ(mMusic->LoadMusic(id++, Name(c.name)), c.loads) << c.name;
    // Ids follow the order of the cases, and a failed load uses up its number too, so id 2 is
    // "missing.ogg".
    EXPECT_FALSE(mMusic->IsPlaying(2));
    mMusic->PlayMusic(2, 0, false); // no record: nothing
}

TEST_F(BassMusicTest, AnOccupiedIdKeepsItsSongAndTheNewStreamGoesAtOnce)
{
    ASSERT_TRUE(mMusic->LoadMusic(1, Name("song.wav")));
    const size_t voices = Voices();
    EXPECT_TRUE(mMusic->LoadMusic(1, Name("tune.mo3")));
    // The second load reports success but leaves no extra voice. One unload then takes away the
    // only voice of this id, so nothing of the second song remains.
    EXPECT_EQ(Voices(), voices);
    mMusic->UnloadMusic(1);
    EXPECT_EQ(Voices(), voices - 1);
    EXPECT_FALSE(mMusic->IsPlaying(1));
}

TEST_F(BassMusicTest, FadesStepOncePerUpdateAndClampAfterPassingTheCap)
{
    ASSERT_TRUE(mMusic->LoadMusic(1, Name("song.wav")));
    mMusic->PlayMusic(1, 0, false);
    EXPECT_EQ(Volume(1), 1.0);
    mMusic->StopMusic(1);
    EXPECT_EQ(Volume(1), 0.0);

    // A volume exactly at the cap keeps the fade one more update.
    mMusic->FadeIn(1, 0, 0.25, false);
    EXPECT_TRUE(mMusic->IsFadingIn(1));
    // The fourth update reaches 1.0 exactly and the fade goes on. The fifth would give 1.25, so
    // the volume is cut to 1.0 and the fade ends.
    const double expected[] = {0.25, 0.5, 0.75, 1.0, 1.0};
    const bool fading[] = {true, true, true, true, false};
    for (int i = 0; i < 5; ++i) {
        mMusic->Update();
        EXPECT_DOUBLE_EQ(Volume(1), expected[i]) << "update " << i;
        EXPECT_EQ(mMusic->IsFading(1), fading[i]) << "update " << i;
    }
    EXPECT_TRUE(mMusic->IsPlaying(1));

    mMusic->SetSongVolume(1, 0.8);
    // Lowering the cap pulls the current volume down with it, from 0.8 to 0.5.
    mMusic->SetSongMaxVolume(1, 0.5);
    EXPECT_EQ(Volume(1), 0.5);
    mMusic->FadeOut(1, true, 0.3);
    EXPECT_TRUE(mMusic->IsFadingOut(1));
    // From 0.5 at speed 0.3 the first update gives 0.2. The second would give -0.1, so the volume
    // is held at 0 and the song is stopped.
    mMusic->Update();
    mMusic->Update();
    EXPECT_EQ(Volume(1), 0.0);
    EXPECT_FALSE(mMusic->IsPlaying(1));
}

TEST_F(BassMusicTest, FadeOutOfASilentSongOnlyRecordsTheFlagButFadeOutAllFadesEverySong)
{
    ASSERT_TRUE(mMusic->LoadMusic(1, Name("song.wav")));
    ASSERT_TRUE(mMusic->LoadMusic(2, Name("tune.mo3")));
    mMusic->PlayMusic(1, 0, false);
    mMusic->SetSongVolume(1, 0.0); // playing, but silent
    mMusic->FadeOut(1, true, 0.1);
    // The song is already at volume 0, so no step is set, and the update below leaves it playing
    // although a stop was asked for.
    EXPECT_EQ(Step(1), 0.0);
    mMusic->Update();
    EXPECT_TRUE(mMusic->IsPlaying(1));

    // Unlike the call for one song, this sets a step on the silent song and on song 2, which was
    // never played. One update then ends both fades and stops song 1.
    mMusic->FadeOutAll(true, 0.1);
    EXPECT_EQ(Step(1), -0.1);
    EXPECT_EQ(Step(2), -0.1);
    mMusic->Update();
    EXPECT_FALSE(mMusic->IsPlaying(1));
    EXPECT_FALSE(mMusic->IsFading(2));
}

TEST_F(BassMusicTest, PauseAllAndResumeAllTouchOnlyPlayingAndPausedSongs)
{
    ASSERT_TRUE(mMusic->LoadMusic(1, Name("song.wav")));
    ASSERT_TRUE(mMusic->LoadMusic(2, Name("tune.mo3")));
    mMusic->PlayMusic(1, 0, false);
    mMusic->PauseAllMusic();
    EXPECT_FALSE(mMusic->IsPlaying(1));
    EXPECT_FALSE(mMusic->IsPlaying(2));
    mMusic->ResumeAllMusic();
    EXPECT_TRUE(mMusic->IsPlaying(1));
    // Song 2 was loaded but never played, so resuming all songs must not start it.
    EXPECT_FALSE(mMusic->IsPlaying(2));
    mMusic->PauseMusic(1);
    EXPECT_FALSE(mMusic->IsPlaying(1));
    mMusic->ResumeMusic(1);
    EXPECT_TRUE(mMusic->IsPlaying(1));
}

TEST_F(BassMusicTest, PlayOffsetResumesRestartsOrSeeks)
{
    ASSERT_TRUE(mMusic->LoadMusic(1, Name("song.wav"))); // 22050 stereo frames
    // Gives the last audible frame of a capture. The 30000 rendered frames are more than the whole
    // song, so this is how much of the song was left to play.
    const auto audible = [] {
        const TestSupport::Capture capture = TestSupport::RenderNull(30000);
        size_t first = 0, last = 0;
        capture.AudibleRange(0, first, last);
        return last;
    };
    mMusic->PlayMusic(1, 0, true);
    TestSupport::RenderNull(11025);
    mMusic->PlayMusic(1, -1, true); // resumes where the stream stands
    EXPECT_NEAR(static_cast<double>(audible()), 11025.0, 2.0);
    mMusic->PlayMusic(1, 0, true); // from the beginning
    EXPECT_NEAR(static_cast<double>(audible()), 22050.0, 2.0);
    // A stereo frame of 16-bit samples takes 4 bytes, so 4 * 11025 skips 11025 frames and leaves
    // the other 11025 of 22050.
    mMusic->PlayMusic(1, 4 * 11025, true); // a byte offset: 16-bit stereo frames
    EXPECT_NEAR(static_cast<double>(audible()), 11025.0, 2.0);
}

TEST_F(BassMusicTest, RenderedFadeRisesBySpeedEveryTenMilliseconds)
{
    ASSERT_TRUE(mMusic->LoadMusic(1, Name("song.wav")));
    mMusic->PlayMusic(1, 0, false);
    const double full = TestSupport::RenderNull(4410).Rms(0);
    ASSERT_GT(full, 5000.0);
    mMusic->StopMusic(1);

    mMusic->FadeIn(1, 0, 0.1, false);
    // The fade starts at silence, and rendering alone does not raise it; the first Update does.
    EXPECT_LT(TestSupport::RenderNull(441).Rms(0), 1.0);
    // Each pass is one update and 441 frames, 10 ms at 44100 Hz. Update 3 gives 0.3 of the full
    // level; updates 11 and 12 pass the cap and stay at 1. The tiny term in the expected value
    // keeps rounding error from cutting a whole hundredth down to the one below.
    for (int update = 1; update <= 12; ++update) {
        mMusic->Update();
        const double level = TestSupport::RenderNull(441).Rms(0) / full;
        // The library takes whole hundredths, cut toward zero.
        const double expected = std::min(1.0, std::floor(update * 0.1 * 100 + 1e-9) / 100);
        EXPECT_NEAR(level, expected, 0.015) << "update " << update;
    }
}

TEST_F(BassMusicTest, MusicVolumeGoesToBothGlobalVolumes)
{
    mMusic->SetVolume(0.5);
    EXPECT_EQ(Platform::BASS_GetConfig(Platform::BASS_CONFIG_GVOL_STREAM), 50u);
    EXPECT_EQ(Platform::BASS_GetConfig(Platform::BASS_CONFIG_GVOL_MUSIC), 50u);
    mMusic->SetVolume(1.0);
    // Streams have no tracker-music attributes: nothing happens.
    ASSERT_TRUE(mMusic->LoadMusic(1, Name("song.wav")));
    mMusic->SetMusicAmplify(1, 2.0);
}

TEST(BassMusicOlderMode, SetVolumeSetsTheGlobalVolumesToFortyTimesTheFactor)
{
    TestSupport::ScopedNullAudio null;
    // The entry must be hidden before the player is made, because making the player is what sets
    // up the library instance checked below.
    Platform::HideModuleEntryForTesting("bass.dll", "BASS_SetConfig");
    {
        BassMusicInterface music(kWindow);
        ASSERT_NE(Kite::gBassInstance, nullptr);
        EXPECT_FALSE(Kite::gBassInstance->mIsBass2);
        EXPECT_EQ(Kite::gBassInstance->BASS_PluginLoad, nullptr);
        // In this mode 0.5 becomes 0.5 * 40 = 20, where the newer mode above gives 50.
        music.SetVolume(0.5);
        EXPECT_EQ(Platform::BASS_GetConfig(Platform::BASS_CONFIG_GVOL_STREAM), 20u);
        EXPECT_EQ(Platform::BASS_GetConfig(Platform::BASS_CONFIG_GVOL_MUSIC), 20u);
    }
    // The inner block has already destroyed the player, and its library instance went with it. The
    // hidden entry and the global volumes outlive the player, so both are put back for later
    // tests.
    Platform::ShowAllModulesForTesting();
    EXPECT_EQ(Kite::gBassInstance, nullptr);
    Platform::BASS_SetGlobalVolumes(100, 100, 100);
}

TEST(BassMusicWithoutDevice, RunsSilentWithoutErrors)
{
    // This has to come before the player, which looks for a device when it is made. The song file
    // exists, so the failed load is due to the missing device.
    TestSupport::ScopedNoAudio none;
    TestSupport::TempFolder folder;
    ASSERT_TRUE(TestSupport::WriteBytes(folder.File("song.wav"), ToneWave(441, 44100, 100)));
    BassMusicInterface music(kWindow);
    EXPECT_FALSE(music.LoadMusic(0, folder.File("song.wav")));
    music.PlayMusic(0, 0, false);
    music.Update();
    EXPECT_FALSE(music.IsPlaying(0));
}

} // namespace
