#pragma once

namespace Kite {

// An integer rectangle: position of the top-left pixel and size.
class Rect
{
public:
    int mX = 0;
    int mY = 0;
    int mWidth = 0;
    int mHeight = 0;

    constexpr Rect() = default;
    constexpr Rect(int x, int y, int width, int height)
        : mX(x), mY(y), mWidth(width), mHeight(height)
    {
    }

    // The part common to both: the larger left and top edges, the smaller right and bottom
    // edges. A negative size gives (0, 0, 0, 0); an overlap of zero width or height keeps its
    // position and that zero size.
    static Rect Intersection(const Rect& a, const Rect& b);
    Rect Intersection(const Rect& other) const { return Intersection(*this, other); }

    // The smallest rectangle that holds both; an empty rectangle (no width or no height)
    // adds nothing, so the union of two empty ones is empty.
    static Rect Union(const Rect& a, const Rect& b);

    constexpr bool IsEmpty() const { return mWidth <= 0 || mHeight <= 0; }

    // Whether the point lies inside: the left and top edges belong to the rectangle, the
    // right and bottom ones do not.
    constexpr bool Contains(int px, int py) const
    {
        return mX <= px && static_cast<long long>(px) < static_cast<long long>(mX) + mWidth &&
               mY <= py && static_cast<long long>(py) < static_cast<long long>(mY) + mHeight;
    }

    // Whether the two overlap by at least one pixel; rectangles that only touch do not.
    static constexpr bool Intersects(const Rect& a, const Rect& b)
    {
        const auto end = [](int start, int size) { return static_cast<long long>(start) + size; };
        return a.mX < end(b.mX, b.mWidth) && b.mX < end(a.mX, a.mWidth) &&
               a.mY < end(b.mY, b.mHeight) && b.mY < end(a.mY, a.mHeight);
    }

    constexpr bool operator==(const Rect& other) const
    {
        return mX == other.mX && mY == other.mY && mWidth == other.mWidth &&
               mHeight == other.mHeight;
    }
    constexpr bool operator!=(const Rect& other) const { return !(*this == other); }
};

} // namespace Kite
