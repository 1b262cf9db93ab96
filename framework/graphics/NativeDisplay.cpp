/*
 * Stores the channel masks of a pixel format and derives from each the bit count and shift used to
 * convert colours.
 */
#include "framework/graphics/NativeDisplay.h"

#include <bit>

namespace Kite {

namespace {

void DescribeMask(uint32_t mask, int& bits, int& shift)
{
    bits = std::popcount(mask);
    // Mask 0xFF00 gives 8 bits and shift 8. For a zero mask countr_zero would return 32, too far
    // to shift a 32-bit value, hence the explicit 0.
    shift = mask == 0 ? 0 : std::countr_zero(mask);
}

} // namespace

void NativeDisplay::SetPixelFormat(int rgbBitCount, uint32_t redMask, uint32_t greenMask,
                                   uint32_t blueMask)
{
    mRGBBitCount = rgbBitCount;
    mRedMask = static_cast<int>(redMask);
    mGreenMask = static_cast<int>(greenMask);
    mBlueMask = static_cast<int>(blueMask);
    DescribeMask(redMask, mRedBits, mRedShift);
    DescribeMask(greenMask, mGreenBits, mGreenShift);
    DescribeMask(blueMask, mBlueBits, mBlueShift);
}

} // namespace Kite
