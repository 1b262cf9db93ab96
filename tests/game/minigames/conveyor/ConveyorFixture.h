#pragma once

// The conveyor's test game as the screen manager's current screen on the game's test
// application over the built data root (the sample area's background, the shop's cake
// catalogues), with the sound commands recorded. The tests drive its update, its smooth update
// and its mouse operations themselves.
#include "tests/game/app/screen_manager/ScreenSwitchFixture.h"
#include "tests/game/minigames/ConveyorTestGame.h"

#include "game/app/ScreenKind.h"
#include "game/customers/TreatCatalogues.h"
#include "game/customers/Zozu.h"
#include "game/shopfloor/EquipmentManager.h"
#include "game/toolkit/LayeredDrawList.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace ConveyorTests {

class ConveyorTest : public ScreenTests::ScreenSwitchTest
{
protected:
    void SetUp() override
    {
        ScreenSwitchTest::SetUp();
        if (Kite::gCakesInfo.entries.empty())
            ASSERT_TRUE(Kite::EquipmentManager::Instance()->LoadTreatCatalogues());
        mMakeScreen = [](Kite::ScreenKind kind) -> Kite::Screen* {
            return kind == Kite::kScreenRoruzEVeda ? new ConveyorTestGame() : nullptr;
        };
        mGame = dynamic_cast<ConveyorTestGame*>(SwitchTo(Kite::kScreenRoruzEVeda));
        mMakeScreen = nullptr;
        ASSERT_NE(mGame, nullptr);
        ASSERT_TRUE(mGame->IsConveyorLoaded());
        // The entry transition is the screen manager's; the belt's own tests start after it.
        if (mGame->mTransition != nullptr) {
            mGame->TransitionFinished(18, mGame->mTransition);
            mApp.ProcessDeferredDeletes();
        }
        ASSERT_EQ(mGame->mTransition, nullptr);
        ASSERT_TRUE(mGame->mScreenActive);
        // The scene's frame step would run the screen manager's from inside the tests.
        mGame->mRunSceneStep = false;
        mGame->SetBelt(StraightBelt());
        TakeCommands();
    }

    // A running belt of `count` cakes, the newest at parameter `newest` (phase newest + count
    // spacings).
    void RunningBelt(int count, float newest)
    {
        for (int i = 0; i < count; ++i)
            mGame->AppendCake();
        mGame->mBeltPhase = newest + static_cast<float>(count) * kSpacing;
        mGame->mBeltRunning = true;
    }

    // Whether the cake stands with its bottom centre on the belt at path parameter u.
    void ExpectStandsAt(Kite::Zozu* cake, float u)
    {
        const auto point = mGame->mBeltPath.GetPoint(u);
        EXPECT_NEAR(cake->mX + static_cast<float>(cake->GetWidth() / 2), point.mX, 0.01f);
        EXPECT_NEAR(cake->mY + static_cast<float>(cake->GetHeight()), point.mY, 0.01f);
    }

    // `updates` of belt time at `fraction` updates a frame: a smooth update each frame, and
    // the game's update each time a whole 10 ms has gone by; `onUpdate` after each update.
    void DriveBelt(float fraction, int updates, const std::function<void(int)>& onUpdate = {})
    {
        double clock = 0;
        int done = 0;
        while (done < updates) {
            mGame->UpdateSmooth(fraction);
            clock += fraction;
            while (done < updates && clock >= done + 1) {
                mGame->Update();
                ++done;
                if (onUpdate)
                    onUpdate(done);
            }
        }
    }

    // Takes every entry off the belt and deletes its cake.
    void EmptyBelt()
    {
        while (mGame->GetEntryCount() > 0) {
            Kite::Zozu* cake = mGame->EraseEntry(0);
            mGame->mBeltDrawList.Remove(cake);
            delete cake;
        }
    }

    bool Shown(const Kite::Zozu* cake) const { return mGame->mBeltDrawList.Contains(cake); }

    static constexpr float kSpacing = Kite::ZozuConveyor::kSpacing;
    ConveyorTestGame* mGame = nullptr;
};

} // namespace ConveyorTests
