// The special upgrade on a real sample day: the button and its highlights as the day's set-up
// prepares them, and a sample customer released onto the floor while an effect runs.
#include "tests/game/shopfloor/game_screen_day/GameScreenDayFixture.h"

#include "framework/app/Random.h"
#include "game/app/DrinkRequest.h"
#include "game/customers/Bubble.h"
#include "game/customers/Customer.h"
#include "game/customers/CustomerManager.h"
#include "game/customers/CustomerState.h"
#include "game/toolkit/ImageObject.h"
#include "game/toolkit/LayeredDrawList.h"

#include <gtest/gtest.h>

namespace {

// The day's screen with its effect step open to the tests.
class OpenUpgradeScreen : public Kite::GameScreen
{
public:
    using GameScreen::UpdateSpecialUpgrade;
};

class SpecialUpgradeDay : public GameScreenDayTests::GameScreenDayTest
{
protected:
    Kite::GameScreen* MakeGameScreen() override { return new OpenUpgradeScreen; }
};

TEST_F(SpecialUpgradeDay, TheDaysSetUpPreparesTheButton)
{
    Kite::GameScreen* screen = OpenDay();
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->mSpecialUpImages.size(), 3u);
    Dulcetta3HelperLib::ImageObject* button = screen->mSpecialUpImages[0];
    EXPECT_EQ(button, screen->mNamedObjects.at("ID_IMAGE_SPECIAL_UP").get());
    EXPECT_TRUE(button->mClickable);
    EXPECT_EQ(screen->mSpecialUpImages[1]->mAlpha, 120);
    EXPECT_EQ(screen->mSpecialUpImages[2]->mAlpha, 60);
    EXPECT_EQ(screen->mHighlightTimer.mPeriod, 10);
    for (Dulcetta3HelperLib::ImageObject* image : screen->mSpecialUpImages)
        EXPECT_EQ(screen->mDrawList.GetLayer(image),
                  Dulcetta3HelperLib::LayeredDrawList::kOverlayLayer);
    EXPECT_EQ(screen->mSpecialUpState, Kite::GameScreen::kSpecialUpIdle);
    EXPECT_EQ(screen->mZozuOMatic, nullptr) << "the robot is the last level's";
}

TEST_F(SpecialUpgradeDay, ACustomerArrivingWhileMenusAreHandedOutGetsAGlowThatLeavesWithIt)
{
    // A day of one-layer cakes, so that the customer orders one.
    Day(0)->maxLayers = 1;
    auto* screen = static_cast<OpenUpgradeScreen*>(OpenDay());
    ASSERT_NE(screen, nullptr);
    screen->StartSpecialUpgrade(3);
    screen->ApplyPendingAdds();
    Kite::CustomerManager* floor = Kite::CustomerManager::Instance();
    Kite::SRand(7);
    floor->ScheduleCustomer(nullptr, Kite::DrinkRequest{false, -1}, "!Customer_Lily", 0, 0, 1,
                            false, true, 0, 0.0f, 0.0f);
    floor->mNextIndex = static_cast<int>(floor->mSchedule.size()) - 1;
    floor->AddCustomerToShop();
    ASSERT_EQ(floor->mBubbles.size(), 1u);
    Kite::Bubble* bubble = floor->mBubbles.front();
    EXPECT_TRUE(screen->mBubbleEffects.empty()) << "until the effect's next update";

    screen->UpdateSpecialUpgrade();
    ASSERT_EQ(screen->mBubbleEffects.count(bubble), 1u);
    Dulcetta3HelperLib::ImageObject* glow = screen->mBubbleEffects.at(bubble).get();
    screen->ApplyPendingAdds();
    EXPECT_EQ(screen->mDrawList.GetLayer(glow), screen->mDrawList.GetLayer(bubble));
    screen->UpdateSpecialUpgrade();
    EXPECT_TRUE(screen->mDrawList.Contains(glow));

    // The customer walks out: its bubble's glow leaves the list at the next update.
    ASSERT_EQ(floor->mFloor.size(), 1u);
    floor->mFloor.front()->SetState(Kite::AWAY1, false);
    screen->UpdateSpecialUpgrade();
    EXPECT_FALSE(screen->mDrawList.Contains(glow));
}

} // namespace
