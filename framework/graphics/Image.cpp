/*
 * Supplies the base behaviour behind every picture: drawing operations that do nothing, plus the
 * size, cel grid and animation data that derived images share. Outlines and spans are the
 * exception, since they are broken into calls of the virtual FillRect, so a derived image that
 * overrides only that one gets both. The cel rectangle is computed from the cel width and height
 * on each call, so it follows later changes of the size or grid.
 */
#include "framework/graphics/Image.h"

namespace Kite {

Image::Image(const Image& other)
    : mWidth(other.mWidth), mHeight(other.mHeight), mRows(other.mRows), mColumns(other.mColumns)
{
    // The record is held by a unique_ptr and so must be cloned; a source without animation leaves
    // this one null.
    if (other.mAnimation)
        mAnimation = std::make_unique<ImageAnimation>(*other.mAnimation);
}

Image::~Image() = default;

bool Image::FillPolygon(const Point*, int, const Rect&, const Color&, int, int, int)
{
    return false;
}

void Image::FillRect(const Rect&, const Color&, int) {}

void Image::DrawRect(const Rect& r, const Color& color, int drawMode)
{
    // The rows take the corners and the columns start one pixel lower, so with width and height of
    // at least 1 no pixel is blended twice. For (10, 20, 4, 3) the rows are y = 20 and 23 over x =
    // 10 to 14, the columns x = 10 and 14 over y = 21 to 22.
    FillRect(Rect(r.mX, r.mY, r.mWidth + 1, 1), color, drawMode);
    FillRect(Rect(r.mX, r.mY + r.mHeight, r.mWidth + 1, 1), color, drawMode);
    FillRect(Rect(r.mX, r.mY + 1, 1, r.mHeight - 1), color, drawMode);
    FillRect(Rect(r.mX + r.mWidth, r.mY + 1, 1, r.mHeight - 1), color, drawMode);
}

void Image::ClearRect(const Rect&) {}

void Image::DrawLine(double, double, double, double, const Color&, int) {}

void Image::DrawLineAntialiased(double, double, double, double, const Color&, int) {}

void Image::FillSpans(const Span* spans, int count, const Color& color, int drawMode)
{
    for (int i = 0; i < count; ++i)
        FillRect(Rect(spans[i].mX, spans[i].mY, spans[i].mWidth, 1), color, drawMode);
}

void Image::FillSpansMasked(const Span*, int, const Color&, int, const uint8_t*, int, int, int, int)
{
}

void Image::Blt(Image*, int, int, const Rect&, const Color&, int) {}

void Image::BltSubpixel(Image*, float, float, const Rect&, const Rect&, const Color&, int) {}

void Image::BltWithRotation(Image*, float, float, const Rect&, const Rect&, const Color&, int,
                            double, float, float)
{
}

void Image::StretchBlt(Image*, const Rect&, const Rect&, const Rect&, const Color&, int, bool) {}

void Image::BltTransformed(Image*, float, float, const KiteMatrix3&, const Rect&, const Color&, int,
                           const Rect&, bool)
{
}

void Image::DrawTexturedTriangles(Image*, const TriangleVertex (*)[3], int, const Rect&,
                                  const Color&, int, float, float, bool)
{
}

void Image::BltFlipped(Image*, int, int, const Rect&, const Color&, int) {}

void Image::StretchBltFlipped(Image*, const Rect&, const Rect&, const Rect&, const Color&, int,
                              bool)
{
}

void Image::CopyAttributes(const Image& other)
{
    // The size stays this image's own, so the copied grid divides this width and height.
    mRows = other.mRows;
    mColumns = other.mColumns;
    if (other.mAnimation)
        mAnimation = std::make_unique<ImageAnimation>(*other.mAnimation);
    else
        mAnimation.reset();
}

int Image::GetCelWidth() const
{
    // Integer division drops the remainder: 100 pixels in 3 columns give cels of 33, and the last
    // pixel column belongs to none.
    return mWidth / (mColumns < 1 ? 1 : mColumns);
}

int Image::GetCelHeight() const
{
    return mHeight / (mRows < 1 ? 1 : mRows);
}

Rect Image::GetCelRect(int column, int row) const
{
    const int celWidth = GetCelWidth();
    const int celHeight = GetCelHeight();
    return Rect(column * celWidth, row * celHeight, celWidth, celHeight);
}

Image& GetEmptyImage()
{
    // Built on the first call and handed out by mutable reference, so all callers share one
    // object.
    static Image image;
    return image;
}

const std::string& GetEmptyString()
{
    static const std::string text;
    return text;
}

} // namespace Kite
