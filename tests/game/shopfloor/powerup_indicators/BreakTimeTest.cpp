// The break-time indicator (and lightning feet, the same class): its charges and marks, the
// press that spends one, the countdown after the logo, and what missing pictures leave out.
#include "tests/game/shopfloor/powerup_indicators/IndicatorFixture.h"

#include "game/shopfloor/LightningFeet.h"

namespace {

using namespace IndicatorTest;
using Kite::BreakTime;

using BreakTimeIndicator = IndicatorFixture;

// The icon's centre is opaque, its top-left corner transparent.
constexpr int kOpaqueX = 620;
constexpr int kOpaqueY = 575;
// One pixel in from the icon's corner at (600, 555), so still within its bounds: a press refused
// here is refused for the transparent pixel, not for lying outside.
constexpr int kClearX = 601;
constexpr int kClearY = 556;

TEST_F(BreakTimeIndicator, SetPointsLimitsTheChargesAndGreysWithoutAny)
{
    // The level is held between 0 and 4, and the parts shown are always one more, the icon itself
    // and a mark for each charge: 7 becomes level 4 with 5 parts, -1 becomes level 0 with the icon
    // alone. Highlight 2 is the grey of an indicator without charges.
    const struct
    {
        int n;
        int level;
        int partsShown;
        int highlight;
    } cases[] = {{7, 4, 5, 0}, {3, 3, 4, 0}, {0, 0, 1, 2}, {-1, 0, 1, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.n);
        Kite::LightningFeet indicator;
        SetUpBreakTime(indicator, 10, 2);
        indicator.SetPoints(c.n, true);
        EXPECT_EQ(indicator.mLevel, c.level);
        EXPECT_EQ(indicator.mPartsShown, c.partsShown);
        EXPECT_EQ(indicator.mHighlightMode, c.highlight);
    }
}

TEST_F(BreakTimeIndicator, SetupPlacesTheIconAndItsMarks)
{
    BreakTime indicator;
    // Set past the limit by hand, since SetPoints would have cut it to 4 already and Setup's own
    // limiting would not show.
    indicator.mLevel = 9;
    indicator.Setup(mIcon, mTimeLogo, mMarks[0], nullptr, mMarks[2], mMarks[3], 10);
    EXPECT_EQ(indicator.mLevel, 4) << "the level kept, limited";
    EXPECT_EQ(indicator.mX, 600.0f);
    EXPECT_EQ(indicator.mY, 555.0f);
    EXPECT_EQ(indicator.GetWidth(), 40);
    // The missing second mark leaves no part: the third takes its place.
    ASSERT_EQ(indicator.mParts.size(), 4u);
    EXPECT_EQ(indicator.mParts[1].mY, 2);
    EXPECT_EQ(indicator.mParts[2].mY, 22);
    EXPECT_EQ(indicator.mParts[3].mX, 32);
    // Level 4 plus one for the icon. The count follows the level and not the parts made, of which
    // there are only four here.
    EXPECT_EQ(indicator.mPartsShown, 5);
    EXPECT_NE(indicator.mGrayImage, nullptr);
    EXPECT_EQ(indicator.mWorkTime, 10);
}

TEST_F(BreakTimeIndicator, APressSpendsAChargeAndTheCountdownEndsAfterLogoAndWorkTime)
{
    BreakTime indicator;
    SetUpBreakTime(indicator, 10, 3);
    EXPECT_FALSE(indicator.TryActivate(kClearX, kClearY)) << "a transparent pixel";
    EXPECT_EQ(indicator.mLevel, 3);
    ASSERT_TRUE(indicator.TryActivate(kOpaqueX, kOpaqueY));
    EXPECT_EQ(indicator.mLevel, 2);
    EXPECT_TRUE(indicator.mActive);
    EXPECT_TRUE(indicator.mStarted);
    // The countdown is filled at the press but stands still until the logo has gone.
    EXPECT_EQ(indicator.mCountdown, 10);
    EXPECT_EQ(indicator.mPartsShown, 0);
    EXPECT_EQ(indicator.mHighlightMode, BreakTime::HIGHLIGHT_GRAY);
    // The press's dip runs on: 0.9 in steps of 7 updates.
    EXPECT_TRUE(indicator.mPulseActive);
    EXPECT_EQ(indicator.mPulsePeak, 0.9f);
    EXPECT_EQ(indicator.mPulseTimer.mPeriod, 7);
    EXPECT_TRUE(indicator.mLogoEffect.IsActive());

    // Drawn while it runs, it is never grey.
    auto target = ImageObjectTest::Target(800, 600, 0xFF000000);
    Kite::Graphics g(target.get());
    // Draw changes the state as well as painting: it takes away the grey that the press has just
    // set.
    indicator.Draw(&g);
    EXPECT_EQ(indicator.mHighlightMode, BreakTime::HIGHLIGHT_NONE);

    const int logo = LogoUpdates(mTimeLogo);
    // A second is 100 updates, and the update that ends the logo is already the first of them. So
    // 10 turns to 9 at update logo + 99, and one update earlier it still reads 10.
    Steps(indicator, logo + 99 - 1);
    EXPECT_EQ(indicator.mCountdown, 10);
    EXPECT_FALSE(indicator.mPulseActive) << "the dip is over, the beat not begun";
    Steps(indicator, 1);
    EXPECT_EQ(indicator.mCountdown, 9);
    // One beat a second: 1.2 in steps of 25 updates, without end.
    EXPECT_TRUE(indicator.mPulseActive);
    EXPECT_EQ(indicator.mPulsePeak, 1.2f);
    EXPECT_EQ(indicator.mPulseTimer.mPeriod, 25);
    EXPECT_EQ(indicator.mPulseRepeats, 0);

    // Nine seconds are left, 900 updates, so the end falls on the last of these and not before.
    Steps(indicator, 900 - 1);
    EXPECT_FALSE(indicator.mEnded);
    EXPECT_TRUE(indicator.mActive);
    Steps(indicator, 1);
    EXPECT_TRUE(indicator.mEnded);
    EXPECT_FALSE(indicator.mActive);
    EXPECT_FALSE(indicator.mPulseActive);
    // Stopping the beat must also bring the size back, or the icon would stay at whatever scale
    // the beat had reached.
    EXPECT_EQ(indicator.mScale, 1.0f);
    EXPECT_TRUE(indicator.mStarted) << "the flags are the game screen's to clear";
    EXPECT_EQ(indicator.mLevel, 2);
    // Idle with charges it is not grey.
    Steps(indicator, 1);
    EXPECT_EQ(indicator.mHighlightMode, BreakTime::HIGHLIGHT_NONE);
}

TEST_F(BreakTimeIndicator, WithoutChargesAPressStartsNothing)
{
    BreakTime indicator;
    SetUpBreakTime(indicator, 10, 0);
    EXPECT_FALSE(indicator.TryActivate(kOpaqueX, kOpaqueY));
    EXPECT_FALSE(indicator.mActive);
    // SetPoints has already made it grey. Clearing that by hand shows that Step chooses the mode
    // anew from the charges.
    indicator.mHighlightMode = BreakTime::HIGHLIGHT_NONE;
    Steps(indicator, 1);
    EXPECT_EQ(indicator.mHighlightMode, BreakTime::HIGHLIGHT_GRAY);
}

// With no seconds to count, the power-up stops on the very update that ends the logo. mEnded stays
// false, so code that waits for that flag alone would not notice this end.
TEST_F(BreakTimeIndicator, AWorkTimeOf0EndsWithTheLogoWithoutEnded)
{
    BreakTime indicator;
    SetUpBreakTime(indicator, 0, 1);
    ASSERT_TRUE(indicator.TryActivate(kOpaqueX, kOpaqueY));
    const int logo = LogoUpdates(mTimeLogo);
    Steps(indicator, logo - 1);
    EXPECT_TRUE(indicator.mActive);
    Steps(indicator, 1);
    EXPECT_FALSE(indicator.mActive);
    EXPECT_FALSE(indicator.mEnded);
}

TEST_F(BreakTimeIndicator, ResetLeavesAtOnceKeepingFlagsLevelAndCanvas)
{
    BreakTime indicator;
    SetUpBreakTime(indicator, 10, 2);
    ASSERT_TRUE(indicator.TryActivate(kOpaqueX, kOpaqueY));
    // The beat begins with the first counted second, at update logo + 99. Stopping any earlier
    // would leave no beat for Reset to stop.
    Steps(indicator, LogoUpdates(mTimeLogo) + 99);
    ASSERT_TRUE(indicator.mPulseActive);
    indicator.Reset();
    EXPECT_FALSE(indicator.mActive);
    EXPECT_FALSE(indicator.mPulseActive) << "a running power-up's beat stops";
    EXPECT_FALSE(indicator.mEnded);
    EXPECT_TRUE(indicator.mStarted);
    // The charge spent by the press is not given back: 2 less 1.
    EXPECT_EQ(indicator.mLevel, 1);
    EXPECT_NE(indicator.mCanvas, nullptr);
}

TEST_F(BreakTimeIndicator, MissingPicturesLeaveTheirPartsOut)
{
    BreakTime noIcon;
    noIcon.Setup(nullptr, mTimeLogo, mMarks[0], mMarks[1], mMarks[2], mMarks[3], 10);
    // The charges are there, so the presses below fail for want of an icon and not of a charge.
    // The one at (0, 0) covers an indicator that was never given a place.
    noIcon.SetPoints(3, true);
    EXPECT_EQ(noIcon.mCanvas, nullptr);
    EXPECT_FALSE(noIcon.TryActivate(kOpaqueX, kOpaqueY));
    EXPECT_FALSE(noIcon.TryActivate(0, 0));
    auto target = ImageObjectTest::Target(800, 600, 0xFF000000);
    Kite::Graphics g(target.get());
    noIcon.Draw(&g);
    EXPECT_EQ(ImageObjectTest::PixelAt(*target, kOpaqueX, kOpaqueY), 0xFF000000u);

    // Without a logo the countdown still begins when the effect ends.
    BreakTime noLogo;
    noLogo.Setup(mIcon, nullptr, mMarks[0], mMarks[1], mMarks[2], mMarks[3], 1);
    noLogo.SetPoints(1, true);
    ASSERT_TRUE(noLogo.TryActivate(kOpaqueX, kOpaqueY));
    // With a work time of 1 the first count, at update logo + 99, already reaches 0 and ends it.
    // LogoUpdates(nullptr) measures the effect run without a picture.
    Steps(noLogo, LogoUpdates(nullptr) + 99);
    EXPECT_TRUE(noLogo.mEnded);
}

} // namespace
