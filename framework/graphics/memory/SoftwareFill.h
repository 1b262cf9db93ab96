#pragma once

#include "framework/graphics/Color.h"
#include "framework/graphics/Rect.h"
#include "framework/graphics/Span.h"
#include "framework/graphics/memory/PixelTarget.h"

#include <cstdint>

// Fills and lines of memory images, on raw pixels. Rectangles, spans and endpoints lie inside
// the target (the drawing context clips them).
namespace Kite::SoftwareFill {

// An opaque colour replaces the pixels; a translucent one is composited over them; alpha 0
// changes nothing.
void FillRect(const PixelTarget& target, const Rect& rect, const Color& color);
void ClearRect(const PixelTarget& target, const Rect& rect);

// Each pixel of each span composited with the colour at (colour alpha x (coverage + 1)) >> 8,
// the coverage byte at (y - coverageY) x coverageWidth - coverageX + x.
void FillSpansMasked(const PixelTarget& target, const Span* spans, int count, const Color& color,
                     const uint8_t* coverage, int coverageX, int coverageY, int coverageWidth);

// A line that is neither horizontal nor vertical, stepped along its major axis from the
// truncated endpoints: blended (mode 0) or added through the saturation table (mode 1).
void DrawSteppedLine(const PixelTarget& target, double x0, double y0, double x1, double y1,
                     const Color& color, int drawMode, const uint8_t* additiveTable);

// The antialiased line: two pixels per major step sharing the coverage of a 16-bit error.
void DrawAntialiasedLine(const PixelTarget& target, double x0, double y0, double x1, double y1,
                         const Color& color);

} // namespace Kite::SoftwareFill
