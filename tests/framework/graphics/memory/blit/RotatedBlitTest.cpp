/*
 * Checks the rotating and subpixel blits from their parts up to whole pictures. SolveSpan is
 * tested alone on 16.16 positions and GetRotatedBounds on its clipped box; the blits are then run
 * mainly at angle 0, where the expected pixels can be worked out by hand. SubpixelWeight and
 * SubpixelBlend model that case: the first turns a source alpha into a weight, the second mixes
 * source and destination with it. The last test uses real angles and checks only that drawing
 * keeps within the clip.
 */
#include "framework/graphics/memory/RotatedBlit.h"
#include "framework/graphics/BlitGeometry.h"
#include "framework/graphics/memory/MemoryImage.h"
#include "tests/framework/graphics/memory/blit/BlitReference.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace Kite;
using namespace BlitReference;

TEST(RotatedBlit, SpanLimitsPerRow)
{
    struct Case
    {
        // p is the source position at the start of the row, d its step per destination pixel, both
        // in 16.16, and n the source size in whole pixels.
        int64_t p, d, n;
        bool drawn;
        int64_t first, last;
    };
    const Case cases[] = {
        // Angle 0 from column 0: the first column and the last one are left out.
        {0, 0x10000, 10, true, 1, 8},
        {0x8000, 0x10000, 10, true, 0, 8},
        {9 * 0x10000, 0x10000, 10, false, 0, 0},  // starts in the last column
        {-3 * 0x10000, 0x10000, 10, true, 4, 11}, // enters from the left
        {8 * 0x10000, -0x10000, 10, true, 0, 7},  // walks leftwards, column 0 left out
        {-1, -0x10000, 10, false, 0, 0},
        {5 * 0x10000, 0, 10, true, 0, 100}, // no step: the whole row or nothing
        {9 * 0x10000, 0, 10, false, 0, 0},
        {-1, 0, 10, false, 0, 0},
    };
    for (const Case& c : cases) {
        // The limits go in as the whole row, 0 to 100, and come back narrowed. Starting at -3 with
        // step 1 and size 10, pixel 4 samples position 1 and pixel 11 samples position 8, the
        // first and last ones accepted.
        int64_t first = 0;
        int64_t last = 100;
        const bool drawn = RotatedBlit::SolveSpan(c.p, c.d, c.n, first, last);
        EXPECT_EQ(drawn, c.drawn) << c.p << " " << c.d;
        // The limits are compared only when a span exists; after a false return the test expects
        // nothing of them.
        if (drawn && c.drawn) {
            EXPECT_EQ(first, c.first) << c.p << " " << c.d;
            EXPECT_EQ(last, c.last) << c.p << " " << c.d;
        }
    }
}

TEST(RotatedBlit, Bounds)
{
    FloatRect box;
    // A quarter turn about (5, 2) swaps the half sizes 5 and 2, so the box spans x from 3 to 7 and
    // y from -3 to 7. The clip cuts y at 0, which leaves a height of 7.
    ASSERT_TRUE(
        GetRotatedBounds(0, 0, Rect(0, 0, 10, 4), Rect(0, 0, 100, 100), 3.1415927 / 2, 5, 2, box));
    EXPECT_NEAR(box.mX, 3, 1e-4);
    EXPECT_NEAR(box.mY, 0, 1e-4);
    EXPECT_NEAR(box.mWidth, 4, 1e-4);
    EXPECT_NEAR(box.mHeight, 7, 1e-4);
    // Only the size of the source rectangle matters here: its origin (7, 7) does not shift the
    // box.
    ASSERT_TRUE(GetRotatedBounds(2.5f, 3, Rect(7, 7, 4, 6), Rect(0, 0, 100, 100), 0, 0, 0, box));
    EXPECT_EQ(box, FloatRect(2.5f, 3, 4, 6));

    FloatRect untouched(1, 2, 3, 4);
    EXPECT_FALSE(
        GetRotatedBounds(0, 0, Rect(0, 0, 10, 4), Rect(50, 50, 10, 10), 0.3, 5, 2, untouched));
    EXPECT_EQ(untouched, FloatRect(1, 2, 3, 4));
}

// At angle 0 and whole-pixel positions every sample sits at fraction 1/65536: the top-left
// neighbour alone weighs ((0xFFFF * 0xFFFF) >> 16) * alpha >> 16.
uint32_t SubpixelWeight(uint32_t alpha)
{
    // The product 0xFFFE0001 still fits in 32 bits. Alpha 255 gives 254 and alpha 128 gives 127,
    // so even an opaque source never reaches full weight.
    return ((0xFFFFu * 0xFFFFu >> 16) * alpha) >> 16;
}

uint32_t SubpixelBlend(uint32_t d, uint32_t s, uint32_t weight)
{
    const uint32_t sc[3] = {C(s, 16) * weight, C(s, 8) * weight, C(s, 0) * weight};
    // From 251 up the destination is dropped and the result is opaque. An opaque source, at weight
    // 254, takes this path and comes out slightly darker.
    if (weight >= 251)
        return Join(255, sc[0] >> 8, sc[1] >> 8, sc[2] >> 8);
    const uint32_t da = C(d, 24);
    const uint32_t k = 256 - weight;
    // Combined coverage on a scale of 256. Destination alpha 0xC0 and weight 127 give k = 129 and
    // 256 - (64 * 129 >> 8) = 224, stored as alpha 223. It is zero only if destination alpha and
    // weight are both 0, so callers must avoid that pair before the division below.
    const uint32_t out = 256 - (((256 - da) * k) >> 8);
    uint32_t channels[3];
    for (int i = 0; i < 3; ++i)
        channels[i] = ((((C(d, 16 - 8 * i) * da) >> 8) * k) + sc[i]) / out;
    return Join(out - 1, channels[0], channels[1], channels[2]);
}

TEST(RotatedBlit, AtAngleZeroTheSubpixelBlitLeavesAFrame)
{
    const int w = 6;
    const int h = 4;
    std::vector<uint32_t> source;
    // Every third pixel is half transparent, so both paths of SubpixelBlend are used. The others
    // differ in colour, which exposes a sample taken from the wrong place.
    for (int i = 0; i < w * h; ++i)
        source.push_back(i % 3 == 0 ? 0x80FF4020
                                    : 0xFF000000 | static_cast<uint32_t>(i * 0x030507));
    auto sprite = MakeImage(w, h, source);
    const uint32_t background = 0xC0204060;
    auto image = Filled(10, 8, background);
    image->BltSubpixel(sprite.get(), 2, 1, Rect(0, 0, w, h), Rect(0, 0, 10, 8), Color::White, 0);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 10; ++x) {
            const int sx = x - 2;
            const int sy = y - 1;
            uint32_t expected = background;
            // The frame is uneven: the first and last columns and the bottom row are left out, but
            // the top row is drawn. For this 6 x 4 sprite that leaves columns 1 to 4 and rows 0 to
            // 2.
            if (sx >= 1 && sx <= w - 2 && sy >= 0 && sy <= h - 2) {
                const uint32_t s = source[sy * w + sx];
                expected = SubpixelBlend(background, s, SubpixelWeight(C(s, 24)));
            }
            ASSERT_EQ(image->mBits[y * 10 + x], expected) << x << "," << y;
        }
    }
}

TEST(RotatedBlit, TintAndAdditiveAtAngleZero)
{
    const uint32_t s = 0xFFC08040;
    auto sprite = Filled(4, 3, s);
    const Color tint(100, 200, 50, 128);
    auto image = Filled(4, 3, 0xFF101010);
    image->BltSubpixel(sprite.get(), 0, 0, Rect(0, 0, 4, 3), Rect(0, 0, 4, 3), tint, 0);
    // The tint's alpha halves the weight from 254 to 127, which takes the blend below the opaque
    // shortcut.
    const uint32_t weight = (SubpixelWeight(255) * 128) >> 8;
    // Tint channels are raised by 1 before the shift, so 255 would leave a colour unchanged. Red
    // is 192 * 127 * 101 >> 8 = 9620, and the blend below gives (15 * 129 + 9620) / 256 = 45.
    const uint32_t tinted[3] = {(C(s, 16) * weight * 101) >> 8, (C(s, 8) * weight * 201) >> 8,
                                (C(s, 0) * weight * 51) >> 8};
    const uint32_t k = 256 - weight;
    const uint32_t d = 0xFF101010;
    const uint32_t expected = Join(255, ((((0x10 * 255) >> 8) * k) + tinted[0]) / 256,
                                   ((((0x10 * 255) >> 8) * k) + tinted[1]) / 256,
                                   ((((0x10 * 255) >> 8) * k) + tinted[2]) / 256);
    EXPECT_EQ(image->mBits[1], expected);
    EXPECT_EQ(image->mBits[0], d);

    auto added = Filled(4, 3, 0x40F01010);
    added->BltSubpixel(sprite.get(), 0, 0, Rect(0, 0, 4, 3), Rect(0, 0, 4, 3), Color::White, 1);
    const uint32_t w = SubpixelWeight(255);
    // Additive mode keeps the destination alpha 0x40. Red would be 240 + 190 and is capped at 255;
    // green and blue reach 143 and 79.
    EXPECT_EQ(added->mBits[1], Join(0x40, std::min<uint32_t>(0xF0 + ((0xC0 * w) >> 8), 255),
                                    0x10 + ((0x80 * w) >> 8), 0x10 + ((0x40 * w) >> 8)));
    EXPECT_EQ(added->mBits[0], 0x40F01010u);
}

TEST(RotatedBlit, ACelInALowerRowSamplesThatCel)
{
    // A strip of 2 x 2 cels of 4 x 2 pixels, each cel one colour.
    const uint32_t colors[4] = {0xFF110000, 0xFF002200, 0xFF000033, 0xFF444444};
    std::vector<uint32_t> strip(8 * 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x)
            strip[y * 8 + x] = colors[(y / 2) * 2 + x / 4];
    auto sprite = MakeImage(8, 4, strip);
    auto image = Filled(4, 2, 0xFF000000);
    // The source rectangle picks the lower right cel, colour 0x444444. With the frame left out of
    // a 4 x 2 cel, only columns 1 and 2 of the top row are drawn.
    image->BltWithRotation(sprite.get(), 0, 0, Rect(4, 2, 4, 2), Rect(0, 0, 4, 2), Color::White, 0,
                           0.0, 0, 0);
    const uint32_t w = SubpixelWeight(255);
    const uint32_t expected = Join(255, (0x44 * w) >> 8, (0x44 * w) >> 8, (0x44 * w) >> 8);
    EXPECT_EQ(image->mBits[1], expected);
    EXPECT_EQ(image->mBits[2], expected);
}

TEST(RotatedBlit, StaysInsideTheClipAndTheSource)
{
    auto sprite = Filled(16, 16, 0xFFFFFFFF);
    auto image = Filled(20, 20, 0xFF000000);
    const Rect clip(5, 5, 6, 6);
    // The image is not reset between angles, so a stray pixel from any of the ten blits is still
    // there for the scan below.
    for (double angle : {0.3, 1.0, 2.5, -0.7, 3.1415927}) {
        image->BltWithRotation(sprite.get(), 2.3f, 1.7f, Rect(0, 0, 16, 16), clip, Color::White, 0,
                               angle, 8, 8);
        // A source rectangle hanging off the picture reads only the picture.
        image->BltWithRotation(sprite.get(), 2.3f, 1.7f, Rect(-4, -4, 24, 24), clip, Color::White,
                               1, angle, 12, 12);
    }
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 20; ++x) {
            if (x < 5 || x >= 11 || y < 5 || y >= 11) {
                ASSERT_EQ(image->mBits[y * 20 + x], 0xFF000000u) << x << "," << y;
            }
        }
    }
    // Guards against passing because nothing was drawn at all.
    EXPECT_NE(image->mBits[8 * 20 + 8], 0xFF000000u);
}

} // namespace
