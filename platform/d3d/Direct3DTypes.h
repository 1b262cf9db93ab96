#pragma once

#include <cstdint>

namespace Platform {

// Pixel-format flags of a texture format description.
constexpr uint32_t DDPF_ALPHAPIXELS = 0x00000001;
constexpr uint32_t DDPF_PALETTEINDEXED8 = 0x00000020;
constexpr uint32_t DDPF_RGB = 0x00000040;

// Triangle texture capability: palettised textures may carry alpha.
constexpr uint32_t D3DPTEXTURECAPS_ALPHAPALETTE = 0x00000080;

// A texture pixel format as the device enumerates it (32 bytes).
struct DDPixelFormat
{
    uint32_t mSize = 32;
    uint32_t mFlags = 0;
    uint32_t mFourCC = 0;
    uint32_t mRGBBitCount = 0;
    uint32_t mRBitMask = 0;
    uint32_t mGBitMask = 0;
    uint32_t mBBitMask = 0;
    uint32_t mRGBAlphaBitMask = 0;
};

static_assert(sizeof(DDPixelFormat) == 32, "a pixel format record is 32 bytes");

} // namespace Platform
