#pragma once

#include "framework/graphics/Color.h"
#include "framework/graphics/FloatRect.h"
#include "framework/graphics/Rect.h"
#include "framework/graphics/memory/PixelTarget.h"

#include <cstdint>

namespace Kite::RotatedBlit {

// The rotated bilinear blit: each pixel of `box` (from GetRotatedBounds, inside the target)
// samples the source rectangle turned back by the angle about the centre, in 16.16 fixed point,
// where its whole 2 x 2 neighbourhood lies inside the rectangle (the span of each row is solved
// once). Mode 0 blends, mode 1 adds through the saturation table; other modes draw nothing.
void Draw(const PixelTarget& target, const PixelSource& source, const Rect& sourceRect, float x,
          float y, double angle, float centerX, float centerY, const FloatRect& box,
          const Color& tint, int drawMode, const uint8_t* additiveTable);

// The first and last pixel of a row whose samples start at p and step by d, for a source
// side of n pixels; false when the row draws nothing on that axis.
bool SolveSpan(int64_t p, int64_t d, int64_t n, int64_t& first, int64_t& last);

} // namespace Kite::RotatedBlit
