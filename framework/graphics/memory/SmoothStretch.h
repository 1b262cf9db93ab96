#pragma once

#include "framework/graphics/Color.h"
#include "framework/graphics/FloatRect.h"
#include "framework/graphics/Rect.h"
#include "framework/graphics/memory/PixelTarget.h"

namespace Kite::SmoothStretch {

// The smooth stretch: every pixel of the (clipped) destination rectangle receives the
// area-weighted average of the source pixels under it, in two separable integer passes, and is
// blended over the destination with the averaged alpha, modulated by the tint (a fade drawn
// at full strength would be wrong). The mode is not used.
void Draw(const PixelTarget& target, const PixelSource& source, const Rect& destination,
          const FloatRect& sourceRect, const Color& tint = Color::White);
// Draw through the filter that serves every ratio, without the faster way Draw takes where each
// output reads two inputs across and one or two down: the same pixels, bit for bit, which the
// tests hold the two to.
void DrawGeneral(const PixelTarget& target, const PixelSource& source, const Rect& destination,
                 const FloatRect& sourceRect, const Color& tint = Color::White);

} // namespace Kite::SmoothStretch
