// The cut-scene player on the recording movie back end: what it hands the movie, what it makes
// of the movie's notifications, its failures, and the game's drawing around a movie that shows
// a picture of its own.
#include "tests/support/CallLog.h"
#include "tests/support/FakeMovieBackend.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestApplication.h"

#include "framework/util/PathUtils.h"
#include "game/app/SoundCommand.h"
#include "game/screens/FlashMoviePlayer.h"
#include "platform/movie/NullMovieBackend.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using TestSupport::CallsStartingWith;
using TestSupport::FakeMovieBackend;

// The fixture macro must expand to a string literal, because it is joined to the folder name by
// adjacency. This constant also has to stay above the two built from it: constants of one file are
// initialised in the order of their definition.
const std::string kFixtures = DULCETTA3_TEST_FIXTURES "/movies/";
const std::string kMovie = kFixtures + "movie.swf";
const std::string kVariables = kFixtures + "variables.xml";

// Runs real players against a back end that logs each call as text such as "put 1 23 bytes", where
// the number after the verb is the movie window. Notifications go the other way: a test queues
// them on the back end and the player sees them when it pumps. Sound commands end up in mCommands
// through the observer, so a test can check both directions without a real movie or sound.
class MoviePlayerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Kite::AllowReadingFolder(DULCETTA3_TEST_FIXTURES);
        mApp.mWindowed = true;
        mApp.Init();
        // 0.756 is chosen to show how a volume becomes a percentage: the movie is sent
        // soundvol=75, so 75.6 is cut off and not rounded to 76.
        mApp.mSfxVolume = 0.756;
        mApp.mMusicVolume = 0.5;
        // Each test loads the control of its own back end.
        Kite::gFlashControl = 0;
        // The observer captures this fixture, so TearDown has to remove it before the fixture is
        // destroyed; a later sound command would otherwise write to a dead vector.
        Kite::SetSoundCommandObserver(
            [this](const std::string& command) { mCommands.push_back(command); });
    }
    void TearDown() override
    {
        Kite::SetSoundCommandObserver(nullptr);
        Kite::gFlashControl = 0;
    }

    // Makes a player and throws away the calls its construction logged, so that a test's next
    // TakeCalls starts with what the test itself caused. Tests that check the construction build
    // the player directly instead.
    std::unique_ptr<Kite::FlashMoviePlayer> Play(const std::string& movie = kMovie,
                                                 const std::string& variables = "")
    {
        auto player = std::make_unique<Kite::FlashMoviePlayer>(movie, variables);
        mFake.TakeCalls();
        return player;
    }

    TestSupport::TestApplication mApp;
    FakeMovieBackend mFake;
    std::vector<std::string> mCommands;
};

// The order matters for the volumes. The variables file brings a soundvol of its own, 10, and the
// player's 75 is sent after it, so the game's setting is the last one the movie receives. In a
// window the log has no "place" or "topmost" entry.
TEST_F(MoviePlayerTest, ConstructionMakesTheWindowPutsTheMovieAndSetsTheVolumesLast)
{
    Kite::FlashMoviePlayer player(kMovie, kVariables);
    EXPECT_TRUE(player.IsLoaded());
    EXPECT_FALSE(player.IsFinished());
    const std::string main = std::to_string(mApp.mMainWindow);
    const std::vector<std::string> expected = {
        "load control",
        "create window 1 " + main + " 800x600",
        "listener 1",
        "background 1 0",
        "show 1",
        "put 1 23 bytes",
        "wide 1 title=Dulcetta",
        "variable 1 subtitle=",
        "wide 1 greeting=Grüß dich, Café",
        "wide 1 soundvol=10",
        "variable 1 soundvol=75",
        "variable 1 musicvol=50",
    };
    EXPECT_EQ(mFake.TakeCalls(), expected);
    // The game goes on drawing: this back end shows no picture of its own.
    EXPECT_FALSE(mApp.mDrawingSuspended);
}

TEST_F(MoviePlayerTest, InFullScreenTheWindowIsPlacedOverThePictureAndMadeTopmost)
{
    // Set before the player is made, since the placing happens during construction. It stays false
    // to the end, which is why closing brings the main window back as "topmost", where the
    // windowed close further down logs only "top".
    mApp.mWindowed = false;
    auto player = std::make_unique<Kite::FlashMoviePlayer>(kMovie, "");
    const Kite::Rect area = mApp.GetDisplayInterface()->GetPresentationRect();
    // The placing is logged as left, top, right and bottom, so the expected text adds width and
    // height to the corner.
    const std::vector<std::string> placed = {
        "show 1",
        "place 1 " + std::to_string(area.mX) + "," + std::to_string(area.mY) + "," +
            std::to_string(area.mX + area.mWidth) + "," + std::to_string(area.mY + area.mHeight),
        "topmost 1",
    };
    std::vector<std::string> calls = mFake.TakeCalls();
    std::vector<std::string> placing;
    // Keeps just the three kinds of placing calls but in their logged order, so the comparison
    // also proves that the window is shown first, then placed, then made topmost.
    for (const std::string& call : calls)
        if (call.rfind("show", 0) == 0 || call.rfind("place", 0) == 0 ||
            call.rfind("topmost", 0) == 0)
            placing.push_back(call);
    EXPECT_EQ(placing, placed);
    player.reset();
    EXPECT_EQ(CallsStartingWith(mFake.TakeCalls(), "main window"),
              std::vector<std::string>{"main window to front " + std::to_string(mApp.mMainWindow) +
                                       " topmost"});
}

// Names and arguments are compared with their case: "TRUE" finishes the movie and "true" does not.
// A sound command without a sound name is dropped, SOUND_FADE is passed on as FADEOUT, and the
// quit command does not count as finishing.
TEST_F(MoviePlayerTest, TheMoviesCommandsAreReadExactly)
{
    struct Case
    {
        const char* mCommand;
        const char* mArgument;
        bool mFinished;
        bool mQuit;
        const char* mSound;
    };
    const Case cases[] = {
        {"FINISH_STATUS", "TRUE", true, false, ""},
        {"FINISH_STATUS", "true", false, false, ""},
        {"finish_status", "TRUE", false, false, ""},
        {"SOUND_PLAY", "SOUND_BELL", false, false, "PLAY,SOUND_BELL"},
        {"SOUND_STOP", "SOUND_BELL", false, false, "STOP,SOUND_BELL"},
        {"SOUND_FADE", "MUSIC_STORY", false, false, "FADEOUT,MUSIC_STORY"},
        {"SOUND_PLAY", "", false, false, ""},
        {"SOUND_FADE", "", false, false, ""},
        {"dulcetta", "kaput", false, true, ""},
        {"dulcetta", "KAPUT", false, false, ""},
        {"Dulcetta", "kaput", false, false, ""},
        {"OTHER", "TRUE", false, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.mCommand) + " " + c.mArgument);
        // A new player for each row, because the finished and quit flags of an earlier row would
        // otherwise still be set.
        auto player = Play();
        mCommands.clear();
        mFake.Queue(mFake.LastWindow(), FakeMovieBackend::Command(c.mCommand, c.mArgument));
        // Queuing alone changes nothing; the command takes effect in PumpNotifications.
        EXPECT_FALSE(player->IsFinished());
        player->PumpNotifications();
        EXPECT_EQ(player->IsFinished(), c.mFinished);
        EXPECT_EQ(player->IsQuitRequested(), c.mQuit);
        // An empty mSound means that no command at all is expected, not an empty one.
        const std::vector<std::string> sounds =
            *c.mSound != '\0' ? std::vector<std::string>{c.mSound} : std::vector<std::string>{};
        EXPECT_EQ(mCommands, sounds);
    }
}

TEST_F(MoviePlayerTest, ANotificationForNoPlayerIsIgnored)
{
    // The null is the data pointer through which the callback finds its player. Without one even a
    // well-formed sound command has no effect.
    Kite::FlashMoviePlayer::OnNotify(1, nullptr, FakeMovieBackend::Command("SOUND_PLAY", "X"));
    EXPECT_TRUE(mCommands.empty());
}

TEST_F(MoviePlayerTest, ReadyStateFourShowsThePlayerAgainAndOthersDoNothing)
{
    auto player = Play();
    const Platform::MovieWindow window = mFake.LastWindow();
    mFake.Queue(window, FakeMovieBackend::ReadyState(3));
    player->PumpNotifications();
    // State 3 must leave the log empty, so the single "show 1" below can come only from state 4.
    EXPECT_TRUE(mFake.TakeCalls().empty());
    mFake.Queue(window, FakeMovieBackend::ReadyState(4));
    player->PumpNotifications();
    EXPECT_EQ(mFake.TakeCalls(), std::vector<std::string>{"show 1"});
    EXPECT_FALSE(mApp.mDrawingSuspended);
}

// The player suspends the game's drawing when the back end shows its own picture and the movie is
// loaded, and lifts the suspension when it is destroyed. The inner scopes end each player's life
// before the flag is checked again.
TEST_F(MoviePlayerTest, DrawingIsSuspendedOnlyUnderAMovieWithAPictureOfItsOwn)
{
    mFake.mShowsOwnPicture = true;
    {
        auto player = Play();
        EXPECT_TRUE(player->HasSuspendedDrawing());
        EXPECT_TRUE(mApp.mDrawingSuspended);
        // Something else may lift the flag; the movie being complete suspends again.
        mApp.mDrawingSuspended = false;
        mFake.Queue(mFake.LastWindow(), FakeMovieBackend::ReadyState(4));
        player->PumpNotifications();
        EXPECT_TRUE(mApp.mDrawingSuspended);
    }
    EXPECT_FALSE(mApp.mDrawingSuspended);

    // No movie, nothing to show: the game's last picture must not freeze.
    mFake.mFailPut = true;
    {
        auto player = Play();
        EXPECT_FALSE(player->IsLoaded());
        EXPECT_FALSE(mApp.mDrawingSuspended);
        // A refused movie still has its window, so the ready state can arrive. It must not suspend
        // drawing, because nothing would cover the frozen picture.
        mFake.Queue(mFake.LastWindow(), FakeMovieBackend::ReadyState(4));
        player->PumpNotifications();
        EXPECT_FALSE(mApp.mDrawingSuspended);
    }
    // A flag this player did not set stays.
    mApp.mDrawingSuspended = true;
    // mFailPut is still set here, so this player never suspends drawing itself, and its destructor
    // must leave the flag as it found it.
    Play().reset();
    EXPECT_TRUE(mApp.mDrawingSuspended);
    mApp.mDrawingSuspended = false;
}

TEST_F(MoviePlayerTest, CloseResumesDrawingDestroysTheWindowAndBringsTheGameBack)
{
    // Needed for the test to mean something: without a picture of its own the movie would not
    // suspend drawing, and Close would have nothing to resume.
    mFake.mShowsOwnPicture = true;
    auto player = Play();
    player->Close();
    EXPECT_FALSE(mApp.mDrawingSuspended);
    const std::vector<std::string> expected = {
        "destroy 1",
        "main window to front " + std::to_string(mApp.mMainWindow) + " top",
    };
    // The movie window goes first and the main window comes forward after it.
    EXPECT_EQ(mFake.TakeCalls(), expected);
    EXPECT_FALSE(player->IsLoaded());
    // Closed, it sends nothing more; the destructor's close has nothing left to do.
    player->SetPlayState(0);
    player.reset();
    EXPECT_TRUE(mFake.TakeCalls().empty());
}

// Covers the loaded half of the rule; the failure cases below call SetPlayState on players without
// a movie and expect no variable to be sent.
TEST_F(MoviePlayerTest, PlayStatesAreSentOnlyToALoadedMovie)
{
    auto player = Play();
    player->SetPlayState(0);
    player->SetPlayState(2);
    const std::vector<std::string> sent = {"variable 1 play_state=0", "variable 1 play_state=2"};
    EXPECT_EQ(mFake.TakeCalls(), sent);
}

// One way for the setup to fail. The flags are copied to the back end; rows with all three false
// fail through the file named by mMovie instead.
struct FailureCase
{
    const char* mName;
    bool mFailControl;
    bool mFailWindow;
    bool mFailPut;
    std::string mMovie;
};

TEST_F(MoviePlayerTest, AMovieThatCannotBeSetUpLoadsNothingAndSendsNothing)
{
    const FailureCase cases[] = {
        {"no control", true, false, false, kMovie},
        {"no window", false, true, false, kMovie},
        {"refused movie", false, false, true, kMovie},
        {"unopenable movie", false, false, false, kFixtures + "absent.swf"},
        {"empty movie", false, false, false, kFixtures + "empty.swf"},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.mName);
        Kite::gFlashControl = 0;
        mFake.mFailControl = c.mFailControl;
        mFake.mFailWindow = c.mFailWindow;
        mFake.mFailPut = c.mFailPut;
        // The player is destroyed at the end of each pass, after the log was taken, so calls from
        // its destructor appear in the next pass. The checks below look only for particular
        // prefixes and are not disturbed by them.
        Kite::FlashMoviePlayer player(c.mMovie, kVariables);
        player.SetPlayState(1);
        player.PumpNotifications();
        EXPECT_FALSE(player.IsLoaded());
        const std::vector<std::string> calls = mFake.TakeCalls();
        EXPECT_TRUE(CallsStartingWith(calls, "variable").empty());
        EXPECT_TRUE(CallsStartingWith(calls, "wide").empty());
        const bool hasWindow = !c.mFailControl && !c.mFailWindow;
        // Without a window nothing can be put; an absent or empty file is never put.
        EXPECT_EQ(CallsStartingWith(calls, "put").size(), c.mFailPut ? 1u : 0u);
        // A failed setup does not report itself as finished, so a caller waiting for the end has
        // to ask IsLoaded as well.
        EXPECT_FALSE(player.IsFinished());
        if (!hasWindow)
            EXPECT_TRUE(CallsStartingWith(calls, "listener").empty());
    }
}

// The bound is inclusive: 64 * 1024 * 1024 = 67108864 bytes are still read and put, 67108865 are
// not.
TEST_F(MoviePlayerTest, AMovieAbove64MiBIsNotRead)
{
    TestSupport::TempFolder folder;
    // Allows the temporary folder too, so that a refusal below comes from the size and not from
    // the path.
    Kite::AllowReadingFolder(folder.Path());
    const std::string path = folder.File("huge.swf");
    // Creates an empty file, because truncate needs an existing one. It then sets the length
    // without 64 MiB having to be written.
    FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    std::fclose(file);
    // A sparse file one byte above the bound, then one exactly at it.
    ASSERT_EQ(truncate(path.c_str(), Kite::FlashMoviePlayer::kMaxMovieBytes + 1), 0);
    {
        Kite::FlashMoviePlayer player(path, "");
        EXPECT_FALSE(player.IsLoaded());
        EXPECT_TRUE(CallsStartingWith(mFake.TakeCalls(), "put").empty());
    }
    ASSERT_EQ(truncate(path.c_str(), Kite::FlashMoviePlayer::kMaxMovieBytes), 0);
    Kite::FlashMoviePlayer player(path, "");
    EXPECT_TRUE(player.IsLoaded());
    EXPECT_EQ(
        CallsStartingWith(mFake.TakeCalls(), "put"),
        std::vector<std::string>{"put " + std::to_string(mFake.LastWindow()) + " 67108864 bytes"});
}

TEST_F(MoviePlayerTest, AMissingOrBrokenVariablesFileStillSetsTheVolumes)
{
    TestSupport::TempFolder folder;
    Kite::AllowReadingFolder(folder.Path());
    const std::string broken = folder.File("broken.xml");
    FILE* file = std::fopen(broken.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    // The text breaks off inside the tag, after a complete id and value. Even that readable pair
    // must not reach the movie, hence the check that no "wide" call was made.
    std::fputs("<Variables><Variable id=\"a\" value=\"b\"", file);
    std::fclose(file);
    for (const std::string& variables : {kFixtures + "absent.xml", broken}) {
        SCOPED_TRACE(variables);
        Kite::FlashMoviePlayer player(kMovie, variables);
        const std::vector<std::string> calls = mFake.TakeCalls();
        // The loop makes a second player with another window, so the number is asked for and not
        // written as 1.
        const std::string window = std::to_string(mFake.LastWindow());
        const std::vector<std::string> volumes = {"variable " + window + " soundvol=75",
                                                  "variable " + window + " musicvol=50"};
        EXPECT_EQ(CallsStartingWith(calls, "variable"), volumes);
        EXPECT_TRUE(CallsStartingWith(calls, "wide").empty());
    }
}

// The process's own back end: any movie ends at the first pump, and play state 1 quits.
TEST(NullMovieBackend, EndsEveryMovieAtOnceAndAnswersPlayStateOneWithTheQuitCommand)
{
    Platform::NullMovieBackend backend;
    EXPECT_FALSE(backend.ShowsOwnPicture());
    const Platform::MovieControl control = backend.LoadControl();
    EXPECT_NE(control, 0u);
    const Platform::MovieWindow window = backend.CreateMovieWindow(control, 0, 800, 600);
    ASSERT_NE(window, 0u);
    std::vector<std::string> seen;
    // The listener is a plain function with a data pointer, so the lambda cannot capture; it
    // reaches the vector through &seen, which has to outlive the deliveries.
    backend.SetListener(
        window,
        [](Platform::MovieWindow, void* data, const Platform::MovieNotification& n) {
            auto* out = static_cast<std::vector<std::string>*>(data);
            out->push_back(n.mKind == Platform::MovieNotification::kReadyState
                               ? "ready " + std::to_string(n.mReadyState)
                               : n.mCommand + " " + n.mArgument);
        },
        &seen);
    const uint8_t byte = 1;
    // The same pointer is refused with length 0 and accepted with length 1, although one byte is
    // no movie.
    EXPECT_FALSE(backend.PutMovie(window, &byte, 0));
    EXPECT_TRUE(backend.PutMovie(window, &byte, 1));
    // Accepting a movie delivers nothing yet. Both notifications wait for the pump, the ready
    // state before the finish.
    EXPECT_TRUE(seen.empty());
    backend.Pump(window);
    EXPECT_EQ(seen, (std::vector<std::string>{"ready 4", "FINISH_STATUS TRUE"}));
    seen.clear();
    backend.SetVariable(window, "play_state", "0");
    // State 0 is answered with nothing and state 1 with the quit command. The next pump delivers
    // that alone, so the finish is not repeated.
    backend.SetVariable(window, "play_state", "1");
    backend.Pump(window);
    EXPECT_EQ(seen, std::vector<std::string>{"dulcetta kaput"});
    backend.DestroyMovieWindow(window);
    // A window that is gone takes nothing and delivers nothing.
    EXPECT_FALSE(backend.PutMovie(window, &byte, 1));
    backend.Pump(window);
    // Control 0 is the value of a control that was not loaded, and the answer is window 0, meaning
    // no window.
    EXPECT_EQ(backend.CreateMovieWindow(0, 0, 800, 600), 0u);
}

} // namespace
