#pragma once

#include "framework/graphics/Rect.h"

#include <cstdint>

namespace Kite {

// The point lies in the rectangle, right and bottom edges excluded.
inline bool RectContains(const Rect& rect, int x, int y)
{
    return x >= rect.mX && int64_t{x} < int64_t{rect.mX} + rect.mWidth && y >= rect.mY &&
           int64_t{y} < int64_t{rect.mY} + rect.mHeight;
}

// The two rectangles share a non-empty area (right and bottom edges excluded).
inline bool RectsOverlap(const Rect& a, const Rect& b)
{
    if (a.mWidth <= 0 || a.mHeight <= 0 || b.mWidth <= 0 || b.mHeight <= 0)
        return false;
    return int64_t{a.mX} < int64_t{b.mX} + b.mWidth && int64_t{b.mX} < int64_t{a.mX} + a.mWidth &&
           int64_t{a.mY} < int64_t{b.mY} + b.mHeight && int64_t{b.mY} < int64_t{a.mY} + a.mHeight;
}

} // namespace Kite
