#include "framework/graphics/memory/SoftwareBlit.h"

#include "framework/graphics/memory/BlendRows.h"
#include "framework/graphics/memory/MemoryImageHost.h"
#include "framework/graphics/memory/PixelBlend.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <vector>

namespace Kite::SoftwareBlit {

namespace {

using namespace PixelBlend;

// A blit's formula over a row of source pixels, chosen once per call. The additive blit
// through an application's own clamp table keeps the table; every other formula has a
// vector kernel.
struct RowFormula
{
    enum class Kind
    {
        OverOpaque,
        Composite,
        Tinted,
        Additive,
        AdditiveTable
    };
    Kind mKind = Kind::Composite;
    Tint mTint{};
    AdditiveSource mAdditive{};
    const uint8_t* mTable = nullptr;

    void operator()(uint32_t* d, const uint32_t* s, size_t n) const
    {
        switch (mKind) {
        case Kind::OverOpaque:
            BlendRows::OverOpaque(d, s, n);
            break;
        case Kind::Composite:
            BlendRows::Composite(d, s, n);
            break;
        case Kind::Tinted:
            BlendRows::Tinted(d, s, n, mTint);
            break;
        case Kind::Additive:
            BlendRows::AddSaturated(d, s, n, mAdditive, mTable);
            break;
        case Kind::AdditiveTable:
            for (size_t i = 0; i < n; ++i)
                d[i] = BlitAdditive(d[i], s[i], mAdditive, mTable);
            break;
        }
    }
};

bool IsStandardClampTable(const uint8_t* table)
{
    const uint8_t* standard = MemoryImageHost::AdditiveClampTable(nullptr);
    return table == standard || std::memcmp(table, standard, 512) == 0;
}

// The formula of the style; none for an unknown mode.
std::optional<RowFormula> FormulaFor(const BlitStyle& style)
{
    RowFormula formula;
    if (style.mDrawMode == 1) {
        formula.mAdditive = MakeAdditiveSource(style.mSourceHasAlpha, style.mTint);
        formula.mTable = style.mAdditiveTable;
        formula.mKind = IsStandardClampTable(style.mAdditiveTable)
                            ? RowFormula::Kind::Additive
                            : RowFormula::Kind::AdditiveTable;
    } else if (style.mDrawMode == 0) {
        if (!Color::IsWhite(style.mTint)) {
            formula.mKind = RowFormula::Kind::Tinted;
            formula.mTint = MakeTint(style.mTint);
        } else {
            formula.mKind = style.mDestinationOpaque ? RowFormula::Kind::OverOpaque
                                                     : RowFormula::Kind::Composite;
        }
    } else {
        return std::nullopt;
    }
    return formula;
}

// Source pixels go to the row formulas in pieces of at most this many when they must be read
// through a colour table or reversed first.
constexpr int kPiece = 256;

// Draws source pixels [j, end) of the source row starting at `in` into the destination row
// `out` of `width` pixels; mirrored, source column k lands on width - 1 - k.
template <typename Formula>
void DrawSpan(uint32_t* out, int width, const PixelSource& source, size_t in, int j, int end,
              bool mirrored, const Formula& formula)
{
    if (!mirrored && source.mBits) {
        formula(out + j, source.mBits + in + j, static_cast<size_t>(end - j));
        return;
    }
    uint32_t piece[kPiece];
    for (int c = j; c < end; c += kPiece) {
        const int count = std::min(kPiece, end - c);
        if (mirrored) {
            for (int i = 0; i < count; ++i)
                piece[i] = source.At(in + c + count - 1 - i);
            formula(out + width - c - count, piece, static_cast<size_t>(count));
        } else {
            for (int i = 0; i < count; ++i)
                piece[i] = source.At(in + c + i);
            formula(out + c, piece, static_cast<size_t>(count));
        }
    }
}

// Rows up to this wide go to the vector kernels whole: walking their runs would cost more than
// the kernels spend on the pixels the runs let them skip. A long opaque stretch is longer.
constexpr int kNarrow = 64;

// What a run holds: transparent, opaque or partial pixels.
enum class RunKind
{
    Transparent,
    Opaque,
    Partial
};

RunKind KindOf(uint32_t pixel, bool splitOpaque)
{
    const uint32_t a = Alpha(pixel);
    return a == 0                    ? RunKind::Transparent
           : a == 255 && splitOpaque ? RunKind::Opaque
                                     : RunKind::Partial;
}

// Calls span(j, end, kind) for each stretch of neighbouring runs of one kind in the source
// row at `in` that is not transparent; without `splitOpaque` opaque runs count as partial. A
// run is cut at the end of the rectangle's row; the rectangle may start inside a run.
template <typename Span>
void EachDrawnSpan(const PixelSource& source, const uint8_t* runs, size_t in, int width,
                   bool splitOpaque, Span span)
{
    int j = 0;
    while (j < width) {
        const RunKind kind = KindOf(source.At(in + j), splitOpaque);
        int end = j + std::min<int>(runs[in + j], width - j);
        while (end < width && KindOf(source.At(in + end), splitOpaque) == kind)
            end += std::min<int>(runs[in + end], width - end);
        if (kind != RunKind::Transparent)
            span(j, end, kind);
        j = end;
    }
}

// Each row through the formula. With `runs`, the source's transparent runs are skipped: for
// the formulas that are given runs, a transparent pixel leaves its destination unchanged.
template <typename Formula>
void BlitRows(const PixelTarget& target, const PixelSource& source, const uint8_t* runs, int x,
              int y, const Rect& r, const Formula& formula, bool mirrored)
{
    for (int row = 0; row < r.mHeight; ++row) {
        uint32_t* out = target.Row(y + row) + x;
        const size_t in = static_cast<size_t>(r.mY + row) * source.mWidth + r.mX;
        if (!runs) {
            DrawSpan(out, r.mWidth, source, in, 0, r.mWidth, mirrored, formula);
            continue;
        }
        EachDrawnSpan(source, runs, in, r.mWidth, false, [&](int j, int end, RunKind) {
            DrawSpan(out, r.mWidth, source, in, j, end, mirrored, formula);
        });
    }
}

void Copy(uint32_t* d, const uint32_t* s, size_t n)
{
    std::memcpy(d, s, sizeof(uint32_t) * n);
}

// The fast path: opaque pixels are copied, transparent ones skipped, partial ones blended; a
// source without any but opaque pixels is copied row by row.
void BlitByRuns(const PixelTarget& target, const PixelSource& source, const uint8_t* runs, int x,
                int y, const Rect& r, bool mirrored, bool sourceOpaque)
{
    if (sourceOpaque) {
        for (int row = 0; row < r.mHeight; ++row) {
            const size_t in = static_cast<size_t>(r.mY + row) * source.mWidth + r.mX;
            DrawSpan(target.Row(y + row) + x, r.mWidth, source, in, 0, r.mWidth, mirrored, Copy);
        }
        return;
    }
    const auto blend = [](uint32_t* d, const uint32_t* s, size_t n) {
        BlendRows::OverOpaque(d, s, n);
    };
    // The kernel passes over transparent vectors and copies opaque ones itself, faster than
    // the runs are walked: a source whose pixels lie in memory in order goes to it whole.
    if (!mirrored && source.mBits) {
        BlendRows::OverOpaqueRect(target.Row(y) + x, static_cast<size_t>(target.mWidth),
                                  source.mBits + static_cast<size_t>(r.mY) * source.mWidth + r.mX,
                                  static_cast<size_t>(source.mWidth), static_cast<size_t>(r.mWidth),
                                  static_cast<size_t>(r.mHeight));
        return;
    }
    // Otherwise the blend copies opaque pixels too: short opaque stretches join the blended
    // pixels around them, long ones are copied on their own. Narrow rows are blended whole.
    if (r.mWidth <= kNarrow) {
        BlitRows(target, source, nullptr, x, y, r, blend, mirrored);
        return;
    }
    for (int row = 0; row < r.mHeight; ++row) {
        uint32_t* out = target.Row(y + row) + x;
        const size_t in = static_cast<size_t>(r.mY + row) * source.mWidth + r.mX;
        int pending = 0;
        int pendingEnd = 0;
        const auto flush = [&] {
            if (pendingEnd > pending)
                DrawSpan(out, r.mWidth, source, in, pending, pendingEnd, mirrored, blend);
        };
        EachDrawnSpan(source, runs, in, r.mWidth, true, [&](int j, int end, RunKind kind) {
            if (kind == RunKind::Opaque && end - j >= kNarrow) {
                flush();
                DrawSpan(out, r.mWidth, source, in, j, end, mirrored, Copy);
                pending = pendingEnd = end;
                return;
            }
            if (j != pendingEnd) {
                flush();
                pending = j;
            }
            pendingEnd = end;
        });
        flush();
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
        BlitByRuns(target, source, alphaRuns, x, y, sourceRect, mirrored, style.mSourceOpaque);
        return;
    }
    const std::optional<RowFormula> formula = FormulaFor(style);
    if (!formula)
        return;
    // The vector kernels leave a destination pixel under a transparent source pixel as it is
    // wherever runs may skip it, and pass over a whole vector of them faster than the runs are
    // walked: only the blit through an application's own clamp table walks them.
    const bool kernelSkips = formula->mKind != RowFormula::Kind::AdditiveTable;
    const bool useRuns = TransparentRunsAreSkipped(style) && !kernelSkips;
    BlitRows(target, source, useRuns ? alphaRuns : nullptr, x, y, sourceRect, *formula, mirrored);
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

// Draws the sampled rows of a stretch: destination column i of row `row` takes source pixel
// (columns[i], sourceRow(row)), none where either is -1. The stretches of columns that have a
// sample are found once. A row's samples are gathered into one buffer, which serves again for
// the following rows that sample the same source row (each of them when magnifying). Under the
// formulas whose transparent samples change nothing and whose opaque samples draw a value of
// their own (compositing, and blending over an opaque destination), the samples are also cut
// once into runs: transparent blocks are skipped, opaque runs copied and the others blended.
template <typename SourceRow>
void DrawSampledRows(const PixelTarget& target, const PixelSource& source, const Rect& d,
                     const std::vector<int>& columns, SourceRow sourceRow,
                     const RowFormula& formula)
{
    std::vector<BlendRows::SampleRun> sampled;
    for (int i = 0; i < d.mWidth;) {
        if (columns[i] < 0) {
            ++i;
            continue;
        }
        const int first = i;
        while (i < d.mWidth && columns[i] >= 0)
            ++i;
        sampled.push_back({first, i, false});
    }
    const bool composited = formula.mKind == RowFormula::Kind::Composite;
    const bool inRuns = composited || formula.mKind == RowFormula::Kind::OverOpaque;
    std::vector<uint32_t> samples(static_cast<size_t>(d.mWidth));
    std::vector<BlendRows::SampleRun> runs = sampled;
    std::vector<BlendRows::SampleRun> found(static_cast<size_t>(d.mWidth) / BlendRows::kBlock + 1);
    WithFetch(source, [&](auto read) {
        int gathered = -1;
        for (int row = 0; row < d.mHeight; ++row) {
            const int y = sourceRow(row);
            if (y < 0 || y >= source.mHeight)
                continue;
            if (y != gathered) {
                const size_t rowStart = static_cast<size_t>(y) * source.mWidth;
                if (inRuns)
                    runs.clear();
                for (const auto& [first, end, unused] : sampled) {
                    uint32_t* out = samples.data() + first;
                    const auto count = static_cast<size_t>(end - first);
                    size_t added = 0;
                    if (source.mBits && inRuns) {
                        added = BlendRows::SampleRow(out, found.data(), source.mBits + rowStart,
                                                     static_cast<size_t>(source.mWidth),
                                                     columns.data() + first, count, composited);
                    } else {
                        for (int i = first; i < end; ++i)
                            samples[i] = read(rowStart + columns[i]);
                        if (inRuns)
                            added = BlendRows::MarkRuns(out, found.data(), count, composited);
                    }
                    for (size_t r = 0; r < added; ++r)
                        runs.push_back(
                            {first + found[r].mFirst, first + found[r].mEnd, found[r].mOpaque});
                }
                gathered = y;
            }
            uint32_t* out = target.Row(d.mY + row) + d.mX;
            for (const auto& [first, end, opaque] : runs) {
                const auto count = static_cast<size_t>(end - first);
                if (opaque)
                    Copy(out + first, samples.data() + first, count);
                else
                    formula(out + first, samples.data() + first, count);
            }
        }
    });
}

} // namespace

void StretchNearest(const PixelTarget& target, const PixelSource& source,
                    const Rect& clippedDestination, const FloatRect& clippedSource,
                    const Color& tint)
{
    const Rect& d = clippedDestination;
    const std::vector<int> columns = SourceColumns(
        source, d.mWidth, clippedSource.mX, clippedSource.mWidth / static_cast<float>(d.mWidth));
    const float stepY = clippedSource.mHeight / static_cast<float>(d.mHeight);
    // The rows step in floats as they go, so each row's position is kept from the one before.
    float sy = clippedSource.mY;
    int previous = 0;
    const auto sourceRow = [&](int row) {
        for (; previous < row; ++previous)
            sy += stepY;
        return static_cast<int>(sy);
    };
    // A tint (a fade, say) modulates the samples as it does a blit's.
    RowFormula formula;
    if (Color::IsWhite(tint)) {
        formula.mKind = RowFormula::Kind::Composite;
    } else {
        formula.mKind = RowFormula::Kind::Tinted;
        formula.mTint = MakeTint(tint);
    }
    DrawSampledRows(target, source, d, columns, sourceRow, formula);
}

void StretchNearestMirrored(const PixelTarget& target, const PixelSource& source,
                            const Rect& clippedDestination, const FloatRect& clippedSource,
                            const BlitStyle& style)
{
    const Rect& d = clippedDestination;
    // An empty destination draws nothing and has no step to divide out.
    if (d.mWidth <= 0 || d.mHeight <= 0)
        return;
    // 16.16 accumulators, truncated toward zero; the columns run from right to left.
    const auto rowStep =
        static_cast<int64_t>(clippedSource.mHeight * 65536.0f / static_cast<float>(d.mHeight));
    const auto columnStep =
        static_cast<int64_t>(clippedSource.mWidth * 65536.0f / static_cast<float>(d.mWidth));
    std::vector<int> columns(static_cast<size_t>(d.mWidth));
    int64_t column = static_cast<int64_t>(clippedSource.mX * 65536.0f);
    for (int i = 0; i < d.mWidth; ++i, column += columnStep) {
        const auto x = static_cast<int>(column >> 16);
        columns[d.mWidth - 1 - i] = x >= 0 && x < source.mWidth ? x : -1;
    }
    const std::optional<RowFormula> formula = FormulaFor(style);
    if (!formula)
        return;
    const auto rowStart = static_cast<int64_t>(clippedSource.mY * 65536.0f);
    const auto sourceRow = [&](int row) {
        return static_cast<int>((rowStart + row * rowStep) >> 16);
    };
    DrawSampledRows(target, source, d, columns, sourceRow, *formula);
}

} // namespace Kite::SoftwareBlit
