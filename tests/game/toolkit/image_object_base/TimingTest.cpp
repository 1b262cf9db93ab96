/*
 * Checks the tick counter behind timed effects and the alpha fade built on it. Milliseconds become
 * whole ticks of 10 ms, and a timer reports expiry once per period. ColorManager moves its alpha
 * by one step at each expiry while a fade flag is set, and drops the flag one update after the
 * limit is reached.
 */
#include "game/toolkit/ColorManager.h"
#include "game/toolkit/TimerCounter.h"

#include <gtest/gtest.h>

namespace {

using namespace Dulcetta3HelperLib;

TEST(ImageObjectTiming, PeriodsInTicksFromMilliseconds)
{
    struct Case
    {
        uint32_t mMs;
        int32_t mTimerPeriod; // SetPeriod: at least 10 ms
        int32_t mFadePeriod;  // SetFadeSpeed: no lower limit
    };
    // The division rounds down, so 99 ms gives 9 ticks. Below 10 ms the two differ: the timer is
    // raised to 1 tick, while the fade gets 0.
    const Case cases[] = {{0, 1, 0}, {5, 1, 0}, {15, 1, 1}, {25, 2, 2}, {99, 9, 9}};
    for (const Case& c : cases) {
        TimerCounter timer;
        timer.mCounter = 3;
        timer.SetPeriod(c.mMs);
        EXPECT_EQ(timer.mPeriod, c.mTimerPeriod) << c.mMs;
        EXPECT_EQ(timer.mCounter, 0) << c.mMs;

        ColorManager color;
        // Stale values, which show that SetFadeSpeed restores the step of 51 and restarts the
        // counter.
        color.mFadeStep = 10;
        color.mFadeTimer.mCounter = 2;
        color.SetFadeSpeed(c.mMs);
        EXPECT_EQ(color.mFadeTimer.mPeriod, c.mFadePeriod) << c.mMs;
        EXPECT_EQ(color.mFadeTimer.mCounter, 0) << c.mMs;
        EXPECT_EQ(color.mFadeStep, 51) << c.mMs;
    }
}

TEST(ImageObjectTiming, TimerExpiresEveryPeriodAndNeverWithPeriodZero)
{
    TimerCounter timer;
    timer.SetPeriod(30);
    std::vector<int> expiries;
    for (int tick = 1; tick <= 9; ++tick)
        if (timer.Tick())
            expiries.push_back(tick);
    EXPECT_EQ(expiries, (std::vector<int>{3, 6, 9}));

    TimerCounter never;
    // Written directly, because SetPeriod does not go below 1.
    never.mPeriod = 0;
    for (int tick = 0; tick < 1000; ++tick)
        ASSERT_FALSE(never.Tick());
}

TEST(ImageObjectTiming, FadeOutTakesFiveStepsOfFiveTicksAndEndsOnTheTickAfter)
{
    ColorManager color;
    color.mFadingOut = true;
    std::vector<int> alphas;
    for (int tick = 1; tick <= 25; ++tick) {
        color.UpdateFade();
        if (tick % 5 == 0)
            alphas.push_back(color.mAlpha);
    }
    // 255 / 51 is exactly 5, so the steps end on 0 without clamping.
    EXPECT_EQ(alphas, (std::vector<int>{204, 153, 102, 51, 0}));
    EXPECT_TRUE(color.mFadingOut);
    color.UpdateFade();
    EXPECT_FALSE(color.mFadingOut);
    EXPECT_EQ(color.mAlpha, 0);
}

TEST(ImageObjectTiming, FadeInStopsAtFullAlpha)
{
    ColorManager color;
    color.mAlpha = 230;
    color.mFadingIn = true;
    color.SetFadeSpeed(10);
    color.UpdateFade();
    // 230 + 51 would be 281, so the value is capped at 255.
    EXPECT_EQ(color.mAlpha, 255);
    EXPECT_TRUE(color.mFadingIn);
    color.UpdateFade();
    EXPECT_FALSE(color.mFadingIn);
}

TEST(ImageObjectTiming, FadeBelowTenMillisecondsStandsStill)
{
    ColorManager color;
    // 5 ms gives a period of 0, and such a timer does not expire. The fade therefore stays active
    // without moving.
    color.SetFadeSpeed(5);
    color.mFadingOut = true;
    for (int tick = 0; tick < 100; ++tick)
        color.UpdateFade();
    EXPECT_EQ(color.mAlpha, 255);
    EXPECT_TRUE(color.mFadingOut);
}

TEST(ImageObjectTiming, SetAlphaEndsBothFades)
{
    ColorManager color;
    color.mFadingIn = true;
    color.mFadingOut = true;
    color.SetAlpha(17);
    EXPECT_FALSE(color.mFadingIn);
    EXPECT_FALSE(color.mFadingOut);
    EXPECT_EQ(color.mAlpha, 17);
}

} // namespace
