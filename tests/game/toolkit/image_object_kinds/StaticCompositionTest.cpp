/*
 * Checks an ImageObjectStatic, which draws its parts onto a canvas of its own and then shows that
 * canvas. Reset gives the canvas its size, AddPart and AddPartScaled add to it, and Compose
 * redraws it from the first parts in the list. List and canvas can differ: Compose(2) and
 * DropLastPart leave them out of step until the next composing. A frozen object goes another way
 * and draws its parts directly.
 */
#include "framework/graphics/display/DDImage.h"
#include "game/toolkit/ImageObjectStatic.h"
#include "tests/game/toolkit/image_object_kinds/KindsTestSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace Dulcetta3HelperLib;
using namespace ImageObjectTest;

class StaticComposition : public ToolkitFixture
{
protected:
    // Five 8 x 8 parts side by side, 10 pixels apart, on a 48 x 8 canvas.
    void FiveParts(ImageObjectStatic& object)
    {
        object.Reset(48, 8);
        // The last part starts at 40 and ends at the canvas edge, 48, with 2 clear pixels between
        // neighbours. Green levels run from 0x30 to 0xF0, so they stay inside one byte.
        for (int i = 0; i < 5; ++i)
            object.AddPart(Solid(8, 8, 0xFF000000u | (0x30u * (i + 1)) << 8), 10 * i, 0, 1.0f);
    }

    // Which of the five parts the canvas shows.
    static std::vector<bool> CanvasShows(ImageObjectStatic& object)
    {
        std::vector<bool> shown;
        for (int i = 0; i < 5; ++i)
            shown.push_back((PixelAt(*object.mCanvas, 10 * i + 4, 4) >> 24) != 0);
        return shown;
    }
};

TEST_F(StaticComposition, ComposeDrawsTheFirstPartsOrAllOfThem)
{
    struct Case
    {
        int mCount;
        std::vector<bool> mShown;
    };
    // 0 means every part, and a count beyond the five is cut to five; a negative count leaves the
    // canvas clear.
    const Case cases[] = {
        {2, {true, true, false, false, false}}, {0, {true, true, true, true, true}},
        {5, {true, true, true, true, true}},    {9, {true, true, true, true, true}},
        {4, {true, true, true, true, false}},   {-1, {false, false, false, false, false}},
    };
    for (const Case& c : cases) {
        ImageObjectStatic object;
        FiveParts(object);
        object.Compose(c.mCount);
        EXPECT_EQ(CanvasShows(object), c.mShown) << c.mCount;
        // Between the parts the canvas is clear.
        EXPECT_EQ(PixelAt(*object.mCanvas, 9, 4), kClear) << c.mCount;
    }
}

TEST_F(StaticComposition, ComposeTwoShowsTheSamePixelsAsTheFirstTwoParts)
{
    ImageObjectStatic all;
    FiveParts(all);
    ImageObjectStatic two;
    FiveParts(two);
    two.Compose(2);
    for (int x = 0; x < 48; ++x) {
        // Parts 0 and 1 cover 0 to 7 and 10 to 17; from 18 on the canvas must be clear.
        const uint32_t expected = x < 18 ? PixelAt(*all.mCanvas, x, 4) : kClear;
        EXPECT_EQ(PixelAt(*two.mCanvas, x, 4), expected) << x;
    }
}

TEST_F(StaticComposition, PopPartRecomposesAndDropLastPartKeepsTheCanvas)
{
    ImageObjectStatic object;
    FiveParts(object);
    Kite::Image* last = object.mParts.back().mImage;
    object.DropLastPart();
    EXPECT_EQ(object.GetAnimationCount(), 4);
    EXPECT_EQ(CanvasShows(object), (std::vector<bool>{true, true, true, true, true}));
    // PopPart now hands back the fourth picture, as the fifth is off the list. Recomposing then
    // removes both from the canvas, so three are left.
    EXPECT_NE(object.PopPart(), last);
    EXPECT_EQ(CanvasShows(object), (std::vector<bool>{true, true, true, false, false}));
    object.Clear();
    EXPECT_EQ(object.PopPart(), nullptr);
    object.DropLastPart();
    EXPECT_NE(object.mCanvas, nullptr); // Clear keeps the canvas
}

TEST_F(StaticComposition, ScaledPartsAndTheirDefaults)
{
    ImageObjectStatic object;
    object.Reset(48, 16);
    EXPECT_EQ(object.mSortOffset, 8);
    object.AddPart(nullptr, 0, 0, 1.0f);
    object.AddPartScaled(nullptr, 0, 0, 1.0f);
    EXPECT_EQ(object.GetAnimationCount(), 0);

    object.AddPartScaled(Solid(8, 8, 0xFF0000FF), 0, 0, 0.0f);
    // A scale of 0 is stored as 1, and so is the negative one further down.
    EXPECT_EQ(object.mParts.back().mScale, 1.0f);
    object.AddPartScaled(Solid(8, 8, 0xFF00FF00), 20, 0, 2.0f);
    EXPECT_NE(PixelAt(*object.mCanvas, 7, 7) >> 24, 0u);
    EXPECT_EQ(PixelAt(*object.mCanvas, 8, 8), kClear);
    EXPECT_NE(PixelAt(*object.mCanvas, 35, 15) >> 24, 0u); // drawn 16 x 16
    object.AddPart(Solid(4, 4, 0xFFFF0000), 40, 0, -2.0f);
    EXPECT_EQ(object.mParts.back().mScale, 1.0f);
    EXPECT_EQ(object.GetFrameCount(), 0);
    EXPECT_EQ(object.GetWidth(), 48);
    EXPECT_EQ(object.GetHeight(), 16);
}

TEST_F(StaticComposition, TheCanvasIsDrawnAtTheDrawnRectangle)
{
    ImageObjectStatic object;
    FiveParts(object);
    EXPECT_NE(DrawnAt(object, 4, 4) >> 24, 0u);
    EXPECT_EQ(DrawnAt(object, 9, 4), kClear);
    EXPECT_TRUE(object.HitTest(4, 4));
    EXPECT_FALSE(object.HitTest(9, 4));
    object.mVisible = false;
    EXPECT_EQ(DrawnAt(object, 4, 4), kClear);

    ImageObjectStatic empty;
    empty.Reset(10, 10);
    EXPECT_EQ(DrawnAt(empty, 4, 4), kClear); // no parts: nothing to draw
    // Reset was not called here, so there is no canvas to measure or hit.
    ImageObjectStatic noCanvas;
    EXPECT_FALSE(noCanvas.HitTest(0, 0));
    EXPECT_EQ(noCanvas.GetWidth(), 0);
}

// A frozen object draws its parts one by one, whatever its mode, visibility and tint, and
// leaves the canvas alone.
TEST_F(StaticComposition, AFrozenObjectDrawsItsPartsThroughATranslation)
{
    ImageObjectStatic object;
    object.Reset(48, 8);
    // Set before the parts are added, as adding would otherwise draw them onto the canvas.
    object.mFrozen = true;
    object.AddPart(Solid(8, 8, 0xFF00FF00), 10, 0, 1.0f);
    object.AddPartScaled(Solid(8, 8, 0xFF00FF00), 30, 0, 1.0f);
    EXPECT_EQ(PixelAt(*object.mCanvas, 14, 4), kClear);
    EXPECT_EQ(PixelAt(*object.mCanvas, 34, 4), kClear);
    object.mVisible = false;
    object.mHighlightMode = ImageObject::HIGHLIGHT_GRAY;
    object.mAlpha = 0;

    auto target = Target(96, 32, kClear);
    Kite::Graphics graphics(target.get());
    graphics.Translate(1.5f, 0);
    object.SetPosition(20.75f, 10.0f, true);
    object.Draw(&graphics);
    // The first part at 1.5 + 20 + 10, truncated.
    EXPECT_EQ(PixelAt(*target, 30, 14), kClear);
    // 1.5 + 20 + 10 = 31.5 gives 31. With the fraction of 20.75 kept, the sum would be 32.25 and
    // this pixel clear.
    EXPECT_NE(PixelAt(*target, 31, 14) >> 24, 0u);
    EXPECT_NE(PixelAt(*target, 38, 14) >> 24, 0u);
    EXPECT_EQ(PixelAt(*target, 39, 14), kClear);
    EXPECT_NE(PixelAt(*target, 51, 14) >> 24, 0u);
    // The translation is given back.
    graphics.SetColor(Kite::Color::White);
    // The caller's own translation of 1.5 must still be in force, which puts the square at x = 1.
    graphics.FillRect(0, 0, 1, 1);
    EXPECT_EQ(PixelAt(*target, 1, 0) >> 24, 0xFFu);

    // Its pixel test looks at each part at its own offset.
    EXPECT_TRUE(object.HitTest(31, 14));
    EXPECT_TRUE(object.HitTest(51, 14));
    // Hit tests leave the Graphics translation out: the parts lie at 30 to 37 and 50 to 57, and
    // (22, 10) is before both.
    EXPECT_FALSE(object.HitTest(22, 10));
}

TEST_F(StaticComposition, RecomposeOnDrawComposesFirst)
{
    ImageObjectStatic object;
    FiveParts(object);
    object.Compose(1);
    EXPECT_EQ(CanvasShows(object), (std::vector<bool>{true, false, false, false, false}));
    object.mRecomposeOnDraw = true;
    // (24, 4) is in the third part, which is on the canvas only if the draw composed the whole
    // list first.
    EXPECT_NE(DrawnAt(object, 24, 4) >> 24, 0u);
    EXPECT_EQ(CanvasShows(object), (std::vector<bool>{true, true, true, true, true}));
}

} // namespace
