// The game screen of the sample career's first day in a real window under the X server: the
// screen manager prepares it on its worker from the shop folder "Sweetville" (its floor, its
// table and the special upgrade's button; no machines yet), and the window is read back against
// its golden once it has settled.
#include "tests/support/FirstShopDay.h"
#include "tests/support/GameTestApplication.h"
#include "tests/support/GoldenImage.h"
#include "tests/support/ScriptedWindowGame.h"

#include "game/shopfloor/GameScreen.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

TEST(ShopBackgroundWindow, TheGameScreenShowsTheShopOfItsLevel)
{
    if (std::getenv("DISPLAY") == nullptr)
        GTEST_SKIP() << "no X server";
    TestSupport::ScriptedWindowGame app;
    TestSupport::FirstShopDay day;
    bool loaded = false;
    app.mScript = [&] {
        TestSupport::SkipTitleOnceLoaded(app);
        if (app.mUpdateCount > 30000)
            return app.Fail("the shop was never shown");
        if (app.mShots.count("shop") != 0)
            return app.QuitNow();
        Kite::GameScreen* shop = day.Step();
        if (shop == nullptr)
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
