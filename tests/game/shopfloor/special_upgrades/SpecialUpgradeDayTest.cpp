// The special upgrade as the real set-up of a sample day leaves it: the button and its
// highlights collected and prepared, and no robot outside the last level.
#include "tests/game/shopfloor/game_screen_day/GameScreenDayFixture.h"

#include "game/toolkit/ImageObject.h"
#include "game/toolkit/LayeredDrawList.h"

#include <gtest/gtest.h>

namespace {

using SpecialUpgradeDay = GameScreenDayTests::GameScreenDayTest;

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

} // namespace
