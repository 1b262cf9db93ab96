#pragma once

#include "tests/support/GameTestApplication.h"

#include "framework/widgets/WidgetManager.h"
#include "game/app/TitleScreen.h"

#include <gtest/gtest.h>

#include <atomic>

namespace TitleTests {

// The game on the built data root, started as far as the title (no loading thread), with a
// loading progress the test sets.
class TitleTestApplication : public TestSupport::GameTestApplication
{
public:
    TitleTestApplication() : GameTestApplication(DULCETTA3_BUILT_DATA_ROOT) {}

    double GetLoadingProgress() override { return mProgress.load(); }

    std::atomic<double> mProgress{0.0};
};

// The title made by the game's start-up, stepped by hand: one update of the widget tree, then
// one smooth step with the fraction 1.0, as a run without vsync pacing gives it.
class TitleFixture : public testing::Test
{
protected:
    void SetUp() override
    {
        mApp.Init();
        ASSERT_FALSE(mApp.mShutdown);
        mTitle = mApp.GetTitleScreen();
        ASSERT_NE(mTitle, nullptr);
    }

    // The title's state when the smooth step ran.
    int Step()
    {
        mApp.GetWidgetManager()->UpdateFrame();
        const int state = mTitle->GetState();
        mApp.GetWidgetManager()->UpdateFrameSmooth(1.0f);
        return state;
    }

    // Updates until the last splash has gone, and stops before that update's smooth step, so
    // that the next Step makes the intro's first; the number of updates, -1 past `bound`.
    int RunSplashes(int bound = 2000)
    {
        for (int n = 1; n <= bound; ++n) {
            mApp.GetWidgetManager()->UpdateFrame();
            if (mTitle->GetSplashes().empty())
                return n;
            mApp.GetWidgetManager()->UpdateFrameSmooth(1.0f);
        }
        return -1;
    }

    TitleTestApplication mApp;
    Kite::TitleScreen* mTitle = nullptr;
};

} // namespace TitleTests
