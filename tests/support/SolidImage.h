#pragma once

#include "framework/graphics/memory/MemoryImage.h"

#include <algorithm>
#include <cstdint>
#include <memory>

namespace TestSupport {

// A picture of one colour on the application, with its alpha flags worked out, so that an
// opaque one draws exactly.
inline std::unique_ptr<Kite::MemoryImage> MakeSolidImage(Kite::KiteAppBase* app, int width,
                                                         int height, uint32_t argb)
{
    auto image = std::make_unique<Kite::MemoryImage>(app);
    image->Create(width, height);
    std::fill(image->GetBits(), image->GetBits() + width * height, argb);
    image->MarkBitsModified();
    image->RecomputeAlphaFlags();
    return image;
}

} // namespace TestSupport
