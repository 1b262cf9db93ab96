// The rotated blit's span kernels, compiled once per vector unit (this file includes itself
// through Highway's foreach_target) and dispatched at run time. Every lane computes exactly the
// integer formulas of RotatedPixelFormulas.h, the bilinear mix and the blend worked in 16-bit
// fields wherever the formulas' values fit in 16 bits. Each pixel's footprint is read as two
// 64-bit pairs and four footprints at a time are turned into vectors of samples, which costs
// less than gathering each sample. The pixels past the last whole vector go through the
// formulas themselves.
#include "framework/graphics/display/RotatedRows.h"

#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "framework/graphics/display/RotatedRows.cpp"
#include <hwy/foreach_target.h> // IWYU pragma: keep
#include <hwy/highway.h>

#include "framework/graphics/memory/VectorLanes.h"

HWY_BEFORE_NAMESPACE();
namespace Kite::RotatedRows::HWY_NAMESPACE {

namespace hn = hwy::HWY_NAMESPACE;
using RotatedPixels::BlendPacked32;
using RotatedPixels::BlendSpan;
using RotatedPixels::BlendTinted;

// The colour bits of a standard 32-bit pixel, which an empty footprint keeps.
constexpr uint32_t kColourBits = 0xFFFFFF;

#if KITE_VECTOR_LANES
// Vectors of four or eight pixels, whole groups of four footprints.
using D32 = hn::CappedTag<uint32_t, 8>;
using D16 = hn::Repartition<uint16_t, D32>;
using D4 = hn::FixedTag<uint32_t, 4>;
using D2 = hn::FixedTag<uint32_t, 2>;
using V = hn::VFromD<D32>;
using V4 = hn::VFromD<D4>;

// A pixel word seen as two 16-bit fields: field by field a b, each product below 2^16.
HWY_INLINE V MulFields(V a, V b)
{
    return hn::BitCast(D32(), hn::Mul(hn::BitCast(D16(), a), hn::BitCast(D16(), b)));
}
// Field by field (a b) >> 16.
HWY_INLINE V MulHighFields(V a, V b)
{
    return hn::BitCast(D32(), hn::MulHigh(hn::BitCast(D16(), a), hn::BitCast(D16(), b)));
}
// Field by field a >> 8.
HWY_INLINE V ShiftFields(V a)
{
    return hn::BitCast(D32(), hn::ShiftRight<8>(hn::BitCast(D16(), a)));
}
// Field by field (a b) >> 8, each product below 2^16.
HWY_INLINE V MulShift(V a, V b)
{
    return ShiftFields(MulFields(a, b));
}
// A value below 2^16 in both fields.
HWY_INLINE V Both(V x)
{
    return hn::Or(x, hn::ShiftLeft<16>(x));
}
// The low or the high field of each lane in both fields: bytes picked within each 128-bit
// block, lane j's from bytes 4 j + 2 field and 4 j + 2 field + 1.
template <int kField> HWY_INLINE V FieldInBoth(V x)
{
    const D32 d;
    const auto lane = hn::And(hn::Iota(d, 0), hn::Set(d, 3u));
    const auto picks = hn::Add(hn::Set(d, kField == 0 ? 0x01000100u : 0x03020302u),
                               hn::Mul(lane, hn::Set(d, 0x04040404u)));
    return hn::TableLookupBytes(x, picks);
}
HWY_INLINE V LowInBoth(V x)
{
    return FieldInBoth<0>(x);
}
HWY_INLINE V HighInBoth(V x)
{
    return FieldInBoth<1>(x);
}

// Red and blue of a pixel in the two fields; green in the low field.
HWY_INLINE V RedBlue(V p)
{
    return hn::And(p, hn::Set(D32(), 0x00FF00FFu));
}
HWY_INLINE V GreenOf(V p)
{
    return hn::And(hn::ShiftRight<8>(p), hn::Set(D32(), 0xFFu));
}
// The alpha bytes of two pixels: a's in the low field, b's in the high one.
HWY_INLINE V AlphaPair(V a, V b)
{
    return hn::Or(hn::ShiftRight<24>(a), hn::And(hn::ShiftRight<8>(b), hn::Set(D32(), 0xFF0000u)));
}

// The mix of a vector of footprints: the red and blue sums in the two fields (red high), the
// green sum (its 8 bits lower than Mix keeps it) in the low field, the destination's weight in
// both fields.
struct MixLanes
{
    V mRedBlue;
    V mGreen;
    V mKeep;
};

// The footprint of one pixel: its four samples in Footprint's order, each row's pair one
// 64-bit load.
HWY_INLINE V4 FootprintAt(const uint32_t* pixels, size_t stride, uint32_t at)
{
    const D2 d2;
    return hn::Combine(D4(), hn::LoadU(d2, pixels + at + stride), hn::LoadU(d2, pixels + at));
}

// Four pixels' footprints turned about: samples[i] holds sample i of each pixel.
HWY_INLINE void Transpose(const V4 (&footprints)[4], V4 (&samples)[4])
{
    const D4 d;
    const hn::Repartition<uint64_t, D4> d64;
    const auto lower01 = hn::BitCast(d64, hn::InterleaveLower(d, footprints[0], footprints[1]));
    const auto upper01 = hn::BitCast(d64, hn::InterleaveUpper(d, footprints[0], footprints[1]));
    const auto lower23 = hn::BitCast(d64, hn::InterleaveLower(d, footprints[2], footprints[3]));
    const auto upper23 = hn::BitCast(d64, hn::InterleaveUpper(d, footprints[2], footprints[3]));
    samples[0] = hn::BitCast(d, hn::InterleaveLower(d64, lower01, lower23));
    samples[1] = hn::BitCast(d, hn::InterleaveUpper(d64, lower01, lower23));
    samples[2] = hn::BitCast(d, hn::InterleaveLower(d64, upper01, upper23));
    samples[3] = hn::BitCast(d, hn::InterleaveUpper(d64, upper01, upper23));
}

// A vector of four pixels' values, or of eight from two groups of four.
HWY_INLINE V4 Join(D4, V4 low, V4)
{
    return low;
}
template <class D> HWY_INLINE hn::VFromD<D> Join(D d, V4 low, V4 high)
{
    return hn::Combine(d, high, low);
}

// The four samples of each lane's footprint at (u, v), as Footprint reads them.
struct FootprintLanes
{
    static constexpr size_t kLanes = hn::MaxLanes(D32());
    V mSamples[4];

    FootprintLanes(const uint32_t* pixels, size_t stride, V u, V v)
    {
        const D32 d;
        HWY_ALIGN uint32_t at[kLanes];
        hn::Store(hn::Add(hn::Mul(hn::ShiftRight<16>(v), hn::Set(d, static_cast<uint32_t>(stride))),
                          hn::ShiftRight<16>(u)),
                  d, at);
        V4 groups[kLanes / 4][4];
        for (size_t g = 0; g < kLanes / 4; ++g) {
            const uint32_t* group = at + 4 * g;
            const V4 footprints[4] = {
                FootprintAt(pixels, stride, group[0]), FootprintAt(pixels, stride, group[1]),
                FootprintAt(pixels, stride, group[2]), FootprintAt(pixels, stride, group[3])};
            Transpose(footprints, groups[g]);
        }
        for (int i = 0; i < 4; ++i)
            mSamples[i] = Join(d, groups[0][i], groups[kLanes / 4 - 1][i]);
    }
};

// Sample's mix, lane by lane. The fractions 1 - fx and fx stand side by side in two fields,
// so that one 16-bit high product gives two areas; the weights (area a) >> 16 and
// (w Ca) >> 8 = (w (Ca << 8)) >> 16 follow field by field in the same places. Each weight is
// at most 254 and their sum at most 255, so every channel sum stays below 2^16.
template <bool ScaledByAlpha>
HWY_INLINE MixLanes SampleLanes(const FootprintLanes& f, V u, V v, V colourAlpha)
{
    const D32 d;
    const auto one = hn::Set(d, 0x10000u);
    const auto fx = hn::Add(hn::And(u, hn::Set(d, 0xFFFEu)), hn::Set(d, 1u));
    const auto fy = hn::Add(hn::And(v, hn::Set(d, 0xFFFEu)), hn::Set(d, 1u));
    const auto across = hn::Or(hn::ShiftLeft<16>(fx), hn::Sub(one, fx));
    // Areas 0 and 1 in the upper pair, 2 and 3 in the lower one, low field first.
    auto upper = MulHighFields(across, Both(hn::Sub(one, fy)));
    auto lower = MulHighFields(across, Both(fy));
    upper = MulHighFields(upper, AlphaPair(f.mSamples[0], f.mSamples[1]));
    lower = MulHighFields(lower, AlphaPair(f.mSamples[2], f.mSamples[3]));
    if constexpr (ScaledByAlpha) {
        upper = MulHighFields(upper, colourAlpha);
        lower = MulHighFields(lower, colourAlpha);
    }
    const V weights[4] = {LowInBoth(upper), HighInBoth(upper), LowInBoth(lower), HighInBoth(lower)};
    const auto pairs = hn::Add(upper, lower);
    MixLanes m;
    m.mKeep = Both(hn::Sub(
        hn::Set(d, 256u), hn::Add(hn::And(pairs, hn::Set(d, 0xFFFFu)), hn::ShiftRight<16>(pairs))));
    m.mRedBlue = hn::Zero(d);
    m.mGreen = hn::Zero(d);
    for (int i = 0; i < 4; ++i) {
        m.mRedBlue = hn::Add(m.mRedBlue, MulFields(RedBlue(f.mSamples[i]), weights[i]));
        m.mGreen = hn::Add(m.mGreen, MulFields(GreenOf(f.mSamples[i]), weights[i]));
    }
    return m;
}

// The destination's channels (d_c keep) >> 8, red and blue in the two fields, green in the
// low field.
HWY_INLINE void KeptLanes(V d, const MixLanes& m, V& redBlue, V& green)
{
    redBlue = MulShift(RedBlue(d), m.mKeep);
    green = MulShift(GreenOf(d), m.mKeep);
}

// BlendPacked32: each sum >> 8 plus the kept channel. Every channel stays below 256, so the
// fields' low bytes are the result's bytes and its top byte is 0.
HWY_INLINE V Packed32Lanes(V d, const MixLanes& m)
{
    V redBlue, green;
    KeptLanes(d, m, redBlue, green);
    redBlue = hn::Add(redBlue, ShiftFields(m.mRedBlue));
    green = hn::Add(green, hn::ShiftRight<8>(m.mGreen));
    return hn::Or(redBlue, hn::ShiftLeft<8>(green));
}

// BlendTinted on the standard masks: red (R f_r) >> 16, green (G f_g) >> 16 and blue
// ((B >> 8) f_b) >> 8 of the sums R, G, B, plus the kept channels.
struct TintLanes
{
    V mRed;   // f_r in the high field
    V mGreen; // f_g in the low field
    V mBlue;  // f_b in the low field

    explicit TintLanes(const BlendTinted& blend)
        : mRed(hn::Set(D32(), blend.mFactor[0] << 16)), mGreen(hn::Set(D32(), blend.mFactor[1])),
          mBlue(hn::Set(D32(), blend.mFactor[2]))
    {
    }

    V operator()(V d, const MixLanes& m) const
    {
        V redBlue, green;
        KeptLanes(d, m, redBlue, green);
        const auto red = MulHighFields(m.mRedBlue, mRed);
        const auto blue = MulShift(ShiftFields(m.mRedBlue), mBlue);
        redBlue = hn::Add(redBlue, hn::Or(red, blue));
        green = hn::Add(green, MulHighFields(m.mGreen, mGreen));
        return hn::Or(redBlue, hn::ShiftLeft<8>(green));
    }
};

// The span's whole vectors through the lanes' mix and blend; returns how many pixels they
// hold. An empty footprint needs no lane of its own: its weights are 0 and its keep 256, which
// both blends turn into the destination's colour bits, as BlendSpan stores them.
template <bool ScaledByAlpha, typename BlendLanes>
HWY_INLINE size_t VectorSpan(const Span& span, const Source& source, uint32_t colourAlpha,
                             const BlendLanes& blend)
{
    const D32 d;
    const size_t lanes = hn::Lanes(d);
    const uint32_t* pixels = source.mFetch.mValues + source.mOrigin;
    const auto steps = hn::Iota(d, 0);
    auto u = hn::Add(hn::Set(d, span.mU), hn::Mul(steps, hn::Set(d, span.mStepU)));
    auto v = hn::Add(hn::Set(d, span.mV), hn::Mul(steps, hn::Set(d, span.mStepV)));
    const auto stepU = hn::Set(d, span.mStepU * static_cast<uint32_t>(lanes));
    const auto stepV = hn::Set(d, span.mStepV * static_cast<uint32_t>(lanes));
    const auto alpha = hn::Set(d, (colourAlpha << 8) * 0x10001u);
    size_t i = 0;
    for (; i + lanes <= span.mCount; i += lanes) {
        const FootprintLanes footprint(pixels, source.mStride, u, v);
        const MixLanes m = SampleLanes<ScaledByAlpha>(footprint, u, v, alpha);
        uint32_t* out = span.mOut + i;
        hn::StoreU(blend(hn::LoadU(d, out), m), d, out);
        u = hn::Add(u, stepU);
        v = hn::Add(v, stepV);
    }
    return i;
}
#endif

void UntintedRows(const Span& span, const Source& source)
{
    size_t done = 0;
#if KITE_VECTOR_LANES
    done = VectorSpan<false>(span, source, 0, Packed32Lanes);
#endif
    BlendSpan(span, done, source, 0, kColourBits, BlendPacked32{});
}

void TintedRows(const Span& span, const Source& source, uint32_t colourAlpha,
                const BlendTinted& blend)
{
    size_t done = 0;
#if KITE_VECTOR_LANES
    done = VectorSpan<true>(span, source, colourAlpha, TintLanes(blend));
#endif
    BlendSpan(span, done, source, colourAlpha, kColourBits, blend);
}

} // namespace Kite::RotatedRows::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace Kite::RotatedRows {

HWY_EXPORT(UntintedRows);
HWY_EXPORT(TintedRows);

void Untinted(const Span& span, const Source& source)
{
    HWY_DYNAMIC_DISPATCH(UntintedRows)(span, source);
}

void Tinted(const Span& span, const Source& source, uint32_t colourAlpha,
            const RotatedPixels::BlendTinted& blend)
{
    HWY_DYNAMIC_DISPATCH(TintedRows)(span, source, colourAlpha, blend);
}

} // namespace Kite::RotatedRows
#endif
