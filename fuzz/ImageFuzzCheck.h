#pragma once

// What every image reader must give for any input: null, or a picture within the limits whose
// every pixel can be read.

#include "framework/resources/ImageLib.h"

namespace FuzzSupport {

inline void CheckImage(const std::unique_ptr<ImageLib::Image>& image)
{
    if (!image)
        return;
    if (!ImageLib::IsAcceptableImageSize(image->mWidth, image->mHeight) || !image->mBits)
        __builtin_trap();
    volatile uint32_t sum = 0;
    for (size_t i = 0; i < image->GetPixelCount(); ++i)
        sum = sum + image->mBits[i];
}

} // namespace FuzzSupport
