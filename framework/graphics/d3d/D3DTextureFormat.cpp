/*
 * Translates between three views of a texture format: the pixel format record, a single format
 * bit, and the texel words themselves. A device's listed formats are reduced to a mask of bits,
 * one bit is chosen per image, and the copy loops use that bit to size and convert each texel.
 * Images are tightly packed ARGB words, while pieces are byte rows spaced by a pitch. No state is
 * kept between calls, and an unknown format shows up as 0: no bit, an empty record or zero bytes
 * per pixel.
 */
#include "framework/graphics/d3d/D3DTextureFormat.h"

#include <algorithm>
#include <cstring>

namespace Kite {

using Platform::DDPF_ALPHAPIXELS;
using Platform::DDPF_PALETTEINDEXED8;
using Platform::DDPF_RGB;
using Platform::DDPixelFormat;

namespace {

DDPixelFormat MakeFormat(uint32_t flags, uint32_t bits, uint32_t alpha, uint32_t red,
                         uint32_t green, uint32_t blue)
{
    DDPixelFormat format;
    format.mFlags = flags;
    format.mRGBBitCount = bits;
    format.mRGBAlphaBitMask = alpha;
    format.mRBitMask = red;
    format.mGBitMask = green;
    format.mBBitMask = blue;
    return format;
}

// The formats TextureFormatBit can recognise. A new entry also needs its case in
// TextureFormatPixelFormat and TextureFormatBytesPerPixel, and in both texel converters unless its
// texel is the ARGB word itself.
const int kFormatBits[] = {kTextureFormatA8R8G8B8, kTextureFormatA4R4G4B4, kTextureFormatR5G6B5,
                           kTextureFormatPalette8};

bool SameMasks(const DDPixelFormat& a, const DDPixelFormat& b)
{
    return a.mRGBBitCount == b.mRGBBitCount && a.mRGBAlphaBitMask == b.mRGBAlphaBitMask &&
           a.mRBitMask == b.mRBitMask && a.mGBitMask == b.mGBitMask && a.mBBitMask == b.mBBitMask;
}

// Copying bytes keeps the write valid at addresses that are not aligned for the texel type. Any
// size but 4 is written as 2 bytes, so callers must turn smaller formats away first.
void StoreTexel(uint8_t* at, int bytes, uint32_t texel)
{
    if (bytes == 4) {
        std::memcpy(at, &texel, 4);
    } else {
        const uint16_t value = static_cast<uint16_t>(texel);
        std::memcpy(at, &value, 2);
    }
}

uint32_t LoadTexel(const uint8_t* at, int bytes)
{
    if (bytes == 4) {
        uint32_t value;
        std::memcpy(&value, at, 4);
        return value;
    }
    uint16_t value;
    std::memcpy(&value, at, 2);
    return value;
}

} // namespace

int TextureFormatBit(const DDPixelFormat& format)
{
    for (int bit : kFormatBits) {
        const DDPixelFormat known = TextureFormatPixelFormat(bit);
        // The flags must be equal, not just overlap. A 32-bit RGB format without DDPF_ALPHAPIXELS
        // therefore gets past this test only for R5G6B5, fails there on its depth, and yields 0.
        if (format.mFlags != known.mFlags)
            continue;
        // A palettised format is told by its flags and depth alone.
        if (bit == kTextureFormatPalette8 ? format.mRGBBitCount == known.mRGBBitCount
                                          : SameMasks(format, known))
            return bit;
    }
    return 0;
}

DDPixelFormat TextureFormatPixelFormat(int formatBit)
{
    switch (formatBit) {
    case kTextureFormatA8R8G8B8:
        return MakeFormat(DDPF_RGB | DDPF_ALPHAPIXELS, 32, 0xFF000000, 0x00FF0000, 0x0000FF00,
                          0x000000FF);
    case kTextureFormatA4R4G4B4:
        return MakeFormat(DDPF_RGB | DDPF_ALPHAPIXELS, 16, 0xF000, 0x0F00, 0x00F0, 0x000F);
    case kTextureFormatR5G6B5:
        return MakeFormat(DDPF_RGB, 16, 0, 0xF800, 0x07E0, 0x001F);
    case kTextureFormatPalette8:
        return MakeFormat(DDPF_RGB | DDPF_PALETTEINDEXED8, 8, 0, 0, 0, 0);
    default:
        return DDPixelFormat{};
    }
}

int TextureFormatBytesPerPixel(int formatBit)
{
    switch (formatBit) {
    case kTextureFormatA8R8G8B8:
        return 4;
    case kTextureFormatA4R4G4B4:
    case kTextureFormatR5G6B5:
        return 2;
    case kTextureFormatPalette8:
        return 1;
    default:
        return 0;
    }
}

int TextureFormatsFromList(const std::vector<DDPixelFormat>& formats, uint32_t triangleTextureCaps)
{
    int supported = 0;
    for (const DDPixelFormat& format : formats)
        supported |= TextureFormatBit(format);
    if (!(triangleTextureCaps & Platform::D3DPTEXTURECAPS_ALPHAPALETTE))
        supported &= ~kTextureFormatPalette8;
    return supported;
}

// Each step may override the one before, so the order sets the priority: palette first, then
// R5G6B5 for opaque images, then the two alpha formats. With supportedFormats 5 (A8R8G8B8 and
// R5G6B5) and no flags, an opaque image gets 4 and a transparent one gets 1.
int ChooseTextureFormat(int supportedFormats, int imageFlags, bool hasTransparency, bool usePalette)
{
    int format = kTextureFormatA8R8G8B8;
    if (!hasTransparency && (supportedFormats & kTextureFormatR5G6B5) &&
        !(imageFlags & kImageFlagNoR5G6B5))
        format = kTextureFormatR5G6B5;
    if (usePalette && (supportedFormats & kTextureFormatPalette8))
        format = kTextureFormatPalette8;
    // Reached with A8R8G8B8 only if neither step above applied, so the A4R4G4B4 preference never
    // displaces R5G6B5 or the palette. A4R4G4B4 is also the last resort: it is returned even for a
    // mask of 0.
    if (format == kTextureFormatA8R8G8B8 &&
        (((imageFlags & kImageFlagPreferA4R4G4B4) && (supportedFormats & kTextureFormatA4R4G4B4)) ||
         !(supportedFormats & kTextureFormatA8R8G8B8)))
        format = kTextureFormatA4R4G4B4;
    return format;
}

// Each channel keeps its top bits and drops the rest without rounding. 0xFF8040C0 becomes 0xF84C
// in A4R4G4B4 and 0x8218 in R5G6B5, where alpha is lost.
uint32_t ArgbToTexel(int formatBit, uint32_t argb)
{
    switch (formatBit) {
    case kTextureFormatA4R4G4B4:
        return ((argb >> 16) & 0xF000) | ((argb >> 12) & 0x0F00) | ((argb >> 8) & 0x00F0) |
               ((argb >> 4) & 0x000F);
    case kTextureFormatR5G6B5:
        return ((argb >> 8) & 0xF800) | ((argb >> 5) & 0x07E0) | ((argb >> 3) & 0x001F);
    default:
        return argb;
    }
}

uint32_t TexelToArgb(int formatBit, uint32_t texel)
{
    switch (formatBit) {
    case kTextureFormatA4R4G4B4: {
        // Alpha takes the nibble's full range (0xF -> 255), so transparent and opaque pixels
        // come back as they were; colour nibbles go to the top of their byte.
        const uint32_t alpha = ((texel >> 12) & 0xF) * 17;
        const uint32_t red = ((texel >> 8) & 0xF) * 16;
        const uint32_t green = ((texel >> 4) & 0xF) * 16;
        const uint32_t blue = (texel & 0xF) * 16;
        return (alpha << 24) | (red << 16) | (green << 8) | blue;
    }
    case kTextureFormatR5G6B5:
        // The dropped low bits come back as zero and alpha as opaque, so white (0xFFFF) returns as
        // 0xFFF8FCF8. Converting that again gives the same texel, so repeated round trips lose
        // nothing more.
        return 0xFF000000 | ((texel & 0xF800) << 8) | ((texel & 0x07E0) << 5) |
               ((texel & 0x001F) << 3);
    default:
        return texel;
    }
}

void CopyImageToPiece(const uint32_t* bits, int imageWidth, int imageHeight, int x, int y,
                      int pieceWidth, int pieceHeight, int formatBit, uint8_t* destination,
                      int pitch)
{
    const int bytes = TextureFormatBytesPerPixel(formatBit);
    // Turns away the palettised format (1 byte) and unknown formats (0 bytes), which StoreTexel
    // would write as 2 bytes.
    if (bytes < 2)
        return;
    const int width = std::min(pieceWidth, imageWidth - x);
    const int height = std::min(pieceHeight, imageHeight - y);
    // Besides skipping pointless work, this guards the edge copies below, which read column width
    // - 1 and row height - 1.
    if (width <= 0 || height <= 0)
        return;
    for (int row = 0; row < height; ++row) {
        const uint32_t* from = bits + static_cast<size_t>(y + row) * imageWidth + x;
        uint8_t* to = destination + static_cast<size_t>(row) * pitch;
        for (int column = 0; column < width; ++column)
            StoreTexel(to + column * bytes, bytes, ArgbToTexel(formatBit, from[column]));
        // Only one extra column is filled; texels beyond it are left untouched. For a
        // 300-pixel-wide image and a 64-wide piece at x = 256, width is 44 and column 44 repeats
        // column 43.
        if (width < pieceWidth)
            std::memcpy(to + width * bytes, to + (width - 1) * bytes, static_cast<size_t>(bytes));
    }
    if (height < pieceHeight) {
        // One texel more than the copied width, so the repeated row takes in the repeated column
        // and the corner texel is defined too. The row loop must have finished by then, since the
        // source is the piece's own last row.
        const size_t rowBytes = static_cast<size_t>(std::min(width + 1, pieceWidth)) * bytes;
        std::memcpy(destination + static_cast<size_t>(height) * pitch,
                    destination + static_cast<size_t>(height - 1) * pitch, rowBytes);
    }
}

void CopyPieceToImage(const uint8_t* source, int pitch, int formatBit, uint32_t* bits,
                      int imageWidth, int imageHeight, int x, int y, int pieceWidth,
                      int pieceHeight)
{
    const int bytes = TextureFormatBytesPerPixel(formatBit);
    if (bytes < 2)
        return;
    // Leaves out the repeated edge column and row, which have no pixel in the image. A piece
    // wholly outside gives a size of zero or less, and the loops do not run.
    const int width = std::min(pieceWidth, imageWidth - x);
    const int height = std::min(pieceHeight, imageHeight - y);
    for (int row = 0; row < height; ++row) {
        const uint8_t* from = source + static_cast<size_t>(row) * pitch;
        uint32_t* to = bits + static_cast<size_t>(y + row) * imageWidth + x;
        for (int column = 0; column < width; ++column)
            to[column] = TexelToArgb(formatBit, LoadTexel(from + column * bytes, bytes));
    }
}

} // namespace Kite
