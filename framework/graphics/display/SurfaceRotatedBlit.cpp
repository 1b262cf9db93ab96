/*
 * Draws a rotated image onto a locked surface by walking the destination rows and mapping each one
 * back into the source. Draw picks one blend from the draw mode, tint and pixel format, then hands
 * it to EachSpan. EachSpan uses the Geometry worked out once per call, narrows each row to the
 * columns whose source point is usable, and passes that span to the blend loop. The limits are
 * settled before a span is drawn, so they must be right: nothing in EachSpan checks a pixel
 * afterwards.
 */
#include "framework/graphics/display/SurfaceRotatedBlit.h"

#include "framework/graphics/display/RotatedPixelFormulas.h"
#include "framework/graphics/display/RotatedRows.h"
#include "framework/graphics/display/SurfacePixelFormulas.h"
#include "framework/graphics/memory/RotatedBlit.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Kite::SurfaceRotatedBlit {

namespace {

using namespace SurfacePixels;
using namespace RotatedPixels;

// ---- Geometry.

// A float truncated toward zero into 32 bits (values beyond the range are held at its ends).
int32_t Truncate(double value)
{
    constexpr double kLow = std::numeric_limits<int32_t>::min();
    constexpr double kHigh = std::numeric_limits<int32_t>::max();
    // Written as a negated comparison so that NaN also lands here; casting NaN or an out-of-range
    // double to an integer is undefined.
    if (!(value > kLow))
        return std::numeric_limits<int32_t>::min();
    return value < kHigh ? static_cast<int32_t>(value) : std::numeric_limits<int32_t>::max();
}

// The rows' span limit on the vertical axis: as the horizontal one, except that a falling v
// stops at 0 rather than half a pixel above it.
bool SolveRows(int64_t v, int64_t dv, int64_t height, int64_t& first, int64_t& last)
{
    // Zero goes this way too, so the divisions below never see a zero step.
    if (dv >= 0)
        return RotatedBlit::SolveSpan(v, dv, height, first, last);
    // A falling v that starts below 0 can only move further away, so the row has no usable column.
    if ((v >> 16) < 0)
        return false;
    // Skips the columns where v is still too low in the source to have a row beneath it. With
    // height 4, v = 3 * 65536 and dv = -32768 this gives -98303 / -32768 = 2: column 2 has v = 2 *
    // 65536 and can use rows 2 and 3. It relies on dv being no steeper than -65536, which a sine
    // guarantees.
    first = std::max(first, (height * 0x10000 - v - 0x27FFF) / dv);
    // The last column where v is still at least 0; in the same example 196608 / 32768 = 6, where v
    // is exactly 0.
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
    // Offset of the last column, not a count: a width of 10 gives 9.
    g.mLast0 = static_cast<int>(box.mWidth - 1.0);
    g.mHeight = box.mHeight;
    return g;
}

// Each row restarts from its own source point, computed in floating point, so that no error
// accumulates; its span is solved once and handed to drawSpan, which steps u and v without
// tests.
template <typename Pixel, typename DrawSpan>
void EachSpan(const SurfaceTarget& target, const Rect& sourceRect, const Placement& p,
              const Geometry& g, DrawSpan drawSpan)
{
    for (int r = 0; static_cast<float>(r) < g.mHeight; ++r) {
        // Offsets from the turning centre as placed on the surface; the inverse rotation below
        // turns them into a point relative to the source rectangle's corner. One column to the
        // right adds the cosine to u and the sine to v, which is why those are the steps.
        const float dx0 = static_cast<float>(g.mX0) - p.mCenterX - p.mX;
        const float dy = static_cast<float>(g.mY0 + r) - p.mCenterY - p.mY;
        const int64_t u0 = Truncate((dx0 * g.mCos - dy * g.mSin + p.mCenterX) * 65536.0);
        const int64_t v0 = Truncate((dx0 * g.mSin + dy * g.mCos + p.mCenterY) * 65536.0);
        int64_t first = 0;
        int64_t last = g.mLast0;
        // Both calls narrow the same first and last, so what remains satisfies the horizontal and
        // the vertical limit together.
        if (!RotatedBlit::SolveSpan(u0, g.mStepU, sourceRect.mWidth, first, last) ||
            !SolveRows(v0, g.mStepV, sourceRect.mHeight, first, last))
            continue;
        // The start is advanced in 64 bits before it is cut to 32. A negative step becomes a large
        // unsigned one that subtracts by wrapping: -32768 is 0xFFFF8000, and adding it to 0x20000
        // leaves 0x18000.
        drawSpan(RotatedSpan<Pixel>{
            target.Row<Pixel>(g.mY0 + r) + g.mX0 + first, static_cast<size_t>(last - first + 1),
            static_cast<uint32_t>(u0 + first * g.mStepU),
            static_cast<uint32_t>(v0 + first * g.mStepV), static_cast<uint32_t>(g.mStepU),
            static_cast<uint32_t>(g.mStepV)});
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
    // Index of the rectangle's first pixel in the whole source, since u and v count from the
    // rectangle's corner: x 3, y 2 in a source 64 wide gives 131.
    const size_t origin = static_cast<size_t>(sourceRect.mY) * argb.mWidth + sourceRect.mX;
    const auto stride = static_cast<size_t>(argb.mWidth);
    const auto colourAlpha = static_cast<uint32_t>(tint.mAlpha);
    const uint32_t colourBits = target.mRed.mMask | target.mGreen.mMask | target.mBlue.mMask;
    // The first argument is passed only for its type, which sets the pixel width of the span.
    const auto draw = [&](auto pixel, const auto& blend) {
        using Pixel = decltype(pixel);
        WithFetch(argb, [&](auto fetch) {
            const RotatedSource<decltype(fetch)> source{fetch, origin, stride};
            EachSpan<Pixel>(target, sourceRect, placement, g, [&](const RotatedSpan<Pixel>& span) {
                BlendSpan(span, 0, source, colourAlpha, colourBits, blend);
            });
        });
    };
    const auto withPixel = [&](const auto& blend) {
        if (kind == SurfaceClass::k32)
            draw(uint32_t{}, blend);
        else
            draw(uint16_t{}, blend);
    };
    // ARGB pixels onto 32 bits in the standard order take the vector kernels, whose lanes
    // address the source with 32-bit indices.
    const bool vectorSpans =
        argb.mBits && IsStandard32(target) &&
        static_cast<int64_t>(argb.mWidth) * argb.mHeight <= std::numeric_limits<uint32_t>::max();
    const auto drawVectorSpans = [&](auto kernel) {
        const RotatedRows::Source source{FetchEach{argb.mBits}, origin, stride};
        EachSpan<uint32_t>(target, sourceRect, placement, g,
                           [&](const RotatedRows::Span& span) { kernel(span, source); });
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
        const BlendTinted blend{channels,
                                {components[0] + 1, components[1] + 1, components[2] + 1}};
        // The kernel's lanes hold the tint's channels as bytes.
        if (vectorSpans && Color::FromARGB(tint.ToARGB()) == tint)
            drawVectorSpans([&](const RotatedRows::Span& span, const RotatedRows::Source& source) {
                RotatedRows::Tinted(span, source, colourAlpha, blend);
            });
        else
            withPixel(blend);
    } else if (standardOrder && kind == SurfaceClass::k565) {
        // The surface class is decided by the green mask alone, so standardOrder must vouch for
        // red and blue before a packed formula with fixed positions is used.
        draw(uint16_t{}, BlendPacked<Packed565>{});
    } else if (standardOrder && kind == SurfaceClass::k555) {
        draw(uint16_t{}, BlendPacked<Packed555>{});
    } else if (standardOrder && kind == SurfaceClass::k32) {
        if (vectorSpans)
            drawVectorSpans(RotatedRows::Untinted);
        else
            draw(uint32_t{}, BlendPacked32{});
    } else {
        withPixel(BlendPerMask{channels});
    }
}

} // namespace Kite::SurfaceRotatedBlit
