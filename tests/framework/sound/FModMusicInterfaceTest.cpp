/*
 * These tests load songs through the FMOD music class and check what it caches, plays and fades.
 * Each test starts with real Ogg and module files in a temporary folder that also stands in for
 * the application data folder, so decoded copies land under its "cached" subfolder. The effects
 * manager has to exist before the music object and outlive it, because it initialises the library
 * both use. Sound is rendered through the null device a given number of frames at a time, which
 * lets the tests measure playing position, loop points and silence in exact frames.
 */
#include "framework/sound/FModMusicInterface.h"
#include "framework/sound/DSoundManager.h"
#include "framework/sound/FModInstance.h"
#include "framework/util/PathUtils.h"
#include "tests/framework/sound/SoundTestFixture.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

using Kite::FModMusicInterface;
using SoundTests::kWindow;
using SoundTests::SoundFixture;
using TestSupport::ReadFixture;

// Lets the tests look at the songs' samples.
class InspectableFMod : public FModMusicInterface
{
public:
    // The id is looked up with count first because indexing the map with an unknown id would
    // insert an empty song. An unknown id gives null.
    Platform::FSOUND_SAMPLE* Sample(int id)
    {
        return mSongs.count(id) ? mSongs[id].sample : nullptr;
    }
};

class FModMusicTest : public SoundFixture
{
protected:
    void SetUp() override
    {
        mOldAppData = Kite::GetAppDataFolder();
        Kite::SetAppDataFolder(mFolder.Path());
        // The tests construct the music object directly, so the folder that receives the decoded
        // copies is made here by hand.
        ASSERT_EQ(mkdir(mFolder.File("cached").c_str(), 0700), 0);
        ASSERT_EQ(mkdir(mFolder.File("music").c_str(), 0700), 0);
        ASSERT_EQ(mkdir(mFolder.File("other").c_str(), 0700), 0);
        Write("music/intro.ogg", ReadFixture("sound/intro_stereo44100.ogg"));
        Write("music/loop.ogg", ReadFixture("sound/loop_stereo44100.ogg"));
        Write("music/slow.ogg", ReadFixture("sound/loop_stereo22050.ogg"));
        Write("music/tone.ogg", ReadFixture("sound/tone_mono22050.ogg"));
        Write("music/song.mod", ReadFixture("sound/song.mod"));
        // The effects manager initialises the library, as in the program.
        mEffects = std::make_unique<Kite::DSoundManager>(kWindow, true);
        mMusic = std::make_unique<InspectableFMod>();
    }

    void TearDown() override
    {
        // The music goes first, while the library that the effects manager initialised is still
        // up. The old application data folder is put back last, so later tests don't point into
        // the deleted temporary one.
        mMusic.reset();
        mEffects.reset();
        Kite::SetAppDataFolder(mOldAppData);
    }

    // Gives the whole cached WAV, header included, so tests can compare it byte for byte.
    std::string CacheFile(const std::string& stem) const
    {
        return TestSupport::ReadFile(mFolder.File("cached/" + stem + ".wav"));
    }

    // The rate tells which source file a sample came from: the tone is at 22050 Hz, the intro at
    // 44100 Hz. Null is passed for the defaults that aren't wanted.
    int Rate(Platform::FSOUND_SAMPLE* sample) const
    {
        int rate = 0;
        Kite::gFModInstance->FSOUND_Sample_GetDefaults(sample, &rate, nullptr, nullptr, nullptr);
        return rate;
    }

    int Length(Platform::FSOUND_SAMPLE* sample) const
    {
        return Kite::gFModInstance->FSOUND_Sample_GetLength(sample);
    }

    std::string mOldAppData;
    // Declared before mMusic, so that destruction in reverse order also ends the music first.
    std::unique_ptr<Kite::DSoundManager> mEffects;
    std::unique_ptr<InspectableFMod> mMusic;
};

TEST_F(FModMusicTest, FirstLoadWritesTheCacheAndALaterOneNeedsNoOgg)
{
    // The source's folder is dropped and only its stem goes into the cache path.
    EXPECT_EQ(FModMusicInterface::GetCachePath("music\\tone"), mFolder.Path() + "cached\\tone.wav");
    ASSERT_TRUE(mMusic->LoadSampleSong(0, Name("music/tone"), false));
    const int frames = Length(mMusic->Sample(0));
    ASSERT_GT(frames, 5000);
    const std::string cache = CacheFile("tone");
    // A 44-byte header is followed by two bytes for each mono frame; 5512 frames, for example,
    // would make 44 + 11024 = 11068 bytes.
    ASSERT_EQ(cache.size(), 44u + 2u * static_cast<uint32_t>(frames));

    // The header as the format table gives it: mono, 22050 Hz, 16-bit PCM.
    const uint32_t data = 2u * static_cast<uint32_t>(frames);
    // Puts the low byte first, as RIFF needs: 22050 is 0x5622 and becomes 22 56 00 00.
    const auto le32 = [](uint32_t v) {
        return std::string{char(v & 0xFF), char((v >> 8) & 0xFF), char((v >> 16) & 0xFF),
                           char(v >> 24)};
    };
    // The RIFF size leaves out its own 8 bytes of id and size, so it is the data plus 44 - 8 = 36.
    // The explicit length of 20 keeps the zero bytes inside the literal, which would otherwise end
    // at the first one.
    const std::string golden =
        "RIFF" + le32(data + 36) + "WAVEfmt " +
        std::string("\x10\0\0\0\x01\0\x01\0\x22\x56\0\0\x44\xAC\0\0\x02\0\x10\0", 20) + "data" +
        le32(data);
    EXPECT_EQ(cache.substr(0, 44), golden);

    // A second run: the Ogg file is gone, the cache serves.
    ASSERT_EQ(std::remove(mFolder.File("music/tone.ogg").c_str()), 0);
    // A new id is used, so the song can't be served from the one already loaded under id 0.
    ASSERT_TRUE(mMusic->LoadSampleSong(1, Name("music/tone"), false));
    EXPECT_EQ(Length(mMusic->Sample(1)), frames);
    EXPECT_EQ(Rate(mMusic->Sample(1)), 22050);
}

TEST_F(FModMusicTest, SourcesWithOneStemShareOneCacheFile)
{
    // This source is stereo at 44100 Hz, so the rate shows which of the two files the second song
    // holds.
    Write("other/tone.ogg", ReadFixture("sound/intro_stereo44100.ogg"));
    ASSERT_TRUE(mMusic->LoadSampleSong(0, Name("music/tone"), false));
    ASSERT_TRUE(mMusic->LoadSampleSong(1, Name("other/tone"), false));
    // The second source is never decoded: its song is the first one's copy.
    EXPECT_EQ(Rate(mMusic->Sample(1)), 22050);
    EXPECT_EQ(Length(mMusic->Sample(1)), Length(mMusic->Sample(0)));
}

TEST_F(FModMusicTest, ShortCacheFileIsDecodedAgainAndRewritten)
{
    ASSERT_TRUE(mMusic->LoadSampleSong(0, Name("music/tone"), false));
    const std::string whole = CacheFile("tone");
    // A crash left the copy short.
    ASSERT_TRUE(TestSupport::WriteBytes(mFolder.File("cached/tone.wav"), whole.substr(0, 1000)));
    // The cut file still has its full header and 956 bytes of samples, so the damage shows only
    // when the size in the header is held against the bytes present.
    ASSERT_TRUE(mMusic->LoadSampleSong(1, Name("music/tone"), false));
    EXPECT_EQ(Length(mMusic->Sample(1)), Length(mMusic->Sample(0)));
    EXPECT_EQ(CacheFile("tone"), whole);
}

TEST_F(FModMusicTest, WithoutACacheFolderTheSongStillPlays)
{
    ASSERT_EQ(rmdir(mFolder.File("cached").c_str()), 0);
    // With looping on, the song can't run out before IsPlaying is asked.
    ASSERT_TRUE(mMusic->LoadSampleSong(0, Name("music/tone"), true));
    mMusic->PlayMusic(0, -1, false);
    EXPECT_TRUE(mMusic->IsPlaying(0));
    EXPECT_FALSE(mMusic->LoadSampleSong(1, Name("music/none"), true));
}

TEST_F(FModMusicTest, IntroAndLoopPlayTheIntroOnceThenRepeatTheLoop)
{
    // The two parts become one sample with one rate, so an intro at 44100 Hz can't be joined to a
    // loop at 22050 Hz. A missing loop file fails the load as well.
    EXPECT_FALSE(mMusic->LoadIntroLoopSong(3, Name("music/intro"), Name("music/slow"), true));
    EXPECT_FALSE(mMusic->LoadIntroLoopSong(3, Name("music/intro"), Name("music/none"), true));
    ASSERT_TRUE(mMusic->LoadIntroLoopSong(2, Name("music/intro"), Name("music/loop"), true));
    // The parts are loaded again as songs of their own to learn their lengths in frames.
    ASSERT_TRUE(mMusic->LoadSampleSong(10, Name("music/intro"), false));
    ASSERT_TRUE(mMusic->LoadSampleSong(11, Name("music/loop"), false));
    const size_t intro = static_cast<size_t>(Length(mMusic->Sample(10)));
    const size_t loop = static_cast<size_t>(Length(mMusic->Sample(11)));
    EXPECT_EQ(static_cast<size_t>(Length(mMusic->Sample(2))), intro + loop);

    mMusic->PlayMusic(2, -1, true); // the loop flag given when loading decides
    // Three passes of the loop are needed because the checks below reach up to frame intro + 3 *
    // loop - 1.
    const TestSupport::Capture capture = TestSupport::RenderNull(intro + 3 * loop + 100);
    EXPECT_GT(capture.Rms(0, 0, intro), 1000.0);
    // The left channel compares the first pass with the second, the right channel the first with
    // the third.
    for (size_t i = 0; i < loop; ++i) {
        ASSERT_EQ(capture.Left(intro + i), capture.Left(intro + loop + i)) << i;
        ASSERT_EQ(capture.Right(intro + i), capture.Right(intro + 2 * loop + i)) << i;
    }
    // The intro is not part of the repetition.
    size_t differences = 0;
    // The remainder keeps the index inside one pass when the intro is longer than the loop. Single
    // samples may agree by chance, so more than half have to differ.
    for (size_t i = 0; i < intro; ++i)
        differences += capture.Left(i) != capture.Left(intro + loop + i % loop);
    EXPECT_GT(differences, intro / 2);
    EXPECT_TRUE(mMusic->IsPlaying(2));
}

TEST_F(FModMusicTest, FadeInOfAPlayingSongRisesWithoutRestartingAndNeverReportsFading)
{
    ASSERT_TRUE(mMusic->LoadSampleSong(4, Name("music/intro"), false)); // 0.2 s
    mMusic->PlayMusic(4, 0, false);
    mMusic->SetSongVolume(4, 0.2);
    // 6615 frames at 44100 Hz are 0.15 s, which leaves 2205 frames of the song.
    TestSupport::RenderNull(6615);
    mMusic->FadeIn(4, -1, 0.1, false);
    // Neither query reports the fade although it is under way; the volume below shows that it
    // runs.
    EXPECT_FALSE(mMusic->IsFading(4));
    EXPECT_FALSE(mMusic->IsFadingIn(4));
    mMusic->Update();
    const Kite::SongFade* fade = mMusic->FindFade(4);
    ASSERT_NE(fade, nullptr);
    // One Update adds one step to the volume the song already had: 0.2 + 0.1 = 0.3.
    EXPECT_DOUBLE_EQ(fade->volume, 0.3);
    EXPECT_DOUBLE_EQ(fade->step, 0.1);
    // Not restarted: only the last 0.05 s of the 0.2 s song is left to play.
    const TestSupport::Capture rest = TestSupport::RenderNull(8820);
    size_t first = 0, last = 0;
    rest.AudibleRange(0, first, last);
    // A restarted song would have been audible to about frame 8820 instead.
    EXPECT_NEAR(static_cast<double>(last), 2205.0, 50.0);

    // A step of 0.5 is larger than the 0.3 left, so a single Update ends at exactly zero and not
    // below. The pointer found earlier is read again, so the fade entry has to stay in place.
    mMusic->FadeOut(4, true, 0.5);
    mMusic->Update();
    EXPECT_FALSE(mMusic->IsFadingOut(4));
    EXPECT_EQ(fade->volume, 0.0);
}

TEST_F(FModMusicTest, TrackerSongsPlayPauseAndStop)
{
    ASSERT_TRUE(mMusic->LoadMusic(5, Name("music/song.mod")));
    EXPECT_FALSE(mMusic->LoadMusic(6, Name("music/none.mod")));
    EXPECT_TRUE(mMusic->LoadMusic(5, Name("music/song.mod"))); // keeps the first module
    mMusic->PlayMusic(5, -1, false);
    EXPECT_TRUE(mMusic->IsPlaying(5));
    EXPECT_GT(TestSupport::RenderNull(4410).Rms(0), 10.0);
    mMusic->PauseMusic(5);
    EXPECT_EQ(TestSupport::RenderNull(441).Rms(0), 0.0);
    mMusic->ResumeMusic(5);
    // The song is running again here, so this silence comes from the volume and not from the
    // pause.
    mMusic->SetVolume(0.0);
    EXPECT_EQ(TestSupport::RenderNull(441).Rms(0), 0.0);
    mMusic->SetVolume(1.0);
    mMusic->StopAllMusic();
    EXPECT_FALSE(mMusic->IsPlaying(5));
    // An id that was never loaded counts as not playing.
    EXPECT_FALSE(mMusic->IsPlaying(99));
}

} // namespace
