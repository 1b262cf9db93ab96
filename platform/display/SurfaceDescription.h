#pragma once

#include <cstdint>

namespace Platform {

// What a locked display surface tells about its pixels: where the first one is, how far apart
// the rows are, and the pixel format. The surface layer's Lock fills it. The same record
// describes a surface to create (flags saying which fields count, size, capabilities, back
// buffers, an explicit pixel format) and what GetSurfaceDesc reports.
struct SurfaceDescription
{
    void* mPixels = nullptr; // the top-left pixel
    int mPitch = 0;          // bytes from one row to the next
    int mBitsPerPixel = 0;   // 16 or 32
    uint32_t mRedMask = 0;
    uint32_t mGreenMask = 0;
    uint32_t mBlueMask = 0;

    uint32_t mSize = 0;  // the size the caller gives the record (108 or 124), only recorded
    uint32_t mFlags = 0; // DDSD_*: which of the fields below are meant
    int mWidth = 0;
    int mHeight = 0;
    int mBackBufferCount = 0;
    uint32_t mCaps = 0; // DDSCAPS_*

    // Textures: the second capabilities (DDSCAPS2_*), the alpha mask, and the pixel-format
    // flags (DDPF_*; DDPF_PALETTEINDEXED8 with 8 bits per pixel for palette indices).
    uint32_t mCaps2 = 0;
    uint32_t mAlphaMask = 0;
    uint32_t mPixelFormatFlags = 0;
};

} // namespace Platform
