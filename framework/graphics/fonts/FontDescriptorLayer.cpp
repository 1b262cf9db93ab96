#include "framework/graphics/fonts/FontDescriptorLayer.h"

#include <algorithm>

namespace Kite {

FontDescriptorLayer::FontDescriptorLayer(const FontDescriptorLayer& other)
    : mFontData(other.mFontData), mRequiredTags(other.mRequiredTags),
      mExcludedTags(other.mExcludedTags), mColorMult(other.mColorMult), mColorAdd(other.mColorAdd),
      mImage(other.mImage), mDrawMode(other.mDrawMode), mOffset(other.mOffset),
      mSpacing(other.mSpacing), mMinPointSize(other.mMinPointSize),
      mMaxPointSize(other.mMaxPointSize), mPointSize(other.mPointSize), mAscent(other.mAscent),
      mAscentPadding(other.mAscentPadding), mHeight(other.mHeight),
      mDefaultHeight(other.mDefaultHeight), mLineSpacingOffset(other.mLineSpacingOffset),
      mBaseOrder(other.mBaseOrder)
{
    std::copy(std::begin(other.mCharData), std::end(other.mCharData), std::begin(mCharData));
    // An image held outside the shared map (the legacy strip) is referred to, never owned,
    // by every layer that shows it.
    if (other.mImage.mUnsharedImage != nullptr && !other.mImage.mOwnsUnshared)
        mImage = other.mImage.mUnsharedImage;
}

} // namespace Kite
