#pragma once

#include <cstdint>

namespace Platform {

// What a locked display surface tells about its pixels: where the first one is, how far apart
// the rows are, and the pixel format. The surface layer's Lock fills it.
struct SurfaceDescription
{
    void* mPixels = nullptr; // the top-left pixel
    int mPitch = 0;          // bytes from one row to the next
    int mBitsPerPixel = 0;   // 16 or 32
    uint32_t mRedMask = 0;
    uint32_t mGreenMask = 0;
    uint32_t mBlueMask = 0;
};

} // namespace Platform
