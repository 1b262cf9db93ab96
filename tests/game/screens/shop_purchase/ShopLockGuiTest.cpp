// A machine locked in the equipment shop of the sample location, in the game's real window:
// once the shop has settled the real pointer moves over the oven, waits for its panel and
// clicks it; once the lock has settled the window is read back against its golden: the panel
// open beside the oven with its offer, the marker over the upgrade standing in the oven's place.
#include "tests/support/GameTestApplication.h"
#include "tests/support/GoldenImage.h"
#include "tests/support/ScriptedWindowGame.h"

#include "game/app/LevelManager.h"
#include "game/app/Player.h"
#include "game/app/PlayerManager.h"
#include "game/app/ScreenManager.h"
#include "game/screens/MainMenu.h"
#include "game/screens/ShopScreen.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

Kite::EquipmentPlacement Owned(const char* type, int step, int bindPoint)
{
    Kite::EquipmentPlacement placement;
    placement.type = type;
    placement.upgradeStep = step;
    placement.bindPoint = bindPoint;
    return placement;
}

constexpr int kCaptureFrame = 1000;

TEST(ShopLockWindow, AClickLocksTheOvenWithItsPanelTheMarkerAndTheUpgradeInPlace)
{
    if (std::getenv("DISPLAY") == nullptr)
        GTEST_SKIP() << "no X server";
    TestSupport::ScriptedWindowGame app;
    bool requested = false;
    bool pointed = false;
    bool clicked = false;
    int shownFrames = 0;
    Kite::ShopScreen* shop = nullptr;
    app.mScript = [&] {
        Kite::ScreenManager* screens = Kite::ScreenManager::Instance();
        if (!requested && TestSupport::ScreensSettled() &&
            dynamic_cast<Kite::MainMenu*>(screens->GetCurrentScreen()) != nullptr) {
            requested = true;
            Kite::PlayerManager* players = Kite::PlayerManager::Instance();
            Kite::Player* player = players->AddPlayer("Dana");
            players->mCurrent = player;
            // The oven's last step is on sale.
            player->money = 500;
            player->lastShopScreenLocation = "Sweetville";
            player->equipment = {
                Owned("EQUIPMENT_OVEN", 1, 0),      Owned("EQUIPMENT_FROSTER", -1, 1),
                Owned("EQUIPMENT_DECORATOR", 0, 2), Owned("EQUIPMENT_DISPLAYCASE", 0, 3),
                Owned("EQUIPMENT_PHONE", 0, 7),     Owned("EQUIPMENT_TRASH", 0, 9)};
            Kite::LevelManager::Instance()->SetGameMode(Kite::kGameModeCareer, 0, 0, 0);
            screens->mRequestedLevelId = 0;
            screens->mRequestedSubLevel = 0;
            screens->RequestScreen(Kite::kScreenShop);
        }
        if (shop == nullptr)
            shop = dynamic_cast<Kite::ShopScreen*>(screens->GetCurrentScreen());
        // The entry transition's circle takes longer than the usual settling.
        if (!TestSupport::ShownLongEnough(app, shop, "locked", shownFrames) || shownFrames < 400)
            return;
        const Kite::Point oven = shop->SpotToScreen(shop->mWorkSpots[0]);
        if (!pointed) {
            pointed = true;
            app.MoveTo(oven.mX, oven.mY);
        }
        if (!clicked && shop->mBuyDialog.HasSelection() && !shop->mBuyDialog.mFadingIn) {
            clicked = true;
            app.ClickAt(oven.mX, oven.mY);
        }
        // A fixed moment, well after the lock has settled, for the turning glow and rays.
        if (shownFrames < kCaptureFrame)
            return;
        if (shop->mSelectionMarker == nullptr || shop->mMouseHeld) {
            app.Fail("the oven was not locked in time");
            return;
        }
        app.Capture("locked");
    };
    app.RunToTheEnd();
    ASSERT_NE(shop, nullptr) << "the shop was never shown";
    const auto shot = app.mShots.find("locked");
    ASSERT_NE(shot, app.mShots.end()) << "no picture of the locked oven";
    // The marker's arrow plays from the moment of the click.
    TestSupport::ExpectMatchesGolden(*shot->second, "screens/shop_locked.png");
}

} // namespace
