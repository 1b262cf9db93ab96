#pragma once

#include "framework/graphics/rasterizer/RasterTexture.h"

namespace Kite {
class MemoryImage;
}

namespace Kite::TriangleRasterizer {

// A memory image as the rasterizer's texture: its size, its alpha flags (rescanned first when
// its pixels changed, unless they are forced) and its pixels, made on first use.
class MemoryImageTexture : public RasterTexture
{
public:
    explicit MemoryImageTexture(MemoryImage& image) : mImage(image) {}

    void RecomputeAlphaFlags() override;
    bool HasAlpha() const override;
    bool HasTransparency() const override;
    int GetWidth() const override;
    int GetHeight() const override;
    const uint32_t* GetBits() override;

private:
    MemoryImage& mImage;
};

} // namespace Kite::TriangleRasterizer
