// The movie screen on the headless game with the real screen manager and the sample movie
// table: the movie chosen by the flow state and by the gallery's pending id, the way on when
// the movie ends or is skipped, the focus, the quit request, its black picture, and the table.
#include "tests/game/app/screen_manager/ScreenSwitchFixture.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/memory/MemoryImage.h"
#include "framework/util/PathUtils.h"
#include "game/screens/FlashMoviePlayer.h"
#include "game/screens/ShopTutorialScreen.h"
#include "game/screens/TransitionScreen.h"
#include "tests/support/CallLog.h"
#include "tests/support/CapturedLog.h"
#include "tests/support/FakeMovieBackend.h"
#include "tests/support/RunUntilHandedOver.h"

#include <memory>
#include <string>
#include <vector>

namespace {

using TestSupport::CallsStartingWith;
using TestSupport::FakeMovieBackend;

// The index of "Sweetville" in the sample screen list; 4 is beyond it.
constexpr int kSweetville = 0;

class MovieScreenTest : public ScreenTests::ScreenSwitchTest
{
protected:
    void SetUp() override
    {
        ScreenSwitchTest::SetUp();
        ASSERT_TRUE(mScreens->LoadMovieTable());
        Kite::gFlashControl = 0;
        mScreens->SetPendingMovieId("");
        mScreens->mRequestedLevelId = kSweetville;
        // Kinds 10 and 12 are the game's movie screens, every other kind a fake one.
        mMakeScreen = [](Kite::ScreenKind kind) -> Kite::Screen* {
            if (kind == Kite::kScreenTransition)
                return new Kite::TransitionScreen();
            if (kind == Kite::kScreenShopTutorial)
                return new Kite::ShopTutorialScreen();
            return nullptr;
        };
        mPlayer = Kite::PlayerManager::Instance()->AddPlayer("Movie watcher");
        ASSERT_NE(mPlayer, nullptr);
    }

    void TearDown() override
    {
        // The players close their windows on the back end they were made on.
        mScreens->DestroyAllScreens();
        mApp.ProcessDeferredDeletes();
        mFake.reset();
        Kite::gFlashControl = 0;
        mScreens->mRequestedLevelId = 4;
        // Kind 12 selects a level; the next test may load the levels anew.
        Kite::LevelManager::Instance()->mCurrentLevel = nullptr;
        Kite::PlayerManager::Instance()->DeletePlayer(mPlayer);
        ScreenSwitchTest::TearDown();
    }

    // A recording back end whose movies never end by themselves.
    FakeMovieBackend& Fake()
    {
        if (!mFake) {
            mFake = std::make_unique<FakeMovieBackend>();
            Kite::gFlashControl = 0;
        }
        return *mFake;
    }

    static Kite::ScreenFlow* Flow() { return Kite::ScreenFlow::Instance(); }

    // Shows the movie screen of a kind from a flow state through the screen manager.
    Kite::TransitionScreen* Show(int kind, Kite::ScreenFlowId state)
    {
        Flow()->SetState(state);
        auto* screen = dynamic_cast<Kite::TransitionScreen*>(SwitchTo(kind));
        EXPECT_NE(screen, nullptr);
        return screen;
    }

    // Whether the screen handed over to the flow's next screen.
    bool Left() const { return mScreens->mPendingKind != Kite::kScreenKindNone; }

    std::unique_ptr<FakeMovieBackend> mFake;
    Kite::Player* mPlayer = nullptr;
};

TEST_F(MovieScreenTest, TheFlowStateChoosesTheMovieAndRecordsItAsWatched)
{
    struct Case
    {
        Kite::ScreenFlowId mState;
        const char* mMovieName;
        bool mStarts;
        const char* mRecorded;
    };
    const Case cases[] = {
        {1, "", true, "ID_MOVIE_BEGINNING"},
        {4, "", true, "ID_MOVIE_Sweetville_INTRO"},
        {5, "Sweetville", true, ""},
        // The second argument exactly, without a separator.
        {5, "sweetville", false, ""},
        {5, "_Sweetville", false, ""},
        {11, "", true, "ID_MOVIE_Sweetville_OUTRO"},
        {12, "", true, "ID_MOVIE_DOOR"},
        {13, "", true, "ID_MOVIE_WEDDING_INTRO"},
        {14, "", true, "ID_MOVIE_WEDDING_OUTRO"},
        {2, "", false, ""},
        {23, "", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("state " + std::to_string(c.mState) + " \"" + c.mMovieName + "\"");
        mPlayer->GetComics().clear();
        Flow()->SetState(c.mState);
        Kite::TransitionScreen screen;
        screen.LoadResources(*c.mMovieName != '\0' ? "ShopTutorialScreen" : "", c.mMovieName);
        ASSERT_EQ(screen.GetMoviePlayer() != nullptr, c.mStarts);
        if (c.mStarts)
            EXPECT_TRUE(screen.GetMoviePlayer()->IsLoaded());
        const std::vector<std::string> recorded = *c.mRecorded != '\0'
                                                      ? std::vector<std::string>{c.mRecorded}
                                                      : std::vector<std::string>{};
        EXPECT_EQ(mPlayer->GetComics(), recorded);
    }
}

TEST_F(MovieScreenTest, TheAreaIsTheScreenNameOfTheRequestedLevel)
{
    Flow()->SetState(4);
    // The requested level at start lies beyond the sample's screen list: no movie.
    mScreens->mRequestedLevelId = 4;
    Kite::TransitionScreen beyond;
    beyond.LoadResources("", "");
    EXPECT_EQ(beyond.GetMoviePlayer(), nullptr);
    mScreens->mRequestedLevelId = kSweetville;
    Kite::TransitionScreen sweetville;
    sweetville.LoadResources("", "");
    EXPECT_NE(sweetville.GetMoviePlayer(), nullptr);
}

TEST_F(MovieScreenTest, APendingIdIsPlayedRecordedAndClearedByKindTen)
{
    Flow()->SetState(23);
    mScreens->SetPendingMovieId("ID_MOVIE_Pack1_DOOR");
    Kite::TransitionScreen* screen = Show(Kite::kScreenTransition, 23);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(mScreens->GetPendingMovieId(), "");
    ASSERT_NE(screen->GetMoviePlayer(), nullptr);
    EXPECT_EQ(mPlayer->GetComics(), std::vector<std::string>{"ID_MOVIE_Pack1_DOOR"});

    // An id the table does not hold plays nothing and records nothing.
    mPlayer->GetComics().clear();
    Kite::TransitionScreen missing;
    missing.LoadResources("", "ID_MOVIE_NOT_THERE");
    EXPECT_EQ(missing.GetMoviePlayer(), nullptr);
    EXPECT_TRUE(mPlayer->GetComics().empty());

    // Without a current player nothing is recorded, and the movie still plays.
    Kite::PlayerManager::Instance()->mCurrent = nullptr;
    Kite::TransitionScreen unrecorded;
    unrecorded.LoadResources("", "ID_MOVIE_DOOR");
    EXPECT_NE(unrecorded.GetMoviePlayer(), nullptr);
    EXPECT_TRUE(mPlayer->GetComics().empty());
}

TEST_F(MovieScreenTest, KindTwelvePlaysTheTutorialOfTheCurrentLevelsArea)
{
    // Kind 12 selects the requested level among the tutorial levels.
    Kite::LevelManager* levels = Kite::LevelManager::Instance();
    ASSERT_TRUE(levels->LoadLevelsDefinition());
    Kite::TransitionScreen* screen = Show(Kite::kScreenShopTutorial, 5);
    EXPECT_EQ(mScreens->GetScreenName(levels->GetCurrentLevelId()), "Sweetville");
    ASSERT_NE(screen, nullptr);
    EXPECT_NE(dynamic_cast<Kite::ShopTutorialScreen*>(screen), nullptr);
    // "ID_MOVIE_SHOP_TUT_Sweetville", not recorded as watched.
    ASSERT_NE(screen->GetMoviePlayer(), nullptr);
    EXPECT_TRUE(screen->GetMoviePlayer()->IsLoaded());
    EXPECT_TRUE(mPlayer->GetComics().empty());
    EXPECT_EQ(Flow()->mCurrent, 5);
}

TEST_F(MovieScreenTest, AFinishedReplayGoesBackToTheGalleryWithoutAdvancingTheCareer)
{
    struct Case
    {
        Kite::ScreenFlowId mBefore;
        Kite::ScreenFlowId mCurrent;
    };
    // The gallery's state is current (kind 10 leaves it) or the one before the movie's.
    const Case cases[] = {{2, 23}, {23, 12}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.mBefore) + " then " + std::to_string(c.mCurrent));
        Flow()->SetState(c.mBefore);
        mScreens->SetPendingMovieId("ID_MOVIE_BEGINNING");
        Kite::TransitionScreen* screen = Show(Kite::kScreenTransition, c.mCurrent);
        ASSERT_NE(screen, nullptr);
        screen->Update();
        EXPECT_EQ(Flow()->mCurrent, 23);
        EXPECT_EQ(mScreens->mPendingKind, Kite::kScreenGallery);
        RunSwitch();
    }
}

TEST_F(MovieScreenTest, AFinishedMovieAdvancesTheCareerOnceAndIsQueuedOnce)
{
    Kite::TransitionScreen* screen = Show(Kite::kScreenTransition, 1);
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(screen->GetMoviePlayer(), nullptr);
    // The sample movie lasts one update; ten more change nothing.
    for (int i = 0; i < 11; ++i)
        screen->Update();
    EXPECT_EQ(Flow()->mCurrent, 2);
    EXPECT_EQ(Flow()->mPrevious, 1);
    RunSwitch();
    EXPECT_EQ(NameOf(mScreens->GetCurrentScreen()), "kind 3 #1");
    EXPECT_EQ(mMade, 1);
}

TEST_F(MovieScreenTest, FocusLostAndRegainedPausesAndResumesTheMovieOnce)
{
    Fake();
    Kite::TransitionScreen* screen = Show(Kite::kScreenTransition, 1);
    ASSERT_NE(screen, nullptr);
    // The attachment asked the movie window to paint.
    EXPECT_EQ(CallsStartingWith(Fake().TakeCalls(), "repaint"),
              std::vector<std::string>{"repaint 1"});
    screen->Update();
    mApp.mActive = false;
    screen->Update();
    screen->Update();
    mApp.mActive = true;
    screen->Update();
    screen->Update();
    const std::vector<std::string> states = {"variable 1 play_state=0", "variable 1 play_state=2"};
    EXPECT_EQ(CallsStartingWith(Fake().TakeCalls(), "variable"), states);
    EXPECT_FALSE(Left());
}

TEST_F(MovieScreenTest, TheQuitCommandDeletesThePlayerAndEndsTheGame)
{
    Fake();
    Kite::TransitionScreen* screen = Show(Kite::kScreenTransition, 1);
    ASSERT_NE(screen, nullptr);
    Fake().Queue(Fake().LastWindow(), FakeMovieBackend::Command("dulcetta", "kaput"));
    Fake().Queue(Fake().LastWindow(), FakeMovieBackend::Command("FINISH_STATUS", "TRUE"));
    screen->Update();
    EXPECT_EQ(screen->GetMoviePlayer(), nullptr);
    EXPECT_FALSE(Fake().HasWindow(1));
    EXPECT_TRUE(mApp.IsShuttingDown());
    // The quit comes before the finish: the career stays.
    EXPECT_EQ(Flow()->mCurrent, 1);
    EXPECT_FALSE(Left());
}

TEST_F(MovieScreenTest, OnlyButtonZeroSkipsTheMovieKeysAndPressesAreIgnored)
{
    // Kind 12 plays the tutorial movie of a level among the loaded ones.
    ASSERT_TRUE(Kite::LevelManager::Instance()->LoadLevelsDefinition());
    Fake();
    for (const int kind : {Kite::kScreenTransition, Kite::kScreenShopTutorial}) {
        SCOPED_TRACE("kind " + std::to_string(kind));
        const Kite::ScreenFlowId state = kind == Kite::kScreenTransition ? 1 : 5;
        Kite::TransitionScreen* screen = Show(kind, state);
        ASSERT_NE(screen, nullptr);
        ASSERT_TRUE(screen->IsMoviePlaying());
        screen->Update();
        // Escape, Enter and presses of either button, straight and through the widget tree.
        Kite::WidgetManager* manager = mApp.GetWidgetManager();
        for (const int key : {27, 13}) {
            screen->KeyDown(key);
            manager->KeyDown(key);
        }
        screen->MouseButtonDown(400, 300, 0, 1);
        screen->MouseButtonDown(10, 10, 1, 1);
        manager->MouseDown(400, 300, 1);
        manager->MouseUp(400, 300, 1);
        screen->OnButtonReleased(1);
        screen->Update();
        EXPECT_FALSE(Left());
        EXPECT_TRUE(screen->IsMoviePlaying());
        EXPECT_FALSE(screen->mSharedDialogs[Kite::Screen::QUIT_DIALOG]);
        EXPECT_EQ(Flow()->mCurrent, state);

        screen->OnButtonReleased(0);
        EXPECT_TRUE(Left());
        EXPECT_EQ(Flow()->mPrevious, state);
        // A second skip does not move the career again.
        const Kite::ScreenFlowId next = Flow()->mCurrent;
        screen->OnButtonReleased(0);
        screen->Update();
        EXPECT_EQ(Flow()->mCurrent, next);
        RunSwitch();
    }
}

TEST_F(MovieScreenTest, WithoutAMovieTheScreenGoesOnAtItsFirstUpdate)
{
    struct Case
    {
        const char* mName;
        bool mFailPut;
        int mRequestedLevel;
    };
    // No table entry (the requested level beyond the list), and a movie the back end refuses.
    const Case cases[] = {{"no movie", false, 4}, {"movie not loaded", true, kSweetville}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        Fake().mFailPut = c.mFailPut;
        mScreens->mRequestedLevelId = c.mRequestedLevel;
        Kite::TransitionScreen* screen = Show(Kite::kScreenTransition, 4);
        ASSERT_NE(screen, nullptr);
        EXPECT_FALSE(Left());
        screen->Update();
        EXPECT_TRUE(Left());
        EXPECT_EQ(Flow()->mPrevious, 4);
        RunSwitch();
    }
}

TEST_F(MovieScreenTest, TheFirstDrawIsBlackOnceAndNothingAtSizeZero)
{
    Kite::MemoryImage target(&mApp);
    target.Create(8, 6);
    const uint32_t white = 0xFFFFFFFF;
    auto fillWhite = [&] {
        uint32_t* bits = target.GetBits();
        for (int i = 0; i < 8 * 6; ++i)
            bits[i] = white;
        target.MarkBitsModified();
    };
    fillWhite();
    Kite::Graphics g(&target);
    Kite::TransitionScreen screen;
    screen.Resize(0, 0, 8, 6);
    screen.Draw(&g);
    EXPECT_EQ(target.GetBits()[0], 0xFF000000u);
    EXPECT_EQ(target.GetBits()[8 * 6 - 1], 0xFF000000u);
    fillWhite();
    screen.Draw(&g);
    EXPECT_EQ(target.GetBits()[0], white);

    Kite::TransitionScreen empty;
    empty.Resize(0, 0, 0, 0);
    fillWhite();
    empty.Draw(&g);
    empty.Draw(nullptr);
    EXPECT_EQ(target.GetBits()[0], white);
}

TEST_F(MovieScreenTest, ClosingTheWindowOnAPlayingMovieQuitsAtItsNextUpdate)
{
    Kite::TransitionScreen* screen = Show(Kite::kScreenTransition, 1);
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(screen->IsMoviePlaying());
    mApp.Shutdown();
    EXPECT_FALSE(mApp.IsShuttingDown());
    // The null movie answers play state 1 with the quit command.
    screen->Update();
    EXPECT_TRUE(mApp.IsShuttingDown());
    EXPECT_EQ(Flow()->mCurrent, 1);
}

TEST_F(MovieScreenTest, ClosingTheWindowWithoutAMovieQuitsAtOnce)
{
    mScreens->mRequestedLevelId = 4;
    Kite::TransitionScreen* screen = Show(Kite::kScreenTransition, 4);
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->GetMoviePlayer(), nullptr);
    mApp.Shutdown();
    EXPECT_TRUE(mApp.IsShuttingDown());
}

TEST_F(MovieScreenTest, TheSampleTableHoldsTheStoryAndTheGallerysMovies)
{
    for (const char* id : {"ID_MOVIE_BEGINNING", "ID_MOVIE_Sweetville_INTRO",
                           "ID_MOVIE_Sweetville_OUTRO", "ID_MOVIE_SHOP_TUT_Sweetville",
                           "ID_MOVIE_DOOR", "ID_MOVIE_WEDDING_INTRO", "ID_MOVIE_WEDDING_OUTRO",
                           "ID_MOVIE_Pack1_INTRO", "ID_MOVIE_Pack1_DOOR", "ID_MOVIE_Pack1_OUTRO"}) {
        SCOPED_TRACE(id);
        const Kite::MovieEntry* movie = mScreens->FindMovie(id);
        ASSERT_NE(movie, nullptr);
        EXPECT_FALSE(movie->mMoviePath.empty());
        EXPECT_EQ(movie->mVariablesPath, "Movies/vars.xml");
    }
    EXPECT_EQ(mScreens->FindMovie("ID_MOVIE_beginning"), nullptr);
    EXPECT_EQ(mScreens->FindMovie(""), nullptr);
}

TEST_F(MovieScreenTest, TheTableKeepsTheFirstOfAnIdAndSkipsPathsLeavingTheDataRoot)
{
    Kite::AllowReadingFolder(DULCETTA3_TEST_FIXTURES);
    ASSERT_TRUE(mScreens->LoadMovieTable(DULCETTA3_TEST_FIXTURES "/movies/MoviesDef.xml"));
    const Kite::MovieEntry* first = mScreens->FindMovie("ID_MOVIE_FIRST");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->mMoviePath, "Movies/first.swf");
    EXPECT_EQ(first->mVariablesPath, "Movies/first.xml");
    const Kite::MovieEntry* lower = mScreens->FindMovie("id_movie_first");
    ASSERT_NE(lower, nullptr);
    EXPECT_EQ(lower->mMoviePath, "Movies/lower.swf");
    const Kite::MovieEntry* plain = mScreens->FindMovie("ID_MOVIE_NO_VARS");
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->mVariablesPath, "");
    for (const char* id : {"ID_MOVIE_UP", "ID_MOVIE_ROOT", "ID_MOVIE_VARS_UP"})
        EXPECT_EQ(mScreens->FindMovie(id), nullptr) << id;

    // A missing file leaves the table empty.
    EXPECT_FALSE(mScreens->LoadMovieTable("Resources/Movies/Absent.xml"));
    EXPECT_EQ(mScreens->FindMovie("ID_MOVIE_FIRST"), nullptr);
    EXPECT_EQ(mScreens->FindMovie("ID_MOVIE_BEGINNING"), nullptr);
}

} // namespace

namespace {

// The loader reads the movie table with the screen definitions.
TEST(MovieTableStartup, TheLoaderReadsTheSampleMovieTable)
{
    TestSupport::CapturedLog log;
    Kite::ScreenManager::Instance()->LoadMovieTable("Resources/Movies/Absent.xml");
    TestSupport::GameTestApplication app(DULCETTA3_BUILT_DATA_ROOT);
    TestSupport::RunUntilHandedOver(app);
    ASSERT_FALSE(HasFailure());
    EXPECT_EQ(log.Text().find("the movie table failed"), std::string::npos) << log.Text();
    const Kite::MovieEntry* movie = Kite::ScreenManager::Instance()->FindMovie("ID_MOVIE_DOOR");
    ASSERT_NE(movie, nullptr);
    EXPECT_EQ(movie->mMoviePath, "Movies/cutscene.swf");
}

} // namespace
