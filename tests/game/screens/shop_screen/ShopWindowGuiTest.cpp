// The equipment shop of the sample location in the game's real window: once the main menu is
// up a profile that owns some machines and not others becomes current and the shop is asked
// for; once it has settled the window is read back against its golden: the floor in miniature
// with the owned machines and the silhouettes of the others, the heroine over her glow, the
// frame, the two buttons and the cash.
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

TEST(ShopWindow, TheShopShowsTheFloorWithOwnedMachinesAndTheSilhouettesOfTheOthers)
{
    if (std::getenv("DISPLAY") == nullptr)
        GTEST_SKIP() << "no X server";
    TestSupport::ScriptedWindowGame app;
    bool requested = false;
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
            player->money = 350;
            player->lastShopScreenLocation = "Sweetville";
            player->equipment = {
                Owned("EQUIPMENT_OVEN", 1, 0),       Owned("EQUIPMENT_FROSTER", -1, 1),
                Owned("EQUIPMENT_DECORATOR", 0, 2),  Owned("EQUIPMENT_DISPLAYCASE", 0, 3),
                Owned("EQUIPMENT_MICROVAWE", -1, 5), Owned("EQUIPMENT_PHONE", 0, 7),
                Owned("EQUIPMENT_TRASH", 0, 9)};
            Kite::LevelManager::Instance()->SetGameMode(Kite::kGameModeCareer, 0, 0, 0);
            screens->mRequestedLevelId = 0;
            screens->mRequestedSubLevel = 0;
            screens->RequestScreen(Kite::kScreenShop);
        }
        if (shop == nullptr)
            shop = dynamic_cast<Kite::ShopScreen*>(screens->GetCurrentScreen());
        // The entry transition's circle takes longer than the usual settling.
        if (!TestSupport::ShownLongEnough(app, shop, "shop", shownFrames) || shownFrames < 400)
            return;
        app.Capture("shop");
    };
    app.RunToTheEnd();
    ASSERT_NE(shop, nullptr) << "the shop was never shown";
    const auto shot = app.mShots.find("shop");
    ASSERT_NE(shot, app.mShots.end()) << "no picture of the shop";
    TestSupport::ExpectMatchesGolden(*shot->second, "screens/shop.png");
}

} // namespace
