#pragma once

// The customer manager's floor on a game screen of a headless game over the built data root,
// with the program's floor services installed:
// the sample customer types with their pictures, the sample bubble pictures, a day that allows
// layers but whose customers want none (so no cake catalogue is needed), four spots of each
// kind laid out in a row, and the screen's deferred queues applied after every update.
#include "tests/game/app/screen_manager/ScreenSwitchFixture.h"

#include "game/app/LevelManager.h"
#include "game/app/SubLevel.h"
#include "game/assembly/CustomerFloorSeam.h"
#include "game/customers/Bubble.h"
#include "game/customers/Customer.h"
#include "game/customers/CustomerManager.h"
#include "game/customers/CustomerTemplate.h"
#include "game/customers/HeroineManager.h"
#include "game/shopfloor/EquipmentManager.h"
#include "game/shopfloor/GameScreen.h"

#include <algorithm>
#include <string>
#include <vector>

namespace CustomerFloorTest {

const char* const kLily = "!Customer_Lily";
const char* const kBruno = "!Customer_Bruno";
constexpr int kBrunoId = 1;

// Spot k of each table: customers stand at (kSpotX + k * kSpotStep, kCustomerY).
constexpr int kSpotX = 100;
constexpr int kSpotStep = 180;
constexpr int kCustomerY = 450;
constexpr int kPartnerY = 470;
constexpr int kOrderY = 200;
constexpr int kBubbleY = 180;
constexpr int kMoneyY = 300;
constexpr int kBoxY = 320;
constexpr int kCustomerLayer = 3;
constexpr int kOrderLayer = 5;

class FloorTest : public ScreenTests::ScreenSwitchTest
{
protected:
    void SetUp() override
    {
        ScreenSwitchTest::SetUp();
        // Customers reach the floor as in the program.
        Kite::InstallCustomerFloorSeam();
        mMakeScreen = [this](Kite::ScreenKind kind) -> Kite::Screen* {
            return kind == Kite::kScreenGame ? MakeFloorScreen() : nullptr;
        };
        mScreen = dynamic_cast<Kite::GameScreen*>(SwitchTo(Kite::kScreenGame));
        ASSERT_NE(mScreen, nullptr);
        // Bands up to the bubbles' layer, so that the layers are hit-tested as on a shop floor.
        std::deque<Dulcetta3HelperLib::LayerBand> bands;
        for (int id = 0; id <= kOrderLayer; ++id)
            bands.push_back({id, id * 100});
        mScreen->mDrawList.SetBands(bands);
        mManager->RemoveAllCustomers(mScreen);
        ApplyQueues();
        ASSERT_TRUE(mManager->LoadCustomerTemplates(nullptr));
        mManager->LoadCustomerAnimations();
        if (mManager->mDifficultyTables.empty())
            ASSERT_TRUE(mManager->LoadDifficulty());
        ASSERT_TRUE(mManager->LoadBubbleResources());
        mLevels->mCurrentSubLevel = &mDay;
        FillSpots();
        Kite::HeroineManager::Instance()->ClearActions();
        TakeCommands();
    }
    void TearDown() override
    {
        mManager->RemoveAllCustomers(mScreen);
        ApplyQueues();
        mManager->ResetOrderLists();
        mManager->mFloorLimit = 4;
        mManager->mPaused = false;
        mManager->mArrivalsHeld = false;
        mManager->mMenusAtArrival = false;
        mManager->SetServingGame(nullptr);
        mLevels->mCurrentSubLevel = nullptr;
        Kite::EquipmentManager::Instance()->machines.clear();
        Kite::HeroineManager::Instance()->ClearActions();
        Kite::SetCustomerFloorServices(nullptr);
        ScreenSwitchTest::TearDown();
    }

    // The screen the floor runs on; the tutorial's tests run it on a tutorial screen.
    virtual Kite::GameScreen* MakeFloorScreen() { return new Kite::GameScreen; }

    void FillSpots()
    {
        mManager->ResetOrderLists();
        for (int k = 0; k < 4; ++k) {
            const int x = kSpotX + k * kSpotStep;
            mManager->mCustomerSpots.push_back({x, kCustomerY, 10 + k, kCustomerLayer});
            mManager->mDoubleCustomerSpots.push_back({x + 40, kPartnerY, 20 + k, kCustomerLayer});
            mManager->mOrderSpots.push_back({x, kOrderY, 30 + k, kOrderLayer});
            mManager->mMoneySpots.push_back({x, kMoneyY, 40 + k, kOrderLayer});
            mManager->mBoxSpots.push_back({x, kBoxY, 50 + k, kOrderLayer});
            mManager->mOrderFlips.push_back(k % 2 == 1);
            mManager->mBubblePoints.push_back(Kite::Point(x + 5, kBubbleY));
            mManager->AddCustomerSpotNodes({k, k + 10});
        }
    }

    // A customer of the type due `time` seconds after the one before, wanting no cake.
    void Schedule(const std::string& name, int time = 0, bool partner = false)
    {
        mManager->ScheduleCustomer(nullptr, Kite::DrinkRequest{false, -1}, name, 0, time, 0,
                                   partner, true, 0, 0.0f, 0.0f);
    }

    // One update of the floor, then the screen's deferred changes and its draw list's
    // update, as the game screen's next frame step would run them.
    void Tick(int updates = 1)
    {
        for (int n = 0; n < updates; ++n) {
            mManager->Update();
            ApplyQueues();
            if (mScreen != nullptr)
                mScreen->mDrawList.UpdateAll(Kite::Rect(0, 0, 800, 600));
        }
    }
    void ApplyQueues()
    {
        if (mScreen == nullptr)
            return;
        mScreen->ApplyPendingAdds();
        mScreen->ApplyPendingRemovals();
        mScreen->DeletePendingObjects();
    }

    Kite::Bubble* BubbleOf(Kite::Customer* customer)
    {
        for (Kite::Bubble* bubble : mManager->mBubbles)
            if (bubble->IsOwnedBy(customer))
                return bubble;
        return nullptr;
    }
    bool Listed(Dulcetta3HelperLib::ImageObject* object)
    {
        return mScreen->mDrawList.Contains(object);
    }
    bool Sent(const std::string& command)
    {
        const std::vector<std::string> commands = TakeCommands();
        return std::find(commands.begin(), commands.end(), command) != commands.end();
    }

    Kite::CustomerManager* mManager = Kite::CustomerManager::Instance();
    Kite::LevelManager* mLevels = Kite::LevelManager::Instance();
    Kite::SubLevel mDay{100, 200, 60, 4, 3};
    Kite::GameScreen* mScreen = nullptr;
};

} // namespace CustomerFloorTest
