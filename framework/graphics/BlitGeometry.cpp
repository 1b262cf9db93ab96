#include "framework/graphics/BlitGeometry.h"

#include "framework/graphics/Image.h"

#include <algorithm>
#include <cmath>

namespace Kite {

namespace {

// The clipped source rectangle, with its x given by the caller.
bool CutSource(const Rect& source, const Rect& destination, const Rect& clipped,
               float clippedSourceX, FloatRect& out)
{
    const float sx = static_cast<float>(source.mWidth) / static_cast<float>(destination.mWidth);
    const float sy = static_cast<float>(source.mHeight) / static_cast<float>(destination.mHeight);
    out = FloatRect(clippedSourceX,
                    static_cast<float>(source.mY) +
                        static_cast<float>(clipped.mY - destination.mY) * sy,
                    static_cast<float>(source.mWidth) +
                        static_cast<float>(clipped.mWidth - destination.mWidth) * sx,
                    static_cast<float>(source.mHeight) +
                        static_cast<float>(clipped.mHeight - destination.mHeight) * sy);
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
        static_cast<float>(clippedDestination.mX - destination.mX) * ScaleX(source, destination);
    return CutSource(source, destination, clippedDestination, x, clippedSource);
}

bool ClipStretchRectsMirrored(const Rect& source, const Rect& destination, const Rect& clip,
                              Rect& clippedDestination, FloatRect& clippedSource)
{
    clippedDestination = Rect::Intersection(destination, clip);
    const int cut =
        (destination.mX - clippedDestination.mX) - clippedDestination.mWidth + destination.mWidth;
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
    const auto shiftX = static_cast<float>(cut.mX - r.mX);
    const auto shiftY = static_cast<float>(cut.mY - r.mY);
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
