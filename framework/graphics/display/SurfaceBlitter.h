#pragma once

#include "framework/graphics/Color.h"
#include "framework/graphics/FloatRect.h"
#include "framework/graphics/Rect.h"
#include "framework/graphics/Span.h"
#include "framework/graphics/display/SurfaceTarget.h"
#include "framework/graphics/memory/PixelTarget.h"

#include <cstdint>

// The software blits onto a locked 16- or 32-bit surface, in the surface's own format. The
// caller has clipped positions and rectangles to the surface and the source; nothing is drawn
// on a surface of any other depth. Sources are given as PixelSource: ARGB values or native
// (premultiplied, surface-format) values, per pixel or per colour-table entry through the index
// bytes, in rows of the source image's width.
namespace Kite::SurfaceBlitter {

// The plain copy of native values: 16-bit pixels take their low 16 bits, 32-bit pixels the
// whole value; with `skipTransparent`, pixels whose alpha byte is 0 are left out.
void CopyNative(const SurfaceTarget& target, const PixelSource& native, int x, int y,
                const Rect& sourceRect, bool skipTransparent);

// The volatile blend of ARGB values, every pixel by its own alpha. `standardOrder`: the display
// has blue below green below red, which the 16-bit packed and 32-bit word forms need.
void BlendArgb(const SurfaceTarget& target, const PixelSource& argb, int x, int y,
               const Rect& sourceRect, bool standardOrder);

// The run walk of native values: the source rectangle row by row in the runs of `runs` (alpha
// runs for the normal blend, additive runs for the additive one), each run handled by the class
// of its first pixel. Mirrored, source column j lands on x + w - 1 - j.
void WalkRuns(const SurfaceTarget& target, const PixelSource& native, const uint8_t* runs, int x,
              int y, const Rect& sourceRect, const Color& tint, bool additive, bool mirrored);

// The nearest-neighbour stretch of native values in 16.16 fixed point from the clipped float
// source rectangle onto the clipped destination; mirrored, the columns run from the right
// edge leftwards. Draw mode 0 blends, any other adds. `alphaRuns`, the source's alpha runs or
// null, let a stretch of one source pixel per destination pixel go as the run walk's blit.
void StretchNearest(const SurfaceTarget& target, const PixelSource& native,
                    const uint8_t* alphaRuns, const Rect& clippedDestination,
                    const FloatRect& clippedSource, const Color& tint, int drawMode, bool mirrored);

// Spans filled with the colour, each pixel weighted by its coverage byte (at (y - coverageY) x
// coverageWidth + x - coverageX) and the colour's alpha.
void FillSpansMasked(const SurfaceTarget& target, const Span* spans, int count, const Color& color,
                     const uint8_t* coverage, int coverageX, int coverageY, int coverageWidth);

} // namespace Kite::SurfaceBlitter
