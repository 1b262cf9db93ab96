/*
 * Draws pixels on a locked surface with the CPU: plain copies, per-pixel alpha blends, run walks,
 * nearest-neighbour stretches and span fills weighted by a coverage map. Each entry point settles
 * the pixel width, the formula and, where they apply, the way of fetching the source and the
 * mirroring before its loops start, and hands them on as template arguments, so the inner loops do
 * not test them again. A formula object gets the old destination pixel and the fetched source
 * value and returns the new pixel, which is cut to the surface's pixel type. Nothing is kept
 * between calls, and the surface must stay locked until the call returns.
 */
#include "framework/graphics/display/SurfaceBlitter.h"

#include "framework/graphics/display/SurfacePixelFormulas.h"

#include <algorithm>
#include <type_traits>

namespace Kite::SurfaceBlitter {

namespace {

using namespace SurfacePixels;

// Calls `use` with std::true_type or std::false_type, so that a flag decided once per call
// becomes a template argument.
template <typename Use> void WithFlag(bool flag, Use&& use)
{
    // Both branches are compiled, so the body of `use` must be valid for either type; the caller
    // reads the answer from the argument's type.
    if (flag)
        use(std::true_type{});
    else
        use(std::false_type{});
}

// Calls `use` with a pixel of the surface's depth (16 or 32 bits); nothing for other depths.
template <typename Use> void WithPixel(const SurfaceTarget& target, Use&& use)
{
    // The zero handed over is only a type tag: callers take its decltype and ignore its value.
    // Every class other than k32 and kNone is written as 16-bit pixels.
    if (target.Class() == SurfaceClass::k32)
        use(uint32_t{});
    else if (target.Class() != SurfaceClass::kNone)
        use(uint16_t{});
}

// Every pixel of the rectangle through the formula.
template <typename Pixel, typename Fetch, typename Formula>
void EachPixel(const SurfaceTarget& target, Fetch fetch, int sourceWidth, int x, int y,
               const Rect& r, const Formula& formula)
{
    for (int row = 0; row < r.mHeight; ++row) {
        const auto out = RowStore<Pixel, false>::At(target, x, y + row, r.mWidth);
        // Source rows are as long as the whole picture, not the rectangle: with sourceWidth 64,
        // r.mX 5, r.mY 2 and row 1, the index starts at 3 * 64 + 5 = 197. The cast comes before
        // the product so that large pictures do not overflow an int.
        const size_t in = static_cast<size_t>(r.mY + row) * sourceWidth + r.mX;
        for (int j = 0; j < r.mWidth; ++j)
            out[j] = static_cast<Pixel>(formula(out[j], fetch(in + j)));
    }
}

// The rectangle row by row in runs: a run is cut to what is left of the row and handled by the
// class of its first pixel; a rectangle that starts inside a run reads the rest of that run.
template <typename Pixel, bool Mirrored, typename Fetch, typename Blend>
void Walk(const SurfaceTarget& target, Fetch fetch, const uint8_t* runs, int sourceWidth, int x,
          int y, const Rect& r, const Blend& blend)
{
    for (int row = 0; row < r.mHeight; ++row) {
        // Mirroring is left entirely to the row store, so the loops below count source columns
        // upwards in both cases and index `out` with the same number.
        const auto out = RowStore<Pixel, Mirrored>::At(target, x, y + row, r.mWidth);
        const size_t in = static_cast<size_t>(r.mY + row) * sourceWidth + r.mX;
        for (int j = 0; j < r.mWidth;) {
            // The lower bound of 1 lets a run byte of 0 still advance, without which the loop
            // would never end; the upper bound stops the run at the rectangle's edge. With a width
            // of 10, j = 7 and a run byte of 20, end is 7 + 3 = 10.
            const int end = j + std::clamp<int>(runs[in + j], 1, r.mWidth - j);
            // Only the first pixel is classed, so a run must never join pixels of different
            // classes: the rest would go through the wrong formula, or be left out with a skipped
            // run.
            switch (Blend::Runs::Of(fetch(in + j))) {
            case RunClass::kOpaque:
                for (int k = j; k < end; ++k)
                    out[k] = static_cast<Pixel>(blend.Opaque(out[k], fetch(in + k)));
                break;
            case RunClass::kPartial:
                for (int k = j; k < end; ++k)
                    out[k] = static_cast<Pixel>(blend.Partial(out[k], fetch(in + k)));
                break;
            case RunClass::kSkip:
                break;
            }
            j = end;
        }
    }
}

// The arguments of one walk, bundled so that they pass unchanged through the steps that choose the
// formula. It holds references and a bare pointer, so it must not outlive the call that fills it.
struct WalkArgs
{
    const SurfaceTarget& mTarget;
    const PixelSource& mSource;
    // One byte per source pixel, indexed like the source itself in rows of the picture's full
    // width.
    const uint8_t* mRuns;
    int mX;
    int mY;
    const Rect& mRect;
    bool mMirrored;
};

// The last choice before the loops: the source's fetch and the mirror flag become template
// arguments, so each blend is compiled once for every pairing of the two.
template <typename Pixel, typename Blend> void WalkWith(const WalkArgs& a, const Blend& blend)
{
    WithFetch(a.mSource, [&](auto fetch) {
        if (a.mMirrored)
            Walk<Pixel, true>(a.mTarget, fetch, a.mRuns, a.mSource.mWidth, a.mX, a.mY, a.mRect,
                              blend);
        else
            Walk<Pixel, false>(a.mTarget, fetch, a.mRuns, a.mSource.mWidth, a.mX, a.mY, a.mRect,
                               blend);
    });
}

// The tinted normal blends: grey tints keep the packed forms on 5-6-5, 5-5-5 and 32 bits.
template <typename Pixel, bool Translucent>
void WalkTinted(const WalkArgs& a, const TintFactors& tint, SurfaceClass kind)
{
    // A grey tint has a packed form only for the three classes named here; kOther16 goes through
    // the channel masks even when the tint is grey.
    const bool grey = tint.IsGrey();
    if (grey && kind == SurfaceClass::k565)
        WalkWith<Pixel>(a, GreyPacked<Packed565, Translucent>(tint));
    else if (grey && kind == SurfaceClass::k555)
        WalkWith<Pixel>(a, GreyPacked<Packed555, Translucent>(tint));
    else if (grey && kind == SurfaceClass::k32)
        WalkWith<Pixel>(a, Grey32<Translucent>(tint));
    else
        WalkWith<Pixel>(a, TintedPerMask<Translucent>{Channels::Of(a.mTarget), tint});
}

template <typename Pixel> void WalkNormal(const WalkArgs& a, const Color& color)
{
    const SurfaceClass kind = a.mTarget.Class();
    if (Color::IsWhite(color)) {
        // The closing else can only mean k32, because WithPixel never calls this for a surface of
        // class kNone.
        if (kind == SurfaceClass::k565)
            WalkWith<Pixel>(a, WhitePacked<Packed565>{});
        else if (kind == SurfaceClass::k555)
            WalkWith<Pixel>(a, WhitePacked<Packed555>{});
        else if (kind == SurfaceClass::kOther16)
            WalkWith<Pixel>(a, WhiteOther16{Channels::Of(a.mTarget)});
        else
            WalkWith<Pixel>(a, White32{});
        return;
    }
    const TintFactors tint(color);
    // A tint alpha of 255 selects the forms compiled with Translucent false; anything lower
    // selects the others. The test is made once here instead of at each pixel.
    WithFlag(tint.mAlpha < 255, [&](auto translucent) {
        WalkTinted<Pixel, decltype(translucent)::value>(a, tint, kind);
    });
}

} // namespace

void CopyNative(const SurfaceTarget& target, const PixelSource& native, int x, int y,
                const Rect& sourceRect, bool skipTransparent)
{
    WithPixel(target, [&](auto pixel) {
        using Pixel = decltype(pixel);
        WithFetch(native, [&](auto fetch) {
            // The flag picks the formula, not a test inside the loop; both formulas run over the
            // same rectangle.
            if (skipTransparent)
                EachPixel<Pixel>(target, fetch, native.mWidth, x, y, sourceRect, CopyVisible{});
            else
                EachPixel<Pixel>(target, fetch, native.mWidth, x, y, sourceRect, Copy{});
        });
    });
}

void BlendArgb(const SurfaceTarget& target, const PixelSource& argb, int x, int y,
               const Rect& sourceRect, bool standardOrder)
{
    // As in WithPixel, the first argument only carries the pixel type; each case below must pass
    // the type that matches its surface class.
    const auto blend = [&](auto pixel, const auto& formula) {
        WithFetch(argb, [&](auto fetch) {
            EachPixel<decltype(pixel)>(target, fetch, argb.mWidth, x, y, sourceRect, formula);
        });
    };
    const Channels channels = Channels::Of(target);
    switch (target.Class()) {
    case SurfaceClass::k565:
        if (standardOrder)
            blend(uint16_t{}, VolatilePacked<Packed565>{});
        else
            blend(uint16_t{}, VolatileOther16{channels});
        break;
    case SurfaceClass::k555:
        if (standardOrder)
            blend(uint16_t{}, VolatilePacked<Packed555>{});
        else
            blend(uint16_t{}, VolatileOther16{channels});
        break;
    // There is no packed form for other 16-bit layouts, so standardOrder makes no difference here.
    case SurfaceClass::kOther16:
        blend(uint16_t{}, VolatileOther16{channels});
        break;
    case SurfaceClass::k32:
        if (standardOrder)
            blend(uint32_t{}, Volatile32{});
        else
            blend(uint32_t{}, Volatile32PerMask{channels});
        break;
    case SurfaceClass::kNone:
        break;
    }
}

void WalkRuns(const SurfaceTarget& target, const PixelSource& native, const uint8_t* runs, int x,
              int y, const Rect& sourceRect, const Color& tint, bool additive, bool mirrored)
{
    const WalkArgs args{target, native, runs, x, y, sourceRect, mirrored};
    WithPixel(target, [&](auto pixel) {
        using Pixel = decltype(pixel);
        // The normal blend goes on to choose by surface class, while the additive one works from
        // the channel masks at every depth and only needs to know whether the tint is white.
        if (!additive)
            WalkNormal<Pixel>(args, tint);
        else if (Color::IsWhite(tint))
            WalkWith<Pixel>(args, AddNative<false>{Channels::Of(target), TintFactors(tint)});
        else
            WalkWith<Pixel>(args, AddNative<true>{Channels::Of(target), TintFactors(tint)});
    });
}

namespace {

// The stretch's steps and starting points in 16.16 fixed point, from the float source
// rectangle.
struct StretchSteps
{
    // Both destination sizes must be non-zero, as the quotients have to fit an integer. A source
    // width of 32 on a destination of 64 gives a step of 32 * 65536 / 64 = 32768, half a pixel, so
    // each source column is used twice.
    StretchSteps(const Rect& d, const FloatRect& s)
        : mRowStep(static_cast<int64_t>(s.mHeight * 65536.0f / static_cast<float>(d.mHeight))),
          mColumnStep(static_cast<int64_t>(s.mWidth * 65536.0f / static_cast<float>(d.mWidth))),
          mRowStart(static_cast<int64_t>(s.mY * 65536.0f)),
          mColumnStart(static_cast<int64_t>(s.mX * 65536.0f))
    {
    }
    // The steps are compared after truncation: a source a hair larger than the destination still
    // counts as one to one, while one a hair smaller gives 0xFFFF and does not.
    bool OnePixelEach() const { return mRowStep == 0x10000 && mColumnStep == 0x10000; }

    int64_t mRowStep;
    int64_t mColumnStep;
    int64_t mRowStart;
    int64_t mColumnStart;
};

// The stretch loop: two 16.16 accumulators started from the float source rectangle. Samples
// outside the source picture (a rectangle reaching past it) are not drawn.
template <typename Pixel, bool Mirrored, typename Fetch, typename Combine>
void Stretch(const SurfaceTarget& target, Fetch fetch, const PixelSource& source, const Rect& d,
             const FloatRect& s, const Combine& combine)
{
    const StretchSteps steps(d, s);
    const int64_t rowStep = steps.mRowStep;
    const int64_t columnStep = steps.mColumnStep;
    const int64_t columnStart = steps.mColumnStart;
    int64_t rowAccumulator = steps.mRowStart;
    const int64_t width = source.mWidth;
    for (int row = 0; row < d.mHeight; ++row, rowAccumulator += rowStep) {
        // The shift rounds downwards, not towards zero: a start of -0.25 is held as -16384 and
        // gives row -1, which is skipped instead of being drawn as row 0. The accumulator advances
        // in the loop header, so a skipped row still counts.
        const int64_t sourceRow = rowAccumulator >> 16;
        if (sourceRow < 0 || sourceRow >= source.mHeight)
            continue;
        const auto out = RowStore<Pixel, Mirrored>::At(target, d.mX, d.mY + row, d.mWidth);
        const size_t in = static_cast<size_t>(sourceRow) * source.mWidth;
        if (columnStep == 0x10000) {
            // One source column per destination column: the columns inside the source are
            // one run, found once per row.
            const auto first = static_cast<int>(std::max<int64_t>(0, -(columnStart >> 16)));
            // With a whole step the fraction never changes, so the start can be shifted once for
            // the row. For a picture 100 wide, a start at column 40 and a destination 80 wide, the
            // run ends at min(80, 60) = 60.
            const auto end =
                static_cast<int>(std::min<int64_t>(d.mWidth, width - (columnStart >> 16)));
            // A negative start may wrap this unsigned index, but adding i brings it back: for a
            // start of -3, i begins at 3 and the first fetch is at `in`.
            const size_t at = in + static_cast<size_t>(columnStart >> 16);
            for (int i = first; i < end; ++i)
                out[i] = static_cast<Pixel>(combine(out[i], fetch(at + static_cast<size_t>(i))));
            continue;
        }
        // Each row starts again from the same column, so rounding does not build up from row to
        // row.
        int64_t column = columnStart;
        for (int i = 0; i < d.mWidth; ++i, column += columnStep) {
            const int64_t sourceColumn = column >> 16;
            if (sourceColumn >= 0 && sourceColumn < width)
                out[i] = static_cast<Pixel>(combine(out[i], fetch(in + sourceColumn)));
        }
    }
}

// A stretch that takes one source pixel per destination pixel both ways samples a rectangle
// of the source in place: source pixel (c + i, r + j) lands on destination pixel i, j (i from
// the right edge mirrored). Untinted and normal on 32-bit pixels in the standard order, its
// formula is the run walk's, so it is drawn as that blit, which passes over transparent runs
// without reading them. False for any other stretch.
bool DrawOnePixelEach(const SurfaceTarget& target, const PixelSource& native,
                      const uint8_t* alphaRuns, const Rect& d, const FloatRect& s, bool mirrored)
{
    const StretchSteps steps(d, s);
    // A refusal here draws nothing, so the caller can still run the general stretch.
    if (alphaRuns == nullptr || !steps.OnePixelEach() || !IsStandard32(target))
        return false;
    const int64_t column = steps.mColumnStart >> 16;
    const int64_t row = steps.mRowStart >> 16;
    // The destination pixels whose samples lie inside the source picture.
    const auto first = static_cast<int>(std::clamp<int64_t>(-column, 0, d.mWidth));
    // The lower bound `first` keeps the range from turning negative when the rectangle misses the
    // picture. With a picture 100 wide, column 70 and a destination 50 wide, first is 0 and end is
    // 30.
    const auto end = static_cast<int>(std::clamp<int64_t>(native.mWidth - column, first, d.mWidth));
    const auto top = static_cast<int>(std::clamp<int64_t>(-row, 0, d.mHeight));
    const auto bottom = static_cast<int>(std::clamp<int64_t>(native.mHeight - row, top, d.mHeight));
    // No sample lies inside the picture, so there is nothing to draw; true tells the caller that
    // the stretch is done.
    if (first == end || top == bottom)
        return true;
    const Rect sampled(static_cast<int>(column) + first, static_cast<int>(row) + top, end - first,
                       bottom - top);
    // Mirrored, destination pixel i lies at d.mX + d.mWidth - 1 - i, so the leftmost one drawn is
    // i = end - 1. With d.mX 10, width 50, first 0 and end 30, x is 30; the walk then puts its
    // first column at 30 + 30 - 1 = 59, the rectangle's right edge.
    const int x = mirrored ? d.mX + d.mWidth - end : d.mX + first;
    WalkWith<uint32_t>(WalkArgs{target, native, alphaRuns, x, d.mY + top, sampled, mirrored},
                       White32{});
    return true;
}

} // namespace

void StretchNearest(const SurfaceTarget& target, const PixelSource& native,
                    const uint8_t* alphaRuns, const Rect& clippedDestination,
                    const FloatRect& clippedSource, const Color& tint, int drawMode, bool mirrored)
{
    if (drawMode == 0 && Color::IsWhite(tint) &&
        DrawOnePixelEach(target, native, alphaRuns, clippedDestination, clippedSource, mirrored))
        return;
    const Channels channels = Channels::Of(target);
    const auto stretch = [&](const auto& combine) {
        WithPixel(target, [&](auto pixel) {
            using Pixel = decltype(pixel);
            WithFetch(native, [&](auto fetch) {
                if (mirrored)
                    Stretch<Pixel, true>(target, fetch, native, clippedDestination, clippedSource,
                                         combine);
                else
                    Stretch<Pixel, false>(target, fetch, native, clippedDestination, clippedSource,
                                          combine);
            });
        });
    };
    const bool white = Color::IsWhite(tint);
    // The order of the tests matters: each later branch relies on the earlier ones having taken
    // their cases, so the last two are reached only when drawMode is not 0.
    if (drawMode == 0 && white && IsStandard32(target))
        stretch(StretchWhiteStandard32{});
    else if (drawMode == 0 && white)
        stretch(StretchWhite{channels});
    else if (drawMode == 0)
        stretch(StretchTinted{channels, TintFactors(tint)});
    else if (white)
        stretch(StretchAdd{channels});
    else
        stretch(StretchAddTinted{channels, TintFactors(tint)});
}

void FillSpansMasked(const SurfaceTarget& target, const Span* spans, int count, const Color& color,
                     const uint8_t* coverage, int coverageX, int coverageY, int coverageWidth)
{
    const Channels channels = Channels::Of(target);
    const uint32_t components[3] = {static_cast<uint32_t>(color.mRed),
                                    static_cast<uint32_t>(color.mGreen),
                                    static_cast<uint32_t>(color.mBlue)};
    // Each component is scaled within its channel's mask, with the spill below the mask cut off:
    // 255 under mask 0xF800 gives 0xF708, then 0xF000.
    const uint32_t value = channels.Sum(
        [&](const SurfaceChannel& c, int i) { return ((components[i] * c.mMask) >> 8) & c.mMask; });
    const auto alpha = static_cast<uint32_t>(color.mAlpha);
    WithPixel(target, [&](auto pixel) {
        using Pixel = decltype(pixel);
        for (int n = 0; n < count; ++n) {
            const Span& span = spans[n];
            const auto out = RowStore<Pixel, false>::At(target, span.mX, span.mY, span.mWidth);
            // Each span must lie inside the coverage map, as no bounds are tested here. The cast
            // makes the row offset a pointer-sized product.
            const uint8_t* weights = coverage +
                                     static_cast<ptrdiff_t>(span.mY - coverageY) * coverageWidth +
                                     (span.mX - coverageX);
            for (int i = 0; i < span.mWidth; ++i) {
                // Adding 1 lets full coverage pass the alpha on whole: 255 with alpha 255 gives
                // 256 * 255 >> 8 = 255. Coverage 0 gives 0, which leaves the channel as it was.
                const uint32_t w = ((weights[i] + 1u) * alpha) >> 8;
                const uint32_t d = out[i];
                out[i] = static_cast<Pixel>(channels.Sum([&](const SurfaceChannel& c, int) {
                    // The two weights add up to 256, so the sum is at most 256 times the mask and
                    // fits 32 bits even for mask 0xFF0000.
                    return (((d & c.mMask) * (256 - w) + (value & c.mMask) * w) >> 8) & c.mMask;
                }));
            }
        }
    });
}

} // namespace Kite::SurfaceBlitter
