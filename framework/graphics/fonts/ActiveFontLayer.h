#pragma once

#include "framework/graphics/Rect.h"

#include <memory>

namespace Kite {

class FontDescriptorLayer;
class Image;

// A descriptor layer prepared for an image font's current size: its image, or a rescaled
// copy of the glyphs that this object owns, and where each glyph lies in it.
class ActiveFontLayer
{
public:
    explicit ActiveFontLayer(FontDescriptorLayer* baseLayer) : mBaseFontLayer(baseLayer) {}
    // Keeps the base layer and the rectangles; an owned image is copied, so that each copy
    // owns its own.
    ActiveFontLayer(const ActiveFontLayer& other);
    ActiveFontLayer& operator=(const ActiveFontLayer&) = delete;
    virtual ~ActiveFontLayer();

    // Makes `image` the scaled image, owned by this layer.
    void TakeImage(std::unique_ptr<Image> image);

    FontDescriptorLayer* mBaseFontLayer;
    Image* mScaledImage = nullptr;
    bool mOwnsImage = false;
    Rect mScaledCharImageRects[256];

private:
    std::unique_ptr<Image> mOwnedImage;
};

} // namespace Kite
