#pragma once

#include <cstdint>

namespace Kite {

// A colour as four channels of 0 to 255; its packed form is 0xAARRGGBB.
class Color
{
public:
    int mRed = 0;
    int mGreen = 0;
    int mBlue = 0;
    int mAlpha = 255;

    static const Color White;
    static const Color Black;

    constexpr Color() = default;
    constexpr Color(int red, int green, int blue, int alpha = 255)
        : mRed(red), mGreen(green), mBlue(blue), mAlpha(alpha)
    {
    }
    // From a packed 0xAARRGGBB value.
    static constexpr Color FromARGB(uint32_t argb)
    {
        return Color(static_cast<int>((argb >> 16) & 0xFF), static_cast<int>((argb >> 8) & 0xFF),
                     static_cast<int>(argb & 0xFF), static_cast<int>(argb >> 24));
    }

    // Packs the channels as 0xAARRGGBB (each channel taken modulo 256).
    constexpr uint32_t ToARGB() const
    {
        return (static_cast<uint32_t>(mAlpha & 0xFF) << 24) |
               (static_cast<uint32_t>(mRed & 0xFF) << 16) |
               (static_cast<uint32_t>(mGreen & 0xFF) << 8) | static_cast<uint32_t>(mBlue & 0xFF);
    }

    // True when all four channels equal those of White; the drawing code takes its untinted
    // paths then.
    static constexpr bool IsWhite(const Color& color)
    {
        return color.mRed == 255 && color.mGreen == 255 && color.mBlue == 255 &&
               color.mAlpha == 255;
    }

    constexpr bool operator==(const Color& other) const
    {
        return mRed == other.mRed && mGreen == other.mGreen && mBlue == other.mBlue &&
               mAlpha == other.mAlpha;
    }
    constexpr bool operator!=(const Color& other) const { return !(*this == other); }
};

inline constexpr Color Color::White{255, 255, 255, 255};
inline constexpr Color Color::Black{0, 0, 0, 255};

} // namespace Kite
