// The movie screen in a real window under the X server, brought up by the story's flow: the
// opening movie's black frame read back against its golden, the null movie ending at the
// next update and the map entering after it; and, on the recording back end with a movie that
// never ends, the window's quit request ending the game through the movie's quit command.
#include "tests/support/CallLog.h"
#include "tests/support/FakeMovieBackend.h"
#include "tests/support/GameTestApplication.h"
#include "tests/support/GoldenImage.h"
#include "tests/support/ScriptedWindowGame.h"

#include "game/app/ScreenFlow.h"
#include "game/app/ScreenManager.h"
#include "game/app/Transitions.h"
#include "game/screens/FlashMoviePlayer.h"
#include "game/screens/PlaceholderScreen.h"
#include "game/screens/TransitionScreen.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

enum class Step
{
    Menu,
    Movie,
    Leaving,
    Map,
    Done,
};

// Flat placeholders for every kind but the two movie screens, which are the game's own.
void UsePlaceholders()
{
    Kite::ScreenManager::Instance()->SetScreenFactory([](Kite::ScreenKind kind) -> Kite::Screen* {
        if (kind == Kite::kScreenTransition || kind == Kite::kScreenShopTutorial)
            return nullptr;
        static const char* const kNames[] = {"MainMenu", "GameScreen", "ShopScreen", "MapScreen"};
        const std::string name = kind < 4 ? kNames[kind] : "kind " + std::to_string(kind);
        return new Kite::PlaceholderScreen(name, Kite::Color(176, 214, 240));
    });
}

Kite::TransitionScreen* CurrentMovieScreen()
{
    return dynamic_cast<Kite::TransitionScreen*>(
        Kite::ScreenManager::Instance()->GetCurrentScreen());
}

TEST(MovieWindow, TheOpeningMovieShowsBlackAndTheMapFollowsAtTheNextUpdate)
{
    if (std::getenv("DISPLAY") == nullptr)
        GTEST_SKIP() << "no X server";
    Kite::gFlashControl = 0;
    UsePlaceholders();
    Kite::ScreenManager* screens = Kite::ScreenManager::Instance();
    TestSupport::ScriptedWindowGame app;
    Step step = Step::Menu;
    int flowAfter = -1;
    int mapEntry = -1;
    int shown = 0;
    app.mScript = [&] {
        TestSupport::SkipTitleOnceLoaded(app);
        if (app.mUpdateCount > 30000)
            return app.Fail("the script stopped in step " + std::to_string(int(step)));
        Kite::ScreenFlow* flow = Kite::ScreenFlow::Instance();
        switch (step) {
        case Step::Menu:
            if (screens->GetCurrentScreen() == nullptr || !TestSupport::ScreensSettled())
                return;
            flow->SetState(1);
            screens->RequestFlowScreen();
            step = Step::Movie;
            return;
        case Step::Movie:
            if (CurrentMovieScreen() == nullptr)
                return;
            if (CurrentMovieScreen()->GetMoviePlayer() == nullptr)
                return app.Fail("the opening movie did not start");
            // The movie has ended with this update, or ends with the next: the screen still
            // shows its first, black frame.
            app.Capture("movie");
            step = Step::Leaving;
            return;
        case Step::Leaving:
            flowAfter = flow->mCurrent;
            step = Step::Map;
            return;
        case Step::Map: {
            Kite::ManagedScreen* map = screens->GetScreenOfKind(Kite::kScreenMap);
            if (map != nullptr && map->mTransition != nullptr && mapEntry < 0)
                mapEntry = map->mTransition->GetType();
            if (map == nullptr || screens->GetCurrentScreen() != map ||
                !TestSupport::ScreensSettled() || map->mTransition != nullptr)
                return;
            if (++shown < 10)
                return;
            app.Capture("map");
            step = Step::Done;
            return;
        }
        case Step::Done:
            app.QuitNow();
            return;
        }
    };
    app.RunToTheEnd();
    screens->SetScreenFactory(nullptr);
    EXPECT_EQ(step, Step::Done);
    EXPECT_EQ(flowAfter, 2);
    // The entry after a movie.
    EXPECT_EQ(mapEntry, 8);
    const auto movie = app.mShots.find("movie");
    ASSERT_NE(movie, app.mShots.end()) << "no picture of the movie screen";
    TestSupport::ExpectMatchesGolden(*movie->second, "screens/movie_black.png");
    const auto map = app.mShots.find("map");
    ASSERT_NE(map, app.mShots.end()) << "no picture of the map";
    TestSupport::ExpectMatchesGolden(*map->second, "screens/movie_then_map.png");
}

TEST(MovieWindow, TheWindowsQuitRequestEndsTheGameThroughTheMovie)
{
    if (std::getenv("DISPLAY") == nullptr)
        GTEST_SKIP() << "no X server";
    // A movie that never ends by itself and answers play state 1 with the quit command.
    TestSupport::FakeMovieBackend movies;
    Kite::gFlashControl = 0;
    UsePlaceholders();
    Kite::ScreenManager* screens = Kite::ScreenManager::Instance();
    TestSupport::ScriptedWindowGame app;
    Step step = Step::Menu;
    int playing = 0;
    bool asked = false;
    app.mScript = [&] {
        TestSupport::SkipTitleOnceLoaded(app);
        if (app.mUpdateCount > 30000)
            return app.Fail("the script stopped in step " + std::to_string(int(step)));
        switch (step) {
        case Step::Menu:
            if (screens->GetCurrentScreen() == nullptr || !TestSupport::ScreensSettled())
                return;
            Kite::ScreenFlow::Instance()->SetState(1);
            screens->RequestFlowScreen();
            step = Step::Movie;
            return;
        case Step::Movie: {
            Kite::TransitionScreen* movie = CurrentMovieScreen();
            if (movie == nullptr || !movie->IsMoviePlaying())
                return;
            if (++playing < 20)
                return;
            app.Shutdown();
            asked = true;
            step = Step::Done;
            return;
        }
        default:
            return;
        }
    };
    app.RunToTheEnd();
    screens->SetScreenFactory(nullptr);
    EXPECT_TRUE(asked);
    EXPECT_TRUE(app.mFaults.empty());
    EXPECT_EQ(TestSupport::CallsStartingWith(movies.TakeCalls(), "variable 1 play_state"),
              std::vector<std::string>{"variable 1 play_state=1"});
    // The movie quit the game: the story did not move on.
    EXPECT_EQ(Kite::ScreenFlow::Instance()->mCurrent, 1);
    Kite::gFlashControl = 0;
}

} // namespace
