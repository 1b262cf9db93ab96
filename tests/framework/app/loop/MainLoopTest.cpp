/*
 * Tests of an application's main loop, stepped without a screen or real time. The fixture builds a
 * TestApplication, sets its state fields directly and then calls RunLoopStep, or RunFixedStep and
 * DrawDirty for a single stage. Time passes on the application's fake clock when a test advances
 * it, a presentation hook does, or the loop sleeps, so durations can be compared exactly. Results
 * are read back from the counters of the display, widget and message pump doubles. The overlay
 * tests and the final test of Start build an application of their own instead of using the
 * fixture.
 */
#include "tests/support/TestApplication.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

using TestSupport::TestApplication;

namespace {

// A headless application stepped by hand on the fake clock. Each presentation records the
// update count it came after.
class MainLoop : public testing::Test
{
protected:
    void SetUp() override
    {
        // Both the window mode and the presentation hook frame Init: the mode is set before it,
        // the hook after it, so a presentation made by Init would not be recorded.
        mApp.mWindowed = true;
        mApp.Init();
        mApp.Display().mOnPresent = [this] { mPresentedAt.push_back(mApp.mUpdateCount); };
    }

    // Starts timing from now with nothing accumulated and nothing waiting to be drawn.
    void StartTiming()
    {
        // State 1 is past the queued-message state 0, so the next steps go straight to timing and
        // updates.
        mApp.mUpdateState = 1;
        mApp.mHasPendingDraw = false;
        mApp.mUpdatesSinceDraw = 0;
        mApp.mAccumulatedTime = 0;
        // Without this the time between Init and the test would count as elapsed and add updates.
        mApp.mLastTime = Now();
    }

    uint32_t Now() { return mApp.mClock.TickMs(); }

    // Runs loop steps until `done` holds; fails after `limit` steps.
    void RunUntil(const std::function<bool()>& done, int limit = 100000)
    {
        // The condition is tested before each step, so one that already holds runs no step. It is
        // not tested again after the last step, so the limit must be larger than the steps needed.
        for (int i = 0; i < limit; ++i) {
            if (done())
                return;
            // A fatal assertion leaves only this helper; the calling test goes on with its own
            // checks.
            ASSERT_TRUE(mApp.RunLoopStep(nullptr));
        }
        FAIL() << "the loop did not get there";
    }

    int Presents() { return mApp.Display().mPresentCount; }

    int MostUpdatesBetweenPresents()
    {
        // The first gap is counted from update 0, so presentations at 2, 4 and 5 give gaps of 2, 2
        // and 1, and a result of 2.
        int most = 0;
        int previous = 0;
        for (const int at : mPresentedAt) {
            most = std::max(most, at - previous);
            previous = at;
        }
        return most;
    }

    TestApplication mApp;
    std::vector<int> mPresentedAt;
};

TEST_F(MainLoop, ThirtyFiveMillisecondsGiveThreeUpdatesAndLeaveFive)
{
    StartTiming();
    // At 10 ms an update, 35 ms hold three updates and a remainder of 5 ms, which must stay
    // accumulated for the next one.
    mApp.mClock.Advance(35);
    // The first presentation comes after the whole backlog, so stopping there sees all three
    // updates.
    RunUntil([&] { return Presents() == 1; });
    EXPECT_EQ(mApp.mUpdateCount, 3);
    EXPECT_EQ(mApp.Widgets().mUpdates, 3);
    EXPECT_DOUBLE_EQ(mApp.mAccumulatedTime, 5.0);
}

// After a stall of 2 s the backlog is capped at 200 ms; the catch-up is drawn every
// floor(10 x multiplier) updates once loaded, and the first sleep lasts one period.
struct StallCase
{
    double mMultiplier;
    bool mLoaded;
    // The 200 ms cap divided by the period: at multiplier 2.0 the period is 5 ms, giving 40
    // updates; at 0.25 it is 40 ms, giving 5.
    int mTotalUpdates;
    // Update counts at which a presentation is expected, the last being the end of the catch-up.
    std::vector<int> mPresentedAt;
    // Length of one update in milliseconds, 10 divided by the multiplier.
    int mPeriod;
};

class MainLoopStall : public MainLoop, public testing::WithParamInterface<StallCase>
{
};

TEST_P(MainLoopStall, CatchesUpAtMostTheCapAndDrawsAsTheMultiplierAllows)
{
    const StallCase& c = GetParam();
    mApp.mUpdateMultiplier = c.mMultiplier;
    mApp.mLoaded = c.mLoaded;
    StartTiming();
    mApp.mClock.Advance(2000);
    // Taken as a baseline because only a sleep after the stall marks the end of the catch-up.
    const int sleeps = mApp.mSleepCount;
    // Read after the stall, so the difference checked at the end holds the first sleep alone;
    // updates and draws take no time on the fake clock.
    const uint32_t before = Now();
    RunUntil([&] { return mApp.mSleepCount > sleeps; });
    EXPECT_EQ(mApp.mUpdateCount, c.mTotalUpdates);
    EXPECT_EQ(mPresentedAt, c.mPresentedAt);
    EXPECT_EQ(static_cast<int>(Now() - before), c.mPeriod);
}

// At 0.25 the interval is floor(2.5) = 2, so draws follow updates 2 and 4, and the odd fifth
// update gets a draw of its own. Before loading is done the catch-up is drawn once, at its end.
INSTANTIATE_TEST_SUITE_P(Table, MainLoopStall,
                         testing::Values(StallCase{1.0, true, 20, {10, 20}, 10},
                                         StallCase{1.0, false, 20, {20}, 10},
                                         StallCase{2.0, true, 40, {20, 40}, 5},
                                         StallCase{0.25, true, 5, {2, 4, 5}, 40}));

TEST_F(MainLoop, SixtyHertzVsyncPacingRunsFiveUpdatesEveryThreeFrames)
{
    mApp.mPaceByRefresh = true;
    mApp.mPhysicallyWindowed = false;
    mApp.mRefreshRate = 60;
    mApp.mLoaded = true;
    // Each presentation waits for the next refresh: 50 ms every three frames.
    int frame = 0;
    // This replaces the fixture's hook, so it has to record the update count itself. Waits of 17,
    // 17 and 16 ms add up to the 50 ms of three refreshes.
    mApp.Display().mOnPresent = [&] {
        mApp.mClock.Advance(frame++ % 3 == 2 ? 16 : 17);
        mPresentedAt.push_back(mApp.mUpdateCount);
    };
    StartTiming();
    // 301 presentations enclose 300 frame intervals, the divisor used below.
    RunUntil([&] { return Presents() == 301; });
    const int updates = mPresentedAt.back() - mPresentedAt.front();
    // 100 updates a second over 60 frames is 1.6667 a frame, or 500 in 300 frames. The tolerance
    // allows an error of 1.5 updates over the whole run.
    EXPECT_NEAR(updates / 300.0, 1.6667, 0.005);
    // The value handed to the widgets is the number of updates per frame here, so it may exceed
    // one.
    EXPECT_FLOAT_EQ(mApp.Widgets().mLastFraction, static_cast<float>(1000.0 / 600));
    // An average of 1.67 has to come from frames of one or two updates; a third in one frame would
    // show as a jerk.
    EXPECT_LE(MostUpdatesBetweenPresents(), 2);
    // Each 100 updates take about a second here, so no window may count as fast.
    EXPECT_FALSE(mApp.mRefreshUnreliable);
}

// Windowed, the updates follow the clock at a period of 1000 / 60 ms: the fraction of a
// millisecond left before an update is slept, not spun through (on the fake clock a spin never
// ends), and the updates keep 100 a second.
TEST_F(MainLoop, APeriodOfPartMillisecondsSleepsTheRestAndKeepsOneHundredUpdatesASecond)
{
    mApp.mPaceByRefresh = true;
    mApp.mPhysicallyWindowed = true;
    mApp.mRefreshRate = 60;
    mApp.mLoaded = true;
    StartTiming();
    const uint32_t start = Now();
    int steps = 0;
    // The comma expression counts a step each time the condition is tested, then gives the
    // condition's own result.
    RunUntil([&] { return ++steps, mApp.mUpdateCount >= 500; }, 20000);
    // 500 updates at 10 ms each are 5000 ms, with two updates of slack.
    EXPECT_NEAR(static_cast<double>(Now() - start), 5000.0, 20.0);
    // Fewer than eight steps an update shows that the loop sleeps through the wait instead of
    // polling the clock.
    EXPECT_LT(steps, 8 * 500);
}

// Vsync pacing with presentations that take no time runs updates faster than real time.
// Counting windows of 100 updates: three fast ones in a row switch pacing off for good; a
// slow one in between starts the count again.
TEST_F(MainLoop, ThreeFastWindowsInARowSwitchVsyncPacingOff)
{
    mApp.mPaceByRefresh = true;
    mApp.mPhysicallyWindowed = false;
    mApp.mLoaded = true;
    StartTiming();
    // Runs 100 updates. A non-zero slowBy advances the clock by that many milliseconds halfway
    // through, which makes the window slow.
    const auto runWindow = [&](uint32_t slowBy) {
        const int target = mApp.mUpdateCount + 100;
        RunUntil([&] {
            // The exact comparison needs the loop to stop at this count, so no step may jump over
            // it.
            if (slowBy != 0 && mApp.mUpdateCount == target - 50) {
                mApp.mClock.Advance(slowBy);
                // The condition can be tested several times at the same update count; clearing the
                // value advances the clock only once.
                slowBy = 0;
            }
            return mApp.mUpdateCount >= target;
        });
    };
    runWindow(0); // measured from the start of the program: slow
    runWindow(0);
    runWindow(0);
    // The first window was slow, so only the second and third count, one short of the switch.
    EXPECT_EQ(mApp.mFastWindowCount, 2);
    runWindow(900);
    EXPECT_EQ(mApp.mFastWindowCount, 0);
    // Two fast windows after the reset bring the count back to 2, so pacing must still be on; the
    // next one is the third in a row.
    runWindow(0);
    runWindow(0);
    EXPECT_FALSE(mApp.mRefreshUnreliable);
    runWindow(0);
    EXPECT_TRUE(mApp.mRefreshUnreliable);
    runWindow(900);
    EXPECT_TRUE(mApp.mRefreshUnreliable) << "pacing stays off for the rest of the run";
}

TEST_F(MainLoop, DeferredDeletesWaitForTheDepthTheyWereQueuedAt)
{
    // The addresses serve only as identities. The widget double records deletions, so nothing may
    // dereference them.
    Kite::Widget* const first = reinterpret_cast<Kite::Widget*>(0x10);
    Kite::Widget* const second = reinterpret_cast<Kite::Widget*>(0x20);
    Kite::Widget* const outer = reinterpret_cast<Kite::Widget*>(0x30);
    mApp.mUpdateDepth = 1;
    mApp.AddDeferredDelete(outer);
    mApp.mUpdateDepth = 2;
    mApp.AddDeferredDelete(first);
    mApp.AddDeferredDelete(second);

    // Deeper than both queueing depths: code further up the call chain may still use the widgets,
    // so none is deleted.
    mApp.mUpdateDepth = 3;
    mApp.ProcessDeferredDeletes();
    EXPECT_TRUE(mApp.Widgets().mDeleted.empty());

    // Back at depth 2, the two widgets queued there go in queue order, while the one queued at
    // depth 1 has to wait.
    mApp.mUpdateDepth = 2;
    mApp.ProcessDeferredDeletes();
    EXPECT_EQ(mApp.Widgets().mDeleted, (std::vector<Kite::Widget*>{first, second}));

    mApp.mUpdateDepth = 1;
    mApp.ProcessDeferredDeletes();
    EXPECT_EQ(mApp.Widgets().mDeleted, (std::vector<Kite::Widget*>{first, second, outer}));
    EXPECT_TRUE(mApp.mDeferredDeletes.empty());
}

// While loading, each step gives the loader twice the time the main thread was busy, less
// what it slept, up to 250 ms.
struct YieldCase
{
    const char* mName;
    bool mPendingDraw;
    // Milliseconds already gathered towards the next update of 10 ms.
    double mAccumulated;
    // How far the presentation hook advances the clock, standing in for a slow draw.
    uint32_t mPresentTakes;
    // Expected length of the whole step: the draw, any sleep and the time yielded to the loader.
    uint32_t mStepTakes;
};

class MainLoopYield : public MainLoop, public testing::WithParamInterface<YieldCase>
{
};

TEST_P(MainLoopYield, GivesTheLoaderTwiceTheBusyTime)
{
    const YieldCase& c = GetParam();
    mApp.mYieldToLoader = true;
    mApp.mUpdateState = 3; // the draw state
    mApp.mHasPendingDraw = c.mPendingDraw;
    mApp.mAccumulatedTime = c.mAccumulated;
    // With the last time set to now, the step adds no elapsed time to the accumulated value of the
    // case.
    mApp.mLastTime = Now();
    mApp.Display().mOnPresent = [&] { mApp.mClock.Advance(c.mPresentTakes); };
    const uint32_t before = Now();
    EXPECT_TRUE(mApp.RunFixedStep(true));
    EXPECT_EQ(Now() - before, c.mStepTakes) << c.mName;
}

// The 200 ms draw would earn 400 ms and is cut to 250. With 4 ms accumulated the step sleeps the
// missing 6, and that sleep is not busy time, so nothing is added. With 10 ms accumulated an
// update is due, so there is neither sleep nor yield.
INSTANTIATE_TEST_SUITE_P(Table, MainLoopYield,
                         testing::Values(YieldCase{"draw of 20 ms", true, 0, 20, 20 + 40},
                                         YieldCase{"draw of 100 ms", true, 0, 100, 100 + 200},
                                         YieldCase{"draw of 200 ms", true, 0, 200, 200 + 250},
                                         YieldCase{"sleep of 6 ms", false, 4, 0, 6},
                                         YieldCase{"nothing to do", false, 10, 0, 0}));

TEST_F(MainLoop, AStepThatMayNotSleepReportsItInsteadOfYielding)
{
    mApp.mYieldToLoader = true;
    mApp.mUpdateState = 3;
    mApp.mHasPendingDraw = true;
    mApp.mLastTime = Now();
    // The draw leads to a yield, which would block; with sleeping forbidden the step returns false
    // instead.
    EXPECT_FALSE(mApp.RunFixedStep(false));
    mApp.mYieldToLoader = false;
    // The first call may have moved the state on, so the draw state is set again for the sleep
    // case.
    mApp.mUpdateState = 3;
    mApp.mHasPendingDraw = false;
    mApp.mAccumulatedTime = 2;
    EXPECT_FALSE(mApp.RunFixedStep(false)) << "it wanted to sleep 8 ms";
}

TEST_F(MainLoop, WhileLoadingPresentationsAreSpacedByTheDrawThrottle)
{
    // Started but not completed is what puts the loop under the loading throttle.
    mApp.mLoadingThreadStarted = true;
    std::vector<uint32_t> presentTimes;
    mApp.Display().mOnPresent = [&] {
        presentTimes.push_back(Now());
        mApp.mClock.Advance(5); // drawing counts as at least 15 ms
    };
    StartTiming();
    const uint32_t start = Now();
    RunUntil([&] { return Now() - start >= 2000; });
    // With fewer than three entries the loop below would check nothing and still pass.
    ASSERT_GE(presentTimes.size(), 3u);
    // Starting at 2 leaves out the gap between the first two presentations, which is not held to
    // the throttle here.
    for (size_t i = 2; i < presentTimes.size(); ++i)
        EXPECT_GE(presentTimes[i] - presentTimes[i - 1], 50u) << "presentation " << i;
    EXPECT_NEAR(static_cast<double>(presentTimes.size()), 2000.0 / 50, 3);

    // Once the loader is done every draw presents again.
    mApp.mLoadingThreadCompleted = true;
    const size_t loadingPresents = presentTimes.size();
    const uint32_t done = Now();
    RunUntil([&] { return Now() - done >= 1000; });
    // The throttle would let through only about 1000 / 50 = 20 presentations in this second, so
    // more than 60 shows that it is gone.
    EXPECT_GT(presentTimes.size() - loadingPresents, 60u);
}

TEST_F(MainLoop, PausedLoopStillPumpsMessagesAndSleepsOneFrame)
{
    mApp.mPaused = true;
    StartTiming();
    mApp.mHasPendingDraw = true;
    // The close becomes due 300 ms ahead on the fake clock, so it arrives only if the paused loop
    // keeps sleeping and pumping.
    mApp.mPump.PostAt(Now() + 300, {mApp.mMainWindow, Platform::WM_CLOSE, 0, 0});
    RunUntil([&] { return mApp.mShutdown.load(); }, 1000);
    EXPECT_EQ(mApp.mUpdateCount, 0);
    EXPECT_EQ(Presents(), 1) << "the pending draw is drawn once";
    EXPECT_TRUE(mApp.mClosedByUser);
    EXPECT_GE(Now(), 300u + 100000u);
}

TEST_F(MainLoop, AMultiplierOfZeroPausesLikeThePauseFlag)
{
    mApp.mUpdateMultiplier = 0;
    StartTiming();
    // At normal speed these 100 ms would be worth ten updates, so a count of zero shows that the
    // backlog is held back.
    mApp.mClock.Advance(100);
    const uint32_t before = Now();
    for (int i = 0; i < 20; ++i)
        ASSERT_TRUE(mApp.RunLoopStep(nullptr));
    EXPECT_EQ(mApp.mUpdateCount, 0);
    // Twenty steps hold ten sleeps of 10 ms, so the clock moves by 100 ms.
    EXPECT_EQ(Now() - before, 10u * 10) << "every other step sleeps one frame";
    EXPECT_GE(mApp.mPump.mPeeks, 10);
}

TEST_F(MainLoop, IdlePauseBeforeLoadingKeepsPumpingAndEndsWithNewInput)
{
    mApp.mScreenSaver.mActive = true;
    mApp.mScreenSaver.mTimeoutSeconds = 3; // idle limit 1 s
    // Five seconds without input are well over the limit, so the pause can begin at the first
    // check.
    mApp.mScreenSaver.mLastInput = Now() - 5000;
    StartTiming();
    mApp.mHasPendingDraw = true;
    RunUntil([&] { return mApp.IsIdlePaused(); });
    const int updates = mApp.mUpdateCount;
    const int peeks = mApp.mPump.mPeeks;
    const uint32_t paused = Now();
    RunUntil([&] { return Now() - paused >= 3000; });
    EXPECT_TRUE(mApp.IsIdlePaused());
    EXPECT_EQ(mApp.mUpdateCount, updates);
    EXPECT_GT(mApp.mPump.mPeeks - peeks, 100) << "messages are still pumped";

    // New input alone has to end the pause; nothing else is changed.
    mApp.mScreenSaver.mLastInput = Now();
    const int dirty = mApp.Widgets().mMarkAllDirty;
    const uint32_t input = Now();
    RunUntil([&] { return !mApp.IsIdlePaused(); });
    // The pause may last until the next check of the input time, so up to 1100 ms are allowed.
    EXPECT_LE(Now() - input, 1100u);
    // Leaving the pause marks everything dirty exactly once, for a full redraw.
    EXPECT_EQ(mApp.Widgets().mMarkAllDirty, dirty + 1);
    RunUntil([&] { return mApp.mUpdateCount > updates + 10; });
}

TEST_F(MainLoop, WithoutAScreenSaverTheIdlePauseNeverEngages)
{
    mApp.mScreenSaver.mActive = false;
    // An hour without input. Now() is unsigned, so the subtraction wraps if the clock reads less
    // than that, and the unsigned difference is still one hour.
    mApp.mScreenSaver.mLastInput = Now() - 3600000;
    StartTiming();
    const uint32_t start = Now();
    RunUntil([&] { return Now() - start >= 15000; });
    EXPECT_FALSE(mApp.IsIdlePaused());
    // 15 s are worth 1500 updates; the margin covers start-up and the last partial period.
    EXPECT_GT(mApp.mUpdateCount, 1400);
}

TEST_F(MainLoop, QueuedInputIsAppliedOneMessagePerStep)
{
    mApp.mQueuedMessages.push_back({1, Platform::WM_MOVE, 0, 0});
    mApp.mQueuedMessages.push_back({1, Platform::WM_MOVE, 0, 0});
    // State 0 takes one message a step and moves on to state 1 only when the queue is empty, so
    // two messages need two steps.
    mApp.mUpdateState = 0;
    ASSERT_TRUE(mApp.RunLoopStep(nullptr));
    EXPECT_EQ(mApp.mUpdateState, 0);
    EXPECT_EQ(mApp.mQueuedMessages.size(), 1u);
    ASSERT_TRUE(mApp.RunLoopStep(nullptr));
    EXPECT_EQ(mApp.mUpdateState, 1);
}

TEST_F(MainLoop, AQueuedCloseEndsTheQueueAndShutsDown)
{
    // The window procedure only queues the close; the flags change when state 0 takes the message
    // from the queue.
    EXPECT_EQ(mApp.WindowProc(mApp.mMainWindow, Platform::WM_CLOSE, 0, 0), 0);
    mApp.WindowProc(mApp.mMainWindow, Platform::WM_CLOSE, 0, 0);
    EXPECT_EQ(mApp.mQueuedMessages.size(), 1u) << "nothing is queued after a close";
    mApp.mUpdateState = 0;
    // The step that applies the close still returns true; the one after it sees the shutdown and
    // returns false.
    ASSERT_TRUE(mApp.RunLoopStep(nullptr));
    EXPECT_TRUE(mApp.mClosedByUser);
    EXPECT_TRUE(mApp.mShutdown);
    EXPECT_FALSE(mApp.RunLoopStep(nullptr)) << "nested loops are left";
}

TEST_F(MainLoop, StepModesRunOneUpdateThenWait)
{
    mApp.mUpdateState = 1;
    // Mode 1 lets one update through and turns into mode 2, which holds the loop: later steps
    // sleep 10 ms without updating.
    mApp.mStepMode = 1;
    ASSERT_TRUE(mApp.RunLoopStep(nullptr));
    EXPECT_EQ(mApp.mUpdateCount, 1);
    EXPECT_EQ(mApp.mStepMode, 2);
    const uint32_t before = Now();
    ASSERT_TRUE(mApp.RunLoopStep(nullptr));
    EXPECT_EQ(mApp.mUpdateCount, 1);
    EXPECT_EQ(Now() - before, 10u);
    EXPECT_EQ(mApp.mUpdateState, 3);
}

TEST_F(MainLoop, APresentationHappensAtLeastOnceASecondWhenNothingIsDrawn)
{
    // The widgets report that nothing was drawn, so only the one-second limit can cause a
    // presentation: about five in 5 s.
    mApp.Widgets().mDrew = false;
    StartTiming();
    const uint32_t start = Now();
    RunUntil([&] { return Now() - start >= 5000; });
    EXPECT_NEAR(Presents(), 5, 1);
    // A forced redraw counts as a draw even though the widgets still report none.
    mApp.mForceRedraw = true;
    mApp.mHasPendingDraw = true;
    EXPECT_TRUE(mApp.DrawDirty());
}

TEST_F(MainLoop, ALostDisplayIsRetriedAtTheNextDraw)
{
    mApp.Display().mRedrawResult = false;
    mApp.mHasPendingDraw = true;
    // The draw that loses the display still returns true; the loss shows in the flag, and the next
    // call is the one marked as skipped.
    EXPECT_TRUE(mApp.DrawDirty());
    EXPECT_TRUE(mApp.mDisplayLost);
    EXPECT_FALSE(mApp.DrawDirty());
    EXPECT_TRUE(mApp.mLastDrawSkipped);
    mApp.Display().mRedrawResult = true;
    EXPECT_FALSE(mApp.DrawDirty());
    EXPECT_FALSE(mApp.mDisplayLost);
    // Each of the three calls reached the display, including the two that failed.
    EXPECT_EQ(Presents(), 3);
}

// A movie with a picture of its own lies over the window: the game neither draws nor presents.
TEST_F(MainLoop, SuspendedDrawingSkipsTheFrameUntilItIsResumed)
{
    mApp.mDrawingSuspended = true;
    mApp.mForceRedraw = true;
    mApp.mHasPendingDraw = true;
    const int draws = mApp.Widgets().mDraws;
    const int presents = Presents();
    EXPECT_FALSE(mApp.DrawDirty());
    EXPECT_TRUE(mApp.mLastDrawSkipped);
    // The skipped frame uses up the pending draw, which is why it is requested again after
    // resuming.
    EXPECT_FALSE(mApp.mHasPendingDraw);
    EXPECT_EQ(mApp.Widgets().mDraws, draws);
    EXPECT_EQ(Presents(), presents);
    mApp.mDrawingSuspended = false;
    mApp.mHasPendingDraw = true;
    EXPECT_TRUE(mApp.DrawDirty());
    EXPECT_FALSE(mApp.mLastDrawSkipped);
    EXPECT_EQ(Presents(), presents + 1);
}

TEST(StatisticsOverlay, FramesPerSecondAreCountedOverAStopwatchSecond)
{
    struct Case
    {
        uint32_t mFrameMs;
        const char* mText;
    };
    // Frames of 16 ms pass the second at the 63rd, after 1008 ms, and 62.5 a second shows as 63. A
    // single frame of 1500 ms already ends the second and shows as 1.
    for (const Case c :
         {Case{10, "FPS: 100"}, Case{16, "FPS: 63"}, Case{40, "FPS: 25"}, Case{1500, "FPS: 1"}}) {
        TestApplication app;
        app.DrawFPSOverlay(); // starts the stopwatch
        uint32_t elapsed = 0;
        while (elapsed < 1000) {
            // Until the stopwatch has run a full second there is no result, so the text has to
            // stay empty.
            EXPECT_EQ(app.GetFPSOverlayText(), "") << c.mText;
            app.mClock.Advance(c.mFrameMs);
            elapsed += c.mFrameMs;
            app.DrawFPSOverlay();
        }
        EXPECT_EQ(app.GetFPSOverlayText(), c.mText);
    }
}

TEST(StatisticsOverlay, MousePositionAndRemainingDemoTime)
{
    TestApplication app;
    app.DrawMouseOverlay(12, -3);
    EXPECT_EQ(app.GetMouseOverlayText(), "12,-3");

    app.mDemoLength = 366100 + 50; // 1 h 1 min 1 s and half a second of updates
    // The first call fills in the text without waiting. At 100 updates a second, 366150 updates
    // are 3661.5 s, and the half second is dropped.
    app.DrawDemoTimeOverlay();
    EXPECT_EQ(app.GetDemoTimeOverlayText(), "01:01:01");
    // 366090 updates remain, or 3660.9 s, but the text may not change until the full second has
    // passed.
    app.mUpdateCount = 60;
    app.mClock.Advance(999);
    app.DrawDemoTimeOverlay();
    EXPECT_EQ(app.GetDemoTimeOverlayText(), "01:01:01") << "refreshed once a second";
    app.mClock.Advance(1);
    app.DrawDemoTimeOverlay();
    EXPECT_EQ(app.GetDemoTimeOverlayText(), "01:01:00");

    // The multiplier shortens the refresh interval to 500 ms but does not scale the time shown:
    // 365990 updates remain, 3659.9 s, shown as 01:00:59.
    app.mUpdateMultiplier = 2.0;
    app.mUpdateCount = 160;
    app.mClock.Advance(500);
    app.DrawDemoTimeOverlay();
    EXPECT_EQ(app.GetDemoTimeOverlayText(), "01:00:59") << "at double speed every half second";

    // Ten updates past the end the remainder is negative and has to show as zero.
    app.mUpdateCount = app.mDemoLength + 10;
    app.mClock.Advance(500);
    app.DrawDemoTimeOverlay();
    EXPECT_EQ(app.GetDemoTimeOverlayText(), "00:00:00");
}

TEST_F(MainLoop, TheDrawStepShowsTheChosenOverlay)
{
    mApp.mShowStatistics = true;
    // Mode 1 selects the mouse overlay, which takes its position from the widgets' last mouse
    // point.
    mApp.mStatisticsMode = 1;
    mApp.Widgets().mLastMouse = Kite::Point(5, 7);
    mApp.mHasPendingDraw = true;
    mApp.DrawDirty();
    EXPECT_EQ(mApp.GetMouseOverlayText(), "5,7");
}

} // namespace

namespace {

TEST(MainLoopThreads, APausedLoopEndsStartWhenAScriptedCloseArrives)
{
    TestApplication app;
    app.mWindowed = true;
    app.Init();
    // Paused from the beginning, the loop makes no updates, and its sleeps carry the fake clock to
    // the scheduled close.
    app.mPaused = true;
    const uint32_t start = app.mClock.TickMs();
    app.mPump.PostAt(start + 500, {app.mMainWindow, Platform::WM_CLOSE, 0, 0});
    // Start runs the whole loop and returns only after the shutdown, so if the close never arrived
    // the test would hang here.
    app.Start();
    EXPECT_TRUE(app.mClosedByUser);
    EXPECT_EQ(app.mUpdateCount, 0);
    EXPECT_GE(app.mClock.TickMs() - start, 500u);
    // The cursor thread must have ended by the time Start returns, since the application is
    // destroyed right after.
    EXPECT_FALSE(app.mCursorThreadRunning);
}

} // namespace
