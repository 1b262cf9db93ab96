// The surface blitters of the surface image: another image drawn onto the surface in the
// surface's own format (SurfaceDrawing::Blit).
#include "framework/graphics/display/DDImage.h"
#include "framework/graphics/display/SurfaceDrawing.h"

namespace Kite {

// Draws an image onto this surface image by handing every request on to SurfaceDrawing. The
// hardware path needs a source that has its own surface, while the four software paths take any
// Image with a colour and differ only in the BlitKind they pass.
void DDImage::HardwareBlt(DDImage& source, int x, int y, const Rect& sourceRect)
{
    // A source without a surface draws nothing. Both rectangles are given as edges and have the
    // same size, so the copy never scales: x 10 with a width of 32 gives the edges 10 and 42.
    if (source.mSurface)
        SurfaceDrawing::HardwareCopy(
            *this, source, {x, y, x + sourceRect.mWidth, y + sourceRect.mHeight},
            {sourceRect.mX, sourceRect.mY, sourceRect.mX + sourceRect.mWidth,
             sourceRect.mY + sourceRect.mHeight});
}

void DDImage::SurfaceBlt(Image* source, int x, int y, const Rect& sourceRect, const Color& color)
{
    // Clipping and format handling are left to Blit, as the arguments go through unchanged.
    SurfaceDrawing::Blit(*this, source, x, y, sourceRect, color, SurfaceDrawing::BlitKind::kNormal);
}

void DDImage::SurfaceBltAdditive(Image* source, int x, int y, const Rect& sourceRect,
                                 const Color& color)
{
    SurfaceDrawing::Blit(*this, source, x, y, sourceRect, color,
                         SurfaceDrawing::BlitKind::kAdditive);
}

void DDImage::SurfaceBltFlipped(Image* source, int x, int y, const Rect& sourceRect,
                                const Color& color)
{
    SurfaceDrawing::Blit(*this, source, x, y, sourceRect, color,
                         SurfaceDrawing::BlitKind::kFlipped);
}

void DDImage::SurfaceBltFlippedAdditive(Image* source, int x, int y, const Rect& sourceRect,
                                        const Color& color)
{
    SurfaceDrawing::Blit(*this, source, x, y, sourceRect, color,
                         SurfaceDrawing::BlitKind::kFlippedAdditive);
}

} // namespace Kite
