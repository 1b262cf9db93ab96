#include "framework/graphics/SoftwareBlit.h"

#include "framework/graphics/PixelBlend.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace Kite::SoftwareBlit {

namespace {

using namespace PixelBlend;

// The per-pixel formulas of a blit, by style.
struct OverOpaque
{
    uint32_t operator()(uint32_t d, uint32_t s) const
    {
        const uint32_t a = Alpha(s);
        return a == 0 ? d : a == 255 ? s : BlendOverOpaque(d, s);
    }
};

struct Untinted
{
    uint32_t operator()(uint32_t d, uint32_t s) const
    {
        const uint32_t a = Alpha(s);
        return a == 0 ? d : BlitComposite(d, s, a);
    }
};

struct Tinted
{
    Tint mTint;
    uint32_t operator()(uint32_t d, uint32_t s) const { return BlitTinted(d, s, mTint); }
};

struct Additive
{
    AdditiveSource mSource;
    const uint8_t* mTable;
    uint32_t operator()(uint32_t d, uint32_t s) const
    {
        return BlitAdditive(d, s, mSource, mTable);
    }
};

// Calls `draw` with the formula of the style; nothing for an unknown mode.
template <typename Draw> void WithFormula(const BlitStyle& style, Draw&& draw)
{
    if (style.mDrawMode == 1) {
        draw(
            Additive{MakeAdditiveSource(style.mSourceHasAlpha, style.mTint), style.mAdditiveTable});
    } else if (style.mDrawMode == 0) {
        if (!Color::IsWhite(style.mTint))
            draw(Tinted{MakeTint(style.mTint)});
        else if (style.mDestinationOpaque)
            draw(OverOpaque{});
        else
            draw(Untinted{});
    }
}

// Each pixel through the formula. With `runs`, the source's transparent runs are skipped:
// for the formulas that are given runs, a transparent pixel leaves its destination unchanged.
template <bool Mirrored, typename Formula, typename Reader>
void BlitEachPixel(const PixelTarget& target, int sourceWidth, Reader read, const uint8_t* runs,
                   int x, int y, const Rect& r, Formula formula)
{
    for (int row = 0; row < r.mHeight; ++row) {
        uint32_t* out = target.Row(y + row) + x;
        const size_t in = static_cast<size_t>(r.mY + row) * sourceWidth + r.mX;
        int j = 0;
        while (j < r.mWidth) {
            int end = r.mWidth;
            if (runs) {
                const int run = std::min<int>(runs[in + j], r.mWidth - j);
                if (Alpha(read(in + j)) == 0) {
                    j += run;
                    continue;
                }
                end = j + run;
            }
            for (; j < end; ++j) {
                uint32_t& d = Mirrored ? out[r.mWidth - 1 - j] : out[j];
                d = formula(d, read(in + j));
            }
        }
    }
}

// The fast path: opaque runs are copied, transparent runs skipped, partial pixels blended. A
// run is cut at the end of the rectangle's row; the rectangle may start inside a run.
template <bool Mirrored>
void BlitByRuns(const PixelTarget& target, const PixelSource& source, const uint8_t* runs, int x,
                int y, const Rect& r)
{
    for (int row = 0; row < r.mHeight; ++row) {
        uint32_t* out = target.Row(y + row) + x;
        const size_t in = static_cast<size_t>(r.mY + row) * source.mWidth + r.mX;
        int j = 0;
        while (j < r.mWidth) {
            const int run = std::min<int>(runs[in + j], r.mWidth - j);
            const uint32_t alpha = Alpha(source.At(in + j));
            if (alpha == 255) {
                if (!Mirrored && source.mBits) {
                    std::memcpy(out + j, source.mBits + in + j, sizeof(uint32_t) * run);
                } else {
                    for (int k = j; k < j + run; ++k)
                        (Mirrored ? out[r.mWidth - 1 - k] : out[k]) = source.At(in + k);
                }
            } else if (alpha != 0) {
                for (int k = j; k < j + run; ++k) {
                    uint32_t& d = Mirrored ? out[r.mWidth - 1 - k] : out[k];
                    d = BlendOverOpaque(d, source.At(in + k));
                }
            }
            j += run;
        }
    }
}

} // namespace

bool TransparentRunsAreSkipped(const BlitStyle& style)
{
    // Blending gives a transparent pixel no weight; adding scaled by the source alpha adds 0.
    // Without partial alpha the additive blit adds the colour of transparent pixels too.
    return style.mDrawMode == 0 || (style.mDrawMode == 1 && style.mSourceHasAlpha);
}

void Blit(const PixelTarget& target, const PixelSource& source, const uint8_t* alphaRuns, int x,
          int y, const Rect& sourceRect, const BlitStyle& style, bool mirrored)
{
    const bool fast = style.mDrawMode == 0 && Color::IsWhite(style.mTint) &&
                      style.mDestinationOpaque && alphaRuns != nullptr;
    if (fast) {
        if (mirrored)
            BlitByRuns<true>(target, source, alphaRuns, x, y, sourceRect);
        else
            BlitByRuns<false>(target, source, alphaRuns, x, y, sourceRect);
        return;
    }
    const uint8_t* skipRuns = TransparentRunsAreSkipped(style) ? alphaRuns : nullptr;
    WithFormula(style, [&](auto formula) {
        WithFetch(source, [&](auto read) {
            if (mirrored)
                BlitEachPixel<true>(target, source.mWidth, read, skipRuns, x, y, sourceRect,
                                    formula);
            else
                BlitEachPixel<false>(target, source.mWidth, read, skipRuns, x, y, sourceRect,
                                     formula);
        });
    });
}

namespace {

// The source column of each destination column, or -1 where the sample lies outside the
// picture (a source rectangle reaching past it has nothing to draw there). Stepping the same
// way for every row, it is worked out once.
std::vector<int> SourceColumns(const PixelSource& source, int count, float start, float step)
{
    std::vector<int> columns(static_cast<size_t>(count));
    float position = start;
    for (int i = 0; i < count; ++i, position += step) {
        const auto x = static_cast<int>(position);
        columns[i] = x >= 0 && x < source.mWidth ? x : -1;
    }
    return columns;
}

} // namespace

void StretchNearest(const PixelTarget& target, const PixelSource& source,
                    const Rect& clippedDestination, const FloatRect& clippedSource,
                    const Color& tint)
{
    if (!Color::IsWhite(tint))
        return;
    const Rect& d = clippedDestination;
    const std::vector<int> columns = SourceColumns(
        source, d.mWidth, clippedSource.mX, clippedSource.mWidth / static_cast<float>(d.mWidth));
    const float stepY = clippedSource.mHeight / static_cast<float>(d.mHeight);
    const Untinted formula;
    float sy = clippedSource.mY;
    for (int row = 0; row < d.mHeight; ++row, sy += stepY) {
        const int y = static_cast<int>(sy);
        if (y < 0 || y >= source.mHeight)
            continue;
        uint32_t* out = target.Row(d.mY + row) + d.mX;
        const size_t rowStart = static_cast<size_t>(y) * source.mWidth;
        for (int i = 0; i < d.mWidth; ++i)
            if (columns[i] >= 0)
                out[i] = formula(out[i], source.At(rowStart + columns[i]));
    }
}

void StretchNearestMirrored(const PixelTarget& target, const PixelSource& source,
                            const Rect& clippedDestination, const FloatRect& clippedSource,
                            const BlitStyle& style)
{
    const Rect& d = clippedDestination;
    // 16.16 accumulators, truncated toward zero; the columns run from right to left.
    const auto rowStep =
        static_cast<int64_t>(clippedSource.mHeight * 65536.0f / static_cast<float>(d.mHeight));
    const auto columnStep =
        static_cast<int64_t>(clippedSource.mWidth * 65536.0f / static_cast<float>(d.mWidth));
    std::vector<int> columns(static_cast<size_t>(d.mWidth));
    int64_t column = static_cast<int64_t>(clippedSource.mX * 65536.0f);
    for (int i = 0; i < d.mWidth; ++i, column += columnStep) {
        const auto x = static_cast<int>(column >> 16);
        columns[i] = x >= 0 && x < source.mWidth ? x : -1;
    }
    const auto rowStart = static_cast<int64_t>(clippedSource.mY * 65536.0f);
    WithFormula(style, [&](auto formula) {
        int64_t rowAccumulator = rowStart;
        for (int row = 0; row < d.mHeight; ++row, rowAccumulator += rowStep) {
            const auto y = static_cast<int>(rowAccumulator >> 16);
            if (y < 0 || y >= source.mHeight)
                continue;
            uint32_t* out = target.Row(d.mY + row) + d.mX + d.mWidth - 1;
            const size_t in = static_cast<size_t>(y) * source.mWidth;
            for (int i = 0; i < d.mWidth; ++i)
                if (columns[i] >= 0)
                    out[-i] = formula(out[-i], source.At(in + columns[i]));
        }
    });
}

} // namespace Kite::SoftwareBlit
