/*
 * Checks the geometry, input state and drawing of a scrollbar made from two arrow pictures and an
 * optional thumb picture. Most tests use a bar from the fixture, whose maximum and page size are
 * then set: these two values enable the bar and, unless a thumb picture keeps its own size, give
 * the thumb's length. Mouse calls go straight to the bar, and the drawing test renders it without
 * its child arrows, so the pixels it probes show the thumb or the background.
 */
#include "game/toolkit/ScrollbarWidgetDU3.h"
#include "framework/widgets/ScrollListener.h"
#include "game/toolkit/ScrollbuttonWidgetDU3.h"
#include "tests/game/toolkit/du3_widgets/Du3Widgets.h"

#include <gtest/gtest.h>

namespace {

class QuietListener : public Kite::ScrollListener
{
};

// A vertical bar 120 high with arrows of 10 x 10: a track of 100 pixels.
class ScrollbarDU3Fixture : public Du3WidgetTests::Du3WidgetFixture
{
protected:
    // Each call destroys the bar made by the call before, so an earlier returned pointer must not
    // be used afterwards. The pictures stay alive in the fixture until the test ends.
    Kite::ScrollbarWidgetDU3* MakeBar(Kite::Image* thumb)
    {
        mBar = std::make_unique<Kite::ScrollbarWidgetDU3>(7, &mListener, Solid(10, 10, 0xFFFF0000),
                                                          Solid(10, 10, 0xFF0000FF), thumb);
        mBar->ResizeScrollbar(0, 0, 10, 120);
        return mBar.get();
    }

    QuietListener mListener;
    std::unique_ptr<Kite::ScrollbarWidgetDU3> mBar;
};

TEST_F(ScrollbarDU3Fixture, TheArrowsAreImageButtonsThatStartDisabled)
{
    Kite::ScrollbarWidgetDU3* bar = MakeBar(nullptr);
    for (Kite::ScrollbuttonWidget* arrow : {bar->mUpButton, bar->mDownButton}) {
        EXPECT_NE(dynamic_cast<Kite::ScrollbuttonWidgetDU3*>(arrow), nullptr);
        EXPECT_TRUE(bar->HasWidget(arrow));
        EXPECT_TRUE(arrow->mDisabled);
        EXPECT_EQ(arrow->mButtonListener, bar);
    }
    // The bar listens to both arrows and gets their id with each press; OnButtonPressed(1) in a
    // later test is therefore the down arrow.
    EXPECT_EQ(bar->mUpButton->mId, 0);
    EXPECT_EQ(bar->mDownButton->mId, 1);
    EXPECT_FALSE(bar->mStretchThumb);
    EXPECT_FALSE(bar->mInUse);
}

TEST_F(ScrollbarDU3Fixture, ThumbSize)
{
    struct Case
    {
        const char* mName;
        bool mThumbImage;
        bool mStretch;
        double mMax;
        double mPage;
        int mSize;
    };
    // Without a picture at its own size, the length is track * page / maximum: 100 * 50 / 100 =
    // 50, and 100 * 10 / 60 = 16.67 is cut to 16. A result of 100 * 10 / 1000 = 1 is raised to 8.
    // A page above the maximum, or both at 0, gives 0 and is not raised to that minimum.
    const Case cases[] = {
        {"an image at its own size", true, false, 100, 10, 30},
        {"an image at its own size, nothing to scroll", true, false, 0, 0, 30},
        {"stretched image", true, true, 100, 50, 50},
        {"bevelled box", false, false, 100, 10, 10},
        {"maximum below the page size", false, false, 10, 20, 0},
        {"8-pixel minimum", false, false, 1000, 10, 8},
        {"maximum 0 and page 0", false, false, 0, 0, 0},
        {"maximum 0 and a page", true, true, 0, 10, 0},
        {"maximum equal to the page size", false, false, 50, 50, 100},
        {"truncated, not rounded", false, false, 60, 10, 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        Kite::ScrollbarWidgetDU3* bar =
            MakeBar(c.mThumbImage ? Solid(10, 30, 0xFF00FF00) : nullptr);
        bar->mStretchThumb = c.mStretch;
        bar->SetMaxValue(c.mMax);
        bar->SetPageSize(c.mPage);
        EXPECT_EQ(bar->GetThumbSize(), c.mSize);
    }
}

TEST_F(ScrollbarDU3Fixture, ArrowLayout)
{
    Kite::ScrollbarWidgetDU3 vertical(1, &mListener, Solid(10, 12, 0xFFFF0000),
                                      Solid(14, 12, 0xFF0000FF), Solid(16, 30, 0xFF00FF00));
    // A vertical bar ignores the requested width 99 and takes 16 from the thumb. The arrows are
    // centred in it, at (16 - 10) / 2 = 3 and (16 - 14) / 2 = 1, and the lower one starts at 100 -
    // 12 = 88.
    vertical.ResizeScrollbar(5, 6, 99, 100);
    EXPECT_EQ(vertical.GetRect(), Kite::Rect(5, 6, 16, 100)) << "as wide as the thumb";
    EXPECT_EQ(vertical.mUpButton->GetRect(), Kite::Rect(3, 0, 10, 12));
    EXPECT_EQ(vertical.mDownButton->GetRect(), Kite::Rect(1, 88, 14, 12));

    Kite::ScrollbarWidgetDU3 noThumb(2, &mListener, Solid(10, 12, 0xFFFF0000),
                                     Solid(14, 12, 0xFF0000FF), nullptr);
    noThumb.ResizeScrollbar(0, 0, 99, 100);
    EXPECT_EQ(noThumb.GetRect(), Kite::Rect(0, 0, 10, 100)) << "as wide as the up arrow";
    EXPECT_EQ(noThumb.mUpButton->GetRect(), Kite::Rect(0, 0, 10, 12));
    // The down arrow is wider than the bar, so centring gives (10 - 14) / 2 = -2 and it sticks out
    // by 2 pixels on both sides.
    EXPECT_EQ(noThumb.mDownButton->GetRect(), Kite::Rect(-2, 88, 14, 12));

    Kite::ScrollbarWidgetDU3 horizontal(3, &mListener, Solid(10, 12, 0xFFFF0000),
                                        Solid(14, 12, 0xFF0000FF), nullptr);
    horizontal.SetHorizontal(true);
    horizontal.ResizeScrollbar(0, 0, 200, 12);
    EXPECT_EQ(horizontal.GetRect(), Kite::Rect(0, 0, 200, 12));
    EXPECT_EQ(horizontal.mUpButton->GetRect(), Kite::Rect(0, 0, 10, 12));
    EXPECT_EQ(horizontal.mDownButton->GetRect(), Kite::Rect(200, 0, 14, 12));
}

TEST_F(ScrollbarDU3Fixture, InUseWhilePressedPagingOrDragging)
{
    Kite::ScrollbarWidgetDU3* bar = MakeBar(nullptr);
    bar->MouseButtonDown(5, 50, 0, 1);
    EXPECT_FALSE(bar->mInUse) << "a disabled bar is not used";

    // Until these calls give the bar something to scroll it is disabled, which is why the press
    // above had no effect.
    bar->SetMaxValue(100);
    bar->SetPageSize(10);
    // The thumb covers y 10 .. 19 at value 0.
    bar->MouseButtonDown(5, 15, 0, 1);
    EXPECT_TRUE(bar->mInUse);
    bar->MouseDrag(5, 40);
    EXPECT_TRUE(bar->mInUse);
    EXPECT_GT(bar->mValue, 0);
    bar->MouseButtonUp(5, 40, 0, 1);
    EXPECT_FALSE(bar->mInUse);
    bar->MouseDrag(5, 60);
    EXPECT_FALSE(bar->mInUse) << "a drag without a held thumb";

    // A press at y 100 lands on the track, below the thumb and above the down arrow, which starts
    // at 110.
    bar->MouseButtonDown(5, 100, 0, 1);
    EXPECT_TRUE(bar->mInUse) << "paging";
    bar->MouseButtonUp(5, 100, 0, 1);
    EXPECT_FALSE(bar->mInUse);

    // Dragging and paging have moved the value by now, so the arrow's step is checked against the
    // current value and not a fixed number.
    const double before = bar->mValue;
    bar->OnButtonPressed(1);
    EXPECT_EQ(bar->mValue, before + 1.0) << "the arrow still steps";
    EXPECT_TRUE(bar->mInUse);
}

TEST_F(ScrollbarDU3Fixture, DrawsOnlyTheThumb)
{
    Kite::ScrollbarWidgetDU3* bar = MakeBar(nullptr);
    bar->SetMaxValue(100);
    bar->SetPageSize(10);
    Kite::MemoryImage* shown = Render(*bar, 0xFF00FF00);
    EXPECT_EQ(Pixel(shown, 5, 5), 0xFF00FF00u) << "no track, and the arrows are children";
    EXPECT_EQ(Pixel(shown, 5, 15), 0xFFD4D4D4u) << "the bevelled box";
    EXPECT_EQ(Pixel(shown, 5, 60), 0xFF00FF00u);

    // From here on `bar` points to a destroyed object, because MakeBar replaces the fixture's bar.
    Kite::ScrollbarWidgetDU3* imaged = MakeBar(Solid(6, 30, 0xFFFF00FF));
    imaged->SetMaxValue(100);
    imaged->SetPageSize(10);
    shown = Render(*imaged, 0xFF00FF00);
    EXPECT_EQ(Pixel(shown, 1, 15), 0xFF00FF00u);
    EXPECT_EQ(Pixel(shown, 2, 15), 0xFFFF00FFu) << "the picture centred at its own size";
    // The picture keeps its 30 rows, y 10 to 39, although the proportional length would be 10. Its
    // 6 columns are centred in 10, from (10 - 6) / 2 = 2 to 7.
    EXPECT_EQ(Pixel(shown, 7, 39), 0xFFFF00FFu);
    EXPECT_EQ(Pixel(shown, 8, 15), 0xFF00FF00u);

    imaged->mStretchThumb = true;
    shown = Render(*imaged, 0xFF00FF00);
    // Stretching filters the picture's edges a little.
    EXPECT_NE(Pixel(shown, 2, 10), 0xFF00FF00u) << "stretched to the bar's width from x 2";
    EXPECT_NE(Pixel(shown, 9, 19), 0xFF00FF00u);
    EXPECT_EQ(Pixel(shown, 1, 15), 0xFF00FF00u);
    // Stretching gives the thumb its proportional length, 100 * 10 / 100 = 10, so it covers y 10
    // to 19 and row 20 is free again.
    EXPECT_EQ(Pixel(shown, 5, 20), 0xFF00FF00u);

    Kite::ScrollbarWidgetDU3* hidden = MakeBar(nullptr);
    hidden->SetHideWhenNoScroll(true);
    // In the thumb size cases an equal maximum and page size give a thumb that fills the track, so
    // an empty picture here comes from the hide flag and not from a thumb of size 0.
    hidden->SetMaxValue(10);
    hidden->SetPageSize(10);
    hidden->mStretchThumb = true;
    shown = Render(*hidden, 0xFF00FF00);
    for (int y = 0; y < 120; y += 5)
        EXPECT_EQ(Pixel(shown, 5, y), 0xFF00FF00u) << y;
}

} // namespace
