#pragma once

#include "platform/display/SurfaceDescription.h"

#include <cstdint>

namespace Kite {

// Convert a locked 32-bit or 16-bit surface into width x height ARGB pixels (rows of `width`
// pixels): each channel is moved so that the top bit of its mask lands on bit 23 (red), 15
// (green) or 7 (blue); alpha is 255.
void ConvertSurface32ToARGB(uint32_t* destination, int width, int height,
                            const Platform::SurfaceDescription& surface);
void ConvertSurface16ToARGB(uint32_t* destination, int width, int height,
                            const Platform::SurfaceDescription& surface);

} // namespace Kite
