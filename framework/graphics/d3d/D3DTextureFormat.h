#pragma once

#include "platform/d3d/Direct3DTypes.h"

#include <cstdint>
#include <vector>

namespace Kite {

// Texture format bits.
constexpr int kTextureFormatA8R8G8B8 = 1;
constexpr int kTextureFormatA4R4G4B4 = 2;
constexpr int kTextureFormatR5G6B5 = 4;
constexpr int kTextureFormatPalette8 = 8;

// Image flags that steer the format choice.
constexpr int kImageFlagPreferA4R4G4B4 = 4;
constexpr int kImageFlagNoR5G6B5 = 8;

// The format bit a pixel format describes; 0 for any other format.
int TextureFormatBit(const Platform::DDPixelFormat& format);
// The pixel format record of a format bit (an empty record for 0 or an unknown bit).
Platform::DDPixelFormat TextureFormatPixelFormat(int formatBit);
int TextureFormatBytesPerPixel(int formatBit);

// The usable formats among those a device enumerates; palettised textures only when the
// device's triangle texture caps allow alpha in the palette.
int TextureFormatsFromList(const std::vector<Platform::DDPixelFormat>& formats,
                           uint32_t triangleTextureCaps);

// The format for an image: `hasTransparency` when it has transparent or partly transparent
// pixels; `usePalette` when it is palettised and its texture palette could be made.
int ChooseTextureFormat(int supportedFormats, int imageFlags, bool hasTransparency,
                        bool usePalette);

// One 0xAARRGGBB pixel in a 16- or 32-bit texture format and back.
uint32_t ArgbToTexel(int formatBit, uint32_t argb);
uint32_t TexelToArgb(int formatBit, uint32_t texel);

// Fills a texture piece of pieceWidth x pieceHeight texels from the image (ARGB words) at
// (x, y). Where the image ends inside the piece, the column after the last copied one and
// the row after the last copied row repeat it, so that linear filtering at the image's edge
// reads no undefined texels. The palettised format is not handled here.
void CopyImageToPiece(const uint32_t* bits, int imageWidth, int imageHeight, int x, int y,
                      int pieceWidth, int pieceHeight, int formatBit, uint8_t* destination,
                      int pitch);
// Reads the part of a piece that covers the image back into its ARGB words.
void CopyPieceToImage(const uint8_t* source, int pitch, int formatBit, uint32_t* bits,
                      int imageWidth, int imageHeight, int x, int y, int pieceWidth,
                      int pieceHeight);

} // namespace Kite
