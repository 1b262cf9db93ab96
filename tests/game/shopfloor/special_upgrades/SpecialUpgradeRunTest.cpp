// The special upgrade through the day's own update on the sample shop: the clock's effect ends
// on its 151st running update, and the highlights turn while the day runs.
#include "tests/game/shopfloor/game_screen_day/GameScreenDayFixture.h"

#include "game/dialogs/DU3Dialog.h"
#include "game/toolkit/ImageObject.h"

#include <gtest/gtest.h>

namespace {

using SpecialUpgradeRun = GameScreenDayTests::GameScreenDayTest;

TEST_F(SpecialUpgradeRun, TheDaysUpdateRunsTheEffectToItsEnd)
{
    Kite::GameScreen* screen = OpenDay();
    ASSERT_NE(screen, nullptr);
    Tick(1);
    ASSERT_TRUE(screen->mStartDialog) << "the first running update opens it";
    screen->OnDialogButton(Kite::Scene::START_DIALOG_ID, 0);
    Tick(1);
    ASSERT_FALSE(screen->mStartDialog);
    screen->mUpgradeInfoPending = false;
    for (int n = 0; n < 200 && screen->mTransition != nullptr; ++n)
        Tick(1);
    screen->StartSpecialUpgrade(4);
    int updates = 0;
    while (screen->mSpecialUpState != Kite::GameScreen::kSpecialUpIdle && updates < 400) {
        Tick(1);
        ++updates;
    }
    EXPECT_EQ(updates, 151);
    ASSERT_EQ(screen->mSpecialUpImages.size(), 0u);
}

} // namespace
