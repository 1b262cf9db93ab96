// The level designer's settings dialog of the serving game on the shipped game's first
// stand-alone day: F8 opens it only in level-design mode, with the round's values, and holds
// the round while it is open; its buttons make the round's customers anew and restart the goals
// and seconds of the round being played, or write the day's file.
#include "tests/game/career/CareerPlayer.h"
#include "tests/game/career/ShippedGameTest.h"
#include "tests/support/TempFolder.h"

#include "framework/widgets/WidgetManager.h"
#include "game/app/LevelManager.h"
#include "game/app/Player.h"
#include "game/app/PlayerManager.h"
#include "game/app/ScreenKind.h"
#include "game/app/SubLevel.h"
#include "game/customers/Customer.h"
#include "game/customers/CustomerDifficultyTable.h"
#include "game/customers/CustomerManager.h"
#include "game/customers/CustomerTemplate.h"
#include "game/dialogs/SORDialog.h"
#include "game/minigames/RoruzEVeda.h"
#include "game/shopfloor/EquipmentManager.h"
#include "game/shopfloor/LevelHud.h"
#include "game/toolkit/DU3Edit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace CareerTests {
namespace {

constexpr int kF8 = 0x77;
// The stand-alone game's first day: its number is not its place in the level's list.
constexpr int kDay = 18;

class RoruzSettingsDialogTest : public ShippedGameTest
{
protected:
    void SetUp() override
    {
        ShippedGameTest::SetUp();
        if (HasFatalFailure())
            return;
        MakeNewPlayer("Designer");
        Kite::PlayerManager* players = Kite::PlayerManager::Instance();
        players->mCurrent->roruzEVedaFirstTime = false;
        ASSERT_TRUE(Kite::LevelManager::Instance()->SetGameMode(Kite::kGameModeStandaloneMiniGame,
                                                                0, kDay, 0));
        players->SetCurrentProgress(0, 0);
        mScreens->RequestScreen(Kite::kScreenRoruzEVeda);
        ASSERT_TRUE(TickUntil(
            [&] {
                mGame = Current<Kite::RoruzEVeda>();
                return mGame != nullptr && mGame->mTransition == nullptr;
            },
            3000));
        ASSERT_TRUE(mGame->IsGameLoaded());
        // The round starts as the player starts it, from its start dialog.
        CareerPlayer player(*mApp.GetWidgetManager());
        ASSERT_TRUE(TickUntil(
            [&] {
                if (mGame->mStartDialogShown && !mGame->mStartDialog)
                    return true;
                if (++mUpdates % kReactionUpdates == 0)
                    player.AnswerDialog(mGame->mStartDialog);
                return false;
            },
            3000));
    }

    void Tick() override
    {
        Kite::WidgetManager& manager = *mApp.GetWidgetManager();
        manager.UpdateFrame();
        manager.UpdateFrameSmooth(1.0f);
        // The entry transition and the dialogs' zooms run over drawn frames.
        manager.MarkAllDirty();
        manager.DrawScreen();
        mApp.ProcessDeferredDeletes();
        if (!TestSupport::ScreensSettled())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

    // Another screen took the round's place (and the round's screen may be gone).
    bool RoundLeft() { return mScreens->GetCurrentScreen() != mGame; }

    // The dialog opened by its key in level-design mode.
    Kite::SORDialog* Open()
    {
        mApp.GetWidgetManager()->KeyDown(kF8);
        return dynamic_cast<Kite::SORDialog*>(mGame->mSORDialog.Get());
    }

    static std::string Field(Kite::SORDialog& dialog, int field)
    {
        return dialog.GetEdit(field)->mString;
    }
    static void Type(Kite::SORDialog& dialog, int field, const std::string& text)
    {
        dialog.GetEdit(field)->SetText(text, true);
    }

    Kite::RoruzEVeda* mGame = nullptr;
    int mUpdates = 0;
    TestSupport::TempFolder mDesignFolder;
};

TEST_F(RoruzSettingsDialogTest, TheKeyOpensTheRoundsValuesOnlyInLevelDesignModeAndHoldsTheRound)
{
    ASSERT_TRUE(TickUntil([&] { return mGame->mBeltRunning; }, 300));
    {
        TestSupport::ScopedEnv off(Kite::kLevelDesignDirVariable, "");
        EXPECT_EQ(Open(), nullptr);
    }
    TestSupport::ScopedEnv on(Kite::kLevelDesignDirVariable, mDesignFolder.Path());
    Kite::SORDialog* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    ASSERT_EQ(dialog->GetEditCount(), 11);
    const Kite::LevelHud& hud = mGame->mLevelHud;
    EXPECT_EQ(Field(*dialog, 0), std::to_string(hud.mTotalSeconds));
    EXPECT_EQ(Field(*dialog, 1), std::to_string(hud.mGoal));
    EXPECT_EQ(Field(*dialog, 2), std::to_string(hud.mSuperGoal));
    EXPECT_EQ(Field(*dialog, 5), "0");
    EXPECT_EQ(Field(*dialog, 6), std::to_string(kDay));
    EXPECT_EQ(Field(*dialog, 7), "0");

    // The running belt and the clock stand still while the dialog is open.
    const float phase = mGame->mBeltPhase;
    const auto seconds = hud.mSecondsLeft;
    for (int i = 0; i < 120; ++i)
        Tick();
    EXPECT_EQ(mGame->mBeltPhase, phase);
    EXPECT_EQ(hud.mSecondsLeft, seconds);
}

TEST_F(RoruzSettingsDialogTest, NewCustomersComeFromTheDialogsGoalsListsAndLayers)
{
    TestSupport::ScopedEnv on(Kite::kLevelDesignDirVariable, mDesignFolder.Path());
    Kite::SORDialog* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    Kite::CustomerManager* customers = Kite::CustomerManager::Instance();
    ASSERT_FALSE(customers->mDifficultyTables.empty());
    // The last customer type of the shipped ones that is not the phone order.
    const auto found = std::find_if(customers->mTemplates.rbegin(), customers->mTemplates.rend(),
                                    [](const auto& t) { return t->descriptor != "Phone"; });
    ASSERT_NE(found, customers->mTemplates.rend());
    const int type = (*found)->id;
    Type(*dialog, 0, "90");
    Type(*dialog, 1, "40");
    Type(*dialog, 2, "60");
    Type(*dialog, 3, std::to_string(customers->mDifficultyTables.front()->id));
    Type(*dialog, 4, std::to_string(type));
    Type(*dialog, 8, "1");
    Type(*dialog, 9, "0,1");
    // More layers than a cake may have: the cake rules' most.
    Type(*dialog, 10, "100000");
    mGame->OnDialogButton(Kite::SORDialog::kId, 0);

    // Halfway between the goals, 50, asks for one customer for every 5.
    ASSERT_EQ(customers->mSchedule.size(), 10u);
    for (const auto& customer : customers->mSchedule) {
        EXPECT_EQ(customer->GetTemplate().id, type);
        EXPECT_LE(customer->GetOrderLayers1(), 3);
    }
    EXPECT_EQ(Kite::LevelManager::Instance()->mCurrentSubLevel->maxLayers, 3);
    Kite::EquipmentManager* equipment = Kite::EquipmentManager::Instance();
    EXPECT_EQ(equipment->GetAllowedCakes(), std::vector<int>{1});
    EXPECT_EQ(equipment->GetAllowedFrostings(), (std::vector<int>{0, 1}));

    // The round goes on with them: the dialog closes, the clock runs from the typed seconds
    // towards the typed goals, and the customers who come in are the tool's.
    ASSERT_TRUE(TickUntil([&] { return RoundLeft() || !mGame->mSORDialog; }, 300))
        << "the dialog stayed";
    ASSERT_FALSE(RoundLeft()) << "the round was left for a new screen";
    ASSERT_TRUE(TickUntil([&] { return !customers->mFloor.empty(); }, 3000)) << "nobody came in";
    EXPECT_EQ(Current<Kite::RoruzEVeda>(), mGame) << "the round was left";
    const Kite::LevelHud& hud = mGame->mLevelHud;
    EXPECT_EQ(hud.mGoal, 40);
    EXPECT_EQ(hud.mSuperGoal, 60);
    EXPECT_EQ(hud.mTotalSeconds, 90);
    EXPECT_LE(hud.mSecondsLeft, 90);
    EXPECT_GT(hud.mSecondsLeft, 80);
    for (Kite::Customer* customer : customers->mFloor)
        EXPECT_EQ(customer->GetTemplate().id, type);

    // The designer's lists come back with the dialog.
    Kite::SORDialog* again = Open();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(Field(*again, 9), "0,1");
}

TEST_F(RoruzSettingsDialogTest, ApplyRestartsTheRoundsClockAndGoalsInPlace)
{
    TestSupport::ScopedEnv on(Kite::kLevelDesignDirVariable, mDesignFolder.Path());
    ASSERT_TRUE(TickUntil([&] { return mGame->mBeltRunning; }, 300));
    Kite::SORDialog* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    Type(*dialog, 0, "45");
    Type(*dialog, 1, "25");
    Type(*dialog, 2, "35");
    mGame->OnDialogButton(Kite::SORDialog::kId, 2);
    ASSERT_TRUE(TickUntil([&] { return RoundLeft() || !mGame->mSORDialog; }, 300))
        << "the dialog stayed";
    ASSERT_FALSE(RoundLeft()) << "the round was left for a new screen";
    for (int i = 0; i < 200; ++i)
        Tick();
    EXPECT_EQ(Current<Kite::RoruzEVeda>(), mGame) << "the round was left";
    const Kite::LevelHud& hud = mGame->mLevelHud;
    EXPECT_EQ(hud.mGoal, 25);
    EXPECT_EQ(hud.mSuperGoal, 35);
    EXPECT_EQ(hud.mTotalSeconds, 45);
    EXPECT_LT(hud.mSecondsLeft, 45) << "the clock runs again";
    EXPECT_TRUE(mGame->mBeltRunning);
}

TEST_F(RoruzSettingsDialogTest, SaveWritesTheDayOnlyWithEveryFieldFilled)
{
    TestSupport::ScopedEnv on(Kite::kLevelDesignDirVariable, mDesignFolder.Path());
    Kite::SORDialog* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    // The day's own path under the designer's folder.
    std::string path = Kite::LevelManager::Instance()->mCurrentSubLevel->path;
    std::replace(path.begin(), path.end(), '\\', '/');
    const std::filesystem::path written = std::filesystem::path(mDesignFolder.Path()) / path;
    // The most layers are empty at first: nothing is written.
    mGame->OnDialogButton(Kite::SORDialog::kId, 1);
    EXPECT_TRUE(std::filesystem::is_empty(mDesignFolder.Path()));

    // The customer ids are types, not the most customers at once: the day keeps the round's.
    Type(*dialog, 1, "35");
    Type(*dialog, 4, "6");
    Type(*dialog, 10, "2");
    mGame->OnDialogButton(Kite::SORDialog::kId, 1);
    EXPECT_EQ(mGame->mSORDialog.Get(), dialog) << "the dialog stays for more changes";
    std::ifstream file(written);
    ASSERT_TRUE(file.is_open()) << written;
    std::stringstream text;
    text << file.rdbuf();
    const std::string most =
        "maxCustomers=\"" + std::to_string(mGame->Customers().MaxCustomers()) + "\"";
    ASSERT_NE(most, "maxCustomers=\"6\"");
    for (const std::string& value :
         {std::string("backeryGoal=\"35\""), most, std::string("maxLayers=\"2\"")})
        EXPECT_NE(text.str().find(value), std::string::npos) << value << " in " << text.str();
}

} // namespace
} // namespace CareerTests
