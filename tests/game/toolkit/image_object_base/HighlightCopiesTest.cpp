/*
 * Exercises the grey and outline copies that an image object renders of its own picture. A typical
 * test fills an object, calls the two create methods, then reads pixels back from the copies and
 * compares them with a normal draw or with known values. Pictures have to be added before the
 * copies are requested, because an empty object yields none. The later tests turn to side effects:
 * making a copy runs an update on the object itself, so position, flags and the movement, pulse
 * and frame timers are checked afterwards.
 */
#include "framework/graphics/Graphics.h"
#include "framework/graphics/d3d/D3DTextureFormat.h"
#include "framework/graphics/display/DDImage.h"
#include "game/toolkit/ImageObjectSingle.h"
#include "tests/game/toolkit/ImageObjectTestSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace Dulcetta3HelperLib;
using namespace ImageObjectTest;

class ImageObjectCopies : public ToolkitFixture
{
protected:
    // Four 16 x 16 frames: opaque colour squares with a clear column on the right.
    void Frames(ImageObjectSingle& object)
    {
        std::vector<Kite::Image*> frames;
        for (uint32_t i = 0; i < 4; ++i)
            frames.push_back(Picture(16, 16, [i](int x, int) {
                // Adding i changes only the blue byte, from 0x32 to at most 0x35, so the frames
                // differ in colour but share one silhouette. Column 15 is the clear one.
                return x < 15 ? 0xFFC86432u + i : 0u; // (200, 100, 50 + i)
            }));
        object.AddAnimation(frames, nullptr);
    }
};

TEST_F(ImageObjectCopies, GreyCopyHoldsTheLuminanceAndTheOutlineTheWhiteSilhouette)
{
    ImageObjectSingle object;
    Frames(object);
    object.CreateGrayImage(10, 20, 30, 40, 0, 0);
    object.CreateOutlineImage(255, 0, 0, 128, 3);
    ASSERT_NE(object.mGrayImage, nullptr);
    ASSERT_NE(object.mOutlineImage, nullptr);
    EXPECT_EQ(object.mGrayImage->mWidth, 16);
    EXPECT_EQ(object.mGrayImage->mTextureFlags & Kite::kImageFlagPreferA4R4G4B4,
              Kite::kImageFlagPreferA4R4G4B4);
    EXPECT_EQ(object.mOutlineImage->mTextureFlags & Kite::kImageFlagPreferA4R4G4B4,
              Kite::kImageFlagPreferA4R4G4B4);

    // The copies hold the picture as the object draws it.
    Kite::DDImage drawn;
    drawn.Create(16, 16);
    Kite::Graphics graphics(&drawn);
    object.Draw(&graphics);
    // One pixel well inside the square, the bottom right opaque pixel, and one in the clear
    // column.
    for (const Kite::Point p : {Kite::Point(3, 3), Kite::Point(14, 15), Kite::Point(15, 3)}) {
        const uint32_t pixel = PixelAt(drawn, p.mX, p.mY);
        EXPECT_EQ(PixelAt(*object.mGrayImage, p.mX, p.mY), ImageObject::GrayPixel(pixel));
        // The OR whitens the colour but keeps the alpha byte, so a clear pixel becomes 0x00FFFFFF
        // and not 0.
        EXPECT_EQ(PixelAt(*object.mOutlineImage, p.mX, p.mY), pixel | 0x00FFFFFFu);
    }
    EXPECT_EQ(PixelAt(*object.mOutlineImage, 3, 3), 0xFFFFFFFFu);
    EXPECT_EQ(PixelAt(*object.mOutlineImage, 15, 3), 0x00FFFFFFu);
    // The colours passed in are stored beside the copies and not blended into them: the outline
    // was asked for in red, yet its pixels above are white.
    EXPECT_EQ(object.mGrayColor, Kite::Color(10, 20, 30, 40));
    EXPECT_EQ(object.mOutlineColor, Kite::Color(255, 0, 0, 128));
    EXPECT_EQ(object.mOutlineThickness, 3);
    EXPECT_EQ(object.mOpaqueBounds.mLeft, 0);
    EXPECT_EQ(object.mOpaqueBounds.mTop, 0);
    // The bounds are inclusive: 15 opaque columns end at 14, and 16 rows end at 15.
    EXPECT_EQ(object.mOpaqueBounds.mRight, 14);
    EXPECT_EQ(object.mOpaqueBounds.mBottom, 15);
}

TEST(ImageObjectGray, LuminanceRoundsToTheNearestLevelAndKeepsTheAlpha)
{
    struct Case
    {
        uint32_t mPixel;
        uint32_t mGray;
    };
    // The weights are 0.299 for red, 0.587 for green and 0.114 for blue. Rows two and three lie on
    // either side of a half: 0.587 goes up to 1 and 0.114 down to 0, so plain truncation would
    // fail. Clear white stays 0x00FFFFFF, which shows that zero alpha does not wipe the colour.
    const Case cases[] = {
        {0xFFC86432, 0xFF7C7C7C}, // 5.7 + 58.7 + 59.8 = 124.2
        {0xFF000100, 0xFF010101}, // 0.587
        {0x80000001, 0x80000000}, // 0.114
        {0xFF0A141E, 0xFF121212}, // 2.99 + 11.74 + 3.42 = 18.15
        {0x40FF0000, 0x404C4C4C}, // 76.245
        {0x00FFFFFF, 0x00FFFFFF}, {0xFF000000, 0xFF000000},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ImageObject::GrayPixel(c.mPixel), c.mGray) << std::hex << c.mPixel;
}

TEST_F(ImageObjectCopies, NoCopiesOfAnEmptyPicture)
{
    ImageObjectSingle object;
    object.CreateGrayImage(0, 0, 0, 255, 0, 0);
    object.CreateOutlineImage(0, 0, 0, 255, 2);
    EXPECT_EQ(object.mGrayImage, nullptr);
    EXPECT_EQ(object.mOutlineImage, nullptr);
    // The 2 passed in does not reach the field when there is no picture; with frames present, as
    // in the first test, the requested 3 is kept.
    EXPECT_EQ(object.mOutlineThickness, 4);
}

TEST_F(ImageObjectCopies, CopiesKeepThePositionAndTheFlags)
{
    ImageObjectSingle object;
    Frames(object);
    // The fractions make the truncation visible. A caller that needs a position between pixels has
    // to set it again after making copies.
    object.SetPosition(120.75f, 40.5f, false);
    object.mHoverable = true;
    object.mOutlineAlways = true;
    object.CreateOutlineImage(255, 255, 255, 255, 4);
    object.CreateGrayImage(0, 0, 0, 255, 7, 9);
    EXPECT_EQ(object.mX, 120.0f); // restored truncated
    EXPECT_EQ(object.mY, 40.0f);
    EXPECT_TRUE(object.mHoverable);
    EXPECT_TRUE(object.mOutlineAlways);
    // Nothing has ticked the object and SetPosition was told not to place the rectangle, so the
    // copy calls themselves left it here, at the restored position.
    EXPECT_EQ(object.mDrawnRect, Kite::FloatRect(120, 40, 16, 16));
}

// The grey copy is drawn with the object at the given point of the copy, the outline always
// at its origin.
TEST_F(ImageObjectCopies, TheGreyCopyIsDrawnAtTheGivenPoint)
{
    ImageObjectSingle object;
    object.AddImage(Solid(8, 8, 0xFFFFFFFF));
    object.SetPosition(30, 30, false);
    object.CreateGrayImage(0, 0, 0, 255, 3, 2);
    object.CreateOutlineImage(0, 0, 0, 255, 1);
    // The square's first pixel lands on (3, 2), so (2, 4) lies just left of it and (4, 1) just
    // above. The object's own position of (30, 30) plays no part.
    EXPECT_EQ(PixelAt(*object.mGrayImage, 2, 4), kClear);
    EXPECT_EQ(PixelAt(*object.mGrayImage, 4, 1), kClear);
    EXPECT_NE(PixelAt(*object.mGrayImage, 3, 2), kClear);
    EXPECT_NE(PixelAt(*object.mOutlineImage, 0, 0) >> 24, 0u);
    EXPECT_EQ(object.mX, 30.0f);
}

// Making a copy runs one whole update of the object: a playing object's frame timer counts.
TEST_F(ImageObjectCopies, ACopyTicksThePlayingObjectOnce)
{
    ImageObjectSingle object;
    Frames(object);
    // Play has to come first here, so that the update inside the copy finds a running timer. The
    // next test uses the opposite order.
    object.Play(false);
    object.CreateGrayImage(0, 0, 0, 255, 0, 0);
    EXPECT_EQ(object.mFrameTimer.mCounter, 1);
}

// The game's objects make their copies first and move afterwards: the copies leave every
// timeline as it is on a fresh object.
TEST_F(ImageObjectCopies, AnObjectWithCopiesMadeFirstWalksPulsesAndAnimatesOnTime)
{
    ImageObjectSingle object;
    Frames(object);
    object.CreateGrayImage(0, 0, 0, 255, 0, 0);
    object.CreateOutlineImage(255, 255, 255, 200, 4);

    object.MoveTo(100, 0, 0, 0, 20, 20);
    object.StartPulse(2.0f, 100, 1);
    object.Play(false);
    ASSERT_EQ(object.mPath.size(), 6u);
    std::vector<int> stepTicks;
    std::vector<float> scales;
    int finishedAt = 0;
    for (int tick = 1; tick <= 45; ++tick) {
        // A step is recognised by the queue changing length during the tick.
        const size_t queued = object.mPath.size();
        Tick(object);
        if (object.mPath.size() != queued)
            stepTicks.push_back(tick);
        if (tick % 10 == 0)
            scales.push_back(object.mScale);
        if (object.mFinished && finishedAt == 0)
            finishedAt = tick;
    }
    // A tick left over in a timer from the copies would shift these numbers. The pulse has 10-tick
    // periods, hence the sampling at every tenth tick, and 40 fits four frames of ten ticks each.
    EXPECT_EQ(stepTicks, (std::vector<int>{1, 3, 5, 7, 9, 11}));
    EXPECT_TRUE(object.mArrived);
    EXPECT_EQ(object.mX, 100.0f);
    EXPECT_EQ(scales, (std::vector<float>{1.5f, 2.0f, 1.5f, 1.0f}));
    EXPECT_EQ(finishedAt, 40);
    EXPECT_EQ(object.mFrame, 3);
    EXPECT_EQ(object.mDrawnRect, Kite::FloatRect(100, 0, 16, 16));
}

} // namespace
