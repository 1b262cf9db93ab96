#pragma once

#include <cstdint>

namespace Kite::TriangleRasterizer {

// What the triangle entry reads of a texture: its size, its alpha flags (brought up to date
// first) and its 0xAARRGGBB texels, row after row, width times height of them. A memory image
// offers this through a small adapter; tests offer plain pixel arrays.
class RasterTexture
{
public:
    virtual ~RasterTexture() = default;

    // Rescans the texels when they changed, so that the two flags below are current.
    virtual void RecomputeAlphaFlags() = 0;
    // Some texel alpha lies between 1 and 254.
    virtual bool HasAlpha() const = 0;
    // Some texel alpha is 0.
    virtual bool HasTransparency() const = 0;
    virtual int GetWidth() const = 0;
    virtual int GetHeight() const = 0;
    // The texels; may create them on first use.
    virtual const uint32_t* GetBits() = 0;
};

} // namespace Kite::TriangleRasterizer
