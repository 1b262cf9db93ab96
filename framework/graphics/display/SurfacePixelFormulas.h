#pragma once

#include "framework/graphics/Color.h"
#include "framework/graphics/display/SurfaceTarget.h"
#include "framework/graphics/memory/PixelTarget.h"

#include <cstddef>
#include <cstdint>

// The per-pixel pieces of software drawing on a locked 16- or 32-bit surface: how a source value
// is fetched, how a destination pixel is addressed and what formula combines the two. The loops
// are templates over these, so that each call picks its formula once and the loops test nothing
// but what the formulas need.
//
// All arithmetic is on unsigned 32-bit values: differences wrap and products keep their low 32
// bits on purpose; divisions by 255 truncate. A source value s is an ARGB value or a native
// (premultiplied, in the surface's format, alpha in the top byte) value, as each family says;
// a = s >> 24. Results are widened pixels; the store keeps the low 16 bits on 16-bit surfaces.
namespace Kite::SurfacePixels {

// ---- Fetch: FetchEach and FetchThroughIndex (PixelTarget.h), for ARGB pixels, colour tables
// and native values alike.

// ---- Store: destination column j of one row, left to right or right to left.

template <typename Pixel, bool Mirrored> struct RowStore
{
    Pixel* mFirst; // column 0: the row's leftmost pixel, or its rightmost when mirrored

    Pixel& operator[](int j) const { return Mirrored ? *(mFirst - j) : mFirst[j]; }

    // The row of `target` at y whose columns 0 to width - 1 cover x to x + width - 1.
    static RowStore At(const SurfaceTarget& target, int x, int y, int width)
    {
        return {target.Row<Pixel>(y) + x + (Mirrored ? width - 1 : 0)};
    }
};

// ---- The packed forms of the 16-bit arithmetic: green moved above red so that the three
// channels of a pixel can be weighed at once, and folded back.

inline uint32_t Spread(uint32_t pixel, uint32_t mask)
{
    return ((pixel << 16) | pixel) & mask;
}
inline uint32_t Fold(uint32_t r)
{
    return ((r >> 16) | r) & 0xFFFF;
}

struct Packed565
{
    static constexpr uint32_t kMask = 0x07E0F81F;
    // The top 5, 6 and 5 bits of an ARGB value's channels, spread.
    static uint32_t Argb(uint32_t s)
    {
        return ((s & 0xFC00) << 11) + ((s >> 3) & 0x1F) + ((s >> 8) & 0xF800);
    }
    // A native 16-bit value (alpha above it), spread.
    static uint32_t Native(uint32_t s) { return ((s & 0x7E0) << 16) | (s & 0xF81F); }
};
struct Packed555
{
    static constexpr uint32_t kMask = 0x03E07C1F;
    static uint32_t Argb(uint32_t s)
    {
        return ((s & 0xF800) << 10) + ((s >> 3) & 0x1F) + ((s >> 9) & 0x7C00);
    }
    static uint32_t Native(uint32_t s) { return ((s & 0x3E0) << 16) | (s & 0x7C1F); }
};

// The three channels of a format, for the formulas that work channel by channel.
struct Channels
{
    SurfaceChannel mRed;
    SurfaceChannel mGreen;
    SurfaceChannel mBlue;

    static Channels Of(const SurfaceTarget& t) { return {t.mRed, t.mGreen, t.mBlue}; }

    // The sum (the channels occupy disjoint bits) of f(channel, index) over red, green, blue.
    template <typename F> uint32_t Sum(F f) const
    {
        return f(mRed, 0) + f(mGreen, 1) + f(mBlue, 2);
    }
};

// The tint's factors f_c = C_c Ca / 255, red, green, blue.
struct TintFactors
{
    uint32_t mFactor[3];
    uint32_t mAlpha;

    explicit TintFactors(const Color& c)
        : mFactor{static_cast<uint32_t>(c.mRed * c.mAlpha / 255),
                  static_cast<uint32_t>(c.mGreen * c.mAlpha / 255),
                  static_cast<uint32_t>(c.mBlue * c.mAlpha / 255)},
          mAlpha(static_cast<uint32_t>(c.mAlpha))
    {
    }
    bool IsGrey() const { return mFactor[0] == mFactor[1] && mFactor[1] == mFactor[2]; }
    // The destination's weight under a source alpha a: 256 - a Ca / 255.
    uint32_t Keep(uint32_t a) const { return 256 - a * mAlpha / 255; }
};

// ---- The run walk's classes: what the first pixel of a run says about the whole run.

enum class RunClass
{
    kSkip,
    kOpaque,
    kPartial,
};
// Normal blits: alpha runs (0 skipped, 255 opaque, the rest partial).
struct ByAlpha
{
    static RunClass Of(uint32_t s)
    {
        const uint32_t a = s >> 24;
        return a == 0 ? RunClass::kSkip : a == 255 ? RunClass::kOpaque : RunClass::kPartial;
    }
};
// Additive blits: runs whose colour bits are all zero add nothing.
struct ByColour
{
    static RunClass Of(uint32_t s)
    {
        return (s & 0xFFFFFF) == 0 ? RunClass::kSkip : RunClass::kPartial;
    }
};

// ---- Normal run-walk blends of native values. Opaque() serves opaque runs, Partial() the
// others; under a colour whose alpha is below 255 (Translucent) an opaque run is partial too.

// Untinted, 5-6-5 or 5-5-5: 5-bit destination weights on the spread pixel.
template <typename Packing> struct WhitePacked
{
    using Runs = ByAlpha;
    uint32_t Opaque(uint32_t, uint32_t s) const { return s & 0xFFFF; }
    uint32_t Partial(uint32_t d, uint32_t s) const
    {
        const uint32_t r =
            ((Spread(d, Packing::kMask) * ((256 - (s >> 24)) >> 3)) >> 5) & Packing::kMask;
        return Fold(r) + (s & 0xFFFF);
    }
};

// Untinted, 16 bits with other masks: the destination weighed channel by channel.
struct WhiteOther16
{
    using Runs = ByAlpha;
    Channels mChannels;
    uint32_t Opaque(uint32_t, uint32_t s) const { return s & 0xFFFF; }
    uint32_t Partial(uint32_t d, uint32_t s) const
    {
        const uint32_t keep = 256 - (s >> 24);
        return mChannels.Sum([&](const SurfaceChannel& c, int) {
            return (((d & c.mMask) * keep) >> 8) & c.mMask;
        }) + (s & 0xFFFF);
    }
};

// Untinted, 32 bits: red and blue weighed in one word, green in another; the opaque copy and
// the blend both leave the source's alpha byte on top.
struct White32
{
    using Runs = ByAlpha;
    uint32_t Opaque(uint32_t, uint32_t s) const { return s; }
    uint32_t Partial(uint32_t d, uint32_t s) const
    {
        const uint32_t keep = 256 - (s >> 24);
        return ((((d & 0x00FF00FF) * keep) >> 8) & 0x00FF00FF) +
               ((((d & 0xFF00) * keep) >> 8) & 0xFF00) + s;
    }
};

// A grey tint (equal factors f) on 5-6-5 or 5-5-5: k = f >> 3 scales the spread source.
template <typename Packing, bool Translucent> struct GreyPacked
{
    using Runs = ByAlpha;
    TintFactors mTint;
    uint32_t mK;
    explicit GreyPacked(const TintFactors& t) : mTint(t), mK(t.mFactor[0] >> 3) {}

    uint32_t Opaque(uint32_t d, uint32_t s) const
    {
        if constexpr (Translucent)
            return Partial(d, s);
        return Fold(((Packing::Native(s) * mK) >> 5) & Packing::kMask);
    }
    uint32_t Partial(uint32_t d, uint32_t s) const
    {
        const uint32_t keep = mTint.Keep(s >> 24);
        const uint32_t r =
            ((Packing::Native(s) * mK + Spread(d, Packing::kMask) * (keep >> 3)) >> 5) &
            Packing::kMask;
        return Fold(r);
    }
};

// A grey tint on 32 bits.
template <bool Translucent> struct Grey32
{
    using Runs = ByAlpha;
    TintFactors mTint;
    explicit Grey32(const TintFactors& t) : mTint(t) {}

    uint32_t Opaque(uint32_t d, uint32_t s) const
    {
        if constexpr (Translucent)
            return Partial(d, s);
        const uint32_t f = mTint.mFactor[0];
        return ((((s & 0x00FF00FF) * f) >> 8) & 0x00FF00FF) + ((((s & 0xFF00) * f) >> 8) & 0xFF00);
    }
    uint32_t Partial(uint32_t d, uint32_t s) const
    {
        const uint32_t f = mTint.mFactor[0];
        const uint32_t keep = mTint.Keep(s >> 24);
        return ((((d & 0x00FF00FF) * keep + (s & 0x00FF00FF) * f) >> 8) & 0x00FF00FF) +
               ((((d & 0xFF00) * keep + (s & 0xFF00) * f) >> 8) & 0xFF00);
    }
};

// Any other tint, and a grey one on 16 bits with other masks: channel by channel.
template <bool Translucent> struct TintedPerMask
{
    using Runs = ByAlpha;
    Channels mChannels;
    TintFactors mTint;

    uint32_t Opaque(uint32_t d, uint32_t s) const
    {
        if constexpr (Translucent)
            return Partial(d, s);
        return mChannels.Sum([&](const SurfaceChannel& c, int i) {
            return (((s & c.mMask) * mTint.mFactor[i]) >> 8) & c.mMask;
        });
    }
    uint32_t Partial(uint32_t d, uint32_t s) const
    {
        const uint32_t keep = mTint.Keep(s >> 24);
        return mChannels.Sum([&](const SurfaceChannel& c, int i) {
            return (((d & c.mMask) * keep + (s & c.mMask) * mTint.mFactor[i]) >> 8) & c.mMask;
        });
    }
};

// ---- Additive run walk of native values: each channel clamped through its table; a tint
// scales the source channel by f_c / 256 first. The top byte of a 32-bit result is 0.
template <bool Tinted> struct AddNative
{
    using Runs = ByColour;
    Channels mChannels;
    TintFactors mTint;

    uint32_t Opaque(uint32_t d, uint32_t s) const { return Partial(d, s); }
    uint32_t Partial(uint32_t d, uint32_t s) const
    {
        return mChannels.Sum([&](const SurfaceChannel& c, int i) {
            uint32_t e = c.Take(s);
            if constexpr (Tinted)
                e = (e * mTint.mFactor[i]) >> 8;
            return c.Add(c.Take(d), e);
        });
    }
};

// ---- Plain copy of native values: 16-bit surfaces take the low 16 bits (the store cuts
// them), 32-bit ones the whole value with its alpha byte.
struct Copy
{
    uint32_t operator()(uint32_t, uint32_t s) const { return s; }
};
// The same, leaving out pixels whose alpha byte is 0.
struct CopyVisible
{
    uint32_t operator()(uint32_t d, uint32_t s) const { return (s >> 24) == 0 ? d : s; }
};

// ---- Volatile blends of ARGB values, every pixel by its own alpha.

// 5-6-5 or 5-5-5 (standard channel order): alpha counts with 5 bits, so 255 moves a pixel
// 31/32 of the way and 0 to 7 leave it unchanged.
template <typename Packing> struct VolatilePacked
{
    uint32_t operator()(uint32_t d, uint32_t s) const
    {
        const uint32_t dd = Spread(d, Packing::kMask);
        const uint32_t ss = Packing::Argb(s);
        const uint32_t r = ((((ss - dd) * ((s >> 24) >> 3)) >> 5) + dd) & Packing::kMask;
        return Fold(r);
    }
};

// Any other 16-bit format: the 8-bit source channel times the alpha times the mask.
struct VolatileOther16
{
    Channels mChannels;
    uint32_t operator()(uint32_t d, uint32_t s) const
    {
        const uint32_t a = s >> 24;
        const uint32_t sc[3] = {(s >> 16) & 0xFF, (s >> 8) & 0xFF, s & 0xFF};
        return mChannels.Sum([&](const SurfaceChannel& c, int i) {
            return (((d & c.mMask) * (256 - a) + ((sc[i] * a * c.mMask) >> 8) + (c.mMask >> 1)) >>
                    8) &
                   c.mMask;
        });
    }
};

// 32 bits in the standard order: d + (s - d) a / 256 per channel; the top byte becomes 0.
struct Volatile32
{
    uint32_t operator()(uint32_t d, uint32_t s) const
    {
        const uint32_t a = s >> 24;
        const uint32_t rb =
            (((((s & 0x00FF00FF) - (d & 0x00FF00FF)) * a) >> 8) + (d & 0x00FF00FF)) & 0x00FF00FF;
        const uint32_t g = (((((s & 0xFF00) - (d & 0xFF00)) * a) >> 8) + (d & 0xFF00)) & 0xFF00;
        return rb | g;
    }
};

// 32 bits in another order: the source term is shifted before it is multiplied by the mask.
struct Volatile32PerMask
{
    Channels mChannels;
    uint32_t operator()(uint32_t d, uint32_t s) const
    {
        const uint32_t a = s >> 24;
        const uint32_t sc[3] = {(s >> 16) & 0xFF, (s >> 8) & 0xFF, s & 0xFF};
        return mChannels.Sum([&](const SurfaceChannel& c, int i) {
            return (((d & c.mMask) * (256 - a) + ((sc[i] * a) >> 8) * c.mMask + (c.mMask >> 1)) >>
                    8) &
                   c.mMask;
        });
    }
};

// ---- The nearest-neighbour stretch's combinations of native values (a pixel that would add
// nothing is left alone).

// Normal, untinted: the destination weighed by 256 - sa, plus s.
struct StretchWhite
{
    explicit StretchWhite(const Channels& channels)
        : mChannels(channels),
          mOpaqueCopies(Narrow(channels.mRed) && Narrow(channels.mGreen) && Narrow(channels.mBlue))
    {
    }

    Channels mChannels;
    // An opaque source weighs the destination by 1: (d & M) >> 8 keeps no bit of M when M
    // spans at most 8 bits, so the result is s itself.
    bool mOpaqueCopies;

    static bool Narrow(const SurfaceChannel& c) { return (c.mMask & (c.mMask >> 8)) == 0; }

    uint32_t operator()(uint32_t d, uint32_t s) const
    {
        const uint32_t sa = s >> 24;
        if (sa == 0)
            return d;
        if (sa == 255 && mOpaqueCopies)
            return s;
        return mChannels.Sum([&](const SurfaceChannel& c, int) {
            return (((d & c.mMask) * (256 - sa)) >> 8) & c.mMask;
        }) + s;
    }
};

// A 32-bit surface in the standard order: red 0xFF0000, green 0xFF00, blue 0xFF.
inline bool IsStandard32(const SurfaceTarget& t)
{
    return t.Class() == SurfaceClass::k32 && t.mRed.mMask == 0xFF0000 && t.mGreen.mMask == 0xFF00 &&
           t.mBlue.mMask == 0xFF;
}

// The same on 32-bit pixels in the standard order (IsStandard32), with red and blue weighed in
// one product: neither channel's product reaches the other's byte, so the bits are those of the
// three channels weighed apart.
struct StretchWhiteStandard32
{
    uint32_t operator()(uint32_t d, uint32_t s) const
    {
        const uint32_t sa = s >> 24;
        if (sa == 0)
            return d;
        if (sa == 255)
            return s;
        const uint32_t keep = 256 - sa;
        return ((((d & 0xFF00FF) * keep) >> 8) & 0xFF00FF) +
               ((((d & 0xFF00) * keep) >> 8) & 0xFF00) + s;
    }
};
// Normal, tinted: sa' = sa Ca / 255, each channel of s scaled by f_c.
struct StretchTinted
{
    Channels mChannels;
    TintFactors mTint;
    uint32_t operator()(uint32_t d, uint32_t s) const
    {
        const uint32_t sa = (s >> 24) * mTint.mAlpha / 255;
        if (sa == 0)
            return d;
        return mChannels.Sum([&](const SurfaceChannel& c, int i) {
            return (((d & c.mMask) * (256 - sa) + (s & c.mMask) * mTint.mFactor[i]) >> 8) & c.mMask;
        });
    }
};
// Additive, untinted: the channels added in place and clamped.
struct StretchAdd
{
    Channels mChannels;
    uint32_t operator()(uint32_t d, uint32_t s) const
    {
        if (s == 0)
            return d;
        return mChannels.Sum([&](const SurfaceChannel& c, int) {
            return c.Put(c.mClamp[((d & c.mMask) + (s & c.mMask)) >> c.mShift]);
        });
    }
};
// Additive, tinted.
struct StretchAddTinted
{
    Channels mChannels;
    TintFactors mTint;
    uint32_t operator()(uint32_t d, uint32_t s) const
    {
        if (s == 0)
            return d;
        return mChannels.Sum([&](const SurfaceChannel& c, int i) {
            return c.Add(c.Take(d), (c.Take(s) * mTint.mFactor[i]) >> 8);
        });
    }
};

} // namespace Kite::SurfacePixels
