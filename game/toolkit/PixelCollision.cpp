/*
 * Narrows the search to the intersection of the two opaque boxes, then asks both objects about
 * each screen pixel in it and stops at the first one that hits in both.
 */
#include "game/toolkit/PixelCollision.h"

#include "game/toolkit/ImageObject.h"

#include <algorithm>

namespace Dulcetta3HelperLib {

namespace {

// The opaque box of an object in screen coordinates, both limits inclusive.
struct Box
{
    int mLeft, mTop, mRight, mBottom;
};

Box OpaqueBox(ImageObject& object)
{
    const OpaqueBounds bounds = object.GetOpaqueBounds();
    // The position is truncated before the bounds are added: drawn at x 100.7 with opaque columns
    // 3 to 10, the box runs from 103 to 110.
    const int left = static_cast<int>(object.mDrawnRect.mX) + bounds.mLeft;
    const int top = static_cast<int>(object.mDrawnRect.mY) + bounds.mTop;
    return Box{left, top, left + (bounds.mRight - bounds.mLeft),
               top + (bounds.mBottom - bounds.mTop)};
}

} // namespace

bool CheckPixelCollision(ImageObject* a, ImageObject* b)
{
    if (!a || !b)
        return false;
    const Box first = OpaqueBox(*a);
    const Box second = OpaqueBox(*b);
    const int left = std::max(first.mLeft, second.mLeft);
    const int top = std::max(first.mTop, second.mTop);
    const int right = std::min(first.mRight, second.mRight);
    const int bottom = std::min(first.mBottom, second.mBottom);
    // Boxes that do not meet give right < left or bottom < top, so the loops test nothing and the
    // answer is false.
    for (int x = left; x <= right; ++x)
        for (int y = top; y <= bottom; ++y)
            if (a->HitTestPixel(x, y, 0, -1) && b->HitTestPixel(x, y, 0, -1))
                return true;
    return false;
}

} // namespace Dulcetta3HelperLib
