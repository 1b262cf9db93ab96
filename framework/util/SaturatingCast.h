#pragma once

// Conversions of numbers read from data into an int that stay defined at the limits: a value
// beyond the int range becomes the nearest limit instead of undefined behaviour.
#include <cmath>
#include <cstdint>
#include <limits>

namespace Kite {

// The value truncated toward zero as a cast would, clamped to the int range; NaN gives 0.
inline int SaturatingTruncate(double value)
{
    if (std::isnan(value))
        return 0;
    if (value >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (value <= static_cast<double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

// A 64-bit sum or product clamped to the int range.
inline int SaturatingInt(int64_t value)
{
    if (value > std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    if (value < std::numeric_limits<int>::min())
        return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

} // namespace Kite
