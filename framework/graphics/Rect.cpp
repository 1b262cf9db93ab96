#include "framework/graphics/Rect.h"

#include <algorithm>
#include <cstdint>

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

} // namespace Kite
