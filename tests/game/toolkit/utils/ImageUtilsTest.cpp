/*
 * Checks rectangle intersection and containment, the per-pixel hit test, and the two functions
 * that make a mirrored or flipped copy of an image. The image tests share Fill, which writes rows
 * of pixels straight into a memory image. The hit test takes the image's position and a point and
 * answers from the alpha of the pixel under that point. The copy tests run in a fixture that
 * brings up the display first, because the copies belong to it, and then fills a 3 x 2 source
 * whose six pixels all differ, so a wrong order shows.
 */
#include "game/toolkit/ImageUtils.h"
#include "framework/graphics/FloatRect.h"
#include "framework/graphics/Image.h"
#include "framework/graphics/Rect.h"
#include "framework/graphics/display/DDImage.h"
#include "framework/graphics/memory/MemoryImage.h"
#include "tests/support/DisplayTestApplication.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using Kite::FloatRect;
using Kite::Rect;

TEST(RectIntersection, TouchingRectanglesKeepAZeroWidth)
{
    // The shared x range runs from 10 to 10 and the y range from 0 to 5, so the result has width 0
    // but keeps its place and height.
    EXPECT_EQ(Rect::Intersection(Rect(0, 0, 10, 10), Rect(10, 0, 5, 5)), Rect(10, 0, 0, 5));
    EXPECT_EQ(Rect::Intersection(Rect(0, 0, 10, 10), Rect(0, 10, 5, 5)), Rect(0, 10, 5, 0));
    // With a gap, the left edge 11 lies beyond the right edge 10; the result is the rectangle of
    // zeros, not one of width -1.
    EXPECT_EQ(Rect::Intersection(Rect(0, 0, 10, 10), Rect(11, 0, 5, 5)), Rect(0, 0, 0, 0));
}

TEST(FloatRectContains, LeftAndTopEdgesInRightAndBottomOut)
{
    // The last two numbers are width and height, so the right edge is 10 + 30 = 40 and the bottom
    // edge 20 + 40 = 60.
    const FloatRect rect(10.0f, 20.0f, 30.0f, 40.0f);
    struct Case
    {
        float mX;
        float mY;
        bool mInside;
    };
    const Case cases[] = {
        {10.0f, 30.0f, true},   // left edge
        {9.99f, 30.0f, false},  // just left of it
        {39.99f, 30.0f, true},  // just inside the right edge
        {40.0f, 30.0f, false},  // right edge
        {20.0f, 20.0f, true},   // top edge
        {20.0f, 19.99f, false}, // just above it
        {20.0f, 59.99f, true},  // just inside the bottom edge
        {20.0f, 60.0f, false},  // bottom edge
        {10.0f, 20.0f, true},   // top-left corner
        {40.0f, 60.0f, false},  // bottom-right corner
    };
    for (const Case& c : cases)
        EXPECT_EQ(rect.Contains(c.mX, c.mY), c.mInside) << c.mX << ", " << c.mY;
    EXPECT_FALSE(FloatRect().Contains(0.0f, 0.0f));
}

// Fills a memory image from rows of pixels.
void Fill(Kite::MemoryImage& image, int width, int height, const std::vector<uint32_t>& pixels)
{
    image.Create(width, height);
    // The pixels are copied row after row without a size check, so the list must not hold more
    // than width * height entries.
    std::copy(pixels.begin(), pixels.end(), image.GetBits());
    // The bits were written through a bare pointer, so the image has to be told that they changed.
    image.MarkBitsModified();
}

TEST(ImagePixelHit, TestsXAgainstTheWidthAndYAgainstTheHeight)
{
    Kite::MemoryImage image(nullptr);
    // The image is much taller than wide, so a test that mixed up the two sizes would turn down
    // row 35 for being beyond 10. The background is white with alpha 0, so a hit decided by colour
    // instead of alpha would show too.
    std::vector<uint32_t> pixels(10 * 40, 0x00FFFFFFu);
    pixels[35 * 10 + 7] = 0xFF000000u; // row 35, column 7
    // An alpha of 1 is enough for a hit.
    pixels[0] = 0x01000000u;           // barely opaque corners
    pixels[9] = 0x80000000u;
    pixels[39 * 10] = 0x80000000u;
    pixels[39 * 10 + 9] = 0x80000000u;
    Fill(image, 10, 40, pixels);

    // A position away from the origin makes the test subtract it: the point 107, 235 is column 7,
    // row 35.
    const int left = 100;
    const int top = 200;
    struct Case
    {
        const char* mName;
        int mX;
        int mY;
        bool mHit;
    };
    const Case cases[] = {
        {"opaque pixel in row 35", left + 7, top + 35, true},
        {"transparent neighbour", left + 6, top + 35, false},
        {"top-left corner", left, top, true},
        {"top-right corner", left + 9, top, true},
        {"bottom-left corner", left, top + 39, true},
        {"bottom-right corner", left + 9, top + 39, true},
        {"left of the image", left - 1, top, false},
        {"right of the image", left + 10, top, false},
        {"above the image", left, top - 1, false},
        {"below the image", left, top + 40, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Kite::ImagePixelHit(&image, left, top, c.mX, c.mY), c.mHit) << c.mName;
    // INT32_MAX - INT32_MIN does not fit in 32 bits, so the offset of the point from the image
    // must not be worked out in plain int.
    EXPECT_FALSE(Kite::ImagePixelHit(&image, INT32_MIN, 0, INT32_MAX, 0));
}

TEST(ImagePixelHit, NoImageOrNoMemoryImageIsNoHit)
{
    EXPECT_FALSE(Kite::ImagePixelHit(nullptr, 0, 0, 0, 0));
    // The point lies inside the 4 x 4 size, so it is the lack of readable pixels that makes this a
    // miss.
    Kite::Image plain;
    plain.mWidth = 4;
    plain.mHeight = 4;
    EXPECT_FALSE(Kite::ImagePixelHit(&plain, 0, 0, 1, 1));
}

class MirrorFlip : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(mApp.InitDisplay(true), Kite::DisplayInterface::RESULT_OK);
        // 3 x 2:  A B C
        //         D E F
        Fill(mSource, 3, 2, {kA, kB, kC, kD, kE, kF});
    }

    static std::vector<uint32_t> Pixels(Kite::MemoryImage& image)
    {
        const uint32_t* bits = image.GetBits();
        return std::vector<uint32_t>(bits, bits + image.GetPixelCount());
    }

    // The alphas range from 0 to 0xFF, and kC has colour under alpha 0: a copy must keep each
    // pixel bit for bit, the invisible ones included.
    static constexpr uint32_t kA = 0xFF0000AAu, kB = 0x800000BBu, kC = 0x000000CCu;
    static constexpr uint32_t kD = 0xFF0000DDu, kE = 0x100000EEu, kF = 0xFF0000FFu;

    TestSupport::DisplayTestApplication mApp;
    Kite::MemoryImage mSource{nullptr};
};

TEST_F(MirrorFlip, MirrorReversesEachRowAndFlipTheRowOrder)
{
    // A fresh image of that size, for the change count a copy starts from.
    Kite::DDImage untouched;
    untouched.Create(3, 2);
    // Asking for the bits is part of the baseline, so a copy has to count at least one change
    // beyond being created and having its bits fetched.
    untouched.GetBits();
    struct Case
    {
        const char* mName;
        std::unique_ptr<Kite::DDImage> (*mMake)(Kite::Image*);
        std::vector<uint32_t> mPixels;
    };
    const Case cases[] = {
        {"mirrored", &Kite::MakeMirroredImage, {kC, kB, kA, kF, kE, kD}},
        {"flipped", &Kite::MakeFlippedImage, {kD, kE, kF, kA, kB, kC}},
    };
    for (const Case& c : cases) {
        const std::unique_ptr<Kite::DDImage> copy = c.mMake(&mSource);
        ASSERT_NE(copy, nullptr) << c.mName;
        // The source was made with a null display, so the copy cannot have taken its display from
        // there.
        EXPECT_EQ(copy->GetDisplay(), &mApp.DD()) << c.mName;
        EXPECT_EQ(copy->GetWidth(), 3) << c.mName;
        EXPECT_EQ(copy->GetHeight(), 2) << c.mName;
        EXPECT_EQ(Pixels(*copy), c.mPixels) << c.mName;
        EXPECT_GT(copy->mChangeCount, untouched.mChangeCount) << c.mName;
        // The copy is built beside the source, whose pixels must stay in their order.
        EXPECT_EQ(Pixels(mSource), (std::vector<uint32_t>{kA, kB, kC, kD, kE, kF})) << c.mName;
    }
}

TEST_F(MirrorFlip, NoSourceOrNoMemoryImageGivesNull)
{
    EXPECT_EQ(Kite::MakeMirroredImage(nullptr), nullptr);
    EXPECT_EQ(Kite::MakeFlippedImage(nullptr), nullptr);
    Kite::Image plain;
    plain.mWidth = 3;
    plain.mHeight = 2;
    EXPECT_EQ(Kite::MakeMirroredImage(&plain), nullptr);
    EXPECT_EQ(Kite::MakeFlippedImage(&plain), nullptr);
}

} // namespace
