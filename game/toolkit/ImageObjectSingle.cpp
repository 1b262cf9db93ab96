/*
 * Shows animations made of separate pictures, with mAnimations and mFrameLists kept in step so
 * that one index serves both. Draw and HitTestPixel reach a picture through ShownImage, which
 * applies the frame list and leaves the range check of the resulting number to GetFrameImage. The
 * size comes by another route, from MeasuredImage, which goes past the frame list. Null from
 * either route means no picture drawn, no hit, or a size of 0.
 */
#include "game/toolkit/ImageObjectSingle.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "game/toolkit/TextUtils.h"

#include <utility>

namespace Dulcetta3HelperLib {

ImageObjectSingle::ImageObjectSingle()
{
    Reset();
}

ImageObjectSingle::ImageObjectSingle(const ImageObjectSingle& other) : ImageObject()
{
    Reset();
    CopyAnimations(other);
}

ImageObjectSingle& ImageObjectSingle::operator=(ImageObjectSingle other)
{
    // The argument was copied before this point, so emptying this object is harmless even in
    // self-assignment.
    Reset();
    CopyAnimations(other);
    return *this;
}

ImageObjectSingle::~ImageObjectSingle() = default;

void ImageObjectSingle::CopyAnimations(const ImageObjectSingle& other)
{
    mCurrentAnimation = other.mCurrentAnimation;
    mAnimations = other.mAnimations;
    mFrameLists = other.mFrameLists;
}

void ImageObjectSingle::Reset()
{
    ResetAnimation();
    mAnimations.clear();
    mFrameLists.clear();
    mCurrentAnimation = 0;
    mVisible = true;
    mMirrorOnce = false;
}

void ImageObjectSingle::AddAnimation(std::vector<Kite::Image*> frames, const char* frameList)
{
    if (frames.empty())
        return;
    mAnimations.push_back(std::move(frames));
    mFrameLists.push_back(Kite::ParseIntList(frameList));
    // GetHeight measures the current animation, so the offset follows that one, not necessarily
    // the one just appended.
    mSortOffset = GetHeight() / 2;
}

void ImageObjectSingle::AddImage(Kite::Image* image)
{
    if (!image)
        return;
    mAnimations.push_back({image});
    // The empty list keeps the two vectors the same length and lets frame 0 show the one picture.
    mFrameLists.emplace_back();
    mSortOffset = GetHeight() / 2;
}

void ImageObjectSingle::SetAnimation(int index)
{
    if (HasAnimation(index))
        mCurrentAnimation = index;
}

bool ImageObjectSingle::HasAnimation(int animation) const
{
    return animation >= 0 && static_cast<size_t>(animation) < mAnimations.size();
}

Kite::Image* ImageObjectSingle::GetFrameImage(int animation, int frame) const
{
    if (!HasAnimation(animation) || frame < 0 ||
        static_cast<size_t>(frame) >= mAnimations[animation].size())
        return nullptr;
    return mAnimations[animation][frame];
}

Kite::Image* ImageObjectSingle::ShownImage(int animation, int frame) const
{
    if (!HasAnimation(animation) || frame < 0)
        return nullptr;
    const std::vector<int>& list = mFrameLists[animation];
    if (list.empty())
        return GetFrameImage(animation, frame);
    // A frame past the end of the list shows nothing. With the list 2,0, frame 0 gives picture 2,
    // frame 1 gives picture 0, and frame 2 gives null.
    if (static_cast<size_t>(frame) >= list.size())
        return nullptr;
    return GetFrameImage(animation, list[frame]);
}

// Picture 0 is measured even when the frame list starts elsewhere, so the size does not jump as
// the frames change.
Kite::Image* ImageObjectSingle::MeasuredImage() const
{
    return GetFrameImage(mCurrentAnimation, 0);
}

void ImageObjectSingle::Clear()
{
    mAnimations.clear();
    mFrameLists.clear();
    mCurrentAnimation = 0;
}

int32_t ImageObjectSingle::GetWidth()
{
    const Kite::Image* image = MeasuredImage();
    return image ? DrawnSize(image->mWidth) : 0;
}

int32_t ImageObjectSingle::GetHeight()
{
    const Kite::Image* image = MeasuredImage();
    return image ? DrawnSize(image->mHeight) : 0;
}

int32_t ImageObjectSingle::GetFrameCount()
{
    if (!HasAnimation(mCurrentAnimation))
        return 0;
    // A list sets the count by its own length: 2,0 over five pictures makes two frames.
    const std::vector<int>& list = mFrameLists[mCurrentAnimation];
    return static_cast<int32_t>(list.empty() ? mAnimations[mCurrentAnimation].size() : list.size());
}

int32_t ImageObjectSingle::GetAnimationCount()
{
    return static_cast<int32_t>(mAnimations.size());
}

void ImageObjectSingle::Draw(Kite::Graphics* graphics)
{
    DrawHighlights(graphics);
    Kite::Image* image = ShownImage(mCurrentAnimation, mFrame);
    if (mHighlightMode == HIGHLIGHT_NONE && mVisible && graphics && image &&
        mDrawnRect.mWidth > 0 && mDrawnRect.mHeight > 0) {
        BeginTint(graphics);
        DrawPicture(graphics, image, mMirrorOnce);
        EndTint(graphics);
    }
    // Cleared outside the condition, so a mirror request is used up even by a Draw that shows no
    // picture.
    mMirrorOnce = false;
}

bool ImageObjectSingle::HitTestPixel(int x, int y, uint8_t minAlpha, int animation)
{
    // -1 asks for the current animation; another number is looked up with the same mFrame.
    Kite::Image* image = ShownImage(animation == -1 ? mCurrentAnimation : animation, mFrame);
    int pictureX = 0;
    int pictureY = 0;
    if (!image || !PicturePoint(x, y, pictureX, pictureY))
        return false;
    const Kite::Point at = TruncatedPosition();
    return PixelPasses(image, int64_t{pictureX} - at.mX, int64_t{pictureY} - at.mY, minAlpha);
}

} // namespace Dulcetta3HelperLib
