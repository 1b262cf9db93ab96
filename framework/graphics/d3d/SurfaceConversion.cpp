/*
 * Turns the pixels of a locked 16-bit or 32-bit surface into opaque ARGB. The two entry points
 * differ just in the pixel type they hand to one template, which derives a shift per channel from
 * the surface's masks and applies it to each pixel. Source rows advance by the pitch in bytes,
 * destination rows by the width in pixels.
 */
#include "framework/graphics/d3d/SurfaceConversion.h"

#include <cstddef>

namespace Kite {

namespace {

// The highest set bit of the mask, searched from bit 31 down to bit 1; 0 when none of those is
// set.
int HighestBit(uint32_t mask)
{
    for (int bit = 31; bit >= 1; --bit)
        if (mask & (1u << bit))
            return bit;
    return 0;
}

uint32_t MoveChannel(uint32_t pixel, uint32_t mask, int shift)
{
    const uint32_t value = pixel & mask;
    return shift >= 0 ? value << shift : value >> -shift;
}

template <typename SurfacePixel>
void ConvertSurface(uint32_t* destination, int width, int height,
                    const Platform::SurfaceDescription& surface)
{
    // A negative result makes MoveChannel shift right. With a red mask of 0xF800 the highest bit
    // is 15 and the shift 8, so 0xF800 becomes 0xF80000. Vacated low bits stay zero: 5-6-5 white,
    // 0xFFFF, comes out as 0xFFF8FCF8.
    const int redShift = 23 - HighestBit(surface.mRedMask);
    const int greenShift = 15 - HighestBit(surface.mGreenMask);
    const int blueShift = 7 - HighestBit(surface.mBlueMask);
    const auto* row = static_cast<const unsigned char*>(surface.mPixels);
    for (int y = 0; y < height; ++y) {
        const auto* pixels = reinterpret_cast<const SurfacePixel*>(row);
        uint32_t* out = destination + static_cast<size_t>(y) * width;
        for (int x = 0; x < width; ++x) {
            const uint32_t p = pixels[x];
            out[x] = 0xFF000000u | MoveChannel(p, surface.mRedMask, redShift) |
                     MoveChannel(p, surface.mGreenMask, greenShift) |
                     MoveChannel(p, surface.mBlueMask, blueShift);
        }
        row += surface.mPitch;
    }
}

} // namespace

void ConvertSurface32ToARGB(uint32_t* destination, int width, int height,
                            const Platform::SurfaceDescription& surface)
{
    ConvertSurface<uint32_t>(destination, width, height, surface);
}

void ConvertSurface16ToARGB(uint32_t* destination, int width, int height,
                            const Platform::SurfaceDescription& surface)
{
    ConvertSurface<uint16_t>(destination, width, height, surface);
}

} // namespace Kite
