// The conveyor's test game in a real window under the X server, brought up through the screen
// manager in place of one game kind: the sample area's background, a curved belt whose cakes
// pass from layer to layer across the screen, read back after 300 updates of belt
// time against its golden. The game keeps to the frame time, so the script steps the belt
// itself with one smooth update after each update.
#include "tests/game/minigames/ConveyorTestGame.h"
#include "tests/support/GameTestApplication.h"
#include "tests/support/GoldenImage.h"
#include "tests/support/ScriptedWindowGame.h"

#include "game/app/ScreenKind.h"
#include "game/app/ScreenManager.h"
#include "game/screens/PlaceholderScreen.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace ConveyorTests {
namespace {

// Layer 1 on the left, 2 in the middle, 4 on the right of the screen.
int LayerByZone(int x, int)
{
    return x < 250 ? 1 : x < 550 ? 2 : 4;
}

TEST(ConveyorWindow, TheBeltCarriesItsCakesAlongTheCurve)
{
    if (std::getenv("DISPLAY") == nullptr)
        GTEST_SKIP() << "no X server";
    Kite::ScreenManager* screens = Kite::ScreenManager::Instance();
    ConveyorTestGame* game = nullptr;
    screens->SetScreenFactory([&game](Kite::ScreenKind kind) -> Kite::Screen* {
        if (kind == Kite::kScreenMainMenu)
            return new Kite::PlaceholderScreen("MainMenu", Kite::Color(176, 214, 240));
        if (kind != Kite::kScreenRoruzEVeda)
            return nullptr;
        game = new ConveyorTestGame();
        game->SetBelt(CurvedBelt());
        game->mLayerAt = LayerByZone;
        // Nine cakes on the path after 3 s, the front ones in layer 4, none of them at a
        // parameter where the belt's rules change.
        game->mBeltSpeed = 4.8f;
        game->mFill = [](ConveyorTestGame& filled) {
            for (int i = 0; i < 12; ++i)
                filled.AppendCake(i % 3)->AddFrosting(i % 2);
        };
        return game;
    });

    TestSupport::ScriptedWindowGame app;
    bool requested = false;
    int beltUpdates = -1;
    app.mScript = [&] {
        TestSupport::SkipTitleOnceLoaded(app);
        if (app.mUpdateCount > 30000)
            return app.Fail("the belt was never shown for 300 updates");
        if (app.mShots.count("belt") != 0)
            return app.QuitNow();
        if (!requested) {
            if (screens->GetCurrentScreen() == nullptr || !TestSupport::ScreensSettled())
                return;
            screens->RequestScreen(Kite::kScreenRoruzEVeda);
            requested = true;
            return;
        }
        if (beltUpdates < 0) {
            if (game == nullptr || screens->GetCurrentScreen() != game ||
                !TestSupport::ScreensSettled() || game->mTransition != nullptr)
                return;
            if (!game->IsConveyorLoaded())
                return app.Fail("the test game did not load the area");
            // The belt starts at the next update.
            game->mBeltRunning = false;
            game->mStartTimer.mPeriod = 1;
            game->mStartTimer.mCounter = 0;
            beltUpdates = 0;
            return;
        }
        app.GetWidgetManager()->UpdateFrameSmooth(1.0f);
        if (++beltUpdates == 300)
            app.Capture("belt");
    };
    app.RunToTheEnd();
    screens->SetScreenFactory(nullptr);
    EXPECT_EQ(beltUpdates, 300);
    const auto shot = app.mShots.find("belt");
    ASSERT_NE(shot, app.mShots.end()) << "no picture of the belt";
    TestSupport::ExpectMatchesGolden(*shot->second, "minigames/conveyor_belt.png");
}

} // namespace
} // namespace ConveyorTests
