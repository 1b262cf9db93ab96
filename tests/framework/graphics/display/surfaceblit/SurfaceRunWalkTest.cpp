// The run walk over native (premultiplied, surface-format) values, the plain copy, and the
// additive walk. Expected channels are worked from the blend formulas for each destination
// class and colour: untinted opaque runs copy, partial runs weigh the destination by
// 256 - a (with 5-bit weights on 5-6-5 and 5-5-5) and add s; a grey colour (equal factors
// f = C Ca / 255) scales with k = f >> 3 on 5-6-5 and 5-5-5 and with f on 32 bits; any other
// colour goes channel by channel; additive runs add each channel, scaled by f / 256 under a
// colour, and clamp it at its maximum.
#include "framework/graphics/display/SurfaceBlitter.h"
#include "tests/framework/graphics/display/surfaceblit/SurfaceFormats.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace SurfaceTests;
using Kite::Color;
using Kite::PixelSource;
using Kite::Rect;
namespace Blitter = Kite::SurfaceBlitter;

uint32_t Native(const Format& f, uint32_t alpha, const Rgb& c)
{
    return (alpha << 24) | Pixel(f, c.mR, c.mG, c.mB);
}
uint32_t PixelOf(const Format& f, const Rgb& c)
{
    return Pixel(f, c.mR, c.mG, c.mB);
}

const Color kGreyHalf(255, 255, 255, 128); // f = 128 in every channel: k = 16
const Color kGreyOpaque(128, 128, 128, 255);
const Color kRed(255, 0, 0, 255);
const Color kOther(200, 100, 50, 200);

// One row of a source: an opaque pixel s1, a transparent one (with colour bits, so that
// drawing it would show) and a partial one s2 of alpha 128, each its own run.
struct NormalCase
{
    const Format* mFormat;
    Rgb mDestination;
    Rgb mOpaque;  // s1
    Rgb mPartial; // s2
    Color mColor;
    Rgb mExpectedOpaque;
    Rgb mExpectedPartial;
};

const NormalCase kNormalCases[] = {
    {&kX8R8G8B8,
     {200, 120, 40},
     {60, 180, 250},
     {30, 90, 10},
     Color::White,
     {60, 180, 250},
     {130, 150, 30}},
    {&kX8R8G8B8,
     {200, 120, 40},
     {60, 180, 250},
     {30, 90, 10},
     kGreyHalf,
     {130, 150, 145},
     {165, 135, 35}},
    {&kX8R8G8B8,
     {200, 120, 40},
     {60, 180, 250},
     {30, 90, 10},
     kGreyOpaque,
     {30, 90, 125},
     {115, 105, 25}},
    {&kX8R8G8B8, {200, 120, 40}, {60, 180, 250}, {30, 90, 10}, kRed, {59, 0, 0}, {129, 60, 20}},
    {&kX8R8G8B8,
     {200, 120, 40},
     {60, 180, 250},
     {30, 90, 10},
     kOther,
     {80, 81, 46},
     {140, 100, 25}},
    {&kX8B8G8R8,
     {200, 120, 40},
     {60, 180, 250},
     {30, 90, 10},
     Color::White,
     {60, 180, 250},
     {130, 150, 30}},
    {&kX8B8G8R8,
     {200, 120, 40},
     {60, 180, 250},
     {30, 90, 10},
     kGreyHalf,
     {130, 150, 145},
     {165, 135, 35}},
    {&kX8B8G8R8, {200, 120, 40}, {60, 180, 250}, {30, 90, 10}, kRed, {59, 0, 0}, {129, 60, 20}},
    {&kX8B8G8R8,
     {200, 120, 40},
     {60, 180, 250},
     {30, 90, 10},
     kOther,
     {80, 81, 46},
     {140, 100, 25}},
    {&kR5G6B5, {24, 29, 4}, {7, 44, 30}, {3, 22, 1}, Color::White, {7, 44, 30}, {15, 36, 3}},
    {&kR5G6B5, {24, 29, 4}, {7, 44, 30}, {3, 22, 1}, kGreyHalf, {15, 36, 17}, {19, 32, 3}},
    {&kR5G6B5, {24, 29, 4}, {7, 44, 30}, {3, 22, 1}, kGreyOpaque, {3, 22, 15}, {13, 25, 2}},
    {&kR5G6B5, {24, 29, 4}, {7, 44, 30}, {3, 22, 1}, kRed, {6, 0, 0}, {14, 14, 2}},
    {&kR5G6B5, {24, 29, 4}, {7, 44, 30}, {3, 22, 1}, kOther, {9, 19, 5}, {16, 24, 2}},
    {&kX1R5G5B5, {24, 14, 4}, {7, 21, 30}, {3, 10, 1}, Color::White, {7, 21, 30}, {15, 17, 3}},
    {&kX1R5G5B5, {24, 14, 4}, {7, 21, 30}, {3, 10, 1}, kGreyHalf, {15, 17, 17}, {19, 15, 3}},
    {&kX1R5G5B5, {24, 14, 4}, {7, 21, 30}, {3, 10, 1}, kGreyOpaque, {3, 10, 15}, {13, 12, 2}},
    {&kX1R5G5B5, {24, 14, 4}, {7, 21, 30}, {3, 10, 1}, kRed, {6, 0, 0}, {14, 7, 2}},
    {&kX1R5G5B5, {24, 14, 4}, {7, 21, 30}, {3, 10, 1}, kOther, {9, 9, 5}, {16, 11, 2}},
    // The run walk does not look at the channel order: blue-first 5-6-5 is a 5-6-5 class.
    {&kB5G6R5, {24, 29, 4}, {7, 44, 30}, {3, 22, 1}, Color::White, {7, 44, 30}, {15, 36, 3}},
    {&kB5G6R5, {24, 29, 4}, {7, 44, 30}, {3, 22, 1}, kGreyHalf, {15, 36, 17}, {19, 32, 3}},
    {&kB5G6R5, {24, 29, 4}, {7, 44, 30}, {3, 22, 1}, kOther, {9, 19, 5}, {16, 24, 2}},
    {&kX4R4G4B4, {11, 7, 2}, {3, 10, 14}, {1, 5, 0}, Color::White, {3, 10, 14}, {6, 8, 1}},
    {&kX4R4G4B4, {11, 7, 2}, {3, 10, 14}, {1, 5, 0}, kGreyHalf, {7, 8, 8}, {8, 7, 1}},
    {&kX4R4G4B4, {11, 7, 2}, {3, 10, 14}, {1, 5, 0}, kGreyOpaque, {1, 5, 7}, {6, 6, 1}},
    {&kX4R4G4B4, {11, 7, 2}, {3, 10, 14}, {1, 5, 0}, kRed, {2, 0, 0}, {6, 3, 1}},
    {&kX4R4G4B4, {11, 7, 2}, {3, 10, 14}, {1, 5, 0}, kOther, {4, 4, 2}, {7, 5, 1}},
};

TEST(SurfaceRunWalk, EachDestinationClassAndColourBlendsOpaqueTransparentAndPartialRuns)
{
    for (const NormalCase& c : kNormalCases) {
        const Format& f = *c.mFormat;
        SCOPED_TRACE(testing::Message()
                     << f.mName << " colour " << c.mColor.mRed << "," << c.mColor.mGreen << ","
                     << c.mColor.mBlue << "," << c.mColor.mAlpha);
        TestSurface surface(f, 5, 3, PixelOf(f, c.mDestination));
        const uint32_t native[3] = {Native(f, 255, c.mOpaque), Native(f, 0, {1, 1, 1}),
                                    Native(f, 128, c.mPartial)};
        const uint8_t runs[3] = {1, 1, 1};
        Blitter::WalkRuns(surface.Target(), {native, nullptr, nullptr, 3, 1}, runs, 1, 1,
                          Rect(0, 0, 3, 1), c.mColor, false, false);
        EXPECT_EQ(surface.At(1, 1), c.mExpectedOpaque);
        EXPECT_EQ(surface.At(2, 1), c.mDestination);
        EXPECT_EQ(surface.At(3, 1), c.mExpectedPartial);
        EXPECT_EQ(surface.At(0, 1), c.mDestination);
        EXPECT_EQ(surface.At(4, 1), c.mDestination);
        EXPECT_EQ(surface.At(1, 0), c.mDestination);
        EXPECT_EQ(surface.At(1, 2), c.mDestination);
        EXPECT_TRUE(surface.PaddingIntact());
    }
}

TEST(SurfaceRunWalk, FiveSixFiveEdgeCases)
{
    TestSurface surface(kR5G6B5, 3, 1, PixelOf(kR5G6B5, {31, 63, 31}));
    // Opaque runs get exactly the low 16 bits of their native values; transparent ones
    // keep the destination; black of alpha 128 over white gives (15, 31, 15).
    const uint32_t native[3] = {0xFF001234, 0x0000FFFF, 0x80000000};
    const uint8_t runs[3] = {1, 1, 1};
    Blitter::WalkRuns(surface.Target(), {native, nullptr, nullptr, 3, 1}, runs, 0, 0,
                      Rect(0, 0, 3, 1), Color::White, false, false);
    EXPECT_EQ(surface.Get(0, 0), 0x1234u);
    EXPECT_EQ(surface.At(1, 0), (Rgb{31, 63, 31}));
    EXPECT_EQ(surface.At(2, 0), (Rgb{15, 31, 15}));
}

TEST(SurfaceRunWalk, ThirtyTwoBitTopBytes)
{
    // The opaque copy keeps the source's alpha byte, the untinted partial blend ends with the
    // source alpha there, the tinted formulas leave 0.
    TestSurface surface(kX8R8G8B8, 2, 2, 0x00102030);
    const uint32_t native[2] = {0xFF405060, 0x80102030};
    const uint8_t runs[2] = {1, 1};
    Blitter::WalkRuns(surface.Target(), {native, nullptr, nullptr, 2, 1}, runs, 0, 0,
                      Rect(0, 0, 2, 1), Color::White, false, false);
    Blitter::WalkRuns(surface.Target(), {native, nullptr, nullptr, 2, 1}, runs, 0, 1,
                      Rect(0, 0, 2, 1), kGreyOpaque, false, false);
    EXPECT_EQ(surface.Get(0, 0) >> 24, 0xFFu);
    EXPECT_EQ(surface.Get(1, 0) >> 24, 0x80u);
    EXPECT_EQ(surface.Get(0, 1) >> 24, 0u);
    EXPECT_EQ(surface.Get(1, 1) >> 24, 0u);
}

// A row of eight: opaque run of 4 (colours 1 to 4), transparent run of 2 (with colour bits),
// opaque run of 2 (colours 7, 8); runs as the source image keeps them.
struct RunRow
{
    uint32_t mNative[8];
    uint8_t mRuns[8] = {4, 3, 2, 1, 2, 1, 2, 1};
    RunRow()
    {
        for (uint32_t i = 0; i < 8; ++i)
            mNative[i] = (i == 4 || i == 5 ? 0x00000000u : 0xFF000000u) | (i + 1);
        mNative[4] |= 0x5;
        mNative[5] |= 0x6;
    }
    PixelSource Source() const { return {mNative, nullptr, nullptr, 8, 1}; }
};

TEST(SurfaceRunWalk, ARectangleThatStartsAndEndsInsideRunsDrawsExactlyItsPixels)
{
    const RunRow row;
    TestSurface surface(kR5G6B5, 10, 1, 0xEEEE);
    // Source columns 2 to 6: the rest of the first opaque run (2), the transparent run and the
    // first pixel of the last run; a walk with the wrong run byte would draw 5 or 6 or 8.
    Blitter::WalkRuns(surface.Target(), row.Source(), row.mRuns, 1, 0, Rect(2, 0, 5, 1),
                      Color::White, false, false);
    const uint32_t expected[10] = {0xEEEE, 3, 4, 0xEEEE, 0xEEEE, 7, 0xEEEE, 0xEEEE, 0xEEEE, 0xEEEE};
    for (int x = 0; x < 10; ++x)
        EXPECT_EQ(surface.Get(x, 0), expected[x]) << x;
}

TEST(SurfaceRunWalk, FlippedPutsSourceColumnZeroOnTheRightEdge)
{
    const RunRow row;
    TestSurface surface(kX8R8G8B8, 10, 1, 0xEE);
    Blitter::WalkRuns(surface.Target(), row.Source(), row.mRuns, 1, 0, Rect(0, 0, 8, 1),
                      Color::White, false, true);
    // Column j lands at 1 + 8 - 1 - j.
    const uint32_t expected[10] = {0xEE,       0xFF000008, 0xFF000007, 0xEE,       0xEE,
                                   0xFF000004, 0xFF000003, 0xFF000002, 0xFF000001, 0xEE};
    for (int x = 0; x < 10; ++x)
        EXPECT_EQ(surface.Get(x, 0), expected[x]) << x;
}

TEST(SurfaceRunWalk, RowsAdvanceByThePitchAndReadTheSourceByItsWidth)
{
    // A 3 x 2 rectangle out of a 4-wide source, drawn flipped and not.
    const uint32_t native[8] = {0xFF000001, 0xFF000002, 0xFF000003, 0xFF000004,
                                0xFF000005, 0xFF000006, 0xFF000007, 0xFF000008};
    const uint8_t runs[8] = {4, 3, 2, 1, 4, 3, 2, 1};
    for (bool mirrored : {false, true}) {
        TestSurface surface(kR5G6B5, 4, 3, 0);
        Blitter::WalkRuns(surface.Target(), {native, nullptr, nullptr, 4, 2}, runs, 1, 1,
                          Rect(1, 0, 3, 2), Color::White, false, mirrored);
        for (int y = 0; y < 2; ++y)
            for (int j = 0; j < 3; ++j)
                EXPECT_EQ(surface.Get(mirrored ? 3 - j : 1 + j, 1 + y),
                          static_cast<uint32_t>(y * 4 + 2 + j))
                    << mirrored;
        EXPECT_TRUE(surface.PaddingIntact());
    }
}

TEST(SurfaceRunWalk, APaletteSourceIsReadThroughItsNativeTable)
{
    uint32_t table[256] = {};
    table[1] = 0xFF00ABCD;
    table[2] = 0x00001111;
    const uint8_t indices[3] = {2, 1, 1};
    const uint8_t runs[3] = {1, 2, 1};
    TestSurface surface(kR5G6B5, 3, 1, 0x7777);
    Blitter::WalkRuns(surface.Target(), {nullptr, table, indices, 3, 1}, runs, 0, 0,
                      Rect(0, 0, 3, 1), Color::White, false, false);
    EXPECT_EQ(surface.Get(0, 0), 0x7777u);
    EXPECT_EQ(surface.Get(1, 0), 0xABCDu);
    EXPECT_EQ(surface.Get(2, 0), 0xABCDu);
}

struct AdditiveCase
{
    const Format* mFormat;
    Rgb mDestination;
    Rgb mSource;
    Color mColor;
    Rgb mExpected;
};

const AdditiveCase kAdditiveCases[] = {
    {&kR5G6B5, {20, 40, 20}, {20, 40, 20}, Color::White, {31, 63, 31}},
    {&kR5G6B5, {20, 40, 20}, {20, 40, 20}, kGreyHalf, {30, 60, 30}},
    {&kR5G6B5, {24, 29, 4}, {4, 17, 10}, Color::White, {28, 46, 14}},
    {&kR5G6B5, {24, 29, 4}, {4, 17, 10}, kOther, {26, 34, 5}},
    {&kX1R5G5B5, {24, 14, 4}, {4, 8, 10}, Color::White, {28, 22, 14}},
    {&kX1R5G5B5, {24, 14, 4}, {4, 8, 10}, kGreyHalf, {26, 18, 9}},
    {&kX1R5G5B5, {24, 14, 4}, {4, 8, 10}, kOther, {26, 16, 5}},
    {&kB5G6R5, {24, 29, 4}, {4, 17, 10}, kGreyHalf, {26, 37, 9}},
    {&kB5G6R5, {24, 29, 4}, {4, 17, 10}, kOther, {26, 34, 5}},
    {&kX4R4G4B4, {11, 7, 2}, {2, 4, 5}, Color::White, {13, 11, 7}},
    {&kX4R4G4B4, {11, 7, 2}, {2, 4, 5}, kOther, {12, 8, 2}},
    {&kX8R8G8B8, {200, 120, 40}, {40, 70, 90}, Color::White, {240, 190, 130}},
    {&kX8R8G8B8, {200, 120, 40}, {40, 70, 90}, kGreyHalf, {220, 155, 85}},
    {&kX8R8G8B8, {200, 120, 40}, {40, 70, 90}, kOther, {224, 141, 53}},
    {&kX8B8G8R8, {200, 120, 40}, {40, 70, 90}, Color::White, {240, 190, 130}},
    {&kX8B8G8R8, {200, 120, 40}, {40, 70, 90}, kOther, {224, 141, 53}},
    // A channel at its maximum stays there.
    {&kX8R8G8B8, {255, 0, 255}, {40, 70, 90}, Color::White, {255, 70, 255}},
};

TEST(SurfaceRunWalk, AdditiveAddsEachChannelAndClampsIt)
{
    for (const AdditiveCase& c : kAdditiveCases) {
        const Format& f = *c.mFormat;
        SCOPED_TRACE(f.mName);
        TestSurface surface(f, 3, 1,
                            PixelOf(f, c.mDestination) | (f.mBitsPerPixel == 32 ? 0xFF000000 : 0));
        // A black run (alpha 255, colour 0) between two added pixels adds nothing.
        const uint32_t native[3] = {Native(f, 255, c.mSource), 0xFF000000, Native(f, 7, c.mSource)};
        const uint8_t runs[3] = {1, 1, 1};
        Blitter::WalkRuns(surface.Target(), {native, nullptr, nullptr, 3, 1}, runs, 0, 0,
                          Rect(0, 0, 3, 1), c.mColor, true, false);
        EXPECT_EQ(surface.At(0, 0), c.mExpected);
        EXPECT_EQ(surface.At(1, 0), c.mDestination);
        // The class comes from the colour bits, not the alpha: alpha 7 adds all the same.
        EXPECT_EQ(surface.At(2, 0), c.mExpected);
        if (f.mBitsPerPixel == 32) {
            EXPECT_EQ(surface.Get(0, 0) >> 24, 0u);
            EXPECT_EQ(surface.Get(1, 0) >> 24, 0xFFu);
        }
    }
}

TEST(SurfaceRunWalk, AdditiveMirroredAndMidRun)
{
    // Additive runs: three non-black pixels then two black ones; the rectangle starts in the
    // first run and is drawn mirrored.
    const uint32_t native[5] = {0xFF000001, 0xFF000002, 0xFF000003, 0xFF000000, 0xFF000000};
    const uint8_t runs[5] = {3, 2, 1, 2, 1};
    TestSurface surface(kX8R8G8B8, 4, 1, 0x00000010);
    Blitter::WalkRuns(surface.Target(), {native, nullptr, nullptr, 5, 1}, runs, 0, 0,
                      Rect(1, 0, 4, 1), Color::White, true, true);
    EXPECT_EQ(surface.Get(3, 0), 0x12u);
    EXPECT_EQ(surface.Get(2, 0), 0x13u);
    EXPECT_EQ(surface.Get(1, 0), 0x10u);
    EXPECT_EQ(surface.Get(0, 0), 0x10u);
}

TEST(SurfaceCopy, SixteenBitsTakeTheLowBitsAndThirtyTwoTheWholeValue)
{
    const uint32_t native[3] = {0xFF00F81F, 0x00001234, 0x80000FF0};
    TestSurface narrow(kR5G6B5, 3, 1, 0x5555);
    Blitter::CopyNative(narrow.Target(), {native, nullptr, nullptr, 3, 1}, 0, 0, Rect(0, 0, 3, 1),
                        false);
    EXPECT_EQ(narrow.Get(0, 0), 0xF81Fu);
    EXPECT_EQ(narrow.Get(1, 0), 0x1234u);
    EXPECT_EQ(narrow.Get(2, 0), 0x0FF0u);
    TestSurface wide(kX8R8G8B8, 3, 1, 0x55);
    Blitter::CopyNative(wide.Target(), {native, nullptr, nullptr, 3, 1}, 0, 0, Rect(0, 0, 3, 1),
                        true);
    EXPECT_EQ(wide.Get(0, 0), 0xFF00F81Fu);
    EXPECT_EQ(wide.Get(1, 0), 0x55u); // alpha byte 0: left out when the source has transparency
    EXPECT_EQ(wide.Get(2, 0), 0x80000FF0u);
}

TEST(SurfaceBlitter, A24BitSurfaceDrawsNothing)
{
    std::vector<uint8_t> bytes(64, 0x5A);
    Platform::SurfaceDescription d{bytes.data(), 24, 24, 0xFF0000, 0xFF00, 0xFF};
    const Kite::SurfaceTarget target = Kite::SurfaceTarget::From(d);
    const uint32_t native[2] = {0xFFFFFFFF, 0xFFFFFFFF};
    const uint8_t runs[2] = {2, 1};
    Blitter::WalkRuns(target, {native, nullptr, nullptr, 2, 1}, runs, 0, 0, Rect(0, 0, 2, 1),
                      Color::White, false, false);
    Blitter::WalkRuns(target, {native, nullptr, nullptr, 2, 1}, runs, 0, 0, Rect(0, 0, 2, 1),
                      Color::White, true, false);
    Blitter::CopyNative(target, {native, nullptr, nullptr, 2, 1}, 0, 0, Rect(0, 0, 2, 1), false);
    Blitter::BlendArgb(target, {native, nullptr, nullptr, 2, 1}, 0, 0, Rect(0, 0, 2, 1), true);
    for (uint8_t b : bytes)
        EXPECT_EQ(b, 0x5A);
}

} // namespace
