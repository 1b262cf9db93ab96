// The map in a real window under the X server, reached as a player reaches it: a profile
// with a career in progress and its automatic save, the main menu's Continue clicked for
// real, and the map's picture once its mode has started (the view beginning to zoom into the
// location in progress) read back against its golden.
#include "tests/game/screens/map_screen/MapWindowSetUp.h"
#include "tests/support/GameTestApplication.h"
#include "tests/support/GoldenImage.h"
#include "tests/support/ScriptedWindowGame.h"

#include "framework/graphics/Point.h"
#include "framework/widgets/WidgetManager.h"
#include "game/app/ScreenManager.h"
#include "game/screens/MapScreen.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

enum class Step
{
    Menu,
    Click,
    Map,
    Done,
};

// A corner with no button, where the pointer waits for a picture.
constexpr int kRestX = 790;
constexpr int kRestY = 10;
constexpr int kStillFrames = 5;

TEST(MapWindow, ContinueFromTheMainMenuShowsTheMapThenZoomsIntoTheLocationInProgress)
{
    if (std::getenv("DISPLAY") == nullptr)
        GTEST_SKIP() << "no X server";
    Kite::ScreenManager* screens = Kite::ScreenManager::Instance();
    TestSupport::ScriptedWindowGame app;
    ASSERT_TRUE(MapTests::WriteCareerSave("Mia"));

    Step step = Step::Menu;
    int still = 0;
    int clickX = 0;
    int clickY = 0;
    Kite::MapMode mode = Kite::kMapModeProgress;
    std::vector<int> buttons;
    // The buttons shown while the map waits to start its mode.
    std::vector<int> waitingButtons;
    auto idle = [&] {
        return screens->mBuildingKind == Kite::kScreenKindNone &&
               screens->mPendingKind == Kite::kScreenKindNone && screens->GetNewScreen() == nullptr;
    };
    auto pointerAtRest = [&] {
        const Kite::Point pointer = app.GetWidgetManager()->GetLastMousePosition();
        return pointer.mX == kRestX && pointer.mY == kRestY;
    };
    app.mScript = [&] {
        TestSupport::SkipTitleOnceLoaded(app);
        if (app.mUpdateCount > 30000)
            return app.Fail("the script stopped in step " + std::to_string(int(step)));
        Kite::ManagedScreen* screen = screens->GetCurrentScreen();
        auto* menu = dynamic_cast<Kite::MainMenu*>(screen);
        auto* map = dynamic_cast<Kite::MapScreen*>(screen);
        switch (step) {
        case Step::Menu: {
            if (menu == nullptr || !idle() || !MapTests::MenuReady(*menu))
                return;
            // No window manager gives the window the focus under Xvfb.
            app.PushFocus(true);
            Kite::DU3Button* button = MapTests::ContinueButton(*menu);
            if (button == nullptr || button->mDisabled)
                return app.Fail("no Continue button to press");
            clickX = button->mX + button->mWidth / 2;
            clickY = button->mY + button->mHeight / 2;
            if (++still < kStillFrames)
                return;
            step = Step::Click;
            return;
        }
        case Step::Click:
            app.ClickAt(clickX, clickY);
            still = 0;
            step = Step::Map;
            return;
        case Step::Map:
            if (map != nullptr && !map->mModeStarted && waitingButtons.empty()) {
                for (const auto& button : map->mButtons)
                    waitingButtons.push_back(button->mId);
            }
            if (map == nullptr || !idle() || map->mTransition != nullptr || !map->mModeStarted)
                return;
            if (still == 0) {
                app.MoveTo(kRestX, kRestY);
                still = 1;
                return;
            }
            if (!pointerAtRest() || ++still < kStillFrames)
                return;
            mode = map->mMapMode;
            for (const auto& button : map->mButtons)
                buttons.push_back(button->mId);
            app.Capture("map");
            step = Step::Done;
            return;
        case Step::Done:
            app.QuitNow();
            return;
        }
    };
    app.RunToTheEnd();
    EXPECT_EQ(step, Step::Done);
    // The location in progress: the menu and Continue buttons went when, after the pause, the
    // view began to zoom into it by itself, the doors opening.
    EXPECT_EQ(waitingButtons, (std::vector<int>{0, 1}));
    EXPECT_EQ(mode, Kite::kMapModeResumeLevel);
    EXPECT_TRUE(buttons.empty());
    ASSERT_EQ(app.mShots.count("map"), 1u) << "no picture of the map";
    TestSupport::ExpectMatchesGolden(*app.mShots["map"], "screens/map_overview.png");
}

} // namespace
