// The row kernels, compiled once per vector unit (this file includes itself through Highway's
// foreach_target) and dispatched at run time. Every lane computes exactly the integer formula
// of PixelBlend.h; the pixels past the last whole vector go through the formula itself.
#include "framework/graphics/memory/BlendRows.h"

#include <algorithm>

#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "framework/graphics/memory/BlendRows.cpp"
#include <hwy/foreach_target.h> // IWYU pragma: keep
#include <hwy/highway.h>

#include "framework/graphics/memory/VectorLanes.h"

HWY_BEFORE_NAMESPACE();
namespace Kite::BlendRows::HWY_NAMESPACE {

namespace hn = hwy::HWY_NAMESPACE;
using D32 = hn::ScalableTag<uint32_t>;
using D16 = hn::Repartition<uint16_t, D32>;
using D8 = hn::Repartition<uint8_t, D32>;
using DI = hn::Repartition<int32_t, D32>;
using DF = hn::Repartition<float, D32>;

// A pixel word seen as two 16-bit fields: field by field (a b) >> 8, each product below 2^16.
template <class V> HWY_INLINE V MulShift(V a, V b)
{
    const D32 d;
    const D16 d16;
    return hn::BitCast(d, hn::ShiftRight<8>(hn::Mul(hn::BitCast(d16, a), hn::BitCast(d16, b))));
}
// Field by field a b, each product below 2^16.
template <class V> HWY_INLINE V MulFields(V a, V b)
{
    const D32 d;
    const D16 d16;
    return hn::BitCast(d, hn::Mul(hn::BitCast(d16, a), hn::BitCast(d16, b)));
}
// Field by field (a b) >> 16.
template <class V> HWY_INLINE V MulHighFields(V a, V b)
{
    const D32 d;
    const D16 d16;
    return hn::BitCast(d, hn::MulHigh(hn::BitCast(d16, a), hn::BitCast(d16, b)));
}
// A value below 2^16 in both fields.
template <class V> HWY_INLINE V Both(V x)
{
    return hn::Or(x, hn::ShiftLeft<16>(x));
}
// Red and blue of a pixel in the two fields; green in the low field.
template <class V> HWY_INLINE V RedBlue(V p)
{
    return hn::And(p, hn::Set(D32(), 0x00FF00FFu));
}
template <class V> HWY_INLINE V GreenOf(V p)
{
    return hn::And(hn::ShiftRight<8>(p), hn::Set(D32(), 0xFFu));
}
template <class V> HWY_INLINE V AlphaOf(V p)
{
    return hn::ShiftRight<24>(p);
}
// x / 255 for x up to 255 x 255 in the low field (the high field 0): (x 0x8081) >> 23 is
// exact over that range, taken as the high half of a 16-bit product shifted by 7.
template <class V> HWY_INLINE V DivideBy255(V x)
{
    const D32 d;
    const D16 d16;
    return hn::BitCast(
        d, hn::ShiftRight<7>(hn::MulHigh(hn::BitCast(d16, x),
                                         hn::BitCast(d16, hn::Set(hn::DFromV<V>(), 0x8081u)))));
}

// The out alpha of compositing alpha a over da: (255 - da) a / 255 + da.
template <class V> HWY_INLINE V OutAlpha(V a, V da)
{
    return hn::Add(DivideBy255(MulFields(hn::Sub(hn::Set(D32(), 255u), da), a)), da);
}
// The result where the lane's alpha a is above 0, else the destination unchanged.
template <class V> HWY_INLINE V WhereDrawn(V a, V dv, V result)
{
    return hn::IfThenElse(hn::Eq(a, hn::Zero(D32())), dv, result);
}

// What compositing draws for opaque source pixels over any destination: the weight is 255,
// so d (256 - 255) >> 8 is 0 and s 255 >> 8 is s - 1 but 0 for 0, a saturating subtraction of
// 1 from each colour byte; the alpha stays 255.
template <class V> HWY_INLINE V CompositedOpaque(V sv)
{
    const hn::DFromV<V> d32;
    const hn::Repartition<uint8_t, decltype(d32)> d8;
    return hn::BitCast(
        d32, hn::SaturatedSub(hn::BitCast(d8, sv), hn::BitCast(d8, hn::Set(d32, 0x00010101u))));
}

// Composite: out = (255 - da) a / 255 + da, w = a 255 / out. The quotient a 255 / out is at
// most 255 and a non-whole one lies at least 1/255 from a whole number, far more than the
// float division's rounding error, so the truncated float quotient is the integer one. Lanes
// with a = 0 get some value; callers keep d there.
template <class V> HWY_INLINE void CompositeLanes(V a, V da, V& out, V& w)
{
    const D32 d;
    const DI di;
    const DF df;
    // Over opaque pixels alone the out alpha is 255 and the weight a, without dividing.
    if (hn::AllTrue(d, hn::Eq(da, hn::Set(d, 255u)))) {
        out = hn::Set(d, 255u);
        w = a;
        return;
    }
    out = OutAlpha(a, da);
    const auto numerator = hn::ConvertTo(df, hn::BitCast(di, hn::Sub(hn::ShiftLeft<8>(a), a)));
    const auto denominator = hn::ConvertTo(df, hn::BitCast(di, hn::Max(out, hn::Set(d, 1u))));
    w = hn::BitCast(d, hn::ConvertTo(di, hn::Div(numerator, denominator)));
}

// The blits' channels (d (256 - w) >> 8) + (s w >> 8), alpha field 0.
template <class V> HWY_INLINE V BlitChannels(V dv, V sv, V w)
{
    const auto w2 = Both(w);
    const auto keep2 = hn::Sub(hn::Set(D32(), 0x01000100u), w2);
    const auto rb = hn::Add(MulShift(RedBlue(dv), keep2), MulShift(RedBlue(sv), w2));
    const auto g = hn::Add(MulShift(GreenOf(dv), keep2), MulShift(GreenOf(sv), w2));
    return hn::Or(rb, hn::ShiftLeft<8>(g));
}

// Calls vector(i) for each whole vector of pixels from i and single(i) for the rest; the
// baseline target draws every pixel with single.
template <typename Vector, typename Single>
HWY_INLINE void EachLane(size_t n, Vector vector, Single single)
{
    size_t i = 0;
#if KITE_VECTOR_LANES
    const size_t step = hn::Lanes(D32());
    for (; i + step <= n; i += step)
        vector(i);
#else
    (void)vector;
#endif
    for (; i < n; ++i)
        single(i);
}

// d = lanes(d, s) over whole vectors, d = pixel(d, s) over the rest. With `SkipTransparent`
// (formulas that leave d under a transparent source pixel), a vector of transparent source
// pixels is passed over.
template <bool SkipTransparent, typename Lanes, typename Pixel>
HWY_INLINE void EachPixel(uint32_t* HWY_RESTRICT d, const uint32_t* HWY_RESTRICT s, size_t n,
                          Lanes lanes, Pixel pixel)
{
    const D32 d32;
    EachLane(
        n,
        [&](auto i) {
            const auto sv = hn::LoadU(d32, s + i);
            if (SkipTransparent && hn::AllTrue(d32, hn::Eq(AlphaOf(sv), hn::Zero(d32))))
                return;
            hn::StoreU(lanes(hn::LoadU(d32, d + i), sv), d32, d + i);
        },
        [&](size_t i) { d[i] = pixel(d[i], s[i]); });
}

// BlendAveraged of the AveragedPixel of four vectors of channel sums onto the pixels at d.
template <class V>
HWY_INLINE void StoreAveraged(uint32_t* HWY_RESTRICT d, V blue, V green, V red, V alpha)
{
    const D32 d32;
    const auto most = hn::Set(d32, 255u);
    const auto a = hn::Min(hn::ShiftRight<16>(alpha), most);
    const auto sv = hn::Or(
        hn::Or(hn::ShiftLeft<24>(a), hn::ShiftLeft<16>(hn::Min(hn::ShiftRight<16>(red), most))),
        hn::Or(hn::ShiftLeft<8>(hn::Min(hn::ShiftRight<16>(green), most)),
               hn::Min(hn::ShiftRight<16>(blue), most)));
    const auto dv = hn::LoadU(d32, d);
    const auto out = OutAlpha(a, AlphaOf(dv));
    hn::StoreU(WhereDrawn(a, dv, hn::Or(hn::ShiftLeft<24>(out), BlitChannels(dv, sv, a))), d32, d);
}

void AveragedSumsRows(uint32_t* HWY_RESTRICT d, const uint32_t* HWY_RESTRICT sums, size_t n)
{
    const D32 d32;
    EachLane(
        n,
        [&](auto i) {
            decltype(hn::Zero(d32)) blue, green, red, alpha;
            hn::LoadInterleaved4(d32, sums + 4 * i, blue, green, red, alpha);
            StoreAveraged(d + i, blue, green, red, alpha);
        },
        [&](size_t i) {
            d[i] = PixelBlend::BlendAveraged(d[i], PixelBlend::AveragedPixel(sums + 4 * i));
        });
}

// The averaged pixel of the four channel sums first[c] firstWeight + second[c] secondWeight.
template <typename Sum>
HWY_INLINE uint32_t PairPixel(const Sum* first, uint32_t firstWeight, const Sum* second,
                              uint32_t secondWeight)
{
    uint32_t sums[4];
    for (size_t c = 0; c < 4; ++c)
        sums[c] = first[c] * firstWeight + second[c] * secondWeight;
    return PixelBlend::AveragedPixel(sums);
}

// The averaged pixels of the sums first[j] firstWeight + second[j] secondWeight. The sums lie
// in pixel order (blue, green, red, alpha), so each channel clamped to 255 and narrowed to a
// byte lands where the pixel word keeps it.
void AveragedPairPixels(uint32_t* HWY_RESTRICT pixels, const uint32_t* HWY_RESTRICT first,
                        uint32_t firstWeight, const uint32_t* HWY_RESTRICT second,
                        uint32_t secondWeight, size_t n)
{
    const D32 d32;
    const DI di;
    const hn::Rebind<uint8_t, D32> bytes;
    EachLane(
        n,
        [&](auto i) {
            const size_t lanes = hn::Lanes(d32);
            for (size_t k = 0; k < 4; ++k) {
                const size_t j = 4 * i + k * lanes;
                const auto sum =
                    hn::Add(hn::Mul(hn::LoadU(d32, first + j), hn::Set(d32, firstWeight)),
                            hn::Mul(hn::LoadU(d32, second + j), hn::Set(d32, secondWeight)));
                const auto channel = hn::Min(hn::ShiftRight<16>(sum), hn::Set(d32, 255u));
                hn::StoreU(hn::DemoteTo(bytes, hn::BitCast(di, channel)), bytes,
                           reinterpret_cast<uint8_t*>(pixels + i) + k * lanes);
            }
        },
        [&](size_t i) {
            pixels[i] = PairPixel(first + 4 * i, firstWeight, second + 4 * i, secondWeight);
        });
}

void AveragedPairRows(uint32_t* HWY_RESTRICT d, const uint32_t* HWY_RESTRICT first,
                      uint32_t firstWeight, const uint32_t* HWY_RESTRICT second,
                      uint32_t secondWeight, size_t n)
{
    const D32 d32;
    // The averaged pixels a piece at a time, then blended over d.
    constexpr size_t kPiece = 256;
    HWY_ALIGN uint32_t pixels[kPiece];
    for (size_t at = 0; at < n; at += kPiece) {
        const size_t count = std::min(kPiece, n - at);
        AveragedPairPixels(pixels, first + 4 * at, firstWeight, second + 4 * at, secondWeight,
                           count);
        uint32_t* out = d + at;
        EachLane(
            count,
            [&](auto i) {
                const auto sv = hn::LoadU(d32, pixels + i);
                const auto dv = hn::LoadU(d32, out + i);
                const auto a = AlphaOf(sv);
                const auto alpha = OutAlpha(a, AlphaOf(dv));
                hn::StoreU(
                    WhereDrawn(a, dv, hn::Or(hn::ShiftLeft<24>(alpha), BlitChannels(dv, sv, a))),
                    d32, out + i);
            },
            [&](size_t i) { out[i] = PixelBlend::BlendAveraged(out[i], pixels[i]); });
    }
}

#if KITE_VECTOR_LANES
// The alpha lane of each pixel in 16-bit lanes, a channel each.
template <class D> HWY_INLINE auto AlphaLanes(D d16)
{
    return hn::Eq(hn::And(hn::Iota(d16, 0), hn::Set(d16, 3)), hn::Set(d16, 3));
}

// BlendAveraged over 16-bit lanes: the averaged pixels' channels s over the destination's dv.
// Multiplying is what the vector unit does least of, so one product serves both halves of
// the formula: the channels' d (256 - a) and the alpha lane's (255 - da) a, whose division
// by 255 is (x + (x >> 8) + 1) >> 8, exact up to 255 x 255. Where s has alpha 0 the formula
// gives dv itself.
template <class V, class M> HWY_INLINE V BlendAveragedLanes(V dv, V s, M alphaLanes)
{
    const hn::DFromV<V> d16;
    const hn::Repartition<uint8_t, decltype(d16)> d8;
    alignas(16) static constexpr uint8_t kAlphaBytes[16] = {6,  7,  6,  7,  6,  7,  6,  7,
                                                            14, 15, 14, 15, 14, 15, 14, 15};
    const auto a = hn::TableLookupBytes(s, hn::BitCast(d16, hn::LoadDup128(d8, kAlphaBytes)));
    const hn::RebindToSigned<decltype(d16)> di16;
    const auto alphaVec = hn::VecFromMask(d16, alphaLanes);
    // 256 - a in the channels; in the alpha lane, |0 - a|.
    const auto keep = hn::BitCast(
        d16, hn::Abs(hn::BitCast(di16, hn::Sub(hn::AndNot(alphaVec, hn::Set(d16, 256)), a))));
    const auto product = hn::Mul(hn::Xor(dv, hn::And(alphaVec, hn::Set(d16, 0xFF))), keep);
    // In the alpha lane x + (x >> 8) + 1: taking away the lane's all-ones adds the one.
    const auto rounded =
        hn::Add(product, hn::Sub(hn::And(alphaVec, hn::ShiftRight<8>(product)), alphaVec));
    return hn::Add(hn::ShiftRight<8>(rounded),
                   hn::IfThenElse(alphaLanes, dv, hn::ShiftRight<8>(hn::Mul(s, a))));
}

// Two rows of 16-bit sums as the signed pairs (h0 - 32768, h1 - 32768), lane by lane, in the
// lower and the upper halves of each 128-bit block.
template <class V, class P> HWY_INLINE void CentredPairs(V h0, V h1, P& lower, P& upper)
{
    const hn::DFromV<V> d16;
    const hn::RebindToSigned<decltype(d16)> di16;
    const auto centre = hn::Set(d16, 0x8000);
    const auto a = hn::BitCast(di16, hn::Xor(h0, centre));
    const auto b = hn::BitCast(di16, hn::Xor(h1, centre));
    lower = hn::InterleaveLower(di16, a, b);
    upper = hn::InterleaveUpper(di16, a, b);
}

// The sums h0 w0 + h1 w1 shifted right by 16, for weights that sum to at most 256, from their
// centred pairs: each pair times the weights, summed in 32 bits, plus `bias`, 32768 (w0 + w1).
// The interleaving and the narrowing both work block by block on x86, so the lanes come back
// in their order.
template <class P, class B> HWY_INLINE auto AveragedLanes(P lower, P upper, P weights, B bias)
{
    const hn::DFromV<P> di16;
    const hn::RebindToUnsigned<decltype(di16)> d16;
    const hn::Repartition<int32_t, decltype(di16)> di32;
    const auto sum = [&](P pairs) {
        auto unused = hn::Zero(di32);
        const auto products = hn::ReorderWidenMulAccumulate(di32, pairs, weights, bias, unused);
        return hn::ShiftRight<16>(hn::RearrangeToOddPlusEven(products, unused));
    };
    return hn::BitCast(d16, hn::ReorderDemote2To(di16, sum(lower), sum(upper)));
}

#endif

void AveragedPairsRows(uint32_t* const* rows, const uint32_t* weights, size_t count,
                       const uint16_t* HWY_RESTRICT first, const uint16_t* HWY_RESTRICT second,
                       size_t n)
{
    size_t i = 0;
#if KITE_VECTOR_LANES
    const D16 d16;
    const hn::Repartition<int16_t, D32> di16;
    const hn::Rebind<uint8_t, D16> bytes;
    uint32_t pairedWeights[kMostPairedRows];
    uint32_t bias[kMostPairedRows];
    for (size_t r = 0; r < count; ++r) {
        pairedWeights[r] = weights[2 * r] | weights[2 * r + 1] << 16;
        bias[r] = 32768 * (weights[2 * r] + weights[2 * r + 1]);
    }
    const auto alphaLanes = AlphaLanes(d16);
    const auto alphaOnly = hn::IfThenElseZero(alphaLanes, hn::Set(d16, 0xFF));
    const auto channelOnes = hn::IfThenZeroElse(alphaLanes, hn::Set(d16, 1));
    const size_t step = hn::Lanes(d16) / 4;
    for (; i + step <= n; i += step) {
        const auto h0 = hn::LoadU(d16, first + 4 * i);
        const auto h1 = hn::LoadU(d16, second + 4 * i);
        // Pixels whose sums have alpha 0 average to transparent ones, which leave theirs
        // unchanged.
        if (hn::AllTrue(d16, hn::Eq(hn::IfThenElseZero(alphaLanes, hn::Or(h0, h1)), hn::Zero(d16))))
            continue;
        hn::VFromD<decltype(di16)> lower, upper;
        CentredPairs(h0, h1, lower, upper);
        for (size_t r = 0; r < count; ++r) {
            const auto s =
                AveragedLanes(lower, upper, hn::BitCast(di16, hn::Set(D32(), pairedWeights[r])),
                              hn::Set(DI(), static_cast<int32_t>(bias[r])));
            uint8_t* out = reinterpret_cast<uint8_t*>(rows[r] + i);
            // Opaque averaged pixels give alpha 255 and the channels (s 255) >> 8, which is
            // s - 1 but 0 for 0, whatever lies beneath.
            const auto blended =
                hn::AllTrue(d16, hn::Eq(hn::And(s, alphaOnly), alphaOnly))
                    ? hn::SaturatedSub(s, channelOnes)
                    : BlendAveragedLanes(hn::PromoteTo(d16, hn::LoadU(bytes, out)), s, alphaLanes);
            hn::StoreU(hn::DemoteTo(bytes, hn::BitCast(di16, blended)), bytes, out);
        }
    }
#endif
    for (; i < n; ++i) {
        for (size_t r = 0; r < count; ++r)
            rows[r][i] = PixelBlend::BlendAveraged(
                rows[r][i],
                PairPixel(first + 4 * i, weights[2 * r], second + 4 * i, weights[2 * r + 1]));
    }
}

void AddPairsRows(uint16_t* HWY_RESTRICT sums, const uint32_t* HWY_RESTRICT pixels,
                  const FilterPair* pairs, size_t count)
{
    size_t p = 0;
#if KITE_VECTOR_LANES
    const hn::FixedTag<uint8_t, 16> d8;
    const hn::FixedTag<uint16_t, 8> d16;
    for (; p < count; ++p) {
        const FilterPair& pair = pairs[p];
        const auto in = hn::LoadU(d8, reinterpret_cast<const uint8_t*>(pixels + pair.mPixel));
        const auto value = [&](const uint8_t* bytes) {
            return hn::BitCast(d16, hn::TableLookupBytesOr0(in, hn::LoadU(d8, bytes)));
        };
        hn::StoreU(hn::Add(hn::Mul(value(pair.mFirst), hn::LoadU(d16, pair.mFirstWeight)),
                           hn::Mul(value(pair.mSecond), hn::LoadU(d16, pair.mSecondWeight))),
                   d16, sums + 8 * p);
    }
#endif
    for (; p < count; ++p) {
        const FilterPair& pair = pairs[p];
        const auto byte = [&](uint8_t b) -> uint32_t {
            if (b & 0x80)
                return 0;
            return (pixels[static_cast<size_t>(pair.mPixel) + (b & 15) / 4] >> (8 * (b % 4))) &
                   0xFF;
        };
        const auto value = [&](const uint8_t* bytes, size_t j) {
            return byte(bytes[2 * j]) | byte(bytes[2 * j + 1]) << 8;
        };
        for (size_t j = 0; j < 8; ++j)
            sums[8 * p + j] = static_cast<uint16_t>(value(pair.mFirst, j) * pair.mFirstWeight[j] +
                                                    value(pair.mSecond, j) * pair.mSecondWeight[j]);
    }
}

void OverOpaqueRows(uint32_t* HWY_RESTRICT d, const uint32_t* HWY_RESTRICT s, size_t n)
{
    const D32 d32;
    // A vector of transparent pixels leaves its destination as it is, one of opaque pixels is
    // a copy; the others blend.
    EachLane(
        n,
        [&](auto i) {
            const auto sv = hn::LoadU(d32, s + i);
            const auto a = AlphaOf(sv);
            const auto opaque = hn::Eq(a, hn::Set(d32, 255u));
            if (hn::AllTrue(d32, opaque)) {
                hn::StoreU(sv, d32, d + i);
                return;
            }
            if (hn::AllTrue(d32, hn::Eq(a, hn::Zero(d32))))
                return;
            const auto dv = hn::LoadU(d32, d + i);
            const auto blended = hn::Or(hn::Set(d32, 0xFF000000u), BlitChannels(dv, sv, a));
            hn::StoreU(WhereDrawn(a, dv, hn::IfThenElse(opaque, sv, blended)), d32, d + i);
        },
        [&](size_t i) {
            const uint32_t a = PixelBlend::Alpha(s[i]);
            d[i] = a == 0 ? d[i] : a == 255 ? s[i] : PixelBlend::BlendOverOpaque(d[i], s[i]);
        });
}

void OverOpaqueRectRows(uint32_t* d, size_t dStride, const uint32_t* s, size_t sStride,
                        size_t width, size_t height)
{
    for (size_t row = 0; row < height; ++row)
        OverOpaqueRows(d + row * dStride, s + row * sStride, width);
}

void CompositeRows(uint32_t* d, const uint32_t* s, size_t n)
{
    const D32 d32;
    EachLane(
        n,
        [&](auto i) {
            const auto sv = hn::LoadU(d32, s + i);
            const auto a = AlphaOf(sv);
            // Opaque source pixels draw the same over any destination, transparent ones
            // nothing.
            if (hn::AllTrue(d32, hn::Eq(a, hn::Set(d32, 255u)))) {
                hn::StoreU(CompositedOpaque(sv), d32, d + i);
                return;
            }
            if (hn::AllTrue(d32, hn::Eq(a, hn::Zero(d32))))
                return;
            const auto dv = hn::LoadU(d32, d + i);
            hn::VFromD<D32> out, w;
            CompositeLanes(a, AlphaOf(dv), out, w);
            const auto result = hn::Or(hn::ShiftLeft<24>(out), BlitChannels(dv, sv, w));
            hn::StoreU(WhereDrawn(a, dv, result), d32, d + i);
        },
        [&](size_t i) {
            const uint32_t a = PixelBlend::Alpha(s[i]);
            d[i] = a == 0 ? d[i] : PixelBlend::BlitComposite(d[i], s[i], a);
        });
}

template <bool Grey>
void TintedRowsOf(uint32_t* d, const uint32_t* s, size_t n, const PixelBlend::Tint& tint)
{
    const D32 d32;
    const auto tintAlpha = hn::Set(d32, tint.mAlpha);
    const auto tintRedBlue = hn::Set(d32, tint.mBlue | (tint.mRed << 16));
    const auto tintGreen = hn::Set(d32, tint.mGreen);
    EachPixel<true>(
        d, s, n,
        [&](auto dv, auto sv) {
            const auto a = DivideBy255(MulFields(AlphaOf(sv), tintAlpha));
            hn::VFromD<D32> out, w;
            CompositeLanes(a, AlphaOf(dv), out, w);
            const auto w2 = Both(w);
            const auto keep2 = hn::Sub(hn::Set(d32, 0x01000100u), w2);
            decltype(dv) rb, g;
            if constexpr (Grey) {
                rb = MulShift(MulShift(RedBlue(sv), tintRedBlue), w2);
                g = MulHighFields(MulFields(GreenOf(sv), w2), tintGreen);
            } else {
                rb = MulShift(MulShift(RedBlue(sv), w2), tintRedBlue);
                g = MulShift(MulShift(GreenOf(sv), w2), tintGreen);
            }
            rb = hn::Add(rb, MulShift(RedBlue(dv), keep2));
            g = hn::Add(g, MulShift(GreenOf(dv), keep2));
            const auto result = hn::Or(hn::Or(hn::ShiftLeft<24>(out), rb), hn::ShiftLeft<8>(g));
            return WhereDrawn(a, dv, result);
        },
        [&](uint32_t dp, uint32_t sp) { return PixelBlend::BlitTinted(dp, sp, tint); });
}

void TintedRows(uint32_t* d, const uint32_t* s, size_t n, const PixelBlend::Tint& tint)
{
    if (tint.mGrey)
        TintedRowsOf<true>(d, s, n, tint);
    else
        TintedRowsOf<false>(d, s, n, tint);
}

template <bool TintedSource, bool ScaleByAlpha>
void AddRowsOf(uint32_t* d, const uint32_t* s, size_t n, const PixelBlend::AdditiveSource& source,
               const uint8_t* table)
{
    const D32 d32;
    const D8 d8;
    const auto tintRedBlue = hn::Set(d32, source.mTintBlue | (source.mTintRed << 16));
    const auto tintGreen = hn::Set(d32, source.mTintGreen);
    EachPixel<ScaleByAlpha>(
        d, s, n,
        [&](auto dv, auto sv) {
            decltype(dv) contribution;
            if constexpr (!TintedSource && !ScaleByAlpha) {
                contribution = hn::And(sv, hn::Set(d32, 0x00FFFFFFu));
            } else {
                auto rb = RedBlue(sv);
                auto g = GreenOf(sv);
                if constexpr (TintedSource) {
                    rb = MulShift(rb, tintRedBlue);
                    g = MulShift(g, tintGreen);
                }
                if constexpr (ScaleByAlpha) {
                    const auto a2 = Both(AlphaOf(sv));
                    rb = MulShift(rb, a2);
                    g = MulShift(g, a2);
                }
                contribution = hn::Or(rb, hn::ShiftLeft<8>(g));
            }
            return hn::BitCast(
                d32, hn::SaturatedAdd(hn::BitCast(d8, dv), hn::BitCast(d8, contribution)));
        },
        [&](uint32_t dp, uint32_t sp) { return PixelBlend::BlitAdditive(dp, sp, source, table); });
}

void AddRows(uint32_t* d, const uint32_t* s, size_t n, const PixelBlend::AdditiveSource& source,
             const uint8_t* table)
{
    if (source.mTinted && source.mScaleByAlpha)
        AddRowsOf<true, true>(d, s, n, source, table);
    else if (source.mTinted)
        AddRowsOf<true, false>(d, s, n, source, table);
    else if (source.mScaleByAlpha)
        AddRowsOf<false, true>(d, s, n, source, table);
    else
        AddRowsOf<false, false>(d, s, n, source, table);
}

// The fills' channels (d keep + c w) >> 8 per field, given c w: keep + w = 256 keeps the sum
// below 2^16.
template <class V> HWY_INLINE V FillChannels(V dv, V keep2, V colorRedBlue, V colorGreen)
{
    const D32 d32;
    const D16 d16;
    const auto field = [&](V dc, V cw) {
        return hn::BitCast(d32, hn::ShiftRight<8>(hn::Add(hn::BitCast(d16, MulFields(dc, keep2)),
                                                          hn::BitCast(d16, cw))));
    };
    return hn::Or(field(RedBlue(dv), colorRedBlue),
                  hn::ShiftLeft<8>(field(GreenOf(dv), colorGreen)));
}

void FillCompositeRows(uint32_t* d, size_t n, uint32_t color, uint32_t alpha)
{
    const D32 d32;
    const auto c = hn::Set(d32, color);
    // Over opaque pixels the weight is the fill's alpha: the colour's share is the same for
    // every pixel.
    const auto opaqueKeep = hn::Set(d32, 0x01000100u - (alpha | alpha << 16));
    const auto opaqueRedBlue = hn::Set(d32, (color & 0x00FF00FFu) * alpha);
    const auto opaqueGreen = hn::Set(d32, ((color >> 8) & 0xFFu) * alpha);
    EachLane(
        n,
        [&](auto i) {
            const auto dv = hn::LoadU(d32, d + i);
            const auto da = AlphaOf(dv);
            if (hn::AllTrue(d32, hn::Eq(da, hn::Set(d32, 255u)))) {
                const auto channels = FillChannels(dv, opaqueKeep, opaqueRedBlue, opaqueGreen);
                hn::StoreU(hn::Or(hn::Set(d32, 0xFF000000u), channels), d32, d + i);
                return;
            }
            hn::VFromD<D32> out, w;
            CompositeLanes(hn::Set(d32, alpha), da, out, w);
            const auto w2 = Both(w);
            const auto keep2 = hn::Sub(hn::Set(d32, 0x01000100u), w2);
            const auto channels =
                FillChannels(dv, keep2, MulFields(RedBlue(c), w2), MulFields(GreenOf(c), w2));
            hn::StoreU(hn::Or(hn::ShiftLeft<24>(out), channels), d32, d + i);
        },
        [&](size_t i) { d[i] = PixelBlend::FillComposite(d[i], color, alpha); });
}

void FillRows(uint32_t* d, size_t n, uint32_t color)
{
    const D32 d32;
    EachLane(
        n, [&](auto i) { hn::StoreU(hn::Set(d32, color), d32, d + i); },
        [&](size_t i) { d[i] = color; });
}

template <bool Start>
void AddWeightedRowsOf(uint32_t* HWY_RESTRICT sum, const uint32_t* HWY_RESTRICT row, size_t n,
                       uint32_t weight)
{
    const D32 d32;
    EachLane(
        n,
        [&](auto i) {
            auto added = hn::Mul(hn::LoadU(d32, row + i), hn::Set(d32, weight));
            if constexpr (!Start)
                added = hn::Add(hn::LoadU(d32, sum + i), added);
            hn::StoreU(added, d32, sum + i);
        },
        [&](size_t i) { sum[i] = (Start ? 0 : sum[i]) + row[i] * weight; });
}

void AddWeightedRows(uint32_t* sum, const uint32_t* row, size_t n, uint32_t weight, bool start)
{
    if (start)
        AddWeightedRowsOf<true>(sum, row, n, weight);
    else
        AddWeightedRowsOf<false>(sum, row, n, weight);
}

void AddTapsRows(uint32_t* HWY_RESTRICT slots, const uint32_t* HWY_RESTRICT inputs,
                 const FilterTap* taps, size_t count)
{
#if KITE_VECTOR_LANES
    const hn::FixedTag<uint32_t, 4> d4;
    for (size_t t = 0; t < count; ++t) {
        uint32_t* slot = slots + static_cast<size_t>(taps[t].mSlot) * 4;
        const auto in = hn::LoadU(d4, inputs + static_cast<size_t>(taps[t].mInput) * 4);
        hn::StoreU(hn::Add(hn::LoadU(d4, slot), hn::Mul(in, hn::Set(d4, taps[t].mWeight))), d4,
                   slot);
    }
#else
    for (size_t t = 0; t < count; ++t) {
        uint32_t* slot = slots + static_cast<size_t>(taps[t].mSlot) * 4;
        const uint32_t* in = inputs + static_cast<size_t>(taps[t].mInput) * 4;
        for (size_t c = 0; c < 4; ++c)
            slot[c] += in[c] * taps[t].mWeight;
    }
#endif
}

// What a block of samples holds.
enum class BlockKind
{
    Transparent,
    Opaque,
    Mixed
};

// The kind of the block of samples from b, which block(i) fills from i: it stores the pixels
// of the vector from i to d + i and returns them (on the baseline target it stores one pixel
// and returns nothing). With `composited` an opaque block's pixels become the composite's.
template <typename Block>
HWY_INLINE BlockKind KindOfBlock(uint32_t* HWY_RESTRICT d, size_t b, bool composited, Block block)
{
    bool opaque = true;
    bool transparent = true;
#if KITE_VECTOR_LANES
    const hn::CappedTag<uint32_t, kBlock> d32;
    const size_t step = hn::Lanes(d32);
    for (size_t i = b; i < b + kBlock; i += step) {
        const auto a = AlphaOf(block(i));
        opaque = opaque && hn::AllTrue(d32, hn::Eq(a, hn::Set(d32, 255u)));
        transparent = transparent && hn::AllTrue(d32, hn::Eq(a, hn::Zero(d32)));
    }
    if (transparent || !opaque)
        return transparent ? BlockKind::Transparent : BlockKind::Mixed;
    if (composited) {
        for (size_t i = b; i < b + kBlock; i += step)
            hn::StoreU(CompositedOpaque(hn::LoadU(d32, d + i)), d32, d + i);
    }
#else
    for (size_t i = b; i < b + kBlock; ++i) {
        block(i);
        opaque = opaque && PixelBlend::Alpha(d[i]) == 255;
        transparent = transparent && PixelBlend::Alpha(d[i]) == 0;
    }
    if (transparent || !opaque)
        return transparent ? BlockKind::Transparent : BlockKind::Mixed;
    if (composited) {
        for (size_t i = b; i < b + kBlock; ++i)
            d[i] = PixelBlend::BlitComposite(0, d[i], 255);
    }
#endif
    return BlockKind::Opaque;
}

// SampleRow and MarkRuns over the n pixels at d: block(i) fills the blocks' pixels as
// KindOfBlock says, single(i) each pixel past the last whole block.
template <typename Block, typename Single>
HWY_INLINE size_t RunsOf(uint32_t* HWY_RESTRICT d, SampleRun* HWY_RESTRICT runs, size_t n,
                         bool composited, Block block, Single single)
{
    size_t count = 0;
    // The run being walked, from `first`; transparent blocks make none.
    BlockKind open = BlockKind::Transparent;
    size_t first = 0;
    const auto meet = [&](BlockKind kind, size_t at) {
        if (kind == open)
            return;
        if (open != BlockKind::Transparent)
            runs[count++] = {static_cast<int32_t>(first), static_cast<int32_t>(at),
                             open == BlockKind::Opaque};
        open = kind;
        first = at;
    };
    const size_t whole = n / kBlock * kBlock;
    for (size_t b = 0; b < whole; b += kBlock)
        meet(KindOfBlock(d, b, composited, block), b);
    if (whole < n) {
        for (size_t i = whole; i < n; ++i)
            single(i);
        meet(BlockKind::Mixed, whole);
    }
    meet(BlockKind::Transparent, n);
    return count;
}

size_t SampleRowRows(uint32_t* HWY_RESTRICT d, SampleRun* HWY_RESTRICT runs,
                     const uint32_t* HWY_RESTRICT s, size_t width,
                     const int32_t* HWY_RESTRICT columns, size_t n, bool composited)
{
    const auto single = [&](size_t i) { d[i] = s[columns[i]]; };
#if KITE_VECTOR_LANES
    const auto block = [&](size_t i) {
        // Columns that all lie within one vector of the row's pixels (magnifying, or shrinking
        // a little) take that vector's lanes in their order.
        const hn::CappedTag<uint32_t, kBlock> d32;
        const hn::RebindToSigned<decltype(d32)> di;
        const auto lanes = static_cast<int32_t>(hn::Lanes(d32));
        const int32_t base = std::min(columns[i], columns[i + lanes - 1]);
        const auto offsets = hn::Sub(hn::LoadU(di, columns + i), hn::Set(di, base));
        if (static_cast<size_t>(base + lanes) <= width &&
            hn::AllTrue(di, hn::Lt(offsets, hn::Set(di, lanes))) &&
            hn::AllFalse(di, hn::Lt(offsets, hn::Zero(di)))) {
            const auto v =
                hn::TableLookupLanes(hn::LoadU(d32, s + base), hn::IndicesFromVec(d32, offsets));
            hn::StoreU(v, d32, d + i);
            return v;
        }
        for (int32_t k = 0; k < lanes; ++k)
            single(i + k);
        return hn::LoadU(d32, d + i);
    };
#else
    (void)width;
    const auto& block = single;
#endif
    return RunsOf(d, runs, n, composited, block, single);
}

size_t MarkRunsRows(uint32_t* HWY_RESTRICT d, SampleRun* HWY_RESTRICT runs, size_t n,
                    bool composited)
{
    const auto none = [](size_t) {};
#if KITE_VECTOR_LANES
    const auto block = [&](size_t i) {
        return hn::LoadU(hn::CappedTag<uint32_t, kBlock>(), d + i);
    };
#else
    const auto& block = none;
#endif
    return RunsOf(d, runs, n, composited, block, none);
}

} // namespace Kite::BlendRows::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace Kite::BlendRows {

HWY_EXPORT(OverOpaqueRows);
HWY_EXPORT(OverOpaqueRectRows);
HWY_EXPORT(CompositeRows);
HWY_EXPORT(TintedRows);
HWY_EXPORT(AddRows);
HWY_EXPORT(FillCompositeRows);
HWY_EXPORT(FillRows);
HWY_EXPORT(AveragedSumsRows);
HWY_EXPORT(AveragedPairRows);
HWY_EXPORT(AveragedPairsRows);
HWY_EXPORT(AddPairsRows);
HWY_EXPORT(AddWeightedRows);
HWY_EXPORT(AddTapsRows);
HWY_EXPORT(SampleRowRows);
HWY_EXPORT(MarkRunsRows);

void OverOpaque(uint32_t* d, const uint32_t* s, size_t n)
{
    HWY_DYNAMIC_DISPATCH(OverOpaqueRows)(d, s, n);
}

void OverOpaqueRect(uint32_t* d, size_t dStride, const uint32_t* s, size_t sStride, size_t width,
                    size_t height)
{
    HWY_DYNAMIC_DISPATCH(OverOpaqueRectRows)(d, dStride, s, sStride, width, height);
}

void Composite(uint32_t* d, const uint32_t* s, size_t n)
{
    HWY_DYNAMIC_DISPATCH(CompositeRows)(d, s, n);
}

void Tinted(uint32_t* d, const uint32_t* s, size_t n, const PixelBlend::Tint& tint)
{
    HWY_DYNAMIC_DISPATCH(TintedRows)(d, s, n, tint);
}

void AddSaturated(uint32_t* d, const uint32_t* s, size_t n, const PixelBlend::AdditiveSource& a,
                  const uint8_t* standardTable)
{
    HWY_DYNAMIC_DISPATCH(AddRows)(d, s, n, a, standardTable);
}

void BlendAveragedSums(uint32_t* d, const uint32_t* sums, size_t n)
{
    HWY_DYNAMIC_DISPATCH(AveragedSumsRows)(d, sums, n);
}

void BlendAveragedPair(uint32_t* d, const uint32_t* first, uint32_t firstWeight,
                       const uint32_t* second, uint32_t secondWeight, size_t n)
{
    HWY_DYNAMIC_DISPATCH(AveragedPairRows)(d, first, firstWeight, second, secondWeight, n);
}

void BlendAveragedPairs(uint32_t* const* rows, const uint32_t* weights, size_t count,
                        const uint16_t* first, const uint16_t* second, size_t n)
{
    HWY_DYNAMIC_DISPATCH(AveragedPairsRows)(rows, weights, count, first, second, n);
}

void AddPairs(uint16_t* sums, const uint32_t* pixels, const FilterPair* pairs, size_t count)
{
    HWY_DYNAMIC_DISPATCH(AddPairsRows)(sums, pixels, pairs, count);
}

void AddWeighted(uint32_t* sum, const uint32_t* row, size_t n, uint32_t weight, bool start)
{
    HWY_DYNAMIC_DISPATCH(AddWeightedRows)(sum, row, n, weight, start);
}

void AddTaps(uint32_t* slots, const uint32_t* inputs, const FilterTap* taps, size_t count)
{
    HWY_DYNAMIC_DISPATCH(AddTapsRows)(slots, inputs, taps, count);
}

void FillComposite(uint32_t* d, size_t n, uint32_t color, uint32_t alpha)
{
    HWY_DYNAMIC_DISPATCH(FillCompositeRows)(d, n, color, alpha);
}

void Fill(uint32_t* d, size_t n, uint32_t color)
{
    HWY_DYNAMIC_DISPATCH(FillRows)(d, n, color);
}

size_t SampleRow(uint32_t* d, SampleRun* runs, const uint32_t* s, size_t width,
                 const int32_t* columns, size_t n, bool composited)
{
    return HWY_DYNAMIC_DISPATCH(SampleRowRows)(d, runs, s, width, columns, n, composited);
}

size_t MarkRuns(uint32_t* d, SampleRun* runs, size_t n, bool composited)
{
    return HWY_DYNAMIC_DISPATCH(MarkRunsRows)(d, runs, n, composited);
}

} // namespace Kite::BlendRows
#endif
