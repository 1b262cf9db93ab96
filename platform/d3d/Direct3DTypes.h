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

// A transformed and lit vertex (D3DFVF_TLVERTEX): screen position with pixel centres on whole
// coordinates, depth, reciprocal w, diffuse and specular colours as 0xAARRGGBB, and one
// texture coordinate pair.
struct D3DTLVertex
{
    float mX = 0;
    float mY = 0;
    float mZ = 0;
    float mRhw = 1;
    uint32_t mDiffuse = 0;
    uint32_t mSpecular = 0;
    float mU = 0;
    float mV = 0;
};

static_assert(sizeof(D3DTLVertex) == 32, "a vertex is 32 bytes");

} // namespace Platform
