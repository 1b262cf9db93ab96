/*
 * Builds the overlap of two float rectangles from their edges rather than their sizes.
 */
#include "framework/graphics/FloatRect.h"

#include <algorithm>

namespace Kite {

FloatRect FloatRect::Intersection(const FloatRect& a, const FloatRect& b)
{
    const float left = std::max(a.mX, b.mX);
    const float top = std::max(a.mY, b.mY);
    const float right = std::min(a.mX + a.mWidth, b.mX + b.mWidth);
    const float bottom = std::min(a.mY + a.mHeight, b.mY + b.mHeight);
    // Tests strictly below 0: spans 0 to 2 and 2 to 5 still give x 2, width 0.
    if (right - left < 0 || bottom - top < 0)
        return FloatRect();
    return FloatRect(left, top, right - left, bottom - top);
}

} // namespace Kite
