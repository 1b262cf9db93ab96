#pragma once

namespace Kite {

// The display's width-to-height ratio, kept reduced (800 x 600 is 4:3).
class AspectRatio
{
public:
    int mNumerator = 1;
    int mDenominator = 1;

    constexpr AspectRatio() = default;

    // Reduces width:height by their greatest common divisor. A height of 0 gives 1:0; a
    // 0 x 0 size (a display that reports no desktop) leaves the ratio 1:1.
    void Set(int width, int height);
    // This ratio is wider than `other` (equal ratios are not).
    bool IsWiderThan(const AspectRatio& other) const;
};

} // namespace Kite
