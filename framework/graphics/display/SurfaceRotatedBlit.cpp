#include "framework/graphics/display/SurfaceRotatedBlit.h"

#include "framework/graphics/display/SurfacePixelFormulas.h"
#include "framework/graphics/memory/RotatedBlit.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Kite::SurfaceRotatedBlit {

namespace {

using namespace SurfacePixels;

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
constexpr int kOffset[3] = {16, 8, 0};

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
            const uint32_t dc = (d >> kOffset[i]) & 0xFF;
            out |= ((sums[i] >> (kOffset[i] + 8)) + ((dc * m.mKeep) >> 8)) << kOffset[i];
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
            return ((sums[i] >> (kOffset[i] + 16 - c.mBits)) << c.mShift) +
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
            return ((((sums[i] >> 8) * mFactor[i]) >> (kOffset[i] + 16 - c.mBits)) << c.mShift) +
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

// ---- Geometry.

// A float truncated toward zero into 32 bits (values beyond the range are held at its ends).
int32_t Truncate(double value)
{
    constexpr double kLow = std::numeric_limits<int32_t>::min();
    constexpr double kHigh = std::numeric_limits<int32_t>::max();
    if (!(value > kLow))
        return std::numeric_limits<int32_t>::min();
    return value < kHigh ? static_cast<int32_t>(value) : std::numeric_limits<int32_t>::max();
}

// The rows' span limit on the vertical axis: as the horizontal one, except that a falling v
// stops at 0 rather than half a pixel above it.
bool SolveRows(int64_t v, int64_t dv, int64_t height, int64_t& first, int64_t& last)
{
    if (dv >= 0)
        return RotatedBlit::SolveSpan(v, dv, height, first, last);
    if ((v >> 16) < 0)
        return false;
    first = std::max(first, (height * 0x10000 - v - 0x27FFF) / dv);
    last = std::min(last, -(v / dv));
    return first <= last;
}

struct Geometry
{
    double mCos;
    double mSin;
    int32_t mStepU;
    int32_t mStepV;
    int mX0;
    int mY0;
    int mLast0;
    float mHeight;
};

Geometry GeometryOf(const Placement& p, const FloatRect& box)
{
    Geometry g;
    g.mCos = std::cos(p.mAngle);
    g.mSin = std::sin(p.mAngle);
    g.mStepU = Truncate(g.mCos * 65536.0);
    g.mStepV = Truncate(g.mSin * 65536.0);
    g.mX0 = static_cast<int>(box.mX);
    g.mY0 = static_cast<int>(box.mY);
    g.mLast0 = static_cast<int>(box.mWidth - 1.0);
    g.mHeight = box.mHeight;
    return g;
}

// Each row restarts from its own source point, computed in floating point, so that no error
// accumulates; its span is solved once and the inner loop steps u and v without tests.
template <typename Pixel, typename Fetch, typename Blend>
void DrawRows(const SurfaceTarget& target, Fetch fetch, size_t origin, int stride,
              const Rect& sourceRect, const Placement& p, const Geometry& g, uint32_t colourAlpha,
              const Blend& blend)
{
    const uint32_t colourBits = target.mRed.mMask | target.mGreen.mMask | target.mBlue.mMask;
    for (int r = 0; static_cast<float>(r) < g.mHeight; ++r) {
        const float dx0 = static_cast<float>(g.mX0) - p.mCenterX - p.mX;
        const float dy = static_cast<float>(g.mY0 + r) - p.mCenterY - p.mY;
        const int64_t u0 = Truncate((dx0 * g.mCos - dy * g.mSin + p.mCenterX) * 65536.0);
        const int64_t v0 = Truncate((dx0 * g.mSin + dy * g.mCos + p.mCenterY) * 65536.0);
        int64_t first = 0;
        int64_t last = g.mLast0;
        if (!RotatedBlit::SolveSpan(u0, g.mStepU, sourceRect.mWidth, first, last) ||
            !SolveRows(v0, g.mStepV, sourceRect.mHeight, first, last))
            continue;
        auto u = static_cast<uint32_t>(u0 + first * g.mStepU);
        auto v = static_cast<uint32_t>(v0 + first * g.mStepV);
        Pixel* out = target.Row<Pixel>(g.mY0 + r) + g.mX0 + first;
        for (int64_t i = first; i <= last; ++i, ++out) {
            const size_t at = origin + static_cast<size_t>(v >> 16) * stride + (u >> 16);
            const Footprint<Fetch> footprint(fetch, at, stride);
            // Every blend of an empty mix keeps exactly the destination's colour bits.
            if (footprint.IsClear())
                *out = static_cast<Pixel>(*out & colourBits);
            else
                *out = static_cast<Pixel>(blend(
                    *out, Sample<Blend::kScaledByAlpha>(footprint.mSamples, u, v, colourAlpha)));
            u += static_cast<uint32_t>(g.mStepU);
            v += static_cast<uint32_t>(g.mStepV);
        }
    }
}

} // namespace

void Draw(const SurfaceTarget& target, const PixelSource& argb, const Rect& sourceRect,
          const Placement& placement, const FloatRect& box, const Color& tint, int drawMode,
          bool standardOrder)
{
    const SurfaceClass kind = target.Class();
    if (kind == SurfaceClass::kNone || sourceRect.mWidth <= 0 || sourceRect.mHeight <= 0)
        return;
    const Geometry g = GeometryOf(placement, box);
    const size_t origin = static_cast<size_t>(sourceRect.mY) * argb.mWidth + sourceRect.mX;
    const auto colourAlpha = static_cast<uint32_t>(tint.mAlpha);
    const auto draw = [&](auto pixel, const auto& blend) {
        using Pixel = decltype(pixel);
        WithFetch(argb, [&](auto fetch) {
            DrawRows<Pixel>(target, fetch, origin, argb.mWidth, sourceRect, placement, g,
                            colourAlpha, blend);
        });
    };
    const auto withPixel = [&](const auto& blend) {
        if (kind == SurfaceClass::k32)
            draw(uint32_t{}, blend);
        else
            draw(uint16_t{}, blend);
    };
    const Channels channels = Channels::Of(target);
    const uint32_t components[3] = {static_cast<uint32_t>(tint.mRed),
                                    static_cast<uint32_t>(tint.mGreen),
                                    static_cast<uint32_t>(tint.mBlue)};
    if (drawMode != 0) {
        BlendAdditive blend{channels, {}};
        for (int i = 0; i < 3; ++i)
            blend.mFactor[i] = components[i] * colourAlpha / 255;
        withPixel(blend);
    } else if (!Color::IsWhite(tint)) {
        withPixel(BlendTinted{channels, {components[0] + 1, components[1] + 1, components[2] + 1}});
    } else if (standardOrder && kind == SurfaceClass::k565) {
        draw(uint16_t{}, BlendPacked<Packed565>{});
    } else if (standardOrder && kind == SurfaceClass::k555) {
        draw(uint16_t{}, BlendPacked<Packed555>{});
    } else if (standardOrder && kind == SurfaceClass::k32) {
        draw(uint32_t{}, BlendPacked32{});
    } else {
        withPixel(BlendPerMask{channels});
    }
}

} // namespace Kite::SurfaceRotatedBlit
