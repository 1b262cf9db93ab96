/*
 * Lets a prepared layer be copied without two copies ever owning the same glyph image. The copy
 * constructor passes a duplicated image through TakeImage, which keeps the owning pointer, the
 * plain pointer and the ownership flag in step.
 */
#include "framework/graphics/fonts/ActiveFontLayer.h"

#include "framework/graphics/Image.h"
#include "framework/graphics/fonts/FontData.h"
#include "framework/graphics/fonts/FontDescriptorLayer.h"
#include "framework/graphics/fonts/FontHost.h"
#include "framework/graphics/fonts/FontImageSource.h"
#include "framework/graphics/memory/MemoryImage.h"

#include <algorithm>

namespace Kite {

ActiveFontLayer::ActiveFontLayer(const ActiveFontLayer& other)
    : mBaseFontLayer(other.mBaseFontLayer), mScaledImage(other.mScaledImage)
{
    std::copy(std::begin(other.mScaledCharImageRects), std::end(other.mScaledCharImageRects),
              std::begin(mScaledCharImageRects));
    // An image the source does not own is shared by pointer, and mOwnsImage stays at its default
    // of false.
    if (other.mOwnsImage) {
        mScaledImage = nullptr;
        FontHost* app = mBaseFontLayer->mFontData ? mBaseFontLayer->mFontData->mApp : nullptr;
        TakeImage(std::unique_ptr<Image>(FontImageSource::CopyImage(app, other.mScaledImage)));
    }
}

ActiveFontLayer::~ActiveFontLayer() = default;

void ActiveFontLayer::TakeImage(std::unique_ptr<Image> image)
{
    mOwnedImage = std::move(image);
    mScaledImage = mOwnedImage.get();
    // A null image leaves the layer without an image and not an owner.
    mOwnsImage = mScaledImage != nullptr;
}

} // namespace Kite
