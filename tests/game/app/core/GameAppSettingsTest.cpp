/*
 * Checks how the game application handles three settings: the 3D switch with its stored value,
 * windowed mode on a small desktop, and the high detail flag. Each test builds its own application
 * on the built data root.
 */
#include "tests/support/GameTestApplication.h"
#include "tests/support/HangGuard.h"

#include <gtest/gtest.h>

namespace {

const char kGameKey[] = "SOFTWARE\\Quillfern Games\\Dulcetta 3";

TEST(GameAppSettings, Set3DToTheCurrentStateStillWritesIs3DAndAnswersTrue)
{
    TestSupport::GameTestApplication app(DULCETTA3_BUILT_DATA_ROOT);
    app.Init();
    ASSERT_FALSE(app.Is3DEnabled());
    EXPECT_TRUE(app.Set3DEnabled(false));
    // Starts at 7 so that the 0 expected below has to come from the settings.
    uint32_t is3D = 7;
    ASSERT_TRUE(app.mSettings.GetDWord(kGameKey, "Is3D", is3D));
    EXPECT_EQ(is3D, 0u);
    EXPECT_FALSE(app.Is3DEnabled());
}

TEST(GameAppSettings, AWindowOnADesktopSmallerThanTheGameStaysFullScreen)
{
    TestSupport::GameTestApplication app(DULCETTA3_BUILT_DATA_ROOT);
    // Set before Init, because the forced full screen is asserted right after it.
    app.mWindows.mFullWidth = 640;
    app.mWindows.mFullHeight = 480;
    app.Init();
    ASSERT_TRUE(app.mForceFullScreen);
    ASSERT_FALSE(app.mWindowed);
    app.SetWindowedMode(true, false);
    EXPECT_FALSE(app.mWindowed);
}

TEST(GameAppSettings, TransitionsSwitchTheHighDetailFlag)
{
    TestSupport::GameTestApplication app(DULCETTA3_BUILT_DATA_ROOT);
    EXPECT_TRUE(app.mHighDetail);
    app.SetTransitionsEnabled(false);
    EXPECT_FALSE(app.mHighDetail);
    app.SetTransitionsEnabled(false);
    EXPECT_FALSE(app.mHighDetail);
    app.SetTransitionsEnabled(true);
    EXPECT_TRUE(app.mHighDetail);
}

} // namespace
