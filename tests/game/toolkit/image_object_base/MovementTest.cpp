/*
 * Checks how a target is turned into a queue of steps and how updates then consume that queue.
 * MoveTo appends entries holding a point, a direction and a duration, starting from the end of
 * what is already queued. UpdateMovement takes entries off as the step timer expires and sets the
 * position, the direction and the arrived flag. Most tests drive a bare ObjectPosition without any
 * picture; the last one uses a full image object, because centring there depends on the picture's
 * size.
 */
#include "game/toolkit/ImageObjectSingle.h"
#include "game/toolkit/ObjectPosition.h"
#include "tests/game/toolkit/ImageObjectTestSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace Dulcetta3HelperLib;
using namespace ImageObjectTest;

// Collects the x of the queued steps from front to back without consuming them, so a test can
// compare a whole walk at once.
std::vector<float> PathX(const ObjectPosition& position)
{
    std::vector<float> xs;
    for (const MovePoint& step : position.mPath)
        xs.push_back(step.mX);
    return xs;
}

TEST(ImageObjectMovement, OneHundredPixelsRightInStepsOfTwentyQueueSixSteps)
{
    ObjectPosition position;
    // Set beforehand so that the check below proves MoveTo clears it.
    position.mArrived = true;
    position.MoveTo(100, 0, 0, 0, 20, 20);
    EXPECT_FALSE(position.mArrived);
    // The target appears twice: five steps of 20 reach 100, then a closing entry lands on the
    // exact target. A walk therefore holds distance / step + 1 entries, the division rounded down.
    EXPECT_EQ(PathX(position), (std::vector<float>{20, 40, 60, 80, 100, 100}));
    for (const MovePoint& step : position.mPath) {
        EXPECT_EQ(step.mDirection, DIRECTION_RIGHT);
        EXPECT_EQ(step.mY, 0.0f);
        EXPECT_EQ(step.mDurationMs, 20);
    }
}

TEST(ImageObjectMovement, StepsAreTakenOnePeriodApartFromTheNextTick)
{
    ObjectPosition position;
    position.MoveTo(100, 0, 0, 0, 20, 20);
    std::vector<int> stepTicks;
    // The upper limit makes a walk that never arrives fail the test instead of looping forever.
    for (int tick = 1; tick <= 15 && !position.mArrived; ++tick) {
        const size_t queued = position.mPath.size();
        position.UpdateMovement();
        if (position.mPath.size() != queued)
            stepTicks.push_back(tick);
    }
    // A fresh step timer expires on the first tick; every step then lasts 20 ms (2 ticks).
    EXPECT_EQ(stepTicks, (std::vector<int>{1, 3, 5, 7, 9, 11}));
    EXPECT_TRUE(position.mArrived);
    EXPECT_EQ(position.mX, 100.0f);
    EXPECT_EQ(position.mStepTimer.mPeriod, 2);
}

TEST(ImageObjectMovement, ATargetLessThanAPixelAwayQueuesNothing)
{
    ObjectPosition position;
    position.mX = 0.5f;
    position.mY = 0.25f;
    position.mDirection = DIRECTION_DOWN;
    // The target is 0.5 and 0.75 pixels away, under one on both axes. MoveTo does not report this
    // as an arrival, and the direction query answers with the current direction.
    position.MoveTo(1, 1, 0, 0, 20, 20);
    EXPECT_TRUE(position.mPath.empty());
    EXPECT_FALSE(position.mArrived);
    EXPECT_EQ(position.GetDirectionTo(1, 1, 0, 0), DIRECTION_DOWN);
}

TEST(ImageObjectMovement, DirectionThresholdsDifferBetweenTheTwoOperations)
{
    struct Case
    {
        int mX, mY;
        int32_t mTowards; // GetDirectionTo: 30 and 60 degrees
        int32_t mWalking; // MoveTo: 20 and 50 degrees
    };
    // Y grows downwards, so a negative y means up. The rows that tell the two methods apart fall
    // between their limits: 25 degrees is still level for GetDirectionTo (below 30) but diagonal
    // for MoveTo (above 20), and 59 degrees is diagonal for the first (below 60) but vertical for
    // the second (above 50).
    const Case cases[] = {
        {100, -47, DIRECTION_RIGHT, DIRECTION_UP_RIGHT},        // 25 degrees up-right
        {100, 100, DIRECTION_DOWN_RIGHT, DIRECTION_DOWN_RIGHT}, // 45 degrees
        {100, -100, DIRECTION_UP_RIGHT, DIRECTION_UP_RIGHT},
        {-100, -100, DIRECTION_UP_LEFT, DIRECTION_UP_LEFT},
        {-100, 100, DIRECTION_DOWN_LEFT, DIRECTION_DOWN_LEFT},
        {-100, 47, DIRECTION_LEFT, DIRECTION_DOWN_LEFT},
        {50, 100, DIRECTION_DOWN, DIRECTION_DOWN},       // 63 degrees
        {60, 100, DIRECTION_DOWN_RIGHT, DIRECTION_DOWN}, // 59 degrees
        {0, -100, DIRECTION_UP, DIRECTION_UP},
        {0, 100, DIRECTION_DOWN, DIRECTION_DOWN},
        {-100, 0, DIRECTION_LEFT, DIRECTION_LEFT},
    };
    for (const Case& c : cases) {
        ObjectPosition position;
        // This has to be asked before MoveTo, because directions are measured from the end of the
        // queue, which would by then be the target itself.
        EXPECT_EQ(position.GetDirectionTo(c.mX, c.mY, 0, 0), c.mTowards) << c.mX << "," << c.mY;
        position.MoveTo(c.mX, c.mY, 0, 0, 10, 30);
        ASSERT_FALSE(position.mPath.empty());
        EXPECT_EQ(position.mPath.back().mDirection, c.mWalking) << c.mX << "," << c.mY;
    }
}

TEST(ImageObjectMovement, TheTargetIsCentredOnThePointAndTheWalkGoesOnFromItsEnd)
{
    ObjectPosition position;
    // Half the size is taken off the point in whole numbers: 100 - 10 = 90 and 50 - 5 = 45. The
    // step of 1000 is longer than the walk, so only the closing entry is queued.
    position.MoveTo(100, 50, 21, 10, 20, 1000);
    ASSERT_EQ(position.mPath.size(), 1u);
    EXPECT_EQ(position.mPath.back().mX, 90.0f); // 21 / 2 is 10
    EXPECT_EQ(position.mPath.back().mY, 45.0f);
    EXPECT_EQ(position.GetPathEnd(), Kite::Point(90, 45));
    // The next part starts where the queue ends: straight down from there.
    EXPECT_EQ(position.GetDirectionTo(90, 200, 0, 0), DIRECTION_DOWN);
    position.MoveTo(90, 145, 0, 0, 20, 50);
    // The first 90 is the entry still waiting from the earlier call. The 100 pixels down add two
    // steps of 50 and the closing entry.
    EXPECT_EQ(PathX(position), (std::vector<float>{90, 90, 90, 90}));
    EXPECT_EQ(position.mPath.back().mY, 145.0f);
}

// A step of 0 (the data reader's default) and walks too long to queue step by step take the
// last step only.
TEST(ImageObjectMovement, StepZeroNegativeStepsAndHugeWalksQueueOnlyTheLastStep)
{
    struct Case
    {
        int mX, mY, mStep;
    };
    // A step of zero or less cannot divide the distance, and a billion pixels would fill the queue
    // with millions of entries. A float holds 1000000000 exactly, so the comparisons below need no
    // tolerance.
    const Case cases[] = {
        {100, 0, 0}, {100, 30, -5}, {1000000000, 1000000000, 20}, {-1000000000, 5, 1}};
    for (const Case& c : cases) {
        ObjectPosition position;
        position.MoveTo(c.mX, c.mY, 0, 0, 20, c.mStep);
        ASSERT_EQ(position.mPath.size(), 1u) << c.mX << " step " << c.mStep;
        EXPECT_EQ(position.mPath.front().mX, static_cast<float>(c.mX));
        EXPECT_EQ(position.mPath.front().mY, static_cast<float>(c.mY));
    }
    // Ten thousand steps are still queued one by one.
    ObjectPosition position;
    position.MoveTo(10000, 0, 0, 0, 20, 1);
    EXPECT_EQ(position.mPath.size(), 10001u);
}

TEST(ImageObjectMovement, AStepInANewDirectionRaisesDirectionChanged)
{
    ObjectPosition position;
    // One step of 40 covers the distance, so the queue holds two entries, both pointing left. A
    // duration of 10 ms is one tick, so each update takes one of them.
    position.MoveTo(-40, 0, 0, 0, 10, 40);
    position.UpdateMovement();
    EXPECT_TRUE(position.mDirectionChanged);
    EXPECT_EQ(position.mDirection, DIRECTION_LEFT);
    position.mDirectionChanged = false;
    position.UpdateMovement();
    // The closing entry has the same direction as the step before it, so the flag that was cleared
    // by hand stays down.
    EXPECT_FALSE(position.mDirectionChanged);
    EXPECT_TRUE(position.mArrived);
}

class ImageObjectWalk : public ToolkitFixture
{
};

TEST_F(ImageObjectWalk, MoveToCentredUsesThePictureSizeAndTwentyMillisecondSteps)
{
    ImageObjectSingle object;
    object.AddImage(Solid(40, 20, 0xFFFFFFFF));
    // The picture must be added first, since its size gives the target: 120 - 40 / 2 = 100 and 10
    // - 20 / 2 = 0. The long step makes it a single entry, taken on the first tick.
    object.MoveToCentered(120, 10, 1000);
    ASSERT_EQ(object.mPath.size(), 1u);
    EXPECT_EQ(object.mPath.front().mX, 100.0f);
    EXPECT_EQ(object.mPath.front().mY, 0.0f);
    EXPECT_EQ(object.mPath.front().mDurationMs, 20);
    Tick(object);
    EXPECT_EQ(object.mX, 100.0f);
    EXPECT_EQ(object.GetRect(), Kite::Rect(100, 0, 40, 20));
}

} // namespace
