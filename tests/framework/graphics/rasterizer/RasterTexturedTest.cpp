// The textured fillers of 32-bit targets with alpha: sampling, modulation, coverage and the
// blend, pinned by hand-worked pixels.

#include "tests/framework/graphics/rasterizer/RasterTestSupport.h"

#include "framework/graphics/rasterizer/TexturedFiller.h"

#include <gtest/gtest.h>

#include <random>

using namespace RasterTest;

namespace {

const FillColor kTextureWhite{255, 255, 255, 255};

struct Golden
{
    const char* what;
    int slot;
    uint32_t texel; // a 1 x 1 texture, sampled at its centre
    uint32_t destination;
    uint32_t expected;
    FillColor tint;
    uint32_t vertexColor;
};

} // namespace

TEST(rasterTextured8888, GoldenPixels)
{
    const FillColor tintAlpha0{0, 255, 255, 255};
    const Golden cases[] = {
        {"slot 16 replaces the alpha", 16, Argb(128, 255, 128, 64), 0, Argb(255, 255, 128, 64),
         kTextureWhite, 0xFFFFFFFFu},
        {"slot 24 alpha 8 leaves the pixel", 24, Argb(8, 255, 255, 255), 0x12345678u, 0x12345678u,
         kTextureWhite, 0xFFFFFFFFu},
        {"slot 24 alpha 9 blends", 24, Argb(9, 255, 255, 255), Argb(255, 0, 0, 0),
         Argb(255, 8, 8, 8), kTextureWhite, 0xFFFFFFFFu},
        {"slot 24 coverage 239 blends", 24, Argb(239, 255, 255, 255), Argb(255, 0, 0, 0),
         Argb(255, 238, 238, 238), kTextureWhite, 0xFFFFFFFFu},
        {"slot 24 coverage 240 is opaque", 24, Argb(240, 255, 255, 255), Argb(0, 0, 0, 0),
         Argb(255, 255, 255, 255), kTextureWhite, 0xFFFFFFFFu},
        {"slot 24 red over blue", 24, Argb(128, 255, 0, 0), Argb(255, 0, 0, 255),
         Argb(255, 127, 0, 127), kTextureWhite, 0xFFFFFFFFu},
        {"200 at 128 over transparent", 24, Argb(128, 200, 200, 200), 0, Argb(127, 200, 200, 200),
         kTextureWhite, 0xFFFFFFFFu},
        {"200 at 128 over opaque 100", 24, Argb(128, 200, 200, 200), Argb(255, 100, 100, 100),
         Argb(255, 149, 149, 149), kTextureWhite, 0xFFFFFFFFu},
        {"black at 128 over half-transparent white", 24, Argb(128, 0, 0, 0),
         Argb(128, 255, 255, 255), Argb(191, 84, 84, 84), kTextureWhite, 0xFFFFFFFFu},
        {"slot 26 tint alpha 0 over white", 26, Argb(255, 255, 255, 255), Argb(255, 255, 255, 255),
         Argb(254, 254, 254, 254), tintAlpha0, 0xFFFFFFFFu},
        {"slot 26 tint alpha 0 over 100", 26, Argb(255, 255, 255, 255), Argb(255, 100, 100, 100),
         Argb(254, 99, 99, 99), tintAlpha0, 0xFFFFFFFFu},
        {"slot 18 tint alpha 0", 18, Argb(255, 255, 255, 255), Argb(255, 100, 100, 100),
         Argb(254, 99, 99, 99), tintAlpha0, 0xFFFFFFFFu},
        {"slot 20 vertex alpha 0", 20, Argb(255, 255, 255, 255), Argb(255, 255, 255, 255),
         Argb(254, 254, 254, 254), kTextureWhite, 0x00FFFFFFu},
        {"slot 28 skips on the texel alpha alone", 28, Argb(255, 255, 255, 255),
         Argb(255, 100, 100, 100), Argb(254, 99, 99, 99), kTextureWhite, 0x00FFFFFFu},
        {"slot 30 skips on the texel alpha alone", 30, Argb(8, 255, 255, 255),
         Argb(255, 100, 100, 100), Argb(255, 100, 100, 100), kTextureWhite, 0xFFFFFFFFu},
        {"slot 22 tint red 128 on white vertices", 22, Argb(255, 255, 255, 255), 0,
         Argb(255, 126, 253, 253), FillColor{255, 128, 255, 255}, 0xFFFFFFFFu},
        {"coverage 0 over a transparent pixel keeps it", 26, Argb(255, 255, 255, 255),
         Argb(0, 0x12, 0x34, 0x56), Argb(0, 0x12, 0x34, 0x56), tintAlpha0, 0xFFFFFFFFu},
        {"vertex alpha 0 over a transparent pixel keeps it", 20, Argb(255, 1, 2, 3),
         Argb(0, 9, 9, 9), Argb(0, 9, 9, 9), kTextureWhite, 0x00FFFFFFu},
        {"tint 128 on red, point sample straight", 18, Argb(255, 255, 255, 255), 0,
         Argb(255, 127, 254, 254), FillColor{255, 128, 255, 255}, 0xFFFFFFFFu},
    };
    for (const Golden& c : cases) {
        const TestTexture texture(1, 1, c.texel);
        EXPECT_EQ(ProbeSlot<uint32_t>(c.slot, Attributes(0.5, 0.5, c.vertexColor), c.destination,
                                      texture, c.tint),
                  c.expected)
            << c.what;
    }
}

TEST(rasterTextured8888, PointSamplesAreNeitherWrappedNorClamped)
{
    const TestTexture texture(
        2, 2, {Argb(255, 1, 1, 1), Argb(255, 2, 2, 2), Argb(255, 3, 3, 3), Argb(128, 4, 4, 4)});
    // Past the last column: the start of the next row.
    EXPECT_EQ(ProbeSlot<uint32_t>(16, Attributes(2.5, 0.5), 0, texture), Argb(255, 3, 3, 3));
    // At or beyond the size: transparent black, drawn opaque by slot 16.
    EXPECT_EQ(ProbeSlot<uint32_t>(16, Attributes(0.5, 2.5), 0x12345678u, texture),
              Argb(255, 0, 0, 0));
    EXPECT_EQ(ProbeSlot<uint32_t>(16, Attributes(1.5, 1.5), 0, texture), Argb(255, 4, 4, 4));
    // Negative u reads as a huge unsigned column: beyond the size.
    EXPECT_EQ(ProbeSlot<uint32_t>(16, Attributes(-0.5, 0.5), 0, texture), Argb(255, 0, 0, 0));
    // ... and slot 24 skips it.
    EXPECT_EQ(ProbeSlot<uint32_t>(24, Attributes(0.5, 2.5), 0x12345678u, texture), 0x12345678u);
}

TEST(rasterTextured8888, BilinearSamplesArePremultipliedAndNeverReachWhite)
{
    const TestTexture white(4, 4, 0xFFFFFFFFu);
    const FillTexture record = white.Record();
    // At a texel centre nearly all weight is on one texel: alpha 254, colour 253.
    const Textured::Sample centre = Textured::BilinearSample(record, Fx(2.5), Fx(1.5));
    EXPECT_EQ(centre.alpha, 254u);
    EXPECT_EQ(centre.colour, 0xFDFDFDu);
    EXPECT_EQ(ProbeSlot<uint32_t>(17, Attributes(2.5, 1.5), 0, white), Argb(255, 253, 253, 253));
    // Anywhere between the centres of the inner texels: 252 to 254, each channel one less.
    std::mt19937 random(3);
    std::uniform_int_distribution<int32_t> inner(Fx(1.5), Fx(2.5));
    for (int i = 0; i < 2000; ++i) {
        const Textured::Sample s = Textured::BilinearSample(record, inner(random), inner(random));
        ASSERT_GE(s.alpha, 252u);
        ASSERT_LE(s.alpha, 254u);
        ASSERT_EQ(s.colour, (s.alpha - 1) * 0x010101u);
    }
}

TEST(rasterTextured8888, ABilinearSampleAtTheCentreOfColumnZeroLeansOnTheIndexBefore)
{
    std::vector<uint32_t> texels(9, 0xFF0000FFu);
    texels[2] = 0xFFFF0000u; // last texel of row 0
    const TestTexture texture(3, 3, texels);
    // Row 1: nearly all weight on index 1 * 3 - 1 = 2, the last texel of the row above.
    EXPECT_EQ(ProbeSlot<uint32_t>(25, Attributes(0.5, 1.5), 0, texture), Argb(255, 253, 0, 0));
    // Row 0: that index lies before the texture; the sample is empty and skipped.
    EXPECT_EQ(ProbeSlot<uint32_t>(25, Attributes(0.5, 0.5), 0x12345678u, texture), 0x12345678u);
}

TEST(rasterTextured8888, AWrappedVertexChannelGivesTheFactor65535)
{
    const TestTexture texture(1, 1, 0xFFFFFFFFu);
    FillVertex attributes = Attributes(0.5, 0.5);
    attributes.r = -1; // just below zero
    EXPECT_EQ(ProbeSlot<uint32_t>(20, attributes, 0, texture), Argb(255, 255, 254, 254));
    attributes = Attributes(0.5, 0.5);
    attributes.a = -1; // coverage far above 255 counts as opaque
    EXPECT_EQ(ProbeSlot<uint32_t>(20, attributes, 0, texture), Argb(255, 254, 254, 254));
}
