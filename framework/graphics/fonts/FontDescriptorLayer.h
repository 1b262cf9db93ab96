#pragma once

#include "framework/graphics/Color.h"
#include "framework/graphics/Point.h"
#include "framework/graphics/Rect.h"
#include "framework/graphics/memory/SharedImageHandle.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Kite {

class FontData;

// What one layer of an image font keeps per character code.
struct FontCharData
{
    Rect mImageRect;               // the glyph inside the layer image
    Point mOffset;                 // where the glyph sits relative to the pen and the ascent
    int8_t mKerningOffsets[256]{}; // added to the advance when the indexed character follows
    int mWidth = 0;                // the advance
    int mOrder = 0;                // added to the layer's drawing order
};

// One layer of a font descriptor (a face, a shadow, an outline ...), filled by the descriptor's
// commands. A copy shares the image and copies every other field.
class FontDescriptorLayer
{
public:
    explicit FontDescriptorLayer(FontData* fontData) : mFontData(fontData) {}
    FontDescriptorLayer(const FontDescriptorLayer& other);
    FontDescriptorLayer& operator=(const FontDescriptorLayer&) = delete;

    // The layer image, or null while none is set.
    MemoryImage* GetImage() const { return mImage.GetMemoryImage(); }

    FontData* mFontData;
    std::vector<std::string> mRequiredTags; // upper case
    std::vector<std::string> mExcludedTags; // upper case
    FontCharData mCharData[256];
    Color mColorMult{255, 255, 255, 255};
    Color mColorAdd{0, 0, 0, 0};
    SharedImageHandle mImage;
    int mDrawMode = -1; // -1: the drawing context's mode
    Point mOffset;
    int mSpacing = 0;
    int mMinPointSize = -1;
    int mMaxPointSize = -1; // -1: no upper bound
    int mPointSize = 0;     // the size the glyphs were drawn at; 0: never rescaled by size
    int mAscent = 0;
    int mAscentPadding = 0;
    int mHeight = 0;
    int mDefaultHeight = 0; // the largest glyph height plus its y offset
    int mLineSpacingOffset = 0;
    int mBaseOrder = 0;
};

} // namespace Kite
