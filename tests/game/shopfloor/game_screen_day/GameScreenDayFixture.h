#pragma once

// A real game screen current on the real screen manager over the built data root: a career
// level (id 0, the location "Sweetville") of two 12-second days, requested as the program
// requests a day, with the player "Mia" current, customers reaching the floor through the
// program's floor services and the sound commands recorded. OpenDay builds and shows the day
// the test asks for; the teardown leaves it as the program does (unload, detach, delete).
#include "tests/game/app/screen_manager/ScreenSwitchFixture.h"
#include "tests/support/LevelOfDays.h"

#include "framework/widgets/WidgetManager.h"
#include "game/app/Level.h"
#include "game/app/LevelManager.h"
#include "game/app/Player.h"
#include "game/app/PlayerManager.h"
#include "game/app/ScreenFlow.h"
#include "game/app/ScreenKind.h"
#include "game/app/ScreenManager.h"
#include "game/app/SubLevel.h"
#include "game/app/TextManager.h"
#include "game/assembly/CustomerFloorSeam.h"
#include "game/customers/CustomerFloorServices.h"
#include "game/customers/CustomerManager.h"
#include "game/customers/HeroineManager.h"
#include "game/shopfloor/EquipmentManager.h"
#include "game/shopfloor/GameScreen.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace GameScreenDayTests {

constexpr int kDaySeconds = 12;
constexpr int kGoal = 100;
constexpr int kSuperGoal = 200;
// The sample career's music; the first day of a level plays it with "_FIRST".
const char* const kLevelMusic = "MUSIC_SHOP_SCREEN";

class GameScreenDayTest : public ScreenTests::ScreenSwitchTest
{
protected:
    GameScreenDayTest() = default;
    // The same over a data root of the test's own.
    explicit GameScreenDayTest(const std::string& dataRoot) : ScreenSwitchTest(dataRoot) {}

    void SetUp() override
    {
        ScreenSwitchTest::SetUp();
        if (HasFatalFailure())
            return;
        Kite::InstallCustomerFloorSeam();
        Kite::TextManager::Instance()->LoadText(nullptr);
        mLevel = TestSupport::MakeLevelOfDays(0, 2);
        mLevel->name = "Sweetville";
        mLevel->musicID = kLevelMusic;
        for (int day = 0; day < 2; ++day) {
            Kite::SubLevel* subLevel = Day(day);
            subLevel->time = kDaySeconds;
            subLevel->backeryGoal = kGoal;
            subLevel->backerySuperGoal = kSuperGoal;
        }
        Kite::LevelManager* levels = Kite::LevelManager::Instance();
        mSavedCareer = levels->mCareerLevels;
        levels->mCareerLevels = {mLevel};
        levels->mGameMode = Kite::kGameModeCareer;

        Kite::PlayerManager* players = Kite::PlayerManager::Instance();
        mPlayer = players->AddPlayer("Mia");
        players->mCurrent = mPlayer;
        mMakeScreen = [this](Kite::ScreenKind kind) -> Kite::Screen* {
            return kind == Kite::kScreenGame ? MakeGameScreen() : nullptr;
        };
    }

    void TearDown() override
    {
        LeaveDay();
        Kite::CustomerManager* customers = Kite::CustomerManager::Instance();
        customers->ResetOrderLists();
        customers->mPaused = false;
        customers->mArrivalsHeld = false;
        customers->mMenusAtArrival = false;
        customers->mPatienceFrozen = false;
        Kite::EquipmentManager::Instance()->machines.clear();
        Kite::EquipmentManager::Instance()->sugarRush = false;
        Kite::HeroineManager::Instance()->ClearActions();
        Kite::SetCustomerFloorServices(nullptr);
        mApp.ProcessDeferredDeletes();
        Kite::PlayerManager::Instance()->mCurrent = nullptr;
        Kite::PlayerManager::Instance()->DeletePlayer(mPlayer);
        Kite::LevelManager* levels = Kite::LevelManager::Instance();
        levels->mCareerLevels = mSavedCareer;
        levels->mCurrentLevel = nullptr;
        levels->mCurrentSubLevel = nullptr;
        Kite::ScreenFlow::Instance()->Init();
        ScreenSwitchTest::TearDown();
    }

    // The screen the factory makes for the game kind; a test may give a screen of its own.
    virtual Kite::GameScreen* MakeGameScreen() { return new Kite::GameScreen; }

    Kite::SubLevel* Day(int number) { return mLevel->GetSubLevel(0, number); }

    // Requests day `subLevel` of the level as the program does and runs the switch: the
    // screen loads on the manager's worker and is shown. Null when no game screen came.
    Kite::GameScreen* OpenDay(int subLevel = 0)
    {
        mScreens->mRequestedLevelId = mLevel->GetId();
        mScreens->mRequestedSubLevel = subLevel;
        mScreen = dynamic_cast<Kite::GameScreen*>(SwitchTo(Kite::kScreenGame));
        return mScreen;
    }

    // Switches to a plain screen: the game screen is unloaded, detached and deleted.
    void LeaveDay()
    {
        if (mScreen == nullptr)
            return;
        mScreen = nullptr;
        SwitchTo(Kite::kScreenMap);
        mApp.ProcessDeferredDeletes();
    }

    // `updates` updates of the widget tree (the screen's Update among them), each followed by
    // the application's deferred deletions.
    void Tick(int updates = 1)
    {
        Kite::WidgetManager& manager = *mApp.GetWidgetManager();
        for (int n = 0; n < updates; ++n) {
            manager.UpdateFrame();
            mApp.ProcessDeferredDeletes();
        }
    }

    // One update and one drawing of the whole window.
    void Frame()
    {
        Kite::WidgetManager& manager = *mApp.GetWidgetManager();
        manager.UpdateFrame();
        manager.MarkAllDirty();
        manager.DrawScreen();
        mApp.ProcessDeferredDeletes();
    }

    // Whether the command was sent since the last look, and forgets the commands.
    bool Sent(const std::string& command)
    {
        const std::vector<std::string> commands = TakeCommands();
        return std::find(commands.begin(), commands.end(), command) != commands.end();
    }

    std::shared_ptr<Kite::Level> mLevel;
    Kite::LevelList mSavedCareer;
    Kite::Player* mPlayer = nullptr;
    Kite::GameScreen* mScreen = nullptr;
};

} // namespace GameScreenDayTests
