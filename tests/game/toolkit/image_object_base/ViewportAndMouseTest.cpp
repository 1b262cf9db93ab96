#include "game/toolkit/ImageObjectSingle.h"
#include "tests/game/toolkit/ImageObjectTestSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace Dulcetta3HelperLib;
using namespace ImageObjectTest;

class ImageObjectViewport : public ToolkitFixture
{
protected:
    // A 100 x 50 picture at (200, 100) whose right half is opaque.
    void RightHalf(ImageObjectSingle& object)
    {
        object.AddImage(Picture(100, 50, [](int x, int) { return x >= 50 ? 0xFF00FF00u : 0u; }));
        object.SetPosition(200, 100, false);
    }
};

TEST_F(ImageObjectViewport, PositionsAndSizesMapIntoTheViewport)
{
    struct Case
    {
        Kite::Rect mViewport;
        Kite::FloatRect mDrawn;
    };
    const Case cases[] = {
        {kDesign, {200, 100, 100, 50}},
        {{0, 0, 400, 300}, {100, 50, 50, 25}},
        {{10, 20, 400, 300}, {110, 70, 50, 25}},
        {{0, 0, 1600, 1200}, {400, 200, 200, 100}},
    };
    for (const Case& c : cases) {
        ImageObjectSingle object;
        RightHalf(object);
        Tick(object, 1, c.mViewport);
        EXPECT_EQ(object.mViewport, c.mViewport);
        EXPECT_EQ(object.mBaseRect, c.mDrawn);
        EXPECT_EQ(object.mDrawnRect, c.mDrawn);
        EXPECT_EQ(object.MapRectToViewport(c.mViewport, Kite::Rect(200, 100, 100, 50)),
                  object.GetRect());
    }
    ImageObjectSingle object;
    EXPECT_EQ(object.MapRectToViewport(Kite::Rect(0, 0, 400, 300), Kite::Rect(3, 5, 7, 9)),
              Kite::Rect(1, 2, 3, 4));
}

TEST_F(ImageObjectViewport, AZeroSizeKeepsTheOldDrawnRectangle)
{
    ImageObjectSingle empty;
    empty.SetRect(1, 2, 3, 4);
    Tick(empty, 1, Kite::Rect(0, 0, 400, 300));
    EXPECT_EQ(empty.mDrawnRect, Kite::FloatRect(1, 2, 3, 4));
    EXPECT_EQ(empty.mViewport, Kite::Rect(0, 0, 400, 300));
}

TEST_F(ImageObjectViewport, SetPositionWithRectPlacesTheUnscaledPicture)
{
    ImageObjectSingle object;
    RightHalf(object);
    object.SetScale(3.0f);
    object.SetPosition(7.5f, 8.25f, true);
    EXPECT_EQ(object.mDrawnRect, Kite::FloatRect(7.5f, 8.25f, 100, 50));
    object.SetPosition(1, 2, false);
    EXPECT_EQ(object.mDrawnRect, Kite::FloatRect(7.5f, 8.25f, 100, 50));
    EXPECT_EQ(object.GetSortY(), 2 + 25);
}

TEST_F(ImageObjectViewport, PixelsAreLookedUpFromTheDesignPoint)
{
    ImageObjectSingle object;
    RightHalf(object);
    Tick(object, 1, Kite::Rect(0, 0, 400, 300));
    EXPECT_TRUE(object.HitTest(140, 60));  // design (280, 120): the opaque half
    EXPECT_FALSE(object.HitTest(110, 60)); // design (220, 120): the clear half
    EXPECT_FALSE(object.HitTest(150, 60)); // right edge of the drawn rectangle excluded
    EXPECT_TRUE(object.HitTest(149, 74));

    Tick(object);
    EXPECT_TRUE(object.HitTest(250, 100));  // the top-left edges belong to the picture
    EXPECT_FALSE(object.HitTest(250, 150)); // the bottom edge does not
    EXPECT_FALSE(object.HitTest(249, 120));
}

// A scaled object is hit inside its drawn rectangle, but its pixels are looked up from its
// position, counted as row x width + column within the picture.
TEST_F(ImageObjectViewport, PixelsOfAScaledObjectAreLookedUpFromItsPosition)
{
    ImageObjectSingle object;
    object.AddImage(Solid(10, 10, 0xFFFFFFFF));
    object.SetPosition(100, 100, false);
    object.SetScale(2.0f);
    Tick(object);
    EXPECT_EQ(object.mDrawnRect, Kite::FloatRect(95, 95, 20, 20));
    EXPECT_FALSE(object.HitTest(96, 96));   // before the position
    EXPECT_TRUE(object.HitTest(104, 104));  // the picture's own pixel (4, 4)
    EXPECT_TRUE(object.HitTest(112, 104));  // column 12 of row 4 is pixel (2, 5)
    EXPECT_FALSE(object.HitTest(112, 112)); // past the last pixel

    // So the right-hand scan of the opaque bounds, which starts one beyond the picture, finds
    // the next row's first pixel there.
    const OpaqueBounds bounds = object.GetOpaqueBounds();
    EXPECT_EQ(bounds.mLeft, 0);
    EXPECT_EQ(bounds.mRight, 10);
    EXPECT_EQ(bounds.mTop, 0);
    EXPECT_EQ(bounds.mBottom, 9);
}

TEST_F(ImageObjectViewport, MinimumAlphaOfThePixelTest)
{
    ImageObjectSingle object;
    object.AddImage(Solid(10, 10, 0x80FFFFFF));
    Tick(object);
    EXPECT_TRUE(object.HitTestPixel(5, 5, 0x80, -1));
    EXPECT_FALSE(object.HitTestPixel(5, 5, 0x81, -1));
    EXPECT_FALSE(object.HitTestPixel(5, 5, 0, 1)); // no animation 1
}

TEST_F(ImageObjectViewport, OnlyALeftSingleClickOnAnOpaquePixelOfAStillObjectCounts)
{
    ImageObjectSingle object;
    RightHalf(object);
    Tick(object);
    EXPECT_FALSE(object.OnMouseDown(280, 120, 1)); // neither clickable nor draggable
    object.SetClickable(true);
    EXPECT_TRUE(object.OnMouseDown(280, 120, 1));
    for (const int code : {2, -1, -2, 3, 0})
        EXPECT_FALSE(object.OnMouseDown(280, 120, code)) << code;
    EXPECT_FALSE(object.OnMouseDown(220, 120, 1)); // a clear pixel

    object.MoveTo(300, 100, 0, 0, 100, 10);
    EXPECT_FALSE(object.OnMouseDown(280, 120, 1)); // walking
}

TEST_F(ImageObjectViewport, DraggingFollowsTheGrabPoint)
{
    ImageObjectSingle object;
    RightHalf(object);
    Tick(object);
    EXPECT_FALSE(object.DragTo(0, 0));
    object.mDraggable = true;
    EXPECT_TRUE(object.OnMouseDown(260, 110, 1));
    EXPECT_TRUE(object.mDragged);
    EXPECT_EQ(object.mGrabX, 60);
    EXPECT_EQ(object.mGrabY, 10);
    EXPECT_TRUE(object.DragTo(400, 300));
    EXPECT_EQ(object.mX, 340.0f);
    EXPECT_EQ(object.mY, 290.0f);
    object.ResetAnimation();
    EXPECT_FALSE(object.mDragged);
}

TEST_F(ImageObjectViewport, HoveringNeedsTheHoverableFlag)
{
    ImageObjectSingle object;
    RightHalf(object);
    Tick(object);
    EXPECT_FALSE(object.OnMouseMove(280, 120));
    object.SetHoverable(true);
    EXPECT_TRUE(object.OnMouseMove(280, 120));
    EXPECT_FALSE(object.OnMouseMove(220, 120));
}

} // namespace
