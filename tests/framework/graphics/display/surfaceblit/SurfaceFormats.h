/*
 * Describes six pixel layouts by bit depth and colour masks, and gives tests a pixel buffer in any
 * of them. Shift turns a mask into a bit position; Pixel uses it to pack channels into a value and
 * ChannelsOf to take them out again. TestSurface writes and reads raw pixels with Set and Get, and
 * Target describes its memory to the blitters. After a draw, At and PaddingIntact show what was
 * written and whether it stayed inside the rows.
 */
#pragma once

#include "framework/graphics/display/SurfaceTarget.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

// The display formats the surface blitter tests draw on, and a small padded surface in memory.
namespace SurfaceTests {

struct Format
{
    const char* mName;
    int mBitsPerPixel;
    uint32_t mRed;
    uint32_t mGreen;
    uint32_t mBlue;
    bool mStandardOrder; // blue below green below red
};

inline const Format kX8R8G8B8{"X8R8G8B8", 32, 0xFF0000, 0xFF00, 0xFF, true};
inline const Format kX8B8G8R8{"X8B8G8R8", 32, 0xFF, 0xFF00, 0xFF0000, false};
inline const Format kR5G6B5{"R5G6B5", 16, 0xF800, 0x7E0, 0x1F, true};
inline const Format kX1R5G5B5{"X1R5G5B5", 16, 0x7C00, 0x3E0, 0x1F, true};
inline const Format kB5G6R5{"B5G6R5", 16, 0x1F, 0x7E0, 0xF800, false};
inline const Format kX4R4G4B4{"X4R4G4B4", 16, 0xF00, 0xF0, 0xF, true};

inline const std::array<const Format*, 6> kAllFormats = {&kX8R8G8B8, &kX8B8G8R8, &kR5G6B5,
                                                         &kX1R5G5B5, &kB5G6R5,   &kX4R4G4B4};

// Counts the zero bits below the mask's lowest set bit: 0x7E0 gives 5, 0xF800 gives 11. The test
// for zero ends the loop for an empty mask, which gives 0.
inline int Shift(uint32_t mask)
{
    int shift = 0;
    while (mask != 0 && (mask & 1) == 0) {
        mask >>= 1;
        ++shift;
    }
    return shift;
}

// A pixel from channel values in the format's own units (5-bit red on 5-6-5, and so on).
inline uint32_t Pixel(const Format& f, uint32_t r, uint32_t g, uint32_t b)
{
    // Nothing is clamped or masked, so a channel value must fit its field or it spills into the
    // next one. On 5-6-5, (31, 5, 9) becomes 0xF800 | 0xA0 | 9 = 0xF8A9.
    return (r << Shift(f.mRed)) | (g << Shift(f.mGreen)) | (b << Shift(f.mBlue));
}

// A pixel's channels in the format's units, for readable failures.
struct Rgb
{
    uint32_t mR;
    uint32_t mG;
    uint32_t mB;
    bool operator==(const Rgb& o) const { return mR == o.mR && mG == o.mG && mB == o.mB; }
};
inline std::ostream& operator<<(std::ostream& out, const Rgb& c)
{
    return out << "(" << c.mR << ", " << c.mG << ", " << c.mB << ")";
}
inline Rgb ChannelsOf(const Format& f, uint32_t p)
{
    return {(p & f.mRed) >> Shift(f.mRed), (p & f.mGreen) >> Shift(f.mGreen),
            (p & f.mBlue) >> Shift(f.mBlue)};
}

// A surface in memory whose rows are padded, so that code ignoring the pitch shows at once.
class TestSurface
{
public:
    static constexpr int kPadding = 12;

    // The whole buffer starts as 0xA5 and Set then overwrites only the pixels, which leaves the
    // marker in the padding. A 6 x 5 surface at 16 bits has a pitch of 6 * 2 + 12 = 24 and 5 * 24
    // + 12 = 132 bytes. mBytes is sized from mPitch, so mPitch must stay declared before it.
    TestSurface(const Format& format, int width, int height, uint32_t fill = 0)
        : mFormat(format), mWidth(width), mHeight(height),
          mPitch(width * format.mBitsPerPixel / 8 + kPadding),
          mBytes(static_cast<size_t>(mPitch) * height + kPadding, 0xA5)
    {
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                Set(x, y, fill);
    }

    // The description carries a raw pointer into mBytes, so this surface has to outlive any
    // drawing through the target.
    Kite::SurfaceTarget Target()
    {
        Platform::SurfaceDescription d;
        d.mPixels = mBytes.data();
        d.mPitch = mPitch;
        d.mBitsPerPixel = mFormat.mBitsPerPixel;
        d.mRedMask = mFormat.mRed;
        d.mGreenMask = mFormat.mGreen;
        d.mBlueMask = mFormat.mBlue;
        return Kite::SurfaceTarget::From(d);
    }

    uint32_t Get(int x, int y) const
    {
        const uint8_t* p = mBytes.data() + static_cast<size_t>(y) * mPitch;
        if (mFormat.mBitsPerPixel == 16) {
            uint16_t v;
            std::memcpy(&v, p + x * 2, 2);
            return v;
        }
        uint32_t v;
        std::memcpy(&v, p + x * 4, 4);
        return v;
    }
    void Set(int x, int y, uint32_t value)
    {
        uint8_t* p = mBytes.data() + static_cast<size_t>(y) * mPitch;
        if (mFormat.mBitsPerPixel == 16) {
            // On 16 bits the upper half of the value is dropped, so Get may return less than was
            // set.
            const auto v = static_cast<uint16_t>(value);
            std::memcpy(p + x * 2, &v, 2);
        } else {
            std::memcpy(p + x * 4, &value, 4);
        }
    }
    Rgb At(int x, int y) const { return ChannelsOf(mFormat, Get(x, y)); }

    // The padding bytes after each row are untouched.
    bool PaddingIntact() const
    {
        const int used = mWidth * mFormat.mBitsPerPixel / 8;
        for (int y = 0; y < mHeight; ++y)
            for (int i = used; i < mPitch; ++i)
                if (mBytes[static_cast<size_t>(y) * mPitch + i] != 0xA5)
                    return false;
        return true;
    }

    const Format& mFormat;
    int mWidth;
    int mHeight;
    int mPitch;

private:
    std::vector<uint8_t> mBytes;
};

} // namespace SurfaceTests
