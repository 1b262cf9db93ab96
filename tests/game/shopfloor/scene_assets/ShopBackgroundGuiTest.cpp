// The game screen of the sample career's first day in a real window under the X server: the
// screen manager prepares it on its worker from the shop folder "Sweetville" (its floor and its
// table; no machines yet), and the window is read back against its golden once it has settled.
#include "tests/support/GameTestApplication.h"
#include "tests/support/GoldenImage.h"
#include "tests/support/ScriptedWindowGame.h"

#include "game/app/ScreenManager.h"
#include "game/screens/MainMenu.h"
#include "game/shopfloor/GameScreen.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

TEST(ShopBackgroundWindow, TheGameScreenShowsTheShopOfItsLevel)
{
    if (std::getenv("DISPLAY") == nullptr)
        GTEST_SKIP() << "no X server";
    Kite::ScreenManager* screens = Kite::ScreenManager::Instance();
    TestSupport::ScriptedWindowGame app;
    bool requested = false;
    bool loaded = false;
    int shown = 0;
    app.mScript = [&] {
        TestSupport::SkipTitleOnceLoaded(app);
        if (app.mUpdateCount > 30000)
            return app.Fail("the shop was never shown");
        if (app.mShots.count("shop") != 0)
            return app.QuitNow();
        if (!TestSupport::ScreensSettled())
            return;
        Kite::Screen* current = screens->GetCurrentScreen();
        if (!requested && dynamic_cast<Kite::MainMenu*>(current) != nullptr) {
            requested = true;
            screens->mRequestedLevelId = 0;
            screens->mRequestedSubLevel = 0;
            screens->RequestScreen(Kite::kScreenGame);
            return;
        }
        auto* shop = dynamic_cast<Kite::GameScreen*>(current);
        // A few frames for the entry transition to end.
        if (shop == nullptr || ++shown < 120)
            return;
        loaded = shop->IsSceneLoaded() && shop->mSceneFolder == "Sweetville";
        app.Capture("shop");
    };
    app.RunToTheEnd();
    EXPECT_TRUE(loaded);
    const auto shot = app.mShots.find("shop");
    ASSERT_NE(shot, app.mShots.end()) << "no picture of the shop";
    TestSupport::ExpectMatchesGolden(*shot->second, "scene/shop_background.png");
}

} // namespace
