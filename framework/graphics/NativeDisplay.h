#pragma once

#include <cstdint>

namespace Kite {

// The screen's pixel format, published by the display interface that derives from this class
// and filled when the screen mode is set. An 8-bit channel value c converts to the screen format
// as (c >> (8 - bit count)) << shift.
class NativeDisplay
{
public:
    virtual ~NativeDisplay() = default;

    // Fills every field from the bit count and the three channel masks.
    void SetPixelFormat(int rgbBitCount, uint32_t redMask, uint32_t greenMask, uint32_t blueMask);

    int mRGBBitCount = 0;
    int mRedMask = 0;
    int mGreenMask = 0;
    int mBlueMask = 0;
    int mRedBits = 0;
    int mGreenBits = 0;
    int mBlueBits = 0;
    int mRedShift = 0;
    int mGreenShift = 0;
    int mBlueShift = 0;
};

} // namespace Kite
