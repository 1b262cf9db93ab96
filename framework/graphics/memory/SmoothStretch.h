#pragma once

#include "framework/graphics/FloatRect.h"
#include "framework/graphics/Rect.h"
#include "framework/graphics/memory/PixelTarget.h"

namespace Kite::SmoothStretch {

// The smooth stretch: every pixel of the (clipped) destination rectangle receives the
// area-weighted average of the source pixels under it, in two separable integer passes, and is
// blended over the destination with the averaged alpha. The tint and the mode are not used.
void Draw(const PixelTarget& target, const PixelSource& source, const Rect& destination,
          const FloatRect& sourceRect);

} // namespace Kite::SmoothStretch
