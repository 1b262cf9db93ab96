/*
 * Pins down the texture format helpers, from a device's pixel formats to the texels of a piece.
 * Formats are single bits, 1 for A8R8G8B8, 2 for A4R4G4B4, 4 for R5G6B5 and 8 for Palette8, so
 * that a device's list folds into one set from which a format is chosen for an image. The later
 * tests convert ARGB pixels to texels and back, first singly and then through whole pieces with an
 * edge and a pitch.
 */
#include "framework/graphics/d3d/D3DTextureFormat.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

using namespace Kite;
using Platform::DDPixelFormat;

TEST(TextureFormat, PixelFormatsMapToTheirBits)
{
    for (int bit : {1, 2, 4, 8})
        EXPECT_EQ(TextureFormatBit(TextureFormatPixelFormat(bit)), bit);

    // Near misses of the known formats: one without alpha, one with 16 bits but other masks, one
    // with a 4-bit palette. Bit count alone must not be enough for a match, since their texels
    // would be written in the wrong layout.
    DDPixelFormat x8r8g8b8 = TextureFormatPixelFormat(kTextureFormatA8R8G8B8);
    x8r8g8b8.mFlags = Platform::DDPF_RGB;
    x8r8g8b8.mRGBAlphaBitMask = 0;
    DDPixelFormat a1r5g5b5 = TextureFormatPixelFormat(kTextureFormatA4R4G4B4);
    a1r5g5b5.mRGBAlphaBitMask = 0x8000;
    a1r5g5b5.mRBitMask = 0x7C00;
    a1r5g5b5.mGBitMask = 0x03E0;
    a1r5g5b5.mBBitMask = 0x001F;
    DDPixelFormat palette4 = TextureFormatPixelFormat(kTextureFormatPalette8);
    palette4.mRGBBitCount = 4;
    for (const DDPixelFormat& other : {x8r8g8b8, a1r5g5b5, palette4, DDPixelFormat{}})
        EXPECT_EQ(TextureFormatBit(other), 0);
}

TEST(TextureFormat, EnumeratedListGivesTheUsableSet)
{
    // The empty format at the end adds nothing, so the full set is 1 + 2 + 4 + 8 = 15.
    const std::vector<DDPixelFormat> all = {
        TextureFormatPixelFormat(1), TextureFormatPixelFormat(2), TextureFormatPixelFormat(4),
        TextureFormatPixelFormat(8), DDPixelFormat{}};
    EXPECT_EQ(TextureFormatsFromList(all, Platform::D3DPTEXTURECAPS_ALPHAPALETTE), 15);
    // Without alpha in palettes the palettised textures are not used.
    EXPECT_EQ(TextureFormatsFromList(all, 0), 7);
    EXPECT_EQ(TextureFormatsFromList({TextureFormatPixelFormat(1), TextureFormatPixelFormat(2)}, 0),
              3);
    // The palette cap only permits palettes; without an enumerated palette format it adds no bit.
    EXPECT_EQ(TextureFormatsFromList({}, Platform::D3DPTEXTURECAPS_ALPHAPALETTE), 0);
}

TEST(TextureFormat, ChoiceFollowsAlphaAndImageFlags)
{
    // The rows fix an order. A palette image takes 8 if supported. Otherwise an opaque image takes
    // 4 unless flag 8 is set. What remains takes 1, or 2 if flag 4 asks for it, and each stands in
    // when the other is missing: a supported set of 5 has no 2, so flag 4 still gives 1.
    const struct
    {
        const char* name;
        int supported, flags;
        bool transparent, palette;
        int expected;
    } cases[] = {
        {"opaque takes R5G6B5", 15, 0, false, false, 4},
        {"opaque with flag 8", 15, 8, false, false, 1},
        {"opaque with flag 8 and 4", 15, 12, false, false, 2},
        {"opaque without R5G6B5", 3, 0, false, false, 1},
        {"alpha takes A8R8G8B8", 15, 0, true, false, 1},
        {"alpha with flag 4", 15, 4, true, false, 2},
        {"flag 4 without A4R4G4B4", 5, 4, true, false, 1},
        {"no A8R8G8B8", 6, 0, true, false, 2},
        {"opaque R5G6B5 ignores flag 4", 15, 4, false, false, 4},
        {"palette", 15, 0, true, true, 8},
        {"palette over R5G6B5", 15, 0, false, true, 8},
        {"palette not supported", 7, 0, true, true, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ChooseTextureFormat(c.supported, c.flags, c.transparent, c.palette), c.expected)
            << c.name;
}

TEST(TextureFormat, TexelConversions)
{
    // Format 2 keeps the top four bits of each channel, so 0x8F1E2D3C becomes 0x8123. Reading back
    // repeats the alpha nibble, 8 to 0x88, but leaves the low colour bits zero, 1 to 0x10. Format
    // 4 keeps 5, 6 and 5 bits, drops alpha and reads back opaque: 0x8C, 0x4A and 0x21 return as
    // 0x88, 0x48 and 0x20.
    const struct
    {
        int format;
        uint32_t argb, texel, readBack;
    } cases[] = {
        {1, 0x80402010, 0x80402010, 0x80402010},
        {2, 0xFFFFFFFF, 0xFFFF, 0xFFF0F0F0},
        // Transparent stays transparent; the alpha nibble spans the whole range.
        {2, 0x00FFFFFF, 0x0FFF, 0x00F0F0F0},
        {2, 0x8F1E2D3C, 0x8123, 0x88102030},
        {2, 0x7FFFFFFF, 0x7FFF, 0x77F0F0F0},
        {4, 0x12FFFFFF, 0xFFFF, 0xFFF8FCF8},
        {4, 0x00000000, 0x0000, 0xFF000000},
        {4, 0xFF8C4A21, 0x8A44, 0xFF884820},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ArgbToTexel(c.format, c.argb), c.texel) << std::hex << c.argb;
        EXPECT_EQ(TexelToArgb(c.format, c.texel), c.readBack) << std::hex << c.texel;
    }
}

TEST(TextureFormat, PieceRepeatsTheImageEdge)
{
    // A 3 x 2 image in a 4 x 4 piece: column 3 repeats column 2, row 2 repeats row 1, the
    // rest of the piece is left alone.
    const uint32_t image[] = {0xFF000001, 0xFF000002, 0xFF000003,
                              0xFF000004, 0xFF000005, 0xFF000006};
    const uint32_t untouched = 0xDEADBEEF;
    // Filled with a marker so that a write beyond the one repeated column and row shows up.
    std::vector<uint32_t> piece(16, untouched);
    CopyImageToPiece(image, 3, 2, 0, 0, 4, 4, kTextureFormatA8R8G8B8,
                     reinterpret_cast<uint8_t*>(piece.data()), 16);
    const std::vector<uint32_t> expected = {0xFF000001, 0xFF000002, 0xFF000003, 0xFF000003,
                                            0xFF000004, 0xFF000005, 0xFF000006, 0xFF000006,
                                            0xFF000004, 0xFF000005, 0xFF000006, 0xFF000006,
                                            untouched,  untouched,  untouched,  untouched};
    EXPECT_EQ(piece, expected);
}

TEST(TextureFormat, FullPieceHasNoRepeatAndPiecesAtAnOffset)
{
    std::vector<uint32_t> image(8 * 4);
    // Every pixel carries its own index, so a copy from the wrong row or column cannot match by
    // chance.
    for (size_t i = 0; i < image.size(); ++i)
        image[i] = 0xFF000000 | static_cast<uint32_t>(i);

    // The right-hand 4 x 4 piece of an 8 x 4 image fills exactly.
    std::vector<uint32_t> piece(16, 0);
    CopyImageToPiece(image.data(), 8, 4, 4, 0, 4, 4, kTextureFormatA8R8G8B8,
                     reinterpret_cast<uint8_t*>(piece.data()), 16);
    // Row y of the piece starts at image index y * 8 + 4, so texel (1, 2) must be image pixel 21.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(piece[static_cast<size_t>(y * 4 + x)],
                      image[static_cast<size_t>(y * 8 + 4 + x)]);

    // A piece wholly outside the image is not written.
    std::vector<uint32_t> outside(16, 7);
    // Column 8 is the first one past the 8-wide image, so there is not even an edge to repeat.
    CopyImageToPiece(image.data(), 8, 4, 8, 0, 4, 4, kTextureFormatA8R8G8B8,
                     reinterpret_cast<uint8_t*>(outside.data()), 16);
    EXPECT_EQ(outside, std::vector<uint32_t>(16, 7));
}

TEST(TextureFormat, SixteenBitPiecesRoundTrip)
{
    const uint32_t image[] = {0x00FFFFFF, 0xFF102030, 0x80F0E0D0, 0xFF000000};
    for (int format : {kTextureFormatA4R4G4B4, kTextureFormatR5G6B5}) {
        // A pitch wider than the row, as surfaces have.
        std::vector<uint8_t> piece(4 * 12, 0);
        // Four 16-bit texels take 8 bytes, and the pitch of 12 leaves 4 spare bytes after each
        // row. Stepping by width instead of pitch would misplace every row but the first.
        CopyImageToPiece(image, 2, 2, 0, 0, 4, 4, format, piece.data(), 12);
        uint16_t repeated;
        // Column 2 of the first row must repeat column 1, which is image[1]. Copying the two bytes
        // avoids reading the byte buffer through a uint16_t pointer.
        std::memcpy(&repeated, piece.data() + 2 * 2, 2);
        EXPECT_EQ(repeated, ArgbToTexel(format, image[1]));

        uint32_t back[4] = {};
        // Only the 2 x 2 pixels of the image may come back, since the array has no room for the
        // repeated edge.
        CopyPieceToImage(piece.data(), 12, format, back, 2, 2, 0, 0, 4, 4);
        // Low bits are lost on the way, so the result is compared with the single-texel
        // conversions and not with the source.
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(back[i], TexelToArgb(format, ArgbToTexel(format, image[i])))
                << format << " pixel " << i;
    }
    uint32_t back[4] = {};
    std::vector<uint8_t> piece(4 * 8);
    CopyImageToPiece(image, 2, 2, 0, 0, 4, 4, kTextureFormatA4R4G4B4, piece.data(), 8);
    CopyPieceToImage(piece.data(), 8, kTextureFormatA4R4G4B4, back, 2, 2, 0, 0, 4, 4);
    // Both ends of the alpha range survive four bits exactly: 0 stays 0 and 0xFF returns as 0xFF.
    EXPECT_EQ(back[0] >> 24, 0u);
    EXPECT_EQ(back[3], 0xFF000000u);
}

} // namespace
