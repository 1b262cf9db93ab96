// The volatile path's blend of ARGB pixels onto each surface format, every pixel by its own
// alpha. Expected channels are worked from the formulas: on 5-6-5 and 5-5-5 in the standard
// order d + floor((s - d) (a >> 3) / 32) per channel (s the top bits of the 8-bit channel); on
// 32 bits in the standard order d + floor((s - d) a / 256); otherwise per mask
// ((d & M) (256 - a) + (s_c a M >> 8) + M / 2) >> 8 on 16 bits and
// ((d & M) (256 - a) + (s_c a >> 8) M + M / 2) >> 8 on 32 bits.
#include "framework/graphics/display/SurfaceBlitter.h"
#include "tests/framework/graphics/display/surfaceblit/SurfaceFormats.h"

#include <gtest/gtest.h>

namespace {

using namespace SurfaceTests;
using Kite::PixelSource;
using Kite::Rect;

struct VolatileCase
{
    const Format* mFormat;
    Rgb mDestination;
    uint32_t mSource; // ARGB
    Rgb mExpected;
};

const VolatileCase kVolatileCases[] = {
    // Opaque white over black and opaque black over white: 31/32 of the way on 16 bits.
    {&kR5G6B5, {0, 0, 0}, 0xFFFFFFFF, {30, 61, 30}},
    {&kR5G6B5, {31, 63, 31}, 0xFF000000, {0, 1, 0}},
    {&kX1R5G5B5, {0, 0, 0}, 0xFFFFFFFF, {30, 30, 30}},
    {&kX1R5G5B5, {31, 31, 31}, 0xFF000000, {0, 0, 0}},
    // 255/256 of the way on 32 bits.
    {&kX8R8G8B8, {0, 0, 0}, 0xFFFFFFFF, {254, 254, 254}},
    {&kX8R8G8B8, {255, 255, 255}, 0xFF000000, {0, 0, 0}},
    // Per mask: (0 + (255 x 255 >> 8) x 255 + 127) >> 8 = 253 and (255 + 127) >> 8 = 1.
    {&kX8B8G8R8, {0, 0, 0}, 0xFFFFFFFF, {253, 253, 253}},
    {&kX8B8G8R8, {255, 255, 255}, 0xFF000000, {1, 1, 1}},
    // Blue-first 5-6-5 is not in the standard order: per mask, green (65025 x 0x7E0 >> 8 +
    // 0x3F0) >> 8 = 2004, masked 0x7C0, is 62.
    {&kB5G6R5, {0, 0, 0}, 0xFFFFFFFF, {30, 62, 30}},
    {&kB5G6R5, {31, 63, 31}, 0xFF000000, {0, 0, 0}},
    {&kX4R4G4B4, {0, 0, 0}, 0xFFFFFFFF, {14, 14, 14}},
    {&kX4R4G4B4, {15, 15, 15}, 0xFF000000, {0, 0, 0}},
    // Alpha 0 to 7 counts as 0 with 5-bit weights; per mask it still weakens the destination.
    {&kR5G6B5, {31, 63, 31}, 0x07000000, {31, 63, 31}},
    {&kX1R5G5B5, {31, 31, 31}, 0x07000000, {31, 31, 31}},
    {&kB5G6R5, {31, 63, 31}, 0x07000000, {30, 61, 30}},
    {&kX8R8G8B8, {255, 255, 255}, 0x07000000, {248, 248, 248}},
    // Alpha 128 over (1, 2, 3).
    {&kR5G6B5, {1, 2, 3}, 0x80FF8040, {16, 17, 5}},
    {&kX1R5G5B5, {1, 2, 3}, 0x80FF8040, {16, 9, 5}},
    {&kB5G6R5, {1, 2, 3}, 0x80FF8040, {15, 16, 5}},
    {&kX4R4G4B4, {1, 2, 3}, 0x80FF8040, {8, 4, 3}},
    {&kX8R8G8B8, {1, 2, 3}, 0x80FF8040, {128, 65, 33}},
    {&kX8B8G8R8, {1, 2, 3}, 0x80FF8040, {127, 65, 33}},
    // Alpha 0 changes nothing in the standard-order forms.
    {&kX8R8G8B8, {9, 8, 7}, 0x00FFFFFF, {9, 8, 7}},
    {&kR5G6B5, {9, 8, 7}, 0x00FFFFFF, {9, 8, 7}},
};

TEST(SurfaceVolatileBlend, EachFormatBlendsByTheSourcesOwnAlpha)
{
    for (const VolatileCase& c : kVolatileCases) {
        const Format& f = *c.mFormat;
        SCOPED_TRACE(f.mName);
        TestSurface surface(f, 3, 2, Pixel(f, 5, 5, 5));
        surface.Set(1, 1, Pixel(f, c.mDestination.mR, c.mDestination.mG, c.mDestination.mB));
        const uint32_t source[2] = {0xFF123456, c.mSource};
        const PixelSource argb{source, nullptr, nullptr, 2, 1};
        Kite::SurfaceBlitter::BlendArgb(surface.Target(), argb, 1, 1, Rect(1, 0, 1, 1),
                                        f.mStandardOrder);
        EXPECT_EQ(surface.At(1, 1), c.mExpected) << std::hex << c.mSource;
        EXPECT_EQ(surface.At(0, 1), (Rgb{5, 5, 5}));
        EXPECT_EQ(surface.At(1, 0), (Rgb{5, 5, 5}));
        EXPECT_TRUE(surface.PaddingIntact());
    }
}

TEST(SurfaceVolatileBlend, ThirtyTwoBitResultsHaveAZeroTopByte)
{
    for (const Format* f : {&kX8R8G8B8, &kX8B8G8R8}) {
        TestSurface surface(*f, 1, 1, 0xFF000000);
        const uint32_t source = 0x80FF8040;
        Kite::SurfaceBlitter::BlendArgb(surface.Target(), {&source, nullptr, nullptr, 1, 1}, 0, 0,
                                        Rect(0, 0, 1, 1), f->mStandardOrder);
        EXPECT_EQ(surface.Get(0, 0) >> 24, 0u) << f->mName;
    }
}

TEST(SurfaceVolatileBlend, WithoutTheStandardOrderFiveSixFiveTakesThePerMaskFormula)
{
    // The same masks as 5-6-5, but the display is not in the standard order.
    TestSurface surface(kR5G6B5, 1, 1, 0);
    const uint32_t white = 0xFFFFFFFF;
    Kite::SurfaceBlitter::BlendArgb(surface.Target(), {&white, nullptr, nullptr, 1, 1}, 0, 0,
                                    Rect(0, 0, 1, 1), false);
    // Red (65025 x 0xF800 >> 8 + 0x7C00) >> 8 masked is 30; green as on blue-first 5-6-5, 62.
    EXPECT_EQ(surface.At(0, 0), (Rgb{30, 62, 30}));
}

TEST(SurfaceVolatileBlend, APaletteSourceIsReadThroughItsTable)
{
    uint32_t table[256] = {};
    table[3] = 0xFFFFFFFF;
    table[7] = 0xFF000000;
    const uint8_t indices[2] = {7, 3};
    TestSurface surface(kR5G6B5, 2, 1, 0);
    Kite::SurfaceBlitter::BlendArgb(surface.Target(), {nullptr, table, indices, 2, 1}, 0, 0,
                                    Rect(0, 0, 2, 1), true);
    EXPECT_EQ(surface.At(0, 0), (Rgb{0, 0, 0}));
    EXPECT_EQ(surface.At(1, 0), (Rgb{30, 61, 30}));
}

} // namespace
