#pragma once

#include "framework/graphics/display/SurfacePixelFormulas.h"

#include <cstddef>
#include <cstdint>

// The per-pixel pieces of the rotated bilinear blit onto a locked 16- or 32-bit surface: the
// footprint of four source values around a sampling point, their bilinear mix, the blends of a
// mix over a destination pixel (one per variant class) and a row's span drawn with them. The
// arithmetic is that of SurfacePixelFormulas.h: unsigned 32-bit values throughout.
namespace Kite::RotatedPixels {

using SurfacePixels::Channels;
using SurfacePixels::Fold;
using SurfacePixels::Spread;

// The bilinear mix of the four samples around (u, v): channel sums with each channel left in
// its ARGB place (red and blue together under 0x00FF00FF, green under 0xFF00) and the weight
// left to the destination.
struct Mix
{
    uint32_t mRedBlue = 0;
    uint32_t mGreen = 0;
    uint32_t mKeep = 256;

    uint32_t Red() const { return mRedBlue & 0xFFFF0000; }
    uint32_t Green() const { return mGreen; }
    uint32_t Blue() const { return mRedBlue & 0xFFFF; }
};

// The four samples at `at` (top left), its right, lower and lower-right neighbours.
template <typename Fetch> struct Footprint
{
    uint32_t mSamples[4];
    Footprint(Fetch fetch, size_t at, size_t stride)
        : mSamples{fetch(at), fetch(at + 1), fetch(at + stride), fetch(at + stride + 1)}
    {
    }
    // No sample has any alpha: the mix weighs nothing and leaves the destination's colour.
    bool IsClear() const
    {
        return ((mSamples[0] | mSamples[1] | mSamples[2] | mSamples[3]) >> 24) == 0;
    }
};

// The bilinear mix of a footprint at (u, v), with odd 16-bit fractions so that every factor
// of the area products lies between 1 and 65535. Each weight folds in its sample's alpha and,
// with ScaledByAlpha, the colour's alpha.
template <bool ScaledByAlpha>
Mix Sample(const uint32_t (&samples)[4], uint32_t u, uint32_t v, uint32_t colourAlpha)
{
    const uint32_t fx = (u & 0xFFFE) + 1;
    const uint32_t fy = (v & 0xFFFE) + 1;
    const uint32_t areas[4] = {((0x10000 - fx) * (0x10000 - fy)) >> 16, (fx * (0x10000 - fy)) >> 16,
                               ((0x10000 - fx) * fy) >> 16, (fx * fy) >> 16};
    Mix mix;
    for (int i = 0; i < 4; ++i) {
        uint32_t w = (areas[i] * (samples[i] >> 24)) >> 16;
        if constexpr (ScaledByAlpha)
            w = (w * colourAlpha) >> 8;
        mix.mKeep -= w;
        mix.mRedBlue += w * (samples[i] & 0x00FF00FF);
        mix.mGreen += w * (samples[i] & 0xFF00);
    }
    return mix;
}

// The ARGB offsets o_c of red, green and blue.
constexpr int kArgbOffset[3] = {16, 8, 0};

// ---- The blends of a mix over a destination pixel, one per variant class.

// Untinted 5-6-5 or 5-5-5 in the standard order: the destination weighed with 5 bits in the
// spread form, the mix added as a spread ARGB value.
template <typename Packing> struct BlendPacked
{
    static constexpr bool kScaledByAlpha = false;
    uint32_t operator()(uint32_t d, const Mix& m) const
    {
        const uint32_t s = ((m.Red() >> 24) << 16) | ((m.Green() >> 16) << 8) | (m.Blue() >> 8);
        const uint32_t r = (((Spread(d, Packing::kMask) * (m.mKeep >> 3)) >> 5) & Packing::kMask) +
                           Packing::Argb(s);
        return Fold(r);
    }
};

// Untinted 32 bits in the standard order: each 8-bit channel weighed; the top byte becomes 0.
struct BlendPacked32
{
    static constexpr bool kScaledByAlpha = false;
    uint32_t operator()(uint32_t d, const Mix& m) const
    {
        const uint32_t sums[3] = {m.Red(), m.Green(), m.Blue()};
        uint32_t out = 0;
        for (int i = 0; i < 3; ++i) {
            const uint32_t dc = (d >> kArgbOffset[i]) & 0xFF;
            out |= ((sums[i] >> (kArgbOffset[i] + 8)) + ((dc * m.mKeep) >> 8)) << kArgbOffset[i];
        }
        return out;
    }
};

// Untinted, any masks: each channel cut to its bit count and placed by its shift.
struct BlendPerMask
{
    static constexpr bool kScaledByAlpha = false;
    Channels mChannels;
    uint32_t operator()(uint32_t d, const Mix& m) const
    {
        const uint32_t sums[3] = {m.Red(), m.Green(), m.Blue()};
        return mChannels.Sum([&](const SurfaceChannel& c, int i) {
            return ((sums[i] >> (kArgbOffset[i] + 16 - c.mBits)) << c.mShift) +
                   ((((d & c.mMask) * m.mKeep) >> 8) & c.mMask);
        });
    }
};

// Tinted, any masks: each channel times (k_c + 1) / 256, the weights scaled by the colour's alpha.
struct BlendTinted
{
    static constexpr bool kScaledByAlpha = true;
    Channels mChannels;
    uint32_t mFactor[3]; // k_c + 1
    uint32_t operator()(uint32_t d, const Mix& m) const
    {
        const uint32_t sums[3] = {m.Red(), m.Green(), m.Blue()};
        return mChannels.Sum([&](const SurfaceChannel& c, int i) {
            return ((((sums[i] >> 8) * mFactor[i]) >> (kArgbOffset[i] + 16 - c.mBits))
                    << c.mShift) +
                   ((((d & c.mMask) * m.mKeep) >> 8) & c.mMask);
        });
    }
};

// Additive, any masks and colour: f_c = k_c Ca / 255; red is shifted before its
// multiplication, green and blue after it; each channel clamped through its table.
struct BlendAdditive
{
    static constexpr bool kScaledByAlpha = false;
    Channels mChannels;
    uint32_t mFactor[3];
    uint32_t operator()(uint32_t d, const Mix& m) const
    {
        const SurfaceChannel& r = mChannels.mRed;
        const SurfaceChannel& g = mChannels.mGreen;
        const SurfaceChannel& b = mChannels.mBlue;
        const uint32_t er = ((m.Red() >> (32 - r.mBits)) * mFactor[0]) >> 8;
        const uint32_t eg = (m.Green() * mFactor[1]) >> (32 - g.mBits);
        const uint32_t eb = (m.Blue() * mFactor[2]) >> (24 - b.mBits);
        return r.Add(r.Take(d), er) | g.Add(g.Take(d), eg) | b.Add(b.Take(d), eb);
    }
};

// ---- A row's span.

// mCount destination pixels from mOut: the first samples the source at (mU, mV) in 16.16 fixed
// point, each next one (mStepU, mStepV) further; the coordinates wrap as unsigned 32-bit values.
template <typename Pixel> struct RotatedSpan
{
    Pixel* mOut;
    size_t mCount;
    uint32_t mU;
    uint32_t mV;
    uint32_t mStepU;
    uint32_t mStepV;
};

// The source values as the spans read them: value i through mFetch, the source rectangle's
// pixel (x, y) at mOrigin + y mStride + x.
template <typename Fetch> struct RotatedSource
{
    Fetch mFetch;
    size_t mOrigin;
    size_t mStride;

    // The footprint whose top-left sample holds (u, v).
    Footprint<Fetch> At(uint32_t u, uint32_t v) const
    {
        return {mFetch, mOrigin + static_cast<size_t>(v >> 16) * mStride + (u >> 16), mStride};
    }
};

// The span's pixels from `from` on, each blended with the mix of its footprint. A footprint
// without alpha stores the destination's colour bits, as every blend of an empty mix does.
template <typename Pixel, typename Fetch, typename Blend>
void BlendSpan(const RotatedSpan<Pixel>& span, size_t from, const RotatedSource<Fetch>& source,
               uint32_t colourAlpha, uint32_t colourBits, const Blend& blend)
{
    uint32_t u = span.mU + static_cast<uint32_t>(from) * span.mStepU;
    uint32_t v = span.mV + static_cast<uint32_t>(from) * span.mStepV;
    for (size_t i = from; i < span.mCount; ++i, u += span.mStepU, v += span.mStepV) {
        Pixel& out = span.mOut[i];
        const Footprint<Fetch> footprint = source.At(u, v);
        if (footprint.IsClear())
            out = static_cast<Pixel>(out & colourBits);
        else
            out = static_cast<Pixel>(
                blend(out, Sample<Blend::kScaledByAlpha>(footprint.mSamples, u, v, colourAlpha)));
    }
}

} // namespace Kite::RotatedPixels
