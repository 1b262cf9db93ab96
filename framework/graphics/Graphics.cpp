/*
 * Turns drawing calls in local coordinates into operations on a destination image. The translation
 * is added first; then a call either cuts its rectangle to the clip itself or hands the clip down,
 * along with the colour or tint and the draw mode of the current state. The image overloads fill
 * in defaults and funnel into a few that reach the destination. Text goes to the current font,
 * with word wrapping built on the colour-coded strings. Temporary changes of state are bracketed
 * by PushState and PopState, or made on a copied Graphics.
 */
#include "framework/graphics/Graphics.h"

#include "framework/graphics/Font.h"
#include "framework/graphics/Image.h"
#include "framework/graphics/Transform.h"
#include "framework/graphics/WordWrap.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <utility>

namespace Kite {

bool IsThreeDScreen(const Image* destination)
{
    return destination && destination->Is3DScreen();
}

Graphics::Graphics(Image* destination)
{
    // A null destination is replaced by the shared empty image, so the size can be read here and
    // in SetClipRect without a null test.
    mDestImage = destination ? destination : &GetEmptyImage();
    mClipRect = Rect(0, 0, mDestImage->mWidth, mDestImage->mHeight);
    mIs3D = IsThreeDScreen(mDestImage);
}

Graphics::Graphics() : Graphics(nullptr) {}

// Only the GraphicsState base is copied; what Graphics adds itself starts at its defaults instead
// of being taken from the other object.
Graphics::Graphics(const Graphics& other) : GraphicsState(other) {}

Graphics::~Graphics() = default;

Graphics* Graphics::Clone() const
{
    return new Graphics(*this);
}

void Graphics::PushState()
{
    mStateStack.push_front(*this);
}

void Graphics::PopState()
{
    // A PopState without a matching PushState leaves the current state as it is.
    if (mStateStack.empty())
        return;
    // The state must be copied before the pop, which destroys the element that front() refers to.
    CopyFrom(mStateStack.front());
    mStateStack.pop_front();
}

// Replaces the scale, where Translate accumulates. DrawImage subtracts the origin from an already
// translated position, so the origin is in destination pixels and does not move with the
// translation.
void Graphics::SetScale(float scaleX, float scaleY, float originX, float originY)
{
    mScaleX = scaleX;
    mScaleY = scaleY;
    mScaleOrigX = originX;
    mScaleOrigY = originY;
}

void Graphics::Translate(float dx, float dy)
{
    mTransX += dx;
    mTransY += dy;
}

namespace {

// A translated coordinate back in whole pixels; one beyond the range of int (a position read
// from a file near its limits) stops at the limit instead of overflowing.
int ToPixel(float value)
{
    constexpr float kLargest = 2147483520.0f; // the largest float below 2^31
    // Written as a negated comparison so that NaN lands here too; it becomes 0, since converting
    // it to int is undefined.
    if (!(value > -kLargest))
        return value != value ? 0 : -static_cast<int>(kLargest);
    if (value >= kLargest)
        return static_cast<int>(kLargest);
    // The cast drops the fraction towards zero: 15.6 becomes 15 and -0.5 becomes 0, not -1.
    return static_cast<int>(value);
}

} // namespace

int Graphics::T(int x) const
{
    return ToPixel(mTransX + static_cast<float>(x));
}

int Graphics::TY(int y) const
{
    return ToPixel(mTransY + static_cast<float>(y));
}

Color Graphics::Tint() const
{
    // White stands for "no tint" while colorizing is off; mColor still applies to fills, lines and
    // text then.
    return mColorizeImages ? mColor : Color::White;
}

bool Graphics::SourceInside(const Image* image, const Rect& source) const
{
    // A source that ends exactly on the image's edge passes: x 8 with width 8 fits an image 16
    // wide.
    return source.mX + source.mWidth <= image->mWidth &&
           source.mY + source.mHeight <= image->mHeight;
}

// Starts from the whole destination rather than the present clip, so it can widen a clip that was
// narrowed before. The position is translated, the size is taken as given.
void Graphics::SetClipRect(int x, int y, int width, int height)
{
    mClipRect = Rect::Intersection(Rect(T(x), TY(y), width, height),
                                   Rect(0, 0, mDestImage->mWidth, mDestImage->mHeight));
}

// Starts from the present clip, so it can only narrow it. Code that draws inside a caller's area
// uses this one to stay within the caller's limits.
void Graphics::IntersectClip(int x, int y, int width, int height)
{
    mClipRect = Rect::Intersection(Rect(T(x), TY(y), width, height), mClipRect);
}

void Graphics::ClearRect(int width, int height)
{
    const Rect r = Rect::Intersection(Rect(T(0), TY(0), width, height), mClipRect);
    if (r.mWidth > 0 && r.mHeight > 0)
        mDestImage->ClearRect(r);
}

void Graphics::FillRect(int x, int y, int width, int height)
{
    // Alpha 0 ends the call here whatever the draw mode, before the destination hears of it.
    if (mColor.mAlpha == 0)
        return;
    const Rect r = Rect::Intersection(Rect(T(x), TY(y), width, height), mClipRect);
    if (r.mWidth > 0 && r.mHeight > 0)
        mDestImage->FillRect(r, mColor, mDrawMode);
}

void Graphics::DrawRect(int x, int y, int width, int height)
{
    if (mColor.mAlpha == 0)
        return;
    // The outline covers one column and one row more than the size says: width 10 touches columns
    // x to x + 10.
    const Rect outline(T(x), TY(y), width + 1, height + 1);
    const Rect& c = mClipRect;
    // A negative size lies "inside" by the corner test, but its sides are no rectangles: only
    // the clipped fills below may draw it.
    if (width >= 0 && height >= 0 && outline.mX >= c.mX && outline.mY >= c.mY &&
        outline.mX + outline.mWidth <= c.mX + c.mWidth &&
        outline.mY + outline.mHeight <= c.mY + c.mHeight) {
        mDestImage->DrawRect(Rect(outline.mX, outline.mY, width, height), mColor, mDrawMode);
        return;
    }
    // The top and bottom rows take the corners, and the sides start one row lower and stop one row
    // short, so a translucent colour is not laid twice on a corner. A 4 by 3 outline has rows 5
    // pixels wide at y and y + 3, and sides 2 pixels high between them.
    FillRect(x, y, width + 1, 1);
    FillRect(x, y + height, width + 1, 1);
    FillRect(x, y + 1, 1, height - 1);
    FillRect(x + width, y + 1, 1, height - 1);
}

namespace {

// Clips a line against the clip rectangle: against the left and right edges with the
// endpoints ordered by x, then against the top and bottom with them ordered by y. The right
// and bottom endpoints move to the last column and row inside. False when nothing is left.
bool ClipLine(const Rect& clip, double& x0, double& y0, double& x1, double& y1)
{
    // Clips along one axis, a, and moves the other coordinate, b, along the slope. The parameters
    // are references, so the swap also exchanges the caller's endpoints and a line may come back
    // reversed.
    const auto clipAxis = [](double& a0, double& b0, double& a1, double& b1, double low,
                             double high) {
        if (a0 > a1) {
            std::swap(a0, a1);
            std::swap(b0, b1);
        }
        if (low > a0) {
            // Past this test a1 is larger than a0, so the division is never by zero; a line at
            // right angles to the axis is either rejected or left alone.
            if (low > a1)
                return false;
            b0 += (low - a0) * (b1 - b0) / (a1 - a0);
            a0 = low;
        }
        if (high <= a1) {
            if (high <= a0)
                return false;
            // The high edge lies outside the clip, so the end moves to the pixel before it. With
            // high 100, a line from (50, 0) to (150, 100) gets b1 = 100 + (99 - 150) * 100 / 100 =
            // 49 and ends at (99, 49).
            b1 += (high - 1 - a1) * (b1 - b0) / (a1 - a0);
            a1 = high - 1;
        }
        return true;
    };
    // The second pass works on the line as the first one shortened it, with the roles of x and y
    // exchanged. The edges are added in double, so they cannot overflow int.
    return clipAxis(x0, y0, x1, y1, clip.mX, static_cast<double>(clip.mX) + clip.mWidth) &&
           clipAxis(y0, x0, y1, x1, clip.mY, static_cast<double>(clip.mY) + clip.mHeight);
}

} // namespace

void Graphics::DrawLine(int x0, int y0, int x1, int y1)
{
    // The endpoints keep the fraction of the translation; they do not go through ToPixel as
    // rectangles do.
    double ax = static_cast<double>(x0) + mTransX;
    double ay = static_cast<double>(y0) + mTransY;
    double bx = static_cast<double>(x1) + mTransX;
    double by = static_cast<double>(y1) + mTransY;
    if (ClipLine(mClipRect, ax, ay, bx, by))
        mDestImage->DrawLine(ax, ay, bx, by, mColor, mDrawMode);
}

// ---- Images ----

void Graphics::DrawImage(Image* image, int x, int y)
{
    // With a scale set, the overload with a source rectangle does the work, since it holds the
    // stretching code.
    if (mScaleX != 1 || mScaleY != 1) {
        DrawImage(image, x, y, Rect(0, 0, image->mWidth, image->mHeight));
        return;
    }
    const int tx = T(x);
    const int ty = TY(y);
    const Rect d = Rect::Intersection(Rect(tx, ty, image->mWidth, image->mHeight), mClipRect);
    // What the clip cuts off at the left or top is skipped in the source as well: an image at tx
    // -3 with the clip starting at 0 is drawn at 0 from source column 3.
    if (d.mWidth > 0 && d.mHeight > 0)
        mDestImage->Blt(image, d.mX, d.mY, Rect(d.mX - tx, d.mY - ty, d.mWidth, d.mHeight), Tint(),
                        mDrawMode);
}

void Graphics::DrawImage(Image* image, int x, int y, const Rect& source)
{
    // A source reaching beyond the image draws nothing at all; it is not cut down to the part that
    // exists.
    if (!SourceInside(image, source))
        return;
    const int tx = T(x);
    const int ty = TY(y);
    if (mScaleX == 1 && mScaleY == 1) {
        const Rect d = Rect::Intersection(Rect(tx, ty, source.mWidth, source.mHeight), mClipRect);
        if (d.mWidth > 0 && d.mHeight > 0)
            mDestImage->Blt(image, d.mX, d.mY,
                            Rect(source.mX + d.mX - tx, source.mY + d.mY - ty, d.mWidth, d.mHeight),
                            Tint(), mDrawMode);
        return;
    }
    // Sizes round up and positions round down, each on its own. At scale 1.5 a source 15 wide
    // becomes 23 pixels, and tx 11 with origin 10 lands at floor(1 * 1.5) + 10 = 11. The clip goes
    // along uncut, because a clipped stretch no longer maps to whole source pixels.
    const float height = std::ceil(static_cast<float>(source.mHeight) * mScaleY);
    const float width = std::ceil(static_cast<float>(source.mWidth) * mScaleX);
    const Rect d(static_cast<int>(std::floor((static_cast<float>(tx) - mScaleOrigX) * mScaleX) +
                                  mScaleOrigX),
                 static_cast<int>(std::floor((static_cast<float>(ty) - mScaleOrigY) * mScaleY) +
                                  mScaleOrigY),
                 static_cast<int>(width), static_cast<int>(height));
    mDestImage->StretchBlt(image, d, source, mClipRect, Tint(), mDrawMode, mFastStretch);
}

// Draws at the source's own size and ignores the scale. For a source 10 wide at tx -3 and a clip
// from 0, 7 columns remain: kept starts at 0 + 10 - 3 - 7 = 0, so source columns 7 to 9, which
// would have landed left of the clip, are left out.
void Graphics::DrawImageMirror(Image* image, int x, int y, const Rect& source)
{
    if (!SourceInside(image, source))
        return;
    const int tx = T(x);
    const int ty = TY(y);
    const Rect d = Rect::Intersection(Rect(tx, ty, source.mWidth, source.mHeight), mClipRect);
    if (d.mWidth <= 0 || d.mHeight <= 0)
        return;
    // The source keeps the columns that land in D, counted from its right edge.
    const Rect kept(source.mX + source.mWidth - (d.mX - tx) - d.mWidth, source.mY + d.mY - ty,
                    d.mWidth, d.mHeight);
    mDestImage->BltFlipped(image, d.mX, d.mY, kept, Tint(), mDrawMode);
}

void Graphics::DrawImage(Image* image, const Rect& destination, const Rect& source, bool mirror)
{
    if (!mirror) {
        DrawImage(image, destination, source);
        return;
    }
    mDestImage->StretchBltFlipped(
        image, Rect(T(destination.mX), TY(destination.mY), destination.mWidth, destination.mHeight),
        source, mClipRect, Tint(), mDrawMode, mFastStretch);
}

// The destination rectangle alone sets the size: the scale is not applied, and the source is not
// tested against the image as in the positioned overload.
void Graphics::DrawImage(Image* image, const Rect& destination, const Rect& source)
{
    mDestImage->StretchBlt(
        image, Rect(T(destination.mX), TY(destination.mY), destination.mWidth, destination.mHeight),
        source, mClipRect, Tint(), mDrawMode, mFastStretch);
}

void Graphics::DrawImage(Image* image, int x, int y, int width, int height)
{
    mDestImage->StretchBlt(image, Rect(T(x), TY(y), width, height),
                           Rect(0, 0, image->mWidth, image->mHeight), mClipRect, Tint(), mDrawMode,
                           mFastStretch);
}

void Graphics::DrawImageSubpixel(Image* image, float x, float y)
{
    DrawImageSubpixel(image, x, y, Rect(0, 0, image->mWidth, image->mHeight));
}

void Graphics::DrawImageSubpixel(Image* image, float x, float y, const Rect& source)
{
    // The float position is passed on without ToPixel, so the fraction reaches the destination,
    // which is also given the clip.
    mDestImage->BltSubpixel(image, mTransX + x, mTransY + y, source, mClipRect, Tint(), mDrawMode);
}

void Graphics::DrawImageRotated(Image* image, int x, int y, double angle)
{
    DrawImageRotated(image, x, y, angle, Rect(0, 0, image->mWidth, image->mHeight));
}

void Graphics::DrawImageRotated(Image* image, int x, int y, double angle, const Rect& source)
{
    // The halves are whole numbers here: a source 5 wide turns about 2, where the sub-pixel
    // overload uses 2.5.
    DrawImageRotated(image, x, y, angle, source.mWidth / 2, source.mHeight / 2, source);
}

void Graphics::DrawImageRotated(Image* image, int x, int y, double angle, int centerX, int centerY)
{
    DrawImageRotated(image, x, y, angle, centerX, centerY,
                     Rect(0, 0, image->mWidth, image->mHeight));
}

void Graphics::DrawImageRotated(Image* image, int x, int y, double angle, int centerX, int centerY,
                                const Rect& source)
{
    DrawImageRotatedSubpixel(image, static_cast<float>(x), static_cast<float>(y), angle,
                             static_cast<float>(centerX), static_cast<float>(centerY), source);
}

void Graphics::DrawImageRotatedSubpixel(Image* image, float x, float y, double angle)
{
    DrawImageRotatedSubpixel(image, x, y, angle, Rect(0, 0, image->mWidth, image->mHeight));
}

void Graphics::DrawImageRotatedSubpixel(Image* image, float x, float y, double angle,
                                        const Rect& source)
{
    DrawImageRotatedSubpixel(image, x, y, angle, 0.5f * static_cast<float>(source.mWidth),
                             0.5f * static_cast<float>(source.mHeight), source);
}

void Graphics::DrawImageRotatedSubpixel(Image* image, float x, float y, double angle, float centerX,
                                        float centerY)
{
    DrawImageRotatedSubpixel(image, x, y, angle, centerX, centerY,
                             Rect(0, 0, image->mWidth, image->mHeight));
}

// All rotated overloads end here. The translation is added to the position only; the centre is
// passed on unchanged.
void Graphics::DrawImageRotatedSubpixel(Image* image, float x, float y, double angle, float centerX,
                                        float centerY, const Rect& source)
{
    mDestImage->BltWithRotation(image, mTransX + x, mTransY + y, source, mClipRect, Tint(),
                                mDrawMode, angle, centerX, centerY);
}

void Graphics::DrawImageMatrix(Image* image, const KiteMatrix3& matrix, const Rect& source, float x,
                               float y)
{
    mDestImage->BltTransformed(image, mTransX + x, mTransY + y, matrix, mClipRect, Tint(),
                               mDrawMode, source, mLinearBlend);
}

void Graphics::DrawImageTransform(Image* image, const Transform& transform, float x, float y)
{
    DrawImageTransformGeneral(image, transform, Rect(0, 0, image->mWidth, image->mHeight), x, y,
                              false);
}

void Graphics::DrawImageTransformSubpixel(Image* image, const Transform& transform,
                                          const Rect& source, float x, float y)
{
    DrawImageTransformGeneral(image, transform, source, x, y, true);
}

// Picks the simplest operation that the transform's flags allow: matrix, rotation, mirror or
// stretch, plain copy. Half the source size is taken off the position, so x and y name where the
// centre of the source goes, not its corner.
void Graphics::DrawImageTransformGeneral(Image* image, const Transform& t, const Rect& source,
                                         float x, float y, bool subpixel)
{
    const float hw = 0.5f * static_cast<float>(source.mWidth);
    const float hh = 0.5f * static_cast<float>(source.mHeight);
    // On a 3D destination a sub-pixel request takes the matrix route even for a plain move. The
    // matrix route has no whole-pixel form, so a complex transform keeps its fractions although
    // subpixel is false.
    if (t.mComplex || (mIs3D && subpixel)) {
        DrawImageMatrix(image, t.GetMatrix(), source, x, y);
    } else if (t.mHasRotation) {
        // The pre-translation happens before the turn, so it shifts the pivot within the source
        // the opposite way. For a source 20 wide, a pre-translation of 4 and x 100, cx is 10 - 4 =
        // 6 and px is 100 - 6 + 0.5 = 94.5; cut to 94, the pivot falls on 94 + 6 = 100.
        const float cx = hw - t.mPreTranslateX;
        const float cy = hh - t.mPreTranslateY;
        const float px = t.mPostTranslateX + x - cx + 0.5f;
        const float py = t.mPostTranslateY + y - cy + 0.5f;
        if (subpixel)
            DrawImageRotatedSubpixel(image, px, py, t.mRotation, cx, cy, source);
        else
            DrawImageRotated(image, static_cast<int>(px), static_cast<int>(py), t.mRotation,
                             static_cast<int>(cx), static_cast<int>(cy), source);
    } else if (t.mHasScale) {
        // An exact flip without any vertical scale needs no stretching and can be copied pixel by
        // pixel.
        if (t.mScaleX == -1 && t.mScaleY == 1) {
            DrawImageMirror(
                image, static_cast<int>(t.mPreTranslateX + x + t.mPostTranslateX - hw + 0.5f),
                static_cast<int>(t.mPreTranslateY + y + t.mPostTranslateY - hh + 0.5f), source);
        } else {
            // A mirrored stretch (x scale -1) covers the box of the unmirrored one; taken as
            // -1 times the half width it would have a negative width and never draw.
            const bool mirror = t.mScaleX == -1;
            // These are half the drawn sizes, so the box lies evenly around the translated point:
            // a source 20 wide at scale 1.5 gives a = 15, and around 100 the box runs from 85 with
            // width 30.
            const float a = (mirror ? 1.0f : t.mScaleX) * hw;
            const float b = t.mScaleY * hh;
            DrawImage(image,
                      Rect(static_cast<int>(t.mPostTranslateX + x - a),
                           static_cast<int>(t.mPostTranslateY + y - b), static_cast<int>(2 * a),
                           static_cast<int>(2 * b)),
                      source, mirror);
        }
    } else {
        // The 0.5 makes the cast below round to the nearest pixel for positions above 0: a source
        // 4 wide at x 10.7 gives 9.2 and is drawn at 9.
        const float px = t.mPreTranslateX + x + t.mPostTranslateX - hw + 0.5f;
        const float py = t.mPreTranslateY + y + t.mPostTranslateY - hh + 0.5f;
        if (subpixel)
            DrawImageSubpixel(image, px, py, source);
        else
            DrawImage(image, static_cast<int>(px), static_cast<int>(py), source);
    }
}

void Graphics::DrawImageNineGrid(const Rect& destination, Image* image)
{
    DrawImageNineGrid(Rect(0, 0, image->mWidth, image->mHeight), destination, image);
}

// Draws the four corners at their own size and repeats the edges and the middle as tiles, without
// stretching them, to fill the destination.
void Graphics::DrawImageNineGrid(const Rect& s, const Rect& d, Image* image)
{
    // A source of at least one pixel each way also keeps mw and mh at 1 or more, which the
    // divisions below rely on.
    if (s.mWidth <= 0 || s.mHeight <= 0)
        return;
    // The remainder of the division goes to the middle part: a source 11 wide splits into 3, 5 and
    // 3.
    const int cw = s.mWidth / 3;
    const int ch = s.mHeight / 3;
    const int mw = s.mWidth - 2 * cw;
    const int mh = s.mHeight - 2 * ch;
    const int right = d.mX + d.mWidth - cw;
    const int bottom = d.mY + d.mHeight - ch;
    const int sourceRight = s.mX + cw + mw;
    const int sourceBottom = s.mY + ch + mh;

    DrawImage(image, d.mX, d.mY, Rect(s.mX, s.mY, cw, ch));
    DrawImage(image, right, d.mY, Rect(sourceRight, s.mY, cw, ch));
    DrawImage(image, d.mX, bottom, Rect(s.mX, sourceBottom, cw, ch));
    DrawImage(image, right, bottom, Rect(sourceRight, sourceBottom, cw, ch));

    // Rounded up so that the tiles reach the far corner: for that source and a destination 30
    // wide, (30 - 6 + 4) / 5 = 5 tiles cover 25 pixels of the 24 needed, and the clip cuts the
    // last one. When the corners leave no room the count is 0 or less and the loops do not run.
    const int columns = (d.mWidth - 2 * cw + mw - 1) / mw;
    const int rows = (d.mHeight - 2 * ch + mh - 1) / mh;
    {
        // A copy carries the narrowed clip, so this object's own clip needs no restoring and the
        // tiles cannot run over the corners.
        Graphics edges(*this);
        edges.IntersectClip(d.mX + cw, d.mY, d.mWidth - 2 * cw, d.mHeight);
        for (int i = 0; i < columns; ++i) {
            edges.DrawImage(image, d.mX + cw + i * mw, d.mY, Rect(s.mX + cw, s.mY, mw, ch));
            edges.DrawImage(image, d.mX + cw + i * mw, bottom,
                            Rect(s.mX + cw, sourceBottom, mw, ch));
        }
    }
    {
        Graphics edges(*this);
        edges.IntersectClip(d.mX, d.mY + ch, d.mWidth, d.mHeight - 2 * ch);
        for (int j = 0; j < rows; ++j) {
            edges.DrawImage(image, d.mX, d.mY + ch + j * mh, Rect(s.mX, s.mY + ch, cw, mh));
            edges.DrawImage(image, right, d.mY + ch + j * mh, Rect(sourceRight, s.mY + ch, cw, mh));
        }
    }
    // The middle is limited in both directions, so the last column and row of tiles stop short of
    // the edges drawn above.
    Graphics centre(*this);
    centre.IntersectClip(d.mX + cw, d.mY + ch, d.mWidth - 2 * cw, d.mHeight - 2 * ch);
    for (int i = 0; i < columns; ++i)
        for (int j = 0; j < rows; ++j)
            centre.DrawImage(image, d.mX + cw + i * mw, d.mY + ch + j * mh,
                             Rect(s.mX + cw, s.mY + ch, mw, mh));
}

namespace {

// The cel grid as drawn: a count below 1 (rows and columns come from data) counts as 1.
int GridCount(int count)
{
    return count < 1 ? 1 : count;
}

} // namespace

void Graphics::DrawImageCel(Image* image, int x, int y, int cel)
{
    const int columns = GridCount(image->mColumns);
    // Cels are numbered along the rows: with 4 columns, cel 6 is column 2 of row 1.
    DrawImageCel(image, x, y, cel % columns, cel / columns);
}

void Graphics::DrawImageCel(Image* image, const Rect& destination, int cel)
{
    const int columns = GridCount(image->mColumns);
    DrawImageCel(image, destination, cel % columns, cel / columns);
}

void Graphics::DrawImageCel(Image* image, int x, int y, int column, int row)
{
    // Cels outside the grid draw nothing. This also catches negative cel numbers: with 4 columns,
    // -1 splits into column -1 and row 0.
    if (row < 0 || row >= GridCount(image->mRows) || column < 0 ||
        column >= GridCount(image->mColumns))
        return;
    DrawImage(image, x, y, image->GetCelRect(column, row));
}

void Graphics::DrawImageCel(Image* image, const Rect& destination, int column, int row)
{
    if (row < 0 || row >= GridCount(image->mRows) || column < 0 ||
        column >= GridCount(image->mColumns))
        return;
    DrawImage(image, destination, image->GetCelRect(column, row));
}

// ---- Text ----

void Graphics::DrawString(const std::string& text, int x, int y)
{
    if (mFont)
        mFont->DrawString(this, x, y, text, mColor, mClipRect);
}

namespace {

// A character that is no hex digit counts as 0, so a malformed escape still yields a colour.
int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return 0;
}

int PackedColor(const Color& color)
{
    return static_cast<int>(color.ToARGB());
}

} // namespace

// Draws or measures a range of the text and returns its width. A caret, six hex digits and a
// closing character change the colour, "oldclr" in place of the digits brings back restoreColor,
// and a double caret writes one caret. When drawing, mColor keeps the last colour set, so a caller
// that needs the old one must save it.
int Graphics::DrawColorCodedString(const std::string& text, int x, int y, int width,
                                   int justification, bool draw, int offset, int length,
                                   int restoreColor)
{
    assert(mFont && "text operations need a font");
    if (restoreColor == -1)
        restoreColor = PackedColor(mColor);
    if (draw) {
        // The measuring pass runs with draw false, so it changes no colour and does not measure
        // again. With width 100 and 40 measured, centred text moves by 30 and right-aligned text
        // by 60.
        const int measured =
            DrawColorCodedString(text, x, y, width, -1, false, offset, length, restoreColor);
        if (justification == 0)
            x += (width - measured) / 2;
        else if (justification == 1)
            x += width - measured;
    }

    const int size = static_cast<int>(text.size());
    // A negative length, or one that runs past the text, means up to the end of the string.
    const int end = length >= 0 && offset + length <= size ? offset + length : size;
    std::string segment;
    int widthSoFar = 0;
    // Draws the collected run in the present colour and steps over its width. It must run before a
    // colour change, or text ahead of the escape would take the new colour.
    const auto flush = [&]() {
        if (draw && mFont)
            mFont->DrawString(this, x + widthSoFar, y, segment, mColor, mClipRect);
        widthSoFar += mFont->StringWidth(segment);
        segment.clear();
    };
    for (int i = offset; i < end;) {
        if (text[i] != '^' || !mWriteColoredString) {
            segment += text[i++];
            continue;
        }
        if (i + 1 < end && text[i + 1] == '^') {
            segment += '^';
            i += 2;
            continue;
        }
        // An escape takes 8 characters: with end 10, one starting at 2 still fits. Text collected
        // before the break is still drawn by the last flush.
        if (i > end - 8)
            break; // too short for an escape: the rest is dropped
        int value = 0;
        // No hex digit is an "o", so the first character tells the two forms apart; another word
        // starting with "o" gives black.
        if (text[i + 1] == 'o')
            value = text.compare(i + 1, 6, "oldclr") == 0 ? restoreColor : 0;
        else
            for (int k = 1; k <= 6; ++k)
                value = value * 16 + HexDigit(text[i + k]);
        flush();
        // The alpha stays that of the current colour, so text drawn translucent remains so across
        // its escapes.
        if (draw)
            mColor = Color((value >> 16) & 0xFF, (value >> 8) & 0xFF, value & 0xFF, mColor.mAlpha);
        i += 8;
    }
    flush();
    return widthSoFar;
}

int Graphics::DrawWordWrappedInRect(const Rect& rect, const std::string& text, int lineSpacing,
                                    int justification)
{
    assert(mFont && "text operations need a font");
    // Escapes change mColor and the change carries over into the next line; the saved colour is
    // put back only after the last one.
    const Color saved = mColor;
    int restore = PackedColor(mColor);
    // Opaque white would otherwise pack to -1. Dropping the alpha loses nothing, because escapes
    // take their alpha from mColor.
    if (mColor.mAlpha == 255)
        restore &= 0x00FFFFFF; // never the -1 that means "none"
    // The first baseline lies below the top of the rectangle by the ascent without its padding, so
    // the glyphs themselves begin at the top.
    int offset = mFont->GetAscent() - mFont->GetAscentPadding();
    if (lineSpacing == -1)
        lineSpacing = mFont->GetLineSpacing();

    for (const WrappedLine& line : WrapText(text, mFont, rect.mWidth, mWriteColoredString)) {
        // A line that ended at a break is drawn only when its baseline lies near the clip.
        const int top = static_cast<int>(mTransY + static_cast<float>(rect.mY + offset));
        // The range reaches one line spacing below the clip, because glyphs rise above their
        // baseline and may still show there.
        const bool nearClip =
            top >= mClipRect.mY && top < mClipRect.mY + mClipRect.mHeight + lineSpacing;
        if (line.mLength > 0 && (!line.mAtBreak || nearClip))
            DrawColorCodedString(text, rect.mX, rect.mY + offset, rect.mWidth, justification, true,
                                 line.mStart, line.mLength, restore);
        offset += lineSpacing;
    }
    mColor = saved;
    // The loop has stepped one line too far, which is taken back before the descent is added. With
    // ascent 12, padding 2, height 16, spacing 18 and two lines, offset runs 10, 28, 46 and the
    // result is 46 - 18 + 4 = 32.
    return offset - lineSpacing + mFont->GetDescent();
}

int Graphics::DrawStringWordWrapped(const std::string& text, int x, int y, int width)
{
    assert(mFont && "text operations need a font");
    // Here y is the first baseline: the rectangle's top is raised by exactly what
    // DrawWordWrappedInRect adds back.
    return DrawWordWrappedInRect(
        Rect(x, y - mFont->GetAscent() + mFont->GetAscentPadding(), width, 0), text,
        mFont->GetLineSpacing(), -1);
}

int Graphics::MeasureWordWrappedHeight(int width, const std::string& text, int lineSpacing)
{
    // Goes through the same layout as real drawing, on a Graphics over the empty image, so the
    // height agrees with it and this object stays unchanged. Escapes are switched on whatever this
    // object's own setting.
    Graphics scratch;
    scratch.mFont = mFont;
    scratch.mWriteColoredString = true;
    return scratch.DrawWordWrappedInRect(Rect(0, 0, width, 0), text, lineSpacing, -1);
}

} // namespace Kite
