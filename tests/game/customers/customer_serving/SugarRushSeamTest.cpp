// Without an installed shop floor, a sugar-rush starter still reaches the showing scene: the
// default floor services start the current scene's rush and leave any other screen alone.
#include "tests/support/HeadlessScreens.h"
#include "tests/support/MakeCurrent.h"
#include "tests/support/RecordingScene.h"
#include "tests/support/TestScreen.h"

#include "game/app/ScreenManager.h"
#include "game/customers/CustomerFloorServices.h"
#include "game/shopfloor/SugarRash.h"

#include <gtest/gtest.h>

namespace CustomerServingTest {
namespace {

class SugarRushSeam : public ::testing::Test
{
protected:
    void SetUp() override { mGame.Start(); }

    TestSupport::HeadlessScreens mGame{DULCETTA3_BUILT_DATA_ROOT};
};

TEST_F(SugarRushSeam, TheShowingSceneStartsItsRushAtOnce)
{
    auto* scene = new TestSupport::RecordingScene;
    TestSupport::MakeCurrent(scene, mGame.app);
    ASSERT_NE(scene->mSugarRush.mState, Kite::SugarRash::STATE_RUSH);
    Kite::GetCustomerFloorServices().StartSugarRush();
    EXPECT_EQ(scene->mSugarRush.mState, Kite::SugarRash::STATE_RUSH);
}

TEST_F(SugarRushSeam, AnotherScreenOrNoneIsLeftAlone)
{
    Kite::GetCustomerFloorServices().StartSugarRush();
    auto* screen = new TestSupport::TestScreen;
    TestSupport::MakeCurrent(screen, mGame.app);
    Kite::GetCustomerFloorServices().StartSugarRush();
    EXPECT_EQ(mGame.screens->GetCurrentScreen(), screen);
}

} // namespace
} // namespace CustomerServingTest
