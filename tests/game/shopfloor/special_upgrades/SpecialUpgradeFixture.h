#pragma once

// A game screen on the sample shop of Sweetville, current in the screen manager, with its
// special upgrade's button and highlights and the clock, and scripted customers with bubbles
// on the customer manager's floor, taken away again after each test. The level current is the
// test's.
#include "tests/game/app/screen_manager/ScreenSwitchFixture.h"
#include "tests/support/LevelOfDays.h"
#include "tests/support/ScriptedCustomer.h"
#include "tests/support/SolidImage.h"

#include "framework/graphics/memory/MemoryImage.h"
#include "game/app/Level.h"
#include "game/app/LevelManager.h"
#include "game/customers/Bubble.h"
#include "game/customers/CustomerManager.h"
#include "game/customers/PhoneBubbleHost.h"
#include "game/shopfloor/CustomClock.h"
#include "game/shopfloor/GameScreen.h"
#include "game/toolkit/ImageObject.h"
#include "game/toolkit/LayeredDrawList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace SpecialUpgradeTests {

using Dulcetta3HelperLib::ImageObject;

// The sample button (64 x 64) and its highlights (84 x 84), as the shop's background lays
// them out.
constexpr int kButtonX = 620;
constexpr int kButtonY = 486;
constexpr int kButtonSize = 64;
// The sample effects' cells: the start burst and the glow over bubbles and the clock.
constexpr int kBurstSize = 96;
constexpr int kGlowSize = 48;
// The test bubbles' picture.
constexpr int kBubbleWidth = 100;
constexpr int kBubbleHeight = 60;

// The screen loads the sample shop with its clock and collects the upgrade's images, as the
// day's set-up does; its steps are open to the tests.
class UpgradeScreen : public Kite::GameScreen
{
public:
    void LoadResources(const std::string& screenName, const std::string& areaName) override
    {
        (void)screenName;
        (void)areaName;
        Scene::LoadResources("GameScreen", "Sweetville");
        CreateClock();
        CollectSpecialUpImages();
    }

    using GameScreen::CollectSpecialUpImages;
    using GameScreen::CreateZozuOMatic;
    using GameScreen::ForgetDeletedBubbleEffects;
    using GameScreen::HoverSpecialUpgrade;
    using GameScreen::PressSpecialUpgrade;
    using GameScreen::RemoveBubbleEffects;
    using GameScreen::TurnSpecialUpHighlights;
    using GameScreen::UpdateSpecialUpgrade;
    using GameScreen::UpdateUpgradeInfo;
};

// A phone whose order bubble asks nothing.
class SilentPhone : public Kite::PhoneBubbleHost
{
public:
    std::shared_ptr<Kite::Treat> GetOrderTreat() override { return nullptr; }
    int GetHearts() override { return 3; }
    int GetPhase() override { return 1; }
    bool IsMarked() override { return false; }
    bool AcceptsClick() override { return false; }
    void PostRequest() override {}
    bool HitTest(int x, int y) override
    {
        (void)x;
        (void)y;
        return false;
    }
    void OnBoxingFinished() override {}
};

class SpecialUpgradeTest : public ScreenTests::ScreenSwitchTest
{
protected:
    void SetUp() override
    {
        ScreenSwitchTest::SetUp();
        mMakeScreen = [](Kite::ScreenKind kind) -> Kite::Screen* {
            return kind == 1 ? new UpgradeScreen() : nullptr;
        };
        mScreen = dynamic_cast<UpgradeScreen*>(SwitchTo(1));
        mMakeScreen = nullptr;
        ASSERT_NE(mScreen, nullptr);
        ASSERT_TRUE(mScreen->IsSceneLoaded());
        MakeLevelCurrent(0);
        // The switch's own sounds are not the upgrades'.
        TakeCommands();
    }
    void TearDown() override
    {
        Kite::CustomerManager* customers = Kite::CustomerManager::Instance();
        customers->mFloor.clear();
        customers->mBubbles.clear();
        // The test's bubbles die before the screen.
        for (const auto& bubble : mBubbles)
            Forget(bubble.get());
        Kite::LevelManager* levels = Kite::LevelManager::Instance();
        levels->mCurrentLevel = nullptr;
        levels->mCurrentSubLevel = nullptr;
        ScreenSwitchTest::TearDown();
    }

    void MakeLevelCurrent(int id)
    {
        mLevel = TestSupport::MakeLevelOfDays(id, 1);
        Kite::LevelManager* levels = Kite::LevelManager::Instance();
        levels->mCurrentLevel = mLevel.get();
        levels->mCurrentSubLevel = mLevel->GetSubLevel(0, 0);
    }

    // A waiting customer on the floor with its order bubble at (x, y), not yet in any layer.
    Kite::Bubble& AddWaitingCustomer(int x, int y)
    {
        mCustomers.push_back(std::make_unique<TestSupport::ScriptedCustomer>());
        auto* customer = mCustomers.back().get();
        mBubbles.push_back(std::make_unique<Kite::Bubble>(customer));
        Kite::Bubble& bubble = *mBubbles.back();
        bubble.AddImage(mBubblePicture.get());
        bubble.SetPosition(x, y, true);
        Kite::CustomerManager::Instance()->mFloor.push_back(customer);
        Kite::CustomerManager::Instance()->mBubbles.push_back(&bubble);
        return bubble;
    }
    TestSupport::ScriptedCustomer& CustomerOf(size_t n) { return *mCustomers[n]; }

    // The queued layer of the object; -1 when it is not queued.
    int QueuedLayer(const ImageObject* object) const
    {
        for (const auto& [queued, layer] : mScreen->mPendingAdds)
            if (queued == object)
                return layer;
        return -1;
    }
    ImageObject* EffectOf(ImageObject* key) const
    {
        const auto found = mScreen->mBubbleEffects.find(key);
        return found != mScreen->mBubbleEffects.end() ? found->second.get() : nullptr;
    }
    ImageObject* Named(const char* id) const
    {
        const auto found = mScreen->mNamedObjects.find(id);
        return found != mScreen->mNamedObjects.end() ? found->second.get() : nullptr;
    }
    // Updates of the running effect until it is idle again; `bound` + 1 when it is not.
    int UpdatesUntilIdle(int bound)
    {
        for (int n = 1; n <= bound; ++n) {
            mScreen->UpdateSpecialUpgrade();
            if (mScreen->mSpecialUpState == Kite::GameScreen::kSpecialUpIdle)
                return n;
        }
        return bound + 1;
    }
    // Takes an object out of the screen's draw list and its queue.
    void Forget(ImageObject* object)
    {
        mScreen->mDrawList.Remove(object);
        auto& pending = mScreen->mPendingAdds;
        pending.erase(std::remove_if(pending.begin(), pending.end(),
                                     [object](const auto& add) { return add.first == object; }),
                      pending.end());
    }
    std::vector<std::string> CommandsStartingWith(const std::string& prefix)
    {
        std::vector<std::string> found;
        for (const std::string& command : TakeCommands())
            if (command.rfind(prefix, 0) == 0)
                found.push_back(command);
        return found;
    }

    UpgradeScreen* mScreen = nullptr;
    std::shared_ptr<Kite::Level> mLevel;
    std::unique_ptr<Kite::MemoryImage> mBubblePicture =
        TestSupport::MakeSolidImage(nullptr, kBubbleWidth, kBubbleHeight, 0xFFFFFFFF);
    std::vector<std::unique_ptr<TestSupport::ScriptedCustomer>> mCustomers;
    std::vector<std::unique_ptr<Kite::Bubble>> mBubbles;
};

} // namespace SpecialUpgradeTests
