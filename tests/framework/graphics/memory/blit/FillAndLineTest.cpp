/*
 * Checks rectangle fills, masked span fills and line drawing on a memory image by comparing its
 * pixels with values worked out in the test. Each case starts from a freshly built image, draws,
 * and compares the packed ARGB words exactly, so a rounding change of one step in a blend fails.
 * Blended fills are predicted with FillOver from the shared reference helpers, while stepped lines
 * carry their own arithmetic because they round differently. Axis-aligned lines are checked
 * against FillRect instead of numbers.
 */
#include "framework/graphics/memory/MemoryImage.h"
#include "tests/framework/graphics/memory/blit/BlitReference.h"

#include <gtest/gtest.h>

namespace {

using namespace Kite;
using namespace BlitReference;

// Used as a 4 x 2 image. The alphas run from 0 through partial values to 255, so a composite that
// is right only over opaque pixels fails.
const std::vector<uint32_t> kDestination = {0xFF336699, 0x00000000, 0x80112233, 0xFFFFFFFF,
                                            0x40FF0000, 0xFF000000, 0x01ABCDEF, 0xC0808080};

TEST(Fill, OpaqueStoresAndTranslucentComposites)
{
    auto image = MakeImage(4, 2, kDestination);
    // Mode 1 is passed on purpose: with alpha 255 the colour is stored as it is, even over the
    // transparent pixel at index 1. Columns 1 and 2 of both rows are indices 1, 2, 5 and 6.
    image->FillRect(Rect(1, 0, 2, 2), Color(10, 20, 30, 255), 1);
    std::vector<uint32_t> expected = kDestination;
    for (int i : {1, 2, 5, 6})
        expected[i] = 0xFF0A141E;
    EXPECT_EQ(Pixels(*image), expected);

    image = MakeImage(4, 2, kDestination);
    const Color color(200, 100, 50, 128);
    image->FillRect(Rect(0, 0, 4, 2), color, 0);
    expected.clear();
    for (uint32_t d : kDestination)
        expected.push_back(FillOver(d, color.ToARGB(), 128));
    EXPECT_EQ(Pixels(*image), expected);

    // Alpha 0 changes nothing, whatever the mode.
    image = MakeImage(4, 2, kDestination);
    // The count is taken after the image is built, so the check below shows that an invisible fill
    // does not even mark the image as changed.
    const int count = image->mChangeCount;
    image->FillRect(Rect(0, 0, 4, 2), Color(255, 255, 255, 0), 1);
    EXPECT_EQ(Pixels(*image), kDestination);
    EXPECT_EQ(image->mChangeCount, count);

    image->ClearRect(Rect(2, 1, 2, 1));
    expected = kDestination;
    expected[6] = expected[7] = 0;
    EXPECT_EQ(Pixels(*image), expected);
}

TEST(Fill, MaskedSpans)
{
    auto image = Filled(6, 3, 0xFF000000);
    // Coverage of a 6 x 3 area whose origin is (1, 1) in the image.
    std::vector<uint8_t> coverage(18, 0);
    // The largest value is 17 * 15 = 255, so the cast loses nothing.
    for (size_t i = 0; i < coverage.size(); ++i)
        coverage[i] = static_cast<uint8_t>(i * 15);
    // The first span starts where the coverage is 0 (index 0): it still draws the rest at the
    // right places.
    const Span spans[] = {{1, 1, 4}, {2, 2, 3}};
    const Color color(255, 255, 255, 200);
    image->FillSpansMasked(spans, 2, color, 1, coverage.data(), 1, 1, 6, 3);
    std::vector<uint32_t> expected(18, 0xFF000000);
    for (const Span& s : spans) {
        for (int i = 0; i < s.mWidth; ++i) {
            // Coverage is indexed from its own origin (1, 1), so one row and one column come off
            // the image position. The first span reads indices 0 to 3 (coverage 0, 15, 30, 45),
            // the second 7 to 9 (105, 120, 135).
            const uint8_t m = coverage[(s.mY - 1) * 6 - 1 + s.mX + i];
            // Adding 1 lets coverage 255 keep the full alpha of 200. Coverage 15 gives 3200 >> 8 =
            // 12, and coverage 0 gives 200 >> 8 = 0, which must leave the pixel alone.
            const uint32_t a = (200 * (m + 1u)) >> 8;
            uint32_t& d = expected[s.mY * 6 + s.mX + i];
            if (a > 0)
                d = FillOver(d, color.ToARGB(), a);
        }
    }
    EXPECT_EQ(Pixels(*image), expected);
    EXPECT_EQ(image->mBits[7], 0xFF000000u) << "coverage 0 draws nothing";
    EXPECT_NE(image->mBits[8], 0xFF000000u);
}

TEST(Line, HorizontalAndVerticalLinesAreOnePixelFills)
{
    auto line = Filled(5, 5, 0xFF000000);
    auto fill = Filled(5, 5, 0xFF000000);
    const Color color(10, 200, 30, 100);
    // The ends come in reverse order and with fractions: 3.7 and 0.5 cut down to columns 3 and 0,
    // both included, hence a width of 4. The vertical line below covers rows 2 to 4 in the same
    // way. The two lines share no pixel, so no blend is applied twice.
    line->DrawLine(3.7, 1.2, 0.5, 1.2, color, 1);
    fill->FillRect(Rect(0, 1, 4, 1), color, 1);
    line->DrawLineAntialiased(2.2, 4.9, 2.2, 2.0, color, 5);
    fill->FillRect(Rect(2, 2, 1, 3), color, 5);
    EXPECT_EQ(Pixels(*line), Pixels(*fill));
}

TEST(Line, SteppedLinesBlendAndAdd)
{
    struct Case
    {
        const char* what;
        Color color;
        int mode;
    };
    const Case cases[] = {
        {"opaque", Color(200, 100, 50, 255), 0},
        {"translucent", Color(200, 100, 50, 77), 0},
        {"additive", Color(200, 100, 50, 128), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto image = Filled(6, 6, 0x80406080);
        // A diagonal from (0.5, 4.9) up to (4.2, 0.3): pixels (0, 4), (1, 3), ... (4, 0).
        image->DrawLine(0.5, 4.9, 4.2, 0.3, c.color, c.mode);
        for (int y = 0; y < 6; ++y) {
            for (int x = 0; x < 6; ++x) {
                const uint32_t d = 0x80406080;
                uint32_t expected = d;
                if (x + y == 4) {
                    const uint32_t channels[3] = {static_cast<uint32_t>(c.color.mRed),
                                                  static_cast<uint32_t>(c.color.mGreen),
                                                  static_cast<uint32_t>(c.color.mBlue)};
                    const uint32_t a = static_cast<uint32_t>(c.color.mAlpha);
                    uint32_t out[3];
                    for (int i = 0; i < 3; ++i) {
                        const uint32_t dc = C(d, 16 - 8 * i);
                        // For red, 64 in the destination and 200 in the colour, additive gives 64
                        // + 200 * 128 / 255 = 164. Opaque ignores the destination and gives 199,
                        // not 200, because of the shift by 8. Translucent gives 45 + 60 = 105.
                        if (c.mode == 1)
                            out[i] = std::min<uint32_t>(dc + channels[i] * a / 255, 255);
                        else if (a == 255)
                            out[i] = (channels[i] * 255 + 127) >> 8;
                        else
                            out[i] = ((dc * (256 - a) + 127) >> 8) +
                                     ((((channels[i] * a + 128) >> 8) * 255 + 127) >> 8);
                    }
                    // Touched pixels end with alpha 255 in all three cases, although the
                    // destination started at 0x80.
                    expected = Join(255, out[0], out[1], out[2]);
                }
                ASSERT_EQ(image->mBits[y * 6 + x], expected) << x << "," << y;
            }
        }
    }
}

TEST(Line, ShallowSteppedLineTakesOnePixelPerColumn)
{
    auto image = Filled(7, 3, 0xFF000000);
    // Seven columns and only three rows, so x is the stepping axis. The test fixes both end pixels
    // and one pixel per column, but not the columns where y moves on.
    image->DrawLine(0, 0, 6, 2, Color(255, 255, 255, 255), 0);
    int lit = 0;
    for (int x = 0; x < 7; ++x) {
        int inColumn = 0;
        for (int y = 0; y < 3; ++y)
            inColumn += image->mBits[y * 7 + x] != 0xFF000000u;
        EXPECT_EQ(inColumn, 1) << "column " << x;
        lit += inColumn;
    }
    EXPECT_EQ(lit, 7);
    EXPECT_NE(image->mBits[0], 0xFF000000u);
    EXPECT_NE(image->mBits[2 * 7 + 6], 0xFF000000u);
}

TEST(Line, AntialiasedLineSharesCoverageBetweenTwoPixels)
{
    auto image = Filled(6, 4, 0xFF000000);
    const Color color(255, 255, 255, 255);
    // Slope 1/2 in 16.16: the error runs 0, 0x8000, 0, 0x8000, 0.
    image->DrawLineAntialiased(0, 0, 4, 2, color, 0);
    std::vector<uint32_t> expected(24, 0xFF000000);
    const uint32_t white = 0xFFFFFFFF;
    // Blends in place, so each pixel may be put only once for the result to match a single pass of
    // the line.
    const auto put = [&](int x, int y, uint32_t coverage) {
        uint32_t& d = expected[y * 6 + x];
        d = FillOver(d, white, coverage);
    };
    put(0, 0, 255);
    // An error of 0x8000 gives the lower pixel 0x8000 >> 8 = 128 and the upper one the remaining
    // 127. With error 0 one pixel takes all 255.
    put(1, 0, 127);
    put(1, 1, 128);
    put(2, 1, 255);
    put(3, 1, 127);
    put(3, 2, 128);
    put(4, 2, 255);
    EXPECT_EQ(Pixels(*image), expected);

    // A translucent colour scales each coverage by its alpha; other modes draw nothing.
    auto faint = Filled(6, 4, 0xFF000000);
    faint->DrawLineAntialiased(0, 0, 4, 2, Color(255, 255, 255, 128), 0);
    // Pixel 1 has coverage 127, and 127 * 128 >> 8 leaves 63.
    EXPECT_EQ(faint->mBits[1], FillOver(0xFF000000, white, (127 * 128) >> 8));
    auto none = Filled(6, 4, 0xFF000000);
    none->DrawLineAntialiased(0, 0, 4, 2, color, 1);
    EXPECT_EQ(Pixels(*none), std::vector<uint32_t>(24, 0xFF000000));
}

} // namespace
