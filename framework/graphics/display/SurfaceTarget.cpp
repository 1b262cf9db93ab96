/*
 * Turns a surface description into the form the blend formulas work with: pixel address, pitch,
 * and for each colour channel its mask, width, shift and clamp table. The tables are built once
 * and shared, so channels hold plain pointers to them that stay valid while the program runs.
 */
#include "framework/graphics/display/SurfaceTarget.h"

#include <algorithm>
#include <array>
#include <bit>

namespace Kite {

namespace {

// One table per bit count, each as long as the longest (8 bits: 511 entries).
using ClampTables = std::array<std::array<uint32_t, 511>, 9>;

const ClampTables& AllClampTables()
{
    static const ClampTables tables = [] {
        ClampTables t{};
        for (int bits = 0; bits <= 8; ++bits) {
            const uint32_t top = (1u << bits) - 1;
            // Two 8-bit values add up to at most 510, hence 511 entries. For 5 bits the top is 31,
            // so 20 + 20 reads entry 40 and gets 31.
            for (uint32_t i = 0; i < t[bits].size(); ++i)
                t[bits][i] = std::min(i, top);
        }
        return t;
    }();
    return tables;
}

SurfaceChannel Describe(uint32_t mask)
{
    SurfaceChannel channel;
    channel.mMask = mask;
    // A channel wider than 8 bits never comes from an 8-bit source; it is treated as 8 wide.
    channel.mBits = std::min(std::popcount(mask), 8);
    // countr_zero of 0 is 32, an undefined shift for a 32-bit value, so an empty mask gets 0. Mask
    // 0x7E0 gives 6 bits and shift 5.
    channel.mShift = mask == 0 ? 0 : std::countr_zero(mask);
    channel.mClamp = ChannelClampTable(channel.mBits);
    return channel;
}

} // namespace

const uint32_t* ChannelClampTable(int bits)
{
    return AllClampTables()[static_cast<size_t>(std::clamp(bits, 0, 8))].data();
}

SurfaceTarget SurfaceTarget::From(const Platform::SurfaceDescription& description)
{
    SurfaceTarget target;
    target.mPixels = static_cast<uint8_t*>(description.mPixels);
    target.mPitch = description.mPitch;
    target.mBitsPerPixel = description.mBitsPerPixel;
    target.mRed = Describe(description.mRedMask);
    target.mGreen = Describe(description.mGreenMask);
    target.mBlue = Describe(description.mBlueMask);
    return target;
}

SurfaceClass SurfaceTarget::Class() const
{
    if (mPixels == nullptr)
        return SurfaceClass::kNone;
    if (mBitsPerPixel == 32)
        return SurfaceClass::k32;
    if (mBitsPerPixel != 16)
        return SurfaceClass::kNone;
    if (mGreen.mMask == 0x7E0)
        return SurfaceClass::k565;
    if (mGreen.mMask == 0x3E0)
        return SurfaceClass::k555;
    return SurfaceClass::kOther16;
}

} // namespace Kite
