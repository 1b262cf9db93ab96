#include "framework/graphics/BlitGeometry.h"

#include "framework/graphics/Image.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace Kite {

namespace {

// The distance from a to b. Rectangles may lie anywhere in the int range, and the difference of
// two such edges does not always fit in an int.
float EdgeDistance(int a, int b)
{
    return static_cast<float>(int64_t{b} - int64_t{a});
}

// The clipped source rectangle, with its x given by the caller. False when the clipped
// destination or the source cut to it is empty. The destination is tested first: a
// destination that only touches the clip's edge keeps no pixel, while its source, cut in
// floats, can keep a rounding's worth (a 41-pixel stretch of one pixel, cut by 41 pixels,
// leaves 6e-08), and the stretch steps divide by the destination's size.
bool CutSource(const Rect& source, const Rect& destination, const Rect& clipped,
               float clippedSourceX, FloatRect& out)
{
    if (clipped.mWidth <= 0 || clipped.mHeight <= 0)
        return false;
    const float sx = static_cast<float>(source.mWidth) / static_cast<float>(destination.mWidth);
    const float sy = static_cast<float>(source.mHeight) / static_cast<float>(destination.mHeight);
    out = FloatRect(clippedSourceX,
                    static_cast<float>(source.mY) + EdgeDistance(destination.mY, clipped.mY) * sy,
                    static_cast<float>(source.mWidth) +
                        EdgeDistance(destination.mWidth, clipped.mWidth) * sx,
                    static_cast<float>(source.mHeight) +
                        EdgeDistance(destination.mHeight, clipped.mHeight) * sy);
    return out.mWidth > 0 && out.mHeight > 0;
}

float ScaleX(const Rect& source, const Rect& destination)
{
    return static_cast<float>(source.mWidth) / static_cast<float>(destination.mWidth);
}

} // namespace

bool ClipStretchRects(const Rect& source, const Rect& destination, const Rect& clip,
                      Rect& clippedDestination, FloatRect& clippedSource)
{
    clippedDestination = Rect::Intersection(destination, clip);
    const float x =
        static_cast<float>(source.mX) +
        EdgeDistance(destination.mX, clippedDestination.mX) * ScaleX(source, destination);
    return CutSource(source, destination, clippedDestination, x, clippedSource);
}

bool ClipStretchRectsMirrored(const Rect& source, const Rect& destination, const Rect& clip,
                              Rect& clippedDestination, FloatRect& clippedSource)
{
    clippedDestination = Rect::Intersection(destination, clip);
    // What is cut off the destination's right: its right edge less the clipped one's.
    const int64_t cut = (int64_t{destination.mX} + destination.mWidth) -
                        (int64_t{clippedDestination.mX} + clippedDestination.mWidth);
    const float x =
        static_cast<float>(source.mX) + static_cast<float>(cut) * ScaleX(source, destination);
    return CutSource(source, destination, clippedDestination, x, clippedSource);
}

bool GetRotatedBounds(float x, float y, const Rect& source, const Rect& clip, double angle,
                      float centerX, float centerY, FloatRect& out)
{
    const float a = static_cast<float>(angle);
    const float c = std::cos(a);
    const float s = std::sin(a);
    const float w = static_cast<float>(source.mWidth);
    const float h = static_cast<float>(source.mHeight);
    const float corners[4][2] = {{0, 0}, {w, 0}, {0, h}, {w, h}};
    float minX = 10000000.0f;
    float minY = 10000000.0f;
    float maxX = -10000000.0f;
    float maxY = -10000000.0f;
    for (const auto& corner : corners) {
        const float ax = corner[0] - centerX;
        const float ay = corner[1] - centerY;
        const float px = x + centerX + ax * c + ay * s;
        const float py = y + centerY - ax * s + ay * c;
        minX = std::min(minX, px);
        minY = std::min(minY, py);
        maxX = std::max(maxX, px);
        maxY = std::max(maxY, py);
    }
    const FloatRect box = FloatRect::Intersection(
        FloatRect(minX, minY, maxX - minX, maxY - minY),
        FloatRect(static_cast<float>(clip.mX), static_cast<float>(clip.mY),
                  static_cast<float>(clip.mWidth), static_cast<float>(clip.mHeight)));
    if (!(box.mWidth > 0 && box.mHeight > 0))
        return false;
    out = box;
    return true;
}

bool CutRotatedSourceToPicture(const Image& source, Rect& r, float& x, float& y, float& centerX,
                               float& centerY)
{
    const Rect cut = Rect::Intersection(r, Rect(0, 0, source.mWidth, source.mHeight));
    if (cut.mWidth <= 0 || cut.mHeight <= 0)
        return false;
    const float shiftX = EdgeDistance(r.mX, cut.mX);
    const float shiftY = EdgeDistance(r.mY, cut.mY);
    x += shiftX;
    centerX -= shiftX;
    y += shiftY;
    centerY -= shiftY;
    r = cut;
    return true;
}

bool FillAxisLine(Image& image, double x0, double y0, double x1, double y1, const Color& color,
                  int drawMode)
{
    if (y0 == y1) {
        const int from = static_cast<int>(std::min(x0, x1));
        const int to = static_cast<int>(std::max(x0, x1));
        image.FillRect(Rect(from, static_cast<int>(y0), to - from + 1, 1), color, drawMode);
        return true;
    }
    if (x0 == x1) {
        const int from = static_cast<int>(std::min(y0, y1));
        const int to = static_cast<int>(std::max(y0, y1));
        image.FillRect(Rect(static_cast<int>(x0), from, 1, to - from + 1), color, drawMode);
        return true;
    }
    return false;
}

} // namespace Kite
