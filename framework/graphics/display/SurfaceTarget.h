#pragma once

#include "platform/display/SurfaceDescription.h"

#include <cstddef>
#include <cstdint>

namespace Kite {

// One colour channel of a surface format: its mask, bit count n, shift h (the mask's lowest set
// bit) and the additive clamp table T (2 (2^n - 1) + 1 entries, T[i] = min(i, 2^n - 1)).
struct SurfaceChannel
{
    uint32_t mMask = 0;
    int mBits = 0;
    int mShift = 0;
    const uint32_t* mClamp = nullptr;

    // (p & M) >> h, and its inverse.
    uint32_t Take(uint32_t p) const { return (p & mMask) >> mShift; }
    uint32_t Put(uint32_t value) const { return value << mShift; }
    // The clamped sum of a channel value and a contribution, in place.
    uint32_t Add(uint32_t value, uint32_t contribution) const
    {
        return mClamp[value + contribution] << mShift;
    }
};

// How the software blitters treat a surface format, from its depth and green mask.
enum class SurfaceClass
{
    k565,     // 16 bits, green mask 0x7E0
    k555,     // 16 bits, green mask 0x3E0
    kOther16, // 16 bits, any other masks
    k32,      // 32 bits
    kNone,    // any other depth: nothing is drawn
};

// A locked surface as the software blitters see it: the rows of pixels and the channels of
// its format. Pixel (x, y) lies y pitches and x pixels of 2 or 4 bytes after the first.
struct SurfaceTarget
{
    uint8_t* mPixels = nullptr;
    int mPitch = 0;
    int mBitsPerPixel = 0;
    SurfaceChannel mRed;
    SurfaceChannel mGreen;
    SurfaceChannel mBlue;

    // The channels described from the locked surface's masks.
    static SurfaceTarget From(const Platform::SurfaceDescription& description);

    SurfaceClass Class() const;

    template <typename Pixel> Pixel* Row(int y) const
    {
        return reinterpret_cast<Pixel*>(mPixels + static_cast<ptrdiff_t>(y) * mPitch);
    }
};

// The additive clamp table of a channel of n bits (0 to 8).
const uint32_t* ChannelClampTable(int bits);

} // namespace Kite
