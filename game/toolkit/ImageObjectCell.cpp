/*
 * Plays animations cut from grid images and keeps two parallel vectors, mImages and mFrameLists,
 * in which one index stands for one strip. Adding and replacing a strip touch both, so the current
 * index can be used on either. Drawing and hit testing take the same path: CurrentImage checks the
 * index, ShownCell turns mFrame into a checked cell number, and that number is split into column
 * and row. A failed check ends in null or -1, which means nothing to draw or hit.
 */
#include "game/toolkit/ImageObjectCell.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "game/toolkit/TextUtils.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace Dulcetta3HelperLib {

namespace {

// Holds a grid count at 1 or more, so that the divisions by the column count in Draw and
// HitTestPixel cannot divide by zero.
int64_t GridCount(int value)
{
    return value < 1 ? 1 : value;
}

int64_t CellCount(const Kite::Image& image)
{
    // Multiplied in 64 bits, since the product of two large int counts could overflow int.
    return GridCount(image.mColumns) * GridCount(image.mRows);
}

} // namespace

ImageObjectCell::ImageObjectCell()
{
    mImages.clear();
    mCurrentImage = 0;
    mVisible = true;
    ResetAnimation();
}

ImageObjectCell::ImageObjectCell(const ImageObjectCell& other) : ImageObject()
{
    Reset();
    CopyStrips(other);
}

ImageObjectCell& ImageObjectCell::operator=(ImageObjectCell other)
{
    // The argument is a copy made before this line, so assigning an object to itself does not lose
    // its strips.
    Reset();
    CopyStrips(other);
    return *this;
}

ImageObjectCell::~ImageObjectCell() = default;

void ImageObjectCell::CopyStrips(const ImageObjectCell& other)
{
    mCurrentImage = other.mCurrentImage;
    mImages = other.mImages;
    mFrameLists = other.mFrameLists;
}

void ImageObjectCell::Reset()
{
    ResetAnimation();
    mImages.clear();
    mCurrentImage = 0;
    mVisible = true;
    // Clear is what empties mFrameLists here; without it, old lists would pair up with strips
    // added later.
    Clear();
    mImages.shrink_to_fit();
    mFrameLists.shrink_to_fit();
}

void ImageObjectCell::AddImage(Kite::Image* image, const char* frameList)
{
    if (!image)
        return;
    mImages.push_back(image);
    mFrameLists.push_back(Kite::ParseIntList(frameList));
    mSortOffset = GetHeight() / 2;
}

bool ImageObjectCell::SetImageAt(int index, Kite::Image* image, const char* frameList)
{
    if (!image || index < 0 || static_cast<size_t>(index) >= mImages.size())
        return false;
    mImages[index] = image;
    mFrameLists[index] = Kite::ParseIntList(frameList);
    mSortOffset = image->GetCelHeight() / 2;
    mCurrentImage = 0;
    return true;
}

void ImageObjectCell::SetCurrentImage(int index)
{
    if (index >= 0 && static_cast<size_t>(index) < mImages.size())
        mCurrentImage = index;
}

Kite::Image* ImageObjectCell::CurrentImage() const
{
    if (mCurrentImage < 0 || static_cast<size_t>(mCurrentImage) >= mImages.size())
        return nullptr;
    return mImages[mCurrentImage];
}

// With the list 0,1,1,2, frame 3 gives cell 2, and frame 9 gives 2 as well, the last entry. The
// grid check comes after the list, so an entry of 4 on a 2 x 2 strip gives -1.
int64_t ImageObjectCell::ShownCell() const
{
    const Kite::Image* image = CurrentImage();
    if (!image || mFrame < 0)
        return -1;
    const std::vector<int>& list = mFrameLists[mCurrentImage];
    int64_t cell = mFrame;
    if (!list.empty())
        cell = static_cast<size_t>(mFrame) < list.size() ? list[mFrame] : list.back();
    return cell >= 0 && cell < CellCount(*image) ? cell : -1;
}

void ImageObjectCell::Clear()
{
    mImages.clear();
    mFrameLists.clear();
}

int32_t ImageObjectCell::GetWidth()
{
    const Kite::Image* image = CurrentImage();
    return image ? image->GetCelWidth() : 0;
}

int32_t ImageObjectCell::GetHeight()
{
    const Kite::Image* image = CurrentImage();
    return image ? image->GetCelHeight() : 0;
}

int32_t ImageObjectCell::GetFrameCount()
{
    const Kite::Image* image = CurrentImage();
    if (!image)
        return 0;
    const std::vector<int>& list = mFrameLists[mCurrentImage];
    const int64_t count = list.empty() ? CellCount(*image) : static_cast<int64_t>(list.size());
    return static_cast<int32_t>(std::min<int64_t>(count, std::numeric_limits<int32_t>::max()));
}

int32_t ImageObjectCell::GetAnimationCount()
{
    return static_cast<int32_t>(mImages.size());
}

void ImageObjectCell::Draw(Kite::Graphics* graphics)
{
    DrawHighlights(graphics);
    Kite::Image* image = CurrentImage();
    const int64_t cell = ShownCell();
    if (mHighlightMode != HIGHLIGHT_NONE || !mVisible || !graphics || !image || cell < 0 ||
        !(mDrawnRect.mWidth > 0) || !(mDrawnRect.mHeight > 0))
        return;
    mShownFrame = static_cast<int32_t>(cell);
    // Cell 7 on a strip of 3 columns and 3 rows lies in column 1 of row 2.
    const int64_t columns = GridCount(image->mColumns);
    const int column = static_cast<int>(cell % columns);
    const int row = static_cast<int>(cell / columns);
    const Kite::Rect source = image->GetCelRect(column, row);
    const Kite::FloatRect& r = mDrawnRect;
    BeginTint(graphics);
    // Whole turns such as 360 or -720 count as unrotated. Only the unrotated whole-pixel path
    // passes on the drawn width and height; the other three pass a position and the source cell.
    if (mRotation % 360 == 0) {
        if (mSubPixel)
            graphics->DrawImageSubpixel(image, r.mX, r.mY, source);
        else
            graphics->DrawImageCel(image,
                                   Kite::Rect(static_cast<int>(r.mX), static_cast<int>(r.mY),
                                              static_cast<int>(r.mWidth),
                                              static_cast<int>(r.mHeight)),
                                   column, row);
    } else if (mSubPixel) {
        graphics->DrawImageRotatedSubpixel(image, r.mX, r.mY, RotationRadians(), source);
    } else {
        graphics->DrawImageRotated(image, static_cast<int>(r.mX), static_cast<int>(r.mY),
                                   RotationRadians(), source);
    }
    EndTint(graphics);
}

bool ImageObjectCell::HitTestPixel(int x, int y, uint8_t minAlpha, int)
{
    Kite::Image* image = CurrentImage();
    const int64_t cell = ShownCell();
    int pictureX = 0;
    int pictureY = 0;
    if (!image || cell < 0 || !PicturePoint(x, y, pictureX, pictureY))
        return false;
    const int64_t columns = GridCount(image->mColumns);
    const Kite::Point at = TruncatedPosition();
    // Moves the point from the object into its cell of the strip: for cell 7 of 3 columns with 40
    // x 30 cells, a point 5 right and 10 down from the object's position is strip pixel (45, 70).
    const int64_t column = (cell % columns) * image->GetCelWidth() + (pictureX - int64_t{at.mX});
    const int64_t row = (cell / columns) * image->GetCelHeight() + (pictureY - int64_t{at.mY});
    return PixelPasses(image, column, row, minAlpha);
}

} // namespace Dulcetta3HelperLib
