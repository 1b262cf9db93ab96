#pragma once

#include "framework/graphics/Color.h"
#include "framework/graphics/FloatRect.h"
#include "framework/graphics/Rect.h"
#include "framework/graphics/display/SurfaceTarget.h"
#include "framework/graphics/memory/PixelTarget.h"

#include <cstdint>

namespace Kite::SurfaceRotatedBlit {

// Where and how a rotated blit lays its source rectangle: the unturned rectangle's top-left
// corner at (x, y), turned by `angle` radians about (centre x, centre y) relative to that corner.
struct Placement
{
    float mX = 0;
    float mY = 0;
    double mAngle = 0;
    float mCenterX = 0;
    float mCenterY = 0;
};

// The rotated bilinear blit onto a locked 16- or 32-bit surface: every pixel of the drawn area
// `box` (from GetRotatedBounds, inside the surface) whose 2 x 2 source footprint lies inside the
// source rectangle samples the source (ARGB pixels, or the colour table through the index
// bytes) in 16.16 fixed point and is blended (draw mode 0) or added (any other mode) in the
// surface's format. `standardOrder`: the display has blue below green below red.
void Draw(const SurfaceTarget& target, const PixelSource& argb, const Rect& sourceRect,
          const Placement& placement, const FloatRect& box, const Color& tint, int drawMode,
          bool standardOrder);

} // namespace Kite::SurfaceRotatedBlit
