#pragma once

namespace Kite {

// A rectangle in floats: the source rectangles of sub-pixel and stretched drawing.
class FloatRect
{
public:
    float mX = 0;
    float mY = 0;
    float mWidth = 0;
    float mHeight = 0;

    constexpr FloatRect() = default;
    constexpr FloatRect(float x, float y, float width, float height)
        : mX(x), mY(y), mWidth(width), mHeight(height)
    {
    }

    // The overlap: the larger left and top edges, the smaller right and bottom edges; all four
    // values 0 when the width or the height would be negative (an exact 0 is kept).
    static FloatRect Intersection(const FloatRect& a, const FloatRect& b);
    FloatRect Intersection(const FloatRect& other) const { return Intersection(*this, other); }

    // The left and top edges belong to the rectangle, the right and bottom edges do not.
    constexpr bool Contains(float x, float y) const
    {
        return x >= mX && x < mX + mWidth && y >= mY && y < mY + mHeight;
    }

    constexpr bool operator==(const FloatRect& other) const
    {
        return mX == other.mX && mY == other.mY && mWidth == other.mWidth &&
               mHeight == other.mHeight;
    }
};

} // namespace Kite
