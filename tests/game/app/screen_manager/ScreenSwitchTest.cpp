// Screen switches on the game's headless test application: the per-kind pointers and the
// kind fields through a switch, requests, the movie screens, entry transitions, what showing
// each kind starts, and the closet opened from the shop.
#include "tests/game/app/screen_manager/ScreenSwitchFixture.h"

#include "framework/graphics/memory/MemoryImage.h"
#include "framework/util/PathUtils.h"
#include "game/app/GameApp.h"
#include "game/screens/ClosetScreen.h"
#include "game/screens/FlashMoviePlayer.h"
#include "game/screens/ShopTutorialScreen.h"
#include "tests/support/CallLog.h"
#include "tests/support/FakeMovieBackend.h"

namespace {

using namespace ScreenTests;
using Kite::kScreenKindNone;

// Takes the switch in two parts: one Step shows the state halfway, with the old screen retired and
// the new one being built, and RunSwitch then carries it to the end.
TEST_F(ScreenSwitchTest, AWholeSwitchMovesThePointersAndTheKinds)
{
    // The manager keeps only the address of this local, so the fixture's TearDown sets mCurrent
    // back to null before another test can read it.
    Kite::Player player;
    player.currentLevel = 0;
    Kite::PlayerManager::Instance()->mCurrent = &player;

    Kite::ManagedScreen* map = SwitchTo(3);
    // The number after # counts the fakes made in the test across the kinds, not per kind, so the
    // shop made next is "kind 2 #2".
    ASSERT_EQ(NameOf(map), "kind 3 #1");
    EXPECT_EQ(mScreens->GetScreenOfKind(3), map);
    EXPECT_TRUE(map->mLoaded);

    mScreens->RequestScreen(2);
    EXPECT_EQ(mScreens->mPendingKind, 2);
    EXPECT_EQ(mScreens->GetCurrentScreen(), map) << "retired at the next update";
    // Step runs one Update and then the deferred deletions, which is why the map's "deleted" event
    // can already be expected below while the shop is still the new screen.
    Step();
    EXPECT_EQ(mScreens->GetCurrentScreen(), nullptr) << "no live screen during a switch";
    EXPECT_EQ(mScreens->GetScreenOfKind(3), nullptr);
    EXPECT_EQ(mScreens->mPreviousKind, 3);
    EXPECT_EQ(mScreens->mBuildingKind, 2);
    EXPECT_EQ(mScreens->mPendingKind, kScreenKindNone);
    ASSERT_NE(mScreens->GetNewScreen(), nullptr);
    EXPECT_NE(Kite::gLoadingAnimation, nullptr);
    EXPECT_GE(mLog.IndexOf("kind 3 #1 deleted"), 0) << "handed to the deferred deletion";

    RunSwitch();
    Kite::ManagedScreen* shop = mScreens->GetCurrentScreen();
    EXPECT_EQ(NameOf(shop), "kind 2 #2");
    EXPECT_EQ(mScreens->GetScreenOfKind(2), shop);
    EXPECT_EQ(mScreens->mPreviousKind, kScreenKindNone);
    EXPECT_EQ(Kite::gLoadingAnimation, nullptr);
    EXPECT_TRUE(mApp.GetWidgetManager()->HasWidget(shop));
    EXPECT_EQ(Kite::ScreenFlow::Instance()->mCurrent, 6);

    // The old screen is deleted on the main thread while the new one's worker may already run,
    // so each screen's events are compared on their own; the old one is unloaded before the
    // new one is prepared.
    const std::vector<std::string> mapEvents = {
        "kind 3 #1 records", "kind 3 #1 loads \"MapScreen\" \"Sweetville\"", "kind 3 #1 loaded",
        "kind 3 #1 unloads", "kind 3 #1 deleted"};
    EXPECT_EQ(mLog.EventsOf("kind 3 #1"), mapEvents);
    const std::vector<std::string> shopEvents = {
        "kind 2 #2 records",
        // No level is defined, so the shop's level has no screen name.
        "kind 2 #2 loads \"ShopScreen\" \"\"", "kind 2 #2 loaded"};
    EXPECT_EQ(mLog.EventsOf("kind 2 #2"), shopEvents);
    // IndexOf answers -1 for an event that did not happen, which would pass this comparison too;
    // the two list comparisons above show that both events are in the log.
    EXPECT_LT(mLog.IndexOf("kind 3 #1 unloads"), mLog.IndexOf("kind 2 #2 records"));
}

TEST_F(ScreenSwitchTest, TheLaterOfTwoRequestsWinsAndTheLiveScreenGoesOnce)
{
    SwitchTo(3);
    // Drops the commands of the first switch, so that the count below covers only the step that
    // retires the map.
    TakeCommands();
    mScreens->RequestScreen(4);
    // No update runs between the two requests, so this one replaces the pending kind before
    // anything has been built for kind 4.
    mScreens->RequestScreen(2);
    Step();
    EXPECT_EQ(mScreens->mBuildingKind, 2);
    EXPECT_EQ(CountCommand(TakeCommands(), "STOPSFXALL"), 1);
    RunSwitch();
    // The #2 also shows that no fake of kind 4 was made and thrown away: it would have taken that
    // number, and the shop would be #3.
    EXPECT_EQ(NameOf(mScreens->GetCurrentScreen()), "kind 2 #2");
    EXPECT_EQ(mScreens->GetScreenOfKind(4), nullptr);
    int unloads = 0;
    for (const std::string& event : mLog.Events())
        unloads += event == "kind 3 #1 unloads";
    EXPECT_EQ(unloads, 1);
}

TEST_F(ScreenSwitchTest, SeventeenRebuildsTheScreenOfTheCurrentState)
{
    Kite::ManagedScreen* first = SwitchTo(2);
    ASSERT_EQ(Kite::ScreenFlow::Instance()->mCurrent, 6);
    // A rebuild must not count as a move in the flow. The state before the shop is kept here to
    // show that 17 leaves both the current and the previous state alone.
    const int previous = Kite::ScreenFlow::Instance()->mPrevious;
    Kite::ManagedScreen* second = SwitchTo(17);
    // The factory was asked for kind 2, not 17: the request is turned into the kind that belongs
    // to flow state 6 before a screen is made.
    EXPECT_EQ(NameOf(second), "kind 2 #2");
    // By now first is only an address to compare; its screen was deleted during the switch and
    // must not be dereferenced.
    EXPECT_NE(second, first);
    EXPECT_EQ(Kite::ScreenFlow::Instance()->mCurrent, 6);
    EXPECT_EQ(Kite::ScreenFlow::Instance()->mPrevious, previous);
}

TEST_F(ScreenSwitchTest, SixteenAdvancesTheFlowByTheGameMode)
{
    SwitchTo(2); // the shop: flow state 6
    // 16 is resolved to a real kind before the factory is called, so the fake carries the kind the
    // flow chose, here 1.
    EXPECT_EQ(NameOf(SwitchTo(16)), "kind 1 #2") << "the shop leads to the day";
    EXPECT_EQ(Kite::ScreenFlow::Instance()->mCurrent, 10);
    Kite::ScreenFlow::Instance()->IsLocationComplete = false;
    // The level manager outlives the test, so the fixture's TearDown sets the career mode again.
    Kite::LevelManager::Instance()->mGameMode = Kite::kGameModeExpPack;
    Kite::ScreenFlow::Instance()->IsGameComplete = true;
    EXPECT_EQ(NameOf(SwitchTo(16)), "kind 15 #3") << "a finished pack shows its comics";
    Kite::LevelManager::Instance()->mGameMode = Kite::kGameModeStandaloneMiniGame;
    EXPECT_EQ(NameOf(SwitchTo(16)), "kind 0 #4");
}

TEST_F(ScreenSwitchTest, MovieScreensKeepTheirSoundsAndShowNoLoadingPictureBetweenThem)
{
    SwitchTo(10);
    EXPECT_EQ(mLog.IndexOf("kind 10 #1 records"), -1) << "movies record no image lists";
    EXPECT_GE(mLog.IndexOf("kind 10 #1 loads \"\" \"\""), 0) << "loaded when shown";
    // Empties the record, so that the next count sees only what the step from one movie to the
    // other sends.
    TakeCommands();

    mScreens->RequestScreen(12);
    Step();
    EXPECT_EQ(mScreens->mPreviousKind, 10);
    EXPECT_EQ(CountCommand(TakeCommands(), "STOPSFXALL"), 0);
    EXPECT_EQ(Kite::gLoadingAnimation, nullptr);
    RunSwitch();
    EXPECT_EQ(NameOf(mScreens->GetCurrentScreen()), "kind 12 #2");
    EXPECT_EQ(EntryTransitionType(), -1) << "no loading picture, no snapshot";

    // From a movie to another screen the frame is blacked out and the entry is type 8.
    mScreens->RequestScreen(3);
    Step();
    ASSERT_NE(Kite::gLoadingAnimation, nullptr);
    Kite::MemoryImage* snapshot = Kite::gLoadingAnimation->GetSnapshot();
    ASSERT_NE(snapshot, nullptr);
    EXPECT_EQ(snapshot->GetBits()[0], 0xFF000000u);
    // Width times height minus one is the last pixel. With the first pixel it shows that the
    // black, opaque in the alpha byte, reaches both ends of the picture.
    EXPECT_EQ(snapshot->GetBits()[snapshot->GetWidth() * snapshot->GetHeight() - 1], 0xFF000000u);
    RunSwitch();
    EXPECT_EQ(EntryTransitionType(), 8);
}

TEST_F(ScreenSwitchTest, NoEntryTransitionBetweenTwoShowingsOfTheSameMovie)
{
    SwitchTo(3);
    SwitchTo(10);
    SwitchTo(10);
    // The #3 shows that asking for the live kind again builds a new screen instead of keeping #2.
    EXPECT_EQ(NameOf(mScreens->GetCurrentScreen()), "kind 10 #3");
    EXPECT_EQ(EntryTransitionType(), -1);
}

TEST_F(ScreenSwitchTest, EntryTransitionTypes)
{
    struct Case
    {
        int mFrom;
        int mTo;
        bool mHighDetail;
        int mType;
    };
    // Kind 1 to itself gives 7 with high detail on or off. From 3 to 2 and from 2 to 9 the plain
    // type 18 comes from high detail being off, and leaving movie 12 gives 8 even then.
    const Case cases[] = {
        {1, 1, true, 7},   {0, 3, true, 7},   {3, 0, true, 7},   {1, 1, false, 7},
        {3, 2, false, 18}, {2, 9, false, 18}, {12, 3, false, 8},
    };
    for (const Case& c : cases) {
        mApp.mHighDetail = c.mHighDetail;
        // This switch starts from whatever the case before left live; only the transition of the
        // second switch is checked.
        SwitchTo(c.mFrom);
        SwitchTo(c.mTo);
        EXPECT_EQ(EntryTransitionType(), c.mType) << c.mFrom << " to " << c.mTo;
    }
}

TEST_F(ScreenSwitchTest, TheGeneratorPicksTheHighDetailTransition)
{
    SwitchTo(3);
    for (unsigned seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
        // Draws the two numbers in the order the switch will use them, first for the type and then
        // for the effect, and seeds again below so that the switch gets the same pair. Another
        // draw in between would shift them.
        Kite::SRand(seed);
        const int r = Kite::Rand() % 100;
        const bool stars = Kite::Rand() % 100 < 50;
        // The limits belong to the upper range: 32 gives 16, 33 gives 17, 65 still gives 17 and 66
        // gives 19.
        const int expected = r < 33 ? 16 : r < 66 ? 17 : 19;
        Kite::SRand(seed);
        // Starting from kind 3, odd seeds go to 2 and even seeds back to 3, so each switch is
        // between two different kinds.
        SwitchTo(seed % 2 == 0 ? 3 : 2);
        ASSERT_EQ(EntryTransitionType(), expected) << "seed " << seed;
        Kite::Transitions* transition = mScreens->GetCurrentScreen()->mTransition;
        EXPECT_FALSE(transition->mSoundDone) << "types 16, 17 and 19 play their sound";
        if (expected != 19) {
            EXPECT_FLOAT_EQ(transition->mEffectScale, stars ? 2.95f : 1.8f);
        }
    }
}

TEST_F(ScreenSwitchTest, ThePlainTransitionSlidesTheGalleryPicture)
{
    // Set before the switches, because the type is chosen while the switch runs.
    mApp.mHighDetail = false;
    SwitchTo(3);
    SwitchTo(2);
    Kite::Transitions* transition = mScreens->GetCurrentScreen()->mTransition;
    ASSERT_NE(transition, nullptr);
    EXPECT_EQ(transition->GetType(), 18);
    EXPECT_EQ(transition->GetNextScreen(), 18);
    ASSERT_NE(transition->mPicture, nullptr) << "found whatever the case of the folder";
    EXPECT_EQ(transition->mPicture->GetWidth(), 800);
    EXPECT_EQ(transition->mFadeInSteps, 70);
    EXPECT_EQ(transition->mHoldSteps, 30);
    // Ten steps more than the fade-in and the hold together, 70 + 30 = 100.
    EXPECT_EQ(transition->mTotalSteps, 110);
    EXPECT_TRUE(transition->mSoundDone);
    EXPECT_TRUE(mApp.GetWidgetManager()->HasWidget(transition));
}

// Showing each kind: the two stopping commands, the main menu's pauses, the music and the
// flow state.
TEST_F(ScreenSwitchTest, WhatShowingEachKindStarts)
{
    struct Case
    {
        int mKind;
        const char* mMusic;
        int mFlowState;
    };
    // A null music means that no PLAY command is expected. Kind 10 stands last, right after kind
    // 15, and expects the same flow state 24.
    const Case cases[] = {
        {0, "MUSIC_MAIN_MENU", 0},
        {1, nullptr, 10},
        {2, "MUSIC_SHOP_SCREEN", 6},
        {3, "MUSIC_MAP_SCREEN", 2},
        {4, "MUSIC_MAP_SCREEN", 7},
        {5, "MUSIC_BONUS_MUSIC", 18},
        {6, "MUSIC_BONUS_MUSIC", 19},
        {7, "MUSIC_BONUS_MUSIC", 20},
        {8, "MUSIC_BONUS_MUSIC", 15},
        {9, "MUSIC_DEFAULT_MUSIC", 22},
        {11, "MUSIC_DEFAULT_MUSIC", 21},
        {12, nullptr, 5},
        {13, nullptr, 8},
        {14, "MUSIC_DEFAULT_MUSIC", 23},
        {15, "MUSIC_DEFAUL_MUSIC", 24},
        {10, nullptr, 24},
    };
    for (const Case& c : cases) {
        // Without a live screen the switch retires nothing.
        mScreens->DestroyScreen(mScreens->GetCurrentScreen());
        // Drops what destroying the last screen may have sent, since the list below is compared
        // whole and in order.
        TakeCommands();
        SwitchTo(c.mKind);
        // The movie kinds expect both commands here as well, because no movie is live before them;
        // it is the step from one live movie to another that leaves out STOPSFXALL.
        std::vector<std::string> expected = {"STOPSFXALL", "FADEOUTALL,STOPSONG"};
        if (c.mKind == 0) {
            for (const char* pause :
                 {"PAUSE,PYRO1", "PAUSE,PYRO2", "PAUSE,PYRO3", "PAUSE,PYRO4", "PAUSE,PYRO5",
                  "PAUSE,MUSIC_MAIN_MENU", "PAUSE,SOUND_TAMSEL_FLY_IN"})
                expected.push_back(pause);
        }
        // The music comes last: kind 0 expects 2 + 7 + 1 = 10 commands, kind 2 three, and kind 1
        // just the two that stop the sound.
        if (c.mMusic != nullptr)
            expected.push_back(std::string("PLAY,") + c.mMusic + ",ITER");
        EXPECT_EQ(TakeCommands(), expected) << "kind " << c.mKind;
        EXPECT_EQ(Kite::ScreenFlow::Instance()->mCurrent, c.mFlowState) << "kind " << c.mKind;
        EXPECT_EQ(mScreens->GetScreenOfKind(c.mKind), mScreens->GetCurrentScreen());
    }
}

TEST_F(ScreenSwitchTest, TheGameTutorialIsTheSecondOnceTwoLevelsAreDone)
{
    Kite::Player player;
    player.levelHistory = {0};
    Kite::PlayerManager::Instance()->mCurrent = &player;
    SwitchTo(13);
    EXPECT_EQ(Kite::ScreenFlow::Instance()->mCurrent, 8);
    // Changed in place: the manager points at this same player, and the second showing of kind 13
    // reads the longer history.
    player.levelHistory = {0, 1};
    SwitchTo(13);
    EXPECT_EQ(Kite::ScreenFlow::Instance()->mCurrent, 9);
}

TEST_F(ScreenSwitchTest, TheClosetKnowsWhetherItWasOpenedFromTheShop)
{
    // A null answer makes MakeScreen fall back to a fake, so only the closet is a real screen
    // here.
    mMakeScreen = [](Kite::ScreenKind kind) -> Kite::Screen* {
        return kind == 4 ? new Kite::ClosetScreen() : nullptr;
    };
    SwitchTo(2);
    auto* closet = dynamic_cast<Kite::ClosetScreen*>(SwitchTo(4));
    ASSERT_NE(closet, nullptr);
    EXPECT_TRUE(closet->mFromShop);
    SwitchTo(3);
    // The switch to the map has retired the first closet, so the pointer is taken anew before it
    // is read.
    closet = dynamic_cast<Kite::ClosetScreen*>(SwitchTo(4));
    ASSERT_NE(closet, nullptr);
    EXPECT_FALSE(closet->mFromShop);
}

TEST_F(ScreenSwitchTest, TheLiveScreenIsFoundInTheLookupOrder)
{
    // Two screens held at once: the game screen comes before the main menu.
    SwitchTo(0);
    Kite::ManagedScreen* menu = mScreens->GetCurrentScreen();
    mScreens->mRequestedLevelId = 0;
    // Drives the steps by hand in the order a switch needs them: kind, creation, loaded mark,
    // activation. A request would retire the live menu first, and the two screens would never be
    // held together.
    mScreens->mBuildingKind = 1;
    mScreens->CreatePendingScreen();
    mScreens->MarkNewScreenLoaded();
    mScreens->ActivateScreen();
    EXPECT_EQ(NameOf(mScreens->GetCurrentScreen()), "kind 1 #2");
    EXPECT_EQ(mScreens->GetScreenOfKind(0), menu);
    mScreens->DestroyScreenOfKind(1);
    EXPECT_EQ(mScreens->GetCurrentScreen(), menu);
    EXPECT_GE(mLog.IndexOf("kind 1 #2 unloads"), 0);
    // No Step runs after DestroyScreenOfKind, so the deletion is expected at once and not at the
    // next deferred round.
    EXPECT_GE(mLog.IndexOf("kind 1 #2 deleted"), 0);
}

TEST_F(ScreenSwitchTest, TheEffectsSwitchIsToldToTheLiveScreen)
{
    SwitchTo(3);
    mApp.SetTransitionsEnabled(false);
    EXPECT_FALSE(mApp.mHighDetail);
    // Repeats the setting already in force; the list below holds a single "effects off", so the
    // screen is told of changes only.
    mApp.SetTransitionsEnabled(false);
    mApp.SetTransitionsEnabled(true);
    EXPECT_TRUE(mApp.mHighDetail);
    const std::vector<std::string> told = {"kind 3 #1 effects off", "kind 3 #1 effects on"};
    std::vector<std::string> events;
    for (const std::string& event : mLog.Events()) {
        if (event.find("effects") != std::string::npos)
            events.push_back(event);
    }
    EXPECT_EQ(events, told);
}

// The quit request asks the live screen: a playing movie is told to end and decides, any
// other screen asks with its quit confirmation.
TEST_F(ScreenSwitchTest, TheQuitRequestGoesToTheLiveScreen)
{
    TestSupport::FakeMovieBackend movies;
    // The movie does not answer: the program goes on.
    movies.mQuitOnPlayState1 = false;
    Kite::AllowReadingFolder(DULCETTA3_TEST_FIXTURES);
    mMakeScreen = [](Kite::ScreenKind kind) -> Kite::Screen* {
        if (kind != 12)
            return nullptr;
        // The player is put in place before the screen is shown, so that a movie is already there
        // to play when the switch ends.
        auto* movie = new Kite::ShopTutorialScreen();
        movie->mMoviePlayer = std::make_unique<Kite::FlashMoviePlayer>(
            DULCETTA3_TEST_FIXTURES "/movies/movie.swf", "");
        return movie;
    };
    SwitchTo(12);
    auto* movie = dynamic_cast<Kite::ShopTutorialScreen*>(mScreens->GetCurrentScreen());
    ASSERT_NE(movie, nullptr);
    ASSERT_TRUE(movie->IsMoviePlaying());
    // Drops the calls made while the movie started, leaving only what Shutdown causes.
    movies.TakeCalls();
    mApp.Shutdown();
    EXPECT_EQ(TestSupport::CallsStartingWith(movies.TakeCalls(), "variable"),
              std::vector<std::string>{"variable 1 play_state=1"});
    // One more update, so that a shutdown put off until then would show in the next check.
    Step();
    EXPECT_FALSE(mApp.IsShuttingDown());
    // Any other screen asks first, with its quit confirmation.
    auto* map = dynamic_cast<Kite::Screen*>(SwitchTo(3));
    mApp.Shutdown();
    EXPECT_FALSE(mApp.IsShuttingDown());
    ASSERT_NE(map, nullptr);
    EXPECT_TRUE(map->mSharedDialogs[Kite::Screen::QUIT_DIALOG]);
}

} // namespace
