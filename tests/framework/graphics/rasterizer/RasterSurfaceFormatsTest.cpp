// The textured fillers of display-surface formats: opaque 32-bit (0x888), 5-6-5 and 5-5-5.
// Expected pixels are worked by hand from the rules.

#include "tests/framework/graphics/rasterizer/RasterTestSupport.h"

#include <gtest/gtest.h>

using namespace RasterTest;
using Kite::Color;
using Kite::Rect;
using Kite::TriangleVertex;

namespace {

const FillColor kOpaqueWhite{255, 255, 255, 255};

// A probe of a 1 x 1 texture at its centre.
template <class Pixel>
Pixel ProbeTexel(int slot, uint32_t texel, Pixel destination, const FillColor& tint = kOpaqueWhite,
                 uint32_t vertexColor = 0xFFFFFFFFu)
{
    // The coordinates are in texels, so 0.5 is the centre of the only one.
    return ProbeSlot<Pixel>(slot, Attributes(0.5, 0.5, vertexColor), destination,
                            TestTexture(1, 1, texel), tint);
}

// The last two members have defaults, so a row names a tint or vertex colour only when its rule
// depends on one. To set the vertex colour, a row must spell out the tint as well.
template <class Pixel> struct Golden
{
    const char* what;
    int slot;
    uint32_t texel;
    Pixel destination;
    Pixel expected;
    FillColor tint = kOpaqueWhite;
    uint32_t vertexColor = 0xFFFFFFFFu;
};

// Callers must name Pixel, because it cannot be deduced from nested braces.
template <class Pixel> void ExpectGoldens(std::initializer_list<Golden<Pixel>> cases)
{
    for (const Golden<Pixel>& c : cases) {
        // The second probe, in the message, runs only when the comparison fails. It prints the
        // result in hexadecimal, which is easier to compare with the table.
        EXPECT_EQ(ProbeTexel<Pixel>(c.slot, c.texel, c.destination, c.tint, c.vertexColor),
                  c.expected)
            << c.what << std::hex << " got "
            << uint32_t(ProbeTexel<Pixel>(c.slot, c.texel, c.destination, c.tint, c.vertexColor));
    }
}

FillColor TintAlpha(int alpha)
{
    return FillColor{alpha, 255, 255, 255};
}

} // namespace

TEST(raster888, GoldenPixels)
{
    const uint32_t white = 0xFFFFFFFFu;
    // Slots here are 48 plus the flags of RasterModelTest: 50 adds 2 and responds to the tint, 52
    // adds 4 and responds to the vertex colour, 56 adds 8 and responds to the texel alpha. A
    // coverage of 0 is still a write: the old colour is scaled by 255 / 256, so 255 drops to 254
    // and 1 to 0. Only a texel alpha of 8 or less skips the pixel, and only in the slots that use
    // it, which is why slot 58 still darkens white at tint alpha 0.
    ExpectGoldens<uint32_t>({
        {"slot 50 tint alpha 240 blends at 239", 50, white, 0x00000000u, 0xFFEDEDEDu,
         TintAlpha(240)},
        {"slot 50 tint alpha 241 writes opaque at 240", 50, white, 0x00000000u, 0xFFFEFEFEu,
         TintAlpha(241)},
        {"a non-white tint with alpha 255 writes opaque", 50, white, 0x12345678u, 0xFFFE7FFEu,
         FillColor{255, 255, 128, 255}},
        {"white at 128 over 0x00FFFFFF", 56, 0x80FFFFFFu, 0x00FFFFFFu, 0xFFFDFDFDu},
        {"white at 128 over black", 56, 0x80FFFFFFu, 0x00000000u, 0xFF7F7F7Fu},
        {"black at 128 over white", 56, 0x80000000u, 0x00FFFFFFu, 0xFF7E7E7Eu},
        {"coverage 0: 255 becomes 254, 1 becomes 0", 50, white, 0x00FF01FFu, 0xFFFE00FEu,
         TintAlpha(0)},
        {"coverage 0 in a vertex-colour member", 52, white, 0x00FF01FFu, 0xFFFE00FEu, kOpaqueWhite,
         0x00FFFFFFu},
        {"texel alpha 8 leaves the word", 56, 0x08FFFFFFu, 0x12345678u, 0x12345678u},
        {"texel alpha 9 draws", 56, 0x09FFFFFFu, 0x12000000u, 0xFF080808u},
        {"slot 58 skips on the texel alpha alone", 58, 0xFFFFFFFFu, 0x00FFFFFFu, 0xFFFEFEFEu,
         TintAlpha(0)},
        {"slots 48 and 49: opaque with 0xFF on top", 48, 0x00102030u, 0x00FFFFFFu, 0xFF102030u},
    });
    // The old top byte never changes the result, and every write leaves 0xFF there.
    for (uint32_t top : {0x00u, 0x7Fu, 0xFFu}) {
        // For the 0x40 channel, half-covered white adds 127 and the old value keeps 64 * 127 / 256
        // = 31.75, cut to 31. The sum is 158, or 0x9E.
        EXPECT_EQ(ProbeTexel<uint32_t>(56, 0x80FFFFFFu, (top << 24) | 0x405060u), 0xFF9EA6AEu);
        EXPECT_EQ(ProbeTexel<uint32_t>(50, 0xFFFFFFFFu, (top << 24) | 0x405060u, TintAlpha(0)),
                  0xFF3F4F5Fu);
    }
}

TEST(raster888, AWrappedFactorInSlot61CarriesIntoTheNextChannel)
{
    // Texel alpha 16 gives the sample alpha 15 and a colour of 14. Green's factor has wrapped to
    // 65535, which makes green 255 before the alpha factor (254 after it); with the destination's
    // 240 the sum passes 255 and carries into red.
    const TestTexture texture(4, 4, 0x10FFFFFFu);
    FillVertex attributes = Attributes(1.5, 1.5, 0xFF000000u);
    // One 65536th below zero, the smallest negative step; red and blue stay at exactly 0.
    attributes.g = -1;
    // Green sums to 254 + 240 = 494 = 0x1EE. It keeps 0xEE and the carry lifts red from 0xF0 to
    // 0xF1, while blue stays at 0xF0.
    EXPECT_EQ(ProbeSlot<uint32_t>(61, attributes, 0x00FFFFFFu, texture), 0xFFF1EEF0u);
}

TEST(raster565, GoldenPixels)
{
    // Slots start at 80 here. The greys show where each field loses its last bit: 7 gives 7 >> 3 =
    // 0 but 7 >> 2 = 1, so only green survives. A blend weighs the destination in 32nds, with k =
    // (255 - alpha) >> 3. White at 128 adds 15, 31, 15, and white below it with k = 15 adds 31 *
    // 15 / 32 = 14, 63 * 15 / 32 = 29 and 14, in all 29, 60, 29.
    ExpectGoldens<uint16_t>({
        {"slot 80 packs (128, 255, 128, 64)", 80, 0x80FF8040u, 0x1234, 0xFC08},
        {"grey 8", 80, 0xFF080808u, 0x1234, 0x0841},
        {"grey 4", 80, 0xFF040404u, 0x1234, 0x0020},
        {"grey 7", 80, 0xFF070707u, 0x1234, 0x0020},
        {"grey 3", 80, 0xFF030303u, 0x1234, 0x0000},
        {"white at 128 over white: 29, 60, 29", 88, 0x80FFFFFFu, 0xFFFF, 0xEF9D},
        {"slot 90 tint alpha 0 over white", 90, 0xFFFFFFFFu, 0xFFFF, 0xF7BE, TintAlpha(0)},
        {"slot 90 tint alpha 0 over black", 90, 0xFFFFFFFFu, 0x0000, 0x0000, TintAlpha(0)},
        {"slot 82 tint alpha 0 over white", 82, 0xFFFFFFFFu, 0xFFFF, 0xF7BE, TintAlpha(0)},
        {"white over black at 239: 29, 59, 29", 88, 0xEFFFFFFFu, 0x0000, 0xEF7D},
        {"white over black at 240", 88, 0xF0FFFFFFu, 0x0000, 0xFFFF},
        {"white over white at 239: 30, 62, 30", 88, 0xEFFFFFFFu, 0xFFFF, 0xF7DE},
        {"half-covered red over blue", 88, 0x80FF0000u, 0x001F, 0x780E},
        {"texel alpha 9 blends with k = 30", 88, 0x09FFFFFFu, 0xFFFF, 0xF7BE},
        {"texel alpha 8 leaves the pixel", 88, 0x08FFFFFFu, 0x1234, 0x1234},
        {"slot 82 tint alpha 240 blends", 82, 0xFFFFFFFFu, 0x0000, 0xEF7D, TintAlpha(240)},
        {"slot 82 tint alpha 241 packs", 82, 0xFFFFFFFFu, 0x0000, 0xFFFF, TintAlpha(241)},
    });
    // A premultiplied bilinear colour of 127 at sample alpha 128 is packed unchanged.
    EXPECT_EQ(ProbeSlot<uint16_t>(89, Attributes(1.5, 1.5), 0x0000, TestTexture(4, 4, 0x81FFFFFFu)),
              0x7BEF);
    // An index past the texture reads 0 and writes the pixel 0.
    EXPECT_EQ(ProbeSlot<uint16_t>(80, Attributes(0.5, 1.5), 0x1234, TestTexture(1, 1, 0xFFFFFFFFu)),
              0x0000);
}

TEST(raster555, GoldenPixels)
{
    // Slots start at 112 here, and all three fields have five bits. Black at 128 over white leaves
    // 31 * 15 / 32 = 14 in each, which packs to 0x39CE. Bit 15 shows whether the pixel was
    // written: packs and blends clear it, and only a skip keeps it.
    ExpectGoldens<uint16_t>({
        {"slot 112 packs (128, 255, 128, 64)", 112, 0x80FF8040u, 0x1234, 0x7E08},
        {"grey 8", 112, 0xFF080808u, 0x1234, 0x0421},
        {"grey 7", 112, 0xFF070707u, 0x1234, 0x0000},
        {"black at 128 over 0xFFFF", 120, 0x80000000u, 0xFFFF, 0x39CE},
        {"white at 128 over white", 120, 0x80FFFFFFu, 0x7FFF, 0x77BD},
        {"slot 114 tint alpha 0 over white", 114, 0xFFFFFFFFu, 0x7FFF, 0x7BDE, TintAlpha(0)},
        {"slot 114 tint alpha 0 over 0x0421", 114, 0xFFFFFFFFu, 0x0421, 0x0000, TintAlpha(0)},
        {"white over black at 239", 120, 0xEFFFFFFFu, 0x0000, 0x77BD},
        {"white over black at 240", 120, 0xF0FFFFFFu, 0x0000, 0x7FFF},
        {"white over white at 239", 120, 0xEFFFFFFFu, 0x7FFF, 0x7BDE},
        {"red over blue", 120, 0x80FF0000u, 0x001F, 0x3C0E},
        {"a skip keeps bit 15", 120, 0x08FFFFFFu, 0x8421, 0x8421},
        {"a pack clears bit 15", 112, 0xFFFFFFFFu, 0x8000, 0x7FFF},
        {"a blend clears bit 15", 120, 0x80000000u, 0x8000, 0x0000},
        {"slot 122 skips on the texel alpha alone", 122, 0xFFFFFFFFu, 0x7FFF, 0x7BDE, TintAlpha(0)},
        {"slot 114 tint alpha 240 blends", 114, 0xFFFFFFFFu, 0x0000, 0x77BD, TintAlpha(240)},
        {"slot 114 tint alpha 255 packs", 114, 0xFFFFFFFFu, 0x0000, 0x7FFF,
         FillColor{255, 255, 255, 255}},
    });
    // Slot 121: a premultiplied 127 at sample alpha 128 over black, packed without another
    // multiplication by the coverage.
    EXPECT_EQ(
        ProbeSlot<uint16_t>(121, Attributes(1.5, 1.5), 0x0000, TestTexture(4, 4, 0x81FFFFFFu)),
        0x3DEF);
}

// A pitch of 1281 bytes steps 16-bit rows by 640 pixels.
TEST(rasterSurfaceFormats, AnOddPitchLosesItsLowBit)
{
    for (int format : {FORMAT_565, FORMAT_555}) {
        // Three rows are drawn. The fourth row and the eight extra pixels give a misplaced row
        // somewhere to land inside the buffer, where the loop below finds it.
        std::vector<uint16_t> pixels(640 * 4 + 8, 0);
        TestTexture texture(1, 1, 0xFFFFFFFFu);
        // Covers columns 2 and 3 of rows 0 to 2, as the right and bottom edges are excluded.
        const TriangleVertex square[4] = {Vertex(2, 0, 0, 0), Vertex(4, 0, 1, 0),
                                          Vertex(2, 3, 0, 1), Vertex(4, 3, 1, 1)};
        DrawStrip(Rect(0, 0, 8, 3), Color::White, square, 4, &texture,
                  {pixels.data(), 1281, format}, false, false);
        // White in 5-5-5 leaves bit 15 clear.
        const uint16_t white = format == FORMAT_565 ? 0xFFFF : 0x7FFF;
        for (size_t i = 0; i < pixels.size(); ++i) {
            // Row 1 must start at index 640, so its white pixels are 642 and 643. A row step of
            // 641 would move them to 643 and 644 and fail here.
            const size_t row = i / 640;
            const size_t column = i % 640;
            const bool drawn = row < 3 && column >= 2 && column < 4;
            EXPECT_EQ(pixels[i], drawn ? white : 0) << std::hex << format << std::dec << " " << i;
        }
    }
}

// Each format's textured fillers share the walk: shared edges are drawn once in all of them.
TEST(rasterSurfaceFormats, TrianglesSharingEdgesDrawEachPixelOnceInEveryFormat)
{
    // Every texel is the same opaque white, so it does not matter which one a pixel samples.
    TestTexture texture(2, 2, 0xFFFFFFFFu);
    ExpectFansDrawEachPixelOnce<uint32_t>(FORMAT_8888, &texture, 1, 60);
    ExpectFansDrawEachPixelOnce<uint32_t>(FORMAT_888, &texture, 2, 60);
    ExpectFansDrawEachPixelOnce<uint16_t>(FORMAT_565, &texture, 3, 60);
    ExpectFansDrawEachPixelOnce<uint16_t>(FORMAT_555, &texture, 4, 60);
}
