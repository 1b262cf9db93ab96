// The sound commands over recording fakes: the grammar, starting, restarting and stopping
// effects and songs, pauses and fades with the purge after them, the music files, the song
// ids with the title songs, the random variant and the commands of other threads.
#include "tests/game/app/audio/SoundCommandFixture.h"
#include "tests/support/TestApplication.h"

#include "framework/app/Random.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <thread>
#include <vector>

namespace {

using AudioTests::kMusicFiles;
using AudioTests::SoundCommands;

// Each row runs one command on a manager that was just emptied and given its aliases again, so the
// counts belong to that command alone.
TEST_F(SoundCommands, TheGrammar)
{
    struct Case
    {
        const char* command;
        // Records the manager holds after the command; an auto-released play leaves none.
        size_t tracked;
        // Instances the recording sound manager handed out for the command, tracked or not.
        size_t instances;
        bool autoRelease;
    };
    // Commas, spaces, semicolons and colons separate tokens, and a run of them counts as one, but
    // a separator at the very start leaves the command without effect. Verbs and aliases are case
    // sensitive. AUTO works only as the fourth token, after any third one: "PLAY,SOUND_MONEY,AUTO"
    // is still tracked. The last row shows that the looping conveyor stays tracked even with AUTO.
    const Case cases[] = {
        {"PLAY,SOUND_MONEY", 1, 1, false},
        {"PLAY SOUND_MONEY", 1, 1, false},
        {"PLAY;:, SOUND_MONEY", 1, 1, false},
        {"play,SOUND_MONEY", 0, 0, false},
        {"PLAY,sound_money", 0, 0, false},
        {"PLAY,SOUND_MONEY,AUTO", 1, 1, false},
        {"PLAY,SOUND_MONEY,ITER,AUTO", 0, 1, true},
        {"PLAY,SOUND_MONEY,AGAIN,AUTO", 0, 1, true},
        {"PLAY,SOUND_MONEY,ITER,AUTO,MORE", 0, 1, true},
        {"PLAY", 0, 0, false},
        {"", 0, 0, false},
        {",PLAY,SOUND_MONEY", 0, 0, false},
        {"PLAY,SOUND_NOWHERE", 0, 0, false},
        {"PLAY,SOUND_CONVEYOR,ITER,AUTO", 1, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        mManager.ReleaseAll();
        mManager.LoadMusicXml(kMusicFiles + "commands.xml");
        // Cleared last, so that the size and LastInstance below see only what this row's command
        // creates.
        mSounds.mInstances.clear();
        Run(c.command);
        EXPECT_EQ(Active(), c.tracked);
        ASSERT_EQ(mSounds.mInstances.size(), c.instances);
        // Rows that play nothing have no last instance to look at.
        if (c.instances > 0) {
            EXPECT_EQ(mSounds.LastInstance()->mPlays, 1);
            EXPECT_EQ(mSounds.LastInstance()->mAutoRelease, c.autoRelease);
        }
    }
}

TEST_F(SoundCommands, StopWithExtraTokensIsAPlainStop)
{
    Run("PLAY,SOUND_MONEY");
    TestSupport::RecordingSoundInstance* money = mSounds.LastInstance();
    Run("STOP,SOUND_MONEY,ITER");
    EXPECT_EQ(Active(), 0u);
    EXPECT_FALSE(money->mPlaying);
    // The instance is read after its release, so the recording fake has to keep released instances
    // alive.
    EXPECT_TRUE(money->mReleased);
}

// For an effect a plain PLAY works as a toggle: the second one stops the sound and drops its
// record without asking for another instance. With ITER the tracked instance is played again,
// giving two plays on one instance and one record.
TEST_F(SoundCommands, ASecondPlainPlayStopsTheFirstAndIterRestartsIt)
{
    Run("PLAY,SOUND_MONEY");
    Run("PLAY,SOUND_MONEY");
    ASSERT_EQ(mSounds.mInstances.size(), 1u);
    EXPECT_FALSE(mSounds.LastInstance()->mPlaying);
    EXPECT_EQ(Active(), 0u);

    mSounds.mInstances.clear();
    Run("PLAY,SOUND_MONEY,ITER");
    Run("PLAY,SOUND_MONEY,ITER");
    ASSERT_EQ(mSounds.mInstances.size(), 1u);
    EXPECT_EQ(mSounds.LastInstance()->mPlays, 2);
    EXPECT_EQ(Active(), 1u);
    EXPECT_EQ(mSounds.NameOf(mSounds.LastInstance()->mId), "sounds/money");
    EXPECT_EQ(mSounds.LastInstance()->mId, 255);
}

// The AUTO play gets an instance of its own although a tracked one with the same alias exists.
// STOP works through the records, so it reaches the tracked instance only, and a second STOP finds
// nothing to stop.
TEST_F(SoundCommands, AnAutoReleasedPlayIsUntrackedAndNeverTakesOverATrackedOne)
{
    Run("PLAY,SOUND_MONEY");
    TestSupport::RecordingSoundInstance* tracked = mSounds.LastInstance();
    Run("PLAY,SOUND_MONEY,ITER,AUTO");
    ASSERT_EQ(mSounds.mInstances.size(), 2u);
    TestSupport::RecordingSoundInstance* untracked = mSounds.LastInstance();
    EXPECT_TRUE(untracked->mAutoRelease);
    EXPECT_FALSE(tracked->mAutoRelease);
    ASSERT_EQ(Active(), 1u);
    EXPECT_EQ(mManager.GetActiveRecords()[0].instance, tracked);

    Run("STOP,SOUND_MONEY");
    EXPECT_FALSE(tracked->mPlaying);
    EXPECT_TRUE(untracked->mPlaying);
    Run("STOP,SOUND_MONEY");
    EXPECT_TRUE(untracked->mPlaying);
}

TEST_F(SoundCommands, ThePurgeDropsFinishedEffectsAndSweepsWithTheHeldChannels)
{
    Run("PLAY,SOUND_MONEY");
    TestSupport::RecordingSoundInstance* money = mSounds.LastInstance();
    Run("PLAY,SOUND_CONVEYOR");
    TestSupport::RecordingSoundInstance* conveyor = mSounds.LastInstance();
    EXPECT_TRUE(conveyor->mLooping);
    // Stands for the effect having reached its end; the purge looks at the playing state.
    money->mPlaying = false;
    // Forgets sweeps made by the commands above, so that exactly one is expected from the purge.
    mSweeps.clear();
    mManager.PurgeFinished();
    ASSERT_EQ(Active(), 1u);
    EXPECT_TRUE(money->mReleased);
    ASSERT_EQ(mSweeps.size(), 1u);
    // The finished effect is dropped before the sweep, so the list of channels to keep holds only
    // the conveyor.
    EXPECT_EQ(mSweeps[0], std::vector<Kite::SoundInstance*>{conveyor});
}

TEST(SongIdPool, AllocateAndRelease)
{
    Kite::SongIdPool pool;
    EXPECT_EQ(pool.Allocate(), 0);
    EXPECT_EQ(pool.Allocate(), 1);
    EXPECT_EQ(pool.Allocate(), 2);
    struct Step
    {
        // The id given back, followed by the pool's state expected after it. The steps share one
        // pool, so each row builds on the rows before it and their order matters.
        int release;
        int next;
        std::vector<int> freed;
    };
    const Step steps[] = {
        {5, 3, {}},       // at or above next: ignored
        {0, 3, {0}},      // below next - 1: freed
        {0, 3, {0}},      // freed once
        {2, 2, {0}},      // next - 1: next goes down
        {-1, 2, {0, -1}}, // below next, as the rule says
    };
    for (const Step& step : steps) {
        pool.Release(step.release);
        EXPECT_EQ(pool.mNext, step.next) << step.release;
        EXPECT_EQ(pool.mFreed, step.freed) << step.release;
    }
    // Freed ids are reused first, oldest first: the list {0, -1} gives 0 and then -1. Only when it
    // is empty does the pool hand out mNext, which the release of 2 had lowered to 2.
    EXPECT_EQ(pool.Allocate(), 0);
    EXPECT_EQ(pool.Allocate(), -1);
    EXPECT_EQ(pool.Allocate(), 2);
}

// A dot counts only after the last slash or backslash, and the extension includes the dot. So
// "music.d/menu" has none, while "menu." has "." and "dir/.hidden" has ".hidden".
TEST(SoundFileNames, ExtensionsAfterTheLastSeparatorOnly)
{
    const std::pair<const char*, const char*> cases[] = {
        {"music/menu.ogg", ".ogg"},
        {"music/menu", ""},
        {"music.d/menu", ""},
        {"music\\x.y\\menu", ""},
        {"a.b.wav", ".wav"},
        {"menu.", "."},
        {"", ""},
        {"dir/.hidden", ".hidden"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Kite::GetFileExtension(c.first), c.second) << c.first;
        // Stem and extension joined again must give the input, so nothing is lost or doubled at
        // the split.
        EXPECT_EQ(Kite::RemoveFileExtension(c.first) + Kite::GetFileExtension(c.first), c.first);
    }
}

TEST_F(SoundCommands, ASongWithoutExtensionIsSearchedAsOggWavMp3ThenBare)
{
    using Requests = std::vector<std::pair<int, std::string>>;
    // With no files present every candidate fails, which brings out the whole search order.
    mMusic.mFiles.clear();
    Run("PLAY,MUSIC_MAP");
    EXPECT_EQ(
        mMusic.mLoadRequests,
        (Requests{
            {0, "music/map.ogg"}, {0, "music/map.wav"}, {0, "music/map.mp3"}, {0, "music/map"}}));
    EXPECT_EQ(Active(), 0u);
    // The failed play gave its id back; otherwise each missing song would use one up.
    EXPECT_EQ(mManager.GetSongIds().mNext, 0);

    mMusic.mLoadRequests.clear();
    mMusic.mFiles = {"music/map.mp3"};
    Run("PLAY,MUSIC_MAP");
    EXPECT_EQ(mMusic.mLoadRequests.back(), (std::pair<int, std::string>{0, "music/map.mp3"}));
    // The search ends at the first file that loads: .ogg and .wav fail, .mp3 succeeds and the bare
    // name is not tried.
    EXPECT_EQ(mMusic.mLoadRequests.size(), 3u);

    mMusic.mLoadRequests.clear();
    Run("PLAY,MUSIC_JINGLE");
    // The jingle's file is not in the set either, yet there is a single request: no other
    // extension is tried for it. Its id is 1 because the map song holds 0.
    EXPECT_EQ(mMusic.mLoadRequests, (Requests{{1, "music/jingle.ogg"}}));
}

// A fade only marks a song to stop when silent. The record goes and the song is unloaded in the
// purge that follows the end of the fade, so FinishFades has to come before PurgeFinished.
TEST_F(SoundCommands, FadeOutAllKeepsLoopingSongsUnlessStopSong)
{
    Run("PLAY,MUSIC_MENU");
    Run("PLAY,MUSIC_JINGLE");
    ASSERT_EQ(Active(), 2u);
    EXPECT_DOUBLE_EQ(mMusic.Find(0)->fadeInSpeed, 0.5);
    EXPECT_FALSE(mMusic.Find(0)->noLoop);
    EXPECT_TRUE(mMusic.Find(1)->noLoop);

    Run("FADEOUTALL");
    EXPECT_FALSE(mMusic.Find(0)->stopWhenSilent);
    EXPECT_TRUE(mMusic.Find(1)->stopWhenSilent);
    mMusic.FinishFades();
    mManager.PurgeFinished();
    ASSERT_EQ(Active(), 1u);
    EXPECT_EQ(mManager.GetActiveRecords()[0].alias, "MUSIC_MENU");
    EXPECT_EQ(mMusic.mUnloaded, std::vector<int>{1});

    Run("FADEOUTALL,STOPSONG");
    EXPECT_TRUE(mMusic.Find(0)->stopWhenSilent);
    mMusic.FinishFades();
    mManager.PurgeFinished();
    EXPECT_EQ(Active(), 0u);
    EXPECT_EQ(mMusic.mUnloaded, (std::vector<int>{1, 0}));
    // Unloading gives the ids back: releasing 1 lowers next from 2 to 1, and releasing 0 lowers it
    // to 0.
    EXPECT_EQ(mManager.GetSongIds().mNext, 0);
}

TEST_F(SoundCommands, PausedRecordsStayUntilAStop)
{
    Run("PLAY,SOUND_MONEY");
    Run("PLAY,MUSIC_MENU");
    Run("PAUSEALL");
    mManager.PurgeFinished();
    // Neither sound is playing now, but the purge must not take a paused record for a finished
    // one.
    ASSERT_EQ(Active(), 2u);
    EXPECT_TRUE(mMusic.Find(0)->paused);
    EXPECT_FALSE(mSounds.mInstances[0]->mPlaying);
    Run("STOPALL");
    EXPECT_EQ(Active(), 0u);

    // A plain PLAY of a paused name stops it instead of resuming it.
    Run("PLAY,SOUND_MONEY");
    Run("PAUSE,SOUND_MONEY");
    Run("PLAY,SOUND_MONEY");
    EXPECT_EQ(Active(), 0u);

    // STOPSFXALL clears the effects and leaves the music alone.
    Run("PLAY,SOUND_CONVEYOR");
    Run("PLAY,MUSIC_MENU");
    Run("PAUSE,SOUND_CONVEYOR");
    Run("STOPSFXALL");
    // The paused conveyor is gone as well; being paused protects a record from the purge, not from
    // a stop.
    ASSERT_EQ(Active(), 1u);
    EXPECT_TRUE(mManager.GetActiveRecords()[0].isMusic);
}

// No record is named SOUND_MONEY here, so the search passes both active records and loads a
// variant of the name at each. That makes two requests and two instances, while the records stay
// as they were.
TEST_F(SoundCommands, APauseOfANameLoadsAVariantForEveryOtherRecordBeforeIt)
{
    Run("PLAY,MUSIC_MENU");
    Run("PLAY,SOUND_CONVEYOR");
    mSounds.mLoadRequests.clear();
    const size_t instances = mSounds.mInstances.size();
    Run("PAUSE,SOUND_MONEY");
    EXPECT_EQ(mSounds.mLoadRequests, (std::vector<std::string>{"sounds/money", "sounds/money"}));
    EXPECT_EQ(mSounds.mInstances.size(), instances + 2);
    EXPECT_EQ(Active(), 2u);
}

TEST_F(SoundCommands, MusicFiles)
{
    // The first definition of an alias holds, in one file and across files.
    Kite::GameSoundManager manager;
    EXPECT_TRUE(manager.LoadMusicXml(kMusicFiles + "redefined_a.xml"));
    EXPECT_TRUE(manager.LoadMusicXml(kMusicFiles + "redefined_b.xml"));
    std::vector<Kite::SoundCue> money = manager.GetVariants("SOUND_MONEY");
    // A later definition is dropped, not added as a further variant, so the count stays at one.
    ASSERT_EQ(money.size(), 1u);
    EXPECT_EQ(money[0].file, "sounds/money");
    EXPECT_FALSE(money[0].isMusic);
    EXPECT_EQ(manager.GetVariants("SOUND_FRESH").size(), 1u);

    // An element without alias makes the file false; the rest is read.
    EXPECT_FALSE(manager.LoadMusicXml(kMusicFiles + "missing_alias.xml"));
    EXPECT_EQ(manager.GetVariants("SOUND_AFTER").size(), 1u);
    EXPECT_TRUE(manager.GetVariants("SOUND_EMPTY").empty());
    EXPECT_FALSE(manager.LoadMusicXml(kMusicFiles + "no_such_file.xml"));

    EXPECT_TRUE(manager.LoadMusicXml(kMusicFiles + "speeds.xml"));
    struct Case
    {
        const char* alias;
        const char* file;
        bool loop;
        double fadeIn;
        double fadeOut;
    };
    // Without loop, a cue still carries fade speeds: MUSIC_ABSENT and SOUND_FIRST both have 1.0,
    // but only the song loops.
    const Case cases[] = {
        {"MUSIC_ABSENT", "music/absent", true, 1.0, 1.0},
        {"MUSIC_EMPTY", "music/empty", false, 0.0, 0.0},
        {"MUSIC_GIVEN", "music/given.ogg", true, 0.25, 2.5},
        {"SOUND_FIRST", "sounds/first", false, 1.0, 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.alias);
        const std::vector<Kite::SoundCue> variants = manager.GetVariants(c.alias);
        ASSERT_EQ(variants.size(), 1u);
        EXPECT_EQ(variants[0].file, c.file);
        EXPECT_EQ(variants[0].loop, c.loop);
        EXPECT_DOUBLE_EQ(variants[0].fadeInSpeed, c.fadeIn);
        EXPECT_DOUBLE_EQ(variants[0].fadeOutSpeed, c.fadeOut);
        // The expected kind is taken from the first letter of the alias, so a new row needs a song
        // alias starting with M and an effect alias starting with another letter.
        EXPECT_EQ(variants[0].isMusic, c.alias[0] == 'M');
    }
    // Put back while the local manager still exists, so the global cannot be left pointing at it
    // once the test body ends.
    Kite::gGameSoundManager = mPrevious;
}

TEST_F(SoundCommands, ThreeVariantsShareThePlaysEvenly)
{
    // A fixed seed makes the counts the same on every run.
    Kite::SRand(20261215);
    for (int i = 0; i < 3000; ++i)
        Run("PLAY,SOUND_TRIPLE,ITER,AUTO");
    std::map<std::string, int> plays;
    // Plays are counted by their load requests. ITER with AUTO leaves no record, so no play acts
    // on the one before it.
    for (const std::string& name : mSounds.mLoadRequests)
        ++plays[name];
    ASSERT_EQ(plays.size(), 3u);
    for (const auto& variant : plays) {
        // 3000 plays over three variants average 1000 each; the bounds leave room for the spread
        // of a random choice.
        EXPECT_GE(variant.second, 900) << variant.first;
        EXPECT_LE(variant.second, 1110) << variant.first;
    }
}

TEST_F(SoundCommands, AVariantOutsideTheDataRootIsNotPlayed)
{
    // "../sounds/money" leaves the root; ".ogg" has no name before its extension, and the
    // stem of "sounds/...ogg" is "sounds/..", which does.
    for (const char* alias : {"SOUND_ESCAPE", "SOUND_NO_STEM", "SOUND_DOTS"}) {
        SCOPED_TRACE(alias);
        Run(std::string("PLAY,") + alias);
        EXPECT_TRUE(mSounds.mLoadRequests.empty());
        EXPECT_EQ(Active(), 0u);
    }
}

// The title songs are loaded straight into the music interface, so the manager's id pool still
// starts at 0. The first two cues are given ids 0 and 1, find a song already loaded there and keep
// it instead of loading their own files.
TEST_F(SoundCommands, TheTitleSongsCarryIntoTheFirstTwoMusicCues)
{
    mMusic.mFiles.insert("music/music.mo3");
    ASSERT_TRUE(mMusic.LoadMusic(0, "music/music.mo3"));
    ASSERT_TRUE(mMusic.LoadMusic(1, "music/music.mo3"));
    mMusic.FadeIn(0, 0, 0.002, false);

    Run("PLAY,MUSIC_MENU");
    Run("PLAY,MUSIC_MAP");
    std::deque<Kite::SoundCue> active = mManager.GetActiveRecords();
    ASSERT_EQ(active.size(), 2u);
    EXPECT_EQ(active[0].id, 0);
    EXPECT_EQ(active[1].id, 1);
    EXPECT_EQ(mMusic.Find(0)->file, "music/music.mo3");
    EXPECT_EQ(mMusic.Find(1)->file, "music/music.mo3");
    // The leading 0 comes from the test's own FadeIn above; the two cues each pass -1.
    EXPECT_EQ(mMusic.mFadeInOffsets, (std::vector<int>{0, -1, -1}));
    EXPECT_TRUE(mManager.IsMusicPlaying("MUSIC_MENU"));

    // Once a title song is unloaded its id takes the cue's own file.
    Run("STOP,MUSIC_MENU");
    EXPECT_EQ(mMusic.Find(0), nullptr);
    // The stop released id 0 while 1 was still in use, so the pool hands out 0 again, this time
    // with no song loaded under it.
    Run("PLAY,MUSIC_MENU");
    ASSERT_NE(mMusic.Find(0), nullptr);
    EXPECT_EQ(mMusic.Find(0)->file, "music/menu.ogg");
}

// Unlike an effect, a song is not toggled: the second plain PLAY neither stops it nor fades it in
// again. ITER adds a second record beside the first, where an effect would reuse its own.
TEST_F(SoundCommands, PlayingMusicIsLeftAloneByASecondPlainPlay)
{
    Run("PLAY,MUSIC_MENU");
    Run("PLAY,MUSIC_MENU");
    EXPECT_EQ(Active(), 1u);
    EXPECT_EQ(mMusic.Find(0)->fadeIns, 1);
    Run("PLAY,MUSIC_MENU,ITER");
    EXPECT_EQ(Active(), 2u);
}

// Starts a worker of its own.
class SoundCommandsThreads : public SoundCommands
{
};

TEST_F(SoundCommandsThreads, CommandsOfOtherThreadsRunInOrderAtTheNextUpdate)
{
    TestSupport::TestApplication app;
    // Makes the test's thread the main one, whose commands run at once; those of the worker are
    // queued.
    app.mMainThreadId = std::this_thread::get_id();
    Run("PLAY,SOUND_MONEY");
    std::thread worker([&] {
        Run("STOP,SOUND_MONEY");
        Run("PLAY,SOUND_CONVEYOR");
        // Music files load at once on any thread.
        EXPECT_TRUE(mManager.LoadMusicXml(kMusicFiles + "speeds.xml"));
    });
    // The worker has finished before the records are read, so the check below shows that its
    // commands were held back and not merely late.
    worker.join();
    std::deque<Kite::SoundCue> active = mManager.GetActiveRecords();
    ASSERT_EQ(active.size(), 1u);
    EXPECT_EQ(active[0].alias, "SOUND_MONEY");
    EXPECT_EQ(mManager.GetVariants("MUSIC_GIVEN").size(), 1u);

    // Runs the queued STOP and then the PLAY, which leaves the conveyor as the only record.
    mManager.RunQueuedCommands();
    active = mManager.GetActiveRecords();
    ASSERT_EQ(active.size(), 1u);
    EXPECT_EQ(active[0].alias, "SOUND_CONVEYOR");
}

} // namespace
