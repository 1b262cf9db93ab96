/*
 * Holds four edge distances as a plain value that can be built and compared in constant
 * expressions; default construction leaves all four at zero.
 */
#pragma once

namespace Kite {

// Distances inward from each edge of a rectangle.
class Insets
{
public:
    int mLeft = 0;
    int mTop = 0;
    int mRight = 0;
    int mBottom = 0;

    constexpr Insets() = default;
    constexpr Insets(int left, int top, int right, int bottom)
        : mLeft(left), mTop(top), mRight(right), mBottom(bottom)
    {
    }

    constexpr bool operator==(const Insets& other) const
    {
        return mLeft == other.mLeft && mTop == other.mTop && mRight == other.mRight &&
               mBottom == other.mBottom;
    }
    // Defined through the equality test, so the two cannot disagree.
    constexpr bool operator!=(const Insets& other) const { return !(*this == other); }
};

} // namespace Kite
