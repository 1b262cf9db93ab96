#pragma once

#include "framework/graphics/memory/MemoryImage.h"

#include <algorithm>
#include <cstdint>
#include <memory>

namespace TestSupport {

// Fills the whole picture with one colour and works its alpha flags out, so that an opaque
// one draws exactly.
inline void FillSolid(Kite::MemoryImage& image, uint32_t argb)
{
    std::fill(image.GetBits(), image.GetBits() + image.mWidth * image.mHeight, argb);
    image.MarkBitsModified();
    image.RecomputeAlphaFlags();
}

// A picture of one colour on the application.
inline std::unique_ptr<Kite::MemoryImage> MakeSolidImage(Kite::ImageHost* app, int width,
                                                         int height, uint32_t argb)
{
    auto image = std::make_unique<Kite::MemoryImage>(app);
    image->Create(width, height);
    FillSolid(*image, argb);
    return image;
}

} // namespace TestSupport
