#pragma once

#include "framework/graphics/Color.h"

#include <algorithm>
#include <cstdint>

// The per-pixel formulas of software drawing into 0xAARRGGBB pixels, each written once and used
// by every loop. ">> 8" is a logical shift of a non-negative value; divisions truncate.
namespace Kite::PixelBlend {

inline uint32_t Alpha(uint32_t p)
{
    return p >> 24;
}
inline uint32_t Red(uint32_t p)
{
    return (p >> 16) & 0xFF;
}
inline uint32_t Green(uint32_t p)
{
    return (p >> 8) & 0xFF;
}
inline uint32_t Blue(uint32_t p)
{
    return p & 0xFF;
}
inline uint32_t Pack(uint32_t a, uint32_t r, uint32_t g, uint32_t b)
{
    return (a << 24) | (r << 16) | (g << 8) | b;
}

// Compositing an effective alpha a (1..255) over a destination alpha: the out alpha
// A = (255 - d_a) a / 255 + d_a and the source weight w = a 255 / A.
struct Coverage
{
    uint32_t mAlpha;
    uint32_t mWeight;
};
inline Coverage Composite(uint32_t a, uint32_t destAlpha)
{
    if (destAlpha == 255)
        return {255, a}; // the same values, without the divisions
    const uint32_t out = (255 - destAlpha) * a / 255 + destAlpha;
    return {out, a * 255 / out};
}

// The blits' channel: (d (256 - w) >> 8) + (s w >> 8), for red and blue at once in one word.
inline uint32_t BlitRedBlue(uint32_t d, uint32_t s, uint32_t w)
{
    return ((((d & 0xFF00FF) * (256 - w)) >> 8) & 0xFF00FF) +
           ((((s & 0xFF00FF) * w) >> 8) & 0xFF00FF);
}
inline uint32_t BlitGreen(uint32_t d, uint32_t s, uint32_t w)
{
    return ((((d & 0xFF00) * (256 - w)) >> 8) & 0xFF00) + ((((s & 0xFF00) * w) >> 8) & 0xFF00);
}

// The fast path over an opaque destination: a partial source pixel blended by its own alpha,
// the result opaque.
inline uint32_t BlendOverOpaque(uint32_t d, uint32_t s)
{
    const uint32_t a = Alpha(s);
    return 0xFF000000u | BlitRedBlue(d, s, a) | BlitGreen(d, s, a);
}

// An untinted source pixel composited with effective alpha a (above 0).
inline uint32_t BlitComposite(uint32_t d, uint32_t s, uint32_t a)
{
    const Coverage c = Composite(a, Alpha(d));
    return (c.mAlpha << 24) | BlitRedBlue(d, s, c.mWeight) | BlitGreen(d, s, c.mWeight);
}

// An averaged source pixel (the smooth stretch's) over d with its own alpha a: the out alpha
// of Composite, the channels (d (256 - a) >> 8) + (s a >> 8); alpha 0 leaves d unchanged.
inline uint32_t BlendAveraged(uint32_t d, uint32_t s)
{
    const uint32_t a = Alpha(s);
    if (a == 0)
        return d;
    const uint32_t da = Alpha(d);
    return (((255 - da) * a / 255 + da) << 24) | BlitRedBlue(d, s, a) | BlitGreen(d, s, a);
}

// The smooth stretch's averaged pixel from its four channel sums (blue, green, red, alpha),
// each carrying 16 bits of weight and clamped to 255.
inline uint32_t AveragedPixel(const uint32_t* sums)
{
    const auto channel = [sums](int c) { return std::min<uint32_t>(sums[c] >> 16, 255); };
    return Pack(channel(3), channel(2), channel(1), channel(0));
}

// A tint folded into the blit: per channel ((s w >> 8) t >> 8); with a grey tint t (red,
// green and blue equal) red and blue are ((s t >> 8) w) >> 8 and green (s w t) >> 16.
struct Tint
{
    uint32_t mRed;
    uint32_t mGreen;
    uint32_t mBlue;
    uint32_t mAlpha;
    bool mGrey;
};
inline Tint MakeTint(const Color& color)
{
    const auto r = static_cast<uint32_t>(color.mRed);
    const auto g = static_cast<uint32_t>(color.mGreen);
    const auto b = static_cast<uint32_t>(color.mBlue);
    return {r, g, b, static_cast<uint32_t>(color.mAlpha), r == g && g == b};
}
inline uint32_t TintedChannel(uint32_t s, uint32_t w, uint32_t t, bool grey, bool green)
{
    if (!grey)
        return ((s * w) >> 8) * t >> 8;
    return green ? (s * w * t) >> 16 : (((s * t) >> 8) * w) >> 8;
}
// A source pixel under a tint: the effective alpha s_a t_a / 255; 0 leaves d unchanged.
inline uint32_t BlitTinted(uint32_t d, uint32_t s, const Tint& t)
{
    const uint32_t a = Alpha(s) * t.mAlpha / 255;
    if (a == 0)
        return d;
    const Coverage c = Composite(a, Alpha(d));
    const uint32_t keep = 256 - c.mWeight;
    const uint32_t r =
        ((Red(d) * keep) >> 8) + TintedChannel(Red(s), c.mWeight, t.mRed, t.mGrey, false);
    const uint32_t g =
        ((Green(d) * keep) >> 8) + TintedChannel(Green(s), c.mWeight, t.mGreen, t.mGrey, true);
    const uint32_t b =
        ((Blue(d) * keep) >> 8) + TintedChannel(Blue(s), c.mWeight, t.mBlue, t.mGrey, false);
    return Pack(c.mAlpha, r, g, b);
}

// The fills' and masked spans' compositing: (d (256 - w) + s w) >> 8, red and blue together.
inline uint32_t FillComposite(uint32_t d, uint32_t color, uint32_t a)
{
    const Coverage c = Composite(a, Alpha(d));
    const uint32_t keep = 256 - c.mWeight;
    const uint32_t rb = (((d & 0xFF00FF) * keep + (color & 0xFF00FF) * c.mWeight) >> 8) & 0xFF00FF;
    const uint32_t g = (((d & 0xFF00) * keep + (color & 0xFF00) * c.mWeight) >> 8) & 0xFF00;
    return (c.mAlpha << 24) | rb | g;
}

// Additive drawing: each channel becomes table[d_c + contribution_c]; the alpha is kept.
inline uint32_t AddChannels(uint32_t d, uint32_t r, uint32_t g, uint32_t b, const uint8_t* table)
{
    return (d & 0xFF000000u) | (uint32_t{table[Red(d) + r]} << 16) |
           (uint32_t{table[Green(d) + g]} << 8) | table[Blue(d) + b];
}

// The additive blit's contribution of a source pixel: its colour; scaled by its alpha when
// the source has partial alpha; under a tint, each channel times t_c t_a / 255 >> 8 first.
struct AdditiveSource
{
    bool mScaleByAlpha;
    bool mTinted;
    uint32_t mTintRed; // t_c t_a / 255
    uint32_t mTintGreen;
    uint32_t mTintBlue;
};
inline AdditiveSource MakeAdditiveSource(bool sourceHasAlpha, const Color& tint)
{
    AdditiveSource source{sourceHasAlpha, !Color::IsWhite(tint), 0, 0, 0};
    const auto ta = static_cast<uint32_t>(tint.mAlpha);
    source.mTintRed = static_cast<uint32_t>(tint.mRed) * ta / 255;
    source.mTintGreen = static_cast<uint32_t>(tint.mGreen) * ta / 255;
    source.mTintBlue = static_cast<uint32_t>(tint.mBlue) * ta / 255;
    return source;
}
inline uint32_t AdditiveContribution(uint32_t s, uint32_t t, uint32_t sa, const AdditiveSource& a)
{
    uint32_t c = s;
    if (a.mTinted)
        c = (c * t) >> 8;
    if (a.mScaleByAlpha)
        c = (c * sa) >> 8;
    return c;
}
inline uint32_t BlitAdditive(uint32_t d, uint32_t s, const AdditiveSource& a, const uint8_t* table)
{
    const uint32_t sa = Alpha(s);
    return AddChannels(d, AdditiveContribution(Red(s), a.mTintRed, sa, a),
                       AdditiveContribution(Green(s), a.mTintGreen, sa, a),
                       AdditiveContribution(Blue(s), a.mTintBlue, sa, a), table);
}

// The stepped line's pixel: an opaque colour stores (c 255 + 127) >> 8; a translucent one (alpha
// a) mixes ((d (256 - a) + 127) >> 8) + ((((c a + 128) >> 8) 255 + 127) >> 8); both opaque.
inline uint32_t LineChannel(uint32_t d, uint32_t c, uint32_t a)
{
    if (a == 255)
        return (c * 255 + 127) >> 8;
    return ((d * (256 - a) + 127) >> 8) + (((((c * a + 128) >> 8) * 255) + 127) >> 8);
}
inline uint32_t LinePixel(uint32_t d, const Color& color)
{
    const auto a = static_cast<uint32_t>(color.mAlpha);
    return Pack(255, LineChannel(Red(d), static_cast<uint32_t>(color.mRed), a),
                LineChannel(Green(d), static_cast<uint32_t>(color.mGreen), a),
                LineChannel(Blue(d), static_cast<uint32_t>(color.mBlue), a));
}
// The additive line's pixel: table[d_c + c a / 255], opaque.
inline uint32_t LinePixelAdditive(uint32_t d, const Color& color, const uint8_t* table)
{
    const auto a = static_cast<uint32_t>(color.mAlpha);
    return 0xFF000000u | (AddChannels(d, static_cast<uint32_t>(color.mRed) * a / 255,
                                      static_cast<uint32_t>(color.mGreen) * a / 255,
                                      static_cast<uint32_t>(color.mBlue) * a / 255, table) &
                          0x00FFFFFF);
}

} // namespace Kite::PixelBlend
