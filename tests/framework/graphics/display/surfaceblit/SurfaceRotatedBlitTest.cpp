// The rotated bilinear blit onto surfaces: its twenty variants (normal or additive, pixels or
// colour table, 16 or 32 bits, untinted or tinted, the channel order) against small tables
// worked from the sampling and blend formulas, and the geometry's edge cases.
#include "framework/graphics/display/SurfaceRotatedBlit.h"
#include "framework/graphics/BlitGeometry.h"
#include "tests/framework/graphics/display/surfaceblit/SurfaceFormats.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace {

using namespace SurfaceTests;
using Kite::Color;
using Kite::FloatRect;
using Kite::PixelSource;
using Kite::Rect;
namespace Rotated = Kite::SurfaceRotatedBlit;

const Color kTint(200, 100, 50, 200);

// A 4 x 3 source with opaque, partial and transparent pixels.
const uint32_t kSource[12] = {0xFF102030, 0x80FF0000, 0x00FFFFFF, 0xFF00FF00,
                              0xC0203040, 0xFFFFFFFF, 0x40800080, 0xFF0000FF,
                              0xFF808080, 0x20FF8040, 0xFF204060, 0x00000000};

// The same picture as a colour table (entries in another order) and index bytes.
struct PaletteTwin
{
    uint32_t mTable[256] = {};
    uint8_t mIndices[12];
    PaletteTwin()
    {
        for (int i = 0; i < 12; ++i) {
            mTable[200 - i * 7] = kSource[i];
            mIndices[i] = static_cast<uint8_t>(200 - i * 7);
        }
    }
};

// A 6 x 5 destination with a different value in every pixel.
void FillPattern(TestSurface& s)
{
    const Format& f = s.mFormat;
    const uint32_t r = (f.mRed >> Shift(f.mRed)) + 1;
    const uint32_t g = (f.mGreen >> Shift(f.mGreen)) + 1;
    const uint32_t b = (f.mBlue >> Shift(f.mBlue)) + 1;
    for (int y = 0; y < s.mHeight; ++y)
        for (int x = 0; x < s.mWidth; ++x)
            s.Set(x, y, Pixel(f, (x * 37 + 11) % r, (y * 53 + 7) % g, ((x + y) * 29 + 3) % b));
}

struct VariantCase
{
    const Format* mFormat;
    Color mColor;
    int mDrawMode;
    bool mStandardOrder;
    uint32_t mExpected[4]; // pixels (1, 1), (2, 1), (1, 2), (2, 2)
};

// Drawn at (0.25, 0.75), angle 0: pixels (1..2, 1..2) sample with fx = 0xC001, fy = 0x4001.
const VariantCase kVariants[] = {
    // Normal, untinted: 5-6-5 and 5-5-5 packed (standard order), other masks and blue-first
    // per mask.
    {&kR5G6B5, Color::White, 0, true, {0xA3F0, 0xAE36, 0xBE39, 0x8C94}},
    {&kX1R5G5B5, Color::White, 0, true, {0x51D0, 0x56D6, 0x5ED9, 0x45D4}},
    {&kX4R4G4B4, Color::White, 0, true, {0x0767, 0x0699, 0x0A9C, 0x0638}},
    {&kB5G6R5, Color::White, 0, false, {0x83F4, 0xB675, 0xCE37, 0xACD2}},
    // Normal, tinted, 16 bits.
    {&kR5G6B5, kTint, 0, true, {0x840E, 0xA696, 0x93ED, 0x8C4F}},
    // Normal, 32 bits: packed in the standard order, per mask otherwise, tinted.
    {&kX8R8G8B8, Color::White, 0, true, {0x0088484D, 0x006F3E5C, 0x00AAB8B4, 0x0070728C}},
    {&kX8B8G8R8, Color::White, 0, false, {0x004D4888, 0x005C3E6F, 0x00B4B8AA, 0x008C7270}},
    {&kX8R8G8B8, kTint, 0, true, {0x005F2C24, 0x0061374E, 0x00735D3C, 0x005E5654}},
    // Additive on 16 and 32 bits, tinted or not; mode 2 adds like mode 1.
    {&kR5G6B5, kTint, 1, true, {0xCFFE, 0xC7BA, 0xE7BD, 0xCEB8}},
    {&kX4R4G4B4, Color::White, 1, true, {0x06FF, 0x06CB, 0x09AF, 0x084C}},
    {&kX8R8G8B8, Color::White, 1, true, {0x00A87277, 0x007F4A6E, 0x00CFFFF9, 0x009BABC8}},
    {&kX8B8G8R8, kTint, 2, false, {0x00454C79, 0x005D406F, 0x0072A191, 0x00838280}},
};

TEST(SurfaceRotatedBlit, EveryVariantFromPixelsAndFromAColourTable)
{
    const PaletteTwin palette;
    for (const VariantCase& c : kVariants) {
        for (bool fromTable : {false, true}) {
            SCOPED_TRACE(testing::Message() << c.mFormat->mName << " mode " << c.mDrawMode
                                            << (fromTable ? " palette" : " pixels"));
            TestSurface surface(*c.mFormat, 6, 5);
            FillPattern(surface);
            TestSurface before(*c.mFormat, 6, 5);
            FillPattern(before);
            const PixelSource source =
                fromTable ? PixelSource{nullptr, palette.mTable, palette.mIndices, 4, 3}
                          : PixelSource{kSource, nullptr, nullptr, 4, 3};
            const Rotated::Placement at{0.25f, 0.75f, 0.0, 0.0f, 0.0f};
            Rotated::Draw(surface.Target(), source, Rect(0, 0, 4, 3), at,
                          FloatRect(0.25f, 0.75f, 4.0f, 3.0f), c.mColor, c.mDrawMode,
                          c.mStandardOrder);
            int drawn = 0;
            for (int y = 0; y < 5; ++y) {
                for (int x = 0; x < 6; ++x) {
                    if ((x == 1 || x == 2) && (y == 1 || y == 2))
                        EXPECT_EQ(surface.Get(x, y), c.mExpected[(y - 1) * 2 + (x - 1)])
                            << std::hex << "at " << x << "," << y << " was " << before.Get(x, y);
                    else
                        EXPECT_EQ(surface.Get(x, y), before.Get(x, y)) << x << "," << y;
                    drawn += surface.Get(x, y) != before.Get(x, y);
                }
            }
            EXPECT_EQ(drawn, 4);
            EXPECT_TRUE(surface.PaddingIntact());
        }
    }
}

// Draws the 5 x 4 opaque source whose pixel (i, r) has red 40 i + 10, green 50 r + 20 and
// blue 99 at (2, 3), angle 0, with the real drawn-area computation.
void DrawOpaqueAtIntegerPosition(TestSurface& surface, const Color& color, int drawMode)
{
    static std::vector<uint32_t> source;
    source.clear();
    for (uint32_t r = 0; r < 4; ++r)
        for (uint32_t i = 0; i < 5; ++i)
            source.push_back(0xFF000000 | ((40 * i + 10) << 16) | ((50 * r + 20) << 8) | 99);
    const Rect sourceRect(0, 0, 5, 4);
    FloatRect box;
    ASSERT_TRUE(Kite::GetRotatedBounds(
        2.0f, 3.0f, sourceRect, Rect(0, 0, surface.mWidth, surface.mHeight), 0.0, 0.0f, 0.0f, box));
    Rotated::Draw(surface.Target(), {source.data(), nullptr, nullptr, 5, 4}, sourceRect,
                  {2.0f, 3.0f, 0.0, 0.0f, 0.0f}, box, color, drawMode, true);
}

TEST(SurfaceRotatedBlit, AtAngleZeroEachPixelTakesItsOwnSampleWithWeight254)
{
    TestSurface surface(kX8R8G8B8, 9, 9, 0x00C8C8C8);
    DrawOpaqueAtIntegerPosition(surface, Color::White, 0);
    for (int y = 0; y < 9; ++y) {
        for (int x = 0; x < 9; ++x) {
            const int i = x - 2;
            const int r = y - 3;
            if (i >= 1 && i <= 3 && r >= 0 && r <= 2) {
                // (c 254 >> 8) + (200 x 2 >> 8): the destination keeps 2 of 256.
                const uint32_t red = ((40 * i + 10) * 254 >> 8) + 1;
                const uint32_t green = ((50 * r + 20) * 254 >> 8) + 1;
                const uint32_t blue = (99 * 254 >> 8) + 1;
                EXPECT_EQ(surface.At(x, y), (Rgb{red, green, blue})) << x << "," << y;
            } else {
                // Source column 0, column 4 and row 3 are not drawn.
                EXPECT_EQ(surface.Get(x, y), 0x00C8C8C8u) << x << "," << y;
            }
        }
    }
}

TEST(SurfaceRotatedBlit, ASourceOnePixelWideOrHighDrawsNothing)
{
    const uint32_t source[8] = {0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF,
                                0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF};
    for (const Rect& r : {Rect(0, 0, 1, 4), Rect(0, 0, 4, 1)}) {
        for (double angle : {0.0, 0.3}) {
            TestSurface surface(kR5G6B5, 8, 8, 0);
            FloatRect box;
            ASSERT_TRUE(
                Kite::GetRotatedBounds(2.0f, 2.0f, r, Rect(0, 0, 8, 8), angle, 0.5f, 0.5f, box));
            Rotated::Draw(surface.Target(), {source, nullptr, nullptr, 4, 2}, r,
                          {2.0f, 2.0f, angle, 0.5f, 0.5f}, box, Color::White, 0, true);
            for (int y = 0; y < 8; ++y)
                for (int x = 0; x < 8; ++x)
                    EXPECT_EQ(surface.Get(x, y), 0u);
        }
    }
}

TEST(SurfaceRotatedBlit, AQuarterTurnPutsTheTopEdgeOnTheLeft)
{
    // 12 x 12: the top three rows red, the rest blue, turned about its centre.
    std::vector<uint32_t> source(144, 0xFF0000FF);
    for (int i = 0; i < 36; ++i)
        source[i] = 0xFFFF0000;
    TestSurface surface(kX8R8G8B8, 20, 20, 0);
    const Rect r(0, 0, 12, 12);
    const double angle = std::numbers::pi / 2;
    FloatRect box;
    ASSERT_TRUE(Kite::GetRotatedBounds(4.0f, 4.0f, r, Rect(0, 0, 20, 20), angle, 6.0f, 6.0f, box));
    Rotated::Draw(surface.Target(), {source.data(), nullptr, nullptr, 12, 12}, r,
                  {4.0f, 4.0f, angle, 6.0f, 6.0f}, box, Color::White, 0, true);
    // The picture covers 4 to 16 in both directions; its left quarter is red, the rest blue.
    for (int y = 7; y < 13; ++y) {
        EXPECT_GT(surface.At(5, y).mR, 200u) << y;
        EXPECT_EQ(surface.At(5, y).mB, 0u) << y;
        EXPECT_GT(surface.At(13, y).mB, 200u) << y;
        EXPECT_EQ(surface.At(13, y).mR, 0u) << y;
    }
    EXPECT_GT(surface.At(10, 6).mB, 200u); // the old right edge is now the top: blue
}

TEST(SurfaceRotatedBlit, AHeightOfTenAndAHalfGivesElevenRowsAndAWidthOfTenAndAHalfTenColumns)
{
    std::vector<uint32_t> source(900, 0xFFFFFFFF);
    TestSurface surface(kX8R8G8B8, 14, 14, 0);
    // The source lies far beyond the drawn area on every side, so only the area limits it.
    Rotated::Draw(surface.Target(), {source.data(), nullptr, nullptr, 30, 30}, Rect(0, 0, 30, 30),
                  {-10.0f, -10.0f, 0.0, 0.0f, 0.0f}, FloatRect(0.0f, 0.0f, 10.5f, 10.5f),
                  Color::White, 0, true);
    for (int y = 0; y < 14; ++y)
        for (int x = 0; x < 14; ++x)
            EXPECT_EQ(surface.Get(x, y) != 0, x <= 9 && y <= 10) << x << "," << y;
}

TEST(SurfaceRotatedBlit, AdditiveWithABlackOrTransparentSourceLeavesTheDestination)
{
    std::vector<uint32_t> black(64, 0xFF000000);
    std::vector<uint32_t> clear(64, 0x00FFFFFF);
    for (const std::vector<uint32_t>* source : {&black, &clear}) {
        for (int mode : {1, 2}) {
            TestSurface surface(kR5G6B5, 10, 10, Pixel(kR5G6B5, 31, 5, 9));
            FloatRect box;
            ASSERT_TRUE(Kite::GetRotatedBounds(1.0f, 1.0f, Rect(0, 0, 8, 8), Rect(0, 0, 10, 10),
                                               0.4, 4.0f, 4.0f, box));
            Rotated::Draw(surface.Target(), {source->data(), nullptr, nullptr, 8, 8},
                          Rect(0, 0, 8, 8), {1.0f, 1.0f, 0.4, 4.0f, 4.0f}, box, Color::White, mode,
                          true);
            for (int y = 0; y < 10; ++y)
                for (int x = 0; x < 10; ++x)
                    EXPECT_EQ(surface.At(x, y), (Rgb{31, 5, 9}));
        }
    }
}

TEST(SurfaceRotatedBlit, TheThirtyTwoBitBlendsLeaveAZeroTopByte)
{
    for (int mode : {0, 1}) {
        for (const Color& color : {Color::White, kTint}) {
            TestSurface surface(kX8R8G8B8, 9, 9, 0xFFC8C8C8);
            DrawOpaqueAtIntegerPosition(surface, color, mode);
            EXPECT_EQ(surface.Get(3, 3) >> 24, 0u) << mode;
            EXPECT_EQ(surface.Get(2, 3) >> 24, 0xFFu) << mode; // not drawn
        }
    }
}

} // namespace
