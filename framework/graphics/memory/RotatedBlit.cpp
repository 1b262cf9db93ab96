/*
 * Draws a rotated image by walking destination rows and mapping their pixels back into the source.
 * For each row Draw computes the source position of the leftmost column, has SolveSpan cut the
 * columns down for each axis, then steps along what remains, taking a Bilinear sample and blending
 * or adding it. Sampling does no bounds checks of its own, so it relies on those spans.
 */
#include "framework/graphics/memory/RotatedBlit.h"

#include "framework/graphics/memory/PixelBlend.h"

#include <algorithm>
#include <cmath>

namespace Kite::RotatedBlit {

using namespace PixelBlend;

// Narrows the span passed in, so calls for the two axes intersect. The step must stay within
// 0x10000 either way, or the first sample could fall outside the source. With n = 4, p = -0x10000
// and d = 0x8000, a wide enough span is cut to first = 4 (position 1.0) and last = 7 (position
// 2.5, whose right neighbour is column 3).
bool SolveSpan(int64_t p, int64_t d, int64_t n, int64_t& first, int64_t& last)
{
    if (d > 0) {
        if ((p >> 16) >= n - 1)
            return false;
        first = std::max(first, std::max<int64_t>(0, (0x10000 - p) / d));
        last = std::min(last, (n * 0x10000 - p - 0x17FFF) / d);
    } else if (d < 0) {
        if ((p >> 16) < 0)
            return false;
        first = std::max(first, (n * 0x10000 - p - 0x27FFF) / d);
        last = std::min(last, (0x7FFF - p) / d);
    } else if (p < 0 || p >= (n - 1) * 0x10000) {
        return false;
    }
    return first <= last;
}

namespace {

// The bilinear sample of the four neighbours of (u, v): the colour sums S_c and their alpha A,
// each neighbour weighted by its area and its own alpha (and the tint alpha when tinted).
struct Sample
{
    uint32_t mRed = 0;
    uint32_t mGreen = 0;
    uint32_t mBlue = 0;
    uint32_t mAlpha = 0;
};

Sample Bilinear(const PixelSource& source, size_t topLeft, uint32_t u, uint32_t v, bool tinted,
                const Tint& tint)
{
    // Forcing the fraction odd keeps it within 1 to 0xFFFF; a fraction of 0 would let 0x10000 *
    // 0x10000 wrap to 0 in 32 bits.
    const uint32_t fx = (u & 0xFFFE) + 1;
    const uint32_t fy = (v & 0xFFFE) + 1;
    const uint32_t areas[4] = {((0x10000 - fx) * (0x10000 - fy)) >> 16, (fx * (0x10000 - fy)) >> 16,
                               ((0x10000 - fx) * fy) >> 16, (fx * fy) >> 16};
    const size_t below = topLeft + static_cast<size_t>(source.mWidth);
    const uint32_t pixels[4] = {source.At(topLeft), source.At(topLeft + 1), source.At(below),
                                source.At(below + 1)};
    Sample sample;
    for (int i = 0; i < 4; ++i) {
        uint32_t weight = (areas[i] * Alpha(pixels[i])) >> 16;
        if (tinted)
            weight = (weight * tint.mAlpha) >> 8;
        sample.mAlpha += weight;
        sample.mRed += Red(pixels[i]) * weight;
        sample.mGreen += Green(pixels[i]) * weight;
        sample.mBlue += Blue(pixels[i]) * weight;
    }
    if (tinted) {
        sample.mRed = (sample.mRed * (tint.mRed + 1)) >> 8;
        sample.mGreen = (sample.mGreen * (tint.mGreen + 1)) >> 8;
        sample.mBlue = (sample.mBlue * (tint.mBlue + 1)) >> 8;
    }
    return sample;
}

// A sample blended over a destination pixel.
uint32_t BlendSample(uint32_t d, const Sample& s)
{
    // Truncation leaves untinted opaque neighbours with an alpha sum of 251 to 254, so from 251 up
    // the sample replaces the destination outright.
    if (s.mAlpha >= 251)
        return Pack(255, s.mRed >> 8, s.mGreen >> 8, s.mBlue >> 8);
    const uint32_t da = Alpha(d);
    const uint32_t k = 256 - s.mAlpha;
    // The resulting alpha plus one. It is a divisor below, and a sample alpha of at least 1, which
    // Draw checks, keeps it above 0. Over a fully transparent pixel, a sample alpha of 128 gives k
    // = 128 and out = 128, so a red sum of 200 * 128 comes back as 200.
    const uint32_t out = 256 - (((256 - da) * k) >> 8);
    const auto channel = [&](uint32_t dc, uint32_t sc) {
        return std::min<uint32_t>((((dc * da) >> 8) * k + sc) / out, 255);
    };
    return Pack(out - 1, channel(Red(d), s.mRed), channel(Green(d), s.mGreen),
                channel(Blue(d), s.mBlue));
}

} // namespace

void Draw(const PixelTarget& target, const PixelSource& source, const Rect& sourceRect, float x,
          float y, double angle, float centerX, float centerY, const FloatRect& box,
          const Color& tint, int drawMode, const uint8_t* additiveTable)
{
    if (drawMode != 0 && drawMode != 1)
        return;
    const float a = static_cast<float>(angle);
    const float c = std::cos(a);
    const float s = std::sin(a);
    const auto stepU = static_cast<int64_t>(c * 65536.0f);
    const auto stepV = static_cast<int64_t>(s * 65536.0f);
    const bool tinted = !Color::IsWhite(tint);
    const Tint t = MakeTint(tint);
    const size_t origin = static_cast<size_t>(sourceRect.mY) * source.mWidth + sourceRect.mX;

    const int left = static_cast<int>(box.mX);
    const int top = static_cast<int>(box.mY);
    const int right = static_cast<int>(std::ceil(box.mX + box.mWidth));
    const int bottom = static_cast<int>(std::ceil(box.mY + box.mHeight));
    const int columns = std::min(right, target.mWidth) - left;
    for (int row = top; row < std::min(bottom, target.mHeight); ++row) {
        const float dx = static_cast<float>(left) - x - centerX;
        const float dy = static_cast<float>(row) - y - centerY;
        // Computed afresh for each row, so the error of the truncated steps builds up only along a
        // row.
        const auto p = static_cast<int64_t>((centerX + dx * c - dy * s) * 65536.0f);
        const auto q = static_cast<int64_t>((centerY + dx * s + dy * c) * 65536.0f);
        int64_t first = 0;
        // With no columns left, last starts below first and SolveSpan rejects the row.
        int64_t last = columns - 1;
        if (!SolveSpan(p, stepU, sourceRect.mWidth, first, last) ||
            !SolveSpan(q, stepV, sourceRect.mHeight, first, last))
            continue;
        uint32_t* out = target.Row(row) + left;
        for (int64_t k = first; k <= last; ++k) {
            const auto u = static_cast<uint32_t>(p + k * stepU);
            const auto v = static_cast<uint32_t>(q + k * stepV);
            const size_t at = origin + static_cast<size_t>(v >> 16) * source.mWidth + (u >> 16);
            const Sample sample = Bilinear(source, at, u, v, tinted, t);
            uint32_t& d = out[k];
            if (drawMode == 1)
                d = AddChannels(d, sample.mRed >> 8, sample.mGreen >> 8, sample.mBlue >> 8,
                                additiveTable);
            else if (sample.mAlpha > 0)
                d = BlendSample(d, sample);
        }
    }
}

} // namespace Kite::RotatedBlit
