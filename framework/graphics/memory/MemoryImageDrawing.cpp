// The software drawing operations of MemoryImage.
#include "framework/graphics/memory/MemoryImage.h"

#include "framework/graphics/BlitGeometry.h"
#include "framework/graphics/memory/MemoryImageHost.h"
#include "framework/graphics/memory/PixelTarget.h"
#include "framework/graphics/memory/RasterizerEntry.h"
#include "framework/graphics/memory/RotatedBlit.h"
#include "framework/graphics/memory/SmoothStretch.h"
#include "framework/graphics/memory/SoftwareBlit.h"
#include "framework/graphics/memory/SoftwareFill.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace Kite {

namespace {

// The two pixel format codes that GetRasterTargetFormat chooses between and the rasterizer
// receives as its target format.
constexpr int kFormat8888 = 0x8888;
constexpr int kFormat888 = 0x888;

// The blits, the stepped line and the mirrored stretch draw nothing in a mode other than these
// two, rather than falling back to one of them.
bool IsSupportedMode(int drawMode)
{
    return drawMode == 0 || drawMode == 1;
}

// Marks the source as drawn and gives it as a memory image, or null for any other kind.
MemoryImage* MemorySource(Image* source)
{
    if (!source)
        return nullptr;
    // Set before the cast, so a source of another kind is marked too, and so is one whose blit is
    // later clipped away or refused for its draw mode.
    source->mDrawn = true;
    return dynamic_cast<MemoryImage*>(source);
}

// Rectangles given without a clip must lie inside the image (the drawing context clips them).
[[maybe_unused]] bool LiesInside(const Image& image, const Rect& r)
{
    // An empty rectangle passes wherever it lies, since it touches no pixel. The far edges are
    // exclusive: in an image 100 wide, x = 90 with width 10 passes (100 <= 100) and width 11
    // fails. Only asserts call this, so a build with NDEBUG performs no such check.
    return r.mWidth <= 0 || r.mHeight <= 0 ||
           (r.mX >= 0 && r.mY >= 0 && r.mX + r.mWidth <= image.mWidth &&
            r.mY + r.mHeight <= image.mHeight);
}

// Cuts a blit's source rectangle to the source picture, moving the destination with it: the
// drawing context does not reject a negative source position, and reading there would leave
// the picture. Mirrored, a cut on one side of the source moves the other side of the
// destination. False when nothing is left.
bool CutToSource(const Image& source, Rect& r, int& x, int& y, bool mirrored)
{
    // Example: a picture 10 wide and a source rectangle at x = -2, width 8, give a cut at 0, width
    // 6, so leftCut is 2 and rightCut is 0. A plain blit moves x right by 2; a mirrored one leaves
    // x alone, because the lost columns would have landed on the right end of the destination.
    const Rect cut = Rect::Intersection(r, Rect(0, 0, source.mWidth, source.mHeight));
    if (cut.mWidth <= 0 || cut.mHeight <= 0)
        return false;
    const int leftCut = cut.mX - r.mX;
    const int rightCut = (r.mX + r.mWidth) - (cut.mX + cut.mWidth);
    x += mirrored ? rightCut : leftCut;
    // Mirroring is horizontal only, so a cut at the top moves y the same way in both cases, and a
    // cut at the bottom only shortens the rectangle.
    y += cut.mY - r.mY;
    r = cut;
    return true;
}

// Gathers what the blit loops need to choose their formulas. The source is not const because its
// alpha flags may be rescanned here.
SoftwareBlit::BlitStyle StyleFor(const MemoryImage& destination, MemoryImage& source,
                                 const Color& tint, int drawMode)
{
    // Must come before the flags are read below; after a change to the source's pixels they could
    // otherwise describe the old picture.
    source.RecomputeAlphaFlags();
    SoftwareBlit::BlitStyle style;
    style.mTint = tint;
    style.mDrawMode = drawMode;
    style.mDestinationOpaque = destination.IsOpaque();
    style.mSourceHasAlpha = source.mHasAlpha;
    // Forced flags are not taken as proof of opacity: the source counts as opaque here only when
    // its flags were not forced.
    style.mSourceOpaque = source.IsOpaque() && !source.mAlphaFlagsForced;
    style.mAdditiveTable = MemoryImageHost::AdditiveClampTable(destination.GetApplication());
    return style;
}

} // namespace

// The format without alpha is used only when the image is opaque and its flags are forced. An
// image that merely happens to be opaque now keeps the format with alpha, as does one forced to
// have alpha.
int MemoryImage::GetRasterTargetFormat() const
{
    return IsOpaque() && mAlphaFlagsForced ? kFormat888 : kFormat8888;
}

// The unnamed last argument is the draw mode, which has no effect on a rectangle fill. A colour
// with alpha 0 returns early, so the pixels are neither touched nor marked as modified; this also
// keeps the fill within the alpha range of 1 to 255 that compositing expects.
void MemoryImage::FillRect(const Rect& rect, const Color& color, int)
{
    assert(LiesInside(*this, rect));
    if (color.mAlpha == 0)
        return;
    SoftwareFill::FillRect(TargetOf(*this), rect, color);
    MarkBitsModified();
}

// Unlike FillRect there is no colour to test, so the image is marked as modified on every call.
void MemoryImage::ClearRect(const Rect& rect)
{
    assert(LiesInside(*this, rect));
    SoftwareFill::ClearRect(TargetOf(*this), rect);
    MarkBitsModified();
}

void MemoryImage::DrawLine(double x0, double y0, double x1, double y1, const Color& color,
                           int drawMode)
{
    // FillAxisLine is tried first, whatever the draw mode; when it returns true the line is
    // finished and nothing more happens here. Only the lines it declines reach the mode test and
    // the stepped drawing.
    if (FillAxisLine(*this, x0, y0, x1, y1, color, drawMode) || !IsSupportedMode(drawMode))
        return;
    SoftwareFill::DrawSteppedLine(TargetOf(*this), x0, y0, x1, y1, color, drawMode,
                                  MemoryImageHost::AdditiveClampTable(mApp));
    MarkBitsModified();
}

void MemoryImage::DrawLineAntialiased(double x0, double y0, double x1, double y1,
                                      const Color& color, int drawMode)
{
    // Stricter than DrawLine: past FillAxisLine only mode 0 is drawn, as the antialiased routine
    // takes neither a mode nor an additive table.
    if (FillAxisLine(*this, x0, y0, x1, y1, color, drawMode) || drawMode != 0)
        return;
    SoftwareFill::DrawAntialiasedLine(TargetOf(*this), x0, y0, x1, y1, color);
    MarkBitsModified();
}

// Draws the spans through a coverage mask whose placement and row width are passed on unchanged.
// The draw mode and the final argument are ignored, and a count of zero or less leaves the image
// unmarked.
void MemoryImage::FillSpansMasked(const Span* spans, int count, const Color& color, int,
                                  const uint8_t* coverage, int coverageX, int coverageY,
                                  int coverageWidth, int)
{
    if (count <= 0)
        return;
    SoftwareFill::FillSpansMasked(TargetOf(*this), spans, count, color, coverage, coverageX,
                                  coverageY, coverageWidth);
    MarkBitsModified();
}

namespace {

// The shared body of Blt and BltFlipped. The order matters: the source is cut first, so that the
// assert tests the rectangle really written, and the style is built from fresh alpha flags before
// it decides whether the transparent runs are needed.
void BlitInto(MemoryImage& destination, Image* source, int x, int y, const Rect& sourceRect,
              const Color& tint, int drawMode, bool mirrored)
{
    MemoryImage* image = MemorySource(source);
    if (!image || !IsSupportedMode(drawMode))
        return;
    Rect r = sourceRect;
    if (!CutToSource(*image, r, x, y, mirrored))
        return;
    assert(LiesInside(destination, Rect(x, y, r.mWidth, r.mHeight)));
    const SoftwareBlit::BlitStyle style = StyleFor(destination, *image, tint, drawMode);
    // The runs are requested from the image only when this style lets the blit skip transparent
    // pixels; otherwise null is passed.
    const uint8_t* runs =
        SoftwareBlit::TransparentRunsAreSkipped(style) ? image->GetAlphaRuns() : nullptr;
    SoftwareBlit::Blit(TargetOf(destination), SourceOf(*image), runs, x, y, r, style, mirrored);
    destination.MarkBitsModified();
}

// The smooth stretch into an already clipped rectangle, modulated by the tint.
void SmoothStretchInto(MemoryImage& destination, Image* source, const Rect& rect,
                       const FloatRect& sourceRect, const Color& tint)
{
    MemoryImage* image = MemorySource(source);
    if (!image)
        return;
    // There is no clipping here. StretchBlt passes a rectangle it has clipped, while
    // StretchBltSmooth passes its caller's rectangle as it came, so that caller must keep it
    // inside the image.
    assert(LiesInside(destination, rect));
    SmoothStretch::Draw(TargetOf(destination), SourceOf(*image), rect, sourceRect, tint);
    destination.MarkBitsModified();
}

} // namespace

void MemoryImage::Blt(Image* source, int x, int y, const Rect& sourceRect, const Color& tint,
                      int drawMode)
{
    BlitInto(*this, source, x, y, sourceRect, tint, drawMode, false);
}

void MemoryImage::BltFlipped(Image* source, int x, int y, const Rect& sourceRect, const Color& tint,
                             int drawMode)
{
    BlitInto(*this, source, x, y, sourceRect, tint, drawMode, true);
}

void MemoryImage::BltSubpixel(Image* source, float x, float y, const Rect& sourceRect,
                              const Rect& clip, const Color& tint, int drawMode)
{
    // A fractional position is handled as a rotation by angle 0 about (0, 0), so it shares the
    // source cutting, clipping and drawing of BltWithRotation.
    BltWithRotation(source, x, y, sourceRect, clip, tint, drawMode, 0.0, 0.0f, 0.0f);
}

void MemoryImage::BltWithRotation(Image* source, float x, float y, const Rect& sourceRect,
                                  const Rect& clip, const Color& tint, int drawMode, double angle,
                                  float centerX, float centerY)
{
    MemoryImage* image = MemorySource(source);
    if (!image || !IsSupportedMode(drawMode))
        return;
    // A copy, because the cut changes the rectangle and the caller's is const; the bounds and the
    // drawing below must both use the cut version.
    Rect r = sourceRect;
    if (!CutRotatedSourceToPicture(*image, r, x, y, centerX, centerY))
        return;
    // The caller's clip may reach beyond the image, so it is narrowed to the pixels that exist.
    // The resulting box limits the drawing, and when there is no box nothing is drawn or marked.
    const Rect bounded = Rect::Intersection(clip, Rect(0, 0, mWidth, mHeight));
    FloatRect box;
    if (!GetRotatedBounds(x, y, r, bounded, angle, centerX, centerY, box))
        return;
    RotatedBlit::Draw(TargetOf(*this), SourceOf(*image), r, x, y, angle, centerX, centerY, box,
                      tint, drawMode, MemoryImageHost::AdditiveClampTable(mApp));
    MarkBitsModified();
}

// Scales with a clip, by averaging or, with fastStretch, by nearest pixel. The unnamed argument is
// the draw mode and is ignored. The clipped source is a FloatRect because cutting whole
// destination pixels can remove a fraction of a source pixel: at double size, one destination
// column is half a source column.
void MemoryImage::StretchBlt(Image* source, const Rect& destination, const Rect& sourceRect,
                             const Rect& clip, const Color& tint, int, bool fastStretch)
{
    MemoryImage* image = MemorySource(source);
    if (!image)
        return;
    Rect clippedDestination;
    FloatRect clippedSource;
    if (!ClipStretchRects(sourceRect, destination,
                          Rect::Intersection(clip, Rect(0, 0, mWidth, mHeight)), clippedDestination,
                          clippedSource))
        return;
    if (!fastStretch) {
        // Marks this image as modified itself, which is why this branch returns without doing so.
        SmoothStretchInto(*this, image, clippedDestination, clippedSource, tint);
        return;
    }
    SoftwareBlit::StretchNearest(TargetOf(*this), SourceOf(*image), clippedDestination,
                                 clippedSource, tint);
    MarkBitsModified();
}

// The last argument is ignored: a mirrored stretch takes the nearest pixel in every case. In
// contrast to StretchBlt, the draw mode is honoured and passed on in the style.
void MemoryImage::StretchBltFlipped(Image* source, const Rect& destination, const Rect& sourceRect,
                                    const Rect& clip, const Color& tint, int drawMode, bool)
{
    MemoryImage* image = MemorySource(source);
    if (!image || !IsSupportedMode(drawMode))
        return;
    Rect clippedDestination;
    FloatRect clippedSource;
    if (!ClipStretchRectsMirrored(sourceRect, destination,
                                  Rect::Intersection(clip, Rect(0, 0, mWidth, mHeight)),
                                  clippedDestination, clippedSource))
        return;
    const SoftwareBlit::BlitStyle style = StyleFor(*this, *image, tint, drawMode);
    SoftwareBlit::StretchNearestMirrored(TargetOf(*this), SourceOf(*image), clippedDestination,
                                         clippedSource, style);
    MarkBitsModified();
}

void MemoryImage::StretchBltSmooth(Image* source, const Rect& destination,
                                   const FloatRect& sourceRect)
{
    SmoothStretchInto(*this, source, destination, sourceRect, Color::White);
}

void MemoryImage::BltTransformed(Image* source, float x, float y, const KiteMatrix3& matrix,
                                 const Rect& clip, const Color& tint, int, const Rect& sourceRect,
                                 bool linearBlend)
{
    // Called for its mark and its type test; a null source or one of another kind leaves this
    // image unmarked.
    if (!MemorySource(source))
        return;
    const Rect bounded = Rect::Intersection(clip, Rect(0, 0, mWidth, mHeight));
    // Rows are tightly packed 32-bit pixels, hence a pitch of four bytes per pixel of width.
    RasterizeMatrixBlt(source, x, y, matrix, sourceRect, bounded, tint, GetBits(), mWidth * 4,
                       GetRasterTargetFormat(), linearBlend);
    MarkBitsModified();
}

void MemoryImage::DrawTexturedTriangles(Image* texture, const TriangleVertex (*triangles)[3],
                                        int triangleCount, const Rect& clip, const Color& tint, int,
                                        float offsetX, float offsetY, bool linearBlend)
{
    // Only the drawn mark is wanted, so the result is dropped. A null texture is allowed and gives
    // triangles without one.
    MemorySource(texture);
    const Rect bounded = Rect::Intersection(clip, Rect(0, 0, mWidth, mHeight));
    RasterizeTriangles(texture, triangles, triangleCount, bounded, tint, GetBits(), mWidth * 4,
                       GetRasterTargetFormat(), offsetX, offsetY, linearBlend);
    MarkBitsModified();
}

// Draws a source rectangle through a matrix as a textured strip into a given pixel buffer. It does
// not set the source's drawn mark; BltTransformed has done that already.
void MemoryImage::RasterizeMatrixBlt(Image* source, float x, float y, const KiteMatrix3& m,
                                     const Rect& sourceRect, const Rect& clip, const Color& tint,
                                     uint32_t* pixels, int pitch, int targetFormat,
                                     bool linearBlend)
{
    auto* texture = dynamic_cast<MemoryImage*>(source);
    // The sizes are divisors below, so an empty texture must stop here.
    if (!texture || texture->mWidth <= 0 || texture->mHeight <= 0)
        return;
    const float w = static_cast<float>(sourceRect.mWidth);
    const float h = static_cast<float>(sourceRect.mHeight);
    const float width = static_cast<float>(texture->mWidth);
    const float height = static_cast<float>(texture->mHeight);
    // Texture coordinates are fractions of the whole picture: in a texture 64 wide, a source
    // rectangle at 16 with width 32 gives u0 = 0.25 and u1 = 0.75.
    const float u0 = static_cast<float>(sourceRect.mX) / width;
    const float u1 = static_cast<float>(sourceRect.mX + sourceRect.mWidth) / width;
    const float v0 = static_cast<float>(sourceRect.mY) / height;
    const float v1 = static_cast<float>(sourceRect.mY + sourceRect.mHeight) / height;
    // Top-left, top-right, bottom-left, bottom-right: a strip of two triangles.
    const float corners[4][4] = {{-w / 2, -h / 2, u0, v0},
                                 {w / 2, -h / 2, u1, v0},
                                 {-w / 2, h / 2, u0, v1},
                                 {w / 2, h / 2, u1, v1}};
    TriangleVertex strip[4];
    for (int i = 0; i < 4; ++i) {
        const float ox = corners[i][0];
        const float oy = corners[i][1];
        // The corners are centred on the origin, so the matrix turns and scales about the
        // rectangle's middle. With an identity matrix, x = 10 and w = 4, the left and right edges
        // land at 7.5 and 11.5 once the half pixel is taken off.
        strip[i].mX = x + m.m00 * ox + m.m01 * oy + m.m02 - 0.5f;
        strip[i].mY = y + m.m10 * ox + m.m11 * oy + m.m12 - 0.5f;
        strip[i].mU = corners[i][2];
        strip[i].mV = corners[i][3];
        strip[i].mColor = 0xFFFFFFFF;
    }
    // The final false turns vertex colours off, leaving the tint as the only colour applied.
    RasterizeTriangleStrip(clip, tint, strip, 4, texture, pixels, pitch, targetFormat, linearBlend,
                           false);
}

void MemoryImage::RasterizeTriangles(Image* texture, const TriangleVertex (*triangles)[3],
                                     int count, const Rect& clip, const Color& tint,
                                     uint32_t* pixels, int pitch, int targetFormat, float offsetX,
                                     float offsetY, bool linearBlend)
{
    auto* memoryTexture = dynamic_cast<MemoryImage*>(texture);
    for (int i = 0; i < count; ++i) {
        TriangleVertex strip[3];
        bool vertexColors = false;
        for (int j = 0; j < 3; ++j) {
            // The offset is added to a copy, so the caller's triangles can be drawn again
            // elsewhere.
            strip[j] = triangles[i][j];
            strip[j].mX += offsetX;
            strip[j].mY += offsetY;
            // Decided afresh for each triangle: one vertex with a nonzero colour turns vertex
            // colours on for all three, and three zeros mean the triangle has none.
            vertexColors = vertexColors || strip[j].mColor != 0;
        }
        RasterizeTriangleStrip(clip, tint, strip, 3, memoryTexture, pixels, pitch, targetFormat,
                               linearBlend, vertexColors);
    }
}

} // namespace Kite
