#pragma once

// What every image reader must give for any input: null, or a picture within the limits whose
// every row can be read.

#include "framework/formats/ImageLib.h"

namespace FuzzSupport {

inline volatile uint32_t gImagePixelSink;

inline void CheckImage(const std::unique_ptr<ImageLib::Image>& image)
{
    if (!image)
        return;
    if (!ImageLib::IsAcceptableImageSize(image->mWidth, image->mHeight) || !image->mBits)
        __builtin_trap();
    // The address checker catches any read past the pixels' allocation: reading the last pixel
    // of every row shows every row is there, at a fraction of the cost of reading every pixel.
    const size_t width = static_cast<size_t>(image->mWidth);
    const size_t count = image->GetPixelCount();
    uint32_t sum = 0;
    for (size_t end = width; end <= count; end += width)
        sum += image->mBits[end - 1];
    gImagePixelSink = sum;
}

} // namespace FuzzSupport
