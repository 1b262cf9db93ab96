#pragma once

#include "framework/graphics/Color.h"
#include "framework/graphics/ImageAnimation.h"
#include "framework/graphics/KiteMatrix3.h"
#include "framework/graphics/Point.h"
#include "framework/graphics/Rect.h"
#include "framework/graphics/Span.h"
#include "framework/graphics/TriangleVertex.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Kite {

// The drawing mode of every operation: alpha blending or adding.
enum DrawMode
{
    DRAWMODE_NORMAL = 0,
    DRAWMODE_ADDITIVE = 1,
};

// The interface of every picture: its size, the cel grid of a sprite strip, the animation of an
// animated resource, and the drawing operations that the drawing context calls. This base draws
// nothing; memory images draw in software and display images on the screen.
//
// Operations with a clip argument clip against it themselves; the others (fills, outline,
// clear, lines, spans, Blt, BltFlipped) receive rectangles and positions that the caller has
// already clipped to this image.
class Image
{
public:
    Image() = default;
    // Copies the size, the cel grid and the animation; the copy is not drawn and has no path.
    Image(const Image& other);
    Image& operator=(const Image&) = delete;
    virtual ~Image();

    // This image is the screen of a display that draws in 3D (a display image overrides it).
    virtual bool Is3DScreen() const { return false; }

    virtual bool FillPolygon(const Point* vertices, int vertexCount, const Rect& clip,
                             const Color& color, int drawMode, int offsetX, int offsetY);
    virtual void FillRect(const Rect& rect, const Color& color, int drawMode);
    // Outlines rect.w + 1 by rect.h + 1 pixels with four fills.
    virtual void DrawRect(const Rect& rect, const Color& color, int drawMode);
    virtual void ClearRect(const Rect& rect);
    virtual void DrawLine(double x0, double y0, double x1, double y1, const Color& color,
                          int drawMode);
    virtual void DrawLineAntialiased(double x0, double y0, double x1, double y1, const Color& color,
                                     int drawMode);
    // Each span becomes a one-pixel-high fill.
    virtual void FillSpans(const Span* spans, int count, const Color& color, int drawMode);
    virtual void FillSpansMasked(const Span* spans, int count, const Color& color, int drawMode,
                                 const uint8_t* coverage, int coverageX, int coverageY,
                                 int coverageWidth, int coverageHeight);
    virtual void Blt(Image* source, int x, int y, const Rect& sourceRect, const Color& tint,
                     int drawMode);
    virtual void BltSubpixel(Image* source, float x, float y, const Rect& sourceRect,
                             const Rect& clip, const Color& tint, int drawMode);
    virtual void BltWithRotation(Image* source, float x, float y, const Rect& sourceRect,
                                 const Rect& clip, const Color& tint, int drawMode, double angle,
                                 float centerX, float centerY);
    virtual void StretchBlt(Image* source, const Rect& destination, const Rect& sourceRect,
                            const Rect& clip, const Color& tint, int drawMode, bool fastStretch);
    virtual void BltTransformed(Image* source, float x, float y, const KiteMatrix3& matrix,
                                const Rect& clip, const Color& tint, int drawMode,
                                const Rect& sourceRect, bool linearBlend);
    virtual void DrawTexturedTriangles(Image* texture, const TriangleVertex (*triangles)[3],
                                       int triangleCount, const Rect& clip, const Color& tint,
                                       int drawMode, float offsetX, float offsetY,
                                       bool linearBlend);
    virtual void BltFlipped(Image* source, int x, int y, const Rect& sourceRect, const Color& tint,
                            int drawMode);
    virtual void StretchBltFlipped(Image* source, const Rect& destination, const Rect& sourceRect,
                                   const Rect& clip, const Color& tint, int drawMode,
                                   bool fastStretch);

    // Takes the other image's cel grid and a deep copy of its animation (or none).
    void CopyAttributes(const Image& other);

    int GetWidth() const { return mWidth; }
    int GetHeight() const { return mHeight; }
    // The cel grid comes from data and may hold 0; a value below 1 counts as 1.
    int GetCelWidth() const;
    int GetCelHeight() const;
    // The rectangle of a cel; the column and row are not range-checked.
    Rect GetCelRect(int column, int row) const;

    bool mDrawn = false; // set by every blit that reads this image; never cleared
    std::string mFilePath;
    int mWidth = 0;
    int mHeight = 0;
    int mRows = 1;
    int mColumns = 1;
    std::unique_ptr<ImageAnimation> mAnimation;
};

// The shared empty image (0 x 0): the destination of a drawing context made without an image.
Image& GetEmptyImage();
// The shared empty string of the display code.
const std::string& GetEmptyString();

} // namespace Kite
