// The ring pattern: ring counts and radii, pixels in range and covered, the empty rings past
// the corners, the square-root radii and the builds that would never end.
#include "game/app/CircleFlow.h"
#include "framework/graphics/memory/MemoryImage.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Builds rings of pixel indices around the centre of a blank image and checks them against
// distances worked out from each index. A build fills mRings and mRadii side by side: entry 0 is a
// full disc, and each later ring runs from the radius before it to its own, both ends included.
// Radii grow until one reaches the image height. A second build on the same flow replaces the
// first.
Kite::MemoryImage MakeImage(int width, int height)
{
    Kite::MemoryImage image;
    image.Create(width, height);
    return image;
}

TEST(CircleFlow, LinearRingsOfFiveAndTen)
{
    Kite::MemoryImage image = MakeImage(800, 600);
    Kite::CircleFlow flow(&image);
    for (int first : {5, 10}) {
        flow.BuildLinearRings(first, 5);
        // Steps of 5 from 5 to the height of 600 give (600 - 5) / 5 + 1 = 120 radii; starting at
        // 10 gives one fewer.
        const size_t expected = first == 5 ? 120 : 119;
        ASSERT_EQ(flow.mRings.size(), expected);
        ASSERT_EQ(flow.mRadii.size(), expected);
        for (size_t k = 0; k < expected; ++k)
            EXPECT_EQ(flow.mRadii[k], first + 5 * static_cast<int>(k));
        EXPECT_EQ(flow.mRadii.back(), 600);
    }
}

TEST(CircleFlow, EveryPixelInsideAndInSomeRingAndRingsPastTheCornersEmpty)
{
    Kite::MemoryImage image = MakeImage(800, 600);
    Kite::CircleFlow flow(&image);
    flow.BuildLinearRings(5, 5);
    std::vector<int> seen(800 * 600, 0);
    for (size_t k = 0; k < flow.mRings.size(); ++k) {
        for (uint32_t index : flow.mRings[k]) {
            ASSERT_LT(index, 800u * 600u);
            ++seen[index];
        }
        // The farthest pixel, (0, 0), is 500 from the centre (400, 300). The ring from 500 to 505
        // still holds it, so 510 is the first empty one.
        if (flow.mRadii[k] >= 510) {
            EXPECT_TRUE(flow.mRings[k].empty()) << flow.mRadii[k];
        }
    }
    for (size_t i = 0; i < seen.size(); ++i)
        ASSERT_GE(seen[i], 1) << i;
    // A pixel on an inner circle lies in both rings: (406, 308) at distance 10.
    EXPECT_EQ(seen[308 * 800 + 406], 2);
}

TEST(CircleFlow, RingsHoldTheirDistances)
{
    Kite::MemoryImage image = MakeImage(80, 60);
    Kite::CircleFlow flow(&image);
    flow.BuildLinearRings(5, 5);
    for (size_t k = 1; k < flow.mRings.size(); ++k) {
        const int64_t p = flow.mRadii[k - 1];
        const int64_t r = flow.mRadii[k];
        for (uint32_t index : flow.mRings[k]) {
            // The cast comes before the subtraction because an unsigned difference would wrap left
            // of the centre.
            const int64_t dx = static_cast<int64_t>(index % 80) - 40;
            const int64_t dy = static_cast<int64_t>(index / 80) - 30;
            EXPECT_GE(dx * dx + dy * dy, p * p);
            EXPECT_LE(dx * dx + dy * dy, r * r);
        }
    }
}

TEST(CircleFlow, AFirstRadiusReachingTheHeightGivesOneDisc)
{
    Kite::MemoryImage image = MakeImage(800, 600);
    Kite::CircleFlow flow(&image);
    flow.BuildLinearRings(600, 5);
    EXPECT_EQ(flow.mRings.size(), 1u);
    // The corners are only 500 away, so a disc of 600 takes in the whole image.
    EXPECT_EQ(flow.mRings[0].size(), 800u * 600u);
}

TEST(CircleFlow, ATallNarrowImageHasManyRings)
{
    Kite::MemoryImage image = MakeImage(8, 1310);
    Kite::CircleFlow flow(&image);
    flow.BuildLinearRings(5, 5);
    // The height sets the end, not the width: 1310 / 5 = 262, where a width of 8 would stop after
    // two.
    EXPECT_EQ(flow.mRings.size(), 262u);
}

TEST(CircleFlow, SquareRootRadii)
{
    Kite::MemoryImage image = MakeImage(80, 60);
    Kite::CircleFlow flow(&image);
    flow.BuildSqrtRings(1000, 0);
    ASSERT_GE(flow.mRadii.size(), 2u);
    EXPECT_EQ(flow.mRadii[0], 10); // sqrt(1000) / pi
    EXPECT_EQ(flow.mRadii[1], 14); // sqrt(2000) / pi
    EXPECT_EQ(flow.mRadii[2], 17); // sqrt(3000) / pi
    EXPECT_GE(flow.mRadii.back(), 60);
    EXPECT_EQ(flow.mRings.size(), flow.mRadii.size());
    // A second argument above 0 is itself the first value under the root: sqrt(4000) / pi is
    // 20.13, kept as 20. With 0 the first argument serves, as above.
    flow.BuildSqrtRings(1000, 4000);
    EXPECT_EQ(flow.mRadii[0], 20);
}

TEST(CircleFlow, BuildsThatWouldNeverEndGiveOneDisc)
{
    Kite::MemoryImage image = MakeImage(80, 60);
    Kite::CircleFlow flow(&image);
    for (int step : {0, -5}) {
        flow.BuildLinearRings(5, step);
        ASSERT_EQ(flow.mRings.size(), 1u);
        EXPECT_EQ(flow.mRadii[0], 5);
        EXPECT_FALSE(flow.mRings[0].empty());
    }
    for (int a : {0, -3}) {
        // With no growth under the root and no start value the single ring is empty; a start of
        // 1000 gives one of radius 10.
        flow.BuildSqrtRings(a, 0);
        ASSERT_EQ(flow.mRings.size(), 1u);
        EXPECT_TRUE(flow.mRings[0].empty());
        flow.BuildSqrtRings(a, 1000);
        ASSERT_EQ(flow.mRings.size(), 1u);
        EXPECT_EQ(flow.mRadii[0], 10);
    }
}

} // namespace
