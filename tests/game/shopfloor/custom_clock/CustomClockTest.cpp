// The clock face of a shop day: its countdown in steps of a tenth of a second, its slides in
// and out of view, the time given back, and its picture.
#include "tests/game/toolkit/ImageObjectTestSupport.h"
#include "tests/support/GoldenImage.h"
#include "tests/support/ShopDayPictures.h"

#include "framework/graphics/Graphics.h"
#include "game/shopfloor/CustomClock.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using Kite::CustomClock;

// A clock of the 64 x 64 face with its 6 x 28 hand pivoting on the face's centre, at home
// (100, 10), built as a scene builds it from its face and hand objects.
class ClockFixture : public ImageObjectTest::ToolkitFixture
{
protected:
    // A position given before the canvas exists is lost, so the clock's home comes from
    // SetUpClock, which runs afterwards.
    ClockFixture()
    {
        mClock.SetPosition(100, 10, false); // before the canvas: ignored
        EXPECT_EQ(mClock.mHomeY, 0);
        mPictures.SetUpClock(mClock);
    }
    ~ClockFixture() override { Kite::ImageManager::Instance()->ClearImages(); }

    // Updates until the clock is shown, at most `bound`; the updates taken.
    int UntilShown(int bound = 1000)
    {
        int updates = 0;
        // The bound keeps a clock that never arrives from hanging the test; the check after the
        // loop then fails instead.
        while (mClock.mState != CustomClock::STATE_SHOWN && updates < bound) {
            ImageObjectTest::Tick(mClock);
            ++updates;
        }
        EXPECT_EQ(mClock.mState, CustomClock::STATE_SHOWN);
        return updates;
    }
    // `steps` steps of the hand in a shown clock.
    void Steps(int steps) { ImageObjectTest::Tick(mClock, steps * CustomClock::kTicksPerStep); }

    // Declared before the clock so that it is destroyed after it.
    TestSupport::ShopDayPictures mPictures;
    CustomClock mClock;
};

TEST_F(ClockFixture, ADayOfSixtySecondsTurnsTheHandOnceAndEndsOneStepLater)
{
    mClock.Start(60);
    // Ten steps a second make 600, and one more ends the countdown. The angle is shared among the
    // 600 only, 0.6 degrees each, so the hand is round before the last step.
    EXPECT_EQ(mClock.mStepsLeft, 601);
    EXPECT_EQ(mClock.mStepAngle, static_cast<float>(360.0 / 600.0));
    EXPECT_TRUE(mClock.mStarted);
    EXPECT_EQ(mClock.mState, CustomClock::STATE_SLIDING_IN);
    UntilShown();
    EXPECT_EQ(mClock.mHandAngle, 0.0f) << "no step during the slide";

    // The hand as the clock turns it, in single precision.
    float hand = 0.0f;
    // 600 float subtractions of 0.6 need not add up to exactly -360. Repeating them here gives the
    // same rounding, so the hand can be compared exactly; it ends either just short of the full
    // turn or wrapped to 0.
    for (int step = 1; step <= 600; ++step) {
        hand -= mClock.mStepAngle;
        if (hand <= -360.0f)
            hand = 0.0f;
    }
    Steps(600);
    EXPECT_EQ(mClock.mStepsLeft, 1);
    EXPECT_EQ(mClock.mHandAngle, hand);
    EXPECT_TRUE(mClock.mHandAngle == 0.0f || mClock.mHandAngle < -359.9f) << "one full turn";
    EXPECT_TRUE(mClock.mStarted);

    // Nine updates are not yet a step; the tenth takes the last one and resets the hand, the count
    // and the step angle.
    ImageObjectTest::Tick(mClock, CustomClock::kTicksPerStep - 1);
    EXPECT_TRUE(mClock.mStarted) << "a step every 10 updates";
    ImageObjectTest::Tick(mClock);
    EXPECT_FALSE(mClock.mStarted);
    EXPECT_EQ(mClock.mHandAngle, 0.0f);
    EXPECT_EQ(mClock.mStepsLeft, 0);
    EXPECT_EQ(mClock.mStepAngle, 0.0f);
    EXPECT_EQ(mClock.mState, CustomClock::STATE_SHOWN) << "the clock stays in view";
}

TEST_F(ClockFixture, StartWithoutSecondsOnlyResets)
{
    for (const int seconds : {0, -5}) {
        SCOPED_TRACE(seconds);
        mClock.Start(30);
        UntilShown();
        // 30 seconds make 300 steps of 1.2 degrees, so three steps put the hand at about -3.6 and
        // give the reset something to clear.
        Steps(3);
        ASSERT_LT(mClock.mHandAngle, 0.0f);
        mClock.Start(seconds);
        EXPECT_EQ(mClock.mHandAngle, 0.0f);
        EXPECT_FALSE(mClock.mStarted);
        EXPECT_EQ(mClock.mStepsLeft, 0);
        EXPECT_EQ(mClock.mState, CustomClock::STATE_SHOWN) << "the state stays";
    }
    CustomClock fresh;
    fresh.Start(0);
    EXPECT_EQ(fresh.mState, CustomClock::STATE_HIDDEN);
}

TEST_F(ClockFixture, ItSlidesOutOnlyFromARunningShownCountdown)
{
    mClock.Start(2);
    // Sliding out is refused while the clock is still sliding in.
    mClock.SlideOut();
    EXPECT_EQ(mClock.mState, CustomClock::STATE_SLIDING_IN) << "not before it has arrived";
    UntilShown();
    mClock.SlideOut();
    EXPECT_EQ(mClock.mState, CustomClock::STATE_SLIDING_OUT);
    // A repeated call must not queue a second way out behind the first, so the length of the path
    // is compared.
    const size_t queued = mClock.mPath.size();
    mClock.SlideOut();
    EXPECT_EQ(mClock.mPath.size(), queued) << "the second call does nothing";

    mClock.Start(1);
    UntilShown();
    // One second is 10 steps and the ending one, so 11 steps stop the countdown while the clock
    // stays in view.
    Steps(11);
    ASSERT_FALSE(mClock.mStarted);
    mClock.SlideOut();
    EXPECT_EQ(mClock.mState, CustomClock::STATE_SHOWN) << "not after the countdown";
    EXPECT_TRUE(mClock.mPath.empty());
}

TEST_F(ClockFixture, AHandOrCountLeftOutsideACountdownIsCleared)
{
    mClock.mHandAngle = 5.0f;
    ImageObjectTest::Tick(mClock);
    EXPECT_EQ(mClock.mHandAngle, 5.0f) << "a hidden clock does nothing";

    mClock.Start(1);
    UntilShown();
    Steps(11);
    ASSERT_FALSE(mClock.mStarted);
    // Shown but no longer counting, the clock sets a stray hand angle or count back to 0 on its
    // next update.
    mClock.mHandAngle = 5.0f;
    ImageObjectTest::Tick(mClock);
    EXPECT_EQ(mClock.mHandAngle, 0.0f);
    mClock.mStepsLeft = 7;
    ImageObjectTest::Tick(mClock);
    EXPECT_EQ(mClock.mStepsLeft, 0);

    // A step angle of 0 set while counting stops the countdown at the next step.
    mClock.Start(5);
    UntilShown();
    // Of the 51 steps only one is taken: an angle of 0 ends the countdown however many are left.
    mClock.mStepAngle = 0.0f;
    Steps(1);
    EXPECT_FALSE(mClock.mStarted);
}

TEST_F(ClockFixture, AFaceOf64PixelsAtY10)
{
    EXPECT_EQ(mClock.mHomeX, 100);
    EXPECT_EQ(mClock.mHomeY, 10);
    EXPECT_EQ(mClock.mX, 100.0f);
    // Home 10 less the face's height of 64.
    EXPECT_EQ(mClock.mY, -54.0f) << "parked one height above home";

    mClock.Start(10);
    float lowest = mClock.mY;
    int updates = 0;
    while (mClock.mState == CustomClock::STATE_SLIDING_IN && updates++ < 1000) {
        ImageObjectTest::Tick(mClock);
        // y grows downwards, so the lowest point on the screen is the largest y: 14, from which
        // the clock comes back to 10.
        lowest = std::max(lowest, mClock.mY);
    }
    EXPECT_EQ(lowest, 14.0f) << "it drops 4 pixels past its home";
    EXPECT_EQ(mClock.mY, 10.0f);
    EXPECT_EQ(mClock.mX, 100.0f);

    mClock.SlideOut();
    updates = 0;
    while (mClock.mState == CustomClock::STATE_SLIDING_OUT && updates++ < 1000)
        ImageObjectTest::Tick(mClock);
    EXPECT_EQ(mClock.mState, CustomClock::STATE_HIDDEN);
    // 96 pixels above home, which is 32 further up than the -54 where the clock was first parked.
    EXPECT_EQ(mClock.mY, -86.0f);
    EXPECT_FALSE(mClock.mStarted) << "out of view the clock is reset";

    auto target = ImageObjectTest::Target(800, 600, 0xFF000000);
    Kite::Graphics g(target.get());
    // Moved back home by hand, so that only the hidden state can keep it from being drawn. The
    // pixel checked is the centre of the face, (100 + 32, 10 + 32).
    mClock.mY = 10.0f;
    mClock.Draw(&g);
    EXPECT_EQ(ImageObjectTest::PixelAt(*target, 132, 42), 0xFF000000u) << "hidden: not drawn";
}

TEST_F(ClockFixture, TenSecondsGivenBackTurnTheHandBackATenth)
{
    mClock.Start(100);
    UntilShown();
    // 100 seconds start with 1001 steps of 0.36 degrees. After 400 of them 601 are left and the
    // hand is at about -144.
    Steps(400);
    const float before = mClock.mHandAngle;
    // As the special upgrade gives time back.
    mClock.mStepsLeft += 100;
    // The count and the hand have to be moved together. The hand turns negative as time passes, so
    // giving back 100 steps adds 36 degrees, to about -108, and 701 steps are left. After 600
    // more, 101 remain where 1 would have been.
    mClock.mHandAngle += 100 * mClock.mStepAngle;
    EXPECT_NEAR(mClock.mHandAngle - before, 36.0f, 0.001f);
    Steps(600);
    EXPECT_TRUE(mClock.mStarted) << "the countdown runs 100 steps longer";
    EXPECT_EQ(mClock.mStepsLeft, 101);
    Steps(101);
    EXPECT_FALSE(mClock.mStarted);
}

TEST_F(ClockFixture, TheHandTurnsAQuarterInAQuarterOfTheDay)
{
    mClock.Start(10);
    UntilShown();
    auto picture = ImageObjectTest::Target(128, 64, 0xFFFFFFFF);
    Kite::Graphics g(picture.get());
    // The canvas is copied to the left half before the steps, because the same canvas later shows
    // the turned hand for the right half.
    g.DrawImage(mClock.mCanvas.get(), 0, 0);
    // Ten seconds are 100 steps of 3.6 degrees, so 25 steps make -90.
    Steps(25);
    EXPECT_NEAR(mClock.mHandAngle, -90.0f, 0.001f);
    g.DrawImage(mClock.mCanvas.get(), 64, 0);
    TestSupport::ExpectMatchesGolden(*picture, "shopday/clock.png");
}

} // namespace
