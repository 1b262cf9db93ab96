/*
 * Checks how an image object steps through its frames, loops, finishes and stops. Play turns the
 * frame time into a timer period counted in updates of 10 ms, and each update advances that timer;
 * when the period is over the frame moves on, and at the end it either wraps or sets the finished
 * flag. The tests drive this by calling Tick a known number of times, then read the object's
 * fields directly. Several first write odd values into those fields, to show which ones a call
 * resets and which it leaves alone.
 */
#include "game/toolkit/ImageObjectSingle.h"
#include "tests/game/toolkit/ImageObjectTestSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace Dulcetta3HelperLib;
using namespace ImageObjectTest;

class ImageObjectAnimation : public ToolkitFixture
{
protected:
    // An object with one animation of `count` frames.
    void Frames(ImageObjectSingle& object, int count)
    {
        std::vector<Kite::Image*> frames;
        for (int i = 0; i < count; ++i)
            frames.push_back(Solid(8, 8, 0xFF000000u | static_cast<uint32_t>(i)));
        object.AddAnimation(frames, nullptr);
    }

    // The frame after each of `ticks` updates.
    static std::vector<int> Timeline(ImageObject& object, int ticks)
    {
        std::vector<int> frames;
        for (int i = 0; i < ticks; ++i) {
            // The update comes before the reading, so the first entry is the frame after one tick
            // and not the starting frame.
            Tick(object);
            frames.push_back(object.mFrame);
        }
        return frames;
    }
};

TEST_F(ImageObjectAnimation, FourFramesAtOneHundredMillisecondsFinishFortyTicksAfterPlay)
{
    for (const bool rewind : {false, true}) {
        ImageObjectSingle object;
        Frames(object, 4);
        object.mRewindAtEnd = rewind;
        object.Play(false);
        int finishedAt = 0;
        // The loop ends on the tick that sets the finished flag, so the checks below see the state
        // right at the finish. The limit of 60 keeps an animation that never finishes from hanging
        // the test.
        for (int tick = 1; tick <= 60 && finishedAt == 0; ++tick) {
            Tick(object);
            // 100 ms a frame is 10 ticks, so frames 1, 2 and 3 appear at ticks 10, 20 and 30. The
            // last frame is also held for its full 10 ticks, which puts the finish at 40.
            if (tick == 10 || tick == 20 || tick == 30) {
                EXPECT_EQ(object.mFrame, tick / 10) << rewind;
            }
            if (object.mFinished)
                finishedAt = tick;
        }
        EXPECT_EQ(finishedAt, 40) << rewind;
        EXPECT_EQ(object.mFrame, rewind ? 0 : 3);
        EXPECT_FALSE(object.mPlaying);
        EXPECT_EQ(object.mFrameTimer.mCounter, 0);
        // Reading the finished state also clears it, so a second call returns false.
        EXPECT_TRUE(object.TakeFinished());
        EXPECT_FALSE(object.TakeFinished());
    }
}

TEST_F(ImageObjectAnimation, LoopRanges)
{
    struct Case
    {
        int mStart, mEnd;
        int mLoopStart, mLoopEnd;
    };
    // An end of -1 selects every frame just as a start of -1 does, whatever the other value is. A
    // start of -2 is merely out of range and becomes 0 while the end is kept.
    const Case cases[] = {
        {2, 2, 2, 4},  // an empty range runs to the last frame
        {-1, 3, 0, 4}, // -1: every frame
        {1, -1, 0, 4}, //
        {1, 3, 1, 3},  // a valid range stands
        {7, 3, 0, 3},  // a start out of range becomes 0
        {3, 9, 3, 4},  // an end out of range becomes the last frame
        {-2, 1, 0, 1}, //
    };
    for (const Case& c : cases) {
        ImageObjectSingle object;
        Frames(object, 5);
        object.SetLoopRange(c.mStart, c.mEnd);
        EXPECT_EQ(object.mLoopStart, c.mLoopStart) << c.mStart << "," << c.mEnd;
        EXPECT_EQ(object.mLoopEnd, c.mLoopEnd) << c.mStart << "," << c.mEnd;
    }
    // With no animation there is no last frame, and the end must come out as 0 and not as -1.
    ImageObjectSingle none;
    none.SetLoopRange(-1, -1);
    EXPECT_EQ(none.mLoopEnd, 0);
}

TEST_F(ImageObjectAnimation, LoopingWrapsIntoTheRangeAndNeverFinishes)
{
    ImageObjectSingle object;
    Frames(object, 5);
    object.SetFrameRate(100); // one tick a frame
    object.SetLoopRange(2, 2);
    object.mLoopRangeActive = true;
    object.Play(false);
    // Play starts at frame 0, outside the range, and runs up to it; only passing the end, 4, jumps
    // back to 2.
    EXPECT_EQ(Timeline(object, 9), (std::vector<int>{1, 2, 3, 4, 2, 3, 4, 2, 3}));
    EXPECT_FALSE(object.mFinished);
    EXPECT_TRUE(object.mPlaying);
}

// With an invalid range the frames run on to the last one and a frame that passes it goes to
// 0: the whole animation loops.
TEST_F(ImageObjectAnimation, AnInvalidLoopRangeLoopsTheWholeAnimation)
{
    ImageObjectSingle object;
    Frames(object, 4);
    object.SetFrameRate(100);
    object.mLoopRangeActive = true;
    // Written straight into the fields, so the range skips the correction that SetLoopRange makes.
    object.mLoopStart = 3;
    object.mLoopEnd = 1;
    object.Play(false);
    EXPECT_EQ(Timeline(object, 6), (std::vector<int>{1, 2, 3, 0, 1, 2}));
    EXPECT_FALSE(object.mFinished);
}

TEST_F(ImageObjectAnimation, PlayOnOneFrameChangesNothing)
{
    ImageObjectSingle object;
    Frames(object, 1);
    // Neither value is one that Play would leave on a longer animation, where it clears the flag
    // and sets frame 0, so any reset would show.
    object.mFinished = true;
    object.mFrame = 5;
    object.Play(false);
    EXPECT_FALSE(object.mPlaying);
    EXPECT_TRUE(object.mFinished);
    EXPECT_EQ(object.mFrame, 5);
}

TEST_F(ImageObjectAnimation, PlayTakesTheFrameTimeOnlyFromTenMilliseconds)
{
    ImageObjectSingle object;
    Frames(object, 3);
    object.mFrame = 7;
    object.mFinished = true;
    // The divisor shortens the frame time: 300 / 2 = 150 ms, which is 15 ticks of 10 ms.
    object.mFrameTimeMs = 300;
    object.mSpeedDivisor = 2;
    object.Play(false);
    EXPECT_EQ(object.mFrame, 0);
    EXPECT_FALSE(object.mFinished);
    EXPECT_EQ(object.mFrameTimer.mPeriod, 15);

    // Below 10 ms the previous period stays.
    object.mFrameTimeMs = 5;
    object.mSpeedDivisor = 1;
    object.Play(false);
    EXPECT_EQ(object.mFrameTimer.mPeriod, 15);

    // A running play asked to keep running keeps its timer.
    Tick(object, 4);
    object.mFrameTimeMs = 100;
    // The new time of 100 ms is not picked up here: count 4 and period 15 both stay. The
    // Play(false) that follows restarts the count and takes the new period, 100 / 10 = 10.
    object.Play(true);
    EXPECT_EQ(object.mFrameTimer.mCounter, 4);
    EXPECT_EQ(object.mFrameTimer.mPeriod, 15);
    object.Play(false);
    EXPECT_EQ(object.mFrameTimer.mCounter, 0);
    EXPECT_EQ(object.mFrameTimer.mPeriod, 10);
}

TEST_F(ImageObjectAnimation, FrameRates)
{
    ImageObjectSingle object;
    // The time is 1000 / rate in whole milliseconds, so 3 gives 333. The order matters: 0 and 101
    // are refused and must leave the 333 of the case before them.
    const std::pair<int, int> cases[] = {{25, 40}, {100, 10}, {3, 333}, {0, 333}, {101, 333}};
    for (const auto& [fps, ms] : cases) {
        object.SetFrameRate(fps);
        EXPECT_EQ(object.mFrameTimeMs, ms) << fps;
    }
}

TEST_F(ImageObjectAnimation, StopKeepsTheFrameAndStopAndRewindGoesBackToZero)
{
    ImageObjectSingle object;
    Frames(object, 4);
    object.Play(false);
    // 25 ticks at 10 a frame reach frame 2 with 5 ticks already counted, so Stop has both a frame
    // to keep and a count to clear.
    Tick(object, 25);
    object.mFinished = true;
    object.Stop();
    EXPECT_FALSE(object.mPlaying);
    EXPECT_FALSE(object.mFinished);
    EXPECT_EQ(object.mFrame, 2);
    EXPECT_EQ(object.mFrameTimer.mCounter, 0);

    object.Play(false);
    Tick(object, 3);
    // Set by hand to show the difference between the two calls: Stop clears the finished flag,
    // StopAndRewind leaves it.
    object.mFinished = true;
    object.StopAndRewind();
    EXPECT_FALSE(object.mPlaying);
    EXPECT_TRUE(object.mFinished);
    EXPECT_EQ(object.mFrame, 0);
    EXPECT_EQ(object.mFrameTimer.mCounter, 0);
}

} // namespace
