#include "game/app/ManagerHub.h"
#include "game/app/GameSoundManager.h"
#include "game/app/ImageManager.h"
#include "game/app/LevelManager.h"
#include "game/app/PlayerManager.h"
#include "game/app/ScreenFlow.h"
#include "game/app/ScreenManager.h"
#include "game/app/TextManager.h"
#include "game/assembly/GameAssembly.h"
#include "game/customers/CustomerManager.h"
#include "game/customers/HeroineManager.h"
#include "game/customers/MessageRouter.h"
#include "game/shopfloor/EquipmentManager.h"
#include "game/shopfloor/TutorialManager.h"

#include <gtest/gtest.h>

namespace {

// The hub is process-wide and outlives each game: a test that needs its managers published
// assembles the game as the program's start does, after whatever an earlier test tore down.

TEST(ManagerHub, CreatesEveryManagerAndPublishesThem)
{
    Kite::AssembleGame();
    Kite::ManagerHub* hub = Kite::ManagerHub::Instance();
    EXPECT_EQ(Kite::gManagerHub, hub);
    EXPECT_EQ(hub->mTextManager, Kite::gTextManager);
    EXPECT_EQ(hub->mImageManager, Kite::gImageManager);
    EXPECT_EQ(hub->mScreenFlow, Kite::gScreenFlow);
    EXPECT_EQ(hub->mScreenManager, Kite::gScreenManager);
    EXPECT_EQ(Kite::gScreenFlow->mCurrent, 0);
    EXPECT_EQ(Kite::gScreenFlow->mPrevious, 25);
}

TEST(ManagerHub, SevenLoadingStepsThenNoMore)
{
    // The game's screens, so that step 5 has a main menu to build.
    Kite::AssembleGame();
    Kite::ManagerHub* hub = Kite::ManagerHub::Instance();
    // Each start loads from the first step, whatever an earlier game in the process loaded.
    hub->InitGameData();
    EXPECT_EQ(hub->GetLoadStep(), 0);
    for (int step = 0; step < 7; ++step)
        EXPECT_TRUE(hub->LoadNextStep()) << step;
    EXPECT_EQ(hub->GetLoadStep(), 7);
    EXPECT_EQ(Kite::gScreenManager->mBuildingKind, 0) << "step 5 builds the main menu";
    for (int more = 0; more < 3; ++more)
        EXPECT_FALSE(hub->LoadNextStep());
    EXPECT_EQ(hub->GetLoadStep(), 7);
}

TEST(ManagerHub, TeardownClearsExactlyTheNinePointers)
{
    // The shop's managers are the assembly's, handed to the hub.
    Kite::AssembleGame();
    Kite::ManagerHub::Instance()->Teardown();
    EXPECT_EQ(Kite::gTextManager, nullptr);
    EXPECT_EQ(Kite::gHeroineManager, nullptr);
    EXPECT_EQ(Kite::gMessageRouter, nullptr);
    EXPECT_EQ(Kite::gLevelManager, nullptr);
    EXPECT_EQ(Kite::gScreenManager, nullptr);
    EXPECT_EQ(Kite::gCustomerManager, nullptr);
    EXPECT_EQ(Kite::gEquipmentManager, nullptr);
    EXPECT_EQ(Kite::gImageManager, nullptr);
    EXPECT_EQ(Kite::gManagerHub, nullptr);

    EXPECT_NE(Kite::gPlayerManager, nullptr);
    EXPECT_NE(Kite::gGameSoundManager, nullptr);
    EXPECT_NE(Kite::gTutorialManager, nullptr);
    EXPECT_NE(Kite::gScreenFlow, nullptr);
}

TEST(ManagerHub, ANewGameWithoutAPlayerOnlyClearsTheLevel)
{
    Kite::ManagerHub* hub = Kite::ManagerHub::Instance();
    Kite::ScreenFlow& flow = *Kite::gScreenFlow;
    flow.IsFirsTimeAtLocation = false;
    flow.IsGameComplete = true;
    flow.NeedShopTutorial = false;
    int level = 0;
    Kite::LevelManager* levels = Kite::LevelManager::Instance();
    levels->mCurrentLevel = reinterpret_cast<Kite::Level*>(&level);
    levels->mCurrentSubLevel = reinterpret_cast<Kite::SubLevel*>(&level);
    ASSERT_EQ(Kite::PlayerManager::Instance()->GetCurrentPlayer(), nullptr);

    hub->StartNewGame();
    EXPECT_FALSE(flow.IsFirsTimeAtLocation);
    EXPECT_TRUE(flow.IsGameComplete);
    EXPECT_FALSE(flow.NeedShopTutorial);
    EXPECT_EQ(levels->mCurrentLevel, nullptr);
    EXPECT_EQ(levels->mCurrentSubLevel, nullptr);
}

} // namespace
