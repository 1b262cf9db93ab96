#pragma once

#include "framework/graphics/Color.h"
#include "framework/graphics/FloatRect.h"
#include "framework/graphics/Rect.h"

// Geometry shared by the software blitters and the display image's blits.
namespace Kite {

class Image;

// Clips a stretched blit: the clipped destination is destination ∩ clip, and the source is cut
// down in the same proportion into a float rectangle. False when nothing is left of either:
// an accepted stretch has a clipped destination and a clipped source of positive size.
bool ClipStretchRects(const Rect& source, const Rect& destination, const Rect& clip,
                      Rect& clippedDestination, FloatRect& clippedSource);
// The same for a left-right mirrored stretch: what is cut off the destination's left is cut off
// the source's right, and the other way round.
bool ClipStretchRectsMirrored(const Rect& source, const Rect& destination, const Rect& clip,
                              Rect& clippedDestination, FloatRect& clippedSource);

// The box a rotated blit covers: the four corners of the source rectangle turned by `angle`
// about the centre (relative to the rectangle's top-left corner placed at (x, y)), intersected
// with the clip. False, with `out` untouched, when it has no positive width and height.
bool GetRotatedBounds(float x, float y, const Rect& source, const Rect& clip, double angle,
                      float centerX, float centerY, FloatRect& out);

// The rotated blit's source rectangle cut to the source picture: the position and the centre
// move so that every remaining source pixel lands where it would have. False when nothing is
// left.
bool CutRotatedSourceToPicture(const Image& source, Rect& r, float& x, float& y, float& centerX,
                               float& centerY);

// A horizontal or vertical line drawn as the one-pixel fill it covers, through the image's own
// FillRect; false (and nothing drawn) for any other line.
bool FillAxisLine(Image& image, double x0, double y0, double x1, double y1, const Color& color,
                  int drawMode);

} // namespace Kite
