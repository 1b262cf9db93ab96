/*
 * Tests the scroll bar, its arrow buttons and the slider, each through its geometry, mouse
 * handling, reported values and drawn pixels. The bar turns a value into a thumb position and
 * back, and owns two buttons at its ends that follow its disabled, visible and horizontal states.
 * Held presses are timed by the manager's frame updates, so those tests add the bar to the manager
 * and remove it at the end. Recording listeners collect the values, which shows how often a change
 * is reported and not just the final state.
 */
#include "framework/widgets/ScrollListener.h"
#include "framework/widgets/ScrollbarWidget.h"
#include "framework/widgets/ScrollbuttonWidget.h"
#include "framework/widgets/Slider.h"
#include "framework/widgets/SliderListener.h"
#include "tests/framework/widgets/standard/StandardWidgets.h"

#include <gtest/gtest.h>

#include <cmath>

using Kite::ScrollbarWidget;
using StandardWidgetTests::PixelCase;

namespace {

class RecordingScrollListener : public Kite::ScrollListener
{
public:
    void OnScrollPositionChanged(int id, double value) override
    {
        // Checked on each report, because a division by zero in the geometry could arrive here as
        // a value that isn't a number.
        EXPECT_FALSE(std::isnan(value));
        mIds.push_back(id);
        mValues.push_back(value);
    }
    // Configure clears the values but not the ids, so the ids count the reports of a whole test.
    std::vector<int> mIds;
    std::vector<double> mValues;
};

// A vertical bar 20 wide and 140 high: arrow buttons of 20 x 20 at both ends, a track of 100.
class ScrollbarFixture : public StandardWidgetTests::WidgetFixture, public testing::Test
{
protected:
    ScrollbarFixture() { mBar.ResizeScrollbar(100, 100, 20, 140); }
    // Sets the range, then the page. Either may clamp the value and report it, so the values
    // recorded so far are dropped and a test sees only its own reports.
    void Configure(double maxValue, double pageSize)
    {
        mBar.SetMaxValue(maxValue);
        mBar.SetPageSize(pageSize);
        mListener.mValues.clear();
    }

    RecordingScrollListener mListener;
    ScrollbarWidget mBar{9, &mListener};
};

} // namespace

TEST_F(ScrollbarFixture, StartsDisabledWithButtonsAtItsEnds)
{
    EXPECT_TRUE(mBar.mDisabled);
    EXPECT_TRUE(mBar.mUpButton->mDisabled);
    EXPECT_TRUE(mBar.mDownButton->mDisabled);
    // Button positions are relative to the bar, which itself sits at 100,100.
    EXPECT_EQ(mBar.mUpButton->GetRect(), Kite::Rect(0, 0, 20, 20));
    EXPECT_EQ(mBar.mDownButton->GetRect(), Kite::Rect(0, 120, 20, 20));
    EXPECT_EQ(mBar.GetTrackSize(), 100);

    ScrollbarWidget horizontal(1, &mListener);
    // The direction is set before the size, as the sizing decides where the buttons go. They are
    // squares of the bar's thickness: the second starts at 140 - 16 = 124.
    horizontal.SetHorizontal(true);
    horizontal.ResizeScrollbar(0, 0, 140, 16);
    EXPECT_EQ(horizontal.mUpButton->GetRect(), Kite::Rect(0, 0, 16, 16));
    EXPECT_EQ(horizontal.mDownButton->GetRect(), Kite::Rect(124, 0, 16, 16));
    EXPECT_TRUE(horizontal.mDownButton->mHorizontal);
    EXPECT_EQ(horizontal.GetTrackSize(), 140 - 32);
}

TEST_F(ScrollbarFixture, Geometry)
{
    Configure(100, 10);
    EXPECT_FALSE(mBar.mDisabled);
    EXPECT_FALSE(mBar.mDownButton->mDisabled);
    // The thumb takes the page's share of the track: 100 x 10 / 100 = 10 pixels. That leaves 90
    // pixels for the 90 values from 0 to 90, so one pixel is one value.
    EXPECT_EQ(mBar.GetThumbSize(), 10);
    struct Case
    {
        double mValue;
        int mThumbPosition;
        bool mAtBottom;
    };
    // The position is 20 for the upper button plus the value, rounded: 88.5 gives 109. The bottom
    // counts as reached within 1 of the largest value, 90, so 89 is there and 88.5 is not.
    for (const Case& c : {Case{0, 20, false}, Case{45, 65, false}, Case{88.5, 109, false},
                          Case{89, 109, true}, Case{90, 110, true}}) {
        mBar.SetValue(c.mValue);
        EXPECT_EQ(mBar.GetThumbPosition(), c.mThumbPosition) << c.mValue;
        EXPECT_EQ(mBar.AtBottom(), c.mAtBottom) << c.mValue;
    }
    EXPECT_EQ(mBar.GetThumbPosition() + mBar.GetThumbSize(), 120) << "at the end of the track";

    // A thumb worked out below 8 pixels is 8 long.
    Configure(1000, 10);
    EXPECT_EQ(mBar.GetThumbSize(), 8);

    // A page larger than the maximum: nothing to scroll.
    mBar.SetHideWhenNoScroll(true);
    Configure(100, 10);
    EXPECT_TRUE(mBar.mVisible);
    // A value other than 0 is set first, so that the 0 found after the shrink comes from the
    // clamp.
    mBar.SetValue(50);
    Configure(10, 20);
    EXPECT_EQ(mBar.mValue, 0);
    EXPECT_EQ(mBar.GetThumbSize(), 0);
    EXPECT_TRUE(mBar.mDisabled);
    EXPECT_TRUE(mBar.mUpButton->mDisabled);
    EXPECT_FALSE(mBar.mVisible);
    EXPECT_FALSE(mBar.mUpButton->mVisible);
    EXPECT_FALSE(mBar.mDownButton->mVisible);
}

TEST_F(ScrollbarFixture, NoDivisionByZeroWhenNothingCanMove)
{
    // The page covers exactly everything.
    Configure(20, 20);
    // Page and maximum are equal, so both the range of values and the thumb's room to move are 0,
    // and either would be a zero divisor.
    EXPECT_EQ(mBar.GetThumbSize(), 100);
    EXPECT_EQ(mBar.GetThumbPosition(), 20);
    mBar.SetThumbPosition(50);
    EXPECT_TRUE(mListener.mValues.empty());
    Render(mBar);

    // A short bar: the 8-pixel thumb fills its 8-pixel track.
    mBar.ResizeScrollbar(0, 0, 20, 48);
    Configure(100, 10);
    EXPECT_EQ(mBar.GetThumbSize(), 8);
    mBar.SetValue(40);
    EXPECT_EQ(mBar.GetThumbPosition(), 20);
    mListener.mValues.clear();
    // With no room to move, a thumb position says nothing about the value, so 40 is kept and
    // nothing is reported.
    mBar.SetThumbPosition(25);
    EXPECT_TRUE(mListener.mValues.empty());
    EXPECT_EQ(mBar.mValue, 40);
    Render(mBar);
}

TEST_F(ScrollbarFixture, ClampedValuesAreReportedTwice)
{
    Configure(100, 10);
    mBar.SetValue(50);
    EXPECT_EQ(mListener.mValues, (std::vector<double>{50}));
    mBar.SetValue(50);
    EXPECT_EQ(mListener.mValues, (std::vector<double>{50, 50})) << "unchanged, still once";
    mListener.mValues.clear();
    mBar.SetValue(200);
    // 200 is cut to 100 - 10 = 90. The clamp reports once and the setting itself once more, both
    // times with the clamped value.
    EXPECT_EQ(mListener.mValues, (std::vector<double>{90, 90}));
    mListener.mValues.clear();
    mBar.SetPageSize(50); // the clamp alone moves the value
    // The largest value is now 100 - 50 = 50, below the current 90.
    EXPECT_EQ(mListener.mValues, (std::vector<double>{50}));
    // One, one, two and one report from the calls above. Configure made none, or its ids would be
    // here too.
    EXPECT_EQ(mListener.mIds, (std::vector<int>{9, 9, 9, 9, 9}));
}

TEST_F(ScrollbarFixture, HeldArrowRepeats)
{
    Configure(100, 10);
    mManager.AddWidget(&mBar);
    // The down arrow is at (100, 220) in the manager.
    mManager.MouseMoveOrDrag(105, 225);
    mManager.MouseDown(105, 225, 1);
    // The press itself moves one step, before any update.
    EXPECT_EQ(mBar.mValue, 1);
    std::vector<double> values;
    for (int update = 1; update <= 27; ++update) {
        mManager.UpdateFrame();
        values.push_back(mBar.mValue);
    }
    // Nothing moves for 24 updates after the press; from the 25th on each update moves one step,
    // giving 2, 3 and 4.
    std::vector<double> expected(24, 1.0);
    expected.insert(expected.end(), {2, 3, 4});
    EXPECT_EQ(values, expected);
    mManager.MouseUp(105, 225, 1);
    // A further update after the release must not move the bar.
    mManager.UpdateFrame();
    EXPECT_EQ(mBar.mValue, 4);
    // The bar is a member of the fixture and dies before the inherited manager, which must not
    // keep a pointer to it.
    mManager.RemoveWidget(&mBar);
}

TEST_F(ScrollbarFixture, HeldTrackPagesUntilTheThumbReachesTheMouse)
{
    Configure(100, 10);
    mManager.AddWidget(&mBar);
    // Below the thumb (20 to 29) at y 115 of the bar.
    mManager.MouseMoveOrDrag(105, 215);
    mManager.MouseDown(105, 215, 1);
    EXPECT_EQ(mBar.mValue, 10);
    // Mode 2 is paging down, and it stays set while the button is held.
    EXPECT_EQ(mBar.mUpdateMode, 2);
    std::vector<int> pagedAt;
    // More updates than the paging needs, so that the list would also show a page turned after the
    // thumb has arrived.
    for (int update = 1; update <= 80; ++update) {
        const double before = mBar.mValue;
        mManager.UpdateFrame();
        if (mBar.mValue != before)
            pagedAt.push_back(update);
    }
    // The first repeat comes after 25 updates and the others every 5. With the page from the
    // press, nine pages of 10 lead to 90; the thumb then covers 110 to 119 and so the mouse at
    // 115.
    EXPECT_EQ(pagedAt, (std::vector<int>{25, 30, 35, 40, 45, 50, 55, 60}));
    EXPECT_EQ(mBar.mValue, 90);
    EXPECT_EQ(mBar.mUpdateMode, 0) << "the thumb reached the mouse";
    mManager.MouseUp(105, 215, 1);
    mManager.RemoveWidget(&mBar);
}

TEST_F(ScrollbarFixture, ThumbDragAndDisabledPress)
{
    mBar.MouseButtonDown(5, 60, 0, 1);
    EXPECT_EQ(mBar.mLastMouseY, 60);
    EXPECT_EQ(mBar.mUpdateMode, 0);
    EXPECT_TRUE(mListener.mValues.empty()) << "a disabled bar only records the position";

    Configure(100, 10);
    // With the value at 0 the thumb covers 20 to 29.
    mBar.MouseButtonDown(5, 25, 0, 1); // on the thumb
    EXPECT_TRUE(mBar.mPressedOnThumb);
    // 45 pixels down from the press is a value of 45, as one pixel is one value here.
    mBar.MouseDrag(5, 70);
    EXPECT_EQ(mBar.mValue, 45);
    mBar.MouseButtonUp(5, 70, 0, 1);
    // After the release a drag has no effect, so the value stays.
    mBar.MouseDrag(5, 90);
    EXPECT_EQ(mBar.mValue, 45);
}

TEST_F(ScrollbarFixture, TrackAndThumbPixels)
{
    Configure(100, 10);
    mBar.SetValue(45); // thumb 65 to 74
    // Set by hand to get the look of a held press below the thumb: the track is dark from the
    // thumb's end at 75 downwards and stays light above it.
    mBar.mUpdateMode = 2;
    Render(mBar);
    // The thumb has a raised outline two pixels deep, light at the left and top, black and grey at
    // the right and bottom. The track runs the bar's full height, even where the lower button
    // would lie.
    const std::vector<PixelCase> cases = {
        {5, 30, 0xFFE8E8E8},  {5, 64, 0xFFE8E8E8}, {0, 65, 0xFFD4D4D4},
        {1, 66, 0xFFFFFFFF},  {5, 74, 0xFF000000}, {19, 70, 0xFF000000},
        {18, 70, 0xFF848484}, {5, 75, 0xFF303030}, {5, 139, 0xFF303030}};
    for (const PixelCase& c : cases)
        EXPECT_EQ(Pixel(c.mX, c.mY), c.mArgb) << c.mX << "," << c.mY;
}

namespace {

class ScrollbuttonFixture : public StandardWidgetTests::WidgetFixture, public testing::Test
{
protected:
    // The arrow's pixels of a 12 x 12 button, as "x,y" of the arrow colour.
    std::vector<std::string> ArrowPixels(Kite::ScrollbuttonWidget& button, uint32_t color)
    {
        button.Resize(0, 0, 12, 12);
        Render(button);
        std::vector<std::string> found;
        // Rows are scanned before columns, so the first entry is the topmost pixel and the last
        // the lowest. The outer two pixels on each side are left out because the outline uses the
        // arrow's colours too.
        for (int y = 2; y < 10; ++y)
            for (int x = 2; x < 10; ++x)
                if (Pixel(x, y) == color)
                    found.push_back(std::to_string(x) + "," + std::to_string(y));
        return found;
    }
    Kite::ButtonListener mListener;
};

} // namespace

TEST_F(ScrollbuttonFixture, Arrows)
{
    constexpr uint32_t kBlack = 0xFF000000;
    using Pixels = std::vector<std::string>;
    Kite::ScrollbuttonWidget up(0, &mListener);
    // With id 0 the arrow points up and with id 1 down; its four rows of 1, 3, 5 and 7 pixels make
    // 16.
    EXPECT_EQ(ArrowPixels(up, kBlack),
              (Pixels{"5,4", "4,5", "5,5", "6,5", "3,6", "4,6", "5,6", "6,6", "7,6", "2,7", "3,7",
                      "4,7", "5,7", "6,7", "7,7", "8,7"}));
    Kite::ScrollbuttonWidget down(1, &mListener);
    EXPECT_EQ(ArrowPixels(down, kBlack),
              (Pixels{"2,4", "3,4", "4,4", "5,4", "6,4", "7,4", "8,4", "3,5", "4,5", "5,5", "6,5",
                      "7,5", "4,6", "5,6", "6,6", "5,7"}));
    // Pressed: sunken outline, arrow one pixel right and down.
    down.mIsDown = down.mIsOver = true;
    const Pixels pressed = ArrowPixels(down, kBlack);
    EXPECT_EQ(pressed.front(), "3,5");
    EXPECT_EQ(pressed.back(), "6,8");
    EXPECT_EQ(Pixel(0, 0), 0xFF848484);
    EXPECT_EQ(Pixel(11, 11), 0xFF848484);
    EXPECT_EQ(Pixel(1, 1), 0xFFD4D4D4);
    // Disabled: grey arrow, raised again.
    down.mDisabled = true;
    EXPECT_EQ(ArrowPixels(down, 0xFF848484).size(), 16u);
    EXPECT_EQ(Pixel(11, 11), 0xFF000000);

    Kite::ScrollbuttonWidget left(0, &mListener);
    left.mHorizontal = true;
    const Pixels leftPixels = ArrowPixels(left, kBlack);
    EXPECT_EQ(leftPixels.size(), 16u);
    // The base is the column at x 7 from y 2 to 8, so the tip points left. The right arrow has its
    // base at x 4 and its tip at 7,5.
    EXPECT_EQ(leftPixels.front(), "7,2");
    EXPECT_EQ(leftPixels.back(), "7,8");
    Kite::ScrollbuttonWidget right(1, &mListener);
    right.mHorizontal = true;
    const Pixels rightPixels = ArrowPixels(right, kBlack);
    EXPECT_EQ(rightPixels.size(), 16u);
    EXPECT_EQ(std::count(rightPixels.begin(), rightPixels.end(), "4,2"), 1);
    EXPECT_EQ(std::count(rightPixels.begin(), rightPixels.end(), "7,5"), 1);
    // Forced directions: arrow kind 1 points up whatever the id.
    Kite::ScrollbuttonWidget forcedUp(1, &mListener);
    forcedUp.mType = 1;
    EXPECT_EQ(ArrowPixels(forcedUp, kBlack), ArrowPixels(up, kBlack));
}

namespace {

class RecordingSliderListener : public Kite::SliderListener
{
public:
    void OnSliderValueChanged(int id, double value) override
    {
        // The only slider that reports here has id 4.
        EXPECT_EQ(id, 4);
        mValues.push_back(value);
    }
    std::vector<double> mValues;
};

// A slider 100 x 10 with a 30 x 10 track picture and a 10 x 10 thumb.
class SliderFixture : public StandardWidgetTests::WidgetFixture, public testing::Test
{
protected:
    SliderFixture() { mSlider.Resize(0, 0, 100, 10); }
    RecordingSliderListener mListener;
    // In a slider of 100 pixels, the 10-pixel thumb has 90 to travel.
    Kite::Slider mSlider{Solid(30, 10, 0xFF202020), Solid(10, 10, 0xFFF0F0F0), 4, &mListener};
};

} // namespace

TEST_F(SliderFixture, AJumpIsNotReportedADragIs)
{
    mSlider.MouseDown(80, 5, 1);
    // A press beside the thumb uses the full length, 80 / 100, not the thumb's 90 pixels of
    // travel.
    EXPECT_DOUBLE_EQ(mSlider.mVal, 0.8);
    EXPECT_FALSE(mSlider.mDragging);
    EXPECT_TRUE(mListener.mValues.empty());

    // The thumb is at 72 to 81; take it at 75.
    mSlider.MouseMove(75, 5);
    EXPECT_EQ(mApp.mCursorKind, 2);
    mSlider.MouseMove(50, 5);
    EXPECT_EQ(mApp.mCursorKind, 0);
    // The thumb is taken 3 pixels from its left end, 75 - 72, and the drag keeps that distance.
    mSlider.MouseDown(75, 5, -1);
    EXPECT_TRUE(mSlider.mDragging);
    EXPECT_EQ(mApp.mCursorKind, 2);
    // (48 - 3) / 90 = 0.5. The next drag changes only y and is not reported, and the two far
    // outside stop at 0 and 1, which makes three reports for four calls.
    mSlider.MouseDrag(48, 0);
    mSlider.MouseDrag(48, 9);
    mSlider.MouseDrag(-50, 0);
    mSlider.MouseDrag(500, 0);
    EXPECT_EQ(mListener.mValues, (std::vector<double>{0.5, 0.0, 1.0}));
    mSlider.MouseLeave();
    EXPECT_EQ(mApp.mCursorKind, 2) << "kept while dragging";

    mSlider.SetValue(-3);
    EXPECT_EQ(mSlider.mVal, 0);
    mSlider.SetValue(3);
    EXPECT_EQ(mSlider.mVal, 1);
    // Still three: SetValue clamps to 0 and 1 but doesn't report.
    EXPECT_EQ(mListener.mValues.size(), 3u);
}

TEST_F(SliderFixture, ThumbAsLongAsTheTrackCannotBeDragged)
{
    mSlider.mThumbImage = Solid(100, 10, 0xFFF0F0F0);
    // The thumb covers the whole slider, so the press lands on it and starts a drag, but there are
    // 100 - 100 = 0 pixels to divide the movement by.
    mSlider.MouseDown(50, 5, 1);
    ASSERT_TRUE(mSlider.mDragging);
    mSlider.MouseDrag(70, 5);
    EXPECT_EQ(mSlider.mVal, 0);
    EXPECT_TRUE(mListener.mValues.empty());
}

TEST_F(SliderFixture, Drawing)
{
    // Track ends dark, middle light; thumb white.
    Kite::MemoryImage* track = Solid(30, 10, 0xFF202020);
    for (int y = 0; y < 10; ++y)
        for (int x = 10; x < 20; ++x)
            track->GetBits()[y * 30 + x] = 0xFF808080;
    // The pixels were written straight into the picture's memory, so it has to be committed before
    // it is drawn.
    Commit(track);
    mSlider.mTrackImage = track;
    mSlider.SetValue(0.5);
    Render(mSlider);
    // The track picture is cut into thirds of 10 pixels. The outer ones are drawn once at the
    // ends, and the middle one is repeated from 10 to 89. At 0.5 the thumb starts at 0.5 x 90 = 45
    // and ends at 54.
    const std::vector<PixelCase> cases = {
        {0, 5, 0xFF202020},  {9, 5, 0xFF202020},  {10, 5, 0xFF808080},
        {44, 5, 0xFF808080}, {45, 5, 0xFFF0F0F0}, {54, 5, 0xFFF0F0F0},
        {89, 5, 0xFF808080}, {90, 5, 0xFF202020}, {99, 5, 0xFF202020}};
    for (const PixelCase& c : cases)
        EXPECT_EQ(Pixel(c.mX, c.mY), c.mArgb) << c.mX << "," << c.mY;

    // A track picture two pixels wide has no middle to tile.
    mSlider.mTrackImage = Solid(2, 10, 0xFF202020);
    Render(mSlider);
    mSlider.mHorizontal = false;
    mSlider.mTrackImage = Solid(10, 2, 0xFF202020);
    Render(mSlider);
}
