#pragma once

#include <cstdint>

// 16.16 fixed-point arithmetic of the span fillers. A 16.16 value is a quantity times 65536 in a
// signed 32-bit integer. Additions keep their low 32 bits and products their low 64 bits, as
// two's-complement hardware does; they run in unsigned types so that no signed overflow occurs.
namespace Kite::TriangleRasterizer::Fixed {

inline constexpr int32_t kOne = 0x10000;

inline constexpr int32_t Add(int32_t a, int32_t b)
{
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

inline constexpr int32_t Sub(int32_t a, int32_t b)
{
    return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}

// A whole number of pixels in 16.16.
inline constexpr int32_t FromInt(int32_t n)
{
    return static_cast<int32_t>(static_cast<uint32_t>(n) << 16);
}

// The ceiling in whole pixels: (p + 0xFFFF) >> 16, shifted arithmetically.
inline constexpr int32_t Ceil(int32_t p)
{
    return Add(p, 0xFFFF) >> 16;
}

// The same ceiling kept in 16.16: (p + 0xFFFF) & 0xFFFF0000.
inline constexpr int32_t CeilFixed(int32_t p)
{
    return static_cast<int32_t>((static_cast<uint32_t>(p) + 0xFFFFu) & 0xFFFF0000u);
}

// 2^48 divided by a non-zero 16.16 difference, truncated toward zero.
inline constexpr int64_t Reciprocal(int32_t difference)
{
    return (int64_t{1} << 48) / difference;
}

// (difference * reciprocal) >> 32: the change per whole unit of the reciprocal's difference.
// The 64-bit product wraps, the shift is arithmetic and the low 32 bits are kept.
inline constexpr int32_t Step(int64_t difference, int64_t reciprocal)
{
    const uint64_t product = static_cast<uint64_t>(difference) * static_cast<uint64_t>(reciprocal);
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<int64_t>(product) >> 32));
}

// Whether Step(difference, reciprocal) keeps its exact value: the 64-bit product does not wrap
// and the shifted result fits 32 bits. An edge x step fits while the edge moves by less than
// 32768 pixels per row.
inline constexpr bool StepFits(int64_t difference, int64_t reciprocal)
{
    int64_t product = 0;
    if (__builtin_mul_overflow(difference, reciprocal, &product)) {
        return false;
    }
    const int64_t step = product >> 32;
    return step >= INT32_MIN && step <= INT32_MAX;
}

// (step * distance) >> 16: a step scaled by a 16.16 distance, low 32 bits kept.
inline constexpr int32_t Scale(int32_t step, int32_t distance)
{
    const int64_t product = static_cast<int64_t>(step) * static_cast<int64_t>(distance);
    return static_cast<int32_t>(static_cast<uint32_t>(product >> 16));
}

} // namespace Kite::TriangleRasterizer::Fixed
