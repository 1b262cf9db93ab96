// The drawing operations of the surface image: for each, whether the 3D layer, the surface or
// the memory pixels draw, and the work the surface paths do themselves (the stretches, the
// masked spans and the hand-over to the triangle rasterizer).
//
// Two rules hold throughout. A path that did not draw on the surface never drops the memory
// copies (FreeAllButSurface runs only after the surface was locked and drawn on). And every
// operation draws on the surface only when the image is surface-eligible (not kept in memory,
// no partial alpha, no transparency unless keyed on the first pixel): forced onto a keyed
// surface, a translucent or transparent picture would lose its alpha.
#include "framework/graphics/BlitGeometry.h"
#include "framework/graphics/d3d/D3DInterface.h"
#include "framework/graphics/display/DDImage.h"
#include "framework/graphics/display/DDInterface.h"
#include "framework/graphics/display/SurfaceBlitter.h"
#include "framework/graphics/display/SurfaceDrawing.h"
#include "framework/graphics/display/SurfaceRotatedBlit.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Kite {

namespace {

using namespace SurfaceDrawing;

constexpr int kFormat888 = 0x888;
constexpr int kFormat565 = 0x565;
constexpr int kFormat555 = 0x555;

bool IsCursorArea(const DDImage& image)
{
    const DDInterface* display = image.GetDisplay();
    return display && (&image == display->mOldCursorAreaImage.get() ||
                       &image == display->mNewCursorAreaImage.get());
}

bool DisplayIs3D(const DDImage& image)
{
    return image.GetDisplay() && image.GetDisplay()->mIs3D;
}

D3DInterface* Direct3D(const DDImage& image)
{
    return image.GetDisplay() ? image.GetDisplay()->mD3DInterface.get() : nullptr;
}

// Blits go to the surface of an eligible image off the 3D display, and onto the display's two
// cursor areas in 3D mode too.
bool BlitsOnSurface(const DDImage& image)
{
    return image.IsSurfaceEligible() && (!DisplayIs3D(image) || IsCursorArea(image));
}

// Fills and lines go to the surface of an eligible image off the 3D display.
bool FillsOnSurface(const DDImage& image)
{
    return image.IsSurfaceEligible() && !DisplayIs3D(image);
}

// The memory paths read the destination's pixels and, for blits, the source's: a surface image
// may have none (a refused read-back), and then nothing is drawn.
bool MemoryPathCanDraw(DDImage& destination, Image* source = nullptr)
{
    if (!destination.GetBits())
        return false;
    auto* image = dynamic_cast<MemoryImage*>(source);
    return !image || dynamic_cast<DDImage*>(image) == nullptr || HasArgbPixels(*image);
}

// Runs a surface primitive inside a lock of its own; the memory copies go once it drew.
template <typename Draw> void OnSurface(DDImage& image, Draw&& draw)
{
    if (image.mNoLock || !image.LockSurface())
        return;
    draw();
    image.UnlockSurface();
    image.FreeAllButSurface();
}

// The clip rectangle of the operations that clip for themselves, kept inside the image.
Rect ClipToImage(const Image& image, const Rect& clip)
{
    return Rect::Intersection(clip, Rect(0, 0, image.mWidth, image.mHeight));
}

// The rasterizer's format code of the locked surface; 0 for a 16-bit format it does not know.
int RasterFormatOf(const Platform::SurfaceDescription& surface)
{
    if (surface.mBitsPerPixel == 32)
        return kFormat888;
    if (surface.mBitsPerPixel != 16 || surface.mBlueMask != 0x1F)
        return 0;
    if (surface.mRedMask == 0xF800 && surface.mGreenMask == 0x7E0)
        return kFormat565;
    if (surface.mRedMask == 0x7C00 && surface.mGreenMask == 0x3E0)
        return kFormat555;
    return 0;
}

// Hands the locked surface to the triangle rasterizer. On a 16-bit format it does not know,
// nothing is drawn and nothing dropped.
template <typename Rasterize> void RasterOnSurface(DDImage& image, Rasterize&& rasterize)
{
    if (image.mNoLock || !image.LockSurface())
        return;
    const int format = RasterFormatOf(image.mSurfaceDesc);
    if (format != 0)
        rasterize(static_cast<uint32_t*>(image.mSurfaceDesc.mPixels), image.mSurfaceDesc.mPitch,
                  format);
    image.UnlockSurface();
    if (format != 0)
        image.FreeAllButSurface();
}

// The nearest-neighbour stretch of a memory image's native values onto the locked surface.
bool StretchOnSurface(DDImage& image, MemoryImage& source, const Rect& clippedDestination,
                      const FloatRect& clippedSource, const Color& color, int drawMode,
                      bool mirrored)
{
    source.RecomputeAlphaFlags();
    if (!HasNativePixels(source))
        return false;
    const PixelSource native = NativeSource(source, image);
    if (image.mNoLock || !image.LockSurface())
        return false;
    const uint8_t* alphaRuns =
        drawMode == 0 && Color::IsWhite(color) ? source.GetAlphaRuns() : nullptr;
    SurfaceBlitter::StretchNearest(LockedTarget(image), native, alphaRuns, clippedDestination,
                                   clippedSource, color, drawMode, mirrored);
    image.UnlockSurface();
    return true;
}

// On the 3D screen both stretches go to the 3D layer; true when this one did. The 3D screen
// has a surface, whose flags are never scanned: the other paths bring the destination's flags
// up to date where they read them, so a picture built part by part (a cake) is not scanned
// whole before every part that needs no flags.
bool StretchOn3DScreen(DDImage& image, Image* source, const Rect& destination,
                       const Rect& sourceRect, const Rect& clip, const Color& tint, int drawMode,
                       bool fastStretch, bool flipped)
{
    if (!image.Is3DScreen())
        return false;
    source->mDrawn = true;
    if (D3DInterface* d3d = Direct3D(image))
        d3d->StretchBlt(source, destination, sourceRect, clip, tint, drawMode, fastStretch,
                        flipped);
    return true;
}

} // namespace

bool DDImage::FillPolygon(const Point* vertices, int vertexCount, const Rect& clip,
                          const Color& color, int drawMode, int offsetX, int offsetY)
{
    if (!Is3DScreen())
        return false;
    if (D3DInterface* d3d = Direct3D(*this))
        d3d->FillPolygon(vertices, vertexCount, &clip, color, drawMode, offsetX, offsetY);
    return true;
}

void DDImage::FillRect(const Rect& rect, const Color& color, int drawMode)
{
    RecomputeAlphaFlags();
    if (Is3DScreen()) {
        if (D3DInterface* d3d = Direct3D(*this))
            d3d->FillRect(rect, color, drawMode);
        return;
    }
    if (FillsOnSurface(*this)) {
        OnSurface(*this, [&] {
            if (drawMode == DRAWMODE_NORMAL)
                SurfaceFillRect(rect, color);
            else
                SurfaceFillRectAdditive(rect, color);
        });
        return;
    }
    if (MemoryPathCanDraw(*this))
        MemoryImage::FillRect(rect, color, drawMode);
}

namespace {

// The line rows of the dispatch, shared by the plain and the antialiased line.
template <typename Surface, typename Memory>
void DispatchLine(DDImage& image, double x0, double y0, double x1, double y1, const Color& color,
                  int drawMode, Surface&& onSurface, Memory&& inMemory)
{
    if (image.Is3DScreen()) {
        if (D3DInterface* d3d = Direct3D(image))
            d3d->DrawLine(x0, y0, x1, y1, color, drawMode);
        return;
    }
    const bool lineOnSurface =
        !image.mDrawToBits && !image.mHasAlpha && !image.mHasTransparency && !DisplayIs3D(image);
    if (!lineOnSurface) {
        if (MemoryPathCanDraw(image))
            inMemory();
        return;
    }
    if (FillAxisLine(image, x0, y0, x1, y1, color, drawMode))
        return;
    image.RecomputeAlphaFlags();
    OnSurface(image, onSurface);
}

} // namespace

void DDImage::DrawLine(double x0, double y0, double x1, double y1, const Color& color, int drawMode)
{
    DispatchLine(
        *this, x0, y0, x1, y1, color, drawMode,
        [&] {
            if (drawMode == DRAWMODE_NORMAL)
                SurfaceDrawLine(x0, y0, x1, y1, color);
            else
                SurfaceDrawLineAdditive(x0, y0, x1, y1, color);
        },
        [&] { MemoryImage::DrawLine(x0, y0, x1, y1, color, drawMode); });
}

void DDImage::DrawLineAntialiased(double x0, double y0, double x1, double y1, const Color& color,
                                  int drawMode)
{
    DispatchLine(
        *this, x0, y0, x1, y1, color, drawMode,
        [&] {
            if (drawMode == DRAWMODE_NORMAL)
                SurfaceDrawLineAntialiased(x0, y0, x1, y1, color);
            else
                SurfaceDrawLineAntialiasedAdditive(x0, y0, x1, y1, color);
        },
        [&] { MemoryImage::DrawLineAntialiased(x0, y0, x1, y1, color, drawMode); });
}

void DDImage::FillSpansMasked(const Span* spans, int count, const Color& color, int drawMode,
                              const uint8_t* coverage, int coverageX, int coverageY,
                              int coverageWidth, int coverageHeight)
{
    if (count <= 0)
        return;
    if (Is3DScreen()) {
        // Drawn into a temporary image over the spans' bounding box, which the 3D layer then
        // draws. The spans are moved in a copy: the caller's stay as they were.
        int left = spans[0].mX;
        int top = spans[0].mY;
        int right = spans[0].mX + spans[0].mWidth - 1;
        int bottom = spans[0].mY;
        for (int i = 1; i < count; ++i) {
            left = std::min(left, spans[i].mX);
            right = std::max(right, spans[i].mX + spans[i].mWidth - 1);
            top = std::min(top, spans[i].mY);
            bottom = std::max(bottom, spans[i].mY);
        }
        std::vector<Span> moved(spans, spans + count);
        for (Span& span : moved) {
            span.mX -= left;
            span.mY -= top;
        }
        const int width = right - left + 1;
        const int height = bottom - top + 1;
        MemoryImage temporary;
        temporary.Create(width, height);
        temporary.mHasTransparency = true;
        temporary.mHasAlpha = true;
        temporary.MarkBitsModified();
        temporary.MemoryImage::FillSpansMasked(moved.data(), count, color, drawMode, coverage,
                                               coverageX - left, coverageY - top, coverageWidth,
                                               coverageHeight);
        Blt(&temporary, left, top, Rect(0, 0, width, height), Color::White, drawMode);
        return;
    }
    if (FillsOnSurface(*this)) {
        OnSurface(*this, [&] {
            SurfaceBlitter::FillSpansMasked(LockedTarget(*this), spans, count, color, coverage,
                                            coverageX, coverageY, coverageWidth);
        });
        return;
    }
    if (MemoryPathCanDraw(*this))
        MemoryImage::FillSpansMasked(spans, count, color, drawMode, coverage, coverageX, coverageY,
                                     coverageWidth, coverageHeight);
}

void DDImage::Blt(Image* source, int x, int y, const Rect& sourceRect, const Color& tint,
                  int drawMode)
{
    RecomputeAlphaFlags();
    if (Is3DScreen()) {
        source->mDrawn = true;
        auto* surfaceSource = dynamic_cast<DDImage*>(source);
        if (surfaceSource && surfaceSource->mSurface && drawMode == DRAWMODE_NORMAL &&
            Color::IsWhite(tint) && !surfaceSource->mHasAlpha) {
            // The surface layer copies, with the source's key for its transparent pixels.
            HardwareCopy(*this, *surfaceSource,
                         {x, y, x + sourceRect.mWidth, y + sourceRect.mHeight},
                         {sourceRect.mX, sourceRect.mY, sourceRect.mX + sourceRect.mWidth,
                          sourceRect.mY + sourceRect.mHeight});
        } else if (D3DInterface* d3d = Direct3D(*this)) {
            d3d->Blt(source, static_cast<float>(x), static_cast<float>(y), sourceRect, tint,
                     drawMode, false);
        }
        return;
    }
    if (BlitsOnSurface(*this)) {
        const BlitKind kind = drawMode == DRAWMODE_NORMAL ? BlitKind::kNormal : BlitKind::kAdditive;
        if (SurfaceDrawing::Blit(*this, source, x, y, sourceRect, tint, kind))
            FreeAllButSurface();
        return;
    }
    if (MemoryPathCanDraw(*this, source))
        MemoryImage::Blt(source, x, y, sourceRect, tint, drawMode);
}

void DDImage::BltFlipped(Image* source, int x, int y, const Rect& sourceRect, const Color& tint,
                         int drawMode)
{
    RecomputeAlphaFlags();
    if (Is3DScreen()) {
        source->mDrawn = true;
        if (D3DInterface* d3d = Direct3D(*this))
            d3d->BltMirrored(source, static_cast<float>(x), static_cast<float>(y), sourceRect, tint,
                             drawMode);
        return;
    }
    if (BlitsOnSurface(*this)) {
        const BlitKind kind =
            drawMode == DRAWMODE_NORMAL ? BlitKind::kFlipped : BlitKind::kFlippedAdditive;
        if (SurfaceDrawing::Blit(*this, source, x, y, sourceRect, tint, kind))
            FreeAllButSurface();
        return;
    }
    if (MemoryPathCanDraw(*this, source))
        MemoryImage::BltFlipped(source, x, y, sourceRect, tint, drawMode);
}

void DDImage::BltSubpixel(Image* source, float x, float y, const Rect& sourceRect, const Rect& clip,
                          const Color& tint, int drawMode)
{
    if (!Is3DScreen()) {
        BltWithRotation(source, x, y, sourceRect, clip, tint, drawMode, 0.0, 0.0f, 0.0f);
        return;
    }
    source->mDrawn = true;
    const FloatRect area(x, y, static_cast<float>(sourceRect.mWidth),
                         static_cast<float>(sourceRect.mHeight));
    const FloatRect visible = area.Intersection(
        FloatRect(static_cast<float>(clip.mX), static_cast<float>(clip.mY),
                  static_cast<float>(clip.mWidth), static_cast<float>(clip.mHeight)));
    D3DInterface* d3d = Direct3D(*this);
    if (!d3d || visible.mWidth == 0 || visible.mHeight == 0)
        return;
    if (visible.mWidth == area.mWidth && visible.mHeight == area.mHeight)
        d3d->Blt(source, x, y, sourceRect, tint, drawMode, true);
    else
        d3d->BltFloatClipped(source, x, y, sourceRect, clip, tint, drawMode);
}

void DDImage::BltWithRotation(Image* source, float x, float y, const Rect& sourceRect,
                              const Rect& clip, const Color& tint, int drawMode, double angle,
                              float centerX, float centerY)
{
    source->mDrawn = true;
    if (mNoLock)
        return;
    RecomputeAlphaFlags();
    if (Is3DScreen()) {
        if (D3DInterface* d3d = Direct3D(*this))
            d3d->BltRotated(source, x, y, &clip, tint, drawMode, centerX, centerY, sourceRect,
                            angle);
        return;
    }
    if (mDrawToBits || mHasAlpha || (mHasTransparency && !mFirstPixelTrans) || DisplayIs3D(*this)) {
        if (MemoryPathCanDraw(*this, source))
            MemoryImage::BltWithRotation(source, x, y, sourceRect, clip, tint, drawMode, angle,
                                         centerX, centerY);
        return;
    }
    Rect r = sourceRect;
    FloatRect box;
    if (!CutRotatedSourceToPicture(*source, r, x, y, centerX, centerY) ||
        !GetRotatedBounds(x, y, r, ClipToImage(*this, clip), angle, centerX, centerY, box))
        return;
    // A source of another kind draws nothing, and the memory copies stay.
    auto* image = dynamic_cast<MemoryImage*>(source);
    if (!image)
        return;
    image->RecomputeAlphaFlags();
    if (!HasArgbPixels(*image))
        return;
    const PixelSource pixels = SourceOf(*image);
    if (!LockSurface())
        return;
    SurfaceRotatedBlit::Draw(LockedTarget(*this), pixels, r, {x, y, angle, centerX, centerY}, box,
                             tint, drawMode, gStandardRGBOrder);
    UnlockSurface();
    FreeAllButSurface();
}

void DDImage::StretchBlt(Image* source, const Rect& destination, const Rect& sourceRect,
                         const Rect& clip, const Color& tint, int drawMode, bool fastStretch)
{
    if (StretchOn3DScreen(*this, source, destination, sourceRect, clip, tint, drawMode, fastStretch,
                          false))
        return;
    Rect clippedDestination;
    FloatRect clippedSource;
    if (!ClipStretchRects(sourceRect, destination, ClipToImage(*this, clip), clippedDestination,
                          clippedSource)) {
        source->mDrawn = true;
        return;
    }
    if (!fastStretch) {
        bool inMemory = mDrawToBits || DisplayIs3D(*this);
        if (!inMemory) {
            RecomputeAlphaFlags();
            inMemory = mHasAlpha || mHasTransparency;
        }
        if (inMemory) {
            if (MemoryPathCanDraw(*this, source))
                MemoryImage::StretchBlt(source, destination, sourceRect, clip, tint, drawMode,
                                        false);
            return;
        }
        // Stretched smoothly once in memory at the destination size, then blitted.
        MemoryImage* image = DrawnMemorySource(source);
        if (!image || (dynamic_cast<DDImage*>(image) && !HasArgbPixels(*image)))
            return;
        MemoryImage stretched(GetApplication());
        stretched.Create(clippedDestination.mWidth, clippedDestination.mHeight);
        stretched.StretchBltSmooth(
            image, Rect(0, 0, clippedDestination.mWidth, clippedDestination.mHeight),
            clippedSource);
        Blt(&stretched, clippedDestination.mX, clippedDestination.mY,
            Rect(0, 0, clippedDestination.mWidth, clippedDestination.mHeight), tint, drawMode);
        return;
    }
    RecomputeAlphaFlags();
    if (!BlitsOnSurface(*this)) {
        if (MemoryPathCanDraw(*this, source))
            MemoryImage::StretchBlt(source, destination, sourceRect, clip, tint, drawMode, true);
        return;
    }
    MemoryImage* image = DrawnMemorySource(source);
    auto* surfaceSource = dynamic_cast<DDImage*>(image);
    if (surfaceSource && Color::IsWhite(tint) && drawMode == DRAWMODE_NORMAL) {
        surfaceSource->RecomputeAlphaFlags();
        if (!surfaceSource->mHasAlpha && surfaceSource->GetSurface() && GetSurface()) {
            // The surface layer scales.
            const Platform::DDRect to{clippedDestination.mX, clippedDestination.mY,
                                      clippedDestination.mX + clippedDestination.mWidth,
                                      clippedDestination.mY + clippedDestination.mHeight};
            const Platform::DDRect from{static_cast<int>(clippedSource.mX),
                                        static_cast<int>(clippedSource.mY),
                                        static_cast<int>(clippedSource.mX + clippedSource.mWidth),
                                        static_cast<int>(clippedSource.mY + clippedSource.mHeight)};
            if (HardwareCopy(*this, *surfaceSource, to, from))
                FreeAllButSurface();
            return;
        }
    }
    if (image &&
        StretchOnSurface(*this, *image, clippedDestination, clippedSource, tint, drawMode, false))
        FreeAllButSurface();
}

void DDImage::StretchBltFlipped(Image* source, const Rect& destination, const Rect& sourceRect,
                                const Rect& clip, const Color& tint, int drawMode, bool fastStretch)
{
    if (StretchOn3DScreen(*this, source, destination, sourceRect, clip, tint, drawMode, fastStretch,
                          true))
        return;
    RecomputeAlphaFlags();
    if (!BlitsOnSurface(*this)) {
        if (MemoryPathCanDraw(*this, source))
            MemoryImage::StretchBltFlipped(source, destination, sourceRect, clip, tint, drawMode,
                                           fastStretch);
        return;
    }
    MemoryImage* image = DrawnMemorySource(source);
    Rect clippedDestination;
    FloatRect clippedSource;
    if (!image || !ClipStretchRectsMirrored(sourceRect, destination, ClipToImage(*this, clip),
                                            clippedDestination, clippedSource))
        return;
    if (StretchOnSurface(*this, *image, clippedDestination, clippedSource, tint, drawMode, true))
        FreeAllButSurface();
}

void DDImage::BltTransformed(Image* source, float x, float y, const KiteMatrix3& matrix,
                             const Rect& clip, const Color& tint, int drawMode,
                             const Rect& sourceRect, bool linearBlend)
{
    if (Is3DScreen()) {
        source->mDrawn = true;
        if (D3DInterface* d3d = Direct3D(*this))
            d3d->BltTransformed(source, &clip, tint, drawMode, sourceRect, matrix, linearBlend, x,
                                y, true);
        return;
    }
    if (!BlitsOnSurface(*this)) {
        if (MemoryPathCanDraw(*this, source))
            MemoryImage::BltTransformed(source, x, y, matrix, clip, tint, drawMode, sourceRect,
                                        linearBlend);
        return;
    }
    source->mDrawn = true;
    const Rect bounded = ClipToImage(*this, clip);
    RasterOnSurface(*this, [&](uint32_t* pixels, int pitch, int format) {
        RasterizeMatrixBlt(source, x, y, matrix, sourceRect, bounded, tint, pixels, pitch, format,
                           linearBlend);
    });
}

void DDImage::DrawTexturedTriangles(Image* texture, const TriangleVertex (*triangles)[3],
                                    int triangleCount, const Rect& clip, const Color& tint,
                                    int drawMode, float offsetX, float offsetY, bool linearBlend)
{
    if (Is3DScreen()) {
        if (texture)
            texture->mDrawn = true;
        if (D3DInterface* d3d = Direct3D(*this))
            d3d->DrawTrianglesTextured(texture, triangles, triangleCount, tint, drawMode, offsetX,
                                       offsetY, linearBlend);
        return;
    }
    if (!BlitsOnSurface(*this)) {
        if (MemoryPathCanDraw(*this, texture))
            MemoryImage::DrawTexturedTriangles(texture, triangles, triangleCount, clip, tint,
                                               drawMode, offsetX, offsetY, linearBlend);
        return;
    }
    if (texture)
        texture->mDrawn = true;
    const Rect bounded = ClipToImage(*this, clip);
    RasterOnSurface(*this, [&](uint32_t* pixels, int pitch, int format) {
        RasterizeTriangles(texture, triangles, triangleCount, bounded, tint, pixels, pitch, format,
                           offsetX, offsetY, linearBlend);
    });
}

} // namespace Kite
