// The heroine passes from one shop screen to the next: the screen that comes is prepared on the
// screen manager's worker while the main thread goes on updating and drawing every frame. Each
// screen shows her on its own floor, and the threads never touch her at once (the thread
// sanitizer's build runs this suite).
#include "tests/game/career/ShippedGameTest.h"
#include "tests/support/GameTestApplication.h"
#include "tests/support/HeadlessScreens.h"

#include "game/app/ScreenKind.h"
#include "game/app/ScreenManager.h"
#include "game/customers/HeroineManager.h"
#include "game/customers/PersonTamsel.h"
#include "game/screens/MainMenu.h"
#include "game/screens/ShopScreen.h"
#include "game/shopfloor/GameScreen.h"
#include "game/toolkit/LayeredDrawList.h"

#include <gtest/gtest.h>

namespace CareerTests {
namespace {

class HeroineHandOverThreads : public ShippedGameTest
{
protected:
    void SetUp() override
    {
        ShippedGameTest::SetUp();
        if (HasFatalFailure())
            return;
        MakeNewPlayer("Tester");
        mScreens->RequestScreen(Kite::kScreenMainMenu);
        ASSERT_TRUE(TickUntil([&] { return Current<Kite::MainMenu>() != nullptr; }, 3000));
        mScreens->mRequestedLevelId = 0;
        mScreens->mRequestedSubLevel = 0;
    }

    // Every update draws, the loading ones included.
    void Tick() override { DrawnTick(); }

    // Requests the kind and updates until a screen of the type shows, then a few more.
    template <class ScreenType> ScreenType* SwitchTo(Kite::ScreenKind kind)
    {
        mScreens->RequestScreen(kind);
        ScreenType* shown = nullptr;
        if (!TickUntil([&] { return (shown = Current<ScreenType>()) != nullptr; }, 3000))
            return nullptr;
        for (int i = 0; i < 10; ++i)
            Tick();
        return Current<ScreenType>();
    }

    static Kite::PersonTamsel* Heroine() { return Kite::gHeroineManager->heroine.get(); }
};

TEST_F(HeroineHandOverThreads, EachShopScreenShowsTheHeroineItPreparedOnItsWorker)
{
    // The equipment shop, a day and the shop again: every switch prepares her while the
    // loading picture over the screen before is drawn.
    Kite::ShopScreen* shop = SwitchTo<Kite::ShopScreen>(Kite::kScreenShop);
    ASSERT_NE(shop, nullptr);
    EXPECT_TRUE(shop->GetSceneDrawList()->Contains(Heroine()));
    Kite::GameScreen* day = SwitchTo<Kite::GameScreen>(Kite::kScreenGame);
    ASSERT_NE(day, nullptr);
    EXPECT_TRUE(day->GetSceneDrawList()->Contains(Heroine()));
    shop = SwitchTo<Kite::ShopScreen>(Kite::kScreenShop);
    ASSERT_NE(shop, nullptr);
    EXPECT_TRUE(shop->GetSceneDrawList()->Contains(Heroine()));
}

TEST_F(HeroineHandOverThreads, ARequestWhileADayIsPreparedLeavesTheHeroineToItsWorker)
{
    ASSERT_NE(SwitchTo<Kite::ShopScreen>(Kite::kScreenShop), nullptr);
    // The day is requested, and while its worker dresses the heroine the shop is asked for
    // again, as a second request in a switch is.
    mScreens->RequestScreen(Kite::kScreenGame);
    ASSERT_TRUE(TickUntil([&] { return mScreens->GetNewScreen() != nullptr; }, 3000));
    mScreens->RequestScreen(Kite::kScreenShop);
    Kite::ShopScreen* shop = nullptr;
    ASSERT_TRUE(TickUntil([&] { return (shop = Current<Kite::ShopScreen>()) != nullptr; }, 3000));
    EXPECT_TRUE(shop->GetSceneDrawList()->Contains(Heroine()));
    EXPECT_TRUE(Kite::gHeroineManager->actions.empty());
    EXPECT_FALSE(Kite::gHeroineManager->walking);
}

} // namespace
} // namespace CareerTests
