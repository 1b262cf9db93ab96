// The drawing operations of the surface image: for each, whether the 3D layer, the surface or
// the memory pixels draw. The surface blit row is complete; the other operations still draw
// on the memory pixels.
#include "framework/graphics/D3DInterface.h"
#include "framework/graphics/DDImage.h"
#include "framework/graphics/DDInterface.h"

namespace Kite {

namespace {

// Compares addresses with the two cursor area images the display owns, so a copy of one does not
// count. An image without a display gives false.
bool IsCursorArea(const DDImage* image)
{
    const DDInterface* display = image->GetDisplay();
    return display && (image == display->mOldCursorAreaImage.get() ||
                       image == display->mNewCursorAreaImage.get());
}

bool DisplayIs3D(const DDImage* image)
{
    return image->GetDisplay() && image->GetDisplay()->mIs3D;
}

} // namespace

bool DDImage::FillPolygon(const Point* vertices, int vertexCount, const Rect& clip,
                          const Color& color, int drawMode, int offsetX, int offsetY)
{
    // The one image method here with a result; the memory image's answer goes back unchanged.
    return MemoryImage::FillPolygon(vertices, vertexCount, clip, color, drawMode, offsetX, offsetY);
}

void DDImage::FillRect(const Rect& rect, const Color& color, int drawMode)
{
    // The memory pixels are asked for before the base class draws on them; when GetBits gives
    // null, the fill is dropped.
    if (GetBits())
        MemoryImage::FillRect(rect, color, drawMode);
}

void DDImage::DrawLine(double x0, double y0, double x1, double y1, const Color& color, int drawMode)
{
    if (GetBits())
        MemoryImage::DrawLine(x0, y0, x1, y1, color, drawMode);
}

void DDImage::DrawLineAntialiased(double x0, double y0, double x1, double y1, const Color& color,
                                  int drawMode)
{
    if (GetBits())
        MemoryImage::DrawLineAntialiased(x0, y0, x1, y1, color, drawMode);
}

void DDImage::FillSpansMasked(const Span* spans, int count, const Color& color, int drawMode,
                              const uint8_t* coverage, int coverageX, int coverageY,
                              int coverageWidth, int coverageHeight)
{
    if (GetBits())
        MemoryImage::FillSpansMasked(spans, count, color, drawMode, coverage, coverageX, coverageY,
                                     coverageWidth, coverageHeight);
}

// Tries three targets in turn: the 3D screen, the image's own surface, then the memory pixels. The
// first that applies ends the call, so one blit is never drawn twice.
void DDImage::Blt(Image* source, int x, int y, const Rect& sourceRect, const Color& tint,
                  int drawMode)
{
    // Refreshes the flags of the destination; SurfaceBlt does the same for the source.
    RecomputeAlphaFlags();
    if (Is3DScreen()) {
        source->mDrawn = true;
        auto* surfaceSource = dynamic_cast<DDImage*>(source);
        // HardwareBlt can only copy, or copy with a colour key, so tint, blending and partial
        // alpha rule it out. A tint of (255, 255, 255, 128) is not white and goes to the 3D layer;
        // a source with only fully transparent pixels besides opaque ones can still be copied by
        // key.
        if (surfaceSource && surfaceSource->mSurface && drawMode == DRAWMODE_NORMAL &&
            Color::IsWhite(tint) && !surfaceSource->mHasAlpha) {
            HardwareBlt(*surfaceSource, x, y, sourceRect);
        } else if (mDDInterface && mDDInterface->mD3DInterface) {
            mDDInterface->mD3DInterface->Blt(source, static_cast<float>(x), static_cast<float>(y),
                                             sourceRect, tint, drawMode, false);
        }
        // The 3D screen never falls through to the memory pixels, even when neither branch above
        // was taken.
        return;
    }
    // On a 3D display only the two cursor area images take the surface path; other images there go
    // on to the memory pixels.
    if (IsSurfaceEligible() && (!DisplayIs3D(this) || IsCursorArea(this))) {
        // Every mode other than DRAWMODE_NORMAL is handled as additive.
        if (drawMode == DRAWMODE_NORMAL)
            SurfaceBlt(source, x, y, sourceRect, tint);
        else
            SurfaceBltAdditive(source, x, y, sourceRect, tint);
        // Has to follow the blit: the surface is what was drawn on, so forms of the picture kept
        // from before it would be out of date.
        FreeAllButSurface();
        return;
    }
    if (GetBits())
        MemoryImage::Blt(source, x, y, sourceRect, tint, drawMode);
}

void DDImage::BltSubpixel(Image* source, float x, float y, const Rect& sourceRect, const Rect& clip,
                          const Color& tint, int drawMode)
{
    // Only the destination's pixels are checked here; the source is handed on as it came.
    if (GetBits())
        MemoryImage::BltSubpixel(source, x, y, sourceRect, clip, tint, drawMode);
}

void DDImage::BltWithRotation(Image* source, float x, float y, const Rect& sourceRect,
                              const Rect& clip, const Color& tint, int drawMode, double angle,
                              float centerX, float centerY)
{
    if (GetBits())
        MemoryImage::BltWithRotation(source, x, y, sourceRect, clip, tint, drawMode, angle, centerX,
                                     centerY);
}

void DDImage::StretchBlt(Image* source, const Rect& destination, const Rect& sourceRect,
                         const Rect& clip, const Color& tint, int drawMode, bool fastStretch)
{
    if (GetBits())
        MemoryImage::StretchBlt(source, destination, sourceRect, clip, tint, drawMode, fastStretch);
}

void DDImage::BltTransformed(Image* source, float x, float y, const KiteMatrix3& matrix,
                             const Rect& clip, const Color& tint, int drawMode,
                             const Rect& sourceRect, bool linearBlend)
{
    if (GetBits())
        MemoryImage::BltTransformed(source, x, y, matrix, clip, tint, drawMode, sourceRect,
                                    linearBlend);
}

void DDImage::DrawTexturedTriangles(Image* texture, const TriangleVertex (*triangles)[3],
                                    int triangleCount, const Rect& clip, const Color& tint,
                                    int drawMode, float offsetX, float offsetY, bool linearBlend)
{
    // `triangleCount` counts groups of three vertices, so 2 stands for six vertices in the array.
    if (GetBits())
        MemoryImage::DrawTexturedTriangles(texture, triangles, triangleCount, clip, tint, drawMode,
                                           offsetX, offsetY, linearBlend);
}

void DDImage::BltFlipped(Image* source, int x, int y, const Rect& sourceRect, const Color& tint,
                         int drawMode)
{
    if (GetBits())
        MemoryImage::BltFlipped(source, x, y, sourceRect, tint, drawMode);
}

void DDImage::StretchBltFlipped(Image* source, const Rect& destination, const Rect& sourceRect,
                                const Rect& clip, const Color& tint, int drawMode, bool fastStretch)
{
    // The clip travels along uncut; nothing is clipped before the base class receives the
    // rectangles.
    if (GetBits())
        MemoryImage::StretchBltFlipped(source, destination, sourceRect, clip, tint, drawMode,
                                       fastStretch);
}

} // namespace Kite
