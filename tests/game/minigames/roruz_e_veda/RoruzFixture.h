#pragma once

// The serving game as the screen manager's current screen on the game's test application
// over the built data root, on a scripted floor, with a sub-level of the test's own as the
// current day and the sound commands recorded.
#include "tests/game/app/screen_manager/ScreenSwitchFixture.h"
#include "tests/support/FakeServingCustomers.h"

#include "game/app/ScreenKind.h"
#include "game/app/SubLevel.h"
#include "game/customers/TreatCatalogues.h"
#include "game/customers/Zozu.h"
#include "game/minigames/RoruzEVeda.h"
#include "game/shopfloor/Equipment.h"
#include "game/shopfloor/EquipmentManager.h"

#include <gtest/gtest.h>

#include <memory>

namespace RoruzTests {

using Kite::RoruzEVeda;
using Kite::Zozu;
using TestSupport::FakeServingCustomers;

class RoruzTest : public ScreenTests::ScreenSwitchTest
{
protected:
    RoruzTest() = default;
    // A test with a data root of its own.
    explicit RoruzTest(const std::string& dataRoot) : ScreenSwitchTest(dataRoot) {}

    void SetUp() override
    {
        ScreenSwitchTest::SetUp();
        if (Kite::gCakesInfo.entries.empty())
            ASSERT_TRUE(Kite::EquipmentManager::Instance()->LoadTreatCatalogues());
        mDay.number = 18;
        mDay.speed = 4;
        mDay.backeryGoal = 20;
        mDay.backerySuperGoal = 40;
        mDay.time = 60;
        mDay.path = "Resources\\Levels\\MiniGames\\RoruzEVeda\\Day18.xml";
        Kite::LevelManager::Instance()->mCurrentSubLevel = &mDay;
        Kite::EquipmentManager* equipment = Kite::EquipmentManager::Instance();
        // The trash's template is among the shop's machines.
        ASSERT_TRUE(equipment->LoadTemplates());
        equipment->ClearAllowedTreats();
        equipment->AddAllowedCakes({0, 1});
        equipment->AddAllowedFrostings({0, 1});
        BeforeLoad();
        mMakeScreen = [this](Kite::ScreenKind kind) -> Kite::Screen* {
            if (kind != Kite::kScreenRoruzEVeda)
                return nullptr;
            auto fake = std::make_unique<FakeServingCustomers>();
            fake->mScheduledCount = 2;
            mFloor = fake.get();
            return new RoruzEVeda(std::move(fake));
        };
        mGame = dynamic_cast<RoruzEVeda*>(SwitchTo(Kite::kScreenRoruzEVeda));
        mMakeScreen = nullptr;
        ASSERT_NE(mGame, nullptr);
        ASSERT_TRUE(mGame->IsGameLoaded());
        if (mGame->mTransition != nullptr) {
            mGame->TransitionFinished(18, mGame->mTransition);
            mApp.ProcessDeferredDeletes();
        }
        ASSERT_TRUE(mGame->mScreenActive);
        TakeCommands();
    }

    void TearDown() override
    {
        Kite::LevelManager::Instance()->mCurrentSubLevel = nullptr;
        ScreenSwitchTest::TearDown();
    }

    // What the test changes before the game loads.
    virtual void BeforeLoad() {}

    // Takes every entry off the belt and deletes its cake.
    void EmptyBelt()
    {
        while (mGame->GetEntryCount() > 0) {
            Zozu* cake = mGame->EraseEntry(0);
            mGame->mBeltDrawList.Remove(cake);
            delete cake;
        }
    }

    // A one-layer frosted cake appended to the belt.
    Zozu* AppendCake(int layer, int frosting)
    {
        auto* cake = new Zozu(layer, 0, 0);
        cake->AddFrosting(frosting);
        mGame->AppendEntry(cake);
        return cake;
    }

    // A two-layer cake as a stack makes it: (layer1, frosting1) under (layer2, frosting2).
    static std::unique_ptr<Zozu> Stacked(int layer1, int frosting1, int layer2, int frosting2)
    {
        auto bottom = std::make_unique<Zozu>(layer1, 0, 0);
        bottom->AddFrosting(frosting1);
        Zozu top(layer2, 0, 0);
        top.AddFrosting(frosting2);
        EXPECT_TRUE(top.StackOnto(*bottom, false));
        return bottom;
    }

    // A running belt, the newest of `count` cakes at parameter `newest`.
    void RunningBelt(int count, float newest)
    {
        EmptyBelt();
        for (int i = 0; i < count; ++i)
            AppendCake(i % 2, i % 2);
        mGame->mBeltPhase = newest + static_cast<float>(count) * kSpacing;
        mGame->mBeltRunning = true;
    }

    static constexpr float kSpacing = Kite::ZozuConveyor::kSpacing;
    Kite::SubLevel mDay;
    RoruzEVeda* mGame = nullptr;
    FakeServingCustomers* mFloor = nullptr;
};

} // namespace RoruzTests
