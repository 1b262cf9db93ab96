/*
 * Holds a pair of integer coordinates, (0, 0) by default, compared by value and usable in constant
 * expressions.
 */
#pragma once

namespace Kite {

// An integer point.
class Point
{
public:
    int mX = 0;
    int mY = 0;

    constexpr Point() = default;
    constexpr Point(int x, int y) : mX(x), mY(y) {}

    constexpr bool operator==(const Point& other) const { return mX == other.mX && mY == other.mY; }
    constexpr bool operator!=(const Point& other) const { return !(*this == other); }
};

} // namespace Kite
