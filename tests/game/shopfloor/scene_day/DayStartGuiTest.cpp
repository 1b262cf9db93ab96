// The start of the sample day in the game's real window: a scene on the folder "Sweetville"
// named "GameScreen", brought up by the screen manager in place of the main menu, loaded and
// synchronised with a sample player who owns two break times and one lightning feet and wears
// the "Apron" outfit with violet shoes; the three indicators in the strip below the floor, the
// heroine on her start node and the day's start dialog, drawn once its zoom has ended without
// the scene's frame step, read back from the X server against its golden.
#include "tests/support/GameTestApplication.h"
#include "tests/support/GoldenImage.h"
#include "tests/support/ScriptedWindowGame.h"

#include "game/app/LevelManager.h"
#include "game/app/Player.h"
#include "game/app/PlayerManager.h"
#include "game/app/ScreenManager.h"
#include "game/app/SubLevel.h"
#include "game/dialogs/DU3Dialog.h"
#include "game/shopfloor/Scene.h"
#include "game/toolkit/LayeredDrawList.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// The scene loads on request of the test, on the main thread, once the screen is shown.
class DayStartScene : public Kite::Scene
{
public:
    void LoadResources(const std::string& screenName, const std::string& areaName) override
    {
        (void)screenName;
        (void)areaName;
    }
    void RecordImageLists() override {}

    // The day as the game screen sets it up; whether every file was read.
    bool SetUpDay()
    {
        Kite::Scene::LoadResources("GameScreen", "Sweetville");
        const bool powerUps = LoadBackground("Resources/PowerUps/Images.xml") &&
                              LoadPowerUps("Resources/PowerUps/Config.xml");
        if (!IsSceneLoaded() || !powerUps || !SyncEquipmentWithPlayer())
            return false;
        for (Dulcetta3HelperLib::ImageObject* indicator :
             {static_cast<Dulcetta3HelperLib::ImageObject*>(&mSugarRush),
              static_cast<Dulcetta3HelperLib::ImageObject*>(&mBreakTime),
              static_cast<Dulcetta3HelperLib::ImageObject*>(&mLightningFeet)})
            mDrawList.Add(indicator, Dulcetta3HelperLib::LayeredDrawList::kOverlayLayer);
        // The bar as the game screen shows it once its fade-in has ended.
        mSugarRush.SetAlpha(255);
        Kite::SubLevel day;
        if (!Kite::LevelManager::Instance()->CopyCurrentSubLevel(day))
            return false;
        mLevelHud.Start(
            static_cast<uint8_t>(day.number + 1), static_cast<uint16_t>(day.backeryGoal),
            static_cast<uint16_t>(day.backerySuperGoal), static_cast<uint16_t>(day.time));
        ShowStartDialog();
        return static_cast<bool>(mStartDialog);
    }
};

TEST(DayStartWindow, TheSampleDayStartsWithTheHeroineTheIndicatorsAndTheStartDialog)
{
    if (std::getenv("DISPLAY") == nullptr)
        GTEST_SKIP() << "no X server";
    Kite::ScreenManager* screens = Kite::ScreenManager::Instance();
    DayStartScene* shown = nullptr;
    screens->SetScreenFactory([&shown](Kite::ScreenKind kind) -> Kite::Screen* {
        if (kind != Kite::kScreenMainMenu)
            return nullptr;
        shown = new DayStartScene;
        return shown;
    });

    TestSupport::ScriptedWindowGame app;
    int shownFrames = 0;
    bool setUp = false;
    bool dayReady = false;
    bool captured = false;
    Kite::Player* player = nullptr;
    app.mScript = [&] {
        if (!TestSupport::ShownLongEnough(app, shown, "day", shownFrames))
            return;
        if (!setUp) {
            setUp = true;
            Kite::PlayerManager* players = Kite::PlayerManager::Instance();
            player = players->AddPlayer("Dana");
            players->mCurrent = player;
            player->powerUps = {"BREAK_TIME", "LIGHTNING_FEET", "BREAK_TIME"};
            player->lastOutfit = "Apron";
            player->shoes = "2";
            player->lastShopScreenLocation = "Sweetville";
            Kite::LevelManager::Instance()->SetGameMode(Kite::kGameModeCareer, 0, 1, 0);
            dayReady = shown->SetUpDay();
            if (!dayReady)
                return app.Fail("the sample day did not set up");
        }
        if (!captured && shown->mStartDialog && !shown->mStartDialog->mZoomingIn) {
            app.Capture("day");
            captured = true;
        }
    };
    app.RunToTheEnd();
    screens->SetScreenFactory(nullptr);
    EXPECT_TRUE(dayReady);
    const auto shot = app.mShots.find("day");
    ASSERT_NE(shot, app.mShots.end()) << "no picture of the day's start";
    TestSupport::ExpectMatchesGolden(*shot->second, "scene/day_start.png");
}

} // namespace
