#include "framework/graphics/Rect.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace Kite {

Rect Rect::Intersection(const Rect& a, const Rect& b)
{
    // Edges in 64 bits so that rectangles near the int limits cannot overflow.
    const int64_t left = std::max<int64_t>(a.mX, b.mX);
    const int64_t top = std::max<int64_t>(a.mY, b.mY);
    const int64_t right = std::min<int64_t>(int64_t{a.mX} + a.mWidth, int64_t{b.mX} + b.mWidth);
    const int64_t bottom = std::min<int64_t>(int64_t{a.mY} + a.mHeight, int64_t{b.mY} + b.mHeight);
    if (right - left < 0 || bottom - top < 0)
        return Rect();
    return Rect(static_cast<int>(left), static_cast<int>(top), static_cast<int>(right - left),
                static_cast<int>(bottom - top));
}

Rect Rect::Union(const Rect& a, const Rect& b)
{
    if (a.IsEmpty())
        return b.IsEmpty() ? Rect() : b;
    if (b.IsEmpty())
        return a;
    const int64_t left = std::min<int64_t>(a.mX, b.mX);
    const int64_t top = std::min<int64_t>(a.mY, b.mY);
    const int64_t right = std::max<int64_t>(int64_t{a.mX} + a.mWidth, int64_t{b.mX} + b.mWidth);
    const int64_t bottom = std::max<int64_t>(int64_t{a.mY} + a.mHeight, int64_t{b.mY} + b.mHeight);
    // Held within the int range: a union wider than it is clipped at its right and bottom.
    const auto size = [](int64_t from, int64_t to) {
        return static_cast<int>(std::min<int64_t>(to - from, std::numeric_limits<int>::max()));
    };
    return Rect(static_cast<int>(left), static_cast<int>(top), size(left, right),
                size(top, bottom));
}

} // namespace Kite
