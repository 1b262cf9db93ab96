// The untextured fillers: thresholds, the blend of each format and the interpolation, with
// expected pixels worked by hand from the rules.

#include "tests/framework/graphics/rasterizer/RasterTestSupport.h"

#include "framework/graphics/rasterizer/GouraudFillers.h"

#include <gtest/gtest.h>

using namespace RasterTest;

namespace {

// Both plain and tinted fillers take a tint, as they share one signature. In a tinted filler 255
// is not an exact identity: the "tinted red" row expects 255 to come out as 254.
const FillColor kWhite{255, 255, 255, 255};

// Colour channels as 16.16 records, each given raw.
FillVertex Channels(int32_t a, int32_t r, int32_t g, int32_t b)
{
    // The empty braces zero the members not set here, among them x, y, u and v.
    FillVertex record{};
    record.a = a;
    record.r = r;
    record.g = g;
    record.b = b;
    return record;
}

// Splits 0xAARRGGBB into channels with no fraction bits: 0x80FF0000 gives a = 0x800000 and r =
// 0xFF0000. Rows that need a fraction or a value between two bytes call Channels directly.
FillVertex Whole(uint32_t argb)
{
    return Channels(int32_t((argb >> 24) << 16), int32_t(((argb >> 16) & 0xFF) << 16),
                    int32_t(((argb >> 8) & 0xFF) << 16), int32_t((argb & 0xFF) << 16));
}

// Draws one pixel without a texture through DrawProbe and hands back its new value. Pixel must
// match the filler's format, because it sets the width of the destination word.
template <class Pixel>
Pixel Probe(SpanFiller filler, const FillVertex& colour, Pixel destination,
            const FillColor& tint = kWhite)
{
    // Starts false so that the check below passes only if DrawProbe sets it. That check is an
    // EXPECT because gtest's ASSERT macros cannot be used in a function that returns a value.
    bool untouched = false;
    const Pixel result = DrawProbe<Pixel>(filler, colour, destination, nullptr, tint, &untouched);
    EXPECT_TRUE(untouched);
    return result;
}

// One row per rule. The tint is written alpha first, then red, green and blue, so {128, 255, 255,
// 255} scales the alpha and {255, 128, 255, 255} the red.
struct Case32
{
    const char* what;
    SpanFiller filler;
    FillVertex colour;
    uint32_t destination;
    uint32_t expected;
    FillColor tint;
};

} // namespace

TEST(rasterGouraud, ThirtyTwoBitPixels)
{
    // The rows bracket both alpha limits. Alpha 8 leaves the pixel and 9 blends; 240 still blends,
    // giving 0xEF over black, and 241 overwrites. The raw alpha 0xF00001 has the integer part 240
    // yet must be opaque, so the upper limit applies to the whole 16.16 value and not to its
    // truncated byte. In the 888 rows a draw puts 0xFF in the top byte, so a destination with 0x00
    // there tells a skipped pixel from a written one.
    const Case32 cases[] = {
        {"alpha 128 red over transparent", FillGouraud8888, Whole(0x80FF0000u), 0x00000000u,
         0x7FFE0000u, kWhite},
        {"alpha 128 red over opaque blue", FillGouraud8888, Whole(0x80FF0000u), 0xFF0000FFu,
         0xFF7F007Fu, kWhite},
        {"alpha 255 overwrites", FillGouraud8888, Whole(0xFF102030u), 0x12345678u, 0xFF102030u,
         kWhite},
        {"alpha 241 is opaque", FillGouraud8888, Whole(0xF1FFFFFFu), 0xFF000000u, 0xFFFFFFFFu,
         kWhite},
        {"alpha 240 blends", FillGouraud8888, Whole(0xF0FFFFFFu), 0xFF000000u, 0xFFEFEFEFu, kWhite},
        {"alpha 9 blends", FillGouraud8888, Whole(0x09FFFFFFu), 0xFF000000u, 0xFF080808u, kWhite},
        {"alpha 8 leaves the pixel", FillGouraud8888, Whole(0x08FFFFFFu), 0x12345678u, 0x12345678u,
         kWhite},
        {"just above 240 in 16.16 is opaque", FillGouraud8888,
         Channels(0xF00001, 0xFF0000, 0xFF0000, 0xFF0000), 0, 0xFFFFFFFFu, kWhite},
        // Red counts its 16 fraction bits, green 8 and blue none: 1.99998 gives 1, 1, 0.
        {"fractions of the source term", FillGouraud8888,
         Channels(200 << 16, 0x1FFFF, 0x1FFFF, 0x1FFFF), 0, 0xC7010100u, kWhite},
        // The tint scales the vertex alpha to 127.5: a blend, not an opaque write.
        {"tint alpha 128 halves", FillGouraudTinted8888, Whole(0xFFFFFFFFu), 0, 0x7EFDFDFDu,
         FillColor{128, 255, 255, 255}},
        {"tinted red (254 for the others)", FillGouraudTinted8888, Whole(0xFFFFFFFFu), 0,
         0xFF7FFEFEu, FillColor{255, 128, 255, 255}},
        {"888 blend, alpha byte 0xFF", FillGouraud888, Whole(0x80FFFFFFu), 0x00FFFFFFu, 0xFFFDFDFDu,
         kWhite},
        {"888 black over white", FillGouraud888, Whole(0x80000000u), 0x00FFFFFFu, 0xFF7E7E7Eu,
         kWhite},
        {"888 opaque", FillGouraud888, Whole(0xFF102030u), 0x00000000u, 0xFF102030u, kWhite},
        {"888 alpha 8 leaves the top byte", FillGouraud888, Whole(0x08FFFFFFu), 0x00ABCDEFu,
         0x00ABCDEFu, kWhite},
        {"888 tinted", FillGouraudTinted888, Whole(0xFFFFFFFFu), 0x00000000u, 0xFF7E7E7Eu,
         FillColor{128, 255, 255, 255}},
    };
    for (const Case32& c : cases) {
        // A failed EXPECT lets the loop go on, so one run reports every wrong row, each named by
        // its text.
        EXPECT_EQ(Probe<uint32_t>(c.filler, c.colour, c.destination, c.tint), c.expected) << c.what;
    }
}

TEST(rasterGouraud, SixteenBitPixels)
{
    // Opaque colours are cut to the field width: 0xFF8040 in 565 is 255 >> 3 = 31, 128 >> 2 = 32
    // and 64 >> 3 = 8, packed as 0xFC08. In 555 green also loses three bits, giving 31, 16, 8 and
    // 0x7E08.
    struct Case16
    {
        const char* what;
        SpanFiller filler;
        uint32_t colour;
        uint16_t destination;
        uint16_t expected;
    } cases[] = {
        {"565 opaque pack", FillGouraud565, 0xFFFF8040u, 0x0000, 0xFC08},
        {"565 white at 128 over white: 29, 60, 29", FillGouraud565, 0x80FFFFFFu, 0xFFFF, 0xEF9D},
        {"565 alpha 8 leaves", FillGouraud565, 0x08FFFFFFu, 0x1234, 0x1234},
        {"565 tinted", FillGouraudTinted565, 0xFFFFFFFFu, 0x0000, 0x7BEF},
        {"555 opaque pack", FillGouraud555, 0xFFFF8040u, 0x8000, 0x7E08},
        {"555 black at 128 over 0xFFFF clears bit 15", FillGouraud555, 0x80000000u, 0xFFFF, 0x39CE},
        {"555 white at 128 over white", FillGouraud555, 0x80FFFFFFu, 0x7FFF, 0x77BD},
        {"555 alpha 8 keeps bit 15", FillGouraud555, 0x08FFFFFFu, 0x8421, 0x8421},
        {"555 tinted", FillGouraudTinted555, 0xFFFFFFFFu, 0x0000, 0x3DEF},
    };
    const FillColor halfAlpha{128, 255, 255, 255};
    for (const auto& c : cases) {
        // The tint follows from the filler, as the rows hold none. A row for another tinted filler
        // must be added to this test, or it is drawn with white.
        const bool tinted = c.filler == FillGouraudTinted565 || c.filler == FillGouraudTinted555;
        EXPECT_EQ(
            Probe<uint16_t>(c.filler, Whole(c.colour), c.destination, tinted ? halfAlpha : kWhite),
            c.expected)
            << c.what;
    }
}

TEST(rasterGouraud, FillNoneLeavesEveryFormatUnchanged)
{
    // Opaque white vertices and an uneven tint would change these destinations if anything were
    // drawn.
    const FillColor tint{17, 200, 3, 99};
    EXPECT_EQ(Probe<uint32_t>(FillNone, Whole(0xFFFFFFFFu), 0x12345678u, tint), 0x12345678u);
    EXPECT_EQ(Probe<uint16_t>(FillNone, Whole(0xFFFFFFFFu), 0x1234, tint), 0x1234);
}

TEST(rasterGouraud, ChannelsStepAcrossTheSpanInFixedPoint)
{
    // Red runs from 0 at x = 0 to 255 at x = 8 along the top row: 255 / 8 = 31.875 per pixel,
    // truncated at every pixel. The hypotenuse loses one pixel per row.
    TestTarget<uint32_t> target(10, 10, 0);
    // Only the second vertex is red. The first and third are both black, so red does not change
    // with y and each row repeats the same values from x = 0.
    FillVertex triangle[3] = {Whole(0xFF000000u), Whole(0xFFFF0000u), Whole(0xFF000000u)};
    triangle[0].x = 0;
    triangle[0].y = 0;
    triangle[1].x = Fx(8);
    triangle[1].y = 0;
    triangle[2].x = 0;
    triangle[2].y = Fx(8);
    FillGouraud8888(triangle, target.Bits(), target.Pitch(), nullptr, &kWhite);
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 10; ++x) {
            // The factor 31.875 is exact in binary, so the cast truncates the true product: x = 3
            // gives 95.625 and so 0x5F. Row 0 covers x = 0 to 7 and row 7 only x = 0; the target's
            // last two rows and columns must stay 0.
            const uint32_t expected = x < 8 - y ? 0xFF000000u | (uint32_t(x * 31.875) << 16) : 0;
            EXPECT_EQ(target.At(x, y), expected) << x << "," << y;
        }
    }
}
