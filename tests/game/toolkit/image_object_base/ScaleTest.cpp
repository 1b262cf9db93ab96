/*
 * Checks how a scale factor turns a base rectangle into a drawn one, and how a pulse moves that
 * factor over time. SetScale works out the drawn rectangle around the chosen anchor. StartPulse
 * saves the current scale, and UpdatePulse, called once per tick, then changes it whenever the
 * pulse timer expires. Both share the same scale field, so setting a scale by hand ends a running
 * pulse.
 */
#include "game/toolkit/ImageObjectSingle.h"
#include "game/toolkit/ScaleManager.h"
#include "tests/game/toolkit/ImageObjectTestSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace Dulcetta3HelperLib;
using namespace ImageObjectTest;

// Presets the drawn rectangle to (1, 2, 3, 4), a marker that survives only if SetScale leaves the
// rectangle alone.
Kite::FloatRect Scaled(uint8_t anchor, float scale, const Kite::FloatRect& base)
{
    ScaleManager manager;
    manager.mAnchor = anchor;
    manager.mBaseRect = base;
    manager.mDrawnRect = Kite::FloatRect(1, 2, 3, 4);
    manager.SetScale(scale);
    return manager.mDrawnRect;
}

TEST(ImageObjectScale, AnchorsKeepTheirPointInPlace)
{
    struct Case
    {
        uint8_t mAnchor;
        float mScale;
        Kite::FloatRect mBase;
        Kite::FloatRect mDrawn;
    };
    const Kite::FloatRect base(10, 10, 100, 50);
    // Anchor 1 keeps the right edge: 10 + 100 - 200 = -90. Anchor 2 keeps the centre: 10 - (200 -
    // 100) / 2 = -40. In the 1.5 row the width 151.5 counts as 151, so x is 10 - 50 / 2 = -15,
    // while the height 76.5 counts as 76 and y is 10 - 25 / 2 = -2.5.
    const Case cases[] = {
        {0, 2.0f, base, {10, 10, 200, 100}},
        {1, 2.0f, base, {-90, 10, 200, 100}},
        {2, 2.0f, base, {-40, -15, 200, 100}},
        {3, 2.0f, base, {10, -40, 200, 100}},
        {4, 2.0f, base, {-90, -40, 200, 100}},
        // The offsets come from the truncated size, the size itself is kept.
        {2, 1.5f, {10, 10, 101, 51}, {-15, -2.5f, 151.5f, 76.5f}},
        {4, 0.5f, {0, 0, 33, 33}, {17, 17, 16.5f, 16.5f}},
        // Any other anchor leaves the drawn rectangle alone.
        {5, 2.0f, base, {1, 2, 3, 4}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Scaled(c.mAnchor, c.mScale, c.mBase), c.mDrawn)
            << int{c.mAnchor} << " x" << c.mScale;
}

TEST(ImageObjectScale, GetRectTruncatesTheDrawnRectangle)
{
    ScaleManager manager;
    manager.mDrawnRect = Kite::FloatRect(-2.5f, 3.9f, 10.99f, 0.5f);
    // Truncation goes towards zero, so -2.5 becomes -2 and not -3, and a height of 0.5 becomes 0.
    EXPECT_EQ(manager.GetRect(), Kite::Rect(-2, 3, 10, 0));
}

// The scale after each period of a pulse of 100 ms periods (10 ticks).
std::vector<float> PulseScales(ScaleManager& manager, int periods)
{
    std::vector<float> scales;
    for (int period = 0; period < periods; ++period) {
        // Nine ticks must change nothing and the tenth may. Each call covers whole periods, so the
        // next one starts on a period boundary again.
        for (int tick = 0; tick < 9; ++tick) {
            const float before = manager.mScale;
            manager.UpdatePulse();
            EXPECT_EQ(manager.mScale, before);
        }
        manager.UpdatePulse();
        scales.push_back(manager.mScale);
    }
    return scales;
}

TEST(ImageObjectScale, APulseRisesToItsPeakAndBackOnceAPeriod)
{
    ScaleManager manager;
    manager.mBaseRect = Kite::FloatRect(0, 0, 100, 100);
    manager.StartPulse(2.0f, 100, 1);
    EXPECT_TRUE(manager.mPulseActive);
    EXPECT_TRUE(manager.mPulseRaised);
    // Each period covers half the way to the peak, so one pulse takes four: two up and two down.
    EXPECT_EQ(PulseScales(manager, 4), (std::vector<float>{1.5f, 2.0f, 1.5f, 1.0f}));
    EXPECT_FALSE(manager.mPulseActive);
    EXPECT_FALSE(manager.mPulseRaised);
    EXPECT_EQ(manager.mDrawnRect, Kite::FloatRect(0, 0, 100, 100));
    // Ended: nothing moves any more.
    EXPECT_EQ(PulseScales(manager, 1), (std::vector<float>{1.0f}));
}

TEST(ImageObjectScale, PulseRepeatsAndEndlessPulses)
{
    ScaleManager twice;
    twice.StartPulse(3.0f, 100, 2);
    EXPECT_EQ(PulseScales(twice, 8),
              (std::vector<float>{2.0f, 3.0f, 2.0f, 1.0f, 2.0f, 3.0f, 2.0f, 1.0f}));
    EXPECT_FALSE(twice.mPulseActive);

    ScaleManager endless;
    endless.StartPulse(3.0f, 100, 0);
    // Forty periods are ten complete pulses, and the repeat count of 0 is not counted down.
    PulseScales(endless, 40);
    EXPECT_TRUE(endless.mPulseActive);
    EXPECT_EQ(endless.mPulseRepeats, 0);
}

TEST(ImageObjectScale, SetScaleEndsAPulseAndARestartKeepsTheSavedScale)
{
    ScaleManager manager;
    manager.mScale = 0.5f;
    manager.StartPulse(1.5f, 100, 0);
    PulseScales(manager, 2);
    EXPECT_EQ(manager.mScale, 1.5f);
    // Started again while running: the first pulse's saved scale stays.
    manager.StartPulse(2.5f, 200, 3);
    // The scale was 1.5 at this moment. Saving that instead of 0.5 would let the resting size
    // creep up with every restart.
    EXPECT_EQ(manager.mPulseSaved, 0.5f);
    EXPECT_EQ(manager.mScale, 0.5f);
    EXPECT_EQ(manager.mPulseTimer.mPeriod, 20);
    manager.SetScale(0.75f);
    EXPECT_FALSE(manager.mPulseActive);
    EXPECT_EQ(manager.mPulsePhase, 0);
    EXPECT_EQ(manager.mScale, 0.75f);
}

class ImageObjectPulse : public ToolkitFixture
{
};

TEST_F(ImageObjectPulse, AnObjectPulsesAboutItsCentreDuringUpdates)
{
    ImageObjectSingle object;
    object.AddImage(Solid(100, 50, 0xFFFFFFFF));
    object.SetPosition(10, 10, false);
    object.StartPulse(2.0f, 100, 1);
    // Twenty ticks are two periods, which is the peak. The centre stays put: 10 - (200 - 100) / 2
    // = -40 and 10 - (100 - 50) / 2 = -15.
    Tick(object, 20);
    EXPECT_EQ(object.mDrawnRect, Kite::FloatRect(-40, -15, 200, 100));
    Tick(object, 20);
    EXPECT_EQ(object.mDrawnRect, Kite::FloatRect(10, 10, 100, 50));
}

} // namespace
